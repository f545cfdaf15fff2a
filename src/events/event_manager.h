#pragma once
// The event engine: the event tables of both archives with their script caches, the area tables
// (which the cursor and the maps test points against), the well-known event table and the busy
// gate.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/object.h"
#include "events/event_tables.h"

namespace qel {

// One entry of an area table; the columns hold 16-bit values (scene, rectangle, event number and,
// for gates, the mark kind and the target map).
struct Tok_EventRegion {
  std::uint16_t map = 0;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t record = 0;
  std::int32_t value1 = 0, value2 = 0;
};

class Tok_eventManager : public TObject {
 public:
  static constexpr int kEventRows = 18001;
  static constexpr int kTimedNotices = 501;
  static constexpr int kWellKnown = 400;

  // Loads both archives and builds the area and well-known tables.
  void Create();

  void LoadTableSet2();
  void LoadTableSet1();
  void LoadScriptBlock1(int scene) { LoadScriptBlock(Set1, scene); }
  void LoadScriptBlock2(int scene) { LoadScriptBlock(Set2, scene); }
  // Sets scriptFirst and scriptLast to the event's cache rows (both 0 when it has none), loading
  // its block when needed; false for an event number outside the table.
  bool LocateScript(int eventNo);
  void BuildAreaTables();
  void BuildWellKnownTable();
  // The event row's first step (counted from 1); 0 for an event number outside the table.
  std::int32_t GetFirstStep(int eventNo) const;
  // The table set an event row takes its steps and scripts from (only 2 selects set 2).
  TEventTableSet& SetOf(const TEventRow& row) { return row.tableSet == 2 ? Set2 : Set1; }
  // The well-known entry n (1..400); null outside.
  const TWellKnownEvent* WellKnown(int n) const;

  // The archive paths (game paths under the program folder).
  std::string Archive1 = "dat\\evt1.mrg";
  std::string Archive2 = "dat\\evt2.mrg";

  std::vector<TEventRow> Events;  // event numbers 0..count-1
  std::vector<TTimedNoticeRec> TimedNotices;
  TEventTableSet Set1{1, 10000};
  TEventTableSet Set2{2, 5000};
  std::array<TWellKnownEvent, kWellKnown + 1> WellKnownEvents{};  // numbered from 1
  std::int32_t scriptFirst = 0;
  std::int32_t scriptLast = 0;
  // The area caches of the walk-in areas: the map they were taken for, the range of entries and
  // the gate event last started.
  std::int32_t AreaMap = 0;
  std::int32_t AreaFirst = 0, AreaLast = 0;
  std::int32_t AreaGateEvent = -1;

  // True while an event script runs, the NPC talk or quiz window is open, or another blocking
  // event flag is set.
  virtual bool IsBusy() const { return Busy != 0; }
  // The area table of a sub-kind (1, 15, 16, 17 or 18), entries numbered from 1 (entry 0 is
  // zero); empty for any other sub-kind.
  const std::vector<Tok_EventRegion>& Regions(int subKind) const;
  std::vector<Tok_EventRegion>& Regions(int subKind);
  // True when an area (entries 1..) of the sub-kind on the map holds the map point.
  bool InRegion(int subKind, std::uint16_t map, int x, int y) const;
  // 0 when n is not below the text's length; else the largest byte count <= n that ends on a
  // character boundary.
  static int FitBig5Length(std::string_view text, int n);
  // True when the own character's bag holds at least count of the item: a slot of equipment
  // counts one, any other slot its quantity.
  static bool HasItemCount(std::uint16_t itemId, int count);

  // The event an NPC key names in the event table (0 = none; the event tables fill this in) and
  // whether that event is available to the own character now (a value above 0).
  virtual std::int32_t NpcEvent(std::int32_t key) const { return 0; }
  virtual std::int32_t EventAvailable(std::int32_t event) const { return 0; }

  // The game calendar moved on: the time-triggered events (filled by the event engine's work).
  virtual void OnHourChange(int year, int month, int day, int doubleHour) {}
  virtual void OnQuarterChange(int year, int month, int day, int doubleHour) {}
  // The event area of the map holding the point, or -1; filled by the event engine's areas.
  virtual int FindAreaAt(int map, int x, int y) const { return -1; }
  // The own character entered a map at a point: the events of the area holding it.
  virtual void TriggerAreaAt(int map, int x, int y) {}

  std::uint8_t Busy = 0;
  // 1 while an event script holds the own character: it may not walk.
  std::uint8_t Hold = 0;
  // The calendar's double-hour and quarter the events saw last.
  std::uint8_t LastHour = 0;
  std::uint8_t LastQuarter = 0;
  // The value a talk to an NPC waits to hand on; a map entry clears it.
  std::int32_t PendingTalk = 0;

 private:
  void LoadScriptBlock(TEventTableSet& set, int scene);
  static int ListIndex(int subKind);
  std::array<std::vector<Tok_EventRegion>, 6> regions_;
};

inline Tok_eventManager* g_EventManager = nullptr;

}  // namespace qel
