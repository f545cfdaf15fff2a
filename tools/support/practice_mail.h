#pragma once
// The practice world's post of letters. The postmaster sends every player a welcome letter when he
// first walks (19/1); letters a player writes (18/1) reach the named players who have been in the
// world this run (19/1 to each, 19/4 to the writer, 19/2 for a name nobody bears), and a letter to
// the postmaster is answered with a letter of his own. Letters to the game masters' centre (18/2)
// are acknowledged with 19/5/1/1.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

class PracticeMail {
 public:
  explicit PracticeMail(const PracticeWorld& world) : world_(world) {}

  // The postmaster's name, the sender of the welcome letter.
  static std::string Postmaster();
  // A player walked: the first time, the welcome letter goes to him.
  void Walked(int client);
  // A letter of a player; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  void Deliver(int client, const std::string& from, const std::string& subject, const std::string& body);

  const PracticeWorld& world_;
  std::set<int> welcomed_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
