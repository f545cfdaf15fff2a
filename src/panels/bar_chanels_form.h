#pragma once
// The chat bar's channel picker: a pop-up of nine rows above the chat bar (the eight channels and
// the staff channel), made when opened and freed when closed.
#include "ui/b_form.h"

namespace qel {

class TB_BarChanelsForm : public TB_Form {
 public:
  TB_BarChanelsForm();
  // Makes the picker above the chat bar, registers it (also as an overlay on the war map) and
  // shows it; nothing when it is open.
  static void Open();
  // Removes the open picker from the window manager and frees it.
  static void Close();
  // The chat bar talks on the channel; the private channel opens the whisper-target box.
  void Choose(int channel);
  // The row 0..8 under a screen point, -1 for none.
  int RowAt(int x, int y) const;

  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  int SeenMouseX = 0;
  int SeenMouseY = 0;
};

// The open picker, null while closed.
inline TB_BarChanelsForm* g_BarChanelsForm = nullptr;

}  // namespace qel
