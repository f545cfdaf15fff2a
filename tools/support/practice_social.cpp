/*
 * Builds the calendar, rumour, sworn-brother and contact messages and decides when a player gets
 * them. Placed starts the one shared clock at the first map load and gives the player a schedule
 * entry; these entries also serve as the list of players who are told the date. Step advances the
 * clock and sends the rumours due, while Receive answers requests from a roster rebuilt out of the
 * world's villagers and players. Everything sent is queued in outbox_ until the caller collects it
 * with TakeOutbox.
 */
#include "support/practice_social.h"

#include <algorithm>
#include <array>

#include "common/byte_io.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

// A message of a code: the bytes the caller writes.
WorldMessage Message(std::int32_t code, ByteWriter& out) { return {code, out.TakeString()}; }

// The length must fit one byte, so a 300-byte name goes out as length 255 and its first 255 bytes.
void Name8(ByteWriter& out, const std::string& text) {
  const std::size_t len = std::min<std::size_t>(text.size(), 255);
  out.U8(static_cast<std::uint8_t>(len));
  out.Append(std::string_view(text).substr(0, len));
}

// A name with its length byte at the front of a client message (after category and sub-code).
std::string ClientName(const std::string& m) {
  if (m.size() < 3) return {};
  const std::size_t len = static_cast<std::uint8_t>(m[2]);
  // A length byte larger than what follows is cut to the bytes present: length 10 with 4 bytes
  // left gives 4.
  return m.substr(3, std::min(len, m.size() - 3));
}

// Reads the low byte first, and bytes past the end count as zero: 39 30 00 00 in hex gives 12345.
std::uint32_t ClientLong(const std::string& m, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4 && at + k < m.size(); ++k) v |= std::uint32_t{static_cast<std::uint8_t>(m[at + k])} << (8 * k);
  return v;
}

// The rumours in turn, with their kinds: 城東酒肆新到了一批好酒，速來 / 聽說北山最近有猛虎出沒，小心 /
// 武館即日招收新一批弟子，歡迎 / 商隊明早啟程前往洛陽城，可同行. The log cuts its lines at 25 bytes
// and the date follows the text: each first clause is twelve characters, so the cut falls after
// its comma and the short rest and the whole date share the second line.
struct Rumour {
  std::uint8_t kind;
  const char* text;
};
// Some literals are split because a hex escape takes in every hex digit after it: unsplit, the F
// after \xAA would become part of the escape.
constexpr std::array<Rumour, 4> kRumours{{
    {2, "\xAB\xB0\xAA" "F\xB0s\xB8v\xB7s\xA8\xEC\xA4" "F\xA4@\xA7\xE5\xA6n\xB0s\xA1" "A\xB3t\xA8\xD3"},
    {0, "\xC5\xA5\xBB\xA1\xA5_\xA4s\xB3\xCC\xAA\xF1\xA6\xB3\xB2r\xAA\xEA\xA5X\xA8S\xA1" "A\xA4p\xA4\xDF"},
    {3, "\xAAZ\xC0]\xA7Y\xA4\xE9\xA9\xDB\xA6\xAC\xB7s\xA4@\xA7\xE5\xA7\xCC\xA4l\xA1" "A\xC5w\xAA\xEF"},
    {0, "\xB0\xD3\xB6\xA4\xA9\xFA\xA6\xAD\xB1\xD2\xB5{\xAB" "e\xA9\xB9\xAC\xA5\xB6\xA7\xAB\xB0\xA1" "A\xA5i\xA6P\xA6\xE6"},
}};

}  // namespace

WorldMessage World_Calendar(std::uint8_t year, std::uint8_t month, std::uint8_t day, std::uint8_t doubleHour,
                            std::uint8_t quarter) {
  ByteWriter o;
  o.U8(0);
  o.U8(year);
  o.U8(month);
  o.U8(day);
  o.U8(doubleHour);
  o.U8(quarter);
  return Message(world_code::kCalendar, o);
}

WorldMessage World_Rumour(std::uint8_t kind, const std::string& text) {
  ByteWriter o;
  o.U8(1);
  o.U8(4);
  o.U8(kind);
  o.Append(text);
  return Message(world_code::kSceneNotice, o);
}

// No count is sent: the names simply follow one another to the end of the message.
WorldMessage World_SwornList(std::span<const std::string> names) {
  ByteWriter o;
  o.U8(8);
  for (const std::string& name : names) Name8(o, name);
  return Message(world_code::kSworn, o);
}

WorldMessage World_SwornMade(std::uint32_t number) {
  ByteWriter o;
  o.U8(2);
  o.U32(number);
  return Message(world_code::kSworn, o);
}

WorldMessage World_SwornFailed(std::uint32_t number) {
  ByteWriter o;
  o.U8(4);
  o.U32(number);
  return Message(world_code::kSworn, o);
}

WorldMessage World_SwornEnded(const std::string& name) {
  ByteWriter o;
  o.U8(7);
  Name8(o, name);
  return Message(world_code::kSworn, o);
}

WorldMessage World_ContactEdit(std::uint8_t list, std::uint8_t result, const std::string& name) {
  ByteWriter o;
  o.U8(list);
  o.U8(result);
  Name8(o, name);
  return Message(world_code::kContactEdit, o);
}

WorldMessage World_FriendStates(std::span<const std::pair<std::uint32_t, std::uint8_t>> states) {
  ByteWriter o;
  o.U8(2);
  for (const auto& [number, state] : states) {
    o.U32(number);
    o.U8(state);
  }
  return Message(world_code::kFriendStates, o);
}

std::vector<PracticeSocial::Known> PracticeSocial::Roster() const {
  std::vector<Known> all;
  std::uint8_t status = 0;
  // Villagers get statuses by their order, 2, 3, 4, 5, 6, 1 and round again, so a villager keeps
  // his status between calls as long as that order holds. Players have status 3.
  for (const PracticeWorld::Villager& v : world_.Villagers())
    all.push_back({v.number, v.name, static_cast<std::uint8_t>(++status % 6 + 1), true});
  for (const auto& [client, p] : world_.Players()) all.push_back({p.number, p.name, 3, false});
  return all;
}

void PracticeSocial::Placed(int client, std::uint32_t now) {
  if (!clockRuns_) {
    clockRuns_ = true;
    nextQuarter_ = now + kQuarterPeriod;
  }
  const Calendar& c = calendar_;
  Send(client, World_Calendar(c.year, c.month, c.day, c.doubleHour, c.quarter));
  // front() needs a villager to exist; without one no sworn list is sent.
  if (!world_.Villagers().empty()) {
    const std::string sworn[] = {world_.Villagers().front().name};
    Send(client, World_SwornList(sworn));
  }
  // A client placed again must not keep his old entry, or he would get every rumour and date
  // twice.
  std::erase_if(schedules_, [client](const Schedule& s) { return s.client == client; });
  schedules_.push_back({client, now + kRumourDelay, 0});
}

void PracticeSocial::SendDate() {
  const Calendar& c = calendar_;
  for (const Schedule& s : schedules_) Send(s.client, World_Calendar(c.year, c.month, c.day, c.doubleHour, c.quarter));
}

void PracticeSocial::SetDay(std::uint8_t day) {
  calendar_.day = std::clamp<std::uint8_t>(day, 1, 30);
  SendDate();
}

void PracticeSocial::Step(std::uint32_t now) {
  // Players who have left go first, so that neither the date nor a rumour is queued for them.
  std::erase_if(schedules_, [this](const Schedule& s) { return world_.FindPlayer(s.client) == nullptr; });
  if (clockRuns_ && static_cast<std::int32_t>(now - nextQuarter_) >= 0) {
    // Each quarter due moves the calendar on; the players hear the new date once.
    while (static_cast<std::int32_t>(now - nextQuarter_) >= 0) {
      // Counting on from the due time, not from now, loses no quarter after a late step: due at
      // 60000 and stepped at 185000, the loop runs three times and leaves 240000.
      nextQuarter_ += kQuarterPeriod;
      Calendar& c = calendar_;
      // Each continue means no carry is needed. From day 12, double-hour 12, quarter 8 the next
      // quarter carries to day 13, double-hour 1, quarter 1.
      if (++c.quarter <= 8) continue;
      c.quarter = 1;
      if (++c.doubleHour <= 12) continue;
      c.doubleHour = 1;
      if (++c.day <= 30) continue;
      c.day = 1;
      if (++c.month <= 12) continue;
      c.month = 1;
      ++c.year;
    }
    SendDate();
  }
  for (Schedule& s : schedules_) {
    if (static_cast<std::int32_t>(now - s.next) < 0) continue;
    const Rumour& r = kRumours[s.rumour++ % kRumours.size()];
    Send(s.client, World_Rumour(r.kind, r.text));
    // Counted from now, unlike the quarters, so a long gap between steps brings one rumour and not
    // a burst.
    s.next = now + kRumourPeriod;
  }
}

std::string PracticeSocial::Receive(int client, const std::string& m) {
  if (m.size() < 2) return {};
  const std::uint8_t category = static_cast<std::uint8_t>(m[0]);
  const std::uint8_t sub = static_cast<std::uint8_t>(m[1]);
  const std::vector<Known> roster = Roster();
  if (category == 22 && (sub == 1 || sub == 2)) {
    const std::string name = ClientName(m);
    const bool known = std::any_of(roster.begin(), roster.end(), [&](const Known& k) { return k.name == name; });
    Send(client, World_ContactEdit(sub, known ? 1 : 2, name));
    return std::string(sub == 1 ? "friend " : "blacklist ") + name + (known ? ": added" : ": no such character");
  }
  if (category == 46 && sub == 2) {
    std::vector<std::pair<std::uint32_t, std::uint8_t>> states;
    // An incomplete number at the end is ignored: a 12-byte message holds two numbers and two
    // bytes left over.
    for (std::size_t at = 2; at + 4 <= m.size(); at += 4) {
      const std::uint32_t number = ClientLong(m, at);
      const auto it = std::find_if(roster.begin(), roster.end(), [&](const Known& k) { return k.number == number; });
      // Unknown numbers are left out, so the answer may hold fewer records than were asked for, or
      // none.
      if (it != roster.end()) states.emplace_back(number, it->status);
    }
    Send(client, World_FriendStates(states));
    return "friend statuses: " + std::to_string(states.size()) + " sent";
  }
  if (category == 46 && sub == 1 && m.size() >= 3) return "own status " + std::to_string(static_cast<std::uint8_t>(m[2]));
  if (category == 13 && sub == 1) {
    const std::uint32_t number = ClientLong(m, 2);
    const auto it = std::find_if(roster.begin(), roster.end(), [&](const Known& k) { return k.number == number; });
    // Only a villager accepts; the number of a player or of nobody is answered with the failure
    // message.
    const bool accepted = it != roster.end() && it->villager;
    Send(client, accepted ? World_SwornMade(number) : World_SwornFailed(number));
    return "sworn invitation to " + std::to_string(number) + (accepted ? ": accepted" : ": failed");
  }
  if (category == 13 && sub == 2) {
    const std::string name = ClientName(m);
    Send(client, World_SwornEnded(name));
    return "sworn brotherhood with " + name + " ended";
  }
  // Nothing is sent, but the log line must not be empty, since that would mean the message was not
  // taken.
  if (category == 13 && (sub == 3 || sub == 4)) return "sworn invitation answered";
  return {};
}

}  // namespace qel::test
