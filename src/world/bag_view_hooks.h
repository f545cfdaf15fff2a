#pragma once
// What the rebuild of the own bag view tells the windows above the world model: the overview
// map's item marks (the map items of the bag that point into the current map, and the flag of the
// item that shows every marker), and the items shown on the six skill-strip buttons. The game
// installs the set at start-up; unset, nothing is told.
#include <cstdint>

namespace qel {

struct TBagViewHooks {
  // The overview map exists.
  bool (*OverviewExists)() = nullptr;
  void (*ClearItemMarks)() = nullptr;
  void (*AddItemMark)(std::uint16_t itemId, std::int16_t x, std::int16_t y) = nullptr;
  // The overview map's flag of item 65001: read it, and turn it on with a redraw.
  bool (*AllMarksShown)() = nullptr;
  void (*ShowAllMarks)() = nullptr;
  // Puts an item (0 none) on skill-strip button 1..6.
  void (*SetStripButton)(int button, std::uint16_t itemId) = nullptr;
};

inline constinit TBagViewHooks g_BagViewHooks{};

}  // namespace qel
