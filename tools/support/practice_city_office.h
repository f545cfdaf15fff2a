#pragma once
// The city office, the militia camp and the barracks of the practice world, in Jinyang: "/office"
// leads into the city office (sub-scene 1), "/muster" into the camp of the practice militia
// (sub-scene 33) and "/barracks" into the city's barracks (sub-scene 65); the same word there leads
// back to the village. "/militia" makes the player the practice militia's leader (the militia
// holds no city, its camp stands in Jinyang, it heads a faction of its own). "/rank N" and
// "/grade N" give the player another militia rank code (0..16) or grade (0..9), "/right R V" sets
// the militia's permission row R (0..17) to V, and "/hold" lets the militia take Jinyang or give
// it up again; "/legion" brings the legion's second militia (the same name, holding Henei) into
// the faction, so that the leader may appoint a lord for its city. "/day N" sets the game clock to day N (1..30) of the month, so that the rating
// meeting (days 1..6) and the work proposals (from day 11) can be reached. The camp window's leave
// button leads back to the village.
//
// The world answers the function menu as the server would and keeps what was set for the run: the
// grade management's permission values, salaries, member counts and funds (11/39, 11/38, 11/11,
// 11/18, 11/17), settling and stationing, the imperial titles, the city's taxes and laws (once a
// month), the member list of thirteen officers (34/6) with the posts the appointments give them
// (11/12) and their expulsion (11/16), the monthly rating meeting (32/2 opens it, 32/3 and 32/4
// end it with the new grades and the work orders, once a month), and the abdication with the
// militia's secret word. It also takes money
// donations for the city or the treasury (30/1), lists the militia's resources (34/5 -> 36/5) and
// raises a facility at once when asked (31/1 -> 33/2, 33/6 and the levels 36/8); the tax law is
// listed (11/52 -> 12/62), set (11/51, once a month) and its revenue told (11/61 -> 12/72).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

namespace city_office {
// The practice militia 演武堂, which "/militia" makes the player lead.
constexpr std::uint16_t kMilitia = 4;
constexpr const char* kMilitiaName = "\xBAt\xAAZ\xB0\xF3";
constexpr std::uint8_t kCity = 25;  // Jinyang
constexpr std::uint16_t kOfficeMap = 2501, kCampMap = 2533, kBarracksMap = 2565;
constexpr std::uint8_t kFaction = 5;
constexpr std::uint16_t kActionPoints = 300;
constexpr std::int32_t kMoney = 200000, kFame = 60000;
constexpr std::uint8_t kTitle = 10;
constexpr std::int32_t kFunds = 500000;
// The settle tax and the camp tax of Jinyang (tax numbers 7 and 8).
constexpr std::int32_t kSettleTax = 2000, kCampTax = 5000;
// The practice militia's secret word, which the abdication and the dissolution ask for.
constexpr const char* kSecretWord = "qel";
// The second militia of the practice militia's legion ("/legion"): it bears the same name, holds
// Henei and joins the faction behind the practice militia; its two officers are the candidates
// for lord of its city.
constexpr std::uint16_t kSecondMilitia = 8;
constexpr std::uint8_t kSecondCity = 24;  // Henei
constexpr std::uint32_t kFirstLordCandidate = 91001, kSecondLordCandidate = 91002;
}  // namespace city_office

// The office, camp and barracks maps of the demo install ("Map/office.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeCityOffice_InstallFiles();

struct ObjDataSpec;
// The building materials the militia's resources list holds (the ores 25001 to 25011 and the
// woods 25053 to 25063), which the facility upgrade names and draws, and the pictures of its money,
// fodder and rations.
std::vector<ObjDataSpec> PracticeCityOffice_ItemSpecs();

struct PracticeOfficer {
  std::string name;
  std::uint8_t rank = 0, grade = 0, classCode = 0, title = 0;
  std::string granted;
  std::uint8_t work = 0;
  std::int32_t merit = 0;
  std::uint8_t proposal = 0;  // the work the officer proposed for the month
};

class PracticeCityOffice {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  // The player's one purse, the money the trade, the dice and the shops take from; null for none.
  using Purse = std::function<std::int32_t*(int client)>;

  // Sets the day of the world's game clock, which tells the players; null for the office's own
  // clock message to the player who said "/day".
  using DaySetter = std::function<void(std::uint8_t day)>;

  PracticeCityOffice(Sender send, Mover move, Purse purse = {}, DaySetter setDay = {});
  // The chat words and the function menu's requests; a log line, empty for a message of another kind.
  std::string Receive(int client, std::uint16_t map, const std::string& message);
  void Leave(int client) { members_.erase(client); }

  std::int64_t Treasury() const { return treasury_; }
  // Takes an amount from the militia's treasury, as a declaration's deposit, and tells the player
  // the funds left (12/47); false, and nothing taken, when the treasury holds less.
  bool TakeFromTreasury(int client, std::int64_t amount);
  // The officers of the member list, with the posts the last appointments gave them.
  const std::vector<PracticeOfficer>& Officers() const { return officers_; }
  // The officer of a name, null when the list has none.
  PracticeOfficer* FindOfficer(const std::string& name) {
    for (PracticeOfficer& o : officers_)
      if (o.name == name) return &o;
    return nullptr;
  }
  // The permission values in display order, as the world keeps them.
  const std::array<std::uint8_t, 18>& Rights() const { return rights_; }
  bool HoldsCity() const { return holdsCity_; }
  // The players the held city has posted as wanted this run, with their bounties.
  const std::vector<std::pair<std::string, std::uint32_t>>& Wanted() const { return wanted_; }
  // Whether the player leads the practice militia ("/militia").
  bool IsMember(int client) const { return members_.count(client) != 0; }

 private:
  struct Member {
    std::uint8_t rank = 1, grade = 0, title = city_office::kTitle;
    std::int32_t money = city_office::kMoney;  // used only when the world gives no purse
    std::int32_t fame = city_office::kFame;
    bool secondLegion = false;  // "/legion": the legion's second militia is in the faction
  };
  std::string Word(int client, std::uint16_t map, const std::string& text);
  std::string Request(int client, const std::string& message);
  void Join(int client);
  // The money the player holds: the world's purse, the member's own without one.
  std::int32_t& Money(int client);
  void SendRights(int client);
  void SendOwners(int client);
  void Attribute(int client, std::uint8_t attribute, const std::string& value);
  void SendFacilityLevels(int client);
  std::string PostWanted(int client, const std::string& message);
  void SendWantedList(int client);
  // The faction of the practice militia, with the legion's second militia after "/legion".
  void SendFaction(int client);
  // "/legion": the legion's second militia joins the faction or leaves it.
  std::string ToggleSecondLegion(int client);
  // The city-lord requests (104/3/1 and 104/3/2); empty for another message.
  std::string CityLord(int client, const std::string& message);
  Sender send_;
  Mover move_;
  Purse purse_;
  DaySetter setDay_;
  std::map<int, Member> members_;
  std::array<std::uint8_t, 18> rights_{};
  std::array<std::int32_t, 9> salaries_{};
  bool holdsCity_ = false;
  bool taxesSet_ = false, lawsSet_ = false;
  std::array<std::uint8_t, 11> laws_{};
  std::uint8_t day_ = 0;  // the game day "/day" set; 0 before
  std::vector<PracticeOfficer> officers_;
  bool meetingHeld_ = false;  // this month's rating meeting ended
  std::int64_t treasury_ = city_office::kFunds;
  std::int64_t fodder_ = 5000000;  // the camp's fodder, which food donations raise
  std::vector<std::pair<std::string, std::uint32_t>> wanted_;
  std::array<std::uint8_t, 10> facilityLevels_{};
  // The city's taxes by number 1..21 (7 and 8 the settle and camp taxes).
  std::array<std::int32_t, 22> taxes_{0, 10, 5, 20, 3, 8, 5, city_office::kSettleTax, city_office::kCampTax, 0, 12, 12, 15,
                                      15, 20, 5, 10, 0, 0, 15, 30, 6};
};

}  // namespace qel::test
