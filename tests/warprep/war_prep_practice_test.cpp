// The war preparation against the practice world: a checked line-up submitted by the war
// controller is accepted, a second one refused with the server's reason; materiel ordered,
// fabricated to completion and listed as finished.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_sender.h"
#include "panels/panel_fixtures.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "war/war_ctrl.h"
#include "war/war_texts.h"
#include "warprep/dispatch_amy_form.h"
#include "warprep/deposite_form.h"
#include "warprep/lineup.h"
#include "warprep/lineup_answers.h"
#include "warprep/war_materiel.h"

namespace qel {
namespace {

class WarPrepPractice : public ::testing::Test {
 protected:
  WarPrepPractice() {
    LineupSubmission = {};
    MaterielState = {};
    world.Join(1);
    world.Receive(1, std::string("\x07\x04", 2), 1000);  // the map is loaded
    world.TakeOutbox();
  }
  ~WarPrepPractice() override {
    DispatchAmy_Free();
    MaterielForms_Free();
    LineupSubmission = {};
    MaterielState = {};
  }

  // Hands what the client sent to the world and what the world answered to the client.
  void Exchange() {
    for (const std::string& m : link.Take()) world.Receive(1, m, 2000);
    for (auto& [client, m] : world.TakeOutbox())
      if (client == 1) rcv.Dispatch(m.code, m.payload);
  }

  test::HeadlessUi ui;
  test::LinkCapture link;
  Tcs_MsgSender sender;
  test::ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  std::unique_ptr<Tcs_WarCtrl> war = std::make_unique<Tcs_WarCtrl>();
  test::ScopedGlobal<Tcs_WarCtrl> warScope{g_WarCtrl, war.get()};
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  test::RecordingNotice notice2;
  test::ScopedGlobal<TShortMsgForm> notice2Scope{g_ShortMsgForm2, &notice2};
  Tcs_MsgRcvCtrl rcv;
  test::PracticeWorld world;
};

TEST_F(WarPrepPractice, LineupSubmittedAndAccepted) {
  // The finished list brings the practice militia's supply wagon.
  sender.SendWarSupplyCmd(7);
  Exchange();
  int wagons = 0;
  for (const TFinishedMaterielRec& f : MaterielState.Finished) wagons += f.Kind / 10 == 8;
  ASSERT_EQ(wagons, 1);

  std::vector<TLineupGeneral> generals(3);
  std::vector<TLineupArmy> armies(3);
  for (std::size_t i = 0; i < 3; ++i) {
    generals[i].GeneralId = 500 + static_cast<std::uint32_t>(i);
    generals[i].Name = "G";
    generals[i].Title = static_cast<std::uint8_t>(i + 2);  // commander, strategist, officer
    armies[i].Units[0].Kind = 5;
    armies[i].Units[0].Soldiers = 3000;
  }
  // A line-up without a supply officer is refused before anything is sent.
  TLineupCheck check = Lineup_Validate(generals, armies, wagons, false);
  EXPECT_FALSE(check.Passed);
  EXPECT_TRUE(link.Take().empty());
  generals[2].Title = 5;
  armies[2].Units[1].Kind = kWagonTroopKind;
  armies[2].Units[1].Soldiers = 200;
  armies[2].Units[1].Materiel[0] = {MaterielState.Finished[0].Seq, MaterielState.Finished[0].Kind, {}};
  check = Lineup_Validate(generals, armies, wagons, false);
  ASSERT_TRUE(check.Passed) << check.Message;
  war->SaveLineup(1, 1000, 500, 50, 0, generals, check.Armies, check.Slots);
  Exchange();
  EXPECT_TRUE(LineupSubmission.Accepted);
  EXPECT_EQ(notice2.shown.size(), 1u);  // "出戰名單儲存成功"
  notice2.shown.clear();
  // The members hear that the line-up went out.
  const std::vector<std::string> chat = link.Take();
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0].substr(0, 2), std::string("\x02\x05", 2));

  // The server takes one line-up: a second is refused with its reason on the status line.
  war->SaveLineup(1, 1000, 500, 50, 0, generals, check.Armies, check.Slots);
  Exchange();
  EXPECT_FALSE(LineupSubmission.Accepted);
  EXPECT_EQ(LineupSubmission.StatusLine, War_Text(WarTable::Lineup, 1));
  EXPECT_EQ(notice2.shown, std::vector<std::string>{LineupSubmission.StatusLine + "@3000"});
}

TEST_F(WarPrepPractice, MaterielOrderedFabricatedAndFinished) {
  const std::int64_t points[4] = {3, 3, 3, 3};
  sender.SendWarSupplyMake(1, 3000, points, 2804);
  sender.SendWarSupplyCmd(2);
  Exchange();
  ASSERT_EQ(MaterielState.Orders.size(), 1u);
  EXPECT_EQ(MaterielState.Orders[0].Kind, 1);
  // Three fabrications complete the order, which turns up among the finished materiel.
  const TMaterialAmount stone[1] = {{25001, 10}};
  for (int k = 0; k < 3; ++k) sender.SendWarMaterialSet(1, 1, 1, stone);
  Exchange();
  ASSERT_FALSE(notice.shown.empty());
  EXPECT_NE(notice.shown.back().find(MaterielKindName(1)), std::string::npos);
  sender.SendWarSupplyCmd(2);
  sender.SendWarSupplyCmd(7);
  Exchange();
  EXPECT_TRUE(MaterielState.Orders.empty());
  ASSERT_EQ(MaterielState.Finished.size(), 3u);
  EXPECT_EQ(MaterielState.Finished[2].Kind, 1);
  EXPECT_EQ(MaterielState.Finished[2].Quantity, 3000);
}

}  // namespace
}  // namespace qel
