#pragma once
// The small map: a picture of the current map at most 250 pixels on its longer side, with the
// blocked ground, the event areas and facilities, the points of carried map items, and the own
// character and team members as dots. It is kept up to date by the map loads and would be put with
// its bottom-right corner at screen (780, 460) while its shown flag is set; nothing sets that flag,
// so it stays off. It also answers whether the current map may be shown in map form at all.
#include <cstdint>
#include <string>
#include <vector>

#include "maps/q_map.h"

namespace qel {

class TDirectDrawSurface;

class TB_SmallMap {
 public:
  // The largest map side the walk grid holds (1,200 cells of 16 pixels).
  static constexpr std::int32_t kMaxMapSide = 1200 * 16;
  struct Point {
    std::int32_t X = 0, Y = 0;
  };
  struct Tracked {
    std::int32_t Slot = -1;   // men-table index; -1 = look it up again
    std::uint32_t Number = 0;  // character number
    Point Last;                // map pixels
  };
  struct Label {
    Point At;  // picture pixels
    std::string Text;
  };

  TB_SmallMap() = default;

  // The map loader's steps: the map's size in pixels with its scale, then the reset.
  void SetMap(std::uint16_t map, std::int32_t width, std::int32_t height);
  void ResetForMap();
  void ResizeSurface();
  void Build();
  void TrackMember(std::uint32_t number);
  // Blits the picture (black left out) onto the back surface with the facility labels.
  void Draw(TDirectDrawSurface& back);
  static bool CanShowMap();

  void PaintTerrain();
  void Darken();
  void PaintAreaDots();
  void PaintItemMark(std::int32_t x, std::int32_t y);
  void CollectFacilityLabels();
  void PaintMembers();
  // The 12 x 12 cross of the map-item marks, each point once.
  static std::vector<Point> MakeMarkShape();

  std::int32_t X = 0, Y = 0;  // screen position of the picture
  bool Shown = false;
  std::uint16_t BlockedColour = 50712, GroundColour = 1344;
  std::int32_t Scale = 0;  // map pixels per picture pixel
  std::vector<Tracked> Members;
  std::uint8_t MemberHalf = 2;
  std::uint16_t MemberColour = 0xF800;
  std::uint8_t AreaRadius = 3;
  std::uint16_t AreaColour = 21;
  std::vector<std::uint16_t> MapItems;
  std::uint16_t MarkColour = 0xF800;
  std::vector<Label> Labels;
  std::uint16_t MapWidth = 0, MapHeight = 0;
  TOverviewPic Picture;

 private:
  // Only pixels inside the picture that are not black are changed.
  void PaintLit(int x, int y, std::uint16_t colour);
  std::uint16_t TerrainAt(int column, int row) const;
  Point ScaledRound(std::int32_t x, std::int32_t y) const;
  Point PositionOf(const Tracked& t) const;
};

// Made by the first map load of the game stage; null before.
inline TB_SmallMap* g_SmallMap = nullptr;

// When the display's surfaces are rebuilt: the picture anew at width div 250 + 1 and, when the map
// may be shown, built again.
void SmallMap_RebuildSurface();
// When they are released: the picture goes (the next rebuild makes it again).
void SmallMap_ReleaseSurface();

}  // namespace qel
