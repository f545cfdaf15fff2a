#pragma once
// The militia property pages (code 36): the facility levels, the member lists the letter sheet
// and the members window wait for, the stock figures the materiel windows wait for, and the
// refusals of the queries; with them the rating meeting (code 34), the list board (code 38) and
// the election of the novice coaches (code 43).
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallMilitiaPropertyHandlers(Tcs_MsgRcvCtrl& ctrl);

// Whether a waiting stock query takes a property answer (kinds 3 and 14); installed by the game.
// Uninstalled, no query waits.
using MilitiaStockTakeFn = bool (*)(const std::string& data);
inline constinit MilitiaStockTakeFn g_MilitiaStockTake = nullptr;

}  // namespace qel
