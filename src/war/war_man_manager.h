#pragma once
// The other commanders on the war map: a ring of 102 commander slots, each a Tcs_WarMan keyed by
// its kind byte and owner id with up to four units, and the list of other armies' ids that the
// war chat also reaches.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/object.h"
#include "common/rect.h"
#include "war/war_unit.h"

namespace qel {

class Tcs_WarMan : public TObject {
 public:
  Tcs_WarMan() = default;
  Tcs_WarMan(std::uint8_t kind, std::uint32_t id) : KindByte(kind), OwnerId(id) {}
  void Reset();
  // Unit n (1..4) or null.
  Tcs_WarUnit* Unit(int n) const;
  void CreateUnit(std::uint8_t kind, std::uint32_t id, int n);
  void FreeUnit(int n);
  void FreeUnits();
  void MoveUnitTo(int n, std::uint16_t x, std::uint16_t y);
  void PlaceUnit(int n, std::uint8_t direction, std::uint16_t x, std::uint16_t y);
  void PlayUnitPose(int n, std::uint8_t pose, std::uint8_t cycles, std::uint8_t frame, bool setFrame, bool sound);
  void ShowUnitDamage(int n, std::uint16_t number);
  void ShowUnitNumber(int n, std::uint16_t number, std::uint8_t family, std::uint8_t pose, bool setPose);
  void SetUnitEffectKind(int n, std::uint8_t kind);
  void AddToDrawList(const TRect& view);
  void DrawOverlays(std::int32_t viewX, std::int32_t viewY);
  void UpdateUnits();

  std::uint8_t KindByte = 0;
  std::uint32_t OwnerId = 0;
  std::string Name;
  std::uint8_t Post = 0;
  std::array<std::unique_ptr<Tcs_WarUnit>, 4> Units;
};

class Tcs_WarManManager : public TObject {
 public:
  static constexpr int kSlots = 102;
  static constexpr int kNotFound = -123;

  Tcs_WarManManager() { Reset(); }
  void Reset();
  void FreeAll();
  int FindOrAdd(std::uint8_t kind, std::uint32_t id);
  int Find(std::uint8_t kind, std::uint32_t id) const;
  int FindPlayer(std::uint32_t id) const;
  static bool IsSlot(int n) { return n >= 1 && n <= kSlots; }
  std::string GetName(std::uint8_t kind, std::uint32_t id) const;
  std::string GetPlayerName(std::uint32_t id) const;
  bool AddId(std::uint32_t id);
  bool ClearId(std::uint32_t id);
  void AddToDrawList(const TRect& view);
  void DrawEffects(std::int32_t viewX, std::int32_t viewY);
  void UpdateUnits();
  // The commander of slot n (1..102), or null; RangeError outside.
  Tcs_WarMan* Slot(int n) const;
  // The commander of (kind, id), or null.
  Tcs_WarMan* Man(std::uint8_t kind, std::uint32_t id) const;
  // Takes the slot n for a commander (tests and the ring).
  Tcs_WarMan& Put(int n, std::uint8_t kind, std::uint32_t id);

  int RingCursor = 0;
  std::vector<std::uint32_t> OtherIds;

 private:
  std::array<std::unique_ptr<Tcs_WarMan>, kSlots> slots_;
};

// Null outside the game stage.
inline Tcs_WarManManager* g_WarManManager = nullptr;

}  // namespace qel
