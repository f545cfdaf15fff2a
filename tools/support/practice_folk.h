#pragma once
// The everyday life of the practice world's other characters, shown to each player a while after
// the map is first loaded and again every minute while he stays in the village (a showing due
// while he is elsewhere is let go, not made up for), or at once on the chat word "/folk": Afu laughs
// (13), goes to farm (6/7 state 3) and later rides off on a pony (25/2) and gets down again
// (25/3); Xiaocui sits reading (6/7 state 21, the reading animation over her head) and is happy
// about it (13).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

namespace folk_code {
constexpr std::int32_t kEmote = 13;
constexpr std::uint8_t kLaugh = 2, kHappy = 3;
constexpr std::uint8_t kFarming = 3, kReading = 21, kIdle = 0;
}  // namespace folk_code

// 13: an emote of a character (kind 0: alone; target 0).
WorldMessage World_Emote(std::uint8_t code, std::uint8_t kind, std::uint32_t actor, std::uint32_t target);
// 6/7: a character's state (0 idle, 16 dead, 3.. a work, 19, 21, 22 training).
WorldMessage World_ManState(std::uint32_t number, std::uint8_t state);

class PracticeFolk {
 public:
  static constexpr std::uint32_t kFirstShow = 20000;
  static constexpr std::uint32_t kPeriod = 60000;
  // The scenes of one showing, from its start.
  static constexpr std::uint32_t kRideAt = 12000;
  static constexpr std::uint32_t kEndAt = 24000;
  static constexpr const char* kWord = "/folk";

  explicit PracticeFolk(const PracticeWorld& world) : world_(world) {}

  // A player's map was loaded (the first time starts its schedule).
  void Placed(int client, std::uint32_t now);
  void Leave(int client) { shows_.erase(client); }
  // The chat word "/folk" starts a showing at once; the log line, empty for any other message.
  std::string Receive(int client, const std::string& message, std::uint32_t now);
  void Step(std::uint32_t now);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  struct Show {
    std::uint32_t start = 0;
    int scene = 0;  // the next scene: 0 the start, 1 the ride, 2 the end, 3 done
  };
  void Play(int client, Show& s, std::uint32_t now);
  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }

  const PracticeWorld& world_;
  std::map<int, Show> shows_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
