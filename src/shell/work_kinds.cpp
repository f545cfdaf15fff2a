/*
 * Runs the own character's work: the tables map server codes to work kinds and kinds to pictures,
 * sounds, tools and job codes, and the functions start, time, stop and resume a job. The kind
 * number ties it together: 1 to 6 go through the automatic-work object, 7 to 11 are started by a
 * message carrying the tool, and 12 to 18 are city work with a message of its own. Starting resets
 * the shared start time, from which progress is later computed, and writes or clears the hand-over
 * record. After a map hand-over, that record lets a job of kinds 1 to 6 be started again.
 */
#include "shell/work_kinds.h"

#include <algorithm>
#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "common/settings.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "items/workshop.h"
#include "nation/accompanying_general.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "shell/stage_ctrl.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/own_work.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::string_view kPractising = "\xAD\xD7\xBDm\xA4\xA4";  // 修練中
constexpr std::string_view kOverCityLimit =  // 此技能超過城池等級限制無法修練
    "\xA6\xB9\xA7\xDE\xAF\xE0\xB6W\xB9L\xAB\xB0\xA6\xC0\xB5\xA5\xAF\xC5\xAD\xAD\xA8\xEE\xB5L\xAAk\xAD\xD7\xBDm";
constexpr std::string_view kWorking = "\xA4u\xA7@\xA4\xA4";  // 工作中
// Some literals are split because a hex escape takes in every hex digit after it: "\xA6" followed
// directly by "a" would read as one oversized escape. Keep the splits when editing the text.
constexpr std::string_view kWorkingLines[3] = {
    "\xB6\xD4\xBE\xC4\xA6" "a\xA4u\xA7@\xA4\xA4",  // 勤奮地工作中
    "\xA5[\xAAo!\xB4N\xA7\xD6\xC1\xDF\xC6" "C\xA5X\xA8\xD3\xA4" "F",  // 加油!就快醞釀出來了
    "\xBCK!\xA4\xB5\xA4\xD1\xA4@\xA9w\xB7|\xA6\xB3\xBA\xA1\xBA\xA1\xAA\xBA\xA6\xAC\xC3\xAC",  // 嘿!今天一定會有滿滿的收穫
};

Tcs_Man* OwnMan() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }

// The last two digits of the map number select the place, so map 2572 gives 72. Without a role it
// gives 0, which matches none of the work places.
int SubScene() { return g_Role ? g_Role->MapNo % 100 : 0; }

// The bag slot of the own tool, null outside the bag.
const TBagSlotRec* ToolSlot() {
  if (!g_Role || g_Role->WorkToolSlot < 0) return nullptr;
  const auto slot = static_cast<std::size_t>(g_Role->WorkToolSlot);
  return slot < g_Role->Bag.size() ? &g_Role->Bag[slot] : nullptr;
}

}  // namespace

TOwnWorkState OwnWork;
std::uint32_t WorkStartTime = 0;
std::array<int, 15> WorkAnimPics{};

// The index is the work kind used throughout, so rows must keep their order. Row 0 means no work,
// and the last column is sent only for kinds 7 to 11.
const std::array<TWorkKindInfo, 19> WorkKinds = {{
    {0, "", "", 0},
    {3, "b_FarmAnm", "w012", 0},
    {4, "B_FishWork", "w013", 0},
    {5, "b_HuntAnm", "w014", 0},
    {8, "b_MineAnm", "w016", 0},
    {9, "B_HerbWork", "w018", 0},
    {7, "b_LumberAnm", "w017", 0},
    {33, "B_CookWork", "w015", 4},
    {35, "b_MetallurgyAnm", "w019", 9},
    {36, "B_RepairWork", "w020", 10},
    {34, "b_ArrowAnm", "w021", 8},
    {37, "B_PillWork", "w023", 11},
    {38, "chnl105", "", 0},
    {39, "chnl105", "", 0},
    {40, "chnl105", "", 0},
    {41, "chnl105", "", 0},
    {42, "chnl105", "", 0},
    {43, "chnl105", "", 0},
    {44, "chnl105", "", 0},
}};

// Indexed by work kind, 1 to 6 only. Codes are tried from left to right, so the leftmost one found
// in the bag wins.
const std::array<std::array<std::uint16_t, 5>, 7> WorkToolCodes = {{
    {0, 0, 0, 0, 0},
    {26001, 26031, 26041, 26047, 26053},
    {26006, 26034, 26044, 26050, 26056},
    {26011, 26036, 26046, 26052, 26058},
    {26003, 26033, 26043, 26049, 26055},
    {26008, 26035, 26045, 26051, 26057},
    {26002, 26032, 26042, 26048, 26054},
}};

void WorkAnim_LoadPicIds() {
  // Kind k lands at index k - 1, so kind 7 is at 6. Indexes 11 to 14 then take the four extra
  // pictures, the first being the one kinds 12 to 18 share.
  for (int kind = 1; kind <= 11; ++kind) WorkAnimPics[kind - 1] = Ui_FindPicId(std::string(WorkKinds[kind].picture));
  const char* rest[] = {"chnl105", "gillspic", "hand01", "fire01"};
  for (int i = 0; i < 4; ++i) WorkAnimPics[11 + i] = Ui_FindPicId(rest[i]);
}

int Work_KindOfCode(int serverCode) {
  // The search starts at 1, so an unknown code and code 0 both give 0, which callers take as no
  // work.
  for (int kind = 1; kind <= 18; ++kind)
    if (WorkKinds[kind].serverCode == serverCode) return kind;
  return 0;
}

void Man_SetWorkByCode(int manIndex, int serverCode) {
  Tcs_Man* man = g_ManManager ? g_ManManager->GetMan(manIndex) : nullptr;
  if (!man) return;
  // A gathering code does not touch the porter's state: the automatic-work state keeps the porter's
  // trips (item_answers_more.cpp) and the rest, which their own answers set and end; raising any
  // non-zero value to 1 here would only cut a trip short.
  const int kind = Work_KindOfCode(serverCode);
  // Only the working state ends here; WorkKind keeps its last value.
  if (kind == 0) {
    man->SetWorking(false);
    return;
  }
  man->WorkKind = static_cast<std::uint8_t>(kind);
  // Kinds above 11 have an empty sound name and are skipped.
  if (kind <= 11 && g_GameSets) g_GameSets->PlaySoundEx(WorkKinds[kind].sound, false);
  man->SetWorking(true);
}

// More than a query: it may show a prompt, send a workshop request and clear the yield flag, so
// call it once per attempt.
bool Work_CanStartHere() {
  if (!g_Role) return false;
  const int sub = SubScene();
  // Tested before the map number and the tool, and it returns true in both branches, even when the
  // course is over the city limit and a request is sent.
  if (sub == 70) {
    if (Workshop_UnderCityLimit(g_Workshop.Course)) {
      PromptLine_Show(kPractising);
    } else {
      Workshop_Request(5, 0);
      PromptLine_Show(kOverCityLimit);
    }
    return true;
  }
  if (g_Role->MapNo < 100) return false;
  const Tcs_Man* own = OwnMan();
  const int kind = own ? own->WorkKind : 0;
  // Kinds 1 to 3 work in places 22 and 72, kinds 4 to 6 in 23 and 72. Stamina is checked here only
  // in 72.
  if (kind >= 1 && kind <= 3 && sub != 22 && sub != 72) return false;
  if (kind >= 4 && kind <= 6 && sub != 23 && sub != 72) return false;
  if (kind <= 6) {
    if (sub == 72 && g_Role->Sp == 0) {
      PromptLine_Show(WorkMessages[work_text::kTooTired]);
      return false;
    }
    return true;
  }
  const TBagSlotRec* tool = ToolSlot();
  if (!tool || tool->Hi == 0) {
    PromptLine_Show(WorkMessages[work_text::kToolBroken], 1);
    return false;
  }
  if (g_Role->Sp == 0) {
    // City work goes ahead without stamina; kinds 7 to 11 are refused.
    if (kind >= 12) return true;
    if (g_Workshop.Admitted) {
      Workshop_Request(6, 0);
    } else {
      PromptLine_Show(WorkMessages[work_text::kNoStaminaPractice]);
    }
    return false;
  }
  // A yield that came in since the last step stands in for one working message.
  if (!g_OwnWork.YieldArrived && own && own->IsWorking)
    PromptLine_Show(sub == 73 ? kWorkingLines[GameRandom::Below(3)] : kWorking);
  g_OwnWork.YieldArrived = 0;
  return true;
}

bool Role_HasSkillStamina() {
  // The job is the occupation digit of the own character's kind.
  const int need = g_Role && g_Role->Kind % 10 == 3 ? 21 : 20;
  if (g_Role && g_Role->Sp >= need) return true;
  PromptLine_Show(SpecialSkillMessages[kSkillNoStamina]);
  return false;
}

void Work_Start(int workKind) {
  WorkStartTime = GameClock::Now();
  if (g_StageCtrl) {
    THandoffRecord& record = g_StageCtrl->HandoffCopy;
    // The porter flag is the one the server sets on the own character: with it the work part
    // lets a client started again after a hand-over resume this job.
    if (g_Role && g_Role->PorterWork && workKind >= 1 && workKind <= 11) {
      record.SetToolSlot(static_cast<std::uint16_t>(g_Role->WorkToolSlot));
      record.SetWorkKind(static_cast<std::uint8_t>(workKind));
      record.SetMapNumber(g_Role->MapNo);
      record.SetOwnX(g_Role->PosX);
      record.SetOwnY(g_Role->PosY);
    } else {
      // Clearing keeps an earlier job from being resumed after the next hand-over.
      record.ClearWork();
    }
  }
  if (workKind >= 1 && workKind <= 6) {
    if (TJ_AutoWork* work = Role_AutoWork()) work->StartWork(workKind);
    return;
  }
  const TBagSlotRec* tool = ToolSlot();
  if (!tool || !g_MsgSender || !g_Role) return;
  const int slot = g_Role->WorkToolSlot;
  if (workKind >= 7 && workKind <= 11) {
    g_MsgSender->SendWorkStart(3, WorkKinds[workKind].jobCode, tool->Item(), slot);
  } else if (workKind >= 12 && workKind <= 18) {
    // Banks the progress last stored by Work_Progress, which is not capped at 100, before the new
    // run overwrites it.
    if (Tcs_Man* own = OwnMan()) own->WorkGain += own->WorkProgress;
    g_MsgSender->SendCityWork(slot, tool->Item());
  }
}

// Updates only the place in the record, leaving kind and tool slot alone; without a target, the
// earlier target also stays.
void Work_RecordSite(bool withTarget, std::int32_t targetX, std::int32_t targetY) {
  if (!g_StageCtrl || !g_Role) return;
  THandoffRecord& record = g_StageCtrl->HandoffCopy;
  record.SetMapNumber(g_Role->MapNo);
  record.SetOwnX(g_Role->PosX);
  record.SetOwnY(g_Role->PosY);
  if (!withTarget) return;
  record.SetTargetX(targetX);
  record.SetTargetY(targetY);
}

void Work_Stop(int workKind) {
  if (workKind >= 1 && workKind <= 6) {
    if (TJ_AutoWork* work = Role_AutoWork()) work->HandleEvent(7);
  } else if (workKind >= 7 && workKind <= 11) {
    if (g_MsgSender) g_MsgSender->SendWorkCommand(7, 0);
  } else if (workKind >= 12 && workKind <= 18) {
    if (g_MsgSender) g_MsgSender->SendCityInquiry(3);
  }
  // The own figure stops at once, whatever the kind and without waiting for an answer.
  if (Tcs_Man* own = OwnMan()) own->SetWorking(false);
}

// The job level is the politics level: the rations and medicine confirmation prices its yields by
// politics, and those yields and the work progress count with one and the same byte.
int Work_JobLevel() { return g_Role ? g_Role->Politics : 0; }

int Work_SpecialityLevel() {
  const int index = GetSettings().workSpecialityIndex;
  if (!g_Role || index < 1 || index >= static_cast<int>(g_Role->Specialties.size())) return 0;
  return g_Role->Specialties[static_cast<std::size_t>(index)].Level;
}

// Counts full 5-second steps since the start and multiplies them by a rate from level and
// speciality. At level 30 with speciality level 2 the rate is 4 + 2 = 6, so 60 seconds give 12
// steps and 72.
int Work_Progress() {
  const std::uint32_t now = GameClock::Now();
  // A clock behind the start time would wrap the unsigned difference, so it is turned into 256
  // steps, which forces the restart below. The same restart comes after 1,280 seconds.
  const std::uint32_t steps = now < WorkStartTime ? 256 : (now - WorkStartTime) / 5000;
  if (steps > 255) {
    WorkStartTime = now;
    return 0;
  }
  // The accompanying general's bonus for skill 18 adds to the job level.
  const int s = General_SkillBonus(1, 18) + Work_JobLevel();
  int rate = 0;
  if (s < 21) rate = 3;
  else if (s <= 40) rate = 4;
  else if (s <= 55) rate = 5;
  else if (s <= 70) rate = 6;
  else if (s <= 80) rate = 7;
  else if (s <= 90) rate = 8;
  else if (s <= 100) rate = 9;
  static constexpr int kSpecialityBonus[] = {0, 1, 2, 3, 5};
  const int speciality = Work_SpecialityLevel();
  if (speciality >= 1 && speciality <= 4) rate += kSpecialityBonus[speciality];
  const int value = static_cast<int>(steps) * rate;
  // The character keeps the uncapped value while the caller gets at most 100: 20 steps at rate 6
  // store 120 and return 100.
  if (Tcs_Man* own = OwnMan()) own->WorkProgress = value;
  return std::min(value, 100);
}

void Work_ResumeAfterHandoff() {
  if (!g_StageCtrl || !g_Role) return;
  const THandoffRecord& record = g_StageCtrl->HandoffCopy;
  const int kind = record.WorkKind();
  // The range check also guards the tool table, which has rows only up to 6.
  if (record.AccountNumber() == 0 || kind < 1 || kind > 6) return;
  // The last unworn slot holding the first tool of the list found.
  int found = -1;
  for (std::uint16_t code : WorkToolCodes[static_cast<std::size_t>(kind)]) {
    int slot = -1;
    if (g_Role->FindItem(code, slot, 1) == 0) {
      found = slot;
      break;
    }
  }
  if (found < 0) PromptLine_Show(WorkMessages[work_text::kToolBroken]);
  g_Role->WorkToolSlot = found < 0 ? 0 : found;
  // Starts the automatic work directly, since Work_Start would rewrite or clear the record being
  // read.
  if (TJ_AutoWork* work = Role_AutoWork()) work->StartWork(kind);
}

}  // namespace qel
