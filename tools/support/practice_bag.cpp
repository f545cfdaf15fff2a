/*
 * Rebuilds each client's bag by reading the item messages sent to it. Apply decodes a message and
 * turns it into calls of Add and Remove, while BagList, Pieces, Load and Slots only read the
 * result. The item table given at construction decides whether a record's two middle bytes are a
 * stack's count or a piece's own bytes. Messages must be applied in the order they went out,
 * because a removal finds only what earlier messages added.
 */
#include "support/practice_bag.h"

#include <algorithm>

#include "common/byte_io.h"

namespace qel::test {

PracticeBagMirror::PracticeBagMirror(const std::vector<ObjDataSpec>& items) {
  for (const ObjDataSpec& s : items) items_[s.id] = s;
}

// An id missing from the table counts as not stacking, so it is handled piece by piece.
bool PracticeBagMirror::Stacks(std::uint16_t id) const {
  const auto it = items_.find(id);
  return it != items_.end() && it->second.stackMode == 2;
}

std::uint8_t PracticeBagMirror::Durability(std::uint16_t id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? 0 : it->second.durability;
}

// Keeps one entry per stacking id and one entry per single piece, which Slots relies on when it
// takes the vector's size. A stack's three bytes stay 0 because BagList writes its count in their
// place.
void PracticeBagMirror::Add(std::vector<Held>& bag, std::uint16_t id, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags,
                            int n) {
  if (id == 0 || n <= 0) return;
  if (Stacks(id)) {
    for (Held& h : bag)
      if (h.id == id) return void(h.count += n);
    bag.push_back({id, 0, 0, 0, n});
    return;
  }
  for (int i = 0; i < n; ++i) bag.push_back({id, hi, lo, flags, 1});
}

void PracticeBagMirror::Remove(std::vector<Held>& bag, std::uint16_t id, std::uint8_t hi, std::uint8_t lo,
                               std::uint8_t flags, int n) {
  if (Stacks(id)) {
    for (auto it = bag.begin(); it != bag.end(); ++it) {
      if (it->id != id) continue;
      // Taking 5 from a stack of 3 simply empties it. The return after the erase matters, since
      // the iterator is no longer valid.
      it->count -= n;
      if (it->count <= 0) bag.erase(it);
      return;
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    // The piece with the same bytes, else any piece of the item.
    auto it = std::find_if(bag.begin(), bag.end(),
                           [&](const Held& h) { return h.id == id && h.hi == hi && h.lo == lo && h.flags == flags; });
    // The fallback keeps the number of pieces right even when the mirror holds other bytes for the
    // piece than the message names.
    if (it == bag.end()) it = std::find_if(bag.begin(), bag.end(), [&](const Held& h) { return h.id == id; });
    if (it == bag.end()) return;
    bag.erase(it);
  }
}

void PracticeBagMirror::Apply(int client, const WorldMessage& m) {
  if (m.payload.empty()) return;
  std::vector<Held>& bag = bags_[client];
  ByteReader in(m.payload);
  try {
    const int sub = in.U8();
    const auto record = [&](std::uint16_t& id, std::uint8_t& hi, std::uint8_t& lo, std::uint8_t& flags) {
      id = in.U16();
      hi = in.U8();
      lo = in.U8();
      flags = in.U8();
    };
    std::uint16_t id = 0;
    std::uint8_t hi = 0, lo = 0, flags = 0;
    // A record as the shops, the money house and the post carry it: a stack's count in its bytes.
    const auto pieces = [&] { return Stacks(id) ? hi << 8 | lo : 1; };
    if ((m.code == world_code::kOwnStatus || m.code == kBagEdit) && (sub == 9 || sub == 10)) {
      record(id, hi, lo, flags);
      // A stack of 300 arrives as hi 1 and lo 44 and has no count field after it; a single piece
      // is followed by a two-byte count.
      const int n = Stacks(id) ? (hi << 8 | lo) : in.U16();
      if (sub == 9) Add(bag, id, hi, lo, flags, n);
      else Remove(bag, id, hi, lo, flags, n);
    } else if (m.code == world_code::kOwnStatus && sub == 25) {
      // One piece's bytes changed (a use taken): the id, its second byte, the new flags, its first
      // byte and the new first byte.
      id = in.U16();
      lo = in.U8();
      flags = in.U8();
      hi = in.U8();
      const std::uint8_t newHi = in.U8();
      // Unlike Remove, this has no fallback to another piece of the item: without an exact match
      // on the old bytes nothing changes.
      const auto piece =
          std::find_if(bag.begin(), bag.end(), [&](const Held& h) { return h.id == id && h.hi == hi && h.lo == lo; });
      if (piece != bag.end()) {
        piece->hi = newHi;
        piece->flags = flags;
      }
    } else if (m.code == world_code::kOwnStatus && (sub == 13 || sub == 14)) {
      id = in.U16();
      const int n = in.U16();
      if (sub == 13) Add(bag, id, Durability(id), Durability(id), 0, n);
      else if (Stacks(id)) Remove(bag, id, 0, 0, 0, n);
      else
        for (int i = 0; i < n; ++i) {
          // The piece's bytes are optional here. When they are absent all three stay 0, and Remove
          // then takes any piece of the item if none has zero bytes.
          hi = in.Remaining() >= 3 ? in.U8() : 0;
          lo = in.Remaining() >= 2 ? in.U8() : 0;
          flags = in.Remaining() >= 1 ? in.U8() : 0;
          Remove(bag, id, hi, lo, flags, 1);
        }
    } else if ((m.code == 15 && (sub == 1 || sub == 2)) || (m.code == 16 && sub == 3) || (m.code == 17 && sub == 2)) {
      in.U32();  // the own money
      const bool gained = m.code == 15 && sub == 1;
      // Only the 15/2 records carry a sixth byte. The wrong size would shift every record after
      // the first; a tail shorter than one record is ignored.
      const std::size_t size = m.code == 15 && sub == 2 ? 6 : 5;
      while (in.Remaining() >= size) {
        record(id, hi, lo, flags);
        if (size == 6) in.U8();  // the bag slot
        if (gained) Add(bag, id, hi, lo, flags, pieces());
        else Remove(bag, id, hi, lo, flags, pieces());
      }
    } else if (m.code == 9 && sub == 1) {
      // A yield of work: one piece, or the count the answer names.
      id = in.U16();
      const int n = in.Remaining() >= 1 ? in.U8() : 0;
      Add(bag, id, Durability(id), Durability(id), 0, n == 0 ? 1 : n);
    } else if (m.code == 12 && sub == 53 && in.U8() == 1) {
      // A market order taken back: the client takes the first order it holds.
      const auto order = std::find_if(bag.begin(), bag.end(), [](const Held& h) { return h.id / 100 == 617; });
      if (order != bag.end()) Remove(bag, order->id, order->hi, order->lo, order->flags, 1);
    } else if ((m.code == 16 && sub == 4) || (m.code == 17 && sub == 8)) {
      // These answers carry no money, so the records start right after the sub-code.
      while (in.Remaining() >= 5) {
        record(id, hi, lo, flags);
        Add(bag, id, hi, lo, flags, pieces());
      }
    }
  } catch (const std::exception&) {
    // A message cut short changes no more than what was read.
  }
}

// A client without a bag gets the sub-code alone, which is an empty list.
std::string PracticeBagMirror::BagList(int client) const {
  ByteWriter w;
  w.U8(9);
  const auto it = bags_.find(client);
  std::size_t records = 0;
  if (it != bags_.end())
    for (const Held& h : it->second) {
      if (records == kListMost) break;
      ++records;
      w.U16(h.id);
      if (Stacks(h.id)) {
        // The count has two bytes on the wire, so more than 65535 is written as 65535.
        const int n = std::min(h.count, 0xFFFF);
        w.U8(static_cast<std::uint8_t>(n >> 8));
        w.U8(static_cast<std::uint8_t>(n & 0xFF));
        w.U8(0);
      } else {
        w.U8(h.hi);
        w.U8(h.lo);
        w.U8(h.flags);
      }
    }
  return w.TakeString();
}

int PracticeBagMirror::Pieces(int client, std::uint16_t id) const {
  const auto it = bags_.find(client);
  if (it == bags_.end()) return 0;
  int n = 0;
  for (const Held& h : it->second)
    if (h.id == id) n += h.count;
  return n;
}

// Pieces of an item that is not in the table add no weight.
int PracticeBagMirror::Load(int client) const {
  const auto it = bags_.find(client);
  if (it == bags_.end()) return 0;
  int load = 0;
  for (const Held& h : it->second) {
    const auto item = items_.find(h.id);
    if (item != items_.end()) load += item->second.unitWeight * h.count;
  }
  return load;
}

int PracticeBagMirror::Slots(int client) const {
  const auto it = bags_.find(client);
  return it == bags_.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace qel::test
