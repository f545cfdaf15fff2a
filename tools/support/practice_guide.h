#pragma once
// The new-player guide of the practice world: hint texts for the village (two that take turns and
// one for the spot beside the village head), an arrow toward the village head with its label, a
// marker over Xiaocui while the player stands near her, and the guide's pictures.
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// dat/evthand1.dat, dat/evthand2.dat and pic/guide01.mrg.
std::vector<std::pair<std::string, Bytes>> PracticeGuide_InstallFiles();

}  // namespace qel::test
