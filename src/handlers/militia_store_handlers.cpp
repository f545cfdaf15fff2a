#include "handlers/militia_store_handlers.h"

#include "common/errors.h"
#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "handlers/handler_util.h"
#include "nation/militia_depos_form.h"
#include "nation/militia_storage_form.h"
#include "nation/militia_storage_texts.h"
#include "nation/nation_tables.h"
#include "nation/castle_act_form.h"
#include "nation/tax_form.h"
#include "net/item_rec5.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"

namespace qel {
namespace {

using namespace militia_storage_text;

constexpr const char* kLentBack = "\xA4w\xAD\xC9\xA6^";                                 // 已借回
constexpr const char* kCannotLend = "\xB5L\xAAk\xAF\xB2\xAD\xC9\xA6\xB9\xB8\xCB\xB3\xC6";  // 無法租借此裝備
constexpr const char* kAllReturned = "\xC2k\xC1\xD9\xA9\xD2\xA6\xB3\xB8\xCB\xB3\xC6";   // 歸還所有裝備
constexpr const char* kTakenBack = "\xB3Q\xA6\xAC\xA6^\xC5o";                          // 被收回囉
constexpr const char* kCannotDrop = "\xB5L\xAAk\xA5\xE1\xB1\xF3";                      // 無法丟棄

TItemRec5 TakeRecord(std::string& payload) {
  TItemRec5 r;
  r.ItemId = Rcv_TakeWord(payload);
  r.Hi = Rcv_TakeByte(payload);
  r.Lo = Rcv_TakeByte(payload);
  r.Flags = Rcv_TakeByte(payload);
  return r;
}

void Load(std::string& payload) {
  if (g_MilitiaStorageForm) g_MilitiaStorageForm->LoadContent(payload);
  payload.clear();
}

void Deposited(std::string& payload, const char* into, int kind) {
  const std::uint16_t id = Rcv_TakeWord(payload);
  PromptLine_Show(ObjData_GetName(id) + into, kind);
  if (g_MilitiaStorageForm) g_MilitiaStorageForm->DepositAnswered();
}

void Withdrawn(std::string& payload, int kind) {
  const TItemRec5 r = TakeRecord(payload);
  PromptLine_Show(kTakenOut + ObjData_GetName(r.ItemId), kind);
  if (g_MilitiaStorageForm) g_MilitiaStorageForm->WithdrawAnswered(r);
}

void Refused() {
  if (!g_MilitiaStorageForm) return;
  g_MilitiaStorageForm->RollBackRequest();
  g_MilitiaStorageForm->SetBusy(false);
}

}  // namespace

bool Rcv_MilitiaStorage(int sub, std::string& payload) {
  switch (sub) {
    case 33:
      Load(payload);
      return true;
    case 34:
      Deposited(payload, kIntoItemStore, 1);
      return true;
    case 35:
      PromptLine_Show(kStoreLimit);
      Refused();
      return true;
    case 36:
      Withdrawn(payload, 1);
      return true;
    case 37:
      if (g_MilitiaDeposForm) g_MilitiaDeposForm->LoadEquipment(payload);
      payload.clear();
      return true;
    // The equipment the armoury lends out.
    case 38: {
      const int result = Rcv_TakeByte(payload);
      if (result == 1) Rcv_Notice(kLentBack + ObjData_GetName(Rcv_TakeWord(payload)), 4000);
      if (result == 2) Rcv_Notice(kCannotLend, 4000);
      payload.clear();
      return true;
    }
    case 39:
      Rcv_Notice(kAllReturned, 4000);
      return true;
    case 41:
      if (g_ModalMenuForm) g_ModalMenuForm->Open(ObjData_GetName(Rcv_TakeWord(payload)) + kTakenBack, 4, 0, "");
      payload.clear();
      return true;
    // Sub-code 40 and 42 with result 1 change nothing: the equipment window keeps no lend,
    // take-back or discard waiting for an answer (those answers come as 38 and 41 with their
    // own texts).
    case 42:
      if (Rcv_TakeByte(payload) == 2 && payload.size() >= 2 && g_MessageForm)
        g_MessageForm->ShowText(kCannotDrop + ObjData_GetName(Rcv_TakeWord(payload)));
      payload.clear();
      return true;
    case 86:
    case 87: {
      const int kind = Rcv_TakeByte(payload);
      const bool material = sub == 86;
      switch (kind) {
        case 1:
          Load(payload);
          break;
        case 2:
          Deposited(payload, material ? kIntoMaterialStore : kIntoTreasury, material ? 1 : 0);
          break;
        case 3:
          Withdrawn(payload, material ? 1 : 0);
          break;
        case 4: {
          // The material store's refusal text was shown with the transfer windows' answers.
          const int reason = Rcv_TakeByte(payload);
          static constexpr const char* kTreasuryRefusals[4] = {kTreasuryFull, kUnreasonable, kBagFull, kNoRight};
          if (!material && reason >= 1 && reason <= 4) PromptLine_Show(kTreasuryRefusals[reason - 1]);
          Refused();
          break;
        }
        default:
          break;
      }
      payload.clear();
      return true;
    }
    default:
      return false;
  }
}

bool Rcv_CityTaxes(int sub, std::string& payload) {
  switch (sub) {
    case 62:
      if (g_TaxForm) g_TaxForm->LoadTaxes(payload);
      payload.clear();
      return true;
    case 63: {
      // One changed tax of the own city; the fees of the city's services read it from here on.
      const int number = Rcv_TakeByte(payload);
      const auto value = static_cast<std::int32_t>(Rcv_TakeLong(payload));
      if (number < 1 || number > 31) throw RangeError("tax number " + std::to_string(number));
      if (value < 0) throw RangeError("tax value " + std::to_string(value));
      if (g_TaxForm) g_TaxForm->SetTaxValue(number, value);
      else TaxValues[static_cast<std::size_t>(number)] = value;
      return true;
    }
    case 72:
      if (g_TaxForm) g_TaxForm->LoadRevenue(payload);
      payload.clear();
      return true;
    case 75:
      // The law switches; the law window waiting for them opens on its switch page. An empty
      // answer changes nothing and opens nothing.
      if (payload.empty()) return true;
      Nation_SetActivityFlags(std::move(payload));
      payload.clear();
      if (g_CastleActForm && g_CastleActForm->WaitingForStates) g_CastleActForm->Open(1, false);
      return true;
    default:
      return false;
  }
}

bool Rcv_MilitiaStoreProperty(int page, std::string& payload) {
  switch (page) {
    case 5:
    case 15:
      if (g_MilitiaDeposForm) {
        // Page 15 opens the window anew on its arrival: a shown one is hidden first (at once, so
        // that the showing below is not undone by a hide waiting for the frame's end), then it
        // takes page mode 4.
        if (page == 15) {
          g_MilitiaDeposForm->ShowOnArrival = 1;
          if (g_MilitiaDeposForm->Visible && g_MenuHandler) g_MenuHandler->ShowForm(g_MilitiaDeposForm, false);
          g_MilitiaDeposForm->SetMode(4);
        }
        g_MilitiaDeposForm->LoadResources(payload);
      }
      payload.clear();
      return true;
    case 10:
    case 20:
    case 21:
      // An allied barracks' stores, always for a deposit.
      if (g_MilitiaStorageForm) {
        if (page != 10) g_MilitiaStorageForm->SetStoreKind(page == 20 ? 2 : 3);
        g_MilitiaStorageForm->SetMode(1);
      }
      Load(payload);
      return true;
    default:
      return false;
  }
}

}  // namespace qel
