#pragma once
// The emotion panel; it takes the wheel while the wheel point lies inside it.
#include "ui/form.h"

namespace qel {

class Tk_AffectForm : public Twb_Form {
 public:
  // Starts the emote with a number 0..199.
  virtual void BeginEmote(int emote) {}
  // Turns to a page of emotes (1 = the first).
  virtual void ShowPage(int page) { Page = page; }
  int Page = 1;
  // The emote the chat bar armed; the next click on a character sends it (filled by the emotion
  // panel).
  int EmoteCode = 0;
  virtual void EmoteAtTarget(TObject* target) {}
};

inline Tk_AffectForm* g_AffectForm = nullptr;

}  // namespace qel
