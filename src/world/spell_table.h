#pragma once
// The own character's built-in spell and move rows (the fields the character table's reports
// read); the rows are filled by the built-in tables.
#include <array>
#include <cstdint>

namespace qel {

struct TSpellRec {
  std::uint16_t ItemId = 0;
  std::uint32_t HitEffect = 0;
  std::uint8_t HitSoundArg = 0;
  std::uint8_t HitVariant = 0;
};

struct TMoveRec {
  std::uint32_t Effect = 0;
  std::uint32_t SecondEffect = 0;
};

}  // namespace qel
