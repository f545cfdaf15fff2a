#pragma once
// Generated pictures of the game stage's windows for demo installs and end-to-end tests: the Tab
// ring's six buttons and its mark; the bag window with its frames, arrows, thumb, close button and
// tabs; the chat window, the chat bar and the channel windows; the prompt line's questions and the
// timed notice box. Plain panels and labelled buttons drawn here (colour 31 sees through); no game
// data.
#include "common/byte_io.h"

namespace qel::test {

// "pic/windows01.mrg": every picture of those windows.
Bytes GameWindowPictureArchive();

}  // namespace qel::test
