#pragma once
// The bag window as other windows read it: its nine equipment pictures (each naming one equipment
// entry of the own character's activity object) and its three weapon-set buttons (at most one
// lit).
#include <array>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Tk_ItemForm2 : public Tk_MobileForm {
 public:
  static constexpr int kEquipPictures = 9;
  static constexpr int kWeaponSets = 3;

  // Lights weapon-set button 1..3 and puts the others out; any other set puts all out.
  void SwitchWeaponSet(int set);
  // The active weapon set 1..3, or 0 when no button is lit.
  int ActiveWeaponSet() const;
  // Takes off the worn weapon sets: every weapon-set button goes out.
  void TakeOffWeaponSets() { WeaponSetActive.fill(0); }
  // The summary button's mouse enter: shows the equipment summary pop-up beside the bag (not while
  // an icon is dragged). Its mouse leave queues the pop-up for hiding.
  void SummaryEnter();
  void SummaryLeave();

  // The equipment entry 0..9 each equipment picture names, in picture order.
  std::array<int, kEquipPictures> EquipEntries{0, 1, 2, 3, 4, 5, 6, 7, 8};
  std::array<std::uint8_t, kWeaponSets> WeaponSetActive{};
  // The prepared item-add text (item fields) for the modal prompt; empty when none.
  std::string ItemAddText;
};

// The bag window of the game stage; null outside it.
inline Tk_ItemForm2* g_ItemForm2 = nullptr;

}  // namespace qel
