#pragma once
// The ground items' part of the item messages (code 20): sub-code 5 an item is gone, 7 an item
// lies down, 8 the map's whole list.
#include <cstdint>
#include <string>

namespace qel {

// Handles sub-codes 5, 7 and 8 of code 20 (the payload after the sub-code); false for any other
// sub-code, which is left to the item-use handling.
bool Rcv_GroundItems(std::uint8_t sub, std::string& payload);

}  // namespace qel
