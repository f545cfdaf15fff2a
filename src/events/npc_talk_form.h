#pragma once
// The NPC dialogue window as other windows read it: while it is visible the panel ring does not
// open, and Space advances the dialogue like a left press.
#include "ui/mobile_form.h"

namespace qel {

class Tok_NpcTalkForm : public Tk_MobileForm {
 public:
  // A left press (or Space) moves the dialogue on by one page; after the last page the window
  // closes.
  void DoLeftButtonDown(int, int, int) override {
    if (Page + 1 < PageCount) ++Page;
    else SetVisible(false);
  }

  int Page = 0;
  int PageCount = 1;
};

// The NPC talk window of the game stage; null outside it.
inline Tok_NpcTalkForm* g_NpcTalkForm = nullptr;

}  // namespace qel
