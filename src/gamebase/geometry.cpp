/*
 * Answers distance, direction and stepping questions about map points, screens names byte by byte
 * and plots missile curves, keeping no state between calls. The range tests compare squares and
 * need no root. The stepping functions take a whole-pixel length from Distance and let Along scale
 * the offset by it, so their results are truncated to whole pixels.
 */
#include "gamebase/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/errors.h"

namespace qel {

namespace {

// Truncated square root of the squared distance.
std::int64_t Distance(GeoPoint a, GeoPoint b) {
  return static_cast<std::int64_t>(std::sqrt(static_cast<double>(Geo_SquaredDistance(a, b))));
}

// base + num * (to - from) / den per coordinate, truncating toward zero.
GeoPoint Along(GeoPoint base, std::int64_t num, GeoPoint from, GeoPoint to, std::int64_t den) {
  // Multiplying before dividing keeps the fraction until the end: 5 * 7 / 10 gives 3, while 7 / 10
  // first would give 0. Callers must rule out a den of 0.
  const auto x = base.x + num * (static_cast<std::int64_t>(to.x) - from.x) / den;
  const auto y = base.y + num * (static_cast<std::int64_t>(to.y) - from.y) / den;
  return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

// Single-byte characters never allowed in names.
constexpr std::string_view kForbiddenBytes{
    "\x00\x20\x27\x2C\x2D\x2E\x3A\x3B\x5F\x60\x7E\x21\x23\x24\x25\x26\x28\x29\x5C\x2B\x3C\x3D\x3E\x3F\x2F\x5B\x5D"
    "\x7B\x7D",
    29};

// Two-byte codes never allowed in names (spaces, punctuation and blank cells of the code page).
constexpr std::array<std::uint16_t, 61> kForbiddenPairs = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF, 0xA207,
    0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E, 0xC73F, 0xC761,
    0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3, 0xFAAB, 0xFAC6, 0xFAC8,
    0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC, 0xFCDE, 0xFCF8, 0xFD1F, 0xFD39,
    0xFF5F, 0xFF60, 0xFF7E, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74};

}  // namespace

std::int64_t Geo_SquaredDistance(GeoPoint a, GeoPoint b) {
  const std::int64_t dx = static_cast<std::int64_t>(a.x) - b.x;
  const std::int64_t dy = static_cast<std::int64_t>(a.y) - b.y;
  return dx * dx + dy * dy;
}

bool Geo_InRadius(GeoPoint a, GeoPoint b, std::int32_t r) {
  // The edge is outside: offsets 3 and 4 give 25, which is not below 25 for r 5. Squaring drops
  // the sign of r.
  return Geo_SquaredDistance(a, b) < static_cast<std::int64_t>(r) * r;
}

bool Geo_InRadiusDist2(GeoPoint a, GeoPoint b, std::int32_t r, std::int64_t& dist2) {
  const std::int64_t d2 = Geo_SquaredDistance(a, b);
  // On false dist2 keeps its old value, so callers should read it only after true.
  if (d2 >= static_cast<std::int64_t>(r) * r) return false;
  dist2 = d2;
  return true;
}

GeoPoint Geo_PointToward(GeoPoint target, GeoPoint base, std::int32_t step) {
  const std::int64_t d = Distance(target, base);
  if (d <= 0) return target;
  // The 10 comes off the step, not the distance: a step of 50 over a distance of 50 goes 40.
  const std::int64_t s = step < d ? step : static_cast<std::int64_t>(step) - 10;
  return Along(base, s, base, target, d);
}

GeoPoint Geo_PointAway(GeoPoint target, GeoPoint base, std::int32_t step) {
  const std::int64_t d = Distance(target, base);
  if (d <= 0) return {0, 0};
  // The offset runs from target to base and is added to base: target (0, 0), base (10, 0) and step
  // 5 give (15, 0).
  return Along(base, step, target, base, d);
}

GeoPoint Geo_StepToward(GeoPoint from, GeoPoint to, std::int32_t step) {
  const std::int64_t d = Distance(from, to);
  // Also guards the division: points less than a pixel apart have d 0.
  if (d == 0 || step >= d) return to;
  return Along(from, step, from, to, d);
}

int Geo_Direction8(GeoPoint a, GeoPoint b) {
  // Equal x is settled first because the slope would divide by zero; coinciding points answer 0.
  if (b.x == a.x) return b.y > a.y ? 4 : 0;
  const double s = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x);
  const bool right = b.x > a.x;
  // The limits are the tangents of 11.25 and 78.75 degrees, so a straight direction covers 22.5
  // degrees and a diagonal 67.5. From (0, 0) to (10, 5) the slope is 0.5, which answers 3.
  if (s >= -0.1989 && s < 0.1989) return right ? 2 : 6;
  if (s >= 0.1989 && s <= 5.0273) return (right && b.y > a.y) ? 3 : 7;
  if (s > 5.0273 || s < -5.0273) return b.y < a.y ? 0 : 4;
  return (right && b.y < a.y) ? 1 : 5;
}

bool Geo_InSquare(GeoPoint c, GeoPoint p, std::int32_t half) {
  const std::int64_t dx = std::llabs(static_cast<std::int64_t>(p.x) - c.x);
  const std::int64_t dy = std::llabs(static_cast<std::int64_t>(p.y) - c.y);
  return dx < half && dy < half;
}

bool Name_CharsAllowed(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (b < 127) {
      if (Byte_InList(b, kForbiddenBytes)) return false;
      ++i;
      continue;
    }
    if (i + 1 < text.size()) {
      const auto code = static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(text[i + 1]));
      if (std::find(kForbiddenPairs.begin(), kForbiddenPairs.end(), code) != kForbiddenPairs.end()) return false;
    }
    // Stepping over both bytes keeps the second from being tested as a single character: 0xA4 0x5C
    // passes although 0x5C alone is forbidden.
    i += 2;
  }
  return true;
}

bool Byte_InList(std::uint8_t b, std::string_view list) {
  // The search goes by the view's length, so a 0 byte in the list is matched like any other.
  return list.find(static_cast<char>(b)) != std::string_view::npos;
}

namespace {

constexpr double kArcDegreesPerRadian = 57.32484076433121;  // 180 / 3.14
int ArcNearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

int ArcPath(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int n, float h,
            std::array<std::int32_t, 30>& xs, std::array<std::int32_t, 30>& ys) {
  // The output arrays hold 30 entries; those from n on are left untouched.
  if (n < 1 || n > 30) throw RangeError("arc of more than 30 points");
  const std::int32_t dx = x2 - x1, dy = y2 - y1;
  const float stepX = static_cast<float>(dx) / static_cast<float>(n);
  const int stepY = ArcNearest(static_cast<double>(dy) / n);
  const float a = 50.0f / static_cast<float>(n);
  double slope;
  if (dx != 0)
    slope = std::atan(static_cast<double>(dy) / dx) * kArcDegreesPerRadian;
  else
    slope = dy >= 0 ? 90 : -90;
  int angle = ArcNearest(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * kArcDegreesPerRadian);
  // Brings the rounded -180..180 into 0..359: straight up is -90 and becomes 270, since y grows
  // downward.
  angle = (angle + 360) % 360;
  float s = 0;
  if (dx == 0) {
    int t = 0;
    for (int i = 0; i < n; ++i) {
      s += stepX;
      t += stepY;
      xs[static_cast<std::size_t>(i)] = x1 + ArcNearest(s);
      ys[static_cast<std::size_t>(i)] = y1 + t;
    }
    return angle;
  }
  const double k = std::tan(slope / kArcDegreesPerRadian);
  float heightAngle = 50;
  for (int i = 0; i < n; ++i) {
    s += stepX;
    const int line = ArcNearest(k * s);
    // Falls from 50 to 0 over the flight, by 5 a point when n is 10, so the lift is gone at the
    // last point and the curve ends on the straight line.
    heightAngle -= a;
    double lift = ArcNearest(std::tan(heightAngle / kArcDegreesPerRadian) * s * h);
    auto in = [angle](int lo, int hi) { return angle >= lo && angle <= hi; };
    // Steep flights have a small s and so little lift; the factor makes up for it, 2 at 60 degrees
    // and 4 at 80.
    if (in(55, 65) || in(115, 125) || in(235, 245) || in(295, 305))
      lift = ArcNearest(lift * 2);
    else if (in(66, 70) || in(110, 114) || in(246, 250) || in(290, 294))
      lift = ArcNearest(lift * 2.5);
    else if (in(71, 89) || in(91, 109) || in(251, 269) || in(271, 289))
      lift = ArcNearest(lift * 4);
    // Flying left, s and with it the lift are negative, so adding it there raises the curve on
    // screen just as subtracting does flying right, for a positive h.
    const int offset = dx > 0 ? line - static_cast<int>(lift) : line + static_cast<int>(lift);
    xs[static_cast<std::size_t>(i)] = x1 + ArcNearest(s);
    ys[static_cast<std::size_t>(i)] = y1 + offset;
  }
  return angle;
}

}  // namespace qel
