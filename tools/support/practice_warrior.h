#pragma once
// The mounted warrior's drill of the practice world. The chat line "/warrior" makes the player a
// mounted warrior with the riding sword: his pony takes him up (25/2), he wears the sword (20/10
// with the weapon position), learns its mounted skills sprint and shield (6/4 attribute 47, flags
// kFirstSkillFlag + 2 and 3) and gets full stamina and magic (6/4 attributes 21 and 18).
// "/warrior blade" does the same with the riding blade and its skills, critical charge and stun
// (flags + 4 and 5); each drill forgets the other weapon's skills, so that the skills panel's
// places for mounted skills show the two of the weapon worn.
//
// The world answers the mounted skills (56/4) as the server does, with the skill-effect answers of
// the warrior skills (62/8):
// - sprint (kind 2): the rider runs faster (62/8/2) until kSprintTime has passed (62/8/3);
// - shield (kind 3): the shield goes up (62/8/4) and comes down after kShieldTime (62/8/5);
// - critical charge (kind 4, then 1): the charge fills (62/8/6 phase 1); the client's release
//   (kind 4, then 2, the target's kind and number) strikes a monster in reach (62/8/6 phase 2 and a
//   hit 8/2), an out-of-reach or gone target ends the charge (62/8/6 phase 3);
// - stun (kind 5, the target's kind and number): a monster in reach is stunned (62/8/7 phase 1,
//   speed 0: the client gives it back its own speed) and stands still for kStunTime, neither
//   wandering nor chasing nor striking; a stun on a character is refused (6/27), as the world's
//   attacks on characters are.
// A skill asked for by a player who is no warrior, or not riding, is not answered.
//
// Deterministic like the world: time moves only through Step and Receive with the caller's clock.
#include <cstdint>
#include <map>
#include <string>

#include "support/practice_items.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

namespace warrior_code {
constexpr std::int32_t kSkillEffects = 62;
constexpr std::uint8_t kWarriorSkills = 8;
constexpr std::uint8_t kRideRequest = 56;
constexpr std::uint8_t kRideCmd = 4;
}  // namespace warrior_code

class PracticeWarrior {
 public:
  static constexpr const char* kWarriorWord = "/warrior";
  static constexpr const char* kBladeWord = "/warrior blade";
  // The mounted skills' flags: the flag of skill n is kFirstSkillFlag + n.
  static constexpr int kFirstSkillFlag = 565;
  static constexpr int kSprint = 2, kShield = 3, kCharge = 4, kStun = 5;
  static constexpr std::uint16_t kSpirit = 300;
  static constexpr std::uint32_t kSprintTime = 10000;
  static constexpr std::uint32_t kShieldTime = 4000;
  static constexpr std::uint32_t kStunTime = 60000;
  static constexpr std::uint8_t kSprintSpeed = 18;
  // Where the riding weapon (practice_item::kRidingSword, kRidingBlade) is worn.
  static constexpr std::uint8_t kWeaponPosition = 8;

  explicit PracticeWarrior(PracticeWorld& world) : world_(world) {}

  // A chat word or a mounted skill of a player; a line for the log, empty for another message.
  std::string Receive(int client, const std::string& message, std::uint32_t now);
  // Sprints and shields that ran their time end.
  void Step(std::uint32_t now);
  void Leave(int client) { warriors_.erase(client); }

 private:
  struct Warrior {
    std::uint16_t weapon = practice_item::kRidingSword;
    std::uint32_t sprintEnds = 0, shieldEnds = 0;  // 0: not running
    bool charging = false;
  };
  std::string Become(int client, std::uint16_t weapon);
  std::string Skill(int client, Warrior& w, const std::string& message, std::uint32_t now);
  std::string Release(int client, Warrior& w, std::uint8_t kind, std::uint32_t number);
  std::string Stun(int client, std::uint8_t kind, std::uint32_t number, std::uint32_t now);

  PracticeWorld& world_;
  std::map<int, Warrior> warriors_;
};

}  // namespace qel::test
