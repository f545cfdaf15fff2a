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

  std::uint8_t Busy = 0;
  // 1 while an event script holds the own character: it may not walk.
  std::uint8_t Hold = 0;

 private:
  static int ListIndex(int subKind);
  std::array<std::vector<Tok_EventRegion>, 6> regions_;
};

inline Tok_eventManager* g_EventManager = nullptr;

}  // namespace qel
