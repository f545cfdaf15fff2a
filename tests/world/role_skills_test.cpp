// Special moves and skills 91 to 93: the gates and costs of a use with their exact requests, the
// 3,000 ms pause of skill 93 on the fake clock, and the targets a move's impact sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panels/panel_fixtures.h"
#include "panels/running_form.h"
#include "render/render_fixture.h"
#include "render/role.h"
#include "shell/scene_ctrl.h"
#include "support/item_table.h"
#include "support/npc_rows.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

constexpr std::uint16_t kSkillMap = 1207;
constexpr std::int32_t kSkillAt = 1000;
constexpr std::uint16_t kBow = 700, kQuiverArrows = 701;

std::string SkillWord(std::int32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }

// 等級不足!無法使用, Mp不足!無法使用, 體力不足!無法使用, 武器不合!無法使用, 未裝備箭枝!無法使用, 此場景不能使用絕招
const std::string kSkillTestLevel = "\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC!\xB5L\xAAk\xA8\xCF\xA5\xCE";
const std::string kSkillTestMp = "Mp\xA4\xA3\xA8\xAC!\xB5L\xAAk\xA8\xCF\xA5\xCE";
const std::string kSkillTestSp = "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC!\xB5L\xAAk\xA8\xCF\xA5\xCE";
const std::string kSkillTestWeapon = "\xAAZ\xBE\xB9\xA4\xA3\xA6X!\xB5L\xAAk\xA8\xCF\xA5\xCE";
const std::string kSkillTestArrows = "\xA5\xBC\xB8\xCB\xB3\xC6\xBD\x62\xAAK!\xB5L\xAAk\xA8\xCF\xA5\xCE";
const std::string kSkillTestScene = "\xA6\xB9\xB3\xF5\xB4\xBA\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE\xB5\xB4\xA9\xDB";

class RoleSkillsTest : public ::testing::Test {
 protected:
  RoleSkillsTest() {
    w.clock.Set(100000);
    w.role.CharNo = 1;
    w.role.MapNo = kSkillMap;
    w.role.Level = 35;
    w.role.KindClass = 1;
    w.role.Mp = w.role.Sp = 1000;
    w.role.PosX = w.role.PosY = kSkillAt;
    Tcs_Man& own = *w.men.GetMan(w.men.AddMan(1));
    own.X = own.Y = kSkillAt;
    w.link.Take();
  }
  Tcs_Npc& AddNpc(std::uint16_t key, std::int32_t x, std::int32_t y) {
    return *w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, key, kSkillMap, x, y, 0, 0));
  }
  std::string Shown() {
    std::string s;
    for (const TPromptLine& l : running.Lines) s += (s.empty() ? "" : "|") + l.Text;
    for (const std::string& n : notice.shown) s += (s.empty() ? "" : "|") + n;
    running.Lines.clear();
    notice.shown.clear();
    return s;
  }
  // The wielded weapon (and the arrows) as worn pieces of their item classes.
  void Wield(std::uint8_t weaponClass, bool arrows) {
    ObjData_Table().Clear();
    items.Add(kBow, weaponClass);
    items.Add(kQuiverArrows, 49);
    w.role.Equipment[8] = weaponClass ? TItemRec5{kBow, 10, 10, 0} : TItemRec5{};
    w.role.Equipment[7] = arrows ? TItemRec5{kQuiverArrows, 0, 50, 0} : TItemRec5{};
  }

  test::GridsScope grids;
  test::WorldScope w;
  test::ScopedNpcRows rows{29, test::FightableNpcRow()};
  test::ItemTable items;
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
};

// Skills 91 and 92 take up to (level - 1) div 10 + 1 NPCs within 200 pixels; 93 the current
// target; every refusal is a notice and sends nothing.
TEST_F(RoleSkillsTest, SkillsNinetyOneToNinetyThreeAsATable) {
  for (std::uint16_t key = 1; key <= 5; ++key) AddNpc(key, kSkillAt + 20 * key, kSkillAt);
  AddNpc(6, kSkillAt + 300, kSkillAt);
  Tcs_Npc* target = w.npcs.NpcByKey(2);
  const std::string area = [] {
    std::string s = Msg({50, 1});
    for (int k = 1; k <= 4; ++k) s += SkillWord(k) + SkillWord(kSkillAt + 20 * k) + SkillWord(kSkillAt);
    return s;
  }();
  struct Case {
    const char* what;
    int code;
    std::function<void(Tcs_Role&)> setUp;
    std::vector<std::string> sent;
    std::string shown;
  } cases[] = {
      {"91 at level 35 takes four", 691, [](Tcs_Role&) {}, {area, Msg({56, 3, 1, 4, 1, 0, 2, 0, 3, 0, 4, 0})}, ""},
      {"92 at level 10 takes one", 692, [](Tcs_Role& r) { r.Level = 10; },
       {Msg({50, 1}) + SkillWord(1) + SkillWord(kSkillAt + 20) + SkillWord(kSkillAt), Msg({56, 3, 2, 1, 1, 0})}, ""},
      {"level 9", 691, [](Tcs_Role& r) { r.Level = 9; }, {}, kSkillTestLevel + "@1000"},
      {"90 is no skill", 690, [](Tcs_Role&) {}, {}, ""},
      {"94 is no skill", 694, [](Tcs_Role&) {}, {}, ""},
      {"91 short of MP", 691, [](Tcs_Role& r) { r.Mp = 19; }, {}, kSkillTestMp + "@1000"},
      {"93 with 10 MP and 9 SP", 693, [](Tcs_Role& r) { r.Mp = 10, r.Sp = 9; }, {}, kSkillTestSp + "@1000"},
      {"93 on the current target", 693, [&](Tcs_Role& r) { r.CurrentTarget = target; },
       {Msg({50, 1}) + SkillWord(2) + SkillWord(kSkillAt + 40) + SkillWord(kSkillAt), Msg({56, 3, 3, 2, 0})}, ""},
      {"93 again within 3,000 ms", 693, [&](Tcs_Role& r) { r.CurrentTarget = target; }, {}, ""},
      {"93 after 3,001 ms", 693, [&](Tcs_Role& r) { r.CurrentTarget = target, w.clock.Advance(3001); },
       {Msg({50, 1}) + SkillWord(2) + SkillWord(kSkillAt + 40) + SkillWord(kSkillAt), Msg({56, 3, 3, 2, 0})}, ""},
      {"91 on map 5213", 691, [](Tcs_Role& r) { r.MapNo = 5213; }, {}, kSkillTestScene + "@1000"},
  };
  for (const Case& c : cases) {
    w.role.Level = 35;
    w.role.Mp = w.role.Sp = 1000;
    w.role.MapNo = kSkillMap;
    c.setUp(w.role);
    w.role.UseAttackSkill(c.code);
    EXPECT_EQ(w.link.Take(), c.sent) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
  }
  // With no target skill 93 takes up the pick cursor, and a pick of the NPC uses it.
  w.role.CurrentTarget = nullptr;
  w.role.MapNo = kSkillMap;
  w.clock.Advance(3001);
  w.role.UseAttackSkill(693);
  EXPECT_EQ(cursor.Shape, 29);
  ASSERT_TRUE(cursor.PickArmed);
  cursor.FinishTarget(target);
  EXPECT_EQ(w.link.Take().size(), 2u);
  // A pending use forgets an NPC that goes away.
  w.role.SetPendingRideSkill(target, target->X, target->Y);
  w.role.ForgetObject(target);
  EXPECT_EQ(w.role.PendingRideSkill.Target, nullptr);
}

// A special move: the shortcut code's move, its level, weapon class, arrows for occupation 3 (not
// on horseback with a weapon), MP and SP, each refusal a notice with the move's name.
TEST_F(RoleSkillsTest, SpecialMovesCheckTheirRequirements) {
  const TMoveRec& move = w.role.Moves[12];
  ASSERT_FALSE(move.Name.empty());
  const std::string use = Msg({54, 3}) + SkillWord(12);
  struct Case {
    const char* what;
    std::function<void(Tcs_Role&)> setUp;
    bool sent;
    std::string shown;
  } cases[] = {
      {"the move's weapon", [&](Tcs_Role&) { Wield(move.WeaponClass, false); }, true, ""},
      {"another weapon", [&](Tcs_Role&) { Wield(static_cast<std::uint8_t>(move.WeaponClass + 1), false); }, false,
       kSkillTestWeapon + move.Name + "@1000"},
      {"on horseback with any weapon", [&](Tcs_Role& r) { Wield(static_cast<std::uint8_t>(move.WeaponClass + 1), false), r.Riding = 1; },
       true, ""},
      {"on horseback without a weapon", [&](Tcs_Role& r) { Wield(0, false), r.Riding = 1; }, move.WeaponClass == 0,
       move.WeaponClass == 0 ? "" : kSkillTestWeapon + move.Name + "@1000"},
      {"occupation 3 without arrows", [&](Tcs_Role& r) { Wield(move.WeaponClass, false), r.KindClass = 3; }, false,
       kSkillTestArrows + move.Name + "@1000"},
      {"occupation 3 with arrows", [&](Tcs_Role& r) { Wield(move.WeaponClass, true), r.KindClass = 3; }, true, ""},
      {"below the level", [&](Tcs_Role& r) { Wield(move.WeaponClass, false), r.Level = move.Level - 1; }, false,
       kSkillTestLevel + move.Name + "@1000"},
      {"MP short", [&](Tcs_Role& r) { Wield(move.WeaponClass, false), r.Mp = move.MpCost - 1; }, move.MpCost == 0,
       move.MpCost == 0 ? "" : kSkillTestMp + move.Name + "@1000"},
      {"SP short", [&](Tcs_Role& r) { Wield(move.WeaponClass, false), r.Sp = move.SpCost - 1; }, move.SpCost == 0,
       move.SpCost == 0 ? "" : kSkillTestSp + move.Name + "@1000"},
      {"map 5213", [&](Tcs_Role& r) { Wield(move.WeaponClass, false), r.MapNo = 5213; }, false, kSkillTestScene + "@1000"},
      {"dead", [&](Tcs_Role& r) { Wield(move.WeaponClass, false), r.State = Tcs_Role::kStateDead; }, false,
       "\xA6\xBA\xA4`\xAA\xAC\xBA\x41\xB5L\xAAk\xA7\xF0\xC0\xBB@1000"},
  };
  for (const Case& c : cases) {
    w.role.Level = 200;
    w.role.Mp = w.role.Sp = 1000;
    w.role.MapNo = kSkillMap;
    w.role.KindClass = 1;
    w.role.Riding = 0;
    w.role.State = 0;
    c.setUp(w.role);
    w.role.UseAttackSkill(612);
    EXPECT_EQ(w.link.Take(), c.sent ? std::vector<std::string>{use} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
  }
}

// Move 7 never takes players, only NPCs, up to its target count; the hits go out as the NPC list
// and the move's hit message.
TEST_F(RoleSkillsTest, AMovesImpactSendsTheNpcsAroundTheUser) {
  const TMoveRec& move = w.role.Moves[7];
  const int radius = w.role.GetMoveRadius(7);
  ASSERT_GT(move.MaxTargets, 0);
  ASSERT_GT(radius, 20);
  for (std::uint16_t key = 1; key <= move.MaxTargets + 2; ++key) AddNpc(key, kSkillAt + 1, kSkillAt + 1);
  Tcs_Man& other = *w.men.GetMan(w.men.AddMan(2));
  other.X = other.Y = kSkillAt + 1;
  w.role.ApplyMoveHit(607);
  const auto sent = w.link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].size(), 2u + 6u * move.MaxTargets);
  std::string hits = Msg({54, 1}) + SkillWord(7) + Msg({0, move.MaxTargets});
  for (int k = 1; k <= move.MaxTargets; ++k) hits += SkillWord(k);
  EXPECT_EQ(sent[1], hits);
}

// A protection token keeps the players out of a move's hits without a word: the impact asks for the
// token silently (move 24 takes the own character where nobody holds one).
TEST_F(RoleSkillsTest, AProtectionTokenKeepsPlayersOutOfAMoveQuietly) {
  w.role.ApplyMoveHit(624);
  const auto sent = w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), Msg({54, 1}) + SkillWord(24));
  w.role.Bag.assign(1, TBagSlotRec{});
  w.role.Bag[0].ItemId = 64002;
  w.role.Bag[0].Count = 1;
  w.role.BagCount = 1;
  w.role.ApplyMoveHit(624);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// 限騎馬使用, 被載不能使用, 發招間隔時間太短!, 護盾使用中無法攻擊, SP不足
const std::string kRideTestOnFoot = "\xAD\xAD\xC3\x4D\xB0\xA8\xA8\xCF\xA5\xCE";
const std::string kRideTestCarried = "\xB3\x51\xB8\xFC\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE";
const std::string kRideTestTooSoon = "\xB5\x6F\xA9\xDB\xB6\xA1\xB9\x6A\xAE\xC9\xB6\xA1\xA4\xD3\xB5\x75\x21";
const std::string kRideTestShield = "\xC5\x40\xAC\xDE\xA8\xCF\xA5\xCE\xA4\xA4\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";
const std::string kRideTestSp = "\x53\x50\xA4\xA3\xA8\xAC";

// Mounted skills 1..9 on horseback with a sword (class 205) and every skill learned.
TEST_F(RoleSkillsTest, MountedSkillsCheckRidingWeaponShieldAndReadyTime) {
  for (int n = 1; n <= 9; ++n) w.role.SetFlag(565 + n, true);
  w.role.SetFlag(575, true);
  struct Case {
    const char* what;
    int code;
    std::function<void(Tcs_Role&)> setUp;
    std::vector<std::string> sent;
    std::string shown;
  } cases[] = {
      {"code 983 raises the shield", 983, [](Tcs_Role&) {}, {Msg({56, 4, 3})}, ""},
      {"code 990 is no skill", 990, [](Tcs_Role&) {}, {}, ""},
      {"on foot", 983, [](Tcs_Role& r) { r.Riding = 0; }, {}, kRideTestOnFoot},
      {"carried", 983, [](Tcs_Role& r) { r.Riding = 2; }, {}, kRideTestCarried},
      {"under the shield 疾奔 still runs", 982, [](Tcs_Role& r) { r.ShieldEnd = 1; }, {Msg({56, 4, 2})}, ""},
      {"under the shield 重擊 is refused", 981, [](Tcs_Role& r) { r.ShieldEnd = 1; }, {}, kRideTestShield},
  };
  for (const Case& c : cases) {
    Wield(205, false);
    w.role.Riding = 1;
    w.role.ShieldEnd = 0;
    w.role.Mp = w.role.Sp = 1000;
    c.setUp(w.role);
    w.role.UseRideSkill(c.code);
    EXPECT_EQ(w.link.Take(), c.sent) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
  }
  // 重擊 with nobody around swings at nothing and may not be used again for 3,000 ms.
  Wield(205, false);
  w.role.Riding = 1;
  w.role.ShieldEnd = 0;
  w.role.UseRideSkill(981);
  const std::vector<std::string> swing = w.link.Take();  // only the own position
  ASSERT_EQ(swing.size(), 1u);
  EXPECT_EQ(swing[0].substr(0, 2), Msg({4, 2}));
  w.clock.Advance(2999);
  w.role.UseRideSkill(981);
  EXPECT_EQ(Shown(), kRideTestTooSoon);
  // An NPC beside the rider is struck: its place (50/1), then the skill with the NPC.
  AddNpc(7, kSkillAt + 30, kSkillAt);
  w.clock.Advance(1);
  w.role.UseRideSkill(981);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({50, 1, 7, 0}) + SkillWord(kSkillAt + 30) + SkillWord(kSkillAt),
                                                      Msg({56, 4, 1, 1, 2, 7, 0, 0, 0})}));
  // 衝刺 always arms the cursor, even with a current target.
  w.role.CurrentTarget = w.npcs.NpcByKey(7);
  Wield(207, false);
  w.role.UseRideSkill(989);
  EXPECT_EQ(w.role.ChosenRideSkill, 9);
  EXPECT_EQ(cursor.Shape, 29);
  // 擊暈 on the current target in reach: the request at once.
  Wield(206, false);
  w.role.UseRideSkill(985);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({50, 1, 7, 0}) + SkillWord(kSkillAt + 30) + SkillWord(kSkillAt),
                                                      Msg({56, 4, 5, 2, 7, 0, 0, 0})}));
  // The critical strike with SP 49 and MP 50: only SP is short.
  w.role.Riding = 0;
  w.role.Sp = 49;
  w.role.Mp = 50;
  w.role.UseCriticalStrike();
  EXPECT_EQ(Shown(), kRideTestSp);
  w.role.Sp = 50;
  w.role.UseCriticalStrike();
  EXPECT_EQ(w.link.Take().back(), Msg({56, 2, 5, 1}));
  EXPECT_EQ(w.role.SkillMarks.MagicStates[5], w.role.SkillComboLeft);
}

}  // namespace
}  // namespace qel
