#pragma once
// The practice world's post of letters. The postmaster sends every character one welcome letter,
// when it first walks (19/1; a character kept from an earlier run has had its letter); letters a
// player writes (18/1) reach the named players who have been in the
// world this run (19/1 to each, 19/4 to the writer, 19/2 for a name nobody bears), and a letter to
// the postmaster is answered with a letter of his own. Letters to the game masters' centre (18/2)
// are acknowledged with 19/5/1/1.
#include <cstdint>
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
  // A player walked: the first time his character walks, the welcome letter goes to him.
  void Walked(int client);
  // A character that has had its welcome letter (one kept from an earlier run); a character made
  // anew under its number is welcomed again.
  void Welcomed(std::uint32_t number) { welcomed_.insert(number); }
  void MadeAnew(std::uint32_t number) { welcomed_.erase(number); }
  // A letter of a player; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  void Deliver(int client, const std::string& from, const std::string& subject, const std::string& body);

  const PracticeWorld& world_;
  std::set<std::uint32_t> welcomed_;  // character numbers
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
