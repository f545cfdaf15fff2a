#include "gamebase/settings_layout.h"

#include <algorithm>

#include "gamebase/game_sets.h"

namespace qel {

namespace {

bool SetsLayoutOffScreen(std::int32_t x, std::int32_t y) { return x < 0 || x >= 800 || y < 0 || y >= 600; }

}  // namespace

bool SetsLayout_MendOldPorterPlace(Tcs_GameSets& sets) {
  const SetsField& old = SetsLayout::kOldPorterPlace;
  const auto oldBytes = sets.Bytes(old, old.Length());
  if (std::ranges::all_of(oldBytes, [](std::uint8_t b) { return b == 0; })) return false;
  // The choices that lay in the free bytes keep their value; those that lay under the notes, the
  // hints byte and the pet window's place cannot be told from those fields' bytes: they start over.
  const SetsField& porter = SetsLayout::kPorterChoices;
  for (std::size_t i = 0; i < porter.Length(); ++i) sets.SetByte(porter + i, i < old.Length() ? oldBytes[i] : 1);
  std::ranges::fill(sets.MutableBytes(old, old.Length()), std::uint8_t{0});
  for (const SetsField* note : {&SetsLayout::kBookmarkNote1, &SetsLayout::kBookmarkNote2, &SetsLayout::kBookmarkNote3}) {
    const auto bytes = sets.Bytes(*note, note->Length());
    const std::size_t length = std::min<std::size_t>(bytes[0], note->Length() - 1);
    const bool control = std::any_of(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(length),
                                     [](std::uint8_t b) { return b < 0x20; });
    if (control) std::ranges::fill(sets.MutableBytes(*note, note->Length()), std::uint8_t{0});
  }
  if (SetsLayoutOffScreen(sets.Int32(SetsLayout::kPetX), sets.Int32(SetsLayout::kPetY))) {
    sets.SetInt32(SetsLayout::kPetX, SetsLayout::kPetDefaultX);
    sets.SetInt32(SetsLayout::kPetY, SetsLayout::kPetDefaultY);
  }
  return true;
}

}  // namespace qel
