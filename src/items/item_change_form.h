#pragma once
// The item-exchange window as the modal prompt reads it: the exchange waiting for the player's
// confirmation (the package item and the chosen entry of its list).
#include <cstdint>

#include "ui/mobile_form.h"

namespace qel {

class Tok_itemchangeForm : public Tk_MobileForm {
 public:
  std::int64_t PackageItemId = 0;  // the package item whose contents are exchanged
  int ChosenEntry = 0;             // 0-based entry of the package's list
};

// The item-exchange window of the game stage; null outside it.
inline Tok_itemchangeForm* g_ItemChangeForm = nullptr;

}  // namespace qel
