/*
 * Answers a player's chat word and byte requests for the notice board, and builds the map file and
 * general records those answers rely on. Receive is the way in: it tests the chat words first,
 * then the leading bytes of the message, lets a free function build the body and hands it to the
 * send_ callback. It stores nothing about players, so the map number passed in decides whether a
 * chat word leads onto a square or back. Garrison lists and garrison records count up from the
 * same first id, which is what ties a listed general to its record.
 */
#include "support/practice_list_board.h"

#include <cstdio>

#include "support/demo_map.h"
#include "support/event_writers.h"
#include "support/mrg_writer.h"
#include "support/shell_writers.h"

namespace qel::test {

namespace {

using namespace list_board_code;

// The three codes number outgoing messages; the category and sub bytes are compared with the start
// of incoming ones. A request of category 36 is thus answered with code 38, while code 36 is the
// city page's answer.
constexpr std::int32_t kListCode = 38;
constexpr std::int32_t kCityPageCode = 36;
constexpr std::int32_t kMilitiaAnswerCode = 12;
constexpr std::uint8_t kMilitiaCategory = 11, kGeneralsIntelSub = 70, kGeneralsIntelAnswer = 85;

// The garrison's names.
constexpr const char* kGarrisonNames[kGarrisonCount] = {
"\xB1i\xBF\xF1",  // 張遼,
"\xAE}\xAE\xCC",  // 徐晃,
"\xB1i\xAD\xA8",  // 張郃,
"\xA4_\xB8T",  // 于禁,
"\xBC\xD6\xB6i",  // 樂進,
"\xA8\xE5\xAD\xB3",  // 典韋,
"\xB3\x5C\xBBu",  // 許褚,
"\xAEL\xABJ\xB1\xAC",  // 夏侯惇,
"\xAEL\xABJ\xB2W",  // 夏侯淵,
"\xB1\xE4\xA4\xAF",  // 曹仁,
"\xB1\xE4\xACx",  // 曹洪,
"\xA7\xF5\xA8\xE5",  // 李典,
"\xC3" "e\xBCw",  // 龐德,
"\xA4\xE5\xB8u",  // 文聘,
"\xBBN\xC5Q",  // 臧霸,
"\xA5\xCC\xB9\xE7",  // 甘寧,
"\xAD\xE2\xB2\xCE",  // 凌統,
"\xA9P\xAE\xF5",  // 周泰,
"\xBD\xB1\xB4\xDC",  // 蔣欽,
"\xB3\xAF\xAAZ",  // 陳武,
"\xAE}\xB2\xB1",  // 徐盛,
"\xA4" "B\xA9^",  // 丁奉,
"\xA6\xB6\xB5M",  // 朱然,
"\xBC\xEF\xBC\xFD",  // 潘璋,
"\xA7" "f\xBBX",  // 呂蒙,
"\xB3\xB0\xBB\xB9",  // 陸遜,
"\xBE|\xB5\xC2",  // 魯肅,
"\xA4\xD3\xA5v\xB7O",  // 太史慈,
"\xB5{\xB4\xB6",  // 程普,
"\xB6\xC0\xBB\x5C",  // 黃蓋,
"\xAF\xAA\xADZ",  // 祖茂,
"\xC3\xF6\xA5\xAD",  // 關平,
"\xA9P\xAD\xDC",  // 周倉,
"\xB9\xF9\xA4\xC6",  // 廖化,
"\xB0\xA8\xA9\xA7",  // 馬岱
};

// Well-known names of the practice world's rankings.
constexpr const char* kRankedNames[] = {"Aiko", "Bao", "Chen", "Dai", "Erlang", "Fang", "Gu", "Hua",
                                        "Ji", "Kang", "Lan", "Mei", "Ning"};

// Appends the low byte first, so 340 (0x154) becomes 54 01. Bits above the sixteenth are dropped.
void Put16(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Low half first, to match Put16: 1403 becomes 7B 05 00 00.
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<int>(v & 0xFFFF));
  Put16(out, static_cast<int>(v >> 16));
}

// The city page's owner and governor: 演武堂 and 守城官.
constexpr char kCityOwner[] = "\xBAt\xAAZ\xB0\xF3";
constexpr char kCityGovernor[] = "\xA6u\xAB\xB0\xA9x";

}  // namespace

// The fields have no tags, so their order and widths are the format: a reader finds the attributes
// only by passing exactly 1 + 24 bytes, and a changed width shifts everything after it.
std::string PracticeListBoard_CityPage() {
  std::string out(1, '\x01');
  out.append(24, '\0');
  for (int v : list_board_code::kCityAttributes) Put16(out, v);
  out += std::string{list_board_code::kCityFeature, list_board_code::kCityScale, list_board_code::kCityDisaster};
  out.append(8, '\0');
  for (const std::string& s : {std::string(kCityOwner), std::string(), std::string(), std::string(kCityGovernor)}) {
    // Each name carries a one-byte length, so none may exceed 255 bytes; an empty one still takes
    // its length byte.
    out.push_back(static_cast<char>(s.size()));
    out += s;
  }
  out.push_back(static_cast<char>(list_board_code::kReliefProgress));
  out.push_back(static_cast<char>(list_board_code::kCityMood));
  return out;
}

// Both squares share one map under two entry names, the map numbers padded to five digits: "00100"
// and "01700". The board's picture is placed at (1048, 588), which puts its foot at kBoardX,
// kBoardY.
std::vector<std::pair<std::string, Bytes>> PracticeListBoard_InstallFiles() {
  char entry[16];
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(kSquareMap));
  char campaignEntry[16];
  std::snprintf(campaignEntry, sizeof campaignEntry, "%.5d", static_cast<int>(kCampaignSquareMap));
  const Bytes map = DemoMap_EntryWith({{"ad035.bmp", {kBoardX - 32, kBoardY - 72}}});
  return {{"Map/square.mrg", MrgWriter().Add(entry, map).Add(campaignEntry, map).Build()}};
}

// Ids rise with i, which keeps the records in the ascending order the table needs. The fixed
// offsets written below rely on the record layout of GeneralNpcRecord.
Bytes PracticeListBoard_GarrisonRecords() {
  Bytes out;
  for (int i = 0; i < kGarrisonCount; ++i) {
    Bytes record = GeneralNpcRecord(kFirstGarrisonId + i, kGarrisonNames[i], static_cast<std::uint8_t>(20 + i));
    record[110] = i == kHiddenGarrison ? 3 : 1;                // kind
    record[115] = static_cast<std::uint8_t>((i * 37) % 100);   // class value: the grid groups by it
    // 37 and 100 share no factor, so the 35 generals get 35 different values: 0, 37, 74, 11 and so
    // on. Id order and group order therefore differ.
    out.insert(out.end(), record.begin(), record.end());
  }
  return out;
}

// Cities 1 and 25 list all 35 generals, city 3 none, and every other number, known or not, the
// first 12. An empty city still sends its count of 0. Receive puts this same body behind two
// different headers, so a change of layout affects both answers.
std::string PracticeListBoard_Garrison(int city) {
  const int count = city == kGarrisonCity || city == kSquareCity ? kGarrisonCount : city == kEmptyCity ? 0 : kSmallGarrison;
  std::string out;
  Put16(out, count);
  for (int i = 0; i < count; ++i) {
    Put16(out, kFirstGarrisonId + i);
    // Marks i = 2, 9, 16, 23 and 30, that is ids 3103, 3110 and so on; the short list of 12 has
    // the first two.
    out.push_back(static_cast<char>(i % 7 == 2 ? 1 : 0));  // a few drawn in dark red
  }
  return out;
}

// The player's name must fit in 255 bytes, as its length goes out in one byte.
std::string PracticeListBoard_Ranking(int page, const std::string& playerName) {
  std::string out(1, '\x03');
  Put16(out, kPlayerRow);
  std::size_t next = 0;
  for (int row = 1; row <= kRankingRows; ++row) {
    // The index moves on only in rows that are not the player's, so row 3 is Chen, row 4 the
    // player and row 5 Dai. Thirteen names fill the other thirteen rows without a repeat; the
    // modulo keeps the index in range if rows are added.
    const std::string name = row == kPlayerRow ? playerName : kRankedNames[next++ % std::size(kRankedNames)];
    out.push_back(static_cast<char>(name.size()));
    out += name;
    // Values fall by 100 per row, and the page number is added so that pages can be told apart:
    // page 3 runs from 1403 down to 103.
    Put32(out, static_cast<std::uint32_t>((kRankingRows + 1 - row) * 100 + page));
    Put16(out, row % 3 == 0 ? 0 : row);
  }
  return out;
}

// Receive moves the player but does not send this message. The herald stands at (990, 650), to the
// left of the board.
WorldMessage PracticeListBoard_HeraldAppear() {
  std::string body(1, '\x04');
  Put16(body, kDemoHeraldNpc);
  Put16(body, static_cast<std::uint16_t>(kBoardX - 90));
  Put16(body, static_cast<std::uint16_t>(kBoardY - 10));
  Put16(body, 0);  // a standing NPC of the tables
  Put16(body, 0);  // the end of the list
  return {50, body};
}

// The chat text must match exactly. The returned line is for the log, and an empty one tells the
// caller that the message was not taken here.
std::string PracticeListBoard::Receive(int client, std::uint16_t map, const std::string& message) {
  const auto chat = World_ReadChat(message);
  if (chat && chat->text == std::string(kWord) + " 17") {
    // Only the campaign square leads back; from the ordinary square this word goes on to map 1700.
    if (map == kCampaignSquareMap) {
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "out of the campaign city's square";
    }
    move_(client, kCampaignSquareMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "onto the campaign city's square with the herald";
  }
  if (chat && chat->text == kWord) {
    // The plain word leaves either square, so a player brought in by "/board 17" can also return
    // with it.
    if (map == kSquareMap || map == kCampaignSquareMap) {
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "out of the square";
    }
    move_(client, kSquareMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "onto the square with the notice board";
  }
  // The notice board's city page asks for the city's record (category 34, page 1).
  if (map == kSquareMap && message.size() >= 2 && static_cast<std::uint8_t>(message[0]) == 34 && message[1] == 1) {
    send_(client, {kCityPageCode, PracticeListBoard_CityPage()});
    return "the city page sent";
  }
  // The function menu's generals intelligence: the cities to look at, then a city's garrison.
  if (message.size() >= 4 && static_cast<std::uint8_t>(message[0]) == kMilitiaCategory &&
      static_cast<std::uint8_t>(message[1]) == kGeneralsIntelSub) {
    const int kind = static_cast<std::uint8_t>(message[2]);
    // The length test above asks for four bytes even here, though only a garrison request reads
    // the fourth. Any kind other than 1 is taken as a garrison request.
    if (kind == 1) {
      // The flag byte (not 0: there are cities to look at), then the cities.
      std::string cities{static_cast<char>(kGeneralsIntelAnswer), '\x02', '\x01'};
      for (std::uint8_t c : kViewableCities) cities.push_back(static_cast<char>(c));
      send_(client, {kMilitiaAnswerCode, cities});
      return "generals intelligence: the cities sent";
    }
    const int city = static_cast<std::uint8_t>(message[3]);
    send_(client, {kMilitiaAnswerCode, std::string{static_cast<char>(kGeneralsIntelAnswer), '\x03'} +
                                           PracticeListBoard_Garrison(city)});
    return "generals of city " + std::to_string(city) + " sent";
  }
  // This 36 is a request category, not kCityPageCode. The size test comes first so that both
  // header bytes can be read.
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != 36) return {};
  const int page = static_cast<std::uint8_t>(message[1]);
  if (page == 15) {
    send_(client, {kListCode, std::string(1, '\x0F') + PracticeListBoard_Garrison(kSquareCity)});
    return "generals of the city sent";
  }
  // Every page other than 15 gets a ranking, on any map. The name is looked up anew for each
  // request.
  send_(client, {kListCode, PracticeListBoard_Ranking(page, name_(client))});
  return "ranking page " + std::to_string(page) + " sent";
}

}  // namespace qel::test
