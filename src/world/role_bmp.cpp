/*
 * Draws the figures of the world into the shared WorkPic: sprites, players, mounts and steeds.
 * Each draw call maps the figure's state to an action row, evens the point and hands the result to
 * g_Mainrole; without g_Mainrole or WorkPic it does nothing. For a role or a man, the needed
 * fields are first gathered into a Figure, which then decides the wading, the recoil and pull
 * offsets, and the ghosts laid under the figure. Drawing also changes the man and the role: haste
 * levels, the pending shake and the held pattern move on with each call, so an extra draw of the
 * same figure is not neutral.
 */
#include "world/role_bmp.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/movement_rules.h"
#include "media/plain_pic.h"
#include "pets/special_ride.h"
#include "render/map_view.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

struct Point {
  int x, y;
};

// The fields of a figure that the drawing reads and writes, gathered from the man and (for the
// own character) the own role. A missing man reads as zeros; writes to it go nowhere.
struct Figure {
  // Set only by GatherFrom. The counter pointers below stay null until then, so test this before
  // using them.
  bool valid = false;
  // Can be null even when valid is set: the own role may have no man in the manager.
  Tcs_Man* man = nullptr;
  // A blank man for the figures without one, made only when asked for.
  std::optional<Tcs_Man> none;
  std::int32_t posX = 0, posY = 0;
  bool own = false;
  std::uint8_t state = 0;
  std::int32_t ghostMark = 0;
  std::uint8_t patternOn = 0;
  std::uint8_t mountedHasteOn = 0;
  // These point into the owner, not at copies, because the levels must carry over from one draw to
  // the next.
  std::int32_t* counterA = nullptr;
  std::int32_t* counterB = nullptr;
  std::uint8_t tetherA = 0, tetherB = 0;

  // Writes to the blank man last only as long as this Figure.
  Tcs_Man& Man() {
    if (man) return *man;
    if (!none) none.emplace();
    return *none;
  }
};

// The fields that the own role holds for the own figure and a man for himself.
template <class Holder>
void GatherFrom(Holder& h, std::int32_t x, std::int32_t y, Figure& f) {
  f.valid = true;
  f.posX = x, f.posY = y;
  f.state = h.State;
  f.ghostMark = h.GhostMark;
  f.patternOn = h.PatternOn;
  f.mountedHasteOn = h.MountedHasteOn;
  f.counterA = &h.HasteLevel;
  f.counterB = &h.MountedHasteLevel;
  f.tetherA = h.TetherA, f.tetherB = h.TetherB;
}

// For the own character, position, state and haste levels come from the role, while hit, speed and
// tether fields come from his man. Any other owner, or null, leaves the Figure not valid.
void Gather(TObject* owner, Figure& f) {
  if (auto* role = dynamic_cast<Tcs_Role*>(owner)) {
    GatherFrom(*role, role->PosX, role->PosY, f);
    f.own = true;
    f.man = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  } else if (auto* man = dynamic_cast<Tcs_Man*>(owner)) {
    GatherFrom(*man, man->X, man->Y, f);
    f.man = man;
  }
}

// Rounds both coordinates to even numbers towards zero: 7 becomes 6 and -7 becomes -6.
Point Even(int x, int y) { return {x / 2 * 2, y / 2 * 2}; }

// Wading (mode 2) when the special grid blocks the point.
std::int32_t WadingMode(std::int32_t x, std::int32_t y, bool own) {
  const int map = g_Role ? g_Role->MapNo : 0;
  return Map_CellBlocked(map, 2, x, y, own ? 1 : 0) ? 2 : 0;
}

// A point moved by (dx, dy) units along a direction, as the table of each rule gives them.
Point Along(Point p, int direction, int up, int side, int diagonalX, int diagonalY) {
  // Direction 0 adds to y, 2 takes from x, 4 takes from y and 6 adds to x, with the diagonals
  // between. Callers pass (direction + 4) % 8 for the opposite way. A direction outside 0 to 7
  // leaves the point alone.
  switch (direction) {
    case 0: return {p.x, p.y + up};
    case 1: return {p.x - diagonalX, p.y + diagonalY};
    case 2: return {p.x - side, p.y};
    case 3: return {p.x - diagonalX, p.y - diagonalY};
    case 4: return {p.x, p.y - up};
    case 5: return {p.x + diagonalX, p.y - diagonalY};
    case 6: return {p.x + side, p.y};
    case 7: return {p.x + diagonalX, p.y + diagonalY};
    default: return p;
  }
}

int DamageFactor(std::int32_t damage) { return damage <= 100 ? 1 : damage <= 200 ? 2 : 3; }

// The recoil shake after a hit: moves the figure against its facing once the pending shake is due.
Point Shake(Point p, Tcs_Man& man, std::int32_t state, std::int32_t direction) {
  const std::uint32_t t = GameClock::Now();
  // The sum is made in 64 bits so that it cannot wrap when the 32-bit clock is near its end.
  if (std::uint64_t{man.HitTime} + 1000 < t) return p;
  // A state of 2 or more restarts the wait of 3000, so the shake comes only after the figure has
  // been out of such states that long.
  if (state >= 2) {
    man.ShakeTime = t;
    return p;
  }
  if (man.ShakePending != 1 || std::uint64_t{man.ShakeTime} + 3000 > t) return p;
  // Cleared at once, so one pending shake moves the figure for a single draw.
  man.ShakePending = 0;
  // The clock gives 0 to 5 and the damage multiplies it by 1 to 3. At t = 12750 the digit is 7, (7
  // + 1) / 2 is 4, and damage of 150 doubles it to 8.
  const int a = static_cast<int>((t / 100 % 10 + 1) / 2) * DamageFactor(man.LastDamage);
  return Along(p, direction, a, a, a, a);
}

// The knock offset of a pulled figure; the bonus against the pull follows the steed kind.
Point Knock(Point p, Tcs_Man& man, std::uint8_t tetherA, std::uint8_t tetherB, std::int32_t direction,
            std::int32_t steedKind) {
  if ((tetherA != 2 && tetherB != 2) || (man.TetherKind != 1 && man.TetherKind != 2)) return p;
  const double dx = man.X - man.TetherX, dy = man.Y - man.TetherY;
  const auto d = static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy));
  // The nearer the tether point, the larger the step: distance 0 gives 6, 30 gives 5, 94 gives 1,
  // and from 95 on it is 0.
  int big = d >= 0 && d < 110 ? static_cast<int>((110 - d) / 16) : 0;
  // A difference of 4 means the figure faces exactly against the pull. The bonus is added even
  // when the distance gave 0, so a steed of kinds 1 to 9 is then moved at any distance. With
  // distance 30 and kind 5 the step is 5 + 2 = 7, which is 42 units along direction 0.
  if (std::abs(static_cast<int>(man.TetherDir) - direction) == 4) {
    if (steedKind >= 1 && steedKind <= 4) big += 4;
    else if (steedKind == 5) big += 2;
    else if (steedKind == 6 || steedKind == 7) big += 4;
    else if (steedKind == 8 || steedKind == 9) big += 6;
  }
  if (big <= 0) return p;
  return Along(p, direction, 6 * big, 8 * big, 6 * big, 4 * big);
}

// The guard keeps a negative n from turning into a huge unsigned bound.
int Random(int n) { return n <= 0 ? 0 : static_cast<int>(GameRandom::Below(static_cast<std::uint32_t>(n))); }

// Updates a ghost counter for the state and draws the four speed ghosts behind the figure.
void SpeedGhosts(std::int32_t& counter, std::int32_t growState, std::int32_t state, int& spread, Point p,
                 std::int32_t direction, const std::function<void(Point)>& ghost) {
  // The level climbs by one per draw up to 10 in growState and falls back to 1 in states 0 and 6.
  // In other states it holds, and spread keeps whatever the caller passed in.
  if (state == growState) {
    if (counter < 10) ++counter;
    spread = counter;
  } else if (state == 0 || state == 6) {
    if (--counter < 1) counter = 1;
    spread = counter;
  }
  if (counter <= 1) return;
  for (int k = 1; k <= 4; ++k) {
    int f = 0;
    // At full spread the ghosts sit in successive bands starting at 1, 11, 21 and 31. Below it a
    // ghost scatters only once spread reaches its threshold: with spread 5 the first two scatter,
    // and the last two keep f = 0 close to the figure.
    if (spread == 10) f = 10 * (k - 1) + 1 + Random(10);
    else if (spread >= (k == 1 ? 1 : k == 2 ? 4 : k == 3 ? 6 : 8)) f = 1 + k * Random(spread);
    const int g = f * 5 / 8;
    ghost(Along(p, direction, f + 2, f, f, g));
  }
}

Twb_PlainPic* Target() { return WorkPic; }

}  // namespace

// In this and the three tables below, a state outside 0 to 6 falls back to row 0.
std::int32_t CRoleBmp::SpriteAction(std::int32_t state) {
  static constexpr std::int32_t rows[7] = {3, 1, 2, 2, 0, 2, 0};
  return state >= 0 && state < 7 ? rows[state] : 0;
}
std::int32_t CRoleBmp::PlayerAction(std::int32_t state) {
  static constexpr std::int32_t rows[7] = {3, 1, 2, 4, 0, 2, 3};
  return state >= 0 && state < 7 ? rows[state] : 0;
}
std::int32_t CRoleBmp::MountAction(std::int32_t state) {
  static constexpr std::int32_t rows[7] = {3, 1, 2, 0, 0, 0, 0};
  return state >= 0 && state < 7 ? rows[state] : 0;
}
std::int32_t CRoleBmp::SteedAction(std::int32_t state) {
  static constexpr std::int32_t rows[7] = {3, 1, 2, 4, 0, 0, 0};
  return state >= 0 && state < 7 ? rows[state] : 0;
}

void CRoleBmp::DrawSprite(TObject* owner, int x, int y, std::int32_t code, std::int32_t state,
                          std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount, std::uint8_t small,
                          std::uint8_t tint, std::uint8_t pickable) {
  Twb_PlainPic* work = Target();
  if (!g_Mainrole || !work) return;
  const std::int32_t action = SpriteAction(state);
  const Point p = Even(x, y);
  Figure fig;
  Gather(owner, fig);
  std::int32_t wx = fig.posX, wy = fig.posY;
  // An owner that is neither role nor man takes its wading point from the NPC, or from 0, 0 if it
  // is not one.
  if (!fig.valid) {
    const auto* npc = dynamic_cast<Tcs_Npc*>(owner);
    wx = npc ? npc->X : 0;
    wy = npc ? npc->Y : 0;
  }
  std::int32_t mode = WadingMode(wx, wy, fig.own);
  if (mode == 0) g_Mainrole->WadingRows = 0;

  // Frame and count go by reference, so ghosts must pass copies; otherwise each ghost could change
  // the caller's animation.
  auto draw = [&](Point at, std::int32_t seeThrough, std::uint8_t shadow, std::uint8_t& f, std::uint8_t& n) {
    g_Mainrole->DrawSpriteToPic(at.x, at.y, owner, code, action, direction, f, n, *work, tint, small, seeThrough,
                                shadow, pickable);
  };
  // A suite of the own character is drawn see-through while followers fade, and the return skips
  // the ghosts.
  if (auto* suite = dynamic_cast<Tcs_Suite*>(owner);
      suite && g_Role && g_Role->FollowersFade() && suite->Owner &&
      suite->Owner->CharId == g_Role->CharNo) {
    draw(p, 1, 1, frame, frameCount);
    return;
  }
  std::uint8_t shadow = 1;
  if (fig.valid) {
    // A dead figure with a ghost mark is see-through and without shadow; this replaces the wading
    // mode.
    if (fig.state == Tcs_Role::kStateDead && fig.ghostMark != 0) {
      mode = 1;
      shadow = 0;
    }
    Tcs_Man& man = fig.Man();
    if (man.HasteOn) {
      int spread = 1;
      SpeedGhosts(*fig.counterA, 1, state, spread, p, direction, [&](Point at) {
        std::uint8_t f = frame, n = frameCount;
        draw(at, 1, 0, f, n);
      });
      if (man.Speed >= 16 && fig.man) fig.man->DrawSpeedTrail(MapView_Origin().x, MapView_Origin().y);
    }
  }
  draw(p, mode, shadow, frame, frameCount);
}

void CRoleBmp::DrawPlayer(TObject* owner, int x, int y, std::int32_t spriteOverride, std::int32_t state,
                          std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                          const TCharacterLook& lookIn) {
  Twb_PlainPic* work = Target();
  if (!g_Mainrole || !work) return;
  std::int32_t action = PlayerAction(state);
  TCharacterLook look = lookIn;
  // Moves the code into a separate range per group: 11 becomes 101, 21 becomes 201, 31 becomes
  // 301. Only the local copy of the look changes.
  if (look.RideState == 2) {
    if (look.Extra >= 11 && look.Extra <= 16) look.Extra += 90;
    else if (look.Extra >= 21 && look.Extra <= 26) look.Extra += 180;
    else if (look.Extra >= 31 && look.Extra <= 36) look.Extra += 270;
  }
  // Dropping the last digit lets one test cover ten codes: 2070 to 2079 all give 207. Action 2
  // comes from states 2 and 5.
  const std::int32_t weapon = look.LookCodes[0] / 10;
  if (look.LookCodes[0] >= 1000 && action == 2 &&
      ((weapon >= 207 && weapon <= 209) || (weapon >= 307 && weapon <= 309) || (weapon >= 407 && weapon <= 409)))
    action = 4;
  Point p = Even(x, y);
  const std::uint8_t special = g_Role && g_Role->InSpecialMode() ? 1 : 0;

  Figure fig;
  Gather(owner, fig);
  if (fig.valid) {
    Tcs_Man& man = fig.Man();
    if (look.RideState == 3) p = Shake(p, man, state, direction);
    p = Knock(p, man, fig.tetherA, fig.tetherB, direction, look.SteedKind);
  }
  // Uses the map position, not p, which may already be shifted by the shake or the knock.
  const std::int32_t wading = WadingMode(fig.posX, fig.posY, fig.own);

  if (spriteOverride != 0) {
    g_Mainrole->DrawSpriteToPic(p.x, p.y, owner, spriteOverride, action, direction, frame, frameCount, *work,
                                look.Tint, look.Small, 0, 1, 1);
    return;
  }

  const int f = frame;
  auto ghost = [&](Point at, int ghostFrame, std::int32_t dir, std::int32_t seeThrough, std::uint8_t shadow) {
    std::uint8_t gf = static_cast<std::uint8_t>(ghostFrame), gn = frameCount;
    g_Mainrole->DrawCharacter(at.x, at.y, owner, *work, dir, gf, gn, action, look, seeThrough, shadow, 0);
  };
  auto pattern = [&](Point at, int ghostFrame, std::int32_t dir) { ghost(at, ghostFrame, dir, wading, 1); };
  auto patterns = [&] {
    // The last digit of LookClass picks the trail. Kind 1 at frame 4 puts frames 0 and 2 at 16 and
    // 28 units; kind 6 at frame 5 facing 2 draws one copy facing 1, 25 units out. The default at
    // frame 3 overlays frames 2, 1 and 0.
    const int kind = look.LookClass % 10;
    if (kind == 1) {
      for (int k = 1; k + 1 <= f; k += 2)
        pattern(Along(p, (direction + 4) % 8, 10 + 6 * k, 10 + 6 * k, 8 + 5 * k, 8 + 5 * k), k - 1, direction);
    } else if (kind == 2 || kind == 3) {
      for (int k = 0; k < 8; ++k) pattern(Along(p, (k + 4) % 8, 20, 20, 15, 15), f, k);
    } else if (kind == 6) {
      const int d = (f + direction + 2) % 8, big = f / 4;
      pattern(Along(p, (d + 4) % 8, 20 + 5 * big, 20 + 5 * big, 15 + 4 * big, 15 + 4 * big), f, d);
    } else {
      for (int back = 1; back <= 5 && f - back >= 0; ++back) pattern(p, f - back, direction);
    }
  };

  if (fig.valid) {
    Tcs_Man& man = fig.Man();
    if (state == 3 && look.RideState == 0 && fig.patternOn) patterns();
    if (man.HoldPattern) {
      // Reaching frame 0 or 7 ends the held pattern for good; until then up to four earlier frames
      // are overlaid.
      if (f == 0 || f == 7) man.HoldPattern = 0;
      else
        for (int back = 1; back <= 4 && f - back >= 0; ++back) pattern(p, f - back, direction);
    }
    // Shared by both ghost calls below, so the second starts from the spread the first left.
    int spread = 1;
    auto speedGhost = [&](Point at) { ghost(at, f, direction, 1, 0); };
    if (man.HasteOn) {
      SpeedGhosts(*fig.counterA, 1, state, spread, p, direction, speedGhost);
      if (man.Speed >= 16 && fig.man) fig.man->DrawSpeedTrail(MapView_Origin().x, MapView_Origin().y);
    }
    if ((look.RideState == 1 || look.RideState == 2) && fig.mountedHasteOn)
      SpeedGhosts(*fig.counterB, 3, state, spread, p, direction, speedGhost);
    if (man.RidingPattern && look.RideState == 1 && state == 2) patterns();
  }
  // Drawn last to lie over the patterns and ghosts, and the only character draw given the caller's
  // own frame and count.
  g_Mainrole->DrawCharacter(p.x, p.y, owner, *work, direction, frame, frameCount, action, look, wading, 1, special);
}

void CRoleBmp::DrawMount(TObject* owner, std::int32_t riderLookClass, int x, int y, std::int32_t mountCode,
                         std::int32_t state, std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                         std::uint8_t small, bool riderLayer, std::int32_t colour, std::uint8_t seeThrough) {
  Twb_PlainPic* work = Target();
  if (!g_Mainrole || !work) return;
  const Point p = Even(x, y);
  g_Mainrole->DrawPonyToPic(p.x, p.y, owner, mountCode, riderLookClass, riderLayer, colour, MountAction(state),
                            direction, frame, frameCount, *work, small, seeThrough == 1 ? 1 : 0);
}

// Tests the type alone: any Tcs_Man gives true, the own character's man included, and null gives
// false.
bool CRoleBmp::IsOtherPlayer(const TObject* owner) const { return dynamic_cast<const Tcs_Man*>(owner) != nullptr; }

void CRoleBmp::DrawSteed(TObject* steed, std::int32_t /*riderLookClass*/, int x, int y, std::int32_t steedCode,
                         std::int32_t state, std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                         std::uint8_t small, bool armour, std::int32_t armourColour, std::uint8_t seeThrough) {
  Twb_PlainPic* work = Target();
  if (!g_Mainrole || !work) return;
  Point p = Even(x, y);
  if (auto* ride = dynamic_cast<Tmo_SpecialRide*>(steed); ride && ride->Owner) {
    Tcs_Man& man = *ride->Owner;
    p = Shake(p, man, state, direction);
    // The hundreds of the steed code serve as the steed kind: 512 gives 5.
    p = Knock(p, man, man.TetherA, man.TetherB, direction, steedCode / 100);
  }
  g_Mainrole->DrawWarSteedToPic(p.x, p.y, steed, steedCode, SteedAction(state), direction, frame, frameCount, *work,
                                small, seeThrough == 1 ? 1 : 0, armour, armourColour);
}

}  // namespace qel
