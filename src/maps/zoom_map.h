#pragma once
// The overview map of every map that is not a war map: the quick map's window showing the current
// map's terrain either whole (reduced to 174 x 135) or zoomed (a 174 x 135 window onto the map at
// 4, 2, 1 or 0.5 pixels a cell, centred on the own character), with the event marks and their
// labels or the maze's portals, the quest targets, and the own character, team members and the
// dead and marked characters of the map live over it. Rebuilt at every map load.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "maps/q_map.h"

namespace qel {

class TZo_ZoomMap : public TZo_QMap {
 public:
  struct Mark {
    std::int32_t CellX = 0, CellY = 0;
    std::uint8_t Kind = 0;
    std::string Label;
  };
  struct QuestTarget {
    std::uint16_t Item = 0, X = 0, Y = 0;
  };
  // A general in the city: its id, a value the overview does not use, its map point and name.
  struct General {
    std::uint16_t Id = 0, Value = 0, X = 0, Y = 0;
    std::string Name;  // at most 10 bytes
  };

  TZo_ZoomMap();
  ~TZo_ZoomMap() override;
  // Creates the overview map (registered with the window manager) when it does not exist yet; the
  // run's own (g_RunZoomMap) when there is one.
  static void Create();
  // Frees the overview map; the run's own is only taken out of the window manager.
  static void Free();

  void Draw() override;
  void DoRightButtonDown(int shift, int x, int y) override;

  // The steps of a map load: the terrain of the walk grid, the map's flags, the event marks, the
  // marks drawn into the zoom picture and onto the overview picture.
  void BuildTerrainPicture(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> grid);
  void SetMapFlags(std::uint16_t map);
  void CollectMarkers();
  void DrawMarkers();
  void DrawMazePortals();
  // All of the above for the map just loaded; then, when the player has the overview on, it shows
  // or hides by CanShow.
  void MapLoaded(std::uint16_t map, std::int32_t width, std::int32_t height, std::span<const std::uint8_t> grid);

  // Whether the current map's overview may be shown.
  virtual bool CanShow() const;
  void OpenForArea(std::uint16_t map);

  // The own team's members on the map, entry 0 the own character.
  void AddTeamMember(std::uint32_t number);
  void RemoveTeamMember(std::uint32_t number);
  void ResetTeam();

  // The answer that lists the generals in the city: count, then id, value, x, y of each; named
  // from the general table, told on the prompt line, and the window shows.
  void SetGenerals(std::string payload);
  // The own character has its war steed out or rides it, with the steed's effect n in force.
  static bool SteedEffectOn(int n);
  // Whether the NPCs of the map are drawn: steed effect 2, not on maps 1..11.
  bool NpcsShown() const;

  // After a change of the bag: the quest targets anew from the bag's map items for this map; the
  // item that shows every mark, come into the bag, redraws the marks large.
  void BagChanged();
  // Both pictures anew from the terrain and the current marks.
  void RebuildMarkerPictures();
  void AddQuestTarget(std::uint16_t item, std::uint16_t x, std::uint16_t y) { QuestTargets.push_back({item, x, y}); }
  void RemoveQuestTarget(std::uint16_t item);

  // Where a map pixel lies on the screen in each mode (window left + 13 + ..., top + 4 + ...).
  std::array<int, 2> WholePoint(std::int32_t px, std::int32_t py, bool truncate = false) const;
  std::array<int, 2> ZoomedPoint(std::int32_t px, std::int32_t py) const;
  // The three corners of an arrow of size s pointing in direction 0..7 (clockwise from north).
  static std::array<std::array<int, 2>, 3> MakeArrow(int x, int y, int direction, int s);

  double Zoom = 2;
  std::uint8_t Mode = 0;  // 0 whole map, 1 zoomed
  TOverviewPic Overview;  // 174 x 135
  TOverviewPic ZoomPic;
  int ZoomLeft = 0, ZoomTop = 0;
  std::uint16_t MapNumber = 0;
  std::vector<Mark> Marks;
  std::vector<QuestTarget> QuestTargets;
  std::vector<std::uint32_t> TeamMembers;  // entry 0 the own character
  bool ShowAllMarks = false;
  bool Shown = false;  // the player has the overview on
  bool ContestA = false, ContestB = false;
  std::uint8_t OpenedArea = 0;
  bool TargetBlink = false, DeadBlink = false;
  std::uint32_t TargetBlinkTime = 0, DeadBlinkTime = 0;
  std::vector<General> Generals;
  bool GeneralsShown = false;

  // The people of the map, layer by layer (tournament, contests, team, own, the dead, marked and
  // ill-famed, the team's numbers); the NPCs; the contest maps' green exits on the frame.
  void DrawFigures(bool whole);
  void DrawNpcs(bool whole);
  void DrawContestArrows();
  void DrawGenerals(bool whole);
  // Whole-map mode: the marks' labels on the screen beside their squares.
  void DrawMarkerLabels();

 private:
  void DrawTargets(bool whole);
  void CollectQuestTargets();
};

// Null until created.
inline TZo_ZoomMap* g_ZoomMap = nullptr;
// An overview map its host made for the whole run, or null (see g_RunQMap).
inline TZo_ZoomMap* g_RunZoomMap = nullptr;

}  // namespace qel
