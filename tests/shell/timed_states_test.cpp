// Timed states running out, the special skills' ends and lines, and the emotion bubbles.
#include <gtest/gtest.h>

#include <string>

#include "net/msg_sender.h"
#include "render/role.h"
#include "panels/running_form.h"
#include "shell/own_request_scope.h"
#include "shell/timed_states.h"
#include "support/fake_clock.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {
namespace {

class TimedStatesTest : public ::testing::Test, protected test::OwnRequestScope {
 protected:
  TimedStatesTest() {
    OwnStateTable = {};
    SteedStateTable = {};
    SpecialSkillState = {};
  }
  ~TimedStatesTest() override { SpecialSkillState = {}; }

  test::FakeClock clock{100000};
  Tcs_ManManager men;
  test::ScopedGlobal<Tcs_ManManager> menGuard{g_ManManager, &men};
};

TEST_F(TimedStatesTest, OwnStatesEndInTenthsOfASecond) {
  OwnState_Update(1, 4, 30, 600);
  const TOwnTimedState& s = OwnStateTable.States[4];
  EXPECT_EQ(s.EndTime, 1000u + 600u);  // 60 seconds after now, in tenths
  EXPECT_EQ(s.Value, 30);
  EXPECT_EQ(s.Icon, 1);
  EXPECT_EQ(OwnStateTable.PanelShown, 1);
  OwnState_Update(1, 19, 5, 10);
  EXPECT_EQ(OwnStateTable.States[19].Icon, 0);  // kind 19 has no icon of its own
  OwnState_Update(2, 4, 0, 0);
  EXPECT_EQ(s.Active, 0);
  EXPECT_EQ(s.Value, 0);
  EXPECT_EQ(OwnStateTable.PanelShown, 1);  // kind 19 still runs
  OwnState_Update(2, 19, 0, 0);
  EXPECT_EQ(OwnStateTable.PanelShown, 0);
  OwnState_Update(1, 22, 1, 1);  // no such kind
  EXPECT_EQ(OwnStateTable.PanelShown, 0);
}

TEST_F(TimedStatesTest, SteedGroupsKeepTheirIconWhileAKindRuns) {
  SteedState_Update(1, 7);
  SteedState_Update(1, 8);
  SteedState_Update(2, 8);
  EXPECT_EQ(SteedStateTable.GroupIcon[5], 1);  // kind 7 still runs
  SteedState_Update(2, 7);
  EXPECT_EQ(SteedStateTable.GroupIcon[5], 0);
  EXPECT_EQ(SteedStateTable.PanelShown, 0);
  SteedState_Update(1, 2);
  SteedState_Update(1, 13);
  SteedState_Update(3, 0);
  EXPECT_EQ(SteedStateTable.GroupIcon[1], 0);
  EXPECT_EQ(SteedStateTable.GroupIcon[8], 0);
}

TEST_F(TimedStatesTest, SpecialSkillsRunOut) {
  role.Sp = 10;
  // Eavesdropping: after its time the skill ends with its message and the end request.
  SpecialSkillState = {2, 5000, clock.Milliseconds()};
  clock.Advance(5000);
  SpecialSkill_Tick();
  EXPECT_EQ(SpecialSkillState.Kind, 2);
  clock.Advance(1);
  SpecialSkill_Tick();
  EXPECT_EQ(SpecialSkillState.Kind, 0);
  EXPECT_EQ(link.TakeOne(), std::string("\x1C\x06\x01", 3));
  // Sneaking shows the own player again: the figure leaves its see-through colours too.
  men.AddMan(9);
  role.CharNo = 9;
  CRole ownMover;
  test::ScopedGlobal<CRole> moverGuard{g_OwnMover, &ownMover};
  men.GetOwnMan()->MoverSlot = Tcs_Man::kOwnMover;
  men.GetOwnMan()->SetHidden(1);
  ownMover.LookColour = 13;
  SpecialSkillState = {3, 1000, clock.Milliseconds() - 2000};
  SpecialSkill_Tick();
  EXPECT_EQ(men.GetOwnMan()->IsHidden, 0);
  EXPECT_EQ(ownMover.LookColour, 3);
  EXPECT_EQ(link.TakeOne(), std::string("\x1C\x06\x02", 3));
  // The discerning eye without a target ends at the next frame.
  prompt.Lines.clear();
  SpecialSkillState = {10, 60000, clock.Milliseconds()};
  SpecialSkill_Tick();
  EXPECT_EQ(SpecialSkillState.Kind, 0);
  ASSERT_FALSE(prompt.Lines.empty());
  EXPECT_EQ(prompt.Lines.back().Text, "\xBCz\xB2\xB4\xAF\xE0\xA4O\xB5\xB2\xA7\xF4");  // 慧眼能力結束
  // The insight lines of a player target.
  SpecialSkillState = {5, 60000, clock.Milliseconds(), 1, 9, 40, 120, 7, 30};
  EXPECT_EQ(SpecialSkill_Lines()[0], "HP_40/120");
  EXPECT_EQ(SpecialSkill_Lines()[1], "MP_7/30");
  SpecialSkillState.TargetKind = 2;
  EXPECT_EQ(SpecialSkill_Lines()[1], "");
}

TEST_F(TimedStatesTest, EmotionBubbles) {
  EXPECT_EQ(EmotionBubble_Name(57), "chnl203");
  EXPECT_EQ(EmotionBubble_Name(1), "chnl124");
  EXPECT_EQ(EmotionBubble_Name(50), "");
  EXPECT_EQ(EmotionBubble_Name(9), "");   // beyond group 0's eight
  EXPECT_EQ(EmotionBubble_Name(157), "chnl098");
  men.AddMan(5);
  Tcs_Man* man = men.ManById(5);
  Man_ShowBubble(5, 50, 1);
  EXPECT_EQ(man->EmotionOn, 0);
  Man_ShowBubble(5, 57, 1);
  EXPECT_EQ(man->EmotionCode, "chnl203");
  EXPECT_EQ(man->EmotionOn, 1);
  Man_ShowBubble(5, 101, 1);  // one runs already
  EXPECT_EQ(man->EmotionCode, "chnl203");
  man->EmotionOn = 0;
  Man_ShowBubble(5, 212, 1);  // group 4: again with the previous name
  EXPECT_EQ(man->EmotionOn, 1);
  EXPECT_EQ(man->EmotionCode, "chnl203");
}

}  // namespace
}  // namespace qel
