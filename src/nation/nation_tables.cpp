/*
 * Decodes the server's nation messages into shared tables of cities, owners, laws, facilities,
 * factions and legions, and answers questions from them. The loaders take the payload by value
 * because the readers eat it from the front. Ids count from 1 and index the tables directly,
 * leaving element 0 unused. Owner names are matched through the city table, so that table has to
 * be loaded first; ruler titles wait until both owner names and faction lists are in. Bad ids in a
 * message throw, while the look-ups answer out-of-range arguments with a neutral value.
 */
#include "nation/nation_tables.h"

#include <algorithm>

#include "common/errors.h"
#include "gamebase/city_names.h"
#include "gamebase/text_tables.h"
#include "maps/big_map.h"
#include "nation/country_form.h"
#include "net/msg_fields.h"
#include "ui/short_msg_form.h"
#include "gamebase/npc_tables.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

// Facilities count from 1 and the name array from 0, so facility 1 reads element 0. A number
// outside the array gives an empty string, so callers need no check of their own.
std::string Facility_Name(int facility) {
  return facility >= 1 && facility <= static_cast<int>(CityFacilityNames.size())
             ? std::string(CityFacilityNames[static_cast<std::size_t>(facility - 1)])
             : std::string();
}

namespace nation_tables {
namespace {

// Counted in bytes: 16 bytes hold eight two-byte Big5 characters.
constexpr std::size_t kNameLimit = 16;
// 禁止紅人進城,並將您送至許昌
constexpr const char* kRedNameSent =
    "\xB8T\xA4\xEE\xAC\xF5\xA4H\xB6i\xAB\xB0,\xA8\xC3\xB1N\xB1z\xB0"
    "e\xA6\xDC\xB3\x5C\xA9\xF7";

std::string Cut(std::string s) {
  if (s.size() > kNameLimit) s.resize(kNameLimit);
  return s;
}

// A one-byte length and that many bytes; a length past the end takes what is there.
std::string TakeLen8(std::string& payload) {
  // The two arguments of min may be evaluated in either order, so the size may still include the
  // length byte. That does no harm, as substr and erase both stop at the end of the string.
  const std::size_t n = std::min<std::size_t>(Msg_ReadByte(payload), payload.size());
  std::string s = payload.substr(0, n);
  payload.erase(0, n);
  return s;
}

// Militia ids lie in the list as two bytes, low byte first: E8 03 is 1000. The casts to unsigned
// keep a byte above 127 from turning negative and spoiling the sum. Callers must make sure that 2
// * place + 1 is inside the list.
std::uint16_t IdAt(const std::string& list, std::size_t place) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(list[2 * place]) |
                                    static_cast<std::uint8_t>(list[2 * place + 1]) << 8);
}

// Called after either message, so the order of arrival does not matter: the first call finds the
// other flag unset and does nothing, the second assigns the titles. A later repeat of either
// message assigns them again.
void RulerTitlesIfBoth() {
  if (OwnerNamesReceived == 1 && FactionListsReceived == 1 && g_ManManager) g_ManManager->AssignRulerTitles();
}

// The map number holds the city in front of its last two digits: map 1265 lies in city 12. Without
// a role the answer is 0, which is no city.
int NationTablesOwnCity() {
  return g_Role ? static_cast<int>(g_Role->MapNo / 100) : 0;
}
int NationTablesCampCity() {
  return g_CountryForm ? g_CountryForm->CampCity : 0;
}

}  // namespace
}  // namespace nation_tables

// Brings the tables back to the state before any message. The legion vectors keep one blank
// element, not none, so that index 0 exists and records start at 1 as in the fixed tables.
void Nation_ResetTables() {
  CityTable = {};
  CityTableReceived = OwnerNamesRequested = OwnerNamesReceived = FactionListsReceived = 0;
  CityOwnerNames = {};
  CityChangedFlags = {};
  CityLawFlags = {};
  CityActivityFlags = {};
  CityActivityFlagsShown = {};
  FacilityTable = {};
  FactionLists = {};
  OwnFaction = OwnFactionPosition = 0;
  OwnFactionReceived = 0;
  LegionList.assign(1, {});
  LegionCount = LegionPickerMode = 0;
  LegionMembers.assign(1, {});
  LegionMemberCount = 0;
}

void Nation_LoadCityTable(std::string payload) {
  CityTableReceived = 1;
  // Cities the message does not reach end up without an owner. OwnerNamesRequested is cleared
  // next, so the names can be asked for again to match the new owners.
  for (TCityRec& c : CityTable) c.OwnerMilitia = c.City = 0;
  OwnerNamesRequested = 0;
  for (int city = 1; city <= kNationCities && payload.size() >= 2; ++city) {
    const std::uint16_t owner = Msg_ReadWord(payload);
    std::int32_t x = 0, y = 0;
    // The owner word has been read before this check, so skipping a city leaves the following ids
    // in step.
    if (!BigMap_CityLabel(city, x, y)) continue;  // no place on the world map: the id is dropped
    TCityRec& rec = CityTable[static_cast<std::size_t>(city)];
    rec.OwnerMilitia = owner;
    rec.City = static_cast<std::uint16_t>(city);
    // The label is shifted from the map's own position: a city at 100, 200 gets 108, 165.
    rec.LabelX = x + 8;
    rec.LabelY = y - 35;
  }
}

// Each entry is a militia id and a length-prefixed name, hence the minimum of three bytes. A
// militia may hold several cities, so the name is written to every match; an id that owns no city
// is passed over. An empty message does not count as received.
void Nation_LoadOwnerNames(std::string payload) {
  using namespace nation_tables;
  if (payload.empty()) return;
  while (payload.size() >= 3) {
    const std::uint16_t owner = Msg_ReadWord(payload);
    const std::string name = Cut(TakeLen8(payload));
    for (int city = 1; city <= kNationCities; ++city)
      if (CityTable[static_cast<std::size_t>(city)].OwnerMilitia == owner)
        CityOwnerNames[static_cast<std::size_t>(city)] = name;
  }
  OwnerNamesReceived = 1;
  RulerTitlesIfBoth();
}

void Nation_SetActivityFlags(std::string payload) {
  if (payload.empty()) return;
  const std::size_t n = std::min<std::size_t>(payload.size(), kCitySwitchCount);
  // Switch 1 is the first byte. A message shorter than the full set changes only the switches it
  // carries.
  for (std::size_t k = 0; k < n; ++k) CityActivityFlags[k + 1] = static_cast<std::uint8_t>(payload[k]);
  // A 51st switch ends the message with the first 50 stored: the castle window's copy and the
  // activity NPCs are left as they were.
  if (payload.size() > kCitySwitchCount) throw RangeError("more than 50 city law switches");
  CityActivityFlagsShown = CityActivityFlags;
  // The shown copy has places 2 and 11 exchanged. Code that decides by switch number, such as the
  // NPC removal, must read CityActivityFlags and not this copy.
  std::swap(CityActivityFlagsShown[2], CityActivityFlagsShown[11]);
  Nation_RemoveClosedActivityNpcs();
}

std::int32_t Nation_NpcActivityCode(const Tcs_Npc& npc) {
  // A table NPC carries its record's code; the others are known by their table number.
  if (npc.Kind == 2) {
    const NpcTable& table = NpcTable_Main();
    const std::int32_t n = npc.TableNumber();
    // A table number out of range gives 0, which no activity code can equal, so such an NPC is
    // left standing.
    return n >= 1 && n <= table.count ? table.records.at(static_cast<std::size_t>(n)).Id() : 0;
  }
  return npc.TableNumber();
}

void Nation_RemoveClosedActivityNpcs() {
  if (!g_Role || !g_NpcManager) return;
  const int city = MapCity(g_Role->MapNo), sub = MapSubScene(g_Role->MapNo);
  if (city < 1 || city > 44 || !(sub == 0 || (sub >= 51 && sub <= 60))) return;
  // The activities' NPCs (codes 46ccss, cc the city) stand only while their law switch is on: ss 6
  // and 11 by switch 3, 12 by switch 4, 13 by switch 5. The walk ends at the first kind-3 NPC.
  std::vector<std::uint32_t> closed;
  // Keys are only collected during the walk and removed afterwards, so the slots are not changed
  // while they are being read.
  for (int slot = 0; slot < g_NpcManager->HighWater; ++slot) {
    const Tcs_Npc* npc = g_NpcManager->GetNpc(slot);
    if (!npc) continue;
    if (npc->Kind == 3) break;
    const std::int32_t code = Nation_NpcActivityCode(*npc);
    if (code / 10000 != 46) continue;
    // Code 461206 leaves 1206 after the subtraction: city 12, activity 6, so switch 3 decides.
    const int codeCity = (code - 460000) / 100, activity = (code - 460000) % 100;
    if (codeCity < 1 || codeCity > 44) continue;
    int sw = 0;
    if (activity == 6 || activity == 11) sw = 3;
    else if (activity == 12) sw = 4;
    else if (activity == 13) sw = 5;
    // Only the value 1 keeps an NPC. After Nation_ResetTables the switches are 0, so a call before
    // they arrive would remove these activity NPCs; activities without a switch stay.
    if (sw != 0 && CityActivityFlags[static_cast<std::size_t>(sw)] != 1) closed.push_back(npc->Key);
  }
  for (std::uint32_t key : closed) g_NpcManager->RemoveNpc(key);
}

// Kind 1 carries one skipped byte and then pairs of city and law flag; cities not named keep their
// flag. Kind 2 is a notice about one city and changes no table. Other kinds are ignored.
void Nation_SetCityLaws(std::string payload) {
  using namespace nation_tables;
  const int kind = Msg_ReadByte(payload);
  if (kind == 1) {
    Msg_ReadByte(payload);
    while (payload.size() >= 2) {
      const int city = Msg_ReadByte(payload);
      const std::uint8_t flag = Msg_ReadByte(payload);
      // Pairs read before a bad one stay stored. A city above the law table is skipped without an
      // error.
      if (city == 0) throw RangeError("a law for city 0");
      if (city <= kCityLawCount) CityLawFlags[static_cast<std::size_t>(city)] = flag;
    }
  } else if (kind == 2) {
    if (Msg_ReadByte(payload) != 1) return;
    const int city = Msg_ReadByte(payload);
    if (city < 1 || city > kNationCities)
      throw RangeError("red-name notice for city " + std::to_string(city));
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(City_Name(city) + kRedNameSent, 0, true);
  }
}

void Nation_SetFacilityUpgrading(int facility) {
  if (facility < 1 || facility > kFacilityCount) throw RangeError("facility " + std::to_string(facility));
  FacilityTable[static_cast<std::size_t>(facility)].Upgrading = 1;
}

// Each facility takes two bytes, the level and an upgrading flag that counts only when it is
// exactly 1. Completion, rate and last gain are not touched.
void Nation_SetFacilityLevels(std::string payload) {
  // Every facility stops upgrading (those beyond the militia's ten too); the ten get their values.
  for (int k = 1; k <= kFacilityCount; ++k) FacilityTable[static_cast<std::size_t>(k)].Upgrading = 0;
  for (int k = 1; k <= kMilitiaFacilities; ++k) {
    TFacilityRec& f = FacilityTable[static_cast<std::size_t>(k)];
    f.Level = Msg_ReadByte(payload);
    f.Upgrading = Msg_ReadByte(payload) == 1 ? 1 : 0;
  }
}

void Nation_SetFacilityProgress(int facility, int completion, int rate, int gain) {
  if (facility < 1 || facility > kFacilityCount) throw RangeError("facility " + std::to_string(facility));
  TFacilityRec& f = FacilityTable[static_cast<std::size_t>(facility)];
  // 255 is the mark for a finished upgrade, not a percentage: a facility at level 3 goes to 4 and
  // its progress fields and upgrading flag return to 0. Any other value updates the progress and
  // leaves level and flag alone.
  if (completion == 255) {
    f.Level = static_cast<std::uint8_t>(f.Level + 1);
    f.Completion = f.Rate = f.LastGain = f.Upgrading = 0;
    return;
  }
  f.Completion = static_cast<std::uint8_t>(completion);
  f.Rate = static_cast<std::uint8_t>(rate);
  f.LastGain = static_cast<std::uint8_t>(gain);
}

// The pairs here are level and completion, unlike Nation_SetFacilityLevels, where the second byte
// is the upgrading flag. Facility 3 reads bytes 4 and 5; bytes beyond the end count as 0, so a
// short page resets the facilities it does not reach.
void Nation_SetFacilityLevelsFromPage(std::string_view payload) {
  for (int k = 1; k <= kMilitiaFacilities; ++k) {
    const std::size_t at = static_cast<std::size_t>(2 * (k - 1));
    TFacilityRec& f = FacilityTable[static_cast<std::size_t>(k)];
    f.Level = at < payload.size() ? static_cast<std::uint8_t>(payload[at]) : 0;
    f.Completion = at + 1 < payload.size() ? static_cast<std::uint8_t>(payload[at + 1]) : 0;
    f.Upgrading = 0;
  }
}

void Nation_LoadOwnFaction(std::string payload) {
  using namespace nation_tables;
  const int faction = Msg_ReadByte(payload);
  const int flag = Msg_ReadByte(payload);
  if (faction < 1 || faction > kFactionCount) throw RangeError("faction " + std::to_string(faction));
  OwnFactionReceived = 1;
  OwnFaction = static_cast<std::uint16_t>(faction);
  // After the two header bytes the whole rest is the id list, in the faction's order.
  FactionLists[static_cast<std::size_t>(faction)] = payload;
  // Without the flag, without a role, or when the own militia is not in the list,
  // OwnFactionPosition keeps its earlier value.
  if (flag < 1 || !g_Role) return;
  const std::string& list = FactionLists[static_cast<std::size_t>(faction)];
  for (std::size_t place = 0; 2 * place + 1 < list.size(); ++place)
    if (IdAt(list, place) == g_Role->MilitiaNo) {
      OwnFactionPosition = static_cast<std::uint16_t>(place + 1);
      return;
    }
}

// Every list is emptied first, so a faction the message leaves out has no members afterwards. The
// received flag is not set here; Nation_NoteFactionsReceived has to follow before the titles can
// be assigned.
void Nation_LoadFactionLists(std::string payload) {
  for (std::string& list : FactionLists) list.clear();
  while (!payload.empty()) {
    const int faction = Msg_ReadByte(payload);
    const std::size_t bytes = 2u * Msg_ReadByte(payload);
    if (faction < 1 || faction > kFactionCount) throw RangeError("faction " + std::to_string(faction));
    if (payload.size() < bytes) throw ReadError("faction list cut short");
    FactionLists[static_cast<std::size_t>(faction)] = payload.substr(0, bytes);
    payload.erase(0, bytes);
  }
}

void Nation_LoadLegionList(std::string payload) {
  using namespace nation_tables;
  Msg_ReadByte(payload);
  const int count = Msg_ReadByte(payload);
  // The announced count is kept even when the payload ends early; the records not reached stay
  // blank with ordinal 0.
  LegionCount = count;
  LegionList.assign(static_cast<std::size_t>(count) + 1, {});
  for (int i = 1; i <= count && !payload.empty(); ++i) {
    TLegionRec& rec = LegionList[static_cast<std::size_t>(i)];
    rec.Ordinal = static_cast<std::uint8_t>(i);
    rec.MilitiaId = Msg_ReadWord(payload);
    rec.City = Msg_ReadByte(payload);
    rec.Value = Msg_ReadLong(payload);
    rec.Name = Cut(TakeLen8(payload));
    if (rec.City > kNationCities) throw RangeError("legion city " + std::to_string(rec.City));
    if (rec.Value < 0) throw RangeError("legion value");
  }
  if (LegionPickerMode == 1 || LegionPickerMode == 2) {
    const int mode = LegionPickerMode;
    // The mode is cleared before the hook runs, so a new mode set by the hook is not wiped and the
    // next list does not open the picker again.
    LegionPickerMode = 0;
    if (Nation_LegionPickerHook) Nation_LegionPickerHook(mode);
  }
}

void Nation_LoadLegionMembers(std::string payload) {
  using namespace nation_tables;
  const std::uint8_t batch = Msg_ReadByte(payload);
  const int n = Msg_ReadWord(payload);
  // Batch 1 starts the list over and any other batch is appended: 20 members in batch 1 and 5 in
  // batch 2 put the second batch at 21 to 25. resize keeps the earlier records, which assign would
  // blank.
  const int first = batch == 1 ? 1 : LegionMemberCount + 1;
  LegionMemberCount = first - 1 + n;
  LegionMembers.resize(static_cast<std::size_t>(LegionMemberCount) + 1);
  for (int i = first; i <= LegionMemberCount && !payload.empty(); ++i) {
    TLegionMemberRec& rec = LegionMembers[static_cast<std::size_t>(i)];
    rec.Name = Cut(TakeLen8(payload));
    rec.PlayerNumber = Msg_ReadLong(payload);
    rec.Batch = batch;
    // Online is a snapshot taken while loading and is not updated here later. The sign is tested
    // first because a negative number would turn into a huge id in the cast.
    rec.Online = g_PlayerManager && rec.PlayerNumber >= 0 &&
                         g_PlayerManager->FindPlayerById(static_cast<std::uint32_t>(rec.PlayerNumber)) >= 0
                     ? 1
                     : 0;
  }
}

void Nation_NoteFactionsReceived() {
  using namespace nation_tables;
  FactionListsReceived = 1;
  RulerTitlesIfBoth();
}

// Returns the lowest city number when a militia holds several. Owner 0 means a city without owner,
// so pass a real militia id; Nation_OwnPlaceKind turns militia 0 away before asking.
int Nation_CityOfMilitia(int militia) {
  if (militia < 0 || militia > 65535) return 0;
  for (int city = 1; city <= kNationCities; ++city)
    if (CityTable[static_cast<std::size_t>(city)].OwnerMilitia == militia) return city;
  return 0;
}

int Nation_FactionSize(int faction) {
  if (faction < 1 || faction > kFactionCount) return 0;
  return static_cast<int>(FactionLists[static_cast<std::size_t>(faction)].size() / 2);
}

bool Nation_FactionHasCity(int city, int faction) {
  using namespace nation_tables;
  if (faction < 1 || faction > kFactionCount || city < 1 || city > kNationCities) return false;
  const std::string& list = FactionLists[static_cast<std::size_t>(faction)];
  const int owner = CityTable[static_cast<std::size_t>(city)].OwnerMilitia;
  // An unowned city belongs to no faction, so owner 0 is ruled out before the list is searched.
  if (list.empty() || owner == 0) return false;
  for (std::size_t place = 0; 2 * place + 1 < list.size(); ++place)
    if (IdAt(list, place) == owner) return true;
  return false;
}

// The break leaves only the inner loop, so if a militia were in two lists the higher faction would
// win. Third in the list of faction 7 gives 7, or 3 when the position is wanted.
int Nation_FindFactionOfMilitia(int militia, bool wantPosition) {
  using namespace nation_tables;
  int result = 0;
  for (int f = 1; f <= kFactionCount; ++f) {
    const std::string& list = FactionLists[static_cast<std::size_t>(f)];
    for (std::size_t place = 0; 2 * place + 1 < list.size(); ++place)
      if (IdAt(list, place) == militia) {
        result = wantPosition ? static_cast<int>(place) + 1 : f;
        break;
      }
  }
  return result;
}

// A militia in no list keeps the starting value true; one that is listed is true only in first
// place. Use Nation_FindFactionOfMilitia to tell the two true cases apart.
bool Nation_IsFactionHeadOrFree(int militia) {
  using namespace nation_tables;
  bool result = true;
  for (int f = 1; f <= kFactionCount; ++f) {
    const std::string& list = FactionLists[static_cast<std::size_t>(f)];
    for (std::size_t place = 0; 2 * place + 1 < list.size(); ++place)
      if (IdAt(list, place) == militia) result = place == 0;
  }
  return result;
}

// With a city: 1 for a faction's head, 2 for a later member, 3 for a militia without faction.
// Without a city: 4 for a head or a free militia, 5 for a later member.
int Nation_MilitiaStanding(int militia) {
  if (Nation_CityOfMilitia(militia) == 0) return Nation_IsFactionHeadOrFree(militia) ? 4 : 5;
  if (!Nation_IsFactionHeadOrFree(militia)) return 2;
  return Nation_FindFactionOfMilitia(militia, false) != 0 ? 1 : 3;
}

// Tells whose ground the role stands on: 3 the own camp, 2 the own city, 1 a city of the own
// faction, 0 anything else. A camp counts only while the militia holds no city.
int Nation_OwnPlaceKind() {
  using namespace nation_tables;
  if (!g_Role || g_Role->MilitiaNo == 0) return 0;
  const int city = NationTablesOwnCity(), sub = MapSubScene(g_Role->MapNo);
  if (city < 1 || city >= 44) return 0;  // below 100 is no city's scene
  if (sub >= 33 && sub <= 37)
    return Nation_CityOfMilitia(g_Role->MilitiaNo) == 0 && city == NationTablesCampCity() ? 3 : 0;
  if (sub >= 65 && sub <= 69) {
    // Tested before the faction, because the own militia is normally in the faction's list too and
    // its own city would otherwise come out as 1.
    if (city == Nation_CityOfMilitia(g_Role->MilitiaNo)) return 2;
    return Nation_FactionHasCity(city, OwnFaction) ? 1 : 0;
  }
  return 0;
}

// Looks only at the map number; unlike Nation_OwnPlaceKind it does not ask who holds the place.
bool Nation_InMilitiaScene() {
  using namespace nation_tables;
  if (!g_Role) return false;
  const int sub = MapSubScene(g_Role->MapNo);
  return NationTablesOwnCity() <= kNationCities && ((sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69));
}

std::string Nation_ChineseNumeral(int n) {
  const auto numeral = [](int k) { return std::string(NumeralNamesTen[static_cast<std::size_t>(k - 1)]); };
  if (n >= 1 && n <= 10) return numeral(n);
  // 14 is written as ten followed by four. From 20 on, and for 0 or less, plain digits are used.
  if (n >= 11 && n <= 19) return numeral(10) + numeral(n - 10);
  return std::to_string(n);
}

int Nation_CityLaw(int city) {
  return city >= 1 && city <= kCityLawCount ? CityLawFlags[static_cast<std::size_t>(city)] : 0;
}

int FacilityTable_Level(int facility) {
  return facility >= 1 && facility <= kFacilityCount ? FacilityTable[static_cast<std::size_t>(facility)].Level
                                                     : 0;
}

namespace nation_tables {
namespace {
struct TRankRow {
  int title, bit, order;
};
// The three numbers follow different orders, so change a row as a whole: ranks 13 and 14 have
// title 6, bit 1 and order 5. Ranks outside 0 to 16 share title and order with 8 to 12 but get bit
// 1 instead of 3.
TRankRow RankRow(int rank) {
  if (rank == 0) return {5, 7, 7};
  if (rank == 1) return {0, 2, 0};
  if (rank == 2 || rank == 3) return {2, 4, 2};
  if (rank == 4 || rank == 5) return {3, 5, 3};
  if (rank == 6 || rank == 7) return {4, 6, 4};
  if (rank >= 8 && rank <= 12) return {1, 3, 1};
  if (rank == 13 || rank == 14) return {6, 1, 5};
  if (rank == 15 || rank == 16) return {7, 0, 6};
  return {1, 1, 1};
}
}  // namespace
}  // namespace nation_tables

int Militia_RankTitleIndex(int rank) {
  return nation_tables::RankRow(rank).title;
}
int Militia_RankPermissionBit(int rank) {
  return nation_tables::RankRow(rank).bit;
}
// Rank numbers themselves do not sort: rank 1 comes first, then 8 to 12, then 2 and 3, and rank 0
// comes last with 7.
int Militia_RankSortOrder(int rank) {
  return nation_tables::RankRow(rank).order;
}

int Facility_FromMenuCode(int code) {
  // Element 0 only fills the place so that codes index directly: code 2 is facility 5 and code 3
  // is facility 2. Codes outside 1 to 10 fall back to facility 1.
  static constexpr int kByCode[11] = {1, 1, 5, 2, 6, 3, 4, 7, 8, 9, 10};
  return code >= 1 && code <= 10 ? kByCode[code] : 1;
}

}  // namespace qel
