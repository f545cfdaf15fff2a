// The militia property pages (code 36) from byte fixtures: the facility levels, the refusals and
// the stock figures a waiting query takes.
#include <gtest/gtest.h>

#include <string>

#include "handlers/militia_property_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "gameui/modal_menu_form.h"
#include "nation/coach_form.h"
#include "nation/list_board_form.h"
#include "nation/militia_members_form.h"
#include "nation/nation_tables.h"
#include "panels/running_form.h"
#include "panels/talk_bar.h"
#include "support/prompt_lines.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/anim_button.h"
#include "ui/button.h"
#include "ui/message_form.h"
#include "ui/static_text.h"
#include "world/team_hooks.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

class MilitiaPropertyTest : public ::testing::Test {
 protected:
  ~MilitiaPropertyTest() override {
    FacilityTable = {};
    g_MilitiaStockTake = saved_;
  }
  test::HeadlessUi ui;
  test::WorldScope w;
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  Tcs_MsgRcvCtrl rcv;
  MilitiaStockTakeFn saved_ = g_MilitiaStockTake;
};

TEST_F(MilitiaPropertyTest, FacilityLevelsAndRefusals) {
  FacilityTable[4].Upgrading = 1;
  FacilityTable[10].Level = 9;
  // Ten (level, completion) pairs; a short list leaves the facilities it does not reach at 0.
  rcv.Dispatch(36, Msg({8, 3, 50, 1, 0, 4, 0, 2, 75}));
  EXPECT_EQ(FacilityTable_Level(1), 3);
  EXPECT_EQ(FacilityTable[1].Completion, 50);
  EXPECT_EQ(FacilityTable_Level(3), 4);
  EXPECT_EQ(FacilityTable_Level(4), 2);
  EXPECT_EQ(FacilityTable[4].Completion, 75);
  EXPECT_EQ(FacilityTable[4].Upgrading, 0);
  EXPECT_EQ(FacilityTable_Level(10), 0);
  EXPECT_TRUE(w.link.Take().empty());  // not in the own city: no facility request

  rcv.Dispatch(36, Msg({18}));
  EXPECT_EQ(box.Caption, "\xA6\xB9\xAB\xB0\xA4\xA3\xC4\xDD\xA9\xF3\xA5\xF4\xA6\xF3\xB8\x71\xAB\x69\xAD\x78");  // 此城不屬於任何義勇軍
  rcv.Dispatch(36, Msg({19}));
  EXPECT_EQ(box.Caption, "\xC5\x76\xAD\xAD\xA4\xA3\xA8\xAC\xA1\x41\xB5\x4C\xAA\x6B\xAC\x64\xB8\xDF");  // 權限不足，無法查詢
}

TEST_F(MilitiaPropertyTest, StockFiguresGoToTheWaitingQuery) {
  static std::string taken;
  g_MilitiaStockTake = [](const std::string& data) {
    taken = data;
    return true;
  };
  for (int kind : {3, 14}) {
    taken.clear();
    rcv.Dispatch(36, Msg({kind, 1, 2, 3}));
    EXPECT_EQ(taken, Msg({1, 2, 3})) << kind;
  }
  taken.clear();
  rcv.Dispatch(36, Msg({4, 1, 2, 3}));  // the militia page's third part: no query reads it
  EXPECT_TRUE(taken.empty());
}

// The rating meeting (34), the coach election (43), the member list (36 kind 6) and a city's
// generals (38 kind 15) from their bytes.
TEST_F(MilitiaPropertyTest, RatingCoachMembersAndGeneralsMessages) {
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Ti_MilitiaMembersForm members;
  test::ScopedGlobal<Ti_MilitiaMembersForm> membersScope{g_MilitiaMembersForm, &members};
  // 本期已經召開過會議 / 工作提議成功 / 本期評定會議結束
  const std::string held = "\xA5\xBB\xB4\xC1\xA4w\xB8g\xA5l\xB6}\xB9L\xB7|\xC4\xB3";
  const std::string proposed = "\xA4u\xA7@\xB4\xA3\xC4\xB3\xA6\xA8\xA5\x5C";
  const std::string over = "\xA5\xBB\xB4\xC1\xB5\xFB\xA9w\xB7|\xC4\xB3\xB5\xB2\xA7\xF4";
  rcv.Dispatch(34, Msg({1}));
  rcv.Dispatch(34, Msg({3, 14}));
  EXPECT_EQ(w.role.WorkProposal, 14);
  rcv.Dispatch(34, Msg({9}));
  EXPECT_TRUE(w.link.Take().empty());
  rcv.Dispatch(34, Msg({5}));
  EXPECT_EQ(test::TakePromptLines(running), (std::vector<std::string>{held, proposed, over}));
  EXPECT_EQ(w.link.Take().size(), 1u);  // the end is told on the militia channel too

  // 你成為新手助教 / 你已經是助教 / 投票成功 / name + 投票給你(新手助教) / 你已經投過票; 你放棄擔任助教 in the box
  rcv.Dispatch(43, Msg({2, 1}));
  rcv.Dispatch(43, Msg({2, 2}));
  rcv.Dispatch(43, Msg({4}));
  rcv.Dispatch(43, Msg({5, 0}) + "Ann");
  rcv.Dispatch(43, Msg({6, 1}));
  EXPECT_EQ(test::TakePromptLines(running),
            (std::vector<std::string>{"\xA7" "A\xA6\xA8\xAC\xB0\xB7s\xA4\xE2\xA7U\xB1\xD0", "\xA7" "A\xA4w\xB8g\xACO\xA7U\xB1\xD0",
                                      "\xA7\xEB\xB2\xBC\xA6\xA8\xA5\x5C", "Ann\xA7\xEB\xB2\xBC\xB5\xB9\xA7" "A(\xB7s\xA4\xE2\xA7U\xB1\xD0)",
                                      "\xA7" "A\xA4w\xB8g\xA7\xEB\xB9L\xB2\xBC"}));
  rcv.Dispatch(43, Msg({3}));
  EXPECT_EQ(box.Caption, "\xA7" "A\xA9\xF1\xB1\xF3\xBE\xE1\xA5\xF4\xA7U\xB1\xD0");

  // The member list: name, rank, grade, class, imperial title, granted title, work, merit.
  rcv.Dispatch(36, Msg({6, 3}) + "Ann" + Msg({8, 3, 11, 5, 0, 2, 0xF4, 1, 0, 0}));
  ASSERT_EQ(members.Members.size(), 1u);
  EXPECT_EQ(members.Members[0].Name, "Ann");
  EXPECT_EQ(members.Members[0].Merit, 500);
  EXPECT_EQ(members.PostName(1), "Ann");

  GeneralsInfoLevel = 0;
  rcv.Dispatch(38, Msg({15, 0, 0}));
  EXPECT_EQ(GeneralsInfoLevel, 1);
  GeneralsInfoLevel = 0;
}

// Code 43 kind 1: the novice coaches fill the list picker's coach list (a zero byte skipped, a
// name running past the end dropped); a click talks to the coach privately (not to oneself), a
// right click asks to vote and OK sends the vote.
TEST_F(MilitiaPropertyTest, TheCoachListPicksAPartnerAndAVote) {
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Ti_ModalMenuForm prompt;
  test::ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  TTalkBar talk;
  test::ScopedGlobal<TTalkBar> talkScope{g_TalkBar, &talk};
  Ti_CoachForm picker;
  test::ScopedGlobal<Ti_CoachForm> pickerScope{g_CoachForm, &picker};
  ui.handler.AddForm(&picker);
  // The chat's hook as the game stage installs it: the row's player becomes the whisper partner.
  const auto savedWhisper = g_TeamHooks.WhisperTo;
  g_TeamHooks.WhisperTo = [](std::uint32_t number, const std::string&) {
    g_TalkBar->WhisperTarget = static_cast<std::int32_t>(number);
    g_TalkBar->Channel = 3;
  };
  w.role.Name = "Me";
  w.players.SetPlayer("Ann", 4242);
  rcv.Dispatch(43, Msg({1, 3}) + "Ann" + Msg({0, 2}) + "Me" + Msg({9}) + "Cut");
  EXPECT_TRUE(picker.Visible);
  EXPECT_EQ(picker.Mode, Ti_CoachForm::kCoachMode);
  ASSERT_EQ(picker.Kept.size(), 2u);
  EXPECT_EQ(picker.Kept[1].Text, "Me");
  EXPECT_TRUE(picker.CoachButtons[1]->Visible);

  picker.ChooseRow(2);  // 發話對象不可為自己
  EXPECT_EQ(test::TakePromptLines(running),
            (std::vector<std::string>{"\xB5o\xB8\xDC\xB9\xEF\xB6H\xA4\xA3\xA5i\xAC\xB0\xA6\xDB\xA4v"}));
  EXPECT_TRUE(picker.Visible);
  picker.ChooseRow(1);
  EXPECT_EQ(talk.WhisperTarget, 4242);
  EXPECT_EQ(talk.Channel, 3);
  EXPECT_FALSE(picker.Visible);

  w.link.Take();
  picker.Rows[1]->OnRightDown(1);
  ASSERT_TRUE(prompt.Visible);
  prompt.OkButton->OnPress(0);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({40, 4, 3}) + "Ann"}));
  picker.CoachButtons[0]->OnClick();
  picker.CoachButtons[1]->OnClick();
  picker.CoachButtons[2]->OnClick();
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({40, 2}), Msg({37, 6, 1}), Msg({40, 3})}));
  g_TeamHooks.WhisperTo = savedWhisper;
}

}  // namespace
}  // namespace qel
