/*
 * Swaps the global report watcher for one that appends codes to a shared list, and restores the
 * previous watcher on destruction.
 */
#pragma once
// The "Evt error" codes reported while it lives.
#include <utility>
#include <vector>

#include "events/event_tables.h"

namespace qel::test {

class ScopedEvtReports {
 public:
  ScopedEvtReports() : previous_(g_EvtReportWatcher) {
    // The static list outlives each instance, so an earlier scope's codes may remain.
    Codes().clear();
    g_EvtReportWatcher = [](int code) { Codes().push_back(code); };
  }
  ~ScopedEvtReports() { g_EvtReportWatcher = previous_; }
  ScopedEvtReports(const ScopedEvtReports&) = delete;
  ScopedEvtReports& operator=(const ScopedEvtReports&) = delete;

  static std::vector<int>& Codes() {
    static std::vector<int> codes;
    return codes;
  }
  // Leaves the list empty, so the next call returns only newer codes.
  std::vector<int> Take() { return std::exchange(Codes(), {}); }

 private:
  EvtReportWatcher previous_;
};

}  // namespace qel::test
