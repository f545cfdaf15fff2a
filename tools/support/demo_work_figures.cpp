#include "support/demo_work_figures.h"

#include <cmath>
#include <string>
#include <vector>

#include "demo_sprites.h"

namespace qel::demo {

namespace {

using namespace sprites;

// A cook on a 40 x 72 canvas with the feet on row 66, facing one of the eight directions; at work
// the ladle goes up and down over the four frames, at rest the figure breathes.
Canvas DrawWorkCook(int direction, bool working, int frame) {
  Canvas c(40, 72);
  const auto [side, toward] = Facing(direction);
  const bool back = toward < -0.3;
  const double cx = 20, feet = 66;
  const double bob = working ? (frame == 1 || frame == 2 ? 1 : 0) : (frame == 2 ? -1 : 0);
  const double top = feet - 52 + bob;
  // Legs and shoes.
  for (int leg = -1; leg <= 1; leg += 2) {
    const double x = cx + leg * (2.5 + std::abs(toward) * 1.5);
    c.Line(x, top + 34, x, feet - 3, kLegs, 3);
    c.Box(static_cast<int>(x) - 1, static_cast<int>(feet) - 3, static_cast<int>(x + side * 2) + 2, static_cast<int>(feet),
          kBoots);
  }
  // The jacket in the figure's colour, the apron over its front.
  c.Ellipse(cx, top + 25, 8.5, 11, kMain);
  if (!back) {
    c.Box(static_cast<int>(cx + side * 2) - 5, static_cast<int>(top) + 22, static_cast<int>(cx + side * 2) + 5,
          static_cast<int>(top) + 38, kLayerA);
    c.Line(cx + side * 2 - 5, top + 22, cx + side * 2 + 5, top + 22, kLayerADark);
  } else {
    c.Line(cx - 7, top + 27, cx + 7, top + 27, kLayerADark, 2);  // the apron's tie
  }
  // The head and the tall hat with its band in the figure's colour.
  const double hx = cx + side * 1.5;
  c.Ellipse(hx, top + 8, 6.5, 7, kSkin);
  c.Box(static_cast<int>(hx) - 6, static_cast<int>(top) - 9, static_cast<int>(hx) + 6, static_cast<int>(top) + 1, kLayerA);
  c.Ellipse(hx, top - 10, 7.5, 4, kLayerA);
  c.Box(static_cast<int>(hx) - 6, static_cast<int>(top) - 1, static_cast<int>(hx) + 6, static_cast<int>(top) + 1, kMainDark);
  if (!back) {
    if (std::abs(side) < 0.8) {
      c.Set(static_cast<int>(hx + side * 2 - 2.5), static_cast<int>(top + 8), kEye);
      c.Set(static_cast<int>(hx + side * 2 + 2.5), static_cast<int>(top + 8), kEye);
    } else {
      c.Set(static_cast<int>(hx + side * 4), static_cast<int>(top + 8), kEye);
    }
  }
  // The arms: at work the near hand lifts the ladle and brings it down, at rest both hang.
  const double shoulderY = top + 18;
  const double armX = cx + (std::abs(side) < 0.3 ? 8 : side * 7);
  const double farX = cx - (std::abs(side) < 0.3 ? 8 : side * 5);
  c.Line(farX, shoulderY, farX, shoulderY + 12, kMainDark, 3);
  static constexpr double kLift[4] = {-10, -4, 4, -2};
  const double handY = working ? shoulderY + 8 + kLift[frame % 4] * 0.6 : shoulderY + 12;
  const double handX = armX + (working ? (side >= 0 ? 3 : -3) : 0);
  c.Line(armX, shoulderY, handX, handY, kMainDark, 3);
  c.Set(static_cast<int>(handX), static_cast<int>(handY) + 1, kSkin);
  if (working) {
    const double end = side >= 0 ? 1 : -1;
    c.Line(handX, handY, handX + end * 8, handY - 8, kHandle, 1);
    c.Ellipse(handX + end * 9, handY - 9, 2.5, 2, kSteel);
  }
  c.Outline(kInk);
  return c;
}

// Four frames for each facing; the map turns the character's direction into north, east, south or
// west (0..3) and draws only those, the other four facings repeat them.
Bytes WorkCookEntry(bool own, bool working) {
  std::vector<test::SpriteFrameSpec> frames;
  // The map puts the anchor 22 pixels above the feet for these figures.
  constexpr int kDx = -20, kDy = 22 - 66;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 4; ++f) frames.push_back(DrawWorkCook(2 * (d % 4), working, f).Frame(kDx, kDy));
  return Entry(FigurePalette(own ? 1 : 2, 1), frames);
}

}  // namespace

void DemoWorkFigures_Add(test::MrgWriter& npcArchive) {
  for (const std::int32_t code : kWorkFigureCodes) {
    const bool own = code == 61001 || code == 61004;
    const bool working = code >= 61004;
    npcArchive.Add("cp\\" + std::to_string(code) + "w.cp", WorkCookEntry(own, working));
  }
}

}  // namespace qel::demo
