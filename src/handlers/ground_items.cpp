/*
 * Applies the server's item messages to the ground item manager: one record removes an item, one
 * adds an item, or a run of records replaces the whole list.
 */
#include "handlers/ground_items.h"

#include "net/msg_fields.h"
#include "world/ground_item.h"

namespace qel {

namespace {

// One record: the five item bytes, then x and y.
constexpr std::size_t kGroundRecordSize = 9;

struct GroundRecord {
  std::uint16_t id = 0;
  std::uint8_t b1 = 0, b2 = 0, b3 = 0;
  std::uint16_t x = 0, y = 0;
};

// One read per statement keeps the fields in wire order.
GroundRecord ReadGroundRecord(std::string& payload) {
  GroundRecord r;
  r.id = Msg_ReadWord(payload);
  r.b1 = Msg_ReadByte(payload);
  r.b2 = Msg_ReadByte(payload);
  r.b3 = Msg_ReadByte(payload);
  r.x = Msg_ReadWord(payload);
  r.y = Msg_ReadWord(payload);
  return r;
}

}  // namespace

bool Rcv_GroundItems(std::uint8_t sub, std::string& payload) {
  if (sub != 5 && sub != 7 && sub != 8) return false;
  Tcs_GroundItemManager* g = g_GroundItemManager;
  // Without a manager the message still counts as handled, so the caller doesn't pass it on to the
  // item-use code.
  if (!g) return true;
  if (sub == 5) {
    const GroundRecord r = ReadGroundRecord(payload);
    g->RemoveItem(r.id, r.b1, r.b2, r.b3, r.x, r.y);
  } else if (sub == 7) {
    const GroundRecord r = ReadGroundRecord(payload);
    g->AddItem(r.id, r.b1, r.b2, r.b3, r.x, r.y);
  } else {
    // The message is the complete list, so old items must go first; an empty payload leaves the
    // map bare.
    g->Clear();
    // Whole records to the end; a cut-off last record is dropped.
    while (payload.size() >= kGroundRecordSize) {
      const GroundRecord r = ReadGroundRecord(payload);
      g->AddItem(r.id, r.b1, r.b2, r.b3, r.x, r.y);
    }
  }
  return true;
}

}  // namespace qel
