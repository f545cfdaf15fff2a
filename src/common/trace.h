#pragma once
// The trace routine. Loaders hand it the data errors they meet inside files; it records nothing.
// Debug builds print to stderr when QEL_TRACE is set in the environment.
#include <string_view>

namespace qel {

void Trace_Log(std::string_view text, int level = 0);

}  // namespace qel
