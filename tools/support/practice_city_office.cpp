#include "support/practice_city_office.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <utility>

#include "common/byte_io.h"
#include "common/settings.h"
#include "gamebase/work_materials.h"
#include "platform/text_codec.h"
#include "support/shell_writers.h"
#include "support/demo_map.h"
#include "support/mrg_writer.h"
#include "support/practice_maps.h"
#include "support/practice_porter.h"

namespace qel::test {

namespace {

using namespace city_office;

constexpr std::int32_t kOfficeClockCode = 5, kExitStepAnswerCode = 30, kRatingCode = 34;
// The base of the rating meeting's order limit (40 + 45 orders).
constexpr char kOrderBase = 4;
constexpr std::int32_t kMilitiaCode = 12, kOwnStatusCode = 6, kFactionCode = 104, kPropertyCode = 36, kFacilityCode = 33;
// The militia's resources: fodder, herbs and of each building material.
constexpr std::uint32_t kHerbs = 100000, kMaterialStock = 20000;
// The sack "/harvest" hands over: 50 of the first crop (worth 1 each) and 25 of the tenth (worth 10).
constexpr std::uint16_t kSackFirst = 50, kSackTenth = 25;
// 捐獻完成，糧秣增加: the donation's notice, followed by the fodder it brought.
constexpr const char* kDonated = "\xAE\xBD\xC4m\xA7\xB9\xA6\xA8\xA1\x41\xC2\xB3\xAF\xB0\xBCW\xA5[";
// 老劉: the heir the leader abdicates to.
constexpr const char* kHeirName = "\xA6\xD1\xBC""B";
constexpr std::int32_t kGradeSalaries[9] = {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000};
constexpr std::uint8_t kGradeCounts[9] = {1, 1, 2, 2, 3, 3, 4, 4, 5};
// The camp's facility levels (36/8, level and completion of facilities 1..10): camp 5, treasury 3,
// granary 2, barracks 5, resources 2, dormitory 6 (the level that opens the paid rest), item store
// 2, armoury 4, material store 9, vault 1.
constexpr std::uint8_t kFacilityLevels[10] = {5, 2, 5, 2, 3, 6, 2, 4, 9, 1};
// The practice militia's officers as the member list (36/6) shows them: 老劉 the heir, 阿福, 小虎,
// 大牛, 石頭, 二狗, 春生, 秋菊, 鐵柱, 小六, 阿財, 長順, 金寶; three hold posts at the start (參軍,
// 司馬 and 軍機); 阿福 carries the granted title 護院.
const std::vector<PracticeOfficer>& StartOfficers() {
  static const std::vector<PracticeOfficer> officers{
      {kHeirName, 8, 2, 23, 12, "", 1, 5400},
      {"\xAA\xFC\xBA\xD6", 2, 3, 11, 8, "\xC5@\xB0|", 8, 3100},
      {"\xA4p\xAA\xEA", 4, 4, 32, 6, "", 7, 2900},
      {"\xA4j\xA4\xFB", 0, 5, 14, 0, "", 0, 2500},
      {"\xA5\xDB\xC0Y", 0, 5, 21, 3, "", 9, 2200},
      {"\xA4G\xAA\xAF", 0, 6, 15, 0, "", 0, 1800},
      {"\xACK\xA5\xCD", 0, 6, 12, 2, "", 10, 1750},
      {"\xAC\xEE\xB5\xE2", 0, 7, 26, 0, "", 0, 1200},
      {"\xC5K\xACW", 0, 7, 13, 1, "", 12, 900},
      {"\xA4p\xA4\xBB", 0, 8, 16, 0, "", 0, 600},
      {"\xAA\xFC\xB0]", 0, 8, 24, 0, "", 2, 450},
      {"\xAA\xF8\xB6\xB6", 0, 9, 11, 0, "", 0, 300},
      {"\xAA\xF7\xC4_", 0, 0, 22, 0, "", 0, 100},
  };
  return officers;
}

WorldMessage Message(std::int32_t code, std::string payload) { return WorldMessage{code, std::move(payload)}; }

std::string OfficeU16(std::uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string U32(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 24 & 0xFF)};
}

bool Is(const std::string& m, int category, int sub) {
  return m.size() >= 2 && static_cast<std::uint8_t>(m[0]) == category && static_cast<std::uint8_t>(m[1]) == sub;
}

// "/word N" and "/word N M": the numbers after the word.
bool Numbers(const std::string& text, const std::string& word, std::vector<int>& out) {
  if (text.compare(0, word.size(), word) != 0 || text.size() <= word.size() || text[word.size()] != ' ') return false;
  const char* p = text.data() + word.size();
  const char* end = text.data() + text.size();
  while (p < end) {
    while (p < end && *p == ' ') ++p;
    if (p == end) break;
    int v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc()) return false;
    out.push_back(v);
    p = next;
  }
  return !out.empty();
}

// The wire order of the permission values (display row -> wire byte).
int WireIndex(int row) {
  if (row == 1) return 3;
  if (row == 2) return 1;
  if (row == 14) return 2;
  if (row >= 3 && row <= 13) return row + 1;
  return row;
}

}  // namespace

std::vector<ObjDataSpec> PracticeCityOffice_ItemSpecs() {
  static constexpr const char* kOres[] = {"粗鐵礦", "銅礦", "錫礦", "鉛礦", "銀礦", "金礦",
                                          "玉石", "水晶", "瑪瑙", "黑曜石", "隕鐵"};
  static constexpr const char* kWoods[] = {"松木", "杉木", "樟木", "柏木", "楠木", "檀木",
                                           "紫檀", "烏木", "鐵木", "沉香木", "神木"};
  std::vector<ObjDataSpec> specs;
  for (std::uint16_t k = 0; k < 11; ++k) {
    specs.push_back({.id = static_cast<std::uint16_t>(25001 + k), .name = Utf8ToBig5(kOres[k]), .classByte = 39, .stackMode = 2});
    specs.push_back({.id = static_cast<std::uint16_t>(25053 + k), .name = Utf8ToBig5(kWoods[k]), .classByte = 39, .stackMode = 2});
  }
  // The pictures the upgrade's money, fodder and rations lines show.
  for (const auto& [id, name] : {std::pair<std::uint16_t, const char*>{30024, "軍資"}, {28020, "糧秣"}, {25028, "軍糧"}})
    specs.push_back({.id = id, .name = Utf8ToBig5(name), .classByte = 39, .stackMode = 2});
  return specs;
}

std::vector<std::pair<std::string, Bytes>> PracticeCityOffice_InstallFiles() {
  MrgWriter w;
  for (std::uint16_t map : {kOfficeMap, kCampMap, kBarracksMap}) {
    char entry[16];
    std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(map));
    // The office and the camp draw no ground: their floor is a map object.
    w.Add(entry, map == kBarracksMap ? DemoMap_Entry() : DemoMap_FlooredEntry());
  }
  return {{"Map/office.mrg", w.Build()}};
}

PracticeCityOffice::PracticeCityOffice(Sender send, Mover move, Purse purse, DaySetter setDay)
    : send_(std::move(send)), move_(std::move(move)), purse_(std::move(purse)), setDay_(std::move(setDay)) {
  rights_[15] = 1;
  std::copy(std::begin(kFacilityLevels), std::end(kFacilityLevels), facilityLevels_.begin());
  for (std::size_t g = 0; g < salaries_.size(); ++g) salaries_[g] = kGradeSalaries[g];
  officers_ = StartOfficers();
  // Every other officer proposed a work of the city's trades for the month.
  for (std::size_t i = 0; i < officers_.size(); ++i)
    officers_[i].proposal = i % 2 == 0 ? static_cast<std::uint8_t>(8 + i % 6) : 0;
}

void PracticeCityOffice::SendFacilityLevels(int client) {
  std::string levels(1, '\x08');
  for (std::uint8_t level : facilityLevels_) levels += std::string{static_cast<char>(level), 0};
  send_(client, Message(kPropertyCode, levels));
}

void PracticeCityOffice::Attribute(int client, std::uint8_t attribute, const std::string& value) {
  send_(client, Message(kOwnStatusCode, std::string{4, static_cast<char>(attribute)} + value));
}

void PracticeCityOffice::SendOwners(int client) {
  const auto found = members_.find(client);
  const bool legion = found != members_.end() && found->second.secondLegion;
  std::string owners(1, '\x40');
  for (int city = 1; city <= 43; ++city) {
    std::uint16_t owner = 0;
    for (std::size_t i = 0; i < std::size(PracticeMaps::kHeldCities); ++i)
      if (PracticeMaps::kHeldCities[i] == city) owner = static_cast<std::uint16_t>(i % PracticeMaps::kMilitias + 1);
    if (city == kCity && holdsCity_) owner = kMilitia;
    if (city == kSecondCity && legion) owner = kSecondMilitia;
    owners += OfficeU16(owner);
  }
  send_(client, Message(kMilitiaCode, owners));
  // The owners' names: the practice militia's own, and the legion's second militia bears it too.
  std::string names(1, '\x47');
  const std::string named = World_Named(kMilitiaName);
  if (holdsCity_) names += OfficeU16(kMilitia) + named;
  if (legion) names += OfficeU16(kSecondMilitia) + named;
  if (names.size() > 1) send_(client, Message(kMilitiaCode, names));
}

void PracticeCityOffice::SendFaction(int client) {
  const auto found = members_.find(client);
  const bool legion = found != members_.end() && found->second.secondLegion;
  send_(client, Message(kFactionCode, std::string{1, 1, static_cast<char>(kFaction), 1} + OfficeU16(kMilitia) +
                                          (legion ? OfficeU16(kSecondMilitia) : std::string())));
}

void PracticeCityOffice::SendRights(int client) {
  std::string wire(rights_.size(), '\0');
  for (int row = 0; row < static_cast<int>(rights_.size()); ++row)
    wire[static_cast<std::size_t>(WireIndex(row))] = static_cast<char>(rights_[static_cast<std::size_t>(row)]);
  send_(client, Message(kMilitiaCode, std::string{20, 1} + wire));
}

std::int32_t& PracticeCityOffice::Money(int client) {
  if (purse_)
    if (std::int32_t* held = purse_(client)) return *held;
  return members_[client].money;
}

void PracticeCityOffice::Join(int client) {
  Member& m = members_[client];
  // The leader gets money enough for the office's fees and donations, in the purse the rest uses.
  std::int32_t& money = Money(client);
  money = std::max(money, kMoney);
  Attribute(client, 27, OfficeU16(kMilitia));
  Attribute(client, 28, kMilitiaName);
  Attribute(client, 29, std::string(1, static_cast<char>(m.rank)));
  Attribute(client, 34, std::string(1, static_cast<char>(m.grade)));
  Attribute(client, 32, std::string(1, static_cast<char>(m.title)));
  Attribute(client, 9, U32(static_cast<std::uint32_t>(money)));
  Attribute(client, 6, U32(static_cast<std::uint32_t>(m.fame)) + std::string(1, '\x01'));
  Attribute(client, 44, OfficeU16(kActionPoints) + OfficeU16(kActionPoints) + std::string(1, '\x01'));
  // The camp's city, the faction the militia heads alone, the facilities, the cities' owners.
  send_(client, Message(kMilitiaCode, std::string{45, static_cast<char>(kCity)}));
  SendFaction(client);
  SendFacilityLevels(client);
  SendOwners(client);
  SendRights(client);
}

std::string PracticeCityOffice::Word(int client, std::uint16_t map, const std::string& text) {
  const auto enter = [&](std::uint16_t target, const char* name) {
    if (map == target) {
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return std::string("out of the ") + name;
    }
    move_(client, target, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    // The office's taxes, so that settling and stationing know their fees.
    send_(client, Message(kMilitiaCode, std::string{63, 7} + U32(kSettleTax)));
    send_(client, Message(kMilitiaCode, std::string{63, 8} + U32(kCampTax)));
    return std::string("into the ") + name;
  };
  if (text == "/office") return enter(kOfficeMap, "city office");
  if (text == "/muster") return enter(kCampMap, "militia camp");
  if (text == "/barracks") return enter(kBarracksMap, "barracks");
  if (text == "/militia") {
    members_[client] = Member{};
    Join(client);
    return "leader of the practice militia";
  }
  if (text == "/legion") return ToggleSecondLegion(client);
  if (text == "/harvest") {
    // A sack of crops for the granary (6/13 twice).
    send_(client, Message(kOwnStatusCode, std::string{13} + OfficeU16(porter_code::kFirstCrop) + OfficeU16(kSackFirst)));
    send_(client, Message(kOwnStatusCode, std::string{13} + OfficeU16(porter_code::kFirstCrop + 9) + OfficeU16(kSackTenth)));
    return "a sack of crops handed over";
  }
  if (text == "/hold") {
    holdsCity_ = !holdsCity_;
    SendOwners(client);
    return holdsCity_ ? "the practice militia holds Jinyang" : "the practice militia gives Jinyang up";
  }
  std::vector<int> n;
  if (Numbers(text, "/rank", n) && n[0] >= 0 && n[0] <= 16) {
    members_[client].rank = static_cast<std::uint8_t>(n[0]);
    Attribute(client, 29, std::string(1, static_cast<char>(n[0])));
    return "rank code " + std::to_string(n[0]);
  }
  if (Numbers(text, "/grade", n) && n[0] >= 0 && n[0] <= 9) {
    members_[client].grade = static_cast<std::uint8_t>(n[0]);
    Attribute(client, 34, std::string(1, static_cast<char>(n[0])));
    return "grade " + std::to_string(n[0]);
  }
  if (Numbers(text, "/day", n) && n[0] >= 1 && n[0] <= 30) {
    // The world's game clock moves to the day; without one, the office's clock message (code 5):
    // year 1, month 3, the day, the fourth double-hour, its first quarter.
    day_ = static_cast<std::uint8_t>(n[0]);
    if (setDay_) setDay_(day_);
    else send_(client, Message(kOfficeClockCode, std::string{0, 1, 3, static_cast<char>(day_), 4, 1}));
    return "day " + std::to_string(n[0]) + " of the game month";
  }
  if (Numbers(text, "/right", n) && n.size() == 2 && n[0] >= 0 && n[0] < 18 && n[1] >= 0 && n[1] <= 10) {
    rights_[static_cast<std::size_t>(n[0])] = static_cast<std::uint8_t>(n[1]);
    SendRights(client);
    return "right " + std::to_string(n[0]) + " set to " + std::to_string(n[1]);
  }
  return {};
}

bool PracticeCityOffice::TakeFromTreasury(int client, std::int64_t amount) {
  if (amount < 0 || treasury_ < amount) return false;
  treasury_ -= amount;
  send_(client, Message(kMilitiaCode, std::string(1, '\x2F') + U32(static_cast<std::uint32_t>(treasury_))));
  return true;
}

std::string PracticeCityOffice::Request(int client, const std::string& message) {
  Member& m = members_[client];
  std::int32_t& money = Money(client);
  if (Is(message, 11, 39)) {
    send_(client, Message(kMilitiaCode, std::string(1, '\x2E') + std::string(std::begin(kGradeCounts), std::end(kGradeCounts))));
    send_(client, Message(kMilitiaCode, std::string(1, '\x2F') + U32(static_cast<std::uint32_t>(treasury_))));
    return "member counts by grade and the funds";
  }
  if (Is(message, 11, 38)) {
    send_(client, Message(kMilitiaCode, std::string(1, '\x2F') + U32(static_cast<std::uint32_t>(treasury_))));
    return "militia funds";
  }
  if (Is(message, 11, 40) && message.size() >= 7) {
    // A treasury move: 1 deposit, 2 withdrawal, then the amount; the own money comes back (12/48).
    const int mode = static_cast<std::uint8_t>(message[2]);
    std::uint32_t amount = 0;
    for (int k = 3; k >= 0; --k) amount = amount << 8 | static_cast<std::uint8_t>(message[3 + static_cast<std::size_t>(k)]);
    if (mode == 1 && amount <= static_cast<std::uint32_t>(std::max(money, 0))) {
      money -= static_cast<std::int32_t>(amount);
      treasury_ += amount;
    } else if (mode == 2 && amount <= treasury_ && amount <= static_cast<std::uint32_t>(INT32_MAX - std::max(money, 0))) {
      money += static_cast<std::int32_t>(amount);
      treasury_ -= amount;
    } else {
      return "treasury move refused";
    }
    send_(client, Message(kMilitiaCode, std::string{48, static_cast<char>(mode)} + U32(static_cast<std::uint32_t>(money))));
    return mode == 1 ? "deposited into the treasury" : "taken from the treasury";
  }
  if (Is(message, 11, 11) && message.size() >= 3 && message[2] == 1) {
    SendRights(client);
    return "permission values";
  }
  if (Is(message, 11, 11) && message.size() >= 3 && message[2] == 2) {
    if (message.size() != 3 + rights_.size() || m.rank != 1) {
      send_(client, Message(kMilitiaCode, std::string{20, 3}));
      return "permission values refused";
    }
    for (int row = 0; row < static_cast<int>(rights_.size()); ++row)
      rights_[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(message[3 + static_cast<std::size_t>(WireIndex(row))]);
    send_(client, Message(kMilitiaCode, std::string(1, '\x17')));
    return "permission values kept";
  }
  if (Is(message, 11, 18)) {
    std::string salaries{19, 5};
    for (std::int32_t s : salaries_) salaries += U32(static_cast<std::uint32_t>(s));
    send_(client, Message(kMilitiaCode, salaries));
    return "grade salaries";
  }
  if (Is(message, 11, 17) && message.size() >= 2 + 4 * salaries_.size()) {
    for (std::size_t g = 0; g < salaries_.size(); ++g) {
      std::uint32_t v = 0;
      for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<std::uint8_t>(message[2 + 4 * g + static_cast<std::size_t>(k)]);
      salaries_[g] = static_cast<std::int32_t>(v);
    }
    return "grade salaries kept";
  }
  if (Is(message, 34, 6)) {
    std::string list(1, '\x06');
    for (const PracticeOfficer& o : officers_) {
      list += static_cast<char>(o.name.size()) + o.name;
      list += std::string{static_cast<char>(o.rank), static_cast<char>(o.grade), static_cast<char>(o.classCode),
                          static_cast<char>(o.title)};
      list += static_cast<char>(o.granted.size()) + o.granted;
      list += static_cast<char>(o.work) + U32(static_cast<std::uint32_t>(o.merit));
    }
    send_(client, Message(kPropertyCode, list));
    return "the member list";
  }
  // A member's work proposal for the next month (32/1 with the work 1..22) is accepted (34/3).
  if (Is(message, 32, 1) && message.size() >= 3) {
    const auto work = static_cast<std::uint8_t>(message[2]);
    if (work < 1 || work > 22) return "a work proposal refused";
    send_(client, Message(kRatingCode, std::string{3, static_cast<char>(work)}));
    return "work proposal " + std::to_string(work) + " accepted";
  }
  if (Is(message, 32, 2)) {
    if (m.rank != 1) return "rating meeting refused";
    if (meetingHeld_) {
      send_(client, Message(kRatingCode, std::string(1, '\x01')));
      return "the rating meeting was held already";
    }
    std::string meeting(1, '\x02');
    for (const PracticeOfficer& o : officers_) {
      meeting += static_cast<char>(o.name.size()) + o.name + static_cast<char>(o.grade);
      meeting += U32(static_cast<std::uint32_t>(o.merit)) + static_cast<char>(o.proposal) + OfficeU16(static_cast<std::uint32_t>(o.merit / 10));
    }
    send_(client, Message(kRatingCode, meeting));
    // The orders already given: the base of the order limit, then none.
    send_(client, Message(kRatingCode, std::string{4, kOrderBase}));
    return "the rating meeting opened";
  }
  if (Is(message, 32, 3)) {
    for (std::size_t at = 2; at + 2 <= message.size();) {
      const auto grade = static_cast<std::uint8_t>(message[at]);
      const std::size_t n = static_cast<std::uint8_t>(message[at + 1]);
      if (grade > 9 || at + 2 + n > message.size()) return "grades refused";
      const std::string name = message.substr(at + 2, n);
      for (PracticeOfficer& o : officers_)
        if (o.name == name) o.grade = grade;
      at += 2 + n;
    }
    return "the new grades";
  }
  if (Is(message, 32, 4)) {
    int given = 0;
    for (std::size_t at = 2; at + 2 <= message.size();) {
      const auto work = static_cast<std::uint8_t>(message[at]);
      const std::size_t n = static_cast<std::uint8_t>(message[at + 1]);
      if (work < 1 || work > 22 || at + 2 + n > message.size()) return "work orders refused";
      const std::string name = message.substr(at + 2, n);
      for (PracticeOfficer& o : officers_)
        if (o.name == name) o.work = work, ++given;
      at += 2 + n;
    }
    meetingHeld_ = true;
    send_(client, Message(kRatingCode, std::string(1, '\x05')));
    return "the rating meeting ended (" + std::to_string(given) + " work orders)";
  }
  // A money donation (30/1: target 1 the city's funds, 2 the treasury; u32 amount).
  if (Is(message, 30, 1) && message.size() >= 7) {
    std::uint32_t amount = 0;
    for (int k = 6; k >= 3; --k) amount = amount << 8 | static_cast<std::uint8_t>(message[static_cast<std::size_t>(k)]);
    if (amount > static_cast<std::uint32_t>(std::max(money, 0))) return "donation refused: money";
    money -= static_cast<std::int32_t>(amount);
    Attribute(client, 9, U32(static_cast<std::uint32_t>(money)));
    if (message[2] == 2) {
      treasury_ += static_cast<std::int32_t>(amount);
      send_(client, Message(kMilitiaCode, std::string(1, '\x2F') + U32(static_cast<std::uint32_t>(treasury_))));
    }
    return "donated " + std::to_string(amount) + (message[2] == 2 ? " to the treasury" : " to the city");
  }
  // A donation of gathered goods (30/2..5, then 1 the city or 2 the militia, then pairs of item id
  // and quantity): the goods leave the bag (6/14 each) and a militia's food fills its granary, ten
  // fodder a point of worth.
  if (message.size() >= 3 && static_cast<std::uint8_t>(message[0]) == 30 && message[1] >= 2 && message[1] <= 5) {
    if ((message.size() - 3) % 4 != 0) return "goods donation refused: cut short";
    std::int64_t worth = 0;
    for (std::size_t at = 3; at + 4 <= message.size(); at += 4) {
      const auto id = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[at]) | static_cast<std::uint8_t>(message[at + 1]) << 8);
      const auto n = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[at + 2]) | static_cast<std::uint8_t>(message[at + 3]) << 8);
      for (const auto& row : WorkMaterials)
        for (const TWorkMaterial& material : row)
          if (material.code == id) worth += std::int64_t{n} * material.donationValue;
      send_(client, Message(kOwnStatusCode, std::string{14} + OfficeU16(id) + OfficeU16(n)));
    }
    const bool food = message[1] == 2 && message[2] == 2;
    if (food) fodder_ += 10 * worth;
    send_(client, World_ChatNotice(10, std::string(kDonated) + std::to_string(food ? 10 * worth : 0)));
    return "goods donated, worth " + std::to_string(worth) + (food ? " (the granary fills)" : "");
  }
  // The resources list (34/5 -> 36/5): fodder, herbs and the building materials.
  if (Is(message, 34, 5) || Is(message, 34, 15)) {
    std::string list(1, message[1]);
    const auto entry = [&](std::uint16_t id, std::uint32_t amount) { list += OfficeU16(id) + U32(amount); };
    entry(1, static_cast<std::uint32_t>(fodder_));
    entry(2, kHerbs);
    for (std::uint16_t id = 25001; id <= 25011; ++id) entry(id, kMaterialStock);
    for (std::uint16_t id = 25053; id <= 25063; ++id) entry(id, kMaterialStock);
    send_(client, Message(kPropertyCode, list));
    return "the militia's resources";
  }
  // A facility raised (31/1 f): it starts and, in the practice world, is done at once.
  if (Is(message, 31, 1) && message.size() >= 3) {
    const int f = static_cast<std::uint8_t>(message[2]);
    if (f < 1 || f > static_cast<int>(facilityLevels_.size()) || facilityLevels_[static_cast<std::size_t>(f - 1)] >= 20)
      return "upgrade refused";
    ++facilityLevels_[static_cast<std::size_t>(f - 1)];
    send_(client, Message(kFacilityCode, std::string{2, static_cast<char>(f)}));
    send_(client, Message(kFacilityCode, std::string{6, static_cast<char>(f)}));
    SendFacilityLevels(client);
    return "facility " + std::to_string(f) + " raised to " + std::to_string(facilityLevels_[static_cast<std::size_t>(f - 1)]);
  }
  if (Is(message, 11, 12)) {
    // The posts as the leader sent them: [rank][name length][name] each; a post the list does not
    // name falls back to the plain officer.
    if (m.rank != 1) return "appointments refused";
    std::vector<std::pair<std::uint8_t, std::string>> posts;
    for (std::size_t at = 2; at + 2 <= message.size();) {
      const auto rank = static_cast<std::uint8_t>(message[at]);
      const std::size_t n = static_cast<std::uint8_t>(message[at + 1]);
      if (rank < 2 || rank > 16 || at + 2 + n > message.size()) return "appointments refused";
      posts.emplace_back(rank, message.substr(at + 2, n));
      at += 2 + n;
    }
    for (PracticeOfficer& o : officers_) {
      o.rank = 0;
      for (const auto& [rank, name] : posts)
        if (name == o.name) o.rank = rank;
    }
    send_(client, Message(kMilitiaCode, std::string(1, '\x31')));
    return "appointments made (" + std::to_string(posts.size()) + " posts)";
  }
  if (Is(message, 11, 16) && message.size() >= 3) {
    const std::string name = message.substr(3, static_cast<std::uint8_t>(message[2]));
    const auto it = std::find_if(officers_.begin(), officers_.end(), [&](const PracticeOfficer& o) { return o.name == name; });
    if (m.rank != 1 || it == officers_.end()) return "expulsion refused";
    officers_.erase(it);
    send_(client, Message(kMilitiaCode, std::string{22, 1, static_cast<char>(name.size())} + name));
    return "an officer expelled";
  }
  if (Is(message, 37, 3)) {
    if (money < kSettleTax + 10000) return "settling refused: money";
    money -= kSettleTax + 10000;
    Attribute(client, 9, U32(static_cast<std::uint32_t>(money)));
    return "settled in Jinyang";
  }
  if (Is(message, 11, 55)) {
    send_(client, Message(kMilitiaCode, std::string{65, 1}));
    send_(client, Message(kMilitiaCode, std::string{66, static_cast<char>(kCity)}));
    return "the camp stationed in Jinyang";
  }
  if (Is(message, 37, 8) && m.title < 60) {
    // The contribution of the next title: within each block of ten levels the step grows by 200.
    int cost = 0;
    for (int level = 0; level <= m.title; ++level) cost += 500 + 200 * (level / 10);
    if (money < cost) return "title refused: money";
    money -= cost;
    m.fame -= cost;
    ++m.title;
    Attribute(client, 32, std::string(1, static_cast<char>(m.title)));
    Attribute(client, 9, U32(static_cast<std::uint32_t>(money)));
    Attribute(client, 6, U32(static_cast<std::uint32_t>(m.fame)) + std::string(1, '\x00'));
    return "title " + std::to_string(m.title);
  }
  if (Is(message, 11, 52)) {
    std::string taxes(1, '\x3E');
    for (std::size_t n = 1; n < taxes_.size(); ++n) taxes += std::string(1, static_cast<char>(n)) + U32(static_cast<std::uint32_t>(taxes_[n]));
    send_(client, Message(kMilitiaCode, taxes));
    return "the city's taxes";
  }
  if (Is(message, 11, 61)) {
    std::string revenue{72, 0};
    for (std::size_t n = 1; n < taxes_.size(); ++n) revenue += U32(static_cast<std::uint32_t>(taxes_[n] * 37));
    send_(client, Message(kMilitiaCode, revenue));
    return "the taxes' revenue";
  }
  if (Is(message, 11, 51)) {
    if (!taxesSet_)
      for (std::size_t at = 2; at + 5 <= message.size(); at += 5) {
        const std::size_t n = static_cast<std::uint8_t>(message[at]);
        std::uint32_t v = 0;
        for (int k = 4; k >= 1; --k) v = v << 8 | static_cast<std::uint8_t>(message[at + static_cast<std::size_t>(k)]);
        if (n >= 1 && n < taxes_.size()) taxes_[n] = static_cast<std::int32_t>(v);
      }
    send_(client, Message(kMilitiaCode, std::string{61, static_cast<char>(taxesSet_ ? 2 : 1)}));
    const bool first = !taxesSet_;
    taxesSet_ = true;
    return first ? "taxes set" : "taxes already set this month";
  }
  if (Is(message, 11, 64)) {
    std::string switches(1, '\x4B');
    for (std::uint8_t v : laws_) switches += static_cast<char>(v == 0 ? 2 : v);
    send_(client, Message(kMilitiaCode, switches));
    return "the city's laws";
  }
  if (Is(message, 11, 63)) {
    for (std::size_t i = 0; 3 + 2 * i < message.size() && i < laws_.size(); ++i)
      laws_[i] = static_cast<std::uint8_t>(message[3 + 2 * i]);
    send_(client, Message(kMilitiaCode, std::string{76, static_cast<char>(lawsSet_ ? 2 : 1)}));
    const bool first = !lawsSet_;
    lawsSet_ = true;
    return first ? "laws set" : "laws already set this month";
  }
  if (Is(message, 11, 24)) {
    send_(client, Message(kMilitiaCode, std::string{32, 1, 0} + kHeirName));
    return "the heir named";
  }
  if (Is(message, 11, 25) && message.size() >= 3) {
    const std::string secret = message.substr(3, static_cast<std::uint8_t>(message[2]));
    const bool right = secret == kSecretWord;
    send_(client, Message(kMilitiaCode, std::string{30, static_cast<char>(right ? 1 : 2)}));
    return right ? "the secret word accepted" : "a wrong secret word";
  }
  if (Is(message, 11, 26) && message.size() >= 3) {
    if (message[2] != 1) return "the abdication withdrawn";
    m.rank = 0;
    Attribute(client, 29, std::string(1, '\x00'));
    return "abdicated";
  }
  if (Is(message, 11, 62) && message.size() >= 3) {
    const std::string secret = message.substr(3, static_cast<std::uint8_t>(message[2]));
    if (secret != kSecretWord) {
      send_(client, Message(kMilitiaCode, std::string{73, 2}));
      return "dissolution: a wrong secret word";
    }
    send_(client, Message(kMilitiaCode, std::string(1, '\x4A')));
    Attribute(client, 27, OfficeU16(0));
    Attribute(client, 28, "");
    Attribute(client, 29, std::string(1, '\x00'));
    members_.erase(client);
    return "the practice militia dissolved";
  }
  return {};
}

std::string PracticeCityOffice::Receive(int client, std::uint16_t map, const std::string& message) {
  if (const auto chat = World_ReadChat(message)) return chat->text.empty() || chat->text[0] != '/' ? std::string() : Word(client, map, chat->text);
  // The camp window's way out: the event step the server carries out leads back to the village,
  // and the step is confirmed so that the event ends.
  if (Is(message, 26, 1) && message.size() >= 6 &&
      (static_cast<std::uint8_t>(message[2]) | static_cast<std::uint8_t>(message[3]) << 8) == GetSettings().campExitEvent) {
    send_(client, Message(kExitStepAnswerCode, std::string(1, '\0') + message.substr(2, 3) + '\x01'));
    move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "out of the camp";
  }
  // The camp requests of the camp guard's talk (11/35: 2 entering a camp, 1 the militia's own camp;
  // then 1 the own camp's city, 2 an allied one's): the answer is the way into Jinyang's camp,
  // whose map entry ends the request.
  if (Is(message, 11, 35) && message.size() >= 4) {
    move_(client, kCampMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return std::string(message[2] == 2 ? "camp entry" : "own camp") + (message[3] == 1 ? " (own city)" : " (allied city)") +
           ": into the militia camp";
  }
  // The wanted list (the list board's page and the list picker) is read by anyone.
  if (Is(message, 11, 69) && message.size() >= 3 && message[2] == 2) {
    SendWantedList(client);
    return "the wanted list";
  }
  if (members_.count(client) == 0) return {};
  if (Is(message, 11, 69) && message.size() >= 3 && message[2] == 1) return PostWanted(client, message);
  if (std::string line = CityLord(client, message); !line.empty()) return line;
  return Request(client, message);
}

// A wanted player posted by the leader of the held city: once a run, within the militia's funds
// (the bounty is paid from them); the city's rumour names him (12/84 kinds 1 and 2).
std::string PracticeCityOffice::PostWanted(int client, const std::string& message) {
  constexpr char kWanted = 84;
  ByteReader r(std::string_view(message).substr(3));
  const std::string name = r.Str(r.U8());
  const std::uint32_t bounty = r.U32();
  std::uint8_t result = 1;
  if (members_[client].rank != 1) result = 3;
  else if (!holdsCity_) result = 4;
  else if (!wanted_.empty()) result = 5;
  else if (bounty > treasury_) result = 7;
  send_(client, Message(kMilitiaCode, std::string{kWanted, 1, static_cast<char>(result)}));
  if (result != 1) return "wanted post refused (" + std::to_string(result) + ")";
  treasury_ -= bounty;
  wanted_.emplace_back(name, bounty);
  send_(client, Message(kMilitiaCode, std::string{kWanted, 2, static_cast<char>(city_office::kCity), 0} +
                                          static_cast<char>(name.size()) + name + U32(bounty)));
  return "wanted: " + name;
}

void PracticeCityOffice::SendWantedList(int client) {
  std::string list{84, 3, static_cast<char>(wanted_.size())};
  for (const auto& [name, bounty] : wanted_)
    list += std::string{static_cast<char>(city_office::kCity), 0} + static_cast<char>(name.size()) + name + U32(bounty);
  send_(client, Message(kMilitiaCode, list));
}

// The practice militia's legion and the lord of its second city: "/legion" brings the legion's
// second militia into the faction (it holds Henei under the practice militia's name), which gives
// the leader the militia affairs' page 指定城主. Picking Henei on the world map asks for its
// candidates (104/3/1 -> 104 group 4 sub 1), and a candidate chosen with the militia's secret word
// is appointed (104/3/2 -> 104 group 4 sub 2, 1 done, 4 failed).
namespace {

constexpr char kLordAnswers = 4;
// The answers' indexes: candidates sent, this city is not the legion's (sub 1 result 2, index 3);
// appointed, appointment failed (sub 2).
constexpr char kCandidatesSent = 1, kRefused = 2, kNotSameLegion = 3, kAppointed = 1, kAppointFailed = 4;
// 阿福, the second militia's other officer (老劉 the heir is the first).
constexpr const char* kSecondLordName = "\xAA\xFC\xBA\xD6";

bool IsLordRequest(const std::string& m, int value) { return Is(m, kFactionCode, 3) && m.size() >= 4 && m[2] == value; }

}  // namespace

std::string PracticeCityOffice::ToggleSecondLegion(int client) {
  const auto found = members_.find(client);
  if (found == members_.end()) return "no legion without the practice militia (/militia first)";
  found->second.secondLegion = !found->second.secondLegion;
  SendFaction(client);
  SendOwners(client);
  return found->second.secondLegion ? "the legion's second militia joins the faction, holding Henei"
                                    : "the legion's second militia leaves the faction";
}

std::string PracticeCityOffice::CityLord(int client, const std::string& message) {
  const bool legion = members_[client].secondLegion;
  if (IsLordRequest(message, 1)) {
    const int city = static_cast<std::uint8_t>(message[3]);
    if (!legion || city != kSecondCity) {
      send_(client, {kFactionCode, std::string{kLordAnswers, 1, kRefused, kNotSameLegion}});
      return "city-lord candidates of city " + std::to_string(city) + " refused";
    }
    std::string answer{kLordAnswers, 1, kCandidatesSent, 2};
    for (const auto& [id, name] : {std::pair{kFirstLordCandidate, kHeirName}, std::pair{kSecondLordCandidate, kSecondLordName}})
      answer += U32(id) + World_Named(name);
    send_(client, {kFactionCode, answer});
    return "the city-lord candidates of Henei";
  }
  if (IsLordRequest(message, 2)) {
    // The city, the candidate's number, the secret word with its length.
    int city = 0;
    std::uint32_t candidate = 0;
    std::string word;
    try {
      ByteReader r(std::string_view(message).substr(3));
      city = r.U8();
      candidate = r.U32();
      word = r.Str(r.U8());
    } catch (const std::exception&) {
      return "a short city-lord choice";
    }
    const bool done = legion && city == kSecondCity && (candidate == kFirstLordCandidate || candidate == kSecondLordCandidate) &&
                      word == kSecretWord;
    send_(client, {kFactionCode, std::string{kLordAnswers, 2, done ? kAppointed : kAppointFailed}});
    return done ? "a lord of Henei appointed" : "the city-lord appointment failed";
  }
  return {};
}

}  // namespace qel::test
