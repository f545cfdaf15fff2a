#pragma once
// The menu in front of the item shop: enter the shop, use a shop password, change the shop
// password. Made on demand, registered and focused by its opener; it takes itself out of the
// window manager and is freed when an entry is chosen or its close button is pressed.
#include <memory>

#include "ui/button.h"
#include "ui/form.h"

namespace qel {

// What the menu's entries do, given by the shell.
struct TShopEntryActions {
  // Enters the shop; true when the menu closes after it.
  bool (*enterShop)() = nullptr;
  // Shows the password window (made on first use) in a mode.
  void (*passwordWindow)(int mode) = nullptr;
};
inline TShopEntryActions g_ShopEntryActions;

class Tk_Letterykindform_store : public Twb_Form {
 public:
  Tk_Letterykindform_store();
  // Creates the menu, registers and focuses it; nothing when it exists already.
  static void OpenNew();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  // The entry (1..3) at a screen position, 0 for none; the areas overlap and the later one wins.
  int EntryAt(int x, int y) const;
  // Runs an entry (1..3).
  void RunEntry(int entry);
  // Takes the menu out of the window manager and frees it (later, as this may run in its own event).
  void Close();

  Twb_DoCloseButton* CloseButton = nullptr;

 private:
  int backPic_ = -1;
  int hovered_ = 0;
};

// The open menu; null while none is open.
inline Tk_Letterykindform_store* g_LetterykindStore = nullptr;

}  // namespace qel
