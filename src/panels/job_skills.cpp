// The job's special skill (701), the advanced job skill (975) and the spells 971..974, 976, 977:
// the checks of the own character, the cursor's target pick and the requests.
#include <array>
#include <cstdint>
#include <string>

#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "items/craft_forms.h"
#include "nation/coach_form.h"
#include "net/msg_sender.h"
#include "panels/short_form.h"
#include "pets/special_ride.h"
#include "ui/cursor.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/now_box.h"
#include "world/world_texts.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/own_work.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {
namespace jobskill {

// Runs the job skills and spells of the own character from a command code to a request.
// RunJobCommand sends 701 and 975 to their own methods and handles the spells itself, marking most
// of them in MagicStates before the request goes out. The two skill methods check the character,
// then either act at once or set a cursor and arm a target step that sends the request for what
// was picked. The job, the last digit of the role's Kind, selects the branch both at the command
// and again at the pick. JobEffect is the shared state that lets a second use end a running skill.
constexpr const char* kJobInContest = "\xA4\xF1\xC1\xC9\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 比賽中無法使用
constexpr const char* kJobUseFailed = "\xA8\xCF\xA5\xCE\xA5\xA2\xB1\xD1";  // 使用失敗
constexpr const char* kPickClosedBox = "\xBD\xD0\xBF\xEF\xBE\xDC\xA5\xBC\xB6}\xB1\xD2\xC4_\xBD" "c";  // 請選擇未開啟寶箱
constexpr const char* kPickPlayer = "\xBD\xD0\xC2I\xBF\xEF\xAA\xB1\xAE" "a";  // 請點選玩家
constexpr const char* kNoSneakInEffect = "\xA4w\xA6\xB3\xAFS\xA7\xDE\xAE\xC4\xAAG\xB5L\xAAk\xBC\xE7\xA6\xE6";  // 已有特技效果無法潛行
constexpr const char* kSneakCancelled = "\xBC\xE7\xA6\xE6\xAE\xC4\xAAG\xA8\xFA\xAE\xF8";  // 潛行效果取消
constexpr const char* kRequiemKarma = "\xB5\xBD\xB4" "c\xC4\xDD\xA9\xCA\xA4\xA3\xA6X\xB5L\xAAk\xB6W\xB4\xE7";  // 善惡屬性不合無法超渡
constexpr const char* kJobTooFar = "\xB6Z\xC2\xF7\xB9L\xBB\xB7";  // 距離過遠
constexpr const char* kNotAdvanced = "\xA5\xBC\xBE\xC7\xB7|\xB6i\xC2\xBE\xB7~\xAFS\xA7\xDE";  // 未學會進職業特技
constexpr const char* kNeedLevel51 = "\xAA\xB1\xAE" "a\xB5\xA5\xAF\xC5" "51\xB5\xA5\xAF\xC5\xA5H\xA4W\xA4~\xAF\xE0\xA8\xCF\xA5\xCE";  // 玩家等級51等級以上才能使用
constexpr const char* kNoRefineNow = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xBA\xEB\xB7\xD2";  // 目前狀態無法精煉
constexpr const char* kNoHideInEffect = "\xA4w\xA6\xB3\xAFS\xA7\xDE\xAE\xC4\xAAG\xB5L\xAAk\xC1\xF4\xA8\xAD";  // 已有特技效果無法隱身
constexpr const char* kNoHideOffender = "\xAD\xE8\xB0\xB5\xC3" "a\xA8\xC6\xA4\xA3\xAF\xE0\xC1\xF4\xA8\xAD";  // 剛做壞事不能隱身
constexpr const char* kHelpNobody = "\xB1z\xAA\xBA\xA8}\xA6n\xB3]\xA9w\xAC\xB0\xA4\xA3\xA8\xF3\xA7U\xA5\xF4\xA6\xF3\xAA\xB1\xAE" "a,\xB3o\xBC\xCB\xB1\xCF\xAA\xBA\xA8\xEC\xA4H\xB4N\xA6\xB3\xB0\xAD\xC5o!!";  // 您的良好設定為不協助任何玩家,這樣救的到人就有鬼囉!!
constexpr const char* kNobodyToRevive = "\xA7" "A\xAA\xBA\xA9P\xB3\xF2\xA8S\xA6\xB3\xA5i\xA5H\xC1\xD9\xBB\xEE\xAA\xBA\xB9\xEF\xB6H!!";  // 你的周圍沒有可以還魂的對象!!
constexpr const char* kStealOncePerDay = "\xA4@\xA4\xD1\xA5u\xAF\xE0\xB0\xBD\xC5\xD1\xA4@\xA6\xB8";  // 一天只能偷竊一次
constexpr const char* kNoStealFromGood = "\xA4\xA3\xA5i\xA5H\xB0\xBD\xA6n\xA4H\xAA\xBA\xAA" "F\xA6\xE8";  // 不可以偷好人的東西
constexpr const char* kNoHasteRiding = "\xC3M\xAD\xBC\xAE\xC9\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE\xA5[\xB3t\xB3N";  // 騎乘時不能使用加速術
constexpr const char* kRapidOverHaste = "\xA4w\xA8\xCF\xA5\xCE\xAB\xE6\xB3t\xB5L\xAAk\xA7\xEF\xA6^\xA5[\xB3t";  // 已使用急速無法改回加速
constexpr const char* kHasteInUse = "\xA5[\xB3t\xB3N\xA8\xCF\xA5\xCE\xA4\xA4";  // 加速術使用中
constexpr const char* kSpMpShort = "SP\xA9MMP\xA4\xA3\xA8\xAC";  // SP和MP不足
constexpr const char* kSpShort = "SP\xA4\xA3\xA8\xAC";  // SP不足
constexpr const char* kMpShort = "MP\xA4\xA3\xA8\xAC";  // MP不足
constexpr const char* kNoRapidFlag = "\xB5L\xAB\xE6\xB3t\xB3N576\xBC\xD0\xB0O";  // 無急速術576標記
constexpr const char* kNeedLevel105 = "\xAA\xB1\xAE" "a\xB5\xA5\xAF\xC5" "105\xB5\xA5\xAF\xC5\xA5H\xA4W\xA4~\xAF\xE0\xA8\xCF\xA5\xCE";  // 玩家等級105等級以上才能使用
constexpr const char* kRapidInUse = "\xAB\xE6\xB3t\xB3N\xA8\xCF\xA5\xCE\xA4\xA4";  // 急速術使用中
constexpr const char* kJobCannotAct = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 目前狀態無法使用

constexpr int kCursorPick = 30;     // lock-picking and stealing
constexpr int kCursorListen = 5;    // eavesdropping and inquiring
constexpr int kCursorRequiem = 22;
constexpr int kCursorInsight = 23;
// This and kRapidFlag are numbers for the role's TestFlag, not cursor shapes or codes.
constexpr int kAdvancedFlag = 100;
constexpr int kRapidFlag = 576;
constexpr std::uint8_t kHelpNobodySetting = 16;
constexpr std::int32_t kReviveEffect = 71002;
// Serves both as the half-width of the box in Near for the requiem and as the radius of the search
// in Revive.
constexpr std::int32_t kRequiemReach = 500;
constexpr std::int32_t kStealReach = 200;
// Keeps the count within one byte, since Revive sends it as a single char.
constexpr int kMaxRevived = 99;

bool InContest(int map) { return map >= 5109 && map <= 5113; }
bool Disabled(const Tcs_Role& r) { return r.StatusFlag[1] != 0; }
bool Dead(const Tcs_Role& r) { return r.State == Tcs_Role::kStateDead; }
// The last digit of Kind is the job, so 13 and 23 both give job 3. The skill branches know jobs 1
// to 6.
int Job(const Tcs_Role& r) { return r.Kind % 10; }
// A Riding value of 2 doesn't count here.
bool Riding(const Tcs_Role& r) { return r.Riding == 1 || r.Riding == 3; }
// The special action running (0 none; 3 and 8 are the two that block hiding and sneaking).
std::uint8_t& JobEffect() { return g_OwnWork.Special.Kind; }

void JobSkillsNotice(const char* text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, false);
}

void SetCursor(int shape) {
  if (g_Cursor) g_Cursor->SetShape(shape);
}

void Arm(void (Tk_ShortForm::*step)(TObject*), Tk_ShortForm* form) {
  // The lambda keeps the plain form pointer, so the form must still exist when the pick comes.
  if (g_Cursor) g_Cursor->BeginTargeting([form, step](TObject* picked) { (form->*step)(picked); });
}

void PlayJobSound(int job) {
  // Other jobs stay silent. Job 3 plays "j003".
  if (job >= 1 && job <= 6 && g_GameSets) g_GameSets->PlaySoundEx("j00" + std::to_string(job), false);
}

// Another player's map figure, or null.
Tcs_Man* JobSkillsOtherPlayer(TObject* picked, const Tcs_Role& r) {
  auto* man = dynamic_cast<Tcs_Man*>(picked);
  // A click on the own figure counts as no player, just like a click on something else.
  return man && man->CharId != r.CharNo ? man : nullptr;
}

// What every target step starts with: the default cursor, the job's sound, and what was picked.
struct TPicked {
  Tcs_Role* role = nullptr;
  int job = 0;
  Tcs_Man* man = nullptr;  // another player, or null
};

// The cursor is reset before the role is tested, so it goes back even when the step stops there.
// The sound plays before the target is judged, so it's also heard when the pick is refused.
// Callers must test role before using the rest.
TPicked BeginTargetStep(TObject* picked) {
  SetCursor(0);
  TPicked p;
  p.role = g_Role;
  if (!p.role) return p;
  p.job = Job(*p.role);
  PlayJobSound(p.job);
  p.man = JobSkillsOtherPlayer(picked, *p.role);
  return p;
}

bool InPlayerTable(const Tcs_Man& man) { return g_PlayerManager && g_PlayerManager->FindPlayerById(man.CharId) >= 0; }

bool Near(const Tcs_Role& r, const Tcs_Man& man, std::int32_t reach) {
  const std::int64_t dx = std::int64_t{man.X} - r.PosX, dy = std::int64_t{man.Y} - r.PosY;
  // The reach is a square, not a circle: with reach 500, an offset of 500 both ways passes
  // although the straight distance is about 707.
  return dx >= -reach && dx <= reach && dy >= -reach && dy <= reach;
}

// Writes the number as four bytes, lowest first: 258 becomes 02 01 00 00. The result can hold zero
// bytes, so it must be handled by its length.
std::string Number32(std::uint32_t n) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(n >> (8 * i) & 0xFF));
  return out;
}

// Marks a spell's magic state as asked for: the next request number, never 0.
void MarkSpell(Tcs_Role& r, int state) {
  // A state other than 0 makes RunJobCommand refuse haste, rapid and spell 2 again. Setting it
  // before the request is sent blocks a second press while the answer is pending.
  r.SkillMarks.MagicStates[static_cast<std::size_t>(state)] = ++r.SkillMarks.RequestCounter;
}

bool HasSpMp(const Tcs_Role& r, int sp, int mp) {
  // Both shortages are worked out first so that one message can name both. With 120 SP and 200 MP
  // against a need of 150 each, the SP message is shown and the result is false.
  const bool spShort = r.Sp < sp, mpShort = r.Mp < mp;
  if (!spShort && !mpShort) return true;
  PromptLine_Show(spShort && mpShort ? kSpMpShort : spShort ? kSpShort : kMpShort);
  return false;
}


void SendSpell(int n) {
  if (g_MsgSender) g_MsgSender->SendSpecialCast(n);
}

void Revive(Tcs_Role& r) {
  // The own help setting is tested first: a player set to help nobody gets the notice and no
  // search is made.
  if (g_GameSets && g_GameSets->Byte(Tcs_GameSets::kAssistRange) == kHelpNobodySetting) {
    JobSkillsNotice(kHelpNobody, 3000);
    return;
  }
  if (r.Level <= 50) return PromptLine_Show(kNeedLevel51);
  std::array<std::uint32_t, kMaxRevived> near{};
  std::uint8_t found = 0;
  if (g_ManManager)
    g_ManManager->CollectMenInRadius({r.PosX, r.PosY}, kRequiemReach, near, found, true, false, false, false);
  if (found == 0) return PromptLine_Show(kNobodyToRevive);
  // The first byte is held free for the count, which isn't known until the loop has filtered the
  // figures.
  std::string data(1, '\0');
  std::uint8_t count = 0;
  for (std::size_t i = 0; i < found; ++i) {
    // g_ManManager needs no test here, because found stays 0 without it and the method has already
    // returned. A figure may be gone from the list, hence the null check.
    const Tcs_Man* man = g_ManManager->ManById(near[i]);
    if (!man || !InPlayerTable(*man) || man->State != Tcs_Role::kStateDead) continue;
    // Figures of an unsuitable moral grade are passed over silently, and the others are still
    // revived.
    if (KarmaRefuses(r.Alignment, man->SkillMarks.MoralGrade)) continue;
    data += Number32(man->CharId);
    ++count;
  }
  if (count == 0) return;
  // The data is one count byte and four bytes a player, so two players make 9 bytes.
  data[0] = static_cast<char>(count);
  if (g_MsgSender) g_MsgSender->SendSpecialSkillData(9, data);
  // The effect is played on the own figure right after the request, without waiting for an answer.
  if (Tcs_Man* own = g_ManManager->GetOwnMan())
    own->StartEffectWithSound(kReviveEffect, 0, 3, Tcs_ManManager::EffectSoundId(kReviveEffect));
}

void JobSkillsHide(Tcs_Role& r) {
  // Hiding is already running, so the command asks to end it. The local action isn't cleared here,
  // unlike when sneaking is cancelled.
  if (JobEffect() == 8) {
    if (g_MsgSender) g_MsgSender->SendSpecialSkillData(6, std::string(1, '\x03'));
    return;
  }
  if (JobEffect() == 3) return PromptLine_Show(kNoHideInEffect);
  if (r.Offender != 0) return PromptLine_Show(kNoHideOffender);
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // A war steed with an action in state 2 has its skills cancelled before hiding is asked for. One
  // call covers the steed, so the loop stops at the first match.
  if (own && own->RideKind == 3 && own->WarSteed) {
    for (std::uint8_t state : own->WarSteed->ActionFlags)
      if (state == 2) {
        own->WarSteed->CancelSkills();
        break;
      }
  }
  if (g_MsgSender) g_MsgSender->SendSpecialSkillData(10, {});
}

}  // namespace jobskill

// Returns true when the two don't go together. Classes 1 to 3 refuse grades above 3, 4 and 5;
// classes 4 to 7 refuse low ones, so class 4 turns away grade 1 and accepts 2, while class 6 turns
// away 3 and accepts 4. Other classes refuse nobody.
bool KarmaRefuses(int ownClass, int otherLevel) {
  switch (ownClass) {
    case 1: return otherLevel > 3;
    case 2: return otherLevel > 4;
    case 3: return otherLevel > 5;
    case 4: return otherLevel < 2;
    case 5: return otherLevel <= 2;
    case 6:
    case 7: return otherLevel <= 3;
    default: return false;
  }
}

void Tk_ShortForm::RunJobCommand(int code) {
  using namespace jobskill;
  Tcs_Role* role = g_Role;
  if (!role) return;
  Tcs_Role& r = *role;
  // The two skills leave before the death test because their methods make it themselves;
  // RunJobSkill does so after checks that show a message.
  switch (code) {
    case 701: return RunJobSkill();
    case 975: return RunAdvancedSkill();
    default: break;
  }
  if (Dead(r)) return;
  switch (code) {
    case 971:
      if (Riding(r)) return PromptLine_Show(kNoHasteRiding);
      // State 4 is the rapid spell and state 1 haste. Haste is refused while rapid is marked, but
      // rapid below tests just its own state, so it can follow haste.
      if (r.SkillMarks.MagicStates[4] != 0) return PromptLine_Show(kRapidOverHaste);
      if (r.SkillMarks.MagicStates[1] != 0) return PromptLine_Show(kHasteInUse);
      if (!HasSpMp(r, 150, 150)) return;
      MarkSpell(r, 1);
      return SendSpell(1);
    case 972:
      // A spell already marked is ignored without a message, while missing SP or MP is reported by
      // HasSpMp.
      if (r.SkillMarks.MagicStates[2] != 0 || !HasSpMp(r, 200, 100)) return;
      MarkSpell(r, 2);
      return SendSpell(2);
    case 973:
      // Needs SP alone and doesn't look at its own mark, so it can be asked for again while state
      // 3 is set.
      if (r.Sp < 100) return PromptLine_Show(kSpShort);
      MarkSpell(r, 3);
      return SendSpell(3);
    case 974:
      if (Disabled(r)) return JobSkillsNotice(kJobCannotAct, 1000);
      if (InContest(r.MapNo)) return PromptLine_Show(kJobInContest);
      if (r.Sp < 50) return PromptLine_Show(SpecialSkillMessages[kSkillNoStamina]);
      // No request is sent from here; the form is asked to show the targets instead.
      if (g_CoachForm) g_CoachForm->ShowReviveTargets();
      return;
    case 976:
      // The flag is tested before the level, so a character lacking both is told about the flag.
      if (!r.TestFlag(kRapidFlag)) return PromptLine_Show(kNoRapidFlag);
      if (r.Level <= 104) return PromptLine_Show(kNeedLevel105);
      if (Riding(r)) return PromptLine_Show(kNoHasteRiding);
      if (r.SkillMarks.MagicStates[4] != 0) return PromptLine_Show(kRapidInUse);
      if (!HasSpMp(r, 250, 250)) return;
      MarkSpell(r, 4);
      return SendSpell(4);
    case 977:
      if (r.Level <= 104) return PromptLine_Show(kNeedLevel105);
      return r.UseCriticalStrike();
    default: return;
  }
}

void Tk_ShortForm::RunJobSkill() {
  using namespace jobskill;
  // g_Role must be set on entry; RunJobCommand has tested it before calling.
  Tcs_Role& r = *g_Role;
  if (Disabled(r)) return JobSkillsNotice(kJobCannotAct, 1000);
  if (InContest(r.MapNo)) return PromptLine_Show(kJobInContest);
  if (r.MapNo == 4504) return PromptLine_Show(kJobUseFailed);
  if (Dead(r)) return;
  switch (Job(r)) {
    case 1:
      if (g_JGemMergeForm) g_JGemMergeForm->StartCommand();
      return;
    case 2:
      SetCursor(kCursorPick);
      break;
    case 3:
      // A second use ends the running action: it's cleared locally, the end is sent, and no target
      // is picked.
      if (JobEffect() != 0) {
        JobEffect() = 0;
        if (g_MsgSender) g_MsgSender->SendSpecialSkill(1);
        return PromptLine_Show(SpecialSkillMessages[kEavesdropEnded]);
      }
      SetCursor(kCursorListen);
      break;
    case 4:
      // Job 4 acts on the own character, so the target step is called directly with null instead
      // of waiting for a click.
      if (Role_HasSkillStamina()) OnJobSkillTarget(nullptr);
      return;
    case 5:
      SetCursor(kCursorRequiem);
      break;
    case 6:
      SetCursor(kCursorInsight);
      break;
    default: return;
  }
  // Jobs 2, 3, 5 and 6 arrive here with their cursor shape set; the pick is armed when the stamina
  // test passes.
  if (Role_HasSkillStamina()) Arm(&Tk_ShortForm::OnJobSkillTarget, this);
}

// The role and its job are read afresh at the pick. The state may have changed since the command,
// so the branches test JobEffect again.
void Tk_ShortForm::OnJobSkillTarget(TObject* picked) {
  using namespace jobskill;
  const TPicked p = BeginTargetStep(picked);
  if (!p.role) return;
  Tcs_Role& r = *p.role;
  Tcs_Man* man = p.man;
  switch (p.job) {
    case 2: {
      // Lock-picking needs a treasure box, so the player found by BeginTargetStep isn't used here.
      // A box with Opened other than 0 is refused like a wrong pick.
      auto* box = dynamic_cast<TB_NowBox*>(picked);
      if (!box || box->Opened != 0) return PromptLine_Show(kPickClosedBox, 1);
      const std::int64_t dx = std::int64_t{box->X} - r.PosX, dy = std::int64_t{box->Y} - r.PosY;
      // Here the reach is a circle, compared as squares, unlike the square box of Near.
      if (dx * dx + dy * dy > TB_NowBox::kReach2) return JobSkillsNotice(kBoxTooFarText, 5000);
      if (g_MsgSender) g_MsgSender->SendOpenTreasureBox(r.MapNo, box->X, box->Y);
      return;
    }
    case 3:
      if (JobEffect() != 0 || !man) return PromptLine_Show(kPickPlayer, 1);
      if (g_MsgSender) g_MsgSender->SendSkillOnPlayer(2, man->CharId);
      return;
    case 4:
      // Hiding, action 8, blocks sneaking. Another running action is ended instead: it's cleared
      // locally, the own figure is shown again and the end is sent.
      if (JobEffect() == 8) return PromptLine_Show(kNoSneakInEffect);
      if (JobEffect() != 0) {
        JobEffect() = 0;
        if (g_ManManager) g_ManManager->SetManHidden(r.CharNo, 0);
        if (g_MsgSender) g_MsgSender->SendSpecialSkill(2);
        return PromptLine_Show(kSneakCancelled, 1);
      }
      if (g_MsgSender) g_MsgSender->SendJobSkill(3);
      return;
    case 5:
      if (JobEffect() != 0) return;
      if (!man) return PromptLine_Show(kPickPlayer, 1);
      if (!Near(r, *man, kRequiemReach)) return PromptLine_Show(kJobTooFar);
      // The moral grade is compared just for a player found in the player table; for others the
      // request goes out without that test.
      if (InPlayerTable(*man) && KarmaRefuses(r.Alignment, man->SkillMarks.MoralGrade))
        return PromptLine_Show(kRequiemKarma);
      if (g_MsgSender) g_MsgSender->SendSkillOnPlayer(4, man->CharId);
      return;
    case 6:
      // The first argument tells the two kinds of target apart: 1 goes with a player's character
      // number, 2 with an NPC's key.
      if (man) {
        if (g_MsgSender) g_MsgSender->SendJobSkillTarget(1, man->CharId);
      } else if (auto* npc = dynamic_cast<Tcs_Npc*>(picked)) {
        if (g_MsgSender) g_MsgSender->SendJobSkillTarget(2, npc->Key);
      } else {
        PromptLine_Show(kPickPlayer, 1);
      }
      return;
    default: return;
  }
}

void Tk_ShortForm::RunAdvancedSkill() {
  using namespace jobskill;
  Tcs_Role& r = *g_Role;
  if (Dead(r)) return;
  // Indexed by job, with entry 0 unused: job 2 needs 40 SP and job 5 needs 100. A job outside 1 to
  // 6 gets 0 and ends at the default branch.
  static constexpr std::array<int, 7> kSpNeeded{0, 100, 40, 20, 100, 100, 20};
  const int job = Job(r);
  const int needed = job >= 1 && job <= 6 ? kSpNeeded[static_cast<std::size_t>(job)] : 0;
  // Of the six jobs, just job 5 is stopped by the disabled state here.
  if (job == 5 && Disabled(r)) return JobSkillsNotice(kJobCannotAct, 1000);
  if (InContest(r.MapNo)) return PromptLine_Show(kJobInContest);
  if (!r.TestFlag(kAdvancedFlag)) return PromptLine_Show(kNotAdvanced);
  if (r.Level <= 50) return PromptLine_Show(kNeedLevel51);
  if (r.Sp < needed) return PromptLine_Show(SpecialSkillMessages[kSkillNoStamina]);
  switch (job) {
    case 1:
      // Refining needs the role's State to be 0, which is stricter than the death test above.
      if (r.State != 0) return PromptLine_Show(kNoRefineNow);
      if (g_GemMergeForm) g_GemMergeForm->StartCommand();
      return;
    case 2:
      SetCursor(kCursorPick);
      return Arm(&Tk_ShortForm::OnAdvancedSkillTarget, this);
    case 3:
      SetCursor(kCursorListen);
      return Arm(&Tk_ShortForm::OnAdvancedSkillTarget, this);
    // Hiding and reviving take no pick: the first concerns the own character, the second finds its
    // targets by a search around it.
    case 4: return JobSkillsHide(r);
    case 5: return Revive(r);
    case 6:
      SetCursor(kCursorInsight);
      return Arm(&Tk_ShortForm::OnAdvancedSkillTarget, this);
    default: return;
  }
}

void Tk_ShortForm::OnAdvancedSkillTarget(TObject* picked) {
  using namespace jobskill;
  const TPicked p = BeginTargetStep(picked);
  if (!p.role) return;
  Tcs_Role& r = *p.role;
  Tcs_Man* man = p.man;
  switch (p.job) {
    case 2:
      // Stealing checks the pick, the daily limit and the distance in that order, so the first
      // reason that applies is the one shown. A player missing from the player table ends the step
      // silently.
      if (!man) return PromptLine_Show(kPickPlayer, 1);
      if (r.StolenToday != 0) return PromptLine_Show(kStealOncePerDay);
      if (!Near(r, *man, kStealReach)) return PromptLine_Show(kJobTooFar);
      if (!InPlayerTable(*man)) return;
      // A grade above 3 protects a player unless Offender is set: grade 5 with Offender 0 is
      // refused, grade 5 with Offender 1 and grade 3 aren't.
      if (man->SkillMarks.MoralGrade > 3 && man->Offender == 0) return PromptLine_Show(kNoStealFromGood);
      if (g_MsgSender) g_MsgSender->SendSkillOnPlayer(8, man->CharId);
      return;
    case 3:
      // Unlike the plain listening skill, this one also wants the player to be in the player
      // table.
      if (!man || !InPlayerTable(*man)) return PromptLine_Show(kPickPlayer, 1);
      if (g_MsgSender) g_MsgSender->SendSkillOnPlayer(11, man->CharId);
      return;
    case 6: {
      // The data is one kind byte, 1 for a player or 2 for an NPC, and the four bytes of the
      // number. The NPC is looked up by its key again, so one no longer in the manager is refused
      // like a wrong pick.
      auto* npc = dynamic_cast<Tcs_Npc*>(picked);
      std::string data;
      if (man && InPlayerTable(*man)) {
        data = '\x01' + Number32(man->CharId);
      } else if (npc && g_NpcManager && g_NpcManager->FindNpcByKey(npc->Key) >= 0) {
        data = '\x02' + Number32(npc->Key);
      } else {
        return PromptLine_Show(kPickPlayer, 1);
      }
      if (g_MsgSender) g_MsgSender->SendSpecialSkillData(12, data);
      return;
    }
    default: return;
  }
}

}  // namespace qel
