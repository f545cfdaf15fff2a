#pragma once
// The handlers of the small world messages: emotes (code 13), weather and earthquakes (39),
// carried light (47) and the cities' red-name entry rules (106).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallEmoteWeatherHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
