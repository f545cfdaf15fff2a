#pragma once
// Generated pictures of the game stage's windows for demo installs and end-to-end tests: the Tab
// ring's six buttons and its mark; the bag window with its frames, arrows, thumb, close button and
// tabs; the chat window, the chat bar and the channel windows; the prompt line's questions and the
// timed notice box. Plain panels and labelled buttons drawn here (colour 31 sees through); no game
// data.
#include <string_view>

#include "common/byte_io.h"
#include "support/demo_canvas.h"

namespace qel::test {

// A trade window's caption plate, 72 x 18 at (x, y): the player trade's and the pony trade's room
// and weight captions, and the patches a simplified-Chinese system lays over them ("TradePatch1",
// "TradePatch2"), which carry the caption again.
void DemoTradeCaption(DemoCanvas& c, int x, int y, std::string_view caption);

// "pic/windows01.mrg": every picture of those windows.
Bytes GameWindowPictureArchive();

}  // namespace qel::test
