#pragma once
// The war command window: a bar of category buttons on the war map. Pressing a category unrolls,
// beside it, the commands the selected own unit may give now (worked out afresh from the
// commander's state each time the list opens or the state changes); a chosen command goes to the
// war controller as (category, number). Categories 3 and 4 are the army orders vanguard and halt,
// sent at the press. The platoon handle makes the window on entering a war map and frees it on
// leaving.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "panels/command_button.h"
#include "ui/mobile_form.h"

namespace qel {

class Tcs_WarRole;

// The names of the troop kinds 1..48 (empty for kinds without a name, and outside 1..48).
std::string_view War_TroopKindName(int kind);

// Whether the command window offers command n of category c for the commander's present state:
// categories 1 and 2 follow their command tables, any other category offers every number.
bool War_IsCommandAvailable(const Tcs_WarRole& role, int category, int n);

// A command button of the bar: the tab button's press, and OnCommand with its tag on release.
class TSe_BattleCommand : public Tk_TabButton {
 public:
  using Tk_TabButton::Tk_TabButton;
  void DoLeftButtonUp(int shift, int x, int y) override;
  std::function<void(int number)> OnCommand;
};

class TSe_CombatCmdForm : public Tk_MobileForm {
 public:
  static constexpr int kCommands = 64;
  static constexpr int kCategories = 5;
  static constexpr int kButtonWidth = 54, kButtonHeight = 26;

  TSe_CombatCmdForm();

  void InitCommandNames();
  void ArrangeCategories();
  void RefreshCommands();
  void ToggleOrientation();
  void CategoryClick(int index);
  void CommandClick(int number);
  void SendCommand(int category, int number);
  bool IsCommandAvailable(int category, int number) const;
  void RevealNextCommand();
  void HoverCommand(int mx, int my);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;

  // The numbers whose buttons show now, in their order (for tests and the gallery).
  std::string ShownCommands() const;

  std::array<Tk_WugonLabel2*, kCategories> CategoryButtons{};
  std::array<TSe_BattleCommand*, kCommands + 1> CommandButtons{};  // 1..64
  bool Vertical = false;
  std::array<std::array<std::string, kCommands + 1>, 6> CommandNames{};
  std::array<std::array<bool, kCommands + 1>, 6> CommandAvailable{};
  std::uint8_t RevealLimit = kCommands;
  std::uint8_t RevealCursor = 1;
  std::uint8_t FrameTiles = 0;
  std::int8_t CurrentCategory = -1;
  std::uint8_t ShownUnit = 1;
  std::uint8_t CategoryCount = 4;
  std::uint32_t HighlightStamp = 0;
  std::uint32_t HighlightTime = 400;

 private:
  void HideCommands();
  void DeselectCategories();
  void MarkAvailable(int category);
  void PlaceCommands(int category);
  int framePic_ = -1;
  int platePic_ = -1;
  int digitPic_ = -1;
};

// Null while no war map is shown.
inline TSe_CombatCmdForm* g_CombatCmdForm = nullptr;

// Makes and frees the war map's own windows: the four platoon windows and the command window.
// Made by the war controller on entering a war map, freed when it is cleared.
class TSe_PlatoonHandle {
 public:
  static void Create();
  static void Destroy();
  // The platoon windows take the commander's units 1..4 with their titles.
  static void RefreshLabels(const Tcs_WarRole& role);
  // Every tick: the command window hides when no unit has troops left; windows dropped near
  // another's bottom dock under it.
  static void Tick();
};

// The command window shows unit n and works its list out again (when the window exists).
void War_ShowUnitOnCommandWindow(std::uint8_t unit);
// The commander's post changed: the command window arranges its categories.
void War_ArrangeCommandWindow();

}  // namespace qel
