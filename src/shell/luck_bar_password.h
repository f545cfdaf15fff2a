#pragma once
// The game password that locks the slot machines, the lottery wheel and the item shop: the
// server's use setting (written by the slot-machine handler), the request the password window sent
// last and the entered password (sent by the games and the shop with their requests).
#include <cstdint>
#include <string>

namespace qel {

struct TLuckBarPassword {
  static constexpr int kInUse = 1;   // the password is in use
  static constexpr int kNotUsed = 2; // no password is used
  // The server's use setting: 0 no password set, kInUse, kNotUsed.
  int State = 0;
  // The entered password, upper-cased.
  std::string Password;
  // The mode of the last request the password window sent (1 set, 2 switch, 3 change) and the
  // use choice sent with it.
  int PendingPasswordRequest = 0;
  int PendingUseChoice = 0;
  // The setting the password window shows (1 or 2).
  int ShownState = 0;

  // Wipes the password text and forgets the setting.
  void Clear();
};

extern TLuckBarPassword LuckBarPassword;

// The server's word (code 40, sub-code 31): kind 1 sets the use setting; kind 2 answers the
// password window's last request (1 done, 2 failed, 3 wrong password) with a notice.
void LuckBarPassword_OnServer(int kind, int value);

}  // namespace qel
