/*
 * Rasterises shapes by testing pixel centres across the whole canvas, so parts outside it are
 * never visited and the cost follows the canvas, not the shape. Outline and Grey work on what is
 * already drawn, so they come after the shapes and take the same key and rim.
 */
#include "support/demo_shapes.h"

#include <algorithm>
#include <cmath>

namespace qel::test::shapes {

void Ellipse(DemoCanvas& c, double cx, double cy, double rx, double ry, std::uint32_t colour) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1) c.Set(x, y, colour);
    }
}

void Ring(DemoCanvas& c, double cx, double cy, double r0, double r1, std::uint32_t colour) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d >= r0 && d <= r1) c.Set(x, y, colour);
    }
}

void Line(DemoCanvas& c, Point a, Point b, double width, std::uint32_t colour) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // The nearest point's place along the segment; the clamp makes the round ends, and a zero
      // length leaves a disc around a.
      const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
      if (std::hypot(px - a.x - t * dx, py - a.y - t * dy) <= width / 2) c.Set(x, y, colour);
    }
}

void Polygon(DemoCanvas& c, const std::vector<Point>& p, std::uint32_t colour) {
  if (p.size() < 3) return;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      bool inside = false;
      // Each edge crossed to the pixel's right flips inside; level edges fail the first test, so
      // the division never meets zero.
      for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > py) != (p[j].y > py) && px < (p[j].x - p[i].x) * (py - p[i].y) / (p[j].y - p[i].y) + p[i].x)
          inside = !inside;
      if (inside) c.Set(x, y, colour);
    }
}

void Outline(DemoCanvas& c, std::uint32_t key, std::uint32_t rim) {
  // Neighbours are read from a copy, or each new rim pixel would count as drawn and spread the rim
  // on.
  const DemoCanvas before = c;
  auto drawn = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < c.Width() && y < c.Height() && before.At(x, y) != key;
  };
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (!drawn(x, y) && (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1))) c.Set(x, y, rim);
}

void Grey(DemoCanvas& c, std::uint32_t key, std::uint32_t rim) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const std::uint32_t v = c.At(x, y);
      if (v == key || v == rim) continue;
      // Weights 3:6:1, halved and lifted into 50 to 177: 0xE03030 gives 100, so 0x646464.
      const int l = static_cast<int>(((v >> 16 & 255) * 3 + (v >> 8 & 255) * 6 + (v & 255)) / 10) / 2 + 50;
      c.Set(x, y, static_cast<std::uint32_t>(l << 16 | l << 8 | l));
    }
}

std::uint32_t Shade(std::uint32_t colour, int amount) {
  // Clamping keeps a channel from spilling into the next: 0xF01020 by 32 gives 0xFF3040.
  auto channel = [&](int shift) { return static_cast<std::uint32_t>(std::clamp(static_cast<int>(colour >> shift & 255) + amount, 0, 255)); };
  return channel(16) << 16 | channel(8) << 8 | channel(0);
}

}  // namespace qel::test::shapes
