/*
 * Reduces the current map to a small 16-bit picture of its walk grid, event areas and map items,
 * and moves member dots over it. SetMap must come first, because the scale it stores divides the
 * later coordinates; ResetForMap then sizes the picture and runs Build. Build paints the terrain,
 * blackens a checkerboard and only then adds dots and marks, since PaintLit leaves black pixels
 * alone and Draw skips them to stay see-through. CanShowMap decides separately, from level and
 * bag, whether a map may be shown.
 */
#include "maps/small_map.h"

#include <cmath>

#include "events/event_manager.h"
#include "maps/map_levels.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "nation/scene_rules.h"
#include "render/walk_grid.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {

namespace {

// 官 客 藥 武 塾 兵 望 木 鐵 錢 拍 馬 驛 賭 監 (kinds 1..15)
constexpr const char* kFacilities1[15] = {"\xA9x", "\xAB\xC8", "\xC3\xC4", "\xAAZ", "\xB9\xD1", "\xA7L", "\xB1\xE6", "\xA4\xEC",
                                          "\xC5K", "\xBF\xFA", "\xA9\xE7", "\xB0\xA8", "\xC5\xE6", "\xBD\xE4", "\xBA\xCA"};
// 廟 廚 市 研 工 糧 婚 武 擂 牲 墾 鞏 救 營 商 礦 械 技 腹 軍 (kinds 19..38)
constexpr const char* kFacilities19[20] = {"\xBCq", "\xBCp", "\xA5\xAB", "\xAC\xE3", "\xA4u", "\xC2\xB3", "\xB1""B",
                                           "\xAAZ", "\xBE\xDD", "\xAC\xB9", "\xBE\xC1", "\xBE""d", "\xB1\xCF", "\xC0\xE7",
                                           "\xB0\xD3", "\xC4q", "\xB1\xF1", "\xA7\xDE", "\xB8\xA1", "\xADx"};

// Kinds 16 to 18 fall between the two tables and give null, as do kinds outside 1 to 38. Some
// literals above are split in two because the B or d that follows would otherwise be read as part
// of the hex escape.
const char* FacilityText(int kind) {
  if (kind >= 1 && kind <= 15) return kFacilities1[kind - 1];
  if (kind >= 19 && kind <= 38) return kFacilities19[kind - 19];
  return nullptr;
}

int SmallMapOwnMap() { return g_Role ? static_cast<int>(g_Role->MapNo) : 0; }

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Whether a character above the staff numbers sees the facility of an area kind at a map level.
bool FacilityShown(int kind, int level) {
  // Each level adds kinds to those of the level below: kind 3 is hidden at level 1 and shown from
  // 2, kind 5 from 3, and kinds 6 to 8 only past 3.
  switch (level) {
    case 0: return false;
    case 1: return kind == 1 || kind == 2 || kind == 10 || kind == 11 || kind >= 21;
    case 2: return InRange(kind, 1, 4) || InRange(kind, 9, 13) || kind >= 20;
    case 3: return InRange(kind, 1, 5) || InRange(kind, 9, 15) || kind >= 20;
    default: return true;
  }
}

const std::vector<Tok_EventRegion>* Areas() { return g_EventManager ? &g_EventManager->Regions(1) : nullptr; }

}  // namespace

void TB_SmallMap::SetMap(std::uint16_t map, std::int32_t width, std::int32_t height) {
  // A map reaches no further than its walk grid: a larger side read from a damaged map file would
  // only add plain ground to the picture, millions of pixels painted at every load.
  MapWidth = static_cast<std::uint16_t>(std::clamp(width, 0, kMaxMapSide));
  MapHeight = static_cast<std::uint16_t>(std::clamp(height, 0, kMaxMapSide));
  // In the general case the + 1 keeps the scale at 1 or more, even for height 0, and the picture's
  // height at 250 or less: height 3200 gives 12 + 1 = 13, and 3200 / 13 rounds to 246.
  if (map == 4504) Scale = MapHeight / 400 + 1;
  else if (map == 4616) Scale = MapWidth / 800 + 1;
  else Scale = MapHeight / 250 + 1;
}

void TB_SmallMap::ResizeSurface() {
  if (Scale <= 0) return;
  const auto rounded = [this](int v) { return static_cast<int>(std::nearbyint(static_cast<double>(v) / Scale)); };
  const int w = rounded(MapWidth), h = rounded(MapHeight);
  if (w != Picture.Width || h != Picture.Height) Picture.Resize(w, h);
}

void TB_SmallMap::ResetForMap() {
  ResizeSurface();
  Members.clear();
  // The own character must be entry 0, since Build cuts the list down to its first entry before
  // adding the team.
  if (g_Role) Members.push_back(Tracked{g_ManManager ? g_ManManager->FindManById(g_Role->CharNo) : -1, g_Role->CharNo, {g_Role->PosX, g_Role->PosY}});
  Build();
  if (!CanShowMap()) Shown = false;
}

void TB_SmallMap::Build() {
  if (Scale == 0 || (g_DXDraw && !g_DXDraw->CanDraw())) return;
  try {
    Members.resize(std::min<std::size_t>(Members.size(), 1));
    if (Members.empty() && g_Role) Members.push_back(Tracked{-1, g_Role->CharNo, {g_Role->PosX, g_Role->PosY}});
    if (g_Team)
      for (int i = 0; i < g_Team->MemberCount && i < 6; ++i)
        if (const Tse_TeamMember* m = g_Team->Members[static_cast<std::size_t>(i)]) TrackMember(static_cast<std::uint32_t>(m->Number));
    PaintTerrain();
    Darken();
    PaintAreaDots();
    MapItems.clear();
    if (g_Role)
      for (const TBagSlotRec& slot : g_Role->Bag)
        if (Bag_IsMapItem(slot) && slot.Effects[0].Value == SmallMapOwnMap()) {
          // For a map item, effect 0 holds the map number and effects 1 and 2 the marked point in
          // map pixels.
          MapItems.push_back(slot.ItemId);
          PaintItemMark(slot.Effects[1].Value, slot.Effects[2].Value);
        }
    CollectFacilityLabels();
    X = 780 - Picture.Width;
    Y = 460 - Picture.Height;
  } catch (const std::exception&) {
    // A build that fails ends quietly; the picture keeps what it had.
  }
}

void TB_SmallMap::TrackMember(std::uint32_t number) {
  // Slots are looked up again before the early returns, so even a number that is then rejected
  // refreshes the whole list.
  for (Tracked& t : Members) t.Slot = g_ManManager ? g_ManManager->FindManById(t.Number) : -1;
  if (g_Role && number == g_Role->CharNo) return;
  if (!g_Team || g_Team->IndexOfMember(static_cast<std::int32_t>(number)) < 0) return;
  for (const Tracked& t : Members)
    if (t.Number == number) return;
  const int slot = g_ManManager ? g_ManManager->FindManById(number) : -1;
  if (slot < 0) return;
  Tracked t{slot, number, {}};
  t.Last = PositionOf(t);
  Members.push_back(t);
}

std::uint16_t TB_SmallMap::TerrainAt(int column, int row) const {
  // Goes from picture pixel to map pixel to 16-pixel cell: at scale 13, column 100 is map pixel
  // 1300, and 1300 / 16 = 81.25 gives cell 81. Points beyond the grid count as ground, as does
  // everything when there is no grid.
  const auto cx = static_cast<std::int64_t>(static_cast<double>(column) * Scale / 16);
  const auto cy = static_cast<std::int64_t>(static_cast<double>(row) * Scale / 16);
  const bool blocked = g_WalkGrid && cx >= 0 && cy >= 0 && cx < WalkGrid::kCells && cy < WalkGrid::kCells &&
                       g_WalkGrid->At(static_cast<int>(cx), static_cast<int>(cy)) == 1;
  return blocked ? BlockedColour : GroundColour;
}

void TB_SmallMap::PaintTerrain() {
  for (int row = 0; row < Picture.Height; ++row)
    for (int column = 0; column < Picture.Width; ++column) Picture.At(column, row) = TerrainAt(column, row);
}

void TB_SmallMap::Darken() {
  // Row 0 blackens columns 1, 3, 5 and row 1 columns 0, 2, 4, so the pixels whose column + row is
  // odd go black.
  for (int row = 0; row < Picture.Height; ++row)
    for (int column = (row + 1) % 2; column < Picture.Width; column += 2) Picture.At(column, row) = 0;
}

// The colour must not be 0: the pixel would turn black and later calls would skip it until the
// terrain is painted again.
void TB_SmallMap::PaintLit(int x, int y, std::uint16_t colour) {
  if (x < 0 || y < 0 || x >= Picture.Width || y >= Picture.Height || Picture.At(x, y) == 0) return;
  Picture.At(x, y) = colour;
}

TB_SmallMap::Point TB_SmallMap::ScaledRound(std::int32_t x, std::int32_t y) const {
  if (Scale == 0) return {};
  return {static_cast<std::int32_t>(std::nearbyint(static_cast<double>(x) / Scale)),
          static_cast<std::int32_t>(std::nearbyint(static_cast<double>(y) / Scale))};
}

void TB_SmallMap::PaintAreaDots() {
  const auto* areas = Areas();
  if (!areas) return;
  const int map = SmallMapOwnMap();
  const bool everything = OwnIsStaff() || map == 1900 || map == 2600 || map == 2900 || OwnBagHolds(65001);
  for (std::size_t i = 1; i < areas->size(); ++i) {
    const Tok_EventRegion& a = (*areas)[i];
    const int kind = a.value1 & 0xFFFF;
    if (a.map != map || !(kind == 16 || kind == 17 || kind == 18 || kind >= 21)) continue;
    if (!Nation_CanEnterScene(a.value2, true)) continue;
    if (!everything && OwnMapLevel() < 4 && (kind == 16 || kind == 18)) continue;
    if (kind == 16) AreaColour = 31;
    else if (kind == 17) AreaColour = 0xFFE0;
    else if (kind == 18) AreaColour = 0xFD55;
    const Point c = ScaledRound((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
    for (int dy = -AreaRadius; dy <= AreaRadius; ++dy)
      for (int dx = -AreaRadius; dx <= AreaRadius; ++dx)
        if (dx * dx + dy * dy <= AreaRadius * AreaRadius) PaintLit(c.X + dx, c.Y + dy, AreaColour);
  }
}

// Joins two diagonal bands, around x = y and x + y = 11: (0, 9) belongs because |9 - 11| = 2,
// while (5, 0) misses them by 5 and 6. One condition for both keeps the crossing from being added
// twice.
std::vector<TB_SmallMap::Point> TB_SmallMap::MakeMarkShape() {
  std::vector<Point> shape;
  for (int y = 0; y <= 11; ++y)
    for (int x = 0; x <= 11; ++x)
      if (std::abs(x - y) <= 2 || std::abs(x + y - 11) <= 2) shape.push_back({x, y});
  return shape;
}

void TB_SmallMap::PaintItemMark(std::int32_t x, std::int32_t y) {
  const Point c = ScaledRound(x, y);
  for (const Point& p : MakeMarkShape()) PaintLit(c.X + p.X - 6, c.Y + p.Y - 6, MarkColour);
}

void TB_SmallMap::CollectFacilityLabels() {
  // Cleared before the area list is checked, so labels of the previous map do not stay when there
  // is no list.
  Labels.clear();
  const auto* areas = Areas();
  if (!areas) return;
  const int map = SmallMapOwnMap();
  const bool everything = OwnIsStaff() || map == 1900 || map == 2600 || map == 2900 || map % 100 == 48 || OwnBagHolds(65001);
  for (std::size_t i = 1; i < areas->size(); ++i) {
    const Tok_EventRegion& a = (*areas)[i];
    const int kind = a.value1 & 0xFFFF;
    if (a.map != map || kind == 0) continue;
    if (!everything && !FacilityShown(kind, OwnMapLevel())) continue;
    const char* text = FacilityText(kind);
    if (!text || !Nation_CanEnterScene(a.value2, true)) continue;
    Labels.push_back(Label{ScaledRound((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2), text});
  }
}

// The own position comes straight from the role and the others from the men table; a member whose
// man is not found keeps the last point, so the dot stays where it was.
TB_SmallMap::Point TB_SmallMap::PositionOf(const Tracked& t) const {
  if (g_Role && t.Number == g_Role->CharNo) return {g_Role->PosX, g_Role->PosY};
  const Tcs_Man* man = g_ManManager ? g_ManManager->GetMan(t.Slot) : nullptr;
  return man ? Point{man->X, man->Y} : t.Last;
}

void TB_SmallMap::PaintMembers() {
  if (Scale == 0) return;
  for (Tracked& t : Members) {
    if (t.Slot < 0) {
      t.Slot = g_ManManager ? g_ManManager->FindManById(t.Number) : -1;
      continue;
    }
    // The old square must be refilled with terrain before Last is overwritten, as Last is the
    // record of where the dot was. MemberHalf 2 makes it 5 x 5.
    const Point old = ScaledRound(t.Last.X, t.Last.Y);
    for (int dy = -MemberHalf; dy <= MemberHalf; ++dy)
      for (int dx = -MemberHalf; dx <= MemberHalf; ++dx) PaintLit(old.X + dx, old.Y + dy, TerrainAt(old.X + dx, old.Y + dy));
    t.Last = PositionOf(t);
    const Point now = ScaledRound(t.Last.X, t.Last.Y);
    for (int dy = -MemberHalf; dy <= MemberHalf; ++dy)
      for (int dx = -MemberHalf; dx <= MemberHalf; ++dx) PaintLit(now.X + dx, now.Y + dy, MemberColour);
  }
}

void TB_SmallMap::Draw(TDirectDrawSurface& back) {
  PaintMembers();
  TDDSurfaceLock lock;
  if (back.Lock(lock)) {
    for (int row = 0; row < Picture.Height; ++row) {
      const int sy = Y + row;
      if (sy < 0 || sy >= lock.Height) continue;
      // Pitch counts bytes, so the row offset is added to a byte pointer before the cast to 16-bit
      // pixels.
      auto* line = reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(lock.Bits) + static_cast<std::ptrdiff_t>(sy) * lock.Pitch);
      for (int column = 0; column < Picture.Width; ++column) {
        const int sx = X + column;
        const std::uint16_t c = Picture.At(column, row);
        if (c != 0 && sx >= 0 && sx < lock.Width) line[sx] = c;
      }
    }
    back.Unlock();
  }
  // Labels hold picture pixels, so the screen origin is added here; they are drawn after the
  // unlock, and also when the lock failed.
  for (const Label& l : Labels) {
    Ui_TextArgs args;
    args.x = l.At.X + X - 5;
    args.y = l.At.Y + Y - 5;
    args.keyed = true;
    args.textColor = 0x07FF;
    Ui_TextOut(0, args, l.Text);
  }
}

bool TB_SmallMap::CanShowMap() {
  if (!g_Role) return false;
  if (OwnIsStaff()) return true;
  const int map = SmallMapOwnMap(), sub = map % 100;
  if (map < 100 || InRange(sub, 1, 21) || sub == 24 || InRange(sub, 30, 37) || InRange(sub, 41, 47) || InRange(sub, 61, 69)) return false;
  const int level = OwnMapLevel();
  // Sub-number 55 opens at level 2 without any item, but at level 1 it goes on to the bag tests.
  if ((level == 1 && InRange(sub, 51, 53)) || (level == 2 && InRange(sub, 51, 56)) || (level == 3 && InRange(sub, 51, 58)) ||
      (level >= 4 && InRange(sub, 51, 60)))
    return true;
  // An empty bag refuses here whatever the level, so the level test in the last line counts only
  // when something is carried.
  if (g_Role->BagCount == 0) return false;
  if (sub >= 50) return OwnBagOpensMap(map);
  return level != 0 || OwnBagHolds(26030) || OwnBagHolds(65001);
}

void SmallMap_ReleaseSurface() {
  if (g_SmallMap) g_SmallMap->Picture = TOverviewPic{};
}

void SmallMap_RebuildSurface() {
  if (!g_SmallMap) return;
  TB_SmallMap& s = *g_SmallMap;
  // Emptying the picture makes ResizeSurface see a different size and allocate afresh; with an
  // unchanged size it would otherwise keep the old pixels.
  s.Picture = TOverviewPic{};
  s.Scale = s.MapWidth / 250 + 1;
  s.ResizeSurface();
  if (TB_SmallMap::CanShowMap()) s.Build();
}

}  // namespace qel
