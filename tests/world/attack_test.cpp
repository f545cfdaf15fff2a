#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/event_rows.h"
#include "support/npc_rows.h"
#include "gamebase/assisted_practice.h"
#include "panels/running_form.h"
#include "render/ai_path.h"
#include "render/map_load.h"
#include "render/map_size.h"
#include "render/map_view.h"
#include "render/render_fixture.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "shell/scene_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/world_fixture.h"
#include "world/world_stage.h"

namespace qel {
namespace {

std::string AttackWord(std::int32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }

struct NoticeBox : TShortMsgForm {
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown += text + "|" + std::to_string(durationMs);
  }
  std::string shown;
};


// The NPC rows of the test NPCs: keys 258 and 260 may be fought (category 1), key 259 may not.
class FightableRows {
 public:
  FightableRows() {
    rows_.SetField(258, 15, 1);
    rows_.SetField(260, 15, 1);
  }

 private:
  test::ScopedNpcRows rows_{260};
};

constexpr std::int32_t kAttackOwnX = 16 * 20 + 8, kAttackOwnY = 16 * 20 + 8;
constexpr std::uint16_t kTestBow = 900, kTestArrows = 901, kTestSpear = 902;

class AttackTest : public ::testing::Test {
 public:
  AttackTest() {
    PathSearch_Create();
    w.role.CharNo = 1000;
    w.role.Level = 10;  // past the level-six PK limit
    w.role.Speed = 10;
    w.role.KindClass = 1;  // bare hands: 85 pixels
    w.role.PosX = kAttackOwnX;
    w.role.PosY = kAttackOwnY;
    own = w.men.GetMan(w.men.AddMan(1000));
    own->X = kAttackOwnX;
    own->Y = kAttackOwnY;
    own->CreateMover();
    near = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 258, w.role.MapNo, kAttackOwnX + 60, kAttackOwnY, 0, 0));
    far = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 260, w.role.MapNo, kAttackOwnX + 60, kAttackOwnY, 0, 0));
    tame = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 259, w.role.MapNo, kAttackOwnX + 60, kAttackOwnY, 0, 0));
    man = w.men.GetMan(w.men.AddMan(2000));
    man->X = kAttackOwnX;
    man->Y = kAttackOwnY + 50;
    cursor.Shape = 2;
    mover.SetPos({kAttackOwnX, kAttackOwnY}, 0, 0);
    w.link.Take();
  }

  // Clicks on the target with the cursor; what went out (the current second of a walk cut off).
  std::vector<std::string> Click(TObject* target) {
    handler.UnderMouse = target;
    w.role.AttackClick();
    std::vector<std::string> sent = w.link.Take();
    for (std::string& m : sent)
      if (m[0] == 4) m.pop_back();
    return sent;
  }

  test::GridsScope grids;
  FightableRows rows;
  test::ItemTableScope items{{.id = kTestBow, .classByte = 9}, {.id = kTestArrows, .classByte = 49}, {.id = kTestSpear, .classByte = 12}};
  test::WorldScope w;
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  test::MoverEventsToTable events;
  test::ScopedGlobal<TMapMoverEvents> eventsScope{g_MapMoverEvents, &events};
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  // The NPCs' figures: the own figure turns to them as it strikes.
  CArrayNpc npcMovers;
  test::ScopedGlobal<CArrayNpc> npcMoversScope{g_ArrayNpc, &npcMovers};
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  NoticeBox notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tcs_Man* own = nullptr;
  Tcs_Npc* near = nullptr;
  Tcs_Npc* far = nullptr;
  Tcs_Npc* tame = nullptr;
  Tcs_Man* man = nullptr;
  // The PK rules let the attack on the man go: an event map where he is on the other side.
  void PkAllows() {
    w.role.MapNo = 4504;
    man->EventSide = 1;
  }
  // The targets a case names.
  TObject* manTarget = nullptr;
  TObject* tameTarget = nullptr;
};

// Each case: the own state and the place, the target under the mouse and the cursor, and then
// either the requests that go out or the refusal shown (prompt line or timed notice).
TEST_F(AttackTest, GatesDecideBetweenTheRequestsAndARefusal) {
  const std::string ownStep = std::string("\x04\x02", 2) + AttackWord(kAttackOwnX) + AttackWord(kAttackOwnY);
  const std::string npcAction = test::Msg({50, 1, 2, 1}) + AttackWord(kAttackOwnX + 60) + AttackWord(kAttackOwnY);
  const std::string npcAttack = test::Msg({6, 2, 2, 1});
  // "無效的攻擊動作", "乖唷！不可攻擊別的玩家", "該Npc不可被攻擊"
  const std::string invalid = "\xB5L\xAE\xC4\xAA\xBA\xA7\xF0\xC0\xBB\xB0\xCA\xA7@";
  const std::string noPlayers = "\xA8\xC4\xAD\xF2\xA1I\xA4\xA3\xA5i\xA7\xF0\xC0\xBB\xA7O\xAA\xBA\xAA\xB1\xAE" "a";
  const std::string notFightable = "\xB8\xD3Npc\xA4\xA3\xA5i\xB3Q\xA7\xF0\xC0\xBB";
  struct Case {
    const char* what;
    std::function<void(AttackTest&)> setup;
    TObject* AttackTest::*target;
    std::vector<std::string> sent;  // each compared over its own length
    std::string prompt;
    std::string notice;
  } cases[] = {
      {"on foot, attack cursor, NPC in reach", {}, nullptr, {ownStep, npcAction, npcAttack}, "", ""},
      {"war-steed cursor on foot", [](AttackTest& t) { t.cursor.Shape = 99; }, nullptr, {}, noPlayers, ""},
      {"attack cursor riding the war steed", [](AttackTest& t) { t.own->RideKind = 3; }, nullptr, {}, invalid, ""},
      {"a normal cursor", [](AttackTest& t) { t.cursor.Shape = 0; }, nullptr, {}, invalid, ""},
      {"the attack animation still runs", [](AttackTest& t) { t.w.role.ActionLock[1] = 1; }, nullptr, {}, "", ""},
      {"the spell lock does not block", [](AttackTest& t) { t.w.role.ActionLock[2] = 1; }, nullptr,
       {ownStep, npcAction, npcAttack}, "", ""},
      {"dead", [](AttackTest& t) { t.w.role.State = 16; }, nullptr, {}, "", ""},
      {"cursed", [](AttackTest& t) { t.w.role.StatusFlag[1] = 1; }, nullptr, {}, "", ""},
      {"a staff character", [](AttackTest& t) { t.w.role.CharNo = 80; }, nullptr, {}, "", ""},
      {"NPCs are safe here", [](AttackTest& t) { t.scene.SetSceneFromMap(5101); }, nullptr, {}, "",
       "\xA6\xB9\xA6" "a\xB5L\xAAk\xA7\xF0\xC0\xBB|1000"},
      {"players are safe here", [](AttackTest& t) { t.w.role.MapNo = 5101; }, &AttackTest::manTarget, {}, "",
       "\xA6\xB9\xA6" "a\xB5L\xAAk\xA7\xF0\xC0\xBB\xAA\xB1\xAE" "a|1000"},
      {"on a horse with a shield up",
       [](AttackTest& t) {
         t.w.role.Riding = 1;
         t.w.role.ShieldEnd = 5;
       },
       nullptr, {}, "\xC5@\xAC\xDE\xA8\xCF\xA5\xCE\xA4\xA4\xB5L\xAAk\xA7\xF0\xC0\xBB", ""},
      {"on a horse without a weapon", [](AttackTest& t) { t.w.role.Riding = 1; }, nullptr, {}, "",
       "\xB5L\xAEy\xC3M\xAAZ\xBE\xB9\xB5L\xAAk\xA7\xF0\xC0\xBB|1000"},
      {"an NPC that may not be fought", {}, &AttackTest::tameTarget, {}, notFightable, ""},
      {"a player in reach", [](AttackTest& t) { t.PkAllows(); }, &AttackTest::manTarget,
       {ownStep, std::string("\x06\x01", 2) + AttackWord(2000) + AttackWord(0)}, "", ""},
      {"the NPC attacked last: walk up, attack on arrival",
       [](AttackTest& t) { t.w.role.AutoHuntKey = 258; }, nullptr, {test::Msg({4, 1})}, "", ""},
      {"a bow without arrows", [](AttackTest& t) { t.w.role.Equipment[8].ItemId = kTestBow; }, nullptr, {}, "",
       "\xA5\xBC\xB8\xCB\xB3\xC6\xBD" "b\xAAK|1000"},
      {"a bow with no arrows left",
       [](AttackTest& t) {
         t.w.role.Equipment[8].ItemId = kTestBow;
         t.w.role.Equipment[7].ItemId = kTestArrows;
       },
       nullptr, {}, "", "\xBD" "b\xAAK\xA4\xA3\xA8\xAC|1000"},
      {"a bow with arrows",
       [](AttackTest& t) {
         t.w.role.Equipment[8].ItemId = kTestBow;
         t.w.role.Equipment[7] = {kTestArrows, 0, 20, 0};
       },
       nullptr, {npcAction, test::Msg({52, 2, 2, 1}) + AttackWord(kAttackOwnX + 60) + AttackWord(kAttackOwnY)}, "", ""},
      {"a thrown spear at a player out of range",
       [](AttackTest& t) {
         t.PkAllows();
         t.w.role.Equipment[8].ItemId = kTestSpear;
         t.man->Y = kAttackOwnY + 300;
       },
       &AttackTest::manTarget, {}, "\xA5\xD8\xBC\xD0\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7\xB5L\xAAk\xA7\xF0\xC0\xBB", ""},
  };
  for (const Case& c : cases) {
    AttackTest& t = *this;
    // A fresh own state for every case.
    w.role.ActionLock = {};
    w.role.StatusFlag = {};
    w.role.State = 0;
    w.role.CharNo = 1000;
    w.role.Level = 10;  // past the level-six PK limit
    w.role.MapNo = 0;
    w.role.Riding = 0;
    w.role.ShieldEnd = 0;
    w.role.AutoHuntKey = -1;
    w.role.Equipment = {};
    w.role.PendingAttack.Target = nullptr;
    own->RideKind = 0;
    man->Y = kAttackOwnY + 50;
    man->NameClass = 1;  // no good-player warning before the attack
    scene.SetSceneFromMap(0);
    scene.SceneType = 0;
    cursor.Shape = 2;
    mover.SetPos({kAttackOwnX, kAttackOwnY}, 0, 0);
    mover.SetAction(0);
    running.Lines.clear();
    notice.shown.clear();
    manTarget = man;
    tameTarget = tame;
    if (c.setup) c.setup(t);
    const std::vector<std::string> sent = Click(c.target ? this->*c.target : near);
    ASSERT_EQ(sent.size(), c.sent.size()) << c.what;
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].substr(0, c.sent[i].size()), c.sent[i]) << c.what;
    std::string prompt;
    for (const TPromptLine& l : running.Lines) prompt += l.Text;
    EXPECT_EQ(prompt, c.prompt) << c.what;
    EXPECT_EQ(notice.shown, c.notice) << c.what;
  }
}

// The NPC hunted last: standing on its cell (no step to walk up) the attack goes out at once
// instead of waiting for an arrival that never comes; and once that NPC has left the world, the NPC
// that comes back under its key is a new fight, attacked at once in reach.
TEST_F(AttackTest, TheNpcHuntedLastIsAttackedWithoutAWalkOrAfterItCameBack) {
  const auto attacked = [](const std::vector<std::string>& sent) {
    return sent.size() == 3 && sent[0].starts_with(test::Msg({4, 2})) && sent[1].starts_with(test::Msg({50, 1, 2, 1})) &&
           sent[2].starts_with(test::Msg({6, 2, 2, 1}));
  };
  w.role.AutoHuntKey = 258;
  near->X = kAttackOwnX + 4;
  EXPECT_TRUE(attacked(Click(near)));
  EXPECT_EQ(w.role.PendingAttack.Target, nullptr);
  near->X = kAttackOwnX + 60;
  w.role.ForgetObject(near);
  EXPECT_EQ(w.role.AutoHuntKey, -1);
  EXPECT_TRUE(attacked(Click(near)));
  EXPECT_EQ(w.role.AutoHuntKey, 258);
}

// The NPC just attacked is remembered, so a second click on it in reach takes the approach
// path; once the own figure stands or walks anew it is forgotten.
TEST_F(AttackTest, TheFigureStandingForgetsTheNpcJustAttacked) {
  World_EnterGame();
  near->X = kAttackOwnX + 4;
  Click(near);
  EXPECT_EQ(w.role.AutoHuntKey, 258);
  mover.Key = static_cast<std::int32_t>(w.role.CharNo);
  mover.SetAction(2);  // striking keeps it
  EXPECT_EQ(w.role.AutoHuntKey, 258);
  mover.SetAction(0);
  EXPECT_EQ(w.role.AutoHuntKey, -1);
  World_LeaveGame();
}

TEST_F(AttackTest, AnAttackOutOfReachWalksThenAttacksOnArrival) {
  far->X = kAttackOwnX + 16 * 12;
  EXPECT_TRUE(Click(far).front().starts_with(test::Msg({4, 1})));
  EXPECT_EQ(w.role.PendingAttack.Target, far);
  // The walk goes on frame by frame; the attack leaves when the own character stands in reach.
  std::vector<std::string> sent;
  for (int i = 0; i < 3000 && w.role.PendingAttack.Target; ++i) {
    w.men.UpdateAll();
    const TPathPoint p = mover.GetPos();
    w.role.PosX = p.x;
    w.role.PosY = p.y;
    mover.Tick();
    for (std::string& m : w.link.Take()) sent.push_back(m);
  }
  EXPECT_EQ(w.role.PendingAttack.Target, nullptr);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], test::Msg({50, 1, 4, 1}) + AttackWord(far->X) + AttackWord(far->Y));
  EXPECT_EQ(sent.back().substr(0, 4), test::Msg({6, 2, 4, 1}));
  EXPECT_EQ(w.role.CurrentTarget, far);
  EXPECT_LE((w.role.PosX - far->X) * (w.role.PosX - far->X), 85 * 85);
}

TEST_F(AttackTest, MovingIsRefusedWithItsReason) {
  // "休息中，無法行走" stays 5 seconds; the dead say nothing.
  w.role.WorkMode = 2;
  EXPECT_FALSE(w.role.CanMove());
  EXPECT_EQ(notice.shown, "\xA5\xF0\xAE\xA7\xA4\xA4\xA1" "A\xB5L\xAAk\xA6\xE6\xA8\xAB|5000");
  notice.shown.clear();
  w.role.State = 16;
  EXPECT_FALSE(w.role.CanMove());
  EXPECT_EQ(notice.shown, "");
}

// The own character's per-frame update: timed states end exactly on time.
TEST_F(AttackTest, TimedStatesEndOnTime) {
  struct Case {
    const char* what;
    std::uint32_t ago;
    bool ended;
  } cases[] = {{"spell lock 4,999 ms", 4999, false}, {"spell lock 5,000 ms", 5000, true}};
  for (const Case& c : cases) {
    w.role.ActionLock[2] = 1;
    w.role.SpellLockStamp = GameClock::Now() - c.ago;
    w.role.Update();
    EXPECT_EQ(w.role.ActionLock[2] == 0, c.ended) << c.what;
  }
  const Case statuses[] = {{"spell status 119,999 ms", 119999, false}, {"spell status 120,000 ms", 120000, true}};
  for (const Case& c : statuses) {
    w.role.StatusFlag[3] = 1;
    w.role.StatusStamp[3] = GameClock::Now() - c.ago;
    w.role.Update();
    EXPECT_EQ(w.role.StatusFlag[3] == 0, c.ended) << c.what;
  }
  // The shield goes with "護盾消失" once its end time is behind the clock.
  w.role.ShieldEnd = GameClock::Now();
  w.role.Update();
  EXPECT_NE(w.role.ShieldEnd, 0u);
  w.clock.Advance(1);
  w.role.Update();
  EXPECT_EQ(w.role.ShieldEnd, 0u);
  ASSERT_EQ(running.Lines.size(), 1u);
  EXPECT_EQ(running.Lines[0].Text, "\xC5@\xAC\xDE\xAE\xF8\xA5\xA2");
}

TEST_F(AttackTest, OnlyTheHandAttackRepeatsWhenBothArePending) {
  far->X = kAttackOwnX + 16 * 20;  // beyond the spear's 250 pixels
  w.role.SetPendingAttack(far, far->X, far->Y);
  w.role.SetPendingTarget(near, near->X, near->Y);
  w.role.Equipment[8].ItemId = kTestSpear;
  w.clock.Advance(500);
  w.role.Update();
  EXPECT_TRUE(w.link.Take().empty());  // the interval has not passed yet
  w.clock.Advance(1);
  w.role.Update();
  const std::vector<std::string> sent = w.link.Take();
  ASSERT_FALSE(sent.empty());
  for (const std::string& m : sent) EXPECT_EQ(m[0], 4) << "only the walk toward the attack's target";
  EXPECT_EQ(w.role.PendingTarget.Target, near);
}

TEST_F(AttackTest, HoldingTheButtonReplansTheWalk) {
  scene.MouseWalk = true;
  handler.MouseX = 700;  // east of the own character
  handler.MouseY = kAttackOwnY - MapView_Origin().y;
  mover.Direction = 2;
  w.role.StartHoldWalk();
  const auto walked = [&] {
    mover.Direction = 2;
    w.role.Update();
    const std::vector<std::string> sent = w.link.Take();
    return !sent.empty() && sent.back()[0] == 4 && sent.back()[1] == 1;
  };
  w.clock.Advance(1999);
  EXPECT_FALSE(walked());  // the same direction: a new plan only every 2,000 ms
  w.clock.Advance(2);
  EXPECT_TRUE(walked());
  handler.MouseY -= 300;  // now north: the turn is seen within 200 ms
  w.clock.Advance(201);
  EXPECT_TRUE(walked());
  w.role.ClearTarget();
  w.clock.Advance(5000);
  EXPECT_FALSE(walked());
}

// The strip under the command panel is no walk target: neither the held button's re-plans nor
// the end of a walk head for it.
TEST_F(AttackTest, HoldingTheButtonOverThePanelStripWalksNowhere) {
  TMapState& map = Map_State();
  struct RestoreMap {
    TMapState state = Map_State();
    TMapSize size = Map_Size();
    ~RestoreMap() {
      Map_State() = state;
      Map_Size() = size;
    }
  } restore;
  // The map's load sizes the strip from its header: from 100 to 190 pixels below the own row.
  Map_FinishSize(static_cast<std::uint16_t>(w.role.MapNo), restore.size.Width, kAttackOwnY + 73);
  ASSERT_EQ(map.PanelHeightSmall, kAttackOwnY + 100);
  ASSERT_EQ(map.PanelHeightLarge, kAttackOwnY + 190);
  // The left button pressed on the ground with the walking cursor, then held.
  cursor.Shape = 0;
  scene.LeftButtonDown(1, kAttackOwnX - MapView_Origin().x, kAttackOwnY - MapView_Origin().y);
  ASSERT_TRUE(scene.MouseWalk);
  w.link.Take();
  handler.MouseX = 700;
  handler.MouseY = kAttackOwnY + 150 - MapView_Origin().y;  // south-east, inside the strip
  mover.Direction = 2;
  w.clock.Advance(2001);
  w.role.Update();
  w.men.ContinueOwnAction();
  EXPECT_TRUE(w.link.Take().empty());
  handler.MouseY -= 100;  // just above the strip
  w.men.ContinueOwnAction();
  const std::vector<std::string> sent = w.link.Take();
  EXPECT_TRUE(!sent.empty() && sent.back()[0] == 4);
}

// Automatic combat: the nearest NPC is attacked; a target whose hit points do not move for 20
// seconds is given up and the next search takes another.
TEST_F(AttackTest, AutomaticCombatAttacksTheNearestAndGivesUpAStuckTarget) {
  AssistedPracticeOn = true;
  AutoCombatState = 0;
  AutoCombatSearchStamp = 0;
  AutoCombatCandidate = -1;
  AutoCombatTargetKey = 0;
  w.role.Update();
  AssistedPracticeOn = false;
  EXPECT_EQ(AutoCombatState, 1);
  EXPECT_EQ(AutoCombatTargetKey, near->Key);
  w.link.Take();

  AssistedPracticeOn = true;
  w.clock.Advance(20001);
  w.role.Update();
  AssistedPracticeOn = false;
  EXPECT_EQ(AutoCombatState, 0);
  EXPECT_EQ(AutoCombatGivenUp.Key, static_cast<std::int32_t>(near->Key));

  // The next search skips it and takes the other.
  far->X = kAttackOwnX + 16 * 40;
  AssistedPracticeOn = true;
  mover.SetAction(0);
  w.clock.Advance(1000);
  w.role.Update();
  AssistedPracticeOn = false;
  EXPECT_EQ(AutoCombatTargetKey, far->Key);
  EXPECT_NE(AutoCombatState, 0);
  AutoCombat_Reset();
  AutoCombatGivenUp = {};
}

// A talk click on a table NPC (kind 2) whose event row says it does not talk (category 4) neither
// walks up to it nor leaves it pending, as for an event NPC.
TEST_F(AttackTest, ANpcWhoseRowSaysItDoesNotTalkIsNotApproachedWhateverItsKind) {
  test::ScopedNpcRows silentRows(260, test::FightableNpcRow());
  silentRows.SetField(250, 15, 4);
  cursor.Shape = 0;
  Tcs_Npc* silent = w.npcs.GetNpc(w.npcs.AddTableNpc(250, 1, kAttackOwnX + 300, kAttackOwnY, w.role.MapNo));
  ASSERT_NE(silent, nullptr);
  ASSERT_EQ(silent->Kind, 2);
  w.link.Take();
  silent->DoLeftClick();
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(handler.PendingContact, nullptr);
}

}  // namespace
}  // namespace qel
