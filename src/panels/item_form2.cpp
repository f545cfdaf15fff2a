#include "panels/item_form2.h"

namespace qel {

void Tk_ItemForm2::SwitchWeaponSet(int set) {
  for (int i = 0; i < kWeaponSets; ++i) WeaponSetActive[static_cast<std::size_t>(i)] = (i + 1 == set) ? 1 : 0;
}

int Tk_ItemForm2::ActiveWeaponSet() const {
  for (int i = 0; i < kWeaponSets; ++i)
    if (WeaponSetActive[static_cast<std::size_t>(i)]) return i + 1;
  return 0;
}

}  // namespace qel
