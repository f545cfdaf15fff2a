#pragma once
// The effect animations of the map. Every visual effect (spell and skill animations on a figure,
// projectiles flying to a target, auras that follow an NPC, marks on the ground) is a Tcs_Fresh:
// an animated sprite of the effect sprite family in map pixels with a small life rule chosen by
// its kind and type. The single Tcs_FreshManager holds at most 1,000 of them in fixed slots and
// never refuses one: when full, counting restarts at the first slot and older effects are
// replaced.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/object.h"

namespace qel {

// A map point of the position helpers.
struct TFreshPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

// The map position of a map object (the own character, a man, an NPC, a follower, a war steed, a
// ground item or a corpse); anything else, and null, gives the default point.
TFreshPoint MapObj_GetPosition(const TObject* object, std::int32_t defaultX, std::int32_t defaultY);
// The facing of the own character, a man, an NPC or a war steed; 0 for anything else.
std::uint8_t MapObj_GetDirection(const TObject* object);

class Tcs_Fresh {
 public:
  // Sprite actions of the phases.
  static constexpr std::uint8_t kPhaseStart = 1, kPhaseFlight = 2, kPhaseBurst = 3;

  // One tick of the effect's life rule (kind and type); an effect that ends runs its end action.
  void Update();
  // Advances the frame, culls the effect far from the own character and draws it into the
  // frame's work picture at its map position minus the view origin.
  void Draw(std::int32_t viewX, std::int32_t viewY);
  void SetFrameCallback(std::uint8_t frame, std::int32_t argument, std::function<void(std::int32_t)> method) {
    CallbackFrame = frame;
    CallbackArg = argument;
    FrameCallback = std::move(method);
    CallbackArmed = 1;
  }
  void End() {
    Visible = 0;
    Alive = 0;
  }

  // --- fields, in order ---
  TObject* Owner = nullptr;
  TObject* Target = nullptr;  // what a projectile flies to (kind 1)
  std::uint8_t DrawVariant = 0;
  std::uint8_t CallbackFrame = 0;
  std::uint8_t CallbackArmed = 0;
  std::function<void(std::int32_t)> FrameCallback;
  std::int32_t CallbackArg = 0;
  std::uint8_t Visible = 0;
  std::uint8_t EffectType = 0;
  std::uint8_t Kind = 0;  // 0, 1, 2, 3, 20, 21 or 22
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t EndX = 0;
  std::int32_t EndY = 0;
  std::uint8_t Speed = 0;
  std::uint32_t StartTime = 0;
  std::uint16_t Duration = 0;
  std::int32_t EffectId = 0;  // also the sprite code and the base of the sound name
  std::uint8_t FrameCount = 0;  // written back by the sprite drawer
  std::uint8_t Frame = 0;
  std::uint8_t Direction = 0;
  std::uint8_t Phase = 0;
  std::uint16_t FrameInterval = 0;
  std::uint32_t LastFrameTime = 0;
  std::uint8_t Alive = 0;
  std::int16_t OffsetX = 0;  // the fixed scatter of kind 0, type 6
  std::int16_t OffsetY = 0;
  std::uint8_t DrawMode = 0;
  std::vector<TFreshPoint> Path;
  std::int32_t PathLeft = 0;

 private:
  void FollowOwner();
  void EndOfKind0(bool ownerGone);
  void LandProjectile();
  void LandPathProjectile();
  void EndOfTimedCast();
};

class Tcs_FreshManager {
 public:
  static constexpr int kSlots = 1000;

  Tcs_FreshManager();
  ~Tcs_FreshManager();

  // Creates an effect in a slot from AllocSlot, sets it up by kind and type and plays its sound
  // when it starts within 250 pixels of the own character; the slot 0..999.
  int StartEffect(std::int32_t effectId, TObject* owner, TObject* target, std::uint8_t kind, std::uint8_t type,
                  std::int32_t x, std::int32_t y, std::uint8_t frameInterval, std::uint8_t drawVariant,
                  std::uint16_t duration, std::uint8_t drawMode);
  // As StartEffect with its own kind set-up and the sound of the given sound id and phase.
  int StartEffectWithSound(std::int32_t effectId, TObject* owner, TObject* target, std::int32_t soundId,
                           std::uint8_t soundPhase, std::uint8_t kind, std::uint8_t type, std::int32_t x,
                           std::int32_t y, std::uint8_t frameInterval, std::uint8_t drawVariant,
                           std::uint16_t duration, std::uint8_t drawMode);
  // A projectile along the points (xs and ys of equal length, at least one point); no sound.
  int StartPathEffect(std::int32_t effectId, TObject* owner, TObject* target, const std::vector<std::int32_t>& xs,
                      const std::vector<std::int32_t>& ys, std::uint8_t kind, std::uint8_t type,
                      std::uint8_t frameInterval);
  int AllocSlot();
  void Update();
  // Layer 1 draws the effects of kind 3, layer 2 every other kind.
  void DrawLayer(std::int32_t viewX, std::int32_t viewY, int layer);
  // Puts every effect of kind 3 into the depth-sorted draw list of the map pass.
  void QueueDraw();
  void DrawSorted(std::int32_t viewX, std::int32_t viewY, Tcs_Fresh* effect);
  // Frees every effect (on leaving a map).
  void Clear();
  // Every effect owned by the object loses its owner, every effect aimed at it its target.
  void ForgetObject(const TObject* object);
  // When the slot holds an effect owned by the object: owner and target become none.
  void DetachOwner(int slot, const TObject* object);
  // The effect of a slot; null for a free slot or one outside 0..999.
  Tcs_Fresh* At(int slot) const;

  // The sound of an effect id and phase; the table of type 244.
  static void PlayEffectSound(std::int32_t id, std::uint8_t phase);
  static void PlaySpecialSound(std::int32_t id);

  std::array<std::unique_ptr<Tcs_Fresh>, kSlots> Slots;
  int Count = 0;  // high-water mark: slots 0..Count-1 are scanned
};

inline Tcs_FreshManager* g_FreshManager = nullptr;

}  // namespace qel
