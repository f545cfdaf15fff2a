#pragma once
// A pop-up list of text lines from which the player picks one with a click. Unlike other
// controls it draws and hit-tests at its x and y taken as screen coordinates.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gr_basic.h"

namespace qel {

class Tcs_ListForm : public Twb_GrBasic {
 public:
  explicit Tcs_ListForm(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // The first line under the point is chosen (OnSelect with its index), then the list closes; a
  // press on no line does nothing.
  void DoLeftButtonDown(int shift, int x, int y) override;

  void SetBounds(int x, int y, int width, int height);
  void Close() { SetVisible(false); }

  // Line i covers (0, 15i + 10)-(10 x its length, 15i + 25) from the list's (x, y).
  Twb_Rect LineRect(std::size_t i) const;

  std::vector<std::string> Lines;
  std::function<void(int index)> OnSelect;
  std::uint16_t TextBackColor = 0;
  std::uint16_t HoverColor = 0xF800;
  std::uint16_t NormalColor = 31;
};

}  // namespace qel
