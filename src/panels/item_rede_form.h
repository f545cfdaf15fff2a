#pragma once
// The item description pop-up: shown at a screen point as the window manager's pop-up, so that
// any mouse press or the next pop-up closes it. For now it shows the item's name; the player
// panels grow it into the full description.
#include <cstdint>
#include <string>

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

  // The description of effect line 0..3 of the item with that item-table record index: the
  // effect's name, its value with its sign and its unit; layout 1 (weapons) shows the fourth
  // effect on line 1, layout 0 the second. Empty for an effect of kind 0 or an unknown kind.
  static std::string EffectText(int layout, int line, std::int32_t recordIndex);

  std::uint16_t ItemId = 0;
  int AttributeIndex = 0;
  int Durability = 0;
  int MaxDurability = 0;
  int Flag = 0;
  int Extra = 0;
};

// 1 = the name line of an item pop-up is drawn as a highlighted name. Set by the pop-up that was
// built last.
inline std::uint8_t PreciousNameFlag = 0;

// The item description pop-up of the game stage; nullptr outside it.
inline Tk_ItemRedeForm* g_ItemRedeForm = nullptr;

}  // namespace qel
