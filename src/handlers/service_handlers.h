#pragma once
// The item services and special actions: code 21 the repair service, 27 fusion and gem plating,
// 29 special skills and refining, 31 training, meals and tea at the inn, 32 quest rewards.
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallServiceHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
