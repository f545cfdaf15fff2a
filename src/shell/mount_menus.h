#pragma once
// The game-wide closing of the war-steed menus.
namespace qel {

// While a steed restore is busy: hides the steed panel's third page and the shared prompt when it
// asks the restore question (mode 25), then clears the busy flag.
void Ui_CloseMountMenus();

}  // namespace qel
