/*
 * Exercises the team commands, the team panel and the player menu without a server or a window.
 * The fixture points the global UI and team pointers at its own objects, so a command called on
 * the role acts on them, and its effect is read back from the link, the prompt lines, the message
 * box or the cursor. Reading the link drains it, so each check covers what was sent since the
 * previous one. Later steps in a test often build on the team, cursor and role state left by
 * earlier steps, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nation/country_form.h"
#include "nation/man_dbclick_form.h"
#include "gamebase/skin.h"
#include "panels/running_form.h"
#include "panels/skin_reload.h"
#include "support/headless_ui.h"
#include "support/prompt_lines.h"
#include "ui/anim_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/short_msg_form.h"
#include "gamebase/game_sets.h"
#include "world/man_own.h"
#include "world/team.h"
#include "world/team_hooks.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

// Lowest byte first, as player numbers stand in the messages: 2000 (0x7D0) becomes D0 07 00 00.
std::string Long32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// The fixture adds a man for the first two numbers only; kAnnNo has none and serves as a player
// who is not present.
constexpr std::uint32_t kSelfNo = 1000, kBoNo = 2000, kAnnNo = 3000;

// What the hooks of the chat bar and the player-action window were asked.
std::vector<std::string> g_teamHookCalls;

class TeamTest : public ::testing::Test {
 protected:
  // The replacement hooks capture nothing and write to the global g_teamHookCalls, so it is
  // emptied here for each test. The last Take drops whatever the setup itself put on the link.
  TeamTest() {
    w.role.CharNo = kSelfNo;
    w.role.Alignment = 4;
    own = w.men.GetMan(w.men.AddMan(kSelfNo));
    bo = w.men.GetMan(w.men.AddMan(kBoNo));
    bo->Name = "Bo";
    // Matches the own Alignment of 4, a pair that recruiting accepts.
    bo->NameClass = 4;
    saved = g_TeamHooks;
    g_TeamHooks.WhisperTo = [](std::uint32_t n, const std::string& name) {
      g_teamHookCalls.push_back("whisper " + std::to_string(n) + " " + name);
    };
    g_TeamHooks.OpenPlayerMenu = [](std::uint32_t n) { g_teamHookCalls.push_back("menu " + std::to_string(n)); };
    g_teamHookCalls.clear();
    w.link.Take();
  }
  // The hooks are global, so the replacements would otherwise stay in force for later tests.
  ~TeamTest() override { g_TeamHooks = saved; }

  // Leads a team of the own character and Bo, or joins Bo's.
  void MakeTeam(std::int32_t leader) {
    // The own character is at Members[0] and Bo at Members[1] whoever leads; the expel picks
    // depend on that. The leader's number need not belong to a listed member.
    team.ClearMembers();
    team.LeaderNo = leader;
    team.AddMember(static_cast<std::int32_t>(kSelfNo), 10);
    team.AddMember(static_cast<std::int32_t>(kBoNo), 12);
  }
  // Reading the caption also empties it, so an old refusal cannot satisfy the next check.
  std::string Box() {
    std::string text = box.Caption;
    box.Caption.clear();
    return text;
  }

  test::WorldScope w;
  Tcs_Man* own = nullptr;
  Tcs_Man* bo = nullptr;
  TSe_Team team;
  // Each scope is declared after the object it points to. Members are destroyed in reverse order,
  // so the scope ends while its object still exists; keep these pairs in this order.
  test::ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  Twb_OKCancelForm ask;
  test::ScopedGlobal<Twb_OKCancelForm> askScope{g_OKCancelForm, &ask};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  TTeamHooks saved;
};

TEST_F(TeamTest, MouseOnAManByCursorTargetAndOwnState) {
  struct Case {
    int cursor;
    bool onOwn;
    std::uint8_t rideShare;
    std::vector<std::string> hooks;  // after a press and a double click
    bool notice;
  } cases[] = {
      {0, false, 0, {"whisper 2000 Bo", "menu 2000"}, false},
      {0, true, 0, {"menu " + std::to_string(kSelfNo)}, false},  // the own man: no whisper, the menu
      {2, false, 2, {}, true},  // a passenger may not attack
      {99, false, 2, {}, true},
      {2, false, 0, {}, false},  // an attack, never the menu
  };
  for (const Case& c : cases) {
    g_teamHookCalls.clear();
    notice.Lines.clear();
    cursor.Shape = c.cursor;
    w.role.RideShareRole = c.rideShare;
    Tcs_Man* man = c.onOwn ? own : bo;
    // One press and one double click run per case, and the hook list is compared in order: for Bo
    // under cursor 0 the whisper comes from the press and the menu from the double click.
    man->OnClick(0, 0, 0);
    man->OnDoubleClick();
    EXPECT_EQ(g_teamHookCalls, c.hooks) << c.cursor << " " << c.onOwn;
    EXPECT_EQ(!notice.Lines.empty(), c.notice) << c.cursor;
  }
  // The man who carries the own character lets it off on a click; anyone else does nothing.
  w.link.Take();
  bo->RideShareRole = 1;
  bo->RideSharePartner = static_cast<std::int32_t>(kAnnNo);
  bo->OnRideShareClick();
  bo->RideSharePartner = static_cast<std::int32_t>(kSelfNo);
  bo->OnRideShareClick();
  // A single message for two clicks shows that the first, with Ann as the partner, sent nothing.
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({23, 3, 3})});
}

TEST_F(TeamTest, CommandsCheckTheOwnTeamBeforeSending) {
  // Without a team.
  w.role.CreateTeam();
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({17, 1})});
  for (auto command : {&Tcs_Role::DismissTeam, &Tcs_Role::LeaveTeam}) {
    (w.role.*command)();
    // The literal is split before the A because a hex escape takes in all hex digits that follow;
    // unsplit, the A would become part of the escape.
    EXPECT_EQ(Box(), "\xA5\xBC\xA6\xA8\xA5\xDF\xB6\xA4\xA5\xEE\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAB\xFC\xA5O!");
  }
  w.role.Recruit();
  EXPECT_EQ(Box(), "\xA5\xBC\xA6\xA8\xA5\xDF\xB6\xA4\xA5\xEE\xA1" "A\xB5L\xAAk\xA5l\xB6\xD2\xB6\xA4\xAD\xFB!");
  // A member who does not lead.
  MakeTeam(static_cast<std::int32_t>(kBoNo));
  w.role.CreateTeam();
  EXPECT_EQ(Box(), "\xA4w\xA6\xB3\xB6\xA4\xA5\xEE!\xB5L\xAAk\xA6" "A\xAB\xD8\xA5\xDF");
  w.role.DismissTeam();
  EXPECT_EQ(Box(), "\xA7" "A\xA4\xA3\xACO\xB6\xA4\xAA\xF8\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAB\xFC\xA5O!");
  // A refused expel must not start a pick, hence the check that the cursor is still 0.
  w.role.Expel();
  EXPECT_EQ(test::TakePromptLines(running).size(), 1u);
  EXPECT_EQ(cursor.Shape, 0);
  w.role.LeaveTeam();
  running.YesClick();
  // Nothing has drained the link since the founding message, so this one entry also proves that
  // the refused commands above sent nothing.
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({17, 5})});
  // The leader: dissolve after yes; an expel pick on the own portrait sends nothing, on Bo's asks.
  MakeTeam(static_cast<std::int32_t>(kSelfNo));
  w.role.DismissTeam();
  ASSERT_TRUE(ask.OnAnswer);
  ask.OnAnswer(true, 0);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({17, 2})});
  w.role.Expel();
  EXPECT_EQ(cursor.Shape, 25);
  // The own portrait ends the pick with a prompt, so Expel has to be called again before Bo can be
  // picked.
  cursor.FinishTarget(team.Members[0]);
  EXPECT_EQ(test::TakePromptLines(running), std::vector<std::string>{"\xB5L\xAAk\xC5X\xB3v\xB6\xA4\xAA\xF8"});
  w.role.Expel();
  cursor.FinishTarget(team.Members[1]);
  running.YesClick();
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({17, 4}) + Long32(kBoNo)});
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(TeamTest, RecruitPickByAlignmentAndTeam) {
  MakeTeam(static_cast<std::int32_t>(kSelfNo));
  // Leaves the own character leading a team without Bo, so that he can be invited.
  team.RemoveMember(static_cast<std::int32_t>(kBoNo));
  struct Case {
    std::uint8_t own, his, teamNo;
    bool invited;
  } cases[] = {{4, 4, 0, true}, {4, 2, 0, false}, {1, 3, 0, true}, {1, 4, 0, false}, {3, 5, 0, false},
               {5, 3, 0, false}, {5, 4, 0, true}, {9, 1, 0, true}, {4, 2, 7, false}};
  // The own Alignment is weighed against Bo's NameClass: 4 with 4, 1 with 3, 5 with 4 and 9 with 1
  // are accepted, while 3 and 5 refuse each other both ways round.
  for (const Case& c : cases) {
    w.role.Alignment = c.own;
    bo->NameClass = c.his;
    bo->TeamNo = c.teamNo;
    w.role.Recruit();
    cursor.FinishTarget(bo);
    const auto sent = w.link.Take();
    EXPECT_EQ(sent.size(), c.invited ? 1u : 0u) << int(c.own) << " " << int(c.his);
    if (c.invited) {
      EXPECT_EQ(sent[0], Msg({17, 3}) + Long32(kBoNo));
    }
    const auto lines = test::TakePromptLines(running);
    // The outcomes exclude each other: an invitation goes out without a prompt, and a refusal
    // gives one prompt and no message.
    EXPECT_EQ(lines.size(), c.invited ? 0u : 1u);
    // A player in a team is named so even when the alignments clash.
    if (c.teamNo) {
      EXPECT_EQ(lines[0], "\xB8\xD3\xAA\xB1\xAE" "a\xA4w\xA6\xB3\xB6\xA4\xA5\xEE\xA1" "A\xB5L\xAAk\xA5l\xB6\xD2!");
    }
  }
}

TEST_F(TeamTest, AnInvitationIsJoinedOnlyWhileTheInviterIsHere) {
  w.role.AnswerTeamInvite(true, static_cast<std::int32_t>(kBoNo));
  w.role.AnswerTeamInvite(false, static_cast<std::int32_t>(kBoNo));
  // Accepting Ann's invitation goes out as the refusal code 7, not 6, because no man with her
  // number is here; it also accounts for the single prompt line.
  w.role.AnswerTeamInvite(true, static_cast<std::int32_t>(kAnnNo));
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({17, 6}) + Long32(kBoNo), Msg({17, 7}) + Long32(kBoNo),
                                                     Msg({17, 7}) + Long32(kAnnNo)}));
  EXPECT_EQ(test::TakePromptLines(running), std::vector<std::string>{"\xA6\xB9\xA4H\xA4\xA3\xA6" "b\xA6P\xB3\xF5\xB4\xBA\xA4" "F"});
}

TEST_F(TeamTest, AProposalAsksOnlyForAPartnerOfTheOtherOccupations) {
  const auto pick = [&](TObject* picked) {
    // Cleared before each pick so that a callback left by an earlier question is not taken for a
    // new one.
    ask.OnAnswer = nullptr;
    cursor.SetShape(28);
    cursor.BeginTargeting([](TObject* p) { g_Role->ProposePick(p); });
    cursor.FinishTarget(picked);
    EXPECT_EQ(cursor.Shape, 0);
  };
  pick(nullptr);
  EXPECT_EQ(test::TakePromptLines(running).size(), 1u);
  for (std::uint8_t occupation : {1, 3, 5}) {
    bo->LookUnits = occupation;
    pick(bo);
    EXPECT_FALSE(ask.OnAnswer) << int(occupation);
  }
  for (bool yes : {false, true}) {
    bo->LookUnits = 4;
    pick(bo);
    ASSERT_TRUE(ask.OnAnswer);
    EXPECT_EQ(ask.Question, "\xA7\x41\xBD\x54\xA9\x77\xAD\x6E\xA6\x56<Bo>\xA8\x44\xB1\x42");
    ask.OnAnswer(yes, ask.A);
  }
  // Both answers were given before this read, so the single message belongs to yes and no sends
  // nothing.
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({74, 3, 1}) + Long32(kBoNo)});
}

TEST_F(TeamTest, TheCommandPanelRunsTheTeamCommands) {
  Ti_CountryForm panel;
  // Rows of five; below level 5 the investigation and the pet trade are left out.
  w.role.Level = 1;
  panel.LayoutButtons();
  EXPECT_FALSE(panel.ActionButtons[5]->Visible);
  EXPECT_EQ(panel.ActionButtons[6]->Left, 24);
  EXPECT_EQ(panel.ActionButtons[6]->Top, 83);
  EXPECT_EQ(panel.ActionButtons[13]->ClickTag, 322);
  w.role.Level = 5;
  panel.LayoutButtons();
  // With button 5 hidden, button 6 is the sixth one shown and starts the second row at 24. At
  // level 5 button 5 takes that place and button 6 moves one column of 36 to the right, to 60.
  EXPECT_EQ(panel.ActionButtons[6]->Left, 60);
  panel.ActionButtons[0]->OnPress(300);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({17, 1})});
  MakeTeam(static_cast<std::int32_t>(kSelfNo));
  panel.ExecCommand(1);
  EXPECT_EQ(cursor.Shape, 25);
  // Puts the cursor back so that the next check for shape 25 can only be met by command 4.
  cursor.RestoreDefault();
  panel.ExecCommand(3);
  ASSERT_TRUE(ask.OnAnswer);
  ask.OnAnswer(true, 0);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({17, 2})});
  panel.ExecCommand(4);
  EXPECT_EQ(cursor.Shape, 25);
  cursor.RestoreDefault();
  // Leaving is open to the leader too; its question is answered through the running form, whereas
  // command 3 asks through the OK/Cancel form.
  panel.ExecCommand(2);
  running.YesClick();
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({17, 5})});
  // In an alliance war founding and recruiting are refused; on the survival map every team command.
  w.role.AllianceMode = 1;
  for (int k : {0, 1}) {
    panel.ExecCommand(k);
    EXPECT_EQ(test::TakePromptLines(running).size(), 1u) << k;
    EXPECT_EQ(cursor.Shape, 0);
  }
  // Switched off again so that the refusal below comes from the map alone.
  w.role.AllianceMode = 0;
  w.role.MapNo = 5155;
  panel.ExecCommand(3);
  EXPECT_EQ(test::TakePromptLines(running), std::vector<std::string>{"\xA6\xB9\xA5\x5C\xAF\xE0\xB5\x4C\xAE\xC4"});
  EXPECT_FALSE(ask.Visible);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(TeamTest, PanelMembersLayoutAndTexts) {
  for (std::int32_t n = 1; n <= 7; ++n) team.AddMember(n, 1);
  // The seventh player is turned away at the limit of six. Removing number 1 then moves the others
  // up a place and leaves the last slot blank, with number 0 and a look of all ones.
  EXPECT_EQ(team.MemberCount, 6);
  EXPECT_EQ(team.IndexOfMember(7), -1);
  team.RemoveMember(1);
  EXPECT_EQ(team.MemberCount, 5);
  EXPECT_EQ(team.Members[0]->Number, 2);
  EXPECT_EQ(team.Members[5]->Number, 0);
  EXPECT_EQ(team.Members[5]->Look, (std::array<std::uint8_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
  // States: flags 1, 0, 1 and extra 3 give 1, 3 and 13; a number not in the team is skipped.
  std::string states = Msg({2}) + Long32(99) + Msg({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + Long32(2) +
                       Msg({1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3});
  // After the count byte each record takes 15 bytes: a four-byte number, ten flags and the extra
  // byte. The record of the unknown 99 must still be read past, or member 2 would be read from the
  // wrong place.
  team.ApplyMemberStates(states);
  EXPECT_EQ(team.Members[0]->States, (std::array<std::uint8_t, 10>{1, 3, 13, 0, 0, 0, 0, 0, 0, 0}));
  // A short list reads what it has and stops.
  std::string shortList = Msg({5}) + Long32(2);
  team.ApplyMemberStates(shortList);
  // The list announces five records but ends after one number; the missing flags count as 0 and
  // replace the earlier 1.
  EXPECT_EQ(team.Members[0]->States[0], 0);

  team.Left = 500;
  team.SetCollapsed(true, true);
  EXPECT_EQ(team.Width, 23);
  // Collapsing keeps the right edge in place: 500 + 238 - 23 = 715.
  EXPECT_EQ(team.Left, 715);
  team.SetCollapsed(false, true);
  EXPECT_EQ(team.Width, 238);
  EXPECT_EQ(team.Left, 500);
  team.Left = 560;
  team.SetCollapsed(true, true);
  // The same sum from 560 would give 775; the expected 777 puts the right edge of the 23-wide
  // strip at 800 instead.
  EXPECT_EQ(team.Left, 777);

  // Each coordinate is padded on the left to five characters, so the texts keep one length.
  EXPECT_EQ(TSe_Team::PositionText(7, 1530), "    7, 1530");
  EXPECT_EQ(TSe_Team::PositionText(10512, 20480), "10512,20480");
  EXPECT_EQ(TSe_Team::CalendarText(9, 10, 0, 0), " 9\xA4\xEB" "10\xA4\xE9 \xA4l\xAE\xC9 0\xA8\xE8");
  EXPECT_EQ(Tse_TeamMember::HpBarWidth(50, 200), 7);
  // A maximum of 0 gives an empty bar rather than a division by zero.
  EXPECT_EQ(Tse_TeamMember::HpBarWidth(50, 0), 0);
}

TEST(TeamPanel, AStyleChangeLooksTheFrameAndEdgesUpAgain) {
  test::HeadlessUi ui;
  std::vector<test::HeadlessUi::Picture> pictures;
  for (const char* name : {"InfoAndTeamForm", "stick_L", "stick_R"})
    for (const std::string suffix : {"", "__3"}) pictures.push_back({name + suffix, 2, 2, std::vector<std::uint16_t>(4, 1)});
  ui.UsePictures(pictures);
  // Built after the pictures are registered, since its picture ids are already compared before the
  // style changes.
  TSe_Team team;
  test::ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  EXPECT_EQ(team.FramePic, ui.PicId("InfoAndTeamForm"));
  Ui_SkinChoice = 3;
  Panels_ReloadSkin();
  // The style choice is global, so it is put back at once for the tests that follow.
  Ui_SkinChoice = 0;
  EXPECT_EQ(team.FramePic, ui.PicId("InfoAndTeamForm__3"));
  EXPECT_EQ(team.StickLPic, ui.PicId("stick_L__3"));
  EXPECT_EQ(team.StickRPic, ui.PicId("stick_R__3"));
}

TEST_F(TeamTest, PlayerMenuInvitesIntoATeamFoundedOnTheWay) {
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Ti_ManDbclickForm::Open(kBoNo);
  ASSERT_NE(g_ManDbclickForm, nullptr);
  EXPECT_TRUE(g_ManDbclickForm->EntryEnabled(1));
  // Without a team one is founded before the invitation.
  g_ManDbclickForm->DoAction(1);
  // One action sends both messages, the founding first, without waiting for an answer in between.
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({17, 1}), Msg({17, 3}) + Long32(kBoNo)}));
  // In a team led by another the entry is greyed; a dead man gets no menu at all.
  MakeTeam(static_cast<std::int32_t>(kAnnNo));
  Ti_ManDbclickForm::Open(kBoNo);
  EXPECT_FALSE(g_ManDbclickForm->EntryEnabled(1));
  // Closed first so that the null pointer below shows that Open made no menu, not that an old one
  // was left.
  Ti_ManDbclickForm::CloseAndFree();
  bo->State = 16;
  Ti_ManDbclickForm::Open(kBoNo);
  EXPECT_EQ(g_ManDbclickForm, nullptr);
}

TEST_F(TeamTest, AFirstEntryStartsWithTeamInvitationsOn) {
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  const auto saved = ManOwn_IsFirstEntry;
  // Both rounds share one settings object, so false goes first, before the true round has set the
  // two bytes to 1.
  for (bool first : {false, true}) {
    // The plus turns the lambda into a plain function pointer; without it the lambda and nullptr
    // have no common type for the conditional.
    ManOwn_IsFirstEntry = first ? +[] { return true; } : nullptr;
    own.NormalizeSettings();
    EXPECT_EQ(sets.Byte(Tcs_GameSets::kDisplaySwitches + 3), first ? 1 : 0);
    EXPECT_EQ(sets.Byte(SetsLayout::kResetLevel), first ? 1 : 0);
  }
  ManOwn_IsFirstEntry = saved;
}

}  // namespace
}  // namespace qel
