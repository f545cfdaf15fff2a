#include "minigames/lucky_bar.h"
#include "minigames/lucky_bar2.h"
#include "minigames/mary_game.h"

namespace qel {

// The slot machines and the lottery wheel are games of their own; their entry points stay empty
// until those games are built.
void TB_ok_LUCKY_BAR::OpenNew() {}
void TB_ok_LUCKY_BAR2::OpenNew() {}
void Mary_RequestOpen() {}

}  // namespace qel
