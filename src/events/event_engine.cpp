// The event engine: starting an event from its first step, resuming it at an answer key, applying
// the server's answer to a reported step, and the busy gate the rest of the client consults.
#include "events/event_manager.h"

#include "events/event_rows.h"
#include "events/ask_question_form.h"
#include "events/npc_talk_form.h"
#include "net/event_camp_wait.h"
#include "net/msg_sender.h"
#include "panels/running_form.h"
#include "world/role.h"

namespace qel {

namespace {

// 物品欄位空間不足 (no room in the bag), 負重不足 (too heavy), 事件傳送錯誤 (event error) 1..7.
constexpr const char* kBagFull = "\xAA\xAB\xAB\x7E\xC4\xE6\xA6\xEC\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC";
constexpr const char* kTooHeavy = "\xAD\x74\xAD\xAB\xA4\xA3\xA8\xAC";
constexpr const char* kEventError = "\xA8\xC6\xA5\xF3\xB6\xC7\xB0\x65\xBF\xF9\xBB\x7E";

bool IsGateRow(const TEventRow& row) { return row.kind == 1 && row.subKind == 1; }
bool IsTalkRow(const TEventRow& row) { return (row.kind == 1 && row.subKind == 4) || (row.kind == 2 && row.subKind == 2); }

void EventEnginePrompt(const std::string& text) {
  if (g_RunningForm) g_RunningForm->ShowMessage(text, 0);
}

}  // namespace

const TEventRow* Tok_eventManager::Row(int eventNo) const {
  if (eventNo < 0 || eventNo >= static_cast<int>(Events.size())) return nullptr;
  return &Events[static_cast<std::size_t>(eventNo)];
}

void Tok_eventManager::ClearTalkSlots() {
  for (TTalkSlot& slot : talkSlots) slot.Clear();
}

void Tok_eventManager::FindGroup(const TEventTableSet& set, std::uint8_t stepKey, std::uint8_t rowKind,
                                 std::int32_t& first, std::int32_t& last) const {
  first = last = 0;
  if (scriptFirst < 1 || scriptLast < scriptFirst || scriptLast > set.cache.capacity) return;
  for (std::int32_t i = scriptFirst; i <= scriptLast; ++i) {
    const TScriptRow& r = set.cache.Row(i);
    if (r.stepKey != stepKey || r.rowKind != rowKind) continue;
    if (first == 0) first = i;
    last = i;
  }
}

void Tok_eventManager::RunStep(std::int32_t eventNo, const TEventRow& row, int ordinal, std::int32_t subject,
                               std::int32_t triggerKind) {
  const TEventTableSet& set = SetOf(row);
  const std::int64_t global = static_cast<std::int64_t>(row.firstStep) + ordinal;  // counted from 1
  if (global < 1 || global > static_cast<std::int64_t>(set.steps.size())) return;
  const TEventStep& step = set.steps[static_cast<std::size_t>(global - 1)];
  const auto key = static_cast<std::uint8_t>(step.key & 0xFF);
  std::int32_t c1 = 0, c2 = 0, a1 = 0, a2 = 0, f1 = 0, f2 = 0;
  FindGroup(set, key, 1, c1, c2);
  FindGroup(set, key, 2, a1, a2);
  FindGroup(set, key, 3, f1, f2);
  const std::int32_t r = step.hasConditions <= 0 ? 1 : EvalConditions(c1, c2, eventNo, static_cast<std::int32_t>(global));
  Events[static_cast<std::size_t>(eventNo)].subject = subject;
  const auto index = static_cast<std::uint8_t>(ordinal);
  if (r == 1 || r == 2) ExecuteActions(a1, a2, eventNo, index, r, subject, false, triggerKind);
  else ExecuteActions(f1, f2, eventNo, index, r, subject, false, triggerKind);
}

namespace {

// The row's scene lets it run for the own character where he stands.
bool SceneAllows(const TEventRow& row) {
  switch (row.scene) {
    case 97: return false;
    case 98: return true;
    case 99: return g_Role && g_Role->CharNo <= 1100;
    default: return g_Role && row.scene == g_Role->MapNo;
  }
}

}  // namespace

std::int32_t Tok_eventManager::IsEventAvailable(std::int32_t eventNo) const {
  const TEventRow* row = Row(eventNo);
  return row && SceneAllows(*row) ? 1 : 0;
}

void Tok_eventManager::RunEvent(std::int32_t eventNo, std::int32_t subject, std::int32_t triggerKind) {
  const TEventRow* found = Row(eventNo);
  if (!found || !SceneAllows(*found)) return;
  const TEventRow row = *found;
  if (triggerKind == 1 && (!IsTalkRow(row) || Evt_RowField(subject, 2) == 0)) return;
  if (triggerKind == 2 && !IsGateRow(row)) return;
  if (triggerKind == 4 && !(row.kind == 1 && row.subKind == 17)) return;
  if (g_NpcTalkForm) g_NpcTalkForm->heldKeys.fill(0);
  ClearTalkSlots();
  if (!LocateScript(eventNo) || scriptFirst == 0) return;
  if (triggerKind == 1 && IsTalkRow(row) && g_MsgSender && g_Role) g_MsgSender->SendWalkStep(g_Role->PosX, g_Role->PosY, true);
  reportedSteps.fill(0);
  reportedCount = 0;
  currentEvent = eventNo;
  if (triggerKind == 1) runningFlag = 1;
  for (int e = 0; e < row.stepCount; ++e) {
    const TEventTableSet& set = SetOf(row);
    const std::int64_t global = static_cast<std::int64_t>(row.firstStep) + e;
    if (global >= 1 && global <= static_cast<std::int64_t>(set.steps.size()) &&
        set.steps[static_cast<std::size_t>(global - 1)].code == 222)
      continue;
    RunStep(eventNo, row, e, subject, triggerKind);
  }
  if (triggerKind == 1) runningFlag = 0;
  if (IsGateRow(row) && answered) gateLock = 0;
}

void Tok_eventManager::ResumeEvent(std::int32_t eventNo, std::int32_t key, std::int32_t subject, std::int32_t triggerKind) {
  const TEventRow* found = Row(eventNo);
  if (!found || found->scene == 97) return;
  const TEventRow row = *found;
  LocateScript(eventNo);
  for (int e = 0; e < row.stepCount; ++e) {
    const TEventTableSet& set = SetOf(row);
    const std::int64_t global = static_cast<std::int64_t>(row.firstStep) + e;
    if (global < 1 || global > static_cast<std::int64_t>(set.steps.size())) continue;
    if (set.steps[static_cast<std::size_t>(global - 1)].key != key) continue;
    RunStep(eventNo, row, e, subject, triggerKind);
  }
}

void Tok_eventManager::OnStepAnswer(std::uint16_t eventNo, std::uint8_t stepOrdinal, std::uint8_t answer) {
  const TEventRow* found = Row(eventNo);
  if (answer >= 31 && answer <= 39) {
    if (answer == 31) EventEnginePrompt(kBagFull);
    else if (answer == 32) EventEnginePrompt(kTooHeavy);
    else EventEnginePrompt(std::string(kEventError) + std::to_string(answer - 32));
    reportedSteps.fill(0);
    reportedCount = 0;
    answered = true;
    if (found && IsGateRow(*found)) gateLock = 0;
    return;
  }
  if (!found) return;
  const TEventRow row = *found;
  const TEventTableSet& set = SetOf(row);
  const std::int64_t global = static_cast<std::int64_t>(row.firstStep) + stepOrdinal - 1;  // 0-based
  if (global < 0 || global >= static_cast<std::int64_t>(set.steps.size())) return;
  const auto key = static_cast<std::uint8_t>(set.steps[static_cast<std::size_t>(global)].key & 0xFF);
  LocateScript(eventNo);
  std::int32_t a1 = 0, a2 = 0, f1 = 0, f2 = 0;
  FindGroup(set, key, 2, a1, a2);
  FindGroup(set, key, 3, f1, f2);
  if (answer == 1 || answer == 11) ExecuteActions(a1, a2, eventNo, stepOrdinal, 1, row.subject, true, 99);
  else if (answer == 2 || answer == 12) ExecuteActions(f1, f2, eventNo, stepOrdinal, 0, row.subject, true, 99);
  bool open = false;
  if (eventNo == currentEvent) {
    for (int i = 1; i <= kReportedSteps; ++i)
      if (reportedSteps[static_cast<std::size_t>(i)] == global) {
        reportedSteps[static_cast<std::size_t>(i)] = 0;
        break;
      }
    for (int i = 1; i <= reportedCount && i <= kReportedSteps; ++i)
      if (reportedSteps[static_cast<std::size_t>(i)] > 0) open = true;
  }
  if (!open) {
    answered = true;
    if (IsGateRow(row)) gateLock = 0;
  }
}

bool Tok_eventManager::IsBusy() const {
  return runningFlag > 0 || !answered || gateLock > 0 || (g_NpcTalkForm && g_NpcTalkForm->Visible) ||
         (g_QuizForm && g_QuizForm->Visible) || delayedPending != 0 || EventCampWait == 1;
}

}  // namespace qel
