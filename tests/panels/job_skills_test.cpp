// The job skills and spells of the command holder: the own character's checks, the cursor's
// target pick and the exact requests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "net/msg_sender.h"
#include "panels/panel_fixtures.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/cursor.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/now_box.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/own_work.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel::test {
namespace job_skills_cases {

constexpr std::uint32_t kOwn = 7;

// A test sets up role, calls commands.RunCommand, hands a target to Pick where the command armed
// one, and compares Outcome. Guards point the globals at the members, each declared after its
// object so that it goes first on destruction. g_OwnWork is not owned here, so its Special.Kind is
// set to 0 at both ends; otherwise a running effect would reach the next test.
struct JobWorld {
  // Level 120 is above both level limits, 51 and 105, and 500 Sp and Mp are enough for the skills
  // tried, so a case lowers just the value it is about.
  JobWorld() {
    role.CharNo = kOwn;
    role.Kind = 13;
    role.Level = 120;
    role.MapNo = 101;
    role.PosX = 1000;
    role.PosY = 1000;
    role.Sp = 500;
    role.Mp = 500;
    role.Alignment = 4;
    men.AddMan(kOwn);
    g_OwnWork.Special.Kind = 0;
  }
  ~JobWorld() { g_OwnWork.Special.Kind = 0; }
  // Another player on the map at an offset from the own character; listed in the player table
  // unless told otherwise.
  Tcs_Man& Player(std::uint32_t number, int dx, int dy, bool listed = true) {
    // Tests keep the returned reference while adding more players, so they rely on the manager not
    // moving its characters.
    Tcs_Man& man = *men.GetMan(men.AddMan(number));
    man.X = role.PosX + dx;
    man.Y = role.PosY + dy;
    man.SkillMarks.MoralGrade = 4;
    if (listed) players.SetPlayer("P" + std::to_string(number), static_cast<std::int32_t>(number));
    return man;
  }
  // What happened: each message sent in bytes, the prompt lines with their kinds, the notices.
  std::string Outcome() { return TakeOutcome(link, prompt, notice); }
  void Pick(TObject* picked) {
    // A failed ASSERT leaves Pick alone: the target is not handed over, but the calling test goes
    // on.
    ASSERT_TRUE(cursor.PickArmed);
    cursor.FinishTarget(picked);
  }

  HeadlessUi ui;
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tcs_ManManager men;
  ScopedGlobal<Tcs_ManManager> menGuard{g_ManManager, &men};
  Tcs_PlayerManager players;
  ScopedGlobal<Tcs_PlayerManager> playersGuard{g_PlayerManager, &players};
  Tcs_NpcManager npcs;
  ScopedGlobal<Tcs_NpcManager> npcsGuard{g_NpcManager, &npcs};
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  Tk_ShortForm commands;
};

// These are std::string and not char pointers so that the cases can join them: "prompt " +
// kJobNoSp would not compile with two pointers.
const std::string kJobNoSp = "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE\xAFS\xA7\xDE\xA1I";
const std::string kEavesCancelled = "\xC5\xD1\xC5\xA5\xAE\xC4\xAAG\xA8\xFA\xAE\xF8";
const std::string kBoxTooFar = "\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7\xA1" "A\xBD\xD0\xBE" "a\xAA\xF1\xA4@\xC2I";
const std::string kPickPlayer = "\xBD\xD0\xC2I\xBF\xEF\xAA\xB1\xAE" "a";
const std::string kSneakCancelled = "\xBC\xE7\xA6\xE6\xAE\xC4\xAAG\xA8\xFA\xAE\xF8";
const std::string kRequiemKarma = "\xB5\xBD\xB4" "c\xC4\xDD\xA9\xCA\xA4\xA3\xA6X\xB5L\xAAk\xB6W\xB4\xE7";
const std::string kJobTooFar = "\xB6Z\xC2\xF7\xB9L\xBB\xB7";
const std::string kNotAdvanced = "\xA5\xBC\xBE\xC7\xB7|\xB6i\xC2\xBE\xB7~\xAFS\xA7\xDE";
const std::string kNeedLevel51 = "\xAA\xB1\xAE" "a\xB5\xA5\xAF\xC5" "51\xB5\xA5\xAF\xC5\xA5H\xA4W\xA4~\xAF\xE0\xA8\xCF\xA5\xCE";
const std::string kNoHideOffender = "\xAD\xE8\xB0\xB5\xC3" "a\xA8\xC6\xA4\xA3\xAF\xE0\xC1\xF4\xA8\xAD";
const std::string kStealOncePerDay = "\xA4@\xA4\xD1\xA5u\xAF\xE0\xB0\xBD\xC5\xD1\xA4@\xA6\xB8";
const std::string kNoStealFromGood = "\xA4\xA3\xA5i\xA5H\xB0\xBD\xA6n\xA4H\xAA\xBA\xAA" "F\xA6\xE8";
const std::string kHelpNobody = "\xB1z\xAA\xBA\xA8}\xA6n\xB3]\xA9w\xAC\xB0\xA4\xA3\xA8\xF3\xA7U\xA5\xF4\xA6\xF3\xAA\xB1\xAE" "a,\xB3o\xBC\xCB\xB1\xCF\xAA\xBA\xA8\xEC\xA4H\xB4N\xA6\xB3\xB0\xAD\xC5o!!";
const std::string kNoHasteRiding = "\xC3M\xAD\xBC\xAE\xC9\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE\xA5[\xB3t\xB3N";
const std::string kRapidOverHaste = "\xA4w\xA8\xCF\xA5\xCE\xAB\xE6\xB3t\xB5L\xAAk\xA7\xEF\xA6^\xA5[\xB3t";
const std::string kSpMpShort = "SP\xA9MMP\xA4\xA3\xA8\xAC";
const std::string kSpShort = "SP\xA4\xA3\xA8\xAC";
const std::string kMpShort = "MP\xA4\xA3\xA8\xAC";
const std::string kNoRapidFlag = "\xB5L\xAB\xE6\xB3t\xB3N576\xBC\xD0\xB0O";
const std::string kNeedLevel105 = "\xAA\xB1\xAE" "a\xB5\xA5\xAF\xC5" "105\xB5\xA5\xAF\xC5\xA5H\xA4W\xA4~\xAF\xE0\xA8\xCF\xA5\xCE";
const std::string kCannotAct = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";
const std::string kInContest = "\xA4\xF1\xC1\xC9\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";

TEST(JobSkillsTest, SpellsCheckInOrderAndMarkThemselvesBeforeTheRequest) {
  struct Case {
    const char* name;
    int code;
    std::function<void(JobWorld&)> setup;
    std::string outcome;
  };
  auto none = [](JobWorld&) {};
  // Messages are written as decimal bytes: haste is 56, then 2, then 1. For haste Sp 100 is too
  // little while Mp 200 is enough, and with both at 100 the joint line comes. Rapid at level 50
  // without flag 576 gets the flag line, so the flag is tested before the level.
  const std::vector<Case> cases = {
      {"haste", 971, none, "sent 56 2 1;"},
      {"haste while riding", 971, [](JobWorld& w) { w.role.Riding = 1; }, "prompt " + kNoHasteRiding + ";"},
      {"haste over rapid", 971, [](JobWorld& w) { w.role.SkillMarks.MagicStates[4] = 9; }, "prompt " + kRapidOverHaste + ";"},
      {"haste short of SP", 971, [](JobWorld& w) { w.role.Sp = 100; w.role.Mp = 200; }, "prompt " + kSpShort + ";"},
      {"haste short of both", 971, [](JobWorld& w) { w.role.Sp = 100; w.role.Mp = 100; }, "prompt " + kSpMpShort + ";"},
      {"dazzle short of MP", 972, [](JobWorld& w) { w.role.Mp = 99; }, "prompt " + kMpShort + ";"},
      {"dazzle already on is quiet", 972, [](JobWorld& w) { w.role.SkillMarks.MagicStates[2] = 1; }, ""},
      {"avatar", 973, none, "sent 56 2 3;"},
      {"avatar short of SP", 973, [](JobWorld& w) { w.role.Sp = 99; }, "prompt " + kSpShort + ";"},
      {"menu revival while cursed", 974, [](JobWorld& w) { w.role.StatusFlag[1] = 1; }, "notice " + kCannotAct + "@1000;"},
      {"menu revival in a contest", 974, [](JobWorld& w) { w.role.MapNo = 5111; }, "prompt " + kInContest + ";"},
      {"menu revival short of SP", 974, [](JobWorld& w) { w.role.Sp = 49; }, "prompt " + kJobNoSp + ";"},
      {"rapid without its flag below level 105", 976, [](JobWorld& w) { w.role.Level = 50; },
       "prompt " + kNoRapidFlag + ";"},
      {"rapid below level 105", 976, [](JobWorld& w) { w.role.SetFlag(576, true); w.role.Level = 104; },
       "prompt " + kNeedLevel105 + ";"},
      {"rapid", 976, [](JobWorld& w) { w.role.SetFlag(576, true); }, "sent 56 2 4;"},
      {"critical strike below level 105", 977, [](JobWorld& w) { w.role.Level = 104; }, "prompt " + kNeedLevel105 + ";"},
      {"a spell while dead", 973, [](JobWorld& w) { w.role.State = Tcs_Role::kStateDead; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobWorld w;
    c.setup(w);
    w.commands.RunCommand(c.code);
    EXPECT_EQ(w.Outcome(), c.outcome);
  }
  // A spell sent is marked with the next request number, so the server's answer finds it.
  JobWorld w;
  w.role.SkillMarks.RequestCounter = 41;
  w.commands.RunCommand(971);
  // The counter goes from 41 to 42, and the new number is stored at index 1, the place for haste.
  EXPECT_EQ(w.role.SkillMarks.MagicStates[1], 42);
  w.commands.RunCommand(971);
  // Take collects both runs: the second finds the mark set and sends nothing, so one message is
  // right.
  EXPECT_EQ(w.link.Take().size(), 1u);
}

TEST(JobSkillsTest, KarmaRuleRefusesByClassAndLevel) {
  struct Row {
    int ownClass;
    int firstRefused, lastRefused;  // the refused levels of 1..7 form one run (0, 0: none)
  };
  // Class 1 refuses levels 4 to 7 and class 4 just level 1. The requiem and revive cases below
  // rest on this table: Alignment 1 refuses MoralGrade 4, while Alignment 2 lets 4 pass and
  // refuses 5.
  const Row rows[] = {{1, 4, 7}, {2, 5, 7}, {3, 6, 7}, {4, 1, 1}, {5, 1, 2}, {6, 1, 3}, {7, 1, 3}, {0, 0, 0}};
  for (const Row& row : rows)
    for (int v = 1; v <= 7; ++v)
      EXPECT_EQ(KarmaRefuses(row.ownClass, v), v >= row.firstRefused && v <= row.lastRefused && row.firstRefused != 0)
          << "class " << row.ownClass << " level " << v;
}

TEST(JobSkillsTest, SpecialSkillArmsThePickAndTheTargetStepSends) {
  {
    SCOPED_TRACE("eavesdropping in progress ends without a pick");
    JobWorld w;
    w.role.Kind = 13;
    // Kind 2 marks eavesdropping as running, 3 sneaking and 8 hiding. Using the skill again then
    // sends 28 6 with 1, 2 or 3 to end it and needs no pick.
    g_OwnWork.Special.Kind = 2;
    w.commands.RunCommand(701);
    EXPECT_EQ(w.Outcome(), "sent 28 6 1;prompt " + kEavesCancelled + ";");
    EXPECT_EQ(g_OwnWork.Special.Kind, 0);
    EXPECT_FALSE(w.cursor.PickArmed);
  }
  {
    SCOPED_TRACE("lock-picking short of stamina keeps the shape and arms nothing");
    JobWorld w;
    w.role.Kind = 12;
    w.role.Sp = 19;
    w.commands.RunCommand(701);
    EXPECT_EQ(w.Outcome(), "prompt " + kJobNoSp + ";");
    // The shape is changed even though the stamina test fails, so shape 30 does not prove a pick;
    // PickArmed does.
    EXPECT_EQ(w.cursor.Shape, 30);
    EXPECT_FALSE(w.cursor.PickArmed);
  }
  {
    SCOPED_TRACE("eavesdropping asks one point of stamina more than the other skills");
    JobWorld w;
    w.role.Sp = 20;
    w.commands.RunCommand(701);
    EXPECT_EQ(w.Outcome(), "prompt " + kJobNoSp + ";");
    EXPECT_FALSE(w.cursor.PickArmed);
    w.role.Sp = 21;
    w.commands.RunCommand(701);
    EXPECT_TRUE(w.cursor.PickArmed);
  }
  for (int dx : {100, 101}) {
    SCOPED_TRACE("lock-picking a box " + std::to_string(dx) + " pixels away");
    JobWorld w;
    w.role.Kind = 12;
    TB_NowBox box;
    box.X = static_cast<std::uint16_t>(w.role.PosX + dx);
    box.Y = static_cast<std::uint16_t>(w.role.PosY);
    w.commands.RunCommand(701);
    w.Pick(&box);
    EXPECT_EQ(w.cursor.Shape, 0);
    // The map and the box's position follow as two bytes each, low byte first: 101 0 is map 101,
    // 76 4 is 1100 (4 * 256 + 76) and 232 3 is 1000. At 101 pixels nothing is sent and the notice
    // comes.
    EXPECT_EQ(w.Outcome(), dx == 100 ? "sent 55 1 101 0 76 4 232 3;" : "notice " + kBoxTooFar + "@5000;");
  }
  {
    SCOPED_TRACE("eavesdropping on a player, then on nothing");
    JobWorld w;
    w.role.Kind = 23;
    // Four different bytes in the number make their order visible: 4 3 2 1 is low byte first.
    Tcs_Man& other = w.Player(0x01020304, 10, 10);
    w.commands.RunCommand(701);
    EXPECT_EQ(w.cursor.Shape, 5);
    w.Pick(&other);
    EXPECT_EQ(w.Outcome(), "sent 28 2 4 3 2 1;");
    w.commands.RunCommand(701);
    w.Pick(nullptr);
    EXPECT_EQ(w.Outcome(), "prompt " + kPickPlayer + ";");
  }
  {
    SCOPED_TRACE("sneaking runs at once: starts, or ends a running effect");
    JobWorld w;
    w.role.Kind = 14;
    w.commands.RunCommand(701);
    EXPECT_EQ(w.Outcome(), "sent 28 3;");
    g_OwnWork.Special.Kind = 3;
    w.commands.RunCommand(701);
    EXPECT_EQ(w.Outcome(), "sent 28 6 2;prompt " + kSneakCancelled + ";");
    EXPECT_EQ(g_OwnWork.Special.Kind, 0);
  }
  {
    SCOPED_TRACE("requiem: karma, reach");
    JobWorld w;
    w.role.Kind = 15;
    w.role.Alignment = 1;
    // Reach is taken on each axis: 500, -500 is inside although the straight distance is about
    // 707, and 501 is outside. The far player also has grade 4, which Alignment 1 refuses, yet the
    // too-far line comes, so reach is tested before karma. The unlisted player has grade 7 and
    // still gets the request, so the karma rule does not hold for someone who is not in the player
    // table.
    Tcs_Man& good = w.Player(21, 500, -500);
    good.SkillMarks.MoralGrade = 4;
    Tcs_Man& far = w.Player(22, 501, 0);
    Tcs_Man& unlisted = w.Player(23, 0, 0, false);
    unlisted.SkillMarks.MoralGrade = 7;
    w.commands.RunCommand(701);
    w.Pick(&good);
    w.commands.RunCommand(701);
    w.Pick(&far);
    w.commands.RunCommand(701);
    w.Pick(&unlisted);
    // Outcome groups by kind, messages before prompts, so the request stands first although it
    // came from the last pick.
    EXPECT_EQ(w.Outcome(), "sent 28 4 23 0 0 0;prompt " + kRequiemKarma + ";prompt " + kJobTooFar + ";");
  }
  {
    SCOPED_TRACE("insight on a player and on an NPC");
    JobWorld w;
    w.role.Kind = 16;
    Tcs_Man& other = w.Player(30, 0, 0);
    // 258 is 1 * 256 + 2 and goes out as 2 1 0 0. The byte after 28 5 tells the kind of target, 1
    // for a player and 2 for an NPC.
    Tcs_Npc* npc = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 258, w.role.MapNo, 1000, 1000, 0, 0));
    ASSERT_NE(npc, nullptr);
    w.commands.RunCommand(701);
    w.Pick(&other);
    w.commands.RunCommand(701);
    w.Pick(npc);
    EXPECT_EQ(w.Outcome(), "sent 28 5 1 30 0 0 0;sent 28 5 2 2 1 0 0;");
  }
}

TEST(JobSkillsTest, AdvancedSkillChecksThenActsByJob) {
  {
    SCOPED_TRACE("the shared checks in order");
    JobWorld w;
    w.role.Kind = 12;
    // Each step mends one check to reach the next: flag 100, then level 51, then stamina, where 39
    // is too little.
    w.commands.RunCommand(975);
    EXPECT_EQ(w.Outcome(), "prompt " + kNotAdvanced + ";");
    w.role.SetFlag(100, true);
    w.role.Level = 50;
    w.commands.RunCommand(975);
    EXPECT_EQ(w.Outcome(), "prompt " + kNeedLevel51 + ";");
    w.role.Level = 51;
    w.role.Sp = 39;
    w.commands.RunCommand(975);
    EXPECT_EQ(w.Outcome(), "prompt " + kJobNoSp + ";");
  }
  {
    SCOPED_TRACE("stealing: once a day, reach, good players");
    JobWorld w;
    w.role.Kind = 22;
    w.role.SetFlag(100, true);
    Tcs_Man& good = w.Player(40, 200, 200);
    good.SkillMarks.MoralGrade = 5;
    Tcs_Man& offender = w.Player(41, 0, 0);
    // The same grade 5 as the player who is refused, but with Offender set; that alone lets the
    // theft go out.
    offender.SkillMarks.MoralGrade = 5;
    offender.Offender = 1;
    Tcs_Man& far = w.Player(42, 201, 0);
    for (Tcs_Man* target : {&good, &offender, &far}) {
      w.commands.RunCommand(975);
      EXPECT_EQ(w.cursor.Shape, 30);
      w.Pick(target);
    }
    // Pick asserts that the cursor is armed, so the once-a-day rule is tested when the target is
    // picked and not when the command runs.
    w.role.StolenToday = 1;
    w.commands.RunCommand(975);
    w.Pick(&offender);
    EXPECT_EQ(w.Outcome(), "sent 28 8 41 0 0 0;prompt " + kNoStealFromGood + ";prompt " + kJobTooFar + ";prompt " +
                               kStealOncePerDay + ";");
  }
  {
    SCOPED_TRACE("hiding");
    JobWorld w;
    w.role.Kind = 14;
    w.role.SetFlag(100, true);
    w.role.Offender = 1;
    w.commands.RunCommand(975);
    // Offender is still 1, yet the command sends the end of hiding: a running effect is ended
    // before the offender rule is looked at.
    g_OwnWork.Special.Kind = 8;
    w.commands.RunCommand(975);
    g_OwnWork.Special.Kind = 0;
    w.role.Offender = 0;
    w.commands.RunCommand(975);
    EXPECT_EQ(w.Outcome(), "sent 28 6 3;sent 28 10;prompt " + kNoHideOffender + ";");
  }
  {
    SCOPED_TRACE("revive: the dead around who pass the karma rule");
    JobWorld w;
    w.role.Kind = 15;
    w.role.SetFlag(100, true);
    w.role.Alignment = 2;
    for (std::uint32_t n : {50u, 51u, 52u}) w.Player(n, 100, 0).State = Tcs_Role::kStateDead;
    w.men.ManById(51)->SkillMarks.MoralGrade = 5;  // refused
    w.Player(53, 10, 0);                           // alive
    w.Player(54, 700, 0).State = Tcs_Role::kStateDead;  // out of reach
    w.commands.RunCommand(975);
    // There is no pick: the request carries the count 2 and then each number in four bytes. 51
    // falls out by its grade 5, 53 because he is alive, and 54 because he is 700 pixels away.
    EXPECT_EQ(w.Outcome(), "sent 28 9 2 50 0 0 0 52 0 0 0;");
    // With this setting at 16 players 50 and 52 no longer qualify either, and an empty list gives
    // a notice instead of a message with count 0.
    w.sets.SetByte(Tcs_GameSets::kAssistRange, 16);
    w.commands.RunCommand(975);
    EXPECT_EQ(w.Outcome(), "notice " + kHelpNobody + "@3000;");
  }
}

}  // namespace job_skills_cases
}  // namespace qel::test
