#pragma once
// The practice world's militias. Militias 1..3 are the world's own (their members are the
// villagers whose banners they carry); players found new ones, numbered from 4 on, and join them
// by invitation. What was set stays for the run (by character number, so a player keeps his
// militia over logins).
//
// A player placed on the map for the first time gets what founding asks of him (6/4: fame 300,
// imperial title 6, action points 200). Claiming the right to found (11/1) is granted (12/1) to a
// player in no militia, and the villagers back him at once (12/5 each); the practice clerk also
// lends the war chest (6/4 attribute 9) when the player carries less. A player who holds the
// right asks how many back him (11/36 -> 12/44). Supporting (11/2 with a name) and withdrawing it
// (11/3), giving up the founding (11/20), founding (11/4 with name and secret word: refusals 12/10
// for too few supporters, too little money, a name already held), leaving (11/5: 12/12, the
// others 12/13; a head may not leave, 12/14), recruiting (11/7: a villager of no other militia
// joins at once, a player is asked with 12/15 and answers 11/8; the recruiter hears 12/16) and
// the status query (11/21 -> 12/26) are answered as the game server does. A founder becomes head
// (rank 1) and a joiner officer (rank 0): their militia number, name and rank go out as 6/4
// attributes 27, 28 and 29 before the militia message that names the militia.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;
class PracticeTrade;

class PracticeMilitia {
 public:
  // What founding asks of a player, given on his first placing.
  static constexpr std::int32_t kFame = 300;
  static constexpr std::uint8_t kTitle = 6;
  static constexpr std::uint16_t kActionPoints = 200;
  static constexpr std::int32_t kWarChest = 200000;
  static constexpr std::size_t kSupportersNeeded = 2;
  // Founded militias are numbered after the practice militia of "/militia" (city_office::kMilitia).
  static constexpr std::uint16_t kFirstFounded = 5;

  struct Membership {
    std::uint16_t militia = 0;  // 0 none
    std::uint8_t rank = 0;      // 0 officer, 1 head
  };

  PracticeMilitia(const PracticeWorld& world, PracticeTrade& trade) : world_(world), trade_(trade) {}
  ~PracticeMilitia();
  PracticeMilitia(const PracticeMilitia&) = delete;
  PracticeMilitia& operator=(const PracticeMilitia&) = delete;

  // A player's map was loaded for the first time.
  void Placed(int client);
  // The client has gone (a later client of the same number is placed anew).
  void Leave(int client) { placed_.erase(client); }
  // A militia message of a player (category 11); the log line, empty for any other message.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

  // A player made head of a militia of the world's own (the practice militia of "/militia"): he
  // recruits for it as a founder does for his.
  void Lead(std::uint32_t number, std::uint16_t militia, const std::string& name);
  // The militia and rank of a character (a player or a villager) as set for the run.
  Membership MembershipOf(std::uint32_t number) const;
  // The name of a militia (empty for none).
  std::string NameOf(std::uint16_t militia) const;
  // The character numbers of a militia's members, head first when it has one.
  std::vector<std::uint32_t> MembersOf(std::uint16_t militia) const;

 private:
  struct Militia {
    std::string name;
    std::uint32_t head = 0;
    std::string secretWord;  // wiped when the world ends
  };
  struct Founder {
    std::set<std::uint32_t> supporters;
  };
  struct Invitation {
    std::uint32_t inviter = 0, invited = 0;
    std::uint16_t militia = 0;
  };

  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }
  void SendMembership(int client, std::uint32_t number);
  void Join(std::uint32_t number, std::uint16_t militia, std::uint8_t rank);
  int ClientOf(std::uint32_t number) const;
  std::uint32_t NumberOf(int client) const;
  std::string NameOfCharacter(std::uint32_t number) const;
  std::uint32_t FindPlayerByName(const std::string& name) const;

  std::string Claim(int client, std::uint32_t number);
  std::string Support(int client, std::uint32_t number, const std::string& message);
  std::string WithdrawSupport(int client, std::uint32_t number);
  std::string GiveUp(int client, std::uint32_t number);
  std::string Found(int client, std::uint32_t number, const std::string& message);
  std::string Leave(int client, std::uint32_t number);
  std::string Recruit(int client, std::uint32_t number, const std::string& message);
  std::string Answer(int client, std::uint32_t number, const std::string& message);
  std::string Status(int client, std::uint32_t number);

  const PracticeWorld& world_;
  PracticeTrade& trade_;
  std::map<std::uint16_t, Militia> founded_;
  std::map<std::uint32_t, Membership> members_;  // players and villagers moved from their banners
  std::map<std::uint32_t, Founder> founders_;     // holders of the founding right
  std::map<std::uint32_t, std::uint32_t> supporting_;  // supporter -> founder
  std::map<std::int32_t, Invitation> invitations_;
  std::int32_t nextInvitation_ = 1;
  std::set<int> placed_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
