#pragma once
// The GM command menu and the jump to a player.
#include "ui/form.h"

namespace qel {

class TB_GMForm : public Twb_Form {
 public:
  // Creates the menu on first use (registered with the window manager) and shows it.
  static void OpenNew();
};

// Null until first opened.
inline TB_GMForm* g_GMForm = nullptr;

// Asks for a player's name and sends the jump command for that player when the player is online
// ("選擇對象不在線上" otherwise).
void GM_JumpToPlayer();

}  // namespace qel
