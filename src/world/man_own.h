#pragma once
// The own character's companion object: the bag view the bag window lists, the ten equipment
// entries, and the client side of putting equipment on, binding weapon sets and emptying an
// equipment position.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/object.h"
#include "net/item_rec5.h"

namespace qel {

// One slot the bag window lists: its item id (0 = hidden), its 1-based bag position and its free
// quantity (the slot's count less what other windows hold back).
struct TBagViewEntry {
  std::uint16_t ItemId = 0;
  std::uint16_t Position = 0;
  std::uint16_t Quantity = 0;
};

class Tk_ManOwn : public TObject {
 public:
  // The 1-based bag position of the first slot of the record's item id: any slot of an item that
  // does not stack by count, a stack only when its Hi and Flags equal the record's; 0 when none.
  int FindStackSlot(const TItemRec5& item) const;
  // The server's new bytes of the piece worn at equipment position 1..10; a piece it does not know
  // there makes the client ask for both item lists again.
  void UpdateWornItem(int position, std::uint16_t itemId, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags);
  // Ends activity modes 1 to 3.
  virtual void StopActivity(int) { if (ActivityMode >= 1 && ActivityMode <= 3) ActivityMode = 0; }

  // Rebuilds the bag view, re-binds the weapon sets and the equipment entries from the bag, then
  // clears the bag window's selection. Called after every bag change.
  void RefreshEquipment();
  // Lowers the free quantity of the view entry of a bag slot (0-based); reserving all of it hides
  // the entry. The trade, repair and crafting windows reserve what they hold; their reset or close
  // gives it back through RefreshEquipment.
  void ReserveQuantity(int bagSlot, int amount);
  // The view entry showing a bag slot (0-based), -1 when none.
  int IndexOfSlotEntry(int bagSlot) const;
  // Removes the first entry whose item id is 0 (one per call).
  void RemoveEmptyViewEntry();
  // Asks the server to put the item of view entry `view` on at equipment position index 0..9.
  void EquipItem(int index, int view);
  // Binds the weapon of view entry `view` to the empty weapon set 1..3 and puts that set on.
  void BindWeaponSet(int set, int view);
  // The equipment position (7, 9 or 10) a worn piece of use kind 7 in bag slot s (1-based) takes.
  int ChooseKind7Slot(int slot);
  // Empties equipment position 1..10 (8: the worn weapon set).
  void ClearEquipSlot(int position);
  // Sorts the bag (0 by item id, 2 by quantity) and rebuilds the view.
  void SortBag(int mode);
  // The defaults of a fresh settings block (the own level is kept as the level of the reset).
  void ResetSettings();
  // After a settings load: the contacts offline, the default first shortcut page when no page
  // holds a command, and the block list rebuilt from the starred blacklist entries.
  void NormalizeSettings();
  // Names whose requests are refused, rebuilt from the settings; not saved.
  std::vector<std::string> BlockList;

  // ---- Contact lists (list 0 friends, 1 blacklist, 2 sworn brothers) ----
  // Writes the name (its first 16 bytes) into slot 0..49 of the list when that slot is empty.
  void SetContactName(int list, int slot, std::string_view name);
  // Friends and blacklist: slots slot + 1 .. count - 1 move up by one with their notes and slot
  // count - 1 is emptied; nothing is sent. Sworn brothers: the end of the brotherhood with the
  // name of that slot is asked of the server, and the list changes when it answers.
  void RemoveContact(int list, int slot, int count);
  // Appends without looking for duplicates; removes the first equal name.
  void AddBlockedName(std::string_view name);
  void RemoveBlockedName(std::string_view name);
  // Mode 1: the name is on the block list; mode 2: in the contact window's blacklist (true while
  // the contact window does not exist); other modes false.
  bool IsBlocked(int mode, std::string_view name) const;

  // Non-zero while training.
  std::uint8_t ActivityMode = 0;
  // 1 while the own character walks toward its combat-training partner.
  std::uint8_t ApproachFlag = 0;
  // The current page of the first shortcut bar, 1..10.
  int ShortcutPage = 1;
  // A worn item: its id (0 = empty) and its position in the bag (1-based); entry p - 1 describes
  // equipment position p.
  struct EquipEntry {
    std::uint16_t ItemId = 0;
    std::uint16_t Position = 0;
  };
  std::array<EquipEntry, 10> Equipment{};
  // The bag view, in bag order; never more entries than the bag's capacity.
  std::vector<TBagViewEntry> InventoryList;
  int ViewCount() const { return static_cast<int>(InventoryList.size()); }
  // The view entry at an index, or null outside the view.
  TBagViewEntry* ViewEntry(int view);
};

inline Tk_ManOwn* g_ManOwn = nullptr;

// Makes the companion when it does not exist yet (the settings load and the game entry each ask);
// once made it lives to the end of the program.
void ManOwn_EnsureCreated();

// The bag was looked over after a change (the overview's quest targets follow it); the overview
// map installs it at start-up.
inline void (*ManOwn_BagRefreshed)() = nullptr;
// Whether the stage controller marks this game entry as the character's first (a character made
// in this run): the settings normalisation then resets the block to its defaults.
inline bool (*ManOwn_IsFirstEntry)() = nullptr;

}  // namespace qel
