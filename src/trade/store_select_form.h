#pragma once
// The item shop's category chooser: nine categories of goods or a search text. The point shop is
// set to the choice before the shop event of the event engine runs; the chooser then closes.
// At most one exists; it is made on demand by its openers and freed when it closes.
#include <string>

#include "ui/form.h"

namespace qel {

class Twb_Button;
class Twb_Editor;

class Tk_ijk_store_select : public Twb_Form {
 public:
  static constexpr int kCategories = 9;
  // The event key of the shop event.
  static constexpr int kShopEventEntry = 304;

  Tk_ijk_store_select();
  // Creates the chooser, adds it to the window manager and focuses it; nothing when one exists.
  static void OpenNew();

  void ChooseCategory(int category);
  void Search();
  // Takes the chooser out of the window manager and frees it (once this event is over).
  void Close();
  void CloseWithThanks();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // The balance as shown: the decimal number padded with blanks in front to 8 characters.
  static std::string BalanceText(int balance);

  Twb_Button* CategoryButtons[kCategories] = {};
  Twb_Button* SearchButton = nullptr;
  Twb_Editor* SearchEditor = nullptr;
  Twb_Button* CloseButton = nullptr;

 private:
  void RunShopEvent();
  int backPic_ = -1;
  int blinkPic_ = -1;
};

// The open chooser; null while none is open.
inline Tk_ijk_store_select* g_ijkStoreSelect = nullptr;

// Frees a chooser still open (the game stage ends).
void StoreSelect_Free();

}  // namespace qel
