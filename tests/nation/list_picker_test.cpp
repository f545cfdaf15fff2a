// The list picker's lists from the server's bytes, one table row a kind: the coaches, the wanted
// players, the militias to merge and the cities whose generals may be seen, with their rows,
// hints and modes; what a row click does in each; the cities and counts checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "events/event_manager.h"
#include "gamebase/city_names.h"
#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/coach_form.h"
#include "nation/country_form.h"
#include "nation/list_board_form.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "ui/anim_button.h"
#include "ui/static_text.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace list_picker {
namespace {

std::string Word16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Long32(std::uint32_t v) { return Word16(static_cast<int>(v & 0xFFFF)) + Word16(static_cast<int>(v >> 16)); }
std::string Named(const std::string& name) { return static_cast<char>(name.size()) + name; }

class ListPickerTest : public ::testing::Test {
 protected:
  ListPickerTest() {
    w.role.Name = "Me";
    ui.handler.AddForm(&picker);
    ui.handler.AddForm(&prompt);
  }
  std::vector<std::string> Captions() {
    picker.Refill();
    std::vector<std::string> out;
    for (int n = 1; n <= Ti_CoachForm::kRowsPerPage; ++n)
      if (!picker.Rows[static_cast<std::size_t>(n)]->Caption.empty()) out.push_back(picker.Rows[static_cast<std::size_t>(n)]->Caption);
    return out;
  }
  std::vector<std::string> Sent(int category) {
    std::vector<std::string> out;
    for (const std::string& m : w.link.Take())
      if (!m.empty() && static_cast<std::uint8_t>(m[0]) == category) out.push_back(m);
    return out;
  }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Ti_CoachForm picker;
  Ti_ModalMenuForm prompt;
  Ti_ListBoardForm board;
  Ti_CountryForm country;
  Tk_RunningForm running;
  ScopedGlobal<Ti_CoachForm> pickerScope{g_CoachForm, &picker};
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<Ti_ListBoardForm> boardScope{g_ListBoardForm, &board};
  ScopedGlobal<Ti_CountryForm> countryScope{g_CountryForm, &country};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Tcs_MsgRcvCtrl rcv;
};

// Each kind: the message that fills it, the mode, the rows and the first row's hint.
TEST_F(ListPickerTest, EachKindFillsItsRowsFromTheServersBytes) {
  struct Case {
    const char* name;
    int code;
    std::string payload;
    int mode;
    std::vector<std::string> rows;
    std::string hint;
  };
  const std::vector<Case> cases = {
      {"coaches", 43, "\x01" + Named("Ann") + std::string(1, '\0') + Named("Bo"), Ti_CoachForm::kCoachMode, {"1.Ann", "2.Bo"}, ""},
      {"wanted", 12, std::string{84, 3, 1, 4} + Named("note") + Named("Cy") + Long32(5000), Ti_CoachForm::kWantedMode, {"1.Cy"},
       "\xB3q\xBDr\xAB\xB0\xA6\xC0: " + City_Name(4) + " ; \xBD\xE0\xAA\xF7: 5000"},
      {"merge", 104, std::string{9, 1} + Word16(1) + Word16(77) + Named("Mil") + std::string(4, 'x') + std::string{3} + Word16(12),
       Ti_CoachForm::kMergeMode, {"1.Mil"}, City_Name(3) + "\xA1" "F\xA4H\xBC\xC6\xA1G" "12"},
      {"generals' cities", 12, std::string{85, 2, 5, 7}, Ti_CoachForm::kGeneralsMode,
       {"1." + Tok_eventManager::PadText(City_Name(5), 16, false), "2." + Tok_eventManager::PadText(City_Name(7), 16, false)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picker.SetVisible(false);
    rcv.Dispatch(c.code, c.payload);
    EXPECT_EQ(picker.Mode, c.mode);
    EXPECT_TRUE(picker.Visible);
    EXPECT_EQ(Captions(), c.rows);
    EXPECT_EQ(picker.Rows[1]->HintText, c.hint);
  }
  EXPECT_EQ(GeneralsCityList[1], 5);
  EXPECT_EQ(GeneralsCityList[2], 7);
  EXPECT_EQ(GeneralsCityList[3], 0);
  // Cities outside 1..43 are refused.
  EXPECT_THROW(rcv.Dispatch(12, std::string{84, 3, 1, 44} + Named("") + Named("Cy") + Long32(1)), RangeError);
  EXPECT_THROW(rcv.Dispatch(12, std::string{85, 2, 5, 44}), RangeError);
}

// A click by kind: a coach becomes the whisper partner (never oneself), a merge asks and then
// sends, a city asks for its generals and leads the list board's arrows.
TEST_F(ListPickerTest, ARowClickDoesWhatItsKindAsks) {
  rcv.Dispatch(43, "\x01" + Named("Me") + Named("Ann"));
  picker.ChooseRow(1);
  EXPECT_EQ(TakePromptLines(running).size(), 1u);
  EXPECT_TRUE(picker.Visible);
  // A right click on a coach asks to vote for him; OK sends the vote.
  picker.Rows[2]->OnRightDown(2);
  EXPECT_TRUE(prompt.Visible);
  const auto vote = prompt.OkButton->OnPress;
  vote(0);
  EXPECT_EQ(Sent(40), (std::vector<std::string>{std::string{40, 4, 3} + "Ann"}));

  country.MilitiaName = "Own";
  rcv.Dispatch(104, std::string{9, 1} + Word16(1) + Word16(77) + Named("Mil") + std::string(4, '\0') + std::string{3} + Word16(2));
  picker.ChooseRow(1);
  EXPECT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 3);
  EXPECT_EQ(prompt.Value, 77);
  EXPECT_TRUE(Sent(104).empty());
  picker.ChooseRow(1);  // a second question waits for the first
  const auto ok = prompt.OkButton->OnPress;  // as the button runs it: a copy
  ok(0);
  EXPECT_EQ(Sent(104), (std::vector<std::string>{std::string{104, 7, 2, 77, 0}}));
  EXPECT_FALSE(AllianceBusy);

  rcv.Dispatch(12, std::string{85, 2, 5, 7});
  picker.ChooseRow(2);
  EXPECT_EQ(Sent(11), (std::vector<std::string>{std::string{11, 70, 2, 7}}));
  EXPECT_EQ(board.CityCycleMode, 2);
  EXPECT_EQ(board.CityCursor, 2);
  EXPECT_TRUE(picker.Visible);
}

// The list scrolls only past twenty rows, and then no further than its last page.
TEST_F(ListPickerTest, TheListScrollsOnlyPastAPage) {
  for (int rows : {20, 21}) {
    std::string coaches(1, '\x01');
    for (int i = 0; i < rows; ++i) coaches += Named("C" + std::to_string(i));
    rcv.Dispatch(43, coaches);
    for (int i = 0; i < 3; ++i) picker.Scroll(1);
    EXPECT_EQ(picker.FirstRow, rows - 20) << rows;
  }
}

}  // namespace
}  // namespace list_picker
}  // namespace qel::test
