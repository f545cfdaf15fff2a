// The own team's commands: create, dismiss, recruit, leave, expel and the answer to an invitation.
// The team panel keeps the team; the server's answers (code 18) change it.
#include "net/msg_sender.h"
#include "ui/cursor.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/team.h"
#include "world/team_hooks.h"

namespace qel {

namespace team_text {
// 已有隊伍!無法再建立
constexpr const char* kHasTeamAlready = "\xA4w\xA6\xB3\xB6\xA4\xA5\xEE!\xB5L\xAAk\xA6" "A\xAB\xD8\xA5\xDF";
// 你確定要解散隊伍?
constexpr const char* kAskDismiss = "\xA7" "A\xBDT\xA9w\xADn\xB8\xD1\xB4\xB2\xB6\xA4\xA5\xEE?";
// 你不是隊長，無法使用此指令!
constexpr const char* kNotLeaderCmd =
    "\xA7" "A\xA4\xA3\xACO\xB6\xA4\xAA\xF8\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAB\xFC\xA5O!";
// 未成立隊伍，無法使用此指令!
constexpr const char* kNoTeamCmd =
    "\xA5\xBC\xA6\xA8\xA5\xDF\xB6\xA4\xA5\xEE\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAB\xFC\xA5O!";
// 你不是隊長，無法召募隊員!
constexpr const char* kNotLeaderRecruit = "\xA7" "A\xA4\xA3\xACO\xB6\xA4\xAA\xF8\xA1" "A\xB5L\xAAk\xA5l\xB6\xD2\xB6\xA4\xAD\xFB!";
// 未成立隊伍，無法召募隊員!
constexpr const char* kNoTeamRecruit = "\xA5\xBC\xA6\xA8\xA5\xDF\xB6\xA4\xA5\xEE\xA1" "A\xB5L\xAAk\xA5l\xB6\xD2\xB6\xA4\xAD\xFB!";
// 你確定要離開隊伍?
constexpr const char* kAskLeave = "\xA7" "A\xBDT\xA9w\xADn\xC2\xF7\xB6}\xB6\xA4\xA5\xEE?";
// 欲召募隊員請點選其他玩家
// "錯誤!!請重新選擇其他玩家", "請與主婚人交談並重新選擇女性角色玩家", "你確定要向<" name ">求婚".
constexpr const char* kPickProposalAgain = "\xBF\xF9\xBB\x7E!!\xBD\xD0\xAD\xAB\xB7\x73\xBF\xEF\xBE\xDC\xA8\xE4\xA5\x4C\xAA\xB1\xAE\x61";
// ProposePick shows this text for an unfit partner and also when the player answers no to its
// question.
constexpr const char* kProposalWrongPartner =
    "\xBD\xD0\xBB\x50\xA5\x44\xB1\x42\xA4\x48\xA5\xE6\xBD\xCD\xA8\xC3\xAD\xAB\xB7\x73\xBF\xEF\xBE\xDC\xA4\x6B"
    "\xA9\xCA\xA8\xA4\xA6\xE2\xAA\xB1\xAE\x61";
constexpr const char* kAskProposeFront = "\xA7\x41\xBD\x54\xA9\x77\xAD\x6E\xA6\x56";
// Begins with the ">" that closes the "<" ProposePick puts before the name, so the two pieces must
// change together.
constexpr const char* kAskProposeBack = ">\xA8\x44\xB1\x42";
// The literal is split before its last letter because a hex escape takes in all hex digits that
// follow; joined, \xAEa would be one value too large for a char.
constexpr const char* kPickOtherPlayer = "\xB1\xFD\xA5l\xB6\xD2\xB6\xA4\xAD\xFB\xBD\xD0\xC2I\xBF\xEF\xA8\xE4\xA5L\xAA\xB1\xAE" "a";
// 該玩家已有隊伍，無法召募!
constexpr const char* kPlayerHasTeam = "\xB8\xD3\xAA\xB1\xAE" "a\xA4w\xA6\xB3\xB6\xA4\xA5\xEE\xA1" "A\xB5L\xAAk\xA5l\xB6\xD2!";
// 善惡屬性不合無法邀請
constexpr const char* kAlignmentClash = "\xB5\xBD\xB4" "c\xC4\xDD\xA9\xCA\xA4\xA3\xA6X\xB5L\xAAk\xC1\xDC\xBD\xD0";
// 無法驅逐隊長
constexpr const char* kCannotExpelLeader = "\xB5L\xAAk\xC5X\xB3v\xB6\xA4\xAA\xF8";
// 你確定要驅逐
constexpr const char* kAskExpel = "\xA7" "A\xBDT\xA9w\xADn\xC5X\xB3v";
// 欲驅逐隊員請點選隊友人像圖
constexpr const char* kPickPortrait = "\xB1\xFD\xC5X\xB3v\xB6\xA4\xAD\xFB\xBD\xD0\xC2I\xBF\xEF\xB6\xA4\xA4\xCD\xA4H\xB9\xB3\xB9\xCF";
// 此人不在同場景了
constexpr const char* kInviterGone = "\xA6\xB9\xA4H\xA4\xA3\xA6" "b\xA6P\xB3\xF5\xB4\xBA\xA4" "F";
}  // namespace team_text

namespace {

constexpr int kTeamPickCursor = 25;

// Zero covers both a missing team object and a team with no leader number, so the commands below
// need just one test for "no team".
std::int32_t TeamLeader() { return g_Team ? g_Team->LeaderNo : 0; }

void TeamMessageBox(const char* text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// With the hook unset the question is dropped together with its answer, so the command ends
// without a request.
void TeamAskOnPromptLine(const std::string& question, std::int32_t value,
                         std::function<void(bool, std::int32_t)> answer) {
  if (g_TeamHooks.AskOnPromptLine) g_TeamHooks.AskOnPromptLine(question, value, std::move(answer));
}

// The callback keeps the member pointer, not the role: g_Role is read when the pick arrives, so a
// pick made after the role is gone does nothing. The handler must put the cursor back itself, as
// RecruitPick and ExpelPick do on their last line.
void ArmTeamPick(void (Tcs_Role::*pick)(TObject*)) {
  if (!g_Cursor) return;
  g_Cursor->SetShape(kTeamPickCursor);
  g_Cursor->BeginTargeting([pick](TObject* picked) {
    if (g_Role) (g_Role->*pick)(picked);
  });
}

}  // namespace

// The own side goes first, and the order matters: (0, 7) agrees through the final return, while
// (7, 0) fails b > 3. The ranges overlap in the middle: own 3 accepts 4 and own 4 accepts 3, but
// own 2 with 4 is refused.
bool Tcs_Role::AlignmentsAgree(std::uint8_t a, std::uint8_t b) {
  if (a == 1 || a == 2) return b < 4;
  if (a == 3) return b < 5;
  if (a == 4) return b > 2;
  if (a >= 5 && a <= 7) return b > 3;
  return true;
}

void Tcs_Role::CreateTeam() {
  if (TeamLeader() != 0) return TeamMessageBox(team_text::kHasTeamAlready);
  if (g_MsgSender) g_MsgSender->SendTeamCreate();
}

void Tcs_Role::DismissTeam() {
  const std::int32_t leader = TeamLeader();
  // The missing team is tested before the leadership: leader 0 would also fail the next comparison
  // and give the player the wrong reason.
  if (leader == 0) return TeamMessageBox(team_text::kNoTeamCmd);
  if (leader != static_cast<std::int32_t>(CharNo)) return TeamMessageBox(team_text::kNotLeaderCmd);
  if (!g_OKCancelForm) return;
  // The sender is tested inside the answer because the answer may run after this method has
  // returned.
  g_OKCancelForm->Ask(0, team_text::kAskDismiss, [](bool yes, int) {
    if (yes && g_MsgSender) g_MsgSender->SendTeamDissolve();
  });
}

void Tcs_Role::Recruit() {
  const std::int32_t leader = TeamLeader();
  if (leader == 0) return TeamMessageBox(team_text::kNoTeamRecruit);
  if (leader != static_cast<std::int32_t>(CharNo)) return TeamMessageBox(team_text::kNotLeaderRecruit);
  // Nobody is invited yet; the request depends on what RecruitPick makes of the picked object.
  ArmTeamPick(&Tcs_Role::RecruitPick);
}

void Tcs_Role::RecruitPick(TObject* picked) {
  auto* man = dynamic_cast<Tcs_Man*>(picked);
  // The cast yields null for an empty pick as well as for an object that is not a man, so both get
  // the same hint as picking oneself.
  if (!man || man->IsOwn()) {
    // A dead man matches neither this branch nor the next: the pick ends without a message or an
    // invitation.
    PromptLine_Show(team_text::kPickOtherPlayer);
  } else if (man->IsAlive()) {
    // A man no longer in the character table counts as compatible.
    const bool held = g_ManManager && g_ManManager->FindManById(man->CharId) >= 0;
    const bool agree = !held || AlignmentsAgree(Alignment, man->NameClass);
    // An existing team is reported ahead of an alignment clash, so a man with both problems gives
    // just this message.
    if (man->TeamNo != 0) PromptLine_Show(team_text::kPlayerHasTeam);
    else if (agree && g_MsgSender) g_MsgSender->SendTeamInvite(man->CharId);
    else if (!agree) PromptLine_Show(team_text::kAlignmentClash);
  }
  if (g_Cursor) g_Cursor->RestoreDefault();
}

// Unlike DismissTeam there is no leadership test, so the leader can ask to leave too. The value 0
// is a filler that the answer ignores.
void Tcs_Role::LeaveTeam() {
  if (TeamLeader() == 0) return TeamMessageBox(team_text::kNoTeamCmd);
  TeamAskOnPromptLine(team_text::kAskLeave, 0, [](bool yes, std::int32_t) {
    if (yes && g_MsgSender) g_MsgSender->SendTeamLeave();
  });
}

void Tcs_Role::Expel() {
  const std::int32_t leader = TeamLeader();
  if (leader == 0) return PromptLine_Show(team_text::kNoTeamCmd);
  if (leader != static_cast<std::int32_t>(CharNo)) return PromptLine_Show(team_text::kNotLeaderCmd);
  ArmTeamPick(&Tcs_Role::ExpelPick);
}

void Tcs_Role::ExpelPick(TObject* picked) {
  auto* portrait = dynamic_cast<Tse_TeamMember*>(picked);
  // A portrait with number 0 counts as no member; letting it through would ask about, and then
  // expel, number 0.
  if (!portrait || portrait->Number == 0) {
    TeamMessageBox(team_text::kPickPortrait);
  } else if (portrait->Number == TeamLeader()) {
    PromptLine_Show(team_text::kCannotExpelLeader);
  } else {
    // The member number travels with the question as its value, so the answer does not need the
    // portrait, which may show someone else by then.
    TeamAskOnPromptLine(team_text::kAskExpel + portrait->Name, portrait->Number, [](bool yes, std::int32_t member) {
      if (yes && g_MsgSender) g_MsgSender->SendTeamExpel(member);
    });
  }
  if (g_Cursor) g_Cursor->RestoreDefault();
}

void Tcs_Role::ProposePick(TObject* picked) {
  auto* man = dynamic_cast<Tcs_Man*>(picked);
  // Restored before the checks because several of them return early; at the end, a refused pick
  // would leave the targeting cursor on.
  if (g_Cursor) g_Cursor->RestoreDefault();
  if (!man) return PromptLine_Show(team_text::kPickProposalAgain);
  // Captures nothing, so the copy held by the later answer stays valid after this method returns.
  const auto refuse = [] {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(team_text::kProposalWrongPartner, 5000, true);
  };
  if (man->LookUnits != 2 && man->LookUnits != 4 && man->LookUnits != 6) return refuse();
  if (!g_OKCancelForm) return;
  const std::string question = std::string(team_text::kAskProposeFront) + "<" + man->Name + team_text::kAskProposeBack;
  // The character number is the question's id and comes back as the answer's number, so the man's
  // pointer is not kept while the question is open.
  g_OKCancelForm->Ask(static_cast<int>(man->CharId), question, [refuse](bool yes, int number) {
    if (!yes) return refuse();
    if (g_MsgSender) g_MsgSender->SendProposal(number);
  });
}

// Sends exactly one reply, join or refuse, once a sender exists. A yes to an inviter who has left
// the map's men becomes a refusal with a notice; a no to such an inviter shows the notice as well.
void Tcs_Role::AnswerTeamInvite(bool yes, std::int32_t inviter) {
  if (!g_MsgSender) return;
  const bool here = g_ManManager && g_ManManager->FindManById(static_cast<std::uint32_t>(inviter)) >= 0;
  if (yes && here) return g_MsgSender->SendTeamJoin(inviter);
  g_MsgSender->SendTeamRefuse(inviter);
  if (!here) PromptLine_Show(team_text::kInviterGone);
}

}  // namespace qel
