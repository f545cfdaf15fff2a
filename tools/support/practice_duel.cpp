/*
 * Referees a dice duel between two clients, from the invitation through stakes, locks,
 * confirmations and throws to the settlement. Each duellist has a Side in sides_ that names the
 * other, and the two entries are made and erased together, so either one leads to its partner.
 * Receive checks a request against the flags in both sides before it acts, and the second player
 * to show his throw triggers Settle. Staked silver is only noted until then, while staked items
 * are held in a list that GiveBack or the settlement hands out. After a settlement both sides
 * start afresh, still paired.
 */
#include "support/practice_duel.h"

#include "common/byte_io.h"
#include "support/practice_items.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

// The first two are the outgoing code and group, the next two the leading bytes of an incoming
// request.
constexpr std::int32_t kDuelCode = 70;
constexpr std::uint8_t kDuelGroup = 1;
constexpr std::uint8_t kDuelCategory = 44, kDuelSub = 1;

std::string DuelU32(std::uint32_t v) {
  ByteWriter w;
  w.U32(v);
  return w.TakeString();
}
std::string DuelU16(std::uint16_t v) {
  ByteWriter w;
  w.U16(v);
  return w.TakeString();
}

}  // namespace

// Everything but the pairing keeps its default: no stakes, no flags, and dice of zero, which mean
// that nothing has been thrown yet.
PracticeDuel::Side PracticeDuel::Fresh(int opponent, bool host) {
  Side s;
  s.opponent = opponent;
  s.host = host;
  return s;
}

// Searches the players one by one; 0 stands for nobody, and the callers refuse the request on it.
int PracticeDuel::ClientOf(std::uint32_t number) const {
  for (const auto& [client, p] : world_.Players())
    if (p.number == number) return client;
  return 0;
}

std::uint32_t PracticeDuel::NumberOf(int client) const {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  return p ? p->number : 0;
}

std::array<std::uint8_t, 3> PracticeDuel::Throw(int client) const {
  const auto it = sides_.find(client);
  return it == sides_.end() ? std::array<std::uint8_t, 3>{} : it->second.dice;
}

void PracticeDuel::Send(int client, std::uint8_t sub, const std::string& fields) {
  send_(client, {kDuelCode, std::string{static_cast<char>(kDuelGroup), static_cast<char>(sub)} + fields});
}

// The opponent is found through the sender's side, so this must run before the sides are erased.
void PracticeDuel::ToBoth(int client, std::uint8_t sub, const std::string& fields) {
  Send(client, sub, fields);
  if (const auto it = sides_.find(client); it != sides_.end()) Send(it->second.opponent, sub, fields);
}

ObjDataSpec PracticeDuel::TokenSpec() {
  ObjDataSpec s;
  s.id = kToken;
  s.name = "\xB9\xEF\xBD\xE4\xA9\x51";  // 對賭帖
  s.valueA = 10;
  s.stackMode = 1;
  s.unitWeight = 1;
  return s;
}

std::string PracticeDuel::Receive(int client, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kWord) {
    send_(client, World_ItemGained(kToken, 1));
    return "the duel token given";
  }
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != kDuelCategory ||
      static_cast<std::uint8_t>(message[1]) != kDuelSub)
    return {};
  ByteReader in(std::string_view(message).substr(3));
  const std::uint8_t kind = static_cast<std::uint8_t>(message[2]);
  if (kind == 1) {
    if (in.Remaining() < 4) return "a short duel invitation";
    const std::uint32_t target = in.U32();
    const int other = ClientOf(target);
    // An unknown player, oneself, or anyone already duelling cannot be invited.
    if (other == 0 || other == client || InDuel(client) || InDuel(other)) return "a duel invitation refused";
    // One invitation is kept per invited client, so a later one replaces an earlier one, and only
    // the last inviter can be accepted.
    invited_[other] = NumberOf(client);
    Send(other, 1, DuelU32(NumberOf(client)));
    return "a duel invitation to " + std::to_string(target);
  }
  if (kind == 2) {
    if (in.Remaining() < 4) return "a short duel answer";
    const std::uint32_t inviter = in.U32();
    const auto it = invited_.find(client);
    // The inviter is looked up again because he may have left, or entered another duel, since he
    // asked.
    const int host = ClientOf(inviter);
    if (it == invited_.end() || it->second != inviter || host == 0 || InDuel(host) || InDuel(client))
      return "a duel answer without an invitation";
    invited_.erase(it);
    sides_[host] = Fresh(client, true);
    sides_[client] = Fresh(host, false);
    // Each player is told his own role, 1 for the host and 0 for the guest; the zero before the
    // limit is a fixed value here.
    Send(host, 2, DuelU32(NumberOf(client)) + std::string(1, '\x01') + DuelU16(0) + DuelU16(kWeightLimit));
    Send(client, 2, DuelU32(NumberOf(host)) + std::string(1, '\x00') + DuelU16(0) + DuelU16(kWeightLimit));
    return "a duel opened";
  }
  const auto it = sides_.find(client);
  if (it == sides_.end()) return "a duel request outside a duel";
  Side& me = it->second;
  // The partner's entry exists because sides are made and erased in pairs, and map references stay
  // valid until their own entry is erased.
  Side& other = sides_[me.opponent];
  switch (kind) {
    case 3: {
      if (in.Remaining() < 4) return "a short silver stake";
      const std::uint32_t amount = in.U32();
      const PracticeTrade::Holding* h = trade_.Find(client);
      // Refused once locked, for nothing, without a holding, or above the silver in hand. The
      // amount is compared in 64 bits so a large one cannot turn negative.
      if (me.locked || amount == 0 || !h || static_cast<std::int64_t>(amount) > h->money) return "a silver stake refused";
      // A new amount replaces the earlier one; the purse is not touched before Settle.
      me.silver = amount;
      ToBoth(client, 3, DuelU32(NumberOf(client)) + DuelU32(amount));
      return "a silver stake of " + std::to_string(amount);
    }
    case 4: {
      if (in.Remaining() < 6) return "a short item stake";
      const std::uint16_t id = in.U16();
      const std::uint8_t b1 = in.U8(), b2 = in.U8(), b3 = in.U8(), slot = in.U8();
      if (me.locked || me.items.size() >= 16) return "an item stake refused";
      // The count is sent high byte first, and zero counts as one: bytes 1 and 4 give 260, bytes 0
      // and 0 give 1. The other two bytes are only passed on to both clients.
      const auto count = static_cast<std::uint16_t>(b1 * 256 + b2 == 0 ? 1 : b1 * 256 + b2);
      me.items.emplace_back(id, count);
      ToBoth(client, 4, DuelU32(NumberOf(client)) + DuelU16(id) + std::string{static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3),
                                                                        static_cast<char>(slot)});
      return "an item stake of " + std::to_string(id);
    }
    case 5:
      // Nothing but a settlement clears the lock while the duel lasts, so the stakes cannot change
      // after it.
      me.locked = true;
      ToBoth(client, 5, DuelU32(NumberOf(client)));
      return "stakes locked";
    case 6: {
      // Copied because erasing the sides below ends the life of the entry it is read from; the
      // items must be given back before that too.
      const int opponent = me.opponent;
      Send(opponent, 6, DuelU32(NumberOf(client)));
      GiveBack(client);
      GiveBack(opponent);
      sides_.erase(client);
      sides_.erase(opponent);
      return "the duel left";
    }
    case 9: {
      if (!me.locked || !other.locked) return "a confirmation before both locked";
      me.confirmed = true;
      if (!other.confirmed) return "stakes confirmed";
      ToBoth(client, 13, std::string(1, static_cast<char>(kCountdownTens)));
      // Whoever confirms second, the call to throw goes to the host.
      Send(me.host ? client : me.opponent, 10, {});
      return "both confirmed: the host throws";
    }
    case 7: {
      // A thrown die shows 1 to 6, so a first die of 0 means this player has not thrown, and each
      // may throw once per game.
      if (!me.confirmed || !other.confirmed || me.dice[0] != 0) return "a throw out of turn";
      std::uniform_int_distribution<int> face(1, 6);
      for (std::uint8_t& d : me.dice) d = static_cast<std::uint8_t>(face(random_));
      ToBoth(client, 7, DuelU32(NumberOf(client)) + std::string{static_cast<char>(me.dice[0]), static_cast<char>(me.dice[1]),
                                                              static_cast<char>(me.dice[2])});
      // Only the first throw calls the other player to throw; after the second both have dice.
      if (other.dice[0] == 0) Send(me.opponent, 10, {});
      return "a throw of " + std::to_string(me.dice[0] + me.dice[1] + me.dice[2]);
    }
    case 8:
      if (me.dice[0] == 0) return "a throw shown before it was thrown";
      me.shown = true;
      // Showing requires a throw, so when both have shown, Settle finds dice on both sides.
      if (!other.shown) return "a throw shown";
      return Settle(client);
    default: return "a duel request left unanswered";
  }
}

// Hands back items only, since staked silver never left the purse. Clearing the list makes a
// second call give nothing.
void PracticeDuel::GiveBack(int client) {
  const auto it = sides_.find(client);
  if (it == sides_.end()) return;
  for (const auto& [id, count] : it->second.items) send_(client, World_ItemGained(id, count));
  it->second.items.clear();
}

std::string PracticeDuel::Settle(int client) {
  Side& me = sides_[client];
  const int opponent = me.opponent;
  Side& other = sides_[opponent];
  const int mine = me.dice[0] + me.dice[1] + me.dice[2], theirs = other.dice[0] + other.dice[1] + other.dice[2];
  std::string line;
  if (mine == theirs) {
    ToBoth(client, 11, DuelU16(0) + DuelU16(kWeightLimit));
    GiveBack(client);
    GiveBack(opponent);
    line = "the duel drawn";
  } else {
    const int winner = mine > theirs ? client : opponent, loser = mine > theirs ? opponent : client;
    Side& l = sides_[loser];
    PracticeTrade::Holding* wh = trade_.FindHolding(winner);
    PracticeTrade::Holding* lh = trade_.FindHolding(loser);
    // The purse may have shrunk since the stake was made, so the loser pays at most what he has:
    // 500 staked with 300 left moves 300, and a negative purse moves nothing.
    const std::uint32_t lost = lh ? std::min<std::uint32_t>(l.silver, static_cast<std::uint32_t>(std::max(0, lh->money))) : 0;
    if (lh && wh) {
      lh->money -= static_cast<std::int32_t>(lost);
      wh->money += static_cast<std::int32_t>(lost);
      send_(winner, World_OwnMoney(wh->money));
      send_(loser, World_OwnMoney(lh->money));
    }
    std::string items;
    for (const auto& [id, count] : l.items) {
      items += DuelU16(id);
      send_(winner, World_ItemGained(id, count));
    }
    // The loser's items now belong to the winner, so the list is emptied; the winner's own stakes
    // then go back to him below.
    l.items.clear();
    GiveBack(winner);
    Send(winner, 8, DuelU32(lost) + items + DuelU16(0) + DuelU16(kWeightLimit));
    Send(loser, 9, DuelU32(lost) + items + DuelU16(0) + DuelU16(kWeightLimit));
    line = "the duel won by " + std::to_string(NumberOf(winner));
  }
  // Another game with the same opponent starts from nothing staked.
  for (Side* s : {&me, &other}) *s = Fresh(s->opponent, s->host);
  return line;
}

void PracticeDuel::Leave(int client) {
  // Drops an invitation waiting for this client.
  invited_.erase(client);
  const auto it = sides_.find(client);
  if (it == sides_.end()) return;
  // The number is taken before the erasures, and the remaining player is told and gets his items
  // while his side still exists.
  const int opponent = it->second.opponent;
  Send(opponent, 12, {});
  GiveBack(opponent);
  sides_.erase(client);
  sides_.erase(opponent);
}

}  // namespace qel::test
