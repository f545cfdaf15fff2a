#include "nation/country_form.h"

#include "trade/player_trade.h"

namespace qel {

void Ti_CountryForm::ExecCommand(int k) {
  // 8 "安全交易": the target cursor chooses the trade partner.
  if (k == 8 && g_PlayerTradeHandle) g_PlayerTradeHandle->BeginPick();
}

}  // namespace qel
