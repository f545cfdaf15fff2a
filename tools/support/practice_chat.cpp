/*
 * Plays the other side of the chat: it passes players' lines on, lets villagers answer them,
 * greets newcomers and fills the silence with chatter. Receive handles a line at once, while
 * greetings, answers and chatter depend on Step being called again and again with the current
 * time. Delayed lines wait in pending_ with their due time and a client, where a negative client
 * means everybody placed. greeted_ remembers who has had his welcome, and Leave must be called for
 * a departing client to clear both.
 */
#include "support/practice_chat.h"

#include <algorithm>
#include <array>

#include "support/practice_records.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

// Big5 texts: 歡迎來到比武場！ (the place's name as the map shows it), 需要幫忙嗎？密我就好。,
// 練習伺服器每日清晨維護。, the chatter
// (今天天氣真好。 聽說東邊有野狼出沒。 史萊姆又回來了！ 村口的告示換新了。), 對啊， (the answer
// that repeats what was said), 收到！ and 我在路上巡邏呢。.
constexpr const char kWelcome[] = "\xC5w\xAA\xEF\xA8\xD3\xA8\xEC\xA4\xF1\xAA" "Z\xB3\xF5\xA1I";
// The literal is split before "C" because a hex escape takes in every hex digit that follows;
// joined up, \xA1 and C would be read as one escape.
constexpr const char kHelpOffer[] = "\xBB\xDD\xADn\xC0\xB0\xA6\xA3\xB6\xDC\xA1H\xB1K\xA7\xDA\xB4N\xA6n\xA1" "C";
constexpr const char kMaintenance[] = "\xBDm\xB2\xDF\xA6\xF8\xAA" "A\xBE\xB9\xA8" "C\xA4\xE9\xB2M\xB1\xE1\xBA\xFB\xC5@\xA1" "C";
constexpr std::array<const char*, 4> kChatter{
    "\xA4\xB5\xA4\xD1\xA4\xD1\xAE\xF0\xAFu\xA6n\xA1" "C",
    "\xC5\xA5\xBB\xA1\xAA" "F\xC3\xE4\xA6\xB3\xB3\xA5\xAFT\xA5X\xA8S\xA1" "C",
    "\xA5v\xB5\xDC\xA9i\xA4S\xA6^\xA8\xD3\xA4" "F\xA1I",
    "\xA7\xF8\xA4" "f\xAA\xBA\xA7i\xA5\xDC\xB4\xAB\xB7s\xA4" "F\xA1" "C",
};
constexpr const char kAgree[] = "\xB9\xEF\xB0\xDA\xA1" "A";
constexpr const char kRoger[] = "\xA6\xAC\xA8\xEC\xA1I";
constexpr const char kOnPatrol[] = "\xA7\xDA\xA6" "b\xB8\xF4\xA4W\xA8\xB5\xC5\xDE\xA9O\xA1" "C";

constexpr std::uint32_t kFirstChatter = 15000;

// The chat kind a channel byte of the chat bar is heard on, 0 for none.
std::uint8_t KindOfChannel(std::uint8_t channel) {
  switch (channel) {
    case 3: return 3;    // team
    case 4: return 4;    // sworn brothers
    case 5: return 5;    // faction
    case 7: return 7;    // public
    case 8: return 8;    // city
    case 9: return 9;    // staff speaking publicly
    case 14: return 14;  // friends
    default: return 0;
  }
}

// These kinds reach every placed player. Team, sworn-brother and friend lines are only echoed to
// the speaker.
bool HeardByAll(std::uint8_t kind) { return kind == 5 || kind == 7 || kind == 8 || kind == 9; }

// The signed difference keeps the order right when the clock wraps: now = 5 and at = 0xFFFFFFF0
// differ by 21, so the line is due. It holds while the two times lie less than 2^31 apart.
bool Due(std::uint32_t now, std::uint32_t at) { return static_cast<std::int32_t>(now - at) >= 0; }

}  // namespace

void PracticeChat::ToAll(const PracticeWorld& world, const WorldMessage& m) {
  for (const auto& [client, p] : world.Players())
    if (p.placed) send_(client, m);
}

// The client must be among the world's players, as newcomer is used without a null check; Step
// ensures this by taking clients from Players(). The newcomer gets the full list, himself
// included, while the others hear only of him.
void PracticeChat::Greet(const PracticeWorld& world, int client, std::uint32_t now) {
  const PracticeWorld::Player* newcomer = world.FindPlayer(client);
  std::vector<OnlineEntry> online;
  for (const PracticeWorld::Villager& v : world.Villagers()) online.push_back({v.number, v.name});
  for (const auto& [other, p] : world.Players())
    if (p.placed) online.push_back({p.number, p.name});
  send_(client, World_OnlineList(online));
  const OnlineEntry self{newcomer->number, newcomer->name};
  for (const auto& [other, p] : world.Players())
    if (p.placed && other != client) send_(other, World_OnlineList(std::span(&self, 1)));
  Later(now + kNoticeDelay, client, World_ChatNotice(10, kMaintenance));
  // The welcome and the whisper need a villager to speak them; without one, the maintenance notice
  // is all that follows the list.
  if (world.Villagers().empty()) return;
  const PracticeWorld::Villager& first = world.Villagers().front();
  const PracticeWorld::Villager& last = world.Villagers().back();
  Later(now + kWelcomeDelay, client, World_Chat(7, first.number, newcomer->name + " " + kWelcome));
  Later(now + kWhisperDelay, client, World_PrivateChat(last.number, newcomer->number, kHelpOffer));
}

// Forgetting the greeting lets the same client number be welcomed anew. Pending lines meant for
// everybody carry a negative client and so stay.
void PracticeChat::Leave(int client) {
  greeted_.erase(client);
  std::erase_if(pending_, [client](const Pending& p) { return p.client == client; });
}

std::string PracticeChat::Receive(const PracticeWorld& world, int client, const std::string& message, std::uint32_t now) {
  const auto chat = World_ReadChat(message);
  const PracticeWorld::Player* speaker = world.FindPlayer(client);
  if (!chat || !speaker) return {};
  // Recorded before the channel is looked at, so lines on channels that get no answer are kept
  // too.
  PracticeRecords_Add(heard_, message);
  const std::vector<PracticeWorld::Villager>& villagers = world.Villagers();
  // Gives the client of a placed player by his number, or -1, which callers must test for before
  // sending.
  const auto clientOf = [&](std::uint32_t number) {
    for (const auto& [other, p] : world.Players())
      if (p.placed && p.number == number) return other;
    return -1;
  };
  if (chat->channel == 1) {
    const WorldMessage line = World_PrivateChat(speaker->number, chat->receiver, chat->text);
    send_(client, line);
    // The speaker already has his echo, so a private line to himself is not sent twice. A player
    // is looked for before the villagers.
    if (const int other = clientOf(chat->receiver); other >= 0 && other != client) {
      send_(other, line);
      return "private line to player " + std::to_string(chat->receiver);
    }
    const auto v = std::find_if(villagers.begin(), villagers.end(),
                                [&](const PracticeWorld::Villager& x) { return x.number == chat->receiver; });
    if (v == villagers.end()) return "private line to " + std::to_string(chat->receiver) + ": nobody there";
    Later(now + kAnswerDelay, client, World_PrivateChat(v->number, speaker->number, kOnPatrol));
    return "private line to villager " + std::to_string(v->number) + ": answer follows";
  }
  if (chat->channel == 2) {
    const WorldMessage line = World_Chat(2, speaker->number, chat->text);
    send_(client, line);
    for (std::uint32_t n : chat->receivers)
      if (const int other = clientOf(n); other >= 0 && other != client) send_(other, line);
    // A villager who hears it answers the speaker in kind.
    for (const PracticeWorld::Villager& v : villagers) {
      // Only the first villager found among the receivers answers, and only the speaker hears it.
      if (std::find(chat->receivers.begin(), chat->receivers.end(), v.number) == chat->receivers.end()) continue;
      Later(now + kAnswerDelay, client, World_Chat(2, v.number, kAgree + chat->text));
      break;
    }
    return "nearby speech to " + std::to_string(chat->receivers.size()) + " receivers";
  }
  if (chat->channel == 16) {
    send_(client, World_StaffLine(1, chat->text));
    return "staff channel line";
  }
  const std::uint8_t kind = KindOfChannel(chat->channel);
  if (kind == 0) return {};
  const WorldMessage line = World_Chat(kind, speaker->number, chat->text);
  if (HeardByAll(kind)) ToAll(world, line);
  else send_(client, line);
  if (!villagers.empty()) {
    // Villagers take turns: with three of them, a counter of 4 picks index 1, and the next line
    // picks index 2.
    const PracticeWorld::Villager& v = villagers[static_cast<std::size_t>(answerer_++ % static_cast<int>(villagers.size()))];
    const std::string answer = HeardByAll(kind) ? kAgree + chat->text : std::string(kRoger);
    // An answer to staff speech (9) comes on the public kind (7), since it is a villager who
    // speaks.
    const std::uint8_t answerKind = kind == 9 ? 7 : kind;
    Later(now + kAnswerDelay, HeardByAll(kind) ? -1 : client, World_Chat(answerKind, v.number, answer));
  }
  return "chat line on channel " + std::to_string(chat->channel) + ": echoed, a villager answers";
}

void PracticeChat::Step(const PracticeWorld& world, std::uint32_t now) {
  // The first call only sets the base time, so the first chatter is counted from the time passed
  // in then.
  if (!started_) {
    started_ = true;
    nextChatter_ = now + kFirstChatter;
  }
  for (const auto& [client, p] : world.Players()) {
    if (!p.placed || greeted_.count(client)) continue;
    greeted_.insert(client);
    Greet(world, client, now);
  }
  // Due lines are moved out of pending_ before any is sent, so no iterator into it is open during
  // the sends. They keep their order in the list, not that of their due times.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (Due(now, it->at)) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pending& p : due) {
    if (p.client < 0) ToAll(world, p.message);
    else if (const PracticeWorld::Player* q = world.FindPlayer(p.client); q && q->placed) send_(p.client, p.message);
  }
  // With nobody greeted the chatter time is left as it stands. If it has passed meanwhile, the
  // first line comes in the same step as the next greeting.
  if (greeted_.empty()) return;
  if (Due(now, nextChatter_) && !world.Villagers().empty()) {
    const auto& villagers = world.Villagers();
    const PracticeWorld::Villager& v = villagers[static_cast<std::size_t>(chatterLine_) % villagers.size()];
    ToAll(world, World_Chat(7, v.number, kChatter[static_cast<std::size_t>(chatterLine_) % kChatter.size()]));
    ++chatterLine_;
    // Counted from now rather than from the missed time, so a long pause brings one line, not a
    // burst.
    nextChatter_ = now + kChatterPeriod;
  }
}

}  // namespace qel::test
