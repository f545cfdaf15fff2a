/*
 * Drives the own character's spell casting from the shortcut press to the bytes sent, comparing
 * each request and each shown text with an exact expected string. StartSpell checks the caster and
 * arms the pick cursor, the click's FinishTarget sends the 53/8 start and stores the target under
 * an action lock, and the end of the cast effect sends the request for that target and releases
 * the lock. The tests enter this chain at different points by setting SpellNo and SpellTargetMan
 * directly. Take and Shown empty what they read, so each check covers just what happened since the
 * previous one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/event_rows.h"
#include "support/npc_rows.h"
#include "gamebase/game_sets.h"
#include "panels/panel_fixtures.h"
#include "panels/running_form.h"
#include "render/render_fixture.h"
#include "render/role.h"
#include "shell/scene_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"
#include "world/suite.h"
#include "world/team.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

constexpr std::uint16_t kCastMap = 1207;
constexpr std::int32_t kAt = 1000;  // the own position, x and y

// The low byte goes first: 1000 is 0x03E8 and becomes E8 03. The braced list builds a string of
// exactly two chars, so a zero high byte is kept, as in 101, which becomes 65 00. Bits above the
// sixteenth are dropped.
std::string CastWord(std::int32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string CastHead(int category, int sub) { return {static_cast<char>(category), static_cast<char>(sub)}; }
// The item-table name the tests give spell n.
std::string SpellName(int n) { return "s" + std::to_string(n); }

// The own character (class 4, level 200, plenty of MP and SP) on a map where players and NPCs may be
// attacked; NPC rows 1..29 stand for fightable kind-1 NPCs.
class SpellCastTest : public ::testing::Test {
 protected:
  // The man added here carries the number that SetOwn puts in CharNo, and stands where the role
  // stands. The closing Take throws away anything the set-up sent, so a test's first Take holds
  // its own messages alone.
  SpellCastTest() {
    w.clock.Set(100000);
    SetOwn();
    Tcs_Man& own = *w.men.GetMan(w.men.AddMan(1));
    own.X = own.Y = kAt;
    w.link.Take();
  }
  // Also runs after Role.Reset in the table test, so it has to restore every value the cases rely
  // on. It leaves locks, status flags and equipment alone; clearing those is not its job.
  void SetOwn() {
    w.role.State = 0;
    w.role.CharNo = 1;
    w.role.MapNo = kCastMap;
    w.role.Level = 200;
    w.role.KindClass = 4;
    w.role.Mp = w.role.Sp = 1000;
    w.role.PosX = w.role.PosY = kAt;
  }
  Tcs_Npc& AddNpc(std::uint16_t key, std::int32_t x, std::int32_t y) {
    return *w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, key, kCastMap, x, y, 0, 0));
  }
  // The shortcut press of spell n, then a click on the object.
  void CastOn(int n, TObject* target) {
    // Spell numbers map to item ids by adding 30500, so spell 101 is pressed as item 30601.
    w.role.StartSpell(static_cast<std::uint16_t>(30500 + n));
    // An unarmed cursor means the press was refused or the spell went out at once, as spell 43
    // does, so there is no click to play.
    if (!cursor.PickArmed) return;
    // FinishTarget is given nullptr, so the object has to come from the handler's UnderMouse. A
    // null target there plays a click on empty ground. PickArmed is cleared by hand first, so the
    // next press is judged by its own arming.
    handler.UnderMouse = target;
    cursor.PickArmed = false;
    cursor.FinishTarget(nullptr);
  }
  // Every prompt-line text and notice shown so far, joined with '|'.
  std::string Shown() {
    // Prompt lines come before notices whatever order they appeared in. Both lists are emptied, so
    // a second call in a row returns an empty string.
    std::string s;
    for (const TPromptLine& l : running.Lines) s += (s.empty() ? "" : "|") + l.Text;
    for (const std::string& n : notice.shown) s += (s.empty() ? "" : "|") + n;
    running.Lines.clear();
    notice.shown.clear();
    return s;
  }

  // Members are destroyed in reverse order, so each ScopedGlobal must stay below the object it
  // points to; its scope then ends while that object still exists.
  test::GridsScope grids;
  test::WorldScope w;
  test::ScopedNpcRows rows{29, test::FightableNpcRow()};
  // These names differ from the ones in Spells on purpose of the checks: a text expected with
  // SpellName(n) takes its name from the item table, one expected with Spells[n].Name takes it
  // from the spell table.
  test::ItemTableScope items{{30501, 0, 0, 0, 0, SpellName(1)},     {30522, 0, 0, 0, 0, SpellName(22)},
                             {30525, 0, 0, 0, 0, SpellName(25)},    {30526, 0, 0, 0, 0, SpellName(26)},
                             {30528, 0, 0, 0, 0, SpellName(28)},    {30543, 0, 0, 0, 0, SpellName(43)},
                             {30556, 0, 0, 0, 0, SpellName(56)},    {30601, 0, 0, 0, 0, SpellName(101)}};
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

// 辯士, 無法使用, 等級不足!無法使用, Mp不足!無法使用, 體力不足!無法使用, 此場景不能使用術法, 無法對自己使用,
// 目標距離太遠!無法使用, 該Npc不可被攻擊, 無法對Npc使用
const std::string kCastTestClass3 = "\xC5G\xA4h", kCastTestCannotUse = "\xB5L\xAAk\xA8\xCF\xA5\xCE";
// Built from kCastTestCannotUse, which must stay defined above it, because namespace-scope strings
// in one source file are initialised in the order of their definitions.
const std::string kCastTestLowLevel = "\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC!" + kCastTestCannotUse;
const std::string kCastTestNoMp = "Mp\xA4\xA3\xA8\xAC!" + kCastTestCannotUse;
const std::string kCastTestNoSp = "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC!" + kCastTestCannotUse;
const std::string kCastTestNotHere = "\xA6\xB9\xB3\xF5\xB4\xBA\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE\xB3N\xAAk";
const std::string kCastTestNotSelf = "\xB5L\xAAk\xB9\xEF\xA6\xDB\xA4v\xA8\xCF\xA5\xCE";
const std::string kCastTestTooFar = "\xA5\xD8\xBC\xD0\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7!" + kCastTestCannotUse;
const std::string kCastTestNpcNotFightable = "\xB8\xD3Npc\xA4\xA3\xA5i\xB3Q\xA7\xF0\xC0\xBB";
const std::string kCastTestNotOnNpc = "\xB5L\xAAk\xB9\xEFNpc\xA8\xCF\xA5\xCE";

TEST_F(SpellCastTest, GatesOfACastGiveTheRequestOrTheRefusal) {
  // 落葉術 (101): level 60, MP 60, classes 4 only, hostile. 奪能術 (56): SP 10, every class.
  // 生之術(小) (22): class 6, helpful. 解咒術 (28): classes 3 and 6. 神力術 (43): cast around the caster.
  const std::string far101 = kCastTestTooFar + w.role.Spells[101].Name;
  const std::string self101 = w.role.Spells[101].Name + kCastTestNotSelf;
  // The start names the spell but no target: for spell 101 the bytes are 53, 8, 101, 0. The target
  // stays in SpellTargetMan until the impact sends it.
  const std::string start101 = CastHead(53, 8) + CastWord(101);
  // The limit cases sit one below the need: level 59 of 60, MP 59 of 60, SP 9 of 10. Map 522 is
  // refused as city 5, sub-scene 22, while 4522 ends in the same digits and passes. An empty sent
  // together with an empty shown means the cast is dropped without a word.
  struct Case {
    const char* what;
    int spell;
    std::function<void(Tcs_Role&)> setUp;
    int target;  // 0 none, 1 NPC 7 in reach, 2 NPC 8 out of reach, 3 the own character, 4 a peaceful NPC 9
    std::vector<std::string> sent;
    std::string shown;
  } cases[] = {
      {"cast on an NPC in reach", 101, [](Tcs_Role&) {}, 1, {start101}, ""},
      {"below the level", 101, [](Tcs_Role& r) { r.Level = 59; }, 1, {}, kCastTestLowLevel + SpellName(101)},
      {"class 3 may not cast it", 101, [](Tcs_Role& r) { r.KindClass = 3; }, 1, {},
       kCastTestClass3 + kCastTestCannotUse + SpellName(101)},
      {"occupation 7 passes every class", 101, [](Tcs_Role& r) { r.KindClass = 7; }, 1, {start101}, ""},
      {"MP short", 101, [](Tcs_Role& r) { r.Mp = 59; }, 1, {}, kCastTestNoMp + SpellName(101)},
      {"SP short", 56, [](Tcs_Role& r) { r.Sp = 9; }, 1, {}, kCastTestNoSp + SpellName(56)},
      {"city 5's sub-scene 22", 101, [](Tcs_Role& r) { r.MapNo = 522; }, 1, {}, kCastTestNotHere + "@5000"},
      {"map 4522 is no city", 101, [](Tcs_Role& r) { r.MapNo = 4522; }, 1, {start101}, ""},
      {"dead", 101, [](Tcs_Role& r) { r.State = Tcs_Role::kStateDead; }, 1, {}, ""},
      {"an action lock", 101, [](Tcs_Role& r) { r.ActionLock[2] = 1; }, 1, {}, ""},
      {"sealed", 101, [](Tcs_Role& r) { r.StatusFlag[2] = 1; }, 1, {}, ""},
      {"sealed, the unsealing spell", 28,
       [](Tcs_Role& r) {
         // The seal alone would silence the cast, as the case before shows. Class 6 is needed as
         // well, since the default class 4 may not cast spell 28.
         r.StatusFlag[2] = 1;
         r.KindClass = 6;
       },
       3, {CastHead(53, 8) + CastWord(28)}, ""},
      {"an NPC out of reach", 101, [](Tcs_Role&) {}, 2, {}, far101 + "@0"},
      {"a hostile spell on oneself", 101, [](Tcs_Role&) {}, 3, {}, self101 + "@3000"},
      {"a peaceful NPC", 101, [](Tcs_Role&) {}, 4, {}, kCastTestNpcNotFightable},
      {"a helpful spell on an NPC", 22, [](Tcs_Role& r) { r.KindClass = 6; }, 1, {},
       SpellName(22) + kCastTestNotOnNpc},
      {"nothing under the mouse", 101, [](Tcs_Role&) {}, 0, {}, ""},
      {"cast at once around the caster", 43, [](Tcs_Role&) {}, 0,
       {CastHead(53, 5) + CastWord(43) + CastWord(kAt) + CastWord(kAt) + std::string(2, '\0')}, ""},
  };
  for (const Case& c : cases) {
    // Reset has to come before SetOwn: it removes the lock, seal and stored target of the previous
    // case, which SetOwn does not touch, and SetOwn then puts the baseline back.
    w.role.Reset();
    SetOwn();
    // The cursor arms again only after more than 1,000 ms, so without this step the next case's
    // press would do nothing.
    w.clock.Advance(2000);
    // Turns NPC 9 into the peaceful one; rows 7 and 8 keep the fightable values.
    rows.SetField(9, 15, 0);
    // The order matches the numbers of Case::target. The NPCs stand 100, 600 and 50 pixels from
    // the caster, and all are placed for every case, so the cases differ only in set-up, spell and
    // click.
    TObject* targets[] = {nullptr, &AddNpc(7, kAt + 100, kAt), &AddNpc(8, kAt + 600, kAt), &w.role,
                          &AddNpc(9, kAt, kAt + 50)};
    c.setUp(w.role);
    CastOn(c.spell, targets[c.target]);
    EXPECT_EQ(w.link.Take(), c.sent) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
    // An accepted start must leave the lock set and the clicked object stored for the impact.
    // Spell 43 is left out because it is sent at once around the caster, without a picked target.
    if (!c.sent.empty() && c.spell != 43) {
      EXPECT_EQ(w.role.ActionLock[2], 1) << c.what;
      EXPECT_EQ(w.role.SpellTargetMan, targets[c.target]) << c.what;
    }
  }
}

TEST_F(SpellCastTest, UnknownItemSetsNoSpellAndTheCursorArmsOnceASecond) {
  // The item id is remembered even though it names no spell, but SpellNo stays 0 and the cursor is
  // not armed.
  w.role.StartSpell(30000);
  EXPECT_EQ(w.role.SpellNo, 0);
  EXPECT_EQ(w.role.SpellItemId, 30000);
  EXPECT_FALSE(cursor.PickArmed);
  EXPECT_EQ(Shown(), "");

  w.role.StartSpell(30601);
  EXPECT_TRUE(cursor.PickArmed);
  EXPECT_EQ(cursor.Shape, 29);
  cursor.PickArmed = false;
  // Exactly 1,000 ms is still too soon and 1,001 ms is enough. The press refused here does not
  // restart the wait, or the one a millisecond later would fail too.
  w.clock.Advance(1000);  // not more than a second: nothing
  w.role.StartSpell(30601);
  EXPECT_FALSE(cursor.PickArmed);
  w.clock.Advance(1);
  w.role.StartSpell(30601);
  EXPECT_TRUE(cursor.PickArmed);
}

TEST_F(SpellCastTest, TheImpactSendsTheRequestForTheTargetsKind) {
  // Setting the spell and target directly skips the shortcut, its gates and the click, so only the
  // choice of request is tested.
  w.role.SpellNo = 101;
  Tcs_Npc& npc = AddNpc(7, kAt + 100, kAt + 20);
  w.role.SpellTargetMan = &npc;
  w.role.SendCastOnTarget();
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{
                               CastHead(50, 1) + CastWord(7) + CastWord(kAt + 100) + CastWord(kAt + 20),
                               CastHead(53, 2) + CastWord(7) + CastWord(kAt + 100) + CastWord(kAt + 20) + CastWord(101)}));
  // With the charm worn the NPC's point takes the area form, except on maps 5211 and 5213.
  w.role.Equipment[10].ItemId = 32305;
  // The target is still stored after the first send, so the same cast can be repeated with other
  // equipment.
  w.role.SendCastOnTarget();
  // After the point come a count of men, here 0, and a count of NPCs, here 1, followed by the
  // NPC's key. The zero is added as a char because a "\0" literal would append nothing.
  const std::string area = CastHead(53, 5) + CastWord(101) + CastWord(kAt + 100) + CastWord(kAt + 20) + '\0';
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{CastHead(50, 1) + CastWord(7) + CastWord(kAt + 100) +
                                                         CastWord(kAt + 20),
                                                     area + '\x01' + CastWord(7)}));
  w.role.MapNo = 5213;
  w.role.SendCastOnTarget();
  EXPECT_EQ(w.link.Take().back(), CastHead(53, 2) + CastWord(7) + CastWord(kAt + 100) + CastWord(kAt + 20) + CastWord(101));

  // A helpful spell on oneself; a hostile one sends nothing there.
  w.role.SpellNo = 22;
  w.role.SpellTargetMan = &w.role;
  w.role.SendCastOnTarget();
  // The own number 1 travels as four bytes, low byte first. The explicit length keeps its zero
  // bytes in the string.
  EXPECT_EQ(w.link.TakeOne(), CastHead(53, 1) + std::string("\x01\0\0\0", 4) + CastWord(kAt) + CastWord(kAt) + CastWord(22));
  w.role.SpellNo = 101;
  w.role.SendCastOnTarget();
  EXPECT_TRUE(w.link.Take().empty());

  // A follower by its code.
  Tcs_Suite follower;
  follower.Code = 321;
  follower.X = 40;
  follower.Y = 50;
  w.role.SpellTargetMan = &follower;
  w.role.SendCastOnTarget();
  // A follower gets a single message, without the 50/1 place that precedes a request on an NPC.
  EXPECT_EQ(w.link.TakeOne(), CastHead(53, 12) + CastWord(321) + CastWord(40) + CastWord(50) + CastWord(101));
  // A freed target is forgotten.
  w.role.ForgetObject(&follower);
  // SpellTargetMan is a plain pointer, so an object that goes away must be reported through
  // ForgetObject before the impact; the impact then sends nothing.
  w.role.SendCastOnTarget();
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(SpellCastTest, StatusesAndTheirNotices) {
  w.role.ConfirmedPos = {500, 600};
  w.role.ShortcutRefresh = 0;
  w.role.SetSpellStatus(25);
  EXPECT_EQ(w.role.StatusFlag[1], 1);
  EXPECT_EQ(w.role.StatusStamp[1], w.clock.Milliseconds());
  EXPECT_EQ(w.role.ShortcutRefresh, 1);
  // The mover is put on ConfirmedPos, not on the role's PosX and PosY, which are still 1000.
  EXPECT_EQ(mover.GetPos(), (TPathPoint{500, 600}));
  w.role.SetSpellStatus(45);
  EXPECT_EQ(w.role.StatusFlag[3], 1);
  w.role.ClearSpellStatus(25);
  EXPECT_EQ(w.role.StatusFlag[1], 0);
  EXPECT_EQ(w.role.StatusStamp[1], 0u);
  // Any spell's end is told; a number that names no spell tells nothing.
  w.role.ClearSpellStatus(101);
  // Spell 101 was never set as a status here and its end is still told, while 0 adds no text.
  w.role.ClearSpellStatus(0);
  const std::string ends = "\xB8\xD1\xB0\xA3";
  EXPECT_EQ(Shown(), w.role.Spells[25].Name + ends + "|" + w.role.Spells[101].Name + ends);

  // Some literals are split, as in "\xA7" "A", because a hex escape takes in every hex digit after
  // it and would swallow the letter.
  struct Notice {
    int code;
    std::string text;
  } notices[] = {
      {25, "\xA7" "A\xA4\xA4\xA4" "F" + SpellName(25)},
      {26, "\xA7" "A\xA4\xA4\xA4" "F" + SpellName(26)},
      {27, "\xA4\xA4\xA8\xB8\xAA\xAC\xBA" "A\xB8\xD1\xB0\xA3"},
      {30, "\xAA\xAB\xB2z\xA8\xBE\xBFm\xA4O\xA4W\xAA@!!"},
      {31, "\xB3N\xAAk\xA8\xBE\xBFm\xA4O\xA4W\xAA@!"},
      {43, "\xAA\xAB\xB2z\xA7\xF0\xC0\xBB\xA4O\xA4W\xAA@!!"},
      {36, "\xBB\xB2\xA7U\xA9\xCA\xB3N\xAAk\xA5\xA2\xAE\xC4"},
      {37, ""},
      {24, ""},
  };
  for (const Notice& n : notices) {
    w.role.ShowStatusNotice(n.code);
    EXPECT_EQ(Shown(), n.text) << n.code;
  }
}

TEST_F(SpellCastTest, AreaTargetsArePickedAroundThePoint) {
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  sets.SetByte(Tcs_GameSets::kAssistRange, 8);   // help everybody
  sets.SetByte(Tcs_GameSets::kAttackRange, 16);  // avoid nobody
  // Man 3 at 99 pixels is just inside the radius and man 4 at 100 just outside. Man 300 is near
  // but staff, and man 6 is near but marked dead below.
  struct ManAt {
    std::uint32_t number;
    std::int32_t dx, dy;
  } men[] = {{2, 50, 0}, {3, 0, 99}, {4, 100, 0}, {300, 10, 0}, {6, -10, 0}};
  for (const ManAt& m : men) {
    Tcs_Man& man = *w.men.GetMan(w.men.AddMan(m.number));
    man.X = kAt + m.dx;
    man.Y = kAt + m.dy;
  }
  w.men.ManById(6)->State = Tcs_Role::kStateDead;
  AddNpc(7, kAt + 20, kAt);
  AddNpc(8, kAt, kAt + 150);
  // Men are listed by four-byte numbers, NPCs by two-byte keys. The length is given because small
  // numbers contain zero bytes.
  const auto number = [](std::uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
  const std::string point = CastWord(kAt) + CastWord(kAt);
  // The place of a struck NPC goes out ahead of the area request, so cases that take no NPC expect
  // no such message.
  const std::string npc7 = CastHead(50, 1) + CastWord(7) + CastWord(kAt + 20) + CastWord(kAt);
  // With players open, men 2 and 3 leave one of three places, which NPC 7 fills. NPC 8, at 150
  // pixels, is outside the radius even where places stay free.
  struct Case {
    const char* what;
    TMapNumber map;
    int spell;
    std::uint16_t charm;  // worn in position 9
    std::vector<std::string> sent;
  } cases[] = {
      // Where players may not be attacked the healing charm still takes men: the own character
      // first, then the men within 100 pixels (100 itself is outside), three at most.
      {"healing with the charm, players protected", 5001, 22, 32306,
       {CastHead(53, 5) + CastWord(22) + point + '\x03' + number(1) + number(2) + number(3) + '\0'}},
      {"hostile with the charm, players protected", 5001, 1, 32302,
       {npc7, CastHead(53, 5) + CastWord(1) + point + '\0' + '\x01' + CastWord(7)}},
      // Where players may be attacked: no own character, no staff and no dead man; the NPCs fill
      // what the men leave of the three.
      {"hostile with the charm, players open", kCastMap, 1, 32302,
       {npc7, CastHead(53, 5) + CastWord(1) + point + '\x02' + number(2) + number(3) + '\x01' + CastWord(7)}},
      // Without the charm the radius is 0: nobody but what stands on the point.
      {"hostile without the charm", kCastMap, 1, 0, {CastHead(53, 5) + CastWord(1) + point + std::string(2, '\0')}},
  };
  for (const Case& c : cases) {
    w.role.MapNo = c.map;
    w.role.Equipment[9].ItemId = c.charm;
    w.role.CastAreaSpell(c.spell, kAt, kAt);
    EXPECT_EQ(w.link.Take(), c.sent) << c.what;
  }
}

TEST_F(SpellCastTest, TheOwnCastEffectSendsTheSpellAtItsEnd) {
  Tcs_FreshManager effects;
  test::ScopedGlobal<Tcs_FreshManager> effectsScope{g_FreshManager, &effects};
  Tcs_Npc& npc = AddNpc(7, kAt + 100, kAt);
  w.role.SpellNo = 101;
  w.role.SpellTargetMan = &npc;
  // Lock and stamp are set as if a cast were under way, so that their release can be seen at the
  // end.
  w.role.ActionLock[2] = 1;
  w.role.SpellLockStamp = 5;
  effects.StartEffect(41017, w.men.GetOwnMan(), nullptr, 2, 8, 0, 0, 130, 0, 500, 1);
  w.link.Take();
  // One millisecond past the 500 given to StartEffect; the request goes out from the Update that
  // follows.
  w.clock.Advance(501);
  effects.Update();
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{
                               CastHead(50, 1) + CastWord(7) + CastWord(kAt + 100) + CastWord(kAt),
                               CastHead(53, 2) + CastWord(7) + CastWord(kAt + 100) + CastWord(kAt) + CastWord(101)}));
  EXPECT_EQ(w.role.ActionLock[2], 0);
  EXPECT_EQ(w.role.SpellLockStamp, 0u);
}

TEST_F(SpellCastTest, SpellLookUpAndHuntKey) {
  // Items 30501 to 30696 map to spells 1 to 196, and the ids just outside that range give 0, the
  // value for no spell.
  EXPECT_EQ(Spell_FindByItemId(30501), 1);
  EXPECT_EQ(Spell_FindByItemId(30696), 196);
  EXPECT_EQ(Spell_FindByItemId(30500), 0);
  EXPECT_EQ(Spell_FindByItemId(30697), 0);
  EXPECT_EQ(Spell_FindByItemId(-1), 0);
  // The question also records the key: the first 12 is new, the second matches it, and 13 differs.
  EXPECT_FALSE(w.role.IsSameHuntKey(12));
  EXPECT_TRUE(w.role.IsSameHuntKey(12));
  EXPECT_FALSE(w.role.IsSameHuntKey(13));
}

TEST_F(SpellCastTest, TeamMemberAwayFromTheMap) {
  Tse_TeamMember member;
  member.Number = 55;
  w.role.SpellNo = 22;
  EXPECT_FALSE(w.role.CanCastOn(&member));
  // 隊員須在同場景才能對他使用術法
  EXPECT_EQ(Shown(), "\xB6\xA4\xAD\xFB\xB6\xB7\xA6" "b\xA6P\xB3\xF5\xB4\xBA\xA4~\xAF\xE0\xB9\xEF\xA5L\xA8\xCF\xA5\xCE\xB3N\xAAk@2000");
  // A hostile spell on a player where players may not be attacked is refused before any other test.
  w.role.MapNo = 5001;
  // The same member now gets the text about the place instead of the one about the missing member,
  // which shows the order of the two tests.
  w.role.SpellNo = 101;
  EXPECT_FALSE(w.role.CanCastOn(&member));
  EXPECT_EQ(Shown(), "\xA6\xB9\xA6" "a\xB5L\xAAk\xA7\xF0\xC0\xBB\xAA\xB1\xAE" "a@2000");
}

}  // namespace
}  // namespace qel
