#pragma once
// The work figures of the demo install: on the festival grounds and the other work maps every
// character is drawn as a cook in a white apron and hat (codes 61001 and 61004 for the own
// character, resting and at work; 61002 and 61005 for the others). The own cook wears red, the
// others blue, so that a player finds himself among them. The map draws these codes from the NPC
// archives with four frames for each of four facings (north, east, south, west), placed 40 pixels
// lower than other figures.
#include <cstdint>

#include "support/mrg_writer.h"

namespace qel::demo {

// The work figures' codes: own and other, resting (pose 0) and at work (pose 1).
inline constexpr std::int32_t kWorkFigureCodes[] = {61001, 61002, 61004, 61005};

// Adds the work figures' entries to an NPC sprite archive.
void DemoWorkFigures_Add(test::MrgWriter& npcArchive);

}  // namespace qel::demo
