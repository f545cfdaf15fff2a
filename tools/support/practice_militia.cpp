/*
 * Answers a player's militia requests by changing maps keyed by character number and queueing the
 * replies. Receive turns the client into a character number and picks a handler by the message's
 * second byte; the handler returns a log line, while what clients are to get waits in outbox_
 * until TakeOutbox collects it. MembershipOf decides who belongs where, combining what was set
 * during the run with the villagers' banners. Join records a new membership and ends the joiner's
 * own founding right and support. Handlers must change the membership before SendMembership, which
 * reads it back.
 */
#include "support/practice_militia.h"

#include <openssl/crypto.h>

#include <algorithm>

#include "common/byte_io.h"
#include "support/practice_maps.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"

namespace qel::test {

namespace practice_militia {
namespace {

constexpr std::int32_t kMilitiaCode = 12, kOwnStatusCode = 6;
constexpr std::uint8_t kMilitiaCategory = 11;

// The sub-number leads the body and the fields follow unchanged, so a caller has to give them in
// wire order with their own length bytes.
WorldMessage MilitiaMessage(std::uint8_t sub, const std::string& fields = {}) {
  return {kMilitiaCode, std::string(1, static_cast<char>(sub)) + fields};
}

// A length byte goes before the text, so "abc" becomes 3, a, b, c. The cut to 255 bytes comes
// first because the length must fit that byte: 300 bytes are sent as 255 with a length of 255.
std::string Text8(const std::string& text) {
  const std::string cut = text.substr(0, 255);
  return std::string(1, static_cast<char>(cut.size())) + cut;
}

std::string Byte(std::uint8_t b) { return std::string(1, static_cast<char>(b)); }

// Recruit passes its signed request number through here as unsigned, and Answer casts it back
// after reading.
std::string Long(std::uint32_t v) {
  ByteWriter o;
  o.U32(v);
  return o.TakeString();
}

// 6/4: one attribute of the own character.
WorldMessage Attribute(std::uint8_t attribute, const std::string& fields) {
  // The braces make a string of two characters, 4 and the attribute. Parentheses would call the
  // count constructor instead and give four copies of the attribute.
  return {kOwnStatusCode, std::string{4, static_cast<char>(attribute)} + fields};
}

WorldMessage AttributeU16(std::uint8_t attribute, std::uint16_t v) {
  ByteWriter o;
  o.U16(v);
  return Attribute(attribute, o.TakeString());
}

}  // namespace
}  // namespace practice_militia


PracticeMilitia::~PracticeMilitia() {
  // OPENSSL_cleanse is used because a plain overwrite just before the memory is freed may be
  // optimised away. Entries made by Lead have an empty word, so nothing is wiped for them.
  for (auto& [id, m] : founded_) OPENSSL_cleanse(m.secretWord.data(), m.secretWord.size());
}

// Gives -1 when no listed player has the number, which holds for villagers too. Callers test for
// that before they send, and Recruit uses it to tell a villager from a player.
int PracticeMilitia::ClientOf(std::uint32_t number) const {
  for (const auto& [client, p] : world_.Players())
    if (p.number == number) return client;
  return -1;
}

// 0 stands for no player. Receive stops on it, so the handlers it calls get a number that belongs
// to a listed player.
std::uint32_t PracticeMilitia::NumberOf(int client) const {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  return p ? p->number : 0;
}

// Searches players first, then villagers. An empty result means that neither list has the number,
// and Recruit relies on this to refuse an unknown target.
std::string PracticeMilitia::NameOfCharacter(std::uint32_t number) const {
  for (const auto& [client, p] : world_.Players())
    if (p.number == number) return p.name;
  for (const auto& v : world_.Villagers())
    if (v.number == number) return v.name;
  return {};
}

// Looks among players alone, so a villager's name gives 0 and cannot be supported as a founder.
std::uint32_t PracticeMilitia::FindPlayerByName(const std::string& name) const {
  for (const auto& [client, p] : world_.Players())
    if (p.name == name) return p.number;
  return 0;
}

// An entry in members_ wins over the banner, even one with militia 0, so a villager recruited
// elsewhere no longer counts for his banner's militia. Without an entry, a villager's position in
// Villagers() picks the militia, which makes the order of that list matter.
PracticeMilitia::Membership PracticeMilitia::MembershipOf(std::uint32_t number) const {
  if (const auto it = members_.find(number); it != members_.end()) return it->second;
  const auto& villagers = world_.Villagers();
  for (std::size_t i = 0; i < villagers.size(); ++i)
    if (villagers[i].number == number) return {PracticeMaps_MilitiaOf(static_cast<int>(i)), 0};
  return {};
}

// Founded names are looked up first, so a militia entered through Lead goes by the name given
// there.
std::string PracticeMilitia::NameOf(std::uint16_t militia) const {
  if (const auto it = founded_.find(militia); it != founded_.end()) return it->second.name;
  return PracticeMaps_MilitiaName(militia);
}

// Gathers candidate numbers from three sources and keeps those whose membership matches. Militia 0
// returns early, or everybody without a militia would be listed as its members.
std::vector<std::uint32_t> PracticeMilitia::MembersOf(std::uint16_t militia) const {
  std::vector<std::uint32_t> out;
  if (militia == 0) return out;
  std::vector<std::uint32_t> numbers;
  for (const auto& [client, p] : world_.Players()) numbers.push_back(p.number);
  for (const auto& v : world_.Villagers()) numbers.push_back(v.number);
  // Members who are not among the current players are known from members_ alone.
  for (const auto& [number, m] : members_) numbers.push_back(number);
  std::sort(numbers.begin(), numbers.end());
  // One character can come from two sources, such as a recruited villager. unique drops only
  // neighbouring duplicates, so the sort has to come first.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (std::uint32_t n : numbers)
    if (MembershipOf(n).militia == militia) out.push_back(n);
  // Brings rank 1 to the front and keeps the rest in ascending order: members 7, 12 and 30 with 12
  // as head come out as 12, 7, 30.
  std::stable_partition(out.begin(), out.end(), [this](std::uint32_t n) { return MembershipOf(n).rank == 1; });
  return out;
}

// For a character in no militia this sends militia 0, an empty name and rank 0, which is how Leave
// clears the client's display.
void PracticeMilitia::SendMembership(int client, std::uint32_t number) {
  const Membership m = MembershipOf(number);
  Send(client, practice_militia::AttributeU16(27, m.militia));
  Send(client, practice_militia::Attribute(28, NameOf(m.militia)));
  Send(client, practice_militia::Attribute(29, practice_militia::Byte(m.rank)));
}

// Stores the militia in founded_ as well, so NameOf finds it and Found refuses its name and number
// to others. An existing entry gets the new name and head.
void PracticeMilitia::Lead(std::uint32_t number, std::uint16_t militia, const std::string& name) {
  Militia& m = founded_[militia];
  m.name = name;
  m.head = number;
  Join(number, militia, 1);
}

// Overwrites any earlier membership. Erasing from founders_ invalidates iterators and references
// to that founder, so a caller must not use them afterwards.
void PracticeMilitia::Join(std::uint32_t number, std::uint16_t militia, std::uint8_t rank) {
  members_[number] = {militia, rank};
  founders_.erase(number);
  supporting_.erase(number);
}

void PracticeMilitia::Placed(int client) {
  // insert reports false for a client already placed, so later map loads send nothing until
  // Leave(client) forgets him.
  if (!placed_.insert(client).second) return;
  ByteWriter fame;
  fame.I32(kFame);
  fame.U8(1);  // quietly
  Send(client, practice_militia::Attribute(6, fame.TakeString()));
  Send(client, practice_militia::Attribute(32, practice_militia::Byte(kTitle)));
  ByteWriter points;
  points.U16(kActionPoints);
  points.U16(kActionPoints);
  points.U8(1);
  Send(client, practice_militia::Attribute(44, points.TakeString()));
  // Memberships are kept by character number, so a player who logs in again gets his militia back
  // on the screen here.
  if (const std::uint32_t number = NumberOf(client); MembershipOf(number).militia != 0) SendMembership(client, number);
}

std::string PracticeMilitia::Receive(int client, const std::string& message) {
  // Both the category and the sub-number are read below, so two bytes are the least a message
  // needs. The handlers that cut off these two bytes depend on this check.
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != practice_militia::kMilitiaCategory) return {};
  const std::uint32_t number = NumberOf(client);
  if (number == 0) return {};
  switch (static_cast<std::uint8_t>(message[1])) {
    case 1: return Claim(client, number);
    case 2: return Support(client, number, message);
    case 3: return WithdrawSupport(client, number);
    case 4: return Found(client, number, message);
    case 5: return Leave(client, number);
    case 7: return Recruit(client, number, message);
    case 8: return Answer(client, number, message);
    case 10: {
      // The faction information: its first page names the members by rank (head first); the
      // boards of a founded militia start empty.
      const int page = message.size() >= 3 ? static_cast<std::uint8_t>(message[2]) : 1;
      std::string info = practice_militia::Byte(static_cast<std::uint8_t>(page));
      if (page == 1)
        for (std::uint32_t n : MembersOf(MembershipOf(number).militia))
          info += practice_militia::Text8(NameOfCharacter(n)) + practice_militia::Byte(MembershipOf(n).rank);
      Send(client, practice_militia::MilitiaMessage(19, info));
      return "faction information asked";
    }
    case 20: return GiveUp(client, number);
    case 21: return Status(client, number);
    case 36: {
      const auto it = founders_.find(number);
      if (it == founders_.end()) return {};
      Send(client, practice_militia::MilitiaMessage(44, practice_militia::Byte(static_cast<std::uint8_t>(it->second.supporters.size()))));
      return "founding support asked: " + std::to_string(it->second.supporters.size()) + " supporters";
    }
    default: return {};
  }
}

// The membership test comes before the founding test, and each refusal carries its own reason
// byte: 2 for a member, 1 for one who already holds the right.
std::string PracticeMilitia::Claim(int client, std::uint32_t number) {
  if (MembershipOf(number).militia != 0) {
    Send(client, practice_militia::MilitiaMessage(2, practice_militia::Byte(2)));
    return "founding right refused: already in a militia";
  }
  if (founders_.count(number) != 0) {
    Send(client, practice_militia::MilitiaMessage(2, practice_militia::Byte(1)));
    return "founding right refused: already founding";
  }
  supporting_.erase(number);
  Founder& f = founders_[number];
  Send(client, practice_militia::MilitiaMessage(1));
  // The villagers back every founder of the practice world.
  for (const auto& v : world_.Villagers()) {
    // Stops at kSupportersNeeded, so with three villagers the first two are taken. They go into
    // the founder's set but not into supporting_, so GiveUp has no one to notify for them.
    if (f.supporters.size() >= kSupportersNeeded) break;
    f.supporters.insert(v.number);
    Send(client, practice_militia::MilitiaMessage(5, practice_militia::Text8(v.name)));
  }
  // Raises the money to the war chest rather than adding it: 50000 becomes 200000, while 250000
  // stays as it is.
  if (PracticeTrade::Holding* h = trade_.FindHolding(client); h && h->money < kWarChest) {
    h->money = kWarChest;
    Send(client, World_OwnMoney(h->money));
  }
  return "founding right granted, the villagers back it";
}

std::string PracticeMilitia::Support(int client, std::uint32_t number, const std::string& message) {
  // substr throws when its start lies past the end, so the length byte must be there. A length
  // larger than the rest of the message just takes what is left.
  if (message.size() < 3) return "founder support cut short";
  const std::size_t len = static_cast<std::uint8_t>(message[2]);
  const std::string name = message.substr(3, len);
  if (MembershipOf(number).militia != 0) {
    Send(client, practice_militia::MilitiaMessage(4, practice_militia::Byte(2)));
    return "support refused: in a militia";
  }
  const std::uint32_t founder = FindPlayerByName(name);
  if (founder == 0) {
    Send(client, practice_militia::MilitiaMessage(4, practice_militia::Byte(5)));
    return "support refused: no such founder";
  }
  const auto it = founders_.find(founder);
  // A player cannot back himself, and gets the same answer as for someone who holds no founding
  // right.
  if (it == founders_.end() || founder == number) {
    Send(client, practice_militia::MilitiaMessage(4, practice_militia::Byte(6)));
    return "support refused: not founding";
  }
  // The support is kept on both sides: the founder's set is counted when founding, and supporting_
  // finds the founder again on withdrawal.
  it->second.supporters.insert(number);
  supporting_[number] = founder;
  Send(client, practice_militia::MilitiaMessage(3, practice_militia::Text8(name)));
  if (const int c = ClientOf(founder); c >= 0) Send(c, practice_militia::MilitiaMessage(5, practice_militia::Text8(NameOfCharacter(number))));
  return "supports " + name;
}

std::string PracticeMilitia::WithdrawSupport(int client, std::uint32_t number) {
  const auto it = supporting_.find(number);
  if (it == supporting_.end()) return "withdraw without a support";
  // Copied before the erase, which invalidates the iterator.
  const std::uint32_t founder = it->second;
  supporting_.erase(it);
  // The founder's entry may already be gone, since Join removes it once he founds or joins a
  // militia.
  if (auto f = founders_.find(founder); f != founders_.end()) f->second.supporters.erase(number);
  Send(client, practice_militia::MilitiaMessage(6, practice_militia::Text8(NameOfCharacter(founder))));
  if (const int c = ClientOf(founder); c >= 0) Send(c, practice_militia::MilitiaMessage(8, practice_militia::Text8(NameOfCharacter(number))));
  return "support withdrawn";
}

std::string PracticeMilitia::GiveUp(int client, std::uint32_t number) {
  if (founders_.erase(number) == 0) return "give-up without a founding";
  Send(client, practice_militia::MilitiaMessage(25));
  // Walks the whole map because it is keyed by supporter, not by founder. The iterator moves on by
  // hand or through the result of erase, as an erased one cannot be advanced.
  for (auto it = supporting_.begin(); it != supporting_.end();) {
    if (it->second != number) {
      ++it;
      continue;
    }
    if (const int c = ClientOf(it->first); c >= 0) Send(c, practice_militia::MilitiaMessage(50, practice_militia::Byte(0) + NameOfCharacter(number)));
    it = supporting_.erase(it);
  }
  return "founding given up";
}

// Checks supporters, then money, then the name, and changes nothing until all three have passed,
// so a refused founder keeps his right and his money.
std::string PracticeMilitia::Found(int client, std::uint32_t number, const std::string& message) {
  ByteReader in(std::string_view(message).substr(2));
  std::string name, secret;
  try {
    const std::size_t nameLen = in.U8();
    const auto n = in.Span(nameLen);
    name.assign(reinterpret_cast<const char*>(n.data()), n.size());
    const std::size_t secretLen = in.U8();
    const auto s = in.Span(secretLen);
    secret.assign(reinterpret_cast<const char*>(s.data()), s.size());
  } catch (const std::exception&) {
    return "founding request cut short";
  }
  // Wipes the local secret word on the way out. The line is already built when this runs, and the
  // militia holds its own copy until the destructor.
  const auto done = [&secret](std::string line) {
    OPENSSL_cleanse(secret.data(), secret.size());
    return line;
  };
  const auto it = founders_.find(number);
  if (it == founders_.end() || it->second.supporters.size() < kSupportersNeeded) {
    Send(client, practice_militia::MilitiaMessage(10, practice_militia::Byte(1)));
    return done("founding refused: too few supporters");
  }
  PracticeTrade::Holding* h = trade_.FindHolding(client);
  if (!h || h->money < kWarChest) {
    Send(client, practice_militia::MilitiaMessage(10, practice_militia::Byte(2)));
    return done("founding refused: too little money");
  }
  // The name must differ from those of the world's own militias and of the founded ones. An empty
  // name gets the same refusal.
  bool taken = false;
  for (std::uint16_t m = 1; m <= PracticeMaps::kMilitias; ++m) taken = taken || PracticeMaps_MilitiaName(m) == name;
  for (const auto& [id, m] : founded_) taken = taken || m.name == name;
  if (taken || name.empty()) {
    Send(client, practice_militia::MilitiaMessage(10, practice_militia::Byte(3)));
    return done("founding refused: the name is held");
  }
  // Takes the lowest free number from 5 up, so with 5 and 6 in use the next militia is 7.
  std::uint16_t id = kFirstFounded;
  while (founded_.count(id) != 0) ++id;
  Militia& m = founded_[id];
  m.name = name;
  m.head = number;
  m.secretWord = secret;
  h->money -= kWarChest;
  Send(client, World_OwnMoney(h->money));
  // Removes the founder's entry, so the iterator found above is dead from here on.
  Join(number, id, 1);
  SendMembership(client, number);
  Send(client, practice_militia::MilitiaMessage(9, practice_militia::Text8(name)));
  return done("militia " + std::to_string(id) + " founded with a secret word of " + std::to_string(secret.size()) +
              " bytes");
}

// A player's request to leave his militia; the overload with one argument only handles a client
// that has gone.
std::string PracticeMilitia::Leave(int client, std::uint32_t number) {
  const Membership m = MembershipOf(number);
  if (m.militia == 0) return "leave without a militia";
  if (m.rank == 1) {
    Send(client, practice_militia::MilitiaMessage(14, practice_militia::Byte(2)));
    return "leave refused: the head stays";
  }
  // The copy in m still holds the old militia, which the log line and the notices to the others
  // need. Since the leaver is cleared first, MembersOf no longer lists him and he gets no notice
  // about himself.
  members_[number] = {};
  SendMembership(client, number);
  Send(client, practice_militia::MilitiaMessage(12));
  const std::string name = NameOfCharacter(number);
  for (std::uint32_t other : MembersOf(m.militia))
    if (const int c = ClientOf(other); c >= 0) Send(c, practice_militia::MilitiaMessage(13, practice_militia::Text8(name)));
  return "left militia " + std::to_string(m.militia);
}

std::string PracticeMilitia::Recruit(int client, std::uint32_t number, const std::string& message) {
  // Two leading bytes and the four of the target's number.
  if (message.size() < 6) return "recruit cut short";
  ByteReader in(std::string_view(message).substr(2));
  const std::uint32_t target = in.U32();
  const Membership own = MembershipOf(number);
  if (own.militia == 0) return "recruit without a militia";
  const Membership theirs = MembershipOf(target);
  // Refused before villagers and players are told apart, so founding or supporting shields a
  // target from recruitment with reason 1.
  if (supporting_.count(target) != 0 || founders_.count(target) != 0) {
    Send(client, practice_militia::MilitiaMessage(17, practice_militia::Byte(1)));
    return "recruit refused: the other founds or supports";
  }
  const int targetClient = ClientOf(target);
  // Without a client the target is a villager or a number no one listed has; the latter is caught
  // by its empty name.
  if (targetClient < 0) {
    // A villager leaves his banner's militia for the recruiter's at once.
    if (theirs.militia == own.militia || NameOfCharacter(target).empty()) {
      Send(client, practice_militia::MilitiaMessage(17, practice_militia::Byte(2)));
      return "recruit refused: already a member";
    }
    Join(target, own.militia, 0);
    Send(client, practice_militia::MilitiaMessage(16, practice_militia::Long(target) + practice_militia::Byte(1)));
    return "villager " + std::to_string(target) + " joins militia " + std::to_string(own.militia);
  }
  if (theirs.militia != 0) {
    Send(client, practice_militia::MilitiaMessage(17, practice_militia::Byte(2)));
    return "recruit refused: already a member";
  }
  const std::int32_t request = nextInvitation_++;
  // The militia is stored with the invitation, so the invited player joins the one that asked him
  // even if the recruiter has since changed his own.
  invitations_[request] = {number, target, own.militia};
  Send(targetClient, practice_militia::MilitiaMessage(15, practice_militia::Long(static_cast<std::uint32_t>(request)) + practice_militia::Byte(0) + NameOf(own.militia)));
  return "player " + std::to_string(target) + " invited (request " + std::to_string(request) + ")";
}

std::string PracticeMilitia::Answer(int client, std::uint32_t number, const std::string& message) {
  // Two leading bytes, four of the request number and one for the answer.
  if (message.size() < 7) return "invitation answer cut short";
  ByteReader in(std::string_view(message).substr(2));
  const auto request = static_cast<std::int32_t>(in.U32());
  const std::uint8_t answer = in.U8();
  const auto it = invitations_.find(request);
  // Only the invited player can use up the request; an answer from anyone else leaves it open.
  if (it == invitations_.end() || it->second.invited != number) return "answer to no invitation";
  const Invitation inv = it->second;
  // Removed before the answer is looked at, so accepting and refusing both end the invitation. The
  // copy above keeps its fields usable.
  invitations_.erase(it);
  const int inviter = ClientOf(inv.inviter);
  // Any value but 1 counts as a refusal. The recruiter hears of it with result 2, or 1 on joining,
  // provided he still has a client.
  if (answer != 1) {
    if (inviter >= 0) Send(inviter, practice_militia::MilitiaMessage(16, practice_militia::Long(number) + practice_militia::Byte(2)));
    return "invitation refused";
  }
  Join(number, inv.militia, 0);
  SendMembership(client, number);
  Send(client, practice_militia::MilitiaMessage(11, practice_militia::Text8(NameOf(inv.militia))));
  if (inviter >= 0) Send(inviter, practice_militia::MilitiaMessage(16, practice_militia::Long(number) + practice_militia::Byte(1)));
  return "joins militia " + std::to_string(inv.militia);
}

// The first byte gives the state: 3 for a member, 2 for a supporter, 1 for neither. The second is
// 1 only for a founder in the last case, and a name follows in the first two.
std::string PracticeMilitia::Status(int client, std::uint32_t number) {
  const Membership m = MembershipOf(number);
  if (m.militia != 0) {
    Send(client, practice_militia::MilitiaMessage(26, practice_militia::Byte(3) + practice_militia::Byte(0) + NameOf(m.militia)));
  } else if (const auto it = supporting_.find(number); it != supporting_.end()) {
    Send(client, practice_militia::MilitiaMessage(26, practice_militia::Byte(2) + practice_militia::Byte(0) + NameOfCharacter(it->second)));
  } else {
    Send(client, practice_militia::MilitiaMessage(26, practice_militia::Byte(1) + practice_militia::Byte(founders_.count(number) != 0 ? 1 : 0)));
  }
  return "militia status asked";
}

}  // namespace qel::test
