#pragma once
// Generated cursors of the demo install: an animated cursor file for every entry of the client's
// cursor table (1 to 65, 96, 97 and 99), drawn to read as what the shape means there: the default
// arrow, the busy hourglass, the sword of an attack, the hand over NPCs and boxes, the door of a
// gateway, the hammer of a work site, the pick shapes as a green ring (valid) or a grey, crossed
// one (invalid), and so on. No game data: every frame is drawn here.
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// The cursor table's entries that have a file.
std::vector<int> DemoCursorEntries();

// The install path of an entry's file ("cursor/cur02.ani", "cursor/cursor63.ani").
std::string DemoCursorPath(int entry);

// Every cursor file as (install path, contents).
std::vector<std::pair<std::string, Bytes>> DemoCursorFiles();

}  // namespace qel::test
