#pragma once
// The men (player characters) of the current map.
#include <cstdint>
#include <memory>

#include "common/slot_table.h"
#include "world/man.h"

namespace qel {

class Tcs_ManManager {
 public:
  virtual ~Tcs_ManManager() = default;
  int AddMan(std::unique_ptr<Tcs_Man> man) { return men_.Add(std::move(man)); }
  void RemoveMan(int index);
  // Slots up to the high-water mark (free slots inside count).
  int Count() const { return men_.Count(); }
  // The man in a slot; null for a free slot or an index outside the used range.
  Tcs_Man* GetMan(int index) const { return men_.Get(index); }
  // Slot of the man with that character number, or -1.
  int FindManById(std::int32_t characterNumber) const {
    return men_.FindIf([&](const Tcs_Man& m) { return m.CharacterNumber == characterNumber; });
  }
  // The own character's figure, or null.
  Tcs_Man* GetOwnMan() const { return GetMan(OwnIndex); }

  // Starts an effect animation on the figure with the character number.
  virtual void StartEffectOnMan(std::int32_t characterNumber, int effect, int option, int extra) {}

  int OwnIndex = -1;  // slot of the own figure, -1 when it is not on the map

 private:
  SlotTable<Tcs_Man> men_;
};

extern Tcs_ManManager* g_ManManager;

}  // namespace qel
