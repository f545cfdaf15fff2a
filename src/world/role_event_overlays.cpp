// What the own character adds to the map for the world's events: the new-player guide's arrows and
// markers, the faction strengths of the rebellion map and the level-up mark.
#include <cmath>
#include <cstdint>
#include <string>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "render/map_view.h"
#include "world/guide_marks.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/overlay_draw.h"
#include "world/role.h"

namespace qel {

namespace {

// Trailing bytes that are hex digits as letters, such as 0x4F after 0xA4, need not be escaped for
// their value but keep every byte of the text explicit; each text ends in a colon because
// DrawMapOverlays puts the number straight after it.
constexpr const char* kRebelStrength = "\xB6\xC0\xA4\x79\xAD\x78\xC1\x60\xB6\xD5\xA4\x4F:";   // 黃巾軍總勢力:
constexpr const char* kCourtStrength = "\xB4\xC2\xA7\xCA\xC1\x70\xA6\x58\xB6\xD5\xA4\x4F:";   // 朝廷聯合勢力:
constexpr const char* kOwnCampaignMerit = "\xA5\xD8\xAB\x65\xBE\xD4\xA7\xD0\xA5\x5C\xC1\x5A:";  // 目前戰役功績:
constexpr std::uint16_t kRebellionMap = 4504;

// The view's height: 460 pixels over the lower panel layout, 572 without it.
int GuideViewHeight() { return g_GameSets && g_GameSets->Byte(Tcs_GameSets::kFullView) != 0 ? 572 : 460; }

// The width and height are those of one frame; the picture holds two frames side by side. The
// arrow offset is added to the target or border point so that the arrow's tip lies there, and the
// label offset is added to the arrow's top-left corner.
struct TArrowFrame {
  const char* picture;
  int width, height;
  int arrowDx, arrowDy;
  int labelDx, labelDy;
};
// Indexed by the sector of GuideArrow_Place: 0 is a target to the left, 2 above, 4 to the right
// and 6 below, with the diagonals between. A reordered row would point the wrong way.
constexpr TArrowFrame kArrowFrames[8] = {
    {"a_new_hand_arrow7a", 47, 33, 0, -16, 51, 0},     {"a_new_hand_arrow8a", 40, 40, 0, 0, 35, 35},
    {"a_new_hand_arrow1a", 33, 47, -16, 0, 20, 50},    {"a_new_hand_arrow2a", 40, 40, -40, 0, -80, 34},
    {"a_new_hand_arrow3a", 47, 33, -47, -16, -90, -1}, {"a_new_hand_arrow4a", 40, 40, -40, -40, 7, -18},
    {"a_new_hand_arrow5a", 33, 47, -16, -47, 20, -18}, {"a_new_hand_arrow6a", 40, 40, 0, -40, 35, -9},
};

// The bottom edge of the lower panel layout by x (1..800).
int LowerPanelEdge(int x) {
  struct Span {
    int last, y;
  };
  // The first span whose last x reaches the given x wins, so the spans must stay in ascending
  // order. For example x = 250 passes 226, stops at 271 and gives 470.
  static constexpr Span kSpans[] = {{22, 473},  {31, 476},  {66, 480},  {185, 483}, {226, 480}, {271, 470}, {528, 463},
                                    {573, 470}, {613, 480}, {731, 483}, {768, 480}, {777, 476}, {800, 473}};
  for (const Span& s : kSpans)
    if (x <= s.last) return s.y;
  return 473;
}

// Guards the slope divisions below: a target straight above, below or beside the character makes
// one of the distances 0.
std::int64_t DivOrZero(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }

std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Finds the direction from the character to the target, then the point the arrow touches: the
// target itself when it is in view, otherwise the place where the line from the character to it
// meets the view's border. Angles start at 0 for a target to the left and grow through above (90),
// right (180) and below (270).
TGuideArrowPlace GuideArrow_Place(std::int32_t ownX, std::int32_t ownY, std::int32_t x, std::int32_t y,
                                  std::int32_t viewX, std::int32_t viewY, int viewHeight) {
  // The degree factor is 180 / 3.14; the half goes to the even neighbour.
  const double degrees = std::atan2(static_cast<double>(ownY - y), static_cast<double>(ownX - x)) * 57.32484076433121;
  // atan2 gives -180 to 180 degrees; adding 360 before the remainder brings this to 0..359. A
  // target straight below gives -90 and so 270.
  const int a = (static_cast<int>(std::nearbyint(degrees)) + 360) % 360;
  TGuideArrowPlace out;
  out.angle = a;
  // Each sector is 45 degrees wide and centred on its direction, hence the 22. Angle 23 gives 45 /
  // 45 = 1, and 338 gives 360 / 45 = 8, which the remainder turns back into sector 0.
  out.sector = (a + 22) / 45 % 8;
  // 64-bit copies keep the differences and products below from overflowing.
  const std::int64_t px = ownX, py = ownY, vx = viewX, vy = viewY, h = viewHeight;
  std::int64_t ax = 0, ay = 0;
  if (x > vx && x < vx + 800 && y > vy && y < vy + h) {
    ax = x - vx;
    ay = y - vy;
  } else {
    const std::int64_t adx = std::llabs(std::int64_t{x} - px), ady = std::llabs(std::int64_t{y} - py);
    if (a == 0) {
      ax = 2, ay = py - vy;
    } else if (a < 90) {
      // t is how far the line climbs before it reaches the left border. With the character at
      // (400, 230) in the view and a target 1000 left and 200 up, t = 400 * 200 / 1000 = 80, so
      // the arrow touches (2, 150). If t reached 230, the line would leave through the top border
      // first and x would be worked out instead. The other three quarters mirror this.
      const std::int64_t t = DivOrZero((px - vx) * ady, adx);
      if (t < py - vy) ax = 2, ay = py - vy - t;
      else ax = px - vx - DivOrZero((py - vy) * adx, ady), ay = 2;
    } else if (a == 90) {
      ax = px - vx, ay = 2;
    } else if (a < 180) {
      const std::int64_t t = DivOrZero((vx + 800 - px) * ady, adx);
      if (t < py - vy) ax = 800, ay = py - vy - t;
      else ax = px - vx + DivOrZero((py - vy) * adx, ady), ay = 2;
    } else if (a == 180) {
      ax = 800, ay = py - vy;
    } else if (a < 270) {
      const std::int64_t t = DivOrZero((vx + 800 - px) * ady, adx);
      if (t < vy + h - py) ax = 800, ay = py - vy + t;
      else ax = px - vx + DivOrZero((vy + h - py) * adx, ady), ay = h;
    } else if (a == 270) {
      ax = px - vx, ay = h;
    } else {
      const std::int64_t t = DivOrZero((px - vx) * ady, adx);
      if (t < vy + h - py) ax = 2, ay = py - vy + t;
      else ax = px - vx - DivOrZero((vy + h - py) * adx, ady), ay = h;
    }
    // A character outside the view, as when the view does not follow it, can give points beyond
    // the border; the clamp also keeps x within the range LowerPanelEdge covers.
    ax = std::clamp<std::int64_t>(ax, 1, 800);
    ay = std::clamp<std::int64_t>(ay, 1, h);
    if (ay == h && h == 460) ay = LowerPanelEdge(static_cast<int>(ax));
  }
  const TArrowFrame& f = kArrowFrames[out.sector];
  out.x = static_cast<int>(ax) + f.arrowDx;
  out.y = static_cast<int>(ay) + f.arrowDy;
  return out;
}

// Draws the guide's first row as arrows and its second as markers. The free target counts only
// while the first row has no candidates. The strengths below need the rebellion map and an own
// man.
void Tcs_Role::DrawMapOverlays() {
  const TGuideMarks& guide = g_GuideMarks;
  const bool hints = guide.On && g_DirectionHintsOn;
  if (hints && !guide.Rows[0].Hidden) {
    if (guide.Rows[0].Candidates.empty()) {
      if (guide.FreeTargetSet) DrawGuideArrow(guide.FreeTarget.X, guide.FreeTarget.Y, guide.FreeTarget.Name);
    } else {
      for (const TGuideTarget& t : guide.Rows[0].Shown()) DrawGuideArrow(t.X, t.Y, t.Name);
    }
  }
  if (hints && !guide.Rows[1].Hidden && !guide.Rows[1].Candidates.empty())
    for (const TGuideTarget& t : guide.Rows[1].Shown()) DrawGuideMarker(t.X, t.Y);
  if (MapNo != kRebellionMap || !g_ManManager) return;
  const Tcs_Man* own = g_ManManager->GetOwnMan();
  if (!own) return;
  // The merit line takes the colour of the strength line of the character's side: side 1 that of
  // the second line, side 2 that of the first, and other values a neutral one.
  const std::uint16_t meritColour = own->EventSide == 1 ? 31 : own->EventSide == 2 ? 0xF800 : 0xFFFF;
  OverlayText(600, 50, 0xF800, 0, 200, 24, kRebelStrength + std::to_string(OwnValues[1]), 1);
  OverlayText(600, 80, 31, 0, 200, 24, kCourtStrength + std::to_string(OwnValues[2]), 1);
  OverlayText(600, 110, meritColour, 0, 200, 24, kOwnCampaignMerit + std::to_string(OwnValues[3]), 1);
}

void Tcs_Role::DrawGuideArrow(std::int32_t x, std::int32_t y, const std::string& name) {
  const MapViewPoint view = MapView_Origin();
  const TGuideArrowPlace p = GuideArrow_Place(PosX, PosY, x, y, view.x, view.y, GuideViewHeight());
  const TArrowFrame& f = kArrowFrames[p.sector];
  // The two frames of the picture alternate every 2000 clock units.
  const bool firstHalf = GameClock::Now() / 2000 % 2 == 1;
  OverlayPicRect(f.picture, p.x, p.y, firstHalf ? Rect(0, 0, f.width, f.height) : Rect(f.width, 0, 2 * f.width, f.height),
                 false);
  const std::string label = TrimBlanks(name);
  if (label.empty()) return;
  const int n = static_cast<int>(label.size());
  // In sectors 3 and 4 the label stands left of the arrow, so a shorter name moves right to stay
  // near it: 4 bytes shift it by 48 pixels, 12 bytes by -16.
  const int lx = p.x + f.labelDx - 5 + (p.sector == 3 || p.sector == 4 ? (10 - n) * 8 : 0);
  const int ly = p.y + f.labelDy - 5;
  // The plate is 9 pixels per byte of the name plus 3, and a 4-pixel strip cut from x 246 of the
  // same picture closes its right end.
  OverlayPicRect("RunningtMsg", lx, ly, Rect(0, 0, 9 * n + 3, 25), false);
  OverlayPicRect("RunningtMsg", lx + 9 * n + 3, ly, Rect(246, 0, 250, 25), false);
  OverlayText(lx + 5, ly + 5, 0xFFFF, 0, 200, 24, label, 1);
}

void Tcs_Role::DrawGuideMarker(std::int32_t x, std::int32_t y) {
  const MapViewPoint view = MapView_Origin();
  if (!(x > view.x && x < view.x + 800 && y > view.y && y < view.y + GuideViewHeight())) return;
  const int f = static_cast<int>(GameClock::Now() / 1000 % 6);
  // Six frames of 20 by 32, one per 1000 clock units; the offsets centre the marker on the
  // target's x with its bottom edge at the target's y.
  OverlayPicRect("a_new_hand_y_arrowb", x - view.x - 10, y - view.y - 32, Rect(20 * f, 0, 20 * f + 20, 32), false);
}

void Tcs_Role::DrawLevelUpMark(int viewX, int viewY) {
  if (LevelUpMarkOn != 0) {
    Twb_CachePicDB* cache = CachePicDB();
    if (cache && WorkPic && cache->FindPicId("agazesp") >= 0)
      OverlayPicRect("agazesp", PosX - viewX - 25, PosY - viewY - 120, Rect(32, 0, 64, 32), false);
    // Runs whether or not the picture could be drawn, so the mark started by ShowLevelUp ends even
    // without its picture.
    if (GameClock::Since(LevelUpMarkStamp) > LevelUpMarkDuration) LevelUpMarkOn = 0;
  }
}

}  // namespace qel
