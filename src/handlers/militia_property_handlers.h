#pragma once
// The militia property pages (code 36): the facility levels, the member lists the letter sheet
// waits for, the stock figures the materiel windows wait for, and the refusals of the queries.
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallMilitiaPropertyHandlers(Tcs_MsgRcvCtrl& ctrl);

// Whether a waiting stock query takes a property answer (kinds 3 and 14); installed by the game.
// Uninstalled, no query waits.
using MilitiaStockTakeFn = bool (*)(const std::string& data);
inline constinit MilitiaStockTakeFn g_MilitiaStockTake = nullptr;

}  // namespace qel
