#pragma once
// The stored-item information pop-up of the four storage windows: for the list row under the
// mouse it shows the item's name, uses, durability, remaining days or progress, weight, effect
// lines, kind, the plating stars of a gem, the text of a special item and the refinement line. It
// is shown by focusing it, hides itself while no storage window is visible, and is never the
// control under the mouse.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/pop_form.h"

namespace qel {

class Ti_BankItemForm : public Twb_PopForm {
 public:
  Ti_BankItemForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Places the pop-up left of the point, rebuilds the lines and shows the pop-up. current and
  // maximum are the slot's two state numbers.
  void ShowItemInfo(int x, int y, std::uint16_t itemId, std::uint8_t current, std::uint8_t maximum,
                    std::uint8_t refineIndex);
  // A storage list's row left by the mouse: the pop-up is queued for hiding.
  void HideItemInfo();

  std::vector<std::string> Lines;
  std::uint16_t DescEnd = 0;     // 1-based line redrawn in the description-end colour; 0 = none
  std::uint16_t RefineLine = 0;  // 1-based line redrawn in the refinement colour; 0 = none

 private:
  void DrawLine(std::size_t i, std::uint16_t colour, std::uint16_t back, int style) const;
};

// The stored-item pop-up of the game stage; null outside it.
inline Ti_BankItemForm* g_BankItemForm = nullptr;

}  // namespace qel
