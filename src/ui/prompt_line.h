#pragma once
// The prompt line: the one line at the foot of the game screen where refusals and short notices
// are told. The window that shows it is a game window; it installs itself here as the sink at
// start-up, so every layer can tell a line without knowing that window. Without a sink (before the
// game stage, or in a program without the game) a line goes nowhere.
#include <string_view>

namespace qel {

using PromptLineSink = void (*)(std::string_view text, int kind);

void PromptLine_SetSink(PromptLineSink sink);
// Tells one line of the given kind (0 the plain prompt line; other kinds as the sink's window
// defines them).
void PromptLine_Show(std::string_view text, int kind = 0);

}  // namespace qel
