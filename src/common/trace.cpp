/*
 * Prints messages to stderr in QEL_DEBUG_TRACE builds and drops them otherwise.
 */
#include "common/trace.h"

#include <cstdio>
#include <cstdlib>

namespace qel {

void Trace_Log(std::string_view text, int level) {
#ifdef QEL_DEBUG_TRACE
  static const bool enabled = std::getenv("QEL_TRACE") != nullptr;
  // The length is passed because a string_view need not end in a null.
  if (enabled) std::fprintf(stderr, "trace[%d]: %.*s\n", level, static_cast<int>(text.size()), text.data());
#else
  (void)text;
  (void)level;
#endif
}

}  // namespace qel
