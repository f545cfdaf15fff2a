/*
 * Loads the item records of a fixed-record binary file into one shared table and answers lookups
 * by item id. ObjData_LoadTable hands the file to Parse, which cuts it into equal blocks, decodes
 * each and then builds the id-to-index map. An id without a record maps to index 0, so the getters
 * go through NamedRecord, which compares the id again. Until a load succeeds the table is empty
 * and the getters return an empty name or 0.
 */
#include "shell/obj_data.h"

#include "common/byte_io.h"
#include "common/settings.h"
#include "common/trace.h"
#include "platform/paths.h"

namespace qel {

// Bits are numbered from 1 and run from the high end of each byte: bit 10 gives b = 9, so byte 1
// and mask 0x80 >> 1 = 0x40. Numbers outside 1..24 would reach past the three bytes and get false.
bool ObjDataRecord::PermitsClassBit(int bit) const {
  if (bit < 1 || bit > 24) return false;
  const int b = bit - 1;
  return (classPermissions[static_cast<std::size_t>(b / 8)] & (0x80 >> (b % 8))) != 0;
}

// XORs the text in place, so the same call both scrambles and restores it. The length byte stays
// plain, and the loop stops at the length, the field's end or the key's end, whichever comes
// first.
void ObjData_ScrambleName(std::span<std::uint8_t> nameField) {
  if (nameField.empty()) return;
  const auto& key = GetSettings().objDataNameKey;
  const std::size_t len = nameField[0];
  for (std::size_t k = 1; k <= len && k < nameField.size() && k <= std::size(key); ++k) nameField[k] ^= key[k - 1];
}

namespace {

// Each read moves the reader on, so the order of these statements is the record layout; a read
// moved or left out shifts all that follow.
ObjDataRecord ParseRecord(std::span<const std::uint8_t> raw) {
  ByteReader in(raw);
  ObjDataRecord r;
  r.id = in.U16();
  std::array<std::uint8_t, 15> name{};
  in.Read(name.data(), name.size());
  // Checked before the byte serves as the length of the text. The exception ends the whole Parse,
  // not just this record.
  if (name[0] > ObjDataRecord::kMaxNameLength) throw RangeError("item name too long");
  ObjData_ScrambleName(name);
  r.name.assign(reinterpret_cast<const char*>(name.data() + 1), name[0]);
  r.classByte = in.U8();
  r.valueA = in.I16();
  r.valueB = in.U32();
  r.valueC = in.U32();
  r.unitWeight = in.U8();
  for (auto& e : r.effects) {
    e.kind = in.U8();
    e.value = in.I16();
  }
  in.Read(r.requirementKinds.data(), 3);
  in.Read(r.requirementLevels.data(), 3);
  r.valueD = in.U8();
  r.valueE = in.U8();
  in.Read(r.classPermissions.data(), 3);
  r.pieceMark = in.U8();
  r.durability = in.U8();
  r.valueF = in.U8();
  r.equipmentKind = in.U8();
  r.useKind = in.U8();
  r.stackMode = in.U8();
  r.valueG = in.U8();
  r.valueH = in.U8();
  for (auto& id : r.repairIds) id = in.U16();
  for (auto& q : r.repairQuantities) q = in.I16();
  r.valueI = in.U16();
  r.valueJ = in.U16();
  r.valueK = in.U8();
  return r;
}

}  // namespace

void ObjDataTable::Clear() {
  // Only the ids of the records held were set.
  for (const ObjDataRecord& r : records) idToIndex[r.id] = 0;
  records.clear();
}

bool ObjDataTable::Parse(std::span<const std::uint8_t> file) {
  Clear();
  // The division drops a trailing partial record; a file shorter than one record gives 0 and is
  // refused.
  const std::size_t count = file.size() / ObjDataRecord::kSize;
  if (count < 1 || count > 65535) {
    Trace_Log("ObjectData.obj: record count out of range");
    return false;
  }
  // Decoding into a local vector means a record that throws leaves the table empty, as Clear left
  // it, and not half filled.
  std::vector<ObjDataRecord> parsed;
  parsed.reserve(count);
  try {
    for (std::size_t i = 0; i < count; ++i)
      parsed.push_back(ParseRecord(file.subspan(i * ObjDataRecord::kSize, ObjDataRecord::kSize)));
  } catch (const std::exception& e) {
    Trace_Log(std::string("ObjectData.obj: ") + e.what());
    return false;
  }
  records = std::move(parsed);
  idToIndex[0] = 0;
  // When two records share an id, the later one takes the map entry.
  for (std::size_t i = 0; i < records.size(); ++i) idToIndex[records[i].id] = static_cast<std::int32_t>(i);
  return true;
}

ObjDataTable& ObjData_Table() {
  static ObjDataTable table;
  return table;
}

void ObjData_LoadTable() {
  auto& table = ObjData_Table();
  table.Clear();
  auto file = File_Read("dat\\ObjectData.obj");
  if (!file) return;
  table.Parse(*file);
}

std::int32_t ObjData_IndexOf(std::uint16_t id) { return ObjData_Table().idToIndex[id]; }

const ObjDataRecord* ObjData_Find(std::uint16_t id) {
  auto& table = ObjData_Table();
  // The unsigned cast turns a negative index into a huge one, so the check below catches it, as it
  // does index 0 in an empty table. The returned pointer leads into the vector and must not be
  // kept across a load.
  const auto index = static_cast<std::size_t>(table.idToIndex[id]);
  if (index >= table.records.size()) return nullptr;
  return &table.records[index];
}

namespace {

// The record whose id is the id asked for (ObjData_Find leads unknown ids to the first record).
const ObjDataRecord* NamedRecord(std::uint16_t id) {
  const ObjDataRecord* record = ObjData_Find(id);
  return record && record->id == id ? record : nullptr;
}

}  // namespace

std::string ObjData_GetName(std::uint16_t id) {
  const ObjDataRecord* record = NamedRecord(id);
  return record ? record->name : std::string();
}

std::uint8_t ObjData_GetClass(std::uint16_t id) {
  const ObjDataRecord* record = NamedRecord(id);
  return record ? record->classByte : 0;
}

std::uint8_t ObjData_GetWeight(std::uint16_t id) {
  const ObjDataRecord* record = NamedRecord(id);
  return record ? record->unitWeight : 0;
}

std::uint8_t ObjData_GetStackMode(std::uint16_t id) {
  const ObjDataRecord* record = NamedRecord(id);
  return record ? record->stackMode : 0;
}

std::uint8_t ObjData_GetDurability(std::uint16_t id) {
  const ObjDataRecord* record = NamedRecord(id);
  return record ? record->durability : 0;
}

std::uint8_t ObjData_GetMaxDurability(std::uint16_t id) { return ObjData_GetDurability(id); }

std::uint8_t ObjData_GetFlags(std::uint16_t) { return 0; }

}  // namespace qel
