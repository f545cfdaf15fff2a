// The cursor: shapes from what lies under the mouse, pick pairs, regions, the war scene, the
// frozen shape and the celebration countdown.
#include "ui/cursor.h"

#include <gtest/gtest.h>

#include "events/event_manager.h"
#include "panels/chat_texts.h"
#include "panels/stalk_form2.h"
#include "support/chat_log.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/short_msg_form.h"
#include "war/war_role.h"
#include "world/fresh_manager.h"
#include "world/gate_way_manager.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/work_obj.h"

namespace qel::test {
namespace {

// Each guard is declared after the object it points at and so is destroyed before it. Keep that
// order when adding members.
class CursorTest : public ::testing::Test {
 protected:
  HeadlessUi ui;
  Twb_MenuHandler& h = ui.handler;
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  Tcs_SceneCtrl scene;
  ScopedGlobal<Tcs_SceneCtrl> sceneGuard{g_SceneCtrl, &scene};

  // Puts the object under the mouse directly, without a frame or a hit test, so it needs no place
  // on the screen. Shape carries over from one call to the next, and the result often depends on
  // it, which is why the tests set a shape first.
  int Under(TObject* p) {
    h.UnderMouse = p;
    cursor.UpdateShape();
    return cursor.Shape;
  }
};

TEST_F(CursorTest, FileNamesAndDefaultCursor) {
  EXPECT_EQ(Twb_Cursor::FileName(7), "cursor\\cur07.ani");
  EXPECT_EQ(Twb_Cursor::FileName(63), "cursor\\cursor63.ani");
  EXPECT_EQ(Twb_Cursor::FileName(96), "cursor\\cur96.ani");
  EXPECT_EQ(cursor.Table().ShownIndex(), 96);
  // Shape 0 is shown through table entry 96, which is already up, so asking for it again must not
  // reach the system a second time.
  int calls = cursor.Table().ShowCalls();
  cursor.SetShape(0);
  EXPECT_EQ(cursor.Table().ShowCalls(), calls);
  cursor.SetShape(25);
  EXPECT_EQ(cursor.Table().ShownIndex(), 25);
  cursor.SetShape(0);
  EXPECT_EQ(cursor.Table().ShownIndex(), 96);
  cursor.SetShape(5000);  // a shape outside the table shows the system arrow
  EXPECT_EQ(cursor.Shape, 5000);
}

TEST_F(CursorTest, ControlTagsNpcsAndWorkSites) {
  TestWindow w(nullptr, "w", 0, 0, 10, 10);
  cursor.SetShape(25);
  EXPECT_EQ(Under(&w), 0);
  w.Tag = 1;  // a tag is the owner's: it asks for no shape (1 would be the busy cursor)
  EXPECT_EQ(Under(&w), 0);
  w.HoverCursor = 13;
  EXPECT_EQ(Under(&w), 13);
  // HoverCursor is still 13 here, so this shows that shape 2 wins over what the window asks for.
  cursor.SetShape(2);
  EXPECT_EQ(Under(&w), 2);
  cursor.SetShape(0);
  Tcs_Npc npc;
  EXPECT_EQ(Under(&npc), 25);
  Tcs_WorkObj site;
  site.Kind = 99;
  EXPECT_EQ(Under(&site), 23);
  site.Kind = 254;
  EXPECT_EQ(Under(&site), 17);
  // The 17 left by the work site is dropped over empty ground, unlike the 37 at the end of this
  // test.
  EXPECT_EQ(Under(nullptr), 0);
  Tcs_GateWayManager gateways;
  EXPECT_EQ(Under(&gateways), 0);  // no way out under the mouse
  gateways.HoverMap = 4925;
  EXPECT_EQ(Under(&gateways), 17);
  cursor.SetShape(37);
  EXPECT_EQ(Under(nullptr), 37);  // kept over open ground
}

TEST_F(CursorTest, PickShapesFlipBetweenTheirPairs) {
  cursor.BeginTargeting([](TObject*) {});
  cursor.SetShape(51);
  Tcs_WorkObj site;
  site.Kind = 12;
  EXPECT_EQ(Under(&site), 6);
  // Shape is 6 when this runs, so the way back to 51 has to be found from the shape that is
  // showing.
  EXPECT_EQ(Under(nullptr), 51);
  site.Kind = 32;
  cursor.SetShape(46);
  EXPECT_EQ(Under(&site), 27);
  cursor.SetShape(47);
  EXPECT_EQ(Under(&site), 13);
  // Shape 35 is set with nothing under the mouse and flips to its partner 50 in the first update.
  cursor.SetShape(35);
  EXPECT_EQ(Under(nullptr), 50);
}

TEST_F(CursorTest, RegionPicksFollowTheEventRegions) {
  Tcs_Role role;
  role.MapNo = 101;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsGuard{g_EventManager, &events};
  events.Regions(16) = {{}, {101, 100, 100, 200, 200, 1, 0, 0}};  // entries count from 1
  Tcs_MapCtrl map;
  ScopedGlobal<Tcs_MapCtrl> mapGuard{g_MapCtrl, &map};
  // The view offset is added to the mouse position: mouse x 10 gives map x 60, left of the
  // region's 100 to 200, and mouse x 60 gives 110, inside it.
  map.ViewX = 50;
  cursor.BeginTargeting([](TObject*) {});
  cursor.SetShape(12);
  h.MouseX = 10;
  h.MouseY = 150;
  EXPECT_EQ(Under(nullptr), 40);  // map x 60 is outside
  h.MouseX = 60;
  EXPECT_EQ(Under(nullptr), 12);
  // The mouse still points into the region's rectangle, but the region belongs to map 101, so
  // being on another map alone turns the pick to 40.
  role.MapNo = 102;
  EXPECT_EQ(Under(nullptr), 40);
}

TEST_F(CursorTest, WarSceneTakesTheCommandersShape) {
  Tcs_WarRole commander;
  commander.AddUnit(11, 1, 1);
  commander.SelectedUnit = 1;
  commander.Unit(1)->CommandMode = 3;  // attack
  ScopedGlobal<Tcs_WarRole> warGuard{g_WarRole, &commander};
  scene.SceneType = Tcs_SceneCtrl::kSceneWar;
  // Outside the war scene 37 is kept over open ground, so getting 58 shows that the commander's
  // shape goes first.
  cursor.SetShape(37);
  EXPECT_EQ(Under(nullptr), 58);
  // Without a command the commander's shape is 0, and so is the cursor's.
  commander.Unit(1)->CommandMode = 0;
  EXPECT_EQ(Under(nullptr), 0);
}

TEST_F(CursorTest, FrozenShapeAndCelebrationCountdown) {
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tcs_ManManager men;
  ScopedGlobal<Tcs_ManManager> menGuard{g_ManManager, &men};
  // The effects are started on the own man, so he must be in the list under the role's number.
  men.AddMan(role.CharNo);
  Tcs_FreshManager effects;
  ScopedGlobal<Tcs_FreshManager> effectsGuard{g_FreshManager, &effects};
  // The celebration effects started on the own man.
  struct {
    Tcs_FreshManager* fresh;
    // Empty slots are skipped, and the effect must have an owner and match both the number and the
    // draw variant, so other effects would not be counted.
    int operator*() const {
      return static_cast<int>(std::count_if(fresh->Slots.begin(), fresh->Slots.end(), [](const auto& e) {
        return e && e->Owner && e->EffectId == 81308 && e->DrawVariant == 10;
      }));
    }
  } startedCount{&effects};
  Tk_STalkForm2 chat;
  ScopedGlobal<Tk_STalkForm2> chatGuard{g_STalkForm2, &chat};
  TShortMsgForm notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};

  // Asks for two starts of the effect. The tick is then set to the present, so that the waits
  // below are measured from a known moment.
  cursor.StartCelebration(2, 81308);
  cursor.CelebrationTick = ui.clock.Milliseconds();
  cursor.SetShape(22);
  ui.clock.Advance(5000);
  TestWindow w(nullptr, "w", 0, 0, 10, 10);
  EXPECT_EQ(Under(&w), 22);
  EXPECT_EQ(*startedCount, 0);  // paused while frozen

  // The 5000 ms spent frozen already exceed the wait, so the first effect starts in the very next
  // update.
  cursor.SetShape(0);
  cursor.UpdateShape();
  EXPECT_EQ(*startedCount, 1);
  ui.clock.Advance(2000);
  cursor.UpdateShape();
  EXPECT_EQ(*startedCount, 1);  // not faster than every 2001 ms
  ui.clock.Advance(1);
  cursor.UpdateShape();
  EXPECT_EQ(*startedCount, 2);
  const auto log = test::ChatLog(chat);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, 8);
  EXPECT_EQ(notice.Duration, 10000);
  // The notice holds its text split into lines. Joined again and put behind the system prefix, it
  // must equal the chat entry.
  std::string shown;
  for (const std::string& line : notice.Lines) shown += line;
  EXPECT_EQ(std::string(chat_text::kSystemNotice) + shown, log[0].text);
  // Both starts are used up, so even a long wait brings no third.
  ui.clock.Advance(5000);
  cursor.UpdateShape();
  EXPECT_EQ(*startedCount, 2);
}

TEST_F(CursorTest, FinishingAPickCallsTheActionAndRestoresTheShape) {
  TObject* got = nullptr;
  TestWindow sender(nullptr, "s", 0, 0, 1, 1);
  cursor.BeginTargeting([&](TObject* o) { got = o; });
  // The shape held at the moment of finishing decides what follows: 97 becomes 99, 2 stays as it
  // is, and 14 goes back to 0.
  cursor.SetShape(97);
  cursor.FinishTarget(&sender);
  EXPECT_EQ(got, &sender);
  EXPECT_EQ(cursor.Shape, 99);
  cursor.SetShape(2);
  // No new pick is begun and got is not read again, so the two calls with a null target check the
  // shape alone.
  cursor.FinishTarget(nullptr);
  EXPECT_EQ(cursor.Shape, 2);
  cursor.SetShape(14);
  cursor.FinishTarget(nullptr);
  EXPECT_EQ(cursor.Shape, 0);
}

}  // namespace
}  // namespace qel::test
