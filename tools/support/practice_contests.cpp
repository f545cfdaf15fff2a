/*
 * Answers a practice client's contest and notice-board traffic with canned messages and returns a
 * log line for what happened. Receive is the entry point: chat text goes to Word, which opens an
 * event, while binary answers are matched by their leading bytes and either recorded, answered or
 * passed to Exchange. Replies leave through the sender given at construction, under code 103 by
 * way of Result or under codes 20 and 40 directly. The points, the quiz flag and the recorded
 * choices belong to the object and not to a client, so players served by one instance share them.
 */
#include "support/practice_contests.h"

#include <cstdlib>

#include "nation/list_board_form.h"
#include "support/practice_generals.h"
#include "support/practice_records.h"
#include "support/shell_writers.h"

namespace qel::test {

namespace {

// 103 works in both directions: it is the code of outgoing results and the first byte of the
// incoming answers about the exchange, the battle entry and the chopping event.
constexpr std::int32_t kResultCode = 103, kItemAnswerCode = 20;
constexpr std::uint8_t kNewsRequestCategory = 19, kNewsRequestSub = 23;
constexpr std::int32_t kContestsTitlesCode = 40;
constexpr std::uint8_t kExchangeGroup = 9, kBattleEntryGroup = 4, kVoteCategory = 40, kVoteSub = 4;
constexpr std::uint16_t kBattleInstance = 7;
constexpr std::uint8_t kGiftCategory = 37, kGiftSub = 22, kQuizSub = 36;
constexpr std::uint16_t kSpecialGiftId = 65400;
constexpr std::uint32_t kOnlineSeconds = 3600;

// A hex escape takes in every hex digit that follows it, so a literal is split wherever the next
// plain character is one, as in "\xA7" "f". Joining such pieces would change the bytes.
constexpr char kBattleName[] = "\xA8\xAA\xBE\xC0";  // 赤壁
constexpr char kHeroA[] = "\xC3\xF6\xA6\xD0";  // 關羽
constexpr char kHeroB[] = "\xA7" "f\xA5\xAC";  // 呂布
constexpr char kRank1[] = "\xB1i\xAD\xB8";  // 張飛
constexpr char kRank2[] = "\xBB\xAF\xB6\xB3";  // 趙雲
constexpr char kChapter1[] = "\xC5w\xAA\xEF\xA8\xD3\xA8\xEC\xB3o\xAD\xD3\xA5@\xAC\xC9\xA1" "C>>\xB3o\xA5\xBB\xAE\xD1\xA4\xB6\xB2\xD0\xB9" "C\xC0\xB8\xAA\xBA\xB0\xF2\xA5\xBB\xAA\xB1\xAAk\xA1" "C";  // 歡迎來到這個世界。>>這本書介紹遊戲的基本玩法。
constexpr char kChapter2[] = "\xA8" "C\xAD\xD3\xB0\xCF\xB6\xF4\xB3\xA3\xA6\xB3\xB8\xB9\xBDX\xA1" "A\xB9\xEF\xB7\xD3\xA5k\xA4\xE8\xAA\xBA\xBB\xA1\xA9\xFA\xA1" "C";  // 每個區塊都有號碼，對照右方的說明。
constexpr char kTitleMove[] = "\xB2\xBE\xB0\xCA";  // 移動
constexpr char kTextMove[] = "\xAB\xF6\xA6\xED\xB7\xC6\xB9\xAB\xA5\xAA\xC1\xE4\xC2I\xBF\xEF\xA6" "a\xAD\xB1\xA7Y\xA5i\xB2\xBE\xB0\xCA\xA1" "C>>\xC2I\xBF\xEF\xA7\xF8\xA5\xC1\xA5i\xBBP\xA5L\xA5\xE6\xBD\xCD\xA1" "C";  // 按住滑鼠左鍵點選地面即可移動。>>點選村民可與他交談。
constexpr char kTitleTalk[] = "\xA5\xF4\xB0\xC8";  // 任務
constexpr char kTextTalk[] = "\xC2I\xBF\xEF\xA7\xF8\xA5\xC1\xA1" "A\xBBP\xA5L\xA5\xE6\xBD\xCD\xA8\xC3\xBF\xEF\xBE\xDC\xB5\xAA\xAE\xD7\xA1" "C";  // 點選村民，與他交談並選擇答案。
constexpr char kTitleChat[] = "\xB2\xE1\xA4\xD1";  // 聊天
constexpr char kTextChat[] = "\xA5\xB4\xB6}\xB2\xE1\xA4\xD1\xB5\xF8\xB5\xA1\xBF\xE9\xA4J\xA4\xE5\xA6r\xA7Y\xA5i\xBB\xA1\xB8\xDC\xA1" "C";  // 打開聊天視窗輸入文字即可說話。
constexpr char kTitleScreen[] = "\xB5" "e\xAD\xB1\xA4\xB6\xB2\xD0";  // 畫面介紹

// Building by count keeps a zero byte, which a C string would lose.
std::string Pc8(std::uint8_t v) { return std::string(1, static_cast<char>(v)); }

// The prefix counts bytes, not characters: kHeroB is written as 4 and then its four bytes. A name
// must stay within 255 bytes, or the one-byte length no longer matches what follows.
void PcName(ByteWriter& b, const std::string& name) {
  b.U8(static_cast<std::uint8_t>(name.size()));
  for (char c : name) b.U8(static_cast<std::uint8_t>(c));
}

}  // namespace

// Shares its constant with the battle file from InstallFiles, so both give the same name.
std::string PracticeContests::BattleName() { return kBattleName; }

std::vector<std::pair<std::string, Bytes>> PracticeContests::InstallFiles() {
  // Six chapter texts, then title and text of eight topics for each chapter.
  std::vector<std::string> lines = {kChapter1, kChapter2, "", "", "", ""};
  // Topics without text still add two empty lines, which keeps each topic's position fixed. The
  // file has 6 + 6 * 8 * 2 = 102 lines; chapter 2, topic 2 has its title at index 6 + (8 + 1) * 2
  // = 24 and its text at 25.
  for (int c = 1; c <= 6; ++c)
    for (int t = 1; t <= 8; ++t) {
      std::string title, text;
      if (c == 1 && t == 1) title = kTitleMove, text = kTextMove;
      if (c == 1 && t == 2) title = kTitleTalk, text = kTextTalk;
      if (c == 1 && t == 3) title = kTitleChat, text = kTextChat;
      if (c == 2 && t == 2) title = kTitleScreen, text = kChapter2;
      lines.push_back(title);
      lines.push_back(text);
    }
  std::string file;
  for (const std::string& l : lines) file += l + "\r\n";
  return {{"dat/recruitinfo.dat", Bytes(file.begin(), file.end())},
          {"dat/cs_WarBtl.wcl", BattleFile(1, {kBattleName}, {})}};
}

void PracticeContests::Result(int client, const Bytes& payload) {
  send_(client, WorldMessage{kResultCode, std::string(payload.begin(), payload.end())});
}

std::string PracticeContests::Receive(int client, const std::string& message) {
  // A message that parses as chat ends here even when Word does not know it, so the binary
  // branches never see it.
  if (const auto chat = World_ReadChat(message)) return Word(client, chat->text);
  if (message.size() >= 3 && message[0] == static_cast<char>(kNewsRequestCategory) &&
      message[1] == static_cast<char>(kNewsRequestSub)) {
    if (message[2] == 3) return "the city information board closed";
    if (message[2] == 2 && message.size() >= 4) {
      // The cast keeps city numbers above 127 from turning negative where char is signed.
      const std::uint8_t city = static_cast<std::uint8_t>(message[3]);
      PracticeRecords_Add<int>(citiesAsked_, city);
      // Every third city has no general; the others keep the practice general, marked in even cities.
      ByteWriter b;
      b.U8(28), b.U8(2), b.U8(1);
      // The test for three comes before the one for even: city 6 gets an empty list, city 4 the
      // general with mark 1, city 5 the general with mark 0.
      if (city % 3 == 0) {
        b.U16(0);
      } else {
        b.U16(1), b.U16(PracticeGenerals::kGeneralId), b.U8(city % 2 == 0 ? 1 : 0);
      }
      const Bytes answer = b.Take();
      send_(client, WorldMessage{kItemAnswerCode, std::string(answer.begin(), answer.end())});
      return "news of city " + std::to_string(city) + " asked for";
    }
    return {};
  }
  if (message.size() >= 4 && message[0] == static_cast<char>(kResultCode) && message[1] == kExchangeGroup &&
      message[2] == 3)
    return Exchange(client, static_cast<std::uint8_t>(message[3]));
  // The side is at byte 5, hence the minimum of six bytes. Any value but 1 is logged as defending,
  // and nothing is sent back.
  if (message.size() >= 6 && message[0] == static_cast<char>(kResultCode) && message[1] == kBattleEntryGroup &&
      message[2] == 2) {
    const int side = static_cast<std::uint8_t>(message[5]);
    return std::string("the historic battle joined on the ") + (side == 1 ? "attacking" : "defending") + " side";
  }
  if (message.size() >= 3 && message[0] == static_cast<char>(kGiftCategory) && message[1] == kQuizSub &&
      message[2] == 3) {
    // Stays set for the life of the object and changes the last byte of later "/quiz" answers from
    // 1 to 2.
    quizRewarded_ = true;
    return "the promotion quiz answered right: its coins given";
  }
  if (message.size() >= 4 && message[0] == static_cast<char>(kGiftCategory) && message[1] == kGiftSub) {
    // Just the gift number is recorded; the set number from byte 2 appears in the log line alone.
    PracticeRecords_Add<int>(giftsChosen_, static_cast<std::uint8_t>(message[3]));
    return "gift " + std::to_string(static_cast<std::uint8_t>(message[3])) + " of set " +
           std::to_string(static_cast<std::uint8_t>(message[2])) + " taken";
  }
  if (message.size() >= 3 && message[0] == static_cast<char>(kVoteCategory) && message[1] == kVoteSub) {
    const std::size_t n = static_cast<std::uint8_t>(message[2]);
    // substr would quietly shorten a name that is cut off, so the length is checked first. With a
    // length byte of 4 the message needs at least 7 bytes; extra bytes are ignored.
    if (message.size() < 3 + n) return {};
    PracticeRecords_Add(votes_, message.substr(3, n));
    return "a coach vote for " + votes_.back();
  }
  // The answer to the chopping event's invitation: 103/2, byte 2, then 1 yes or 2 no.
  if (message.size() >= 4 && message[0] == static_cast<char>(kResultCode) && message[1] == 2 && message[2] == 2) {
    ByteWriter b;
    // Any value other than 1 counts as a no.
    if (message[3] != 1) {
      b.U8(2), b.U8(2), b.U8(2);
      Result(client, b.Take());
      return "the chopping event declined: it ends";
    }
    b.U8(2), b.U8(1), b.U8(1), b.U16(kJoinedScore);
    Result(client, b.Take());
    ByteWriter ranking;
    ranking.U8(9), ranking.U8(1), ranking.U8(2);
    PcName(ranking, kRank1), ranking.U16(40);
    PcName(ranking, kRank2), ranking.U16(15);
    Result(client, ranking.Take());
    return "the chopping event joined: score and ranking";
  }
  return {};
}

// Words must match exactly, apart from "/title", which may carry a number. An unknown word sends
// nothing and returns an empty string.
std::string PracticeContests::Word(int client, const std::string& word) {
  ByteWriter b;
  if (word == kContestWord) {
    b.U8(2), b.U8(2), b.U8(1);
    Result(client, b.Take());
    // The invitation is a second message after the start; the player's reply comes back through
    // Receive as 103/2/2.
    ByteWriter invite;
    invite.U8(2), invite.U8(3);
    Result(client, invite.Take());
    return "the chopping event starts and invites the player";
  }
  if (word == kBattleWord) {
    // Battle 1, outcome 15 (the attacker won), both heroes, 50 fame and 300 money.
    b.U8(5), b.U8(1), b.U8(3), b.U16(1), b.U8(15);
    PcName(b, kHeroA), b.U8(0), b.U16(0), b.U32(0);
    PcName(b, kHeroB), b.U8(0), b.U16(0), b.U32(0);
    b.U8(2), b.U32(50), b.U8(1), b.U32(300);
    Result(client, b.Take());
    ByteWriter summary;
    summary.U8(3), summary.U8(1);
    for (std::uint32_t v : {5200u, 4100u, 300u, 120u, 900u, 0u, 450u, 80u, 70u, 30u}) summary.U32(v);
    Result(client, summary.Take());
    return "a historic battle's result and the nation-war summary";
  }
  if (word == kExchangeWord) {
    b.U8(10), b.U8(3), b.U8(points_);
    Result(client, b.Take());
    return "the event exchange opens with " + std::to_string(points_) + " points";
  }
  if (word == kBattlesWord) {
    // The practice battle, both sides open.
    b.U8(5), b.U8(2), b.U8(1), b.U8(2), b.U8(0), b.U16(kBattleInstance), b.U16(1), b.U8(1), b.U8(1), b.U8(0);
    Result(client, b.Take());
    return "the historic battles are listed";
  }
  if (word == kVoteWord) {
    ByteWriter vote;
    vote.U8(5), vote.U32(kOnlineSeconds), vote.U32(0), vote.U32(0), vote.U8(1);
    const Bytes answer = vote.Take();
    send_(client, WorldMessage{kContestsTitlesCode, std::string(answer.begin(), answer.end())});
    return "the coach vote opens";
  }
  const std::string titleWord = kTitleWord;
  // The space is part of the prefix test, so "/titles" is not taken for a title request.
  if (word == titleWord || word.rfind(titleWord + " ", 0) == 0) {
    // "/title" grants the third title; "/title N" title N (1..60).
    const int title = word == titleWord ? 3 : std::atoi(word.c_str() + titleWord.size() + 1);
    if (title < 1 || title > 60) return {};
    ByteWriter grant;
    grant.U8(8), grant.U8(1), grant.U8(static_cast<std::uint8_t>(title));
    const Bytes answer = grant.Take();
    send_(client, WorldMessage{kContestsTitlesCode, std::string(answer.begin(), answer.end())});
    return "imperial title " + std::to_string(title) + " granted";
  }
  if (word == kQuizWord) {
    ByteWriter quiz;
    quiz.U8(35), quiz.U8(9), quiz.U16(0), quiz.U8(quizRewarded_ ? 2 : 1);
    const Bytes answer = quiz.Take();
    send_(client, WorldMessage{kContestsTitlesCode, std::string(answer.begin(), answer.end())});
    return "the promotion quiz opens";
  }
  if (word == kGiftWord) {
    // Gift set 1: one of the three general's gems or the special gift.
    ByteWriter offer;
    offer.U8(21), offer.U8(1);
    // The ids must all have the same type, or the braced list cannot be deduced. The player's
    // choice returns to Receive as 37/22.
    for (std::uint16_t id : {general_gem_code::kDragonGem, general_gem_code::kTortoiseGem, general_gem_code::kTroopGem,
                             kSpecialGiftId})
      offer.U16(id);
    const Bytes answer = offer.Take();
    send_(client, WorldMessage{kContestsTitlesCode, std::string(answer.begin(), answer.end())});
    return "a gift offered";
  }
  if (word == kNewsWord) {
    send_(client, WorldMessage{kItemAnswerCode, Pc8(28) + Pc8(1) + Pc8(1)});
    return "the city information board opens";
  }
  return {};
}

// Rows count from 1. A refusal answers 10/4/2 and leaves the points alone; a success answers
// 10/4/1 with the row and the new balance.
std::string PracticeContests::Exchange(int client, std::uint8_t row) {
  const auto& rows = Ti_ListBoardForm::ExchangeRows();
  ByteWriter b;
  b.U8(10), b.U8(4);
  // The range tests must come before the cost lookup, since row 0 would index outside the table. A
  // cost equal to the balance is accepted and leaves 0.
  if (row < 1 || row > rows.size() || rows[row - 1u].Cost > points_) {
    b.U8(2);
    Result(client, b.Take());
    return "an exchange refused";
  }
  // The cost check above keeps this from going below zero, so the narrowing cast does not wrap.
  points_ = static_cast<std::uint8_t>(points_ - rows[row - 1u].Cost);
  b.U8(1), b.U8(row), b.U8(points_);
  Result(client, b.Take());
  return "exchange row " + std::to_string(row) + " given, " + std::to_string(points_) + " points left";
}

}  // namespace qel::test
