#pragma once
// The five-byte item record that bag slots, worn equipment, ground items and item messages carry.
#include <cstdint>
#include <string>

namespace qel {

struct TItemRec5 {
  std::uint16_t ItemId = 0;  // 0 = no item
  // A stackable item (stack mode 2) counts Hi * 256 + Lo pieces; any other item carries its
  // current (Hi) and maximum (Lo) durability.
  std::uint8_t Hi = 0;
  std::uint8_t Lo = 0;
  std::uint8_t Flags = 0;  // travels with the piece (0 for a new piece)

  // The count of a stack.
  std::uint16_t Count() const { return static_cast<std::uint16_t>(Hi << 8 | Lo); }

  // The record as it travels: item id low byte first, then the three item bytes.
  std::string Wire() const {
    return {static_cast<char>(ItemId & 0xFF), static_cast<char>(ItemId >> 8), static_cast<char>(Hi),
            static_cast<char>(Lo), static_cast<char>(Flags)};
  }
};

}  // namespace qel
