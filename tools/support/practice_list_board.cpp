#include "support/practice_list_board.h"

#include <cstdio>

#include "support/demo_map.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {

using namespace list_board_code;

constexpr std::int32_t kListCode = 38;
constexpr std::int32_t kCityPageCode = 36;

// Well-known names of the practice world's rankings.
constexpr const char* kRankedNames[] = {"Aiko", "Bao", "Chen", "Dai", "Erlang", "Fang", "Gu", "Hua",
                                        "Ji", "Kang", "Lan", "Mei", "Ning"};

void Put16(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<int>(v & 0xFFFF));
  Put16(out, static_cast<int>(v >> 16));
}

// The city page's owner and governor: 演武堂 and 守城官.
constexpr char kCityOwner[] = "\xBAt\xAAZ\xB0\xF3";
constexpr char kCityGovernor[] = "\xA6u\xAB\xB0\xA9x";

}  // namespace

std::string PracticeListBoard_CityPage() {
  std::string out(1, '\x01');
  out.append(24, '\0');
  for (int v : list_board_code::kCityAttributes) Put16(out, v);
  out += std::string{list_board_code::kCityFeature, list_board_code::kCityScale, list_board_code::kCityDisaster};
  out.append(8, '\0');
  for (const std::string& s : {std::string(kCityOwner), std::string(), std::string(), std::string(kCityGovernor)}) {
    out.push_back(static_cast<char>(s.size()));
    out += s;
  }
  out.push_back(static_cast<char>(list_board_code::kReliefProgress));
  out.push_back(static_cast<char>(list_board_code::kCityMood));
  return out;
}

std::vector<std::pair<std::string, Bytes>> PracticeListBoard_InstallFiles() {
  char entry[16];
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(kSquareMap));
  const Bytes map = DemoMap_EntryWith({{"ad035.bmp", {kBoardX - 32, kBoardY - 72}}});
  return {{"Map/square.mrg", MrgWriter().Add(entry, map).Build()}};
}

std::string PracticeListBoard_Ranking(int page, const std::string& playerName) {
  std::string out(1, '\x03');
  Put16(out, kPlayerRow);
  std::size_t next = 0;
  for (int row = 1; row <= kRankingRows; ++row) {
    const std::string name = row == kPlayerRow ? playerName : kRankedNames[next++ % std::size(kRankedNames)];
    out.push_back(static_cast<char>(name.size()));
    out += name;
    Put32(out, static_cast<std::uint32_t>((kRankingRows + 1 - row) * 100 + page));
    Put16(out, row % 3 == 0 ? 0 : row);
  }
  return out;
}

std::string PracticeListBoard::Receive(int client, std::uint16_t map, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kWord) {
    if (map == kSquareMap) {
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
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != 36) return {};
  const int page = static_cast<std::uint8_t>(message[1]);
  if (page == 15) {
    std::string none(1, '\x0F');
    Put16(none, 0);
    send_(client, {kListCode, none});
    return "generals of the city asked: none";
  }
  send_(client, {kListCode, PracticeListBoard_Ranking(page, name_(client))});
  return "ranking page " + std::to_string(page) + " sent";
}

}  // namespace qel::test
