// The service rows of an event (code 37: the window of a service an NPC offers, or the request
// that opens it) and its direct requests (code 40: one request straight to the server after a
// test on the client). Both answer whether the step stops: its later rows, its report and its
// continuations are then skipped and the player can start the event again.
#include <array>
#include <string>

#include "events/event_hooks.h"
#include "events/event_manager.h"
#include "events/fusion_charm_flags.h"
#include "events/npc_talk_form.h"
#include "events/service_texts.h"
#include "gamebase/place_info.h"
#include "gameui/modal_menu_form.h"
#include "gameui/modal_menu_texts.h"
#include "items/gem_count_form.h"
#include "items/repair_order_form.h"
#include "items/workshop.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "options/set_work_form.h"
#include "panels/running_form.h"
#include "pets/pet_data.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "trade/auction_form.h"
#include "trade/bank_main_form.h"
#include "trade/npc_shop_form.h"
#include "trade/wedding_hall_form.h"
#include "trade/wedding_letters.h"
#include "war/war_ctrl.h"
#include "warprep/lineup_answers.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace {

namespace st = service_text;

constexpr int kServiceActionsDeadState = 16;
constexpr int kServiceState = 37;  // a state that lets a service row pass like the normal one
constexpr std::int32_t kFollowUpEventId = 700982;
constexpr int kFollowUpEntry = 301;  // its entry in the well-known table
constexpr std::int32_t kReliefToken = 61601;
constexpr std::int32_t kProtectionCharm = 56606;
constexpr std::int32_t kBoostCharm = 56605;
constexpr int kCityOfficeSlot = 6;
constexpr int kAuctionSlot = 7;
constexpr int kBetTableSlot = 42;
constexpr int kProposalCursor = 28;
constexpr std::array<std::int64_t, 5> kNoPoints{};  // the horse requests of the events carry none

void Prompt(const char* text) {
  if (g_RunningForm) g_RunningForm->ShowMessage(text, 0);
}
void Notice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 3000, true);
}

bool IsShopKind(int kind) {
  return (kind >= 1 && kind <= 4) || (kind >= 11 && kind <= 18) || (kind >= 21 && kind <= 23) || kind == 208;
}
// The events whose rows may open the special shop.
bool OpensSpecialShop(std::int32_t eventId) {
  return eventId == 300745 || (eventId >= 496001 && eventId <= 496999) || (eventId >= 905253 && eventId <= 905257);
}
// The cities whose main scene has an auction channel.
bool HasAuctionSquare(int city) {
  for (int c : {14, 15, 16, 17, 19, 26, 29})
    if (c == city) return true;
  return false;
}

bool InStable(const Tcs_Role& role, bool steeds) {
  const int sub = MapSubScene(role.MapNo);
  return sub == 14 || (!steeds && sub == 64);
}

// The gem fusion: a protection charm in the bag is offered first (its answer goes on to the
// boost charm, see the question window), else a boost charm, else the window opens at once.
void StartGemFusion() {
  FusionCharmFlags = {};
  const std::string own = g_Role ? g_Role->Name : std::string();
  if (Tok_eventManager::HasItemCount(kProtectionCharm, 1)) {
    FusionCharmFlags.ProtectionOffered = 1;
    if (g_ModalMenuForm) g_ModalMenuForm->Open(st::kProtectionAsk, 34, 0, st::kProtectionCaption);
  } else if (Tok_eventManager::HasItemCount(kBoostCharm, 1)) {
    FusionCharmFlags.BoostOffered = 1;
    if (g_OKCancelForm)
      g_OKCancelForm->Ask(0, modal_texts::kBoostCharmAsk, [own](bool yes, int) {
        FusionCharmFlags.BoostAccepted = yes ? 1 : 0;
        if (g_GemCountForm) g_GemCountForm->OpenForPlayer(1, own);
      });
  } else if (g_GemCountForm) {
    g_GemCountForm->OpenForPlayer(1, own);
  }
}

// The porter's work settings, shown after a hire or on their own.
void ShowWorkSettings() {
  if (!g_SetWorkForm) return;
  if (g_MenuHandler) g_MenuHandler->SetFocus(g_SetWorkForm, true);
  if (!g_SetWorkForm->Visible) g_SetWorkForm->SetVisible(true);
}

}  // namespace

bool Tok_eventManager::OpenServiceWindow(std::int32_t kind, std::int32_t subject, std::int32_t eventNo) {
  if (!g_Role || (g_Role->State != 0 && g_Role->State != kServiceState)) return false;
  Tcs_Role& role = *g_Role;
  serviceWindowMark = kind;
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  if (g_NpcTalkForm) g_NpcTalkForm->SetVisible(false);
  Tcs_MsgSender* sender = g_MsgSender;
  if (IsShopKind(kind)) {
    NpcShop_Open(kind, subject, true);
    return false;
  }
  if (kind >= 101 && kind <= 106) {
    if (role.Money < (kind - 100) * 200) Notice(st::kNotEnoughMoney);
    else {
      if (sender) sender->SendWorkCommand(8, kind - 100);
      ShowWorkSettings();
    }
    return false;
  }
  switch (kind) {
    case 107:
      ShowWorkSettings();
      return false;
    case 24: {
      const TEventRow* row = Row(eventNo);
      if (row && OpensSpecialShop(row->id)) NpcShop_Open(kind, subject, false);
      return false;
    }
    case 30:
    case 40:
      Bank_OpenByClerk(kind == 30 ? 1 : 2);
      return false;
    case 31:
      if (!Ui_CanOpenWindow(kCityOfficeSlot)) return true;
      if (g_FunctionForm) g_FunctionForm->OpenMenu(1);
      City_RequestInfo(7);
      City_RequestInfo(8);
      if (g_FunctionForm && g_MenuHandler) g_MenuHandler->SetFocus(g_FunctionForm, true);
      Prompt(st::kCityOffice);
      return false;
    case 32:
    case 33:
    case 34:
    case 35:
      // The wedding hall's booking: 35 cancels, the others book; the choice is 35 less the kind.
      // The booking window shows the hall's sessions once the list asked for here arrives (23/3).
      if (sender) sender->SendOfficialNpc();
      Wedding_SetHallMode(g_WeddingHall, kind == 35 ? 2 : 1);
      Wedding_SetHallFlag(g_WeddingHall, 35 - kind);
      if (g_WeddingHallForm) g_WeddingHallForm->OpenHall();
      Prompt(st::kWeddingBooking);
      return false;
    case 50: {
      if (!Ui_CanOpenWindow(kAuctionSlot)) return true;
      if (g_AuctionHandle && g_AuctionForm && g_AuctionForm->Visible) return false;
      const int sub = MapSubScene(role.MapNo);
      if (sub == 13 || (sub == 0 && HasAuctionSquare(MapCity(role.MapNo)))) {
        if (sender) sender->SendAuctionChannel(0);
        Prompt(st::kAuctionChannel);
      }
      return false;
    }
    case 51:
    case 52:
      if (role.WarSteedAtSide()) {
        Prompt(st::kNoSteedBeside);
        return true;
      }
      if (!InStable(role, false)) {
        Prompt(st::kNotInStable);
        return false;
      }
      // A shown pet window: the trade waits for it to close, the claim for a claim or care window;
      // the care window says so.
      if (PetsHandle_WindowShown()) {
        const int mode = g_PetsHandle ? g_PetsHandle->mode : -1;
        if (mode == TPetsHandle::kCare) {
          Prompt(st::kCloseCareFirst);
          return true;
        }
        if (kind == 51 || mode == TPetsHandle::kClaimPet) return true;
      }
      if (sender) sender->SendPetCmd(kind == 51 ? 1 : 12);
      Prompt(kind == 51 ? st::kPetTrade : st::kPetClaim);
      return false;
    case 53:
      // Boarding the own pet at the stable.
      if (OwnPet.Empty()) {
        Prompt(st::kNoHorseWithYou);
        return true;
      }
      if (role.Riding == 1) {
        Prompt(st::kDismountFirst);
        return true;
      }
      if (!InStable(role, false)) {
        Prompt(st::kNotInStable);
        return false;
      }
      if (!PetsHandle_WindowShown()) {
        PetsHandle_Create()->ShowForm(TPetsHandle::kBoardPet);
      } else if (g_PetsHandle && g_PetsHandle->mode == TPetsHandle::kCare) {
        Prompt(st::kCloseCareFirst);
        return true;
      }
      return false;
    case 54:
      if (g_WarCtrl) g_WarCtrl->RequestGeneralList();
      return false;
    case 90:
      // The tab page's query (74/2/1), the message the wedding invitations ask with too.
      if (sender) sender->SendWeddingQuery();
      return false;
    case 25:
    case 60:
      if (g_RepairAutForm) g_RepairAutForm->Open(kind == 25 ? 1 : 0);
      return false;
    case 61:
      if (sender) sender->SendRepairCmd(1, {});
      return false;
    case 62:
      Workshop_Request(0, 0);
      return false;
    case 63: {
      // The table entry is only trusted when the event row it names carries the id.
      const TWellKnownEvent* known = WellKnown(kFollowUpEntry);
      const TEventRow* row = known ? Row(known->eventNo) : nullptr;
      if (row && row->id == kFollowUpEventId) RunEvent(known->eventNo, 0, 5);
      return false;
    }
    case 82:
      if (g_ModalMenuForm) g_ModalMenuForm->Open("", 6, 0, st::kDonation);
      return false;
    case 91:
      // The marriage proposal: the player picks the partner on the map.
      if (!role.IsAlive()) {
        Prompt(st::kDeadCannotRideShare);
        return true;
      }
      if (g_Cursor) {
        g_Cursor->SetShape(kProposalCursor);
        g_Cursor->BeginTargeting([](TObject* picked) {
          if (g_Role) g_Role->ProposePick(picked);
        });
      }
      Prompt(st::kPickProposalPartner);
      return false;
    case 200:
      if (sender) sender->SendHorseBreed(20, kNoPoints);
      return false;
    case 201:
      if (!OwnPet.Empty()) {
        Prompt(st::kSteedClaimNeedsNoHorse);
        return true;
      }
      if (role.WarSteedAtSide()) {
        Prompt(st::kNoSteedBeside);
        return true;
      }
      if (g_SegaForm) {
        const int mode = g_PetsHandle ? g_PetsHandle->mode : -1;
        if (g_SegaForm->Visible && mode == TPetsHandle::kClaimPet) return true;
        if (g_SegaForm->Visible && mode == TPetsHandle::kCare) {
          Prompt(st::kCloseCareFirst);
          return true;
        }
        // Only a hidden window goes; the handler, a boarding question it asks and the mark stay.
        PetsHandle_FreeHiddenWindow();
      }
      if (sender) sender->SendWarMountTake(1);
      Prompt(st::kSteedClaim);
      return false;
    case 202:
      if (!role.WarSteedAtSide()) {
        Prompt(st::kSteedBesideNeeded);
        return true;
      }
      if (role.Riding != 0) {
        Prompt(st::kLeaveSteedFirst);
        return true;
      }
      if (!InStable(role, true)) {
        Prompt(st::kNotInStable);
      } else if (!g_SegaForm) {
        PetsHandle_Create()->ShowForm(TPetsHandle::kBoardSteed);
      } else if (g_PetsHandle && g_PetsHandle->mode == TPetsHandle::kCare) {
        Prompt(st::kCloseCareFirst);
        return true;
      }
      return false;
    case 203:
      if (HasItemCount(kReliefToken, 1)) {
        if (sender) sender->SendCityInquiry(4);
      } else {
        Prompt(st::kNoReliefToken);
      }
      return false;
    case 204:
      StartGemFusion();
      return false;
    case 205:
    case 206:
      if (g_EventShellHooks.showPasswordWindow) g_EventShellHooks.showPasswordWindow(1, kind == 205 ? 2 : 3);
      return false;
    case 207:
      if (g_EventShellHooks.openLockedFeature) g_EventShellHooks.openLockedFeature(1);
      return false;
    default:
      return false;
  }
}

namespace {

// The militia camp's requests of the direct requests 80..82. The city the nation window shows is
// the own militia's camp city; the relief marks are the cities' changed marks. The militia state's
// flag is the war-command right the militia messages keep: with it the character counts as one of
// the militia and may go to the camps of any city.
int OwnCity() { return g_Role ? static_cast<int>(g_Role->MapNo / 100) : 0; }
int ShownCity() { return g_CountryForm ? g_CountryForm->CampCity : 0; }
bool FactionHolds(int city) { return city >= 1 && city <= kNationCities && Nation_FactionHasCity(city, OwnFaction); }
bool MilitiaStateFlag() { return WarCommandFlag == 1; }

void SetCampMode(std::uint8_t mode) {
  if (g_FunctionForm) g_FunctionForm->CampMode = mode;
}

// The camp command runs from here to the end of the request; the function menu's waiting for the
// permission values ends with it.
void BeginCampCommand() {
  if (g_Role) g_Role->CampCommand = 1;
}
void EndCampCommand() {
  if (g_Role) g_Role->CampCommand = 0;
  if (g_FunctionForm) g_FunctionForm->OpenRightsOnAnswer = false;
}

// The camp's own requests: the camp, its facilities, the militia page and the member rights.
void SendOwnCampRequests(Tcs_MsgSender& sender) {
  sender.SendCampRequest(1, 1);
  sender.SendFacilityCmd(3, 0);
  sender.SendPropertyQuery(3, 0);
  sender.SendMilitiaCmd11(1, {});
}

// 80: into the camp of the own militia or of an allied one; outside the faction's cities the step
// stops.
bool EnterCamp() {
  const int city = OwnCity();
  Tcs_MsgSender* sender = g_MsgSender;
  if (city == ShownCity()) {
    if (sender) sender->SendCampRequest(2, 1);
  } else {
    if (!MilitiaStateFlag() && !FactionHolds(city)) return true;
    if (sender) sender->SendCampRequest(2, 2);
  }
  if (city >= 1 && city <= kNationCities && CityChangedFlags[static_cast<std::size_t>(city)] == 1) {
    if (sender) sender->SendReliefAreaCmd(0, std::array<std::uint16_t, 43>{});
    CityChangedFlags[static_cast<std::size_t>(city)] = 0;
  }
  return false;
}

// 81: the own militia's camp; without a militia the step stops.
bool OwnCamp() {
  if ((!g_Role || g_Role->MilitiaNo == 0) && !MilitiaStateFlag()) {
    Prompt(st::kNotInAnyMilitia);
    return true;
  }
  BeginCampCommand();
  const int city = OwnCity();
  Tcs_MsgSender* sender = g_MsgSender;
  if (city == ShownCity()) {
    if (sender) SendOwnCampRequests(*sender);
    SetCampMode(0);
  } else if (FactionHolds(city)) {
    if (sender) sender->SendCampRequest(1, 2);
    SetCampMode(2);
  } else {
    Prompt(st::kCampNotInCity);
  }
  EndCampCommand();
  return false;
}

// 82: the camp of the city, the own one or an allied one.
void Camp() {
  BeginCampCommand();
  const int city = OwnCity();
  const bool inMilitia = g_Role && g_Role->MilitiaNo != 0;
  Tcs_MsgSender* sender = g_MsgSender;
  if (city == ShownCity() && g_Role && Nation_CityOfMilitia(g_Role->MilitiaNo) != 0) {
    if (!inMilitia) {
      Prompt(st::kNotInAnyMilitia);
    } else {
      if (sender) SendOwnCampRequests(*sender);
      SetCampMode(2);
    }
  } else if (MilitiaStateFlag() || FactionHolds(city)) {
    if (sender) sender->SendCampRequest(1, 2);
    SetCampMode(2);
    if (sender) sender->SendPropertyQuery(8, 0);
  } else {
    Prompt(inMilitia ? st::kCampNotInCity : st::kNotInAnyMilitia);
  }
  EndCampCommand();
}

}  // namespace

bool Tok_eventManager::SendDirectRequest(std::int32_t kind) {
  Tcs_MsgSender* sender = g_MsgSender;
  const Tcs_Role* role = g_Role;
  auto breed = [&](int sub, const char* notice) {
    if (role && role->WarSteedAtSide()) {
      Prompt(st::kNoSteedBeside);
      return true;
    }
    const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
    if (own && own->RideKind == 0 && own->Pet) {
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(notice, 3000, true);
    } else if (sender) {
      sender->SendHorseBreed(sub, kNoPoints);
    }
    return false;
  };
  switch (kind) {
    case 1:
    case 2:
    case 3: {
      Tk_ManOwn* own = g_ManOwn;
      if (!own || !own->CanStartTraining(kind)) return false;
      if (kind == 1) {
        if (!own->CheckRequirement(11, 0)) return true;
        own->StartCombatTraining();
        return false;
      }
      if (sender) sender->SendOwnAction(kind, 1);
      own->ActivityMode = static_cast<std::uint8_t>(kind);
      own->SetRunningFlag(true);
      return false;
    }
    case 4:
    case 5:
    case 6: {
      static constexpr int kInnActions[] = {4, 6, 7};
      const std::string fee = g_ManOwn ? g_ManOwn->GetInnFee(kind - 4) : std::string("9999");
      if (role && std::stoll(fee) <= role->Money) {
        if (sender) sender->SendOwnAction(kInnActions[kind - 4], 0);
      } else {
        Prompt(st::kNoSilver);
      }
      return false;
    }
    case 11:
    case 14:
      if (!g_ManOwn || !g_ManOwn->CheckSixClassTeam()) return true;
      if (sender) sender->SendEventCmd71(kind - 10);
      return false;
    case 7:
      if (role && role->Money >= 100) {
        if (sender) sender->SendOwnAction(5, 0);
      } else {
        Prompt(st::kNoSilver);
      }
      return false;
    case 8:
      if (sender) sender->SendSystemCmd(2);
      return false;
    case 12:
    case 13:
    case 15:
    case 16:
      if (sender) sender->SendEventCmd71(kind - 10);
      return false;
    case 21:
      if (!Ui_CanOpenWindow(kBetTableSlot)) Prompt(st::kOtherWindowOpen);
      else if (sender) sender->SendBetTable(1, 0, 0, {});
      return false;
    case 31:
    case 32:
      if (sender) sender->SendBattleEntry(kind == 31 ? 3 : 4);
      return false;
    case 60:
    case 61:
      if (sender) sender->SendInteriorWork(kind == 60 ? 5 : 2, {});
      return false;
    case 71:
    case 72:
    case 73:
      PaidService_Request(4, kind % 10);
      return false;
    case 74:
    case 75:
      PaidService_Request(2, kind % 10 - 3);
      return false;
    case 76:
      PaidService_Request(5, 0);
      return false;
    case 77:
    case 78:
    case 79:
      Workshop_Request(kind == 77 ? 1 : kind == 78 ? 2 : 4, 0);
      return false;
    case 80:
      return EnterCamp();
    case 81:
      return OwnCamp();
    case 82:
      Camp();
      return false;
    case 91:
    case 92:
    case 93:
    case 94:
    case 95: {
      static constexpr int kSupplyValues[] = {5, 15, 25, 35, 73};
      if (sender) sender->SendWarSupplyEvent(10, kSupplyValues[kind - 91]);
      return false;
    }
    case 100:
      if (sender) sender->SendPetCmd(13);
      return false;
    case 200:
      return breed(16, st::kMareNeedsNoHorse);
    case 201:
      return breed(18, st::kFoalNeedsNoHorse);
    case 202:
      if (sender) sender->SendGeneralAnswer(1);
      return false;
    case 203:
      if (sender) sender->SendGeneralAnswer(2);
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(st::kRecruitFailed, 3000, true);
      return false;
    case 204:
      // The answer tells the soldiers led and the most that may be led, and fills no window.
      if (g_WarCtrl) {
        DispatchAmy_CapacityQuery = 1;
        g_WarCtrl->RequestSupportList();
      }
      return false;
    default:
      return false;
  }
}

}  // namespace qel
