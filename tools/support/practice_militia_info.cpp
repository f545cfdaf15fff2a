/*
 * Answers requests of militia members from state kept in memory: three text boards, a prisoner
 * list and the officers held by the city office passed in. Receive picks the case by a message's
 * first two bytes, sends any answer through send_ and returns a log line, handing board saves on
 * to Save. Later board queries read what Save stored, so the two must agree on entry numbers and
 * on empty text meaning an unused entry. Boards and prisoners belong to the object, not to a
 * client, so members share them.
 */
#include "support/practice_militia_info.h"

#include <algorithm>

namespace qel::test {

namespace militia_info {
namespace {

constexpr std::int32_t kMilitiaCode = 12, kPropertyCode = 36, kWarCode = 101, kFactionCode = 104;

// The length byte and the text are cut to the same 255, so a 300-byte text still leaves the next
// field where the reader expects it.
std::string InfoLen8(const std::string& text) { return static_cast<char>(std::min<std::size_t>(text.size(), 255)) + text.substr(0, 255); }

// The casts matter where char is signed: a byte of 200 would otherwise compare as -56. A message
// under two bytes matches nothing.
bool InfoIs(const std::string& m, int category, int sub) {
  return m.size() >= 2 && static_cast<std::uint8_t>(m[0]) == category && static_cast<std::uint8_t>(m[1]) == sub;
}

// Low byte first: 7001 is 0x1B59 and becomes 59 1B 00 00.
std::string InfoU32(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 24 & 0xFF)};
}

// The boards' first entries: a rule, a caution and a notice with its name.
constexpr const char* kFirstRule = "\xABO\xB9\xD2\xA6w\xA5\xC1";     // 保境安民
constexpr const char* kFirstCaution = "\xB6\xD4\xBDm\xA7L\xB0\xA8";  // 勤練兵馬
constexpr const char* kNoticeName = "\xB1i\xA4T";                    // 張三
// 擒敵有功，賞銀千兩
constexpr const char* kFirstNotice = "\xBE\xE0\xBC\xC4\xA6\xB3\xA5\x5C\xA1" "A\xBD\xE0\xBB\xC8\xA4" "d\xA8\xE2";
constexpr const char* kReleased = "\xA4w\xC4\xC0\xA9\xF1\xA6^\xC0\xE7";  // 已釋放回營

}  // namespace
}  // namespace militia_info

PracticeMilitiaInfo::PracticeMilitiaInfo(Sender send, NameOf nameOf) : send_(std::move(send)), nameOf_(std::move(nameOf)) {
  using namespace militia_info;
  // The first index is the query page minus 2. Entries not set here keep an empty text and are not
  // sent.
  boards_[0][0] = {"", kFirstRule};
  boards_[1][0] = {"", kFirstCaution};
  boards_[2][0] = {kNoticeName, kFirstNotice};
  prisoners_ = {{7001, "\xBC\xC4\xA7L\xA5\xD2", 3, 120},  // 敵兵甲
                {7002, "\xBC\xC4\xA7L\xA4" "A", 5, 80},  // 敵兵乙
                {7003, "\xBC\xC4\xB1N\xB1i\xA4T", 9, 900}};  // 敵將張三
}

// Page 2 gives index 0 and page 4 index 2; a query outside 2..4 is pulled to the nearest board
// instead of throwing.
const std::array<std::pair<std::string, std::string>, 15>& PracticeMilitiaInfo::Board(int query) const {
  return boards_.at(static_cast<std::size_t>(std::clamp(query, 2, 4) - 2));
}

std::string PracticeMilitiaInfo::Receive(int client, PracticeCityOffice& office, const std::string& message) {
  using namespace militia_info;
  if (!office.IsMember(client)) return {};
  if (InfoIs(message, 11, 10) && message.size() >= 3) {
    const int page = static_cast<std::uint8_t>(message[2]);
    if (page == 1) {
      std::string info{1};
      // The head takes the same form as the officers after it, with 1 in the place of the rank;
      // the loop starts at rank 2.
      info += InfoLen8(nameOf_(client)) + '\x01';
      for (const PracticeOfficer& o : office.Officers())
        if (o.rank >= 2 && o.rank <= 12) info += InfoLen8(o.name) + static_cast<char>(o.rank);
      send_(client, WorldMessage{kMilitiaCode, std::string(1, '\x13') + info});
      return "the militia's information";
    }
    if (page < 2 || page > 4) return "militia information page " + std::to_string(page) + " refused";
    std::string board(1, static_cast<char>(page));
    const auto& entries = Board(page);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].second.empty()) continue;
      // Skipped entries leave gaps, so each text carries its own number: with entries 1 and 4
      // filled, the client gets 1 and 4.
      board += static_cast<char>(i + 1);
      if (page == 4) board += InfoLen8(entries[i].first);
      board += InfoLen8(entries[i].second);
    }
    send_(client, WorldMessage{kMilitiaCode, std::string(1, '\x13') + board});
    return "the militia's board " + std::to_string(page);
  }
  if (InfoIs(message, 11, 19)) {
    // One pass over the officers fills both answers: every officer goes into the list, only those
    // of a fitting grade into the candidates.
    std::string list(1, '\x06'), candidates{6};
    for (const PracticeOfficer& o : office.Officers()) {
      list += InfoLen8(o.name) + std::string{static_cast<char>(o.rank), static_cast<char>(o.grade), static_cast<char>(o.classCode),
                                             static_cast<char>(o.title)};
      list += InfoLen8(o.granted) + static_cast<char>(o.work) + InfoU32(static_cast<std::uint32_t>(o.merit));
      if (o.grade >= 1 && o.grade <= 5) candidates += InfoLen8(o.name);
    }
    send_(client, WorldMessage{kPropertyCode, list});
    send_(client, WorldMessage{kMilitiaCode, std::string(1, '\x13') + candidates});
    return "the title candidates";
  }
  if (InfoIs(message, 11, 6) && message.size() >= 3) {
    const std::size_t n = static_cast<std::uint8_t>(message[2]);
    // The name fills bytes 3 to 2 + n and the title's length stands at 3 + n, so a name of 4 needs
    // at least 8 bytes. This also keeps both substr starts in range.
    if (3 + n >= message.size()) return "title grant cut short";
    const std::string name = message.substr(3, n);
    const std::size_t m = static_cast<std::uint8_t>(message[3 + n]);
    const std::string title = message.substr(4 + n, m);
    PracticeOfficer* o = office.FindOfficer(name);
    // The same grades as the candidate list offers. A refusal is only logged; the client gets no
    // answer.
    if (!o || o->grade < 1 || o->grade > 5) return "title grant refused";
    o->granted = title;
    send_(client, WorldMessage{kMilitiaCode, std::string(1, '\x18')});
    return "title granted";
  }
  // Kinds 1 to 3 are the boards that the information query calls pages 2 to 4.
  if (InfoIs(message, 11, 13)) return Save(client, 1, message);
  if (InfoIs(message, 11, 14)) return Save(client, 2, message);
  if (InfoIs(message, 11, 15)) return Save(client, 3, message);
  if (InfoIs(message, kWarCode, 4) && message.size() >= 4 && message[2] == 9) {
    if (message[3] == 1) {
      std::string list(2, '\x09');
      list[1] = 1;
      for (const PracticePrisoner& p : prisoners_) {
        list += InfoU32(p.number) + InfoLen8(p.name);
        list += std::string{0, 5, 11, 0};
        // Merit takes two bytes, low first: 900 goes out as 0x84, then 0x03.
        list += InfoLen8("") + static_cast<char>(p.mark) + static_cast<char>(p.merit & 0xFF) + static_cast<char>(p.merit >> 8);
      }
      send_(client, WorldMessage{kWarCode, std::string(1, '\x04') + list});
      return "the militia's prisoners: " + std::to_string(prisoners_.size());
    }
    if (message[3] == 2 && message.size() >= 8) {
      std::uint32_t number = 0;
      // Undoes InfoU32 by starting at the highest byte, message[7]; the size test above covers all
      // four.
      for (int k = 3; k >= 0; --k) number = number << 8 | static_cast<std::uint8_t>(message[4 + static_cast<std::size_t>(k)]);
      const auto it = std::find_if(prisoners_.begin(), prisoners_.end(), [&](const PracticePrisoner& p) { return p.number == number; });
      if (it == prisoners_.end()) {
        send_(client, WorldMessage{kWarCode, std::string{4, 9, 2, 1}});
        return "release of an unknown prisoner refused";
      }
      // A second release of the same number finds nothing and takes the refusal branch above.
      prisoners_.erase(it);
      send_(client, WorldMessage{kWarCode, std::string{4, 9, 2, 2} + kReleased});
      return "prisoner released";
    }
  }
  if (InfoIs(message, kFactionCode, 4) && message.size() >= 3) {
    const int city = static_cast<std::uint8_t>(message[2]);
    if (city != city_office::kCity || !office.HoldsCity()) {
      send_(client, WorldMessage{kFactionCode, std::string{5, 2, 3}});
      return "city officers refused: another faction's city";
    }
    std::string list;
    int count = 0;
    for (const PracticeOfficer& o : office.Officers()) {
      // Officers of rank 0 are left out of the count too, which goes out ahead of the list and
      // must match it.
      if (o.rank == 0) continue;
      list += InfoLen8(o.name) + std::string{static_cast<char>(o.rank), static_cast<char>(o.grade), static_cast<char>(o.classCode),
                                         static_cast<char>(o.title)};
      list += InfoLen8(o.granted) + static_cast<char>(o.work) + InfoU32(static_cast<std::uint32_t>(o.merit));
      ++count;
    }
    send_(client, WorldMessage{kFactionCode, std::string{5, 1, static_cast<char>(count), 0} + list});
    return "the city's officers: " + std::to_string(count);
  }
  return {};
}

// Expects kind 1..3 and a message of at least two bytes, as Receive ensures. For kind 1, the bytes
// 11, 13, 2, 3, "abc" store "abc" as entry 2, at index 1.
std::string PracticeMilitiaInfo::Save(int client, int kind, const std::string& message) {
  using namespace militia_info;
  auto& entries = boards_[static_cast<std::size_t>(kind - 1)];
  std::size_t at = 2;
  // Takes one length-prefixed text and moves the cursor past it. False when the length byte is
  // missing or the text would run past the end; out is then unchanged.
  const auto read = [&](std::string& out) {
    if (at >= message.size()) return false;
    const std::size_t n = static_cast<std::uint8_t>(message[at++]);
    if (at + n > message.size()) return false;
    out = message.substr(at, n);
    at += n;
    return true;
  };
  int kept = 0;
  while (at < message.size()) {
    const int number = static_cast<std::uint8_t>(message[at++]);
    std::string name, text;
    if (kind == 3 && !read(name)) break;
    // A bad entry ends the reading, as the cursor can no longer be relied on; the entries before
    // it stay stored.
    if (!read(text) || number < 1 || number > 15) break;
    // An empty text frees the entry, and a number sent twice keeps the later text.
    entries[static_cast<std::size_t>(number - 1)] = {name, text};
    ++kept;
  }
  // Sent even when the reading stopped early; only the log line tells how many entries were kept.
  send_(client, WorldMessage{kMilitiaCode, std::string{21, static_cast<char>(kind)}});
  return "board " + std::to_string(kind) + ": " + std::to_string(kept) + " entries kept";
}

}  // namespace qel::test
