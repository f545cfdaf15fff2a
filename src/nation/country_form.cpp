#include "nation/country_form.h"

#include "trade/pet_trade.h"
#include "trade/player_trade.h"

namespace qel {

void Ti_CountryForm::ExecCommand(int k) {
  // 8 "安全交易": the target cursor chooses the trade partner.
  if (k == 8 && g_PlayerTradeHandle) g_PlayerTradeHandle->BeginPick();
  // 9 "寵物交易" and 13 "戰騎交易": the same for selling the pony or the war steed.
  if (k == 9) PetTrade_Command(false);
  if (k == 13) PetTrade_Command(true);
}

}  // namespace qel
