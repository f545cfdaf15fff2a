#pragma once
// A follower: the pet horse walking beside a man, the general fighting beside him, a loitering
// general waiting on the map to be recruited, or an event companion. Its mover (a map character of
// the pet or follower container) draws and walks it; the record keeps the game-side data and tells
// the mover where to go. The owner (or the loitering-general manager) owns and frees it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/object.h"
#include "gamebase/geometry.h"

namespace qel {

class CRole;
class Tcs_Man;

// Whether a pet may be ridden on a map in a scene type; the place flag is the map-attribute
// table's answer.
bool Suite_RidingAllowedOn(int mapNumber, int sceneType, bool placeFlag);

class Tcs_Suite : public TObject {
 public:
  // Kinds.
  static constexpr std::uint8_t kPet = 1;
  static constexpr std::uint8_t kGeneral = 7;
  static constexpr std::uint8_t kLoiterer = 8;
  static constexpr std::uint8_t kCompanion = 9;

  // A bare record without a mover.
  Tcs_Suite() = default;
  // Stores the values and places the mover beside the point (the first free spot around it from
  // the facing on, else the point itself); a kind-7 general of effect class 6 shows its aura.
  Tcs_Suite(std::int32_t code, std::uint8_t kind, std::int32_t figure, std::uint16_t speed, GeoPoint point,
            std::uint8_t facing, const std::string& name, Tcs_Man* owner, std::int32_t lookVariant,
            std::uint8_t armoured);
  // Frees the mover; every holder forgets the follower.
  ~Tcs_Suite() override;

  // The mover in its container at MoverIndex; null without one.
  CRole* Mover() const;
  void RemoveMover();
  // Puts the mover on the point keeping its action and facing; a value other than -1 also sets
  // the hit points and their maximum.
  void PlaceAt(std::int32_t x, std::int32_t y, std::int32_t value = -1);
  void SetHp(std::uint16_t value) { MaxHp = Hp = value; }
  // Plans a path and walks; false for a loitering general and without a mover.
  bool WalkTo(std::int32_t x, std::int32_t y);
  // The follow rules: generals and companions take a spot behind the owner's new point when too
  // far from it; a pet keeps to the side of his facing.
  void FollowOwner(std::int32_t x, std::int32_t y, std::uint8_t direction);
  void PetFollowOwner(std::int32_t x, std::int32_t y, std::uint8_t direction);
  // The pet leaves its owner toward a random free spot 300 to 400 pixels away.
  void Wander();
  // The per-frame step: position (and a pet's facing) read back from the mover.
  void Act();

  // ---- Mouse and the server's fight reports; their own rules build on these ----
  // Makes the follower the window manager's pending contact.
  virtual void OnLeftPress();
  // A right press tries to ride the own pet (not while riding along as a passenger); a double click
  // opens the own pet's care window.
  virtual void OnRightPress(int shift, int x, int y);
  virtual void OnDblClick();
  // The riding check of a right click on the own pet: its age, the place, its armour, intimacy
  // and fatigue; when all pass the own character walks to it and mounts on arrival.
  void TryRide();
  void DoubleClick();
  // A hit the server reports: the new hit points, the rising digits and the spark; the own
  // general also eats from the bag when its HP runs low and shows its HP bar.
  void ShowHit(std::int32_t damage, std::int32_t hp);
  void ShowMiss();
  void ShowHpBar();
  // Uses one food item of the own bag for HP (0), MP (1) or SP (2) when the general window's
  // automatic feeding for it is on and the value fell below half; true when an item was used.
  bool AutoFeed(int type);
  // Stops the current action and forgets the target; free again.
  void StopAction();
  // The server's chant: the general stands chanting with the spell's cast effect on it; when the
  // cast effect of the own general ends, its spell goes to its target.
  void StartChant(std::uint16_t spell);
  void StartSpellEffect(int spell);
  // Turns to an NPC and strikes at it, as the server reports.
  void ServerAttackNpc(std::uint16_t npcKey);
  // The server's report of a general's attack on an NPC: the general's point, the NPC's key and
  // the NPC's point (16-bit each). Another player's general is put on its point; the own
  // general's pending plain attack is answered.
  void ServerMoveAttack(std::string& payload);

  // ---- The own general's fighting, by the mode chosen in the general window ----
  // Modes: 1 attacks near NPCs by itself, 2 helps with the NPC the own character attacked, 3 stops,
  // 4 keeps its distance, 5 uses the chosen move, 6 the chosen spell.
  void SetMode(std::int32_t mode);
  // Takes a target and goes after it at once: the own fighting modes and the server's reports of
  // a general taking a character or an NPC as its target.
  void Engage(TObject* target);
  // One step toward or against the target: walk to it, or attack it once in range.
  void Pursue();
  bool InRange(std::int32_t x, std::int32_t y) const;
  std::int32_t AttackRange() const;
  // Key 0 lets the oldest entry go once it is 5,000 ms old.
  void RememberTarget(std::uint16_t key);
  // The own general's spell effect ended: the spell lands on the target.
  void SendSpellOnTarget();
  void SetVitals(std::int32_t hp, std::int32_t maxHp, std::uint16_t mp, std::uint16_t maxMp, std::uint8_t sp,
                 std::uint8_t maxSp);
  // The server's MP and SP of the own general, also into the general window.
  void SetMp(std::uint16_t mp);
  void SetSp(std::uint8_t sp);
  // The general's five talent codes become the own character's follower effects; a talent 4
  // lights the own man with light 6, a talent 5 with light 8.
  void ApplyTalents(const std::array<std::uint16_t, 5>& codes);
  // Whether this is the own character's general that has joined (not a challenger).
  bool IsOwnGeneral() const;

  // ---- What is drawn above a follower ----
  void StartSpark();
  // The general's spark and HP bar (the owner's first pass); its speech, digits and "Miss" (the
  // owner's second pass and the loiterers' speech).
  void DrawEffects(std::int32_t ox, std::int32_t oy);
  void DrawTexts(std::int32_t ox, std::int32_t oy);
  void DrawSpark(std::int32_t ox, std::int32_t oy);
  void DrawDigits(std::int32_t ox, std::int32_t oy);
  void DrawMiss(std::int32_t ox, std::int32_t oy);
  void DrawHpBar(std::int32_t ox, std::int32_t oy);
  void DrawSpeech(std::int32_t ox, std::int32_t oy);
  // The label of a follower under the mouse: a pet's name over its breed, a general's or
  // companion's name, else its code.
  void DrawLabel(std::int32_t ox, std::int32_t oy);
  // A speech line shown 10,000 ms; the short greeting 1,000 ms.
  void SetSpeech(const std::string& text);
  void SetGreeting();
  // A loitering general (kind 8) reports itself to the server as the one the player came to;
  // other kinds send nothing.
  void ReportLoiterer();

  // --- fields, in order ---
  Tcs_Man* Owner = nullptr;  // null for a loitering general
  // The general NPC's id (kinds 7, 8), the pet's figure number (kind 1) or the event row (kind 9);
  // also the key by which the server names a general or loiterer.
  std::int32_t Code = 0;
  std::string Name;
  std::int32_t MaxHp = 0;
  std::int32_t Hp = 0;
  // A general's days of service left, as the server last told them.
  std::uint16_t DaysLeft = 0;
  std::uint16_t MaxMp = 0;
  std::uint16_t Mp = 0;
  std::uint8_t MaxSp = 0;
  std::uint8_t Sp = 0;
  std::int32_t Figure = 0;
  std::uint8_t Kind = 0;
  // 1 for a general that challenges the player and has not joined: it neither follows nor acts.
  std::uint8_t IsChallenger = 0;
  std::uint16_t Speed = 0;
  std::int32_t LookVariant = 0;
  std::uint8_t IsArmoured = 0;
  std::int32_t MoverIndex = -1;  // slot in the container of the kind; -1 when it had no room
  std::uint8_t Facing = 0;       // a pet's facing, read back every frame
  std::string SpeechText;
  std::uint16_t SpeechColor = 0;
  std::uint16_t SpeechBackColor = 0;
  std::uint8_t SpeechOn = 0;
  std::uint16_t SpeechMs = 0;
  std::uint32_t SpeechTime = 0;
  std::uint32_t WanderTime = 0;
  std::uint8_t IsWandering = 0;  // the pet no longer follows and ignores clicks
  std::int32_t X = 0;            // map pixels, read back from the mover
  std::int32_t Y = 0;
  TObject* Target = nullptr;  // the general's target: an NPC, a man or the own character
  std::uint8_t Action = 0;    // 0 none, 1 walking toward the target, 2 attacking it
  std::uint8_t Engagement = 0;  // 1 free, 2 engaged
  std::uint8_t Mode = 0;        // general mode 1..6
  std::uint8_t DigitsOn = 0;
  std::uint32_t DigitsTime = 0;
  std::uint8_t SparkOn = 0;
  std::int32_t SparkSprite = 0;
  std::uint8_t SparkFrames = 0;
  std::uint8_t SparkFrame = 0;
  std::uint8_t SparkDir = 0;
  std::uint8_t SparkAction = 0;
  std::uint16_t SparkFrameMs = 0;
  std::uint32_t SparkFrameTime = 0;
  std::uint8_t SparkFlip = 0;
  std::vector<std::int32_t> DigitPics;
  std::uint8_t MissOn = 0;
  std::uint32_t MissTime = 0;
  std::uint8_t MeleeOnly = 0;
  std::uint8_t HpBarOn = 0;
  std::uint32_t HpBarTime = 0;
  std::uint16_t HpBarMs = 0;
  std::uint8_t MoveSent = 0;
  std::uint8_t SpellSent = 0;
  std::uint8_t MoveNo = 0;
  std::uint8_t SpellNo = 0;

  // What the fight reports and the mouse routing keep until the general's own rules take them over.
  // 1 ends the right-press routing after the follower's own handling; no message sets it, so the
  // press goes on to the scene (docs/SUBSYSTEMS.md, World model).
  std::uint8_t State = 0;
  std::uint32_t HitValue = 0;
  std::uint8_t Chanting = 0;
  std::uint16_t ChantSpell = 0;
  std::uint32_t ChantTime = 0;

 private:
  void CreateMover(GeoPoint point, std::uint8_t facing);
  // The owner's character number as the mover key (the code for a loitering general).
  std::int32_t MoverKey() const;
  std::uint8_t MoverKind() const;
  // The mode logic of the own joined general, after the read-back.
  void ActOwnGeneral();
  // A plain attack on an NPC in range.
  void StrikeNpc(const class Tcs_Npc& npc);
  // Feeds MP, then SP, when a move costs more than the general has; true when it ate.
  bool FeedForCost(std::uint16_t mpCost, std::uint16_t spCost);
};

// What the own general's window holds for the general: the three automatic-feeding switches (0 HP,
// 1 MP, 2 SP; 1 = on), the general's current and maximum HP, MP and SP, and the move and spell
// chosen for modes 5 and 6. The window fills it; the general's rules read it and write MP and SP.
struct TGeneralWindowValues {
  std::array<std::uint8_t, 3> Feeding{};
  std::uint16_t Hp = 0, MaxHp = 0, Mp = 0, MaxMp = 0, Sp = 0, MaxSp = 0;
  std::uint8_t ChosenMove = 0, ChosenSpell = 0;
  int GetSettingValue(int index) const {
    return index >= 0 && index < static_cast<int>(Feeding.size()) ? Feeding[static_cast<std::size_t>(index)] : 0;
  }
};
// The general window's values; null while the window does not exist.
inline TGeneralWindowValues* g_GeneralWindowValues = nullptr;

}  // namespace qel
