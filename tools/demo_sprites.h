#pragma once
// Procedural figures for the demo install, in the sprite database's own file forms: a player look
// of each class in every direction and on-foot action the layered draw uses (body, clothes and
// hair layers for the four figure kinds), three monster and NPC kinds, the ground shadows and a
// spell effect. Everything is drawn here from circles, boxes and lines.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/mrg_writer.h"
#include "support/sprite_writer.h"

namespace qel::demo {

// The codes the demo figures answer to (see docs/ARCHITECTURE.md, Sprites).
inline constexpr std::int32_t kDemoMonsterCodes[] = {20200, 20201, 20202};  // slime, wolf, guard
inline constexpr std::int32_t kDemoEffectCode = 10100;
// The hit and death bursts of NPCs (50005 is drawn as 70423).
inline constexpr std::int32_t kDemoBurstCodes[] = {70423, 50038, 50035, 55004, 56011};

namespace sprites {

constexpr double kPi = 3.14159265358979323846;

inline std::uint16_t Rgb(int r, int g, int b) {
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// An 8-bit frame drawn with palette indices; index 0 is transparent.
struct Canvas {
  int w, h;
  std::vector<std::uint8_t> px;
  Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), 0) {}
  void Set(int x, int y, std::uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
  }
  void Box(int x0, int y0, int x1, int y1, std::uint8_t c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, c);
  }
  void Ellipse(double cx, double cy, double rx, double ry, std::uint8_t c, bool dither = false) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
      for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0 && (!dither || (x + y) % 2 == 0)) Set(x, y, c);
      }
  }
  void Line(double x0, double y0, double x1, double y1, std::uint8_t c, int thick = 1) {
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)), y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      for (int a = 0; a < thick; ++a)
        for (int b = 0; b < thick; ++b) Set(x + a, y + b, c);
    }
  }
  // A dark edge around every drawn pixel, in place of transparent neighbours.
  void Outline(std::uint8_t c) {
    std::vector<std::uint8_t> out = px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (px[static_cast<std::size_t>(y * w + x)] != 0) continue;
        const int n[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : n) {
          const int xx = x + d[0], yy = y + d[1];
          if (xx >= 0 && yy >= 0 && xx < w && yy < h && px[static_cast<std::size_t>(yy * w + xx)] != 0 &&
              px[static_cast<std::size_t>(yy * w + xx)] != c) {
            out[static_cast<std::size_t>(y * w + x)] = c;
            break;
          }
        }
      }
    px = std::move(out);
  }
  // The frame cut to its drawn pixels, placed at (dx, dy) from the anchor.
  test::SpriteFrameSpec Frame(int dx, int dy) const {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (px[static_cast<std::size_t>(y * w + x)]) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    test::SpriteFrameSpec f;
    if (x1 < 0) {
      f.width = f.height = 1;
      f.pixels = Bytes(1, 0);
      f.dx = static_cast<std::int16_t>(dx), f.dy = static_cast<std::int16_t>(dy);
      return f;
    }
    f.dx = static_cast<std::int16_t>(dx + x0), f.dy = static_cast<std::int16_t>(dy + y0);
    f.width = static_cast<std::uint16_t>(x1 - x0 + 1), f.height = static_cast<std::uint16_t>(y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) f.pixels.push_back(px[static_cast<std::size_t>(y * w + x)]);
    return f;
  }
};

// Screen offsets of a facing: (sideways, toward the viewer), 0 north .. 7 north-west.
inline std::pair<double, double> Facing(int direction) {
  const double a = direction * kPi / 4;
  return {std::sin(a), -std::cos(a)};
}

// Palette indices of the figures.
enum : std::uint8_t {
  kInk = 1, kSkin, kSkinDark, kMain, kMainDark, kMainLight, kLegs, kBoots, kEye, kSteel, kHandle,
  kLayerA, kLayerADark, kHair, kHairDark, kShadow, kFur, kFurDark, kSlime, kSlimeLight, kGlow1, kGlow2, kGlow3
};

inline test::SpritePaletteSpec FigurePalette(int cls, int kind) {
  static const int classes[6][3] = {{200, 50, 40}, {50, 90, 210}, {40, 160, 60}, {140, 60, 180}, {230, 140, 30}, {30, 170, 170}};
  static const int kinds[4][3] = {{120, 80, 40}, {230, 200, 90}, {200, 200, 210}, {30, 30, 35}};
  const int* c = classes[(cls + 5) % 6];
  const int* k = kinds[(kind + 3) % 4];
  test::SpritePaletteSpec p{};
  p[kInk] = Rgb(25, 20, 30);
  p[kSkin] = Rgb(240, 195, 150);
  p[kSkinDark] = Rgb(200, 150, 110);
  p[kMain] = Rgb(c[0], c[1], c[2]);
  p[kMainDark] = Rgb(c[0] * 2 / 3, c[1] * 2 / 3, c[2] * 2 / 3);
  p[kMainLight] = Rgb(std::min(255, c[0] + 60), std::min(255, c[1] + 60), std::min(255, c[2] + 60));
  p[kLegs] = Rgb(70, 60, 55);
  p[kBoots] = Rgb(60, 40, 25);
  p[kEye] = Rgb(20, 20, 20);
  p[kSteel] = Rgb(210, 215, 225);
  p[kHandle] = Rgb(120, 80, 40);
  p[kLayerA] = Rgb(235, 225, 200);
  p[kLayerADark] = Rgb(180, 170, 150);
  p[kHair] = Rgb(k[0], k[1], k[2]);
  p[kHairDark] = Rgb(k[0] * 2 / 3, k[1] * 2 / 3, k[2] * 2 / 3);
  p[kShadow] = Rgb(20, 20, 25);
  p[kFur] = Rgb(150, 150, 160);
  p[kFurDark] = Rgb(95, 95, 110);
  p[kSlime] = Rgb(60, 200, 90);
  p[kSlimeLight] = Rgb(170, 250, 170);
  p[kGlow1] = Rgb(60, 40, 120);
  p[kGlow2] = Rgb(80, 110, 220);
  p[kGlow3] = Rgb(200, 230, 255);
  return p;
}

// The pose of a figure at a frame: how far the legs swing, the bob, the weapon arm's angle.
struct Pose {
  double swing = 0, bob = 0, arm = 0.6, lift = 0;
};

inline Pose PoseOf(int action, int frame) {
  Pose p;
  if (action == 1) {
    p.swing = std::sin(frame * 2 * kPi / 8) * 4;
    p.bob = std::abs(std::sin(frame * 2 * kPi / 8)) * -1.5;
    p.arm = 0.5 + p.swing / 10;
  } else if (action == 2) {
    p.arm = -1.2 + frame * 0.45;  // the weapon comes down over the frames
    p.swing = frame < 4 ? frame * 0.8 : (8 - frame) * 0.8;
  } else if (action == 3) {
    p.bob = frame == 1 || frame == 2 ? -1 : 0;
  } else {
    p.lift = std::sin(frame * kPi / 14) * 14;  // a leap with the weapon raised
    p.arm = -1.4;
  }
  return p;
}

// The three on-foot pieces of a player: the body, the clothes layer and the hair layer.
enum class Piece { Body, Clothes, Hair };

// 40 x 72 canvas; the feet stand on row 66, which lies 62 + 4 below the anchor.
// A seated rider sits 10 pixels higher with its legs astride.
// An unarmed figure (a villager's) holds no sword.
inline Canvas DrawPlayerPiece(Piece piece, int kind, int direction, int action, int frame, bool seated = false,
                              bool armed = true) {
  Canvas c(40, 72);
  const Pose pose = PoseOf(action, frame);
  const auto [side, toward] = Facing(direction);
  const double cx = 20, feet = 66 - pose.lift - (seated ? 10 : 0), top = feet - 52 + pose.bob;
  const bool back = toward < -0.3;
  if (piece == Piece::Body) {
    // Legs, swinging along the facing (astride when seated).
    const double spread = 3 + std::abs(toward) * 1.5;
    for (int leg = -1; leg <= 1; leg += 2) {
      if (seated) {
        c.Line(cx + leg * (4 + std::abs(toward) * 5), top + 32, cx + leg * (5 + std::abs(toward) * 6) + side * 3,
               top + 44, kLegs, 3);
        continue;
      }
      const double swing = leg * pose.swing;
      const double x = cx + leg * spread * (0.4 + std::abs(toward) * 0.6) + swing * side;
      c.Line(x, top + 34, x + swing * side * 0.5, feet - 3, kLegs, 3);
      c.Box(static_cast<int>(x + swing * side * 0.5) - 1, static_cast<int>(feet) - 3,
            static_cast<int>(x + swing * side * 0.5) + 2 + static_cast<int>(side * 2), static_cast<int>(feet), kBoots);
    }
    // Torso in the class colour, the far arm behind it.
    const double armX = cx + side * 8 + (1 - std::abs(side)) * 9;
    if (!back) c.Line(cx - side * 7 - (1 - std::abs(side)) * 9, top + 17, cx - side * 9 - (1 - std::abs(side)) * 10, top + 31, kMainDark, 3);
    c.Ellipse(cx, top + 25, 8, 11, kMain);
    c.Box(static_cast<int>(cx) - 6, static_cast<int>(top) + 31, static_cast<int>(cx) + 6, static_cast<int>(top) + 33, kMainDark);
    c.Line(cx - 5 + side * 3, top + 17, cx + 4 + side * 3, top + 23, kMainLight, 1);
    // Head.
    c.Ellipse(cx + side * 1.5, top + 8, 6.5, 7, kSkin);
    if (!back) {
      const double eyeY = top + 8;
      if (std::abs(side) < 0.8) {
        c.Set(static_cast<int>(cx + side * 3 - 2.5), static_cast<int>(eyeY), kEye);
        c.Set(static_cast<int>(cx + side * 3 + 2.5), static_cast<int>(eyeY), kEye);
      } else {
        c.Set(static_cast<int>(cx + side * 4.5), static_cast<int>(eyeY), kEye);
      }
      c.Set(static_cast<int>(cx + side * 4), static_cast<int>(eyeY + 3), kSkinDark);
    }
    // Weapon arm: the sword swings with the pose.
    const double shoulderY = top + 18;
    const double handX = armX + std::cos(pose.arm) * 7 * (side >= 0 ? 1 : -1) * (std::abs(side) < 0.3 ? 0.3 : 1);
    const double handY = shoulderY + std::sin(pose.arm) * 9 + 6;
    c.Line(armX, shoulderY, handX, handY, kSkinDark, 3);
    if (!armed) {
      c.Outline(kInk);
      return c;
    }
    const double bladeX = handX + std::cos(pose.arm - 0.9) * 16 * (side >= 0 ? 1 : -1);
    const double bladeY = handY + std::sin(pose.arm - 0.9) * 16;
    c.Line(handX, handY, bladeX, bladeY, kSteel, 2);
    c.Line(handX - 2, handY + 1, handX + 2, handY - 1, kHandle, 1);
  } else if (piece == Piece::Clothes) {
    // A sash and collar whose shape follows the figure kind.
    c.Line(cx - 6, top + 17, cx + 6, top + 30, kLayerA, 2);
    c.Box(static_cast<int>(cx) - 4, static_cast<int>(top) + 15, static_cast<int>(cx) + 4, static_cast<int>(top) + 16, kLayerADark);
    if (kind == 2 || kind == 4)
      for (int y = 0; y < 10; ++y) c.Line(cx - 8 - y * 0.3, top + 33 + y, cx + 8 + y * 0.3, top + 33 + y, kLayerA);
  } else {
    // Hair: short, long, a topknot or a hood by figure kind.
    const double hx = cx + side * 1.5;
    c.Ellipse(hx - side * 1.5, top + 4, 7, back ? 7 : 4.5, kHair);
    if (kind == 2) c.Box(static_cast<int>(hx) - 7, static_cast<int>(top) + 4, static_cast<int>(hx) + 7, static_cast<int>(top) + (back ? 20 : 14), kHair);
    if (kind == 3) c.Ellipse(hx - side * 3, top - 3, 3, 3, kHairDark);
    if (kind == 4) {
      c.Ellipse(hx, top + 6, 8, 8.5, kHair);
      if (!back) c.Ellipse(hx + side * 2.5, top + 9, 4.5, 4.5, kSkin);
    }
    if (back) c.Line(hx - 5, top + 10, hx + 5, top + 10, kHairDark);
  }
  c.Outline(kInk);
  return c;
}

inline Bytes Entry(const test::SpritePaletteSpec& palette, const std::vector<test::SpriteFrameSpec>& frames) {
  return test::SpriteActionEntry(palette, frames);
}

// Frames per direction of the on-foot actions as the layered draw plays them (the stand cycle is
// stored as four frames).
inline int FramesOf(int action) { return action == 3 ? 4 : action == 4 ? 15 : 8; }

inline Bytes PlayerEntry(Piece piece, int cls, int kind, int action) {
  std::vector<test::SpriteFrameSpec> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < FramesOf(action); ++f)
      frames.push_back(DrawPlayerPiece(piece, kind, d, action, f).Frame(-20, -4));
  return Entry(FigurePalette(cls, kind), frames);
}

// A horse (or, with barding, a war steed) on a 72 x 72 canvas, hooves on row 66.
inline Canvas DrawHorse(int direction, int action, int frame, bool barding) {
  Canvas c(72, 72);
  const auto [side, toward] = Facing(direction);
  const double gallop = action == 1 || action == 4 ? std::sin(frame * 2 * kPi / 8) : 0;
  const double rear = action == 2 ? std::sin(frame * kPi / 8) * 6 : 0;
  const double cx = 36, feet = 66, len = 8 + 15 * std::abs(side);
  const double bodyY = feet - 24 - rear / 2;
  // Far legs first, then the body, the near legs, the neck and head, the tail.
  for (int pass = 0; pass < 2; ++pass)
    for (int end = -1; end <= 1; end += 2) {
      const double legX = cx + end * len * 0.7 * (side >= 0 ? 1 : -1) + (pass == 0 ? -2 : 2) * toward;
      const double kick = (pass == 0 ? 1 : -1) * end * gallop * 5 * (std::abs(side) > 0.3 ? 1 : 0.3);
      const double lift = end > 0 ? rear : 0;
      c.Line(legX, bodyY + 4 - lift, legX + kick, feet - lift, pass == 0 ? kFurDark : kFur, 3);
    }
  c.Ellipse(cx, bodyY, len, 9, kFur);
  if (barding) {
    c.Ellipse(cx, bodyY + 1, len - 1, 7, kMain);
    c.Line(cx - len + 3, bodyY + 6, cx + len - 3, bodyY + 6, kMainDark, 2);
  }
  const double headX = cx + side * (len + 5), headY = bodyY - 16 - rear + (toward > 0.3 ? 6 : 0);
  c.Line(cx + side * (len - 3), bodyY - 4, headX, headY + 4, kFur, 5);
  c.Ellipse(headX + side * 2, headY, 4 + std::abs(side) * 2.5, 4, kFur);
  c.Line(headX - side * 2, headY - 4, cx + side * (len - 6), bodyY - 8, kHair, 2);  // mane
  if (toward > -0.3) c.Set(static_cast<int>(headX + side * 3), static_cast<int>(headY - 1), kEye);
  c.Line(cx - side * len, bodyY - 3, cx - side * (len + 6), bodyY + 10 + gallop * 2, kHair, 2);  // tail
  c.Outline(kInk);
  return c;
}

// A foal: the horse drawn at two thirds of its size, standing on the same row.
inline Canvas DrawFoal(int direction, int action, int frame) {
  const Canvas horse = DrawHorse(direction, action, frame, false);
  Canvas c(72, 72);
  const double cx = 36, feet = 66, scale = 1.5;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const int sx = static_cast<int>(std::lround(cx + (x - cx) * scale));
      const int sy = static_cast<int>(std::lround(feet + (y - feet) * scale));
      if (sx >= 0 && sy >= 0 && sx < horse.w && sy < horse.h) c.Set(x, y, horse.px[static_cast<std::size_t>(sy * horse.w + sx)]);
    }
  return c;
}

// The horse palettes: 12 rows of 10 coats.
inline Bytes HorsePaletteFile() {
  static const int coats[10][3] = {{150, 100, 60}, {110, 70, 40}, {60, 45, 35}, {225, 215, 200}, {190, 150, 90},
                                   {130, 130, 135}, {90, 60, 50}, {200, 120, 60}, {240, 240, 240}, {50, 50, 60}};
  std::vector<test::SpritePaletteSpec> palettes;
  for (int row = 0; row < 12; ++row)
    for (int coat = 0; coat < 10; ++coat) {
      test::SpritePaletteSpec p = FigurePalette(row % 6 + 1, 1);
      const int* k = coats[coat];
      const double shade = 1.0 - row * 0.03;
      p[kFur] = Rgb(static_cast<int>(k[0] * shade), static_cast<int>(k[1] * shade), static_cast<int>(k[2] * shade));
      p[kFurDark] = Rgb(static_cast<int>(k[0] * shade * 0.7), static_cast<int>(k[1] * shade * 0.7),
                        static_cast<int>(k[2] * shade * 0.7));
      p[kHair] = Rgb(k[0] / 3, k[1] / 3, k[2] / 3);
      palettes.push_back(p);
    }
  return test::SpritePaletteFile(palettes);
}

inline Bytes HorseEntry(int action, bool barding) {
  std::vector<test::SpriteFrameSpec> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < FramesOf(action == 4 ? 1 : action); ++f)
      frames.push_back(DrawHorse(d, action, f, barding).Frame(-36, -4));
  return Entry(FigurePalette(1, 1), frames);
}

inline Bytes FoalEntry(int action) {
  std::vector<test::SpriteFrameSpec> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < FramesOf(action); ++f) frames.push_back(DrawFoal(d, action, f).Frame(-36, -4));
  return Entry(FigurePalette(1, 1), frames);
}

inline Bytes RiderEntry(int cls, int riderAction) {
  std::vector<test::SpriteFrameSpec> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < FramesOf(riderAction == 4 ? 1 : riderAction); ++f)
      frames.push_back(DrawPlayerPiece(Piece::Body, 1, d, riderAction == 4 ? 2 : riderAction == 1 ? 3 : riderAction, f,
                                       true)
                           .Frame(-20, -4));
  return Entry(FigurePalette(cls, 1), frames);
}

// A mount's dithered shadow that follows the horse's frames.
inline Bytes MountShadowEntry(int framesPerDirection) {
  Canvas c(80, 24);
  c.Ellipse(40, 12, 24, 7, kShadow, true);
  return Entry(FigurePalette(1, 1), std::vector<test::SpriteFrameSpec>(static_cast<std::size_t>(8 * framesPerDirection),
                                                                         c.Frame(-40, 62 - 12)));
}

// The monsters and the guard, drawn small on 56 x 56 canvases with the feet on row 50, then
// enlarged to the height of the game's figures (their tops some 75 pixels above the feet, where
// the hit-point bar and the damage numbers are placed over them) and outlined.
inline Canvas DrawCreature(int which, int direction, int action, int frame) {
  Canvas c(56, 56);
  const auto [side, toward] = Facing(direction);
  const Pose pose = PoseOf(action, frame % 8);
  const double cx = 28, feet = 50;
  if (which == 0) {  // slime: a squashing drop
    const double squash = action == 2 ? std::sin(frame * kPi / 4) * 4 : std::sin(frame * kPi / 4) * 2;
    c.Ellipse(cx, feet - 9 + squash / 2, 13 + squash, 10 - squash / 2, kSlime);
    c.Ellipse(cx - 4 + side * 3, feet - 13, 3, 2, kSlimeLight);
    if (toward > -0.3) {
      c.Set(static_cast<int>(cx - 3 + side * 5), static_cast<int>(feet - 10), kEye);
      c.Set(static_cast<int>(cx + 3 + side * 5), static_cast<int>(feet - 10), kEye);
    }
  } else if (which == 1) {  // wolf: a long body along the facing
    const double len = 12 * std::abs(side) + 5;
    c.Ellipse(cx, feet - 15, len, 7, kFur);
    for (int leg = -1; leg <= 1; leg += 2)
      c.Line(cx + leg * len * 0.6, feet - 10, cx + leg * len * 0.6 + pose.swing * leg, feet, kFurDark, 2);
    const double hx = cx + side * (len + 2), hy = feet - 20 - toward * 2 + (action == 2 ? frame % 4 : 0);
    c.Ellipse(hx, hy, 6, 5, kFur);
    c.Line(hx + side * 4, hy + 1, hx + side * 9, hy + 2, kFurDark, 2);
    c.Set(static_cast<int>(hx + side * 2), static_cast<int>(hy - 1), kEye);
    c.Line(cx - side * len, feet - 17, cx - side * (len + 7), feet - 22 + pose.swing, kFurDark, 2);
  } else {  // guard: a figure with a spear
    Canvas body = DrawPlayerPiece(Piece::Body, 1, direction, action == 3 ? 3 : action, frame % FramesOf(action == 3 ? 3 : action));
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 40; ++x) c.Set(x + 8, y - 16, body.px[static_cast<std::size_t>((y) * 40 + x)]);
    c.Line(cx + 12, feet - 48, cx + 12, feet, kHandle, 1);
    c.Line(cx + 12, feet - 52, cx + 12, feet - 47, kSteel, 2);
  }
  return c;
}

// The practice world's villagers (test::DemoVillager, in that order), drawn like the guard: the
// unarmed body with its clothes and hair, in a dress of its own, and what each carries.
struct VillagerLook {
  int main[3];   // the robe
  int layer[3];  // sash, apron or skirt
  int hair[3];
  int hairKind;  // 1 short, 2 long, 3 a topknot, 4 a hood
  int clothesKind;
};
inline constexpr VillagerLook kVillagerLooks[] = {
    {{150, 120, 80}, {245, 245, 240}, {225, 225, 230}, 3, 1},  // village head: brown robe, white beard
    {{240, 120, 170}, {255, 215, 230}, {40, 30, 30}, 2, 2},     // Xiaocui: pink dress, long black hair
    {{110, 100, 95}, {90, 55, 30}, {60, 40, 30}, 1, 1},         // smith: leather apron, hammer
    {{120, 50, 170}, {240, 200, 60}, {30, 30, 35}, 1, 1},       // game master: purple robe, tall hat
    {{40, 120, 80}, {230, 225, 200}, {30, 30, 35}, 1, 1},       // clerk: green robe, black cap, scroll
    {{200, 120, 40}, {120, 80, 40}, {90, 60, 30}, 1, 1},        // porter master: orange vest, pack
    {{200, 40, 40}, {240, 200, 60}, {40, 30, 30}, 3, 1},        // herald: red coat, banner
};

inline test::SpritePaletteSpec VillagerPalette(int which) {
  const VillagerLook& v = kVillagerLooks[which];
  test::SpritePaletteSpec p = FigurePalette(1, 1);
  p[kMain] = Rgb(v.main[0], v.main[1], v.main[2]);
  p[kMainDark] = Rgb(v.main[0] * 2 / 3, v.main[1] * 2 / 3, v.main[2] * 2 / 3);
  p[kMainLight] = Rgb(std::min(255, v.main[0] + 60), std::min(255, v.main[1] + 60), std::min(255, v.main[2] + 60));
  p[kLayerA] = Rgb(v.layer[0], v.layer[1], v.layer[2]);
  p[kLayerADark] = Rgb(v.layer[0] * 3 / 4, v.layer[1] * 3 / 4, v.layer[2] * 3 / 4);
  p[kHair] = Rgb(v.hair[0], v.hair[1], v.hair[2]);
  p[kHairDark] = Rgb(v.hair[0] * 2 / 3, v.hair[1] * 2 / 3, v.hair[2] * 2 / 3);
  return p;
}

inline Canvas DrawVillager(int which, int direction, int action, int frame) {
  const VillagerLook& look = kVillagerLooks[which];
  const int pose = action == 3 ? 3 : action;
  const int f = frame % FramesOf(pose);
  // 56 x 68, the feet on row 62: room above the head for a hat or a banner.
  Canvas c(56, 68);
  const auto lay = [&c](const Canvas& piece) {
    for (int y = 4; y < 72; ++y)
      for (int x = 0; x < 40; ++x)
        if (const std::uint8_t v = piece.px[static_cast<std::size_t>(y * 40 + x)]; v != 0 && (v != kInk || c.px[static_cast<std::size_t>((y - 4) * 56 + x + 8)] == 0))
          c.Set(x + 8, y - 4, v);
  };
  lay(DrawPlayerPiece(Piece::Body, 1, direction, pose, f, false, false));
  lay(DrawPlayerPiece(Piece::Clothes, look.clothesKind, direction, pose, f));
  lay(DrawPlayerPiece(Piece::Hair, look.hairKind, direction, pose, f));
  const auto [side, toward] = Facing(direction);
  const bool back = toward < -0.3;
  const double cx = 28, feet = 62, top = feet - 52 + PoseOf(pose, f).bob;  // the body's top in this canvas
  const double hx = cx + side * 1.5;
  switch (which) {
    case 0:  // a white beard under the face and a walking staff
      if (!back) c.Ellipse(hx + side * 2, top + 15, 4, 5, kLayerA);
      c.Line(cx + 13, top + 10, cx + 13, feet, kHandle, 2);
      c.Ellipse(cx + 13.5, top + 9, 2.5, 2.5, kHandle);
      break;
    case 1:  // a flower in her hair
      c.Ellipse(hx - 5, top + 1, 2.5, 2.5, kLayerA);
      c.Set(static_cast<int>(hx - 5), static_cast<int>(top + 1), kMain);
      break;
    case 2:  // the apron over the robe and a hammer in the hand
      c.Box(static_cast<int>(cx) - 6, static_cast<int>(top) + 19, static_cast<int>(cx) + 6, static_cast<int>(top) + 36, kLayerA);
      c.Line(cx + 12, top + 18, cx + 12, top + 32, kHandle, 2);
      c.Box(static_cast<int>(cx) + 9, static_cast<int>(top) + 15, static_cast<int>(cx) + 16, static_cast<int>(top) + 19, kSteel);
      break;
    case 3:  // a tall hat and a golden sash
      c.Box(static_cast<int>(hx) - 5, static_cast<int>(top) - 9, static_cast<int>(hx) + 5, static_cast<int>(top) + 1, kMainDark);
      c.Box(static_cast<int>(hx) - 7, static_cast<int>(top) + 1, static_cast<int>(hx) + 7, static_cast<int>(top) + 2, kLayerA);
      break;
    case 4:  // a black cap with wings and a scroll
      c.Box(static_cast<int>(hx) - 5, static_cast<int>(top) - 3, static_cast<int>(hx) + 5, static_cast<int>(top) + 2, kHair);
      c.Box(static_cast<int>(hx) - 11, static_cast<int>(top) - 1, static_cast<int>(hx) + 11, static_cast<int>(top), kHair);
      c.Box(static_cast<int>(cx) + 9, static_cast<int>(top) + 22, static_cast<int>(cx) + 14, static_cast<int>(top) + 30, kLayerA);
      break;
    case 5:  // a pack on the back and a headband
      c.Box(static_cast<int>(cx - side * 9) - 6, static_cast<int>(top) + 12, static_cast<int>(cx - side * 9) + 6, static_cast<int>(top) + 30, kLayerA);
      c.Box(static_cast<int>(cx - side * 9) - 6, static_cast<int>(top) + 20, static_cast<int>(cx - side * 9) + 6, static_cast<int>(top) + 21, kLayerADark);
      c.Box(static_cast<int>(hx) - 7, static_cast<int>(top) + 2, static_cast<int>(hx) + 7, static_cast<int>(top) + 3, kSteel);
      break;
    default:  // a banner on a pole
      c.Line(cx + 13, top - 8, cx + 13, feet, kHandle, 1);
      c.Box(static_cast<int>(cx) + 14, static_cast<int>(top) - 8, static_cast<int>(cx) + 24, static_cast<int>(top) + 4, kLayerA);
      c.Box(static_cast<int>(cx) + 14, static_cast<int>(top) - 2, static_cast<int>(cx) + 24, static_cast<int>(top) - 1, kMain);
      break;
  }
  return c;
}

// The canvas enlarged `scale` times, each pixel a block.
inline Canvas Enlarged(const Canvas& small, double scale) {
  Canvas big(static_cast<int>(small.w * scale), static_cast<int>(small.h * scale));
  for (int y = 0; y < big.h; ++y)
    for (int x = 0; x < big.w; ++x)
      big.Set(x, y, small.px[static_cast<std::size_t>(static_cast<int>(y / scale) * small.w + static_cast<int>(x / scale))]);
  return big;
}

// How many times each creature is enlarged: the slime (about 20 pixels high when drawn), the wolf
// (25) and the guard (50) come to 60 to 75 pixels.
inline constexpr double kCreatureScale[3] = {3.0, 3.0, 1.5};

// The 64 frames of an action drawn small by draw(direction, frame), 56 wide with the feet on
// `feetRow`, enlarged and outlined: the feet stay 62 pixels below the anchor, and the figure
// centred on it.
template <typename Draw>
inline std::vector<test::SpriteFrameSpec> EnlargedFrames(double scale, int feetRow, Draw&& draw) {
  std::vector<test::SpriteFrameSpec> frames;
  const int dx = -static_cast<int>(28 * scale), dy = 62 - static_cast<int>(feetRow * scale);
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 8; ++f) {
      Canvas c = Enlarged(draw(d, f), scale);
      c.Outline(kInk);
      frames.push_back(c.Frame(dx, dy));
    }
  return frames;
}

inline Bytes CreatureEntry(int which, int action) {
  return Entry(FigurePalette(which == 2 ? 2 : 3, 1),
               EnlargedFrames(kCreatureScale[which], 50, [&](int d, int f) { return DrawCreature(which, d, action, f); }));
}

// A villager's action, enlarged and placed as the guard is.
inline Bytes VillagerEntry(int which, int action) {
  return Entry(VillagerPalette(which),
               EnlargedFrames(kCreatureScale[2], 62, [&](int d, int f) { return DrawVillager(which, d, action, f); }));
}

// A dithered ground shadow (frame 0 of every direction), centred 48 below the anchor's foot row.
inline Bytes ShadowEntry(double rx, double ry) {
  Canvas c(64, 24);
  c.Ellipse(32, 12, rx, ry, kShadow, true);
  return Entry(FigurePalette(1, 1), std::vector<test::SpriteFrameSpec>(8, c.Frame(-32, 62 - 48 - 12)));
}

// The spell effect: a ring of sparks that opens and fades, drawn additively.
inline Bytes EffectEntry(int action) {
  std::vector<test::SpriteFrameSpec> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 8; ++f) {
      Canvas c(64, 64);
      const double r = 6 + f * 3.5 + action;
      for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6 + f * 0.2 + d * 0.1;
        const double x = 32 + std::cos(a) * r, y = 32 + std::sin(a) * r * 0.6;
        const std::uint8_t glow = f < 3 ? kGlow3 : f < 6 ? kGlow2 : kGlow1;
        c.Ellipse(x, y, 2.5, 2.5, glow);
      }
      if (f < 4) c.Ellipse(32, 32, 6 - f, 6 - f, kGlow3);
      frames.push_back(c.Frame(-32, 62 - 32));
    }
  return Entry(FigurePalette(1, 1), frames);
}

// A treasure box on the ground, closed or with its lid up; the second look has a steel band. The
// draw lowers the closed boxes by 55 pixels and the open ones by 50; the frames are lifted by as
// much, so that the box stands on its point.
inline Bytes TreasureBoxEntry(bool open, bool banded) {
  Canvas c(48, 48);
  c.Box(8, 26, 39, 43, kHandle);
  c.Box(8, 26, 39, 28, kMainLight);
  if (banded) c.Box(21, 26, 26, 43, kSteel);
  if (open) {
    c.Box(10, 29, 37, 33, kGlow3);
    c.Box(8, 8, 39, 12, kHandle);
    c.Box(8, 13, 39, 25, kMainDark);
  } else {
    c.Box(8, 18, 39, 25, kHandle);
    c.Box(22, 24, 25, 30, kMainLight);
  }
  c.Outline(kInk);
  return Entry(FigurePalette(5, 1), std::vector<test::SpriteFrameSpec>(64, c.Frame(-24, 62 - 44 - (open ? 50 : 55))));
}

// The mounts of the role archive: the horse (group 3, class digit 1) and the war steeds of kinds 1
// to 10 (group 5; one barded figure, the palette rows tell the kinds apart) for every action, and
// the foal that follows its owner (a pony of stage 0).
inline void AddMountEntries(test::MrgWriter& role) {
  for (int action = 1; action <= 4; ++action)
    role.Add("cp\\" + std::to_string(3101100 + action * 10000) + ".cp", HorseEntry(action, false));
  for (int action = 1; action <= 4; ++action) {
    const Bytes steed = HorseEntry(action, true);
    for (int kind = 1; kind <= 10; ++kind)
      role.Add("cp\\" + std::to_string(5001100 + kind * 100000 + action * 10000) + ".cp", steed);
  }
  for (int action = 1; action <= 3; ++action)
    role.Add("cp\\" + std::to_string(30011012 + action * 100000) + ".cp", FoalEntry(action));
}

// Of the NPC archive: the mount shadows, the horse's (92001) and the war steeds' (92104 + kind), by
// action; the treasure boxes, closed (40013, 40014) and opened (40023, 40024). The map objects of
// 40001 to 40024 stand still in their third action, so their frames are the "s" entries.
inline void AddMountShadowAndBoxEntries(test::MrgWriter& npc) {
  const char* letters[4] = {"w", "a", "s", "r"};
  for (int action = 1; action <= 4; ++action) {
    npc.Add("cp\\92001" + std::string(letters[action - 1]) + ".cp", MountShadowEntry(8));
    for (int kind = 1; kind <= 10; ++kind)
      npc.Add("cp\\" + std::to_string(92104 + kind) + letters[action - 1] + ".cp", MountShadowEntry(8));
  }
  npc.Add("cp\\40013s.cp", TreasureBoxEntry(false, false));
  npc.Add("cp\\40014s.cp", TreasureBoxEntry(false, true));
  npc.Add("cp\\40023s.cp", TreasureBoxEntry(true, false));
  npc.Add("cp\\40024s.cp", TreasureBoxEntry(true, true));
}

// A war unit on the war map: a squad of soldiers (3, 5 or 7 by its size class) with spears, in
// formation around the unit's point; the tunics take the palette's camp colour. 56 x 48 canvas whose
// point lies at (28, 36).
inline Canvas DrawWarSquad(int level, int direction, int action, int frame) {
  Canvas c(56, 48);
  const auto [side, toward] = Facing(direction);
  static const double kSpots[7][2] = {{0, 0}, {-12, -5}, {12, -5}, {-12, 6}, {12, 6}, {0, -11}, {0, 11}};
  const int men = level == 1 ? 3 : level == 2 ? 5 : 7;
  for (int m = 0; m < men; ++m) {
    const double step = action == 1 ? std::sin((frame + m) * kPi / 2) * 1.5 : 0;
    const double thrust = action == 2 ? (frame % 2 == 0 ? 3 : -1) : 0;
    const double x = 28 + kSpots[m][0] + side * step, feet = 36 + kSpots[m][1] * 0.6 + 6;
    c.Line(x - 1.5, feet - 6, x - 1.5 - side, feet, kLegs, 1);
    c.Line(x + 1.5, feet - 6, x + 1.5 + side, feet, kLegs, 1);
    c.Ellipse(x, feet - 10, 3.5, 5, kMain);
    c.Ellipse(x + side, feet - 17, 2.5, 2.5, toward < -0.3 ? kHair : kSkin);
    c.Line(x + side * 4, feet - 8 - thrust, x + side * (10 + thrust), feet - 22 + toward * 4, kSteel, 1);
  }
  c.Outline(kInk);
  return c;
}

inline Bytes WarSquadEntry(int level, int action) {
  std::vector<test::SpriteFrameSpec> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 4; ++f) frames.push_back(DrawWarSquad(level, d, action, f).Frame(-28, -36));
  return Entry(FigurePalette(1, 1), frames);
}

// The war units' palettes: troop row 1..50, side 1..3 and variant 0..7 (variants 0..3 the first
// camp in reds, 4..7 the second in blues; an ambush's variant digit reads dimmer).
inline Bytes WarNpcPaletteFile() {
  std::vector<test::SpritePaletteSpec> palettes;
  for (int row = 1; row <= 50; ++row)
    for (int side = 1; side <= 3; ++side)
      for (int v = 0; v < 8; ++v) {
        test::SpritePaletteSpec p = FigurePalette(1, 1);
        const bool first = v < 4;
        const int shade = 255 - (v % 4) * 30 - (row % 4) * 10;
        const int r = first ? shade : 40, g = 40 + (v % 4) * 20, b = first ? 40 : shade;
        p[kMain] = Rgb(r, g, b);
        p[kMainDark] = Rgb(r * 2 / 3, g * 2 / 3, b * 2 / 3);
        p[kMainLight] = Rgb(std::min(255, r + 60), std::min(255, g + 60), std::min(255, b + 60));
        palettes.push_back(p);
      }
  return test::SpritePaletteFile(palettes);
}

}  // namespace sprites

// The paths under the install folder of the demo sprite files, in the order they are made.
inline constexpr std::array<const char*, 6> kDemoSpriteFileNames = {
    "role/role01.mrg", "role/hpal2.pal", "role/npc01.mrg", "role/effect01.mrg", "role/warnpc01.mrg", "role/warnpc.pal"};

// Every demo sprite file, by path under the install folder (tools/support/demo_sprite_files.cpp).
std::vector<std::pair<std::string, Bytes>> MakeDemoSpriteFiles();
// The same, made once for the run; every caller gets its own copy.
std::vector<std::pair<std::string, Bytes>> DemoSpriteFiles();

}  // namespace qel::demo
