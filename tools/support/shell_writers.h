#pragma once
// Writers of the game shell's data files for tests: the item table, the NPC tables (the general
// table enciphered as the client expects), the war battle file, LZSS streams item by item, and
// the per-character settings file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// One 81-byte item record; the name is stored scrambled with the settings' key.
struct ObjDataSpec {
  std::uint16_t id = 0;
  std::string name;
  std::uint8_t classByte = 0;
  std::int16_t valueA = 0;
  std::uint32_t valueB = 0;
  std::uint8_t classPermissions[3] = {0, 0, 0};
  std::uint8_t stackMode = 0;
  std::uint16_t repairId0 = 0;
  std::int16_t repairQty0 = 0;
  // The third skill requirement: its kind and level (for equipment, the craft level a repair asks).
  std::uint8_t thirdReqKind = 0;
  std::uint8_t thirdReqLevel = 0;
  std::uint8_t valueK = 0;
  std::uint8_t unitWeight = 0;
  std::uint8_t effectKind0 = 0;
  std::int16_t effectValue0 = 0;
  std::uint8_t durability = 0;
  std::uint8_t useKind = 0;
  std::uint8_t equipKind = 0;
  // Stored as the name's length byte when set (damaged files).
  int lengthOverride = -1;
};
Bytes ObjDataFile(const std::vector<ObjDataSpec>& records);

// A 235-byte NPC record or a 194-byte general-NPC record with its id and name.
Bytes NpcRecord(std::int32_t id, const std::string& name, std::uint16_t itemCode = 0);
Bytes GeneralNpcRecord(std::int32_t id, const std::string& name, std::uint8_t level = 0, std::uint8_t rating1 = 0,
                       std::uint8_t rating2 = 0);
// The general-NPC file: key source, then the plain text enciphered block by block (AES-128 ECB);
// the plain text is padded with zeros to whole blocks.
Bytes GeneralNpcFile(std::uint32_t keySource, const Bytes& plain);

// The war battle file: magic, version, counts, the battles (name at offset 2), the parts.
struct BattlePartSpec {
  std::int16_t key = 0;
  std::string name;
};
Bytes BattleFile(std::int32_t version, const std::vector<std::string>& battles, const std::vector<BattlePartSpec>& parts,
                 std::string magic = "War_data_for_CLient");

// LZSS stream built item by item; the flag bytes are written for you.
class LzssStream {
 public:
  LzssStream& Literal(std::uint8_t b);
  LzssStream& Literals(const std::string& text);
  LzssStream& Literals(std::span<const std::uint8_t> bytes);
  // A match of length 3..18 from ring position p (0..4095).
  LzssStream& Match(std::uint16_t position, std::uint8_t length);
  Bytes Bare() const;
  // With the 8-byte head carrying the unpacked size.
  Bytes Block(std::uint32_t unpackedSize) const;

 private:
  struct Item {
    bool literal;
    std::uint8_t a, b;
  };
  std::vector<Item> items_;
};

// A settings file: header (magic "Qel" with length byte 3, spare, version, size) then the block.
Bytes GameSetsFile(std::uint16_t version, std::uint16_t size, const Bytes& block, std::uint8_t spare = 0);

}  // namespace qel::test
