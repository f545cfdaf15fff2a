// The map character drawing service: even placement, the recoil shake, the knock offset, ghosts
// and the ghost counters.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/errors.h"
#include "common/game_clock.h"
#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "render/role.h"
#include "render/up_obj.h"
#include "support/fixture_values.h"
#include "support/mrg_writer.h"
#include "support/scoped_global.h"
#include "support/sprite_writer.h"
#include "support/temp_install.h"
#include "world/man.h"
#include "world/role_bmp.h"

namespace qel {
namespace {

using test::SpriteActionEntry;
using test::SpriteFrameFilled;
using test::SpriteFrameSpec;

using test::kBack;
constexpr std::uint16_t kFigure = 0x07E0;

struct RoleBmpFixture {
  test::TempInstall install;
  std::unique_ptr<Tmainrole> db;
  Twb_PlainPic pic{200, 200};
  CRoleBmp bmp;
  std::unique_ptr<test::ScopedGlobal<Tmainrole>> dbScope;
  test::ScopedGlobal<Twb_PlainPic> picScope{WorkPic, &pic};

  RoleBmpFixture() {
    // 30001: a 2 x 1 figure at the anchor for every action and direction (no shadow, no offsets).
    test::SpritePaletteSpec palette{};
    palette[1] = kFigure;
    const Bytes entry = SpriteActionEntry(palette, std::vector<SpriteFrameSpec>(64, SpriteFrameFilled(2, 1, 1)));
    test::MrgWriter npc;
    for (const char* letter : {"w", "a", "s"}) npc.Add(std::string("cp\\30001") + letter + ".cp", entry);
    install.Write("role/NPC01.MRG", npc.Build());
    db = std::make_unique<Tmainrole>();
    dbScope = std::make_unique<test::ScopedGlobal<Tmainrole>>(g_Mainrole, db.get());
    Clear();
  }
  void Clear() {
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x) pic.Row(y)[x] = kBack;
  }
  // Where the figure's left pixel landed, or (-1, -1).
  std::pair<int, int> Found() const {
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x)
        if (pic.GetPixel(x, y) == kFigure) return {x, y};
    return {-1, -1};
  }
  // A player drawn as sprite 30001: the offsets computed before the override still move it.
  std::pair<int, int> Player(Tcs_Man& man, std::int32_t state, std::int32_t direction, std::int32_t ride,
                             std::int32_t steedKind = 0) {
    Clear();
    TCharacterLook look;
    look.RideState = ride;
    look.LookClass = 23;
    look.SteedKind = steedKind;
    std::uint8_t frame = 0, count = 0;
    bmp.DrawPlayer(&man, 100, 162, 30001, state, direction, frame, count, look);
    return Found();
  }
};

TEST(RoleBmp, FiguresStandOnEvenPixels) {
  RoleBmpFixture f;
  std::uint8_t frame = 0, count = 0;
  f.bmp.DrawSprite(nullptr, 7, 71, 30001, 0, 0, frame, count, 0, 0, 1);
  EXPECT_EQ(f.Found(), std::make_pair(6, 8));
  f.Clear();
  f.bmp.DrawSprite(nullptr, -3, 71, 30001, 0, 0, frame, count, 0, 0, 1);
  EXPECT_EQ(f.pic.GetPixel(0, 8), kBack);  // -2 and -1: the figure lies left of the picture
  EXPECT_EQ(count, 8);
}

// A figure that its renderer refuses (state 4 maps to sprite action 0, a range error) is left out
// of the frame; the figures after it in the sorted pass are still drawn.
TEST(RoleBmp, AFigureThatCannotBeDrawnDoesNotEndTheSortedPass) {
  RoleBmpFixture f;
  test::ScopedGlobal<CRoleBmp> bmpScope{g_RoleBmp, &f.bmp};
  std::uint8_t frame = 0, count = 0;
  EXPECT_THROW(f.bmp.DrawSprite(nullptr, 10, 10, 30001, 4, 0, frame, count, 0, 0, 1), RangeError);
  CUpObj up(nullptr, nullptr);
  CRole bad, good;
  bad.SpriteCode = good.SpriteCode = 30001;
  bad.SetPos({40, 100}, 4, 0);
  good.SetPos({120, 140}, 4, 0);
  bad.Action = 4;
  up.BuildSortList(0, 0);
  up.AddSort_Npc(&bad);
  up.AddSort_Npc(&good);
  f.Clear();
  EXPECT_NO_THROW(up.DrawSorted(0, 0, -1, -1, -1, -1));
  EXPECT_EQ(f.Found().first, 120);  // only the second figure shows
}

TEST(RoleBmp, RecoilShakeOnAWarSteed) {
  RoleBmpFixture f;
  Tcs_Man man;
  man.LastDamage = 150;  // amplitude factor 2
  // Clock 12,900: (t div 100) mod 10 = 9, amplitude (9 + 1) div 2 x 2 = 10, against facing 2.
  GameClock::Set(12900);
  man.HitTime = 12500, man.ShakeTime = 9900, man.ShakePending = 1;
  EXPECT_EQ(f.Player(man, 0, 2, 3), std::make_pair(100 - 10, 100));
  EXPECT_EQ(man.ShakePending, 0);
  // Only on a war steed, once per arming, and not within 3 s of the arming.
  man.ShakePending = 1;
  EXPECT_EQ(f.Player(man, 0, 2, 0), std::make_pair(100, 100));
  man.ShakeTime = 10000;
  EXPECT_EQ(f.Player(man, 0, 2, 3), std::make_pair(100, 100));
  EXPECT_EQ(man.ShakePending, 1);
  // While acting within a second of the hit the arming time keeps moving.
  f.Player(man, 2, 2, 3);
  EXPECT_EQ(man.ShakeTime, 12900u);
  // (t div 100) mod 10 = 0 consumes the shake without moving the figure.
  GameClock::Set(16000);
  man.HitTime = 15500, man.ShakeTime = 12000;
  EXPECT_EQ(f.Player(man, 1, 2, 3), std::make_pair(100, 100));
  EXPECT_EQ(man.ShakePending, 0);
}

TEST(RoleBmp, KnockOffsetOfAPulledFigure) {
  RoleBmpFixture f;
  Tcs_Man man;
  man.X = man.TetherX = 500, man.Y = man.TetherY = 500;
  man.TetherA = 2, man.TetherKind = 1, man.TetherDir = 4;
  // On the pull point, facing against it, steed kind 9: D = 6 + 6 = 12, 72 pixels down for facing 0.
  EXPECT_EQ(f.Player(man, 0, 0, 0, 9), std::make_pair(100, 100 + 72));
  // At 110 or more only the bonus moves it: kind 5 gives 2, facing 2 moves 8 x 2 left.
  man.X = 500 + 200;
  EXPECT_EQ(f.Player(man, 0, 2, 0, 5), std::make_pair(100, 100));  // not against the pull: nothing
  man.TetherDir = 6;
  EXPECT_EQ(f.Player(man, 0, 2, 0, 5), std::make_pair(100 - 16, 100));
  man.TetherKind = 3;
  EXPECT_EQ(f.Player(man, 0, 2, 0, 5), std::make_pair(100, 100));
}

TEST(RoleBmp, GhostsAndGhostCounters) {
  RoleBmpFixture f;
  Tcs_Man man;
  std::uint8_t frame = 0, count = 0;
  // A dead man with a ghost mark is drawn see-through: one pixel of the pair is left out.
  man.State = 16, man.GhostMark = 1;
  f.bmp.DrawSprite(&man, 100, 162, 30001, 0, 0, frame, count, 0, 0, 1);
  EXPECT_NE(f.pic.GetPixel(100, 100) == kFigure, f.pic.GetPixel(101, 100) == kFigure);
  // The counter grows while walking up to 10 and falls to 1 while standing.
  man.State = 0, man.GhostMark = 0, man.HasteOn = 1, man.HasteLevel = 1;
  for (int i = 0; i < 12; ++i) f.bmp.DrawSprite(&man, 100, 162, 30001, 1, 0, frame, count, 0, 0, 1);
  EXPECT_EQ(man.HasteLevel, 10);
  for (int i = 0; i < 12; ++i) f.bmp.DrawSprite(&man, 100, 162, 30001, 0, 0, frame, count, 0, 0, 1);
  EXPECT_EQ(man.HasteLevel, 1);
}

}  // namespace
}  // namespace qel
