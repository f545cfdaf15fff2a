#pragma once
// The item description pop-up: shown at a screen point as the window manager's pop-up, so that
// any mouse press or the next pop-up closes it. For now it shows the item's name; the player
// panels grow it into the full description.
#include <cstdint>

#include "ui/pop_form.h"

namespace qel {

class Tk_ItemRedeForm : public Twb_PopForm {
 public:
  Tk_ItemRedeForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Builds the pop-up for the item and shows it at the point.
  void ShowItemHint(std::uint16_t itemId, int x, int y, int attributeIndex, int durability, int maxDurability, int flag,
                    int extra);

  std::uint16_t ItemId = 0;
  int AttributeIndex = 0;
  int Durability = 0;
  int MaxDurability = 0;
  int Flag = 0;
  int Extra = 0;
};

// The item description pop-up of the game stage; nullptr outside it.
inline Tk_ItemRedeForm* g_ItemRedeForm = nullptr;

}  // namespace qel
