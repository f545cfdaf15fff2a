#pragma once
// The own character's activity object.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/object.h"

namespace qel {

class Tk_ManOwn : public TObject {
 public:
  // Ends activity modes 1 to 3.
  virtual void StopActivity(int) { if (ActivityMode >= 1 && ActivityMode <= 3) ActivityMode = 0; }
  // Re-binds weapon sets, skill-strip buttons and equipment entries after every bag change.
  void RefreshEquipment() {}
  // The defaults of a fresh settings block (the own level is kept as the level of the reset).
  void ResetSettings();
  // After a settings load: the contacts offline, the default first shortcut page when no page
  // holds a command, and the block list rebuilt from the starred blacklist entries.
  void NormalizeSettings();
  // Names whose requests are refused, rebuilt from the settings; not saved.
  std::vector<std::string> BlockList;

  // Non-zero while training.
  std::uint8_t ActivityMode = 0;
  // 1 while the own character walks toward its combat-training partner.
  std::uint8_t ApproachFlag = 0;
  // The current page of the first shortcut bar, 1..10.
  int ShortcutPage = 1;
  // A worn item: its id (0 = empty) and its position in the inventory (1-based).
  struct EquipEntry {
    std::uint16_t ItemId = 0;
    std::uint16_t Position = 0;
  };
  std::array<EquipEntry, 10> Equipment{};
  // The inventory list: each entry names a bag slot by its 1-based position, with the free
  // quantity of that slot.
  struct InventoryEntry {
    int Position = 0;
    std::int32_t Quantity = 0;
  };
  std::vector<InventoryEntry> InventoryList;
};

inline Tk_ManOwn* g_ManOwn = nullptr;

}  // namespace qel
