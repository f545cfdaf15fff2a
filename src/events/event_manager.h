#pragma once
// The event engine: the busy gate and the region lists the cursor tests the mouse against.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/object.h"

namespace qel {

struct Tok_EventRegion {
  std::uint16_t map = 0;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t record = 0;
  std::int32_t value1 = 0, value2 = 0;
};

class Tok_eventManager : public TObject {
 public:
  // True while an event script runs, the NPC talk or quiz window is open, or another blocking
  // event flag is set.
  virtual bool IsBusy() const { return Busy != 0; }
  // The region list of a sub-kind (1, 15, 16, 17 or 18); empty for any other sub-kind.
  const std::vector<Tok_EventRegion>& Regions(int subKind) const;
  std::vector<Tok_EventRegion>& Regions(int subKind);
  // True when a region of the sub-kind on the map holds the map point.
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
  static int ListIndex(int subKind);
  std::array<std::vector<Tok_EventRegion>, 6> regions_;
};

inline Tok_eventManager* g_EventManager = nullptr;

}  // namespace qel
