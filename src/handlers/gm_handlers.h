#pragma once
// Code 44: the answers to the GM tools' commands (lists and reports in the GM report window, a
// copy of two lists in "gm_use.txt") and the mute notices any player may get.
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

namespace gm_rcv {
void RcvGm(std::string& payload);
}  // namespace gm_rcv

void InstallGmHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
