#pragma once
// The bag window as other windows read it: its nine equipment pictures (each naming one equipment
// entry of the own character's activity object) and its three weapon-set buttons (at most one
// lit).
#include <array>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class TItemImage;
class Twb_Button;

class Tk_ItemForm2 : public Tk_MobileForm {
 public:
  static constexpr int kEquipPictures = 9;
  static constexpr int kWeaponSets = 3;
  static constexpr int kGridRows = 3;
  static constexpr int kGridColumns = 5;
  static constexpr int kMaxScrollRow = 21;
  static constexpr int kThumbTop = 57;
  static constexpr int kThumbBottom = 118;

  // The window (238 x 363, window slot 16) with its bag grid and scroll arrows, at the position
  // saved in the settings.
  Tk_ItemForm2();

  void Draw() override;
  // While visible: the saved position, the drawing, the grid's items, the children.
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;
  void ScrollUp();
  void ScrollDown();
  // The thumb position of the scroll row.
  int PlaceThumb() const;
  // A left press on the grid picture at (row, column): selects its view index.
  void SelectSlot(int row, int column);
  // Shows the bag view entries of the current rows in the grid pictures.
  void RefreshGrid();
  // The grid picture at (row, column), or null outside the grid.
  TItemImage* GridPicture(int row, int column) const;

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
  void ClearSelection() {
    Selected = -1;
    Pending = 255;
  }

  // The equipment entry 0..9 each equipment picture names, in picture order.
  std::array<int, kEquipPictures> EquipEntries{0, 1, 2, 3, 4, 5, 6, 7, 8};
  // The set pictures' mark bytes: 1 while the set is the worn one.
  std::array<std::uint8_t, kWeaponSets> WeaponSetActive{};
  // The set last put on (0 = none since the start) and the game clock of that switch.
  int LastWeaponSet = 0;
  std::uint32_t WeaponSwitchTime = 0;
  // The prepared item-add text (item fields) for the modal prompt; empty when none.
  std::string ItemAddText;
  // The selected view index (-1 = none), the view index an open question refers to (255 = none)
  // and the first shown grid row 0..21.
  int Selected = -1;
  std::uint8_t Pending = 255;
  int ScrollRow = 0;
  std::array<TItemImage*, kGridRows * kGridColumns> Grid{};
  Twb_Button* ScrollUpButton = nullptr;
  Twb_Button* ScrollDownButton = nullptr;

 private:
  int backPic_ = -1;
  int gridFramePic_ = -1;
  int titlePic_ = -1;
};

// The bag window of the game stage; null outside it.
inline Tk_ItemForm2* g_ItemForm2 = nullptr;

}  // namespace qel
