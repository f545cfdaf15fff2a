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
  // ---- Own activities: combat, politics and charm training, a meal, tea ----
  // Mirrors the server's training answer: operation 1 starts kind 1..5 (only once the seat answer
  // has set the mode), 2 stops it.
  void SetTraining(int kind, int operation);
  // Ends the current activity (mode 0) or the given one: a training is reported as stopped, a meal
  // or tea puts the own figure back to standing, an approach is cancelled, and so is an armed pick.
  virtual void StopActivity(int mode);
  // Once per frame from the own man's second drawing pass: every 3 s the start text again, and a
  // meal or tea restores a fifth of the maximum until full.
  void UpdateActivity();
  // Combat training with the one partner of a two-member team: walks beside him first when he
  // stands more than 65 pixels away.
  void StartCombatTraining();
  // Whether training kind 1..3 may start; the first failing test shows its prompt.
  bool CanStartTraining(int kind);
  // One requirement test (codes 1..11); a failure shows its prompt (code 2 only for 2 and 6).
  bool CheckRequirement(int code, int value);
  // The team of six of different occupations the team events need.
  bool CheckSixClassTeam();
  // The inn's fee of service 0 (full rest), 1 (hit points) or 2 (magic points and drink) with the
  // city's inn tax, as decimal text; "9999" for any other service.
  std::string GetInnFee(int service) const;
  // The frames of a horizontal strip of square frames (0 for a missing picture).
  static std::uint8_t GetIconFrameCount(int picId);
  // The game clock when the activity started or last showed its text.
  std::uint32_t ActivityStamp = 0;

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
  // Asks to show the item of view entry `view` on empty skill-strip button 0..5; on a button that
  // shows an item the bag no longer holds, asks to free it instead.
  void PutStripItem(int button, int view);
  // Asks to free skill-strip button 0..5 when the bag no longer holds its item.
  void ReleaseStaleStripItem(int button);
  // The equipment position (7, 9 or 10) a worn piece of use kind 7 in bag slot s (1-based) takes.
  int ChooseKind7Slot(int slot);
  // Empties equipment position 1..10 (8: the worn weapon set, which the player's take-off also
  // unbinds; keepWeaponSets leaves the set bound, only no longer worn).
  void ClearEquipSlot(int position, bool keepWeaponSets = false);
  // Sorts the bag (0 by item id, 2 by quantity) and rebuilds the view.
  void SortBag(int mode);
  // The defaults of a fresh settings block (the own level is kept as the level of the reset).
  void ResetSettings();
  // After a settings load: the contacts offline, the default first shortcut page when no page
  // holds a command, and the block list rebuilt from the starred blacklist entries.
  void NormalizeSettings();
  // Names whose requests are refused, rebuilt from the settings; not saved.
  std::vector<std::string> BlockList;
  // The last ten character numbers of the work tally, oldest first, as decimal text; drawn over
  // the map while the own character works.
  std::vector<std::string> RecentNumbers;
  void AddRecentNumber(std::uint32_t number) {
    if (RecentNumbers.size() > 9) RecentNumbers.erase(RecentNumbers.begin());
    RecentNumbers.push_back(std::to_string(number));
  }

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
  // A player came online or left: the first entry of that name in the friends, the blacklist and
  // the sworn brothers takes the online byte. Friends and sworn brothers coming online are told on
  // the prompt line once the player directory's notices run. Staff numbers are ignored.
  void SetContactOnline(std::string_view name, std::uint32_t number, bool online);

  // The running activity: 0 none, 1 combat, 2 politics, 3 charm training, 4 meal, 5 tea.
  std::uint8_t ActivityMode = 0;
  // 1 from the own side's start of a combat training (the walk toward the partner, or the request
  // when he stands close) until the seat answer, whose pair-training step clears it, or a stop.
  std::uint8_t ApproachFlag = 0;
  // The running flag of the current activity: window slot 35 marked, so that the windows that may
  // not open beside an activity are refused. Set when an activity starts, cleared when it stops.
  bool RunningFlag() const;
  void SetRunningFlag(bool on);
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
// A character came online or left: the contact window's militia comrades follow it; the contact
// window's marking is installed by the game at start-up.
inline void (*ManOwn_ComradeOnline)(std::string_view name, bool online) = nullptr;

}  // namespace qel
