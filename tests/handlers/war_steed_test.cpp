// The war-steed message (code 75) and the own character's riding: the own steed's record and its
// steed on the map, mounting and dismounting, the dismount rules, and the ridden steed's attack.
#include <gtest/gtest.h>

#include "gamebase/text_tables.h"
#include "handlers/combat_fixture.h"
#include "handlers/war_steed_texts.h"
#include "handlers/weather_access.h"
#include "maps/zoom_map.h"
#include "net/net_message.h"
#include "panels/command_button.h"
#include "pets/sr_texts.h"
#include "trade/bank_main_form.h"
#include "support/chat_log.h"
#include "pets/special_ride.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "render/keo_mem8bit.h"
#include "render/walk_grid.h"
#include "shell/game_input.h"
#include "shell/scene_ctrl.h"
#include "shell/stage_ctrl.h"
#include "panels/my_status_form.h"
#include "support/npc_rows.h"
#include "support/practice_steeds.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"

namespace qel {
namespace {

using test::CombatWire;
using test::Msg;

class WarSteedTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kOwn = test::CombatWorld::kOwn;
  WarSteedTest() {
    own = c.w.men.GetOwnMan();
    if (!own) own = &c.AddMan(kOwn, 1000, 1000);
    own->X = own->Y = 1000;
    c.w.role.PosX = c.w.role.PosY = 1000;
    c.w.role.MapNo = 100;  // a city's main scene, where steeds walk beside their owners
    c.w.link.Take();
  }
  ~WarSteedTest() override { SRForms_FreeAll(); }
  std::string Prompts() const {
    std::string all;
    for (const TPromptLine& l : c.running.Lines) all += l.Text.substr(0, l.Length) + "|";
    return all;
  }
  void OwnSteed() {
    c.Send(75, test::World_OwnSteed(test::PracticeSteeds::DemoSteed()).payload);
  }
  // The own character rides its steed at (1000, 1000); two fightable NPCs stand in its reach
  // (80 pixels off) and out of it (400 pixels off).
  void RideAmongTwoNpcs(test::ScopedNpcRows& rows) {
    OwnSteed();
    c.Send(75, CombatWire().b(2).b(1).l(kOwn).b(12).str());
    c.w.link.Take();
    rows.SetField(258, 15, 1);
    rows.SetField(260, 15, 1);
    nearNpc = c.w.npcs.GetNpc(c.w.npcs.AddOrUpdateNpc(0, 258, 100, 1080, 1000, 0, 0));
    farNpc = c.w.npcs.GetNpc(c.w.npcs.AddOrUpdateNpc(0, 260, 100, 1400, 1000, 0, 0));
  }

  test::CombatWorld c;
  CArraySR steedMovers;
  test::ScopedGlobal<CArraySR> steedMoversScope{g_ArraySR, &steedMovers};
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  Tcs_Man* own = nullptr;
  Tcs_Npc* nearNpc = nullptr;
  Tcs_Npc* farNpc = nullptr;
};

TEST_F(WarSteedTest, TheOwnSteedComesWithItsRecordAndGoesWithTheGoneMessage) {
  OwnSteed();
  const Tmo_SRData& r = c.w.role.Steed;
  EXPECT_EQ(r.level, 20);
  EXPECT_EQ(r.SkillLevel(21), 5);
  EXPECT_EQ(own->SteedCode, 100);
  ASSERT_NE(own->WarSteed, nullptr);  // beside its owner, with its figure
  EXPECT_GE(own->WarSteed->SpriteSlot, 0);
  EXPECT_NE(g_SRMainForm03, nullptr);  // the pages came with the first record

  // A steed skill in effect keeps its mark until the steed goes.
  c.Send(75, CombatWire().b(1).b(6).l(kOwn).b(9).str());
  EXPECT_EQ(r.skillActive[8], 1);
  c.Send(75, CombatWire().b(1).b(3).l(kOwn).str());
  EXPECT_EQ(c.w.role.Steed.level, 0);
  EXPECT_EQ(c.w.role.Steed.skillActive[8], 0);
  EXPECT_EQ(own->WarSteed, nullptr);
}

// The own character's death clears the status row but keeps the icons of the lasting skills of the
// steed beside it.
TEST_F(WarSteedTest, DeathKeepsTheIconsOfTheLastingSkillsOfTheSteedBeside) {
  TSe_MyStatusForm status;
  test::ScopedGlobal<TSe_MyStatusForm> statusScope{g_MyStatusForm, &status};
  OwnSteed();
  c.Send(75, CombatWire().b(1).b(6).l(kOwn).b(9).str());
  status.AddEffectIcon(401);  // drunk
  ASSERT_EQ(status.IconCodes(), (std::vector<int>{809, 401}));
  c.w.role.State = Tcs_Role::kStateDead;
  c.Send(6, Msg({22, 2}) + "Bo");
  EXPECT_EQ(status.IconCodes(), std::vector<int>{809});
}

TEST_F(WarSteedTest, MountingFreesTheSteedOnTheMapAndDismountingBringsItBack) {
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  scene.SetSceneFromMap(c.w.role.MapNo);
  OwnSteed();
  c.w.link.Take();
  c.Send(75, CombatWire().b(2).b(1).l(kOwn).b(12).str());
  EXPECT_EQ(c.w.role.Riding, 3);
  EXPECT_EQ(c.w.role.Speed, 12);
  EXPECT_EQ(own->RideKind, 3);
  EXPECT_EQ(own->WarSteed, nullptr);
  const auto sent = c.w.link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Msg({73, 4, 1, 2}));
  EXPECT_EQ(sent[1], Msg({73, 4, 7, 0xE8, 3, 0xE8, 3}));
  // A second record while riding puts no steed beside the rider.
  OwnSteed();
  EXPECT_EQ(own->WarSteed, nullptr);

  c.Send(75, CombatWire().b(2).b(2).l(kOwn).b(8).b(0).b(0).b(0).str());
  EXPECT_EQ(c.w.role.Riding, 0);
  EXPECT_EQ(c.w.role.Steed.moveMode, 1);
  EXPECT_NE(own->WarSteed, nullptr);

  // Where nothing may be fought the steed's point is not sent on mounting.
  c.w.role.MapNo = 5100;
  scene.SetSceneFromMap(5100);
  c.w.link.Take();
  c.Send(75, CombatWire().b(2).b(1).l(kOwn).b(12).str());
  EXPECT_EQ(c.w.role.Riding, 3);
  const auto quiet = c.w.link.Take();
  ASSERT_EQ(quiet.size(), 1u);
  EXPECT_EQ(quiet[0], Msg({73, 4, 1, 2}));
}

// A right click on the own steed walks up to ride it, except while a pet or war-steed trade window
// (window slot 3) is open; the bank counter (slot 4) does not stop it.
TEST_F(WarSteedTest, ARightClickOnTheOwnSteedWaitsForTheTradeWindow) {
  OwnSteed();
  ASSERT_NE(own->WarSteed, nullptr);
  for (const auto& [slot, rides] : {std::pair{0, true}, std::pair{3, false}, std::pair{4, true}}) {
    c.w.role.RideSteedOnArrival = 0;
    if (slot) Ui_OpenSlots[static_cast<std::size_t>(slot - 1)] = 1;
    own->WarSteed->OnRightPress(0, 0, 0);
    if (slot) Ui_OpenSlots[static_cast<std::size_t>(slot - 1)] = 0;
    EXPECT_EQ(c.w.role.RideSteedOnArrival == 1, rides) << slot;
  }
}

// Both mount requests make the sprite frames wade as a rider's; a dismount request ends it.
// A double click on the own steed opens the panel's first page, only with the ordinary cursor.
TEST_F(WarSteedTest, ADoubleClickOnTheOwnSteedOpensThePanel) {
  OwnSteed();
  ASSERT_NE(own->WarSteed, nullptr);
  SRForms_ShowPage(2);
  ASSERT_FALSE(SRForms_PageShown(1));
  cursor.Shape = 99;
  own->WarSteed->OnDblClick();
  EXPECT_FALSE(SRForms_PageShown(1));
  cursor.Shape = 0;
  own->WarSteed->OnDblClick();
  EXPECT_TRUE(SRForms_PageShown(1));
  EXPECT_FALSE(SRForms_PageShown(2));
}

// The results of the steed's use and summons skills: the first is an empty line, which the prompt
// line drops; the others are told; a result past the table is refused.
TEST_F(WarSteedTest, SkillUseResultsAreToldOnThePromptLine) {
  for (int sub : {2, 3}) {
    c.running.Lines.clear();
    c.Send(75, Msg({4, sub, 1}));
    EXPECT_EQ(Prompts(), "") << sub;
    EXPECT_THROW(c.Send(75, Msg({4, sub, 10})), RangeError) << sub;
    c.Send(75, Msg({4, sub, 4}));
    EXPECT_EQ(Prompts(), std::string(steed_text::kUseResults[3]) + "|") << sub;
  }
}

TEST_F(WarSteedTest, MountRequestsRaiseTheRidingFlag) {
  RideRequestFlag = 0;
  c.w.role.Mount();
  EXPECT_EQ(RideRequestFlag, 1);
  RideRequestFlag = 0;
  c.w.role.SteedMount();
  EXPECT_EQ(RideRequestFlag, 1);
  c.w.role.Riding = 1;
  c.w.role.MapNo = 101;
  c.w.role.Dismount();
  EXPECT_EQ(RideRequestFlag, 0);
}

TEST_F(WarSteedTest, DismountRules) {
  struct Case {
    const char* what;
    std::uint16_t riding;
    std::uint16_t map;
    std::uint8_t state;
    bool water;
    std::string sent;
    bool prompted;
    int flagAfter;
  };
  const Case cases[] = {
      {"war steed on land", 3, 101, 0, false, Msg({73, 2, 2}), false, 0},
      {"war steed on water", 3, 101, 0, true, "", true, 0},
      {"horse", 1, 101, 0, false, Msg({23, 2}), false, 0},
      {"on foot", 0, 101, 0, false, "", false, 0},
      {"contest map", 3, 5110, 0, false, "", true, 1},
      {"dead", 3, 101, Tcs_Role::kStateDead, false, "", false, 1},
  };
  for (const Case& k : cases) {
    c.running.Lines.clear();
    c.w.role.Riding = k.riding;
    c.w.role.MapNo = k.map;
    c.w.role.State = k.state;
    g_WalkGrid->SetCell(1000 / 16, 1000 / 16, k.water ? 4 : 0);
    RideRequestFlag = 1;
    c.w.role.Dismount();
    const auto sent = c.w.link.Take();
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), k.sent) << k.what;
    EXPECT_EQ(!Prompts().empty(), k.prompted) << k.what;
    EXPECT_EQ(RideRequestFlag, k.flagAfter) << k.what;
  }
  RideRequestFlag = 0;
}

// With the steed's attack cursor, the own character answers the click on it, not the press: the
// press says nothing and sends nothing, the click tells the steed off.
TEST_F(WarSteedTest, TheSteedCursorsClickOnTheOwnCharacterTellsTheSteedOff) {
  Tcs_StageCtrl stage;
  stage.CurrentStage = Tcs_StageCtrl::kGame;
  test::ScopedGlobal<Tcs_StageCtrl> stageScope{g_StageCtrl, &stage};
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  OwnSteed();
  c.w.link.Take();
  cursor.SetShape(99);
  handler.UnderMouse = &c.w.role;
  handler.MouseDown(0, 0, 400, 300);
  handler.MouseUp(0, 0, 400, 300);
  EXPECT_EQ(Prompts(), "");
  handler.Click(nullptr);
  EXPECT_EQ(Prompts(), "\xA8\xC4\xA8\xC4\xA4\xA3\xA5i\xA5H\xABr\xA5" "D\xA4H\xB3\xE1|");
  EXPECT_TRUE(c.w.link.Take().empty());
}

TEST_F(WarSteedTest, TheRiddenSteedAttacksAnNpcInReachAndWalksUpToOneOutOfIt) {
  test::ScopedNpcRows rows{260};
  RideAmongTwoNpcs(rows);
  Tcs_Npc& near = *nearNpc;
  Tcs_Npc& far = *farNpc;
  cursor.SetShape(99);
  c.w.role.SteedAttack(&near);
  const auto sent = c.w.link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Msg({50, 2, 2, 1, 0x38, 4, 0xE8, 3}));
  EXPECT_EQ(sent[1], Msg({73, 6, 1, 0xE8, 3, 0xE8, 3, 2, 1}));
  EXPECT_EQ(c.w.role.SteedCommand.NpcAttackState, 2);
  // The server's answer and the steed's blow.
  c.Send(75, CombatWire().b(6).b(1).l(kOwn).w(1000).w(1000).w(258).w(1080).w(1000).str());
  EXPECT_EQ(c.w.role.SteedCommand.NpcTargetMark, 2);
  EXPECT_EQ(c.w.role.SteedCommand.CommandFlag, 0);
  // With the steed's attack armed, a press on open ground with its cursor belongs to the steed: the
  // rider does not walk off.
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  scene.SetSceneFromMap(c.w.role.MapNo);
  scene.LeftButtonDown(1, 300, 300);
  EXPECT_TRUE(c.w.link.Take().empty());
  // A press on a map object leaves the fight; one on no map object ends it.
  GameInput_OfGame().PressBegins(&near);
  EXPECT_TRUE(c.w.link.Take().empty());
  GameInput_OfGame().PressBegins(nullptr);
  EXPECT_EQ(c.w.link.Take(), (std::vector<std::string>{Msg({73, 6, 3})}));
  EXPECT_EQ(c.w.role.SteedCommand.NpcAttackState, 0);
  // With no command under way a press on open ground leaves the rider's walk alone.
  ASSERT_NE(g_OwnMover, nullptr);
  g_OwnMover->SetAction(1);
  GameInput_OfGame().PressBegins(nullptr);
  EXPECT_TRUE(c.w.link.Take().empty());
  EXPECT_EQ(g_OwnMover->Action, 1);

  c.w.role.ResetSteedCommand();
  c.w.role.SteedAttack(&far);
  for (const std::string& m : c.w.link.Take()) EXPECT_NE(m.front(), 73);  // only the walk toward it
  EXPECT_EQ(c.w.role.SteedTarget.Target, &far);
  EXPECT_EQ(c.w.role.SteedCommand.NpcTargetMark, 1);
}

// The own steed beside its owner at an NPC: the server's start and each blow it reports put the
// steed into its attack motion, and the blow's numbers and the NPC's hit points show when the
// motion reaches its strike frame.
TEST_F(WarSteedTest, TheSteedsBlowOnAnNpcShowsWhenItsAttackMotionStrikes) {
  struct StrikeReports : TMapMoverEvents {
    void MountStrikeFrame(std::int32_t key) override {
      g_ManManager->SteedHitLands(static_cast<std::uint32_t>(key), 1);
    }
  } reports;
  test::ScopedGlobal<TMapMoverEvents> reportsScope{g_MapMoverEvents, &reports};
  OwnSteed();
  ASSERT_NE(own->WarSteed, nullptr);
  Cspecial_ride* sprite = own->WarSteed->Sprite();
  ASSERT_NE(sprite, nullptr);
  Tcs_Npc& npc = c.AddNpc(900, 1100, 1000);
  c.Send(75, CombatWire().b(6).b(1).l(kOwn).w(1050).w(1000).w(900).w(1100).w(1000).str());
  EXPECT_EQ(sprite->Action, 2);
  EXPECT_EQ(own->WarSteed->ActionFlags[Tmo_SpecialRide::kNpcState], 2);
  sprite->SetAction(0);  // the motion played out

  c.Send(8, test::World_NpcHitBySteed(900, 17, 23, 40, kOwn).payload);
  EXPECT_EQ(sprite->Action, 2);
  EXPECT_EQ(npc.HitShown, 0);  // held back until the blow lands
  sprite->FrameCount = 8;      // as the steed's attack picture has them
  for (int tick = 0; tick < 8 && npc.HitShown == 0; ++tick) sprite->Tick();
  EXPECT_EQ(npc.HitShown, 1);
  EXPECT_EQ(npc.HitValue, 17u);
  EXPECT_EQ(npc.Hp, 23);
  EXPECT_EQ(npc.MaxHp, 40);
  // A blow while the steed is still in its motion shows at once.
  c.Send(8, test::World_NpcHitBySteed(900, 5, 18, 40, kOwn).payload);
  EXPECT_EQ(npc.HitValue, 5u);
  EXPECT_EQ(npc.Hp, 18);
}

// After a steed fight the own steed's walks beside its owner are reported to the server, while its
// record keeps it at the owner's side.
TEST_F(WarSteedTest, TheSteedAtTheSideReportsItsWalksAfterAFight) {
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  scene.SetSceneFromMap(c.w.role.MapNo);
  c.AddMan(9000, 1200, 1000);
  int x = 600;
  const auto walkReports = [&] {
    c.w.link.Take();
    x = x == 600 ? 1400 : 600;  // well away from where the steed stands
    c.w.men.WalkTo(x, 1000, false);
    int reports = 0;
    for (const std::string& m : c.w.link.Take()) reports += m.starts_with(Msg({73, 4, 7}));
    return reports;
  };
  OwnSteed();
  EXPECT_EQ(walkReports(), 0);  // no steed fight yet
  c.Send(75, CombatWire().b(6).b(8).l(9000).w(1200).w(1000).l(kOwn).w(1000).w(1000).str());
  EXPECT_EQ(walkReports(), 1);
  test::SteedRecordSpec kept = test::PracticeSteeds::DemoSteed();
  kept.atSide = 0;
  c.Send(75, test::World_OwnSteed(kept).payload);
  ASSERT_NE(own->WarSteed, nullptr);
  EXPECT_EQ(walkReports(), 0);
}

// The crane flies while its skill 31 is in effect: an own character that hangs over water then
// follows a steed rider who attacks it from afar, and stays put once the flight has ended.
TEST_F(WarSteedTest, AFlyingCraneFollowsItsAttackerUntilTheFlightEnds) {
  test::SteedRecordSpec crane = test::PracticeSteeds::DemoSteed();
  crane.kind = 10;
  c.Send(75, test::World_OwnSteed(crane).payload);
  g_WalkGrid->SetCell(1000 / 16, 1000 / 16, 4);
  c.AddMan(9000, 1400, 1000);
  const auto attacked = [&] {
    c.w.role.PosX = 1000;
    c.Send(75, CombatWire().b(6).b(8).l(9000).w(1400).w(1000).l(kOwn).w(1000).w(1000).str());
    return c.w.role.PosX;
  };
  EXPECT_EQ(attacked(), 1000);  // not flying
  c.Send(75, CombatWire().b(1).b(6).l(kOwn).b(31).str());
  EXPECT_EQ(attacked(), 1400);
  c.Send(75, CombatWire().b(1).b(7).l(kOwn).b(31).str());
  EXPECT_EQ(attacked(), 1000);
  g_WalkGrid->SetCell(1000 / 16, 1000 / 16, 0);
}

// The overview counts the own steed beside its owner on the map, or ridden: its first effect lets
// the window show on a city's main map, its second shows the NPCs.
TEST_F(WarSteedTest, TheOverviewFollowsTheEffectsOfTheSteedBesideOrRidden) {
  std::vector<std::uint8_t> grid(1200 * 1200, 0);
  TZo_ZoomMap overview;
  test::ScopedGlobal<TZo_ZoomMap> overviewScope{g_ZoomMap, &overview};
  overview.MapLoaded(static_cast<std::uint16_t>(c.w.role.MapNo), 5568, 4320, grid);
  OwnSteed();
  EXPECT_FALSE(overview.Visible);
  c.Send(75, CombatWire().b(1).b(6).l(kOwn).b(1).str());
  EXPECT_TRUE(overview.Visible);
  EXPECT_FALSE(overview.NpcsShown());
  c.Send(75, CombatWire().b(1).b(6).l(kOwn).b(2).str());
  EXPECT_TRUE(overview.NpcsShown());
  c.Send(75, CombatWire().b(2).b(1).l(kOwn).b(12).str());  // ridden
  EXPECT_TRUE(overview.NpcsShown());
  c.Send(75, CombatWire().b(1).b(3).l(kOwn).str());  // gone
  EXPECT_FALSE(overview.NpcsShown());
}

// The server's target message for the own rider: an NPC in reach is attacked at once, one out of
// reach is walked up to with the steed command marked.
TEST_F(WarSteedTest, TheServersTargetForTheOwnRiderAttacksInReachAndWalksUpOutOfIt) {
  test::ScopedNpcRows rows{260};
  RideAmongTwoNpcs(rows);
  Tcs_Npc& near = *nearNpc;
  Tcs_Npc& far = *farNpc;
  const auto target = [&](std::uint16_t key) {
    c.Send(51, CombatWire().b(14).l(kOwn).w(0).w(0).b(1).l(key).w(0).w(0).str());
  };
  target(258);
  EXPECT_EQ(c.w.role.SteedTarget.Target, &near);
  bool attacked = false;
  for (const std::string& m : c.w.link.Take()) attacked |= m == Msg({73, 6, 1, 0xE8, 3, 0xE8, 3, 2, 1});
  EXPECT_TRUE(attacked);
  EXPECT_EQ(c.w.role.SteedCommand.NpcAttackState, 2);

  c.w.role.ResetSteedCommand();
  target(260);
  EXPECT_EQ(c.w.role.SteedTarget.Target, &far);
  EXPECT_EQ(c.w.role.SteedCommand.NpcTargetMark, 1);
  for (const std::string& m : c.w.link.Take()) EXPECT_NE(m.front(), 73);  // only the walk toward it
}

// A combat skill: the own owner hears the name and the skill's effect with its level; a rider whose
// steed turns a skill on the own character is named in the chat window.
TEST_F(WarSteedTest, CombatSkillsTellTheOwnerAndTheTarget) {
  OwnSteed();  // kind 1, its fifth skill at level 0
  own->SteedKind = 1;
  c.w.role.Steed.BattleLevel(5) = 4;
  c.running.Lines.clear();
  c.Send(75, CombatWire().b(1).b(8).l(kOwn).b(5).b(0).str());
  EXPECT_NE(Prompts().find(std::string(steed_text::kSkillStart) + std::string(SteedSkillNames[4]) + ">"), std::string::npos);
  EXPECT_NE(Prompts().find("12%"), std::string::npos);  // three a level
  EXPECT_EQ(c.w.role.Steed.BattleActive(5), 1);

  Tcs_Man& foe = c.AddMan(7100, 1100, 1000);
  foe.Name = "Foe";
  foe.SteedName = "Blade";
  foe.SteedKind = 3;
  c.running.Lines.clear();
  c.Send(75, CombatWire().b(1).b(8).l(7100).b(4).b(2).l(kOwn).str());
  EXPECT_EQ(Prompts(), "");  // another owner's skill is not announced on the prompt line
  const std::vector<test::ChatEntry> log = test::ChatLog(c.chat);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().text.find("[Foe]"), std::string::npos);
  EXPECT_NE(log.back().text.find("[Blade]<" + std::string(SteedSkillNames[15]) + ">"), std::string::npos);
  // The effect after the name is the steed skill table's: kind 3, slot 4 攻擊並降低物理命.
  const std::string effect = "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7\x43\xAA\xAB\xB2\x7A\xA9\x52";
  ASSERT_GE(log.back().text.size(), effect.size());
  EXPECT_EQ(log.back().text.substr(log.back().text.size() - effect.size()), effect);
  // With the warnings turned off the line is kept back.
  c.w.role.CancelWarnings = 1;
  c.Send(75, CombatWire().b(1).b(8).l(7100).b(4).b(2).l(kOwn).str());
  EXPECT_EQ(test::ChatLog(c.chat).size(), log.size());
  c.w.role.CancelWarnings = 0;
  // An NPC key must fit sixteen bits.
  EXPECT_THROW(c.Send(75, CombatWire().b(1).b(8).l(7100).b(1).b(1).l(0x10000).str()), RangeError);
}

// A combat skill aimed at another player bursts where he stands and plays out there to its last
// frame, even when he leaves the map meanwhile.
TEST_F(WarSteedTest, ATargetedCombatSkillBurstsWhereTheTargetStands) {
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  Tcs_Man& wolf = c.AddMan(7100, 1100, 1000);
  wolf.SteedKind = 2;  // its fifth skill 狼影 strikes the target
  c.AddMan(7200, 1200, 1040);
  c.Send(75, CombatWire().b(1).b(8).l(7100).b(5).b(2).l(7200).str());
  Tcs_Fresh* burst = nullptr;
  for (int i = 0; i < fx.Count; ++i)
    if (Tcs_Fresh* e = fx.At(i); e && e->EffectId == 70162) burst = e;
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->Kind, 0);
  EXPECT_EQ(burst->EffectType, 10);
  EXPECT_EQ(burst->Phase, Tcs_Fresh::kPhaseBurst);
  EXPECT_EQ(burst->FrameInterval, 130);
  EXPECT_EQ(std::make_pair(burst->X, burst->Y), std::make_pair(1200, 1040));
  c.w.men.RemoveMan(7200);
  fx.Update();
  EXPECT_EQ(burst->Owner, nullptr);
  EXPECT_EQ(burst->Alive, 1);
  EXPECT_EQ(std::make_pair(burst->X, burst->Y), std::make_pair(1200, 1040));
}

// A blow on a war steed arms its recoil with the blow's size, whether the steed walks beside its
// owner or is ridden.
TEST_F(WarSteedTest, AStruckSteedArmsItsRecoil) {
  GameClock::Set(50000);
  Tcs_Man& rider = c.AddMan(7100, 1100, 1000);
  rider.RideKind = 3;
  c.Send(75, CombatWire().b(6).b(5).l(7100).w(150).w(300).w(0).str());
  EXPECT_EQ(rider.HitTime, 50000u);
  EXPECT_EQ(rider.ShakePending, 1);
  EXPECT_EQ(rider.LastDamage, 150);
  OwnSteed();
  ASSERT_NE(own->WarSteed, nullptr);
  GameClock::Set(51000);
  c.Send(75, CombatWire().b(6).b(5).l(kOwn).w(40).w(300).w(0).str());
  EXPECT_EQ(own->HitTime, 51000u);
  EXPECT_EQ(own->ShakePending, 1);
  EXPECT_EQ(own->LastDamage, 40);
}

// The own steed's skills 22 and 23 open the money house and the post station away from their
// counters; another owner's do nothing here.
TEST_F(WarSteedTest, TheOwnSteedsErrandSkillsOpenTheBankCounter) {
  Ti_BankMainForm counter;
  test::ScopedGlobal<Ti_BankMainForm> counterScope{g_BankMainForm, &counter};
  c.AddMan(7100, 1100, 1000);
  c.Send(75, CombatWire().b(1).b(6).l(7100).b(22).str());
  EXPECT_FALSE(counter.Visible);
  for (const auto& [skill, mode] : {std::pair<int, int>{22, 1}, {23, 2}}) {
    counter.SetVisible(false);
    counter.Away = false;
    c.Send(75, CombatWire().b(1).b(6).l(kOwn).b(skill).str());
    EXPECT_TRUE(counter.Visible) << skill;
    EXPECT_TRUE(counter.Away) << skill;
    EXPECT_EQ(counter.Mode, mode) << skill;
  }
}

// A steed's attack on the own character is told in the chat with the attacker's and his steed's
// names; an attack on someone else is not.
TEST_F(WarSteedTest, ASteedsAttackOnTheOwnCharacterIsTold) {
  Tcs_Man& foe = c.AddMan(7100, 1100, 1000);
  foe.Name = "Foe";
  foe.SteedName = "Blade";
  c.AddMan(7200, 1200, 1000);
  const auto attack = [&](std::uint32_t victim) {
    c.Send(75, CombatWire().b(6).b(8).l(7100).w(1100).w(1000).l(victim).w(1000).w(1000).str());
  };
  attack(7200);
  EXPECT_TRUE(test::ChatLog(c.chat).empty());
  attack(kOwn);
  const std::vector<test::ChatEntry> log = test::ChatLog(c.chat);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log.back().text.find("[Foe]\xAA\xBA[Blade]\xBE\xD4\xC3M\xA7\xF0\xC0\xBB"), std::string::npos);  // 的 戰騎攻擊
}

// A skill result: only the own steed's skills 2 and 17 shake the screen (a short shake of ten
// ticks), whether the steed stands beside its owner or is ridden; another owner's do not.
TEST_F(WarSteedTest, TheOwnSteedsShakingSkillsShakeTheScreen) {
  struct Shakes : TWeatherAccess {
    void StartShake(bool on, int holdMs, int ticks) override {
      log.push_back(std::to_string(on) + "/" + std::to_string(holdMs) + "/" + std::to_string(ticks));
    }
    std::vector<std::string> log;
  } shakes;
  TWeatherAccess* previous = g_WeatherAccess.Install(&shakes);
  Tcs_Man& foe = c.AddMan(7100, 1100, 1000);
  const auto onNpc = [](std::uint32_t user, int skill) {
    return CombatWire().b(6).b(7).b(1).l(user).w(1000).w(1000).w(20).w(1050).w(1000).b(skill).str();
  };
  const auto onMan = [](std::uint32_t user, std::uint32_t target, int skill) {
    return CombatWire().b(6).b(7).b(2).l(user).w(1000).w(1000).l(target).w(1100).w(1000).b(skill).str();
  };
  c.Send(75, onNpc(kOwn, 2));        // ridden: no steed on the map
  c.Send(75, onMan(kOwn, 7100, 3));  // not a shaking skill
  c.Send(75, onMan(7100, kOwn, 17)); // another owner's
  OwnSteed();
  c.Send(75, onMan(kOwn, foe.CharId, 17));  // the steed beside its owner
  g_WeatherAccess.Install(previous);
  EXPECT_EQ(shakes.log, (std::vector<std::string>{"1/100/10", "1/100/10"}));
  EXPECT_THROW(c.Send(75, CombatWire().b(6).b(7).b(2).l(kOwn).w(1000).w(1000).l(7100).str()), ReadError);
}

// The night sight (skill 17) of the own steed keeps the scene at least as light as its level gives
// (five a level and ten), from level 5 on; another owner's skill leaves the own scene alone.
TEST_F(WarSteedTest, TheOwnNightSightSetsTheSceneFloorByItsLevel) {
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  OwnSteed();
  struct Case {
    std::uint32_t owner;
    std::uint8_t level;
    std::int32_t floor;
  };
  c.AddMan(7100, 1100, 1000);
  for (const Case& k : {Case{kOwn, 4, 20}, Case{kOwn, 7, 45}, Case{kOwn, 10, 60}, Case{7100, 9, 20}, Case{kOwn, 11, 20}}) {
    scene.NightFloor = 20;
    c.w.role.Steed.SkillLevel(17) = k.level;
    c.Send(75, CombatWire().b(1).b(6).l(k.owner).b(17).str());
    EXPECT_EQ(scene.NightFloor, k.floor) << k.owner << " level " << int{k.level};
  }
}

// The steed stands 50 pixels behind its owner's facing, turns on past blocked points, and stands on
// the owner's own point when every point is blocked; it follows only an owner more than 80 pixels off,
// to the point 100 (or 180) pixels behind, and not while it carries out a command.
TEST_F(WarSteedTest, TheSteedStandsBehindItsOwnerAndFollowsBeyondEightyPixels) {
  Tcs_Man& foe = c.AddMan(7100, 2000, 2000);
  foe.CreateWarSteed(0, 101, 0, 1, 10);
  Tmo_SpecialRide* steed = foe.WarSteed;
  ASSERT_NE(steed, nullptr);
  struct Place {
    std::uint8_t direction;
    int blocked;  // points tried first that are blocked
    std::int32_t x, y;
    std::uint8_t facing;
  };
  const Place places[] = {{0, 0, 2050, 2050, 0}, {3, 0, 1950, 2000, 3}, {3, 1, 1950, 1950, 3},
                          {8, 0, 2000, 2000, 4}, {0, 8, 2000, 2000, 0}};
  static constexpr std::int32_t kBehind[8][2] = {{50, 50}, {0, 50}, {-50, 50}, {-50, 0},
                                                 {-50, -50}, {0, -50}, {50, -50}, {50, 0}};
  for (const Place& k : places) {
    for (int i = 0; i < 8; ++i) {
      const int d = (k.direction % 8 + i) % 8;
      g_WalkGrid->SetCell((2000 + kBehind[d][0]) / 16, (2000 + kBehind[d][1]) / 16, i < k.blocked ? 1 : 0);
    }
    steed->RemoveSprite();
    steed->PlaceSprite(2000, 2000, k.direction);
    EXPECT_EQ(steed->X, k.x) << int(k.direction) << "/" << k.blocked;
    EXPECT_EQ(steed->Y, k.y) << int(k.direction) << "/" << k.blocked;
    ASSERT_NE(steed->Sprite(), nullptr);
    EXPECT_EQ(steed->Sprite()->GetDir(), k.facing) << int(k.direction);
  }

  struct Follow {
    std::int32_t offset;  // the steed's distance from the owner's new point
    bool far;
    std::uint8_t command;
    bool moves;
    std::int32_t tx, ty;
  };
  const Follow follows[] = {{80, false, 0, false, 0, 0},
                            {81, false, 0, true, 2900, 3100},
                            {81, true, 0, true, 2820, 3180},
                            {200, false, 2, false, 0, 0}};
  for (const Follow& k : follows) {
    steed->RemoveSprite();
    steed->PlaceSprite(2000, 2000, 8);
    CRole* sprite = steed->Sprite();
    ASSERT_NE(sprite, nullptr);
    sprite->PathCount = 0;
    steed->X = 3000 + k.offset;
    steed->Y = 3000;
    steed->FarFollow = k.far;
    steed->ActionFlags[0] = k.command;
    steed->FollowOwner(3000, 3000, 2);  // the steed goes to the point behind this facing
    EXPECT_EQ(sprite->PathCount > 0, k.moves) << k.offset << "/" << k.far;
    if (k.moves && sprite->PathCount > 0) {
      // The walk ends in the grid cell of the point.
      const TPathPoint end = sprite->Path[static_cast<std::size_t>(sprite->PathCount - 1)];
      EXPECT_NEAR(end.x, k.tx, 16) << k.offset << "/" << k.far;
      EXPECT_NEAR(end.y, k.ty, 16) << k.offset << "/" << k.far;
    }
  }
  steed->ActionFlags[0] = 0;
}

// Another owner's steed roams once it has stood idle for its whole wait (30 s); every frame it moves
// starts that wait again.
TEST_F(WarSteedTest, AnotherOwnersSteedWaitsItsIdleTimeFromWhenItStopped) {
  Tcs_Man& foe = c.AddMan(7100, 1100, 1000);
  foe.CreateWarSteed(0, 101, 0, 1, 10);
  Tmo_SpecialRide* steed = foe.WarSteed;
  ASSERT_NE(steed, nullptr);
  CRole* sprite = steed->Sprite();
  ASSERT_NE(sprite, nullptr);
  sprite->SetAction(3);  // under way for longer than the wait
  c.w.clock.Advance(40000);
  steed->Update();
  const std::uint32_t moved = GameClock::Now();
  EXPECT_EQ(steed->IdleStamp, moved);
  sprite->SetAction(0);  // arrived: no roaming yet
  c.w.clock.Advance(1000);
  steed->Update();
  EXPECT_EQ(steed->IdleStamp, moved);
  c.w.clock.Advance(30000);
  steed->Update();
  EXPECT_EQ(steed->IdleStamp, GameClock::Now());  // the roaming decision
}

// An area hit on the own steed starts its hit effect, and the numbers' pass runs that effect after
// the numbers (here without a sprite renderer the effect has one frame, so that pass ends it).
TEST_F(WarSteedTest, TheOwnSteedsAreaHitsRunItsHitEffectAfterTheNumbers) {
  OwnSteed();
  Tmo_SpecialRide* steed = own->WarSteed;
  ASSERT_NE(steed, nullptr);
  ASSERT_GE(steed->SpriteSlot, 0);
  std::string hits = CombatWire().b(1).w(17).l(50).l(100).str();
  steed->ShowAreaHits(hits);
  ASSERT_EQ(steed->EffectOn, 1);
  steed->DrawNumbers(0, 0);
  EXPECT_EQ(steed->SplashShown, 1);
  EXPECT_EQ(steed->EffectOn, 0);
}

// Opening the saddlebag page asks once for the contents; neither the answer nor a hit on the own
// steed asks again, and a hit leaves the skills page's chosen block as it was.
TEST_F(WarSteedTest, TheSaddlebagPageAsksForItsContentsOnce) {
  OwnSteed();
  ASSERT_EQ(c.w.role.Steed.SkillLevel(21), 5);
  SRPages_Open(4);
  EXPECT_EQ(c.w.link.Take(), std::vector<std::string>{TNetMessage(73, 7, 1).Bytes()});
  ASSERT_TRUE(SRForms_PageShown(4));
  // The contents: weight 12 of 80, five slots, one entry.
  c.Send(75, CombatWire().b(7).b(1).w(12).w(80).b(5).b(1).w(1001).b(0).b(3).b(0).str());
  EXPECT_TRUE(c.w.link.Take().empty());
  c.Send(75, CombatWire().b(6).b(5).l(kOwn).w(9).w(40).w(100).str());
  EXPECT_EQ(c.w.role.Steed.hp, 40);
  EXPECT_TRUE(c.w.link.Take().empty());

  ASSERT_NE(g_SRMainForm02, nullptr);
  SRPages_Open(2);
  g_SRMainForm02->BlockButtons[3]->SetSelected(true);
  c.Send(75, CombatWire().b(6).b(5).l(kOwn).w(9).w(31).w(100).str());
  EXPECT_EQ(g_SRMainForm02->BlockButtons[3]->Selected, 1);
}

// A transfer's answer resets the transfer page and brings it up again, also when the player closed
// it while the request was under way; the contents are asked for anew.
TEST_F(WarSteedTest, ATransferAnswerBringsTheTransferPageBack) {
  OwnSteed();
  SRPages_Open(4);
  c.Send(75, CombatWire().b(7).b(1).w(12).w(80).b(5).b(1).w(1001).b(0).b(3).b(0).str());
  SRPages_Open(5);
  ASSERT_TRUE(SRForms_PageShown(5));
  SRForms_HidePage(5);
  c.w.link.Take();
  for (int sub : {2, 3}) {
    ASSERT_FALSE(SRForms_PageShown(5)) << sub;
    c.Send(75, CombatWire().b(7).b(sub).b(1).w(1001).b(0).b(1).b(0).str());
    EXPECT_TRUE(SRForms_PageShown(5)) << sub;
    EXPECT_EQ(c.w.link.Take(), std::vector<std::string>{TNetMessage(73, 7, 1).Bytes()}) << sub;
    SRForms_HidePage(5);
  }
}

}  // namespace
}  // namespace qel
