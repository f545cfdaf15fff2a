#pragma once
// The five-byte item record that bag slots, ground items and item messages carry.
#include <cstdint>
#include <string>

namespace qel {

struct TItemRec5 {
  std::uint16_t ItemId = 0;
  std::uint8_t Byte2 = 0;  // with Byte3: a stack's count high byte first, or equipment durability
  std::uint8_t Byte3 = 0;
  std::uint8_t Byte4 = 0;

  // The record as it travels: item id low byte first, then the three item bytes.
  std::string Wire() const {
    return {static_cast<char>(ItemId & 0xFF), static_cast<char>(ItemId >> 8), static_cast<char>(Byte2),
            static_cast<char>(Byte3), static_cast<char>(Byte4)};
  }
};

}  // namespace qel
