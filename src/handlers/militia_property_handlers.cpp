#include "handlers/militia_property_handlers.h"

#include <cstdint>
#include <string>

#include "handlers/msg_rcv_ctrl.h"
#include "nation/country_form.h"
#include "nation/facility_table.h"
#include "nation/nation_lookups.h"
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
constexpr int kMilitiaFacilities = 10;

void PropertyBox(const char* text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// Whether the own character stands in its militia's barracks (its own city) or in the camp of
// its cityless militia.
bool InOwnMilitiaCity() {
  if (!g_Role || g_Role->MilitiaNo == 0) return false;
  const int city = g_Role->MapNo / 100, sub = MapSubScene(g_Role->MapNo);
  if (city < 1 || city >= 44) return false;
  const int held = Nation_CityOfMilitia(g_Role->MilitiaNo);
  if (sub >= 65 && sub <= 69 && held == city) return true;
  return sub >= 33 && sub <= 37 && held == 0 && g_CountryForm && g_CountryForm->CampCity == city;
}

// Kind 8: ten (level, completion) pairs from the start of the data; pairs the data does not hold
// read as 0.
void SetFacilityLevels(const std::string& data) {
  for (int k = 1; k <= kMilitiaFacilities; ++k) {
    const std::size_t at = static_cast<std::size_t>(2 * (k - 1));
    TFacilityRec& f = g_FacilityTable[static_cast<std::size_t>(k)];
    f.Level = at < data.size() ? static_cast<std::uint8_t>(data[at]) : 0;
    f.Completion = at + 1 < data.size() ? static_cast<std::uint8_t>(data[at + 1]) : 0;
    f.Upgrading = 0;
  }
  if (InOwnMilitiaCity() && g_MsgSender) g_MsgSender->SendFacilityCmd(3, 0);
}

void RcvMilitiaProperty(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  switch (kind) {
    case 3:
    case 14:
      // The militia page's finances are not kept; only a waiting stock query reads them.
      if (g_MilitiaStockTake) g_MilitiaStockTake(payload);
      return;
    case 8: return SetFacilityLevels(payload);
    case 9:
      // The letter sheet or the wedding invitation sheet waiting for the faction's members.
      for (Ti_SheetForm* sheet : {g_SheetForm, g_InvitationSheet})
        if (sheet && sheet->Waiting) sheet->SetFactionMembers(payload);
      return;
    case 18: return PropertyBox(kNoMilitiaCity);
    case 19: return PropertyBox(kNoQueryRight);
    default: return;
  }
}

}  // namespace
}  // namespace militia_property

void InstallMilitiaPropertyHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(36, militia_property::RcvMilitiaProperty); }

}  // namespace qel
