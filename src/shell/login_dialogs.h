#pragma once
// The shared message box and yes/no question as the login road's windows use them. Before the
// shared dialogs exist (early in the login stage, or in tests without them) the platform's message
// box stands in, and the follow-up runs at once after it.
#include <functional>
#include <string>
#include <string_view>

namespace qel {

// Shows the text; then runs after OK has closed the box (nothing when empty).
void Login_ShowMessage(std::string_view text, std::function<void()> then = nullptr);
// Asks yes or no; the answer goes to the callback.
void Login_Ask(std::string_view question, std::function<void(bool yes)> answer);

}  // namespace qel
