#pragma once
// One entry of a pet or war-steed trade offer.
#include <cstdint>

namespace qel {

struct TTradeOfferItem {
  static constexpr std::uint8_t kSingle = 1;  // a single item
  static constexpr std::uint8_t kStack = 2;   // a stack; any other kind ends the list

  std::uint16_t ItemId = 0;
  std::uint16_t Count = 0;
  std::uint8_t Kind = 0;
  std::uint8_t ItemBytes[3] = {0, 0, 0};
};

}  // namespace qel
