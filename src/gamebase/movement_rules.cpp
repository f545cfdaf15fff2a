/*
 * Decides where the own character may go and keeps followers and NPC targets in step with who
 * rides what. The cell tests turn pixels into grid cells and feed the line test, which walks a
 * line pixel by pixel. The target functions resolve a character number or NPC key anew on each
 * call through g_ManManager or g_NpcManager and do nothing when it is not found. Results go
 * straight into the shared objects: g_Role, g_OwnMover, the tether fields of a man or the target
 * of an NPC.
 */
#include "gamebase/movement_rules.h"

#include <cmath>
#include <cstdlib>

#include "common/math_util.h"
#include "pets/special_ride.h"
#include "render/keo_mem8bit.h"
#include "render/role.h"
#include "render/walk_grid.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// Nearest integer, halves to even (the default rounding mode).

// Largest coordinate difference the line test walks (longer lines are clamped).
constexpr std::int32_t kMaxSpan = 65535;

// The subtraction is done in 64 bits because two far-apart 32-bit coordinates could overflow it.
// From -5 to 70000 the distance is 70005, which is clamped to 65535.
std::int32_t Span(std::int32_t from, std::int32_t to) {
  const std::int64_t d = std::llabs(std::int64_t{to} - from);
  return d > kMaxSpan ? kMaxSpan : static_cast<std::int32_t>(d);
}

// True when the grid's cell of the pixel holds 1 or 4 (false without a grid or outside it).
bool CellBlocks(const WalkGrid* grid, std::int32_t x, std::int32_t y) {
  // Negative pixels are turned away before the division, which truncates toward zero and could
  // otherwise place them in cell 0.
  if (grid == nullptr || x < 0 || y < 0) return false;
  const int cx = x / WalkGrid::kCellPixels;
  const int cy = y / WalkGrid::kCellPixels;
  return WalkGrid::InGrid(cx, cy) && WalkGrid::IsBlockingValue(grid->At(cx, cy));
}

// The man with the character number on the map, or null (numbers below 1 count as absent).
Tcs_Man* ManOnMap(std::int32_t number) {
  if (number < 1 || g_ManManager == nullptr) return nullptr;
  return g_ManManager->GetMan(g_ManManager->FindManById(number));
}

Tcs_Npc* NpcOfKey(std::uint16_t key) {
  if (g_NpcManager == nullptr) return nullptr;
  return g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(key));
}

}  // namespace

// For kind 3 the grid can only raise the result of the map test to true, but the flying exception
// at the end clears it as a whole, the map's share included.
bool Map_CellBlocked(int mapNumber, int kind, std::int32_t x, std::int32_t y, int own) {
  bool result = (kind == 1 || kind == 3) && Grid_IsSpecialWalkMap(mapNumber);
  // A side effect of asking: the wading default is set for whatever kind is passed, and a map not
  // named in these two lines leaves it unchanged.
  if (mapNumber == 5084 || mapNumber == 5205 || mapNumber == 5222 || mapNumber == 5277) Sprite_WadingDefault = 50;
  if (mapNumber == 5112 || mapNumber == 5113) Sprite_WadingDefault = 35;
  // The city is the map number without its last two digits: 4812 belongs to city 48 and skips the
  // grid test.
  const int city = mapNumber / 100;
  if ((kind == 2 || kind == 3) && city != 48 && city != 54) {
    if (CellBlocks(g_SpecialWalkGrid, x, y)) result = true;
    if (own == 1 && g_Role != nullptr && g_Role->Steed.level > 0 && g_Role->Steed.kind == 10 &&
        g_Role->Riding == 3) {
      result = false;
    }
  }
  return result;
}

// Stricter than CellBlocks: only the value 1 blocks here, so a cell holding 4 does not stop a
// line.
bool Grid_PointBlocked(GeoPoint p) {
  if (g_WalkGrid == nullptr || p.x < 0 || p.y < 0) return false;
  const int cx = p.x / WalkGrid::kCellPixels;
  const int cy = p.y / WalkGrid::kCellPixels;
  return WalkGrid::InGrid(cx, cy) && g_WalkGrid->At(cx, cy) == 1;
}

// Points on an axis fall to a fixed side: straight up or right gives 1, straight down 2 and
// straight left 3.
int Geo_Quadrant(GeoPoint a, GeoPoint b) {
  if (a == b) return 0;
  if (b.x >= a.x) return b.y <= a.y ? 1 : 2;
  return b.y >= a.y ? 3 : 4;
}

// Steps one pixel at a time along the longer axis and rounds the other coordinate, so no step
// along that axis is skipped. From (0,0) to (2,4) the factor kx is 0.5 and the points tested are
// (0,1), (1,2), (2,3) and (2,4).
bool Geo_LineBlocked(GeoPoint a, GeoPoint b) {
  const std::int32_t dx = Span(a.x, b.x);
  const std::int32_t dy = Span(a.y, b.y);
  // The zero tests avoid a division by zero on level or upright lines. When both spans are 0 the
  // first loop runs no step and the answer is false.
  const double kx = dy != 0 ? static_cast<double>(dx) / dy : 0.0;
  const double ky = dx != 0 ? static_cast<double>(dy) / dx : 0.0;
  if (dy >= dx) {
    const std::int32_t stepY = b.y >= a.y ? 1 : -1;
    const std::int32_t signX = b.x >= a.x ? 1 : -1;
    for (std::int32_t i = 1; i <= dy; ++i) {
      const GeoPoint p{a.x + signX * Math_RoundEven(i * kx), a.y + stepY * i};
      if (Grid_PointBlocked(p)) return true;
    }
  } else {
    const std::int32_t stepX = b.x >= a.x ? 1 : -1;
    const std::int32_t signY = b.y >= a.y ? 1 : -1;
    for (std::int32_t i = 1; i <= dx; ++i) {
      const GeoPoint p{a.x + stepX * i, a.y + signY * Math_RoundEven(i * ky)};
      if (Grid_PointBlocked(p)) return true;
    }
  }
  return false;
}

bool Geo_LineSamples(GeoPoint a, GeoPoint b) {
  // Done before the comparison, so (-5,10) and (0,10) count as the same point. The parameter is a
  // copy, and the caller's point does not change.
  if (a.x < 0) a.x = 0;
  if (Geo_Quadrant(a, b) == 0) return false;
  return Geo_LineBlocked(a, b);
}

// Meant for directions 0 to 7. From 6 to 1 the difference -5 becomes 3 and step is 10; from 3 to 4
// it is 1 and step is 0.
int Dir_RingOffset(int a, int b, int& step) {
  int d = b - a;
  if (b < a) d += 8;
  step = (d >= 2 && d <= 9) ? 10 : 0;
  return (d >= 0 && d <= 6) ? d : 7;
}

void Role_SetActionTarget(int op, std::int32_t kind, std::int32_t id) {
  if (g_Role == nullptr) return;
  if (op == 1) {
    g_Role->ActionTargetKind = kind;
    g_Role->ActionTargetId = id;
    return;
  }
  if (op != 2) return;
  // A zero in either field means that no target is stored, so there is no command to stop.
  if (g_Role->ActionTargetKind == 0 || g_Role->ActionTargetId == 0) return;
  if (g_Role->ActionTargetKind == kind && g_Role->ActionTargetId == id) return;
  Tcs_Man* own = g_ManManager != nullptr ? g_ManManager->GetOwnMan() : nullptr;
  // The skills of the steed object are cancelled only when the own man has one; in the other cases
  // the stop goes through the role.
  if (g_Role->Riding == 3 && own != nullptr && own->WarSteed != nullptr) {
    own->WarSteed->CancelSkills();
  } else {
    g_Role->StopSteedCommand();
  }
  g_Role->ActionTargetKind = 0;
  g_Role->ActionTargetId = 0;
}

void Role_FollowCarrier(std::int32_t id, int kind) {
  if (g_Role == nullptr || g_Role->Steed.level <= 0 || !g_Role->Steed.Flies()) return;
  GeoPoint target;
  if (kind == 1 || kind == 3) {
    const Tcs_Man* man = ManOnMap(id);
    if (man == nullptr) return;
    target = {man->X, man->Y};
    if (kind == 1 && man->WarSteed != nullptr) target = {man->WarSteed->X, man->WarSteed->Y};
  } else if (kind == 2) {
    // Checked before the cast, which would turn 65537 into key 1 and pick another NPC.
    if (id < 0 || id > 0xFFFF) return;
    const Tcs_Npc* npc = NpcOfKey(static_cast<std::uint16_t>(id));
    if (npc == nullptr) return;
    target = {npc->X, npc->Y};
  } else {
    return;
  }
  // The point (0,0) counts as no known position, so the character is not thrown into the map
  // corner.
  if (target == GeoPoint{0, 0}) return;
  const GeoPoint own{g_Role->PosX, g_Role->PosY};
  if (!CellBlocks(g_WalkGrid, own.x, own.y)) return;
  if (Geo_InRadius(own, target, 200)) return;
  g_Role->PosX = target.x;
  g_Role->PosY = target.y;
  // The mover's target is set along with the position, so that no earlier destination stays in
  // force after the jump.
  g_Role->MoverTargetX = target.x;
  g_Role->MoverTargetY = target.y;
  // The own figure stands there at once, facing as it did.
  if (g_OwnMover) g_OwnMover->SetPos({target.x, target.y}, g_OwnMover->Direction, 0);
}

// Copies position and direction as they are at the time of the call, so a moving leader needs
// repeated calls. TetherKind records the source: 1 a player, 2 a war steed, 3 a fixed point.
void Man_SetFollowTarget(int mode, std::int32_t a, std::int32_t b, std::int32_t x, std::int32_t y) {
  Tcs_Man* man = ManOnMap(a);
  if (man == nullptr) return;
  if (mode == 2) {
    man->TetherKind = 3;
    man->TetherX = x;
    man->TetherY = y;
    man->TetherDir = 0;
    return;
  }
  if (mode != 1) return;
  const Tcs_Man* leader = ManOnMap(b);
  if (leader == nullptr) return;
  if (leader->WarSteed != nullptr) {
    man->TetherKind = 2;
    man->TetherX = leader->WarSteed->X;
    man->TetherY = leader->WarSteed->Y;
    man->TetherDir = leader->WarSteed->Direction;
  } else {
    man->TetherKind = 1;
    man->TetherX = leader->X;
    man->TetherY = leader->Y;
    man->TetherDir = leader->Direction;
  }
}

// Kind 22 goes with a steed object and 21 with a rider who has none but has RideKind 3. A man who
// fits neither leaves the NPC's target as it was.
void Npc_RetargetRider(std::uint16_t npcKey, std::int32_t m) {
  Tcs_Npc* npc = NpcOfKey(npcKey);
  Tcs_Man* man = ManOnMap(m);
  if (npc == nullptr || man == nullptr) return;
  if (man->WarSteed != nullptr) {
    npc->SetTarget(man->WarSteed, 22, static_cast<std::uint32_t>(m));
  } else if (man->RideKind == 3) {
    const bool own = g_Role != nullptr && g_Role->CharNo == static_cast<std::uint32_t>(m);
    // For the own character the target is g_Role itself and not its entry in the man list;
    // Npc_CheckRideAccess compares against that same pointer.
    npc->SetTarget(own ? static_cast<TObject*>(g_Role) : man, 21, static_cast<std::uint32_t>(m));
  }
}

void Npc_CheckRideAccess(std::uint16_t npcKey, std::int32_t m) {
  Tcs_Npc* npc = NpcOfKey(npcKey);
  if (npc == nullptr) return;
  bool retarget = npc->ChaseTarget == nullptr;
  const Tcs_Man* man = ManOnMap(m);
  if (!retarget && man != nullptr) {
    const bool riderKind = npc->TargetKind == 21 || npc->TargetKind == 22;
    const bool onTarget = npc->TargetNumber == static_cast<std::uint32_t>(m);
    const bool targetIsOwn = g_Role != nullptr && npc->ChaseTarget == g_Role;
    // The casts tell what the target object really is, which can differ from the stored TargetKind
    // once the rider has mounted or dismounted.
    const bool targetIsSteed = dynamic_cast<const Tmo_SpecialRide*>(npc->ChaseTarget) != nullptr;
    const bool targetIsMan = dynamic_cast<const Tcs_Man*>(npc->ChaseTarget) != nullptr;
    const bool isOwn = g_Role != nullptr && g_Role->CharNo == static_cast<std::uint32_t>(m);
    if (riderKind && !onTarget) retarget = true;
    if (riderKind && onTarget && isOwn && g_Role->Steed.level > 0) {
      const bool riding = g_Role->Riding == 3;
      // The own steed has no object test here, so Riding decides: role targeted while Riding is 3,
      // or steed or man targeted while it is not, means the target is out of step.
      if ((targetIsOwn && riding) || ((targetIsSteed || targetIsMan) && !riding)) retarget = true;
    }
    if (riderKind && onTarget && !isOwn) {
      if ((targetIsMan && man->WarSteed != nullptr) || (targetIsSteed && man->RideKind == 3)) retarget = true;
    }
    if ((npc->TargetKind == 1 || npc->TargetKind == 3) && onTarget) retarget = true;
  }
  if (retarget) Npc_RetargetRider(npcKey, m);
}

}  // namespace qel
