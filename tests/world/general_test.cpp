#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamebase/npc_tables.h"
#include "handlers/msg_rcv_ctrl.h"
#include "common/errors.h"
#include "common/settings.h"
#include "media/chinese.h"
#include "maps/zoom_map.h"
#include "nation/general_form.h"
#include "panels/running_form.h"
#include "render/ai_path.h"
#include "render/render_fixture.h"
#include "render/role_arrays.h"
#include "shell/scene_ctrl.h"
#include "support/font_writer.h"
#include "support/headless_ui.h"
#include "support/npc_rows.h"
#include "support/practice_generals.h"
#include "support/prompt_lines.h"
#include "support/shell_writers.h"
#include "ui/cursor.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"
#include "world/loiter_npc_manager.h"
#include "world/man_effects.h"
#include "world/pet_hooks.h"
#include "world/suite.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

constexpr std::uint16_t kMap = 1207;
constexpr std::int32_t kOwnXY = 40 * 16 + 8;

// The own character (number 1) at cell (40, 40) with its general beside it; fightable NPC rows.
class GeneralTest : public ::testing::Test {
 protected:
  GeneralTest() {
    PathSearch_Create();
    w.role.CharNo = 1;
    w.role.MapNo = kMap;
    w.role.PosX = w.role.PosY = kOwnXY;
    own = w.men.GetMan(w.men.AddMan(1));
    own->X = own->Y = kOwnXY;
    own->Direction = 8;
    w.role.GeneralMode = 1;
    own->CreateGeneral(301, false, 3, "gen");
    g = own->General;
    g->MaxHp = 500;
    w.link.Take();
  }
  Tcs_Npc& AddNpc(std::uint16_t key, std::int32_t x, std::int32_t y) {
    return *w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, key, kMap, x, y, 0, 0));
  }
  // The categories and sub-codes of what went out.
  std::vector<std::string> Sent() {
    std::vector<std::string> codes;
    for (const std::string& m : w.link.Take())
      if (m.size() >= 2) codes.push_back(std::to_string(std::uint8_t(m[0])) + "/" + std::to_string(std::uint8_t(m[1])));
    return codes;
  }

  test::GridsScope grids;
  test::WorldScope w;
  test::ScopedNpcRows rows{29, test::FightableNpcRow()};
  CArrayFollowNpc followers;
  test::ScopedGlobal<CArrayFollowNpc> followersScope{g_ArrayFollowNpc, &followers};
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  TGeneralWindowValues window;
  test::ScopedGlobal<TGeneralWindowValues> windowScope{g_GeneralWindowValues, &window};
  Tcs_Man* own = nullptr;
  Tcs_Suite* g = nullptr;
};

TEST_F(GeneralTest, EachModeChoosesItsTarget) {
  Tcs_Npc& nearby = AddNpc(7, g->X + 60, g->Y);
  Tcs_Npc& far = AddNpc(8, kOwnXY + 250, kOwnXY);
  w.role.Moves[4].MpCost = 10;
  w.role.Moves[4].SpCost = 5;
  w.role.Moves[4].Radius = 360;  // range 240
  w.role.Spells[9].MpCost = 20;
  w.role.Spells[9].Range = 90;
  window.Mp = window.MaxMp = 100;
  window.Sp = window.MaxSp = 50;
  window.ChosenMove = 4;
  window.ChosenSpell = 9;
  struct Case {
    const char* name;
    std::uint8_t mode;
    std::uint32_t pendingKey;  // the NPC the own character attacked
    TObject* target;           // given before the frame
    TObject* wantTarget;
    std::vector<std::string> sent;
  } cases[] = {
      {"1 picks the near NPC and strikes", 1, 0, nullptr, &nearby, {"50/2", "6/7"}},
      {"2 helps with the NPC the own character attacked: walks", 2, 8, nullptr, &far, {"51/10"}},
      {"2 without an attack of its own does nothing", 2, 0, nullptr, nullptr, {}},
      {"3 stops", 3, 0, &nearby, nullptr, {}},
      {"4 does nothing", 4, 0, &nearby, &nearby, {}},
      {"5 uses the move in its range", 5, 0, &far, &far, {"54/5"}},
      {"6 walks to a target beyond the spell's range", 6, 0, &far, &far, {"51/10"}},
      {"6 casts on one in range", 6, 0, &nearby, &nearby, {"53/11"}},
  };
  for (const Case& c : cases) {
    g->StopAction();
    g->PlaceAt(kOwnXY + 37, kOwnXY + 37);
    g->Mover()->SetAction(0);
    g->Mode = c.mode;
    g->MoveNo = g->SpellNo = 0;
    w.role.RecentTargets = {};
    w.role.PendingAttack.Key = c.pendingKey;
    g->Target = c.target;
    w.link.Take();
    g->Act();
    EXPECT_EQ(g->Target, c.wantTarget) << c.name;
    EXPECT_EQ(Sent(), c.sent) << c.name;
  }
  // Mode 1 skips an NPC it fought lately; the list lets one entry go per frame once 5,000 ms old.
  g->StopAction();
  g->Mode = 1;
  for (std::uint16_t k : {1, 2, 3, 4, 5, 7}) g->RememberTarget(k);
  EXPECT_EQ(w.role.RecentTargets.front().Key, 2);  // six in a row keep the last five
  EXPECT_EQ(w.role.RecentTargets.back().Key, 7);
  far.X = kOwnXY + 400;
  g->Act();
  EXPECT_EQ(g->Target, nullptr);
  EXPECT_TRUE(Sent().empty());
  w.clock.Advance(5000);
  for (int i = 0; i < 4; ++i) g->RememberTarget(0);
  EXPECT_EQ(w.role.RecentTargets.front().Key, 7);
  g->RememberTarget(0);
  g->Act();
  EXPECT_EQ(g->Target, &nearby);
}

TEST_F(GeneralTest, GivesUpOnTargetsGoneFarOrUnanswered) {
  Tcs_Npc& npc = AddNpc(7, g->X + 60, g->Y);
  g->Mode = 2;
  g->Engage(&npc);
  EXPECT_EQ(g->Action, 2);
  EXPECT_EQ(w.role.GeneralEngaged, 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"50/2", "6/7"}));
  // No answer for 10,000 ms: it stops and is free again.
  w.clock.Advance(9999);
  g->Mover()->SetAction(2);
  g->Act();
  EXPECT_EQ(g->Target, &npc);
  w.clock.Advance(1);
  g->Act();
  EXPECT_EQ(g->Target, nullptr);
  EXPECT_EQ(g->Engagement, 1);
  EXPECT_EQ(w.role.GeneralEngaged, 0);
  // 401 pixels from the owner it gives up and comes back; the NPC is not struck.
  npc.X = kOwnXY + 401;
  g->PlaceAt(kOwnXY + 100, kOwnXY + 100);
  g->Engage(&npc);
  EXPECT_EQ(g->Target, nullptr);
  EXPECT_EQ(g->Mover()->Action, 1);
  EXPECT_TRUE(Sent().empty());
  // Switching to mode 3 while it attacks sends the stop once.
  npc.X = g->X + 60;
  g->Engage(&npc);
  w.link.Take();
  g->SetMode(3);
  EXPECT_EQ(w.role.GeneralMode, 3);
  g->Act();
  g->Act();
  EXPECT_EQ(Sent(), std::vector<std::string>{"6/9"});
  EXPECT_EQ(g->Target, nullptr);
  // An NPC that leaves the table is dropped.
  g->Mode = 2;
  g->Engage(&npc);
  w.npcs.RemoveNpc(7);
  EXPECT_EQ(g->Target, nullptr);
}

TEST_F(GeneralTest, MoveWithoutSpAttacksPlainlyAndFoodFeeds) {
  Tcs_Npc& npc = AddNpc(7, g->X + 100, g->Y);
  w.role.Moves[4] = {};
  w.role.Moves[4].MpCost = 10;
  w.role.Moves[4].SpCost = 30;
  w.role.Moves[4].Radius = 300;
  window.Mp = window.MaxMp = 100;
  window.Sp = 10;
  window.MaxSp = 100;
  window.Feeding = {1, 1, 1};
  g->Mode = 5;
  g->MoveNo = 4;
  g->Target = &npc;
  // Too little SP and no food: plain attacks at range 120.
  g->Act();
  EXPECT_EQ(g->MeleeOnly, 1);
  EXPECT_EQ(g->AttackRange(), 120);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"50/2", "6/7"}));
  // With SP food in the bag the general eats instead.
  g->StopAction();
  w.role.Bag.resize(6);
  w.role.Bag[4].ItemId = 29911;
  w.role.Bag[4].Count = 3;
  g->Target = &npc;
  g->Act();
  const std::vector<std::string> sent = w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 5), test::Msg({19, 1, 0xD7, 0x74, 0}));
  EXPECT_EQ(sent[0][7], 5);  // bag position 5
}

// A spell costs magic only: short of it, the general eats no stamina food but strikes plainly.
TEST_F(GeneralTest, ASpellShortOfMagicEatsNoStaminaFood) {
  Tcs_Npc& npc = AddNpc(7, g->X + 100, g->Y);
  w.role.Spells[9] = {};
  w.role.Spells[9].MpCost = 20;
  w.role.Spells[9].Range = 300;
  window.Mp = 5;
  window.MaxMp = 100;
  window.Sp = 10;
  window.MaxSp = 100;
  window.Feeding = {1, 1, 1};
  w.role.Bag.resize(6);
  w.role.Bag[4].ItemId = 29911;  // stamina food
  w.role.Bag[4].Count = 3;
  g->Mode = 6;
  g->SpellNo = 9;
  g->Target = &npc;
  g->Act();
  EXPECT_EQ(g->MeleeOnly, 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"50/2", "6/7"}));
}

TEST_F(GeneralTest, TheCastEffectsEndSendsTheSpellAndTheMovesEndFreesTheGeneral) {
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  Tcs_Npc& npc = AddNpc(7, g->X + 100, g->Y);
  w.role.Spells[5] = {};
  w.role.Spells[5].MpCost = 10;
  w.role.Spells[5].Range = 300;
  w.role.Spells[5].CastEffect = 41017;
  w.role.Spells[5].CastDelay = 500;
  window.Mp = window.MaxMp = 100;
  g->Mode = 6;
  g->SpellNo = 5;
  g->Target = &npc;
  g->Act();
  EXPECT_EQ(Sent(), std::vector<std::string>{"53/11"});
  EXPECT_EQ(g->SpellSent, 1);
  // The server's chant shows the cast; at its end the spell lands on the NPC.
  g->StartChant(5);
  w.clock.Advance(500);
  fx.Update();
  EXPECT_TRUE(Sent().empty());
  w.clock.Advance(1);
  fx.Update();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"50/2", "53/10"}));
  EXPECT_EQ(g->SpellSent, 0);
  // A move's effect ending (here its owner gone) lets the general use the next move.
  g->MoveSent = 1;
  const int slot = Fresh_StartPlain(g, 41005, 0, 19);
  ASSERT_GE(slot, 0);
  fx.DetachOwner(slot, g);
  fx.Update();
  EXPECT_EQ(g->MoveSent, 0);
}

int generalWindowOpened = 0;

TEST_F(GeneralTest, FollowerClicksAttackWithTheAttackCursorAndOpenTheOwnGeneralsWindow) {
  generalWindowOpened = 0;
  const auto savedHooks = g_PetHooks;
  g_PetHooks.OpenGeneralWindow = [] { ++generalWindowOpened; };
  Tcs_Man* other = w.men.GetMan(w.men.AddMan(9));
  other->X = kOwnXY + 60;
  other->Y = kOwnXY;
  other->CreateGeneral(302, false, 3, "his");
  g->DoubleClick();
  other->General->DoubleClick();
  EXPECT_EQ(generalWindowOpened, 1);  // the own general only

  // A challenging general next to the own character, clicked with the attack cursor.
  Tcs_Man* rival = w.men.GetMan(w.men.AddMan(11));
  rival->X = kOwnXY + 40;
  rival->Y = kOwnXY;
  rival->CreateGeneral(303, true, 3, "foe");
  Tcs_Suite* foe = rival->General;
  foe->X = kOwnXY + 30;
  foe->Y = kOwnXY;
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  handler.UnderMouse = foe;
  w.link.Take();
  foe->OnLeftPress();
  EXPECT_TRUE(w.link.Take().empty());  // the normal cursor attacks nothing
  EXPECT_EQ(handler.PendingContact, foe);
  // The steed's attack cursor makes nothing of a click on a general: the own hold-to-walk stays.
  cursor.SetShape(99);
  w.role.HoldWalk = 1;
  foe->OnLeftPress();
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.role.HoldWalk, 1);
  cursor.SetShape(2);
  foe->OnLeftPress();
  EXPECT_EQ(Sent(), std::vector<std::string>{"6/5"});
  g_PetHooks = savedHooks;
}

TEST_F(GeneralTest, HitsFeedTheGeneralFromTheBag) {
  window.Feeding = {1, 0, 0};
  window.MaxHp = 200;
  w.role.Bag.resize(6);
  const auto put = [&](int slot, std::uint16_t id) {
    w.role.Bag[static_cast<std::size_t>(slot)].ItemId = id;
    w.role.Bag[static_cast<std::size_t>(slot)].Count = 1;
  };
  // Half of the maximum does not feed, one point less does; the first slot of pass 1 is used.
  put(2, 29916);
  put(4, 29901);
  g->Hp = 150;
  window.Hp = 150;
  g->ShowHit(50, 100);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(g->HpBarOn, 1);
  g->ShowHit(1, 99);
  std::vector<std::string> sent = w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][7], 3);
  // A second hit within 2,000 ms does not feed again.
  w.clock.Advance(1999);
  g->ShowHit(1, 98);
  EXPECT_TRUE(w.link.Take().empty());
  w.clock.Advance(1);
  g->ShowHit(1, 97);
  EXPECT_EQ(w.link.Take().size(), 1u);
  // Only pass 2 and 3 items: 65249 first.
  w.clock.Advance(2000);
  w.role.Bag = std::vector<TBagSlotRec>(6);
  put(1, 65250);
  put(3, 65249);
  g->ShowHit(1, 96);
  sent = w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][7], 4);
  // A killing blow: digits rise, no feeding, no HP bar.
  g->HpBarOn = 0;
  g->Hp = 80;
  w.clock.Advance(2000);
  g->ShowHit(120, 0);
  EXPECT_EQ(g->Hp, 0);
  EXPECT_EQ(g->DigitPics.size(), 3u);
  EXPECT_EQ(g->SparkOn, 1);
  EXPECT_EQ(g->HpBarOn, 0);
  EXPECT_TRUE(w.link.Take().empty());
}

// The general's map skill shows the overview of a city's main scene (place 1), its outskirts
// (place 2) or anywhere (place 3); elsewhere the player is told.
TEST_F(GeneralTest, TheMapSkillShowsTheOverviewWhereItsPlaceFits) {
  TZo_ZoomMap overview;
  test::ScopedGlobal<TZo_ZoomMap> overviewScope{g_ZoomMap, &overview};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Tcs_MsgRcvCtrl ctrl;
  const std::string notHere = "\xA6\xB9\xA6""a\xC2I\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 此地點無法使用
  const struct {
    std::uint16_t map;
    int place;
    bool shown;
  } cases[] = {{1200, 1, true}, {1252, 1, false}, {1252, 2, true}, {1261, 2, false}, {4601, 3, true}, {4601, 4, false}};
  for (const auto& c : cases) {
    overview.SetVisible(false);
    running.Lines.clear();
    w.role.MapNo = c.map;
    ctrl.Dispatch(74, test::Msg({15, 30, c.place, 1}));
    EXPECT_EQ(overview.Visible, c.shown) << c.map << " " << c.place;
    const bool told = !running.Lines.empty() && running.Lines.back().Text == notHere;
    EXPECT_EQ(told, !c.shown && c.place <= 2) << c.map << " " << c.place;
  }
  // A refused skill says why and shows nothing.
  ctrl.Dispatch(74, test::Msg({15, 30, 3, 3}));
  EXPECT_FALSE(overview.Visible);
  EXPECT_EQ(running.Lines.back().Text, "\xB5L\xB5n\xA5\xCE\xAAZ\xB1N");  // 無登用武將
}

// The own general's record: the general on the map takes its vitals, the own character its five
// talents (talent 4 lights a lantern over him), and the window the order 3; a record cut short is
// refused and the general's leaving clears it.
TEST_F(GeneralTest, TheGeneralsRecordGivesItsVitalsAndTalents) {
  test::HeadlessUi ui;
  Ti_GeneralForm form;
  test::ScopedGlobal<Ti_GeneralForm> formScope{g_GeneralForm, &form};
  Tcs_MsgRcvCtrl ctrl;
  const test::WorldMessage record = test::World_OwnGeneralRecord(301);
  ctrl.Dispatch(record.code, record.payload);
  using R = test::PracticeGenerals;
  EXPECT_EQ(g->Hp, static_cast<std::int32_t>(R::kRecordHp));
  EXPECT_EQ(g->MaxHp, static_cast<std::int32_t>(R::kRecordHp));
  EXPECT_EQ(g->Mp, R::kRecordMp);
  EXPECT_EQ(g->MaxSp, R::kRecordSp);
  EXPECT_EQ(form.Values.MaxHp, R::kRecordHp);
  EXPECT_EQ(w.role.FollowerEffects[0], R::kLanternTalent);
  EXPECT_TRUE(w.role.HasFollowerEffect(R::kLanternTalent));
  EXPECT_EQ(own->LightKind, 6);
  EXPECT_EQ(form.GeneralOrder, 3);
  EXPECT_TRUE(form.HasGeneralRecord);
  EXPECT_THROW(ctrl.Dispatch(74, record.payload.substr(0, 194)), ReadError);
  ctrl.Dispatch(74, test::Msg({4, 1, 0, 0, 0, 45, 1}));
  EXPECT_FALSE(form.HasGeneralRecord);
}

// A general record with talents 9, 6, 0, 23, 46, the move order but not the spell order.
std::string TalentedRecord() {
  Bytes r = test::GeneralNpcRecord(301, "gen");
  const std::uint16_t talents[5] = {9, 6, 0, 23, 46};
  for (std::size_t i = 0; i < 5; ++i) r[138 + 2 * i] = static_cast<std::uint8_t>(talents[i]);
  r[85] = 1;
  r[113] = 11;  // heavy cavalry
  r[116] = 0x07;
  r[67] = 20;  // a proficiency past the table's end
  r[68] = 2;
  return std::string(r.begin(), r.end());
}

// Usable talents come first, then the passive ones; the tabs open one list at a time; the spell
// order without its record value stays unchosen; F8 over the information view asks for the own
// general again.
TEST_F(GeneralTest, TheWindowListsTabsAndOrders) {
  test::HeadlessUi ui;
  Ti_GeneralForm form;
  form.LoadGeneral(TalentedRecord());
  using F = Ti_GeneralForm;
  EXPECT_EQ(form.TalentCodes, (std::array<std::uint16_t, 5>{6, 46, F::kPassiveTalent, F::kPassiveTalent, 0}));
  EXPECT_EQ(form.TalentLabels[0]->Caption, "\xB0\x67\xAE\x63\xA7\xD9\xAB\xFC\xAE\xC4\xAA\x47");  // 迷宮戒指效果
  EXPECT_EQ(form.TalentLabels[2]->Caption,
            "\xA8\x43\xA8\xE2\xA8\xE8\xA6\xDB\xB0\xCA\xAB\xEC\xB4\x5F\x48\x50" "20%");  // 每兩刻自動恢復HP20%
  EXPECT_EQ(form.TalentLabels[4]->Caption, "");
  EXPECT_EQ(GeneralProficiency_Caption(20), "\xA8\xBE\xA8\x61");  // 防災
  form.SelectTab(1);
  EXPECT_TRUE(form.OrderListOpen);
  form.SelectTab(4);
  EXPECT_FALSE(form.OrderListOpen);
  EXPECT_TRUE(form.TalentListOpen);
  form.SelectTab(4);
  EXPECT_FALSE(form.TalentListOpen);
  form.SetOrder(6);
  EXPECT_EQ(form.GeneralOrder, 3);
  form.SetOrder(5);
  EXPECT_EQ(form.GeneralOrder, 5);
  form.ShowInfo(301);  // not in the (empty) general table: an empty information view
  EXPECT_EQ(form.GeneralMode, F::kInfoMode);
  EXPECT_EQ(form.Width, 484);
}

// A usable talent line runs the talent and hides the window; a passive or empty line, or a love
// message the general may not carry (or has carried enough today), keeps it. The record's move
// number is the move order 5 uses, and a spell number outside the table chooses no spell.
TEST_F(GeneralTest, TalentLinesRunTheirTalentsAndTheOrdersTakeTheRecordsMoveAndSpell) {
  test::HeadlessUi ui;
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Ti_GeneralForm form;
  test::ScopedGlobal<Ti_GeneralForm> formScope{g_GeneralForm, &form};
  std::string record = TalentedRecord();
  record[90] = static_cast<char>(0xFF);  // spell number 255: past the spell table
  form.LoadGeneral(record);
  EXPECT_EQ(form.Values.ChosenMove, 1);
  EXPECT_EQ(form.Values.ChosenSpell, 0);
  struct Case {
    const char* what;
    std::uint16_t code;
    std::uint16_t loveAllowed, loveLeft;
    std::string sent;  // the request's bytes after its category and sub-code
    bool hides;
    std::size_t promptLines;
    TMapNumber map = 1255;  // a maze floor, where the teleports may be used
  };
  const Case cases[] = {
      {"maze ring in a town: refused as the ring would be", 6, 0, 0, "", false, 0, kMap},
      {"maze ring", 6, 0, 0, std::string("\x06", 1), true, 0},
      {"home scroll", 7, 0, 0, std::string("\x07", 1), true, 0},
      {"city map", 30, 0, 0, std::string("\x1E\x01", 2), true, 0},
      {"whole map", 46, 0, 0, std::string("\x1E\x03", 2), true, 0},
      {"passive line", Ti_GeneralForm::kPassiveTalent, 1, 1, "", false, 0},
      {"empty line", 0, 1, 1, "", false, 0},
      {"love messages not carried", 27, 0, 5, "", false, 0},
      {"love messages used up", 28, 1, 0, "", false, 1},
      {"love message: the prompt line asks how the receiver is named", 29, 1, 2, "", true, 0},
  };
  for (const Case& k : cases) {
    w.role.MapNo = k.map;
    w.role.Attr59A = k.loveAllowed;
    w.role.Attr59B = k.loveLeft;
    form.TalentCodes[0] = k.code;
    form.SetVisible(true);
    form.TalentListOpen = true;
    ui.handler.HideQueue.clear();
    w.link.Take();
    test::TakePromptLines(running);
    form.UseTalent(1);
    EXPECT_FALSE(form.TalentListOpen) << k.what;
    const auto sent = w.link.Take();
    if (k.sent.empty()) {
      EXPECT_TRUE(sent.empty()) << k.what;
    } else {
      ASSERT_EQ(sent.size(), 1u) << k.what;
      EXPECT_EQ(sent[0], std::string("\x48\x06", 2) + k.sent) << k.what;
    }
    const bool queued = std::find(ui.handler.HideQueue.begin(), ui.handler.HideQueue.end(), &form) != ui.handler.HideQueue.end();
    EXPECT_EQ(queued, k.hides) << k.what;
    EXPECT_EQ(test::TakePromptLines(running).size(), k.promptLines) << k.what;
  }
  EXPECT_EQ(running.Questions.size(), 1u);
  // Without a general following the own character no talent runs.
  own->FreeGeneral();
  form.TalentCodes[0] = 6;
  form.UseTalent(1);
  EXPECT_TRUE(w.link.Take().empty());
}

// Drawn with a font of solid glyphs over an empty screen: the window covers its box, the order and
// feeding lists show their plates when their tab is pressed, and no text or picture of either mode
// lands outside the window.
TEST_F(GeneralTest, TheWindowDrawsItsPagesInsideItsBox) {
  test::HeadlessUi ui;
  constexpr std::uint16_t kGround = 0x1111, kBack = 0x4208, kPlate = 0x8410, kOther = 0x2945;
  const auto solid = [](const std::string& name, int width, int height, std::uint16_t colour) {
    return test::HeadlessUi::Picture{name, width, height, std::vector<std::uint16_t>(std::size_t(width * height), colour)};
  };
  ui.UsePictures({solid("domesticAffairsForm", 400, 368, kBack), solid("Pub", 484, 330, kBack),
                  solid("GeneralCmd", 88, 22, kPlate), solid("GeneralForm01", 120, 144, kOther),
                  solid("GeneralForm05", 150, 90, kOther), solid("talkha3", 96, 96, kOther),
                  solid("prof_Col_Label", 172, 16, kOther), solid("GeneralBattle", 160, 30, kOther),
                  solid("tsb3", 32, 16, kOther), solid("BtnArrowLeft", 60, 19, kOther)});
  test::FontWriter small(test::FontWriter::kSmall);
  for (int c = 0x21; c < 0x7F; ++c) small.Half(static_cast<std::uint8_t>(c), test::GlyphRows(15, "########"));
  for (int glyph = 0; glyph <= kMaxFullGlyph; ++glyph) small.Full(glyph, test::GlyphRows(15, "################"));
  Font_Install(std::make_unique<Twb_FontData>(
      Font_FromFiles(small.Build(), test::FontWriter(test::FontWriter::kLarge).Build(), false, GetSettings().fontScrambleKey)));
  Font_SetupSurfaces(&ui.dxDraw, false);
  struct FontsGone {
    ~FontsGone() { Font_Install(nullptr); }
  } fontsGone;
  Ti_GeneralForm form;
  form.LoadGeneral(TalentedRecord());
  form.SetVisible(true);
  const auto draw = [&] {
    ui.dxDraw.Surface().Fill(kGround);
    form.Update(ui.handler);
  };
  const auto outside = [&] {
    int drawn = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if ((x < form.Left || x >= form.Left + form.Width || y < form.Top || y >= form.Top + form.Height) &&
            ui.Pixel(x, y) != kGround)
          ++drawn;
    return drawn;
  };
  const int x = form.Left, y = form.Top;
  draw();
  EXPECT_EQ(ui.Pixel(x + 5, y + 5), kBack);
  EXPECT_EQ(ui.Pixel(x + 41, y + 157), kBack);
  EXPECT_NE(ui.Pixel(x + 182, y + 42), kBack);  // the first column's first value
  EXPECT_NE(ui.Pixel(x + 26 + 8 * 10, y + 176), kBack);  // the days left stay on one line
  EXPECT_EQ(outside(), 0);
  form.SelectTab(1);
  draw();
  EXPECT_EQ(ui.Pixel(x + 41, y + 157), kPlate);
  EXPECT_NE(ui.Pixel(x + 48, y + 162), kPlate);  // the first order's text
  EXPECT_EQ(ui.Pixel(x + 118, y + 165), kPlate);  // and nothing of its label beside it
  EXPECT_EQ(outside(), 0);
  form.SelectTab(2);
  draw();
  EXPECT_EQ(ui.Pixel(x + 41, y + 157), kBack);
  EXPECT_EQ(ui.Pixel(x + 121, y + 229), kPlate);
  EXPECT_EQ(outside(), 0);
  form.SetMode(Ti_GeneralForm::kInfoMode);
  form.ShownGeneral = form.GeneralRecord;
  draw();
  EXPECT_EQ(ui.Pixel(form.Left + 5, form.Top + 5), kBack);
  EXPECT_NE(ui.Pixel(form.Left + 182 + 41, form.Top + 42 + 15), kBack);
  EXPECT_EQ(outside(), 0);
}

// The general table holds general 301 and 302 with figure 3.
class LoiterTest : public GeneralTest {
 protected:
  LoiterTest() {
    Bytes plain;
    for (std::int32_t id : {301, 302}) {
      Bytes r = test::GeneralNpcRecord(id, "gen" + std::to_string(id));
      r[15] = 3;
      plain.insert(plain.end(), r.begin(), r.end());
    }
    GenNpc_LoadBytes(test::GeneralNpcFile(9, plain));
  }
  ~LoiterTest() override { GenNpc_LoadBytes({}); }
  Tk_LoiterNpcManager loiterers;
  test::ScopedGlobal<Tk_LoiterNpcManager> loiterScope{g_LoiterNpcManager, &loiterers};
};

TEST_F(LoiterTest, LoiterersComeAndGoWithTheGeneralMessages) {
  Tcs_MsgRcvCtrl ctrl;
  // Two announced, one of them twice.
  ctrl.Dispatch(74, test::Msg({16, 4, 3, 45, 1, 100, 0, 200, 0, 46, 1, 100, 1, 200, 0, 45, 1, 50, 0, 50, 0}));
  EXPECT_EQ(loiterers.Count, 2);
  EXPECT_EQ(loiterers.HighWater, 2);
  Tcs_Suite* first = loiterers.At(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Kind, Tcs_Suite::kLoiterer);
  EXPECT_EQ(first->Name, "gen301");
  EXPECT_EQ(first->Figure, 3);
  EXPECT_EQ(first->X, 100);
  EXPECT_EQ(first->SpeechOn, 1);
  EXPECT_NE(followers.FindByKey(301, 9), -1);
  // The line hides when its time is up and shows again from the next pass.
  w.clock.Advance(10001);
  loiterers.DrawSpeech(0, 0);
  EXPECT_EQ(first->SpeechOn, 0);
  loiterers.DrawSpeech(0, 0);
  EXPECT_EQ(first->SpeechOn, 1);
  // Removing the first keeps the high-water mark; removing the last lowers it past the gap.
  ctrl.Dispatch(74, test::Msg({16, 5, 1, 45, 1}));
  EXPECT_EQ(loiterers.HighWater, 2);
  EXPECT_EQ(followers.FindByKey(301, 9), -1);
  ctrl.Dispatch(74, test::Msg({16, 5, 1, 46, 1}));
  EXPECT_EQ(loiterers.HighWater, 0);
  EXPECT_EQ(loiterers.Count, 0);
  // The table holds 50: a 51st is not stored.
  for (std::uint16_t id = 1; id <= 51; ++id) loiterers.AddLoiterer(id, 100, 100);
  EXPECT_EQ(loiterers.Count, 50);
  EXPECT_EQ(loiterers.FindLoiterer(51), -1);
  loiterers.Clear();
  EXPECT_EQ(loiterers.HighWater, 0);
  // Recruitment: the own general arrives only with kind 3; kind 2 naming the own character
  // changes nothing; kind 4 takes it away.
  own->FreeGeneral();
  ctrl.Dispatch(74, test::Msg({2, 1, 0, 0, 0, 45, 1}));
  EXPECT_EQ(own->General, nullptr);
  ctrl.Dispatch(74, test::Msg({3, 46, 1}));
  ASSERT_NE(own->General, nullptr);
  EXPECT_EQ(own->General->Code, 302);
  EXPECT_TRUE(own->General->IsOwnGeneral());
  ctrl.Dispatch(74, test::Msg({4, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(own->General, nullptr);
  EXPECT_EQ(w.role.GeneralMode, 3);
}

}  // namespace
}  // namespace qel
