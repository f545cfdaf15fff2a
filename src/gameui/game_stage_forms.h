#pragma once
// The third family's windows that the game stage owns: the panel ring, the equipment summary
// pop-up, the list picker and the stored-item pop-up. Created and registered with the window
// manager when the game stage is entered, freed when it ends.
namespace qel {

// Creates the four windows (each only when its global is empty), sets their globals and registers
// them with the window manager.
void Ui_CreateGameStageForms();
// Frees the windows created here and clears their globals.
void Ui_FreeGameStageForms();

}  // namespace qel
