// Walk reports, placements, steps and stops of other characters (code 7) and the own character's
// map entry (code 14) through the dispatcher.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/errors.h"
#include "events/event_manager.h"
#include "gamebase/place_info.h"
#include "handlers/movement.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/event_camp_wait.h"
#include "net/last_reported_target.h"
#include "net/msg_sender.h"
#include "panels/new_hand.h"
#include "render/ai_path.h"
#include "render/render_fixture.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "shell/stage_ctrl.h"
#include "support/scoped_global.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/menu_handler.h"
#include "world/world_fixture.h"
#include "world/world_stage.h"

namespace qel {
namespace {

using test::Msg;

constexpr std::uint32_t kOwn = 1;
constexpr std::uint32_t kOther = 5000;

std::string Word(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string Long(std::int64_t v) { return Word(static_cast<int>(v & 0xFFFF)) + Word(static_cast<int>(v >> 16 & 0xFFFF)); }

class MovementTest : public ::testing::Test {
 protected:
  MovementTest() {
    PathSearch_Create();
    w.role.CharNo = kOwn;
    w.role.Speed = 10;
    AddMan(kOwn, 1000, 1000);
    AddMan(kOther, 300, 400);
    World_MapEntry = [this](std::uint16_t map) { entered.push_back(map); };
    City_ForgetRequests();
    w.link.Take();
  }
  ~MovementTest() override {
    World_MapEntry = nullptr;
    LastReportedTargetX = -1;
    LastReportedTargetY = 0;
  }
  Tcs_Man& AddMan(std::uint32_t number, std::int32_t x, std::int32_t y) {
    Tcs_Man& man = *w.men.GetMan(w.men.AddMan(number));
    man.X = x, man.Y = y;
    man.Speed = 10;
    man.CreateMover();
    return man;
  }
  Tcs_Man& Man(std::uint32_t number) { return *w.men.GetMan(w.men.FindManById(number)); }
  CRole& MoverOf(std::uint32_t number) { return *Man(number).Mover(); }
  void Move(int sub, const std::string& body) { rcv.Dispatch(7, std::string(1, static_cast<char>(sub)) + body); }
  void Walk(std::int64_t number, int x, int y, int mode) { Move(1, Long(number) + Word(x) + Word(y) + std::string(1, static_cast<char>(mode))); }
  // Ticks the other man's mover until it stands or the ticks run out.
  TPathPoint TickOther(int ticks = 4000) {
    CRole& m = MoverOf(kOther);
    for (int i = 0; i < ticks && m.Tick() != 1; ++i) {
    }
    return m.GetPos();
  }

  test::GridsScope grids;
  test::WorldScope w;
  CArrayRole roles;
  test::ScopedGlobal<CArrayRole> rolesScope{g_ArrayRole, &roles};
  CRole ownMover;
  test::ScopedGlobal<CRole> ownScope{g_OwnMover, &ownMover};
  Tok_eventManager events;
  test::ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  Tcs_MsgRcvCtrl rcv;
  std::vector<std::uint16_t> entered;
};

TEST_F(MovementTest, WalkReportsMoveAnotherCharactersMoverInOrder) {
  // The first walk of a man that just appeared plans a path; later ones queue straight walks.
  // (Points are cell centres, where a planned path ends.)
  Walk(kOther, 343, 407, 1);
  EXPECT_EQ(TickOther(), (TPathPoint{343, 407}));
  Walk(kOther, 407, 407, 1);
  Walk(kOther, 407, 487, 1);  // queued behind the first point
  CRole& m = MoverOf(kOther);
  bool passedFirst = false;
  for (int i = 0; i < 4000 && !(m.GetPos() == TPathPoint{407, 487}); ++i) {
    m.Tick();
    const TPathPoint p = m.GetPos();
    if (std::abs(p.x - 407) <= 8 && std::abs(p.y - 407) <= 8) passedFirst = true;
  }
  EXPECT_TRUE(passedFirst);
  EXPECT_EQ(m.GetPos(), (TPathPoint{407, 487}));
  // Mode 2 drops what is queued and heads for its own point at once.
  Walk(kOther, 503, 487, 1);
  Walk(kOther, 503, 599, 1);
  Walk(kOther, 407, 599, 2);
  EXPECT_EQ(TickOther(), (TPathPoint{407, 599}));
  // Reports of the own number or of a number not on the map change nothing and send nothing.
  const TPathPoint own = ownMover.GetPos();
  Walk(kOwn, 2000, 2000, 1);
  Walk(77, 2000, 2000, 1);
  EXPECT_EQ(ownMover.GetPos(), own);
  EXPECT_EQ(ownMover.Action, 0);
  EXPECT_TRUE(w.link.Take().empty());
  // A negative number ends only its own message.
  EXPECT_THROW(Walk(-5, 10, 10, 1), RangeError);
}

TEST_F(MovementTest, TheOwnCharacterFollowsItsLeaderFromBehind) {
  using P = TMoveHandlers::TPoint;
  struct Case {
    P from, to, target;
  };
  for (const Case& c : {Case{{1000, 1000}, {1150, 1000}, {1000, 1000}},   // closer than 200: its old point
                        Case{{1000, 1000}, {640, 1000}, {800, 1000}},     // to the left: 160 short
                        Case{{1000, 1000}, {1360, 1000}, {1180, 1000}},   // to the right: 180 short
                        Case{{1000, 1000}, {1000, 1400}, {1000, 1220}}})  // down: 180 short
    EXPECT_EQ(TMoveHandlers::FollowTarget(c.from.X, c.from.Y, c.to.X, c.to.Y), c.target);
  // The walk of the followed leader sets the own character walking behind him.
  w.role.FollowedMan = kOther;
  ownMover.SetPos({300, 700}, 0, 0);
  Walk(kOther, 300, 1000, 1);
  ASSERT_GE(w.men.WalkCount, 2);
  const auto& end = w.men.WalkPath[static_cast<std::size_t>(w.men.WalkCount - 1)];
  // The walk ends at the cell of the point 180 pixels behind the leader's new point.
  EXPECT_NEAR(end.X, 300, 24);
  EXPECT_NEAR(end.Y, 820, 24);
  // The own place is reported first, though the own character stood still, then the walk.
  const std::vector<std::string> sent = w.link.Take();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 6), Msg({4, 2}) + Word(300) + Word(700));
  EXPECT_EQ(sent[1].substr(0, 2), Msg({4, 1}));
}

TEST_F(MovementTest, PlacementsStepsAndStops) {
  Move(3, Long(kOther) + Word(600) + Word(640));
  EXPECT_EQ(MoverOf(kOther).GetPos(), (TPathPoint{600, 640}));
  // A placement must carry all eight bytes.
  EXPECT_THROW(Move(3, Long(kOther) + Word(1)), ReadError);
  EXPECT_EQ(MoverOf(kOther).GetPos(), (TPathPoint{600, 640}));
  Move(4, Long(kOther) + Word(680) + Word(640));
  EXPECT_EQ(TickOther(), (TPathPoint{680, 640}));
  Walk(kOther, 900, 640, 1);
  MoverOf(kOther).Tick();
  Move(5, Long(kOther));
  EXPECT_EQ(MoverOf(kOther).Action, 0);
  // Numbers not on the map are skipped.
  for (int sub : {3, 4, 5}) EXPECT_NO_THROW(Move(sub, Long(77) + Word(1) + Word(1)));
  // Empty payloads and unknown sub-codes do nothing.
  Move(2, "");
  Move(9, Long(kOther));
  rcv.Dispatch(7, "");
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(MovementTest, PositionsOffEveryMapEndTheirMessageAndMoveNobody) {
  const std::string off = Word(65535) + Word(65535);
  const std::string edge = Word(19200) + Word(100);
  struct Case {
    int code;
    std::string payload;
  };
  const Case cases[] = {
      {7, Msg({1}) + Long(kOwn) + off + Msg({1})},       {7, Msg({3}) + Long(kOwn) + off},
      {7, Msg({3}) + Long(kOther) + edge},                 {7, Msg({4}) + Long(kOwn) + Word(100) + Word(19200)},
      {14, Msg({1}) + Word(500) + off + Msg({2})},         {6, Msg({2}) + Long(kOwn) + off},
      {53, Msg({1}) + Long(kOther) + Long(kOwn) + Word(25) + off},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(rcv.Dispatch(c.code, c.payload), RangeError) << c.code;
    EXPECT_EQ(MoverOf(kOwn).GetPos(), (TPathPoint{1000, 1000})) << c.code;
    EXPECT_EQ(MoverOf(kOther).GetPos(), (TPathPoint{300, 400})) << c.code;
  }
  // The last pixel of the largest map is a place.
  Move(3, Long(kOther) + Word(19199) + Word(19199));
  EXPECT_EQ(MoverOf(kOther).GetPos(), (TPathPoint{19199, 19199}));
}

TEST_F(MovementTest, MapEntryResetsTheOldMapAndAnswersMapReady) {
  LastReportedTargetX = 50;
  LastReportedTargetY = 60;
  events.gateLock = 1;
  w.role.ActionLock = {0, 1, 1, 1, 1};
  if (g_MsgSender) g_MsgSender->SendCampRequest(2, 1);  // the events wait for the camp's answer
  EXPECT_EQ(EventCampWait, 1);
  // City 5, sub-scene 0, at (640, 480) facing east.
  rcv.Dispatch(14, Msg({1}) + Word(500) + Word(640) + Word(480) + Msg({2}));
  EXPECT_EQ(EventCampWait, 0);
  EXPECT_FALSE(events.IsBusy());
  EXPECT_EQ(entered, std::vector<std::uint16_t>{500});
  EXPECT_EQ(w.role.MapNo, 500);
  EXPECT_EQ(w.role.PosX, 640);
  EXPECT_EQ(w.role.Direction, 2);
  EXPECT_EQ(LastReportedTargetX, -1);
  EXPECT_EQ(LastReportedTargetY, -1);
  EXPECT_EQ(events.gateLock, 0);
  EXPECT_EQ(w.role.ActionLock, (std::array<std::uint8_t, 5>{}));
  // The map-ready answer, then what the city map asks for.
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({11, 35, 2, 1}), Msg({7, 4}), Msg({11, 64}), Msg({34, 7}), Msg({11, 53, 19}),
                                                     Msg({11, 53, 6}), Msg({11, 53, 12}), Msg({11, 53, 11})}));
  // The same city again asks nothing more.
  rcv.Dispatch(14, Msg({1}) + Word(500) + Word(700) + Word(480) + Msg({2}));
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({7, 4}), Msg({34, 7})}));
}

// A map entry closes the windows of the old place but those of the kept slots, and lets go of a
// picture pressed under the mouse.
TEST_F(MovementTest, MapEntryClosesTheOldPlacesWindowsAndLetsGoOfAPressedPicture) {
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Twb_Form shop, chat;
  chat.SetWindowSlot(12);
  shop.SetWindowSlot(5);
  for (Twb_Form* f : {&chat, &shop}) handler.AddForm(f);
  shop.SetVisible(true);
  chat.Visible = true;  // a kept slot, open beside it
  handler.SetFocus(&shop, false);
  Twb_Image picture(&shop);
  picture.Dragging = 1;
  handler.UnderMouse = &picture;
  handler.DraggedIcon = &picture;
  ASSERT_TRUE(shop.Visible && chat.Visible);
  rcv.Dispatch(14, Msg({1}) + Word(500) + Word(640) + Word(480) + Msg({2}));
  EXPECT_FALSE(shop.Visible);
  EXPECT_TRUE(chat.Visible);
  EXPECT_EQ(handler.FocusedControl, nullptr) << "a closed window gives up the focus";
  EXPECT_EQ(picture.Dragging, 0);
  EXPECT_EQ(handler.DraggedIcon, nullptr);
  handler.UnderMouse = nullptr;
  for (Twb_Form* f : {&shop, &chat}) handler.RemoveForm(f);
}

TEST_F(MovementTest, MapEntryReselectsTheGuideAndEndsTheDazzleAndTheFightStamp) {
  g_NewHand = TNewHandState{};
  g_NewHand.GuideOn = 1;
  g_NewHand.Hints.resize(1);
  g_NewHand.Hints[0].FirstMap = 500, g_NewHand.Hints[0].LastMap = 500;
  g_NewHand.Reselected = 1;
  w.role.SkillMarks.MagicStates[2] = 1;
  w.role.LastCombatTime = 1234;
  rcv.Dispatch(14, Msg({1}) + Word(500) + Word(640) + Word(480) + Msg({2}));
  // The guide's bubble opens for the map's hint and the arrows are chosen again on the next tick.
  EXPECT_NE(g_ok_new_hand_Form, nullptr);
  EXPECT_EQ(g_NewHand.MapHasHints, 1);
  EXPECT_EQ(g_NewHand.Reselected, 0);
  EXPECT_EQ(w.role.SkillMarks.MagicStates[2], 0);
  EXPECT_EQ(w.role.LastCombatTime, 0u);
  rcv.Dispatch(14, Msg({1}) + Word(600) + Word(640) + Word(480) + Msg({2}));
  EXPECT_EQ(g_ok_new_hand_Form, nullptr);
  g_NewHand = TNewHandState{};
}

// A new character's inn event belongs to its first map entry: the entry ends its mark with the
// first-entry mark, so a later inn (sub-scene 2) does not start the welcome again.
TEST_F(MovementTest, TheFirstMapEntryEndsTheNewCharactersMarks) {
  Tcs_StageCtrl stage;
  test::ScopedGlobal<Tcs_StageCtrl> stageScope{g_StageCtrl, &stage};
  // As the login answer for an account without a character leaves them.
  stage.NewCharSceneEvent = stage.NewCharMapEntry = true;
  rcv.Dispatch(14, Msg({1}) + Word(502) + Word(640) + Word(480) + Msg({2}));
  EXPECT_EQ(entered, std::vector<std::uint16_t>{502});
  EXPECT_FALSE(stage.NewCharSceneEvent);
  EXPECT_FALSE(stage.NewCharMapEntry);
}

TEST_F(MovementTest, ShortMapEntriesReadZerosAndABadMapEndsOnlyItsMessage) {
  // Only the sub-code: map 0 at (0, 0).
  rcv.Dispatch(14, Msg({1}));
  EXPECT_EQ(w.role.MapNo, 0);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({7, 4})});
  // A map number whose city does not fit a byte: the old map's marks are reset, nothing else.
  LastReportedTargetX = 50;
  w.role.MapNo = 101;
  EXPECT_THROW(rcv.Dispatch(14, Msg({1}) + Word(25600) + Word(8) + Word(8)), RangeError);
  EXPECT_EQ(LastReportedTargetX, -1);
  EXPECT_EQ(w.role.MapNo, 101);
  EXPECT_TRUE(w.link.Take().empty());
  // Other sub-codes only reset the marks.
  rcv.Dispatch(14, Msg({3}) + Word(500));
  rcv.Dispatch(14, "");
  EXPECT_EQ(w.role.MapNo, 101);
  EXPECT_TRUE(w.link.Take().empty());
}

}  // namespace
}  // namespace qel
