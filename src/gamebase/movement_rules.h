#pragma once
// Movement rules shared by the world model, the handlers and the map drawing: the special-map and
// water test with its wading depth, the straight-line test on the walk grid, the own character's
// action target and a few small helpers.
#include <cstdint>

#include "gamebase/geometry.h"

namespace qel {

// Kind 1: true on the six special maps. Kind 2: true when the special walk grid blocks the pixel
// (x, y), except in cities 48 and 54 and (own = 1) while the own character sits on its flying
// kind-10 war steed. Kind 3: both. Every call also sets the wading default of the special maps.
bool Map_CellBlocked(int mapNumber, int kind, std::int32_t x, std::int32_t y, int own);

// True when the walk-grid cell of the point holds 1 (false without a grid or outside it).
bool Grid_PointBlocked(GeoPoint p);

// The quadrant of b seen from a: 0 the same point, 1 up and right, 2 down and right, 3 down and
// left, 4 up and left (y grows downward).
int Geo_Quadrant(GeoPoint a, GeoPoint b);

// True when a point of the straight line from a to b (a itself left out, b included) lies on a
// blocked walk-grid cell.
bool Geo_LineBlocked(GeoPoint a, GeoPoint b);

// The line test of the range checks: false for coinciding points, else Geo_LineBlocked (a
// negative start x counts as 0).
bool Geo_LineSamples(GeoPoint a, GeoPoint b);

// Offset 0..7 of b after a on a ring of eight; step receives 10 when the raw offset is 2..9.
int Dir_RingOffset(int a, int b, int& step);

// Character numbers 501, 502 and 503.
constexpr bool Role_IsSpecialId(std::int64_t characterNumber) {
  return characterNumber >= 501 && characterNumber <= 503;
}

// Op 1 stores (kind, id) as the own action target; op 2 drops a stored target that differs from
// (kind, id), stopping the running command first.
void Role_SetActionTarget(int op, std::int32_t kind, std::int32_t id);

// While the own character flies its war steed and stands on a blocked walk-grid cell, moves it (and
// the main mover's target point) onto what it rides along with when that is 200 pixels or more
// away: kind 1 the player id (or the steed he sits on), kind 2 the NPC of that key, kind 3 the
// player id.
void Role_FollowCarrier(std::int32_t id, int kind);

// Mode 1: man a follows player b (or the war steed b sits on); mode 2: man a follows the point
// (x, y). Numbers below 1 and men not on the map change nothing.
void Man_SetFollowTarget(int mode, std::int32_t a, std::int32_t b, std::int32_t x, std::int32_t y);

// Points the NPC with the key at man m, or at the war steed he sits on.
void Npc_RetargetRider(std::uint16_t npcKey, std::int32_t m);

// Re-targets the NPC with the key at man m (Npc_RetargetRider) when its target no longer fits how
// m rides.
void Npc_CheckRideAccess(std::uint16_t npcKey, std::int32_t m);

}  // namespace qel
