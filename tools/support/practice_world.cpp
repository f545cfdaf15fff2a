/*
 * Runs a small game world in memory for practice clients. Join makes a player and sends him his
 * record and map; once his client reports the map ready, Receive calls Place, which sends the
 * lists and marks him placed, and from then on Broadcast reaches him. Receive offers other
 * messages to the world's parts in a fixed order until one returns a log line, while Step moves
 * villagers, monsters, fights and parts by the caller's clock. Both set now_, from which timers
 * are reckoned. TakeOutbox gathers what the parts have to send, and notes_ holds further log
 * lines.
 */
#include "support/practice_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "common/settings.h"
#include "support/demo_item_pictures.h"
#include "support/demo_map.h"
#include "support/shell_writers.h"

namespace qel::test {

namespace {

constexpr std::uint16_t kMap = DemoMapInfo::kMapNumber;
// The villagers keep the road as guards: their figure is the guard's record (by its id).
constexpr std::uint16_t kGuardFigure = 20202;
// The road from west to east, where the villagers walk.
constexpr std::int32_t kRoadWest = 300, kRoadEast = 1800, kRoadNorth = 610, kRoadDepth = 70;

// Big5 names: 阿福 and 貨郎 (the villagers; the second is the trader), 旅人 (the traveller).
constexpr const char* kVillagerNames[] = {"\xAA\xFC\xBA\xD6", "\xB3\x66\xAD\xA6"};
constexpr const char* kTravellerName = "\xAE\xC8\xA4\x48";

// The monsters: key, record of the NPC tables (1 slime, 2 wolf), home, hit points.
struct MonsterPlan {
  std::uint16_t key, record;
  std::int32_t x, y;
  std::uint32_t hp;
};
// FindMonster takes the first match, so the keys must differ from each other and from those of the
// yard creatures the constructor adds.
constexpr std::array<MonsterPlan, 5> kMonsterPlans{{{1001, 1, 1160, 690, 40},
                                                     {1002, 2, 1560, 660, 70},
                                                     {1003, 1, 1720, 640, 40},
                                                     {1004, 2, 420, 650, 70},
                                                     {1005, 1, 260, 670, 40}}};

// The traveller's visit: from the east along the road to the west, then gone. Times from the
// start of the visit; a point of 0 leaves.
struct VisitLeg {
  std::uint32_t at;
  std::int32_t x, y;
};
// StepVisitor walks the legs by index, so the times must rise. The last leg must be the leaving
// one: its time also closes the span in which a new visit may begin.
constexpr std::array<VisitLeg, 5> kVisit{{{0, 1300, 650}, {400, 1150, 640}, {2000, 950, 650}, {3500, 750, 640}, {5000, 0, 0}}};

// Holds a coordinate within the wire's 16 bits: -5 goes out as 0 and 70000 as 65535, where a bare
// cast would wrap to 65531 and 4464.
std::uint16_t WorldU16(std::int32_t v) { return static_cast<std::uint16_t>(std::clamp<std::int32_t>(v, 0, 65535)); }

// Left squared so that callers compare with a squared reach and need no root. The 64 bits are
// needed: a difference of 65535 squares to 4294836225, beyond what int32 holds.
std::int64_t Distance2(PracticeWorld::Point a, PracticeWorld::Point b) {
  const std::int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Leaves face, figure and militia at their defaults; callers that have them set them on the
// returned entry or on men.back().
AppearEntry EntryOf(std::uint32_t number, const std::string& name, std::uint8_t look, PracticeWorld::Point at) {
  AppearEntry e;
  e.number = number;
  e.x = WorldU16(at.x);
  e.y = WorldU16(at.y);
  e.direction = 4;
  e.name = name;
  e.look = look;
  return e;
}

NpcEntry NpcOf(const PracticeWorld::Monster& m) { return {m.key, WorldU16(m.at.x), WorldU16(m.at.y), m.record}; }

// A player's look: the class follows the client's number.
std::uint8_t PlayerLook(int client) { return static_cast<std::uint8_t>(10 + (client - 1) % 6 + 1); }

std::string PointText(std::int32_t x, std::int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

// The parts hand over fresh lists, so their records can be moved out. The order of joining does
// not matter to the object table, which is sorted by id afterwards, but two parts must not use one
// id, as the sort keeps no order among equals.
std::vector<ObjDataSpec> PracticeWorld_ItemSpecs() {
  std::vector<ObjDataSpec> specs = PracticeItems_Specs();
  for (ObjDataSpec& s : PracticeLoot_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeTrade_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeCraft_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeKitchen_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeBank_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeMaps_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeGenerals_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeSteeds_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeCampaign_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeLottery_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeAuction_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeShops_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeAlbum_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeCityBudget_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeCityOffice_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticePorter_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeBookmarks_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeWarPrep_ItemSpecs()) specs.push_back(std::move(s));
  for (ObjDataSpec& s : PracticeWedding_ItemSpecs()) specs.push_back(std::move(s));
  specs.push_back(PracticeDuel::TokenSpec());
  for (ObjDataSpec& s : PracticeDice_ChipSpecs()) specs.push_back(std::move(s));
  return specs;
}

namespace {
std::vector<std::pair<std::string, Bytes>> MakePracticeWorld_ItemFiles() {
  std::vector<ObjDataSpec> specs = PracticeWorld_ItemSpecs();
  // Every item draws its own picture; the album's items keep the ones its archive carries.
  std::vector<std::uint16_t> albumItems;
  for (const ObjDataSpec& s : PracticeAlbum_ItemSpecs()) albumItems.push_back(s.id);
  // Numbered before the drawn ones are copied out, so that the object table and the picture
  // archive are built from the same records.
  DemoItemPictures_Number(specs, albumItems);
  std::vector<ObjDataSpec> drawn;
  std::copy_if(specs.begin(), specs.end(), std::back_inserter(drawn), [&albumItems](const ObjDataSpec& s) {
    return std::find(albumItems.begin(), albumItems.end(), s.id) == albumItems.end();
  });
  // The blank record comes first: an id without a record reads the first record's fields.
  specs.push_back({.id = 0, .name = ""});
  std::sort(specs.begin(), specs.end(), [](const ObjDataSpec& a, const ObjDataSpec& b) { return a.id < b.id; });
  return {{"dat/ObjectData.obj", ObjDataFile(specs)}, DemoItemPictures_Archive(drawn)};
}
}  // namespace

// Made once for the run; every caller gets its own copy.
std::vector<std::pair<std::string, Bytes>> PracticeWorld_ItemFiles() {
  // A static local is built at the first call and kept, so later calls pay for a copy and not for
  // drawing the pictures again.
  static const std::vector<std::pair<std::string, Bytes>> made = MakePracticeWorld_ItemFiles();
  return made;
}

std::vector<std::pair<std::string, Bytes>> PracticeWorld_NpcTableFiles() {
  // 史萊姆 (slime) and 野狼 (wolf), figures 20200 and 20201; 守衛 (guard), figure 20202, the
  // villagers' dress.
  const std::pair<const char*, std::uint16_t> kinds[] = {
      {"\xA5\x76\xB5\xDC\xA9\x69", 20200}, {"\xB3\xA5\xAF\x54", 20201}, {"\xA6\x75\xBD\xC3", kGuardFigure}};
  Bytes table;
  std::int32_t id = 20200;
  // The id counts up beside the figures, 20200, 20201 and 20202, so each record has the id of its
  // own figure. The corpse picture is chosen before id moves on.
  for (const auto& [name, figure] : kinds) {
    Bytes record = NpcRecord(id, name, figure);
    record[40] = 1;   // speed class
    record[152] = id == 20200 ? 1 : 3;  // corpse picture: the slime's "bst001", the others' "bst002"
    ++id;
    record[153] = 1;  // category: fightable
    table.insert(table.end(), record.begin(), record.end());
  }
  // 月下老人, who weds the couples of the wedding hall, in the villagers' dress.
  const Bytes officiant = NpcRecord(10039, "\xA4\xEB\xA4U\xA6\xD1\xA4H", kGuardFigure);
  table.insert(table.end(), officiant.begin(), officiant.end());
  // The commerce area's travellers and shop keepers (practice_interior.h).
  const Bytes commerce = PracticeInterior_NpcRecords();
  table.insert(table.end(), commerce.begin(), commerce.end());
  return {{"dat/Npc_Client.Dat", table}, {"dat/RndNpc_Client.Dat", table}, PracticeGenerals_TableFile()};
}

// Sets the standing population; no time is known yet, so the first Step sets the first moves of
// villagers and monsters. The seed feeds the random draws, and the same seed with the same calls
// repeats a run.
PracticeWorld::PracticeWorld(std::uint32_t seed) : random_(seed) {
  for (std::size_t i = 0; i < std::size(kVillagerNames); ++i) {
    Villager v;
    v.number = 7001 + static_cast<std::uint32_t>(i);
    v.name = kVillagerNames[i];
    v.look = static_cast<std::uint8_t>(i == 0 ? 21 : 32);
    v.at = {i == 0 ? 600 : 1500, kRoadNorth + 30};
    villagers_.push_back(v);
  }
  std::vector<std::uint32_t> workers;
  for (const Villager& v : villagers_) workers.push_back(v.number);
  interior_.SetScheduleWorkers(std::move(workers));
  for (const MonsterPlan& plan : kMonsterPlans) {
    Monster m;
    m.key = plan.key;
    m.record = plan.record;
    // Home and place start equal; home stays as the point to wander round, to be leashed to and to
    // return to.
    m.home = m.at = {plan.x, plan.y};
    m.maxHp = m.hp = plan.hp;
    monsters_.push_back(m);
  }
  for (const PracticeSteeds::YardCreature& c : PracticeSteeds::YardCreatures()) {
    Monster m;
    m.key = c.key;
    m.record = c.record;
    m.map = PracticeSteeds::kYardMap;
    m.home = m.at = {c.x, c.y};
    m.maxHp = m.hp = c.hp;
    monsters_.push_back(m);
  }
}

// The asking account's own name does not count, so a player may make his character anew under the
// name he has. Names are compared byte for byte, and the TN names given by Join count too.
bool PracticeWorld::NameHeld(const std::string& name, std::uint32_t account) const {
  for (const auto& [other, c] : characters_)
    if (other != account && c.name == name) return true;
  return false;
}

bool PracticeWorld::HasMadeCharacter(std::uint32_t account) const {
  const auto it = characters_.find(account);
  // An entry alone is no proof: Join also makes one for an account that plays without a creation.
  return it != characters_.end() && it->second.made.has_value();
}

void PracticeWorld::RestoreCharacters(std::map<std::uint32_t, Character> characters) {
  characters_ = std::move(characters);
  for (const auto& [account, c] : characters_) {
    // Raises the counter to the highest number restored, so that the next character gets a fresh
    // one: with numbers 3 and 12 above PlayerNumber(0) it becomes 12 and Join hands out 13. The
    // GM's number lies outside this count and must not push it up.
    if (c.number > PlayerNumber(0) && c.number != PracticeGm::kGmNumber)
      charactersMade_ = std::max(charactersMade_, c.number - PlayerNumber(0));
    mail_.Welcomed(c.number);
  }
}

// Starts from a blank Player, so a client number used again brings nothing over. With an account,
// number, name, level and experience come from the stored character; without one, number and name
// follow the client and Leave stores nothing. He is not placed yet: the others see him once his
// client reports the map ready.
void PracticeWorld::Join(int client, const ClientCreation* made, std::optional<std::uint32_t> account) {
  Player& p = players_[client];
  p = Player{};
  p.account = account;
  if (account) {
    Character& c = characters_[*account];
    // Number 0 marks an entry that operator[] has just made; it gets a number once and keeps it
    // through later logins and creations.
    if (c.number == 0) {
      // An account ending in 9 plays the GM desk's number.
      c.number = PracticeGm::IsGmAccount(*account) ? PracticeGm::kGmNumber
                                                   : PlayerNumber(static_cast<int>(++charactersMade_));
      c.name = "TN" + std::to_string(*account);
      charactersChanged_ = true;
    }
    if (made) {
      // A new character starts over under the creation's name.
      Character fresh;
      fresh.number = c.number;
      fresh.name = made->name;
      fresh.made = *made;
      c = std::move(fresh);
      mail_.MadeAnew(c.number);
      charactersChanged_ = true;
    }
    // From here made points to the stored creation, so a returning player gets the class, face and
    // birthday he made earlier.
    if (c.made) made = &*c.made;
    p.number = c.number;
    p.name = c.name;
    p.level = c.level;
    p.experience = c.experience;
  } else {
    p.number = PlayerNumber(client);
    p.name = made ? made->name : "TN" + std::to_string(client);
  }
  // The created class wins; otherwise the look is drawn from the number. The eighth character
  // gives 10 + 7 % 6 + 1 = 12, whose last digit is even, so the branch below gives the women's
  // parts; look 11 keeps the default face.
  p.look = made ? made->classCode
                : PlayerLook(p.number > PlayerNumber(0) ? static_cast<int>(p.number - PlayerNumber(0)) : 1);
  if (made) {
    p.face = made->looks;
  } else if (p.look % 10 % 2 == 0) {
    // A woman's looks (even occupations): every part from the women's set (numbers from 100), the
    // first face type.
    p.face = {100, 0, 100, 100, 100, 100, 100, 0};
  }
  // Six places side by side, 32 apart: client 1 stands at the start point, client 6 at 160 beyond
  // it, and client 7 shares the first place again.
  p.at = {DemoMapInfo::kStartX + 32 * ((client - 1) % 6), DemoMapInfo::kStartY};
  p.map = kMap;
  OwnRecordValues record;
  record.x = WorldU16(p.at.x);
  record.y = WorldU16(p.at.y);
  record.map = kMap;
  if (made) {
    record.birthMonth = made->month;
    record.birthDay = made->day;
  }
  record.charNo = p.number;
  record.kind = p.look;
  record.name = p.name;
  record.hp = record.maxHp = kPlayerHp;
  record.mp = record.maxMp = kPlayerMp;
  record.maxLoad = kMaxLoad;
  record.speed = 8;
  record.level = p.level;
  record.experience = p.experience;
  record.face = p.face;
  Send(client, World_OwnRecord(record));
  Send(client, World_EnterMap(kMap, record.x, record.y, 4));
  // A warm aura, so the status panel shows an effect icon.
  Send(client, World_Aura(p.number, 4));
}

void PracticeWorld::Leave(int client) {
  const auto it = players_.find(client);
  if (it == players_.end()) return;
  // Copied out because the record is erased below while the parts and the final broadcast still
  // need them.
  const std::uint32_t number = it->second.number;
  const bool placed = it->second.placed;
  const std::optional<std::uint32_t> account = it->second.account;
  // Level and experience rise in the Player, so they are written back here or lost.
  if (account) {
    Character& c = characters_[*account];
    c.level = it->second.level;
    c.experience = it->second.experience;
    charactersChanged_ = true;
  }
  generals_.Leave(client);
  bags_.Leave(client);
  skills_.Leave(client);
  warrior_.Leave(client);
  requiem_.Leave(client);
  teams_.Leave(client);
  // The parts above can still find the player through FindPlayer while they clean up; those below
  // run with him gone.
  players_.erase(it);
  chat_.Leave(client);
  steeds_.Leave(client);
  pets_.Leave(client);
  folk_.Leave(client);
  trade_.Leave(client);
  auction_.Leave(client);
  craft_.Leave(client);
  kitchen_.Leave(client);
  fieldStores_.Leave(client);
  festival_.Leave(client);
  ceremony_.Leave(client);
  dice_.Leave(client);
  duel_.Leave(client);
  interior_.Leave(client);
  porter_.Leave(client, account);
  hutRest_.Leave(client);
  bookmarks_.Leave(client);
  cityOffice_.Leave(client);
  album_.Leave(client);
  awards_.Leave(client);
  war_.Leave(client);
  warPrep_.Leave(client);
  shops_.Leave(client);
  lottery_.Leave(client);
  cityBudget_.Leave(client);
  items_.Leave(client);
  militia_.Leave(client);
  std::erase(bagListsAsked_, client);
  // Run after the erase, so Disengage finds no player to name in a chase end and just sends the
  // monster home.
  for (Monster& m : monsters_)
    if (m.target == client) Disengage(m);
  if (placed) Broadcast(World_PlayerOffline(number), -1, kAllMaps);
}

// A client still loading its first map is not placed and gets nothing; Place sends it the full
// lists later. An except of -1 leaves nobody out, and kAllMaps lifts the map filter.
void PracticeWorld::Broadcast(const WorldMessage& m, int except, std::uint16_t map) {
  for (const auto& [client, p] : players_)
    if (p.placed && client != except && (map == kAllMaps || p.map == map)) Send(client, m);
}

void PracticeWorld::MovePlayer(int client, std::uint16_t map, std::int32_t x, std::int32_t y) {
  const auto it = players_.find(client);
  if (it == players_.end()) return;
  Player& p = it->second;
  // Sent before p.map changes, as the call addresses the map being left. On the same map nobody
  // needs to be told of a leaving.
  if (p.map != map) Broadcast(World_ManLeaves(p.number), client, p.map);
  p.map = map;
  p.at = {x, y};
  p.fighting = 0;
  Send(client, World_EnterMap(map, WorldU16(x), WorldU16(y), 4));
}

// Unlike MovePlayer it sends his own client nothing and leaves p.at as it was; the others on the
// old map still see him go.
void PracticeWorld::SetPlayerMap(int client, std::uint16_t map) {
  const auto it = players_.find(client);
  if (it == players_.end()) return;
  Player& p = it->second;
  if (p.map != map) Broadcast(World_ManLeaves(p.number), client, p.map);
  p.map = map;
  p.fighting = 0;
}

void PracticeWorld::Place(int client, Player& p) {
  std::vector<AppearEntry> men{EntryOf(p.number, p.name, p.look, p.at)};
  men.front().face = p.face;
  // After a change of map the characters of the last one go (the own number clears them all);
  // the appear list below brings those of this map.
  if (p.placed) Send(client, World_ManLeaves(p.number));
  // The own values (the bag's size) come before anything is given: the client puts nothing into a
  // bag whose size it does not know yet. Told at the first placement and on every return to the
  // village.
  if (!p.placed || p.map == kMap) Send(client, World_OwnValues(PracticeLoot::kBagCapacity));
  // The other players on the map, and they see this one.
  const auto othersHere = [&] {
    for (const auto& [other, q] : players_)
      if (other != client && q.placed && q.map == p.map) {
        men.push_back(EntryOf(q.number, q.name, q.look, q.at));
        men.back().face = q.face;
      }
  };
  const auto shownToOthers = [&] {
    const AppearEntry self = men.front();
    Broadcast(World_AppearList(std::span(&self, 1)), client, p.map);
  };
  if (p.map != kMap) {
    // In the maze, the kitchen and on the ranch no villagers, monsters or loot: only the players
    // there. The pony comes out beside the man of the appear list (the clearing above took the
    // last one).
    othersHere();
    Send(client, World_AppearList(men));
    shownToOthers();
    pets_.Placed(client, p.map, !p.placed);
    std::vector<NpcEntry> npcs = PracticeInterior_Npcs(p.map);
    for (const Monster& m : monsters_)
      if (m.alive && m.map == p.map) npcs.push_back(NpcOf(m));
    Send(client, World_NpcList(npcs));
    steeds_.Entered(client, p.map);
    if (p.map == city_office::kOfficeMap) Send(client, PracticeEvents::OfficeAppear());
    if (p.map == porter_code::kYardMap) Send(client, PracticePorter::MasterAppear());
    if (p.map == list_board_code::kCampaignSquareMap) Send(client, PracticeListBoard_HeraldAppear());
    Send(client, World_GroundItems({}));
    p.placed = true;
    return;
  }
  for (const Villager& v : villagers_) {
    men.push_back(EntryOf(v.number, v.name, v.look, v.at));
    men.back().figure = kGuardFigure;
    men.back().militia = PracticeMaps_MilitiaOf(static_cast<int>(&v - villagers_.data()));
  }
  othersHere();
  // visitorLeg already points past the leg last carried out, so the traveller stands at the one
  // before: with 3 he is at kVisit[2], (950, 650).
  if (p.visitorShown && p.visitorLeg > 0)
    men.push_back(EntryOf(VisitorNumber(p.number), kTravellerName, 41,
                          {kVisit[static_cast<std::size_t>(p.visitorLeg - 1)].x, kVisit[static_cast<std::size_t>(p.visitorLeg - 1)].y}));
  Send(client, World_AppearList(men));
  pets_.Placed(client, p.map, !p.placed);
  std::vector<NpcEntry> npcs;
  for (const Monster& m : monsters_)
    if (m.alive && m.map == p.map) npcs.push_back(NpcOf(m));
  Send(client, World_NpcList(npcs));
  Send(client, PracticeEvents::Appear());
  // The others on the map see the newcomer (or the one who came back).
  shownToOthers();
  // The traveller's clock starts with the first placement, so a return from another map does not
  // begin his visits anew.
  if (!p.placed) p.visitBase = now_;
  if (!p.placed) social_.Placed(client, now_);
  if (!p.placed) folk_.Placed(client, now_);
  loot_.Placed(client);
  if (!p.placed) items_.Placed(client);
  if (!p.placed) bookmarks_.Placed(client);
  if (!p.placed) steeds_.Placed(client, now_);
  maps_.Placed(client, !p.placed);
  if (!p.placed) trade_.Placed(client);
  militia_.Placed(client);
  craft_.Placed(client, !p.placed);
  if (!p.placed) bank_.Placed(client);
  if (!p.placed) generals_.Placed(client);
  // A porter hired before the account's last link ended works on: the player goes back to him.
  if (!p.placed && p.account)
    if (std::string line = porter_.Resume(client, *p.account); !line.empty()) notes_.emplace_back(client, std::move(line));
  p.placed = true;
}

// Returns the line for the log, empty when nobody took the message. An empty message is turned
// away first, which is what lets the code below read message[0].
std::string PracticeWorld::Receive(int client, const std::string& message, std::uint32_t now) {
  const auto it = players_.find(client);
  if (it == players_.end() || message.empty()) return {};
  Player& p = it->second;
  now_ = now;
  if (World_IsMapReady(message)) {
    const bool first = !p.placed;
    Place(client, p);
    return first ? "map loaded: the characters and monsters in view sent" : "map loaded again: the lists sent again";
  }
  if (message.size() == 2 && static_cast<std::uint8_t>(message[0]) == 19 && message[1] == 7) {
    // Answered after what is already on its way, so that the list holds it.
    bagListsAsked_.push_back(client);
    return "whole bag list asked";
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == PracticePorter::kDropWord) {
    drops_.push_back(client);
    return "the link ends on the player's word";
  }
  // From here the first part to return a line ends the search, so the order decides who gets a
  // message that two would take. A part must return an empty line for what is not its own.
  if (std::string line = porter_.Receive(client, message, now, p.map, p.number); !line.empty()) return line;
  if (std::string line = hutRest_.Receive(client, p.map, message, now); !line.empty()) return line;
  if (std::string line = bookmarks_.Receive(client, p.map, p.at.x, p.at.y, message); !line.empty()) return line;
  if (std::string line = maps_.Receive(client, p.map, message); !line.empty()) return line;
  if (std::string line = kitchen_.Receive(client, p.map, message); !line.empty()) return line;
  if (std::string line = fieldStores_.Receive(client, p.map, message); !line.empty()) return line;
  if (std::string line = festival_.Receive(client, message, now); !line.empty()) return line;
  if (std::string line = ceremony_.Receive(client, message); !line.empty()) return line;
  if (std::string line = interior_.Receive(client, p.map, message); !line.empty()) return line;
  if (std::string line = listBoard_.Receive(client, p.map, message); !line.empty()) return line;
  if (std::string line = militiaInfo_.Receive(client, cityOffice_, message); !line.empty()) return line;
  if (std::string line = militiaPage_.Receive(client, cityOffice_, message); !line.empty()) return line;
  // The practice militia's leader recruits for it as the head of a founded militia does.
  if (const auto chat = World_ReadChat(message); chat && chat->text == "/militia")
    militia_.Lead(p.number, city_office::kMilitia, city_office::kMilitiaName);
  // The chat word above does not return, so cityOffice_ and the parts after it can still take it.
  if (std::string line = cityOffice_.Receive(client, p.map, message); !line.empty()) return line;
  if (std::string line = cityBudget_.Receive(client, message); !line.empty()) return line;
  if (std::string line = coaches_.Receive(client, p.name, message); !line.empty()) return line;
  // Walks are taken after the parts above have had their chance to claim the message, and before
  // those below see it.
  if (const auto w = World_ReadWalk(message)) {
    mail_.Walked(client);
    shops_.Walked(client);
    return Walk(client, p, *w);
  }
  if (std::string line = steeds_.Receive(client, message, now); !line.empty()) return line;
  if (std::string line = contests_.Receive(client, message); !line.empty()) return line;
  if (std::string line = auction_.Receive(client, message, now); !line.empty()) return line;
  if (std::string line = wedding_.Receive(client, message, p.name,
                                          [this](std::uint32_t number) {
                                            // A plain search over the players in the world; -1
                                            // tells the wedding side that nobody plays this
                                            // number.
                                            for (const auto& [c, player] : players_)
                                              if (player.number == number) return c;
                                            return -1;
                                          });
      !line.empty())
    return line;
  if (std::string line = gifts_.Receive(client, message); !line.empty()) return line;
  // Noted before the call, since a battle that ends does so inside war_.Receive: in before and out
  // after means it is over. The outcome is read from the returned line, so the word "beat" in it
  // decides what BattleEnded is told.
  const bool inBattle = war_.InBattle(client);
  if (std::string line = war_.Receive(client, p.number, p.name, message, warPrep_.Declared(client)); !line.empty()) {
    // A declared war is fought in the practice battle; its end goes into the war schedule.
    if (inBattle && !war_.InBattle(client)) warPrep_.BattleEnded(client, line.find("beat") != std::string::npos);
    return line;
  }
  if (std::string line = warPrep_.Receive(client, message); !line.empty()) return line;
  if (std::string line = teamBattle_.Receive(client, message); !line.empty()) return line;
  if (std::string line = shops_.Receive(client, message); !line.empty()) return line;
  if (std::string line = allianceWar_.Receive(client, p.number, message); !line.empty()) return line;
  if (std::string line = lottery_.Receive(client, message); !line.empty()) return line;
  if (std::string line = awards_.Receive(client, message); !line.empty()) return line;
  if (std::string line = warSchedule_.Receive(client, message); !line.empty()) return line;
  if (std::string line = legions_.Receive(client, message); !line.empty()) return line;
  if (std::string line = dice_.Receive(client, message, now); !line.empty()) return line;
  if (std::string line = duel_.Receive(client, message); !line.empty()) return line;
  if (std::string line = folk_.Receive(client, message, now); !line.empty()) return line;
  if (std::string line = inn_.Receive(client, message); !line.empty()) return line;
  if (static_cast<std::uint8_t>(message[0]) == PracticeGm::kGmCommand) {
    std::vector<PracticeGm::Seen> seen;
    for (const auto& [other, q] : players_)
      seen.push_back({q.number, q.name, q.map, WorldU16(q.at.x), WorldU16(q.at.y), q.level, other, q.account.value_or(0), q.look});
    if (std::string line = gm_.Receive(client, p.number, message, seen); !line.empty()) return line;
  }
  if (std::string line = gm_.Answer(client, message); !line.empty()) return line;
  if (std::string line = album_.Receive(client, message); !line.empty()) return line;
  if (std::string line = campaign_.Receive(client, p.number, message); !line.empty()) return line;
  if (std::string line = lights_.Receive(client, p.number, message); !line.empty()) return line;
  if (std::string line = warrior_.Receive(client, message, now); !line.empty()) return line;
  if (std::string line = pets_.Receive(client, message); !line.empty()) return line;
  if (std::string line = skills_.Receive(client, p.number, message, now); !line.empty()) return line;
  if (std::string line = requiem_.Receive(client, p.at.x, p.at.y, message); !line.empty()) return line;
  if (std::string line = generals_.Said(client, message); !line.empty()) return line;
  if (std::string line = boxes_.Receive(client, message); !line.empty()) return line;
  if (std::string line = notices_.Receive(client, message); !line.empty()) return line;
  if (std::string line = chat_.Receive(*this, client, message, now); !line.empty()) return line;
  if (std::string line = guestRoom_.Receive(client, message); !line.empty()) return line;
  if (std::string line = events_.Receive(client, message); !line.empty()) return line;
  if (std::string line = trade_.Receive(client, message); !line.empty()) return line;
  if (std::string line = craft_.Receive(client, message); !line.empty()) return line;
  if (std::string line = bank_.Receive(client, message); !line.empty()) return line;
  if (std::string line = mail_.Receive(client, message); !line.empty()) return line;
  if (std::string line = generals_.Receive(client, message); !line.empty()) return line;
  if (std::string line = teams_.Receive(client, message); !line.empty()) return line;
  if (std::string line = militia_.Receive(client, message); !line.empty()) return line;
  if (const auto key = World_ReadAttackNpc(message)) return Attack(client, p, *key);
  if (const auto r = World_ReadNpcReport(message)) {
    Monster* m = FindMonster(r->key);
    if (!m || !m->alive) return {};
    // Kind 1 moves the world's own monster to where the client saw it, so later reach and leash
    // tests start from there; other kinds leave it in place.
    if (r->kind == 1) m->at = {r->x, r->y};
    return r->kind == 1 ? "monster " + std::to_string(r->key) + " reported at " + PointText(r->x, r->y)
                        : "monster " + std::to_string(r->key) + " reported in contact";
  }
  if (std::string line = loot_.Receive(client, message); !line.empty()) return line;
  if (const auto target = World_ReadAttackCharacter(message)) {
    Send(client, World_AttackRefused(2));
    return "attack on character " + std::to_string(*target) + " refused: protected";
  }
  if (std::string line = items_.Receive(client, p.number, p.hp, kPlayerHp, message); !line.empty()) {
    if (line == PracticeItems::kAppearanceChanged) {
      // The new look is the character's from now on: the others on the map see it at once, and it
      // goes out with every later appearance of the character and is kept for his next login.
      for (std::size_t k = 0; k < p.face.size(); ++k) p.face[k] = static_cast<std::uint8_t>(message[8 + k]);
      // The change to the stored creation is what a later Join reads; without an account, or
      // without a creation, the new face lasts for this stay.
      if (p.account)
        if (Character& c = characters_[*p.account]; c.made) {
          c.made->looks = p.face;
          charactersChanged_ = true;
        }
      ByteWriter look;
      look.U8(31);
      look.U8(2);
      look.U32(p.number);
      for (std::uint8_t b : p.face) look.U8(b);
      const WorldMessage changed{world_code::kItemUse, look.TakeString()};
      if (p.placed) Broadcast(changed, client, p.map);
      // Team mates elsewhere see it on their team panel.
      const std::vector<std::uint32_t> team = teams_.TeamOf(p.number);
      for (const auto& [other, q] : players_)
        if (other != client && q.placed && q.map != p.map && std::find(team.begin(), team.end(), q.number) != team.end())
          Send(other, changed);
    }
    return line;
  }
  return social_.Receive(client, message);
}

std::string PracticeWorld::Walk(int client, Player& p, const ClientWalk& w) {
  p.walks.push_back(w);
  const Point to{w.x, w.y};
  const std::string what = (w.sub == 1 ? "move toward " : "reached ") + PointText(to.x, to.y);
  // The jump is measured from the last accepted place, which a refusal leaves unchanged, so a
  // client told to stop must go on from there.
  const std::int64_t jump = std::int64_t{kWalkJump} * kWalkJump;
  if (to.x >= PracticeMaps::MapWidth(p.map) || to.y >= PracticeMaps::MapHeight(p.map) || Distance2(to, p.at) > jump) {
    Send(client, World_Stop(p.number));
    return what + ": refused (from " + PointText(p.at.x, p.at.y) + "), stop sent";
  }
  // Sub 1 announces a target, which the others get to see and which counts as his place at once;
  // an arrival is just recorded.
  if (w.sub == 1) {
    Broadcast(World_Walk(p.number, w.x, w.y, w.mode), client, p.map);
    p.fighting = 0;  // walking off ends the player's own strikes
  }
  p.at = to;
  return what;
}

// Finds dead monsters too, so callers check alive. The pointer leads into monsters_: what is
// changed through it is changed in the world.
PracticeWorld::Monster* PracticeWorld::FindMonster(std::uint16_t key) {
  const auto it = std::find_if(monsters_.begin(), monsters_.end(), [&](const Monster& m) { return m.key == key; });
  return it == monsters_.end() ? nullptr : &*it;
}

// Serves the client's request and, through StepFights, the strikes that follow, since a strike
// that leaves the monster alive keeps p.fighting set and nextHit ahead. The key comes by value
// because p.fighting, from which StepFights passes it, is cleared along the way.
std::string PracticeWorld::Attack(int client, Player& p, std::uint16_t key) {
  Monster* found = FindMonster(key);
  const std::string what = "attack on monster " + std::to_string(key);
  // An attack that cannot go on stops the player: the strike its client began (or went on with)
  // ends where it stands, for everyone on the map.
  const auto refuse = [&](const char* why) {
    if (p.fighting == key) p.fighting = 0;
    Broadcast(World_ManStops(p.number), -1, p.map);
    return what + why + ", stopped";
  };
  if (!found || !found->alive || found->map != p.map) return refuse(": no such monster");
  Monster& m = *found;
  if (Distance2(p.at, m.at) > std::int64_t{kAttackReach} * kAttackReach) return refuse(": out of reach");
  p.fighting = key;
  p.nextHit = now_ + kHitPeriod;
  Engage(m, client, p);
  if (Below(6) == 0) {
    Broadcast(World_NpcMiss(key), -1, m.map);
    return what + ": missed";
  }
  // Capped at what is left, so hp cannot wrap below 0: a draw of 9 gives 15, but a slime with 4
  // left loses 4.
  const std::uint32_t damage = std::min(m.hp, 6 + Below(10));
  m.hp -= damage;
  Broadcast(World_NpcHit(key, static_cast<std::uint16_t>(damage), m.hp, m.maxHp, p.number), -1, m.map);
  if (m.hp > 0) return what + ": " + std::to_string(damage) + " damage, " + std::to_string(m.hp) + " left";
  p.fighting = 0;
  MonsterKilled(m, client);
  // The fight is over: the player's strike ends.
  Broadcast(World_ManStops(p.number), -1, p.map);
  return what + ": " + std::to_string(damage) + " damage, killed";
}

// Clears the target directly instead of through Disengage, which would move the body home and send
// it walking; the loot needs m.at where it fell. Experience counts the full hit points, not the
// last blow, and goes to the killer alone: none if he has left.
void PracticeWorld::MonsterKilled(Monster& m, int killer) {
  m.alive = false;
  m.target = 0;
  m.respawnAt = now_ + kRespawnDelay;
  const std::uint16_t keys[] = {m.key};
  Broadcast(World_NpcsDie(keys), -1, m.map);
  if (m.map == kMap) loot_.MonsterDied(m.record, m.at.x, m.at.y);  // the loot lies in the village
  const auto it = players_.find(killer);
  if (it != players_.end()) GainExperience(killer, it->second, m.maxHp * kExperiencePerHp);
}

void PracticeWorld::GainExperience(int client, Player& p, std::uint32_t gain) {
  // The experience counts within the level: what the next level needs is used up by rising.
  const std::uint8_t before = p.level;
  p.experience += gain;
  // One gain may rise several levels: if the next two need 100 and 150, then 90 + 200 = 290 leaves
  // 190 and then 40. A need of 0 or level 129 ends the rise, and the experience left over stays.
  for (std::uint32_t need; p.level < 129 && (need = Settings_LevelExp(p.level)) != 0 && p.experience >= need;) {
    p.experience -= need;
    ++p.level;
  }
  if (p.level == before) {
    Send(client, World_OwnLevel(p.level, p.experience));
    notes_.emplace_back(client, "experience +" + std::to_string(gain) + ", " + std::to_string(p.experience) + " at level " +
                                    std::to_string(p.level));
    return;
  }
  // Rising fills the hit and magic points; the others on the map see it.
  p.hp = kPlayerHp;
  Send(client, World_LevelUp(p.level, p.experience, kPlayerHp, kPlayerMp, {}));
  for (const auto& [other, q] : players_)
    if (other != client && q.placed && q.map == p.map) Send(other, World_ManLevelUp(p.number));
  notes_.emplace_back(client, "experience +" + std::to_string(gain) + ": level " + std::to_string(p.level) + " reached");
}

void PracticeWorld::Engage(Monster& m, int client, const Player& p) {
  // A monster keeps the first player it turned on until it dies or disengages. Target 0 means
  // none, so client numbers have to be other than 0.
  if (m.target != 0) return;
  m.target = client;
  m.nextStrike = now_ + kStrikePeriod / 2;
  // Without this the first chase step would be reckoned from an old time and carry the monster too
  // far.
  m.lastChase = now_;
  Broadcast(World_NpcChase(m.key, p.number), -1, m.map);
}

void PracticeWorld::Disengage(Monster& m) {
  const auto it = players_.find(m.target);
  if (it != players_.end()) Broadcast(World_NpcChaseEnd(m.key, it->second.number), -1, m.map);
  m.target = 0;
  m.at = m.home;
  m.nextMove = now_ + 3000 + Below(3000);
  Broadcast(World_NpcWalk(m.key, WorldU16(m.home.x), WorldU16(m.home.y)), -1, m.map);
}

void PracticeWorld::StepMonster(Monster& m, std::uint32_t now) {
  // He is gone, not placed or on another map, or the monster was led too far: the leash is
  // measured from the monster to its home, not from the player.
  const auto it = players_.find(m.target);
  if (it == players_.end() || !it->second.placed || it->second.map != m.map ||
      Distance2(m.at, m.home) > std::int64_t{kLeash} * kLeash) {
    Disengage(m);
    return;
  }
  Player& p = it->second;
  const std::int64_t reach = std::int64_t{kMonsterReach} * kMonsterReach;
  const std::int64_t d2 = Distance2(m.at, p.at);
  if (d2 > reach) {
    // Up to the player at the chase speed; the strikes wait until it is there.
    const double d = std::sqrt(static_cast<double>(d2));
    // Covers the time since the last step but stops half a reach short of the player. The calls
    // may come unevenly: 250 ms allow a quarter of kChaseSpeed. No message goes out here, as
    // Engage has already told the clients of the chase.
    const double step = std::min(d - kMonsterReach / 2.0, kChaseSpeed * (now - m.lastChase) / 1000.0);
    m.at.x += static_cast<std::int32_t>((p.at.x - m.at.x) * step / d);
    m.at.y += static_cast<std::int32_t>((p.at.y - m.at.y) * step / d);
    m.lastChase = now;
    m.nextStrike = std::max(m.nextStrike, now + kStrikePeriod / 3);
    return;
  }
  // Kept fresh in reach too, so that time spent standing is not paid out as distance when the
  // player moves off.
  m.lastChase = now;
  if (static_cast<std::int32_t>(now - m.nextStrike) < 0) return;
  m.nextStrike = now + kStrikePeriod;
  Broadcast(World_NpcAttacks(m.key, p.number, WorldU16(p.at.x), WorldU16(p.at.y), WorldU16(m.at.x), WorldU16(m.at.y)), -1,
            m.map);
  const std::string what = "monster " + std::to_string(m.key) + " strikes back";
  // A monster never takes the last hit point.
  const std::uint32_t damage = std::min(p.hp - 1, 2 + Below(5));
  if (Below(4) == 0 || damage == 0) {
    Broadcast(World_ManMiss(p.number), -1, m.map);
    notes_.emplace_back(m.target, what + ": missed");
    return;
  }
  p.hp -= damage;
  p.lastStruck = now;
  notes_.emplace_back(m.target, what + ": " + std::to_string(damage) + " damage, " + std::to_string(p.hp) + " left");
  Broadcast(World_ManHitByNpc(p.number, static_cast<std::uint16_t>(damage), static_cast<std::uint16_t>(p.hp),
                              static_cast<std::uint16_t>(kPlayerHp), m.key),
            -1, m.map);
}

void PracticeWorld::StepFights(std::uint32_t now) {
  // Signed, so that the test holds across a wrap of the 32-bit clock; the two times must lie less
  // than 2^31 apart.
  auto due = [now](std::uint32_t at) { return static_cast<std::int32_t>(now - at) >= 0; };
  for (auto& [client, p] : players_) {
    if (!p.placed) continue;
    // Attack may end the fight, but nothing it calls may add or remove a player, as this loop runs
    // over players_.
    if (p.fighting != 0 && due(p.nextHit)) notes_.emplace_back(client, "strikes on: " + Attack(client, p, p.fighting));
    // Three things must hold: points wanting, kRegenDelay since the last strike that hurt, and a
    // second since the last gain. A miss does not set lastStruck and so does not hold healing
    // back.
    if (p.hp < kPlayerHp && due(p.lastStruck + kRegenDelay) && due(p.nextRegen)) {
      p.hp = std::min(kPlayerHp, p.hp + kRegenPerSecond);
      p.nextRegen = now + 1000;
      Send(client, World_OwnHp(static_cast<std::uint16_t>(p.hp), static_cast<std::uint16_t>(kPlayerHp)));
    }
  }
  for (Monster& m : monsters_) {
    if (!m.alive || m.target == 0) continue;
    // A stunned monster stands where it is; its chase goes on from there afterwards.
    if (Stunned(m)) m.lastChase = now;
    else StepMonster(m, now);
  }
}

void PracticeWorld::Step(std::uint32_t now) {
  // The constructor knows no clock, so the first moves are set at the first call, spread by random
  // draws so that they need not all set off together.
  if (!started_) {
    started_ = true;
    for (Villager& v : villagers_) v.nextLeg = now + 1000 + Below(1500);
    for (Monster& m : monsters_) m.nextMove = now + 1500 + Below(2000);
  }
  now_ = now;
  auto due = [now](std::uint32_t at) { return static_cast<std::int32_t>(now - at) >= 0; };
  for (Villager& v : villagers_) {
    if (!due(v.nextLeg)) continue;
    const std::int32_t step = 120 + static_cast<std::int32_t>(Below(240));
    std::int32_t x = v.at.x + (Below(2) == 0 ? -step : step);
    // A step that leaves the road is turned round from where he stands: from 350 a step of 200
    // west would reach 150, so he goes to 550 instead.
    if (x < kRoadWest || x > kRoadEast) x = v.at.x + (x < kRoadWest ? step : -step);
    v.at = {std::clamp(x, kRoadWest, kRoadEast), kRoadNorth + static_cast<std::int32_t>(Below(kRoadDepth))};
    v.nextLeg = now + 2500 + Below(2000);
    Broadcast(World_Walk(v.number, WorldU16(v.at.x), WorldU16(v.at.y), 1));
  }
  for (Monster& m : monsters_) {
    if (!m.alive) {
      if (!due(m.respawnAt)) continue;
      m.alive = true;
      m.hp = m.maxHp;
      m.at = m.home;
      m.nextMove = now + 3000 + Below(3000);
      const NpcEntry back = NpcOf(m);
      Broadcast(World_NpcsAppear(std::span(&back, 1)), -1, m.map);
      continue;
    }
    if (m.target != 0 || !due(m.nextMove) || Stunned(m)) continue;
    // Measured from home, not from where it stands, so wandering does not add up: draws of 80 and
    // 30 put it at home itself.
    m.at = {m.home.x + static_cast<std::int32_t>(Below(161)) - 80, m.home.y + static_cast<std::int32_t>(Below(61)) - 30};
    m.nextMove = now + 3000 + Below(3000);
    Broadcast(World_NpcWalk(m.key, WorldU16(m.at.x), WorldU16(m.at.y)), -1, m.map);
  }
  StepFights(now);
  steeds_.Step(now);
  generals_.Step(now);
  skills_.Step(now);
  warrior_.Step(now);
  for (auto& [client, p] : players_)
    if (p.placed && p.map == kMap) StepVisitor(client, p, now);
  chat_.Step(*this, now);
  social_.Step(now);
  folk_.Step(now);
  trade_.Step(now);
  dice_.Step(now);
  festival_.Step(now);
  porter_.Step(now);
  hutRest_.Step(now);
  craft_.Step();
  auction_.Step(now);
}

// Plays the traveller to one player: his number comes from the player's, and his messages go to
// this client alone, so each player has his own visit.
void PracticeWorld::StepVisitor(int client, Player& p, std::uint32_t now) {
  const std::uint32_t t = now - p.visitBase;
  if (t < kVisitDelay) return;
  const std::uint32_t phase = (t - kVisitDelay) % kVisitPeriod;
  // A new visit begins once the leg index has run past the end and the phase started over.
  if (p.visitorLeg >= static_cast<int>(kVisit.size()) && phase < kVisit.back().at) p.visitorLeg = 0;
  const std::uint32_t number = VisitorNumber(p.number);
  // A late call carries out several legs in turn: phase 2100 with leg 0 shows him at (1300, 650),
  // walks him to (1150, 640) and (950, 650), and leaves visitorLeg at 3.
  while (p.visitorLeg < static_cast<int>(kVisit.size()) && phase >= kVisit[static_cast<std::size_t>(p.visitorLeg)].at) {
    const VisitLeg& leg = kVisit[static_cast<std::size_t>(p.visitorLeg++)];
    if (leg.x == 0) {
      p.visitorShown = false;
      Send(client, World_ManLeaves(number));
    } else if (!p.visitorShown) {
      p.visitorShown = true;
      AppearEntry e = EntryOf(number, kTravellerName, 41, {leg.x, leg.y});
      e.militia = PracticeMaps_MilitiaOf(-1);
      Send(client, World_AppearList(std::span(&e, 1)));
    } else {
      Send(client, World_Walk(number, WorldU16(leg.x), WorldU16(leg.y), 1));
    }
  }
}

// What already lies in outbox_ comes first, then the parts' messages in this fixed order. The
// final exchange leaves outbox_ empty, so a message is handed over once.
std::vector<std::pair<int, WorldMessage>> PracticeWorld::TakeOutbox() {
  for (auto& m : social_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : folk_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : inn_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : gm_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : album_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : campaign_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : lights_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : guestRoom_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : teams_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : militia_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : boxes_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : notices_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : loot_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : items_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : events_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : trade_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : craft_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : bank_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : mail_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : auction_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : wedding_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : gifts_.TakeOutbox()) outbox_.push_back(std::move(m));
  for (auto& m : teamBattle_.TakeOutbox()) outbox_.push_back(std::move(m));
  // A message still on its way to a client that has gone brings back no bag for it.
  for (const auto& [client, m] : outbox_)
    if (players_.contains(client)) bags_.Apply(client, m);
  // Bag edits are for the mirror alone, so they go after Apply has read them and before the
  // clients' messages are handed out.
  std::erase_if(outbox_, [](const auto& sent) { return sent.second.code == PracticeBagMirror::kBagEdit; });
  for (int client : std::exchange(bagListsAsked_, {})) outbox_.emplace_back(client, WorldMessage{20, bags_.BagList(client)});
  return std::exchange(outbox_, {});
}

// The pointer holds until this player leaves; it is null for a client that has not joined.
const PracticeWorld::Player* PracticeWorld::FindPlayer(int client) const {
  const auto it = players_.find(client);
  return it == players_.end() ? nullptr : &it->second;
}

}  // namespace qel::test
