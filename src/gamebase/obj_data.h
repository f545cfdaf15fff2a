#pragma once
// The item table "dat\ObjectData.obj": 81-byte records without a header, one per item id, loaded
// once at start-up and found by id through a 65,536-entry id-to-index table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/bag_slot.h"

namespace qel {

class ItemPictureSource;

struct ObjDataEffect {
  std::uint8_t kind = 0;
  std::int16_t value = 0;
};

struct ObjDataRecord {
  static constexpr std::size_t kSize = 81;
  static constexpr std::size_t kMaxNameLength = 14;

  std::uint16_t id = 0;
  std::string name;  // Big5, unscrambled
  std::uint8_t classByte = 0;  // '1' marks equipment
  std::int16_t valueA = 0;
  std::uint32_t valueB = 0;
  std::uint32_t valueC = 0;
  std::uint8_t unitWeight = 0;
  std::array<ObjDataEffect, 4> effects{};
  std::array<std::uint8_t, 3> requirementKinds{};
  std::array<std::uint8_t, 3> requirementLevels{};
  std::uint8_t valueD = 0;
  std::uint8_t valueE = 0;
  std::array<std::uint8_t, 3> classPermissions{};  // 24-bit set, most significant bit first
  std::uint8_t pieceMark = 0;
  std::uint8_t durability = 0;
  std::uint8_t valueF = 0;
  std::uint8_t equipmentKind = 0;
  std::uint8_t useKind = 0;
  std::uint8_t stackMode = 0;
  std::uint8_t valueG = 0;
  std::uint8_t valueH = 0;
  std::array<std::uint16_t, 4> repairIds{};
  std::array<std::int16_t, 4> repairQuantities{};
  std::uint16_t valueI = 0;
  std::uint16_t valueJ = 0;
  std::uint8_t valueK = 0;

  // Bit n (1..24) of the class permissions.
  bool PermitsClassBit(int bit) const;
};

// Scrambles or unscrambles a stored name in place (the scrambler is its own inverse): name byte k
// (1..length) is combined with key byte k - 1 of the settings' key.
void ObjData_ScrambleName(std::span<std::uint8_t> nameField);

// The loaded table.
struct ObjDataTable {
  std::vector<ObjDataRecord> records;
  std::vector<std::int32_t> idToIndex = std::vector<std::int32_t>(65536, 0);

  // Parses a whole file; false (and the table left empty) for a damaged file: fewer than one
  // record, more than 65,535 records or a name length above 14.
  bool Parse(std::span<const std::uint8_t> file);
  void Clear();
};

// The process-wide item table.
ObjDataTable& ObjData_Table();

// The item table as the item icon cache reads it: an item's picture number is its value A (the
// same number the bag slots keep as their picture), 0 for an id without a record.
const ItemPictureSource& ObjData_PictureSource();

// Loads "dat\ObjectData.obj"; a missing or damaged file leaves the table empty.
void ObjData_LoadTable();
// The table entry of an id (0 for ids that no record names).
std::int32_t ObjData_IndexOf(std::uint16_t id);
// The record the table names for an id (an id that no record names leads to the first record, as
// the readers expect); null while the table is empty.
const ObjDataRecord* ObjData_Find(std::uint16_t id);

// The item-table readers: each answers one field of the record the id-to-index table names for
// the id (an id that no record claims reads the file's first record); with an empty table each
// answers its fallback (0, an empty name, false).
std::string ObjData_GetName(std::uint16_t id);
std::uint8_t ObjData_GetClass(std::uint16_t id);  // 49 ('1') marks equipment
std::uint16_t ObjData_GetPicture(std::uint16_t id);
std::uint32_t ObjData_GetValue1(std::uint16_t id);
std::uint32_t ObjData_GetValue2(std::uint16_t id);
std::uint8_t ObjData_GetWeight(std::uint16_t id);
std::uint8_t ObjData_GetEffect1Kind(std::uint16_t id);
std::int16_t ObjData_GetEffect1Value(std::uint16_t id);
std::uint8_t ObjData_GetEffect2Kind(std::uint16_t id);
std::uint8_t ObjData_GetEffect3Kind(std::uint16_t id);
std::uint8_t ObjData_GetExtra1(std::uint16_t id);
std::uint8_t ObjData_GetExtra2(std::uint16_t id);
std::uint8_t ObjData_GetExtra3(std::uint16_t id);
std::uint8_t ObjData_GetExtra4(std::uint16_t id);
std::uint8_t ObjData_GetExtra5(std::uint16_t id);
// The durability of a new piece (both readers give the same byte).
std::uint8_t ObjData_GetDurability(std::uint16_t id);
std::uint8_t ObjData_GetMaxDurability(std::uint16_t id);
// The flag byte of a new slot: always 0.
std::uint8_t ObjData_GetFlags(std::uint16_t id);
std::uint8_t ObjData_GetEquipKind(std::uint16_t id);
std::uint8_t ObjData_GetUseKind(std::uint16_t id);
// 2 = the whole quantity in one slot; any other value = one slot per piece.
std::uint8_t ObjData_GetStackMode(std::uint16_t id);
std::uint8_t ObjData_GetFusionKind(std::uint16_t id);
// The looks of the item worn on foot and on a horse; 0 also for id 0.
std::uint16_t ObjData_GetLookOnFoot(std::uint16_t id);
std::uint16_t ObjData_GetLookRiding(std::uint16_t id);

// Multi-field readers: fill entries 0, 1, 2 ... of the output up to its last (the table gives 4
// effects, 3 requirements, 4 repair materials, 3 permission bytes; entries beyond stay unchanged,
// except permission bytes, which become 0) and answer 0.
int ObjData_GetEffects(std::uint16_t id, std::span<TItemEffect> out);
int ObjData_GetSkillReqs(std::uint16_t id, std::span<TItemRequirement> out);
int ObjData_GetRepairMaterials(std::uint16_t id, std::span<TRepairMaterial> out);
int ObjData_GetPermissionBytes(std::uint16_t id, std::span<std::uint8_t> out);
// Permission bit 1..24 (bit 1 the most significant bit of the first byte); the masked byte.
std::uint8_t ObjData_TestPermissionBit(std::uint16_t id, int bit);
// Whether a character of the two-digit kind code (tier, occupation) may wear or use the item.
bool ObjData_AllowsClass(int kindCode, std::uint16_t id);

}  // namespace qel
