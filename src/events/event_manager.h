#pragma once
// The event engine: the event tables of both archives with their script caches, the area tables
// (which the cursor and the maps test points against), the well-known event table and the busy
// gate.
#include <array>
#include <cstdint>
#include <string>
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

// One queued dialogue of the talk window: 55 fields numbered 1..55 (index 0 unused).
struct TTalkSlot {
  enum Field : int {
    kEventNo = 1, kStepIndex = 2, kCondResult = 3, kTextNo = 4, kLineCursor = 5, kStyle = 6,
    kChoiceKey1 = 7,      // choices 1..4 at 7..10, 5 and 6 at 11 and 12
    kChoiceFigure1 = 13,  // 13..18
    kChoiceItem1 = 19,    // 19..24
    kFigure2 = 31, kFigure3 = 32, kFigure4 = 33, kName2 = 34, kName3 = 35, kName4 = 36,
    kActive = 37, kSubject = 38, kTableSet = 39,
    kExtraKey1 = 41,  // 41..50
    kFace3 = 51, kFace4 = 52, kSprite3 = 54, kSprite4 = 55,
  };
  static constexpr int kFields = 55;
  static constexpr int kExtraKeys = 10;
  std::int32_t& operator[](int field) { return f.at(static_cast<std::size_t>(field)); }
  std::int32_t operator[](int field) const { return f.at(static_cast<std::size_t>(field)); }
  void Clear() { f.fill(0); }
  std::array<std::int32_t, kFields + 1> f{};
};

// The areas of one map in an area table: the map it was built for and its first and last entries
// (0 and 0 when the map has none).
struct TAreaCache {
  std::int32_t map = 0;
  int first = 0, last = 0;
};

// A continuation that a step scheduled some seconds ahead.
struct TDelayedResume {
  std::uint8_t active = 0;
  std::int32_t mapNo = 0;
  std::int32_t dueTime = 0;
  std::int32_t eventNo = 0;
  std::int32_t key = 0;
  std::int32_t subject = 0;
  std::int32_t triggerKind = 0;
};

class Tcs_GateWayManager;

class Tok_eventManager : public TObject {
 public:
  static constexpr int kEventRows = 18001;
  static constexpr int kTimedNotices = 501;
  static constexpr int kWellKnown = 400;
  static constexpr int kReportedSteps = 400;
  static constexpr int kTalkSlots = 4;
  static constexpr int kDelayed = 10;

  // Loads both archives and builds the area and well-known tables; resets the engine state.
  void Create();

  void LoadTableSet2();
  // A service window the NPC opened was closed by the player.
  void ClearServiceWindowMark() { serviceWindowMark = 0; }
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
  const TEventTableSet& SetOf(const TEventRow& row) const { return row.tableSet == 2 ? Set2 : Set1; }
  // The well-known entry n (1..400); null outside.
  const TWellKnownEvent* WellKnown(int n) const;
  // The event row n; null outside the loaded rows.
  const TEventRow* Row(int eventNo) const;

  // ---- The engine ----
  // Starts event n from its first step for a subject under a trigger kind (1 NPC click, 2 gate
  // area, 4 walk-in area, 5 program or server).
  void RunEvent(std::int32_t eventNo, std::int32_t subject, std::int32_t triggerKind);
  // Runs the steps of event n whose key is the key (3 quiz and mini-game results, 99 answers).
  void ResumeEvent(std::int32_t eventNo, std::int32_t key, std::int32_t subject, std::int32_t triggerKind);
  // The server's answer (code 30) to a reported step: 1 or 11 runs its success rows, 2 or 12 its
  // failure rows, 31..39 are refusals told on the prompt line.
  void OnStepAnswer(std::uint16_t eventNo, std::uint8_t stepOrdinal, std::uint8_t answer);
  // True while an event runs or waits for the server, the talk or quiz window is open, a delayed
  // resume is pending or a camp request waits.
  virtual bool IsBusy() const;
  void ClearTalkSlots();

  // ---- Conditions ----
  // 1 the rows hold, 0 they fail; 2 and 3 the same with a row the client does not judge.
  std::int32_t EvalConditions(std::int32_t firstRow, std::int32_t lastRow, std::int32_t eventNo, std::int32_t globalStep);
  // True when the own character's bag holds at least count of the item: a slot of equipment
  // counts one, any other slot its quantity.
  static bool HasItemCount(std::int32_t itemId, int count);
  static bool HasItemCountOrNone(std::int32_t itemId, int count);
  static bool TestRoleBit(int k);
  static bool TestRoleBitClear(int k);
  static bool TestAbilityFlag(int slot, int wanted, int mode);

  // ---- Actions ----
  void ExecuteActions(std::int32_t firstRow, std::int32_t lastRow, std::int32_t eventNo, std::uint8_t stepIndex,
                      std::int32_t condResult, std::int32_t subject, bool fromServer, std::int32_t triggerKind);
  // A row of code 37: opens the window of service kind (or asks the server for it) for the NPC
  // key subject; true when the step stops.
  bool OpenServiceWindow(std::int32_t kind, std::int32_t subject, std::int32_t eventNo);
  // A row of code 40: sends the request of a kind after its test on the client; true when the
  // step stops.
  bool SendDirectRequest(std::int32_t kind);
  // Ends the walk-in hold of an event's area (the areas' work keeps it).
  void ClearWalkInFlag(std::int32_t eventNo);
  // Fires the delayed resumes that are due, on whatever map (run with the areas' tick).
  void RunDueResumes(std::uint32_t now);

  // ---- Areas and timed notices ----
  // The areas' work of each tick: the due resumes, the gate area under the mouse (the gateway
  // manager becomes the hovered object with the area's target map) and, with ownPosition, the
  // gate the own character stands in (trigger 2).
  void UpdateAreas(int map, int x, int y, int mouseX, int mouseY, Tcs_GateWayManager* gateways, bool ownPosition);
  // The walk-in trigger (4) of each tick for the own position.
  void CheckWalkInArea(int map, int x, int y);
  // Remembers the gate area holding a point as already fired (a character placed on a gate).
  void TrackGateArea(int map, int x, int y);
  // The timed notices of the tables at a new game hour, and the built-in clock notice.
  void CheckTimedNotices(int year, int month, int day, int hour);
  void CheckClockNotice();
  // Day numbers of the proleptic Gregorian calendar (1 January of year 1 is 1): mode 2 the
  // weekday (1 Monday .. 7 Sunday), 3 minutes since 1970, 4 days since 1970, other modes the day
  // number; 0 when the result does not fit.
  static std::int32_t CalendarValue(int mode, std::int64_t year, int minute, int hour, int day, int month);

  // ---- Texts ----
  // Plain text n (from 1) of table set 2 (set 2) or 1 (any other set); empty outside.
  std::string GetText(std::int32_t n, std::int32_t tableSet) const;
  // Shows the next line of dialogue text n into the talk window: 2 nothing (more) to show, 1 a
  // line other than a choice line, 0 a choice line.
  std::int32_t ShowDialogueLine(std::int32_t n, std::int32_t& cursor, std::int32_t tableSet);
  void AddTalkText(std::string text, std::int32_t attribute);
  std::string ExpandTextVariables(std::string text) const;
  static std::string DigitsOnly(std::string_view text);
  // A chatter line of dialogue n of table set 2: a random line, or (random 0) the NPC row's lines
  // in turn.
  std::string GetChatLine(std::int32_t n, std::uint8_t random, std::int32_t npcRow);
  // 0 when the text fits into n bytes (or n is 0 or less); else the longest start of at most n
  // bytes that does not split a two-byte character.
  static int FitLength(std::string_view text, int n);
  // The first width bytes, or the text padded with spaces (in front when padLeft) to width.
  static std::string PadText(std::string_view text, int width, bool padLeft);
  // A text on the prompt line and/or the timed notice by the style's units digit; tens digit 2
  // also logs it as a rumour.
  static void ShowNotice(int style, const std::string& text);
  static std::uint16_t RankAmount();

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
  // The gate and walk-in areas the own character stands in: the event, -1 none, -2 refused
  // (quiet until the character leaves the area).
  std::int32_t gateEvent = -1;
  std::int32_t walkInEvent = 0;
  // Minutes added to the computer's clock to get the server's; the server date of the last
  // notice checks.
  std::int32_t timeOffset = 0;
  int lastServerMonth = -1, lastServerDay = -1, lastServerHour = -1;
  int clockNoticeMonth = -1, clockNoticeDay = -1, clockNoticeHour = -1, clockNoticeSlot = -1;

  // The area table of a sub-kind (1, 15, 16, 17 or 18), entries numbered from 1 (entry 0 is
  // zero); empty for any other sub-kind.
  const std::vector<Tok_EventRegion>& Regions(int subKind) const;
  std::vector<Tok_EventRegion>& Regions(int subKind);
  // True when an area (entries 1..) of the sub-kind on the map holds the map point.
  bool InRegion(int subKind, std::uint16_t map, int x, int y) const;

  // 1 when event n may run for the own character now (a loaded row, not disabled, for any map, for
  // the staff's characters when so marked, or for the own map), else 0.
  std::int32_t IsEventAvailable(std::int32_t eventNo) const;

  // The game calendar moved on: the timed notices at a new hour, the clock notice at a new quarter.
  virtual void OnHourChange(int year, int month, int day, int doubleHour) { CheckTimedNotices(year, month, day, doubleHour); }
  virtual void OnQuarterChange(int, int, int, int) { CheckClockNotice(); }
  // The last gate-area entry of the map holding the point, or -1.
  virtual int FindAreaAt(int map, int x, int y) const;
  // The own character was placed on a map at a point: a gate area holding it does not fire.
  void TriggerAreaAt(int map, int x, int y) { TrackGateArea(map, x, y); }

  // ---- Engine state ----
  std::array<std::int32_t, kReportedSteps + 1> reportedSteps{};  // numbered from 1
  std::int32_t reportedCount = 0;
  std::int32_t currentEvent = 0;
  bool answered = true;
  std::int32_t runningFlag = 0;
  // 1 while a gate event runs or waits for the server: the own character may not walk.
  std::int32_t gateLock = 0;
  std::int32_t npcSubject = 0;
  std::int32_t dialogueSubject = 0;
  std::int32_t dialogueEventId = 0;
  std::string generalName;
  std::int32_t generalFigure = 0;
  std::int32_t lastAnswer = 0;
  std::int32_t serviceWindowMark = 0;
  std::int32_t lineAttr = -1;
  std::int32_t prevLineAttr = -1;
  std::uint8_t delayedPending = 0;
  std::array<TDelayedResume, kDelayed + 1> delayed{};  // numbered from 1
  std::array<TTalkSlot, kTalkSlots + 1> talkSlots{};   // numbered from 1
  std::int32_t talkRing = 0;
  std::int32_t talkShown = 0;
  std::array<std::int32_t, 11> continueKeys{};  // numbered from 1
  std::array<std::int32_t, 11> randomKeys{};
  std::int32_t randomCount = 0;
  // The calendar's double-hour and quarter the events saw last.
  std::uint8_t LastHour = 0;
  std::uint8_t LastQuarter = 0;
  // The value a talk to an NPC waits to hand on; a map entry clears it. Nothing names what sets
  // it: it stays 0 (docs/SUBSYSTEMS.md, World model).
  std::int32_t PendingTalk = 0;

 private:
  void LoadScriptBlock(TEventTableSet& set, int scene);
  // The last script located: the cache's generation, the block's rows and the event id it was
  // looked up for, and what it found.
  struct LocatedScript {
    std::uint64_t generation = 0;
    std::int32_t first = 0, last = 0, id = 0;
    std::int32_t scriptFirst = 0, scriptLast = 0;
  };
  LocatedScript located_;
  static int ListIndex(int subKind);
  // The rows of one step's group (1 conditions, 2 actions when they hold, 3 when they fail)
  // within scriptFirst..scriptLast; both 0 when none.
  void FindGroup(const TEventTableSet& set, std::uint8_t stepKey, std::uint8_t rowKind, std::int32_t& first,
                 std::int32_t& last) const;
  // Runs one step of event n: its conditions, then the matching action rows.
  void RunStep(std::int32_t eventNo, const TEventRow& row, int ordinal, std::int32_t subject, std::int32_t triggerKind);
  // The step reference of an ordinal and the report that closes a step with server actions.
  void ReportStep(std::int32_t eventNo, std::uint8_t stepIndex, int code);
  // Lists a reported step of the current event until the server answers it; false when the list
  // is full, which ends the call that reported it.
  bool ListReportedStep(std::int32_t eventNo, std::uint8_t stepIndex);
  std::array<std::vector<Tok_EventRegion>, 6> regions_;
  // Rebuilds a cache for a map the first time the map is seen.
  void RefreshAreaCache(TAreaCache& cache, int subKind, int map) const;
  // The last entry of the cached range holding the point, or -1.
  int LastAreaAt(const TAreaCache& cache, int subKind, int map, int x, int y) const;
  mutable TAreaCache gateCache_;
  TAreaCache walkInCache_;
};

inline Tok_eventManager* g_EventManager = nullptr;

}  // namespace qel
