#pragma once
// The mini-games of the practice world: the pictures they draw (installed with the demo install),
// while the game master (NPC row 4 of the demo event archive) offers the games through his talk.
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// The files of the mini-games for an install: path and bytes.
// Made once a run.
const std::vector<std::pair<std::string, Bytes>>& PracticeMiniGames_InstallFiles();

}  // namespace qel::test
