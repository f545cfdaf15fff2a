/*
 * Decodes the item file into records and answers questions about an item by its id.
 * ObjData_LoadTable fills one process-wide table, and the readers below reach it through
 * ObjData_Find, which goes from id to index to record. Index 0 stands both for the first record
 * and for an id that no record claims, so a caller that must tell them apart compares the record's
 * own id, as the picture source at the end does. Before loading, or after a failed load, readers
 * give zero or empty values.
 */
#include "gamebase/obj_data.h"

#include "media/dx_sur_item_db.h"

#include "common/byte_io.h"
#include "common/settings.h"
#include "common/trace.h"
#include "platform/paths.h"

namespace qel {

// Bit 1 is mask 0x80 of byte 0; bit 10 gives b = 9, so mask 0x40 of byte 1. The range check keeps
// the byte index within 0..2.
bool ObjDataRecord::PermitsClassBit(int bit) const {
  if (bit < 1 || bit > 24) return false;
  const int b = bit - 1;
  return (classPermissions[static_cast<std::size_t>(b / 8)] & (0x80 >> (b % 8))) != 0;
}

// Byte 0 holds the length and stays plain, so the same loop bound applies in both directions. The
// loop also stops at the end of the field or of the key; name bytes beyond the key stay as they
// are.
void ObjData_ScrambleName(std::span<std::uint8_t> nameField) {
  if (nameField.empty()) return;
  const auto& key = GetSettings().objDataNameKey;
  const std::size_t len = nameField[0];
  for (std::size_t k = 1; k <= len && k < nameField.size() && k <= std::size(key); ++k) nameField[k] ^= key[k - 1];
}

namespace {

// The reads follow the file layout and their widths add up to the 81 bytes of kSize, so adding,
// dropping or reordering one shifts every field after it.
ObjDataRecord ParseRecord(std::span<const std::uint8_t> raw) {
  ByteReader in(raw);
  ObjDataRecord r;
  r.id = in.U16();
  std::array<std::uint8_t, 15> name{};
  in.Read(name.data(), name.size());
  // Must precede the assign below: the array has 14 bytes behind the length byte, and a larger
  // length would read past its end.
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
  // Comes after the loop, which needs the records to know which ids to reset.
  records.clear();
}

// The division drops a partial record at the end: 200 bytes give 2 records and 38 ignored bytes.
bool ObjDataTable::Parse(std::span<const std::uint8_t> file) {
  Clear();
  const std::size_t count = file.size() / ObjDataRecord::kSize;
  if (count < 1 || count > 65535) {
    Trace_Log("ObjectData.obj: record count out of range");
    return false;
  }
  // Records collect in a local vector, so an exception halfway leaves the table as Clear made it,
  // empty with every index 0.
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
  // When two records share an id, the later one wins.
  for (std::size_t i = 0; i < records.size(); ++i) idToIndex[records[i].id] = static_cast<std::int32_t>(i);
  return true;
}

ObjDataTable& ObjData_Table() {
  static ObjDataTable table;
  return table;
}

void ObjData_LoadTable() {
  auto& table = ObjData_Table();
  // Clearing before the read matters because the return for a missing file would otherwise keep
  // the earlier records.
  table.Clear();
  auto file = File_Read("dat\\ObjectData.obj");
  if (!file) return;
  table.Parse(*file);
}

std::int32_t ObjData_IndexOf(std::uint16_t id) { return ObjData_Table().idToIndex[id]; }

// The pointer leads into the records vector, so it holds only until the next Parse or Clear.
const ObjDataRecord* ObjData_Find(std::uint16_t id) {
  auto& table = ObjData_Table();
  const auto index = static_cast<std::size_t>(table.idToIndex[id]);
  // In an empty table every index is 0, which is not below size 0, hence null.
  if (index >= table.records.size()) return nullptr;
  return &table.records[index];
}

namespace {

// Runs f on the record found, or gives a zero value of T when the table is empty.
template <typename T, typename F>
T Field(std::uint16_t id, F f) {
  const ObjDataRecord* r = ObjData_Find(id);
  return r ? static_cast<T>(f(*r)) : T{};
}

}  // namespace

std::string ObjData_GetName(std::uint16_t id) {
  const ObjDataRecord* r = ObjData_Find(id);
  return r ? r->name : std::string();
}

// Expands to one reader function; expr is evaluated with the record named r.
#define QEL_OBJ_READER(Type, Name, expr) \
  Type Name(std::uint16_t id) { return Field<Type>(id, [](const ObjDataRecord& r) { return expr; }); }

QEL_OBJ_READER(std::uint8_t, ObjData_GetClass, r.classByte)
QEL_OBJ_READER(std::uint16_t, ObjData_GetPicture, static_cast<std::uint16_t>(r.valueA))
QEL_OBJ_READER(std::uint32_t, ObjData_GetValue1, r.valueB)
QEL_OBJ_READER(std::uint32_t, ObjData_GetValue2, r.valueC)
QEL_OBJ_READER(std::uint8_t, ObjData_GetWeight, r.unitWeight)
QEL_OBJ_READER(std::uint8_t, ObjData_GetEffect1Kind, r.effects[0].kind)
QEL_OBJ_READER(std::int16_t, ObjData_GetEffect1Value, r.effects[0].value)
QEL_OBJ_READER(std::uint8_t, ObjData_GetEffect2Kind, r.effects[1].kind)
QEL_OBJ_READER(std::uint8_t, ObjData_GetEffect3Kind, r.effects[2].kind)
QEL_OBJ_READER(std::uint8_t, ObjData_GetExtra1, r.valueD)
QEL_OBJ_READER(std::uint8_t, ObjData_GetExtra2, r.valueE)
QEL_OBJ_READER(std::uint8_t, ObjData_GetExtra3, r.valueF)
QEL_OBJ_READER(std::uint8_t, ObjData_GetExtra4, r.valueG)
QEL_OBJ_READER(std::uint8_t, ObjData_GetExtra5, r.valueH)
QEL_OBJ_READER(std::uint8_t, ObjData_GetDurability, r.durability)
QEL_OBJ_READER(std::uint8_t, ObjData_GetEquipKind, r.equipmentKind)
QEL_OBJ_READER(std::uint8_t, ObjData_GetUseKind, r.useKind)
QEL_OBJ_READER(std::uint8_t, ObjData_GetStackMode, r.stackMode)
QEL_OBJ_READER(std::uint8_t, ObjData_GetFusionKind, r.valueK)

#undef QEL_OBJ_READER

std::uint8_t ObjData_GetMaxDurability(std::uint16_t id) { return ObjData_GetDurability(id); }

std::uint8_t ObjData_GetFlags(std::uint16_t) { return 0; }

// Id 0 is answered here because the lookup could otherwise lead to the first record and return its
// look.
std::uint16_t ObjData_GetLookOnFoot(std::uint16_t id) {
  return id == 0 ? 0 : Field<std::uint16_t>(id, [](const ObjDataRecord& r) { return r.valueI; });
}

std::uint16_t ObjData_GetLookRiding(std::uint16_t id) {
  return id == 0 ? 0 : Field<std::uint16_t>(id, [](const ObjDataRecord& r) { return r.valueJ; });
}

// With an empty table the entries are overwritten with defaults, so the caller keeps no old
// values.
int ObjData_GetEffects(std::uint16_t id, std::span<TItemEffect> out) {
  const ObjDataRecord* r = ObjData_Find(id);
  for (std::size_t i = 0; i < out.size() && i < 4; ++i)
    out[i] = r ? TItemEffect{r->effects[i].kind, r->effects[i].value} : TItemEffect{};
  return 0;
}

int ObjData_GetSkillReqs(std::uint16_t id, std::span<TItemRequirement> out) {
  const ObjDataRecord* r = ObjData_Find(id);
  for (std::size_t i = 0; i < out.size() && i < 3; ++i)
    out[i] = r ? TItemRequirement{r->requirementKinds[i], r->requirementLevels[i]} : TItemRequirement{};
  return 0;
}

int ObjData_GetRepairMaterials(std::uint16_t id, std::span<TRepairMaterial> out) {
  const ObjDataRecord* r = ObjData_Find(id);
  for (std::size_t i = 0; i < out.size() && i < 4; ++i)
    out[i] = r ? TRepairMaterial{r->repairIds[i], r->repairQuantities[i]} : TRepairMaterial{};
  return 0;
}

int ObjData_GetPermissionBytes(std::uint16_t id, std::span<std::uint8_t> out) {
  const ObjDataRecord* r = ObjData_Find(id);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = r && i < 3 ? r->classPermissions[i] : 0;
  return 0;
}

// The result is the mask itself, not 1: a set bit 3 gives 0x20. Compare it with 0.
std::uint8_t ObjData_TestPermissionBit(std::uint16_t id, int bit) {
  const ObjDataRecord* r = ObjData_Find(id);
  if (!r || bit < 1 || bit > 24) return 0;
  const int b = bit - 1;
  return static_cast<std::uint8_t>(r->classPermissions[static_cast<std::size_t>(b / 8)] & (0x80 >> (b % 8)));
}

// Each occupation owns four neighbouring bits, one per tier: code 32 is tier 3, occupation 2, so
// bit (2 - 1) * 4 + 3 = 7. Codes outside tiers 1..4 or occupations 1..6 test bit 24.
bool ObjData_AllowsClass(int kindCode, std::uint16_t id) {
  const int tier = kindCode / 10;
  const int occupation = kindCode % 10;
  int bit = 24;
  if (kindCode >= 0 && tier >= 1 && tier <= 4 && occupation >= 1 && occupation <= 6) bit = (occupation - 1) * 4 + tier;
  return ObjData_TestPermissionBit(id, bit) != 0;
}

namespace {
class TItemTablePictures : public ItemPictureSource {
 public:
  // A found record is not proof enough, since an unclaimed id leads to the first record; the id
  // comparison rules that out.
  bool HasRecord(std::uint16_t itemId) const override {
    const ObjDataRecord* r = ObjData_Find(itemId);
    return r && r->id == itemId;
  }
  std::uint16_t PictureNumber(std::uint16_t itemId) const override {
    return HasRecord(itemId) ? ObjData_GetPicture(itemId) : 0;
  }
};
}  // namespace

// The source holds no data of its own and looks items up on each call, so it follows a reloaded
// table.
const ItemPictureSource& ObjData_PictureSource() {
  static const TItemTablePictures source;
  return source;
}

}  // namespace qel
