#pragma once
// The per-character settings: the parts the network senders read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

struct TFriendEntry {
  std::string Name;  // at most 16 bytes
  std::uint8_t Marked = 0;
  std::uint8_t Online = 0;
};

class Tcs_GameSets {
 public:
  static constexpr int kSwitchCount = 32;

  std::vector<TFriendEntry> Friends;
  // The switch list: one byte per switch, non-zero = set. Display switches 11..20 sit at
  // positions 10..19.
  std::array<std::uint8_t, kSwitchCount> Switches{};
};

extern Tcs_GameSets* g_GameSets;

}  // namespace qel
