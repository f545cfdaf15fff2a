#pragma once
// The work answers (code 9): gathering yields, tool wear, work stops, the porter, rests in huts,
// inns and the workshop, the workshop's fees and the results of synthesis.
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallWorkHandlers(Tcs_MsgRcvCtrl& ctrl);

// The name of the city of a map number, for the workshop's closing notices; the game installs it
// (without it the notices begin with no name).
using WorkCityNameFn = std::string (*)(int mapNo);
inline WorkCityNameFn g_WorkCityName = nullptr;

}  // namespace qel
