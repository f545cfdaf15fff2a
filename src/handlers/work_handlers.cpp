/*
 * Takes the server's answers about work, practice, rests, the workshop and synthesis, and turns
 * them into prompts and changed client state. RcvWork is registered for message 9; it takes the
 * sub-code byte off the payload and passes the rest to the function for that sub-code, which reads
 * its fields in the order they arrive. The answers share state that outlives a message: the role's
 * work mode and money, the rest and yield marks in g_OwnWork, and the admission, course and
 * pending request in g_Workshop. The auto work, where there is one, is told of many results so
 * that it can go on or stop. The globals may be null, so each use is guarded.
 */
#include "handlers/work_handlers.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "events/event_manager.h"
#include "gamebase/obj_data.h"
#include "gamebase/work_materials.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/work_texts.h"
#include "items/further_work.h"
#include "items/high_level_job.h"
#include "items/select_skill_form.h"
#include "items/workshop.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/own_work.h"
#include "world/role.h"

namespace qel {
namespace work_rcv {
namespace {

using namespace texts;

// Both ranges include their ends and touch: 52045 still belongs to the finds, 52046 to the
// synthesis results. Gathering tests the first range, synthesis of kind 1 the second.
constexpr std::uint16_t kFirstRareFind = 52035, kLastRareFind = 52045;
constexpr std::uint16_t kFirstRareSynth = 52046, kLastRareSynth = 52050;
// The WorkMode of a workshop rest. While it is set, a further rest answer in the workshop is
// ignored; the end of the rest puts the mode back to 0.
constexpr std::uint8_t kResting = 2;

// A result byte read without taking it off; an empty payload ends the message.
std::uint8_t Peek(const std::string& payload) {
  if (payload.empty()) throw RangeError("work answer without its result byte");
  return static_cast<std::uint8_t>(payload[0]);
}

Tcs_Man* OwnFigure() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }
// Without an own figure the kind is 0, and that is what the common-material test and a restarted
// auto work receive.
int FigureWorkKind() {
  const Tcs_Man* man = OwnFigure();
  return man ? man->WorkKind : 0;
}
void StopFigure() {
  if (Tcs_Man* man = OwnFigure()) man->SetWorking(false);
}
void AskForBag() {
  if (g_MsgSender) g_MsgSender->SendItemListQuery(7);
}
bool InWorkshop() { return g_Role && MapSubScene(g_Role->MapNo) == kWorkshopSubScene; }

// One of the texts, chosen by a fresh random number.
template <std::size_t N>
std::string_view Choose(const WorkMessage (&messages)[N]) {
  // The draw is bounded by the array's own length, so a text added to a list takes part without
  // any other change.
  GameRandom::Randomize();
  return Text(messages[GameRandom::Below(N)]);
}

// A count below 2 gives no text: one piece shows the bare item name, three pieces show the name
// followed by 3.
std::string CountText(int count) { return count >= 2 ? std::to_string(count) : std::string(); }

// Sub 1: a gathered item, once or count times one piece.
void RcvYield(std::string& payload) {
  const std::uint16_t id = Msg_ReadWord(payload);
  // The count byte may be absent. Absent and 0 both read as 0, which adds one piece below and
  // shows no number.
  const int count = payload.empty() ? 0 : Msg_ReadByte(payload);
  g_OwnWork.YieldArrived = 1;
  if (g_Role) {
    const bool single = ObjData_GetStackMode(id) == 2;
    // Items of stack mode 2 go in as 0 and 1 instead of their durability figures. Each piece is
    // added by its own call, so a count of 3 makes three calls of one piece.
    const std::uint8_t hi = single ? 0 : ObjData_GetDurability(id);
    const std::uint8_t lo = single ? 1 : ObjData_GetMaxDurability(id);
    for (int i = 0; i < (count == 0 ? 1 : count); ++i) g_Role->AddItems(id, hi, lo, ObjData_GetFlags(id), 1);
  }
  const bool rare = id >= kFirstRareFind && id <= kLastRareFind;
  if (rare) g_OwnWork.LastRareFind = GameClock::Now();
  if (rare) {
    static constexpr WorkMessage kOpenings[] = {kRare0, kRare1, kRare2};
    Rcv_Prompt(std::string(Choose(kOpenings)) + ObjData_GetName(id) + CountText(count));
  } else if (WorkMaterials_IsCommon(FigureWorkKind(), id)) {
    Rcv_Prompt(std::string(Text(kGot)) + ObjData_GetName(id) + CountText(count));
  } else {
    // An item that is neither in the rare range nor common for the figure's kind of work is
    // announced without its name.
    PromptLine_Show(Text(kRareTreasure), 1);
  }
  // The auto work is told last, when the item has already been handed to the role, and only while
  // MapSupplyEntry is not negative.
  if (MapSupplyEntry >= 0)
    if (TJ_AutoWork* work = Role_AutoWork()) work->HandleEvent(5);
}

void RcvWrongTool(int sub) {
  // Above character number 1100 both sub-codes give the same text; otherwise sub 3 and sub 4 each
  // have their own.
  if (g_Role && g_Role->CharNo > 1100)
    Rcv_Prompt(Text(kWrongTool));
  else
    Rcv_Prompt(Text(sub == 3 ? kNoClientTool : kBadToolState));
  AskForBag();
  if (TJ_AutoWork* work = Role_AutoWork()) work->OnWorkResult(-1);
}

// Sub 5: the tool wore down by one, or the counts went apart.
void RcvToolWear(const std::string& payload) {
  const std::uint8_t durability = Peek(payload);
  TJ_AutoWork* work = Role_AutoWork();
  TBagSlotRec* tool = nullptr;
  // The slot is checked at both ends before it is used as an index: a negative one would become a
  // huge number in the cast.
  if (g_Role && g_Role->WorkToolSlot >= 0 && g_Role->WorkToolSlot < static_cast<int>(g_Role->Bag.size()))
    tool = &g_Role->Bag[static_cast<std::size_t>(g_Role->WorkToolSlot)];
  // The client follows the server one step at a time. With 20 in the bag, an answer of 19 is
  // stored and work goes on; an answer of 20 or 18, or no tool in the slot, reports -1 to the auto
  // work and asks for the bag anew.
  if (tool && tool->Hi == durability + 1) {
    tool->Hi = durability;
    if (work) work->HandleEvent(3);
    return;
  }
  if (work) work->OnWorkResult(-1);
  AskForBag();
}

void RcvStopReason(const std::string& payload) {
  const std::uint8_t reason = Peek(payload);
  static constexpr WorkMessage kTexts[] = {kOverweight, kToolBroken, kExhausted};
  // Runs parallel to kTexts and is indexed by reason - 1, so reason 2 gives kToolBroken and event
  // 2. A new reason needs an entry in both arrays and a wider range check below.
  static constexpr int kEvents[] = {4, 2, 11};
  if (reason < 1 || reason > 3) return;
  Rcv_Prompt(Text(kTexts[reason - 1]));
  if (TJ_AutoWork* work = Role_AutoWork()) work->HandleEvent(kEvents[reason - 1]);
}

void RcvPracticeStop(const std::string& payload) {
  const std::uint8_t reason = Peek(payload);
  // The figure stops for every reason, including those that show no text.
  StopFigure();
  switch (reason) {
    case 1: Rcv_Prompt(Text(kNoMaterial)); break;
    case 2:
      // This reason has an effect only when the role's Sp is exactly 0. In the workshop it then
      // sends request 3 with the current course instead of showing a text, provided the role is
      // admitted.
      if (!g_Role || g_Role->Sp != 0) break;
      if (InWorkshop()) {
        if (g_Workshop.Admitted) Workshop_Request(3, g_Workshop.Course);
      } else if (MapSubScene(g_Role->MapNo) == 72) {
        Rcv_Prompt(Text(kTooTired));
      } else {
        Rcv_Prompt(Text(kNoStaminaPractice));
      }
      break;
    case 3: Rcv_Prompt(Text(kToolBroken)); break;
    case 4: Rcv_Prompt(Text(kNoRoom)); break;
    default: break;
  }
}

// Sub 17: a rest begins (result 1, with the money after its fee) or cannot be paid (result 2).
void RcvRestStart(std::string& payload) {
  // The result is only looked at here, because a refusal is handled without any money field; it is
  // taken off further down, before the money is read.
  const std::uint8_t result = Peek(payload);
  TJ_AutoWork* work = Role_AutoWork();
  // A refusal ends whichever rest was asked for, so the hut's mark and the workshop's admission
  // are both cleared.
  if (result == 2) {
    Rcv_Notice(std::string(Text(kNoMoney)), 0);
    if (g_Role) g_Role->WorkMode = 0;
    if (work) work->Step = 0;
    g_OwnWork.HutRest = 0;
    g_Workshop.Admitted = 0;
    g_Workshop.Pending = 0;  // the rest asked for is refused: practising may ask again
    return;
  }
  if (result != 1) return;
  payload.erase(0, 1);  // the new money follows the result byte at once
  const std::int32_t money = Msg_ReadLong(payload);
  if (money < 0) throw RangeError("negative money after a rest fee");
  if (!g_Role) return;
  // The server sends the new balance, not the fee. With 1000 in hand and 940 in the answer the fee
  // is 60, so this must be worked out before Money is overwritten.
  const std::int32_t fee = g_Role->Money - money;
  if (InWorkshop()) {
    // An answer that comes during a rest, without admission or with a hut rest marked changes
    // nothing, the money included.
    if (g_Role->WorkMode == kResting || !g_Workshop.Admitted || g_OwnWork.HutRest) return;
    g_Role->WorkMode = kResting;
    g_Role->Money = money;
    Rcv_Notice(fee <= 0 ? std::string(Text(kRestingNoWalk))
                    : std::string(kRestFee) + std::to_string(fee) + kTael + "\r" + std::string(Text(kRestingNoWalk)),
           90000);
    return;
  }
  g_Role->Money = money;
  if (g_OwnWork.HutRest) {
    // Any value but 0 marks a hut rest; 2 is set once the rest has begun. RcvRestOver clears it,
    // and by it tells a hut rest from one of the auto work.
    g_OwnWork.HutRest = 2;
    Rcv_Notice(std::string(kHutFee) + std::to_string(fee) + kTaels, 90000);
  } else {
    // The same event that RcvStopReason sends for exhaustion.
    if (work) work->HandleEvent(11);
    Rcv_Notice(std::string(Text(kHutResting)), 90000);
  }
}

void RcvRestOver() {
  // The workshop's wait for its rest ends here wherever the own character stands and whether or
  // not the place is still rented: left raised, it would keep practising from asking again.
  g_Workshop.Pending = 0;
  if (InWorkshop()) {
    if (!g_Workshop.Admitted) return;
    if (g_Role) g_Role->WorkMode = 0;
    // Course still holds what was practised before the rest, so practice is asked for again with
    // it.
    Workshop_Request(3, g_Workshop.Course);
    return;
  }
  if (g_OwnWork.HutRest) {
    g_OwnWork.HutRest = 0;
    Rcv_Notice(std::string(Text(kRestDone)), 2000);
  } else if (TJ_AutoWork* work = Role_AutoWork()) {
    work->OnWorkResult(0);
  }
}

void RcvWorkshopFee(std::string& payload) {
  const std::uint8_t result = Msg_ReadByte(payload);
  if (result == 1) {
    const std::int32_t fee = Msg_ReadLong(payload);
    // Admission needs more money than the fee: against a fee of 600, 601 is enough and 600 is not.
    // The money itself is not changed here.
    if (g_Role && fee < g_Role->Money) {
      // Raised before the event runs on, so that whatever the event triggers already finds the
      // role admitted.
      g_Workshop.Admitted = 1;
      if (g_EventManager) g_EventManager->RunEvent(g_EventManager->currentEvent, 0, 5);
    } else {
      Rcv_Notice(std::string(Text(kNoMoney)), 3000);
    }
  } else if (result == 2) {
    Rcv_Notice(std::string(Text(kPlaceClosed)), 3000);
  }
}

void RcvWorkshopClosed(std::string& payload) {
  const std::uint8_t result = Msg_ReadByte(payload);
  if (result != 1 && result != 2) return;
  // Without a role or an installed name lookup the city stays empty and the notice is still shown.
  const std::string city = g_WorkCityName && g_Role ? g_WorkCityName(g_Role->MapNo) : std::string();
  Rcv_Notice(city + std::string(Text(result == 1 ? kCityNotice1 : kCityNotice2)), 5000);
}

// The weight and room checks after a synthesis that yields count pieces; `windowWeight` is the
// synthesis window's weight figure.
std::optional<WorkMessage> RoomShortage(std::uint16_t id, int count, int windowWeight, WorkMessage weightFull,
                                        WorkMessage bagFull, WorkMessage weightShort) {
  if (!g_Role) return std::nullopt;
  // The first shortage found wins, so at most one text follows a synthesis. For the last test, a
  // limit of 500 and a window weight of 460 leave 40: five pieces of weight 10 need 50 and give
  // weightShort.
  if (g_Role->Load == g_Role->MaxLoad) return weightFull;
  if (g_Role->BagCount >= g_Role->BagCapacity) return bagFull;
  if (g_Role->MaxLoad - windowWeight < count * ObjData_GetWeight(id)) return weightShort;
  return std::nullopt;
}

void RcvSynthesis(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  const std::uint8_t result = Msg_ReadByte(payload);
  const std::uint16_t id = Msg_ReadWord(payload);
  // Only kinds 2 and 4 carry a count byte. The fields are read before the result is looked at, so
  // a failed synthesis must carry its item id too.
  const int count = (kind == 2 || kind == 4) ? Msg_ReadByte(payload) : 1;
  const std::string name = ObjData_GetName(id);
  const std::string countText = count == 1 ? std::string() : "(" + std::to_string(count) + ")";
  switch (kind) {
    case 1:
      if (result == 1) {
        static constexpr WorkMessage kRareTexts[] = {kSynthA0, kSynthA1, kSynthA2};
        static constexpr WorkMessage kTexts[] = {kSynthB0, kSynthB1, kSynthB2};
        const bool rare = id >= kFirstRareSynth && id <= kLastRareSynth;
        Rcv_Prompt(std::string(rare ? Choose(kRareTexts) : Choose(kTexts)) + name);
      } else if (result == 2) {
        Rcv_Prompt(Text(kSynthTryAgain));
      }
      return;
    case 2:
      if (result == 1) {
        static constexpr WorkMessage kTexts[] = {kSynthC0, kSynthC1, kSynthC2};
        Rcv_Prompt(std::string(Choose(kTexts)) + name + countText);
        // Without the window the weight counts as 0, and the pieces are measured against the whole
        // load limit.
        const int weight = g_SynthesizeForm ? g_SynthesizeForm->WeightAtRequest : 0;
        if (auto t = RoomShortage(id, count, weight, kWeightFull, kBagFull, kWeightShort)) Rcv_Prompt(Text(*t));
      } else if (result == 2) {
        static constexpr WorkMessage kTexts[] = {kSynthTryAgain, kSynthFail1, kSynthFail2, kSynthFail3};
        Rcv_Prompt(Choose(kTexts));
      }
      return;
    case 3:
    case 4:
      if (result == 1) {
        Rcv_Prompt(std::string(kSynthOk) + name + (kind == 4 ? countText : std::string()) + ">");
        const int weight = g_MilitiaSynthesizeForm ? g_MilitiaSynthesizeForm->WeightAtRequest : 0;
        // Kind 3 carries no count and gets no room check; for kind 4 all three shortages lead to
        // the same text.
        if (kind == 4)
          if (auto t = RoomShortage(id, count, weight, kToBank, kToBank, kToBank)) Rcv_Prompt(Text(*t));
      } else if (result == 2) {
        Rcv_Prompt(Text(kSynthFailed));
      }
      // The repeat step belongs to the synthesis window: without it nothing more is said.
      if (!g_MilitiaSynthesizeForm) return;
      // The window is told of every result, failures included, and before the text for used-up
      // materials appears.
      Synthesis_MilitiaAnswered(result);
      if (result == 3) Rcv_Prompt(Text(kNoMoreMaterials));
      return;
    default:
      return;
  }
}

void RcvWork(std::string& payload) {
  if (payload.empty()) throw RangeError("work answer without a sub-code");
  const std::uint8_t sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: return RcvYield(payload);
    case 2:
      // The auto work is stopped first, then the figure, and the work mode is cleared last.
      if (TJ_AutoWork* work = Role_AutoWork()) work->StopIfWorking();
      StopFigure();
      if (g_Role) g_Role->WorkMode = 0;
      return Rcv_Prompt(Text(kTooFar));
    case 3:
    case 4: return RcvWrongTool(sub);
    case 5: return RcvToolWear(payload);
    case 6: return RcvStopReason(payload);
    case 7: {
      const std::uint8_t reason = Peek(payload);
      StopFigure();
      if (reason == 1) Rcv_Prompt(Text(kTooManyWorkers));
      if (reason == 2) Rcv_Prompt(Text(kNoMaterial));
      return;
    }
    case 9: return RcvPracticeStop(payload);
    case 10: {
      // Read in a statement of its own: C++ does not fix the order in which arguments are
      // evaluated, so two reads inside one call could swap the values.
      const std::uint16_t current = Msg_ReadWord(payload);
      return Supply_SetLevel(current, Msg_ReadWord(payload));
    }
    case 11:
      Rcv_Prompt(std::string(Text(kGot)) + ObjData_GetName(Msg_ReadWord(payload)));
      if (g_HighLvJobForm) g_HighLvJobForm->StepAnswered();
      return;
    case 12: return Rcv_Prompt(Text(kSynthFailed));
    case 13: return Rcv_Prompt(Text(kMaterialFull));
    case 14:
      if (Msg_ReadByte(payload) != 0 && g_Role) g_Role->PorterWork = 1;
      return;
    case 15:
      // Sent before the two fields are cleared, so the auto work still sees the old porter state
      // and work mode while it handles the event.
      if (TJ_AutoWork* work = Role_AutoWork()) work->HandleEvent(10);
      if (g_Role) g_Role->PorterWork = 0, g_Role->WorkMode = 0;
      return;
    case 16: {
      if (g_Role) g_Role->PorterWork = 1;
      TJ_AutoWork* work = Role_AutoWork();
      // Only an auto work standing at step 10 is started again, with the figure's present kind of
      // work.
      if (work && work->Step == 10) work->StartWork(FigureWorkKind());
      return Rcv_Notice(std::string(Text(kPorterSet)), 5000);
    }
    case 17: return RcvRestStart(payload);
    case 18: return RcvRestOver();
    case 19: return RcvWorkshopFee(payload);
    case 20:
      // Ignored without admission, so a repeated answer does not send the two requests twice.
      if (!g_Workshop.Admitted) return;
      g_Workshop.Admitted = 0;
      Workshop_Request(5, 0);
      Workshop_Request(2, 0);
      return;
    case 21:
      if (Msg_ReadByte(payload) != 1) return;
      // The city's current workshop tax is added to the day's base fee of 600.
      Rcv_Prompt(std::string(Text(kDayFee)) + std::to_string(Workshop_DayFee()) + kTaels);
      // Course 0 means that no course is chosen, and then there is no practice to ask for.
      if (g_Workshop.Admitted && g_Workshop.Course != 0) Workshop_Request(3, g_Workshop.Course);
      return;
    case 22:
      // A 0 leaves an admission already given as it is; it does not withdraw it.
      if (Msg_ReadByte(payload) != 0) g_Workshop.Admitted = 1;
      return;
    case 23: return RcvWorkshopClosed(payload);
    case 24:
      if (Msg_ReadByte(payload) != 1) return;
      Rcv_Prompt(Text(kRestFull));
      g_Workshop.Pending = 0;  // no rest this time: practising may ask again
      return;
    case 25: return RcvSynthesis(payload);
    default: return;
  }
}

}  // namespace
}  // namespace work_rcv

// Makes RcvWork the handler of message 9; the functions above are reached through it alone.
void InstallWorkHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(9, work_rcv::RcvWork); }

}  // namespace qel
