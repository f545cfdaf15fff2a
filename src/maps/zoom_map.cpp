/*
 * Keeps and paints the overview window of the current map. A map load passes through MapLoaded,
 * which turns the walk grid into a terrain picture, gathers the event marks and draws them into
 * two pictures: Overview for the whole map and ZoomPic for the zoomed view. Draw then copies one
 * of the two to the screen, chosen by Mode, and paints labels, generals, quest targets, characters
 * and NPCs over it from live data. Map pixels become cells by a shift of 4; HScale and VScale take
 * cells to the whole view, Zoom, ZoomLeft and ZoomTop to the zoomed one. CanShow decides whether
 * the loaded map may be seen.
 */
#include "maps/zoom_map.h"

#include <cmath>
#include <optional>

#include "common/big5_text.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "common/settings.h"
#include "events/event_manager.h"
#include "gamebase/npc_tables.h"
#include "gamebase/text_tables.h"
#include "maps/map_levels.h"
#include "maps/maze_client.h"
#include "media/chinese.h"
#include "nation/scene_rules.h"
#include "net/msg_fields.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {

namespace {

// The overview's colours: ground, grid values 1..5, 6..19.
constexpr std::array<std::uint32_t, 7> kOverviewColours = {0x506432, 0xFADC96, 0x969696, 0x50B450, 0x6464E6, 0x96781E, 0x646464};

// Kinds 41..83: the cities, 襄平 first; 84..90: 洞 煙 花 飾 紙 雪 戰場.
constexpr const char* kCityLabels[43] = {
    "\xC1\xB8\xA5\xAD", "\xA5_\xA5\xAD", "\xC1\xAA", "\xA5_\xAE\xFC", "\xA5\xAD\xAD\xEC", "\xABn\xA5\xD6", "\xBF\xF3",
    "\xC3""f\xA6\xBF", "\xB9\xD8\xACK", "\xAE\xE3\xAE\xE1", "\xA7""d", "\xB7|\xBD]", "\xAB\xD8\xB7~", "\xA4p\xA8K",
    "\xA4U\xCD\xD6", "\xC0\xE4\xB6\xA7", "\xB3\xAF\xAF""d", "\xC3\xD7", "\xB3\x5C\xA9\xF7", "\xA6\xBC\xABn",
    "\xA6\xBF\xAEL", "\xAA\xF8\xA8""F", "\xAE\xDB\xB6\xA7", "\xAA""e\xA4\xBA", "\xAE\xCA\xB6\xA7", "\xAC\xA5\xB6\xA7",
    "\xB7s\xB3\xA5", "\xA9{", "\xC1\xB8\xB6\xA7", "\xA6\xBF\xB3\xAE", "\xAAZ\xB3\xAE", "\xB9s\xB3\xAE", "\xA6w\xA9w",
    "\xAA\xF8\xA6w", "\xA6\xE8\xB2""D", "\xA4\xD1\xA4\xF4", "\xBA~\xA4\xA4", "\xAAZ\xB3\xA3", "\xB1\xEA\xBC\xE0",
    "\xA5\xC3\xA6w", "\xA6\xBF\xA6{", "\xA6\xA8\xB3\xA3", "\xAB\xD8\xB9\xE7"};
constexpr const char* kLateLabels[7] = {"\xAC}", "\xB7\xCF", "\xAA\xE1", "\xB9\xA2", "\xAF\xC8", "\xB3\xB7", "\xBE\xD4\xB3\xF5"};

// Rounds to the nearest integer; under the default rounding mode a half goes to the even
// neighbour, so 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
int R(double v) { return static_cast<int>(std::nearbyint(v)); }

constexpr std::uint16_t kOutlineBlack = 0;

// Maps a mark kind to its Big5 label. The letter table is not in kind order: kinds 1..15 take
// entries 0..14, 19..38 take 15..34, and 16 and 17 take 35 and 36, so it must hold at least 37
// entries. Kind 18, 0 and anything above 90 give an empty string, which the drawing code treats as
// no label.
std::string LabelOfKind(int kind) {
  const auto letter = [](int k) { return std::string(MapMarkLetters[static_cast<std::size_t>(k)]); };
  if (kind >= 1 && kind <= 15) return letter(kind - 1);
  if (kind == 16) return letter(35);
  if (kind == 17) return letter(36);
  if (kind >= 19 && kind <= 38) return letter(kind - 4);
  if (kind == 39) return "\xC3\xC0";  // 藝
  if (kind == 40) return "\xB4\xE7";  // 渡
  if (kind >= 41 && kind <= 83) return kCityLabels[kind - 41];
  if (kind >= 84 && kind <= 90) return kLateLabels[kind - 84];
  return {};
}

// Tells whether a map level is enough to name a kind. Each level from 1 to 3 keeps the kinds of
// the one below and adds some: kind 9 is unnamed at level 1 and named from level 2 on. Kinds 16 to
// 18 are named at no level, kinds from 39 up at every level but 0.
bool Labelled(int kind, int level) {
  const auto in = [kind](int a, int b) { return kind >= a && kind <= b; };
  switch (level) {
    case 0: return false;
    case 1: return kind == 1 || kind == 2 || kind == 10 || kind == 11 || kind == 21 || kind >= 39;
    case 2: return in(1, 4) || in(9, 13) || kind == 20 || kind == 21 || kind >= 39;
    case 3: return in(1, 5) || in(9, 15) || in(19, 21) || kind >= 39;
    default: return in(1, 15) || kind >= 19;
  }
}


// The mark pen's colour.
constexpr std::uint16_t kMarkPen = 0x632C;  // RGB (100, 100, 100)

// A filled circle of radius r round (cx, cy), its outline a pen of the given width laid inside
// the radius (a width of 0 draws one pixel, as a pen of width 0 does).
void PicCircle(TOverviewPic& pic, int cx, int cy, int r, int penWidth, std::uint16_t fill, std::uint16_t outline) {
  // A pixel belongs to a circle of radius q when its centre lies within q + 1/2 (d <= q^2 + q).
  const int inner = r - std::max(penWidth, 1);
  // With r = 3 and a pen of 1, inner is 2: pixel (2, 1) has d = 5, within 2 * 2 + 2 = 6, and takes
  // the fill; (2, 2) has d = 8 and takes the outline; (3, 2) has d = 13, beyond 12, and stays
  // untouched. When the pen is wider than the radius, inner is negative and the disc is all
  // outline.
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      const int d = x * x + y * y;
      if (d <= r * r + r) pic.Set(cx + x, cy + y, inner >= 0 && d <= inner * inner + inner ? fill : outline);
    }
}

// A label written into the terrain picture with a clear back, in a font of the given point size.
void PicLabel(TOverviewPic& pic, int x, int y, int points, std::uint16_t colour, const std::string& text) {
  const Twb_Chinese* chinese = Chinese();
  if (!chinese || text.empty()) return;
  // A point is 1/72 inch, so 9 points at 96 pixels per inch come to 12 pixels and 27 points to 36.
  const int pixels = R(points * GetSettings().canvasPixelsPerInch / 72.0);
  chinese->TextOutScaledToPixels(x, y, pixels, colour, text, pic.Pixels, pic.Width, pic.Height);
}

}  // namespace

// Overview gets its fixed size here because StretchOnto fills a picture of given size. ResetTeam
// puts in entry 0, which the team loops skip over.
TZo_ZoomMap::TZo_ZoomMap() {
  HoverCursor = 23;
  Overview.Resize(kInnerWidth, kInnerHeight);
  ResetTeam();
}

// The global is cleared only when it points at this object, so destroying another instance leaves
// the registered one in place.
TZo_ZoomMap::~TZo_ZoomMap() {
  if (g_ZoomMap == this) g_ZoomMap = nullptr;
}

// A second call does nothing while a map exists. The window starts hidden; MapLoaded, OpenForArea
// or SetGenerals shows it later.
void TZo_ZoomMap::Create() {
  if (g_ZoomMap) return;
  g_ZoomMap = g_RunZoomMap ? g_RunZoomMap : new TZo_ZoomMap();
  g_ZoomMap->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->AddForm(g_ZoomMap);
}

// The run's own map belongs to its host, so it is let go and not deleted; a map made by Create is
// owned here. With neither present the delete acts on null and has no effect.
void TZo_ZoomMap::Free() {
  if (g_ZoomMap && g_ZoomMap == g_RunZoomMap) {
    QMap_LetGo(*g_ZoomMap);
    g_ZoomMap = nullptr;
    return;
  }
  delete g_ZoomMap;  // unregisters itself
  g_ZoomMap = nullptr;
}

// Takes the map size in pixels and works in cells of 16. A map 8000 pixels wide has 500 cells, so
// HScale is 500 / 174, about 2.87 cells to an overview pixel, Zoom is 1 and ZoomPic becomes 500
// wide. It also drops the previous map's generals and resets ShowAllMarks, so it has to run before
// CollectMarkers, which may set that flag again.
void TZo_ZoomMap::BuildTerrainPicture(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> grid) {
  if (width < 1 || height < 1) return;
  const double zoom = width <= 1000 ? 4 : width <= 5000 ? 2 : width <= 10000 ? 1 : width <= 15000 ? 0.5 : 1;
  const int cols = width >> 4, rows = height >> 4;
  // Sides under 16 pixels or of 1200 cells (19200 pixels) and more are refused before anything is
  // changed, which also keeps HScale and VScale from becoming 0.
  if (cols >= 1200 || rows >= 1200 || cols <= 0 || rows <= 0) return;
  HScale = cols / 174.0;
  VScale = rows / 135.0;
  // The size of an 800 x 600 area in overview pixels: 800 pixels are 50 cells, and 50 / HScale
  // equals 800 / HScale / 16. At an HScale of 2.87 this gives 17.
  ViewWidth = static_cast<std::uint16_t>(static_cast<std::int64_t>(800 / HScale) >> 4);
  ViewHeight = static_cast<std::uint16_t>(static_cast<std::int64_t>(600 / VScale) >> 4);
  Terrain = Overview_TerrainOfGrid(grid, cols, rows, kOverviewColours, 1);
  Zoom = zoom;
  ZoomPic.Resize(R(zoom * cols), R(zoom * rows));
  Terrain.StretchOnto(Overview);
  // The quest targets: the points of the bag's map items for this map; every mark shows whole with
  // the item that shows them all or a map level.
  ShowAllMarks = false;
  // The targets are picked by g_Role->MapNo and not by MapNumber, which SetMapFlags sets only
  // after this step; the role must therefore already stand on the new map.
  CollectQuestTargets();
  if (OwnBagHolds(65001) || OwnMapLevel() != 0) ShowAllMarks = true;
  Generals.clear();
  GeneralsShown = false;
}

// Builds the list anew from the bag, reading the target's x and y from the item's second and third
// effect. Two slots with the same item give two entries.
void TZo_ZoomMap::CollectQuestTargets() {
  QuestTargets.clear();
  if (!g_Role) return;
  for (const TBagSlotRec& slot : g_Role->Bag)
    if (Bag_TargetsMap(slot, g_Role->MapNo))
      AddQuestTarget(slot.ItemId, static_cast<std::uint16_t>(slot.Effects[1].Value), static_cast<std::uint16_t>(slot.Effects[2].Value));
}

// ShowAllMarks is only switched on here. When the item leaves the bag the marks stay large until
// the next BuildTerrainPicture clears the flag. The pictures are redrawn only on the change from
// off to on, as that is costly and the targets are not part of them.
void TZo_ZoomMap::BagChanged() {
  CollectQuestTargets();
  if (!ShowAllMarks && OwnBagHolds(65001)) {
    ShowAllMarks = true;
    RebuildMarkerPictures();
  }
}

// Starts both pictures from the unmarked Terrain, so old small marks do not remain under the new
// large ones. The marks themselves are not gathered again and keep the labels CollectMarkers gave
// them.
void TZo_ZoomMap::RebuildMarkerPictures() {
  try {
    const int cols = Terrain.Width, rows = Terrain.Height;
    if (cols <= 0 || rows <= 0) return;
    ZoomPic.Resize(R(Zoom * cols), R(Zoom * rows));
    Terrain.StretchOnto(Overview);
    DrawMarkers();
    DrawMazePortals();
  } catch (const std::exception&) {
    // The pictures stay as far as they were made; the next map load makes them anew.
  }
}

// Each contest is a run of five consecutive maps; DrawContestArrows relies on the same first
// numbers, 4647 and 5109, to find the place of a map within its run.
void TZo_ZoomMap::SetMapFlags(std::uint16_t map) {
  MapNumber = map;
  ContestA = map >= 4647 && map <= 4651;
  ContestB = map >= 5109 && map <= 5113;
}

// Turns the event regions of list 1 that lie on this map into marks. It reads MapNumber, so
// SetMapFlags must come first, and it may raise ShowAllMarks, so it must come before DrawMarkers.
void TZo_ZoomMap::CollectMarkers() {
  bool allLabels = OwnBagHolds(65001);
  if (OwnIsStaff() || MapNumber == 1900 || MapNumber == 2600 || MapNumber == 2900) ShowAllMarks = allLabels = true;
  Marks.clear();
  if (!g_EventManager) return;
  const std::vector<Tok_EventRegion>& gates = g_EventManager->Regions(1);
  // Entry 0 is passed over; the regions used begin at index 1.
  for (std::size_t i = 1; i < gates.size(); ++i) {
    const Tok_EventRegion& g = gates[i];
    // Only the low 16 bits of value1 hold the kind, and 0 means that the region has no mark.
    const int kind = g.value1 & 0xFFFF;
    if (g.map != MapNumber || kind == 0) continue;
    Mark m;
    // The middle of the region in pixels, then in cells: x1 = 160 and x2 = 224 give 192, which is
    // cell 12.
    m.CellX = ((g.x1 + g.x2) / 2) >> 4;
    m.CellY = ((g.y1 + g.y2) / 2) >> 4;
    m.Kind = static_cast<std::uint8_t>(kind);
    if (allLabels || Labelled(kind, OwnMapLevel())) m.Label = LabelOfKind(kind);
    // The label stays in Big5: both pictures and the screen write it with the text renderer, whose
    // simplified-Chinese font set draws each Big5 character in its simplified form (GB2312 bytes
    // would be read as other Big5 characters).
    // No label for a place the player may not enter.
    if (!m.Label.empty() && !Nation_CanEnterScene(g.value2, true)) m.Label.clear();
    Marks.push_back(std::move(m));
  }
}

// Draws the marks, or the portals on maps 4900 to 4999, into a copy of the terrain and stretches
// the result onto ZoomPic. Terrain itself stays unmarked, because RebuildMarkerPictures and
// DrawMazePortals start from it again.
void TZo_ZoomMap::DrawMarkers() {
  // The terrain surface: a clean copy of the terrain, one pixel a cell, stretched at the end onto
  // the zoom picture. Radii and the pen are divided by the zoom so that they come out the same in
  // the zoom picture; the labels' font is not, and grows and shrinks with the picture.
  TOverviewPic marked = Terrain;
  if (MapNumber / 100 == 49) {
    if (g_MazeClient)
      for (int n = 1; n <= g_MazeClient->PortalCount; ++n) {
        TMazePortal p;
        g_MazeClient->GetPortalPoint(n, p);
        // The portal to the next map number gets an arrow pointing down, direction 4; the others
        // point up. Portals are counted from 1.
        const int d = p.Target == MapNumber + 1 ? 4 : 0;
        marked.FillTriangle(MakeArrow((p.X >> 4) + 4, (p.Y >> 4) + 4, d, 4), kGreen);
      }
  } else {
    const bool below100 = MapNumber < 100;
    const int f = below100 ? 27 : 9;
    const int pen = R(2 / Zoom);
    const bool large = ShowAllMarks || OwnIsStaff();
    for (const Mark& m : Marks) {
      const bool big = m.Kind != 16 && m.Kind != 17 && large;
      // On a map below 100 at zoom 2 a large mark has a radius of 10 / 2 = 5 cells and a small one
      // 6 / 2 = 3; stretched by 2 they come out at 10 and 6 pixels. At zoom 4 the pen is R(0.5) =
      // 0, which PicCircle still draws one pixel wide.
      const int r = R((big ? (below100 ? 10 : 16) : 6) / Zoom);
      const std::uint16_t fill = m.Kind == 17 ? kGreen : big ? kOrange : kBlue;
      const int x = m.CellX, y = m.CellY;
      PicCircle(marked, x, y, r, pen, fill, kMarkPen);
      // Kinds 16 and 17 are never large, so this test also keeps them without a label.
      if (!big || m.Label.empty()) continue;
      if (below100) {
        // The dark shadow goes first so that the white text covers it. Three white copies, shifted
        // by a pixel, thicken the strokes of the larger font; the small font below gets by with
        // one.
        PicLabel(marked, x - f + 3, y - f + 3, f, kDarkGrey, m.Label);
        PicLabel(marked, x - f, y - f, f, kWhite, m.Label);
        PicLabel(marked, x - f - 1, y - f - 1, f, kWhite, m.Label);
        PicLabel(marked, x - f + 1, y - f - 1, f, kWhite, m.Label);
      } else {
        PicLabel(marked, x - f + 4, y - f + 3, f, kDarkGrey, m.Label);
        PicLabel(marked, x - f + 3, y - f + 2, f, kWhite, m.Label);
      }
    }
  }
  marked.StretchOnto(ZoomPic);
}

// Despite its name it also draws the squares of ordinary maps. Overview is first covered with
// plain terrain again, so repeated calls do not pile up marks, and positions are divided by the
// scales because this picture is already reduced.
void TZo_ZoomMap::DrawMazePortals() {
  Terrain.StretchOnto(Overview);
  if (HScale <= 0 || VScale <= 0) return;
  if (MapNumber / 100 == 49) {
    if (!g_MazeClient) return;
    for (int n = 1; n <= g_MazeClient->PortalCount; ++n) {
      TMazePortal p;
      g_MazeClient->GetPortalPoint(n, p);
      const int d = p.Target == MapNumber + 1 ? 4 : 0;
      Overview.FillTriangle(MakeArrow(R((p.X >> 4) / HScale), R((p.Y >> 4) / VScale), d, 2), kGreen);
    }
    return;
  }
  for (const Mark& m : Marks) {
    const int x = R(m.CellX / HScale), y = R(m.CellY / VScale);
    // The square's corners (x - 4, y - 4) and (x + 2, y + 2) bound it as a drawn rectangle does:
    // the right and bottom edges lie inside, one pixel short of the second corner.
    Overview.FillRect(x - 4, y - 4, x + 2, y + 2, 0x0841);
    // Painted second and one pixel further in on each side, so the 0x0841 square beneath stays
    // visible as a border.
    Overview.FillRect(x - 3, y - 3, x + 1, y + 1, m.Kind == 17 ? kGreen : kBlue);
  }
}

// The order matters: the terrain gives the scales and resets ShowAllMarks, the flags set
// MapNumber, the marks are filtered by it, and both drawing steps read the finished marks.
// Visibility is touched only when the player has the overview on.
void TZo_ZoomMap::MapLoaded(std::uint16_t map, std::int32_t width, std::int32_t height, std::span<const std::uint8_t> grid) {
  BuildTerrainPicture(width, height, grid);
  SetMapFlags(map);
  CollectMarkers();
  DrawMarkers();
  DrawMazePortals();
  if (Shown) SetVisible(CanShow());
}

// The first rule that fits decides, so their order is part of the meaning. A map number splits
// into area a and place s: 1253 is area 12, place 53. Areas 48 and 54 are refused before staff are
// let through, and a steed with effect 1 settles the answer by itself, for the contest maps as
// well.
bool TZo_ZoomMap::CanShow() const {
  const int m = MapNumber, a = m / 100, s = m % 100;
  const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  const int level = OwnMapLevel();
  if (a == 48 || a == 54) return false;
  if (SteedEffectOn(1)) return (m >= 1 && m <= 11) || (a >= 1 && a <= 44 && s == 0);
  if (in(m, 4647, 4651) || in(m, 5109, 5113)) return true;
  if ((m == 4605 || m == 4606 || m == 4645) && (level > 0 || OwnBagHolds(26030) || OwnBagHolds(65001))) return true;
  if (OwnIsStaff()) return true;
  if (a == 49) return false;
  if (OpenedArea == 53 && a == 53 && s < 5) return true;
  // Places in these ranges are refused before the opened area is looked at, so a visit to one of
  // them leaves OpenedArea as it was.
  if (a != 0 && (in(s, 1, 21) || s == 24 || in(s, 30, 37) || in(s, 41, 47) || in(s, 61, 69))) return false;
  // With area 12 opened, map 1255 shows, 1205 was refused above with the opening kept, and 1300
  // gets here and ends it. The const_cast is there because this question, const to its callers,
  // also closes the opening; asking can thus change the state.
  if (OpenedArea >= 1 && OpenedArea <= 43) {
    if (a == OpenedArea && in(s, 51, 60)) return true;
    const_cast<TZo_ZoomMap*>(this)->OpenedArea = 0;
  }
  if (a == 53) return false;
  // Higher levels open more places: level 1 opens 51..53, level 2 up to 56, level 3 up to 58 and
  // level 4 up to 60. Place 54 at level 1 falls through to the bag test below.
  if ((level == 1 && in(s, 51, 53)) || (level == 2 && in(s, 51, 56)) || (level == 3 && in(s, 51, 58)) ||
      (level >= 4 && in(s, 51, 60)))
    return true;
  // Beyond this point the answer depends on what is carried, and an empty bag refuses even a
  // player with a map level. Places from 50 up need an item for that very map; the lower ones need
  // a level or one of the two general items.
  if (!g_Role || g_Role->BagCount == 0) return false;
  if (s >= 50) return OwnBagOpensMap(m);
  return level > 0 || OwnBagHolds(26030) || OwnBagHolds(65001);
}

// Opens the window at once without asking CanShow, and notes the area for later questions: 1255
// stores 12. For a map outside the listed ranges only the opening is dropped; Shown and the
// visibility stay unchanged.
void TZo_ZoomMap::OpenForArea(std::uint16_t map) {
  const int a = map / 100, s = map % 100;
  if ((map >= 5069 && map <= 5099) || (map >= 5300 && map <= 5304) || (a >= 1 && a <= 43 && s >= 51 && s <= 60) || a == 53) {
    OpenedArea = static_cast<std::uint8_t>(a);
    Shown = true;
    SetVisible(true);
  } else {
    OpenedArea = 0;
  }
}

// Entry 0 exists even without a role, as number 0, so the searches from begin() + 1 and the loops
// from 1 are valid.
void TZo_ZoomMap::ResetTeam() {
  TeamMembers.assign(1, g_Role ? g_Role->CharNo : 0);
}

// Adds a character only if it belongs to the team, is not the own one, is not listed yet and is
// present in the man manager; otherwise the call has no effect. The place in the list is the
// number DrawFigures writes beside the member, so the order of arrival counts.
void TZo_ZoomMap::AddTeamMember(std::uint32_t number) {
  if (!g_Team || !g_ManManager || !g_Role || g_Team->LeaderNo == 0) return;
  if (TeamMembers.empty()) ResetTeam();
  if (number == g_Role->CharNo || g_Team->IndexOfMember(number) < 0) return;
  if (std::find(TeamMembers.begin() + 1, TeamMembers.end(), number) != TeamMembers.end()) return;
  if (g_ManManager->FindManById(number) < 0) return;
  TeamMembers.push_back(number);
}

// Entry 0 is never removed. Erasing a member moves the later ones up, so member 3 is drawn as 2
// once member 2 has gone.
void TZo_ZoomMap::RemoveTeamMember(std::uint32_t number) {
  if (TeamMembers.size() <= 1 || (g_Role && number == g_Role->CharNo)) return;
  const auto it = std::find(TeamMembers.begin() + 1, TeamMembers.end(), number);
  if (it != TeamMembers.end()) TeamMembers.erase(it);
}

// Removes the first entry of this item only; when two bag slots held it, the second target stays.
void TZo_ZoomMap::RemoveQuestTarget(std::uint16_t item) {
  const auto it = std::find_if(QuestTargets.begin(), QuestTargets.end(), [item](const QuestTarget& t) { return t.Item == item; });
  if (it != QuestTargets.end()) QuestTargets.erase(it);
}

// Screen y grows downwards, so direction 0 has its tip at the smaller y: at (50, 50) with s = 2
// the corners are (50, 46), (48, 52) and (52, 52). The diagonals use t, here 3, and direction 1
// gives (53, 47), (50, 53) and (47, 50). Directions beyond 7 wrap round.
std::array<std::array<int, 2>, 3> TZo_ZoomMap::MakeArrow(int x, int y, int d, int s) {
  const int t = static_cast<std::uint8_t>(3 * s / 2);
  switch (d & 7) {
    case 0: return {{{x, y - 2 * s}, {x - s, y + s}, {x + s, y + s}}};
    case 1: return {{{x + t, y - t}, {x, y + t}, {x - t, y}}};
    case 2: return {{{x + 2 * s, y}, {x - s, y - s}, {x - s, y + s}}};
    case 3: return {{{x + t, y + t}, {x, y - t}, {x - t, y}}};
    case 4: return {{{x, y + 2 * s}, {x + s, y - s}, {x - s, y - s}}};
    case 5: return {{{x - t, y + t}, {x, y - t}, {x + t, y}}};
    case 6: return {{{x - 2 * s, y}, {x + s, y + s}, {x + s, y - s}}};
    default: return {{{x - t, y - t}, {x, y + t}, {x + t, y}}};
  }
}

// Gives a screen point, window offset included. The scales must not be 0, which the callers check.
// At an HScale of 2, pixel 1648 is cell 103 and 51.5 overview pixels: 52 when rounded, 51 when
// truncated, as is done for the own character.
std::array<int, 2> TZo_ZoomMap::WholePoint(std::int32_t px, std::int32_t py, bool truncate) const {
  const double cx = static_cast<std::uint32_t>(px) >> 4, cy = static_cast<std::uint32_t>(py) >> 4;
  const auto f = [truncate](double v) { return truncate ? static_cast<int>(v) : R(v); };
  return {Left + kInnerLeft + f(cx / HScale), Top + kInnerTop + f(cy / VScale)};
}

// The point is relative to the visible part of the zoom picture; callers add Left + kInnerLeft and
// Top + kInnerTop themselves. It uses the ZoomLeft and ZoomTop that Draw sets before it calls the
// drawing steps.
std::array<int, 2> TZo_ZoomMap::ZoomedPoint(std::int32_t px, std::int32_t py) const {
  const double cx = static_cast<std::uint32_t>(px) >> 4, cy = static_cast<std::uint32_t>(py) >> 4;
  return {R(cx * Zoom) - ZoomLeft, R(cy * Zoom) - ZoomTop};
}

void TZo_ZoomMap::Draw() {
  // The contest maps' exits lie under the picture and show through its see-through pixels.
  if (!Folded && (ContestA || ContestB)) DrawContestArrows();
  DrawFrame();
  if (Folded) return;
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (Mode == 0) {
    Overview_PutMasked(Overview, 0, 0, kInnerWidth, kInnerHeight, Left + kInnerLeft, Top + kInnerTop, 1);
  } else {
    const int ox = own ? static_cast<int>(static_cast<std::uint32_t>(own->X) >> 4) : 0;
    const int oy = own ? static_cast<int>(static_cast<std::uint32_t>(own->Y) >> 4) : 0;
    // Puts the own character in the middle of the window (87 is half of 174) and then keeps the
    // window inside the picture. In a picture 300 wide at zoom 2, cell 100 gives 200 - 87 = 113,
    // while cell 140 gives 193 and is held at 300 - 174 = 126. Without an own character the view
    // starts at the top left.
    ZoomLeft = std::max(R(ox * Zoom) - 87, 0);
    ZoomTop = std::max(R(oy * Zoom) - 67, 0);
    if (ZoomLeft > ZoomPic.Width - kInnerWidth) ZoomLeft = ZoomPic.Width - kInnerWidth;
    if (ZoomTop > ZoomPic.Height - kInnerHeight) ZoomTop = ZoomPic.Height - kInnerHeight;
    Overview_PutMasked(ZoomPic, ZoomLeft, ZoomTop, kInnerWidth, kInnerHeight, Left + kInnerLeft, Top + kInnerTop, 1);
  }
  if (HScale <= 0 || VScale <= 0) return;
  // Whole-map mode writes the labels over the picture; the zoom picture holds its own.
  if (Mode == 0 && (ShowAllMarks || OwnIsStaff())) DrawMarkerLabels();
  // Later layers cover earlier ones: generals lie lowest, then the targets, the characters and the
  // NPCs.
  DrawGenerals(Mode == 0);
  DrawTargets(Mode == 0);
  DrawFigures(Mode == 0);
  if (NpcsShown()) DrawNpcs(Mode == 0);
}

// Writes each label twice, the dark copy one pixel down and right and first, so that the white one
// lies on its shadow.
void TZo_ZoomMap::DrawMarkerLabels() {
  for (const Mark& m : Marks) {
    if (m.Kind == 16 || m.Kind == 17 || m.Label.empty()) continue;
    const int x = Left + kInnerLeft + R(m.CellX / HScale) - 10;
    const int y = Top + kInnerTop + R(m.CellY / VScale) - 10;
    Ui_TextArgs args;
    args.keyed = true;
    args.x = x + 1, args.y = y + 1, args.textColor = kDarkGrey;
    Ui_TextOut(0, args, m.Label);
    args.x = x, args.y = y, args.textColor = kWhite;
    Ui_TextOut(0, args, m.Label);
  }
}

void TZo_ZoomMap::DrawTargets(bool whole) {
  // The blink is stepped only when there is a target to draw, and in its off phase nothing is
  // drawn.
  if (QuestTargets.empty() || !BlinkStep(TargetBlink, TargetBlinkTime)) return;
  for (const QuestTarget& t : QuestTargets) {
    int x = 0, y = 0;
    if (whole) {
      const auto w = WholePoint(t.X, t.Y);
      x = w[0];
      y = w[1];
    } else {
      const auto z = ZoomedPoint(t.X, t.Y);
      x = Left + kInnerLeft + z[0];
      y = Top + kInnerTop + z[1];
      // Unlike the whole view, the zoomed one shows only part of the map, so a target outside the
      // window is skipped and not written over the screen around it.
      if (x < Left + kInnerLeft || y < Top + kInnerTop || x > Left + Width - 21 || y > Top + Height - 12) continue;
    }
    Ui_TextArgs args;
    args.keyed = true;
    args.style = 1;  // bold
    args.x = x - 6, args.y = y - 14, args.textColor = kRed;
    Ui_TextOut(2, args, "x");
  }
}

// Paints the characters in layers, so one that fits several is drawn several times and the last
// layer wins. The helper place gives a screen point, or nothing for a character outside the zoomed
// window; the own character is exempt from that test, since the view follows it.
void TZo_ZoomMap::DrawFigures(bool whole) {
  if (!g_ManManager || (whole && (HScale <= 0 || VScale <= 0))) return;
  const auto place = [&](const Tcs_Man& man, bool own) -> std::optional<std::array<int, 2>> {
    if (whole) return WholePoint(man.X, man.Y, own);
    const auto z = ZoomedPoint(man.X, man.Y);
    if (!own && (z[0] < 0 || z[1] < 0 || z[0] > Width - 26 || z[1] > Height - 8)) return std::nullopt;
    return std::array<int, 2>{Left + kInnerLeft + z[0], Top + kInnerTop + z[1]};
  };
  const auto arrow = [&](const Tcs_Man& man, int size, std::uint16_t fill, std::uint16_t outline) {
    if (const auto p = place(man, false)) Overview_FillTriangle(MakeArrow((*p)[0], (*p)[1], man.GetDirection(), size), fill, outline);
  };
  const auto everyMan = [](auto&& each) {
    // Slots below HighWater may be empty, hence the test for null.
    for (int i = 0; i < g_ManManager->HighWater; ++i)
      if (const Tcs_Man* man = g_ManManager->GetMan(i)) each(*man);
  };
  // 1. The sides of a team tournament, while the own character fights in one.
  const std::uint8_t ownSide = g_Role ? g_Role->ContestSides[1] : 0, otherSide = g_Role ? g_Role->ContestSides[2] : 0;
  if (ownSide != 0)
    everyMan([&](const Tcs_Man& man) {
      if (!man.InContest) return;
      if (man.ContestTeam == ownSide) arrow(man, 2, kRed, kRed);
      else if (man.ContestTeam == otherSide) arrow(man, 2, kBlue, kWhite);
      else arrow(man, 2, kBlue, kOutlineBlack);
    });
  // 2.-3. The two contest maps: blue, outlined black for the marked side.
  if (ContestA) everyMan([&](const Tcs_Man& man) { arrow(man, 2, kBlue, man.EventFlagA ? kOutlineBlack : kWhite); });
  if (ContestB) everyMan([&](const Tcs_Man& man) { arrow(man, 2, kBlue, man.EventFlagB ? kOutlineBlack : kWhite); });
  // 4.-5. The team's members on the map, then the own character.
  for (std::size_t i = 1; i < TeamMembers.size(); ++i)
    if (const Tcs_Man* man = g_ManManager->ManById(TeamMembers[i])) arrow(*man, 2, whole ? kLightBlue : kRed, whole ? kLightBlue : kYellow);
  if (const Tcs_Man* own = g_ManManager->GetOwnMan())
    if (const auto p = place(*own, true)) Overview_FillTriangle(MakeArrow((*p)[0], (*p)[1], own->GetDirection(), whole ? 3 : 4), kRed, kYellow);
  // 6. The dead (blinking, whole map only), the marked, those of ill fame and those held in a pose.
  const bool phase = whole && BlinkStep(DeadBlink, DeadBlinkTime);
  // The first condition that fits decides the sign. A character in state 16 gets the blinking
  // square in the whole view only; in the zoomed view it goes on to the remaining tests and may be
  // drawn as marked, red or yellow.
  everyMan([&](const Tcs_Man& man) {
    const bool own = man.IsOwn();
    const auto p = place(man, own);
    if (!p) return;
    const int x = (*p)[0], y = (*p)[1];
    // The own character's pose is kept by the own character's record.
    const bool pose = own ? g_Role && g_Role->Offender : man.Offender != 0;
    const auto mark = [&](int size, std::uint16_t colour) {
      Overview_FillTriangle(MakeArrow(x, y, man.GetDirection(), size), colour, colour);
    };
    if (whole && man.State == 16) Overview_FillRect(x - 3, y - 3, x + 3, y + 3, phase ? kGreen : kOrange, kBlue);
    else if (man.MountMark) Overview_FillRect(x - (whole ? 2 : 3), y - (whole ? 2 : 3), x + (whole ? 2 : 3), y + (whole ? 2 : 3), kOrange, kRed);
    else if (man.NameClass < 4) mark(whole ? 2 : 3, kRed);
    else if (pose) mark(whole ? 2 : 3, kYellow);
  });
  // 7. The numbers of the team's members.
  for (std::size_t n = 1; n < TeamMembers.size(); ++n) {
    const Tcs_Man* man = g_ManManager->ManById(TeamMembers[n]);
    if (!man) continue;
    // The index in TeamMembers serves as the number, and drawing it last keeps it readable above
    // the arrows.
    if (const auto p = place(*man, false)) Ui_DrawPic(Ui_DigitPicture(17, 0, std::to_string(n)), (*p)[0] - 3, (*p)[1] - 12, true, 31);
  }
}

// Effects count from 1, so effect 2 reads skillActive[1]; a number outside the list counts as off.
// When g_Role is null, own is null too, so the test below returns before g_Role is used.
bool TZo_ZoomMap::SteedEffectOn(int n) {
  const Tcs_Man* own = g_Role && g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // The steed out beside the own character on this map, or ridden.
  if (!own || (!own->WarSteed && g_Role->Riding != 3)) return false;
  return n >= 1 && n <= static_cast<int>(g_Role->Steed.skillActive.size()) && g_Role->Steed.skillActive[static_cast<std::size_t>(n - 1)] != 0;
}

bool TZo_ZoomMap::NpcsShown() const { return SteedEffectOn(2) && !(MapNumber >= 1 && MapNumber <= 11); }

// NPCs get the smallest arrow, size 1. In the zoomed view those outside the window are left out,
// as for the characters.
void TZo_ZoomMap::DrawNpcs(bool whole) {
  if (!g_NpcManager || (whole && (HScale <= 0 || VScale <= 0))) return;
  for (int i = 0; i < g_NpcManager->HighWater; ++i) {
    const Tcs_Npc* npc = g_NpcManager->GetNpc(i);
    if (!npc) continue;
    int x = 0, y = 0;
    if (whole) {
      const auto p = WholePoint(npc->X, npc->Y);
      x = p[0], y = p[1];
    } else {
      const auto z = ZoomedPoint(npc->X, npc->Y);
      if (z[0] < 0 || z[1] < 0 || z[0] > Width - 26 || z[1] > Height - 8) continue;
      x = Left + kInnerLeft + z[0], y = Top + kInnerTop + z[1];
    }
    Overview_FillTriangle(MakeArrow(x, y, npc->GetDirection(), 1), kOrange, whole ? kYellow : kWhite);
  }
}

void TZo_ZoomMap::DrawContestArrows() {
  struct Exit {
    int x, y, direction;
  };
  static constexpr Exit kNorth{100, 16, 0}, kSouth{100, 127, 4}, kWest{26, 71, 6}, kEast{174, 71, 2};
  // The place within the run of five picks the exits: 4647 and 5109 are step 0 with all four, 5111
  // is step 2 with the east exit, 4650 is step 3 with the north one. Each direction is the one
  // MakeArrow expects, 0 up, 2 right, 4 down, 6 left.
  const int step = MapNumber >= 5109 ? MapNumber - 5109 : MapNumber - 4647;
  std::vector<Exit> exits;
  switch (step) {
    case 0: exits = {kNorth, kSouth, kWest, kEast}; break;
    case 1: exits = {kSouth}; break;
    case 2: exits = {kEast}; break;
    case 3: exits = {kNorth}; break;
    case 4: exits = {kWest}; break;
    default: return;
  }
  for (const Exit& e : exits) Overview_FillTriangle(MakeArrow(Left + e.x, Top + e.y, e.direction, 3), kGreen, kGreen);
}

// Replaces the former list. Each Msg_ReadWord takes the next word of the payload, so the four
// reads below must keep the order of the message. An id unknown to the general table leaves the
// name empty. A count of 0 empties the list, but the prompt line and the window still appear.
void TZo_ZoomMap::SetGenerals(std::string payload) {
  const std::uint16_t n = Msg_ReadWord(payload);
  // Fields the message does not hold read as 0.
  Generals.assign(n, General{});
  for (General& g : Generals) {
    g.Id = Msg_ReadWord(payload);
    g.Value = Msg_ReadWord(payload);
    g.X = Msg_ReadWord(payload);
    g.Y = Msg_ReadWord(payload);
    if (GenNpc_FindById(g.Id) >= 0) g.Name = Big5_Cut(GenNpc_Name(g.Id), 10);
  }
  // 城內有 n 名武將 / 城內沒有武將
  if (n > 0) PromptLine_Show("\xAB\xB0\xA4\xBA\xA6\xB3 " + std::to_string(n) + " \xA6W\xAAZ\xB1N", 0);
  else PromptLine_Show("\xAB\xB0\xA4\xBA\xA8S\xA6\xB3\xAAZ\xB1N", 0);
  // Stays set until the next BuildTerrainPicture, which also empties the list. The window is shown
  // without asking CanShow.
  GeneralsShown = true;
  SetVisible(true);
}

// The whole view has room only for a question mark at each general; the zoomed view writes the
// name in brackets and skips generals outside the window.
void TZo_ZoomMap::DrawGenerals(bool whole) {
  if (Generals.empty() || !GeneralsShown || (whole && (HScale <= 0 || VScale <= 0))) return;
  for (const General& g : Generals) {
    Ui_TextArgs args;
    args.keyed = true;
    if (whole) {
      const auto p = WholePoint(g.X, g.Y);
      args.style = 1;
      args.x = p[0] - 5, args.y = p[1] - 6, args.textColor = kDarkGrey;
      Ui_TextOut(0, args, "?");
      args.x = p[0] - 6, args.y = p[1] - 7, args.textColor = kYellow;
      Ui_TextOut(0, args, "?");
      continue;
    }
    const auto z = ZoomedPoint(g.X, g.Y);
    const int x = Left + kInnerLeft + z[0], y = Top + kInnerTop + z[1];
    if (x < Left + kInnerLeft || y < Top + kInnerTop || x > Left + Width - 21 || y > Top + Height - 12) continue;
    const std::string label = "[" + g.Name + "]";
    args.x = x - 19, args.y = y - 11, args.textColor = kDarkGrey;
    Ui_TextOut(0, args, label);
    args.x = x - 20, args.y = y - 12, args.textColor = kWhite;
    Ui_TextOut(0, args, label);
  }
}

// The side strips fold the window and the picture switches between whole and zoomed. Folding at
// the right strip passes Left + 178, and unfolding from there subtracts 178 again: a window at 100
// folds to 278 and returns to 100. Clicks between the strips but above or below the picture do
// nothing.
void TZo_ZoomMap::DoRightButtonDown(int, int x, int y) {
  if (x < Left || y < Top) return;
  const int dx = x - Left, dy = y - Top;
  if (Folded) {
    Expand(dx < 13 ? Left : Left - 178);
  } else if (dx < 13) {
    Collapse(Left);
  } else if (dx > 187) {
    Collapse(Left + 178);
  } else if (dy >= 5 && dy <= 138) {
    Mode = Mode == 0 ? 1 : 0;
  }
}

}  // namespace qel
