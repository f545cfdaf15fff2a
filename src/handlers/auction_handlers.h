#pragma once
// The auction channel's message (code 11).

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallAuctionHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
