#pragma once
// The item description pop-up: a 100 x 100 picture of the item, its name and the lines composed
// from the item table, the item's own bytes and the own character's state, and the kind, fusion,
// repair, refusal and prize texts along the bottom. Shown as the window manager's pop-up, so that
// any mouse press or the next pop-up closes it.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/pop_form.h"

namespace qel {

class Tk_ItemRedeForm : public Twb_PopForm {
 public:
  static constexpr int kWidth = 264;
  static constexpr int kHeight = 160;

  Tk_ItemRedeForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Composes the pop-up for an item and shows it near (x, y): the prize count (0 = none), the
  // item's current and maximum value (its first and second item byte) and its attribute index.
  void ShowItemHint(std::uint16_t itemId, int x, int y, int prizeCount, int current, int maximum,
                    int attributeIndex);
  // Builds the texts of ShowItemHint without showing anything.
  void Compose(std::uint16_t itemId, int prizeCount, int current, int maximum, int attributeIndex);

  // The description of effect line 0..3 of the item with that item-table record index: the
  // effect's name, its value with its sign and its unit; layout 1 (weapons) shows the fourth
  // effect on line 1, layout 0 the second. Empty for an effect of kind 0 or an unknown kind.
  static std::string EffectText(int layout, int line, std::int32_t recordIndex);

  std::uint16_t ItemId = 0;
  // The name line first, then the item's lines.
  std::vector<std::string> Lines;
  std::string KindText;
  std::string FusionText;
  std::string RepairText;
  std::string RefusalText;
  std::string PrizeText;
  std::uint8_t AttributeLine = 0;
  std::uint8_t PrizeShown = 0;
  // The number of use-count lines at the end of the list (drawn in red); 0 for none.
  std::uint8_t UseCountLines = 0;

 private:
  int backPic_ = -1;
  int platePic_ = -1;
};

// 1 = the name line of an item pop-up is drawn as a highlighted name. Set by the pop-up that was
// built last.
inline std::uint8_t PreciousNameFlag = 0;

// The item description pop-up of the game stage; nullptr outside it.
inline Tk_ItemRedeForm* g_ItemRedeForm = nullptr;

}  // namespace qel
