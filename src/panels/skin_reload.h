#pragma once
// The panels whose pictures follow the interface skin.
namespace qel {

// Makes the chat bar, team panel, HP/MP/SP strip, own status, buttons panel, main panel control,
// command and both shortcut bars, queue chooser and chat window reload their pictures (the panels
// fill this in as they are built).
void Panels_ReloadSkin();

}  // namespace qel
