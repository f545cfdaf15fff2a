/*
 * Turns two chat lines into ready-made team battle messages for the player who typed them. Each
 * message is queued with that client's id and waits in the outbox until it is taken. No state of a
 * battle is kept, so either line works at any time and can be repeated.
 */
#include "support/practice_team_battle.h"

#include "common/byte_io.h"

namespace qel::test {
namespace {

constexpr std::int32_t kTournamentCode = 73;
constexpr char kTeamsWord[] = "/teams";
constexpr char kTeamsEndWord[] = "/teamsend";
// 張飛 關羽 趙雲 馬超 黃忠 魏延; 呂布 陳宮 張遼 高順 華雄 李傕
constexpr const char* kTeamNames[2][6] = {
    {"\xB1i\xAD\xB8", "\xC3\xF6\xA6\xD0", "\xBB\xAF\xB6\xB3", "\xB0\xA8\xB6W", "\xB6\xC0\xA9\xBE", "\xC3Q\xA9\xB5"},
    {"\xA7" "f\xA5\xAC", "\xB3\xAF\xAE" "c", "\xB1i\xBF\xF1", "\xB0\xAA\xB6\xB6", "\xB5\xD8\xB6\xAF", "\xA7\xF5\xD8R"}};

// One length byte goes ahead of the raw name bytes and no terminator follows, so a name has to
// stay within 255 bytes.
void TeamBattleName(ByteWriter& b, const std::string& name) {
  b.U8(static_cast<std::uint8_t>(name.size()));
  for (char c : name) b.U8(static_cast<std::uint8_t>(c));
}

}  // namespace

std::string PracticeTeamBattle::Receive(int client, const std::string& message) {
  const auto chat = World_ReadChat(message);
  if (!chat) return {};
  if (chat->text == kTeamsEndWord) {
    outbox_.emplace_back(client, WorldMessage{kTournamentCode, std::string(1, '\x0B')});
    return "the team battle ends";
  }
  if (chat->text != kTeamsWord) return {};
  ByteWriter roster;
  roster.U8(2);
  for (int team = 0; team < 2; ++team) {
    roster.U8(static_cast<std::uint8_t>(team + 1));
    for (const char* name : kTeamNames[team]) TeamBattleName(roster, name);
  }
  outbox_.emplace_back(client, WorldMessage{kTournamentCode, roster.TakeString()});
  outbox_.emplace_back(client, WorldMessage{kTournamentCode, std::string("\x06\x01\x02", 3)});
  ByteWriter scores;
  scores.U8(9);
  scores.U32(120);
  scores.U32(2);
  for (int k = 0; k < 6; ++k) {
    TeamBattleName(scores, kTeamNames[0][k]);
    // The values fall by 20 from row to row: 120 for k = 0, 100 for k = 1, down to 20 for k = 5.
    scores.U32(static_cast<std::uint32_t>(20 * (6 - k)));
  }
  for (int k = 0; k < 6; ++k) {
    TeamBattleName(scores, kTeamNames[1][k]);
    scores.U8(k < 2 ? 1 : 0);
  }
  outbox_.emplace_back(client, WorldMessage{kTournamentCode, scores.TakeString()});
  return "the team battle's roster and scoreboard sent";
}

}  // namespace qel::test
