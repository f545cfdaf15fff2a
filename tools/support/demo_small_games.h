#pragma once
// The pictures of the full-screen mini-games for demo installs and tests: the sprites archive
// (Pic\SmallGame.mrg, eight-bit run-length entries with colour 31 as the see-through colour) and
// the backgrounds archive (pic\backgrounds.mrg, 800 x 600 JPEG entries).
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

class DemoCanvas;

// The see-through fill of the sprites (the 5-6-5 value 31).
inline constexpr std::uint32_t kSpriteClear = 0x0000FF;

// An eight-bit entry of a canvas of at most 256 colours (more are folded onto the last).
Bytes Mem8bitFromCanvas(const DemoCanvas& canvas);

// The smith's game's figures and frame, and the games' backgrounds: made once a run.
const Bytes& SmallGameArchive_Demo();
const Bytes& BackgroundsArchive_Demo();
// The ball-dropping duel's archives: path and bytes.
std::vector<std::pair<std::string, Bytes>> BallDuelFiles_Demo();
// The window pictures of the games' windows (raw pictures for the window picture cache).
Bytes MiniGameWindowArchive_Demo();
// The dice table's background archive (Pic\betting.mrg, one 800 x 473 JPEG entry) and its window
// pictures: the cells' highlights, the chips, the labels, the chip button, the cup and the dice,
// and the dice duel's window pictures.
Bytes BettingArchive_Demo();
Bytes BettingWindowArchive_Demo();

}  // namespace qel::test
