#include "support/demo_command_pictures.h"

#include <cmath>
#include <numbers>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/settings.h"
#include "platform/text_codec.h"
#include "gamebase/text_tables.h"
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
// The two frames of a button around a drawn glyph (on the colour key), outlined.
Bytes ButtonAround(DemoCanvas glyph) {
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

Bytes CommandButton(int n, void (*draw)(DemoCanvas&, int)) {
  DemoCanvas glyph(kSide, kSide, kKey);
  draw(glyph, n);
  return ButtonAround(std::move(glyph));
}

// A button named by one character (UTF-8 here, Big5 in the picture) in the middle of its face.
Bytes CharacterButton(std::string_view utf8) {
  DemoCanvas glyph(kSide, kSide, kKey);
  glyph.Label(Utf8ToBig5(utf8), kSide / 2, kSide / 2, 1, kWhite);
  return ButtonAround(std::move(glyph));
}

// --- the emotion panel ---

constexpr std::uint32_t kSkin = 0xF8D048;
constexpr std::uint32_t kPink = 0xF08CA0;
constexpr std::uint32_t kTear = 0x60B8F8;
constexpr std::uint32_t kGrey = 0xA0A0A8;

enum class Eyes { Dots, Shut, Hearts, Crosses, Spirals, Wink, Angry, Stars };
enum class Mouth { Smile, Grin, Flat, Open, Frown, Pout, Tongue, Small };

// A round face with its eyes and mouth; the face keeps the upper part of the button when room
// is wanted below it.
void Face(DemoCanvas& g, Eyes eyes, Mouth mouth, double cy = 16, std::uint32_t skin = kSkin) {
  const double pi = std::numbers::pi;
  Disc(g, 16, cy, 12, skin);
  for (int side = -1; side <= 1; side += 2) {
    const double ex = 16 + side * 5, ey = cy - 3;
    switch (eyes) {
      case Eyes::Dots: Disc(g, ex, ey, 1.6, kRim); break;
      case Eyes::Shut: Line(g, {ex - 2.5, ey + 1}, {ex, ey - 1}, 1.5, kRim), Line(g, {ex, ey - 1}, {ex + 2.5, ey + 1}, 1.5, kRim); break;
      case Eyes::Hearts:
        Disc(g, ex - 1.3, ey - 1, 1.7, kRed), Disc(g, ex + 1.3, ey - 1, 1.7, kRed);
        Polygon(g, {{ex - 3, ey - 0.5}, {ex + 3, ey - 0.5}, {ex, ey + 3}}, kRed);
        break;
      case Eyes::Crosses:
        Line(g, {ex - 2, ey - 2}, {ex + 2, ey + 2}, 1.3, kRim), Line(g, {ex + 2, ey - 2}, {ex - 2, ey + 2}, 1.3, kRim);
        break;
      case Eyes::Spirals: Ring(g, ex, ey, 1.2, 2.2, kRim), Disc(g, ex, ey, 0.6, kRim); break;
      case Eyes::Wink:
        if (side < 0) Line(g, {ex - 2.5, ey}, {ex + 2.5, ey}, 1.5, kRim);
        else Disc(g, ex, ey, 1.8, kRim);
        break;
      case Eyes::Angry:
        Disc(g, ex, ey + 1, 1.5, kRim), Line(g, {ex - 3 * side, ey - 3}, {ex + 2 * side, ey - 1}, 1.5, kRim);
        break;
      case Eyes::Stars:
        for (int i = 0; i < 3; ++i) {
          const double a = i * pi / 3;
          Line(g, {ex - 2.5 * std::cos(a), ey - 2.5 * std::sin(a)}, {ex + 2.5 * std::cos(a), ey + 2.5 * std::sin(a)}, 1, kRed);
        }
        break;
    }
  }
  const double my = cy + 5;
  switch (mouth) {
    case Mouth::Smile:
      for (int i = 0; i < 6; ++i) {
        const double a0 = pi * (0.15 + 0.7 * i / 6), a1 = pi * (0.15 + 0.7 * (i + 1) / 6);
        Line(g, {16 + 6 * std::cos(a0), my - 3 + 4 * std::sin(a0)}, {16 + 6 * std::cos(a1), my - 3 + 4 * std::sin(a1)}, 1.5, kRim);
      }
      break;
    case Mouth::Grin: Polygon(g, {{9, my - 2}, {23, my - 2}, {19, my + 4}, {13, my + 4}}, kRim), g.Fill(11, static_cast<int>(my - 2), 21, static_cast<int>(my), kWhite); break;
    case Mouth::Flat: Line(g, {11, my}, {21, my}, 1.5, kRim); break;
    case Mouth::Open: Ellipse(g, 16, my, 3.5, 3, kRim), Ellipse(g, 16, my + 1, 2, 1.5, kRed); break;
    case Mouth::Frown:
      for (int i = 0; i < 6; ++i) {
        const double a0 = pi * (1.15 + 0.7 * i / 6), a1 = pi * (1.15 + 0.7 * (i + 1) / 6);
        Line(g, {16 + 6 * std::cos(a0), my + 4 + 4 * std::sin(a0)}, {16 + 6 * std::cos(a1), my + 4 + 4 * std::sin(a1)}, 1.5, kRim);
      }
      break;
    case Mouth::Pout: Disc(g, 16, my, 2.2, kRed), Disc(g, 16, my, 0.8, kRim); break;
    case Mouth::Tongue: Line(g, {11, my - 1}, {21, my - 1}, 1.5, kRim), Ellipse(g, 18, my + 2, 2.5, 3, kRed); break;
    case Mouth::Small: Ellipse(g, 16, my, 1.8, 1.2, kRim); break;
  }
}

void Heart(DemoCanvas& g, double cx, double cy, double r, std::uint32_t colour) {
  Disc(g, cx - r * 0.55, cy - r * 0.2, r * 0.6, colour), Disc(g, cx + r * 0.55, cy - r * 0.2, r * 0.6, colour);
  Polygon(g, {{cx - r * 1.1, cy}, {cx + r * 1.1, cy}, {cx, cy + r * 1.1}}, colour);
}

void Hand(DemoCanvas& g, double cx, double cy, std::uint32_t colour) {
  Ellipse(g, cx, cy + 2, 5, 5.5, colour);
  for (int i = 0; i < 4; ++i) Line(g, {cx - 3.6 + 2.4 * i, cy}, {cx - 4.5 + 3 * i, cy - 8}, 2, colour);
  Line(g, {cx + 4, cy + 3}, {cx + 8, cy - 1}, 2, colour);
}

void Lips(DemoCanvas& g, double cx, double cy) {
  Ellipse(g, cx, cy, 8, 4, kRed), Line(g, {cx - 7, cy}, {cx + 7, cy}, 1, 0x901828);
}

// The glyph of the emote whose code is n.
void DrawEmote(DemoCanvas& g, int n) {
  switch (n) {
    case 1: Face(g, Eyes::Dots, Mouth::Small), Disc(g, 9, 19, 2.5, kPink), Disc(g, 23, 19, 2.5, kPink); break;  // shy
    case 2: Face(g, Eyes::Shut, Mouth::Grin); break;  // laughing
    case 3: Face(g, Eyes::Dots, Mouth::Smile); break;  // glad
    case 4: Face(g, Eyes::Stars, Mouth::Open); break;  // excited
    case 5: Face(g, Eyes::Hearts, Mouth::Smile); break;  // in love
    case 6: Face(g, Eyes::Shut, Mouth::Flat), Ellipse(g, 26, 27, 4, 2.5, kWhite); break;  // a sigh
    case 7:  // howling
      Face(g, Eyes::Shut, Mouth::Open);
      Line(g, {10, 16}, {8, 29}, 2, kTear), Line(g, {22, 16}, {24, 29}, 2, kTear);
      break;
    case 8: Face(g, Eyes::Dots, Mouth::Frown), Disc(g, 10, 19, 1.8, kTear), Disc(g, 22, 21, 1.8, kTear); break;  // weeping
    case 51: Hand(g, 11, 16, kSkin), Hand(g, 21, 16, kSkin), g.Label("!", 16, 3, 1, kGold); break;  // applause
    case 52: Person(g, 20, kSky), Hand(g, 10, 9, kSkin); break;  // comfort: a hand on a head
    case 53:  // congratulations: a present
      g.Fill(7, 13, 25, 28, kRed), g.Fill(14, 13, 18, 28, kGold), g.Fill(5, 10, 27, 14, kRed);
      Ellipse(g, 12, 8, 4, 2.5, kGold), Ellipse(g, 20, 8, 4, 2.5, kGold);
      break;
    case 54: Hand(g, 16, 17, kSkin), Line(g, {5, 8}, {8, 5}, 1.5, kWhite), Line(g, {24, 5}, {27, 8}, 1.5, kWhite); break;  // hello
    case 55: Hand(g, 12, 17, kSkin), Line(g, {20, 24}, {29, 24}, 2, kWhite), Polygon(g, {{31, 24}, {26, 20}, {26, 28}}, kWhite); break;  // goodbye
    case 56: Person(g, 12, kSky), Heart(g, 24, 10, 5, kRed), g.Label("?", 24, 24, 1, kWhite); break;  // looking for a boyfriend
    case 57: Person(g, 12, kPink), Heart(g, 24, 10, 5, kRed), g.Label("?", 24, 24, 1, kWhite); break;  // looking for a girlfriend
    case 58: Ring(g, 16, 20, 5.5, 8, kGold), Polygon(g, {{16, 4}, {21, 9}, {16, 14}, {11, 9}}, kSky); break;  // a proposal: a ring
    case 59:  // a duel: crossed swords
      Line(g, {5, 5}, {25, 25}, 2.5, kWhite), Line(g, {27, 5}, {7, 25}, 2.5, kWhite);
      Line(g, {20, 27}, {28, 19}, 2.5, kWood), Line(g, {4, 19}, {12, 27}, 2.5, kWood);
      break;
    case 60: Face(g, Eyes::Shut, Mouth::Frown, 18), Line(g, {6, 6}, {26, 6}, 2, kSky); break;  // an apology, head bowed
    case 61:  // a cold silence: a snowflake
      for (int i = 0; i < 3; ++i) {
        const double a = i * std::numbers::pi / 3;
        Line(g, {16 - 12 * std::cos(a), 16 - 12 * std::sin(a)}, {16 + 12 * std::cos(a), 16 + 12 * std::sin(a)}, 2, kSky);
      }
      Disc(g, 16, 16, 3, kWhite);
      break;
    case 101:  // a wolf's howl: the moon and a muzzle raised
      Disc(g, 23, 8, 6, kGold), Polygon(g, {{4, 29}, {10, 12}, {14, 18}, {20, 16}, {16, 29}}, kGrey);
      Polygon(g, {{10, 12}, {8, 5}, {13, 10}}, kGrey);
      break;
    case 102:  // a dog's bark
      Disc(g, 14, 17, 9, kWood), Ellipse(g, 6, 17, 3.5, 7, 0x5A3A1C), Ellipse(g, 22, 17, 3.5, 7, 0x5A3A1C);
      Disc(g, 11, 15, 1.3, kRim), Disc(g, 17, 15, 1.3, kRim), Disc(g, 14, 21, 2, kRim);
      Line(g, {26, 6}, {30, 3}, 1.5, kWhite), Line(g, {27, 10}, {31, 10}, 1.5, kWhite);
      break;
    case 103:  // a pig's grunt: the snout
      Disc(g, 16, 16, 12, kPink), Ellipse(g, 16, 19, 6, 4.5, 0xD8607A);
      Disc(g, 13.5, 19, 1.4, kRim), Disc(g, 18.5, 19, 1.4, kRim), Disc(g, 11, 10, 1.5, kRim), Disc(g, 21, 10, 1.5, kRim);
      break;
    case 104: g.Label("Z", 10, 22, 2, kWhite), g.Label("Z", 20, 13, 1, kWhite), g.Label("Z", 26, 6, 1, kWhite); break;  // snoring
    case 151:  // a dance: two notes and a swirl
      Disc(g, 8, 24, 3, kWhite), Line(g, {10.5, 24}, {10.5, 10}, 1.5, kWhite), Line(g, {10.5, 10}, {15, 13}, 2, kWhite);
      Disc(g, 20, 20, 3, kGold), Line(g, {22.5, 20}, {22.5, 6}, 1.5, kGold), Line(g, {22.5, 6}, {27, 9}, 2, kGold);
      break;
    case 152: Lips(g, 16, 16); break;  // a kiss
    case 153: Person(g, 16, kSky), Hand(g, 6, 22, kSkin), Hand(g, 26, 22, kSkin); break;  // a massage
    case 154:  // a kick: a boot
      Polygon(g, {{8, 4}, {16, 4}, {16, 18}, {28, 20}, {28, 27}, {8, 27}}, kWood), g.Fill(8, 24, 29, 28, kRim);
      break;
    case 155: Face(g, Eyes::Crosses, Mouth::Open, 14, 0xA8D070), Ellipse(g, 16, 27, 6, 3, kGreen); break;  // being sick
    case 156: Face(g, Eyes::Dots, Mouth::Pout, 14), Disc(g, 27, 24, 2, kWhite), Disc(g, 23, 27, 1.2, kWhite); break;  // spitting
    case 157: Face(g, Eyes::Spirals, Mouth::Small); break;  // fainting
    case 158: Face(g, Eyes::Hearts, Mouth::Open), Line(g, {17, 24}, {17, 30}, 2, kTear); break;  // drooling
    case 159:  // scissors
      Ring(g, 9, 24, 2.5, 4.5, kRed), Ring(g, 23, 24, 2.5, 4.5, kRed);
      Line(g, {11, 21}, {22, 4}, 2, kWhite), Line(g, {21, 21}, {10, 4}, 2, kWhite);
      break;
    case 160: Ellipse(g, 16, 18, 11, 9, kGrey), Ellipse(g, 13, 15, 4, 2.5, 0xC8C8D0); break;  // stone
    case 161:  // cloth
      Polygon(g, {{4, 8}, {27, 5}, {28, 26}, {6, 27}}, kSky), Line(g, {6, 13}, {26, 11}, 1, kWhite), Line(g, {6, 20}, {27, 18}, 1, kWhite);
      break;
    case 162:  // a punch: a fist and a bang
      Polygon(g, {{16, 2}, {19, 10}, {28, 8}, {22, 15}, {29, 22}, {20, 21}, {16, 29}, {13, 21}, {4, 22}, {10, 15}, {4, 8}, {13, 10}}, kGold);
      Ellipse(g, 16, 16, 5, 4, kSkin);
      break;
    case 163:  // a whip
      Line(g, {4, 28}, {10, 20}, 3, kWood);
      for (int i = 0; i < 8; ++i)
        Line(g, {10.0 + 2.5 * i, 20 - 10 * std::sin(i * 0.6)}, {12.5 + 2.5 * i, 20 - 10 * std::sin((i + 1) * 0.6)}, 1.5, kWhite);
      break;
    case 164: Lips(g, 10, 22), Heart(g, 23, 9, 5, kRed); break;  // a blown kiss
    case 165: Heart(g, 16, 14, 10, kRed), g.Label("THX", 16, 27, 1, kWhite); break;  // thanks
    case 166: Face(g, Eyes::Wink, Mouth::Smile); break;  // a wink
    case 167: Face(g, Eyes::Angry, Mouth::Frown, 16, 0xF07850); break;  // annoyed
    case 168: Face(g, Eyes::Wink, Mouth::Tongue); break;  // pulling a face
    case 169:  // shaking the head
      Face(g, Eyes::Dots, Mouth::Flat), Line(g, {2, 10}, {2, 22}, 1.5, kWhite), Line(g, {30, 10}, {30, 22}, 1.5, kWhite);
      break;
    case 170: Face(g, Eyes::Shut, Mouth::Open, 16, 0xE8C060), Disc(g, 28, 22, 2.5, kWhite), Disc(g, 28, 28, 1.5, kWhite); break;  // a cough
    case 171: Face(g, Eyes::Dots, Mouth::Pout); break;  // pouting
    case 172:  // playing dead: lying down
      Face(g, Eyes::Crosses, Mouth::Flat, 13), g.Fill(3, 26, 29, 30, kGrey);
      break;
    case 173:  // a cat's mew
      Polygon(g, {{5, 4}, {12, 10}, {6, 14}}, kGold), Polygon(g, {{27, 4}, {20, 10}, {26, 14}}, kGold), Disc(g, 16, 18, 11, kGold);
      Ellipse(g, 11.5, 16, 1.3, 2.5, kRim), Ellipse(g, 20.5, 16, 1.3, 2.5, kRim), Disc(g, 16, 21, 1.4, kPink);
      Line(g, {3, 20}, {10, 21}, 1, kRim), Line(g, {29, 20}, {22, 21}, 1, kRim);
      break;
    default: Face(g, Eyes::Dots, Mouth::Flat); break;
  }
}

// A page selector of 45 x 22 in two frames side by side: the word on the face, then lit.
Bytes TabButton(const std::string& word) {
  constexpr int kW = 45, kH = 22;
  DemoCanvas c(2 * kW, kH, kKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * kW;
    c.Fill(x0, 0, x0 + kW, kH, f == 0 ? kFace : kLit);
    c.Frame(x0, 0, x0 + kW - 1, kH - 1, kBronze);
    c.Label(word, x0 + kW / 2, kH / 2, 1, f == 0 ? kWhite : kRim);
  }
  return c.Pic565();
}

// --- the emotes shown over characters ---

constexpr int kBubbleW = 60, kBubbleH = 52;

// A speech bubble of a size (0..1 of the full one) with its tail toward the figure below.
void Bubble(DemoCanvas& c, double size) {
  const double cx = kBubbleW / 2.0, cy = 22;
  Ellipse(c, cx, cy, 27 * size, 21 * size, kWhite);
  Polygon(c, {{cx - 5 * size, cy + 17 * size}, {cx + 5 * size, cy + 17 * size}, {cx - 2, cy + 21 * size + 8}}, kWhite);
}

// The two opening frames of every emote: the bubble swelling.
Bytes EmoteOpening(int frame) {
  DemoCanvas c(kBubbleW, kBubbleH, kKey);
  Bubble(c, frame == 1 ? 0.35 : 0.7);
  Outline(c, kKey, kRim);
  return c.Pic565();
}

// Frame 1..6 of the emote whose code is n: its glyph in the bubble, bobbing.
Bytes EmoteFrame(int n, int frame) {
  DemoCanvas glyph(kSide, kSide, kKey);
  DrawEmote(glyph, n);
  DemoCanvas c(kBubbleW, kBubbleH, kKey);
  Bubble(c, 1.0);
  const int bob = frame % 2 == 0 ? 1 : -1;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (const std::uint32_t v = glyph.At(x, y); v != kKey) c.Set((kBubbleW - kSide) / 2 + x, 6 + y + bob, v);
  Outline(c, kKey, kRim);
  return c.Pic565();
}

}  // namespace command_drawing

void DemoCommandPictures_AddSystem(MrgWriter& archive) {
  for (int n = 200; n <= 237; ++n) archive.Add("ksbtn" + std::to_string(n), command_drawing::CommandButton(n, command_drawing::DrawGlyph));
  // The coach list's become and give-up buttons of a simplified-Chinese system.
  for (int n : {223, 224}) archive.Add("cksbtn" + std::to_string(n), command_drawing::CommandButton(n, command_drawing::DrawGlyph));
}

void DemoCommandPictures_AddCountry(MrgWriter& archive) {
  // Both pages of the command panel: the team, trade and riding commands, then the militia's, each
  // named by a character of its hint (the hint under the mouse gives the whole name).
  static const std::pair<const char*, const char*> kButtons[] = {
      {"ksbtn300", "隊"}, {"ksbtn301", "招"}, {"ksbtn302", "離"}, {"ksbtn303", "散"}, {"ksbtn304", "逐"},
      {"ksbtn305", "查"}, {"ksbtn306", "救"}, {"ksbtn307", "跟"}, {"ksbtn308", "易"}, {"ksbtn309", "寵"},
      {"KSbtn318", "拍"}, {"KSbtn320", "六"}, {"KSbtn321", "乘"}, {"btnoky1", "騎"},
      {"KSbtn310", "籌"}, {"KSbtn311", "擁"}, {"KSbtn312", "撤"}, {"KSbtn313", "立"}, {"KSbtn314", "脫"},
      {"KSbtn315", "募"}, {"KSbtn316", "情"}, {"KSbtn317", "旗"}, {"KSbtn319", "拉"}};
  // A simplified-Chinese system takes each under its name with a "c" in front, in its own script.
  for (const auto& [name, word] : kButtons)
    for (const std::string prefix : {"", "c"}) {
      const SimplifiedLettering simplified(!prefix.empty());
      archive.Add(prefix + name, command_drawing::CharacterButton(word));
    }
  // The two page selectors, "_GB" a simplified-Chinese system's.
  static const char* const kPages[] = {"隊伍", "義軍"};
  for (int page = 0; page < 2; ++page)
    for (const std::string set : {"", "_GB"}) {
      const SimplifiedLettering simplified(!set.empty());
      archive.Add("btnTeamSelect" + std::to_string(page + 1) + set, command_drawing::TabButton(Utf8ToBig5(kPages[page])));
    }
}

void DemoCommandPictures_AddClassSkills(MrgWriter& archive) {
  // Skills 4 and 5 of each class group take these shared pictures, in the group order.
  static constexpr int kShared[6][2] = {{409, 410}, {407, 405}, {402, 408}, {412, 411}, {403, 404}, {401, 406}};
  // Each skill named by a character of its name, in the group order of the skill codes.
  static const char* const kSkills[6][8] = {{"翔", "翅", "拔", "翼", "擎", "麟", "封", "震"},
                                            {"虎", "裂", "鏡", "燎", "騰", "掃", "氣", "古"},
                                            {"循", "吐", "分", "臥", "箭", "追", "星", "劍"},
                                            {"燈", "膽", "鬼", "剎", "魂", "魔", "誅", "獄"},
                                            {"虛", "幻", "遊", "雨", "雷", "遁", "碎", "逆"},
                                            {"弦", "竹", "翠", "書", "鶯", "洛", "散", "雁"}};
  for (int group = 0; group < 6; ++group)
    for (int entry = 0; entry < 8; ++entry) {
      const std::string name = entry == 4 || entry == 5 ? "ksbtn" + std::to_string(kShared[group][entry - 4])
                                                        : "stbtn0" + std::to_string(group) + std::to_string(entry);
      archive.Add(name, command_drawing::CharacterButton(kSkills[group][entry]));
    }
}

void DemoCommandPictures_AddEmotes(MrgWriter& archive) {
  constexpr int kCodes[] = {1,   2,   3,   4,   5,   6,   7,   8,   51,  52,  53,  54,  55,  56,  57,  58,
                            59,  60,  61,  101, 102, 103, 104, 151, 152, 153, 154, 155, 156, 157, 158, 159,
                            160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173};
  for (int code : kCodes) {
    std::string digits = std::to_string(code);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    const Bytes button = command_drawing::CommandButton(code, command_drawing::DrawEmote);
    archive.Add((code < 158 ? "Ksbtn" : "ksbtn") + digits, button);
    archive.Add((code < 158 ? "cKsbtn" : "cksbtn") + digits, button);  // a simplified-Chinese system's
  }
}

void DemoCommandPictures_AddEmoteBubbles(MrgWriter& archive) {
  // The emotes an event shows over an NPC, in the order of the settings' table: the emote codes
  // whose glyphs they take.
  constexpr int kNpcEmoteCodes[] = {101, 102, 103, 104, 151, 152, 153, 154, 155, 156, 157, 51,
                                    52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  1,   2};
  const auto& bubbles = GetSettings().npcEmoteBubbles;
  static_assert(std::size(kNpcEmoteCodes) == std::tuple_size_v<std::remove_cvref_t<decltype(bubbles)>>);
  archive.Add("b_emotionstart1", command_drawing::EmoteOpening(1));
  archive.Add("b_emotionstart2", command_drawing::EmoteOpening(2));
  std::set<int> made;  // frame numbers, each written once
  const auto frames = [&](int base, int code) {
    for (int i = 1; i <= 6; ++i) {
      if (!made.insert(base + i).second) continue;
      std::string digits = std::to_string(base + i);
      while (digits.size() < 3) digits.insert(digits.begin(), '0');
      archive.Add("chnl" + digits, command_drawing::EmoteFrame(code, i));
    }
  };
  for (std::size_t e = 0; e < bubbles.size(); ++e) frames(bubbles[e], kNpcEmoteCodes[e]);
  // The players' emotes play the frames after their bubble's number ("chnl" + three digits), each
  // group with its own glyphs.
  const auto group = [&](const auto& names, int firstCode) {
    for (std::size_t e = 0; e < names.size(); ++e) {
      const std::string_view name = names[e];
      if (name.size() == 7 && name.starts_with("chnl"))
        frames(std::stoi(std::string(name.substr(4))), firstCode + static_cast<int>(e));
    }
  };
  group(EmoteSoundBubbles, 101);
  group(EmoteActionBubbles, 151);
  group(EmoteGreetingBubbles, 51);
  group(EmoteFeelingBubbles, 1);
  group(EmoteExtraBubbles, 1);
}

}  // namespace qel::test
