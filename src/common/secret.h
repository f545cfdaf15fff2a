#pragma once
// Wiping secrets (passwords, codes) from memory once they are no longer needed.
#include <string>

namespace qel {

// Overwrites every byte the string's buffer holds (its whole capacity) and empties it.
void Secret_Wipe(std::string& text);

}  // namespace qel
