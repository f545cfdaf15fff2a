/*
 * Keeps the teams of the practice world and answers the category 17 messages of players. Receive
 * resolves the sender to a character number, checks his role, changes the team map and queues
 * category 18 messages for the members who are players. Teams are keyed by the leader's number and
 * the leader is also the first entry of the member list, so being a key of the map is what makes
 * somebody a leader. The messages wait in the outbox until it is taken.
 */
#include "support/practice_teams.h"

#include <algorithm>

#include "common/byte_io.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

constexpr std::int32_t kTeamCode = 18;

// Reads a 32-bit number, low byte first. Bytes beyond the end of the message count as zero, so a
// message that carries no number gives 0 instead of failing.
std::uint32_t TeamClientLong(const std::string& m, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4 && at + k < m.size(); ++k) v |= std::uint32_t{static_cast<std::uint8_t>(m[at + k])} << (8 * k);
  return v;
}

WorldMessage TeamMessage(std::uint8_t sub, ByteWriter& o) {
  std::string payload(1, static_cast<char>(sub));
  payload += o.TakeString();
  return {kTeamCode, std::move(payload)};
}

}  // namespace

// Gives -1 for a number that belongs to no placed player. That is how villagers in a team are
// passed over when messages go out.
int PracticeTeams::ClientOf(std::uint32_t number) const {
  for (const auto& [client, p] : world_.Players())
    if (p.number == number && p.placed) return client;
  return -1;
}

PracticeTeams::Member PracticeTeams::MemberFor(std::uint32_t number) const {
  Member m;
  m.number = number;
  m.maxHp = static_cast<std::uint16_t>(PracticeWorld::kPlayerHp);
  m.hp = m.maxHp;
  // A number that is not a player's keeps the full hit points set above. A player's are capped to
  // fit 16 bits, so 70000 would be stored as 65535.
  for (const auto& [client, p] : world_.Players())
    if (p.number == number) m.hp = static_cast<std::uint16_t>(std::min<std::uint32_t>(p.hp, 0xFFFF));
  return m;
}

std::uint32_t PracticeTeams::LeaderOf(std::uint32_t number) const {
  for (const auto& [leader, members] : teams_)
    for (const Member& m : members)
      if (m.number == number) return leader;
  // 0 means no team; callers compare against it, so it cannot serve as a character number.
  return 0;
}

std::vector<std::uint32_t> PracticeTeams::TeamOf(std::uint32_t number) const {
  std::vector<std::uint32_t> out;
  const auto it = teams_.find(LeaderOf(number));
  if (it == teams_.end()) return out;
  for (const Member& m : it->second) out.push_back(m.number);
  return out;
}

void PracticeTeams::ToTeam(std::uint32_t leader, const WorldMessage& m, std::uint32_t except) {
  const auto it = teams_.find(leader);
  if (it == teams_.end()) return;
  for (const Member& member : it->second)
    if (member.number != except)
      if (const int c = ClientOf(member.number); c >= 0) Send(c, m);
}

void PracticeTeams::Join(std::uint32_t leader, std::uint32_t number) {
  auto& members = teams_[leader];
  const Member joiner = MemberFor(number);
  ByteWriter joined;
  joined.U32(number);
  joined.U16(joiner.hp);
  joined.U16(joiner.maxHp);
  joined.U8(joiner.level);
  // Announced before the joiner enters the list, so the others hear of him while he gets only the
  // full list below.
  ToTeam(leader, TeamMessage(4, joined));
  members.push_back(joiner);
  // The joiner gets the leader's values, then every other member's, his own last.
  if (const int c = ClientOf(number); c >= 0) {
    ByteWriter all;
    for (const Member& m : members) {
      all.U32(m.number);
      all.U16(m.hp);
      all.U16(m.maxHp);
      all.U8(m.level);
    }
    Send(c, TeamMessage(10, all));
  }
}

void PracticeTeams::Remove(std::uint32_t number, bool expelled) {
  const std::uint32_t leader = LeaderOf(number);
  if (leader == 0) return;
  auto& members = teams_[leader];
  std::erase_if(members, [number](const Member& m) { return m.number == number; });
  ByteWriter o;
  if (const int c = ClientOf(number); c >= 0) Send(c, TeamMessage(9, o));
  ByteWriter left;
  left.U32(number);
  // The leaver is already off the list, so this reaches only those who stay.
  ToTeam(leader, TeamMessage(5, left));
  (void)expelled;
  // A removal that leaves one member ends the team. With leader 5 and member 8 both players, the
  // leaving of 8 sends 18/9 to 8, then 18/5 and 18/7 to 5, and the entry is erased. The members
  // reference is invalid from then on.
  if (members.size() <= 1) {
    ByteWriter none;
    ToTeam(leader, TeamMessage(7, none));
    teams_.erase(leader);
  }
}

// The player must still be in the world's list, since his number is looked up there. A leader who
// leaves ends the whole team and is himself left out of the notice.
void PracticeTeams::Leave(int client) {
  const auto it = world_.Players().find(client);
  if (it == world_.Players().end()) return;
  const std::uint32_t number = it->second.number;
  if (teams_.contains(number)) {
    ByteWriter none;
    ToTeam(number, TeamMessage(7, none), number);
    teams_.erase(number);
    return;
  }
  Remove(number, false);
}

std::string PracticeTeams::Receive(int client, const std::string& message) {
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != 17) return {};
  const auto it = world_.Players().find(client);
  if (it == world_.Players().end()) return {};
  const PracticeWorld::Player& self = it->second;
  const std::uint32_t own = self.number;
  const std::uint32_t other = TeamClientLong(message, 2);
  ByteWriter empty;
  switch (static_cast<std::uint8_t>(message[1])) {
    case 1:
      if (LeaderOf(own) != 0) {
        Send(client, TeamMessage(11, empty));
        return "team refused: " + self.name + " is in a team";
      }
      teams_[own].push_back(MemberFor(own));
      Send(client, TeamMessage(1, empty));
      return self.name + " founded a team";
    case 2: {
      if (!teams_.contains(own)) return "dissolve refused: not a leader";
      ToTeam(own, TeamMessage(7, empty));
      teams_.erase(own);
      return self.name + " dissolved the team";
    }
    case 3: {
      if (!teams_.contains(own)) {
        Send(client, TeamMessage(8, empty));
        return "invitation refused: not a leader";
      }
      if (LeaderOf(other) != 0) {
        Send(client, TeamMessage(8, empty));
        return "invitation refused: already in a team";
      }
      for (const PracticeWorld::Villager& v : world_.Villagers()) {
        if (v.number != other) continue;
        Join(own, other);
        return "villager " + v.name + " joined the team of " + self.name;
      }
      const int invited = ClientOf(other);
      if (invited < 0) {
        Send(client, TeamMessage(8, empty));
        return "invitation refused: nobody " + std::to_string(other);
      }
      // One invitation is held per invited player, so a later one replaces an earlier one.
      invitations_[other] = own;
      ByteWriter o;
      o.U32(own);
      Send(invited, TeamMessage(3, o));
      return self.name + " invited " + std::to_string(other);
    }
    case 4:
      if (!teams_.contains(own) || other == own) return "expel refused";
      Remove(other, true);
      return self.name + " expelled " + std::to_string(other);
    case 5:
      if (teams_.contains(own)) {
        ToTeam(own, TeamMessage(7, empty));
        teams_.erase(own);
        return self.name + " left and the team ended";
      }
      Remove(own, false);
      return self.name + " left the team";
    case 6: {
      const auto inv = invitations_.find(own);
      // The number in the message must match the recorded inviter, and he must lead a team at this
      // moment: dissolving a team does not remove its invitations.
      if (inv == invitations_.end() || inv->second != other || !teams_.contains(other)) return "join refused: no invitation";
      invitations_.erase(inv);
      Join(other, own);
      return self.name + " joined the team of " + std::to_string(other);
    }
    case 7: {
      invitations_.erase(own);
      ByteWriter o;
      o.U32(own);
      if (const int c = ClientOf(other); c >= 0) Send(c, TeamMessage(6, o));
      return self.name + " refused the invitation";
    }
    default: return {};
  }
}

}  // namespace qel::test
