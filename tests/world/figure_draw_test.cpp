// The own figure's draw: on its war steed it walks or runs with the steed's gait, and a
// transformation lifts the banner above it.
#include <gtest/gtest.h>

#include <utility>

#include "media/plain_pic.h"
#include "render/role.h"
#include "support/scoped_global.h"
#include "ui/ensign_pic.h"
#include "world/role.h"
#include "world/role_bmp.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

// Keeps the action each player draw is asked to show.
class ShownActions : public CRoleBmp {
 public:
  void DrawPlayer(TObject*, int, int, std::int32_t, std::int32_t state, std::int32_t, std::uint8_t&,
                  std::uint8_t& frameCount, const TCharacterLook&) override {
    shown = state;
    frameCount = 8;
  }
  std::int32_t shown = -1;
};

constexpr std::uint16_t kPlainGround = 0x1234;

struct OwnFigure {
  test::WorldScope w;
  CRole own;
  test::ScopedGlobal<CRole> ownScope{g_OwnMover, &own};
  OwnFigure() {
    w.role.CharNo = 1;
    own.SetPos({400, 400}, 4, 0);
    own.Owner = &w.role;
  }
};

TEST(FigureDraw, TheOwnRiderWalksOrRunsWithTheSteedsGait) {
  OwnFigure t;
  ShownActions drawer;
  test::ScopedGlobal<CRoleBmp> drawerScope{g_RoleBmp, &drawer};
  t.own.RideState = 3;
  struct Case {
    std::uint8_t gait;
    std::int32_t action, shown;
  };
  for (const Case& c :
       {Case{1, 1, 1}, Case{2, 1, 3}, Case{1, 3, 1}, Case{0, 1, 1}, Case{2, 2, 2}, Case{2, 0, 0}}) {
    t.w.role.Steed.moveMode = c.gait;
    t.own.Action = static_cast<std::uint8_t>(c.action);
    t.own.DrawMan(0, 0);
    EXPECT_EQ(drawer.shown, c.shown) << int(c.gait) << " " << c.action;
  }
  // Another rider is not the own character: its look byte decides, not the own steed's gait.
  CRole other;
  other.SetPos({300, 300}, 4, 0);
  other.RideState = 3;
  other.Action = 1;
  t.w.role.Steed.moveMode = 2;
  other.DrawMan(0, 0);
  EXPECT_EQ(drawer.shown, 1);
}

TEST(FigureDraw, ATransformationLiftsTheOwnBanner) {
  OwnFigure t;
  Twb_PlainPic pic{800, 600};
  test::ScopedGlobal<Twb_PlainPic> picScope{WorkPic, &pic};
  Ensign_FillPalette();
  TEnsignPic& banner = EnsignTable[0];
  const TEnsignPic saved = banner;
  for (int n = 0; n < TEnsignPic::kCells; ++n) Ensign_SetIndex(banner, n, 5);
  // The top-left corner of the banner drawn above a figure standing at (400, 400).
  const auto corner = [&](CRole& figure) {
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x) pic.Row(y)[x] = kPlainGround;
    figure.Banner = 1;
    figure.DrawMan(0, 0);
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x)
        if (pic.GetPixel(x, y) != kPlainGround) return std::pair{x, y};
    return std::pair{-1, -1};
  };
  struct Case {
    std::int32_t code;
    std::pair<int, int> at;
  };
  for (const Case& c : {Case{0, {388, 272}}, Case{65296, {388, 170}}, Case{65297, {423, 240}},
                       Case{65298, {388, 130}}, Case{65300, {388, 220}}, Case{65308, {388, 220}},
                       Case{65299, {388, 272}}}) {
    t.w.role.BlessingCode = c.code;
    EXPECT_EQ(corner(t.own), c.at) << c.code;
  }
  // Another figure keeps its own place whatever the own transformation.
  CRole other;
  other.SetPos({400, 400}, 4, 0);
  t.w.role.BlessingCode = 65296;
  EXPECT_EQ(corner(other), (std::pair{388, 272}));
  banner = saved;
}

}  // namespace
}  // namespace qel
