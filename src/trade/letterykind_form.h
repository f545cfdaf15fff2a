#pragma once
// The prize exchange menu of the system command: the prize exchange and the slot-machine event.
// Made on demand, registered and focused by the command; it takes itself out of the window
// manager and is freed when an entry is chosen or its close button is pressed.
#include "ui/form.h"

namespace qel {

class Twb_Button;

class Tk_Letterykindform : public Twb_Form {
 public:
  Tk_Letterykindform();
  // Creates the menu, registers and focuses it; nothing when it exists already.
  static void OpenNew();
  // Frees a menu still open (the game stage ends).
  static void FreeOpen();

  // The entry (1..2) at a screen position, 0 for none.
  int EntryAt(int x, int y) const;
  void RunEntry(int entry);
  void Close();
  void DoLeftButtonDown(int shift, int x, int y) override;
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  Twb_Button* CloseButton = nullptr;

 private:
  int backPic_ = -1;
  int hovered_ = 0;
};

// The open menu; null while none is open.
inline Tk_Letterykindform* g_Letterykindform = nullptr;

}  // namespace qel
