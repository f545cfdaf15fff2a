// Treasure boxes: the server's list of a map's boxes, clicks on a box (reach, lock, opened), the
// opening reports and the opened box's last second.
#include <gtest/gtest.h>

#include <string>

#include "handlers/msg_rcv_ctrl.h"
#include "handlers/treasure_box_handlers.h"
#include "panels/panel_fixtures.h"
#include "panels/running_form.h"
#include "render/role_arrays.h"
#include "support/demo_map.h"
#include "support/practice_world.h"
#include "world/now_box.h"
#include "world/world_fixture.h"
#include "world/world_texts.h"

namespace qel {
namespace {

using test::Msg;

const std::string kSucceeded = "\xB6\x7D\xC2\xEA\xAFS\xA7\xDE\xA6\xA8\xA5\x5C\xA1" "A\xC5\xE9\xA4O\xA4U\xAD\xB0\xA1I";
const std::string kFailed = "\xB6\x7D\xC2\xEA\xAFS\xA7\xDE\xA5\xA2\xB1\xD1\xA1" "A\xC5\xE9\xA4O\xA4U\xAD\xB0\xA1I";
const std::string kNoSuchBox = "\xA6\xB9\xB3\xF5\xB4\xBA\xB5L\xA6\xB9\xC4_\xBD" "c";

class TreasureBoxTest : public ::testing::Test {
 protected:
  TreasureBoxTest() {
    w.role.CharNo = 7;
    w.role.MapNo = 101;
    w.role.PosX = 1000;
    w.role.PosY = 1000;
  }
  void Receive(std::string payload) { Rcv_TreasureBox(payload); }
  // The messages sent, the prompt lines and the notices since the last call.
  std::string Outcome() { return test::TakeOutcome(w.link, prompt, notice); }
  std::int32_t SpriteLook(int number) const {
    const CNpc* s = sprites.At(sprites.FindByKey(number, TB_NowBox::kSpriteKind));
    return s ? s->SpriteCode : -1;
  }

  test::WorldScope w;
  CArrayNpc sprites;
  test::ScopedGlobal<CArrayNpc> spritesScope{g_ArrayNpc, &sprites};
  TB_BoxManage boxes;
  test::ScopedGlobal<TB_BoxManage> boxesScope{g_BoxManage, &boxes};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
};

TEST_F(TreasureBoxTest, TheListReplacesTheBoxesAndOddBytesKeepThePreviousValues) {
  Receive(Msg({1, 1, 0, 2, 0, 2, 2}));
  ASSERT_EQ(boxes.Count, 1);
  // x 1000 y 1000 locked, look 1; then lock byte 3 and look byte 0 keep them; then unlocked, look 2.
  Receive(Msg({1, 0xE8, 3, 0xE8, 3, 1, 1, 0x10, 0, 0x20, 0, 3, 0, 0x30, 0, 0x40, 0, 2, 2}));
  ASSERT_EQ(boxes.Count, 3);
  const int expect[3][4] = {{1, 1000, 1, 40014}, {2, 0x10, 1, 40014}, {3, 0x30, 0, 40013}};
  for (int i = 0; i < 3; ++i) {
    const TB_NowBox& b = *boxes.At(i);
    EXPECT_EQ(b.Number, expect[i][0]);
    EXPECT_EQ(b.X, expect[i][1]);
    EXPECT_EQ(b.Locked, expect[i][2]);
    EXPECT_EQ(b.Look, expect[i][3]);
    EXPECT_EQ(SpriteLook(i + 1), expect[i][3]);
  }
  EXPECT_EQ(sprites.UsedSlots(), 3);
  // A record cut short, or more than 255 boxes, is refused and the list stays.
  EXPECT_THROW(Receive(Msg({1, 1, 0, 2, 0, 2})), RangeError);
  EXPECT_THROW(Receive(Msg({1}) + std::string(256 * 6, '\x02')), RangeError);
  EXPECT_EQ(boxes.Count, 3);
  Receive(Msg({1}) + std::string(255 * 6, '\x02'));
  EXPECT_EQ(boxes.Count, 255);
}

TEST_F(TreasureBoxTest, AClickSendsTheOpenRequestOnlyForAClosedUnlockedBoxInReach) {
  // x = 1000 + dx, y 1000; lock byte, look byte 2.
  struct Case {
    int dx;
    int lockByte;
    bool opened;
    std::string outcome;
  } cases[] = {
      {100, 2, false, "sent 55 1 101 0 76 4 232 3;"},
      {-100, 2, false, "sent 55 1 101 0 132 3 232 3;"},
      {101, 2, false, "notice " + std::string(kBoxTooFarText) + "@5000;"},
      {50, 1, false, "prompt " + std::string(kBoxNeedsLockSkillText) + ";"},
      {0, 2, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    const int x = 1000 + c.dx;
    Receive(Msg({1, x & 0xFF, x >> 8, 0xE8, 3, c.lockByte, 2}));
    if (c.opened) boxes.MarkOpened(0);
    boxes.At(0)->OnLeftPress(0, 0, 0);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(TreasureBoxTest, AnOpeningShowsTheOpenLookAndTheBoxGoesASecondLater) {
  // A locked box of look 1 at (1000, 1000) and an unlocked one of look 2 at (16, 32).
  Receive(Msg({1, 0xE8, 3, 0xE8, 3, 1, 1, 0x10, 0, 0x20, 0, 2, 2}));
  // The own failed lock-picking changes nothing; another opener's failure shows nothing.
  Receive(Msg({2, 7, 0, 0, 0, 0xE8, 3, 0xE8, 3, 0, 0}));
  Receive(Msg({2, 9, 0, 0, 0, 0xE8, 3, 0xE8, 3, 0, 0}));
  EXPECT_EQ(Outcome(), "prompt " + kFailed + ";");
  EXPECT_EQ(boxes.At(0)->Opened, 0);
  // No box at the point.
  Receive(Msg({2, 7, 0, 0, 0, 1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(Outcome(), "prompt " + kNoSuchBox + ";");
  // The own success on the locked box, then another player's opening of the other.
  w.clock.Advance(5);
  Receive(Msg({2, 7, 0, 0, 0, 0xE8, 3, 0xE8, 3, 1, 0}));
  EXPECT_EQ(Outcome(), "prompt " + kSucceeded + ";");
  w.clock.Advance(500);
  Receive(Msg({2, 9, 0, 0, 0, 0x10, 0, 0x20, 0, 1, 0}));
  EXPECT_EQ(Outcome(), "");
  EXPECT_EQ(SpriteLook(1), 40024);
  EXPECT_EQ(SpriteLook(2), 40023);
  EXPECT_EQ(boxes.At(0)->Look, 40014);
  EXPECT_EQ(boxes.At(0)->Locked, 0);
  // A second report within the last second keeps the first stamp; a click sends nothing.
  Receive(Msg({2, 7, 0, 0, 0, 0xE8, 3, 0xE8, 3, 1, 0}));
  boxes.At(0)->OnLeftPress(0, 0, 0);
  EXPECT_EQ(Outcome(), "");
  w.clock.Advance(500);
  boxes.RemoveOpened();
  ASSERT_NE(boxes.At(0), nullptr);
  w.clock.Advance(1);
  boxes.RemoveOpened();
  EXPECT_EQ(boxes.At(0), nullptr);
  EXPECT_EQ(SpriteLook(1), -1);
  ASSERT_NE(boxes.At(1), nullptr);
  EXPECT_EQ(boxes.At(1)->Number, 2);
  EXPECT_EQ(boxes.Count, 2);
  w.clock.Advance(500);
  boxes.RemoveOpened();
  EXPECT_EQ(boxes.At(1), nullptr);
  // The list still counts its boxes, so an opening of a gone box names none.
  Receive(Msg({2, 7, 0, 0, 0, 0x10, 0, 0x20, 0, 1, 0}));
  EXPECT_EQ(Outcome(), "prompt " + kNoSuchBox + ";");
}

}  // namespace
}  // namespace qel

namespace qel::test {
namespace {

// A practice client lays the boxes by a word in the chat, opens the one beside it and is told the
// next is too far.
TEST(PracticeTreasureBoxTest, APlayerLaysTheBoxesAndOpensTheNearOne) {
  PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  world.TakeOutbox();
  const PracticeWorld::Player& p = *world.FindPlayer(1);
  WorldScope w;
  w.role.CharNo = p.number;
  w.role.MapNo = DemoMapInfo::kMapNumber;
  w.role.PosX = p.at.x;
  w.role.PosY = p.at.y;
  CArrayNpc sprites;
  ScopedGlobal<CArrayNpc> spritesScope{g_ArrayNpc, &sprites};
  TB_BoxManage boxes;
  ScopedGlobal<TB_BoxManage> boxesScope{g_BoxManage, &boxes};
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tcs_MsgRcvCtrl rcv;
  const auto deliver = [&] {
    for (const auto& [to, m] : world.TakeOutbox())
      if (to == 1) rcv.Dispatch(m.code, m.payload);
  };
  EXPECT_EQ(world.Receive(1, std::string("\x02\x01\0\0\0\0/boxes", 12), 2000), "three treasure boxes laid on the road");
  deliver();
  ASSERT_EQ(boxes.Count, 3);
  EXPECT_EQ(boxes.At(2)->Locked, 1);
  boxes.At(0)->OnLeftPress(0, 0, 0);
  for (const std::string& m : w.link.Take()) EXPECT_NE(world.Receive(1, m, 2100).find("opened the box"), std::string::npos);
  deliver();
  EXPECT_EQ(boxes.At(0)->Opened, 1);
  EXPECT_TRUE(world.TreasureBoxes().Boxes()[0].opened);
  boxes.At(1)->OnLeftPress(0, 0, 0);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(notice.shown, std::vector<std::string>{std::string(kBoxTooFarText) + "@5000"});
}

}  // namespace
}  // namespace qel::test
