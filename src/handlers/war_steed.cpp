/*
 * Takes the war-steed message apart by its two leading bytes, group and sub-code, and applies it
 * to the own steed's record, the figures on the map and the prompt line. The own steed is held
 * twice, as the record in g_Role->Steed and as copied fields in the own map figure, so the
 * handlers that read record data refresh the figure afterwards. The figure may be absent, and the
 * record is still updated then. Skills, fights, the saddlebag and trades go to other functions
 * with the payload already past both bytes.
 */
#include "handlers/war_steed.h"

#include <array>

#include "common/errors.h"
#include "handlers/handler_util.h"
#include "handlers/ride_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/trade_handlers.h"
#include "handlers/war_steed_texts.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/my_status_form.h"
#include "pets/pet_codes.h"
#include "pets/special_ride.h"
#include "pets/sr_forms.h"
#include "render/role.h"
#include "ui/cursor.h"
#include "ui/short_msg_form.h"
#include "trade/pet_trade.h"
#include "world/man.h"
#include "world/map_rules.h"
#include "world/npc_manager.h"
#include "world/sender_rules.h"

namespace qel {

namespace {

constexpr std::uint8_t kRideSteed = 3;
constexpr int kClaimNoticeMs = 5000;

// The text of a result byte from a table of texts for 1..n on the prompt line; outside it a
// RangeError.
template <std::size_t N>
void ShowResult(const std::array<const char*, N>& texts, int result) {
  // Result 1 shows texts[0] and result N the last text, so the check must come before the
  // subtraction and the index.
  if (result < 1 || result > static_cast<int>(N)) throw RangeError("steed result " + std::to_string(result));
  Rcv_Prompt(texts[static_cast<std::size_t>(result - 1)]);
}

// The own steed's record (1/1).
void OwnSteed(std::string& payload) {
  if (!g_Role) return;
  Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // The old steed goes before the new record is read: ClearOwnSteed finds the status icons to
  // remove through the old record's skill flags, which the read may replace.
  if (own && own->WarSteed) TWarSteedRcv::ClearOwnSteed();
  g_Role->ReadSteedRecord(payload);
  const Tmo_SRData& r = g_Role->Steed;
  SRForms_CreateOnce();
  // Without an own figure the record and the forms are still set up; only the copies and the
  // steed's figure are left out.
  if (own) {
    own->SteedKind = r.kind;
    own->SteedCode = r.LookCode();
    own->SteedName = r.name;
    own->SteedGear = SRData_Tier(r.level);
    own->SteedLook = 1;
    if (Map_AllowsSpecialRide() && g_Role->Riding != kRideSteed)
      own->CreateWarSteed(Code_Add57991(r.MapFigure()), r.LookCode(), 1, SRData_Tier(r.level), 10);
  }
  WarSteed_State(3, 0);
}

// Another character's steed (1/2).
void OtherSteed(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint8_t kind = Msg_ReadByte(payload), variant = Msg_ReadByte(payload), tier = Msg_ReadByte(payload);
  const std::string name = Msg_ReadStr(payload, 1);
  if (Tcs_Man* man = Rcv_FindMan(number)) {
    // Kind 3 with variant 2 gives code 302 here and 32 as the number for the map figure below. Two
    // bytes reach at most 25755, so the cast loses nothing.
    man->SteedCode = static_cast<std::uint16_t>(kind * 100 + variant);
    man->SteedKind = kind;
    man->SteedName = name;
    man->SteedGear = tier;
    man->SteedLook = 1;
    if (Map_AllowsSpecialRide() && man->RideKind != kRideSteed)
      man->CreateWarSteed(Code_Add57991(kind * 10 + variant % 10), man->SteedCode, 1, tier, 10);
  }
  if (Rcv_IsOwn(number)) WarSteed_State(3, 0);
}

void SteedGone(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  if (Tcs_Man* man = Rcv_FindMan(number)) {
    // For the own character FreeWarSteed is called here and again through ClearOwnSteed, so it has
    // to bear a second call.
    man->FreeWarSteed();
    man->SteedCode = 0;
  }
  if (!Rcv_IsOwn(number)) return;
  TWarSteedRcv::ClearOwnSteed();
  WarSteed_State(3, 0);
}

void ClaimList(std::string& payload) {
  // An empty payload counts as a list of none. The byte read here is gone from the payload when
  // the form receives the rest.
  if (payload.empty() || Msg_ReadByte(payload) == 0) {
    Rcv_Notice(steed_text::kNoSteedToClaim, kClaimNoticeMs);
    return;
  }
  SRForms_ShowClaimList(payload);
}

void Updates(std::string& payload) {
  if (!g_Role) return;
  // The updates change the record in place, and the callback turns each notice into a prompt; any
  // notice other than kSpDown shows the renaming text.
  SRData_ApplyUpdates(payload, g_Role->Steed, [](SRDataNotice n) {
    Rcv_Prompt(n == SRDataNotice::kSpDown ? steed_text::kSpDown : steed_text::kRenamed);
  });
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) {
    own->SteedKind = g_Role->Steed.kind;
    own->SteedName = g_Role->Steed.name;
  }
}

void Group1(int sub, std::string& payload) {
  switch (sub) {
    case 1: OwnSteed(payload); break;
    case 2: OtherSteed(payload); break;
    case 3: SteedGone(payload); break;
    case 4: ClaimList(payload); break;
    case 5: Updates(payload); break;
    case 10: {
      // A dead player gets neither of the two notices, and the reason byte stays unread.
      if (g_Role && g_Role->State == Tcs_Role::kStateDead) return;
      const int reason = Msg_ReadByte(payload);
      if (reason == 1) Rcv_Notice(steed_text::kSteedDied, 0);
      if (reason == 2) Rcv_Notice(steed_text::kSteedGoodbye, 0);
      break;
    }
    case 14:
      if (Rcv_IsOwn(Rcv_ReadCharNo(payload))) WarSteed_State(3, 0);
      break;
    default: WarSteed_SkillsAndFights(1, sub, payload); break;
  }
}

// Mounting (2/1) and dismounting (2/2).
void Group2(int sub, std::string& payload) {
  // Other sub-codes leave before anything is read, so the else branch below stands for dismounting
  // alone.
  if (sub != 1 && sub != 2) return;
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint8_t speed = Msg_ReadByte(payload);
  const bool own = Rcv_IsOwn(number);
  Tcs_Man* man = Rcv_FindMan(number);
  if (sub == 1) {
    if (own) {
      if (g_Cursor && g_Cursor->Shape != 0) g_Cursor->SetShape(0);
      if (g_MsgSender) g_MsgSender->SendWarMountSkill(1, 2, {});
      g_Role->Riding = kRideSteed;
      g_Role->Speed = speed;
      if (man) g_Role->Direction = man->GetMountDirection();
    }
    // The ride kind, direction and speed are written before SyncMoverLook and ShowWarSteed, so
    // that both calls work from the new state. Dismounting keeps the same order.
    if (man) {
      man->RideKind = kRideSteed;
      man->Direction = man->GetMountDirection();
      man->Speed = speed;
      man->SyncMoverLook();
      man->ShowWarSteed();
    }
    Ride_TransformationOnMount(number, man, true);
    // The steed's point goes out only where steeds may be used and something may be fought.
    if (own && g_MsgSender && sender::SteedMayMove(2)) g_MsgSender->SendWarMountMove(g_Role->PosX, g_Role->PosY);
  } else {
    if (own) {
      g_Role->Steed.moveMode = 1;
      g_Role->Riding = 0;
      g_Role->Speed = speed;
      if (g_OwnMover) g_OwnMover->SetAction(0);
    }
    if (man) {
      man->RideKind = 0;
      man->Speed = speed;
      man->SyncMoverLook();
      man->ShowWarSteed();
    }
    Ride_TransformationOnMount(number, man, false);
  }
  // Runs after both mounting and dismounting, for any rider, once the new ride state is in place.
  if (g_NpcManager) g_NpcManager->CheckRiderTargets(number);
}

void Group4(int sub, std::string& payload) {
  switch (sub) {
    case 1: {
      const int r = Msg_ReadByte(payload);
      // Only 2 and 3 are valid here and anything else throws, while sub-code 4 below passes over
      // an unknown result in silence.
      if (r < 2 || r > 3) throw RangeError("steed setting result " + std::to_string(r));
      Rcv_Prompt(r == 2 ? steed_text::kSet2 : steed_text::kSet3);
      break;
    }
    case 2:
    case 3: ShowResult(steed_text::kUseResults, Msg_ReadByte(payload)); break;
    case 4: {
      const int r = Msg_ReadByte(payload);
      if (r >= 1 && r <= 4) Rcv_Prompt(steed_text::kLuckResults[static_cast<std::size_t>(r - 1)]);
      break;
    }
    case 5: Rcv_Prompt(steed_text::kNoMp); break;
    case 6:
      // Any answer other than 1 is shown as a failure and changes no state.
      if (Msg_ReadByte(payload) == 1) {
        SRForms_ResetCommand();
        SRForms_HidePkButton();
        if (g_Role) g_Role->Steed.pkEnabled = 1;
        Rcv_Prompt(steed_text::kPkOn);
      } else {
        Rcv_Prompt(steed_text::kPkFail);
      }
      break;
    default: break;
  }
}

}  // namespace

void TWarSteedRcv::ClearOwnSteed() {
  if (!g_Role) return;
  const Tmo_SRData& r = g_Role->Steed;
  // The icons must go while the flags still tell which skills are running, that is before
  // ClearSteed empties the record that r refers to. Skill n has its flag at index n - 1.
  for (int n : steed_text::kLastingSkills)
    if (r.skillActive[static_cast<std::size_t>(n - 1)] && g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(SteedSkill_Icon(n));
  g_Role->ClearSteed();
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->FreeWarSteed();
  SRForms_HideAll();
}

void TWarSteedRcv::RcvWarSteed(std::string& payload) {
  const int group = Msg_ReadByte(payload);
  const int sub = Msg_ReadByte(payload);
  switch (group) {
    case 1: Group1(sub, payload); break;
    case 2: Group2(sub, payload); break;
    case 3:
      if (sub == 1) ShowResult(steed_text::kKeepResults, Msg_ReadByte(payload));
      if (sub == 2) ShowResult(steed_text::kClaimResults, Msg_ReadByte(payload));
      break;
    case 4: Group4(sub, payload); break;
    case 5:
      if (sub == 1) ShowResult(steed_text::kAttributeResults, Msg_ReadByte(payload));
      if (sub == 2) ShowResult(steed_text::kFriendlyResults, Msg_ReadByte(payload));
      if (sub == 3) ShowResult(steed_text::kBattleResults, Msg_ReadByte(payload));
      break;
    case 6: WarSteed_SkillsAndFights(6, sub, payload); break;
    case 7: WarSteed_Saddlebag(sub, payload); break;
    // Steed trades use the same reader as pet trades; the handle passed in is the trade the
    // message applies to.
    case 8: Rcv_AnimalTrade(PetTrade_ForMessage(true), sub, payload); break;
    default: break;
  }
}

void InstallWarSteedHandlers(Tcs_MsgRcvCtrl& dispatcher) { dispatcher.SetHandler(75, TWarSteedRcv::RcvWarSteed); }

}  // namespace qel
