#pragma once
// Generated pictures of the militia camp window's command buttons for demo installs: "MilCampb0" to
// "MilCampb9", each in two frames (raised, then lit). The buttons stand in a staircase where each
// one's rectangle runs under the next, so every picture shows its word on a narrow banner in the
// part that the next button leaves free; the rest sees through. Also the band of the militia's
// questions ("strip", 302 x 32). No game data.
#include "support/mrg_writer.h"

namespace qel::test {

// Adds the camp's buttons to an archive.
void DemoCampPictures_Add(MrgWriter& archive);
// Adds the buttons of the camp's function menu, one per command group of each of its six kinds
// ("MilWar", "MilCmp", ... 22 x 54, two frames), each showing its word downwards.
void DemoCampPictures_AddFunctionMenu(MrgWriter& archive);

}  // namespace qel::test
