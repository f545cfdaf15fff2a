// The interior work: a cultivation job planned, asked for, started, worked site by site with the
// tool animation and the progress bar drawn, and ended with its result; the tool's rules by
// trade; the job messages of code 26 and the facility and disaster-prevention answers from bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "handlers/militia_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "media/plain_pic.h"
#include "nation/interior_manager.h"
#include "nation/interior_texts.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/prompt_lines.h"
#include "ui/short_msg_form.h"
#include "world/work_obj.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

namespace it = interior_texts;
using test::Msg;

constexpr std::uint16_t kTool = 0x07E0, kBarFrame = 0x1111, kBarFill = 0xF800;

test::HeadlessUi::Picture Solid(const std::string& name, int w, int h, std::uint16_t colour) {
  return {name, w, h, std::vector<std::uint16_t>(static_cast<std::size_t>(w * h), colour)};
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

struct InteriorWorkTest : ::testing::Test {
  InteriorWorkTest() {
    ui.UsePictures({Solid("b_farmwork", 128, 32, kTool), Solid("b_List04-BG", 16, 45, kBarFrame),
                    Solid("b_List04-C", 10, 39, kBarFill), Solid("liscf1", 85, 120, 0x0841)});
    w.role.CharNo = 1;
    w.role.MapNo = 1425;  // city 14, the cultivation fields
    w.role.PosX = 400;
    w.role.PosY = 400;
    ui.handler.AddForm(&notice2);
    ui.handler.AddForm(&notice1);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) pic.Row(y)[x] = 0;
    // Twenty fields and the exit sign, in the order of the map's objects.
    for (int i = 0; i < 20; ++i) sites.AddWorkObj(i, "wa005.bmp");
    exitSlot = sites.AddWorkObj(20, "ai039.bmp");
  }
  std::uint16_t At(int x, int y) { return pic.Row(y)[x]; }
  Tcs_WorkObj& Field(int site) { return *sites.GetWorkObj(interior.SiteObjects[static_cast<std::size_t>(site)]); }
  void Interior(std::initializer_list<int> bytes) { rcv.Dispatch(26, Msg(bytes)); }
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& m : w.link.Take())
      if (!m.empty() && static_cast<std::uint8_t>(m[0]) == 24) out.push_back(m);
    return out;
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Twb_PlainPic pic{800, 600};
  test::ScopedGlobal<Twb_PlainPic> picScope{WorkPic, &pic};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  TShortMsgForm notice1, notice2;
  test::ScopedGlobal<TShortMsgForm> notice1Scope{g_ShortMsgForm, &notice1};
  test::ScopedGlobal<TShortMsgForm> notice2Scope{g_ShortMsgForm2, &notice2};
  TMenuForm menu;
  test::ScopedGlobal<TMenuForm> menuScope{g_MenuForm, &menu};
  TInteriorManager interior;
  test::ScopedGlobal<TInteriorManager> interiorScope{g_InteriorManager, &interior};
  Tcs_WorkObjManager sites;
  test::ScopedGlobal<Tcs_WorkObjManager> sitesScope{g_WorkObjManager, &sites};
  Tcs_MsgRcvCtrl rcv;
  int exitSlot = -1;
};

// Planning chooses the level's count of distinct sites among the trade's, listed ascending; the
// others stand finished and outside the job.
TEST_F(InteriorWorkTest, PlanningChoosesDistinctSitesInAscendingOrder) {
  for (auto [trade, level, count, of] : {std::tuple{3, 2, 15, 20}, {2, 3, 10, 10}, {1, 1, 10, 20}, {7, 1, 0, 0}, {4, 0, 0, 20}}) {
    const std::string planned = interior.PlanSites(trade, level);
    ASSERT_EQ(static_cast<int>(planned.size()), count) << trade << "/" << level;
    EXPECT_TRUE(std::is_sorted(planned.begin(), planned.end()));
    EXPECT_EQ(std::set<char>(planned.begin(), planned.end()).size(), planned.size());
    for (int s = 1; s <= 22; ++s) {
      const bool chosen = planned.find(static_cast<char>(s)) != std::string::npos;
      EXPECT_EQ(interior.Sites[static_cast<std::size_t>(s)].OutsideJob, !chosen);
      EXPECT_EQ(interior.Sites[static_cast<std::size_t>(s)].Progress, chosen ? 0 : 100);
      if (chosen) {
        EXPECT_LE(s, of);
      }
    }
  }
}

// The whole cycle of a cultivation job: the request with its sites, the start, a site worked with
// the tool and the bar drawn, the server's progress, and the result.
TEST_F(InteriorWorkTest, ACultivationJobRunsFromRequestToResult) {
  interior.RequestJob(1, 1);
  const std::vector<std::string> request = Sent();
  ASSERT_EQ(request.size(), 1u);
  ASSERT_EQ(request[0].size(), 2u + 2 + 4 + 10);
  EXPECT_EQ(request[0].substr(0, 8), Msg({24, 1, 1, 1, 0, 0, 0, 0}));
  const std::string planned = request[0].substr(8);

  Interior({1, 1, 3, 1, 0});
  EXPECT_TRUE(interior.InInterior);
  EXPECT_EQ(interior.Venue, 3);
  ASSERT_FALSE(notice2.Lines.empty());
  EXPECT_NE(Joined(notice2.Lines).find(it::kTimeLeft), std::string::npos);

  // The player stands at (400, 400) and picks a chosen field 50 pixels away.
  const int site = planned[0];
  ui.handler.MouseX = 450;
  ui.handler.MouseY = 420;
  interior.UseTool(&Field(site));
  EXPECT_EQ(Sent(), std::vector<std::string>{Msg({24, 4, 1, 3, site})});
  EXPECT_TRUE(interior.Working);

  // The tool's first frame over the head and the empty bar beside it.
  interior.Draw();
  EXPECT_EQ(At(400 - 13, 400 - 122), kTool);
  EXPECT_EQ(At(400 - 13 + 31, 400 - 122 + 31), kTool);
  EXPECT_EQ(At(400 + 20, 400 - 45), kBarFrame);
  EXPECT_EQ(At(400 + 23, 400 - 42 + 38), kBarFrame);

  // 45 percent: the field shows its second picture, the bar fills 17 of its 39 rows.
  Interior({6, site, 45});
  EXPECT_EQ(Field(site).GetPictureName(), "wa003");
  EXPECT_EQ(test::TakePromptLines(running), std::vector<std::string>{it::kReadyToSow});
  interior.Draw();
  EXPECT_EQ(At(400 + 23, 400 - 42 + 22), kBarFill);
  EXPECT_EQ(At(400 + 23, 400 - 42 + 38), kBarFill);
  EXPECT_EQ(At(400 + 23, 400 - 42 + 21), kBarFrame);
  EXPECT_EQ(interior.Completion, 4);  // 45 over 10 sites, 4.5 rounded half to even

  // The action's answer; every chosen site finished.
  Interior({8, 1});
  EXPECT_FALSE(interior.Working);
  std::vector<int> all{6};
  for (char s : planned) {
    all.push_back(s);
    all.push_back(100);
  }
  rcv.Dispatch(26, [&] {
    std::string m;
    for (int b : all) m.push_back(static_cast<char>(b));
    return m;
  }());
  EXPECT_EQ(interior.Completion, 100);
  EXPECT_EQ(Field(site).GetPictureName(), "wa002");
  EXPECT_NE(Joined(notice2.Lines).find(std::string(it::kCompletion) + "100"), std::string::npos);
  // A finished field says so and asks nothing.
  test::TakePromptLines(running);
  interior.UseTool(&Field(site));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(test::TakePromptLines(running), std::vector<std::string>{it::kFieldDone});

  // The result: 1,000 points, a refund of 20.
  Interior({7, 0xE8, 0x03, 20, 0, 0, 0});
  EXPECT_FALSE(interior.InInterior);
  EXPECT_EQ(interior.Trade, 1);  // the trade stays for the next refresh; the state is reset
  const std::string result = Joined(notice1.Lines);
  EXPECT_NE(result.find(std::string(it::kRefund) + "20"), std::string::npos);
  EXPECT_NE(result.find(std::string(it::kFame) + "10"), std::string::npos);
  EXPECT_NE(result.find(std::string(it::kPolitics) + "4"), std::string::npos);
  EXPECT_NE(result.find(std::string(it::kExperience) + "+7"), std::string::npos);
}

// The tool's animation: a frame stays six game frames, the last one frame, a sound at each change;
// the further draws of a game frame (one a man on the map) do not move it on.
TEST_F(InteriorWorkTest, TheToolShowsEachFrameSixDrawsAndTheLastOne) {
  TSmallPic tool;
  tool.SetTrade(1);
  std::string frames;
  for (int i = 0; i < 20; ++i) {
    frames.push_back(static_cast<char>('0' + tool.Frame));
    for (int man = 0; man < 3; ++man) tool.Draw();
    w.clock.Advance(20);
  }
  EXPECT_EQ(frames, "00000011111122222230");
}

// The pick's rules by trade: reach, a waiting action abandoned first, piles and carried material.
TEST_F(InteriorWorkTest, ThePickFollowsTheTradesRules) {
  interior.StartJob(1, 3, 1, 10, 1);
  interior.Sites[2].Progress = 0;
  ui.handler.MouseX = 400 - 70;  // just out of cultivation's reach
  ui.handler.MouseY = 400;
  interior.UseTool(&Field(2));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(test::TakePromptLines(running), std::vector<std::string>{it::kTooFarToTill});
  ui.handler.MouseX = 400 - 69;
  interior.UseTool(&Field(2));
  interior.UseTool(&Field(2));
  EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({24, 4, 1, 3, 2}), Msg({24, 6}), Msg({24, 4, 1, 3, 2})}));
  // Moving in one axis keeps the action; in both ends it.
  w.role.PosX += 5;
  interior.Tick();
  EXPECT_TRUE(interior.Working);
  w.role.PosY += 5;
  interior.Tick();
  EXPECT_FALSE(interior.Working);
  EXPECT_EQ(interior.CurrentSite, 0);

  // Fortification: piles of stone and wood.
  interior.StartJob(5, 3, 1, 10, 1);
  struct Case {
    int kind;
    std::vector<std::string> prompts;
    bool sent;
  };
  for (const Case& c : {Case{11, {it::kTookStone}, true}, Case{11, {it::kUseMaterialFirst}, false},
                        Case{13, {it::kTookWood}, true}}) {
    interior.TakeMaterial(c.kind);
    EXPECT_EQ(test::TakePromptLines(running), c.prompts) << c.kind;
    EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.kind;
    EXPECT_EQ(interior.CarriedMaterial, c.kind);
  }
}

// The exit sign asks to leave; yes locks the walk and says so to the server.
TEST_F(InteriorWorkTest, TheExitSignAsksToLeave) {
  interior.StartJob(1, 3, 1, 10, 1);
  sites.GetWorkObj(exitSlot)->DoLeftButtonDown();
  EXPECT_FALSE(interior.InInterior);
  ASSERT_EQ(running.QuestionCount(), 1);
  interior.LeaveAnswered(true);
  EXPECT_TRUE(interior.LeftArea);
  EXPECT_EQ(w.role.ActionLock[4], 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Msg({24, 5})});
}

// Code 26's commerce and schedule answers from their bytes.
TEST_F(InteriorWorkTest, CommerceAndScheduleAnswersFromBytes) {
  interior.StartJob(2, 1, 1, 10, 1);
  Interior({11, 4});
  EXPECT_EQ(interior.CurrentTraveller, 4);
  EXPECT_TRUE(menu.Visible);
  Interior({13, 9});  // 芥菜, the traveller's second wish
  EXPECT_TRUE(interior.Travellers[4].Menu.Bought[1]);
  Interior({13, 1});
  EXPECT_EQ(test::TakePromptLines(running),
            (std::vector<std::string>{it::kTravellerWon, it::kThanks, it::kGoodsBought, it::kNoSuchGoods, it::kGoodsBought}));
  Interior({12, 2});
  EXPECT_EQ(interior.CurrentTraveller, 0);
  Interior({15});
  EXPECT_FALSE(menu.Visible);

  // Two jobs of husbandry, one of craft.
  Interior({3, 3, 2, 7, 0, 0, 0, 2, 50, 0, 0, 0, 3, 9, 8, 0, 0, 0, 1, 20, 0, 0, 0, 1, 4, 6, 1, 9, 0, 0, 0, 3, 100, 0, 0, 0, 1, 2});
  EXPECT_EQ(interior.Schedules[3].Entries[0].CharNo, 7u);
  EXPECT_EQ(interior.Schedules[3].Entries[0].Pay, 50u);
  EXPECT_EQ(interior.Schedules[3].Entries[1].EndTime, 4);
  EXPECT_EQ(interior.Schedules[6].Entries[0].EndTime, 2);
  // A sixth job of one trade, or a seventh trade, ends the message.
  EXPECT_THROW(Interior({3, 1, 6}), RangeError);
  EXPECT_THROW(Interior({3, 7, 0}), RangeError);
  EXPECT_EQ(interior.Schedules[3].Entries[0].CharNo, 0u);
  // A job cut short keeps what it holds and reads the rest as 0.
  Interior({3, 2, 1, 9, 0});
  EXPECT_EQ(interior.Schedules[2].Entries[0].CharNo, 9u);
  EXPECT_EQ(interior.Schedules[2].Entries[0].Pay, 0u);
  // Site progress: a last pair cut short sets 0; a site off the list is passed over and the
  // later pairs still count.
  Interior({6, 5, 60, 4});
  EXPECT_EQ(interior.Sites[5].Progress, 60);
  EXPECT_EQ(interior.Sites[4].Progress, 0);
  Interior({6, 6, 30, 23, 50, 7, 70});
  EXPECT_EQ(interior.Sites[6].Progress, 30);
  EXPECT_EQ(interior.Sites[7].Progress, 70);
  Interior({6, 0, 50, 8, 20});
  EXPECT_EQ(interior.Sites[8].Progress, 20);
}

// The facility progress notice and the disaster-prevention notices.
TEST_F(InteriorWorkTest, FacilityProgressAndDisasterPreventionNotices) {
  EXPECT_EQ(FacilityProgressText(8, 40, 7, 2, 6),
            std::string(it::kPoliticalExp) + "\r" + it::kBonus + "12\r" + it::kMerit + "5\r" + it::kRate + "7(+2)\r" + it::kDone +
                "40%\r" + it::kActionPoints + "-10");
  EXPECT_EQ(FacilityProgressText(2, 40, 7, 20, 1).substr(0, std::string(it::kPoliticalExp).size() + 2),
            std::string(it::kPoliticalExp) + "\r\r");
  rcv.Dispatch(77, Msg({3, 42}));
  EXPECT_NE(Joined(notice1.Lines).find(std::string(it::kPrevented) + "42"), std::string::npos);
  rcv.Dispatch(77, Msg({2, 1}));
  EXPECT_NE(Joined(notice1.Lines).find(it::kNoToken), std::string::npos);
}

}  // namespace
}  // namespace qel
