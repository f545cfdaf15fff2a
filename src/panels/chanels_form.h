#pragma once
// The chat-channel window and its channel-colour window.
#include "ui/form.h"

namespace qel {

class TB_ChanelsForm : public Twb_Form {
 public:
  // Moves the chat bar to the next channel that is switched on.
  virtual void NextChannel() {}
};
class TB_ChanelColorSetForm : public Twb_Form {};

// Null outside the game stage.
inline TB_ChanelsForm* g_ChanelsForm = nullptr;
inline TB_ChanelColorSetForm* g_ChanelColorSetForm = nullptr;

}  // namespace qel
