/*
 * Plays the server side of the GM menu over a snapshot of the players that the caller passes in
 * with each command. Receive switches on the command's second byte, builds one reply in a shared
 * writer and queues it for the GM after the switch; branches that return early skip that reply.
 * The pull command instead queues a question for the pulled player, whose reply comes back through
 * Answer. Both methods fill outbox_, which the caller drains.
 */
#include "support/practice_gm.h"

#include "common/byte_io.h"

namespace qel::test {
namespace {

constexpr std::size_t kRecordSize = 1241;

// Reads four bytes, lowest first: 0x91 0x01 0x00 0x00 gives 401. Bytes past the end of the message
// count as 0, so a short command yields a smaller number and no read out of range.
std::uint32_t ReadU32(const std::string& m, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4 && at + k < m.size(); ++k)
    v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(m[at + k])) << (8 * k);
  return v;
}

// Writes a length byte and then the text, cut to 255 bytes so that the length fits its byte.
void GmStr8(ByteWriter& w, const std::string& text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  w.U8(static_cast<std::uint8_t>(n));
  for (std::size_t k = 0; k < n; ++k) w.U8(static_cast<std::uint8_t>(text[k]));
}

// Character numbers are searched through the whole list before accounts, so a number that fits
// both picks the character. Account 0 means no login and never matches. The result points into the
// caller's vector and lasts only as long as that does.
const PracticeGm::Seen* Find(const std::vector<PracticeGm::Seen>& players, std::uint32_t number) {
  for (const PracticeGm::Seen& p : players)
    if (p.number == number) return &p;
  // The desk asks for an account ("請輸入帳號"); a character number is taken too.
  for (const PracticeGm::Seen& p : players)
    if (p.account != 0 && p.account == number) return &p;
  return nullptr;
}

// The player record of a report: position, number, class, name and level; the rest stays 0.
std::string Record(const PracticeGm::Seen& p) {
  // The size is fixed by the layout: the last byte set below is at 1240. Fields are written in
  // place, so nothing may lengthen the string.
  std::string r(kRecordSize, '\0');
  const auto put16 = [&r](std::size_t at, std::uint32_t v) {
    r[at] = static_cast<char>(v & 0xFF);
    r[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  put16(0, p.x);
  put16(2, p.y);
  put16(4, p.map);
  // The 32-bit number is stored as two 16-bit halves, low half first.
  put16(10, p.number & 0xFFFF);
  put16(12, p.number >> 16);
  r[14] = static_cast<char>(p.profession);
  const std::size_t n = std::min<std::size_t>(p.name.size(), 16);
  r[15] = static_cast<char>(n);
  // Replaces exactly n bytes with n bytes, so the later offsets hold; a name shorter than 16
  // leaves zeros behind it.
  r.replace(16, n, p.name.substr(0, n));
  r[1234] = static_cast<char>(p.level);
  r[1240] = 19;
  return r;
}

}  // namespace

std::string PracticeGm::Receive(int client, std::uint32_t number, const std::string& message,
                                const std::vector<Seen>& players) {
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != kGmCommand || number != kGmNumber)
    return {};
  const auto sub = static_cast<std::uint8_t>(message[1]);
  const std::uint32_t target = ReadU32(message, 2);
  ByteWriter w;
  std::string line;
  switch (sub) {
    case 9:
    case 10:
      // One locked (or jailed) player: the first of the world that is not the GM.
      w.U8(sub == 9 ? 3 : 4);
      w.U16(0);
      // With nobody but the GM in the world the loop adds nothing, and the reply ends after the
      // zero word.
      for (const Seen& p : players) {
        if (p.number == number) continue;
        w.U32(p.number);
        GmStr8(w, p.name);
        w.U8(1);
        w.U32(sub == 9 ? 3 : 1500);
        break;
      }
      line = sub == 9 ? "GM: the locked list" : "GM: the jailed list";
      break;
    case 6:
      w.U8(5);
      GmStr8(w, "127.0.0.1");
      line = "GM: a player's address";
      break;
    case 11: {
      const Seen* p = Find(players, target);
      if (!p) return "GM: no report of an absent player";
      w.U8(7);
      const std::string record = Record(*p);
      for (char c : record) w.U8(static_cast<std::uint8_t>(c));
      for (int k = 0; k < 6; ++k) w.U8(0);
      w.U8(1);  // farming level and experience
      w.U8(3);
      w.U32(250);
      w.U32(40);  // fame
      w.U32(12);  // merit
      line = "GM: a player's report";
      break;
    }
    case 12: {
      const std::size_t n = message.size() > 2 ? static_cast<std::uint8_t>(message[2]) : 0;
      const std::string name = message.substr(3, n);
      // Stays 0 when no name matches exactly; if several match, the last one in the list wins.
      std::uint32_t found = 0;
      for (const Seen& p : players)
        if (p.name == name) found = p.number;
      w.U8(6);
      w.U32(found);
      line = "GM: a number by name";
      break;
    }
    case 15:
      w.U8(10);
      GmStr8(w, "Practice");
      w.U32(players.empty() ? 0 : players.front().number);
      GmStr8(w, players.empty() ? std::string() : players.front().name);
      line = "GM: the militia chiefs";
      break;
    case 17: {
      const std::size_t n = message.size() > 2 ? static_cast<std::uint8_t>(message[2]) : 0;
      const std::string keyword = message.substr(3, n);
      w.U8(12);
      GmStr8(w, keyword);
      // No count is sent ahead of the matches: the entries simply run to the end of the message.
      // An empty keyword is found in every name and lists all players.
      for (const Seen& p : players) {
        if (p.name.find(keyword) == std::string::npos) continue;
        w.U32(p.number);
        GmStr8(w, p.name);
        w.U8(p.level);
      }
      line = "GM: the keyword search";
      break;
    }
    case 4: {
      // The player pulled to the GM's side answers the desk's test question.
      const Seen* p = Find(players, target);
      // A negative client marks a player without a connection to send to, so the question is
      // dropped for him as for an unknown target.
      if (!p || p->client < 0) return "GM: no pull of an absent player";
      ByteWriter q;
      q.U8(3);
      q.U8(1);
      for (const char c : std::string(kQuestion)) q.U8(static_cast<std::uint8_t>(c));
      outbox_.emplace_back(p->client, WorldMessage{kQuestionCode, q.TakeString()});
      // Returns past the shared reply at the end: the question goes to the pulled player and the
      // GM gets no message.
      return "GM: a player pulled and questioned";
    }
    case 14:
      w.U8(9);
      w.U32(target);
      line = "GM: a player sent to the rebirth point";
      break;
    default:
      return "GM: command " + std::to_string(sub) + " taken";
  }
  outbox_.emplace_back(client, WorldMessage{kGmAnswer, w.TakeString()});
  return line;
}

std::string PracticeGm::Answer(int client, const std::string& message) {
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != kQuestionCode || message[1] != 2 || message[2] != 1)
    return {};
  // The text must match exactly, so "2 " is wrong. The size check above keeps substr(3) in range;
  // a message of just three bytes gives an empty text, also judged wrong.
  const bool right = message.substr(3) == kRightAnswer;
  ByteWriter w;
  w.U8(3);
  w.U8(2);
  w.U8(right ? 1 : 2);
  outbox_.emplace_back(client, WorldMessage{kQuestionCode, w.TakeString()});
  return right ? "GM: the test question answered right" : "GM: the test question answered wrong";
}

}  // namespace qel::test
