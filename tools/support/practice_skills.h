#pragma once
// The practice world's spells: a player who says "/spirit" gets his stamina and magic filled
// (6/4 attributes 21 and 18) so the spells of the skills panel can be cast; a spell asked for
// (56/2 with 1 haste, 2 dazzle, 3 avatar, 4 rapid) begins at once (62/6 phase 1, with a quicker
// speed for haste and rapid) and ends by itself after kSpellTime (62/6 phase 3). "/scroll" gives
// the leaf spell's items (6/13, practice_item::kLeafSpell); an item put on the quick-item strip or
// taken off it (35/1, 35/2) is bound or freed (37/1, 37/2). The practice world carries out no cast
// spell, so the chant such a spell asks for (53/8) is refused as failed (53/17, reason 3), which
// frees the caster at once. "/bless" lays three spell states on the speaker (53/11: 護甲術 29,
// 護鏡術 31, 祝福術 53), whose icons the status panel shows; they end by themselves after
// kSpellTime (53/12), and saying it again while they last starts their time anew.
//
// Deterministic like the world: time moves only through Step and Receive with the caller's clock.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "support/world_wire.h"

namespace qel::test {

class PracticeSkills {
 public:
  using Sender = std::function<void(int client, WorldMessage m)>;
  static constexpr std::uint32_t kSpellTime = 20000;
  static constexpr std::uint16_t kSpirit = 300;
  static constexpr std::uint8_t kWalkSpeed = 8;
  static constexpr std::uint8_t kHasteSpeed = 12;
  static constexpr const char* kSpiritWord = "/spirit";
  static constexpr const char* kScrollWord = "/scroll";
  static constexpr const char* kBlessWord = "/bless";
  static constexpr std::uint16_t kBlessings[] = {29, 31, 53};
  static constexpr std::uint16_t kScrolls = 5;
  static constexpr std::uint8_t kChantFailed = 3;

  explicit PracticeSkills(Sender send) : send_(std::move(send)) {}

  // A message of a player (number: his character number); a line for the log, empty for a
  // message of another kind.
  std::string Receive(int client, std::uint32_t number, const std::string& message, std::uint32_t now);
  // Spells that ran their time end.
  void Step(std::uint32_t now);
  void Leave(int client);

 private:
  struct Running {
    int client = 0;
    std::uint32_t number = 0;
    std::uint8_t spell = 0;
    std::uint32_t endsAt = 0;
  };
  Sender send_;
  // By (client, spell).
  std::map<std::pair<int, int>, Running> running_;
  // The spell states laid by "/bless": by (client, state), when each ends.
  std::map<std::pair<int, int>, std::uint32_t> blessings_;
};

}  // namespace qel::test
