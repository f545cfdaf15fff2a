#pragma once
// Code 59, the treasure boxes of the current map: sub-code 1 the map's list of boxes, sub-code 2
// a box opened (by anyone on the map).
#include <string>

namespace qel {

void Rcv_TreasureBox(std::string& payload);

}  // namespace qel
