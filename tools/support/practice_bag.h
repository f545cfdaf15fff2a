#pragma once
// The bags of the practice world's players as their clients hold them, followed from the item
// messages the world sends (6/9, 6/10, 6/13, 6/14, 6/25, 9/1, 15/1, 15/2, 16/3, 16/4, 17/2, 17/8), so that the
// world can answer a request for the whole bag list (19/7 -> 20/9). Changes the client makes
// itself on an answer (refining and fusion change an item's bytes and use up pieces) reach the
// mirror as kBagEdit messages from the part of the world that answered.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeBagMirror {
 public:
  // The most records one bag list carries.
  static constexpr std::size_t kListMost = 150;
  // A message code of the world's own: a 6/9 or 6/10 payload that changes the mirror only. The
  // world takes such messages out of what it sends (the client makes the change itself, as after
  // a refining).
  static constexpr std::int32_t kBagEdit = -6;

  // The records of the item table the world's items come from.
  explicit PracticeBagMirror(const std::vector<ObjDataSpec>& items);

  // A message that went out to a client.
  void Apply(int client, const WorldMessage& m);
  void Leave(int client) { bags_.erase(client); }
  // The whole bag list's payload (sub-code 9, then the 5-byte records).
  std::string BagList(int client) const;
  // The pieces of an item a client holds.
  int Pieces(int client, std::uint16_t id) const;
  // Whether the item stacks in one slot (its records carry the count in their two bytes).
  bool Stacks(std::uint16_t id) const;
  // The weight the bag carries, as the client sums it (each piece's unit weight), and the slots
  // its records fill.
  int Load(int client) const;
  int Slots(int client) const;

 private:
  struct Held {
    std::uint16_t id = 0;
    std::uint8_t hi = 0, lo = 0, flags = 0;
    int count = 0;  // pieces of a stack, 1 for a single piece
  };
  void Add(std::vector<Held>& bag, std::uint16_t id, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags, int n);
  void Remove(std::vector<Held>& bag, std::uint16_t id, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags, int n);
  // A new piece's durability bytes.
  std::uint8_t Durability(std::uint16_t id) const;

  std::map<std::uint16_t, ObjDataSpec> items_;
  std::map<int, std::vector<Held>> bags_;
};

}  // namespace qel::test
