#pragma once
// The smith of the practice world: he stands at his anvil east of the trader, and a
// player who comes up to him (within kReach) is offered his crafts in turn. First refining: he
// asks to refine for the player (29/11/3); the player says yes (28/13 kind 2), lays two of the
// same sword in the window and confirms (28/13 kind 3 with the two pieces), and the smith answers
// with the first sword's new maximum durability (29/6), the second one being used up. Once the
// player said yes the offer waits for his pieces even when he walks off; a request the smith did not
// ask for is refused (29/11/1 reason 4, which closes the window), pieces not in the bag are refused
// (reason 9) and a pair that gains nothing (not his swords, or at their limit) fails (29/11/6
// result 2). Every request is answered. Then fusion:
// he asks to fuse (27/3); the player lays a weapon and a fusion stone and confirms (25 kind 4),
// and the weapon comes back fused (27/1). A refusal or a cancel (28/13 kind 2 with "no", kind 5;
// 25 kind 2) ends the offer until the player walks off and comes back.
//
// The smith also sells the player a repair box ("無量修理"): used from the bag, it opens the box
// window; the player lays the worn leather armour in it and confirms (19/36), and the smith's box
// answers with the result (20/46, the box and the worn piece used up, the armour back whole).
//
// A player starts with the smith's materials: two iron swords of unequal wear, a fire stone, the
// worn leather armour and a repair box. Coming up to the anvil the first time, the player is handed
// a worn iron helmet and iron ore besides, for the repairer who stands beside the smith (an event
// NPC of the demo archive). His counter quotes a fee for the helmet (20/6 -> 21/10) and mends it
// at once when the player brings exactly its ore (20/5 -> 21/11; 21/1 reason 2 otherwise); as an
// order (20/3) he takes helmet and ore (21/7) and the smith reports it mended into the bank (21/2).
// A repairer asking for the counter's open orders (20/1) gets two helmet orders of other players
// with their ore (21/8), which the repair order window lists where the counter serves.
//
// At that first visit the smith also teaches the player fishing 100 and cooking 20 (6/4/25), enough
// for the cooking gem synthesis, and hands over its five gems. A gem synthesis of exactly those
// five (8/16 mode 1) makes the rainbow gem (9/25/1 with result 1, the gem gained with 6/9); any
// other set fails (result 2).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;
class PracticeTrade;

namespace craft_code {
constexpr std::uint16_t kSword = 1201;      // 鐵劍, class 5, refines up to kSwordLimit
constexpr std::uint16_t kFireStone = 1203;  // 火焰石, a fusion material that fits every weapon
constexpr std::uint8_t kSwordLimit = 60;
constexpr std::uint32_t kSmithNumber = 7201;
// The two swords: (durability, maximum durability).
constexpr std::uint8_t kSwordA[2] = {40, 45};
constexpr std::uint8_t kSwordB[2] = {30, 30};
constexpr std::uint16_t kArmour = 1204;      // 皮甲, class 20
constexpr std::uint16_t kRepairBox = 56179;  // 無量修理: mends any weapon or armour
constexpr std::uint8_t kArmourWorn[2] = {12, 40};
constexpr std::uint16_t kHelmet = 1205;   // 鐵盔, class 20, repaired with kHelmetOre pieces of iron ore
constexpr std::uint16_t kIronOre = 1206;  // 鐵礦, stacks in one slot
constexpr std::uint8_t kHelmetWorn[2] = {8, 30};
constexpr std::int16_t kHelmetOre = 3;
constexpr std::uint8_t kHelmetRepairLevel = 10;
constexpr std::uint16_t kOreGiven = 5;
constexpr std::uint32_t kCounterFee = 30;
constexpr std::uint8_t kOrderTax = 5;
// The cooking gem synthesis: its five gems in slot order and what they make.
constexpr std::uint16_t kSynthesisGems[5] = {52035, 52038, 52044, 52041, 52051};
constexpr std::uint16_t kRainbowGem = 52201;
}  // namespace craft_code

// The smith's materials' records, for the practice item table.
std::vector<ObjDataSpec> PracticeCraft_ItemSpecs();
// The maximum durability a refining gives piece A (the gain rule of the refining window).
int PracticeCraft_RefinedMax(int aMax, int bMax);

class PracticeCraft {
 public:
  static constexpr std::int32_t kReach = 100;
  static constexpr std::int32_t kSmithX = 1400, kSmithY = 690;

  PracticeCraft(const PracticeWorld& world, PracticeTrade& trade) : world_(world), trade_(trade) {}

  // A player's map was loaded: the smith appears; the first time, the materials are given.
  void Placed(int client, bool first);
  void Leave(int client) { players_.erase(client); }
  std::string Receive(int client, const std::string& message);
  // Offers the next craft to players standing by the anvil.
  void Step();
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

  struct Holding {
    bool near = false;
    bool refined = false, fused = false;
    int offer = 0;       // 0 none, 1 refining asked, 2 fusion asked
    bool accepted = false;  // the player said yes to the refining: it waits for his pieces
    bool answered = false;  // the offer was refused or done: wait until the player walks off
    bool helmetGiven = false;
  };
  const Holding* Find(int client) const;

 private:
  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }
  std::string Refine(int client, Holding& h, const std::string& message);
  std::string Fuse(int client, Holding& h, const std::string& message);
  std::string Repair(int client, const std::string& message);
  std::string Counter(int client, const std::string& message);
  std::string Synthesize(int client, const std::string& message);

  const PracticeWorld& world_;
  PracticeTrade& trade_;
  std::map<int, Holding> players_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
