#pragma once
// The practice world's chat: what a player says goes to everybody who hears that channel (the
// public, city and faction channels to every player, nearby speech to the listed receivers, team,
// sworn and friends' lines back to the speaker, private lines to the sender and the receiver),
// and the world's scripted characters take part: the villagers welcome a newcomer, one of them
// whispers to him, they answer what is said on their channels and in private, chat about the day
// now and then, and the world posts its notice once to each player who comes in. A player who comes in gets the list of who is online
// (the players and the villagers), so names in the chat can be whispered to.
//
// Deterministic like the world: time moves only through Step and Receive with the caller's clock.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

class PracticeChat {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;

  // When the welcome, the whisper and the chatter come after a player's map is loaded, and how
  // long the scripted characters take to answer.
  static constexpr std::uint32_t kWelcomeDelay = 3000;
  static constexpr std::uint32_t kWhisperDelay = 6000;
  static constexpr std::uint32_t kChatterPeriod = 25000;
  // The system notice (shown in the notice box too) comes once a login, this long after the
  // map is loaded.
  static constexpr std::uint32_t kNoticeDelay = 10000;
  static constexpr std::uint32_t kAnswerDelay = 1500;

  explicit PracticeChat(Sender send) : send_(std::move(send)) {}

  // A chat message of a player (category 2); returns a line for the log, empty for another
  // message.
  std::string Receive(const PracticeWorld& world, int client, const std::string& message, std::uint32_t now);
  // Newcomers get the online list, their welcome and the notice; answers fall due; the chatter
  // goes out.
  void Step(const PracticeWorld& world, std::uint32_t now);
  // A player left: nothing more is sent to him.
  void Leave(int client);
  // The latest chat messages received (practice_records.h), as sent (category first), oldest first.
  const std::vector<std::string>& Heard() const { return heard_; }

 private:
  struct Pending {
    std::uint32_t at = 0;
    int client = 0;  // -1: every placed player
    WorldMessage message;
  };
  void Later(std::uint32_t at, int client, WorldMessage m) { pending_.push_back({at, client, std::move(m)}); }
  void ToAll(const PracticeWorld& world, const WorldMessage& m);
  void Greet(const PracticeWorld& world, int client, std::uint32_t now);

  Sender send_;
  std::vector<std::string> heard_;
  std::set<int> greeted_;
  std::vector<Pending> pending_;
  std::uint32_t nextChatter_ = 0;
  int chatterLine_ = 0;
  int answerer_ = 0;
  bool started_ = false;
};

}  // namespace qel::test
