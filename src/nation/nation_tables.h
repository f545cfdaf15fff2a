#pragma once
// The client's copy of the nation state and the look-ups over it: which militia holds each of
// the 43 cities and where its banner stands on the world map, the owners' names, the cities' laws
// and law switches, the own militia's facilities, the faction and legion lists and the own
// faction's place. Every table is a global that lives from start to exit; the server-message
// handlers fill them through the loaders below (each takes the payload after code and sub-code),
// and the nation windows, the world map, the men on the map and the event engine read them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Tcs_Npc;

inline constexpr int kNationCities = 43;
inline constexpr int kFacilityCount = 40;
inline constexpr int kMilitiaFacilities = 10;  // facilities 1..10 are the militia's buildings
inline constexpr int kFactionCount = 300;
inline constexpr int kCityLawCount = 45;
inline constexpr int kCitySwitchCount = 50;

// Facility numbers of the militia's buildings.
inline constexpr int kFacilityCamp = 1, kFacilityGranary = 2, kFacilityBarracks = 3,
                     kFacilityResourceStore = 4, kFacilityTreasury = 5, kFacilityDormitory = 6,
                     kFacilityItemStore = 7, kFacilityArmoury = 8, kFacilityMaterialStore = 9,
                     kFacilityVault = 10;
// The city's training hall: its level byte is 1 once the hall is built (code 12 sub-codes 77, 78).
inline constexpr int kFacilityTrainingHall = 29;

// ---- Tables (index 0 unused wherever the numbering starts at 1) ----

struct TCityRec {
  std::uint16_t OwnerMilitia = 0;       // 0 nobody
  std::uint16_t City = 0;               // the city number itself; 0 while unset
  std::int32_t LabelX = 0, LabelY = 0;  // the owner's banner on the world map
};
inline std::array<TCityRec, kNationCities + 1> CityTable{};
inline std::uint8_t CityTableReceived = 0;
inline std::uint8_t OwnerNamesRequested = 0;
inline std::array<std::string, kNationCities + 1> CityOwnerNames{};  // at most 16 bytes each
inline std::uint8_t OwnerNamesReceived = 0;
inline std::uint8_t FactionListsReceived = 0;
// 1 = a nation-war bulletin reported the city taken since the nation state was last asked for.
inline std::array<std::uint8_t, kNationCities + 1> CityChangedFlags{};
// 1 = the city's law bars red-named characters (cities 1..45).
inline std::array<std::uint8_t, kCityLawCount + 1> CityLawFlags{};
// The law switches as received (1 on, 2 off, 0 not set), and in display order (entries 2 and 11
// exchanged).
inline std::array<std::uint8_t, kCitySwitchCount + 1> CityActivityFlags{};
inline std::array<std::uint8_t, kCitySwitchCount + 1> CityActivityFlagsShown{};

struct TFacilityRec {
  std::uint8_t Level = 0;       // 0 not built
  std::uint8_t Completion = 0;  // of the running upgrade, in percent
  std::uint8_t Rate = 0;        // the achievement rate last reported
  std::uint8_t LastGain = 0;    // the rate the last contribution gained
  std::uint8_t Upgrading = 0;   // 1 while an upgrade runs
};
inline std::array<TFacilityRec, kFacilityCount + 1> FacilityTable{};
// The name of facility 1..10 (CityFacilityNames); empty for any other number.
std::string Facility_Name(int facility);

// Byte strings of 16-bit militia ids; the first id heads the faction.
inline std::array<std::string, kFactionCount + 1> FactionLists{};
inline std::uint16_t OwnFaction = 0;
inline std::uint16_t OwnFactionPosition = 0;
inline std::uint8_t OwnFactionReceived = 0;

struct TLegionRec {
  std::uint8_t Ordinal = 0;
  std::uint16_t MilitiaId = 0;
  std::uint8_t City = 0;
  std::int32_t Value = 0;
  std::string Name;
};
inline std::vector<TLegionRec> LegionList(1);  // entries 1..LegionCount
inline std::int32_t LegionCount = 0;
// 1 or 2: the function menu waits for the legion list to pick a legion (expel, head change).
inline std::int32_t LegionPickerMode = 0;

struct TLegionMemberRec {
  std::int32_t PlayerNumber = 0;
  std::string Name;
  std::uint8_t Batch = 0;
  std::uint8_t Online = 0;
};
inline std::vector<TLegionMemberRec> LegionMembers(1);  // entries 1..LegionMemberCount
inline std::int32_t LegionMemberCount = 0;

// The city names are City_Name (gamebase/city_names.h); the militia ranks are in gamebase/text_tables.h.

// The called step when a legion list arrives for the picker (the list picker installs it).
inline void (*Nation_LegionPickerHook)(int mode) = nullptr;

// Clears every table back to its start state (the tests' fixtures start from it).
void Nation_ResetTables();

// ---- Loaders ----
void Nation_LoadCityTable(std::string payload);                                     // code 12 sub-code 64
void Nation_LoadOwnerNames(std::string payload);                                    // code 12 sub-code 71
void Nation_SetActivityFlags(std::string payload);                                  // code 12 sub-code 75
// The city-activity NPCs on the own city's main scene and its outskirts whose law switch is off
// leave the map.
void Nation_RemoveClosedActivityNpcs();
// The code an NPC's activity is known by (46ccss for a city's activity NPCs).
std::int32_t Nation_NpcActivityCode(const Tcs_Npc& npc);
void Nation_SetCityLaws(std::string payload);                                       // code 106
void Nation_SetFacilityUpgrading(int facility);                                     // code 33 sub-code 2
void Nation_SetFacilityLevels(std::string payload);                                 // code 33 sub-code 4
void Nation_SetFacilityProgress(int facility, int completion, int rate, int gain);  // code 33 sub-codes 5, 6
void Nation_SetFacilityLevelsFromPage(std::string_view payload);                    // code 36 sub-code 8
void Nation_LoadOwnFaction(std::string payload);     // code 104 sub-code 1 kind 1
void Nation_LoadFactionLists(std::string payload);   // kind 2
void Nation_LoadLegionList(std::string payload);     // kind 3
void Nation_LoadLegionMembers(std::string payload);  // kind 4
// The faction message (any kind) has been taken: the ruler titles are recomputed once the owner
// names are known too.
void Nation_NoteFactionsReceived();

// ---- Look-ups (none fails: what is not in the tables gives 0 or false) ----
int Nation_CityOfMilitia(int militia);
int Nation_FactionSize(int faction);
bool Nation_FactionHasCity(int city, int faction);
int Nation_FindFactionOfMilitia(int militia, bool wantPosition);
bool Nation_IsFactionHeadOrFree(int militia);
// 1 holds a city and heads a faction, 2 holds a city inside another's faction, 3 holds a city
// alone, 4 no city (head or alone), 5 no city inside another's faction.
int Nation_MilitiaStanding(int militia);
// 0 elsewhere; 1 an allied barracks, 2 the own city's barracks, 3 the camp of a cityless militia.
int Nation_OwnPlaceKind();
bool Nation_InMilitiaScene();
std::string Nation_ChineseNumeral(int n);
// The law byte of city 1..45 (0 outside).
int Nation_CityLaw(int city);
// The level of facility 1..40 (0 outside).
int FacilityTable_Level(int facility);

int Militia_RankTitleIndex(int rank);
int Militia_RankPermissionBit(int rank);
int Militia_RankSortOrder(int rank);
int Facility_FromMenuCode(int code);

}  // namespace qel
