// Where the own character stands: gate areas fire their event (trigger 2) when it stands in one,
// walk-in areas (trigger 4) when it walks into one; the same tick fires the delayed resumes that
// are due and makes a gate area under the mouse the hovered object. Also the calendar arithmetic
// and the timed notices of the event tables.
#include <ctime>
#include <vector>

#include "common/game_clock.h"
#include "events/event_manager.h"
#include "events/service_texts.h"
#include "gamebase/assisted_practice.h"
#include "nation/scene_rules.h"
#include "net/msg_sender.h"
#include "panels/new_hand.h"
#include "panels/running_form.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/gate_way_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr int kTalkWindowSlot = 32;
constexpr int kGateSubKind = 1;
constexpr int kWalkInSubKind = 17;
// The day number of 1 January 1970 when 1 January of year 1 is day 1: 1969 * 365 + 492 - 19 + 4 +
// 1 = 719163.
constexpr std::int64_t kDaysBefore1970 = 719163;

// Both edges belong to the area, so a single cell has x1 equal to x2 and y1 equal to y2.
bool Contains(const Tok_EventRegion& r, int map, int x, int y) {
  return r.map == map && r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2;
}

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The days of the months before a month (1..12; 0 and 1 count none) in a year.
std::int64_t DaysBeforeMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::int64_t d = 0;
  // The leap day is added with February, so it counts only from March on: March 2024 gives 31 + 28
  // + 1 = 60. Months past 12 stop at the full year.
  for (int m = 1; m < month && m <= 12; ++m) d += kDays[m - 1] + (m == 2 && IsLeapYear(year) ? 1 : 0);
  return d;
}

// The server's date and time: the computer's clock moved by the offset the server told.
struct TServerTime {
  int year = -1, month = -1, day = -1, hour = 0, minute = 0;
};

// Turns local time into minutes since 1970, adds the offset, and splits the sum back into a date
// by searching years and months. A `day` of -1 means no usable date, and callers must test it
// before using the rest: hour and minute may be filled in all the same.
TServerTime ServerNow(std::int32_t offsetMinutes) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::int64_t t = Tok_eventManager::CalendarValue(3, local.tm_year + 1900, local.tm_min, local.tm_hour,
                                                         local.tm_mday, local.tm_mon + 1) +
                         offsetMinutes;
  TServerTime s;
  if (t < 0) return s;
  s.minute = static_cast<int>(t % 60);
  s.hour = static_cast<int>(t / 60 % 24);
  const std::int64_t days = t / 1440;
  // Keeps the last year whose 1 January is not after the day; the month search below works the
  // same way. Only 1995 to 2020 are searched, so an earlier day leaves the year at -1.
  for (int y = 1995; y <= 2020; ++y) {
    if (Tok_eventManager::CalendarValue(4, y, 0, 0, 1, 1) > days) break;
    s.year = y;
  }
  if (s.year < 0) return s;
  for (int m = 1; m <= 12; ++m) {
    if (Tok_eventManager::CalendarValue(4, s.year, 0, 0, 1, m) > days) break;
    s.month = m;
  }
  const std::int64_t first = Tok_eventManager::CalendarValue(4, s.year, 0, 0, 1, s.month);
  // For a day after 2020 the searches stop at December 2020 and the day of the month comes out
  // above 31, which is how such a date is recognised.
  if (days - first + 1 > 31) return TServerTime{};  // beyond the last year searched
  s.day = static_cast<int>(days - first + 1);
  return s;
}

// Integer division makes these whole blocks of maps: 4500 to 4599 and 4800 to 4899 get no notices,
// nor does map 0.
bool NoticeMapAllowed(int map) { return map != 0 && map / 100 != 45 && map / 100 != 48; }

}  // namespace

// Counts days with 1 January of year 1 as day 1. Mode 2 gives the weekday, 1 for Monday to 7 for
// Sunday; mode 3 the minutes since 1970; mode 4 the days since 1970; other modes the plain day
// count. Note the order of the arguments: minute, hour, day, month. A result of 0 can also mean a
// year or value out of range.
std::int32_t Tok_eventManager::CalendarValue(int mode, std::int64_t year, int minute, int hour, int day, int month) {
  if (year < 1 || year > 1000000) return 0;
  const std::int64_t y = year - 1;
  const std::int64_t d = y * 365 + y / 4 - y / 100 + y / 400 + DaysBeforeMonth(year, month) + day;
  std::int64_t v = d;
  switch (mode) {
    case 2: v = d % 7 == 0 ? 7 : d % 7; break;
    case 3: v = (d - kDaysBefore1970) * 1440 + hour * 60 + minute; break;
    case 4: v = d - kDaysBefore1970; break;
    default: break;
  }
  if (v < INT32_MIN || v > INT32_MAX) return 0;  // out of range reads as 0
  return static_cast<std::int32_t>(v);
}

// Remembers the first and last table entries of a map so that position checks need not scan the
// whole table. It is keyed by map alone, so a table that changes under the same map is not
// noticed. Entry 0 is not used, which lets a `first` of 0 mean that the map has no area.
void Tok_eventManager::RefreshAreaCache(TAreaCache& cache, int subKind, int map) const {
  if (cache.map == map) return;
  cache = TAreaCache{map, 0, 0};
  const std::vector<Tok_EventRegion>& table = Regions(subKind);
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i].map != map) continue;
    if (cache.first == 0) cache.first = static_cast<int>(i);
    cache.last = static_cast<int>(i);
  }
}

int Tok_eventManager::LastAreaAt(const TAreaCache& cache, int subKind, int map, int x, int y) const {
  const std::vector<Tok_EventRegion>& table = Regions(subKind);
  int found = -1;
  if (cache.first == 0 || cache.map == 0) return found;
  // Entries of other maps may lie between first and last, so Contains tests the map again. Where
  // areas overlap, the last entry wins.
  for (int i = cache.first; i <= cache.last && i < static_cast<int>(table.size()); ++i)
    if (Contains(table[static_cast<std::size_t>(i)], map, x, y)) found = i;
  return found;
}

int Tok_eventManager::FindAreaAt(int map, int x, int y) const {
  RefreshAreaCache(gateCache_, kGateSubKind, map);
  return LastAreaAt(gateCache_, kGateSubKind, map, x, y);
}

// Records the gate area at a position without firing it. UpdateAreas then takes that gate as
// already handled until the character leaves it.
void Tok_eventManager::TrackGateArea(int map, int x, int y) {
  const int entry = FindAreaAt(map, x, y);
  gateEvent = entry < 0 ? -1 : Regions(kGateSubKind)[static_cast<std::size_t>(entry)].record;
}

// `walkInEvent` is -1 outside every area, -2 after a refusal, and otherwise the event last fired.
// Stepping straight from one area into one with another event fires the new event, but after a
// refusal the character must first leave all walk-in areas.
void Tok_eventManager::CheckWalkInArea(int map, int x, int y) {
  RefreshAreaCache(walkInCache_, kWalkInSubKind, map);
  const int entry = LastAreaAt(walkInCache_, kWalkInSubKind, map, x, y);
  const std::int32_t d = entry < 0 ? -1 : Regions(kWalkInSubKind)[static_cast<std::size_t>(entry)].record;
  if (d == -1) {
    walkInEvent = -1;
    return;
  }
  // Fired already, or refused: quiet until the character has left the area.
  if (d == walkInEvent || walkInEvent == -2) return;
  if (Ui_CanOpenWindow(kTalkWindowSlot) && !IsBusy()) {
    if (g_MsgSender) g_MsgSender->SendWalkStep(x, y, true);
    walkInEvent = d;
    RunEvent(d, 0, 4);
  } else {
    // A refusal is not retried when the window or event that caused it ends.
    walkInEvent = -2;
  }
}

// Due resumes run first, on every call. Without `ownPosition` only the mouse is tested against the
// gates, and the standing gate and its lock stay as they are.
void Tok_eventManager::UpdateAreas(int map, int x, int y, int mouseX, int mouseY, Tcs_GateWayManager* gateways,
                                   bool ownPosition) {
  if (delayedPending) RunDueResumes(GameClock::Now());
  RefreshAreaCache(gateCache_, kGateSubKind, map);
  const std::vector<Tok_EventRegion>& table = Regions(kGateSubKind);
  if (ownPosition) {
    // The new-player guide's arrows for the place, pointing at the nearest gate when the map has
    // none of its own.
    std::vector<TNewHandGate> gates;
    if (gateCache_.first != 0 && gateCache_.map != 0 && !g_NewHand.Reselected) {
      for (int i = gateCache_.first; i <= gateCache_.last && i < static_cast<int>(table.size()); ++i) {
        const Tok_EventRegion& r = table[static_cast<std::size_t>(i)];
        // The middle of the area, rounded up for positive coordinates: 10 to 13 gives 12. The
        // gate's `value2` goes along as its target map.
        if (r.map == map) gates.push_back({(r.x1 + r.x2 + 1) / 2, (r.y1 + r.y2 + 1) / 2, r.value2});
      }
    }
    NewHand_Tick(map, x, y, gates);
  }
  std::int32_t standing = -1;
  std::int32_t target = 0;
  if (gateCache_.first != 0 && gateCache_.map != 0) {
    for (int i = gateCache_.first; i <= gateCache_.last && i < static_cast<int>(table.size()); ++i) {
      const Tok_EventRegion& r = table[static_cast<std::size_t>(i)];
      if (ownPosition && Contains(r, map, x, y)) {
        standing = r.record;
        target = r.value2;
      }
      if (gateways && Contains(r, map, mouseX, mouseY)) {
        if (g_MenuHandler) g_MenuHandler->UnderMouse = gateways;
        gateways->HoverMap = static_cast<std::uint16_t>(r.value2);
      }
    }
  }
  if (!ownPosition) return;
  // Leaving all gate areas resets both a fired gate and a refusal, so the next entry can fire
  // again.
  if (standing == -1) {
    gateEvent = -1;
    return;
  }
  if (standing == gateEvent || gateEvent == -2) return;
  // Set before the tests below, so a gate stopped by the lock, the scene rules or assisted
  // practice is not tried again on every tick, and its message appears once per entry.
  gateEvent = standing;
  if (gateLock != 0) return;
  if (!Ui_CanOpenWindow(kTalkWindowSlot) || IsBusy()) {
    // A busy client silences every gate area, not just this one, until the character stands in
    // none.
    gateEvent = -2;
    return;
  }
  // The own character's move-block flag would hold the gate back here too; no message or window
  // sets it, so it is not kept and counts as clear.
  if (GetFirstStep(standing) == 0 || !Nation_CanEnterScene(target, false)) return;
  if (AssistedPracticeOn) {
    if (g_RunningForm) g_RunningForm->ShowMessage(service_text::kNoGateInAssistedPractice, 0);
    return;
  }
  if (g_MsgSender) g_MsgSender->SendWalkStep(x, y, true);
  gateLock = 1;
  RunEvent(standing, 0, 2);
}

void Tok_eventManager::RunDueResumes(std::uint32_t now) {
  for (int i = 1; i <= kDelayed; ++i) {
    TDelayedResume& d = delayed[static_cast<std::size_t>(i)];
    // The signed difference stays right when the millisecond clock wraps: due at 0xFFFFFF00 and
    // now 0x00000010 differ by 272, so the entry is due. This holds for delays below about 24
    // days.
    if (!d.active || static_cast<std::int32_t>(now - static_cast<std::uint32_t>(d.dueTime)) < 0) continue;
    const TDelayedResume due = d;
    // Freed before resuming, from a copy, so the resumed step can take this entry for a new delay
    // and the old one cannot fire twice.
    d.active = 0;
    ResumeEvent(due.eventNo, due.key, due.subject, due.triggerKind);
  }
  // Counted afresh after the loop because resumed steps may have added new delays.
  bool any = false;
  for (int j = 1; j <= kDelayed; ++j) any = any || delayed[static_cast<std::size_t>(j)].active;
  delayedPending = any ? 1 : 0;
}

void Tok_eventManager::CheckTimedNotices(int year, int month, int day, int hour) {
  if (!g_Role || g_Role->State == Tcs_Role::kStateDead) return;
  TServerTime server = ServerNow(timeOffset);
  if (server.day >= 0) {
    // Once a server hour has been handled, its date is made unusable for this call, so server-time
    // notices come at most once an hour. Game-calendar notices have no such guard: their pace is
    // that of the calls.
    if (server.month == lastServerMonth && server.day == lastServerDay && server.hour == lastServerHour) {
      server.day = -1;
    } else {
      lastServerMonth = server.month, lastServerDay = server.day, lastServerHour = server.hour;
    }
  }
  const int weekday = server.day >= 0 ? CalendarValue(2, server.year, 0, 0, server.day, server.month) : -1;
  const int map = g_Role->MapNo;
  // The server hour is already marked as handled by now, so one spent on a barred map is not made
  // up for later.
  if (!NoticeMapAllowed(map)) return;
  for (const TTimedNoticeRec& n : TimedNotices) {
    try {
      const bool scope = n.scope == 2 || n.map == map;
      if (!scope) continue;
      // Adds up two tests, so a notice can be due twice in one call. In the first, a day or month
      // of 0 matches any: hour 8, day 0, month 0 is due at hour 8 every day. The second applies
      // only to an hour of 0, and there a day or month of 0 stands for 1.
      auto due = [&n](int h, int d, int m) {
        const bool atHour = n.hour == h && (n.day == d || n.day == 0) && (n.month == m || n.month == 0);
        const bool firstOfPeriod =
            n.hour == 0 && (n.day == d || (n.day == 0 && d == 1)) && (n.month == m || (n.month == 0 && m == 1));
        return static_cast<int>(atHour) + static_cast<int>(firstOfPeriod);
      };
      int times = 0;
      // Calendars 0 and 1 follow the game time passed in, 2 the server's date, and 3 the server's
      // weekday, so there a day of 6 means Saturday.
      if (n.calendar == 0 || n.calendar == 1) times = due(hour, day, month);
      else if (n.calendar == 2 && server.day >= 0) times = due(server.hour, server.day, server.month);
      else if (n.calendar == 3 && server.day >= 0) times = due(server.hour, weekday, server.month);
      for (int t = 0; t < times; ++t) ShowNotice(n.style, GetText(n.textNo, 2));
    } catch (const std::exception&) {
      // An exception ends the whole pass: the notices after this one are not looked at.
      return;
    }
  }
}

void Tok_eventManager::CheckClockNotice() {
  if (!g_Role || g_Role->State == Tcs_Role::kStateDead) return;
  const TServerTime server = ServerNow(timeOffset);
  if (server.day < 0) return;
  // Cuts the minute down to its ten-minute slot, 57 to 50, and each slot is handled once. The
  // notice below is therefore shown at the first check between 21:50 and 21:59 on a Saturday.
  const int slot = server.minute / 10 * 10;
  if (server.month == clockNoticeMonth && server.day == clockNoticeDay && server.hour == clockNoticeHour &&
      slot == clockNoticeSlot)
    return;
  clockNoticeMonth = server.month, clockNoticeDay = server.day, clockNoticeHour = server.hour, clockNoticeSlot = slot;
  const int weekday = CalendarValue(2, server.year, 0, 0, server.day, server.month);
  if (!NoticeMapAllowed(g_Role->MapNo)) return;
  if (slot == 50 && server.hour == 21 && weekday == 6 && g_ShortMsgForm)
    g_ShortMsgForm->ShowMessage(service_text::kSteedContestNotice, 5000, true);
}

}  // namespace qel
