#pragma once
// The practice world's contests and notice boards: "/contest" starts the chopping event and invites
// the player (a yes brings a score and the contest's ranking), "/battle" announces the result of
// a historic battle and the nation-war summary, "/news" opens the city information board through
// the news item's answer. The guide book's file of the demo install is written here too.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeContests {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  static constexpr const char* kContestWord = "/contest";
  static constexpr const char* kBattleWord = "/battle";
  static constexpr const char* kNewsWord = "/news";
  static constexpr std::uint16_t kJoinedScore = 15;
  explicit PracticeContests(Sender send) : send_(std::move(send)) {}

  // A chat word or an answer of a player; the log line, or "" when the message is not one of these.
  std::string Receive(int client, const std::string& message);

  // The guide book (dat\recruitinfo.dat) and the battle file naming the practice battle.
  static std::vector<std::pair<std::string, Bytes>> InstallFiles();
  // The name of the practice world's historic battle (battle 1 of the battle file).
  static std::string BattleName();

  const std::vector<int>& CitiesAsked() const { return citiesAsked_; }

 private:
  std::string Word(int client, const std::string& word);
  void Result(int client, const Bytes& payload);

  Sender send_;
  std::vector<int> citiesAsked_;
};

}  // namespace qel::test
