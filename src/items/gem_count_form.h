#pragma once
// The gem fusion window: opened for a fusion mode and the player whose gems are fused.
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Tok_GemCountForm : public Tk_MobileForm {
 public:
  // Opens the window for a mode and a player's name; ignored while a fusion is pending.
  void OpenForPlayer(int mode, const std::string& playerName);

  int FusionMode = 0;
  std::string PlayerName;
  std::uint8_t FusionPending = 0;  // a fusion request waits for the server's answer
};

// The gem fusion window of the game stage; null outside it.
inline Tok_GemCountForm* g_GemCountForm = nullptr;

}  // namespace qel
