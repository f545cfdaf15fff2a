/*
 * Draws the small overview window of the map and turns mouse actions on it into window moves,
 * folding or view moves. BuildFromGrid has to run first: it makes the blurred terrain picture and
 * sets HScale and VScale, by which units, target marks and the view frame are placed. Update then
 * runs once per pass, moves a dragged window and calls Draw, which layers frame, terrain, units,
 * marks and view outline in that order. The Overview functions paint straight onto the locked back
 * surface and share its clipping.
 */
#include "maps/q_map.h"

#include <algorithm>
#include <cmath>

#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "common/game_clock.h"
#include "render/map_view.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "war/war_unit.h"

namespace qel {

namespace {

// Keeps the top 5, 6 and 5 bits of red, green and blue: 0xBEB464 gives 23, 45 and 12, packed as
// 0xBDAC.
constexpr std::uint16_t Rgb565(std::uint32_t rgb) {
  return static_cast<std::uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
}

// The quick map's colours: ground, grid values 1..5, 6..19.
constexpr std::array<std::uint32_t, 7> kQuickColours = {0xBEB464, 0x323232, 0x969696, 0x50B450, 0x5050B4, 0x96781E, 0x646464};

// The screen's back surface, locked for one drawing step.
class ScreenLock {
 public:
  // With no surface, or when the lock fails, surface_ stays null: the object then tests false, Set
  // does nothing and the destructor has nothing to unlock.
  ScreenLock() {
    if (!g_DXDraw || !g_DXDraw->Surface().Exists()) return;
    surface_ = &g_DXDraw->Surface();
    if (!surface_->Lock(lock_)) surface_ = nullptr;
  }
  ~ScreenLock() {
    if (surface_) surface_->Unlock();
  }
  void Set(int x, int y, std::uint16_t c) {
    if (!surface_ || x < 0 || y < 0 || x >= std::min(lock_.Width, 800) || y >= std::min(lock_.Height, 600)) return;
    // Pitch counts bytes, so the row is found on a byte pointer before x counts 16-bit pixels.
    reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(lock_.Bits) + static_cast<std::ptrdiff_t>(y) * lock_.Pitch)[x] = c;
  }
  explicit operator bool() const { return surface_ != nullptr; }

 private:
  TDirectDrawSurface* surface_ = nullptr;
  TDDSurfaceLock lock_;
};

// Every point inside a triangle (its edges included).
template <class Visit>
void ForEachTrianglePoint(const std::array<std::array<int, 2>, 3>& p, Visit visit) {
  const int minY = std::min({p[0][1], p[1][1], p[2][1]}), maxY = std::max({p[0][1], p[1][1], p[2][1]});
  const int minX = std::min({p[0][0], p[1][0], p[2][0]}), maxX = std::max({p[0][0], p[1][0], p[2][0]});
  // The sign tells on which side of the line from a to b the point lies, and 0 means on it.
  const auto edge = [](const std::array<int, 2>& a, const std::array<int, 2>& b, int x, int y) {
    return static_cast<std::int64_t>(b[0] - a[0]) * (y - a[1]) - static_cast<std::int64_t>(b[1] - a[1]) * (x - a[0]);
  };
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      const std::int64_t e0 = edge(p[0], p[1], x, y), e1 = edge(p[1], p[2], x, y), e2 = edge(p[2], p[0], x, y);
      // Accepting all signs up or all down makes the corner order unimportant. For (0,0), (4,0),
      // (0,4) the point (1,1) gives 4, 8, 4 and is inside; (3,3) gives 12, -8, 12 and is not.
      if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) visit(x, y);
    }
}

}  // namespace

void TOverviewPic::Resize(int w, int h, std::uint16_t fill) {
  Width = std::max(w, 0);
  Height = std::max(h, 0);
  Pixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), fill);
}

// The right and bottom bounds are not painted, unlike in Overview_FillRect, and the area is
// clipped to the picture.
void TOverviewPic::FillRect(int x0, int y0, int x1, int y1, std::uint16_t c) {
  for (int y = std::max(y0, 0); y < std::min(y1, Height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, Width); ++x) At(x, y) = c;
}

// Takes the nearest source pixel at or before each target place: from 400 to 174 pixels, x = 87
// reads 87 * 400 / 174 = 200. The last target pixel still falls inside the source.
void TOverviewPic::StretchOnto(TOverviewPic& target) const {
  if (Width <= 0 || Height <= 0) return;
  for (int y = 0; y < target.Height; ++y)
    for (int x = 0; x < target.Width; ++x)
      target.At(x, y) = At(static_cast<int>(static_cast<std::int64_t>(x) * Width / target.Width),
                           static_cast<int>(static_cast<std::int64_t>(y) * Height / target.Height));
}

TOverviewPic Overview_TerrainOfGrid(std::span<const std::uint8_t> grid, int cols, int rows,
                                    const std::array<std::uint32_t, 7>& colours, int radius) {
  TOverviewPic pic;
  pic.Resize(cols, rows);
  if (cols <= 0 || rows <= 0) return pic;
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), colours[0]);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Rows of the walk grid are 1200 cells apart however narrow the map is, while rgb is packed
      // to cols.
      const std::size_t at = static_cast<std::size_t>(r) * 1200 + static_cast<std::size_t>(c);
      if (at >= grid.size()) continue;
      // Values 0, those above 19 and bytes from 128 up, which turn negative here, keep the ground
      // colour.
      const auto v = static_cast<std::int8_t>(grid[at]);
      if (v >= 1 && v <= 5) rgb[static_cast<std::size_t>(r * cols + c)] = colours[static_cast<std::size_t>(v)];
      else if (v >= 6 && v <= 19) rgb[static_cast<std::size_t>(r * cols + c)] = colours[6];
    }
  // The blur: the mean of each channel over the square, clipped at the edges.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Averaging 8-bit channels before packing keeps the precision that 565 would lose. With
      // radius 3 an inner cell averages 49 cells and a corner cell 16; the cell itself always
      // counts, so n is not 0.
      std::uint32_t sum[3] = {}, n = 0;
      for (int y = std::max(r - radius, 0); y <= std::min(r + radius, rows - 1); ++y)
        for (int x = std::max(c - radius, 0); x <= std::min(c + radius, cols - 1); ++x) {
          const std::uint32_t v = rgb[static_cast<std::size_t>(y * cols + x)];
          sum[0] += v >> 16 & 0xFF, sum[1] += v >> 8 & 0xFF, sum[2] += v & 0xFF, ++n;
        }
      pic.At(c, r) = Rgb565((sum[0] / n) << 16 | (sum[1] / n) << 8 | sum[2] / n);
    }
  return pic;
}

void Overview_FillRect(int x0, int y0, int x1, int y1, std::uint16_t fill, std::uint16_t outline) {
  ScreenLock screen;
  if (!screen) return;
  // Both end columns and rows are included: x0 = 0 and x1 = 3 paint four pixels across.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) screen.Set(x, y, (x == x0 || x == x1 || y == y0 || y == y1) ? outline : fill);
}

void Overview_FillTriangle(const std::array<std::array<int, 2>, 3>& p, std::uint16_t fill, std::uint16_t outline) {
  ScreenLock screen;
  if (!screen) return;
  ForEachTrianglePoint(p, [&](int x, int y) { screen.Set(x, y, fill); });
  for (int i = 0; i < 3; ++i) {
    const auto& a = p[static_cast<std::size_t>(i)];
    const auto& b = p[static_cast<std::size_t>((i + 1) % 3)];
    // One step per pixel along the longer axis leaves no gaps; the least value 1 avoids a division
    // by zero when two corners coincide. From (0,0) to (6,3) there are 6 steps, and step 4 lands
    // on (4,2).
    const int steps = std::max({std::abs(b[0] - a[0]), std::abs(b[1] - a[1]), 1});
    for (int s = 0; s <= steps; ++s) screen.Set(a[0] + (b[0] - a[0]) * s / steps, a[1] + (b[1] - a[1]) * s / steps, outline);
  }
}

void TOverviewPic::FillTriangle(const std::array<std::array<int, 2>, 3>& p, std::uint16_t c) {
  ForEachTrianglePoint(p, [&](int x, int y) { Set(x, y, c); });
}

void Overview_PutMasked(const TOverviewPic& pic, int sx, int sy, int sw, int sh, int x, int y, int seeThroughParity) {
  ScreenLock screen;
  if (!screen) return;
  for (int r = 0; r < sh; ++r)
    for (int c = 0; c < sw; ++c) {
      // Parity 0 leaves out points with an even r + c, parity 1 the odd ones. It is counted from
      // the corner of the copied area, so the pattern moves along with the window.
      if ((r + c) % 2 == seeThroughParity) continue;
      const int px = sx + c, py = sy + r;
      if (px < 0 || py < 0 || px >= pic.Width || py >= pic.Height) continue;
      screen.Set(x + c, y + r, pic.At(px, py));
    }
}

TZo_QMap::TZo_QMap() {
  SetWidth(200);
  SetHeight(143);
  Left = 600;
  Top = 0;
  framePic_ = Ui_FindPicId("platoonForm2");
  Reduced.Resize(kInnerWidth, kInnerHeight);
}

void TZo_QMap::RebuildPictures() { framePic_ = Ui_FindPicId("platoonForm2"); }

// Takes the form out of both handler lists and has the handler let go of it, without destroying it
// or clearing g_QMap.
void QMap_LetGo(TZo_QMap& map) {
  if (!g_MenuHandler) return;
  g_MenuHandler->RemoveOverlayForm(&map);
  g_MenuHandler->RemoveForm(&map);
  g_MenuHandler->LetGo(&map);
}

TZo_QMap::~TZo_QMap() {
  // The lists refer to the form by address, so it must leave them before its memory goes.
  if (g_MenuHandler) {
    g_MenuHandler->RemoveOverlayForm(this);
    g_MenuHandler->RemoveForm(this);
  }
  if (g_QMap == this) g_QMap = nullptr;
}

void TZo_QMap::BuildFromGrid(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> grid) {
  const int cols = static_cast<int>(width >> 4), rows = static_cast<int>(height >> 4);
  // A size outside the grid is ignored, and the previous terrain and scales stay in use.
  if (cols >= 1200 || rows >= 1200 || cols <= 0 || rows <= 0) return;
  // Map cells per overview pixel. A map of 5568 x 4320 pixels has 348 x 270 cells, so both scales
  // are 2.0; the 800 x 600 screen then measures 400 >> 4 = 25 by 300 >> 4 = 18 pixels.
  HScale = cols / 174.0;
  VScale = rows / 135.0;
  ViewWidth = static_cast<std::uint16_t>(static_cast<std::int64_t>(800 / HScale) >> 4);
  ViewHeight = static_cast<std::uint16_t>(static_cast<std::int64_t>(600 / VScale) >> 4);
  Terrain = Overview_TerrainOfGrid(grid, cols, rows, kQuickColours, 3);
  Terrain.StretchOnto(Reduced);
}

void TZo_QMap::DrawFrame() {
  if (Folded) {
    // Folded, the window shows just the first and last 11 columns of the frame picture side by
    // side, 22 pixels in all.
    Ui_DrawPicRect(framePic_, Left, Top, Twb_Rect{0, 0, 11, Height}, true, 31);
    Ui_DrawPicRect(framePic_, Left + 11, Top, Twb_Rect{189, 0, 200, Height}, true, 31);
    return;
  }
  // The terrain covers the frame's body inside the terrain area, and half of its pixels are
  // see-through: there the screen beneath shows, never the frame. So only the frame's rim around
  // the terrain area is drawn.
  constexpr int right = kInnerLeft + kInnerWidth, bottom = kInnerTop + kInnerHeight;
  Ui_DrawPicRect(framePic_, Left, Top, Twb_Rect{0, 0, Width, kInnerTop}, true, 31);
  Ui_DrawPicRect(framePic_, Left, Top + bottom, Twb_Rect{0, bottom, Width, Height}, true, 31);
  Ui_DrawPicRect(framePic_, Left, Top + kInnerTop, Twb_Rect{0, kInnerTop, kInnerLeft, bottom}, true, 31);
  Ui_DrawPicRect(framePic_, Left + right, Top + kInnerTop, Twb_Rect{right, kInnerTop, Width, bottom}, true, 31);
}

std::array<int, 2> TZo_QMap::UnitPoint(std::int32_t px, std::int32_t py) const {
  // Scales a map pixel, then divides by the 16 pixels of a cell: 3200 at scale 2.0 gives 100.
  // Narrowing to int keeps the low bits, so a small negative value stays negative, -20 becoming
  // -2.
  const auto shifted = [](double v) { return static_cast<int>(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)) >> 4); };
  return {Left + kInnerLeft + shifted(px / HScale), Top + kInnerTop + shifted(py / VScale)};
}

bool TZo_QMap::BlinkStep(bool& phase, std::uint32_t& stamp) {
  // The phase flips at most once per call, after more than 500 ticks, so the blink advances only
  // as often as the window is drawn.
  if (GameClock::Now() - stamp > 500) {
    stamp = GameClock::Now();
    phase = !phase;
  }
  return phase;
}

void TZo_QMap::DrawUnits() {
  // Stepped before the ShowUnits test, so the blink goes on while the units are hidden.
  const bool blink = BlinkStep(UnitBlink, UnitBlinkTime);
  if (ShowUnits && g_WarManManager)
    for (int n = 1; n <= Tcs_WarManManager::kSlots; ++n) {
      const Tcs_WarMan* army = g_WarManManager->Slot(n);
      if (!army) continue;
      for (const auto& unit : army->Units) {
        if (!unit || unit->TroopCount == 0) continue;
        const bool lit = unit->TimedOn;
        std::uint16_t colour = War_KindCamp(unit->KindByte) == 1 ? kRed : kBlue;
        if (lit) colour = blink ? kGreen : kOrange;
        const auto [px, py] = War_UnitPoint(*unit);
        const auto [x, y] = UnitPoint(px, py);
        const int half = lit ? 4 : 1;
        // An ordinary unit is a square of 3 pixels, one with TimedOn set a square of 7.
        Ui_FillRect(Twb_Rect{x - half, y - half, x + (lit ? 3 : 2), y + (lit ? 3 : 2)}, colour);
      }
    }
  if (!g_WarRole) return;
  // The own units come last, so their yellow squares of 4 pixels lie over the others.
  for (const auto& unit : g_WarRole->Units) {
    if (!unit) continue;
    const auto [px, py] = War_UnitPoint(*unit);
    const auto [x, y] = UnitPoint(px, py);
    Ui_FillRect(Twb_Rect{x - 2, y - 2, x + 2, y + 2}, kYellow);
  }
}

void TZo_QMap::DrawTargetMarks() {
  // The blink is stepped first, so it runs on even without a war controller; the marks are drawn
  // in one of its two phases.
  if (!BlinkStep(CrossBlink, CrossBlinkTime) || !g_WarCtrl) return;
  const int side = g_WarRole ? War_KindCamp(g_WarRole->Kind) : 0;
  for (int s = 1; s <= 2; ++s) {
    const Tcs_WarCtrl::Mark& t = g_WarCtrl->Marks[static_cast<std::size_t>(s - 1)];
    // Side 0, without a war role or with a camp of 0, sees both marks; camp 1 or 2 sees its own.
    if (!t.Shown || (side != 0 && side != s)) continue;
    Ui_TextArgs args;
    args.keyed = true;
    args.x = Left + kInnerLeft + static_cast<int>(std::nearbyint((t.X >> 4) / HScale)) - 6;
    args.y = Top + kInnerTop + static_cast<int>(std::nearbyint((t.Y >> 4) / VScale)) - 14;
    args.textColor = s == 1 ? kRed : kBlue;
    // A bold cross: the large font, drawn twice a pixel apart.
    Ui_TextOut(2, args, "x");
    ++args.x;
    Ui_TextOut(2, args, "x");
  }
}

void TZo_QMap::Draw() {
  DrawFrame();
  if (Folded) return;
  // The window's own mask: see-through where the window point's x + y is odd, that is where
  // (13 + c) + (4 + r) is odd, c + r even.
  Overview_PutMasked(Reduced, 0, 0, kInnerWidth, kInnerHeight, Left + kInnerLeft, Top + kInnerTop, 0);
  // The scales are 0 or less when no map has been built, and the steps below divide by them.
  if (HScale <= 0 || VScale <= 0) return;
  DrawUnits();
  DrawTargetMarks();
  const MapViewPoint origin = View_GetOrigin();
  // The view's corner in overview pixels: an origin of 1600 at scale 2.0 gives 800 >> 4 = 50. The
  // four one-pixel bars below outline the view from there.
  ViewX = static_cast<std::uint16_t>(static_cast<std::int64_t>(origin.x / HScale) >> 4);
  ViewY = static_cast<std::uint16_t>(static_cast<std::int64_t>(origin.y / VScale) >> 4);
  const int x0 = Left + kInnerLeft + ViewX, y0 = Top + kInnerTop + ViewY;
  Ui_FillRect(Twb_Rect{x0, y0, x0 + ViewWidth, y0 + 1}, kWhite);
  Ui_FillRect(Twb_Rect{x0, y0 + ViewHeight - 1, x0 + ViewWidth, y0 + ViewHeight}, kWhite);
  Ui_FillRect(Twb_Rect{x0, y0, x0 + 1, y0 + ViewHeight}, kWhite);
  Ui_FillRect(Twb_Rect{x0 + ViewWidth - 1, y0, x0 + ViewWidth, y0 + ViewHeight}, kWhite);
}

void TZo_QMap::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) {
    // GrabX and GrabY hold the mouse's offset within the window, so the window keeps its place
    // under the pointer.
    Left = handler.MouseX - GrabX;
    Top = handler.MouseY - GrabY;
    // Near an edge the window snaps to it. At full width a Left above 580 becomes 600; at height
    // 143 a Top above 411 becomes 431, which leaves 26 pixels free at the bottom of the screen.
    if (Left < 20) Left = 0;
    if (Top < 20) Top = 0;
    if (Left > 800 - Width - 20) Left = 800 - Width;
    if (Top > 600 - Height - 46) Top = 600 - Height - 26;
  }
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void TZo_QMap::DoLeftButtonDown(int, int x, int y) {
  Dragging = 1;
  GrabX = x - Left;
  GrabY = y - Top;
}

void TZo_QMap::DoLeftButtonUp(int, int, int) { Dragging = 0; }

void TZo_QMap::MoveView(int dx, int dy) {
  // Turns a window point into a map pixel and takes off half a screen, so the clicked point comes
  // to the middle of the view. At scale 2.0, 50 pixels into the terrain give 100 * 16 - 400 =
  // 1200. Points near the left or top edge are held at 0.
  const std::int32_t vx = std::max<std::int32_t>(static_cast<std::int32_t>((dx - kInnerLeft) * HScale) * 16 - 400, 0);
  const std::int32_t vy = std::max<std::int32_t>(static_cast<std::int32_t>((dy - kInnerTop) * VScale) * 16 - 300, 0);
  View_KeepRoleVisible(vx, vy, false);
}

void TZo_QMap::DoRightButtonDown(int, int x, int y) {
  const int dx = x - Left, dy = y - Top;
  if (Folded) {
    // The left half opens to the right and keeps Left. The right half opens to the left: Left -
    // 178 + 200 equals Left + 22, so the right edge stays put unless Expand has to clamp.
    Expand(dx < 13 ? Left : Left - 178);
    return;
  }
  if (dx < 13) {
    Collapse(Left);
  } else if (dx > 187) {
    // Folds towards the right edge, which stays in place because 178 + 22 = 200.
    Collapse(Left + 178);
  } else if (dy >= 5 && dy <= 138) {
    MoveView(dx, dy);
    ViewDragging = true;
    // The war map stops following the commander's unit.
    if (g_WarRole) g_WarRole->FollowCamera = false;
  }
}

void TZo_QMap::DoRightButtonUp(int, int, int) {
  if (!Folded) ViewDragging = false;
}

void TZo_QMap::DoMouseMove(int, int x, int y) {
  const int dx = x - Left, dy = y - Top;
  // Movement outside the terrain area is ignored but does not end the drag, so the view follows
  // again once the pointer returns.
  if (!Folded && ViewDragging && dx >= 14 && dx <= 186 && dy >= 5 && dy <= 138) MoveView(dx, dy);
}

void TZo_QMap::Collapse(int newLeft) {
  if (Folded) return;
  SetWidth(22);
  Left = newLeft;
  Folded = true;
}

void TZo_QMap::Expand(int x) {
  if (!Folded) return;
  // Clamped so that the full 200 pixels fit on the 800-pixel screen, also when the folded strip
  // stood close to an edge.
  Left = std::clamp(x, 0, 600);
  SetWidth(200);
  Folded = false;
}

}  // namespace qel
