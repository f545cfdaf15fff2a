#pragma once
// The zoomable overview map.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/form.h"

namespace qel {

class TZo_ZoomMap : public Twb_Form {
 public:
  // Creates the overview map (registered with the window manager) when it does not exist yet.
  static void Create();
  // Whether the current map has an overview to show.
  virtual bool CanShow() const { return Available; }

  // The character numbers whose team-member marks the map resolves: a number is added once when it
  // appears on the map and dropped when it leaves.
  void AddTeamMember(std::uint32_t number) {
    if (std::find(TeamMembers.begin(), TeamMembers.end(), number) == TeamMembers.end()) TeamMembers.push_back(number);
  }
  void RemoveTeamMember(std::uint32_t number) { std::erase(TeamMembers, number); }

  std::vector<std::uint32_t> TeamMembers;
  bool Shown = false;
  bool Available = true;
};

// Null until created.
inline TZo_ZoomMap* g_ZoomMap = nullptr;

}  // namespace qel
