#pragma once
// A follower of a character: his general, pet or event follower. Its mover lives in the follower
// mover container under the owner's character number.
#include <cstdint>
#include <string>

#include "common/object.h"

namespace qel {

class Tcs_Man;
class Cnpc_follow;

class Tcs_Suite : public TObject {
 public:
  // Makes the follower the window manager's pending contact.
  virtual void OnLeftPress();
  virtual void OnRightPress(int shift, int x, int y) {}
  virtual void OnDblClick() {}
  // Takes the follower's place beside its owner's new point and facing (a pet by its own rule);
  // the followers' movement fills these.
  virtual void FollowOwner(std::int32_t, std::int32_t, std::uint8_t) {}
  virtual void PetFollowOwner(std::int32_t, std::int32_t, std::uint8_t) {}
  // A pet that is leaving its owner and a general told to stay put do not follow.
  std::uint8_t Leaving = 0;
  std::uint8_t StaysPut = 0;

  // ---- What the server's fight reports tell a general (suite_combat.cpp). The general's own
  // fighting, feeding and pursuit build on these. ----
  // The follower's mover (kind 7 under the owner's number); null when it has none.
  Cnpc_follow* Mover() const;
  void ShowHit(std::int32_t damage, std::int32_t hp);
  void ShowMiss();
  // Stops the current action and forgets the target.
  void StopAction();
  void PlaceAt(std::int32_t x, std::int32_t y);
  void SetTarget(TObject* target);
  void StartChant(std::uint16_t spell);
  // Turns to an NPC and strikes at it.
  void AttackNpc(std::uint16_t npcKey);
  // Placed at a reported point and striking toward it.
  void MoveNearTarget(std::int32_t x, std::int32_t y);
  void SetFirstNeed(std::uint16_t value) { FirstNeed = value; }
  void SetSecondNeed(std::uint8_t value) { SecondNeed = value; }

  // A loitering general (kind 8) reports itself to the server as the one the player came to;
  // other kinds send nothing.
  void ReportLoiterer();

  // 1 ends the right-press routing.
  std::uint8_t State = 0;
  // The general NPC's id (kinds 7, 8), the pet's figure number (kind 1) or the event row (kind 9).
  std::int32_t Code = 0;
  std::uint16_t Speed = 0;
  std::int32_t LookVariant = 0;
  std::uint8_t IsArmoured = 0;
  std::uint8_t Facing = 0;
  std::int32_t X = 0;  // map pixels
  std::int32_t Y = 0;
  // A general that challenges the player and has not joined; filled elsewhere.
  std::uint8_t IsChallenger = 0;
  // 1 pet horse, 7 general, 8 loitering general, 9 event companion.
  std::uint8_t Kind = 0;
  // The player the follower belongs to, null when none.
  Tcs_Man* OwnerMan = nullptr;
  // The name shown over the follower (a pet: its nickname) and its sprite figure.
  std::string Name;
  std::int32_t Figure = 0;
  std::int32_t Hp = 0;
  std::uint32_t HitValue = 0;
  std::uint8_t HitOn = 0;
  std::uint32_t HitTime = 0;
  std::uint8_t MissOn = 0;
  std::uint32_t MissTime = 0;
  TObject* Target = nullptr;
  std::uint8_t Chanting = 0;
  std::uint16_t ChantSpell = 0;
  std::uint32_t ChantTime = 0;
  std::uint16_t FirstNeed = 0;
  std::uint8_t SecondNeed = 0;
};

}  // namespace qel
