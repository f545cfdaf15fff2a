#include "nation/country_form.h"

#include "trade/pet_trade.h"
#include "trade/player_trade.h"
#include "ui/prompt_line.h"
#include "world/role.h"

namespace qel {

namespace {
constexpr const char* kNotInAllianceWar = "\xB7\xF9\xBE\xD4\xA4\xA4\xA6\xB9\xAB\xFC\xA5\x4F\xB5\x4C\xA7\x40\xA5\xCE";  // 盟戰中此指令無作用
constexpr const char* kNoUseHere = "\xA6\xB9\xA5\x5C\xAF\xE0\xB5\x4C\xAE\xC4";  // 此功能無效
constexpr std::uint16_t kSurvivalMap = 5155;

bool CountryPanelStaff(std::uint32_t number) { return number >= 81 && number <= 500; }
}  // namespace

void Ti_CountryForm::ExecCommand(int k) {
  if (g_Role) {
    Tcs_Role& role = *g_Role;
    if (CountryPanelStaff(role.CharNo)) return;
    if (role.MapNo == kSurvivalMap && ((k >= 0 && k <= 4) || (k >= 7 && k <= 9))) return PromptLine_Show(kNoUseHere);
    const bool allianceWar = role.AllianceMode != 0;
    switch (k) {
      case 0: return allianceWar ? PromptLine_Show(kNotInAllianceWar) : role.CreateTeam();
      case 1: return allianceWar ? PromptLine_Show(kNotInAllianceWar) : role.Recruit();
      case 2: return role.LeaveTeam();
      case 3: return role.DismissTeam();
      case 4: return role.Expel();
      default: break;
    }
  }
  // 8 "安全交易": the target cursor chooses the trade partner.
  if (k == 8 && g_PlayerTradeHandle) g_PlayerTradeHandle->BeginPick();
  // 9 "寵物交易" and 13 "戰騎交易": the same for selling the pony or the war steed.
  if (k == 9) PetTrade_Command(false);
  if (k == 13) PetTrade_Command(true);
}

}  // namespace qel
