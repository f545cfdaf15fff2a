#include "handlers/militia_property_handlers.h"

#include <cstdint>
#include <string>

#include "handlers/militia_store_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/militia_rights.h"
#include "nation/militia_select_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "trade/sheet_form.h"
#include "trade/wedding_letters.h"
#include "ui/message_form.h"
#include "world/role.h"

namespace qel {

namespace militia_property {
namespace {

// 此城不屬於任何義勇軍
constexpr const char* kNoMilitiaCity = "\xA6\xB9\xAB\xB0\xA4\xA3\xC4\xDD\xA9\xF3\xA5\xF4\xA6\xF3\xB8\x71\xAB\x69\xAD\x78";
// 權限不足，無法查詢
constexpr const char* kNoQueryRight = "\xC5\x76\xAD\xAD\xA4\xA3\xA8\xAC\xA1\x41\xB5\x4C\xAA\x6B\xAC\x64\xB8\xDF";

void PropertyBox(const char* text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// Kind 8: ten (level, completion) pairs; then, in the own militia's barracks or camp, the
// facility list is asked for again.
void SetFacilityLevels(const std::string& data) {
  Nation_SetFacilityLevelsFromPage(data);
  if (Nation_OwnPlaceKind() >= 2 && g_MsgSender) g_MsgSender->SendFacilityCmd(3, 0);
}

void LoadPart(const std::string& payload, int part) {
  if (g_PropPageMilitia) g_PropPageMilitia->LoadPart(payload, part);
}

void RcvMilitiaProperty(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  switch (kind) {
    case 1:
      // The castle record: in a city's main scene it belongs to the list board's city page.
      if (g_Role && MapSubScene(g_Role->MapNo) != 0 && g_PropPageCastle) g_PropPageCastle->LoadCastle(payload);
      return;
    case 2:
    case 16: return LoadPart(payload, 1);
    case 3:
    case 14:
      // A war-preparation window waiting for a value of the finances takes them instead.
      if (g_MilitiaStockTake && g_MilitiaStockTake(payload)) return;
      return LoadPart(payload, 2);
    case 4: return LoadPart(payload, 3);
    case 8:
      LoadPart(payload, 3);
      return SetFacilityLevels(payload);
    case 9:
      // The letter sheet or the wedding invitation sheet waiting for the faction's members.
      for (Ti_SheetForm* sheet : {g_SheetForm, g_InvitationSheet})
        if (sheet && sheet->Waiting) sheet->SetFactionMembers(payload);
      return;
    case 17:
      // The permission values of an allied barracks.
      if (g_MilitiaSelectForm) g_MilitiaSelectForm->LoadRights(payload);
      else MilitiaRights_Store(MilitiaRights_ToDisplay(payload));
      if (g_FunctionForm) g_FunctionForm->ApplyInfoRights();
      return;
    case 18: return PropertyBox(kNoMilitiaCity);
    case 19: return PropertyBox(kNoQueryRight);
    default: return void(Rcv_MilitiaStoreProperty(kind, payload));
  }
}

}  // namespace
}  // namespace militia_property

void InstallMilitiaPropertyHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(36, militia_property::RcvMilitiaProperty); }

}  // namespace qel
