// The own-status message (code 6) through the dispatcher: every sub-code from byte fixtures, short
// payloads, and range errors that end only their own message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/item_rules.h"
#include "gamebase/text_tables.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/own_status.h"
#include "handlers/own_status_texts.h"
#include "minigames/mary_game.h"
#include "panels/running_form.h"
#include "panels/chat_texts.h"
#include "panels/item_form2.h"
#include "panels/stalk_form2.h"
#include "support/chat_log.h"
#include "support/nation_scope.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "shell/timed_states.h"
#include "ui/cursor.h"
#include "ui/short_msg_form.h"
#include "world/fresh_manager.h"
#include "world/man_own.h"
#include "world/world_fixture.h"
#include "world/world_texts.h"

namespace qel {
namespace {

using namespace own_text;
using test::Msg;

constexpr std::uint32_t kSelf = 700;  // above the staff numbers, whose deaths are not told
constexpr std::uint32_t kBo = 5000;
constexpr std::uint16_t kPotion = 300;   // stackable
constexpr std::uint16_t kSword = 100;    // single, weapon
constexpr std::uint16_t kCostume = 54013;

std::string W(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string L(std::int64_t v) { return W(static_cast<int>(v & 0xFFFF)) + W(static_cast<int>(v >> 16 & 0xFFFF)); }
std::string Short8(const std::string& t) { return std::string(1, static_cast<char>(t.size())) + t; }

class OwnStatusTest : public ::testing::Test {
 public:
  OwnStatusTest() {
    w.role.CharNo = kSelf;
    w.role.BagCapacity = 20;
    AddMan(kSelf, "Me");
    AddMan(kBo, "Bo");
    w.link.Take();
  }
  void AddMan(std::uint32_t number, const std::string& name) {
    Tcs_Man& man = *w.men.GetMan(w.men.AddMan(number));
    man.Name = name;
    man.X = man.Y = 400;
    man.CreateMover();
  }
  Tcs_Man& Man(std::uint32_t number) { return *w.men.GetMan(w.men.FindManById(number)); }
  void Status(int sub, const std::string& body) { rcv.Dispatch(6, std::string(1, static_cast<char>(sub)) + body); }
  // The prompt lines since the last call, joined with "|".
  std::string Prompts() {
    std::string all;
    for (const TPromptLine& l : running.Lines) all += l.Text.substr(0, l.Length) + "|";
    running.Lines.clear();
    return all;
  }

  test::ItemTableScope items{{.id = kSword, .weight = 5, .classByte = '1', .useKind = 8, .name = "Sw"},
                             {.id = kPotion, .stackMode = 2, .weight = 1, .name = "Po"},
                             {.id = kCostume, .name = "Co"}};
  test::WorldScope w;
  CArrayRole roles;
  test::ScopedGlobal<CArrayRole> rolesScope{g_ArrayRole, &roles};
  CRole ownMover;
  test::ScopedGlobal<CRole> ownScope{g_OwnMover, &ownMover};
  Tcs_FreshManager effects;
  test::ScopedGlobal<Tcs_FreshManager> effectsScope{g_FreshManager, &effects};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(OwnStatusTest, SubCodesFromByteFixtures) {
  struct Case {
    const char* what;
    int sub;
    std::string body;
    std::function<void(OwnStatusTest&)> check;
  };
  const std::vector<Case> cases = {
      {"unknown sub-codes do nothing", 30, L(kBo), [](OwnStatusTest& t) { EXPECT_EQ(t.Prompts(), ""); }},
      {"players online", 3, L(7) + Short8("Al") + L(8) + Short8("Cy"),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.w.players.Count(), 2);
         EXPECT_EQ(t.w.players.CharacterNumberAt(t.w.players.IndexOfName("Cy")), 8);
       }},
      {"a man leaves the map", 5, L(kBo), [](OwnStatusTest& t) { EXPECT_EQ(t.w.men.FindManById(kBo), -1); }},
      {"own values, cut after the pet", 11, W(30) + W(900) + Msg({1}) + W(4),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.w.role.BagCapacity, 30);
         EXPECT_EQ(t.w.role.CapacityValue2, 900);
         EXPECT_EQ(t.w.role.Riding, 1);
         EXPECT_EQ(t.w.role.CurrentPet, 4);
         EXPECT_EQ(t.w.role.HomeCity, 9);  // unchanged
         EXPECT_EQ(t.w.role.TopTenShown, 1);
       }},
      {"own values, cut after the title-line choice: the choice is not kept", 11,
       W(30) + W(0) + Msg({1}) + W(4) + Msg({5}),
       [](OwnStatusTest& t) { EXPECT_EQ(t.sets.Byte(Tcs_GameSets::kNameDisplayChoice), 0); }},
      {"own values in full keep the title-line choice", 11, W(30) + W(0) + Msg({1}) + W(4) + Msg({5}) + W(12) + Msg({1, 1, 2}),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.sets.Byte(Tcs_GameSets::kNameDisplayChoice), 5);
         EXPECT_EQ(t.w.role.HomeCity, 12);
         EXPECT_EQ(t.w.role.TopTenShown, 0);
         EXPECT_EQ(t.w.role.RenameCount, 2);
       }},
      {"worn looks", 12, L(kBo) + Msg({1}) + W(kSword) + L(77) + Msg({1}) + W(kSword),
       [](OwnStatusTest& t) { EXPECT_EQ(t.Man(kBo).WeaponItem, kSword); }},
      {"a stack gained", 13, W(kPotion) + W(12),
       [](OwnStatusTest& t) {
         ASSERT_EQ(t.w.role.BagCount, 1);
         EXPECT_EQ(t.w.role.Bag[0].Count, 12);
         EXPECT_EQ(t.Prompts(), std::string(kGained) + "Po12|");
       }},
      {"HP of a man", 16, L(kSelf) + Msg({17}) + W(40) + W(90),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.w.role.Hp, 40);
         EXPECT_EQ(t.w.role.MaxHp, 90);
         EXPECT_EQ(t.Man(kSelf).HP, 40);
       }},
      {"level up", 20, Msg({9}) + L(5000) + W(120) + W(60) + Msg({1, 2, 3, 4}),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.w.role.Level, 9);
         EXPECT_EQ(t.w.role.Hp, 120);
         EXPECT_EQ(t.w.role.Mp, 60);
         EXPECT_EQ(t.w.role.Charm, 4);
         EXPECT_EQ(t.Prompts(), std::string(kLevelUp) + "|");
       }},
      {"skill title, master", 21, L(kBo) + Msg({2, 3, 100}),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.Man(kBo).Title, std::string(JobNames[2]) + std::string(SkillLevelNames[10]));
         EXPECT_EQ(t.Man(kBo).TitleColour, 0xFE04u);
       }},
      {"skill title, adept", 21, L(kBo) + Msg({13, 45}),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.Man(kBo).Title, std::string(JobNames[2]) + std::string(SkillLevelNames[4]));
         EXPECT_EQ(t.Man(kBo).TitleColour, 0xDBE4u);
       }},
      {"empty force title", 21, L(kBo) + Msg({3, 0}),
       [](OwnStatusTest& t) { EXPECT_EQ(t.Man(kBo).Title, std::string(kNoForce)); }},
      {"killed", 22, Short8("Zed"),
       [](OwnStatusTest& t) {
         const auto log = test::ChatLog(t.chat);
         ASSERT_EQ(log.size(), 1u);
         EXPECT_EQ(log[0].text, chat_text::kWarning + std::string(kKilledBy) + "Zed" + std::string(kKilled));
       }},
      {"skill learnt", 23, Msg({3, 1}), [](OwnStatusTest& t) { EXPECT_EQ(t.w.role.ClassSkillMarks[3], 1); }},
      {"costume and aura", 24, L(kBo) + W(kCostume + 2) + W(51511),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.Man(kBo).CostumeLook, 5002);
         EXPECT_EQ(t.Man(kBo).Mover()->LookExtra, 5002);  // drawn at once
         ASSERT_GE(t.Man(kBo).AuraEffect, 0);
         ASSERT_NE(t.effects.At(t.Man(kBo).AuraEffect), nullptr);
         EXPECT_EQ(t.effects.At(t.Man(kBo).AuraEffect)->EffectId, 41018);
       }},
      {"a hasted man", 28, L(kBo) + Msg({12}), [](OwnStatusTest& t) { EXPECT_EQ(t.Man(kBo).HasteOn, 1); }},
      {"attack refused", 27, Msg({7}), [](OwnStatusTest& t) { EXPECT_EQ(t.Prompts(), std::string(kRefusedOther) + "7|"); }},
      {"speed", 28, L(kBo) + Msg({14}),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.Man(kBo).Speed, 14);
         EXPECT_EQ(t.Man(kBo).Mover()->BaseSpeed, 14);
       }},
      {"skill level-up of another", 31, Msg({12}) + L(kBo),
       [](OwnStatusTest& t) { EXPECT_EQ(t.Prompts(), "<Bo>" + std::string(kLevelRisen) + "|"); }},
      {"level five", 32, L(kBo),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.Prompts(), std::string(kCongratulate) + "<Bo>" + std::string(kReachedFive) + "|");
         ASSERT_EQ(test::ChatLog(t.chat).size(), 1u);
         EXPECT_EQ(t.chat.Records[0].Kind, Tk_STalkForm2::kAttention);
       }},
      {"item found: the id is read again by the bag", 33, W(kSword) + Msg({30, 40, 0}),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.Prompts().substr(0, kGained.size() + 2), std::string(kGained) + "Sw");
         int slot = -1;
         ASSERT_EQ(t.w.role.FindItem(kSword, slot, 3), 0);
         EXPECT_EQ(t.w.role.Bag[static_cast<std::size_t>(slot)].Hi, 30);
       }},
      {"drunk for two half-minutes", 35, Msg({11}) + L(kSelf) + Msg({2}),
       [](OwnStatusTest& t) { EXPECT_EQ(t.w.role.DrunkUntil[0], GameClock::Now() + 60000); }},
      {"timed pill", 35, Msg({13, 7}) + W(30) + W(15),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.Prompts(), std::string(kLeft) + "30" + std::string(kMinutes) + std::string(kPillTexts[6]) + "15%|");
         EXPECT_EQ(t.w.role.TimedEffect(7).Active, 1);
         EXPECT_EQ(t.w.role.TimedEffect(7).EndTime, GameClock::Now() / 100 + 18000);
         EXPECT_EQ(OwnStateTable.States[7].Active, 1);
         EXPECT_EQ(OwnStateTable.States[7].Value, 15);
         EXPECT_EQ(OwnStateTable.PanelShown, 1);
         OwnStateTable = {};
       }},
      {"steed evasion pill shows its step", 35, Msg({13, 13}) + W(5) + W(30),
       [](OwnStatusTest& t) {
         EXPECT_NE(t.Prompts().find("60%"), std::string::npos);
         EXPECT_EQ(t.w.role.TimedEffect(13).Value, 60);
       }},
      {"figure override", 35, Msg({5}) + W(1) + L(kBo) + W(50123),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.Man(kBo).NpcLook, 50123);
         EXPECT_EQ(t.Man(kBo).Mover()->SpriteCode, 50123);
       }},
      {"the own figure override is the own costume value", 35, Msg({5}) + W(1) + L(kSelf) + W(50124),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.w.role.CostumeValue, 50124);
       }},
      {"the extra money limit the money windows add", 35, Msg({10, 2}), [](OwnStatusTest& t) { EXPECT_EQ(t.w.role.ExtraMoneyLimit, 20000000); }},
      {"festive notice", 36, Msg({5}),
       [](OwnStatusTest& t) {
         const auto log = test::ChatLog(t.chat);
         ASSERT_EQ(log.size(), 1u);
         EXPECT_EQ(log[0].text, chat_text::kSystemNotice + std::string(kNewHopes));
       }},
      {"new-year fireworks start the cursor's ten bursts", 36, Msg({4}),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.cursor.CelebrationCount, 10);
         EXPECT_EQ(t.cursor.CelebrationEffect, 81310);
       }},
      // The pill taken is the blessing the weapon window adds and the food items' gate refuses again.
      {"dream pill taken", 37, W(65298) + W(30),
       [](OwnStatusTest& t) { EXPECT_EQ(t.w.role.BlessingCode, 65298); }},
      {"dream pill ends", 37, W(65300) + W(0),
       [](OwnStatusTest& t) {
         EXPECT_EQ(t.Prompts(), std::string(kStrangeDream) + "|");
         EXPECT_EQ(t.w.role.BlessingCode, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OwnStatusTest& t = *this;
    if (t.w.men.FindManById(kBo) < 0) t.AddMan(kBo, "Bo");
    t.w.role.HomeCity = 9;
    t.chat.ClearLog();
    t.Prompts();
    t.Status(c.sub, c.body);
    c.check(t);
  }
}

// A specialty's rise names it before "等級上升!"; the last eight of the record's 40 have no name
// and rise with the words alone. No rise (same level) shows nothing, but the values are kept.
TEST_F(OwnStatusTest, ASpecialtysRiseIsShownForEveryOneOfTheForty) {
  const std::string rise = "\xB5\xA5\xAF\xC5\xA4W\xA4\xC9!|";
  struct Case {
    int n, level, value;
    std::string prompts;
  };
  for (const Case& c : {Case{3, 2, 9, std::string(OfficerSpecialties32[2]) + rise}, Case{32, 1, 0, std::string(OfficerSpecialties32[31]) + rise},
                        Case{35, 4, 7, rise}, Case{40, 1, 1, rise}, Case{40, 1, 2, ""}}) {
    w.role.LevelUpMarkOn = 0;
    Prompts();
    Status(4, Msg({54, c.n, c.level, c.value}));
    EXPECT_EQ(Prompts(), c.prompts) << c.n;
    EXPECT_EQ(w.role.LevelUpMarkOn, c.prompts.empty() ? 0 : 1) << c.n;
    EXPECT_EQ(w.role.Specialties[static_cast<std::size_t>(c.n)].Level, c.level);
    EXPECT_EQ(w.role.Specialties[static_cast<std::size_t>(c.n)].Value, c.value);
  }
}

TEST_F(OwnStatusTest, StateChangesReviveTheDeadWithTheirEffect) {
  w.role.State = 16;
  Man(kSelf).State = 16;
  Man(kBo).State = 16;
  Status(7, L(kSelf) + Msg({0}));
  Status(7, L(kBo) + Msg({0}));
  EXPECT_EQ(w.role.State, 0);
  EXPECT_EQ(Man(kSelf).State, 0);
  EXPECT_EQ(Man(kBo).State, 0);
  int revivals = 0;
  for (const auto& e : effects.Slots) revivals += e && e->EffectId == 42008 ? 1 : 0;
  EXPECT_EQ(revivals, 2);  // the own character (its man lives again with it) and the other man
  // A living character that dies gets no revival.
  Status(7, L(kBo) + Msg({16}));
  EXPECT_EQ(Man(kBo).State, 16);
  EXPECT_EQ(effects.Count, 2);
  // A work state sets the man working at its kind (code 33: kind 7); the next plain state stops him.
  Status(7, L(kBo) + Msg({33}));
  EXPECT_EQ(Man(kBo).WorkKind, 7);
  EXPECT_EQ(Man(kBo).IsWorking, 1);
  Status(7, L(kBo) + Msg({0}));
  EXPECT_EQ(Man(kBo).IsWorking, 0);
  EXPECT_EQ(Man(kBo).WorkKind, 7);
}

TEST_F(OwnStatusTest, OwnDeathShowsTheNoticeWhoseClosingAsksForRebirth) {
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  const std::string rebirth = Msg({3, 6});
  auto sent = [this](const std::string& m) {
    const std::vector<std::string> all = w.link.Take();
    return std::count(all.begin(), all.end(), m);
  };
  w.role.ConfirmedPos = {320, 240};
  w.role.FollowedMan = kBo;
  w.role.Speed = 7;
  ownMover.SetSpeed(12);
  ownMover.LookColour = 5;
  Status(7, L(kSelf) + Msg({16}));
  EXPECT_EQ(w.role.State, 16);
  EXPECT_EQ(Man(kSelf).State, 16);
  EXPECT_EQ(notice.Duration, 300000);
  ASSERT_FALSE(notice.Lines.empty());
  // The figure lies where the server last had the character, and the following ends.
  EXPECT_EQ(ownMover.GetPos(), (TPathPoint{320, 240}));
  EXPECT_EQ(ownMover.Posture, 16);
  EXPECT_EQ(w.role.FollowedMan, -1);
  EXPECT_EQ(ownMover.Speed, 7);
  EXPECT_EQ(Man(kSelf).SavedPoseVariant, 5);
  // Told twice, the death changes nothing more; closing the notice (a click or its time running
  // out) asks for the rebirth point once.
  Status(7, L(kSelf) + Msg({16}));
  EXPECT_EQ(sent(rebirth), 0);
  notice.Close();
  EXPECT_EQ(sent(rebirth), 1);
  notice.Close();
  EXPECT_EQ(sent(rebirth), 0);

  // Revived before the notice closes: it closes without asking, and the figure takes back its
  // pose variant, the offender's while marked.
  struct Case {
    std::uint8_t offender, variant;
  } cases[] = {{0, 5}, {1, 4}};
  for (const Case& c : cases) {
    Status(7, L(kSelf) + Msg({0}));
    ownMover.LookColour = 5;
    Status(7, L(kSelf) + Msg({16}));
    ASSERT_EQ(notice.Duration, 300000);
    w.role.Offender = c.offender;
    Status(7, L(kSelf) + Msg({0}));
    EXPECT_TRUE(notice.Lines.empty());
    EXPECT_EQ(sent(rebirth), 0);
    EXPECT_EQ(ownMover.Posture, 0);
    EXPECT_EQ(ownMover.LookColour, c.variant);
    w.role.Offender = 0;
  }
  // Another man's figure keeps its variant while he lies dead, the same way.
  CRole* bo = Man(kBo).Mover();
  ASSERT_NE(bo, nullptr);
  for (const Case& c : cases) {
    bo->LookColour = 5;
    Man(kBo).Offender = c.offender;
    Status(7, L(kBo) + Msg({16}));
    EXPECT_EQ(bo->Posture, 16);
    Status(7, L(kBo) + Msg({0}));
    EXPECT_EQ(bo->Posture, 0);
    EXPECT_EQ(bo->LookColour, c.variant);
  }
  EXPECT_EQ(sent(rebirth), 0);
}

TEST_F(OwnStatusTest, ItemsTakenAndWornDown) {
  Status(13, W(kPotion) + W(10));
  Status(13, W(kSword) + W(2));
  Status(14, W(kPotion) + W(4));
  Status(14, W(kSword) + W(1) + Msg({0, 0, 0}));  // durability bytes the bag does not hold: the last sword
  int potions = 0, swords = 0;
  for (const TBagSlotRec& s : w.role.Bag) (s.ItemId == kPotion ? potions : swords) += s.ItemId ? s.Count : 0;
  EXPECT_EQ(potions, 6);
  EXPECT_EQ(swords, 1);
  // The wear tick: a costume at durability 1 breaks, one at 0 stays.
  w.role.Bag.clear();
  w.role.BagCount = 0;
  w.role.AddItems(kCostume, 1, 0, 0, 1);
  w.role.AddItems(kCostume, 0, 0, 0, 1);
  Prompts();
  Status(19, "");
  EXPECT_EQ(w.role.Bag[0].Hi, 0);
  EXPECT_EQ(w.role.Bag[1].Hi, 0);
  EXPECT_EQ(Prompts(), "Co" + std::string(kBroken) + "|");
}

// A gift pack used twice names the next two items gained, and no more; while the lottery wheel
// is open a gain is not named and the count waits.
TEST_F(OwnStatusTest, UsedGiftPacksNameTheItemsTheyGive) {
  GiftPackPending = 0;
  w.sender.SendItemAction(1, 1, 1, TItemRec5{56084, 0, 1, 0});
  w.sender.SendItemAction(1, 1, 1, TItemRec5{56084, 0, 1, 0});
  Prompts();
  const std::string gained = W(kPotion) + Msg({0, 3, 0});
  TMaryForm wheel;
  test::ScopedGlobal<TMaryForm> wheelScope{g_MaryForm, &wheel};
  wheel.Visible = true;
  Status(9, gained);
  EXPECT_EQ(Prompts(), "");
  wheel.Visible = false;
  for (const char* expected : {"|", "|", ""}) {
    Status(9, gained);
    EXPECT_EQ(Prompts(), *expected ? std::string(kGained) + "Po3|" : std::string());
  }
  EXPECT_EQ(GiftPackPending, 0);
}

TEST_F(OwnStatusTest, WornItemsWarnAndGoBackToTheirBagSlot) {
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope(g_ManOwn, &own);
  w.role.Equipment[3] = TItemRec5{kSword, 9, 40, 0};
  own.Equipment[2] = {kSword, 5};
  w.role.Bag.assign(5, TBagSlotRec{});
  w.role.Bag[4].ItemId = kSword, w.role.Bag[4].Count = 1, w.role.Bag[4].Worn = 1;
  w.role.BagCount = 5;
  // Durability 4 of the worn sword goes to the piece and its slot (an item of class '1' gives no
  // warning); another id at the position asks for both item lists again.
  Status(17, Msg({3}) + W(kSword) + Msg({4, 40, 0}));
  EXPECT_TRUE(w.link.Take().empty());
  Status(17, Msg({3}) + W(kPotion) + Msg({1, 1, 1}));
  EXPECT_EQ(w.role.Equipment[3].Hi, 4);
  EXPECT_EQ(w.role.Bag[4].Hi, 4);
  EXPECT_EQ(Prompts(), "");
  const auto asked = w.link.Take();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].substr(0, 2), Msg({19, 8}));
  EXPECT_EQ(asked[1].substr(0, 2), Msg({19, 7}));
  // Taken off with durability left: the item goes back to bag slot 5 from position 3.
  const std::string wire = w.role.Equipment[3].Wire();
  Status(18, Msg({3}));
  const std::string sent = w.link.TakeOne();
  EXPECT_EQ(sent.substr(0, 2 + wire.size() + 1), Msg({19, 2}) + wire + Msg({5}));
  EXPECT_EQ(sent.back(), 3);
  EXPECT_EQ(w.role.Equipment[3].ItemId, 0);
  EXPECT_EQ(own.Equipment[2].ItemId, 0);
  EXPECT_EQ(w.role.Bag[4].Worn, 0);
  // A broken one (first byte 0) is only cleared, and said broken unless it is of class '1'.
  w.role.Equipment[4] = TItemRec5{kSword, 0, 40, 0};
  Status(18, Msg({4}));
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.role.Equipment[4].ItemId, 0);
  w.role.Equipment[5] = TItemRec5{kCostume, 0, 40, 0};
  Prompts();
  Status(18, Msg({5}));
  EXPECT_EQ(w.role.Equipment[5].ItemId, 0);
  EXPECT_EQ(Prompts(), "Co \xB7l\xC3" "a|");  // 損壞
  // The weapon's position empties and its worn set lets go of the bag slot, but the set stays the
  // player's, so the weapon asked back can be marked worn again; a broken one asks nothing back.
  Tk_ItemForm2 bagWindow;
  test::ScopedGlobal<Tk_ItemForm2> bagScope{g_ItemForm2, &bagWindow};
  for (const int durability : {9, 0}) {
    sets.SetWeaponSet(1, {kSword, 5, 1, w.role.Bag[4].Hi});
    bagWindow.WeaponSetActive[0] = 1;
    w.role.Bag[4].Worn = 1;
    w.role.Equipment[8] = TItemRec5{kSword, static_cast<std::uint8_t>(durability), 40, 0};
    Status(18, Msg({8}));
    EXPECT_EQ(w.link.Take().size(), durability != 0 ? 1u : 0u) << durability;
    EXPECT_EQ(w.role.Equipment[8].ItemId, 0);
    EXPECT_EQ(w.role.Bag[4].Worn, 0) << durability;
    EXPECT_EQ(bagWindow.WeaponSetActive[0], 0);
    EXPECT_EQ(sets.WeaponSet(1).ItemId, kSword);
    EXPECT_EQ(sets.WeaponSet(1).Worn, 0);
  }
}

// The post of a militia's head reads by what the militia holds: the head of a faction of several
// militias rules, one holding a city governs, any other is a chief.
TEST_F(OwnStatusTest, HeadPostNamesRulerGovernorOrChief) {
  test::NationScope nation;
  nation.Faction(1, {41, 42});
  nation.Faction(2, {45});
  nation.Owner(5, 43);
  nation.Owner(6, 45);
  const struct {
    std::uint16_t militia;
    std::string_view title;
  } cases[] = {{41, kSovereignTitle}, {42, MilitiaRanks[1]}, {43, kGovernorTitle}, {44, MilitiaRanks[1]}, {45, kGovernorTitle},
               {0, MilitiaRanks[1]}};
  for (const auto& c : cases) {
    Man(kBo).MilitiaNo = c.militia;
    Status(21, L(kBo) + Msg({4, 1}));
    EXPECT_EQ(Man(kBo).Title, c.title) << c.militia;
  }
}

// A title kind outside the table keeps the man's title line and takes its colour away.
TEST_F(OwnStatusTest, AnUnknownTitleKindKeepsTheTextWithColourZero) {
  Status(21, L(kBo) + Msg({1, 2}) + "Hi");
  ASSERT_EQ(Man(kBo).Title, "Hi");
  ASSERT_EQ(Man(kBo).TitleColour, 0x07FFu);
  Status(21, L(kBo) + Msg({8}));
  EXPECT_EQ(Man(kBo).Title, "Hi");
  EXPECT_EQ(Man(kBo).TitleColour, 0u);
}

TEST_F(OwnStatusTest, ShortPayloadsReadZerosAndRangeErrorsEndOnlyTheirMessage) {
  // Short payloads act on zeros.
  Status(20, Msg({3}));
  EXPECT_EQ(w.role.Level, 3);
  EXPECT_EQ(w.role.MaxHp, 0);
  rcv.Dispatch(6, "");
  Status(28, "");  // character 0 is on no map
  // Range errors: negative numbers, indices outside their tables.
  struct Bad {
    int sub;
    std::string body;
  };
  for (const Bad& b : {Bad{5, L(-1)}, Bad{21, L(kBo) + Msg({7, 61})}, Bad{21, L(kBo) + Msg({2, 12, 1})},
                       Bad{21, L(kBo) + Msg({6, 10})}, Bad{18, Msg({11})}, Bad{17, Msg({0})}, Bad{23, Msg({9, 1})},
                       Bad{35, Msg({13, 19})}, Bad{3, L(7)}}) {
    SCOPED_TRACE(b.sub);
    EXPECT_THROW(Status(b.sub, b.body), RangeError);
  }
  // What came before an error in the same message stays; the next message is handled normally.
  EXPECT_THROW(Status(3, L(7) + Short8("Al") + L(-3) + Short8("X")), RangeError);
  EXPECT_EQ(w.players.Count(), 1);
  Status(21, L(kBo) + Msg({6, 3}));
  EXPECT_EQ(Man(kBo).Title, std::string(OfficialGrades[2]));
}

TEST_F(OwnStatusTest, FirstOwnRecordAsksForTheEventAndMergeStatesOnce) {
  FirstOwnRecordSeen = false;
  std::string record(1241, '\0');
  record.replace(10, 4, L(kSelf));
  Status(1, record);
  EXPECT_EQ(w.link.Take().size(), 2u);  // the event query and the merge query
  Status(1, record);
  EXPECT_TRUE(w.link.Take().empty());
}

}  // namespace
}  // namespace qel
