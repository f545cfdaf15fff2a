// The list window of eight rows in its modes: the militia command shortcuts kept in the
// character's settings run and are removed; the guest room lists its visitors by the camp's
// facilities and scrolls; the city-lord candidates ask for the secret code and send the choice;
// a weapon proficiency is given up; the camp modes close when the character leaves the camp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/militia_camp_form.h"
#include "nation/militia_commands.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "nation/weapon_form.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "ui/editor.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace weapon_window {
namespace {

constexpr std::uint16_t kOwnMilitia = 4;
constexpr int kJinyang = 25;
constexpr std::uint16_t kCampMap = kJinyang * 100 + 33;

// 目前並未設定，設定方式請在想要設為快捷的指令上，按滑鼠右鍵即可。
const std::string kNoShortcuts =
    "\xA5\xD8\xAB" "e\xA8\xC3\xA5\xBC\xB3]\xA9w\xA1" "A\xB3]\xA9w\xA4\xE8\xA6\xA1\xBD\xD0\xA6" "b\xB7Q\xADn\xB3]\xAC\xB0"
    "\xA7\xD6\xB1\xB6\xAA\xBA\xAB\xFC\xA5O\xA4W\xA1" "A\xAB\xF6\xB7\xC6\xB9\xAB\xA5k\xC1\xE4\xA7Y\xA5i\xA1" "C";
const std::string kEnterSecret = "\xBD\xD0\xBF\xE9\xA4J\xB1K\xA5O\xA1" "C";  // 請輸入密令。

std::string Long(std::uint32_t v) { return Msg({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }

class Notices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int, bool) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class WeaponWindowTest : public ::testing::Test {
 protected:
  WeaponWindowTest() {
    role.CharNo = 5000;
    role.MapNo = kCampMap;
    role.MilitiaNo = kOwnMilitia;
    role.MilitiaPost = 1;
    role.ActionPoints = 120;
    country.CampCity = kJinyang;
    ui.handler.AddForm(&running);
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&menu);
    ui.handler.AddForm(&window);
    menu.SetVisible(false);
    prompt.SetVisible(false);
    link.Take();
  }
  ~WeaponWindowTest() override {
    g_GameCalendar = {};
    MilitiaFunds = {};
    AllianceBusy = false;
    AllianceTargetCity = 0;
  }
  std::vector<std::string> Lines() { return TakePromptLines(running); }
  void Keep(int slot, int kind, int button, int page) {
    const SetsPos at = Tcs_GameSets::kMilitiaShortcuts + 3 * static_cast<std::size_t>(slot);
    sets.SetByte(at, static_cast<std::uint8_t>(kind));
    sets.SetByte(at + 1, static_cast<std::uint8_t>(button));
    sets.SetByte(at + 2, static_cast<std::uint8_t>(page));
  }
  std::vector<int> Slot(int slot) const {
    const SetsPos at = Tcs_GameSets::kMilitiaShortcuts + 3 * static_cast<std::size_t>(slot);
    return {sets.Byte(at), sets.Byte(at + 1), sets.Byte(at + 2)};
  }
  std::string Row(int n) const { return window.RowLabels[static_cast<std::size_t>(n - 1)]->Caption; }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  LinkCapture& link = w.link;
  Tcs_GameSets sets;
  Notices notices;
  Tk_RunningForm running;
  Ti_ModalMenuForm prompt;
  Ti_CountryForm country;
  Ti_FunctionForm menu;
  Ti_WeaponForm window;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<Ti_CountryForm> countryScope{g_CountryForm, &country};
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  ScopedGlobal<Ti_WeaponForm> windowScope{g_WeaponForm, &window};
};

// The kept shortcuts are listed in slot order (the militia-affairs page that may not be one is
// dropped from the settings); a click runs an available command through the function menu, whose
// kind stays as it was, and an unavailable one does nothing; a right click clears the slot in the
// settings and the list keeps its length until it is opened again; with none the notice says how
// to keep one and the window stays closed.
TEST_F(WeaponWindowTest, ShortcutsRunAndAreRemoved) {
  Keep(0, 2, 4, 5);
  Keep(2, 3, 2, 1);  // training: available to the head
  Keep(5, 3, 1, 1);  // the declaration of war: the armoury is not built
  Keep(7, 4, 0, 1);  // half an entry is no shortcut
  FacilityTable[kFacilityBarracks].Level = 1;
  MilitiaFunds.Soldiers = 100;
  ASSERT_TRUE(Militia_CommandAllowed(3, 2, 1));
  ASSERT_FALSE(Militia_CommandAllowed(3, 1, 1));
  window.Open(5);
  ASSERT_TRUE(window.Visible);
  EXPECT_EQ(window.Left, 15);
  EXPECT_EQ(Slot(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(window.RowTotal, 2);
  EXPECT_EQ(Row(1), "1." + Militia_CommandName(3, 2, 1));
  EXPECT_EQ(Row(2), "2." + Militia_CommandName(3, 1, 1));
  // The training's action cost is the row's hint.
  EXPECT_EQ(window.RowLabels[0]->HintText, "10");
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(window.RowTags[0], Ti_WeaponForm::kAvailable);
  EXPECT_EQ(window.RowTags[1], Ti_WeaponForm::kUnavailable);

  menu.SetKind(6);
  window.ChooseRow(1);
  EXPECT_EQ(link.Take(), std::vector<std::string>{Msg({11, 47})});
  EXPECT_EQ(menu.GetKind(), 6);
  window.ChooseRow(2);
  window.ChooseRow(3);
  EXPECT_TRUE(link.Take().empty());

  window.RemoveShortcut(1);
  EXPECT_EQ(Slot(2), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Slot(5), (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(window.RowTotal, 2);
  EXPECT_EQ(Row(1), "1." + Militia_CommandName(3, 1, 1));
  EXPECT_EQ(Row(2), "");
  window.Open(5);
  EXPECT_EQ(window.RowTotal, 1);
  window.RemoveShortcut(1);
  window.SetVisible(false);
  window.Open(5);
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(notices.shown, std::vector<std::string>{kNoShortcuts});
  EXPECT_TRUE(link.Take().empty());
}

// While the own character sits at tea the shortcuts do nothing; once the tea ends they run.
TEST_F(WeaponWindowTest, AShortcutWaitsForTheRunningActivity) {
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  Tcs_MsgRcvCtrl ctrl;
  Keep(2, 3, 2, 1);
  FacilityTable[kFacilityBarracks].Level = 1;
  MilitiaFunds.Soldiers = 100;
  window.Open(5);
  ctrl.Dispatch(31, Msg({5}));
  ASSERT_NE(own.ActivityMode, 0);
  window.ChooseRow(1);
  EXPECT_TRUE(link.Take().empty());
  own.StopActivity(0);
  window.ChooseRow(1);
  EXPECT_EQ(link.Take(), std::vector<std::string>{Msg({11, 47})});
}

// A shortcut added by the function menu while the list shows appears in it at once.
TEST_F(WeaponWindowTest, AnAddedShortcutRefreshesTheShownList) {
  g_OpenMilitiaShortcuts = [this] { window.Open(5); };
  g_RefreshMilitiaShortcuts = [this] {
    if (window.Visible && window.Mode == 5) window.Open(5);
  };
  Keep(0, 3, 3, 8);
  g_OpenMilitiaShortcuts();
  ASSERT_EQ(window.RowTotal, 1);
  menu.SetKind(3);
  menu.AddShortcut(3, 7);
  EXPECT_EQ(window.RowTotal, 2);
  EXPECT_EQ(Row(2), "2." + Militia_CommandName(3, 3, 7));
  g_OpenMilitiaShortcuts = nullptr;
  g_RefreshMilitiaShortcuts = nullptr;
}

// The guest list by the camp level, the item store level and the hour: entries 1..4 always,
// entry 5 above camp level 2 outside hours 1 and 12, 6..8 from item store level 5, 9..12 from 6.
TEST_F(WeaponWindowTest, TheGuestRoomListsItsVisitorsByTheCamp) {
  struct Case {
    int camp, store, hour;
    std::vector<int> open;
  };
  const Case cases[] = {
      {2, 4, 5, {1, 2, 3, 4}},
      {3, 4, 5, {1, 2, 3, 4, 5}},
      {3, 4, 12, {1, 2, 3, 4}},
      {3, 5, 1, {1, 2, 3, 4, 6, 7, 8}},
      {9, 6, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.camp) + "/" + std::to_string(c.store) + "/" + std::to_string(c.hour));
    FacilityTable[kFacilityCamp].Level = static_cast<std::uint8_t>(c.camp);
    FacilityTable[kFacilityItemStore].Level = static_cast<std::uint8_t>(c.store);
    g_GameCalendar.DoubleHour = static_cast<std::uint8_t>(c.hour);
    const std::string list = Function_GuestExchanges();
    std::vector<int> open;
    std::size_t at = 0, names = 0;
    for (int n = 1; n <= 12; ++n) {
      ASSERT_LT(at + 1, list.size());
      EXPECT_EQ(static_cast<std::uint8_t>(list[at]), n);
      const std::size_t length = static_cast<std::uint8_t>(list[at + 1]);
      if (length != 0) open.push_back(n);
      names += length;
      at += 2 + length;
    }
    EXPECT_EQ(at, list.size());
    EXPECT_EQ(list.size(), 24 + names);
    EXPECT_EQ(open, c.open);
  }
  // The leisure page opens the window with every visitor; eight rows show and the down arrow
  // stops at the fifth entry.
  menu.SetKind(6);
  menu.RunCommand(6, 3, 8);
  ASSERT_TRUE(window.Visible);
  EXPECT_EQ(window.Mode, 3);
  EXPECT_EQ(window.RowTotal, 12);
  EXPECT_NE(Row(1), "");
  for (int i = 0; i < 6; ++i) window.ScrollBy(2);
  EXPECT_EQ(window.FirstRow, 4);
  EXPECT_EQ(window.RowEntries[7], 12);
  for (int i = 0; i < 6; ++i) window.ScrollBy(1);
  EXPECT_EQ(window.FirstRow, 0);
  EXPECT_EQ(window.RowEntries[0], 1);
}

// The candidates of code 104 kind 4 are listed by position and name; a click asks for the secret
// code, an empty one is refused on the prompt line, and the choice is sent with the city, the
// candidate and the code, which leaves no copy in the prompt. A short list opens nothing.
TEST_F(WeaponWindowTest, TheCityLordIsChosenWithTheSecretCode) {
  Tcs_MsgRcvCtrl rcv;
  AllianceTargetCity = 19;
  const std::string candidates = std::string{2} + Long(0x01020304) + std::string{3} + "Ann" + Long(77) + std::string{2} + "Bo";
  rcv.Dispatch(104, Msg({4, 1, 1}) + candidates);
  ASSERT_TRUE(window.Visible);
  EXPECT_EQ(window.Mode, 4);
  EXPECT_TRUE(AllianceBusy);
  EXPECT_EQ(Row(1), "1.Ann");
  EXPECT_EQ(Row(2), "2.Bo");
  EXPECT_EQ(Row(3), "");
  window.ChooseRow(1);
  EXPECT_FALSE(window.Visible);
  ASSERT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 5);
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(Lines(), std::vector<std::string>{kEnterSecret});
  EXPECT_TRUE(link.Take().empty());
  prompt.InputField->SetText("k7");
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.Take(), std::vector<std::string>{Msg({104, 3, 2, 19}) + Long(0x01020304) + Msg({2}) + "k7"});
  EXPECT_EQ(prompt.GetInputText(), "");
  EXPECT_EQ(prompt.PendingValue, 0u);
  // The cancel of a second choice gives the request up.
  window.Open(4, candidates);
  window.ChooseRow(2);
  prompt.CancelButton->OnPress(0);
  EXPECT_FALSE(AllianceBusy);
  EXPECT_TRUE(link.Take().empty());
  // A list shorter than its count is refused before the window changes.
  window.SetVisible(false);
  EXPECT_THROW(rcv.Dispatch(104, Msg({4, 1, 1, 3}) + Long(5) + Msg({1}) + "X"), ReadError);
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(window.RowTotal, 2);
}

// The proficiencies of the eight weapon slots; an empty slot shows its number and 0 percent and
// does nothing; giving one up asks first and sends the weapon's item id.
TEST_F(WeaponWindowTest, AWeaponProficiencyIsGivenUp) {
  role.RecordPairs[3] = {4321, 57};
  window.Open(1);
  ASSERT_TRUE(window.Visible);
  EXPECT_EQ(window.RowTotal, 8);
  EXPECT_EQ(Row(1), "1." + std::string(11, ' ') + "     0%");
  window.ChooseRow(1);
  EXPECT_FALSE(prompt.Visible);
  window.ChooseRow(3);
  ASSERT_TRUE(prompt.Visible);
  EXPECT_EQ(window.ChosenRow, 3);
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(link.Take(), std::vector<std::string>{Msg({37, 9}) + std::string("\xE1\x10", 2)});
  EXPECT_FALSE(prompt.Visible);
}

// Leaving the camp's scenes closes the guest room and the shortcuts, not the proficiencies or
// the candidates.
TEST_F(WeaponWindowTest, LeavingTheCampClosesOnlyTheCampModes) {
  Keep(0, 3, 3, 8);
  const std::string guests = Function_GuestExchanges();
  const std::string candidates = std::string{1} + Long(9) + std::string{1} + "C";
  struct Case {
    int mode;
    std::string payload;
    bool closes;
  };
  const Case cases[] = {{1, "", false}, {3, guests, true}, {4, candidates, false}, {5, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    role.MapNo = kCampMap;
    window.Open(c.mode, c.payload);
    ASSERT_TRUE(window.Visible);
    ui.Tick();
    ui.Frame();
    EXPECT_TRUE(window.Visible);
    role.MapNo = kJinyang * 100 + 1;
    ui.Frame();
    ui.Tick();
    EXPECT_EQ(window.Visible, !c.closes);
    window.SetVisible(false);
  }
}

}  // namespace
}  // namespace weapon_window
}  // namespace qel::test
