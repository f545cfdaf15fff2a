#pragma once
// The practice world's war preparation: the militia's materiel production and the line-up
// submission. A materiel order (45/1) is taken while fewer than five are in production and the
// list of orders (45/2) and of finished materiel (45/7) answered from what the player made; a
// fabrication (45/3) raises its order's completion by 40 points, and a completed order becomes
// finished materiel of its kind; it spends a point of the attribute it works on, and a refill
// (45/5) gives an order its four points anew. The militia's finances (34/3) and cost grade (34/7)
// price the orders; "/armoury" said in chat lists the orders as the workshop does. The finished list starts with a supply wagon and a stack of
// spears, so a line-up can field wagons at once. A main side's line-up (101/3/2) is accepted once
// per run when every troop holds at most 7,000 soldiers; a troop above that is refused with its
// reason, and a second submission is refused as the server refuses a line-up already saved.
//
// The request page (101/3/6) lists three militias of the world and an NPC militia; a request is
// taken once per run and listed as asked afterwards. The line-up menu's preview and personal
// pages (101/3/8, 101/3/9) open with the militia's stock, the player's own two troops, and their
// saves are accepted.
//
// The declaration of war (101/1): the states of the 43 cities (the practice militia 演武堂 owns
// Jinyang, city 25, while it holds it; three militias of the world own Ji, Ye and Chang'an), each
// city's details, a declaration from a departure city on a linked city or on the city where the
// chief stands (once at a time; each takes the 500,000 deposit from the militia's treasury, and a
// treasury that holds less is refused), and its cancellation. The schedule (101/2) lists two fought wars
// and the player's declaration; a row's battle report is answered with both sides' reports.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

// The declare-war window's pictures of the demo install ("pic/warprep01.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeWarPrep_InstallFiles();
// The troop dispatch and finished-materiel windows' pictures ("pic/warprep03.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeLineup_InstallFiles();
// The war materiel as items of the practice item table (each kind's item, named after it, in its
// war equipment class), so that the troop editor's and the finished stock's pictures have their
// items and hints.
struct ObjDataSpec;
std::vector<ObjDataSpec> PracticeWarPrep_ItemSpecs();

class PracticeWarPrep {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;

  static constexpr int kMaxOrders = 5;
  // The militia property pages the materiel windows ask for: the finances (34/3) and the cost
  // grade (34/7).
  static constexpr std::int32_t kPropertyCode = 36;
  static constexpr std::uint32_t kMilitiaFunds = 500000, kMilitiaGrain = 20000, kMilitiaHerbs = 5000;
  static constexpr std::uint8_t kCostGrade = 3;
  // Said in chat, the word lists the orders in production as the armoury's workshop does.
  static constexpr const char* kArmouryWord = "/armoury";
  static constexpr std::uint16_t kMaxSoldiers = 7000;

  // Whether the practice militia holds Jinyang now.
  using HoldsCity = std::function<bool()>;
  // Takes a declaration's deposit from the militia's treasury; false when it holds less.
  using TakeDeposit = std::function<bool(int client, std::int64_t amount)>;
  static constexpr std::int64_t kDeposit = 500000;

  static constexpr std::uint16_t kOwnMilitia = 4;
  static constexpr std::uint8_t kOwnCity = 25;  // Jinyang
  static constexpr std::uint8_t kDeclaredSlot = 3;
  // The refusal of the line-up while the militia has no war (所屬義勇軍未參與目前戰事，亦未被要求支援，無法出戰！).
  static constexpr std::uint8_t kNoWarToJoin = 16;

  explicit PracticeWarPrep(Sender send, HoldsCity holdsCity = {}, TakeDeposit takeDeposit = {})
      : send_(std::move(send)), holdsCity_(std::move(holdsCity)), takeDeposit_(std::move(takeDeposit)) {}
  // A request of a player; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& message);
  void Leave(int client) { sides_.erase(client); }
  // The practice battle a player fought ended (won: the enemy fell; else he left the field): a
  // pending declaration was that war, and the schedule keeps its result.
  void BattleEnded(int client, bool won);
  // The pending declaration's cities (the attacker's, the attacked one); zeros when none.
  std::pair<std::uint8_t, std::uint8_t> Declared(int client) const {
    const auto it = sides_.find(client);
    return it == sides_.end() ? std::pair<std::uint8_t, std::uint8_t>{} : std::pair{it->second.declaredFrom, it->second.declaredOn};
  }

  // The line-up of the declared war (101/3/1: four members of the practice militia, officers
  // without troops), the member generals to choose from (101/3/5) and the militia's horses
  // (45/12). The generals' ids, from the first.
  static constexpr std::uint32_t kFirstGeneral = 70001;
  static constexpr std::int32_t kPracticeSoldiers = 30000;
  static constexpr std::int32_t kPracticeHorses = 5000;
  static WorldMessage LineupOpening(std::uint8_t city);
  static WorldMessage MemberGenerals();
  static WorldMessage Horses();
  // The request page: the militias that may be asked for officers (101/3/6/1; those already
  // asked with their counts), the request's acceptance (101/3/6/2), the refusal of a supporter
  // that nobody asked (101/3/6/3) and the candidates of the saved request list (101/3/6/4).
  static constexpr std::uint8_t kLargestRequest = 20;
  static WorldMessage SupportList(const std::string& asked);
  static WorldMessage SupportCandidates();
  // A preview or personal opening (101/3/8/1) and the own army of the personal line-up (101/3/9/1):
  // two troops of the player's own.
  static WorldMessage ReferenceOpening();
  static WorldMessage OwnArmy();

  // The answers as the server sends them (tests build the same).
  static WorldMessage LineupSaved();
  static WorldMessage LineupRefused(std::uint8_t errorNumber);

 private:
  struct Order {
    std::uint16_t kind = 0, quantity = 0;
    std::uint8_t points[4] = {};
    std::uint8_t completion = 0, failure = 0;
    std::uint32_t money = 0;
  };
  struct Finished {
    std::uint16_t kind = 0, quantity = 0;
    std::uint8_t values[4] = {};
  };
  struct Side {
    std::vector<Order> orders;
    std::vector<Finished> finished{{82, 1, {20, 20, 20, 20}}, {21, 3000, {12, 10, 8, 5}}};
    bool lineupSaved = false;
    std::string supportAsked;  // the support request taken (101/3/6/2), as the client sent it
    std::uint8_t declaredFrom = 0, declaredOn = 0;  // the pending declaration; 0 none
    std::uint8_t nextSlot = kDeclaredSlot;            // the pending declaration's slot
    struct Fought {
      std::uint8_t slot, from, on, result;
    };
    std::vector<Fought> fought;  // the player's declared wars that were fought
  };
  std::string Materiel(int client, Side& side, const std::string& message);
  std::string Lineup(int client, Side& side, const std::string& message);
  std::string LineupPages(int client, Side& side, const std::string& message);
  std::string MilitiaPage(int client, const std::string& message);
  std::string Declare(int client, Side& side, const std::string& message);
  std::string Schedule(int client, Side& side, const std::string& message);
  void SendCityStates(int client, const Side& side);
  void SendSchedule(int client, const Side& side);
  void SendOrders(int client, const Side& side);
  void SendFinished(int client, const Side& side);
  Sender send_;
  HoldsCity holdsCity_;
  TakeDeposit takeDeposit_;
  std::map<int, Side> sides_;
};

}  // namespace qel::test
