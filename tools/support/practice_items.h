#pragma once
// The practice world's items: the demo character's bag is filled at the first map load with an
// item of each kind of use (healing and mana potions, food, a package, a draw box, a timed-effect
// pill, a work tool and a flower given to another player), and the uses are answered as the
// server does: the use confirmed (20/1), the piece taken (6/14), hit points back for the potion
// (6/4), the draw box's spinning list (20/84 kind 1), its result when the client asks (19/72 kind 2,
// answered by 20/84 kind 2) and the prize once accepted (19/72 kind 3, 6/13), the package traded for the
// weapon chosen (19/37: 6/14 and 6/13), the pill's timed effect (6/35 kind 13), a flower's gift line (20/13).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

// The items of the practice bag.
namespace practice_item {
constexpr std::uint16_t kPotion = 31001;
constexpr std::uint16_t kMana = 31002;
constexpr std::uint16_t kFood = 31003;
constexpr std::uint16_t kPackage = 56410;
constexpr std::uint16_t kDrawBox = 62151;
constexpr std::uint16_t kTimedPill = 65189;
constexpr std::uint16_t kHoe = 26001;
constexpr std::uint16_t kFlower = 51510;
// The appearance item: its use opens the appearance change, whose request (19/24) the world grants.
constexpr std::uint16_t kLooks = 65082;
// The snowball: thrown at another character (19/27/1), its flight shown to the thrower (20/34/1);
// one piece goes each throw.
constexpr std::uint16_t kSnowball = 53014;
constexpr std::uint16_t kSnowballs = 5;
constexpr std::uint16_t kPrizes[] = {31001, 31002, 31003};
// What the package may be exchanged for, in choice order, and the exchange's sub-code.
constexpr std::uint16_t kPackageChoices[] = {56469, 56470, 56471, 56472, 56473, 56474};
// The first of them, the knights' long sword: the knights' first weapon class.
constexpr std::uint8_t kLongSwordClass = 1;
// The item class of equipment, '1': its bag slot carries its two item bytes (durability, or uses
// left and uses) instead of a count, and its description shows them. The other choices of the
// package are of it. (Pieces that the smithy refines, fuses or repairs keep their weapon and
// armour classes, which those crafts ask for; so does the long sword, whose class the knights'
// own weapon needs.)
constexpr std::uint8_t kEquipmentClass = '1';
constexpr std::uint8_t kPackageExchange = 37;
// The timed pill's effect (5: a higher hit-point limit), its minutes and its value.
constexpr std::uint8_t kTimedEffect = 5;
constexpr std::uint16_t kTimedMinutes = 10;
constexpr std::uint16_t kTimedValue = 1000;
// The riding weapons the mounted warrior's drill puts on (practice_warrior.h), and their item
// classes: the sword carries the sprint and the shield, the blade the charge and the stun.
constexpr std::uint16_t kRidingSword = 56477;
constexpr std::uint16_t kRidingBlade = 56478;
constexpr std::uint8_t kRidingSwordClass = 205;
constexpr std::uint8_t kRidingBladeClass = 206;
// The spell item of the leaf spell (spell 13, a level-5 spell on a target): put on the quick-item
// strip, a click casts it (practice_skills.h).
constexpr std::uint16_t kLeafSpell = 30513;
// How many hit points a potion gives back.
constexpr std::uint32_t kPotionHeal = 60;
}  // namespace practice_item

// The practice items' records (names, use kinds and stacking) for the practice world's item table.
std::vector<ObjDataSpec> PracticeItems_Specs();

// 6/13: pieces of an item gained.
WorldMessage World_ItemGained(std::uint16_t itemId, std::uint16_t count);
// 6/14: pieces of a stacking item taken.
WorldMessage World_ItemTaken(std::uint16_t itemId, std::uint16_t count);
// 20/1: the use of the item at a bag position confirmed.
WorldMessage World_UseConfirmed(std::uint16_t itemId, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                                std::uint8_t position);
// 20/3: an item put on from a bag position at an equipment slot.
WorldMessage World_Equipped(std::uint16_t itemId, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                            std::uint8_t position, std::uint8_t slot);
// 20/13: an item used by one player on another.
WorldMessage World_ItemGift(std::uint32_t user, std::uint32_t target, std::uint16_t itemId);
// 20/84 kind 1: the draw box spins its candidates; kind 2: it stops at the prize.
WorldMessage World_DrawRoll(std::uint16_t box, const std::vector<std::uint16_t>& candidates);
WorldMessage World_DrawStop(std::uint16_t prize);
// 6/35 kind 13: a timed effect of the own character runs for minutes with a value.
WorldMessage World_TimedEffect(std::uint8_t effect, std::uint16_t minutes, std::uint16_t value);

// An item use the client sent (category 19): the sub-code, the item record, the bag position and,
// for a use on another player (sub 9), the target.
struct ClientItemUse {
  std::uint8_t sub = 0;
  std::uint16_t itemId = 0;
  std::uint8_t b2 = 0, b3 = 0, b4 = 0;
  std::uint8_t position = 0;
  std::uint32_t target = 0;
};
std::optional<ClientItemUse> World_ReadItemUse(const std::string& message);
// 19/2 from the client: the item to put on and the equipment slot asked for.
std::optional<std::pair<ClientItemUse, std::uint8_t>> World_ReadEquip(const std::string& message);
// A draw request the client sent (19/72): its kind (2 the result asked, 3 the prize accepted) and
// the draw item.
std::optional<std::pair<int, std::uint16_t>> World_ReadDrawPick(const std::string& message);

class PracticeItems {
 public:
  // The log line of a granted appearance change (19/24); the world then shows the new look to the
  // others (practice_world.cpp).
  static constexpr const char* kAppearanceChanged = "appearance changed";
  // The first map load: the bag is filled.
  void Placed(int client);
  // A message of a player this side takes; the log line, empty for one it does not take. The
  // player's hit points rise with a potion (up to maxHp).
  std::string Receive(int client, std::uint32_t number, std::uint32_t& hp, std::uint32_t maxHp,
                      const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  // The client has gone: its pending prize goes too.
  void Leave(int client) { prizes_.erase(client); }

 private:
  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }
  // The draw box's answers: the result asked for, then the prize handed over once accepted.
  std::string DrawPick(int client, int kind, std::uint16_t box);
  std::vector<std::pair<int, WorldMessage>> outbox_;
  std::size_t draws_ = 0;
  // The prize each player's spinning draw stops at.
  std::map<int, std::uint16_t> prizes_;
};

}  // namespace qel::test
