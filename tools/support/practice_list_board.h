#pragma once
// The notice board of the practice world: saying "/board" in the chat takes a player to the main
// square of the village's city (map 100), where a notice board stands; "/board" there leads back.
// The board's ranking menu asks for pages (category 36), which are answered with a ranking (code
// 38 kind 3) of the practice world's well-known names with the asking player among them; the
// generals of the city (page 15) are answered with the city's garrison (38 kind 15). The board's
// city page asks for the city's record (34/1), answered on the square with the city page (36/1).
// The function menu's generals intelligence (11/70/1) is answered with the cities whose generals
// may be seen (12/85/2), and a city asked for (11/70/2) with its garrison (12/85/3): Jinyang holds
// more generals than one page shows, one of the cities none. "/board 17" leads to the square of a
// campaign city (city 17), where the herald, a board NPC, appears (50/4): the notice board there
// shows the recruitment and battle notices.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

namespace list_board_code {
constexpr std::uint16_t kSquareMap = 100;  // city 1, its main scene
constexpr std::uint16_t kCampaignSquareMap = 1700;  // city 17, its main scene
constexpr std::int32_t kBoardX = 1080, kBoardY = 660;  // the board's foot, east of the arrival
constexpr int kRankingRows = 14;
constexpr int kPlayerRow = 4;  // the asking player's place in every ranking
// The city page: cultivation, commerce, livestock, mining, defence and casting, a farming town
// (feature 1, scale 2) with a plague (disaster 2) whose relief stands at 40%, and its mood.
constexpr std::array<int, 6> kCityAttributes = {120, 340, 56, 78, 900, 15};
constexpr char kCityFeature = 1, kCityScale = 2, kCityDisaster = 2;
constexpr int kReliefProgress = 40, kCityMood = 75;
// The garrison generals of the demo install's general table: ids from kFirstGarrisonId on, one of
// them of the hidden kind 3. The square's city and Jinyang hold all of them (two pages of the grid),
// the other cities the first kSmallGarrison; kEmptyCity none.
constexpr std::int32_t kFirstGarrisonId = 3101;
constexpr int kGarrisonCount = 35;
constexpr int kHiddenGarrison = 5;  // the 6th garrison general is of kind 3
constexpr int kSmallGarrison = 12;
constexpr std::uint8_t kSquareCity = 1, kGarrisonCity = 25, kEmptyCity = 3;
constexpr std::array<std::uint8_t, 4> kViewableCities = {25, 1, 2, kEmptyCity};
}  // namespace list_board_code

// The square's map of the demo install ("Map/square.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeListBoard_InstallFiles();
// The herald's arrival on the campaign city's square: 50/4 (NPCs appear; a key 0 ends the list).
WorldMessage PracticeListBoard_HeraldAppear();
// The city page's message (36/1): its fields after the sub-code.
std::string PracticeListBoard_CityPage();
// The garrison's general-NPC records (194 bytes each, ascending ids), appended to the demo general
// table.
Bytes PracticeListBoard_GarrisonRecords();
// A city's generals as the list board reads them: 16-bit count, records of id and flag byte.
std::string PracticeListBoard_Garrison(int city);
// The ranking the practice world answers a page with: kind 3, own rank, rows of name, value, militia.
std::string PracticeListBoard_Ranking(int page, const std::string& playerName);

class PracticeListBoard {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  using NameOf = std::function<std::string(int client)>;
  static constexpr const char* kWord = "/board";

  PracticeListBoard(Sender send, Mover move, NameOf name)
      : send_(std::move(send)), move_(std::move(move)), name_(std::move(name)) {}
  // The chat word and the list pages; a log line, empty for another message.
  std::string Receive(int client, std::uint16_t map, const std::string& message);

 private:
  Sender send_;
  Mover move_;
  NameOf name_;
};

}  // namespace qel::test
