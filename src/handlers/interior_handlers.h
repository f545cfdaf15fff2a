#pragma once
// The interior work's answers (code 26) and the disaster-prevention answers (code 77).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallInteriorHandlers(Tcs_MsgRcvCtrl& ctrl);

// The schedule window opening over the running-jobs table; the domestic-affairs window installs it.
inline void (*g_OpenInteriorSchedule)() = nullptr;

}  // namespace qel
