#pragma once
// The slot-machine and item-shop password state: written by the slot-machine handler (state) and
// the password window (text), read by the prize senders.
#include <string>

namespace qel {

struct TLuckBarPassword {
  static constexpr int kInUse = 1;   // the password is in use
  static constexpr int kNotUsed = 2; // no password is used
  int State = 0;                     // any other value: not set
  std::string Password;

  // Wipes the password text.
  void Clear();
};

extern TLuckBarPassword LuckBarPassword;

}  // namespace qel
