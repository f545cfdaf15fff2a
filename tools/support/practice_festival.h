#pragma once
// The practice world's winter festival: "/festival" in the chat takes a player to the cooking
// contest on map 4711 ("/festival2" to map 4712), and says the dish's recipe (103/1/1: the codes
// 1..6 on 4711, 7..12 on 4712) and the contest's minutes left (103/1/8, one a minute). The cooking
// steps are answered as the contest's server does: a gathered ingredient (103/1/1) puts the man into
// his work pose (103/1/2), a new pot (103/1/2/1) gets its number (103/1/3), an ingredient put into a
// numbered pot (103/1/2/2) is noted, a taken pot (103/1/3) poses the man (103/1/5), and a served pot
// (103/1/4) succeeds (103/1/6 result 1) when it held the whole recipe, else fails (result 2), as a
// spoiled one (103/1/5) does; each serving brings the next recipe, and the third success the
// contest's results (103/1/7). The same word on a festival map leads back to the village.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

namespace festival_code {
constexpr std::uint16_t kFirstMap = 4711, kSecondMap = 4712;
// Where a player arrives: amid the stalls, the pots and the serving spot.
constexpr std::int32_t kArriveX = 300, kArriveY = 200;
constexpr std::uint8_t kStartMinutes = 30;
constexpr std::uint32_t kMinuteMs = 60000;
constexpr int kResultsAfter = 3;
}  // namespace festival_code

// The two festival maps of the demo install ("Map/festival.mrg"): the ingredient stalls, the pots
// and the serving spot where the client's work form expects them.
std::vector<std::pair<std::string, Bytes>> PracticeFestival_InstallFiles();

class PracticeFestival {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  static constexpr const char* kWord = "/festival";
  static constexpr const char* kSecondWord = "/festival2";

  PracticeFestival(const PracticeWorld& world, Sender send, Mover move)
      : world_(world), send_(std::move(send)), move_(std::move(move)) {}

  // The chat words and the cooking requests; a log line, empty for a message of another kind.
  std::string Receive(int client, const std::string& message, std::uint32_t now);
  // The minutes left go out as they pass.
  void Step(std::uint32_t now);
  void Leave(int client) { cooks_.erase(client); }
  // The recipe of a player on a festival map (ingredients 1..6), empty elsewhere.
  std::vector<std::uint8_t> RecipeOf(int client) const;
  int SuccessesOf(int client) const;

 private:
  struct Cook {
    std::uint16_t map = 0;
    int recipe = 0;  // index into the recipes
    std::uint32_t minuteStart = 0;
    std::uint8_t minutes = festival_code::kStartMinutes;
    int successes = 0;
  };
  void Send(int client, std::uint8_t sub, const std::string& fields);
  void SendRecipe(int client, const Cook& cook);
  std::string Serve(int client, Cook& cook, std::uint16_t pot, bool served);

  const PracticeWorld& world_;
  Sender send_;
  Mover move_;
  std::map<int, Cook> cooks_;
  // The pots by number: the ingredients (1..6) put in.
  std::map<std::uint16_t, std::set<std::uint8_t>> pots_;
  std::uint16_t nextPot_ = 1;
};

}  // namespace qel::test
