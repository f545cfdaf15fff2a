#pragma once
// Shapes for the generated pictures of demo installs, drawn on a DemoCanvas: discs, rings,
// ellipses, thick lines, polygons, a dark rim around what is drawn and a greyed copy. Coordinates
// are in pixels with (x + 0.5, y + 0.5) the centre of a pixel; points outside the canvas are
// ignored.
#include <cstdint>
#include <vector>

#include "support/demo_canvas.h"

namespace qel::test::shapes {

struct Point {
  double x, y;
};

void Ellipse(DemoCanvas& c, double cx, double cy, double rx, double ry, std::uint32_t colour);
inline void Disc(DemoCanvas& c, double cx, double cy, double r, std::uint32_t colour) { Ellipse(c, cx, cy, r, r, colour); }
// The pixels between radius r0 and r1.
void Ring(DemoCanvas& c, double cx, double cy, double r0, double r1, std::uint32_t colour);
// A line of a width from a to b with round ends.
void Line(DemoCanvas& c, Point a, Point b, double width, std::uint32_t colour);
// A filled polygon (even-odd rule).
void Polygon(DemoCanvas& c, const std::vector<Point>& points, std::uint32_t colour);
// Pixels of the key colour next to a drawn pixel take the rim colour.
void Outline(DemoCanvas& c, std::uint32_t key, std::uint32_t rim);
// Every pixel but the key and the rim colour turned to a darkened grey of its brightness.
void Grey(DemoCanvas& c, std::uint32_t key, std::uint32_t rim);
// A colour lighter (amount > 0) or darker (amount < 0), each channel moved by amount.
std::uint32_t Shade(std::uint32_t colour, int amount);

}  // namespace qel::test::shapes
