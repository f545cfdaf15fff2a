/*
 * Recognises gift packs by a table of id ranges and counts their uses in GiftPackPending, which
 * nothing here lowers.
 */
#include "shell/item_rules.h"

#include <utility>

namespace qel {

namespace {

// Ranges of gift-pack item ids, both ends included.
constexpr std::pair<std::uint16_t, std::uint16_t> kGiftPackCodes[] = {
    {51018, 51018}, {51519, 51526}, {51617, 51626}, {51911, 51912}, {51965, 51967}, {52509, 52509},
    {56084, 56084}, {56621, 56625}, {56627, 56631}, {56633, 56634}, {56638, 56640}, {56649, 56650},
    {57020, 57029}, {63003, 63003}, {63017, 63017}, {63027, 63028}, {64012, 64015}, {64024, 64026},
    {64033, 64033}, {64058, 64060}, {64100, 64100}, {65247, 65247}, {65256, 65256}, {65324, 65328},
};

}  // namespace

// Scans the ranges one by one, so their order does not matter: 51520 lies within 51519..51526 and
// matches, while 51518 falls in a gap and gives false.
bool IsGiftPackCode(std::uint16_t itemId) {
  for (const auto& [first, last] : kGiftPackCodes) {
    if (itemId >= first && itemId <= last) return true;
  }
  return false;
}

void ItemUse_NoteGiftPack(std::uint16_t itemId) {
  if (IsGiftPackCode(itemId)) ++GiftPackPending;
}

}  // namespace qel
