#pragma once
// Items lying on the ground, and their manager's two hover flags.
#include <cstdint>
#include <vector>

#include "common/object.h"
#include "net/item_rec5.h"

namespace qel {

class Tcs_GroundItem : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnDblClick() {}

  TItemRec5 Item;
  std::int32_t X = 0;  // position in map pixels
  std::int32_t Y = 0;
};

class Tcs_GroundItemManager : public TObject {
 public:
  // Set while the hover-off hot key (F9) is held: no map object is hover-tested.
  std::uint8_t HoverOff = 0;
  // The options window's pass-through setting; changes the hover test of NPCs and players.
  std::uint8_t PassThrough = 0;
  // Raised when a pickup request goes out; the gained-item message that answers it clears it.
  std::uint8_t PickupPending = 0;
  // The item the own character walks to, picked up when the walk ends; PendingId 0 = none.
  std::uint16_t PendingX = 0;
  std::uint16_t PendingY = 0;
  std::uint16_t PendingId = 0;
  std::uint8_t PendingByte3 = 0;
  std::uint8_t PendingByte1 = 0;
  std::uint8_t PendingByte2 = 0;
  // Set by the automatic pickup when it walks to an item: the end of that walk picks up again.
  std::uint8_t ItemWalk = 0;
  // The items lying on the current map (the manager's table; items are owned by the map).
  std::vector<Tcs_GroundItem*> Items;
};

inline Tcs_GroundItemManager* g_GroundItemManager = nullptr;

}  // namespace qel
