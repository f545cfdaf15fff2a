#pragma once
// Items lying on the current map: the server adds and removes them, the map pass draws each as a
// small icon in depth order (captions while F9 is held), and the own character picks them up by a
// double click, on arriving at one it walked to, or by the automatic pickup around it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/object.h"
#include "common/rect.h"
#include "gamebase/geometry.h"
#include "net/item_rec5.h"

namespace qel {

class Twb_PlainPic;

class Tcs_GroundItem : public TObject {
 public:
  Tcs_GroundItem() = default;
  Tcs_GroundItem(std::uint16_t itemId, std::uint8_t byte1, std::uint8_t byte2, std::uint8_t byte3, std::uint16_t x,
                 std::uint16_t y)
      : X(x), Y(y), ItemId(itemId), ItemByte3(byte3), ItemByte1(byte1), ItemByte2(byte2) {}
  // Effects that name the item as owner forget it first.
  ~Tcs_GroundItem() override;

  // A press or hover does nothing; a double click picks the item up.
  virtual void OnLeftPress(int /*shift*/, int /*x*/, int /*y*/) {}
  virtual void OnDblClick() { PickUp(); }

  // The own character's pickup: refused (prompt line) when dead, staff, blocked, too far to walk
  // or when load or bag space lacks; out of reach it walks there and picks up on arrival.
  void PickUp();
  // The checks without the distance rule.
  void PickUpInReach();
  // The own war steed at (steedX, steedY) beside its owner picks the item up: the checks of PickUp
  // measured from the steed. Out of its reach the item becomes the pending pickup and the answer is
  // the point the steed walks to (a later gathering finds it within reach); none otherwise.
  std::optional<GeoPoint> PickUpWithSteed(std::int32_t steedX, std::int32_t steedY);
  // Final distance check (80 pixels from the item's point + (10, 10)) and the request.
  void SendPickup();
  // The request with the own war steed as the picker.
  void SendSteedPickup();
  // The shared pickup steps measured from (x, y): nothing when the own character may not pick up or
  // is refused; out of reach the item becomes the pending pickup and the answer is the point to walk
  // to; within reach `send` makes the request.
  std::optional<GeoPoint> PickUpFrom(std::int32_t x, std::int32_t y, void (Tcs_GroundItem::*send)());
  void DrawIcon(std::int32_t viewX, std::int32_t viewY);
  // The name's box on the screen, and the name drawn that many pixels above its place.
  TRect CaptionRect(std::int32_t viewX, std::int32_t viewY) const;
  void DrawCaption(std::int32_t viewX, std::int32_t viewY, int lift = 0);

  TItemRec5 Record() const { return {ItemId, ItemByte1, ItemByte2, ItemByte3}; }
  // A stack's count, 1 for any other item.
  std::int32_t Quantity() const;
  // The caption: the item's name, with "(" count ")" after a stack of more than one.
  std::string Caption() const;

  std::uint16_t X = 0;  // position in map pixels
  std::uint16_t Y = 0;
  std::uint16_t ItemId = 0;
  std::uint8_t ItemByte3 = 0;
  std::uint8_t ItemByte1 = 0;  // a stack's count high byte, or the current durability
  std::uint8_t ItemByte2 = 0;  // a stack's count low byte, or the maximum durability
};

// The load and bag tests of a pickup of the item (id, first and second bytes); false after the
// refusal's prompt-line text.
bool GroundItem_LoadAndBagAllow(std::uint16_t itemId, std::uint8_t byte1, std::uint8_t byte2);

class Tcs_Role;
// The war steed's gathering: the first item within 10 pixels a level of the gathering skill plus
// 50 of the own character that load and bag allow (money always), after the refusals' texts for
// those passed over; none while the own character is dead or cursed, or has no steed.
Tcs_GroundItem* GroundItem_SteedGatherChoice(const Tcs_Role& role);

class Tcs_GroundItemManager : public TObject {
 public:
  ~Tcs_GroundItemManager() override;

  // Into the first free entry (the list grows when none is free); then, in assist mode, the walk
  // to a new item near the own character and the automatic pickup.
  void AddItem(std::uint16_t itemId, std::uint8_t byte1, std::uint8_t byte2, std::uint8_t byte3, std::uint16_t x,
               std::uint16_t y);
  // The first item of that id, first and second bytes and position (the third byte is not
  // compared) leaves the list.
  void RemoveItem(std::uint16_t itemId, std::uint8_t byte1, std::uint8_t byte2, std::uint8_t byte3, std::uint16_t x,
                  std::uint16_t y);
  void Clear();
  // Every item into the depth-sorted list of the map pass.
  void QueueDraw();
  // The assist line and, while ShowCaptions is set, every item's caption.
  void Draw(std::int32_t viewX, std::int32_t viewY);
  int Count() const { return static_cast<int>(Items.size()); }

  // Set while F9 is held: the items' names are drawn and no map object is hover-tested.
  std::uint8_t ShowCaptions = 0;
  // The player's piercing-attack option, read by the hover test of players and NPCs.
  std::uint8_t PierceAttack = 0;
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
  // The items lying on the current map; null entries are free.
  std::vector<std::unique_ptr<Tcs_GroundItem>> Items;
};

inline Tcs_GroundItemManager* g_GroundItemManager = nullptr;

// Map 5010's event mark after a removal: items 10903 and 10904 with first byte 1.
inline constexpr std::uint16_t kEventMarkMap = 5010;

}  // namespace qel
