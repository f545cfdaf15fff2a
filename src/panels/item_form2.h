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

  // Puts weapon set 1..3 on: takes the worn set off and sends the put-on of the set's weapon,
  // at most once per 5,000 ms and as the riding state allows. The set is marked worn when the
  // server's answer has changed the bag, not here.
  void SwitchWeaponSet(int set);
  // Takes off whichever set is worn (mounting and dismounting); nothing while dead.
  void TakeOffWeaponSets();
  // A set picture dropped on a bag picture, on nothing or on itself: the set is taken off and
  // emptied, its weapon goes back to the bag.
  void OnWeaponSetDropped(int set, bool targetAllowed);
  // The worn (marked) weapon set 1..3, or 0 when none.
  int ActiveWeaponSet() const;
  // The summary button's mouse enter: shows the equipment summary pop-up beside the bag (not while
  // an icon is dragged). Its mouse leave queues the pop-up for hiding.
  void SummaryEnter();
  void SummaryLeave();
  // Drops the bag's current selection.
  void ClearSelection() { Selected = -1; }

  // The equipment entry 0..9 each equipment picture names, in picture order.
  std::array<int, kEquipPictures> EquipEntries{0, 1, 2, 3, 4, 5, 6, 7, 8};
  // The set pictures' mark bytes: 1 while the set is the worn one.
  std::array<std::uint8_t, kWeaponSets> WeaponSetActive{};
  // The set last put on (0 = none since the start) and the game clock of that switch.
  int LastWeaponSet = 0;
  std::uint32_t WeaponSwitchTime = 0;
  // The prepared item-add text (item fields) for the modal prompt; empty when none.
  std::string ItemAddText;
  // The selected view index; -1 = none.
  int Selected = -1;
};

// The bag window of the game stage; null outside it.
inline Tk_ItemForm2* g_ItemForm2 = nullptr;

}  // namespace qel
