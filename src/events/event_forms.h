#pragma once
// The event windows of the game stage: made and registered with the window manager when the game
// stage begins, freed when it ends.
namespace qel {

// Creates the NPC talk and quiz windows and the guide book (each only when its global is empty)
// and registers them; the speech balloons are made on the first entry and kept to the end.
void Events_CreateGameStageForms();
// Frees the windows created here and clears their globals.
void Events_FreeGameStageForms();

}  // namespace qel
