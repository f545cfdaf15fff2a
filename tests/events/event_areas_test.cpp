// Where the own character stands: gate and walk-in areas as tables of positions, the gate under
// the mouse, delayed resumes on any map, the calendar arithmetic and the timed notices.
#include <gtest/gtest.h>

#include "events/event_manager.h"
#include "net/msg_sender.h"
#include "support/headless.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/short_msg_form.h"
#include "world/gate_way_manager.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ScopedGlobal;

constexpr std::uint16_t kAreaMap = 140;

struct CountedNotice : TShortMsgForm {
  void ShowMessage(const std::string&, int, bool) override { ++shown; }
  int shown = 0;
};

class EventAreasTest : public ::testing::Test {
 protected:
  EventAreasTest() {
    role.MapNo = kAreaMap;
    auto gate = [](std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::int32_t target) {
      return TEventRow{.id = 1, .kind = 1, .subKind = 1, .scene = kAreaMap, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2,
                       .subject = target, .tableSet = 2, .firstStep = 1, .stepCount = 1};
    };
    events.Events = {gate(0, 0, 100, 100, 201), gate(50, 50, 150, 150, 202), gate(300, 0, 200, 100, 203),
                     TEventRow{.id = 4, .kind = 1, .subKind = 17, .scene = kAreaMap, .x1 = 300, .y1 = 300, .x2 = 400,
                               .y2 = 400, .tableSet = 2, .firstStep = 1, .stepCount = 1},
                     gate(0, 0, 100, 100, 205)};
    events.Events[4].scene = kAreaMap + 1;  // the same rectangle on another map
    events.BuildAreaTables();
  }
  // Whether the own position went out as a walk step (the trigger's first message).
  bool Fired() {
    const std::vector<std::string> sent = link.Take();
    return !sent.empty() && sent.front()[0] == 4;
  }

  test::Headless env;
  test::LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  Tcs_GateWayManager gateways;
};

TEST_F(EventAreasTest, GateAreasFireOncePerVisit) {
  struct Case {
    const char* name;
    int x, y;
    std::int32_t gateEvent;
    bool fires;
  };
  const Case walk[] = {
      {"into the overlap: the later entry decides", 60, 60, 1, true},
      {"standing still", 61, 60, 1, false},
      {"into the first gate only", 10, 10, 0, true},
      {"inside the inverted rectangle", 250, 50, -1, false},
      {"back into the first gate", 10, 10, 0, true},
  };
  for (const Case& c : walk) {
    events.gateLock = 0;
    events.UpdateAreas(kAreaMap, c.x, c.y, -1, -1, &gateways, true);
    EXPECT_EQ(events.gateEvent, c.gateEvent) << c.name;
    EXPECT_EQ(Fired(), c.fires) << c.name;
  }
  EXPECT_EQ(events.FindAreaAt(kAreaMap, 60, 60), 2);
  EXPECT_EQ(events.FindAreaAt(kAreaMap, 250, 50), -1);
  EXPECT_EQ(events.FindAreaAt(kAreaMap + 1, 10, 10), 4);  // the cache follows the map

  // A gate entered while an event runs stays quiet until the character leaves it.
  events.gateLock = 0;
  events.UpdateAreas(kAreaMap, 500, 500, -1, -1, &gateways, true);
  events.runningFlag = 1;
  events.UpdateAreas(kAreaMap, 10, 10, -1, -1, &gateways, true);
  EXPECT_EQ(events.gateEvent, -2);
  events.runningFlag = 0;
  events.UpdateAreas(kAreaMap, 10, 10, -1, -1, &gateways, true);
  EXPECT_FALSE(Fired());

  // The gate under the mouse names its target map to the gateway manager.
  events.UpdateAreas(kAreaMap, 500, 500, 120, 120, &gateways, true);
  EXPECT_EQ(gateways.HoverMap, 202);
  // A character placed on a gate does not fire it.
  events.TriggerAreaAt(kAreaMap, 10, 10);
  events.UpdateAreas(kAreaMap, 10, 10, -1, -1, &gateways, true);
  EXPECT_FALSE(Fired());
}

TEST_F(EventAreasTest, WalkInAreasAndDelayedResumes) {
  events.CheckWalkInArea(kAreaMap, 350, 350);
  EXPECT_EQ(events.walkInEvent, 3);
  EXPECT_TRUE(Fired());
  events.CheckWalkInArea(kAreaMap, 360, 350);
  EXPECT_FALSE(Fired());
  events.CheckWalkInArea(kAreaMap, 10, 500);
  EXPECT_EQ(events.walkInEvent, -1);
  // Entered while busy: quiet until it is left, even when the engine is free again.
  events.runningFlag = 1;
  events.CheckWalkInArea(kAreaMap, 350, 350);
  events.runningFlag = 0;
  events.CheckWalkInArea(kAreaMap, 350, 350);
  EXPECT_EQ(events.walkInEvent, -2);
  EXPECT_FALSE(Fired());

  // A resume scheduled on another map fires on the first tick at its time.
  events.delayed[3] = TDelayedResume{1, kAreaMap + 7, static_cast<std::int32_t>(GameClock::Now() + 100), 3, 9, 0, 5};
  events.delayedPending = 1;
  events.UpdateAreas(kAreaMap, 500, 500, -1, -1, &gateways, true);
  EXPECT_TRUE(events.delayed[3].active);
  env.clock.Advance(100);
  events.UpdateAreas(kAreaMap, 500, 500, -1, -1, &gateways, true);
  EXPECT_FALSE(events.delayed[3].active);
  EXPECT_EQ(events.delayedPending, 0);
}

TEST_F(EventAreasTest, CalendarValues) {
  EXPECT_EQ(Tok_eventManager::CalendarValue(4, 1970, 0, 0, 1, 1), 0);
  EXPECT_EQ(Tok_eventManager::CalendarValue(2, 1970, 0, 0, 1, 1), 4);   // a Thursday
  EXPECT_EQ(Tok_eventManager::CalendarValue(2, 2026, 0, 0, 14, 12), 1);  // a Monday
  EXPECT_EQ(Tok_eventManager::CalendarValue(3, 1970, 5, 2, 2, 1), 1440 + 125);
  EXPECT_EQ(Tok_eventManager::CalendarValue(4, 2000, 0, 0, 1, 3), 11017);  // 2000 is a leap year
  EXPECT_EQ(Tok_eventManager::CalendarValue(1, 1, 0, 0, 1, 1), 1);
  EXPECT_EQ(Tok_eventManager::CalendarValue(3, 9999999, 0, 0, 1, 1), 0);  // beyond 32 bits
}

TEST_F(EventAreasTest, GameClockNoticesByHourDayAndMonth) {
  CountedNotice notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  // Hour 0, day 0, month 0: every hour of the first day of the first month, twice at its hour 0.
  events.TimedNotices = {TTimedNoticeRec{.calendar = 0, .textNo = 1, .scope = 2, .style = 3}};
  struct Case {
    int month, day, hour, shown;
  };
  const Case cases[] = {{1, 1, 0, 2}, {1, 1, 5, 1}, {1, 2, 5, 0}, {2, 1, 5, 0}, {3, 7, 0, 1}};
  for (const Case& c : cases) {
    notice.shown = 0;
    events.CheckTimedNotices(1, c.month, c.day, c.hour);
    EXPECT_EQ(notice.shown, c.shown) << c.month << "/" << c.day << " " << c.hour;
  }
  // Only on its own map without the scope, never while dead.
  events.TimedNotices[0].scope = 1;
  events.TimedNotices[0].map = kAreaMap + 1;
  notice.shown = 0;
  events.CheckTimedNotices(1, 1, 1, 5);
  EXPECT_EQ(notice.shown, 0);
  events.TimedNotices[0].map = kAreaMap;
  role.State = Tcs_Role::kStateDead;
  events.CheckTimedNotices(1, 1, 1, 5);
  EXPECT_EQ(notice.shown, 0);
}

}  // namespace
}  // namespace qel
