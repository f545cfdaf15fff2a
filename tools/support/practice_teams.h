#pragma once
// The practice world's teams: a player founds a team (17/1) and invites others (17/3). Another
// player is asked (18/3) and joins (17/6) or refuses (17/7); a villager asked joins at once. The
// members hear who joined (18/4) and who left (18/5); a joiner gets the whole team (18/10); the
// leader dissolves it (17/2, 18/7 to everybody in it), a member leaves (17/5, 18/9) or is
// expelled (17/4). While a team lives, its members' hit points reach the others (6/16).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

class PracticeTeams {
 public:
  explicit PracticeTeams(const PracticeWorld& world) : world_(world) {}

  // A team message of a player (category 17); the log line, empty for any other message.
  std::string Receive(int client, const std::string& message);
  // A player left the world: he leaves his team.
  void Leave(int client);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

  // The members of the team a character number belongs to, leader first; empty when none.
  std::vector<std::uint32_t> TeamOf(std::uint32_t number) const;

 private:
  struct Member {
    std::uint32_t number = 0;
    std::uint16_t hp = 0, maxHp = 0;
    std::uint8_t level = 1;
  };
  // Teams by leader number.
  std::map<std::uint32_t, std::vector<Member>> teams_;
  // Open invitations: invited number -> leader number.
  std::map<std::uint32_t, std::uint32_t> invitations_;

  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }
  // To every member who is a player.
  void ToTeam(std::uint32_t leader, const WorldMessage& m, std::uint32_t except = 0);
  std::uint32_t LeaderOf(std::uint32_t number) const;
  int ClientOf(std::uint32_t number) const;
  Member MemberFor(std::uint32_t number) const;
  void Join(std::uint32_t leader, std::uint32_t number);
  void Remove(std::uint32_t number, bool expelled);

  const PracticeWorld& world_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
