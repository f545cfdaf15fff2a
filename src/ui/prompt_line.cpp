/*
 * Forwards each line to the one installed sink, or drops it.
 */
#include "ui/prompt_line.h"

namespace qel {

namespace {
PromptLineSink g_sink = nullptr;
}

void PromptLine_SetSink(PromptLineSink sink) { g_sink = sink; }

void PromptLine_Show(std::string_view text, int kind) {
  if (g_sink) g_sink(text, kind);
}

}  // namespace qel
