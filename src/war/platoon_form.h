#pragma once
// The platoon windows: one small window for each of the commander's four own units at the bottom
// of the war map, with the unit's title (post, lead mark, troop kind), troops, morale and terrain,
// icons of its action state, tactic state and effects, and three slots with the materiel it
// carries. A press selects the unit; a right press on the title bar shortens or lengthens the
// window, one on a side edge folds it to a strip there. The windows are dragged, dock under one
// another, and shake when their unit loses troops.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/se_mobile_form.h"

namespace qel {

class TItemImage;
class Tcs_WarUnit;
class Tse_MagicIcon;

// The terrain of a map cell by its value 0..11 (empty for 1 and any other value).
std::string_view War_TerrainName(int terrain);

class TSe_platoonForm : public TSe_MobileForm {
 public:
  static constexpr int kWidth = 200, kTallHeight = 143, kShortHeight = 81, kStripWidth = 18;

  TSe_platoonForm();

  void SetUnit(std::uint8_t kind, std::uint8_t post, Tcs_WarUnit* unit, std::uint8_t lead);
  void RefreshTexts();
  void StartShake();
  // Kind 1 the action state, 2 the tactic state; other kinds nothing.
  void SetStateIcon(int kind, int state);
  void SetEffectIcon(int flags);
  void RemoveEffectIcon(int state);
  void SetSlotCount(int count);
  void SetSlotPicture(int slot, std::uint16_t code);
  void ToggleExpanded();
  // Folds to (or unfolds from) a strip at the left (1) or the right (2) edge.
  void ToggleMinimized(int side);
  // Docks this window under window j when its top lies within 20 pixels of j's bottom.
  void SnapBelow(const TSe_platoonForm& j);
  // Keeps the window on the screen as the command window does.
  void SnapToEdges();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;

  std::string Title, TroopText, MoraleText, ThirdText, TerrainText;
  std::array<TItemImage*, 3> SlotImages{};
  std::array<Tse_MagicIcon*, 8> StateIcons{};
  bool ThirdSlotShown = true;
  bool Expanded = true;
  bool Folded = false;
  std::uint8_t EffectCount = 0;
  std::uint8_t ShakeFrames = 0;
  std::int32_t ShakeTop = 0, ShakeLeft = 0;
  Tcs_WarUnit* Unit = nullptr;  // not owned
  // The unit while it is still the commander's unit of the window's number (a unit freed since
  // it was attached is never read).
  Tcs_WarUnit* Attached() const;
  bool ArrowCaption = false;
  std::uint8_t Number = 1;

 private:
  void ShowSlots();
  int windowPic_ = -1, bottomPic_ = -1, digitPic_ = -1, gridPic_ = -1;
  std::array<int, 6> labelPics_{};
};

// The four platoon windows; null while no war map is shown.
inline std::array<TSe_platoonForm*, 4> g_PlatoonForms{};

// The platoon window of unit n (1..4), or null.
TSe_platoonForm* War_PlatoonForm(int n);

}  // namespace qel
