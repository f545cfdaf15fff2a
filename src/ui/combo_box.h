#pragma once
// The small drop-down pick list: a drop button with a separate list area. A click on the button
// opens or closes the list, a click on an item selects it and its text shows next to the button.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gr_basic.h"

namespace qel {

class Tk_ComboBox : public Twb_GrBasic {
 public:
  explicit Tk_ComboBox(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;

  void SetFontSize(int sizeClass);
  void SetBounds(int x, int y, int width, int height);
  void CenterCaption();
  void SetListBounds(int x, int y, int width, int height);

  // The selected item's index, or -1 when none is selected or the index no longer names an item
  // (the owning window may refill the items at any time).
  int Selected() const;
  // Item i's rectangle on the screen.
  Twb_Rect ItemRect(int i) const;

  int ListX = 0;
  int ListY = 0;
  int ListHeight = 0;
  int ListWidth = 0;
  std::uint8_t SizeClass = 0;
  int CharWidth = 8;
  int LineHeight = 15;
  std::uint32_t PressStamp = 0;
  int Pressed = 0;
  Twb_Notify OnClick;
  Twb_Notify OnRightDown;
  int SelectedIndex = -1;
  std::uint8_t Open = 0;
  std::vector<std::string> Items;
  int ListPicId = -1;

 private:
  Twb_Point ListScreenPos() const {
    Twb_Point o = Origin();
    return {o.x + ListX, o.y + ListY};
  }
};

}  // namespace qel
