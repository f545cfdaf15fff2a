#include "minigames/mary_game.h"

namespace qel {

// The lottery wheel is a game of its own; its entry point stays empty until that game is built.
void Mary_RequestOpen() {}

}  // namespace qel
