#pragma once
// What the new-player guide asks the own character to point at on the map: for each of its two
// rows the targets listed for the current map and the nearest of them, and a single free target
// when the first row lists none. The guide fills it; the own character's map overlays draw row 0
// as arrows with labels and row 1 as bouncing markers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

struct TGuideTarget {
  std::int16_t X = 0;  // map pixels
  std::int16_t Y = 0;
  std::string Name;    // at most 10 bytes
};

struct TGuideMarks {
  struct Row {
    bool Hidden = false;  // nothing hides a row: both rows draw while the guide is on
    bool NearestMode = false;
    std::vector<TGuideTarget> Candidates;
    std::vector<TGuideTarget> Nearest;
    // The targets drawn: the nearest in nearest mode, else every candidate.
    const std::vector<TGuideTarget>& Shown() const { return NearestMode ? Nearest : Candidates; }
  };
  bool On = false;
  std::array<Row, 2> Rows{};
  bool FreeTargetSet = false;
  TGuideTarget FreeTarget;
};

inline TGuideMarks g_GuideMarks;
// The player's direction-hint switch (the options window's "方向提示"): the hints are drawn only
// while it is on.
inline std::uint8_t g_DirectionHintsOn = 1;

}  // namespace qel
