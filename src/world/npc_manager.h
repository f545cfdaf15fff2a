#pragma once
// The NPCs of the current map in 2,000 slots, found by their 16-bit key.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/object.h"
#include "gamebase/geometry.h"
#include "render/ai_path.h"
#include "world/npc.h"
#include "world/spell_table.h"

namespace qel {

// The first 16-bit value of the record of city 1..43 in the nation's city table, which a new NPC's
// mover carries: installed by the game shell; 0 for any other city (the hook checks the range) and
// when no hook is installed.
inline std::uint16_t (*Npc_CityRecordCode)(int city) = nullptr;

// The path buffer of the nearest-NPC search: Steps is its first value (the number of path points,
// -1 before a search or when none was found), Points the cell centres from the start.
struct TNpcPath {
  std::int32_t Steps = -1;
  std::vector<TPathPoint> Points;
};

class Tcs_NpcManager : public TObject {
 public:
  static constexpr int kSlots = 2000;

  Tcs_NpcManager() = default;
  ~Tcs_NpcManager() override;

  // Adds or refreshes a kind-1 NPC; -1 (nothing changed) for another map. A new key when every
  // slot is taken is a RangeError (nothing changed).
  int AddOrUpdateNpc(std::int32_t talkEvent, std::uint16_t key, std::uint16_t mapNo, std::int32_t x, std::int32_t y,
                     std::uint8_t facing, std::uint8_t serverState);
  int FindNpcByKey(std::uint32_t key) const;
  Tcs_Npc* GetNpc(int slot) const;
  // The NPC's position; (0, 0) when no NPC has the key.
  Tcs_Npc::TPoint32 GetNpcPos(std::uint32_t key) const;
  int FindFreeSlot() const;
  void RemoveNpc(std::uint32_t key);
  void Clear();
  void UpdateAll();
  // The map pass of every NPC (its hit-point bar), then the overlay pass (its numbers).
  void DrawAll(int viewX, int viewY);
  void DrawOverlays(int viewX, int viewY);
  // Every NPC drops an object that goes away as its chase target; an NPC that chased the own
  // character's war steed, or the own character itself, turns onto the own character anew.
  void ForgetObject(const TObject* object);
  // Walks an NPC straight to a point.
  void WalkNpcTo(std::uint32_t key, std::int32_t x, std::int32_t y);

  // ---- The server's NPC lists (npc_lists.cpp), movement and attack reports (npc_move.cpp) and
  // hits (npc_combat.cpp); each does nothing for a key no NPC has. ----
  // The NPC with a key; null when none has it.
  Tcs_Npc* NpcByKey(std::uint32_t key) const { return GetNpc(FindNpcByKey(key)); }
  // Adds or refreshes an NPC of the NPC table (kind 2) for the current map only, or of the
  // random-NPC table (kind 3); the mover is registered again either way. -1 when nothing changed.
  int AddTableNpc(std::uint16_t key, std::uint16_t record, std::int32_t x, std::int32_t y, std::int32_t mapNo);
  int AddRandomNpc(std::uint16_t key, std::uint16_t record, std::int32_t x, std::int32_t y);
  void SetServerState(std::uint32_t key, std::uint8_t state);
  void StopNpc(std::uint32_t key);
  void PlaceNpc(std::uint32_t key, std::int32_t x, std::int32_t y);
  // The NPC's mover reached a path point, or stopped.
  void NpcArrived(std::uint32_t key, std::int32_t x, std::int32_t y);
  void ResyncNpc(std::uint32_t key);
  // An NPC strikes at the general (or the war steed) of the man in a character slot: placed at
  // (npcX, npcY) when that lies in the follower's reach, turned to (faceX, faceY), holding the last
  // frame of its strike.
  void NpcAttacksSuite(int slot, std::uint32_t key, std::int32_t npcX, std::int32_t npcY, std::int32_t faceX,
                       std::int32_t faceY);
  void NpcAttacksSteed(int slot, std::uint32_t key, std::int32_t npcX, std::int32_t npcY, std::int32_t faceX,
                       std::int32_t faceY);
  // The rider check for every NPC whose target kind (20 or more) names the character.
  void CheckRiderTargets(std::uint32_t number);
  // An NPC attacks a character: the NPC is placed at (npcX, npcY) when both are given, the target
  // man at its reported point; the own character is told in the chat.
  void NpcAttacks(std::uint32_t key, std::uint32_t target, std::int32_t targetX, std::int32_t targetY,
                  std::int32_t npcX, std::int32_t npcY);
  void NpcAttacksNpc(std::uint32_t key, std::uint32_t targetKey);
  // The server reports an NPC's attack toward a character or another NPC (null: none) at a point:
  // with a victim the NPC counts as engaged; it faces the point.
  void NpcActsOnObject(std::uint32_t key, TObject* victim, std::int32_t x, std::int32_t y);
  void ShowHitOnNpc(std::uint32_t key, std::uint16_t damage, std::int32_t hp, std::int32_t maxHp);
  void ShowMissOnNpc(std::uint32_t key);
  // A spell's hit effect (from the own spell table, never the spell number) on the NPC, in the
  // hit style when mode is 2; and flying from a source object to the NPC with the caster's sound.
  void ShowSpellOn(std::uint32_t key, int spell, int mode);
  void ShowSpellFrom(std::uint32_t key, int spell, TObject* source);
  // A spell's damage on the NPC: the number, then the spell's hit effect.
  void ShowSpellHit(std::uint32_t key, int spell, std::uint16_t damage);
  // The NPC's moves: it turns and plays its action, then the move's (1..57) or the stratagem's
  // (1..10) effect shows on it; a move's hit shows the move's second effect, then the damage.
  void ShowMoveEffect(std::uint32_t key, int move);
  void ShowStratagemEffect(std::uint32_t key, int stratagem);
  void ShowMoveHit(std::uint32_t key, const TMoveRec& move, std::uint16_t damage);
  // The flying effect of an NPC's missile from the NPC toward a character aimed at (x, y).
  void ShowProjectile(std::uint32_t key, TObject* character, std::int32_t x, std::int32_t y);
  // The aura effect of an item's class (its second code) on the NPC, emphasising the next hit;
  // an item of an unlisted class starts nothing.
  void StartNpcEffect(std::uint32_t key, std::uint16_t itemId);
  // No message handler calls the two above; they are kept, ready, with their rules. A spell's
  // mark without damage and an effect from a character on an NPC are not kept at all: no message
  // asks for them (the spell and move handlers use ShowSpellOn, ShowSpellFrom and the rest).
  // The NPC dies: its death effect and sound, then it is removed.
  void KillNpc(std::uint32_t key);

  // ---- Searches around a point (target_search.cpp). Every scan runs in slot order below the
  // high-water mark; a point lies within radius r when its squared distance is below r^2. ----
  // The keys of the NPCs within the radius (only the fightable ones with the flag), written from
  // keys[0] until the list or 255 entries are full.
  void CollectNpcsInRadius(GeoPoint p, std::int32_t radius, bool fightableOnly, std::span<std::uint16_t> keys,
                           std::uint8_t& count) const;
  // A near NPC: each NPC closer than the best so far (from 500 pixels) becomes the answer, and the
  // scan ends after the third such change. The slot or -1, with the NPC's key.
  int FindNearNpc(GeoPoint p, std::int32_t radius, bool fightableOnly, std::uint16_t& key) const;
  // As FindNearNpc, never choosing a constable.
  int FindNearNpcExceptConstables(GeoPoint p, std::int32_t radius, bool fightableOnly, std::uint16_t& key) const;
  // Whether the own automatic combat may choose the NPC in the slot: fightable, not marked
  // unreachable, not the one it gave up on, not fighting another player, not a constable.
  bool IsAutoCombatTarget(int slot) const;
  // Chooses the nearest eligible NPC (slot -1) or the given slot and plans a path to it with the
  // large search (mode 1: budget by distance, else 300 steps). The slot, or -1 when none was
  // eligible or it cannot be reached (it is then marked unreachable).
  int PlanPathToNearest(int mode, TNpcPath& path, int slot, std::uint16_t& key, GeoPoint start);
  void ClearUnreachable();
  // True when an NPC with another key within the radius shows its speech bubble.
  bool IsOtherNpcSpeakingNear(std::uint32_t key, GeoPoint p, std::int32_t radius) const;
  // Constables (their event-table name holds one of three titles) are never automatic targets.
  static bool IsConstable(const Tcs_Npc& npc);

  std::int32_t Count = 0;
  std::int32_t HighWater = 0;

 private:
  // The turn and action of a move or stratagem, then its effect with the given sound option.
  void ShowUseEffect(std::uint32_t key, const TMoveRec& row, int option);

  std::array<std::unique_ptr<Tcs_Npc>, kSlots> Slots;
};

extern Tcs_NpcManager* g_NpcManager;

}  // namespace qel
