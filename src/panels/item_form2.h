#pragma once
// The bag and equipment window: a scrolling 3 x 5 grid of the own bag view, the nine equipment
// pictures, the three weapon sets, the tab buttons (item numbers, weapon information, sort by
// kind and by quantity, delete) and the auto-supply button. Items leave the bag from here: a
// bag picture dragged with the right button is routed by what it is released on (a shortcut
// button, an equipment or weapon-set picture, another bag picture, itself, or nothing: the
// ground), and an equipment picture dragged back to the bag takes the piece off.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "net/item_rec5.h"
#include "ui/mobile_form.h"

namespace qel {

class Tk_ItemImage;
class Tk_ClobberImage;
class Tk_WeaponImage;
class Twb_Button;
class Twb_DoCloseButton;
class Twb_Image;
class Twb_ScrollButton;

class Tk_TabButton;

class Tk_ItemForm2 : public Tk_MobileForm {
 public:
  static constexpr int kEquipPictures = 9;
  static constexpr int kWeaponSets = 3;
  static constexpr int kGridRows = 3;
  static constexpr int kGridColumns = 5;
  static constexpr int kMaxScrollRow = 21;
  static constexpr int kThumbTop = 57;
  static constexpr int kThumbBottom = 118;
  static constexpr int kWidth = 238;
  static constexpr int kHeight = 363;

  // The window (238 x 363, window slot 16) with its controls, at the position saved in the
  // settings.
  Tk_ItemForm2();

  void Draw() override;
  // While visible: the saved position (following a drag, clamped to the screen), the drawing,
  // the used-slot count, the grid's items, the children.
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;
  void ScrollUp();
  void ScrollDown();
  // Moves the thumb to the scroll row; ThumbPosition is where it belongs.
  void PlaceThumb();
  int ThumbPosition() const;
  // The thumb was dragged: the scroll row follows it.
  void OnThumbMoved();
  // A left press on the grid picture at (row, column): selects its view index.
  void SelectSlot(int row, int column);
  // Shows the bag view entries of the current rows in the grid pictures.
  void RefreshGrid();
  // The grid picture at (row, column), or null outside the grid.
  Tk_ItemImage* GridPicture(int row, int column) const;
  // The equipment picture of a slot code 0..6, 8, 9, or null.
  Tk_ClobberImage* EquipPicture(int slotCode) const;
  Tk_WeaponImage* WeaponPicture(int set) const;

  // The tab buttons' click: 1013 item numbers; 1004 sort by kind, 1005 by quantity, 1006 delete
  // the selected item ("指令無作用" when the window rules, the work or an activity forbid it).
  void OnTabClick(int tag);
  void OnCloseClick();
  void OnAutoSupplyClick();
  void OnWeaponSkillClick();
  // Tab 1007's mouse enter: the weapon information window beside the bag (not while an icon is
  // dragged); its mouse leave queues that window for hiding.
  void ShowWeaponInfo();
  void HideWeaponInfo();
  // Sorts by kind and scrolls the first entry whose class lies in [low, high] into the top row.
  void ShowItemsOfKind(int low, int high);

  // Routes a bag picture released on a control (null: on nothing, the ground).
  void OnBagItemDropped(Twb_Image* source, TObject* target);
  // An equipment picture released on a bag picture, on nothing or on itself: takes the piece off.
  void OnEquipmentDropped(Twb_Image* source, TObject* target);
  // A right click on a bag picture without moving: puts view entry g where it belongs.
  void PlaceAutomatically(int view);

  // Puts weapon set 1..3 on: takes the worn set off and sends the put-on of the set's weapon,
  // at most once per 5,000 ms and as the riding state allows. The set is marked worn when the
  // server's answer has changed the bag, not here.
  void SwitchWeaponSet(int set);
  // Takes off whichever set is worn (mounting and dismounting); nothing while dead.
  void TakeOffWeaponSets();
  // A set picture released on a bag picture, on nothing or on itself: the set is taken off and
  // emptied, its weapon goes back to the bag.
  void OnWeaponSetDropped(Twb_Image* source, TObject* target);
  // The worn (marked) weapon set 1..3, or 0 when none.
  int ActiveWeaponSet() const;
  // Whether an item window that holds bag items is open (worn pieces and sets stay put then).
  static bool ItemWindowOpen();
  // A worn piece or weapon set dragged back to the bag: onto a bag picture, onto nothing or onto
  // the dragged picture itself.
  static bool BackToBag(const Twb_Image* source, const TObject* target);

  // ---- Dropping, deleting and merging ----
  // A bag item dragged out of every window: the place and item checks, then a drop.
  void DropOnGround(int view);
  // Mode 0 drops, mode 2 deletes view entry g (a stack asks for the quantity first).
  void DropOrDeleteItem(int view, int mode);
  void OnDropCount(bool ok, int n);
  void OnDeleteCount(int n);
  void OnDeleteCountConfirmed(bool yes, int n);
  void OnDeleteConfirmed(bool yes, int tag);
  // The merge question for two items of one accumulation group.
  void AskAccumulate(int source, int target);

  // ---- Items that name another player ----
  // The pick-one list of the friend names, from the first entry to the last filled one (an empty
  // entry before it gives an empty row, an empty list one empty row), for a friend-name item or,
  // with an item id of 0, for the war steed's skill on a friend.
  void AskFriendName(const TItemRec5& item, int bagPosition);
  // The pick-one list of the sworn brothers who are online (one empty row when none).
  void AskSwornBrotherName(const TItemRec5& item, int bagPosition);
  // The list's answers: a friend-name item or the steed's skill sends the chosen name; a
  // sworn-brother item checks the name against the whole sworn list first.
  void OnFriendNameChosen(bool ok, const std::string& name);
  void OnSwornBrotherChosen(bool ok, const std::string& name);
  // A love-message item: the note editor keeps the item and the prompt line asks how the player
  // is named, typed (yes) or clicked on the map (no).
  void AskLoveTarget(const TItemRec5& item, int bagPosition);
  static void OnLoveTargetMode(bool yes, const std::string& payload);
  static void OnLoveTargetTyped(bool ok, const std::string& name);
  static void OnLoveTargetPicked(TObject* target);

  // Drops the bag's current selection.
  void ClearSelection() {
    Selected = -1;
    Pending = 255;
  }

  // The equipment entry 0..9 each equipment picture names, in picture order.
  std::array<int, kEquipPictures> EquipEntries{0, 1, 2, 3, 4, 5, 6, 8, 9};
  // The set pictures' mark bytes: 1 while the set is the worn one.
  std::array<std::uint8_t, kWeaponSets> WeaponSetActive{};
  // The set last put on (0 = none since the start) and the game clock of that switch.
  int LastWeaponSet = 0;
  std::uint32_t WeaponSwitchTime = 0;
  // The pending merge payload (two 6-byte item entries) for the modal prompt; empty when none.
  std::string ItemAddText;
  int MergeSource = -1;
  int MergeTarget = -1;
  // The selected view index (-1 = none), the view index an open question refers to (255 = none),
  // the item an open question refers to (id 0 = none) and the first shown grid row 0..21.
  int Selected = -1;
  std::uint8_t Pending = 255;
  TItemRec5 PendingItem;
  // The bag position (1-based) of the item a name question refers to.
  std::uint8_t PendingSlot = 0;
  int ScrollRow = 0;
  // Called once by the close button, then cleared.
  std::function<void()> OnClose;
  std::array<Tk_ItemImage*, kGridRows * kGridColumns> Grid{};
  std::array<Tk_ClobberImage*, kEquipPictures> EquipPictures{};
  std::array<Tk_WeaponImage*, kWeaponSets> WeaponPictures{};
  Twb_Button* ScrollUpButton = nullptr;
  Twb_Button* ScrollDownButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  Twb_DoCloseButton* CloseButton = nullptr;
  Twb_Button* AutoSupplyButton = nullptr;
  std::array<Tk_TabButton*, 5> Tabs{};

 private:
  int backPic_ = -1;
  int gridFramePic_ = -1;
  int titlePic_ = -1;
};

// The bag window of the game stage; null outside it.
inline Tk_ItemForm2* g_ItemForm2 = nullptr;

// Asks on the prompt line how the receiver of a message is named, typed (yes) or clicked on the map
// (no), and opens the note editor for him in the given mode (a love-letter item's or a general's).
void LoveMessage_AskTarget(std::uint8_t editMode);

}  // namespace qel
