#pragma once
// Generated pictures of the event windows for demo installs and end-to-end tests: the NPC talk
// window's one- and two-frame backgrounds (and the wedding look), its portrait frames and its
// yes, no and continue buttons. Colour 31 sees through; no game data.
#include "common/byte_io.h"

namespace qel::test {

// "pic/events01.mrg": every picture of the event windows.
Bytes EventWindowPictureArchive();

}  // namespace qel::test
