#pragma once
// Generated pictures of the repair order window for demo installs: "FormReservation", the window
// of a repair booked or done on the spot, with the cells of the piece and its four materials and
// the labels and frames of its price and payment fields drawn in; "fieldWar1", its level field;
// "4grids", the four material cells that the repair list shows beside its selected order. No game
// data.
#include "support/mrg_writer.h"

namespace qel::test {

void DemoRepairPictures_Add(MrgWriter& archive);

}  // namespace qel::test
