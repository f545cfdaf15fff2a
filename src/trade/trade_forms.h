#pragma once
// The windows of shops, trades and storage that live for the whole game stage.

namespace qel {

// Creates them hidden and registers them with the window manager; nothing for those that exist.
void Trade_CreateGameStageForms();
// Takes them out of the window manager and frees them.
void Trade_FreeGameStageForms();

}  // namespace qel
