#pragma once
// The corpses on the current map: a man or NPC that dies leaves a corpse picture on the ground for
// a minute. At most 300; when all slots are taken counting starts again at the first slot and the
// corpse found there makes way.
#include <array>
#include <cstdint>
#include <memory>

#include "common/object.h"

namespace qel {

class Tcs_Corpse : public TObject {
 public:
  // Unless PictureId is -1: the picture at (X, Y) minus the view origin, into the frame's picture.
  void Draw(std::int32_t viewX, std::int32_t viewY) const;

  TObject* Source = nullptr;  // the man or NPC that died; cleared when it goes
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t PictureId = -1;
  std::uint32_t CreatedAt = 0;
};

class Tcs_CorpseManager : public TObject {
 public:
  static constexpr int kSlots = 300;
  Tcs_CorpseManager();
  ~Tcs_CorpseManager() override;

  // A corpse of a dying man (a "cps001" or "cps002" picture at his point) or NPC (its table's
  // corpse picture); the corpse still in the slot is freed first.
  void AddCorpse(TObject* source);
  // The first free slot of 1..Count; when none, Count grows by one, wrapping to 1 above 300.
  int AllocSlot();
  // Frees the corpses older than Lifetime and puts the others into the depth-sorted pass.
  void QueueDraw();
  // Frees every corpse of the table; Count goes back to 1 (leaving a map).
  void Clear();
  void ForgetObject(const TObject* object);
  const Tcs_Corpse* At(int slot) const;

  std::uint32_t Lifetime = 60000;
  std::array<std::unique_ptr<Tcs_Corpse>, kSlots + 1> Corpses{};  // slots 1..300
  std::int32_t Count = 1;
};

inline Tcs_CorpseManager* g_CorpseManager = nullptr;

}  // namespace qel
