#pragma once
// The pets of the practice world: every player has a grown, armoured pony (key 128) that follows
// on the ranch (map 4515), a map that allows pets, where everybody sees it come out with its name
// (35/15, 35/38); "/ranch" goes there and "/village" back. The
// world answers feeding, playing, renaming, the attribute points, abandoning and boarding
// (category 33 -> code 35), mounting and getting off the pony (23/1, 23/2 -> 25/2, 25/3);
// "/stable" lists ponies for sale, "/away" sends the pony away and "/call" brings it back; "/breed"
// opens the ranch's betting game (35/35), whose bets (33/19) the runners answer (35/36). Also
// the writers of the two pet tables, which the tests and the demo install share.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

namespace pet_code {
constexpr std::int32_t kPets = 35;
constexpr std::int32_t kRide = 25;
constexpr std::uint8_t kPetRequest = 33;
constexpr std::uint8_t kRideRequest = 23;
constexpr std::int32_t kPetTrade = 28;
constexpr std::uint8_t kPetTradeRequest = 27;
}  // namespace pet_code

// One pet record with the fields the tests and the world set.
struct PetRecordSpec {
  std::uint16_t key = 0;
  std::string nickname;
  std::uint16_t age = 0;
  std::uint8_t stageSex = 0;
  std::uint8_t excellence = 0;
  std::uint32_t growth = 0;
  std::array<std::uint8_t, 8> abilities{};  // learning, burst, running, endurance, then their maxima
  std::uint16_t life = 0;
  std::uint8_t stamina = 0, staminaMax = 0, satiety = 0, intimacy = 0, fatigue = 0, mood = 0, points = 0,
               condition = 0;
  std::uint8_t extra1 = 0, extra2 = 0, extra3 = 0, extra5 = 0;
  std::uint16_t extra4 = 0;
};
// The 52 bytes of the data file, and the message form (the nickname with its length byte).
std::string PetRecordFileBytes(const PetRecordSpec& pet);
std::string PetRecordWireBytes(const PetRecordSpec& pet);

// The table files: record i of the list is entry i + 1; the rest of the 250 entries are empty.
struct PetInfoSpec {
  std::uint16_t key = 0;
  std::string name, description;
};
Bytes PetDataFile(const std::vector<PetRecordSpec>& records);
Bytes PetInfoFile(const std::vector<PetInfoSpec>& entries);

// The practice world's breeds and their starting records (entry 1 is the pony every player gets).
std::vector<PetInfoSpec> PracticePets_Breeds();
std::vector<PetRecordSpec> PracticePets_Records();
// "dat/Pets.Pdat", "dat/pets.PInfo", the ranch map "Map/ranch.mrg" and the workshop's
// "Map/workshop.mrg".
std::vector<std::pair<std::string, Bytes>> PracticePets_InstallFiles();

WorldMessage World_OwnPet(const PetRecordSpec& pet);                                  // 35/3
WorldMessage World_PetComesOut(std::uint32_t number, std::uint16_t key, std::uint8_t stage);  // 35/15
WorldMessage World_PetPutAway(std::uint32_t number, std::uint8_t speed);              // 35/14
WorldMessage World_PetName(std::uint32_t number, const std::string& name);             // 35/38
WorldMessage World_PetRides(std::uint32_t number, std::uint16_t key, std::uint8_t speed);     // 25/2
WorldMessage World_PetDismounts(std::uint32_t number, std::uint8_t speed);            // 25/3

class PracticePets {
 public:
  static constexpr std::uint16_t kRanchMap = 4515;
  static constexpr std::uint16_t kPonyKey = 128;
  static constexpr std::uint8_t kRideSpeed = 14, kFootSpeed = 8;
  static constexpr const char* kRanchWord = "/ranch";
  static constexpr const char* kVillageWord = "/village";
  static constexpr const char* kStableWord = "/stable";
  static constexpr const char* kAwayWord = "/away";
  static constexpr const char* kCallWord = "/call";
  static constexpr const char* kBreedWord = "/breed";
  // The trader buys the player's pony ("/sellpony", or the pet trade's pick of the trader) for
  // kTraderPays, or sells him one ("/buypony") for an offer of at least kPonyPrice.
  static constexpr const char* kSellPonyWord = "/sellpony";
  static constexpr const char* kBuyPonyWord = "/buypony";
  static constexpr std::int32_t kTraderPays = 200;
  static constexpr std::int32_t kPonyPrice = 150;
  // "/rest" seats the player for a rest in the village city's workshop (its sub-scene 70), where
  // the rent is paid (9/22) and the rest begins at once (9/17): while he rests the pet trade is
  // refused; a step ends the rest, "/rest" there leads back to the village.
  static constexpr const char* kRestWord = "/rest";
  static constexpr std::uint16_t kWorkshopMap = 170;

  explicit PracticePets(PracticeWorld& world) : world_(world) {}
  static PetRecordSpec DemoPony();

  // The player's map was loaded (first: the pony's record goes out); on the ranch the pony comes out.
  void Placed(int client, std::uint16_t map, bool first);
  void Leave(int client) { owners_.erase(client); }
  // A pet or riding request or a pet chat word; the log line, empty for a message that is not one.
  std::string Receive(int client, const std::string& message);

  const PetRecordSpec* Pet(int client) const;
  bool Riding(int client) const;
  // The pony takes its owner up where he stands (the mounted warrior's drill, practice_warrior.h);
  // false when he has no pony. Getting off again (23/2) is answered as on the ranch.
  bool TakeUp(int client);

 private:
  struct Owner {
    PetRecordSpec pet;
    bool hasPet = true;
    bool riding = false;
    std::uint16_t power = 30, fetal = 40, points = 100;
    // The pony trade with the trader: 0 none, 1 the player sells, 2 the player buys; the money
    // offered for the trader's pony.
    int ponyTrade = 0;
    std::int32_t offered = 0;
  };
  std::string Request(int client, Owner& o, const std::string& message);
  std::string Chat(int client, Owner& o, const std::string& word);
  std::string PonyTradeChat(int client, Owner& o, const std::string& word);
  std::string PonyTrade(int client, Owner& o, const std::string& message);
  void ComeOut(int client, const Owner& o);

  PracticeWorld& world_;
  std::map<int, Owner> owners_;
};

}  // namespace qel::test
