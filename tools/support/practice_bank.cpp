/*
 * Runs the money house, the post and the militia stores on accounts kept under the player's name,
 * and moves records between them and the client's PracticeTrade holding. Receive answers the two
 * tokens itself and sends category 15 to Bank, 16 to Post and 11 to Militia, whose answers go out
 * under codes 16, 17 and 12. Stores are lists of five-byte records, changed after their first
 * filling through Keep and Release, which hold a stacking item to one record. The handlers read
 * the request, check it, change the stores and answer last. Placed gives a player the account that
 * others need in order to post to him.
 */
#include "support/practice_bank.h"

#include <algorithm>

#include "common/byte_io.h"
#include "support/practice_items.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

using namespace bank_code;
using Record = PracticeBank::Record;

WorldMessage BankAnswer(std::int32_t code, std::initializer_list<std::uint8_t> head, const std::string& tail = {}) {
  std::string payload;
  for (std::uint8_t b : head) payload += static_cast<char>(b);
  return {code, payload + tail};
}

std::string Money(std::int32_t v) {
  ByteWriter w;
  w.I32(v);
  return w.TakeString();
}

std::uint16_t RecordId(const Record& r) { return static_cast<std::uint16_t>(r[0] | r[1] << 8); }

// The items of the practice world that stack by count.
bool BankStacks(std::uint16_t id) {
  // The first spec with this id decides. An id in none of the three lists counts as a single
  // piece, so its third and fourth bytes are not read as a count.
  for (const auto& specs : {PracticeItems_Specs(), PracticeTrade_ItemSpecs(), PracticeBank_ItemSpecs()})
    for (const ObjDataSpec& s : specs)
      if (s.id == id) return s.stackMode == 2;
  return false;
}

// The count is stored high byte first, so bytes 1 and 44 mean 300 pieces.
int RecordPieces(const Record& r) { return BankStacks(RecordId(r)) ? r[2] << 8 | r[3] : 1; }

// The id goes low byte first but the count high byte first: id 20001 with 300 pieces becomes 0x21,
// 0x4E, 1, 44, 0. A count above 65535 would lose its upper bits, so callers must stay within that.
Record StackOf(std::uint16_t id, int count) {
  return {static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(count >> 8),
          static_cast<std::uint8_t>(count & 0xFF), 0};
}

// A tail shorter than five bytes is left unread, so the reader is not asked for more than it
// holds. The list can be empty, and callers must check that before they use front().
std::vector<Record> ReadRecords(ByteReader& in) {
  std::vector<Record> out;
  while (in.Remaining() >= 5) {
    Record r;
    for (std::uint8_t& b : r) b = in.U8();
    out.push_back(r);
  }
  return out;
}

// The reverse of ReadRecords: the records' bytes follow each other with no count in front.
std::string Wire(const std::vector<Record>& list) {
  std::string out;
  for (const Record& r : list) out.append(reinterpret_cast<const char*>(r.data()), r.size());
  return out;
}

// Puts a record into a store: a stack joins the stack of its item.
void Keep(std::vector<Record>& store, const Record& r) {
  if (BankStacks(RecordId(r))) {
    // The joined count stops at 65535, the most that two bytes hold. Without a stack of the item
    // to join, the record is appended below.
    for (Record& s : store)
      if (RecordId(s) == RecordId(r)) return void(s = StackOf(RecordId(r), std::min(0xFFFF, RecordPieces(s) + RecordPieces(r))));
  }
  store.push_back(r);
}

// Takes a record out of a store: a stack's count from the stack of its item, a piece the equal
// record. False when the store does not hold it.
bool Release(std::vector<Record>& store, const Record& r) {
  for (auto it = store.begin(); it != store.end(); ++it) {
    if (RecordId(*it) != RecordId(r)) continue;
    if (!BankStacks(RecordId(r))) {
      // Two pieces of one item can differ in their other bytes, so the search goes on until all
      // five are equal.
      if (*it != r) continue;
      store.erase(it);
      return true;
    }
    // Taking 44 from a stack of 300 leaves 256, and taking all 300 removes the record. Asking for
    // more than is there fails and leaves the stack as it was.
    const int left = RecordPieces(*it) - RecordPieces(r);
    if (left < 0) return false;
    if (left == 0) store.erase(it);
    else *it = StackOf(RecordId(r), left);
    return true;
  }
  return false;
}

// The shops count only their own goods; other items leave the count at 0.
void Lose(PracticeTrade::Holding& h, const Record& r) {
  int& pieces = h.items[RecordId(r)];
  pieces = std::max(0, pieces - RecordPieces(r));
}

}  // namespace

std::vector<ObjDataSpec> PracticeBank_ItemSpecs() {
  // 錢莊令 (money-house token) and 驛站令 (post token): used, they open the counter.
  auto token = [](std::uint16_t id, const char* name) {
    ObjDataSpec s;
    s.id = id;
    s.name = name;
    s.valueA = 4;
    s.stackMode = 2;
    s.useKind = 9;
    return s;
  };
  ObjDataSpec herb;
  herb.id = kHerb;
  herb.name = "\xAF\xF3\xC3\xC4";  // 草藥
  herb.classByte = 36;
  herb.stackMode = 2;
  herb.valueA = 2;
  ObjDataSpec ginseng;
  ginseng.id = kGinseng;
  ginseng.name = "\xA4H\xB0\xD1";  // 人參
  ginseng.classByte = 43;
  ginseng.stackMode = 1;
  ginseng.valueA = 20;
  return {token(kBankToken, "\xBF\xFA\xB2\xF8\xA5O"), token(kPostToken, "\xC5\xE6\xAF\xB8\xA5O"), herb, ginseng};
}

const PracticeBank::Account* PracticeBank::Find(const std::string& name) const {
  const auto it = accounts_.find(name);
  return it == accounts_.end() ? nullptr : &it->second;
}

void PracticeBank::Placed(int client) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p) return;
  Account& a = accounts_[p->name];
  // Only an empty store is filled, so a returning player keeps what is left in his. One he has
  // emptied is filled again the next time he is placed.
  if (a.material.empty()) a.material = {StackOf(kHerb, kStartHerbs), Record{kGinseng & 0xFF, kGinseng >> 8, 5, 5, 0}};
  // The militia's item store holds a stock of herbs from the start.
  if (a.itemStore.empty()) a.itemStore = {StackOf(kHerb, kStoreHerbs)};
  // The tokens are given on each call, not just the first, and the holding's count is raised along
  // with the message.
  for (std::uint16_t id : {kBankToken, kPostToken}) {
    Send(client, World_ItemGained(id, 1));
    if (PracticeTrade::Holding* h = trade_.FindHolding(client)) h->items[id] += 1;
  }
}

std::string PracticeBank::Receive(int client, const std::string& message) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p || message.size() < 2) return {};
  const auto category = static_cast<std::uint8_t>(message[0]);
  // Token uses are settled before the holding is looked up, so the counters open without one. The
  // use of another item returns the empty string, which marks the message as not taken.
  if (const auto use = World_ReadItemUse(message); use && use->sub == 1) {
    if (use->itemId == kBankToken) {
      Send(client, BankAnswer(20, {21}));
      return "money-house token used: the counter opens";
    }
    if (use->itemId == kPostToken) {
      Send(client, BankAnswer(20, {23, 1}));
      return "post token used: the post station opens";
    }
    return {};
  }
  PracticeTrade::Holding* h = trade_.FindHolding(client);
  // Checked before the account is looked up, because the lookup by name creates an account where
  // there is none.
  if ((category != 15 && category != 16 && category != 11) || !h) return {};
  Account& a = accounts_[p->name];
  const int sub = static_cast<std::uint8_t>(message[1]);
  ByteReader in(std::string_view(message).substr(2));
  // The handlers take what they need from the reader before they change a store or money, so a
  // message that ends too early costs nothing.
  try {
    if (category == 11) return Militia(client, a, h, sub, in);
    return category == 15 ? Bank(client, a, h, sub, in) : Post(client, a, h, sub, in);
  } catch (const std::exception&) {
    return "money house or post message cut short";
  }
}

std::string PracticeBank::Bank(int client, Account& a, PracticeTrade::Holding* h, int sub, ByteReader& in) {
  switch (sub) {
    case 1: {
      // A missing amount becomes -1, and an amount above 2147483647 turns negative in the cast, so
      // the one check below refuses both.
      const std::int32_t amount = in.Remaining() >= 4 ? static_cast<std::int32_t>(in.U32()) : -1;
      if (amount < 0 || amount > h->money) {
        Send(client, BankAnswer(16, {1}));
        return "deposit refused: money";
      }
      h->money -= amount;
      a.balance += amount;
      // The answer carries the money left in hand; the balance is sent only when it is asked for
      // with sub 2.
      Send(client, BankAnswer(16, {2}, Money(h->money)));
      return "deposited " + std::to_string(amount) + ", balance " + std::to_string(a.balance);
    }
    case 2:
      Send(client, BankAnswer(16, {9}, Money(a.balance)));
      return "balance " + std::to_string(a.balance);
    case 3: {
      const std::int32_t amount = in.Remaining() >= 4 ? static_cast<std::int32_t>(in.U32()) : -1;
      if (amount < 0 || amount > a.balance) {
        Send(client, BankAnswer(16, {11}));
        return "withdrawal refused: balance";
      }
      a.balance -= amount;
      h->money += amount;
      Send(client, BankAnswer(16, {10}, Money(h->money)));
      return "withdrew " + std::to_string(amount) + ", balance " + std::to_string(a.balance);
    }
    case 4: {
      const std::vector<Record> records = ReadRecords(in);
      // The fee is per record, so a stack of 300 pays the same as one piece. The product is taken
      // in 64 bits to keep a long list from overflowing it.
      const std::int64_t fee = std::int64_t{kSlotFee} * static_cast<std::int64_t>(records.size());
      if (records.empty() || fee > h->money) {
        Send(client, BankAnswer(16, {1}));
        return "storage refused: money for the fee";
      }
      // Each record counts as a new entry here, even one that would join a stack already stored.
      if (a.stored.size() + records.size() > kStoreMost) {
        Send(client, BankAnswer(16, {5}));
        return "storage refused: the bank is full";
      }
      for (const Record& r : records) {
        Lose(*h, r);
        Keep(a.stored, r);
      }
      h->money -= static_cast<std::int32_t>(fee);
      // PracticeBagMirror reads this layout, money first and then the records, to take the same
      // items out of its bag.
      Send(client, BankAnswer(16, {3}, Money(h->money) + Wire(records)));
      return "stored " + std::to_string(records.size()) + " records for " + std::to_string(fee);
    }
    case 5: {
      const std::vector<Record> records = ReadRecords(in);
      // The order matters: the size test shields front(), and Release already takes the record out
      // when it succeeds, so nothing may refuse the request after it.
      if (records.size() != 1 || !Release(a.stored, records.front())) return "take refused: not stored";
      h->items[RecordId(records.front())] += RecordPieces(records.front());
      Send(client, BankAnswer(16, {4}, Wire(records)));
      return "took item " + std::to_string(RecordId(records.front())) + " from the bank";
    }
    case 7:
      // An empty store has a sub-code of its own instead of a list without records.
      if (a.stored.empty()) {
        Send(client, BankAnswer(16, {17}));
        return "bank list: empty";
      }
      Send(client, BankAnswer(16, {16, 0, 0, 0, 0}, Wire(a.stored)));
      return "bank list of " + std::to_string(a.stored.size()) + " records";
    default:
      return {};
  }
}

std::string PracticeBank::Post(int client, Account& a, PracticeTrade::Holding* h, int sub, ByteReader& in) {
  switch (sub) {
    case 1: {
      const std::size_t length = in.Remaining() >= 1 ? in.U8() : 0;
      // The name's length comes from the message, so it is compared with what is left before the
      // loop reads that many bytes.
      if (in.Remaining() < length) return "post refused: cut short";
      std::string receiver;
      for (std::size_t i = 0; i < length; ++i) receiver += static_cast<char>(in.U8());
      const std::vector<Record> records = ReadRecords(in);
      // Looked up with find, since indexing by name would open an account for a receiver who does
      // not exist.
      const auto to = accounts_.find(receiver);
      if (to == accounts_.end()) {
        Send(client, BankAnswer(17, {4}));
        return "post refused: no character of that name";
      }
      const std::int64_t fee = std::int64_t{kPostFee} * static_cast<std::int64_t>(records.size());
      if (fee > h->money) {
        Send(client, BankAnswer(17, {9}));
        return "post refused: money for the fee";
      }
      for (const Record& r : records) {
        Lose(*h, r);
        // The records wait in the receiver's account, so he need not be in the world to be sent
        // something.
        Keep(to->second.waiting, r);
      }
      h->money -= static_cast<std::int32_t>(fee);
      Send(client, BankAnswer(17, {2}, Money(h->money) + Wire(records)));
      const PracticeWorld::Player* self = world_.FindPlayer(client);
      // Only a receiver who is in the world now is told, with the sender's number. Otherwise the
      // records stay in his waiting list until he asks for it.
      for (const auto& [other, player] : world_.Players()) {
        if (player.name != receiver || !self) continue;
        ByteWriter w;
        w.U8(3);
        w.U32(self->number);
        Send(other, {17, w.TakeString()});
      }
      return "sent " + std::to_string(records.size()) + " records to " + receiver;
    }
    case 2:
      if (a.waiting.empty()) {
        Send(client, BankAnswer(17, {7}));
        return "post list: nothing waiting";
      }
      Send(client, BankAnswer(17, {6}, Wire(a.waiting)));
      return "post list of " + std::to_string(a.waiting.size()) + " records";
    case 3: {
      std::vector<Record> collected;
      for (const Record& r : ReadRecords(in)) {
        // A record that is not waiting is passed over and the rest are still handed out. The
        // answer lists only those released, so the client adds no more than the holding gained.
        if (!Release(a.waiting, r)) continue;
        h->items[RecordId(r)] += RecordPieces(r);
        collected.push_back(r);
      }
      Send(client, BankAnswer(17, {8}, Wire(collected)));
      return "collected " + std::to_string(collected.size()) + " records";
    }
    default:
      return {};
  }
}

std::string PracticeBank::Militia(int client, Account& a, PracticeTrade::Holding* h, int sub, ByteReader& in) {
  // The list answers start with the number of entries and then the store's capacity, both in two
  // bytes.
  const auto storeHead = [](std::size_t entries, std::size_t capacity) {
    ByteWriter w;
    w.U16(static_cast<std::uint16_t>(entries));
    w.U16(static_cast<std::uint16_t>(capacity));
    return w.TakeString();
  };
  if (sub == 27) {
    Send(client, BankAnswer(12, {33}, storeHead(a.itemStore.size(), kStoreMost) + Wire(a.itemStore)));
    return "item store list of " + std::to_string(a.itemStore.size()) + " records";
  }
  const auto idOf = [](const Record& r) { return std::string{static_cast<char>(r[0]), static_cast<char>(r[1])}; };
  // A stack that joins one already there needs no new entry, so even a full store takes it.
  const auto fitsIn = [](const std::vector<Record>& store, const Record& r, std::size_t most) {
    if (BankStacks(RecordId(r)))
      for (const Record& s : store)
        if (RecordId(s) == RecordId(r)) return true;
    return store.size() < most;
  };
  // The item store's deposit (28) and withdrawal (29) of one record.
  if (sub == 28 || sub == 29) {
    const std::vector<Record> records = ReadRecords(in);
    if (records.size() != 1) return "item store request without one record";
    const Record& r = records.front();
    if (sub == 28) {
      if (!fitsIn(a.itemStore, r, kStoreMost)) {
        Send(client, BankAnswer(12, {35}));
        return "item store deposit refused: full";
      }
      Keep(a.itemStore, r);
      Lose(*h, r);
      // A deposit is answered with the item's two id bytes only, while a withdrawal sends the
      // whole record back.
      Send(client, BankAnswer(12, {34}, idOf(r)));
      return "item " + std::to_string(RecordId(r)) + " into the item store";
    }
    if (!Release(a.itemStore, r)) {
      Send(client, BankAnswer(12, {35}));
      return "item store withdrawal refused: not stored";
    }
    h->items[RecordId(r)] += RecordPieces(r);
    Send(client, BankAnswer(12, {36}, Wire(records)));
    return "item " + std::to_string(RecordId(r)) + " out of the item store";
  }
  // The kind byte must be there before it is read; a request without it counts as not taken.
  if ((sub != 71 && sub != 72) || in.Remaining() < 1) return {};
  const int kind = in.U8();
  // The material store (71) and the treasury (72): content, deposit and withdrawal.
  const bool treasury = sub == 72;
  // From here on the two stores share one path for kinds 1 to 3 and differ only in the list, the
  // capacity, the answer's sub-code and the name in the log line.
  std::vector<Record>& own = treasury ? a.treasury : a.material;
  const std::size_t most = treasury ? kTreasuryCapacity : kMaterialCapacity;
  const auto answer = static_cast<std::uint8_t>(treasury ? 87 : 86);
  const char* storeName = treasury ? "treasury" : "material store";
  if (kind == 1) {
    Send(client, BankAnswer(12, {answer, 1}, storeHead(own.size(), most) + Wire(own)));
    return std::string(storeName) + " list of " + std::to_string(own.size()) + " records";
  }
  if (kind == 2 || kind == 3) {
    const std::vector<Record> records = ReadRecords(in);
    if (records.size() != 1) return std::string(storeName) + " request without one record";
    const Record& r = records.front();
    if (kind == 2) {
      if (!fitsIn(own, r, most)) {
        // After the 4 of a refusal, 1 means that there is no room and 2 that the record is not
        // stored.
        Send(client, BankAnswer(12, {answer, 4, 1}));
        return std::string(storeName) + " deposit refused: full";
      }
      Keep(own, r);
      Lose(*h, r);
      Send(client, BankAnswer(12, {answer, 2}, idOf(r)));
      return "item " + std::to_string(RecordId(r)) + " into the " + storeName;
    }
    if (!Release(own, r)) {
      Send(client, BankAnswer(12, {answer, 4, 2}));
      return std::string(storeName) + " withdrawal refused: not stored";
    }
    h->items[RecordId(r)] += RecordPieces(r);
    Send(client, BankAnswer(12, {answer, 3}, Wire(records)));
    return "item " + std::to_string(RecordId(r)) + " out of the " + storeName;
  }
  if (treasury) return {};
  if (kind < 4 || kind > 7) return {};
  const std::vector<Record> records = ReadRecords(in);
  // Kinds 4 and 5 pair the material store with the bank's storage, 6 and 7 with the item store.
  // The even kinds move into the material store and the odd ones out of it.
  std::vector<Record>& store = kind <= 5 ? a.stored : a.itemStore;
  const bool toMaterial = kind == 4 || kind == 6;
  std::vector<Record>& from = toMaterial ? store : a.material;
  std::vector<Record>& to = toMaterial ? a.material : store;
  // Room is checked only on the way into the material store, and by the number of entries alone.
  const bool fits = !toMaterial || a.material.size() < kMaterialCapacity;
  // Release stands last because it changes the source store; it must run only once the record
  // count and the room have passed.
  if (records.size() != 1 || !fits || !Release(from, records.front())) {
    Send(client, BankAnswer(12, {86, 4, static_cast<std::uint8_t>(fits ? 2 : 1)}));
    return "store move refused";
  }
  // The holding is left alone, since the pieces pass from store to store without entering the bag.
  Keep(to, records.front());
  // Success answers with the kind plus one, so kinds 4 to 7 give 5 to 8 and 4 is left to mean a
  // refusal.
  Send(client, BankAnswer(12, {86, static_cast<std::uint8_t>(kind + 1)}));
  return "moved item " + std::to_string(RecordId(records.front())) + (toMaterial ? " into" : " out of") + " the material store";
}

}  // namespace qel::test
