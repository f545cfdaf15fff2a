#include "support/demo_command_pictures.h"

#include <cmath>
#include <numbers>
#include <string>

#include "support/demo_canvas.h"
#include "support/demo_shapes.h"

namespace qel::test {

// Unity builds put this file beside others in one unit: its helpers keep a namespace of their own.
namespace command_drawing {

using namespace shapes;

constexpr int kSide = 32;
constexpr std::uint32_t kKey = 0x0000FF;  // 31 in 5-6-5: sees through
constexpr std::uint32_t kRim = 0x141018;
constexpr std::uint32_t kFace = 0x3C506E;
constexpr std::uint32_t kLit = 0xE6C878;
constexpr std::uint32_t kBronze = 0x966E3C;
constexpr std::uint32_t kWhite = 0xF4F0E4;
constexpr std::uint32_t kGold = 0xF0C040;
constexpr std::uint32_t kRed = 0xD83828;
constexpr std::uint32_t kGreen = 0x48B058;
constexpr std::uint32_t kSky = 0x70B0F0;
constexpr std::uint32_t kWood = 0x8A5A2C;

// A person: head and shoulders.
void Person(DemoCanvas& g, double cx, std::uint32_t colour) {
  Disc(g, cx, 10, 5, colour);
  Ellipse(g, cx, 25, 9, 8, colour);
  g.Fill(static_cast<int>(cx) - 10, 26, static_cast<int>(cx) + 11, 32, kKey);
}

void Window(DemoCanvas& g, int x, int y, int w, int h, std::uint32_t colour) {
  g.Fill(x, y, x + w, y + h, kWhite);
  g.Fill(x, y, x + w, y + 3, colour);
  g.Frame(x, y, x + w, y + h, colour);
}

// The glyph of the command whose picture is "ksbtn" + n.
void DrawGlyph(DemoCanvas& g, int n) {
  const double pi = std::numbers::pi;
  switch (n) {
    case 200:  // a phone message
      g.Fill(10, 4, 22, 28, 0x303840), g.Fill(12, 7, 20, 19, kSky), Disc(g, 16, 23.5, 1.5, kWhite);
      break;
    case 204:  // the sound effects: a speaker
      g.Fill(6, 12, 11, 20, kWhite), Polygon(g, {{10, 12}, {17, 6}, {17, 26}, {10, 20}}, kWhite);
      Ring(g, 17, 16, 6, 7.5, kWhite), g.Fill(9, 4, 18, 28, kKey);
      g.Fill(6, 12, 11, 20, kWhite), Polygon(g, {{10, 12}, {17, 6}, {17, 26}, {10, 20}}, kWhite);
      break;
    case 205:  // the password: a key
      Ring(g, 10, 12, 3, 6, kGold), Line(g, {14, 16}, {26, 28}, 3, kGold), Line(g, {22, 24}, {25, 21}, 3, kGold);
      break;
    case 206:  // entering a contest: a flag
      Line(g, {9, 4}, {9, 29}, 2, kWood), Polygon(g, {{10, 5}, {26, 10}, {10, 16}}, kRed);
      break;
    case 207:  // the music: a note
      Disc(g, 11, 23, 4, kWhite), Disc(g, 22, 20, 4, kWhite), Line(g, {14, 23}, {14, 6}, 2, kWhite);
      Line(g, {25, 20}, {25, 4}, 2, kWhite), Line(g, {14, 6}, {25, 4}, 3, kWhite);
      break;
    case 208:  // the game time: a clock
      Disc(g, 16, 16, 12, kWhite), Ring(g, 16, 16, 10.5, 12, kGold);
      Line(g, {16, 16}, {16, 8}, 2, kRim), Line(g, {16, 16}, {22, 19}, 2, kRim);
      break;
    case 209:  // the game masters on line
      Person(g, 16, kSky), g.Label("GM", 16, 26, 1, kGold);
      break;
    case 210:  // the beginner's guide: a question mark
      Disc(g, 16, 16, 12, kSky), g.Label("?", 16, 16, 3, kWhite);
      break;
    case 211:  // leaving the game: a door and an arrow out
      g.Fill(6, 4, 18, 29, kWood), Disc(g, 15, 17, 1.3, kGold);
      Line(g, {17, 16}, {28, 16}, 3, kRed), Polygon(g, {{29, 16}, {23, 10}, {23, 22}}, kRed);
      break;
    case 213:  // the two-sided commands: two arrows
      Line(g, {5, 11}, {25, 11}, 3, kWhite), Polygon(g, {{29, 11}, {23, 6}, {23, 16}}, kWhite);
      Line(g, {7, 22}, {27, 22}, 3, kGold), Polygon(g, {{3, 22}, {9, 17}, {9, 27}}, kGold);
      break;
    case 214:  // the nickname: a name tag and a pencil
      g.Fill(3, 9, 24, 21, kWhite), Line(g, {6, 15}, {18, 15}, 2, kRim);
      Line(g, {14, 28}, {28, 12}, 3, kGold), Disc(g, 13.5, 28.5, 1.5, kRim);
      break;
    case 215:  // deleting a character: a person crossed out
      Person(g, 16, kWhite), Line(g, {6, 6}, {26, 26}, 3, kRed), Line(g, {26, 6}, {6, 26}, 3, kRed);
      break;
    case 216:  // the displays: an eye
      Ellipse(g, 16, 16, 13, 7, kWhite), Disc(g, 16, 16, 5, kSky), Disc(g, 16, 16, 2, kRim);
      break;
    case 217:  // the fighting range: crossed swords and PK
      Line(g, {5, 5}, {22, 22}, 2.5, kWhite), Line(g, {27, 5}, {10, 22}, 2.5, kWhite);
      g.Label("PK", 16, 26, 1, kRed);
      break;
    case 218:  // the good effects: a sparkle
      for (int i = 0; i < 4; ++i) {
        const double a = i * pi / 4;
        Line(g, {16 - 12 * std::cos(a), 16 - 12 * std::sin(a)}, {16 + 12 * std::cos(a), 16 + 12 * std::sin(a)}, i % 2 ? 1.5 : 3,
             kGold);
      }
      Disc(g, 16, 16, 4, kWhite);
      break;
    case 219:  // switching the interface
    case 229:  // switching windows
      Window(g, 3, 5, 18, 14, kSky), Window(g, 11, 13, 18, 14, n == 219 ? kGold : kGreen);
      break;
    case 220:  // the notebook
      g.Fill(7, 4, 25, 28, kWhite), g.Fill(7, 4, 10, 28, kRed);
      for (int y = 10; y < 26; y += 4) Line(g, {12, static_cast<double>(y)}, {22, static_cast<double>(y)}, 1, kSky);
      break;
    case 221:  // the walking mode: two footprints
      Ellipse(g, 11, 19, 4, 7, kWhite), Ellipse(g, 21, 12, 4, 7, kWhite);
      break;
    case 222:  // pinning the interface: a pin
      Disc(g, 16, 10, 6, kRed), Line(g, {16, 14}, {16, 29}, 2, kWhite);
      break;
    case 223:  // becoming a coach: a person and an arrow up
    case 224:  // giving it up: an arrow down
      Person(g, 12, kWhite), Line(g, {26, 6}, {26, 24}, 2.5, n == 223 ? kGreen : kRed);
      Polygon(g, n == 223 ? std::vector<Point>{{26, 2}, {21, 9}, {31, 9}} : std::vector<Point>{{26, 29}, {21, 22}, {31, 22}},
              n == 223 ? kGreen : kRed);
      break;
    case 225:  // looking for a coach: a magnifier
      Line(g, {18, 18}, {28, 28}, 4, kWood), Disc(g, 12, 12, 9, kGold), Disc(g, 12, 12, 6, kSky);
      break;
    case 226:  // voting for a coach: a ballot into a box
      g.Fill(5, 15, 27, 29, kWood), g.Fill(10, 15, 22, 17, kRim), g.Fill(12, 4, 20, 16, kWhite);
      Line(g, {13, 9}, {15, 12}, 1.5, kGreen), Line(g, {15, 12}, {19, 6}, 1.5, kGreen);
      break;
    case 227:  // switching the channel: two speech bubbles
      Ellipse(g, 12, 11, 9, 7, kWhite), Ellipse(g, 21, 21, 9, 7, kGold);
      break;
    case 228:  // exchanging coloured balls
      Disc(g, 10, 20, 6, kRed), Disc(g, 22, 20, 6, kSky), Disc(g, 16, 10, 6, kGreen);
      break;
    case 230:  // a letter to the game masters
      g.Fill(4, 8, 28, 24, kWhite), Line(g, {4, 8}, {16, 17}, 1.5, kBronze), Line(g, {28, 8}, {16, 17}, 1.5, kBronze);
      g.Label("GM", 16, 28, 1, kGold);
      break;
    case 231:  // the web site: a globe
      Disc(g, 16, 16, 12, kSky), Ring(g, 16, 16, 11, 12, kWhite), Ellipse(g, 16, 16, 5, 12, kKey);
      Ellipse(g, 16, 16, 3.8, 12, kSky), Line(g, {4, 16}, {28, 16}, 1, kWhite), Line(g, {16, 4}, {16, 28}, 1, kWhite);
      break;
    case 232:  // the colours: a palette
      Ellipse(g, 16, 17, 13, 10, kWood), Disc(g, 20, 22, 2.5, kKey);
      Disc(g, 9, 14, 2.5, kRed), Disc(g, 15, 11, 2.5, kGold), Disc(g, 22, 12, 2.5, kGreen), Disc(g, 11, 21, 2.5, kSky);
      break;
    case 233:  // the performance: a gauge
      Disc(g, 16, 20, 12, kWhite), g.Fill(2, 20, 30, 32, kKey), Line(g, {16, 20}, {24, 11}, 2.5, kRed);
      Disc(g, 16, 20, 2.5, kRim);
      break;
    case 234:  // the triggers: a lightning bolt
      Polygon(g, {{19, 2}, {8, 18}, {15, 18}, {12, 30}, {24, 13}, {17, 13}}, kGold);
      break;
    case 235:  // selling treasures: coins
      for (int i = 0; i < 3; ++i) Ellipse(g, 14 + 2 * i, 24 - 6 * i, 9, 4, kGold), Ellipse(g, 14 + 2 * i, 24 - 6 * i, 6, 2, 0xC89A30);
      break;
    case 236:  // changing the identity card
    case 237:  // the web game
      if (n == 236) {
        g.Fill(3, 7, 29, 25, kWhite), Disc(g, 10, 14, 3.5, kSky), g.Fill(6, 18, 14, 22, kSky);
        Line(g, {17, 12}, {26, 12}, 1.5, kRim), Line(g, {17, 17}, {26, 17}, 1.5, kRim);
      } else {
        Disc(g, 16, 14, 10, kSky), g.Label("WEB", 16, 27, 1, kWhite);
      }
      break;
    default:  // the other numbers: a gear
      for (int i = 0; i < 8; ++i) {
        const double a = i * pi / 4;
        Line(g, {16, 16}, {16 + 12 * std::cos(a), 16 + 12 * std::sin(a)}, 4, kWhite);
      }
      Disc(g, 16, 16, 8, kWhite), Disc(g, 16, 16, 3, kKey);
      break;
  }
}

// Two frames: the glyph on the raised face, then lit and pressed one pixel down and right.
Bytes CommandButton(int n) {
  DemoCanvas glyph(kSide, kSide, kKey);
  DrawGlyph(glyph, n);
  Outline(glyph, kKey, kRim);
  DemoCanvas c(2 * kSide, kSide, kKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * kSide;
    c.Fill(x0 + 1, 0, x0 + kSide - 1, kSide, f == 0 ? kFace : kLit);
    c.Fill(x0, 1, x0 + kSide, kSide - 1, f == 0 ? kFace : kLit);
    c.Frame(x0 + 1, 1, x0 + kSide - 1, kSide - 1, kBronze);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (const std::uint32_t v = glyph.At(x, y); v != kKey && x + f < kSide && y + f < kSide) c.Set(x0 + x + f, y + f, v);
  }
  return c.Pic565();
}

}  // namespace command_drawing

void DemoCommandPictures_AddSystem(MrgWriter& archive) {
  for (int n = 200; n <= 237; ++n) archive.Add("ksbtn" + std::to_string(n), command_drawing::CommandButton(n));
}

}  // namespace qel::test
