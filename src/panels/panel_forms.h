#pragma once
// The player panels that live for the whole game stage: the prompt line and the command
// holder. Created when the game stage is entered, freed when it ends.
namespace qel {

// Creates the windows whose globals are still empty, sets the globals and registers the windows
// that are shown with the window manager.
void Panels_CreateGameStageForms();
// Frees the windows created here and clears their globals.
void Panels_FreeGameStageForms();

}  // namespace qel
