#pragma once
// Code 105 beyond the maze's sub-code 1: an item's effect on a character nearby (2), the GM's test
// question (3), the sky's punishment of a character (4), a map variant of the current map (5), the
// refusals of a levy (6) and the maintenance countdown (7).
#include <string>

namespace qel {

void Rcv_MapNotice(int sub, std::string& payload);

// The effect an item's use shows on a character (code 105 sub-code 2); 0 for items that show none.
int MapNotice_ItemEffect(int item);

}  // namespace qel
