#pragma once
// The generals' messages (code 74): generals joining and leaving men on the map, and the
// loitering generals that wait to be recruited.
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallGeneralHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
