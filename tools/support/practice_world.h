#pragma once
// The practice world of the demo's game server: the demo map with the players logged in, two
// villagers in guard's dress walking the road, a traveller who comes by each player, and monsters that wander
// near their homes, die when beaten and come back after a while.
//
// It is deterministic: its randomness is a seeded generator of its own, and time moves only when
// Step is called with the caller's clock (milliseconds), so a test drives it with a fake clock.
// What it sends goes into an outbox of (player, message) that the server takes after each call.
//
// A player joins after the login: the own record and the map entry go out. When the client says
// its map is loaded (7/4), the characters in view (6/2, the own one first) and the monsters (50/2)
// follow; from then on it sees the walks (7/1), the monsters' wandering (51/3), the traveller's
// visit (6/2, 7/1, 6/5), hits and misses on monsters (8/2, 8/10), their deaths (55) and returns
// (50/3), the loot on the ground (20/8, 20/7, 20/5: practice_loot.h), the loitering general
// and the players' generals (74, 8/2: practice_generals.h). Its own walk (4/1, 4/2) is shown to the other players; a point off the map or far from
// where it was is answered with a stop (7/5). An attack on a monster in reach (6/2) hits or
// misses, and the player strikes on by itself until the monster dies or the player walks off;
// an attack on a character (6/1) is refused (6/27, protected).
//
// A monster that is attacked chases its attacker (51/1), comes up to it and strikes (8/5) with a
// hit (8/1) or a miss (8/9); it gives up (51/2) and walks home (51/3) when led too far from home.
// A monster never takes a player's last hit point; a player left alone for a while recovers
// (6/4, attribute 17). A kill gives the killer experience (6/4, attribute 55); enough of it raises
// the level (6/20), which the others on the map see (6/31).
//
// A player who logs in with an account plays that account's character: its number is given at the
// account's first login of the world's life (the first account gets PlayerNumber(1), the next
// PlayerNumber(2), ...), its name is the one the creation chose or "TN" followed by the account,
// and its level and experience are kept from one login to the next. The client's reports of a chasing NPC (51/4 a point, 51/2 contact, 6/3
// engaged) move the monster where the client shows it.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/demo_map.h"
#include "support/practice_album.h"
#include "support/practice_bag.h"
#include "support/practice_bank.h"
#include "support/practice_campaign.h"
#include "support/practice_chat.h"
#include "support/practice_ceremony.h"
#include "support/practice_city_budget.h"
#include "support/practice_city_office.h"
#include "support/practice_coaches.h"
#include "support/practice_contests.h"
#include "support/practice_craft.h"
#include "support/practice_dice.h"
#include "support/practice_duel.h"
#include "support/practice_events.h"
#include "support/practice_festival.h"
#include "support/practice_folk.h"
#include "support/practice_interior.h"
#include "support/practice_field_stores.h"
#include "support/practice_kitchen.h"
#include "support/practice_list_board.h"
#include "support/practice_gm.h"
#include "support/practice_hut_rest.h"
#include "support/practice_inn.h"
#include "support/practice_guest_room.h"
#include "support/practice_lights.h"
#include "support/practice_generals.h"
#include "support/practice_gifts.h"
#include "support/practice_items.h"
#include "support/practice_loot.h"
#include "support/practice_auction.h"
#include "support/practice_mail.h"
#include "support/practice_maps.h"
#include "support/practice_militia.h"
#include "support/practice_militia_info.h"
#include "support/practice_militia_page.h"
#include "support/practice_social.h"
#include "support/practice_pets.h"
#include "support/practice_requiem.h"
#include "support/practice_porter.h"
#include "support/practice_alliance_war.h"
#include "support/practice_awards.h"
#include "support/practice_legions.h"
#include "support/practice_war_schedule.h"
#include "support/practice_lottery.h"
#include "support/practice_shops.h"
#include "support/practice_skills.h"
#include "support/practice_warrior.h"
#include "support/practice_steeds.h"
#include "support/practice_team_battle.h"
#include "support/practice_teams.h"
#include "support/practice_bookmarks.h"
#include "support/practice_boxes.h"
#include "support/practice_notices.h"
#include "support/practice_trade.h"
#include "support/practice_war.h"
#include "support/practice_war_prep.h"
#include "support/practice_wedding.h"
#include "support/world_wire.h"

namespace qel::test {

// The NPC tables of the demo install ("dat/Npc_Client.Dat" and "dat/RndNpc_Client.Dat", as
// (install path, contents)): the monsters' records, 1 a slime and 2 a wolf of the demo figures,
// fightable, walking at speed class 1, and 3 the guard whose figure the villagers wear. Both tables hold them, so a monster's record number names
// the same kind whichever table its key points into.
std::vector<std::pair<std::string, Bytes>> PracticeWorld_NpcTableFiles();
// The records of the practice world's items.
std::vector<ObjDataSpec> PracticeWorld_ItemSpecs();
// The item table of the practice world ("dat/ObjectData.obj": every item the world hands out, each
// with its own picture number) and the items' pictures (demo_item_pictures.h), as (install path,
// contents).
std::vector<std::pair<std::string, Bytes>> PracticeWorld_ItemFiles();

class PracticeWorld {
 public:
  struct Point {
    std::int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
  };
  struct Player {
    std::uint32_t number = 0;
    std::string name;
    std::optional<std::uint32_t> account;  // none for a player joined by its client alone
    std::uint8_t level = kStartLevel;
    std::uint32_t experience = kStartExperience;
    // The class code and the portrait's look block the others see.
    std::uint8_t look = 11;
    std::array<std::uint8_t, 8> face{};
    Point at;
    bool placed = false;           // the map is loaded and the lists went out
    std::uint32_t visitBase = 0;   // the traveller's schedule starts at the first map load
    bool visitorShown = false;
    int visitorLeg = 0;
    // The walk reports received, in order.
    std::vector<ClientWalk> walks;
    // The monster the player fights (0 none): the player strikes again every kHitPeriod while it
    // stays in reach, until the monster dies or the player walks off.
    std::uint16_t fighting = 0;
    std::uint32_t nextHit = 0;
    std::uint32_t hp = kPlayerHp;
    std::uint32_t lastStruck = 0, nextRegen = 0;
    std::uint16_t map = 0;  // the demo map, or a floor of the maze
  };
  struct Villager {
    std::uint32_t number = 0;
    std::string name;
    std::uint8_t look = 11;
    Point at;
    std::uint32_t nextLeg = 0;
  };
  struct Monster {
    std::uint16_t key = 0, record = 0;
    std::uint16_t map = DemoMapInfo::kMapNumber;
    Point home, at;
    std::uint32_t maxHp = 0, hp = 0;
    bool alive = true;
    std::uint32_t nextMove = 0, respawnAt = 0;
    // The client whose player the monster chases and strikes (0 none).
    int target = 0;
    std::uint32_t nextStrike = 0, lastChase = 0;
    // Stunned by a warrior (practice_warrior.h): it stands still until then.
    std::uint32_t stunnedUntil = 0;
  };

  // What the world keeps of an account's character between its logins.
  struct Character {
    std::uint32_t number = 0;
    std::string name;
    std::optional<ClientCreation> made;  // the creation's choices, when it was made here
    std::uint8_t level = kStartLevel;
    std::uint32_t experience = kStartExperience;
  };

  // A new character's level and experience.
  static constexpr std::uint8_t kStartLevel = 5;
  static constexpr std::uint32_t kStartExperience = 1234;
  // Experience of a kill for each hit point of the monster.
  static constexpr std::uint32_t kExperiencePerHp = 10;
  static constexpr std::uint16_t kPlayerMp = 40;
  // The load a player may carry.
  static constexpr std::uint16_t kMaxLoad = 500;
  // When the traveller comes (after the player's map is loaded), and how long each visit lasts.
  static constexpr std::uint32_t kVisitDelay = 2000;
  static constexpr std::uint32_t kVisitPeriod = 30000;
  static constexpr std::uint32_t kRespawnDelay = 8000;
  // How far an attack reaches and how far one walk report may be from the last one.
  static constexpr std::int32_t kAttackReach = 250;
  static constexpr std::int32_t kWalkJump = 600;
  // Fights: a player's hit points; how often a player and a monster strike; how near a monster
  // must come to strike and how fast it chases (pixels a second); how far from home it gives up;
  // how long after the last blow a player recovers, and by how much a second.
  static constexpr std::uint32_t kPlayerHp = 120;
  static constexpr std::uint32_t kHitPeriod = 1500;
  static constexpr std::uint32_t kStrikePeriod = 1800;
  static constexpr std::int32_t kMonsterReach = 70;
  static constexpr std::int32_t kChaseSpeed = 90;
  static constexpr std::int32_t kLeash = 600;
  static constexpr std::uint32_t kRegenDelay = 5000;
  static constexpr std::uint32_t kRegenPerSecond = 4;
  // The traveller's character number is this plus the player's number.
  static constexpr std::uint32_t kVisitorBase = 900000;

  explicit PracticeWorld(std::uint32_t seed = 17);

  // A logged-in client becomes a player; its record and map entry go out. With an account, the
  // player is the account's character (numbered at its first login, named "TN" + the account);
  // without one, the number and name follow from the client's number. A character just made keeps
  // the name, class, look block and birthday of its creation, also at its later logins.
  void Join(int client, const ClientCreation* made = nullptr, std::optional<std::uint32_t> account = std::nullopt);
  // Whether another account's character already bears the name (a new character may not take it).
  bool NameHeld(const std::string& name, std::uint32_t account) const;
  // Whether the account's character was made in the creation window (and so exists for an account
  // whose login would otherwise ask for a new one).
  bool HasMadeCharacter(std::uint32_t account) const;
  // Every account's character as the world keeps it; a change since the last call of
  // TakeCharactersChanged (a character numbered, made, or its level or experience kept on leaving).
  const std::map<std::uint32_t, Character>& Characters() const { return characters_; }
  bool TakeCharactersChanged() { return std::exchange(charactersChanged_, false); }
  // The characters of an earlier life of the world (practice_roster.h); the numbers given later
  // follow the highest one restored.
  void RestoreCharacters(std::map<std::uint32_t, Character> characters);
  void Leave(int client);
  // A message of a player (category first); returns a line for the log, empty for a message the
  // world does not take.
  std::string Receive(int client, const std::string& message, std::uint32_t now);
  // Moves time on to now: villagers walk, monsters wander and come back, travellers come and go.
  void Step(std::uint32_t now);

  // What went out since the last call, in order.
  std::vector<std::pair<int, WorldMessage>> TakeOutbox();
  // The log lines of what happened by itself since the last call (the strikes of a fight and the
  // kills they make), each with the client it concerns, in order.
  std::vector<std::pair<int, std::string>> TakeNotes() { return std::exchange(notes_, {}); }
  // The clients whose link the server is to end (they said "/drop").
  std::vector<int> TakeDrops() { return std::exchange(drops_, {}); }

  const Player* FindPlayer(int client) const;
  const std::vector<Monster>& Monsters() const { return monsters_; }
  const std::vector<Villager>& Villagers() const { return villagers_; }
  const std::map<int, Player>& Players() const { return players_; }
  const PracticeChat& Chat() const { return chat_; }
  const PracticeLoot& Loot() const { return loot_; }
  const PracticeSteeds& Steeds() const { return steeds_; }
  const PracticePets& Pets() const { return pets_; }
  const PracticeEvents& Events() const { return events_; }
  const PracticeGuestRoom& GuestRoom() const { return guestRoom_; }
  const PracticeContests& Contests() const { return contests_; }
  const PracticeTrade& Trade() const { return trade_; }
  const PracticeCraft& Craft() const { return craft_; }
  const PracticeInterior& Interior() const { return interior_; }
  const PracticeFestival& Festival() const { return festival_; }
  const PracticeCeremony& Ceremony() const { return ceremony_; }
  const PracticePorter& Porter() const { return porter_; }
  const PracticeBookmarks& Bookmarks() const { return bookmarks_; }
  const PracticeWar& War() const { return war_; }
  const PracticeBank& Bank() const { return bank_; }
  const PracticeGenerals& Generals() const { return generals_; }
  const PracticeFolk& Folk() const { return folk_; }
  const PracticeRequiem& Requiem() const { return requiem_; }
  const PracticeBagMirror& Bags() const { return bags_; }
  const PracticeTeams& Teams() const { return teams_; }
  const PracticeBoxes& TreasureBoxes() const { return boxes_; }
  const PracticeAuction& Auction() const { return auction_; }
  // Every character's militia and rank (practice_militia.h).
  const PracticeMilitia& Militia() const { return militia_; }
  const PracticeCityOffice& CityOffice() const { return cityOffice_; }
  const PracticeMilitiaInfo& MilitiaInfo() const { return militiaInfo_; }
  const PracticeMilitiaPage& MilitiaPage() const { return militiaPage_; }
  const PracticeCityBudget& CityBudget() const { return cityBudget_; }
  const PracticeCoaches& Coaches() const { return coaches_; }

  // The traveller of a player.
  static std::uint32_t VisitorNumber(std::uint32_t playerNumber) { return kVisitorBase + playerNumber; }
  static std::uint32_t PlayerNumber(int client) { return 100000 + static_cast<std::uint32_t>(client); }

 private:
  friend class PracticeSteeds;
  friend class PracticeGenerals;
  friend class PracticePets;
  friend class PracticeWarrior;
  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }
  // A blow of the player's war steed on a monster (practice_steeds.cpp).
  std::string SteedStrike(int client, std::uint16_t key, std::uint32_t bonus);
  // A blow of the player's general on a monster (practice_generals.cpp).
  std::string GeneralStrike(int client, std::uint16_t key);
  // A warrior's charged blow on a monster (practice_warrior.cpp).
  std::string WarriorStrike(int client, std::uint16_t key, std::uint32_t bonus);
  // Whether b is within an attack's reach of a.
  static bool InReach(Point a, Point b) {
    const std::int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy <= std::int64_t{kAttackReach} * kAttackReach;
  }
  bool Stunned(const Monster& m) const { return static_cast<std::int32_t>(now_ - m.stunnedUntil) < 0; }
  // The monster dies by the hand of a client's player (or its general): it leaves its loot and
  // comes back after a while; the player gains experience.
  void MonsterKilled(Monster& m, int killer);
  void GainExperience(int client, Player& p, std::uint32_t gain);
  // To every placed player on the map but one (-1: all); the village's happenings by default.
  static constexpr std::uint16_t kAllMaps = 0;
  void Broadcast(const WorldMessage& m, int except = -1, std::uint16_t map = DemoMapInfo::kMapNumber);
  void Place(int client, Player& p);
  void StepVisitor(int client, Player& p, std::uint32_t now);
  std::string Walk(int client, Player& p, const ClientWalk& w);
  std::string Attack(int client, Player& p, std::uint16_t key);
  // The monster chases the player of the client (when it chases nobody yet).
  void Engage(Monster& m, int client, const Player& p);
  // The monster gives up and walks home.
  void Disengage(Monster& m);
  void StepFights(std::uint32_t now);
  void StepMonster(Monster& m, std::uint32_t now);
  Monster* FindMonster(std::uint16_t key);
  std::uint32_t Below(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(random_() % n); }

  std::mt19937 random_;
  std::map<int, Player> players_;
  std::map<std::uint32_t, Character> characters_;  // by account
  std::uint32_t charactersMade_ = 0;
  bool charactersChanged_ = false;
  std::vector<Villager> villagers_;
  std::vector<Monster> monsters_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
  std::vector<std::pair<int, std::string>> notes_;
  std::vector<int> drops_;
  std::uint32_t now_ = 0;
  bool started_ = false;
  // The chat of the players and the villagers (practice_chat.h).
  PracticeChat chat_{[this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // Rumours and the contact lists' answers.
  PracticeSocial social_{*this};
  // The villagers' work, rides and emotes (practice_folk.h).
  PracticeFolk folk_{*this};
  // Meals, tea and the training answers (practice_inn.h).
  PracticeInn inn_;
  PracticeGm gm_;
  PracticeAlbum album_;
  PracticeCampaign campaign_;
  PracticeLights lights_;
  PracticeGuestRoom guestRoom_;
  // The items on the ground and their pickup (practice_loot.h).
  PracticeLoot loot_{*this};
  // The bag's practice items and the answers to their uses.
  PracticeItems items_;
  // The players' war steeds.
  PracticeSteeds steeds_{*this};
  // The players' ponies.
  PracticePets pets_{*this};
  // The militias' banners and the maze (practice_maps.h).
  PracticeMaps maps_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                     [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); }};
  void MovePlayer(int client, std::uint16_t map, std::int32_t x, std::int32_t y);
  // Notes a player on a map whose entry another part of the world sends (the battle's war map).
  void SetPlayerMap(int client, std::uint16_t map);
  // The practice battle on the war map (practice_war.h).
  PracticeWar war_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                   [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); },
                   [this](int client, std::uint16_t map) { SetPlayerMap(client, map); }};
  // The militia's materiel production and line-up submission (practice_war_prep.h).
  PracticeWarPrep warPrep_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                           [this] { return cityOffice_.HoldsCity(); },
                           [this](int client, std::int64_t amount) { return cityOffice_.TakeFromTreasury(client, amount); }};
  PracticeEvents events_;
  // The contests, the historic battles and the city information board (practice_contests.h).
  PracticeContests contests_{[this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // The merchant's shop and the players' money and goods.
  PracticeTrade trade_{*this};
  PracticeCraft craft_{*this, trade_};
  // The dice duel between two players (practice_duel.h).
  PracticeDuel duel_{*this, trade_, [this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // The dice table in the casino (practice_dice.h).
  PracticeDice dice_{*this, trade_, [this](int client, WorldMessage m) { Send(client, std::move(m)); },
                     [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); }};
  // The city office, the militia camp and the barracks (practice_city_office.h).
  PracticeCityOffice cityOffice_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                                 [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); },
                                 [this](int client) -> std::int32_t* {
                                   PracticeTrade::Holding* h = trade_.FindHolding(client);
                                   return h ? &h->money : nullptr;
                                 },
                                 [this](std::uint8_t day) { social_.SetDay(day); }};
  // The practice militia's information, boards, prisoners and city officers (practice_militia_info.h).
  PracticeMilitiaInfo militiaInfo_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                                   [this](int client) {
                                     const auto it = players_.find(client);
                                     return it == players_.end() ? std::string() : it->second.name;
                                   }};
  // The practice militia's castle and militia pages, heir and lent equipment (practice_militia_page.h).
  PracticeMilitiaPage militiaPage_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                                   [this](int client) {
                                     const auto it = players_.find(client);
                                     return it == players_.end() ? std::string() : it->second.name;
                                   }};
  // The shops' prices and the city's budget plans (practice_city_budget.h).
  PracticeCityBudget cityBudget_{[this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // The novice coaches and their votes (practice_coaches.h).
  PracticeCoaches coaches_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                           [this](const std::string& name) {
                             for (const auto& [client, player] : players_)
                               if (player.name == name) return client;
                             return -1;
                           }};
  // The wedding ceremony in the hall (practice_ceremony.h).
  PracticeCeremony ceremony_{*this, [this](int client, WorldMessage m) { Send(client, std::move(m)); },
                             [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); }};
  // The festival's cooking contest on its two maps (practice_festival.h).
  PracticeFestival festival_{*this, [this](int client, WorldMessage m) { Send(client, std::move(m)); },
                             [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); }};
  // The kitchen with its cooking stove (practice_kitchen.h).
  PracticeKitchen kitchen_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                           [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); }};
  // The rations and medicine room of the practice militia's camp (practice_field_stores.h).
  PracticeFieldStores fieldStores_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                                   [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) {
                                     MovePlayer(client, map, x, y);
                                   }};
  // The cultivation fields and their job (practice_interior.h).
  PracticeInterior interior_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                             [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); }};
  // The porter's work yard on the farm fields and its hire (practice_porter.h).
  PracticePorter porter_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                         [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); },
                         [this](int client) {
                           PracticeTrade::Holding* h = trade_.FindHolding(client);
                           return h ? &h->money : nullptr;
                         }};
  // The paid rest of the inns' and camps' rooms (practice_hut_rest.h).
  PracticeHutRest hutRest_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                           [this](int client) {
                             PracticeTrade::Holding* h = trade_.FindHolding(client);
                             return h ? &h->money : nullptr;
                           }};
  // The bookmark charm's three places (practice_bookmarks.h).
  PracticeBookmarks bookmarks_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                               [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); }};
  // The notice board on the city's square and its rankings (practice_list_board.h).
  PracticeListBoard listBoard_{[this](int client, WorldMessage m) { Send(client, std::move(m)); },
                               [this](int client, std::uint16_t map, std::int32_t x, std::int32_t y) { MovePlayer(client, map, x, y); },
                               [this](int client) {
                                 const auto it = players_.find(client);
                                 return it == players_.end() ? std::string() : it->second.name;
                               }};
  // The militias: founding, support, joining and leaving (practice_militia.h).
  PracticeMilitia militia_{*this, trade_};
  // The players' teams, with the villagers as willing members (practice_teams.h).
  PracticeTeams teams_{*this};
  // The treasure boxes on the road (practice_boxes.h).
  PracticeBoxes boxes_{*this};
  // The maintenance countdown and the sky's punishment (practice_notices.h).
  PracticeNotices notices_{*this};
  PracticeBank bank_{*this, trade_};
  PracticeMail mail_{*this};
  // The auction channel (practice_auction.h).
  PracticeAuction auction_{*this, trade_};
  // The wedding hall's notice and invitation (practice_wedding.h).
  PracticeWedding wedding_;
  // The gift desk's offers and the chooser's answers (practice_gifts.h).
  PracticeGifts gifts_;
  // The team battle's roster and scoreboard (practice_team_battle.h).
  PracticeTeamBattle teamBattle_;
  // The item shop and the coin shop (practice_shops.h).
  PracticeShops shops_{*this, [this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // The legions of the player's faction and their head candidates (practice_legions.h).
  PracticeLegions legions_{[this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // The alliance-war timetable (practice_war_schedule.h).
  PracticeWarSchedule warSchedule_{[this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // The imperial court's titles and relief orders (practice_awards.h).
  PracticeAwards awards_{[this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // The lottery wheel, paid with the shop's prize points (practice_lottery.h).
  PracticeAllianceWar allianceWar_{[this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  PracticeLottery lottery_{shops_, [this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // The loitering general and the players' generals (practice_generals.h).
  PracticeGenerals generals_{*this};
  // The players' bags as their clients hold them, and the clients that asked for the whole list.
  PracticeBagMirror bags_{PracticeWorld_ItemSpecs()};
  std::vector<int> bagListsAsked_;
  // The spells of the skills panel (practice_skills.h).
  PracticeSkills skills_{[this](int client, WorldMessage m) { Send(client, std::move(m)); }};
  // The mounted warrior's drill (practice_warrior.h).
  PracticeWarrior warrior_{*this};
  PracticeRequiem requiem_{[this](int client, WorldMessage m) { Send(client, std::move(m)); }};
};

}  // namespace qel::test
