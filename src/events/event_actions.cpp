// The action rows of an event step: what the client does itself (texts, notices, bubbles,
// dialogues, continuations), and the report of a step whose actions only the server carries out.
#include "common/game_clock.h"
#include "common/game_random.h"
#include "events/event_hooks.h"
#include "events/event_manager.h"
#include "events/ask_question_form.h"
#include "events/npc_talk_form.h"
#include "gamebase/game_calendar.h"
#include "minigames/small_game_ctrl.h"
#include "net/msg_sender.h"
#include "options/notepad_main_form.h"
#include "panels/running_form.h"
#include "render/youki_manager.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr int kDeadState = 16;

// Report codes: conditions not judged (held, failed), rows run (held, failed).
constexpr int kReportUnjudgedHeld = 11;
constexpr int kReportUnjudgedFailed = 12;
constexpr int kReportHeld = 21;
constexpr int kReportFailed = 22;

bool IsDialogue(std::int32_t code) { return code == 10 || code == 11 || code == 119; }

// The weather operand of the presentation effects: storms and event weather through the shell, the
// arrow volley of the particle manager.
void PresentWeather(int kind) {
  // Kinds 9 and 10 end here even without a particle manager, so they are never passed on to the
  // shell hook.
  if (kind == 9 || kind == 10) {
    if (!g_YoukiManager) return;
    if (kind == 9) {
      g_YoukiManager->SetEnabled(1);
      g_YoukiManager->Start(1);
    } else {
      g_YoukiManager->Stop();
    }
    return;
  }
  if (g_EventShellHooks.eventWeather) g_EventShellHooks.eventWeather(kind);
}

// A calendar continuation list of one call (at most 20 keys).
struct KeyList {
  std::array<std::int32_t, 20> keys{};
  int count = 0;
  void Add(std::int32_t key) {
    // Keys past the twentieth are dropped without a sign.
    if (count < static_cast<int>(keys.size())) keys[static_cast<std::size_t>(count++)] = key;
  }
};

}  // namespace

void Tok_eventManager::ReportStep(std::int32_t eventNo, std::uint8_t stepIndex, int code) {
  if (g_MsgSender) g_MsgSender->SendEventAnswer(eventNo, stepIndex, code);
}

// Returns false only when the list is full. An event that is not the current one has nothing to
// list and counts as success. Entries start at slot 1 and hold the absolute step number: with a
// first step of 40, step index 3 is stored as 42. Listing a step also clears `answered`.
bool Tok_eventManager::ListReportedStep(std::int32_t eventNo, std::uint8_t stepIndex) {
  if (eventNo != currentEvent) return true;
  if (reportedCount >= kReportedSteps) return false;
  const std::int32_t firstStep = GetFirstStep(eventNo);
  reportedSteps[static_cast<std::size_t>(++reportedCount)] = firstStep + stepIndex - 1;
  answered = false;
  return true;
}

void Tok_eventManager::ClearWalkInFlag(std::int32_t eventNo) {
  // A walk-in event (kind 1, sub-kind 17) that reaches its step lets the own character's walk go:
  // the scene's held-button walk ends and the target is cleared.
  const TEventRow* row = Row(eventNo);
  if (!row || row->kind != 1 || row->subKind != 17) return;
  // The shell's hook takes precedence; the role's target is cleared here only when no hook is set.
  if (g_EventShellHooks.endWalkIn) g_EventShellHooks.endWalkIn();
  else if (g_Role) g_Role->ClearTarget();
}

// Runs the action rows of one step in two passes: the first gathers what dialogue rows need from
// the whole step, the second carries out the rows. The closing part then reports to the server,
// places or resumes the picked keys, opens the dialogue and follows the continuations. It can be
// re-entered through ResumeEvent, so what is needed after a nested run has to be held in locals.
void Tok_eventManager::ExecuteActions(std::int32_t firstRow, std::int32_t lastRow, std::int32_t eventNo,
                                      std::uint8_t stepIndex, std::int32_t condResult, std::int32_t subject,
                                      bool fromServer, std::int32_t triggerKind) {
  const TEventRow* found = Row(eventNo);
  if (!found) return;
  // Copied so that the table set and id used further down do not depend on the table entry after
  // nested runs.
  const TEventRow row = *found;
  // A result of 1 means the conditions held and 0 that they failed; both go on to the rows. With 2
  // (reported as 11) or anything else (reported as 12) some condition was not judged here, so no
  // row is run and the step is only reported and listed.
  if (condResult == 2 || (condResult != 0 && condResult != 1)) {
    ReportStep(eventNo, stepIndex, condResult == 2 ? kReportUnjudgedHeld : kReportUnjudgedFailed);
    ListReportedStep(eventNo, stepIndex);
    return;
  }
  // A 0 at either end means the step has no action rows: nothing is run and nothing is reported.
  if (firstRow == 0 || lastRow == 0) return;
  const TScriptCache& cache = SetOf(row).cache;
  // Row numbers start at 1; a reversed range or one reaching past the cache is refused as a whole.
  if (firstRow < 1 || lastRow > cache.capacity || firstRow > lastRow) return;
  // The rows are copied: a nested run may load another block over the cache.
  std::vector<TScriptRow> rows;
  rows.reserve(static_cast<std::size_t>(lastRow - firstRow + 1));
  for (std::int32_t i = firstRow; i <= lastRow; ++i) rows.push_back(cache.Row(i));

  // First pass: the continuation keys and whether this is a dialogue step.
  continueKeys.fill(0);
  // Keys fill slots 1 to 10 in row order and later ones are ignored. They are gathered before any
  // dialogue row is handled, so that a code 3 row standing after the dialogue still gets into its
  // slot.
  int keysCounted = 0;
  // Decides where every follow-up key goes: into the talk slot when the step has a dialogue,
  // otherwise straight to ResumeEvent.
  bool dialogueStep = false;
  for (const TScriptRow& r : rows) {
    if (r.code == 3 && r.p[0] > 0 && ++keysCounted <= 10) continueKeys[static_cast<std::size_t>(keysCounted)] = r.p[0];
    if (IsDialogue(r.code)) dialogueStep = true;
  }

  // Second pass.
  int serverActions = 0;
  bool propertyQuery = false, dialogueStored = false, firstDialogue = true;
  // The picks live in the manager, not in this call, so those of an earlier step must be dropped
  // before the rows are read.
  randomCount = 0;
  KeyList months, days, hours;
  for (const TScriptRow& r : rows) {
    auto p = [&r](int n) { return r.p[static_cast<std::size_t>(n - 1)]; };
    switch (r.code) {
      case 3: break;
      case 10:
      case 11:
      case 119: {
        ClearWalkInFlag(eventNo);
        dialogueSubject = subject;
        // The ring moves on once per call, through slots 1, 2, 3, 4 and back to 1 (from 4, 5 % 5
        // gives 0, which becomes 1). Further dialogue rows of the same step write into the same
        // slot.
        if (firstDialogue) {
          talkRing = (talkRing + 1) % 5;
          if (talkRing == 0) talkRing = 1;
          firstDialogue = false;
        }
        TTalkSlot& s = talkSlots[static_cast<std::size_t>(talkRing)];
        s[TTalkSlot::kEventNo] = eventNo;
        s[TTalkSlot::kStepIndex] = stepIndex;
        s[TTalkSlot::kCondResult] = condResult == 1 ? 1 : 0;
        s[TTalkSlot::kTextNo] = p(1);
        s[TTalkSlot::kStyle] = p(6);
        for (int i = 0; i < 4; ++i) s[TTalkSlot::kChoiceKey1 + i] = p(2 + i);
        s[TTalkSlot::kChoiceKey1 + 4] = p(11);
        s[TTalkSlot::kChoiceKey1 + 5] = p(12);
        s[TTalkSlot::kName3] = p(19);
        s[TTalkSlot::kName4] = p(20);
        s[TTalkSlot::kActive] = 1;
        s[TTalkSlot::kSubject] = subject;
        s[TTalkSlot::kTableSet] = row.tableSet;
        for (int i = 0; i < TTalkSlot::kExtraKeys; ++i) s[TTalkSlot::kExtraKey1 + i] = continueKeys[static_cast<std::size_t>(i + 1)];
        s[TTalkSlot::kFace3] = p(13);
        s[TTalkSlot::kFace4] = p(18);
        // The same six operands, in choice order, are figures for code 11 and items for code 10.
        // Choices 5 and 6 take theirs from operands 16 and 17, away from the first four.
        const int hovered[] = {p(7), p(8), p(9), p(10), p(16), p(17)};
        if (r.code == 11)
          for (int i = 0; i < 6; ++i) s[TTalkSlot::kChoiceFigure1 + i] = hovered[i];
        if (r.code == 10)
          for (int i = 0; i < 6; ++i) s[TTalkSlot::kChoiceItem1 + i] = hovered[i];
        if (r.code == 119) {
          s[TTalkSlot::kSprite3] = p(14);
          s[TTalkSlot::kSprite4] = p(15);
        } else {
          s[TTalkSlot::kFigure3] = p(14);
          s[TTalkSlot::kFigure4] = p(15);
        }
        dialogueStored = true;
        break;
      }
      case 12:
        // Under trigger 2 the row counts as a server action only while the gate lock is clear, and
        // it sets the lock, so a second such row in the step adds nothing. Other triggers count it
        // each time.
        if (triggerKind != 2) {
          ++serverActions;
        } else {
          if (gateLock == 0) ++serverActions;
          gateLock = 1;
        }
        break;
      case 15:
        ++serverActions;
        // Only remembered here, because the query has to go out after the step's report.
        if (p(17) > 0 || p(3) > 0) propertyQuery = true;
        break;
      // Each operand drives its own effect, so a single row can show a message, add a note, raise
      // a bubble and more, in this order.
      case 42:
        if (p(1) > 0 && g_RunningForm) g_RunningForm->ShowMessage(GetText(p(1), row.tableSet), 0);
        if (p(2) > 0 && p(3) > 0 && g_NotepadMainForm)
          g_NotepadMainForm->AddNote(GetText(p(2), row.tableSet), GetText(p(3), row.tableSet));
        if (p(6) >= 1 && p(6) <= 255) Man_ShowBubble(static_cast<std::uint32_t>(subject), p(6), 0);
        if (p(7) > 0) PresentWeather(p(7));
        if (p(8) > 0 && g_NpcManager) {
          // The operand counts emotes from 1 because 0 means none; an operand of 3 shows emote 2.
          if (Tcs_Npc* npc = g_NpcManager->NpcByKey(static_cast<std::uint32_t>(subject))) npc->ShowEmote(p(8) - 1);
        }
        if (p(11) > 0 && g_MsgSender) g_MsgSender->SendChat(5, GetText(p(11), row.tableSet));
        for (auto [n, ms] : {std::pair{12, 4000}, {13, 0}})
          if (p(n) > 0 && g_ShortMsgForm && g_Role && g_Role->State != kDeadState)
            g_ShortMsgForm->ShowMessage(GetText(p(n), row.tableSet), ms, true);
        if (p(16) > 0 && g_ManManager && g_Role) g_ManManager->StartEffectOnMan(g_Role->CharNo, p(16), 5, 0);
        break;
      case 44:
        // A later row of this code replaces the picks of an earlier one. Positive operands are
        // packed from slot 1, so empty ones take no share of the draw: 0, 501, 0, 502 gives two
        // picks, 501 and 502. A key given twice takes two slots.
        randomCount = 0;
        randomKeys.fill(0);
        for (int n = 1; n <= 10; ++n)
          if (p(n) > 0) randomKeys[static_cast<std::size_t>(++randomCount)] = p(n);
        break;
      case 62:
      case 63:
      case 64: {
        const TGameCalendar& c = g_GameCalendar;
        const int at = r.code == 62 ? c.Month : r.code == 63 ? c.Day : c.DoubleHour;
        KeyList& list = r.code == 62 ? months : r.code == 63 ? days : hours;
        // The current month, day or double hour is itself the operand number: in month 3 the key
        // is operand 3. With twenty operands, days 21 and later have no key and add nothing.
        if (at >= 1 && at <= 20 && p(at) > 0) list.Add(p(at));
        break;
      }
      case 93:
        // Operand 2 is the delay in seconds and operand 3 the key: a delay of 30 is due 30000 ms
        // from now. The first free entry is taken; when none is free the resume is dropped.
        if (p(2) >= 1 && p(3) >= 1) {
          for (int i = 1; i <= kDelayed; ++i) {
            TDelayedResume& d = delayed[static_cast<std::size_t>(i)];
            if (d.active) continue;
            d = {1, g_Role ? g_Role->MapNo : 0, static_cast<std::int32_t>(GameClock::Now() + static_cast<std::uint32_t>(p(2)) * 1000u),
                 eventNo, p(3), subject, triggerKind};
            // UpdateAreas looks at the delayed entries only while this is set.
            delayedPending = 1;
            break;
          }
        }
        break;
      case 112:
        if (p(13) == 1 && g_MsgSender) g_MsgSender->SendTabPageCmd(1);
        break;
      case 41:
        // The quiz, or a full-screen mini-game by its type.
        if (p(1) >= 2001 && p(1) <= 2004 && g_QuizForm && !g_QuizForm->Visible) {
          // The modal state is released and the talk window hidden first, since the quiz opens as
          // a modal window of its own.
          if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
          if (g_NpcTalkForm) g_NpcTalkForm->SetVisible(false);
          // Must come before Open: it sets the size, the keys and the counters that the first
          // question relies on.
          g_QuizForm->Prepare(p(1), p(2), p(7), eventNo, subject);
          dialogueEventId = row.id;
          g_QuizForm->Open();
        } else if (p(1) >= 0 && p(1) <= 255 && Tcs_SmallGameCtrl::ClassOfType(p(1)) != Tcs_SmallGameCtrl::kNoClass &&
                   g_SmallGameCtrl) {
          // A type that names no game would leave the scene switched with nothing to end it: it is
          // not started.
          if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
          if (g_NpcTalkForm) g_NpcTalkForm->SetVisible(false);
          g_SmallGameCtrl->StartGame(static_cast<std::uint8_t>(p(1)));
          g_SmallGameCtrl->SetResume(eventNo, p(2), p(7), subject);
        }
        break;
      case 37:
        // When the window opens, the whole call ends here: later rows, the report and the
        // continuations are all skipped. A direct request that was sent does the same.
        if (OpenServiceWindow(p(1), subject, eventNo)) return;
        break;
      case 40:
        if (SendDirectRequest(p(1))) return;
        break;
      case 103: {
        // Mode 1 keeps the variant for the next entry of the map.
        const int mode = p(2) == 2 ? 1 : 0;
        if (g_EventShellHooks.mapVariant) {
          if (p(8) > 0) g_EventShellHooks.mapVariant(1, p(8), mode);
          if (p(12) > 0) g_EventShellHooks.mapVariant(2, p(12), mode);
        }
        break;
      }
      default:
        // A code without a case of its own is left to the server and makes the step one that is
        // reported.
        ++serverActions;
    }
  }

  // Closing steps.
  if (serverActions > 0 && !fromServer) {
    ClearWalkInFlag(eventNo);
    ReportStep(eventNo, stepIndex, condResult == 1 ? kReportHeld : kReportFailed);
    if (propertyQuery && g_MsgSender) g_MsgSender->SendPropertyQuery(1, 0);
    // The step waits for the server's answer while its picks, its dialogue and its continuations
    // go on now; only a full list of waiting steps ends the call here.
    if (!ListReportedStep(eventNo, stepIndex)) return;
  }
  auto slotKeys = [this]() -> TTalkSlot* { return talkRing >= 1 && talkRing <= kTalkSlots ? &talkSlots[static_cast<std::size_t>(talkRing)] : nullptr; };
  // Puts a key into the first empty extra key of the current talk slot; when all are taken the key
  // is lost.
  auto intoSlot = [&](std::int32_t key) {
    TTalkSlot* s = slotKeys();
    if (!s) return;
    for (int i = 0; i < TTalkSlot::kExtraKeys; ++i)
      if ((*s)[TTalkSlot::kExtraKey1 + i] == 0) {
        (*s)[TTalkSlot::kExtraKey1 + i] = key;
        return;
      }
  };
  if (randomCount > 0) {
    // The added 1 skips slot 0, which holds no pick.
    const std::int32_t key = randomKeys[static_cast<std::size_t>(1 + GameRandom::Below(static_cast<std::uint32_t>(randomCount)))];
    if (dialogueStep) intoSlot(key);
    else ResumeEvent(eventNo, key, subject, triggerKind);
  }
  for (const KeyList* list : {&months, &days, &hours})
    for (int i = 0; i < list->count; ++i) {
      if (dialogueStep) intoSlot(list->keys[static_cast<std::size_t>(i)]);
      else ResumeEvent(eventNo, list->keys[static_cast<std::size_t>(i)], subject, triggerKind);
    }
  // Opened only after the picks have gone into the slot. If the window is already showing, the
  // dialogue just stays stored in its slot.
  if (dialogueStored && g_NpcTalkForm && !g_NpcTalkForm->Visible) {
    dialogueEventId = row.id;
    g_NpcTalkForm->textLines.clear();
    g_NpcTalkForm->choiceLines.clear();
    g_NpcTalkForm->selection = -1;
    talkShown = talkRing;
    g_NpcTalkForm->SetChoiceColour(talkSlots[static_cast<std::size_t>(talkShown)][TTalkSlot::kStyle] == 3 ? 0x0841 : 0xFFFF);
    g_NpcTalkForm->Open();
    if (triggerKind == 1) runningFlag = 2;
  }
  if (!dialogueStep) {
    // The loop reads a copy because a resumed step can come back into this method, which clears
    // and refills `continueKeys`.
    const std::array<std::int32_t, 11> keys = continueKeys;
    for (int i = 1; i <= 10; ++i)
      if (keys[static_cast<std::size_t>(i)] > 0) ResumeEvent(eventNo, keys[static_cast<std::size_t>(i)], subject, triggerKind);
  }
}

}  // namespace qel
