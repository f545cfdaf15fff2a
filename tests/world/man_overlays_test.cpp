// A man's overlays in the frame's work picture: the danger marker, the emotion, the work strip and
// the speech bubble at their offsets; the emotion's frame sequence; where the own man may work.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/game_clock.h"
#include "world/work_obj.h"
#include "common/settings.h"
#include "gamebase/game_sets.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "pets/pet_data.h"
#include "pets/special_ride.h"
#include "support/font_writer.h"
#include "support/headless_ui.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/ground_item.h"
#include "world/man_own.h"
#include "world/npc.h"
#include "world/own_work.h"
#include "world/suite.h"
#include "world/world_stage.h"
#include "render/role_arrays.h"
#include "world_fixture.h"

namespace qel {
namespace {

constexpr std::uint16_t kMarker = 0xF800, kEmotion = 0x07E0, kStrip = 0x07FF, kFrame = 0x0841;
constexpr std::uint16_t kBarFrame = 0x1111, kHpFill = 0x2222, kMpFill = 0x3333, kSpFill = 0x4444, kStatus = 0x5555;
constexpr std::uint16_t kDigit = 0x6666;

test::HeadlessUi::Picture Solid(const std::string& name, int w, int h, std::uint16_t colour) {
  return {name, w, h, std::vector<std::uint16_t>(static_cast<std::size_t>(w * h), colour)};
}

// A small font whose every byte glyph is a solid 8 x 15 block, installed while it lives.
struct BlockFont {
  explicit BlockFont(test::HeadlessUi& ui) {
    test::FontWriter small(test::FontWriter::kSmall);
    for (int c = 0x21; c < 0x7F; ++c) small.Half(static_cast<std::uint8_t>(c), test::GlyphRows(15, "########"));
    Font_Install(std::make_unique<Twb_FontData>(Font_FromFiles(
        small.Build(), test::FontWriter(test::FontWriter::kLarge).Build(), false, GetSettings().fontScrambleKey)));
    Font_SetupSurfaces(&ui.dxDraw, false);
  }
  ~BlockFont() { Font_Install(nullptr); }
  BlockFont(const BlockFont&) = delete;
  BlockFont& operator=(const BlockFont&) = delete;
};

struct ManOverlaysTest : ::testing::Test {
  ManOverlaysTest() {
    ui.UsePictures({Solid("badman", 8, 8, kMarker), Solid("b_emotionstart1", 8, 8, kEmotion),
                    Solid("b_emotionstart2", 8, 8, kEmotion + 1), Solid("b1000", 8, 8, kEmotion + 2),
                    Solid("b_FarmAnm", 128, 32, kStrip), Solid("Tkpp4", 180, 90, kFrame),
                    Solid("TimeSRLeftF", 32, 6, kBarFrame), Solid("TimeLeft", 30, 4, kHpFill),
                    Solid("TimeBLeft", 30, 4, kMpFill), Solid("TimeYLeft", 30, 4, kSpFill),
                    Solid("readingsp", 96, 32, kStatus), Solid("pktestp", 64, 32, kStatus + 1),
                    Solid("wn1", 8, 8, kDigit)});
    w.role.CharNo = 1;
    w.role.MapNo = 4522;
    w.role.Sp = 0;  // no stamina: the own work is not renewed with the server here
    own = w.men.GetMan(w.men.AddMan(1));
    other = w.men.GetMan(w.men.AddMan(2));
    own->X = other->X = 400;
    own->Y = other->Y = 400;
    Clear();
  }
  std::uint16_t At(int x, int y) { return pic.Row(y)[x]; }
  void Clear() {
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) pic.Row(y)[x] = 0;
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Twb_PlainPic pic{800, 600};
  test::ScopedGlobal<Twb_PlainPic> picScope{WorkPic, &pic};
  Tcs_Man* own = nullptr;
  Tcs_Man* other = nullptr;
};

// The second pass draws each overlay at its offset from the man's point less the view origin.
TEST_F(ManOverlaysTest, TheSecondPassDrawsEachOverlayAtItsOffset) {
  other->PkMarker = 1;
  other->EmotionCode = "b1000";
  other->EmotionFrameMs = 300;
  other->StartEmotion(1);
  own->WorkKind = 1;
  own->SetWorking(true);
  own->SetBubbleText("hi");
  w.men.DrawOverlays(100, 50);
  const int x = 400 - 100, y = 400 - 50;
  EXPECT_EQ(At(x - 25, y - 155), kMarker);
  EXPECT_EQ(At(x - 26, y - 155), 0);
  EXPECT_EQ(At(x - 30, y - 175), kEmotion);
  EXPECT_EQ(At(x - 20, y - 125), kStrip);
  EXPECT_EQ(At(x - 20 + 31, y - 125 + 3), kStrip);
  EXPECT_EQ(At(x - 20 + 31, y - 125 + 20), 0x0FFF);  // the bubble adds its colour over it
  EXPECT_EQ(At(x - 20 + 32, y - 125), 0);  // one 32 x 32 frame of the strip
  // A bubble of two bytes: one line, five characters wide, its frame from (x - 30, y - 121).
  EXPECT_EQ(At(x - 30, y - 16 - 105), kFrame);
  EXPECT_EQ(At(x - 31, y - 16 - 105), 0);
  // Under the mouse the plate shows and the marker goes higher.
  g_MenuHandler->UnderMouse = other;
  w.men.DrawOverlays(100, 50);
  EXPECT_EQ(At(x - 25, y - 218), kMarker);
  // The own figure under the mouse is the own character: the own man's marker goes up too.
  other->PkMarker = 0;
  own->PkMarker = 1;
  own->X = 600;
  g_MenuHandler->UnderMouse = &w.role;
  w.men.DrawOverlays(100, 50);
  EXPECT_EQ(At(600 - 100 - 25, y - 218), kMarker);
  EXPECT_EQ(At(600 - 100 - 25, y - 155), 0);
  g_MenuHandler->UnderMouse = nullptr;
}

// A man or NPC standing at the screen's edge keeps his whole bubble on the screen: the frame moves
// in from the edge instead of being cut off.
TEST_F(ManOverlaysTest, BubblesAtTheScreensEdgeStayWhole) {
  const auto frameIn = [&](int x) {
    for (int y = 0; y < 600; ++y)
      if (At(x, y) == kFrame) return true;
    return false;
  };
  const int outer = 8 * 5 + 9;  // "hi": five characters wide, with the right rim
  other->X = 790;
  other->SetBubbleText("hi");
  other->DrawBubble(0, 0);
  EXPECT_TRUE(frameIn(800 - outer));
  EXPECT_FALSE(frameIn(800 - outer - 1));

  Clear();
  other->X = 5;
  other->DrawBubble(0, 0);
  EXPECT_TRUE(frameIn(0));
  EXPECT_TRUE(frameIn(outer - 1));
  EXPECT_FALSE(frameIn(outer));

  Clear();
  Tcs_Npc villager;
  villager.X = 1790;
  villager.Y = 400;
  villager.SpeechText = "hi";
  villager.SpeechDuration = 2000;
  villager.DrawSpeech(1000, 0);  // at 790 on the screen
  EXPECT_TRUE(frameIn(800 - outer));
  EXPECT_FALSE(frameIn(800 - outer - 1));

  Clear();
  Tcs_Suite follower;  // a follower or a loitering general
  follower.X = 790;
  follower.Y = 400;
  follower.SpeechText = "hi";
  follower.DrawSpeech(0, 0);
  EXPECT_TRUE(frameIn(800 - outer));
  EXPECT_FALSE(frameIn(800 - outer - 1));
}

// While F9 shows the names of items on the ground, items lying together stack their names a line
// apart instead of writing them over one another; a name with room keeps its place.
TEST_F(ManOverlaysTest, GroundItemNamesNeverOverlap) {
  BlockFont font(ui);
  test::ItemTableScope table{{.id = 701, .weight = 9, .name = "Axe"}};
  Tcs_GroundItemManager ground;
  ground.AddItem(701, 0, 1, 0, 400, 400);
  ground.AddItem(701, 0, 1, 0, 404, 400);
  ground.AddItem(701, 0, 1, 0, 100, 400);
  ground.ShowCaptions = 1;
  ground.Draw(0, 0);
  constexpr std::uint16_t kName = 0x07E0;
  const int row = 400 - 15;
  EXPECT_EQ(At(400 - 9, row), kName);        // the first name in its place
  EXPECT_EQ(At(404 - 9 + 20, row - 18), kName);  // the second a line above it
  EXPECT_EQ(At(404 - 9 + 20, row - 19), 0);
  EXPECT_EQ(At(100 - 9, row), kName);        // alone: not moved
  EXPECT_EQ(At(100 - 9, row - 18), 0);
}

// A follower's bubble frame is drawn plainly over what lies under it (its colour key only), where a
// character's bubble adds its colour.
TEST_F(ManOverlaysTest, AFollowersBubbleFrameIsDrawnPlainly) {
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) pic.Row(y)[x] = 0x0800;
  Tcs_Suite follower;
  follower.X = 400;
  follower.Y = 400;
  follower.SpeechText = "hi";
  follower.DrawSpeech(100, 50);
  // Inside the frame whether the scene lowers it by 25 or not.
  EXPECT_EQ(At(400 - 100 - 30 + 2, 256), kFrame);
}

TEST_F(ManOverlaysTest, BubbleLayoutAndTheEmotionSequence) {
  struct Case {
    std::size_t bytes;
    int lines, width;
  } cases[] = {{3, 1, 5}, {12, 1, 12}, {20, 1, 20}, {21, 2, 20}, {41, 3, 20}};
  for (const Case& c : cases) {
    const Tcs_Man::BubbleLayout l = Tcs_Man::LayBubble(c.bytes);
    EXPECT_EQ(l.Lines, c.lines) << c.bytes;
    EXPECT_EQ(l.Width, c.width) << c.bytes;
  }
  // 0, 1, then 2-4 three times, then 5-7, 300 ms each; the emotion then ends.
  other->EmotionCode = "b1000";
  other->EmotionFrameMs = 300;
  other->StartEmotion(1);
  std::vector<int> shown;
  const std::vector<std::int32_t> pics = other->EmotionPics;
  for (int step = 0; step < 20 && other->EmotionOn; ++step) {
    for (int y = 0; y < 600; ++y) pic.Row(y)[400 - 30] = 0;
    other->DrawEmotion(0, 0);
    const std::uint16_t c = At(400 - 30, 400 - 175);
    shown.push_back(c == kEmotion ? 0 : c == kEmotion + 1 ? 1 : c == kEmotion + 2 ? 2 : c == 0 ? -1 : 9);
    w.clock.Advance(300);
  }
  // Frames 3 and up have no pictures in this install ("b1001".. are missing): they draw nothing.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, -1, -1, 2, -1, -1, 2, -1, -1, -1, -1, -1, -1}));
  EXPECT_FALSE(other->EmotionOn);
}

// The own man works kinds 1-3 only on sub-scenes 22 and 72, kinds 4-6 on 23 and 72; another man
// works when his state is a work state.
TEST_F(ManOverlaysTest, WhereTheOwnManMayWorkAndOtherMenShowWorkByState) {
  struct Case {
    std::uint16_t map;
    std::uint8_t kind;
    bool works;
  } cases[] = {{4522, 1, true}, {4522, 4, false}, {4523, 4, true}, {4572, 6, true}, {4572, 2, true},
               {4501, 3, false}, {4501, 8, true}, {99, 8, false}};
  for (const Case& c : cases) {
    w.role.MapNo = c.map;
    own->WorkKind = c.kind;
    own->SetWorking(true);
    EXPECT_EQ(own->IsWorking, c.works ? 1 : 0) << c.map << " kind " << int(c.kind);
    // The own character's work state follows its figure.
    EXPECT_EQ(w.role.WorkState, c.works ? 1 : 0) << c.map << " kind " << int(c.kind);
  }
  own->SetWorking(false);
  EXPECT_EQ(w.role.WorkState, 0);
  other->SetWorking(true);
  EXPECT_EQ(w.role.WorkState, 0);
  other->SetWorking(false);
  other->State = 8;
  other->DrawWork(0, 0);
  EXPECT_EQ(other->WorkKind, 4);
  EXPECT_EQ(other->IsWorking, 1);
  EXPECT_EQ(other->WorkFrame, 1);
  w.clock.Advance(201);
  other->DrawWork(0, 0);
  EXPECT_EQ(other->WorkFrame, 2);
}

// The own steed's three bars over the own man on his steed: frames at their rows, fills as wide as
// value x 30 / maximum; a hit shows them for 1,500 ms. Another man shows none.
TEST_F(ManOverlaysTest, TheOwnSteedBarsOverTheOwnMan) {
  own->Name = other->Name = "ab";  // 2 bytes: the bars start 8 pixels left of the man
  own->RideKind = other->RideKind = 3;
  w.role.Steed.hp = 50, w.role.Steed.hpMax = 100;
  w.role.Steed.mp = 30, w.role.Steed.mpMax = 30;
  w.role.Steed.sp = 0, w.role.Steed.spMax = 0;
  own->ShowSteedHit(5);
  other->ShowSteedHit(5);
  EXPECT_EQ(other->SteedBarOn, 0);
  ASSERT_EQ(own->SteedBarOn, 1);
  w.men.DrawFirstPass(100, 50);
  const int x0 = 400 - 100 + 1 - 9, y0 = 400 - 50 - 168;
  EXPECT_EQ(At(x0, y0 - 39), kBarFrame);
  EXPECT_EQ(At(x0 - 1, y0 - 39), 0);
  EXPECT_EQ(At(x0 + 1, y0 - 38), kHpFill);
  EXPECT_EQ(At(x0 + 15, y0 - 38), kHpFill);
  EXPECT_EQ(At(x0 + 16, y0 - 38), kBarFrame);  // 50 of 100: 15 pixels
  EXPECT_EQ(At(x0 + 30, y0 - 32), kMpFill);
  EXPECT_EQ(At(x0 + 1, y0 - 26), kBarFrame);  // no maximum: no fill
  w.clock.Advance(1501);
  w.men.DrawFirstPass(100, 50);
  EXPECT_EQ(own->SteedBarOn, 0);
}

// The status animation over a reading man, frame by frame along its strip; over the own man in
// training it is the training's, and leaving the training's place ends the training.
TEST_F(ManOverlaysTest, TheStatusAnimationAndTheTrainingPlace) {
  Tk_ManOwn manOwn;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &manOwn};
  other->State = 21;
  w.men.DrawOverlays(100, 50);
  const int x = 400 - 100, y = 400 - 50;
  EXPECT_EQ(At(x - 16, y - 125), kStatus);
  EXPECT_EQ(At(x - 17, y - 125), 0);
  EXPECT_EQ(At(x + 16, y - 125), 0);
  EXPECT_EQ(other->StatusFrames, 3);
  EXPECT_EQ(other->StatusFrame, 1);
  other->State = 0;
  w.men.DrawOverlays(100, 50);
  EXPECT_EQ(other->StatusPic, -1);
  // Combat training on sub-scene 22: its picture is drawn, then the training ends.
  w.link.Take();
  manOwn.ActivityMode = 1;
  own->DrawStatusAnim(100, 50);
  EXPECT_EQ(At(x - 16, y - 125), kStatus + 1);
  EXPECT_EQ(own->StatusFrames, 2);
  EXPECT_EQ(manOwn.ActivityMode, 0);
  EXPECT_EQ(w.link.TakeOne(), test::Msg({29, 1, 2}));
  // On its place (sub-scene 7) it goes on.
  w.role.MapNo = 4507;
  manOwn.ActivityMode = 1;
  own->DrawStatusAnim(100, 50);
  EXPECT_EQ(manOwn.ActivityMode, 1);
  EXPECT_TRUE(w.link.Take().empty());
}

// The name-colour class from the moral value: it moves one toward 0 before the thousands count.
TEST_F(ManOverlaysTest, TheNameClassFollowsTheMoralValue) {
  struct Case {
    std::int16_t moral;
    int nameClass;
    std::int32_t colour;
  } cases[] = {{0, 4, 0}, {-1000, 4, 0}, {-1001, 3, 62675}, {31000, 7, 31}, {32000, 7, 31}, {-16001, 1, 37169},
               {8001, 6, 1405}};
  for (const Case& c : cases) {
    other->SetMoralValue(c.moral);
    EXPECT_EQ(other->NameClass, c.nameClass) << c.moral;
    EXPECT_EQ(other->NameColour, c.colour) << c.moral;
  }
  // Only the own man's colour is the own character's too.
  EXPECT_EQ(w.role.NameColour, 0);
  own->SetMoralValue(-1001);
  EXPECT_EQ(w.role.NameColour, 62675);
}

// The steed contest's level mark: a tenth (rounded up) of the man's level and of how far it lies
// above the own steed's, each only within 1..100.
TEST_F(ManOverlaysTest, TheLevelMarkOfTheSteedContest) {
  struct Case {
    int level, ownSteed, mark;
  } cases[] = {{0, 0, 0}, {1, 0, 2}, {10, 0, 2}, {11, 0, 4}, {35, 30, 5}, {30, 35, 3}, {100, 0, 20}, {101, 0, 0}, {50, -60, 5}};
  for (const Case& c : cases) EXPECT_EQ(Tcs_Man::EventLevelMark(c.level, c.ownSteed), c.mark) << c.level << " " << c.ownSteed;
}

// The own pet turns see-through while the own man is hidden by the invisibility skill, and back
// once he shows and no special action is recorded; other cases leave it as it was.
TEST_F(ManOverlaysTest, TheOwnPetFollowsTheInvisibleOwnMan) {
  CArrayPet pets;
  test::ScopedGlobal<CArrayPet> petsScope{g_ArrayPet, &pets};
  pets.AddOrUpdate(nullptr, 1, 2, 0, 0, 0, 0, TPathPoint{400, 400}, 10, 0);
  const auto seeThrough = [&] { return pets.At(pets.FindByKey(1, 2))->SeeThrough; };
  struct Case {
    std::uint32_t stealthTime;
    std::uint8_t special, hidden, seeThrough;
  } cases[] = {{0, 8, 1, 0}, {5000, 3, 1, 0}, {5000, 8, 1, 1}, {0, 8, 0, 1}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    w.role.StealthTime = c.stealthTime;
    g_OwnWork.Special.Kind = c.special;
    own->SetHidden(c.hidden);
    EXPECT_EQ(seeThrough(), c.seeThrough) << c.stealthTime << " " << int(c.special) << " " << int(c.hidden);
  }
  g_OwnWork = {};
}

// The badge of a man from his merit: the kind and level of the highest lower bound reached.
TEST_F(ManOverlaysTest, TheBadgeFollowsTheMerit) {
  struct Case {
    std::uint16_t merit;
    int kind, level;
  } cases[] = {{0, 0, 0}, {4, 0, 0}, {5, 1, 1}, {99, 1, 6}, {100, 2, 1}, {1499, 3, 1}, {35000, 4, 6}, {65535, 5, 6}};
  for (const Case& c : cases) {
    other->Merit = static_cast<std::int16_t>(c.merit);
    w.men.UpdateBadge(w.men.FindManById(2));
    EXPECT_EQ(other->BadgeKind, c.kind) << c.merit;
    EXPECT_EQ(other->BadgeLevel, c.level) << c.merit;
  }
}

// A war steed's bars are the own steed's record: its frame and three fills cut to the values, never
// for another character's steed.
TEST_F(ManOverlaysTest, TheSteedBarsAreTheOwnSteedsOnly) {
  w.role.Steed.hp = 15, w.role.Steed.hpMax = 30;
  w.role.Steed.mp = 5, w.role.Steed.mpMax = 0;
  w.role.Steed.sp = 30, w.role.Steed.spMax = 30;
  Tmo_SpecialRide mine, theirs;
  mine.Owner = own, theirs.Owner = other;
  mine.X = theirs.X = 400;
  mine.Y = theirs.Y = 400;
  const int x = 400 - 100 - 20, y = 400 - 50;
  theirs.DrawHpBars(100, 50, false);
  EXPECT_EQ(At(x, y - 115), 0);
  mine.DrawHpBars(100, 50, false);
  EXPECT_EQ(At(x, y - 115), kBarFrame);
  EXPECT_EQ(At(x + 1, y - 114), kHpFill);
  EXPECT_EQ(At(x + 16, y - 114), kBarFrame);  // half of thirty pixels
  EXPECT_EQ(At(x + 1, y - 108), kBarFrame);   // no magic maximum: an empty bar
  EXPECT_EQ(At(x + 30, y - 102), kSpFill);
}

// A follower under the mouse shows its label over it in the scene's hover pass: a general its
// name, a pet the owner's name for it over its breed's.
TEST_F(ManOverlaysTest, AFollowerUnderTheMouseShowsItsLabel) {
  BlockFont font(ui);
  const TPetInfoRec savedBreed = PetInfoTable[0];
  PetInfoTable[0] = {12, "Pony", ""};
  own->CreateGeneral(301, false, 3, "Gen");
  own->PetName = "Bo";
  own->CreatePet(1012, 3, 0, 0, "Bo", 10);
  Tcs_Suite& general = *own->General;
  Tcs_Suite& pet = *own->Pet;
  general.X = 200, general.Y = 300;
  pet.X = 500, pet.Y = 300;
  World_DrawHoverTexts();
  EXPECT_EQ(At(200 - 20 + 2, 300 - 114 + 5), 0);  // nothing under the mouse: no label
  g_MenuHandler->UnderMouse = &general;
  World_DrawHoverTexts();
  EXPECT_EQ(At(200 - 20 + 2, 300 - 114 + 5), 0xFFE0);
  EXPECT_EQ(At(200 - 20 + 2, 300 - 114 - 14 + 3), 0);  // a general has one line
  g_MenuHandler->UnderMouse = &pet;
  World_DrawHoverTexts();
  EXPECT_EQ(At(500 - 20 + 2, 300 - 84 + 5), 0xFFE0);
  EXPECT_EQ(At(500 - 20 + 2, 300 - 84 - 14 + 3), 0x07FF);  // the breed's name above it
  EXPECT_EQ(At(500 - 20 + 8 * 4 + 2, 300 - 84 - 14 + 3), 0);  // "Pony": four bytes
  g_MenuHandler->UnderMouse = nullptr;
  PetInfoTable[0] = savedBreed;
}

// While the own steed takes the own man's wounds, his hit digits fly from him to the steed beside
// him (its bars under them), or sink over the steed he rides with its hit points under them;
// otherwise they rise over him as ever.
TEST_F(ManOverlaysTest, TheOwnHitGoesToTheSteedThatTakesHisWounds) {
  sets.SetByte(Tcs_GameSets::kDamageDisplayMode, 0);
  w.role.Steed.hp = 50, w.role.Steed.hpMax = 100;
  const auto hit = [&] {
    Clear();
    own->HitDigits = {ui.PicId("wn1")};
    own->HitOn = 1;
    own->HitTime = GameClock::Now();
    w.clock.Advance(500);
    own->DrawNumbers(100, 50);
  };
  w.role.Steed.SkillActive(24) = 1;
  own->WarSteed = new Tmo_SpecialRide;
  own->WarSteed->Owner = own;
  own->WarSteed->X = 300;
  own->WarSteed->Y = 400;
  hit();  // half way: x 400 - 100 / 2, y 400 - 100 + 40 / 2
  EXPECT_EQ(At(400 - 50 - 100, 400 - 100 + 20 - 50), kDigit);
  EXPECT_EQ(At(300 - 100 - 20, 400 - 50 - 115), kBarFrame);
  own->FreeWarSteed();
  own->RideKind = 3;
  hit();  // 500 ms: 20 pixels down from 100 over him, right of centre
  EXPECT_EQ(At(400 - 1 + 4 - 100, 400 - 100 + 20 - 50), kDigit);
  EXPECT_EQ(At(400 - 100 - 20, 400 - 50 - 15), kBarFrame);
  EXPECT_EQ(At(400 - 100 - 19 + 14, 400 - 50 - 14), kHpFill);
  EXPECT_EQ(At(400 - 100 - 19 + 15, 400 - 50 - 14), kBarFrame);
  w.role.Steed.SkillActive(24) = 0;
  hit();  // the classic digits: risen 20 over -110, 3 left of centre
  EXPECT_EQ(At(400 - 3 - 100, 400 - 110 + 15 - 20 - 50), kDigit);
  EXPECT_EQ(At(400 - 100 - 20, 400 - 50 - 15), 0);
}

// Another man without a name colour has his name outlined, the own man's and a coloured name are
// plain; a speech bubble's words take the colours of chat pair 7.
TEST_F(ManOverlaysTest, NamesAndBubbleWordsInTheirColours) {
  BlockFont font(ui);
  const int px = 400 - 3 - 100, py = 400 - 113 - 50;  // one-byte name: plate 3 left of the man
  const auto shadeRight = [&](Tcs_Man& man, std::int32_t colour) {
    Clear();
    man.Name = "A";
    man.NameColour = colour;
    man.DrawNamePlate(100, 50);
    EXPECT_EQ(At(px, py), 0xFFE0);
    return At(px + 8, py);
  };
  EXPECT_EQ(shadeRight(*other, 0), 0xAD60);  // the outline's shade of yellow
  EXPECT_EQ(shadeRight(*other, 31), 0);
  EXPECT_EQ(shadeRight(*own, 0), 0);
  for (std::size_t i = 0; i < 4; ++i)
    sets.SetByte(Tcs_GameSets::kChatColours + 28 + i, std::array<std::uint8_t, 4>{0x1F, 0xF8, 0, 0}[i]);
  Clear();
  other->SetBubbleText("hi");
  other->DrawBubble(100, 50);
  EXPECT_EQ(At(400 - 100 - 30 + 4, 400 - 50 - 16 - 105 + 5), 0xF81F);
}

// The interior work's step comes in every man's second pass, after his bubble.
TEST_F(ManOverlaysTest, TheInteriorStepComesWithEveryMansPassAfterTheBubble) {
  static int calls;
  static bool bubbleFirst;
  static Twb_PlainPic* target;
  calls = 0;
  bubbleFirst = true;
  target = &pic;
  const auto saved = g_WorkSiteHooks.InteriorDraw;
  g_WorkSiteHooks.InteriorDraw = [] {
    ++calls;
    // The bubble frame of the man whose pass it is (the own man at 400, the other at 600) is there.
    const int x = (calls == 1 ? 400 : 600) - 100 - 30, y = 400 - 50 - 16 - 105;
    bubbleFirst = bubbleFirst && target->Row(y)[x] != 0;
  };
  other->X = 600;
  own->SetBubbleText("hi");
  other->SetBubbleText("hi");
  w.men.DrawOverlays(100, 50);
  g_WorkSiteHooks.InteriorDraw = saved;
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(bubbleFirst);
}

}  // namespace
}  // namespace qel
