#pragma once
// The practice world's contests and notice boards: "/contest" starts the chopping event and invites
// the player (a yes brings a score and the contest's ranking), "/battle" announces the result of
// a historic battle and the nation-war summary, "/news" opens the city information board through
// the news item's answer and answers a city's request with its generals, "/exchange" opens the
// event-point exchange, "/battles" lists the historic battles and takes a side's entry, "/vote"
// opens the coach vote, "/title" (or "/title N") grants an imperial title, "/gift" offers a gift
// to choose, "/quiz" opens the promotion quiz (once rewarded, it only says so). The guide book's
// file of the demo install is written here too.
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
  static constexpr const char* kExchangeWord = "/exchange";
  static constexpr const char* kBattlesWord = "/battles";
  static constexpr const char* kVoteWord = "/vote";
  static constexpr const char* kTitleWord = "/title";
  static constexpr const char* kGiftWord = "/gift";
  static constexpr const char* kQuizWord = "/quiz";
  static constexpr std::uint8_t kStartPoints = 30;
  static constexpr std::uint16_t kJoinedScore = 15;
  explicit PracticeContests(Sender send) : send_(std::move(send)) {}

  // A chat word or an answer of a player; the log line, or "" when the message is not one of these.
  std::string Receive(int client, const std::string& message);

  // The guide book (dat\recruitinfo.dat) and the battle file naming the practice battle.
  static std::vector<std::pair<std::string, Bytes>> InstallFiles();
  // The name of the practice world's historic battle (battle 1 of the battle file).
  static std::string BattleName();

  const std::vector<int>& CitiesAsked() const { return citiesAsked_; }
  const std::vector<std::string>& Votes() const { return votes_; }
  const std::vector<int>& GiftsChosen() const { return giftsChosen_; }
  std::uint8_t Points() const { return points_; }

 private:
  std::string Word(int client, const std::string& word);
  void Result(int client, const Bytes& payload);
  std::string Exchange(int client, std::uint8_t row);

  Sender send_;
  std::vector<int> citiesAsked_;
  std::vector<std::string> votes_;
  std::vector<int> giftsChosen_;
  bool quizRewarded_ = false;
  std::uint8_t points_ = kStartPoints;
};

}  // namespace qel::test
