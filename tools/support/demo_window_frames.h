#pragma once
// Generated frames and controls of the game's service windows for demo installs and tests: the
// general's window (background, tabs, caption plates, order plates, talent board, proficiency
// badges), the refining, repair and gem windows, the auto-supply window and its help, the further
// work menu and the supply order, the mailbox, the money house and post station counters and
// their item grids, the auction window and its item picker, the smithy's repair orders, the
// kitchen's work windows, the store transfer, the point shop, the wedding card, the pet trade and
// the lottery windows. Each window background is a dark panel with a bronze double border and a
// title band; each button has three frames side by side (raised, pressed, greyed); no game data.
// Drawn opaque in colours that are neither 0 nor 31, so windows drawn with either colour key show
// the whole picture.
#include "common/byte_io.h"

namespace qel::test {

// "pic/frames01.mrg": every picture of those windows.
Bytes WindowFramePictureArchive();

}  // namespace qel::test
