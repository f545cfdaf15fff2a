#pragma once
// Wiping secrets (passwords, codes) from memory once they are no longer needed.
#include <string>

namespace qel {

// Overwrites every byte the string's buffer holds (its whole capacity) and empties it.
void Secret_Wipe(std::string& text);

// A working copy of a secret that is wiped when it goes out of scope.
struct SecretText {
  std::string text;
  ~SecretText() { Secret_Wipe(text); }
};

}  // namespace qel
