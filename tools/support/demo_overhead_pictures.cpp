#include "support/demo_overhead_pictures.h"

#include <cmath>
#include <numbers>

#include "support/demo_canvas.h"
#include "support/demo_shapes.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {

using namespace shapes;

constexpr std::uint32_t kClear = 0x0000FF;  // 31 in 5-6-5
constexpr std::uint32_t kDark = 0x201810;
constexpr std::uint32_t kGold = 0xE6C878;

// A strip of 32 x 32 frames of a tool swung about its grip: the handle and its head turn a little
// further each frame.
Bytes ToolStrip(int frames, std::uint32_t head, bool round) {
  DemoCanvas c(32 * frames, 32, kClear);
  for (int f = 0; f < frames; ++f) {
    const double angle = (-0.9 + 0.6 * f) + std::numbers::pi / 2;
    const Point grip{32.0 * f + 9, 27};
    const Point tip{grip.x + 18 * std::cos(angle - std::numbers::pi / 2 + 0.8), grip.y - 18 * std::sin(angle + 0.2)};
    Line(c, grip, tip, 3, 0x8A6038);
    if (round)
      Disc(c, tip.x, tip.y, 5, head);
    else
      Polygon(c, {{tip.x - 6, tip.y - 3}, {tip.x + 6, tip.y - 3}, {tip.x + 6, tip.y + 3}, {tip.x - 6, tip.y + 3}}, head);
  }
  Outline(c, kClear, kDark);
  return c.Pic565();
}

// An open book over the reader, its pages turning over four frames.
Bytes ReadingMark() {
  DemoCanvas c(4 * 32, 32, kClear);
  for (int f = 0; f < 4; ++f) {
    const int x0 = 32 * f;
    c.Fill(x0 + 4, 10, x0 + 15, 26, 0xF4ECD8);
    c.Fill(x0 + 17, 10, x0 + 28, 26, 0xF4ECD8);
    c.Fill(x0 + 15, 9, x0 + 17, 27, 0x8A3A20);
    for (int line = 0; line < 4; ++line) c.Fill(x0 + 6, 13 + 3 * line, x0 + 13, 14 + 3 * line, 0x606060);
    const int turn = 4 * f;  // the turning page
    c.Fill(x0 + 17 + turn / 2, 8, x0 + 28 - turn / 2, 24, 0xFFFFF0);
  }
  Outline(c, kClear, kDark);
  return c.Pic565();
}

// The danger marker over a wanted character: a red sign with an exclamation mark.
Bytes DangerMark() {
  DemoCanvas c(50, 40, kClear);
  Polygon(c, {{25, 2}, {47, 37}, {3, 37}}, 0xD03020);
  c.Fill(23, 13, 27, 28, 0xFFF0C0);
  c.Fill(23, 31, 27, 35, 0xFFF0C0);
  Outline(c, kClear, kDark);
  return c.Pic565();
}

// The gateway's name plate, cut to the name's length from its left: light paper with a rim, where
// the blue name reads.
Bytes NamePlate() {
  DemoCanvas c(320, 36, kClear);
  c.Fill(18, 8, 320, 28, 0xF0E6C8);
  c.Frame(18, 8, 320, 28, 0x8A6038);
  return c.Pic565();
}

// The flash around a quick-strip button: a gold ring 34 x 34, the middle see-through.
Bytes FlashFrame() {
  DemoCanvas c(34, 34, kClear);
  c.Frame(0, 0, 34, 34, kGold);
  c.Frame(1, 1, 33, 33, 0xFFF4C0);
  return c.Pic565();
}

// The war talk's balloon body (200 x 90) and its tail (13 x 22): dark where the bright (cyan)
// words stand, light where the plain (dark blue) ones do.
Bytes BalloonBody(std::uint32_t fill) {
  DemoCanvas c(200, 90, kClear);
  c.Fill(3, 0, 197, 90, fill);
  c.Fill(0, 3, 200, 87, fill);
  c.Frame(1, 1, 199, 89, kGold);
  return c.Pic565();
}

Bytes BalloonTail(std::uint32_t fill) {
  DemoCanvas c(13, 22, kClear);
  Polygon(c, {{13, 2}, {13, 20}, {0, 11}}, fill);
  return c.Pic565();
}

// The danger ball left of a monster's name plate: a lit disc in its band's colour (green, yellow,
// red), 16 x 14.
Bytes DangerBall(std::uint32_t colour) {
  DemoCanvas c(16, 14, kClear);
  Disc(c, 8, 7, 6, colour);
  Disc(c, 6, 5, 2, 0xFFFFFF);
  Outline(c, kClear, kDark);
  return c.Pic565();
}

// One of the three small white marks that count the level within a band, 7 x 7, pointing up,
// right-down or left-down.
Bytes DangerPointer(int direction) {
  DemoCanvas c(7, 7, kClear);
  if (direction == 0) Polygon(c, {{3.5, 0}, {7, 7}, {0, 7}}, 0xFFFFFF);
  if (direction == 1) Polygon(c, {{0, 0}, {7, 7}, {0, 7}}, 0xFFFFFF);
  if (direction == 2) Polygon(c, {{7, 0}, {7, 7}, {0, 7}}, 0xFFFFFF);
  return c.Pic565();
}

}  // namespace

void DemoOverhead_AddPictures(MrgWriter& w) {
  struct Strip {
    const char* name;
    int frames;
    std::uint32_t head;
    bool round;
  };
  // The eleven trades' strips and the jobs' strip, as many frames as the character steps through.
  constexpr Strip kStrips[] = {{"b_FarmAnm", 4, 0x9A9A9A, false},   {"B_FishWork", 3, 0x3A7AC0, true},
                               {"b_HuntAnm", 3, 0x7A5A30, false},   {"b_MineAnm", 3, 0x808890, false},
                               {"B_HerbWork", 3, 0x50A050, true},   {"b_LumberAnm", 3, 0xB0B8C0, false},
                               {"B_CookWork", 3, 0xB04030, true},   {"b_MetallurgyAnm", 4, 0xE07020, true},
                               {"B_RepairWork", 4, 0x707070, false}, {"b_ArrowAnm", 3, 0xB09060, false},
                               {"B_PillWork", 3, 0xC050C0, true},   {"chnl105", 5, 0xC0A040, true}};
  for (const Strip& s : kStrips) w.Add(s.name, ToolStrip(s.frames, s.head, s.round));
  w.Add("readingsp", ReadingMark());
  w.Add("badman", DangerMark());
  w.Add("ok_ball_g", DangerBall(0x40C040));
  w.Add("ok_ball_y", DangerBall(0xE0C030));
  w.Add("ok_ball_r", DangerBall(0xD03020));
  w.Add("ok_ball_up", DangerPointer(0));
  w.Add("ok_ball_right_down", DangerPointer(1));
  w.Add("ok_ball_left_down", DangerPointer(2));
  w.Add("tkpp3", NamePlate());
  w.Add("wslb2", FlashFrame());
  w.Add("babo01_3", BalloonBody(0x2A2438));
  w.Add("babo02_3", BalloonTail(0x2A2438));
  w.Add("babo01_2", BalloonBody(0xF0E6C8));
  w.Add("babo02_2", BalloonTail(0xF0E6C8));
}

}  // namespace qel::test
