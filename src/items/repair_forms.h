#pragma once
// The special repair window and the gem repair window.
namespace qel {

// Closes (rebuilds and hides) either window that is visible (the repair windows fill this in).
void RepairForms_CloseVisible();

}  // namespace qel
