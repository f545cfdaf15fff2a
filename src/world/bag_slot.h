#pragma once
// One slot of the own character's bag, filled from an item record and the item table, and the two
// globals the bag rules share with the item windows.
#include <array>
#include <cstdint>
#include <string>

#include "net/item_rec5.h"

namespace qel {

struct TItemEffect {
  std::uint8_t Kind = 0;
  std::int16_t Value = 0;
};

struct TItemRequirement {
  std::uint8_t Kind = 0;
  std::uint16_t Level = 0;
};

struct TRepairMaterial {
  std::uint16_t ItemId = 0;
  std::int16_t Quantity = 0;
};

struct TBagSlotRec {
  std::uint16_t ItemId = 0;
  std::uint8_t Hi = 0;  // the three item bytes as received
  std::uint8_t Lo = 0;
  std::uint8_t Flags = 0;  // also the refinement index (1..202; 0 = not refined) of equipment
  std::int32_t Count = 0;  // pieces in the slot; 0 = a free slot
  std::string Name;        // at most 14 bytes
  std::uint8_t Class = 0;  // '1' (49) marks equipment
  std::uint16_t Picture = 0;
  std::uint32_t Value1 = 0;
  std::uint32_t Value2 = 0;
  std::uint8_t UnitWeight = 0;
  std::array<TItemEffect, 6> Effects{};  // 0..3 from the table, 4 and 5 stay zero
  std::array<TItemRequirement, 3> Requirements{};
  std::uint8_t Extra1 = 0;
  std::uint8_t Extra2 = 0;
  std::array<std::uint8_t, 3> Permissions{};
  std::uint8_t Extra3 = 0;
  std::uint8_t EquipKind = 0;
  std::uint8_t UseKind = 0;  // for equipment the equipment position 1..10 (7 = ammunition)
  std::uint8_t FusionKind = 0;
  std::uint8_t StackMode = 0;  // 2 = one stack per slot
  std::uint8_t Extra4 = 0;
  std::uint8_t Extra5 = 0;
  std::uint8_t Worn = 0;  // 1 = the piece worn in an equipment position
  std::array<TRepairMaterial, 4> RepairMaterials{};
  std::uint16_t LookOnFoot = 0;
  std::uint16_t LookRiding = 0;

  // The slot's item record.
  TItemRec5 Item() const { return {ItemId, Hi, Lo, Flags}; }
};

// Set by every add and take of the bag; the crafting windows clear it when they open and close
// themselves when they find it set.
inline bool BagChanged = false;

}  // namespace qel
