// The demo figures drawn into their sprite archives. The drawing is a pixel loop per frame of every
// figure, so this file is compiled with optimisation in every build (CMakeLists.txt): the test
// programs make these files once each, and the window gallery's install makes them too.
#include "demo_sprites.h"
#include "support/demo_work_figures.h"
#include "support/event_writers.h"

namespace qel::demo {

namespace {

using sprites::Canvas;
using sprites::kPi;
using sprites::Rgb;

// The war map's effects: the effect archives are drawn additively, so the colours are what the
// effect adds to the ground under it.
enum : std::uint8_t { kEmber = 1, kFlameRed, kFlameOrange, kFlameYellow, kFlameWhite, kWood, kWoodLight, kIron, kSpray };

test::SpritePaletteSpec WarEffectPalette() {
  test::SpritePaletteSpec p{};
  p[kEmber] = Rgb(90, 16, 0);
  p[kFlameRed] = Rgb(170, 40, 0);
  p[kFlameOrange] = Rgb(230, 110, 10);
  p[kFlameYellow] = Rgb(250, 200, 60);
  p[kFlameWhite] = Rgb(255, 250, 210);
  p[kWood] = Rgb(110, 70, 30);
  p[kWoodLight] = Rgb(170, 120, 60);
  p[kIron] = Rgb(180, 180, 190);
  p[kSpray] = Rgb(120, 160, 220);
  return p;
}

// A tongue of flame rising from (cx, base), `h` high, flickering with the frame.
void FlameTongue(Canvas& c, double cx, double base, double h, double w, int frame, int seed) {
  for (int y = 0; y < static_cast<int>(h); ++y) {
    const double t = y / h;  // 0 at the base, 1 at the tip
    const double sway = std::sin(frame * 0.9 + seed + t * 3.0) * 3.0 * t;
    const double half = w * (1 - t) * (0.7 + 0.3 * std::sin(t * kPi));
    for (int x = static_cast<int>(cx + sway - half); x <= static_cast<int>(cx + sway + half); ++x) {
      const double edge = std::abs(x - cx - sway) / std::max(half, 0.5);
      const std::uint8_t colour = edge > 0.8 || t > 0.8 ? kFlameRed : edge > 0.5 || t > 0.55 ? kFlameOrange
                                  : t > 0.25 ? kFlameYellow : kFlameWhite;
      c.Set(x, static_cast<int>(base) - y, colour);
    }
  }
}

// An arrow along a facing, centred on (cx, cy); `burning` puts a flame at its head.
void Arrow(Canvas& c, double cx, double cy, int direction, bool burning, int frame) {
  const auto [side, toward] = sprites::Facing(direction);
  const double dx = side, dy = toward * 0.7;
  c.Line(cx - dx * 11, cy - dy * 11, cx + dx * 9, cy + dy * 9, kWoodLight, 1);
  c.Line(cx + dx * 9, cy + dy * 9, cx + dx * 13, cy + dy * 13, kIron, 2);
  c.Line(cx - dx * 11 - dy * 3, cy - dy * 11 + dx * 3, cx - dx * 8, cy - dy * 8, kFlameWhite, 1);
  c.Line(cx - dx * 11 + dy * 3, cy - dy * 11 - dx * 3, cx - dx * 8, cy - dy * 8, kFlameWhite, 1);
  if (burning) {
    c.Ellipse(cx + dx * 13, cy + dy * 13, 4 + frame % 2, 4, kFlameOrange);
    c.Ellipse(cx + dx * 13, cy + dy * 13, 2, 2, kFlameWhite);
  }
}

// An entry of eight directions with `frames` frames each, canvas w x h placed at (dx, dy).
template <typename Draw>
Bytes WarEffectEntry(int frames, int w, int h, int dx, int dy, Draw draw) {
  std::vector<test::SpriteFrameSpec> out;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < frames; ++f) {
      Canvas c(w, h);
      draw(c, d, f);
      out.push_back(c.Frame(dx, dy));
    }
  return test::SpriteActionEntry(WarEffectPalette(), out);
}

// The war map's sprites of the effect archives, each only under the action the war map draws it
// with. The effect draw places a sprite 59 pixels above its point (the 55000 series 50 lower, 40
// for 55022 standing), and effects its tables do not time show their ninth frame: those entries
// hold nine frames, the last the one shown.
void AddWarEffectEntries(test::MrgWriter& effect) {
  constexpr int kShown = 9;
  // The fire's flame (55026, standing): tongues over a bed of embers, their foot 19 below the point drawn.
  effect.Add("cp\\55026e.cp", WarEffectEntry(kShown, 48, 64, -24, 19 - 64, [](Canvas& c, int, int f) {
               c.Ellipse(24, 58, 18, 5, kEmber);
               FlameTongue(c, 24, 60, 52, 11, f, 0);
               FlameTongue(c, 14, 60, 34, 7, f, 2);
               FlameTongue(c, 34, 60, 38, 7, f, 4);
             }));
  // The missiles in flight (their second action): an arrow (55021, one frame) and a fire arrow (55022).
  effect.Add("cp\\55021f.cp", WarEffectEntry(1, 32, 32, -16, 9 - 16, [](Canvas& c, int d, int f) {
               Arrow(c, 16, 16, d, false, f);
             }));
  effect.Add("cp\\55022f.cp", WarEffectEntry(kShown, 36, 36, -18, 9 - 18, [](Canvas& c, int d, int f) {
               Arrow(c, 18, 18, d, true, f);
             }));
  // The tactic blocks: burning ground (55022 standing) and a row of sharpened stakes (55027).
  effect.Add("cp\\55022e.cp", WarEffectEntry(kShown, 72, 40, -36, 19 - 20, [](Canvas& c, int, int f) {
               c.Ellipse(36, 24, 32, 12, kEmber, true);
               for (int k = 0; k < 5; ++k) FlameTongue(c, 10 + k * 13, 30 - (k % 2) * 6, 16 + (k * 7 + f) % 9, 4, f, k);
             }));
  effect.Add("cp\\55027e.cp", WarEffectEntry(kShown, 80, 48, -40, 19 - 40, [](Canvas& c, int, int) {
               c.Line(6, 36, 74, 30, kWood, 3);
               for (int k = 0; k < 6; ++k) {
                 const double x = 10 + k * 12;
                 c.Line(x, 40, x - 8, 12, kWoodLight, 2);
                 c.Line(x + 4, 40, x + 12, 12, kWoodLight, 2);
                 c.Set(static_cast<int>(x) - 8, 11, kIron);
                 c.Set(static_cast<int>(x) + 12, 11, kIron);
               }
             }));
  // The volley's impact (56003): dust and splinters thrown up where the arrows fell.
  effect.Add("cp\\56003e.cp", WarEffectEntry(kShown, 56, 48, 5 - 28, 26 - 24, [](Canvas& c, int, int f) {
               for (int k = 0; k < 14; ++k) {
                 const double a = k * kPi / 7 + f * 0.3, r = 8 + (k % 3) * 6 + f;
                 c.Line(28, 30, 28 + std::cos(a) * r, 30 + std::sin(a) * r * 0.5 - (k % 2) * 6, k % 2 ? kSpray : kWoodLight, 1);
               }
               c.Ellipse(28, 30, 6, 3, kFlameYellow);
             }));
  // The explosions (40005, 42031): a ball of fire with flying sparks.
  for (int code : {40005, 42031})
    effect.Add("cp\\" + std::to_string(code) + "e.cp",
               WarEffectEntry(kShown, 96, 96, -48, 59 - 20 - 48, [code](Canvas& c, int, int f) {
                 const double r = 16 + f * 3;
                 c.Ellipse(48, 48, r + 8, (r + 8) * 0.8, kFlameRed, true);
                 c.Ellipse(48, 48, r, r * 0.8, kFlameOrange);
                 c.Ellipse(48, 46, r * 0.6, r * 0.5, kFlameYellow);
                 c.Ellipse(48, 44, r * 0.3, r * 0.25, kFlameWhite);
                 for (int k = 0; k < 10; ++k) {
                   const double a = k * kPi / 5 + (code % 7), d = r + 6 + (k % 3) * 4;
                   c.Ellipse(48 + std::cos(a) * d, 48 + std::sin(a) * d * 0.8, 1.5, 1.5, kFlameYellow);
                 }
               }));
}

// The war map's sprites of the sprite dispatcher (the war-unit archives, their first action): the
// volley's three arrows (70074), the thrown fire pot (70081) and the ring marks of a tactic
// block (70078). The dispatcher lifts a sprite 62 pixels over its point (70078 only 12).
void AddWarDispatchEntries(test::MrgWriter& war) {
  war.Add("cp\\70074w.cp", WarEffectEntry(4, 32, 32, -16, -16, [](Canvas& c, int d, int f) {
            Arrow(c, 16, 16, d, false, f);
          }));
  war.Add("cp\\70081w.cp", WarEffectEntry(4, 24, 24, -12, 18 - 12, [](Canvas& c, int, int f) {
            c.Ellipse(12, 14, 7, 7, kWood);
            c.Ellipse(12, 14, 4, 4, kWoodLight);
            FlameTongue(c, 12, 8, 8, 3, f, 1);
          }));
  war.Add("cp\\70078w.cp", WarEffectEntry(4, 28, 20, -14, 12, [](Canvas& c, int, int f) {
            c.Ellipse(14, 10, 12, 6, f % 2 ? kFlameYellow : kFlameOrange);
            c.Ellipse(14, 10, 9, 4, 0);
            c.Line(14, 1, 14, 10, kWoodLight, 1);
          }));
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> MakeDemoSpriteFiles() {
  using namespace sprites;
  std::vector<std::pair<std::string, Bytes>> files;
  test::MrgWriter role;
  for (int cls = 1; cls <= 6; ++cls)
    for (int action = 1; action <= 4; ++action) {
      // Layer codes: group 1, class, action, slot, item; the body is item 300, the clothes and
      // hair of figure kind A are the default look values A x 1000 (item A x 100).
      const int base = 1000000 + cls * 100000 + action * 10000;
      role.Add("cp\\" + std::to_string(base + 1000 + 300) + ".cp", PlayerEntry(Piece::Body, cls, 1, action));
      for (int kind = 1; kind <= 4; ++kind) {
        role.Add("cp\\" + std::to_string(base + 3000 + kind * 100) + ".cp", PlayerEntry(Piece::Clothes, cls, kind, action));
        role.Add("cp\\" + std::to_string(base + 4000 + kind * 100) + ".cp", PlayerEntry(Piece::Hair, cls, kind, action));
      }
    }
  // Riding: the rider on a horse (group 2) with its action digits 3, 2, 3, 1 for actions 1..4 and
  // item 100 or 200 by figure kind; the rider on the steed (group 4, item 101).
  AddMountEntries(role);
  for (int cls = 1; cls <= 6; ++cls) {
    for (int riderAction = 1; riderAction <= 3; ++riderAction)
      for (int item : {100, 200})
        role.Add("cp\\" + std::to_string(2001000 + cls * 100000 + riderAction * 10000 + item) + ".cp",
                 RiderEntry(cls, riderAction));
    for (int action = 1; action <= 4; ++action)
      role.Add("cp\\" + std::to_string(4001101 + cls * 100000 + action * 10000) + ".cp", RiderEntry(cls, action));
  }
  files.emplace_back(kDemoSpriteFileNames[0], role.Build());
  files.emplace_back(kDemoSpriteFileNames[1], HorsePaletteFile());

  test::MrgWriter npc;
  const char* letters[3] = {"w", "a", "s"};
  for (int which = 0; which < 3; ++which)
    for (int action = 1; action <= 3; ++action)
      npc.Add("cp\\" + std::to_string(kDemoMonsterCodes[which]) + letters[action - 1] + ".cp",
              CreatureEntry(which, action));
  // The villagers' dress (the guard's figure) also stands for the court official (20156) and the
  // emperor (20039) of the court windows, for the creation quiz's other guides (20018, 20155, and
  // 20067, 20073, 20038 with the codes 21048, 21051, 21038 that an install of this content level
  // draws them by), and for the wedding's officiant, who speaks in its fourth action (the "r" entry).
  const Bytes standing = CreatureEntry(2, 3);
  for (const int guide : {20018, 20155, 20067, 20073, 20038, 21048, 21051, 21038})
    npc.Add("cp\\" + std::to_string(guide) + "s.cp", standing);
  npc.Add("cp\\20156s.cp", standing);
  npc.Add("cp\\20039s.cp", standing);
  npc.Add("cp\\" + std::to_string(kDemoMonsterCodes[2]) + "r.cp", standing);
  // The practice world's villagers, each in its own dress, walking, acting and standing.
  for (int v = 0; v < static_cast<int>(test::DemoVillager::kCount); ++v)
    for (int action = 1; action <= 3; ++action)
      npc.Add("cp\\" + std::to_string(test::kDemoVillagerFigureBase + v) + letters[action - 1] + ".cp",
              VillagerEntry(v, action));
  npc.Add("cp\\91004w.cp", ShadowEntry(14, 5));
  npc.Add("cp\\91003w.cp", ShadowEntry(12, 4.5));
  npc.Add("cp\\91002w.cp", ShadowEntry(10, 4));
  AddMountShadowAndBoxEntries(npc);
  DemoWorkFigures_Add(npc);
  files.emplace_back(kDemoSpriteFileNames[2], npc.Build());

  test::MrgWriter effect;
  const char* effectLetters[3] = {"s", "f", "e"};
  for (int action = 1; action <= 3; ++action)
    effect.Add("cp\\" + std::to_string(kDemoEffectCode) + effectLetters[action - 1] + ".cp", EffectEntry(action));
  // The bursts of a hit and of a death (drawn in their burst action).
  for (int code : kDemoBurstCodes) effect.Add("cp\\" + std::to_string(code) + "e.cp", EffectEntry(3));
  AddWarEffectEntries(effect);
  files.emplace_back(kDemoSpriteFileNames[3], effect.Build());

  // The war units of troop kinds 1..4 at the three size classes (codes 70000 + class x 1000 +
  // troop kind), walking, attacking and standing.
  test::MrgWriter war;
  const char* warLetters[3] = {"w", "a", "s"};
  for (int level = 1; level <= 3; ++level)
    for (int kind = 1; kind <= 4; ++kind)
      for (int action = 1; action <= 3; ++action)
        war.Add("cp\\" + std::to_string(70000 + level * 1000 + kind) + warLetters[action - 1] + ".cp",
                WarSquadEntry(level, action));
  AddWarDispatchEntries(war);
  files.emplace_back(kDemoSpriteFileNames[4], war.Build());
  files.emplace_back(kDemoSpriteFileNames[5], WarNpcPaletteFile());
  return files;
}

std::vector<std::pair<std::string, Bytes>> DemoSpriteFiles() {
  static const std::vector<std::pair<std::string, Bytes>> made = MakeDemoSpriteFiles();
  return made;
}

}  // namespace qel::demo
