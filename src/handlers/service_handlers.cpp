/*
 * Turns the server's answers about repair, gem fusion and plating, special skills and refining,
 * training and meals, and quest rewards into changes of the own role, the service windows and the
 * prompts. Each message code has one entry function, registered at the end, which takes a sub-code
 * off the payload and lets the matching branch read the rest field by field, so the order of reads
 * must follow the message. The special skills share one state record in g_OwnWork: successes fill
 * it, failures clear its kind, and the end message consults it to know what ended. Where the bag
 * may differ from the server's after an answer, the whole bag list is asked for again.
 */
#include "handlers/service_handlers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/game_clock.h"
#include "common/math_util.h"
#include "gamebase/city_taxes.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/service_texts.h"
#include "items/craft_forms.h"
#include "items/gem_count_form.h"
#include "items/repair_order_form.h"
#include "items/repair_orders.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "pets/special_ride.h"
#include "render/map_view.h"
#include "trade/bank_forms.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/own_work.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {
namespace service_rcv {
namespace {

using namespace texts;

// One record takes two bytes for the item id, three state bytes and one order byte: 2 + 3 + 1 = 6.
constexpr std::size_t kRepairRecord = 6;
// The repaired piece counts as one of the five, which leaves room for four materials.
constexpr int kMaxRepairRecords = 5;

void AskForBag() {
  if (g_MsgSender) g_MsgSender->SendItemListQuery(7);
}
// Looks at the result byte without taking it off the payload. Indexing an empty string would give
// 0 and pass for an unknown result, so that case throws. The cast keeps bytes above 127 from
// turning negative.
std::uint8_t Peek(const std::string& payload) {
  if (payload.empty()) throw RangeError("answer without its result byte");
  return static_cast<std::uint8_t>(payload[0]);
}
// The repair branches call this before they touch the role or a window, so a negative amount
// throws while both are still unchanged.
std::int32_t ReadMoney(std::string& payload) {
  const std::int32_t money = Msg_ReadLong(payload);
  if (money < 0) throw RangeError("negative money " + std::to_string(money));
  return money;
}
// The man on the map is asked first, then the player list, which can also name someone who is not
// on the map. The result is empty when neither knows the number.
std::string PlayerName(std::uint32_t number) {
  if (const Tcs_Man* man = Rcv_FindMan(number)) return man->Name;
  if (!g_PlayerManager) return {};
  const Tcs_Player* entry = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number));
  return entry ? entry->Name : std::string();
}

// A bag slot (0-based) takes the server's three bytes when it still holds the item; false when
// the slot lies beyond the bag or holds something else.
bool SetSlotBytes(int slot, std::uint16_t id, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  if (!g_Role || slot < 0 || slot >= static_cast<int>(g_Role->Bag.size())) return false;
  TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(slot)];
  if (s.ItemId != id || s.Count == 0) return false;
  s.Hi = b1, s.Lo = b2, s.Flags = b3;
  return true;
}

// ---- Code 21: the repair service ----

const char* PlaceText(int place) {
  static constexpr const char* kPlaces[] = {kPlace0, kPlace1, kPlace2, kPlace3, kPlace4, kPlace5};
  // A place outside 0..5 adds no text, so the notice still appears without it.
  return place >= 0 && place <= 5 ? kPlaces[place] : "";
}

struct TRepairRecord {
  std::uint16_t ItemId = 0;
  std::array<std::uint8_t, 3> Bytes{};
  std::uint8_t Order = 0;
};
TRepairRecord ReadRepairRecord(std::string& payload) {
  TRepairRecord r;
  r.ItemId = Msg_ReadWord(payload);
  for (std::uint8_t& b : r.Bytes) b = Msg_ReadByte(payload);
  r.Order = Msg_ReadByte(payload);
  return r;
}

// The further records to the end; more than five records in all end the message.
std::vector<TRepairRecord> ReadFurtherRecords(std::string& payload) {
  std::vector<TRepairRecord> records;
  // Stops when less than a whole record is left; a remainder of one to five bytes stays unread.
  while (payload.size() >= kRepairRecord) {
    // The added 1 stands for the piece that the caller has already read. With four materials
    // stored and another record waiting, 4 + 1 reaches 5 and the message is rejected.
    if (static_cast<int>(records.size()) + 1 >= kMaxRepairRecords) throw RangeError("more than five repair records");
    records.push_back(ReadRepairRecord(payload));
  }
  return records;
}

// The materials handed over leave the bag by id, the highest order byte (bag position) first; on
// equal bytes the pass's own record goes first. Each record is taken once, also when order bytes
// of 0 leave a pass's own record already taken.
void TakeHandedMaterials(const std::vector<TRepairRecord>& records) {
  // With order bytes 2, 5, 0, 5 the records leave as 1, 3, 0, 2: pass 0 finds the first 5, pass 1
  // falls back to record 0 and finds the other 5, pass 2 starts at the 0 but finds the 2, and pass
  // 3 takes what is left.
  std::vector<bool> taken(records.size(), false);
  for (std::size_t pass = 0; pass < records.size(); ++pass) {
    std::size_t pick = pass;
    // The search cannot run off the end: each pass takes exactly one record, so an untaken one
    // remains whenever a pass begins.
    if (taken[pick]) pick = static_cast<std::size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!taken[i] && records[i].Order > records[pick].Order) pick = i;
    taken[pick] = true;
    const TRepairRecord& r = records[pick];
    if (g_RepairAutForm) g_RepairAutForm->TakeHandedItem(r.ItemId, r.Bytes[0], r.Bytes[1], r.Bytes[2], false);
  }
}

void CloseRepairForm() {
  if (g_RepairAutForm) g_RepairAutForm->Close();
}

void RcvRepair(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: {
      static constexpr const char* kReasons[] = {kLevelLow, kNoMaterials, kNoNeedRepair, kDestroyed, kNotRepairable};
      const std::uint8_t reason = Msg_ReadByte(payload);
      // A reason outside 1..5 gives no prompt. Only reasons 3 and 4 also close the window; after
      // the others it stays open with its contents.
      if (reason >= 1 && reason <= 5) Rcv_Prompt(kReasons[reason - 1]);
      if (reason == 3 || reason == 4) CloseRepairForm();
      return;
    }
    case 2: {
      const std::uint16_t id = Msg_ReadWord(payload);
      const std::string repairer = Msg_ReadStr(payload, 1);
      const int place = Msg_ReadByte(payload);
      return Rcv_Notice(std::string(kYour) + ObjData_GetName(id) + kRepairedBy + repairer + kRepairedDone + PlaceText(place), 0);
    }
    case 3: return Rcv_Prompt(kRepairBusy);
    case 4: {
      const std::uint16_t id = Msg_ReadWord(payload);
      // Here the place comes as a word, where sub-code 2 sends a single byte. A word of 0x0203
      // gives place 3.
      const int place = Msg_ReadWord(payload) & 0xFF;  // the low byte names the place
      return Rcv_Notice(std::string(kYour) + ObjData_GetName(id) + kNoRepairer + PlaceText(place), 0);
    }
    case 5: {
      const std::uint8_t result = Msg_ReadByte(payload);
      const std::int32_t money = ReadMoney(payload);
      // Result 2 shows only the bank line; result 3 shows it and then the full-bank line as well.
      if (result == 2 || result == 3) Rcv_Prompt(kRepairToBank);
      if (result == 3) Rcv_Prompt(kBankFull);
      // The amount here is added to the own money, while sub-codes 7 and 11 send the new total.
      // The sum is formed in 64 bits and then clamped: 2,147,483,000 + 1,000 would pass the 32-bit
      // limit and becomes 2,147,483,647.
      if (g_Role) g_Role->Money = Math_ClampToInt32(std::int64_t{g_Role->Money} + money);
      return;
    }
    case 6:
      CloseRepairForm();
      return Rcv_Prompt(kTooManyOrders);
    case 7: {
      const TRepairRecord piece = ReadRepairRecord(payload);
      const std::int32_t money = ReadMoney(payload);
      // The fee is only shown, since the money field already holds the total to store. A message
      // byte of 5 with a tax of 3 makes 8, printed with a space before it.
      const int fee = Msg_ReadByte(payload) + TaxValues[tax_number::kRepair];
      // The materials are read before anything is changed, so a message with too many records
      // throws without having taken the piece or the money.
      const std::vector<TRepairRecord> materials = ReadFurtherRecords(payload);
      // The last argument tells the piece to be repaired (true) from the materials, which
      // TakeHandedMaterials passes with false.
      if (g_RepairAutForm)
        g_RepairAutForm->TakeHandedItem(piece.ItemId, piece.Bytes[0], piece.Bytes[1], piece.Bytes[2], true);
      TakeHandedMaterials(materials);
      if (g_Role) g_Role->Money = money;
      Rcv_Prompt(kPutInRepair);
      // The city's repair tax is added to the fee; a single digit keeps a leading space.
      Rcv_Prompt(std::string(kRepairFee) + (fee < 10 ? " " : "") + std::to_string(fee) + kTaels);
      return CloseRepairForm();
    }
    case 8: return RepairOrders_ReadList(payload);
    case 9:
      CloseRepairForm();
      return Rcv_Prompt(kRepairStoreFull);
    case 10: {
      const std::uint32_t fee = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      if (g_RepairAutForm) g_RepairAutForm->ShowFee(fee);
      return;
    }
    // The piece is repaired on the spot, so it gets its new bytes through ApplyRepair and is not
    // handed over as in sub-code 7; there is no fee byte either. The window closes last because
    // the piece and the materials are handled through it.
    case 11: {
      const TRepairRecord piece = ReadRepairRecord(payload);
      const std::int32_t money = ReadMoney(payload);
      const std::vector<TRepairRecord> materials = ReadFurtherRecords(payload);
      if (g_RepairAutForm) g_RepairAutForm->ApplyRepair(piece.ItemId, piece.Bytes[0], piece.Bytes[1], piece.Bytes[2]);
      if (g_Role) g_Role->Money = money;
      TakeHandedMaterials(materials);
      Rcv_Prompt(kRepairFinished);
      return CloseRepairForm();
    }
    case 12: return Rcv_Notice(kChannelFull, 5000);
    default: return;
  }
}

// ---- Code 27: fusion and plating ----

void RcvGemFusion(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  TJ_GemMergeForm* fusion = g_JGemMergeForm;
  switch (sub) {
    case 1: {
      const int slot = Msg_ReadByte(payload);
      const std::uint16_t id = Msg_ReadWord(payload);
      const std::uint8_t b1 = Msg_ReadByte(payload), b2 = Msg_ReadByte(payload), b3 = Msg_ReadByte(payload);
      // When the slot no longer holds the item, the window still closes, but no material is taken
      // and no success is reported. TakeMaterial has to run before Close, while the window still
      // has its contents.
      const bool done = SetSlotBytes(slot, id, b1, b2, b3);
      if (done && fusion) fusion->TakeMaterial();
      if (fusion) fusion->Close();
      if (done) Rcv_Prompt(kFusionOk);
      return;
    }
    case 2: {
      static constexpr const char* kReasons[] = {kFused1, kFused2, kFused3, kLevelLow, kFused5, kFused6, kFused7};
      const std::uint8_t reason = Msg_ReadByte(payload);
      if (reason < 1 || reason > 7) return;
      // A refusal of a sent request ends the exchange, as the partner's cancel (reason 5) does: left
      // in its sent state the window would wait for an answer that never comes, with nothing to
      // cancel it in role 1. A refusal before the request went out leaves the window as it was.
      if (fusion && (reason == 5 || fusion->Sent)) fusion->Close();
      return Rcv_Prompt(kReasons[reason - 1]);
    }
    case 3: {
      const std::int32_t number = static_cast<std::int32_t>(Rcv_ReadCharNo(payload));
      Msg_ReadByte(payload);
      if (fusion) fusion->OpenForPartner(3, number);
      return;
    }
    case 4:
      if (fusion) fusion->ShowPartnerItems(payload);
      return;
    case 5: return Rcv_Prompt(kFusionOk);
    case 6: {
      const std::uint8_t result = Msg_ReadByte(payload);
      // The bag is not changed here after a successful plating, so the new list is asked for. A
      // failure resets the window and leaves it open.
      if (result == 1) {
        Rcv_Prompt(kPlateOk);
        if (g_GemCountForm) g_GemCountForm->Close();
        AskForBag();
      } else if (result == 2) {
        Rcv_Prompt(kPlateFail);
        if (g_GemCountForm) g_GemCountForm->Reset();
      }
      // Told for every result, also one that is neither 1 nor 2. The pointer is tested again
      // because Close may have run in between.
      if (g_GemCountForm) g_GemCountForm->AnswerArrived();
      return;
    }
    default: return;
  }
}

// ---- Code 29: special skills and refining ----

// The failure line of the special skills 3..6 (eavesdropping, sneaking, release, see-through).
std::optional<std::string_view> SkillFailure(int skill) {
  // The range is checked before the cast, so only numbers of the four skills become a
  // SpecialSkill; others give no text and therefore no prompt.
  if (skill < kSkillEavesdrop || skill > kSkillSeeThrough) return std::nullopt;
  return SpecialSkillFailed(static_cast<SpecialSkill>(skill));
}

// There is one state for all special skills, so a new one replaces whatever was running. The start
// time is taken now, and the duration counts in milliseconds from there.
void SetSpecialState(std::uint8_t state, std::uint32_t ms) {
  TSpecialSkillState& s = g_OwnWork.Special;
  s.Kind = state;
  s.Duration = ms;
  s.StartTime = GameClock::Now();
}

void HideOwnFigure(std::uint8_t on) {
  if (g_ManManager && g_Role) g_ManManager->SetManHidden(g_Role->CharNo, on);
}

void RcvSpecialFailure(const std::string& payload) {
  const std::uint8_t reason = Peek(payload);
  // Cleared for every reason, also unknown ones, but only after Peek has found a result byte; an
  // empty message throws and leaves the state alone.
  g_OwnWork.Special.Kind = 0;
  switch (reason) {
    // A Kind of 24 leaves 24 % 10 = 4, which has a failure text. A Kind of 27 leaves 7, and a
    // missing role gives 0; both lie outside the skills and show nothing.
    case 1:
      // The skill that failed is the own job's special skill: the jobs and the special skills
      // share their numbers.
      if (const auto text = SkillFailure(g_Role ? g_Role->Kind % 10 : 0)) Rcv_Prompt(*text);
      return;
    case 2: return Rcv_Prompt(SpecialSkillMessages[kTargetNotInMilitia]);
    case 3: return Rcv_Prompt(SpecialSkillMessages[kTargetNotDead]);
    case 4: return Rcv_Prompt(kAlignment);
    case 5: return Rcv_Prompt(kTooFarAway);
    case 6:
      // A failed refining closes the own refining window only where one is open: the bag view
      // keeps what other windows hold.
      Rcv_Prompt(kRefineFail);
      if (g_TkGemMergeForm) Tk_GemMergeForm::Cancel();
      return;
    case 8:
    case 9:
      Rcv_Prompt(reason == 8 ? kCannotRefine : kNoSuchItem);
      return Tk_GemMergeForm::Cancel();
    case 7: return Rcv_Prompt(kStealFail);
    case 10: return Rcv_Prompt(kHideFail);
    case 11: return Rcv_Prompt(kSpyFail);
    case 12: return Rcv_Prompt(kInsightFail);
    default: return;
  }
}

// The kind decides the layout. Kind 1 sends words and an item id, from which the element and its
// value are looked up; kind 2 sends long figures with the element and percent as bytes; other
// kinds send the two long figures alone.
void RcvSeeThrough(std::string& payload) {
  TSpecialSkillState& t = g_OwnWork.Special;
  const std::uint8_t kind = Msg_ReadByte(payload);
  const std::uint32_t target = Rcv_ReadCharNo(payload);
  std::int32_t figure1 = 0, figure2 = 0;
  std::uint16_t mp = 0, maxMp = 0;
  std::uint8_t element = 0, percent = 0;
  if (kind == 1) {
    figure1 = Msg_ReadWord(payload);
    figure2 = Msg_ReadWord(payload);
    mp = Msg_ReadWord(payload);
    maxMp = Msg_ReadWord(payload);
    const std::uint16_t item = Msg_ReadWord(payload);
    element = ObjData_GetEffect1Kind(item);
    percent = static_cast<std::uint8_t>(ObjData_GetEffect1Value(item));
  } else {
    figure1 = Msg_ReadLong(payload);
    figure2 = Msg_ReadLong(payload);
    if (kind == 2) {
      element = Msg_ReadByte(payload);
      percent = Msg_ReadByte(payload);
    }
  }
  // All target fields are written each time, with 0 for those the message lacks, so nothing of an
  // earlier target remains.
  t.TargetKind = kind;
  t.TargetId = static_cast<std::int32_t>(target);
  t.Figure1 = figure1, t.Figure2 = figure2;
  t.Mp = mp, t.MaxMp = maxMp;
  t.ElementKind = element, t.ElementPercent = percent;
  Rcv_Prompt(SpecialSkillSucceeded(kSkillSeeThrough));
  SetSpecialState(5, 5000);
}

void RcvSpecialSuccess(const std::string& payload) {
  switch (Peek(payload)) {
    case 1:
      Rcv_Prompt(SpecialSkillSucceeded(kSkillEavesdrop));
      // These kinds must agree with the ones RcvSpecialEnds tests: sneaking is 3 and hiding is 8.
      // The durations are 120000 ms, or two minutes, for eavesdropping and one minute for
      // sneaking.
      return SetSpecialState(2, 120000);
    case 2:
      Rcv_Prompt(SpecialSkillSucceeded(kSkillSneak));
      SetSpecialState(3, 60000);
      return HideOwnFigure(1);
    case 3: return Rcv_Prompt(SpecialSkillSucceeded(kSkillRevive));
    case 4: return Rcv_Prompt(kUnlockOk);
    case 5: return Rcv_Prompt(kReviveOk);
    case 6: {
      SetSpecialState(8, 0);
      HideOwnFigure(1);
      // The own war steed on the map hides with its rider.
      Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
      if (own && own->WarSteed) own->WarSteed->SetInvisible(true);
      return Rcv_Prompt(kHideOk);
    }
    default: return;
  }
}

void RcvSpecialEnds(const std::string& payload) {
  const std::uint8_t reason = Peek(payload);
  if (reason != 1 && reason != 2) return;
  // The message does not say which skill ended, so the stored kind decides. If another skill has
  // replaced it since, nothing is shown.
  if (g_OwnWork.Special.Kind == 3) {
    g_OwnWork.Special.Kind = 0;
    HideOwnFigure(0);
    // Reason 1 puts a text shared with the fusion refusals in front of the line; reason 2 shows
    // the line alone.
    Rcv_Prompt((reason == 1 ? std::string(kFused2) : std::string()) + std::string(SpecialSkillMessages[kSneakEnded]));
  } else if (g_OwnWork.Special.Kind == 8) {
    Rcv_Prompt(reason == 1 ? kHideNoSp : kHideOver);
  }
}

void RcvRefined(std::string& payload) {
  const int slot = Msg_ReadByte(payload);
  const std::uint16_t id = Msg_ReadWord(payload);
  const std::uint8_t b1 = Msg_ReadByte(payload), b2 = Msg_ReadByte(payload), b3 = Msg_ReadByte(payload);
  // The result is not needed: a slot that no longer matches stays as it is until the bag list
  // requested at the end arrives.
  SetSlotBytes(slot, id, b1, b2, b3);
  Tk_GemMergeForm::Free();
  if (g_GemMergeForm && g_GemMergeForm->Visible) {
    // The consumed item is taken while the window is still open, since Close comes right after; a
    // hidden window is left alone.
    g_GemMergeForm->TakeConsumedItem();
    g_GemMergeForm->Close();
  }
  // The bag view is not rebuilt here (that would also give back what other item windows hold):
  // the bag list asked for below brings it in line with the server.
  Rcv_Prompt(kRefineOk);
  AskForBag();
}

void RcvTheft(std::string& payload) {
  const std::uint32_t thief = Rcv_ReadCharNo(payload);
  const std::uint32_t victim = Rcv_ReadCharNo(payload);
  const std::uint8_t result = Msg_ReadByte(payload);
  std::int32_t amount = 0;
  // The amount is in the message only after a successful theft, so it must not be read for other
  // results.
  if (result == 1) {
    amount = Msg_ReadLong(payload);
    if (amount < 0) throw RangeError("negative stolen amount");
  }
  // Only the two parties are told, and only when the other one is found on the map. The thief
  // hears of success and failure, the victim of success alone. The own money is not changed here.
  if (Rcv_IsOwn(thief)) {
    const Tcs_Man* v = Rcv_FindMan(victim);
    if (!v) return;
    if (result == 1) Rcv_Prompt(std::string(kStole1) + v->Name + kStole2 + std::to_string(amount) + kStole3);
    else Rcv_Prompt(kStealMiss);
  } else if (Rcv_IsOwn(victim)) {
    const Tcs_Man* t = Rcv_FindMan(thief);
    if (t && result == 1) Rcv_Prompt(std::string(kRobbed1) + t->Name + kRobbed2 + std::to_string(amount) + kStole3);
  }
}

void RcvCommissioned(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  Tok_GemMergeForm* w = g_GemMergeForm;
  const bool shown = w && w->Visible;
  switch (kind) {
    case 1: {
      static constexpr const char* kReasons[] = {kCommission1, kCommission2, kCommission3, kCommission4, kCommission5,
                                                 kCommission6, kCommission7, kCommission8, kCommission9};
      const std::uint8_t reason = Msg_ReadByte(payload);
      if (reason < 1 || reason > 9) return;
      Rcv_Prompt(kReasons[reason - 1]);
      // Only reasons 1, 3, 4 and 5 end the exchange; after the others the window stays as it was.
      if ((reason == 1 || reason == 3 || reason == 4 || reason == 5) && shown) w->Close();
      return;
    }
    case 2: return Rcv_Prompt(kCommissionSent);
    case 3:
    case 4: {
      const auto number = static_cast<std::int32_t>(Rcv_ReadCharNo(payload));
      if (w) w->OpenForPartner(kind == 3 ? 3 : 2, number);
      return;
    }
    case 5:
      if (w) w->ShowPartnerItems(payload);
      return;
    case 6: {
      const std::uint8_t result = Msg_ReadByte(payload);
      // Bytes left after the result select the text: with some, only the success line appears and
      // the window stays open; with none, the window closes and the line about refining for
      // someone else is shown.
      if (result == 1 && !payload.empty()) return Rcv_Prompt(kRefineOk);
      if (result == 1) {
        if (w) w->Close();
        return Rcv_Prompt(kRefinedForOther);
      }
      if (result == 2) {
        if (shown) w->Close();
        Rcv_Prompt(kRefineFail);
      }
      return;
    }
    case 7:
      if (w) w->Close();
      return Rcv_Prompt(kCommissionCancelled);
    default: return;
  }
}

void RcvSpecialAction(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  switch (sub) {
    // Sub-codes 1, 4 and 5 go to readers that only peek at the result byte; the others consume
    // their fields.
    case 1: return RcvSpecialFailure(payload);
    case 2: return RcvSeeThrough(payload);
    case 3: return Rcv_Prompt(PlayerName(Rcv_ReadCharNo(payload)) + std::string(SpecialSkillMessages[kReleasedYou]));
    case 4: return RcvSpecialSuccess(payload);
    case 5: return RcvSpecialEnds(payload);
    case 6: return RcvRefined(payload);
    case 7: return RcvTheft(payload);
    case 8: {
      std::array<std::int32_t, 5> v{};
      // The loop fills the values in message order, and the notice below names them by index:
      // soldiers, horses, funds, rations, medicine.
      for (std::int32_t& x : v) x = Msg_ReadLong(payload);
      return Rcv_Notice(std::string(kSpy) + kSoldiers + std::to_string(v[0]) + "\r" + kHorses + std::to_string(v[1]) + "\r" +
                        kFunds + std::to_string(v[2]) + "\r" + kRations + std::to_string(v[3]) + "\r" + kMedicine +
                        std::to_string(v[4]) + "\r",
                    0);
    }
    case 9: {
      // The discerning eye: the target and its attack and defence.
      const std::uint8_t kind = Msg_ReadByte(payload);
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      const std::uint16_t attack = Msg_ReadWord(payload), defence = Msg_ReadWord(payload);
      TSpecialSkillState& t = g_OwnWork.Special;
      t.TargetKind = kind;
      t.TargetId = static_cast<std::int32_t>(target);
      // Attack and defence use the same two fields as the see-through figures; state 10 instead of
      // 5 tells them apart.
      t.Figure1 = attack, t.Figure2 = defence;
      Rcv_Prompt(kInsightOn);
      return SetSpecialState(10, 5000);
    }
    case 10: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      // A number that is not in the player list gives neither prompt nor effect.
      if (!g_PlayerManager || g_PlayerManager->FindPlayerById(number) < 0) return;
      Rcv_Prompt(PlayerName(number) + kRevivedBy);
      if (g_ManManager) g_ManManager->StartEffectOnMan(number, 71002, 0, 1);
      return;
    }
    case 11: return RcvCommissioned(payload);
    default: return;
  }
}

// ---- Code 31: training, meals and tea ----

// 隊員不在位置上
constexpr const char* kPartnerOutOfPlace = "\xB6\xA4\xAD\xFB\xA4\xA3\xA6\x62\xA6\xEC\xB8\x6D\xA4\x57";
// The two of a training pair stand at most this far apart.
constexpr double kPairReach = 70;

// Combat training is trained in pairs: the two members of a two-member team turn to each other;
// the leader stops when his partner is not beside him.
void CombatTraining(std::uint8_t state) {
  Tk_ManOwn* own = g_ManOwn;
  if (!own || !g_Role) return;
  // A team counts as a pair only with exactly two members and both entries filled; a larger team
  // is treated like a character training alone.
  const bool pair = g_Team && g_Team->MemberCount == 2 && g_Team->Members[0] && g_Team->Members[1];
  if (!pair) {
    // Alone, stopping a running activity and starting one both return early and leave ApproachFlag
    // as it is. State 2 with nothing running goes on to the end of the function, where the flag is
    // cleared.
    if (state == 2 && (own->ActivityMode != 0 || own->RunningFlag())) {
      if (g_MsgSender) g_MsgSender->SendWalkStep(g_Role->PosX, g_Role->PosY, true);
      own->SetTraining(1, 2);
      return;
    }
    if (state == 1) {
      own->ActivityMode = 1;
      own->SetTraining(1, 1);
      return;
    }
  } else {
    const std::int32_t first = g_Team->Members[0]->Number, second = g_Team->Members[1]->Number;
    const bool leader = g_Team->LeaderNo == static_cast<std::int32_t>(g_Role->CharNo);
    if (state != 1) {
      Act_RoleToRole(first, second, 0, true, 0);
      Act_RoleToRole(second, first, 0, true, 0);
    } else {
      const Tcs_Man* a = Rcv_FindMan(static_cast<std::uint32_t>(first));
      const Tcs_Man* b = Rcv_FindMan(static_cast<std::uint32_t>(second));
      // The leader must already be in an activity for the start to count, and both members must be
      // on the map, since the distance needs both positions.
      if ((leader && own->ActivityMode == 0) || !a || !b) return;
      const double dx = a->X - b->X, dy = a->Y - b->Y;
      // Offsets of 42 and 56 give exactly 70 and pass; 50 and 50 give about 70.7, so the leader
      // stops.
      if (leader && std::sqrt(dx * dx + dy * dy) > kPairReach) {
        // The stop request goes first; the stop of the running training then tells it again.
        if (g_MsgSender) g_MsgSender->SendOwnAction(1, 2);
        own->StopActivity(0);
        return Rcv_Prompt(kPartnerOutOfPlace);
      }
      if (!leader && g_Role->MoverAction == 1 && g_MsgSender) g_MsgSender->SendWalkStep(g_Role->PosX, g_Role->PosY, true);
      own->ActivityMode = 1;
      Act_RoleToRole(first, second, 1, true, 0);
      Act_RoleToRole(second, first, 1, true, 0);
    }
    if (state == 1 && !leader) {
      own->ActivityMode = 1;
      own->SetRunningFlag(true);
    }
  }
  // The seat answer ends the pair-training approach.
  own->ApproachFlag = 0;
  own->SetTraining(1, state);
}

void RcvInnSeat(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  // The kind also serves as the ActivityMode and as the first argument of SetTraining, so the
  // numbers must stay the same in all three uses.
  switch (kind) {
    case 1: return CombatTraining(Msg_ReadByte(payload));
    case 2:
    case 3: {
      // As the combat training's seat: the answer ends the approach, and a taken seat is the own
      // activity, which walking off ends.
      const std::uint8_t state = Msg_ReadByte(payload);
      if (g_ManOwn) {
        g_ManOwn->ApproachFlag = 0;
        if (state == 1) g_ManOwn->ActivityMode = kind;
        g_ManOwn->SetTraining(kind, state);
      }
      return;
    }
    case 4:
    case 5:
      // Meals and tea carry no state byte, so they start at once with state 1. Only tea sets
      // Health to 100.
      Rcv_Prompt(kind == 4 ? kMeal : kTea);
      if (g_ManOwn) {
        g_ManOwn->ActivityMode = kind;
        g_ManOwn->SetTraining(kind, 1);
      }
      if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) Man_SetStatusIcon(*own, 73);
      if (kind == 5 && g_Role) g_OwnWork.Health = 100;
      return;
    case 6: return Rcv_Prompt(kInnFull);
    case 7: return Rcv_Prompt(kTrainFull);
    default: return;
  }
}

// ---- Code 32: quest rewards ----

void RcvQuestReward(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  if (!g_Role) return;
  switch (sub) {
    case 1: {
      const int charm = Msg_ReadByte(payload);
      const std::int32_t fame = Msg_ReadLong(payload);
      // The message holds the new total, but the notice shows the gain: from 1200 to 1250 it
      // prints 50. It must therefore come before the total is stored. The 64-bit difference cannot
      // overflow.
      Rcv_Notice(std::string(kCharmExp) + std::to_string(charm) + "\r" + kFame + std::to_string(std::int64_t{fame} - g_Role->Reputation) +
                 "\r" + kActionPoints + kMinus10,
             5000);
      g_Role->Reputation = fame;
      return;
    }
    case 2: {
      const std::uint16_t id = Msg_ReadWord(payload);
      // An item of stack mode 2 is added with 0 and 1 in place of its durability and maximum
      // durability.
      const bool single = ObjData_GetStackMode(id) == 2;
      g_Role->AddItems(id, single ? 0 : ObjData_GetDurability(id), single ? 1 : ObjData_GetMaxDurability(id),
                       ObjData_GetFlags(id), 1);
      g_Role->SortInventory(0);
      return Rcv_Notice(MapSubScene(g_Role->MapNo) == 1 ? kThanks : kGotGem, 0);
    }
    case 3: {
      // This byte is not used but has to be taken off, or the merit behind it would be read one
      // byte too early.
      Msg_ReadByte(payload);
      const std::int32_t merit = Msg_ReadLong(payload);
      const std::uint16_t performance = Msg_ReadWord(payload);
      // As with fame, the differences need the old values, so both are stored afterwards. Computed
      // as int, a fall from 300 to 280 shows -20 and does not wrap around as a word would.
      Rcv_Notice(std::string(kCharmExp1) + kMerit + std::to_string(std::int64_t{merit} - g_Role->Merit) + "\r" + kPerformance +
                 std::to_string(static_cast<int>(performance) - g_Role->Performance) + "\r" + kActionPoints + kMinus5,
             5000);
      g_Role->Merit = merit;
      g_Role->Performance = performance;
      return;
    }
    default: return;
  }
}

}  // namespace
}  // namespace service_rcv

// Messages of these five codes reach the functions above only once this has run on the dispatcher.
void InstallServiceHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(21, service_rcv::RcvRepair);
  ctrl.SetHandler(27, service_rcv::RcvGemFusion);
  ctrl.SetHandler(29, service_rcv::RcvSpecialAction);
  ctrl.SetHandler(31, service_rcv::RcvInnSeat);
  ctrl.SetHandler(32, service_rcv::RcvQuestReward);
}

}  // namespace qel
