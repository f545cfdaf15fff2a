#pragma once
// The character table: every player character on the current map, the own one included, in 800
// fixed slots, found by character number, name or the key of a man's general. It also carries the
// own character's walk path.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <span>
#include <string_view>

#include "gamebase/geometry.h"
#include "world/man.h"

namespace qel {

class Tcs_ManManager : public TObject {
 public:
  static constexpr int kSlots = 800;
  static constexpr int kWalkPoints = 100;

  Tcs_ManManager();
  ~Tcs_ManManager() override;

  // HighWater when no slot below it is free; otherwise the lowest free slot below it.
  int FindFreeSlot() const;
  // Creates a man for the number in a free slot; a full table is a RangeError (nothing changes).
  int AddMan(std::uint32_t number);
  void RemoveMan(std::uint32_t number);
  void ClearMen();
  int FindManById(std::uint32_t number) const;
  int FindManByName(std::string_view name) const;
  int FindManBySuiteKey(std::uint16_t key) const;
  // Null for a negative slot, one not below HighWater, or a free slot.
  Tcs_Man* GetMan(int slot) const;
  Tcs_Man* GetOwnMan() const;
  void UpdateAll();
  void DrawAll(int viewX, int viewY) {}
  // The second overlay pass of every man: his numbers.
  // The badge kind and level of a man from his merit (0 and 0 below 5).
  void UpdateBadge(int slot);
  // The men's two overlay passes, in table order.
  void DrawFirstPass(int viewX, int viewY);
  void DrawOverlays(int viewX, int viewY);
  void ForgetObject(const TObject* object);

  // ---- Own walking ----
  struct TWalkPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
  };
  void Reset();
  void WalkTo(std::int32_t screenX, std::int32_t screenY, bool keepExact);
  void WalkToMapPoint(std::int32_t x, std::int32_t y);
  void ApproachPoint(std::int32_t x, std::int32_t y);
  void NextStep(int mode);
  void StepReached(std::int32_t x, std::int32_t y);
  void ContinueOwnAction();
  void SetPendingReport(std::int32_t x, std::int32_t y);
  void ClearWalkPath();
  void HaltMan(std::uint32_t number);
  // A position report of another player; keeps the followed leader within reach by the own
  // speed, or ends following.
  void UpdateManPosition(std::uint32_t number, std::int32_t x, std::int32_t y);
  // The follow command's pick: a team member (on the map or his portrait) becomes the leader.
  void PickFollowTarget();
  // Arms that pick for the next click (cursor shape 25, with its prompt).
  void BeginFollowPick();
  // The catch-up bonus for a leader at squared distance d2 beyond base pixels, held down at
  // higher frame rates.
  static int FollowSpeedBonus(std::int64_t d2, std::int32_t base);
  // True while a walk gate is closed.
  static bool WalkGateClosed();

  // ---- Fight reports by character number (man_combat.cpp); a number not on the map does
  // nothing ----
  // The attacker strikes at the target; both are put on their reported points first. An attack on
  // the own character is told in the chat.
  void ManAttacksMan(std::uint32_t attacker, std::uint32_t target, std::int32_t attackerX, std::int32_t attackerY,
                     std::int32_t targetX, std::int32_t targetY);
  void ManAttacksNpc(std::uint32_t attacker, std::uint16_t npcKey, std::int32_t x, std::int32_t y);
  void StopMan(std::uint32_t number);
  void ShowHitOnMan(std::uint32_t number, std::int16_t damage, std::int16_t hp, std::int16_t maxHp);
  void ShowMissOnMan(std::uint32_t number);
  // A man's follower or general with the key leaves him.
  void FollowerLeaves(int slot, std::uint16_t key);
  // The own general (key) of the man in the slot leaves the player: a farewell notice, the own
  // general state reset and the general's last state written to the departed general record.
  // Anyone else's general, a challenging one or slot -1 changes nothing.
  void GeneralLeaves(int slot, std::uint16_t key);
  // The man with the number, or null.
  Tcs_Man* ManById(std::uint32_t number) const { return GetMan(FindManById(number)); }

  // ---- Actions and effects on men from the server's reports (man_actions.cpp). A number not on
  // the map does nothing; a spell outside 1..196 or a move outside 1..57 is a RangeError where
  // the table is read. No message acts a man on another man without an attack, so that operation
  // is not kept; ManActsInPlace, GeneralActsOnNpc, ArmWeaponShot, LeaveCorpseOfMan,
  // StartEffectKindOnMan, ShowItemClassEffect and ChangeEquipmentOfMan are kept as the rules give
  // them, though no handler calls them (docs/SUBSYSTEMS.md, Decisions). ----
  // The man's strike in place (the own position told to the server); his casting action in place,
  // nothing told; his general's strike on an NPC. None of them turns the man.
  void ManActsInPlace(std::uint32_t number);
  void PlayCast(std::uint32_t number);
  // A character takes an object (character, NPC, general) as its attack target: the own character
  // its current target, another man on the map its reported one.
  void SetManTarget(std::uint32_t number, TObject* target);
  // The man turns toward the other man or the NPC and plays his strike there without moving:
  // nothing is reported for the own character. A negative number or key is a RangeError; one not
  // on the map does nothing.
  void FaceMan(std::int32_t number, std::int32_t target);
  void FaceNpc(std::int32_t number, std::int32_t npcKey);
  // The owner of a general turns where he stands toward the general's target (a character, the
  // own one included, an NPC or another map object) and plays his strike: no step is told.
  void FaceGeneral(std::int32_t number, const TObject* target);
  // The figure of the man with the number (the own main mover for the own character), or null.
  CRole* FigureOf(std::uint32_t number) const;
  void GeneralActsOnNpc(std::uint32_t number, std::uint16_t npcKey);
  // The man turns to the NPC and strikes once (the own character tells the server its position).
  void ManActsOnNpc(std::uint32_t number, std::uint32_t npcKey);
  // Arms the man's weapon projectile for the frame his strike shows it, or a spell's curved
  // flight for frame 3; nothing without a target.
  void ArmWeaponShot(std::uint32_t number, TObject* target, std::int32_t x, std::int32_t y);
  void ArmSpellPath(std::uint16_t effect, std::uint32_t number, std::int32_t x, std::int32_t y, TObject* target);
  // A thrown item's flight: the thrower's spell path toward the point, with the thrown item's
  // effect, at the thrower's throwing frame; nothing when either man is not on the map.
  void ThrowItem(std::uint16_t itemId, std::uint32_t thrower, std::int32_t y, std::int32_t x, std::uint32_t target);
  void LeaveCorpseOfMan(std::uint32_t number);
  // Spell n's hit effect on the man (type 7 for mode 2, else 3), on the general with a key, with
  // the damage numbers, as a mark without numbers, and flying from the man to an object.
  void ApplySpellEffect(std::uint32_t number, int spell, int mode);
  void ApplySpellEffectOnGeneral(std::uint16_t generalKey, int spell, int mode);
  void ShowSpellHitOnMan(std::uint32_t number, int spell, std::int16_t damage);
  void ShowSpellMarkOnMan(std::uint32_t number, int spell);
  void ShowSpellFromObject(std::uint32_t number, int spell, TObject* object);
  // Move m used by the man (the own man also arms its impact) or by his general; a move's hit.
  void StartMoveOnMan(std::uint32_t number, int move);
  void StartMoveOfGeneral(std::uint32_t number, int move);
  void ShowMoveHitOnMan(std::uint32_t number, int move, std::int16_t damage);
  // Effects and states passed on to the man.
  void StartEffectOnMan(std::uint32_t number, std::int32_t effect, std::uint8_t variant, std::uint8_t type);
  void StartEffectKindOnMan(std::uint32_t number, std::int32_t effect, std::uint8_t variant, std::uint8_t kind,
                            std::uint8_t type);
  void StartEffectOptOnMan(std::uint32_t number, std::int32_t effect, std::uint8_t variant, std::uint8_t kind,
                           std::uint8_t type, std::int32_t extra);
  void StartEffectOnGeneral(std::uint32_t number, std::int32_t effect, std::uint8_t variant);
  void ApplyEffectToMan(std::uint32_t number, std::int32_t effect, std::uint8_t variant);
  void ShowItemClassEffect(std::uint32_t number, std::uint16_t itemId);
  void ChangeEquipmentOfMan(std::uint32_t number, std::uint8_t change, std::uint16_t itemId);
  void SetManHidden(std::uint32_t number, std::uint8_t on);
  // What the movers of generals and war steeds report by their owner's number.
  void StepSuite(std::uint32_t number);
  void GeneralStepReached(std::uint32_t number, std::int32_t x, std::int32_t y) {}
  void SteedStepReached(std::uint32_t number, std::int32_t x, std::int32_t y);
  void SteedHitLands(std::uint32_t number, int frameFlag);
  // The names of the dead players on the map other than the own one, each in 16 bytes; ferrying
  // the soul of a dead player by name (always false; a refusal is told on the prompt line).
  std::string ListDeadPlayerNames() const;
  bool FerrySoulByName(std::string_view name);
  // The sound of an effect: most effects are their own sound.
  static std::int32_t EffectSoundId(std::int32_t effect);

  // ---- Searches around a point (target_search.cpp) ----
  // The character numbers of the men that a spell or move centred on the point may reach, in slot
  // order (the own character first unless excluded), written until the list or 255 entries are
  // full. The flags switch on the harmful-target filters, the attack-protection options and the
  // assistance options.
  void CollectMenInRadius(GeoPoint p, std::int32_t radius, std::span<std::uint32_t> numbers, std::uint8_t& count,
                          bool excludeSelf, bool harmfulFilters, bool protectionOptions, bool assistanceOptions) const;
  // The first man whose general stands within the radius: the general's key and found 1; else 0, 0.
  void FindGeneralInRadius(GeoPoint p, std::int32_t radius, std::uint16_t& key, std::uint8_t& found) const;

  // ---- Appear lists ----
  // The appear list (own-status sub-code 2): each entry applied as it is read; a value outside its
  // table ends the list there (the earlier entries stay), fields a short payload lacks read as 0.
  void ApplyAppearList(std::string& payload);
  void UpdateHaste(std::uint32_t number, int slot);
  // The side list of event maps (code 60): figure, side and the side's title of each man in view;
  // each entry applied as it is read, as the appear list's.
  void ApplySideList(std::string& payload);
  // The ruler titles of militia heads again, after the faction data changed.
  void AssignRulerTitles();
  // One entry of the appear list as read.
  struct TAppearEntry;

  std::array<TWalkPoint, kWalkPoints> WalkPath{};
  std::int32_t WalkCount = 0;
  std::int32_t WalkIndex = 0;
  TWalkPoint CurStep;
  std::uint8_t PendingReport = 0;
  std::int32_t PendingReportX = 0;
  std::int32_t PendingReportY = 0;
  // One past the highest slot used since it last became free; every scan stops there.
  std::int32_t HighWater = 0;
  std::int32_t Count = 0;

 private:
  void ApplyAppearEntry(const TAppearEntry& e);
  // The followed leader left the map: report the own position and walk to his last point.
  void FollowedLeaderLeaves(std::int32_t x, std::int32_t y);
  // The mover of a man that left is freed by its key.
  void MoverRemoved(std::uint32_t number);

  std::array<std::unique_ptr<Tcs_Man>, kSlots> Men;
};

extern Tcs_ManManager* g_ManManager;

}  // namespace qel
