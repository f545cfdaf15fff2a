// The function menu's war, information and soldier commands: the war pages need the armoury, the
// granary and the barracks; recruiting stops at the barracks' cap; the discharge prompt checks its
// number before it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/modal_menu_form.h"
#include "nation/function_form.h"
#include "nation/militia_members_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "ui/anim_button.h"
#include "ui/message_form.h"
#include "war/war_ctrl.h"
#include "warprep/war_menu.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace war_commands {
namespace {

const std::string kWarFacilities =
    "\xA7L\xC0\xE7\xA1" "B\xC2\xB3\xAD\xDC\xA1" "B\xADx\xB3\xC6\xAEw\xB3]\xACI\xA5\xBC\xB9" "F\xB3W\xBC\xD2\xA4@\xA1"
    "A\xB5L\xAAk\xB6i\xA6\xE6\xB0\xEA\xBE\xD4\xAC\xDB\xC3\xF6\xAB\xFC\xA5O";
const std::string kSoldiersFull = "\xA7L\xAD\xFB\xBC\xC6\xB6q\xA4w\xBA\xA1";

class WarCommandsTest : public ::testing::Test {
 protected:
  WarCommandsTest() {
    role.CharNo = 5000;
    role.MapNo = 2533;
    role.MilitiaNo = 4;
    role.MilitiaPost = 1;
    role.ActionPoints = 300;
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&menu);
    ui.handler.AddForm(&members);
    for (int f : {kFacilityGranary, kFacilityBarracks, kFacilityArmoury}) FacilityTable.at(static_cast<std::size_t>(f)).Level = 1;
  }
  ~WarCommandsTest() override { MilitiaFunds = {}; }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  LinkCapture& link = w.link;
  Ti_ModalMenuForm prompt;
  Twb_MessageForm box;
  Tk_RunningForm running;
  Ti_FunctionForm menu;
  Ti_MilitiaMembersForm members;
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  ScopedGlobal<Ti_MilitiaMembersForm> membersScope{g_MilitiaMembersForm, &members};
};

// Without an armoury the declaration, the schedule and the muster are refused; the line-up pages
// and the history are not.
TEST_F(WarCommandsTest, WarPagesNeedTheirFacilities) {
  FacilityTable.at(kFacilityArmoury).Level = 0;
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    box.Caption.clear();
    menu.RunCommand(3, 1, page);
    const bool refused = page == 1 || page == 2 || page == 4;
    EXPECT_EQ(box.Caption, refused ? kWarFacilities : "");
    EXPECT_EQ(link.Take(), page == 6 ? std::vector<std::string>{Msg({103, 4, 1})} : std::vector<std::string>{});
  }
  // The officers' page asks for the member list and shows the members window's list view.
  menu.RunCommand(3, 3, 4);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({34, 6})}));
  EXPECT_EQ(members.ViewMode, 1);
  EXPECT_TRUE(members.Visible);
}

// With the facilities the war pages send the war requests whose answers open the declare-war
// window and the troop dispatch window; the declaration also asks for the militia's funds.
TEST_F(WarCommandsTest, WarPagesSendTheirWarRequests) {
  Tcs_WarCtrl war;
  ScopedGlobal<Tcs_WarCtrl> warScope{g_WarCtrl, &war};
  const std::vector<std::vector<std::string>> sent = {
      {Msg({101, 1, 1}), Msg({11, 39})},
      {Msg({101, 2, 1})},
      {Msg({101, 3, 10, 1}), Msg({101, 3, 8, 1})},
      {Msg({101, 3, 10, 1}), Msg({101, 3, 1})},
      {Msg({101, 3, 10, 1}), Msg({101, 3, 8, 1}), Msg({101, 3, 9, 1})},
  };
  const std::uint8_t modes[] = {0, 0, 2, 1, 3};
  DispatchAmy_Mode = 0;
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    menu.RunCommand(3, 1, page);
    EXPECT_EQ(link.Take(), sent[static_cast<std::size_t>(page - 1)]);
    EXPECT_EQ(DispatchAmy_Mode, modes[page - 1]);
  }
  DispatchAmy_Mode = 0;
}

// Recruiting at barracks level 10 stops at 2,500,000 soldiers; discharging checks its number.
TEST_F(WarCommandsTest, RecruitingAndDischarging) {
  FacilityTable.at(kFacilityBarracks).Level = 10;
  menu.TreasuryFunds = 5000;
  MilitiaFunds.Soldiers = 2500000;
  menu.RunCommand(5, 2, 1);
  EXPECT_EQ(box.Caption, kSoldiersFull);
  EXPECT_TRUE(link.Take().empty());
  MilitiaFunds.Soldiers = 2499999;
  menu.RunCommand(5, 2, 1);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 49})}));

  MilitiaFunds.Soldiers = 300;
  // Every refusal is told on the prompt line, none in the message box.
  struct Case {
    std::string input;
    std::string told;
  };
  const std::string notANumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";
  const std::string notPositive = "\xBD\xD0\xBF\xE9\xA4J\xA5\xBF\xBC\xC6";
  const std::string outOfRange = "\xBC\xC6\xA6r\xB6W\xA5X\xBD" "d\xB3\xF2";
  for (const Case& c : {Case{"abc", notANumber}, Case{"", notANumber}, Case{"0", notPositive},
                        Case{"-5", notPositive}, Case{"301", outOfRange}, Case{"300", ""}}) {
    SCOPED_TRACE(c.input);
    box.Caption.clear();
    TakePromptLines(running);
    menu.RunCommand(5, 2, 4);
    ASSERT_TRUE(prompt.Visible);
    prompt.SetInputText(c.input);
    prompt.OkButton->OnPress(0);
    EXPECT_EQ(link.Take(), c.told.empty() ? std::vector<std::string>{Msg({11, 58, 0x2C, 1, 0, 0})} : std::vector<std::string>{});
    EXPECT_EQ(box.Caption, "");
    const std::vector<std::string> lines = TakePromptLines(running);
    if (!c.told.empty()) EXPECT_EQ(lines, std::vector<std::string>{c.told});
  }
}

// The information pages 1 to 5 put their own short page text on the prompt line.
TEST_F(WarCommandsTest, InformationPagesNameThemselves) {
  const std::string texts[] = {"\xAB\xB0\xA6\xC0", "\xB6\xD5\xA4O", "\xB8\xEA\xB7\xBD", "\xB3\xA1\xB1N",
                               "\xB0\xD3\xA9\xB1"};
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    TakePromptLines(running);
    menu.RunCommand(3, 3, page);
    const std::vector<std::string> lines = TakePromptLines(running);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), texts[page - 1]);
    link.Take();
  }
}

}  // namespace
}  // namespace war_commands
}  // namespace qel::test
