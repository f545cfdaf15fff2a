#pragma once
// Small free helpers used all over the client: distances and range tests between map points,
// points along a line, the eight-way direction between two points, the greatest common divisor,
// and the test that a name holds no forbidden character. Points are signed 32-bit pixel pairs,
// y growing downward.
#include <array>
#include <cstdint>
#include <string_view>

#include "common/math_util.h"

namespace qel {

struct GeoPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const GeoPoint&) const = default;
};

// (Ax - Bx)^2 + (Ay - By)^2.
std::int64_t Geo_SquaredDistance(GeoPoint a, GeoPoint b);
// True when the squared distance is below r^2.
bool Geo_InRadius(GeoPoint a, GeoPoint b, std::int32_t r);
// As Geo_InRadius; when true, dist2 receives the squared distance.
bool Geo_InRadiusDist2(GeoPoint a, GeoPoint b, std::int32_t r, std::int64_t& dist2);
// The point step pixels from base toward target; a step of the whole distance or more is
// shortened by 10 pixels.
GeoPoint Geo_PointToward(GeoPoint target, GeoPoint base, std::int32_t step);
// The point step pixels from base away from target; (0, 0) when the two points coincide.
GeoPoint Geo_PointAway(GeoPoint target, GeoPoint base, std::int32_t step);
// from moved step pixels toward to, or to itself when the step reaches it.
GeoPoint Geo_StepToward(GeoPoint from, GeoPoint to, std::int32_t step);
// Direction 0..7 clockwise from up (0 up, 2 right, 4 down, 6 left).
int Geo_Direction8(GeoPoint from, GeoPoint to);
// True when |Px - Cx| < h and |Py - Cy| < h.
bool Geo_InSquare(GeoPoint centre, GeoPoint p, std::int32_t half);

// The war engine's flight line of a missile: n points (n at most 30) from (x1, y1) to (x2, y2)
// lifted by the height factor; answers the flight's angle 0..359. Kept here, beside the other
// geometry, because spells in the world fly the same curve as the war's missiles.
int ArcPath(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int n, float h,
            std::array<std::int32_t, 30>& xs, std::array<std::int32_t, 30>& ys);

// False when the text holds a character forbidden in names.
bool Name_CharsAllowed(std::string_view text);
// True when the byte occurs in the list.
bool Byte_InList(std::uint8_t b, std::string_view list);

}  // namespace qel
