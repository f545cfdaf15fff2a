#pragma once
// Generated pictures of the repair order window for demo installs: "FormReservation", the window
// of a repair booked or done on the spot, with the cells of the piece and its four materials and
// the labels of its price and payment fields drawn in, and "4grids", the mark around the chosen
// repair order's material cells. No game data.
#include "support/mrg_writer.h"

namespace qel::test {

void DemoRepairPictures_Add(MrgWriter& archive);

}  // namespace qel::test
