// The own figure's draw: on its war steed it walks or runs with the steed's gait, and a
// transformation or a name plate lifts the banner above it.
#include <gtest/gtest.h>

#include <utility>

#include "gamebase/game_sets.h"
#include "media/plain_pic.h"
#include "render/role_arrays.h"
#include "render/role.h"
#include "support/scoped_global.h"
#include "ui/ensign_pic.h"
#include "world/man.h"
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

// Draws a figure with banner 1 into a plain work picture and finds the banner's top-left corner.
struct BannerCorner {
  Twb_PlainPic pic{800, 600};
  test::ScopedGlobal<Twb_PlainPic> picScope{WorkPic, &pic};
  TEnsignPic saved = EnsignTable[0];
  BannerCorner() {
    Ensign_FillPalette();
    for (int n = 0; n < TEnsignPic::kCells; ++n) Ensign_SetIndex(EnsignTable[0], n, 5);
  }
  ~BannerCorner() { EnsignTable[0] = saved; }
  BannerCorner(const BannerCorner&) = delete;
  BannerCorner& operator=(const BannerCorner&) = delete;
  void Clear() {
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x) pic.Row(y)[x] = kPlainGround;
  }
  std::pair<int, int> operator()(CRole& figure) {
    Clear();
    figure.Banner = 1;
    figure.DrawMan(0, 0);
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x)
        if (pic.GetPixel(x, y) != kPlainGround) return std::pair{x, y};
    return std::pair{-1, -1};
  }
};

TEST(FigureDraw, ATransformationLiftsTheOwnBanner) {
  OwnFigure t;
  BannerCorner corner;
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
}

// With every name plate shown, the plate drawn in a frame's first overlay pass lifts the banner of
// the figure drawn in the next frame, for the own man's figure and for another man's; once the
// plate is gone the banner comes down again.
TEST(FigureDraw, ANamePlateLiftsTheBannerOfTheNextFrame) {
  OwnFigure t;
  CArrayRole movers;
  test::ScopedGlobal<CArrayRole> moversScope{g_ArrayRole, &movers};
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  BannerCorner corner;
  Tcs_Man& own = *t.w.men.GetMan(t.w.men.AddMan(1));
  Tcs_Man& other = *t.w.men.GetMan(t.w.men.AddMan(2));
  for (Tcs_Man* m : {&own, &other}) {
    m->X = m->Y = 400;
    m->Name = "Ashen";
    m->CreateMover();
  }
  ASSERT_EQ(own.Mover(), &t.own);
  ASSERT_NE(other.Mover(), nullptr);
  for (Tcs_Man* m : {&own, &other}) {
    CRole& figure = *m->Mover();
    EXPECT_EQ(corner(figure), (std::pair{388, 272}));
    m->DrawFirstPass(0, 0);  // names not shown always: no plate
    EXPECT_EQ(corner(figure), (std::pair{388, 272}));
    sets.SetByte(Tcs_GameSets::kShowNamesAlways, 1);
    m->DrawFirstPass(0, 0);
    EXPECT_EQ(corner(figure), (std::pair{388, 249})) << m->CharId;
    EXPECT_EQ(corner(figure), (std::pair{388, 272})) << m->CharId;
    sets.SetByte(Tcs_GameSets::kShowNamesAlways, 0);
  }
}

}  // namespace
}  // namespace qel
