// The war map's sprites come from the drawer each one is made for: the flame, the tactic blocks of
// one animation, the missiles and the bursts from the effect archives (placed and timed by their
// tables), the volley and the ring marks through the sprite dispatcher. The fixture's install
// holds every effect sprite only in the effect archive, so a sprite sent through the wrong drawer
// draws nothing. Also the flight of the tracked and the effect missiles.
#include <gtest/gtest.h>

#include <memory>

#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "support/fake_clock.h"
#include "support/fixture_values.h"
#include "support/mrg_writer.h"
#include "support/scoped_global.h"
#include "support/sprite_writer.h"
#include "support/temp_install.h"
#include "war/war_ctrl.h"
#include "war/war_fires.h"
#include "war/war_fixture.h"
#include "war/war_tactic_blocks.h"

namespace qel {
namespace {

using test::kBack;
using test::MrgWriter;
using test::SpriteFrameFilled;
using test::SpriteFrameSpec;
using test::SpritePaletteSpec;

// Colour index d + 1 for direction d; each direction has its own colour.
SpritePaletteSpec DirectionColours(std::uint16_t base) {
  SpritePaletteSpec p{};
  for (int d = 0; d < 8; ++d) p[static_cast<std::size_t>(d + 1)] = static_cast<std::uint16_t>(base + d);
  return p;
}

// Eight directions of `frames` frames; every frame a 1 x 1 pixel at the anchor in its direction's
// colour.
Bytes Entry(std::uint16_t base, int frames) {
  std::vector<SpriteFrameSpec> all;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < frames; ++f) all.push_back(SpriteFrameFilled(1, 1, static_cast<std::uint8_t>(d + 1)));
  return test::SpriteActionEntry(DirectionColours(base), all);
}

constexpr std::uint16_t kFlame = 0x0100, kStakes = 0x0200, kBurning = 0x0300, kArrow = 0x0400, kBurst = 0x0500,
                        kTactic = 0x1000, kVolley = 0x0700, kRing = 0x0800, kTimed = 0x2000;

struct Sprites : Commander {
  test::TempInstall install;
  std::unique_ptr<Tmainrole> db;
  Twb_PlainPic pic{800, 600};
  std::unique_ptr<ScopedGlobal<Tmainrole>> dbScope;
  std::unique_ptr<ScopedGlobal<Twb_PlainPic>> picScope;

  Sprites() {
    // The effect archives: a code with no row in the frame table shows its ninth frame, so those
    // entries hold nine; 55021 has one frame when it flies.
    install.Write("role/EFFECT01.MRG", MrgWriter()
                                           .Add("cp\\55026e.cp", Entry(kFlame, 9))
                                           .Add("cp\\55027e.cp", Entry(kStakes, 9))
                                           .Add("cp\\55022e.cp", Entry(kBurning, 9))
                                           .Add("cp\\55021f.cp", Entry(kArrow, 1))
                                           .Add("cp\\56003e.cp", Entry(kBurst, 9))
                                           .Add("cp\\55016e.cp", Entry(kTactic, 9))
                                           .Add("cp\\70516e.cp", Entry(kTimed, 9))
                                           .Build());
    // The dispatcher's war sprites: the volley and the ring marks, each in its first action.
    install.Write("role/WARNPC01.MRG", MrgWriter()
                                           .Add("cp\\70074w.cp", Entry(kVolley, 4))
                                           .Add("cp\\70078w.cp", Entry(kRing, 4))
                                           .Build());
    db = std::make_unique<Tmainrole>();
    dbScope = std::make_unique<ScopedGlobal<Tmainrole>>(g_Mainrole, db.get());
    picScope = std::make_unique<ScopedGlobal<Twb_PlainPic>>(WorkPic, &pic);
    Clear();
  }
  void Clear() {
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x) pic.Row(y)[x] = kBack;
  }
  // The colour an additive effect left at a point, 0 where nothing was drawn.
  std::uint16_t Added(int x, int y) const { return static_cast<std::uint16_t>(pic.GetPixel(x, y) - kBack); }
  // The colour a keyed sprite left at a point.
  std::uint16_t At(int x, int y) const { return pic.GetPixel(x, y); }
  int Drawn() const {
    int n = 0;
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x) n += pic.GetPixel(x, y) != kBack;
    return n;
  }
};

// The effect draw lifts a sprite 59 pixels; the 55000 series stands 50 lower (55022 standing: 40).
TEST(WarSprites, FlameAndOneAnimationBlocksComeFromTheEffectArchives) {
  Sprites s;
  Tcs_FireManager fires;
  fires.AddFire(1, 300, 200, 2);
  fires.Fire(1)->DrawFire(100, 50);
  EXPECT_EQ(s.Added(200, 150 - 9), kFlame);  // direction 0, the flame's pose 3
  EXPECT_EQ(s.Drawn(), 1);

  s.Clear();
  Tcs_TactBlkMngr blocks;
  blocks.AddBlock(1, 2, 400, 300);
  blocks.AddBlock(2, 6, 500, 300);
  blocks.Block(1)->DrawBlock(0, 0);
  blocks.Block(2)->DrawBlock(0, 0);
  EXPECT_EQ(s.Added(400, 300 - 9), kStakes);
  EXPECT_EQ(s.Added(500, 300 - 19), kBurning);
  EXPECT_EQ(s.Drawn(), 2);

  // The ring of marks is the dispatcher's: four copies around the point, direction 0.
  s.Clear();
  blocks.AddBlock(3, 12, 400, 300);
  blocks.Block(3)->DrawBlock(0, 0);
  EXPECT_EQ(s.Drawn(), 4);
  EXPECT_EQ(s.At(400 - 15, 300 - 13 - 6 - 62 + 50), kRing);
  EXPECT_EQ(s.At(400 + 10, 300 + 9 - 6 - 62 + 50), kRing);
}

TEST(WarSprites, MissilesFlyOutOfTheirDrawersAndTheVolleyBursts) {
  Sprites s;
  Tcs_WarCtrl& c = *s.ctrl;
  // An arrow flying right (direction 2) and a volley flying left (direction 6).
  c.LaunchMissile(0, 300, 200, 500, 200, 40, 1, 1);
  c.LaunchMissile(1, 300, 400, 100, 400, 40, 9, 1);
  c.DrawMissiles(0, 0);
  EXPECT_EQ(s.Added(300, 200 - 9), kArrow + 2);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(s.At(300 + 10 * (k - 1), 400 + 60 + 9 * (k - 1) - 62), kVolley + 6) << k;
  EXPECT_EQ(s.Drawn(), 4);

  // Ended where it flies, the volley bursts 5 left of and 33 below its point, from the effect
  // archives; the arrow stops without a burst.
  s.Clear();
  c.PlaceMissile(1, 200, 400);
  c.EndMissile(1, true);
  c.EndMissile(0, true);
  c.DrawMissiles(0, 0);
  c.DrawMapAnimations(0, 0);
  EXPECT_EQ(s.Added(200 - 5, 400 + 33 - 59), kBurst + 4);
  EXPECT_EQ(s.Drawn(), 1);
}

TEST(WarSprites, UnitTacticAndTimedEffectsAndAnimationsUseTheirDrawers) {
  Sprites s;
  Tcs_SelfWarUnit& u = *s.commander.Unit(1);
  u.TroopCount = 0;  // no body: only the effects draw
  u.DrawDirection = 3;
  u.SetState(1);  // 55016, 6 above the unit, pose 3
  u.StartTimedEffect();
  u.Tcs_WarUnit::ActAndDraw(0, 0);
  EXPECT_EQ(s.Added(400, 400 - 6 - 59 + 50), kTactic + 3);
  EXPECT_EQ(s.Added(400, 400 - 59), kTimed + 3);

  // Extra animations by their drawer: 2 the effect draw, 1 the dispatcher (which finds no 56003).
  s.Clear();
  u.AddAnimation(56003, 100, 0, "", 1, 2, 600, 300, 5, 3);
  u.AddAnimation(56003, 100, 0, "", 1, 1, 200, 300, 5, 3);
  u.DrawOverlay(0, 0);
  EXPECT_EQ(s.Added(600, 300 - 59), kBurst + 5);
  EXPECT_EQ(s.Drawn(), 1);
}

TEST(WarMissiles, StraightFlightStepsBySpeedAndStopsOnePassAfterArriving) {
  Commander w;
  test::FakeClock& clock = w.h.clock;
  Tcs_WarCtrl& c = *w.ctrl;
  c.LaunchMissile(0, 100, 100, 130, 100, 40, 2, 1);  // steps of 10 pixels, with impact
  c.LaunchMissile(1, 100, 200, 115, 200, 40, 4, 1);  // without impact
  c.LaunchMissile(2, 100, 300, 200, 300, 3, 1, 1);   // speed 3: step 0, it stays
  const auto pass = [&] {
    clock.Advance(51);
    c.AdvanceMissiles();
  };
  pass();
  EXPECT_EQ(c.Missiles[0].X, 110);
  EXPECT_EQ(c.Missiles[1].X, 110);
  pass();
  EXPECT_EQ(c.Missiles[1].X, 115);
  EXPECT_EQ(c.Missiles[1].Active, 0);  // stopped as the step reached the target
  pass();
  EXPECT_EQ(c.Missiles[0].X, 130);
  EXPECT_EQ(c.Missiles[0].Active, 1);
  pass();
  EXPECT_EQ(c.Missiles[0].Active, 0);
  EXPECT_EQ(c.Missiles[2].X, 100);
  EXPECT_EQ(c.Missiles[2].Active, 1);
  // Passes come no faster than every 50 ms.
  c.LaunchMissile(3, 0, 0, 100, 0, 40, 1, 1);
  c.AdvanceMissiles();
  EXPECT_EQ(c.Missiles[3].X, 0);
}

TEST(WarMissiles, ArcFlightsFollowTheirLineAndLandOnTheTarget) {
  Commander w;
  test::FakeClock& clock = w.h.clock;
  Tcs_WarCtrl& c = *w.ctrl;
  // 250 pixels: 17 points; the tracked arc lands the pass after it stands on its target.
  c.LaunchMissile(0, 100, 300, 350, 300, 0, 7, 1);
  EXPECT_EQ(c.Missiles[0].ArcSteps, 17);
  EXPECT_LT(c.Missiles[0].ArcY[8], 300);  // the line bends upward on the screen
  for (int i = 0; i < 17; ++i) {
    clock.Advance(51);
    c.AdvanceMissiles();
  }
  EXPECT_EQ(c.Missiles[0].X, 350);
  EXPECT_EQ(c.Missiles[0].Y, 300);
  EXPECT_EQ(c.Missiles[0].Active, 1);
  clock.Advance(51);
  c.AdvanceMissiles();
  EXPECT_EQ(c.Missiles[0].Active, 0);

  // Effect missiles: 10 points at 50 pixels, 20 from 300; a vertical shot has no lift; kind 3 is
  // only stored. Finishing at point 3 of 12 jumps to point 11.
  c.LaunchEffectMissile(0, 100, 100, 150, 100, 0, 1, 1);
  c.LaunchEffectMissile(1, 100, 100, 100, 500, 0, 2, 1);
  c.LaunchEffectMissile(2, 100, 100, 300, 100, 0, 3, 1);
  EXPECT_EQ(c.EffectMissiles[0].ArcSteps, 10);
  EXPECT_EQ(c.EffectMissiles[1].ArcSteps, 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(c.EffectMissiles[1].ArcX[static_cast<std::size_t>(i)], 100) << i;
  c.LaunchEffectMissile(3, 100, 100, 250, 100, 0, 1, 1);
  EXPECT_EQ(c.EffectMissiles[3].ArcSteps, 12);
  c.PlaceEffectMissile(3, 120, 90, 3);
  c.FinishEffectMissile(3);
  EXPECT_EQ(c.EffectMissiles[3].ArcStep, 11);
  clock.Advance(71);
  c.AdvanceEffectMissiles();
  EXPECT_EQ(c.EffectMissiles[3].X, 250);
  EXPECT_EQ(c.EffectMissiles[2].X, 100);  // kind 3 never moves
  clock.Advance(71);
  c.AdvanceEffectMissiles();
  EXPECT_EQ(c.EffectMissiles[3].Active, 0);
  // It burst where it landed, with the character drawer.
  const auto& anims = c.MapAnimations.Records;
  ASSERT_FALSE(anims.empty());
  EXPECT_EQ(anims.back().SpriteCode, 50035);
  EXPECT_EQ(anims.back().Drawer, 2);
  EXPECT_EQ(anims.back().Y, 100 + 17);
}

}  // namespace
}  // namespace qel
