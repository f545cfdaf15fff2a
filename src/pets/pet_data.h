#pragma once
// The pets: the two read-only tables of the install folder (the description of every pet key and
// the starting record of every entry), the 52-byte pet record shared by the data file, the
// server's pet messages and memory, the own pet, and the words and limits shown from a record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

// One entry of dat\pets.PInfo (270 bytes).
struct TPetInfoRec {
  static constexpr std::size_t kSize = 270;
  std::uint16_t key = 0;  // 0: not in use
  std::string name;       // at most 16 bytes
  std::string description;  // at most 250 bytes; CR separates lines
};

// One pet (52 bytes in the data file).
struct TPetData {
  static constexpr std::size_t kSize = 52;
  static constexpr std::size_t kNameBytes = 16;
  std::uint16_t key = 0;  // 0: no pet
  std::uint8_t extra1 = 0, extra2 = 0;
  std::string nickname;  // empty: the name of the key
  std::uint8_t extra3 = 0;
  std::uint16_t extra4 = 0;
  std::uint16_t age = 0;  // days
  std::uint8_t stageSex = 0;  // mod 100 the stage (0 infant, 1 and 2 mature); from 100 male
  std::uint8_t excellence = 0;
  std::uint32_t growth = 0;
  std::uint8_t learning = 0, burst = 0, running = 0, endurance = 0;
  std::uint8_t learningMax = 0, burstMax = 0, runningMax = 0, enduranceMax = 0;
  std::uint16_t life = 0;
  std::uint8_t stamina = 0, staminaMax = 0;
  std::uint8_t satiety = 0, intimacy = 0, fatigue = 0, mood = 0;
  std::uint8_t points = 0;  // attribute points not yet assigned
  std::uint8_t condition = 0;
  std::uint8_t extra5 = 0;
  std::uint8_t spare = 0;

  bool Empty() const { return key == 0; }
  // The name to show: the nickname, or the breed name of the key.
  std::string ShownName() const;
  bool operator==(const TPetData&) const = default;
};

inline constexpr int kPetEntries = 250;
inline constexpr std::size_t kPetDataFileSize = kPetEntries * TPetData::kSize;      // 13,000
inline constexpr std::size_t kPetInfoFileSize = kPetEntries * TPetInfoRec::kSize;   // 67,500
inline constexpr const char* kPetDataPath = "dat\\Pets.Pdat";
inline constexpr const char* kPetInfoPath = "dat\\pets.PInfo";

inline std::array<TPetInfoRec, kPetEntries> PetInfoTable;
inline std::array<TPetData, kPetEntries> PetDataTable;
// The own character's pet; key 0 while there is none.
inline TPetData OwnPet;

// Read a table file into its table. False, with the table untouched, when the file does not exist;
// a file shorter than its records is a ReadError ("reading error") and leaves the table untouched.
bool Pet_LoadData(std::string_view path);
bool Pet_LoadInfo(std::string_view path);
// Both tables, when the first record of the data table is still empty.
void Pet_LoadTables();
// Empties both tables and the own pet (a new game stage; tests).
void Pet_ClearTables();

// The record of the data file's bytes and back; the wire form (nickname with its length byte,
// offsets 0 to 50) read from the front of a payload. A payload that ends inside a record is a
// RangeError and leaves the payload as it was.
TPetData Pet_FromFileBytes(std::string_view bytes);
std::string Pet_ToFileBytes(const TPetData& pet);
TPetData Pet_ReadWire(std::string& payload);
std::string Pet_WireBytes(const TPetData& pet);
TPetInfoRec PetInfo_FromFileBytes(std::string_view bytes);
std::string PetInfo_ToFileBytes(const TPetInfoRec& info);

void Pet_NameByKey(std::uint16_t key, std::string& out);
void Pet_DescByKey(std::uint16_t key, std::string& out);
// The entry (1 to 250) of the first description with the key; 0 when none.
std::uint8_t Pet_IndexByKey(std::uint16_t key);
// The starting record of entry 1..250; anything else is a RangeError.
const TPetData& Pet_DataRecord(int entry);

bool Pet_IsOld(const TPetData& pet);
std::uint16_t Pet_FatigueMax(std::uint8_t endurance);
// The fatigue at which the pet refuses play, feeding and riding: no upper cap.
int Pet_FatigueLimit(std::uint8_t endurance);
int Pet_LifeMax(const TPetData& pet);
const char* Pet_StageWord(const TPetData& pet);
const char* Pet_MoodWord(int mood);
const char* Pet_ConditionWord(int condition);
const char* Pet_SexWord(const TPetData& pet);

// The lines that tell what changed from `old` to `now` after the bracketed nickname; empty when
// nothing shown changed.
std::string Pet_ChangeText(const TPetData& old, const TPetData& now);
// Shows Pet_ChangeText of the own pet and the new record in the timed notice.
void Pet_ChangeNotice(const TPetData& now);

}  // namespace qel
