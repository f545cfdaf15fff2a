/*
 * Looks up single values of an NPC and draws its face and layered figure. Numbers of kind 1 lead
 * to the event rows; the other kinds lead to a 1-based index into one of two record arrays, whose
 * fields are read by their position in the record. Many readers are stamped out from one template,
 * so their rules for bad numbers and oversized values live in one place. The layered figure is
 * first resolved to picture ids in drawing order, and two short loops then draw those ids to the
 * screen or into a picture.
 */
#include "world/npc_readers.h"

#include <limits>
#include <utility>

#include "events/event_rows.h"
#include "gamebase/npc_tables.h"
#include "media/cache_pic_db.h"
#include "media/custom_dx_draw.h"
#include "media/dx_sur_face_db.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

constexpr std::int32_t kSeasonalAppearance = 42002;
constexpr int kRandomCapacity = 1000;

// The record of a table kind (2 the NPC table, 3 the random table, 9 the NPC table by id); null
// when the record cannot be read.
const TNpcRec* Record(std::int32_t number, int kind) {
  // Turns the id into an index first, so the range check below applies to the index. An unknown id
  // resolves to 1 and therefore reads the first record rather than giving null.
  if (kind == 9) number = NpcTable_ResolveIndex(number, 9);
  const NpcTable& table = kind == 3 ? NpcTable_Random() : NpcTable_Main();
  const int limit = kind == 3 ? kRandomCapacity : static_cast<int>(kNpcTableCapacity);
  // Index 0 is refused because records count from 1. The upper limit is the table's capacity, not
  // its filled count, so a number past the count still returns a record.
  if ((kind != 2 && kind != 3 && kind != 9) || number < 1 || number > limit) return nullptr;
  return &table.records.at(static_cast<std::size_t>(number));
}

// An event-row value that must fit the reader's width; wider values read 0.
template <typename T>
T RowValue(std::int32_t row, int field) {
  // Checked rather than cut down: 300 read as an 8-bit value gives 0, where a plain cast would
  // give 44.
  const std::int32_t v = Evt_RowField(row, field);
  return std::in_range<T>(v) ? static_cast<T>(v) : T{};
}

// One reader: kind 1 from an event-row field, kinds 2 and 3 (and 9) from a record field.
template <typename T, typename F>
T Read(std::int32_t number, int kind, int field, F recordField) {
  if (kind == 1) return RowValue<T>(number, field);
  // Values by NPC id are not offered here, although Record could find them; callers with an id
  // must resolve the index first and ask with kind 2.
  if (kind == 9) return T{};
  const TNpcRec* r = Record(number, kind);
  return r ? static_cast<T>(recordField(*r)) : T{};
}

}  // namespace

std::int32_t NpcTable_ResolveIndex(std::int32_t number, int kind) {
  switch (kind) {
    case 1:
    case 2:
      return number;
    case 3:
      return number > NpcTable_Random().count ? 1 : number;
    case 9: {
      const NpcTable& t = NpcTable_Main();
      // Linear search from record 1; if an id occurs twice, the lower index wins.
      for (std::size_t i = 1; i <= kNpcTableCapacity && i < t.records.size(); ++i)
        if (t.records[i].Id() == number) return static_cast<std::int32_t>(i);
      return 1;
    }
    default:
      return 1;
  }
}

std::string NpcTable_GetName(std::int32_t number, int kind) {
  if (kind == 1) return Evt_RowText(number);
  const TNpcRec* r = Record(number, kind);
  return r ? r->Name() : std::string();
}

std::string NpcTable_OfficiantName(std::int32_t number, bool bothFixed) {
  if (number == 10039) return "\xA4\xEB\xA4U\xA6\xD1\xA4H";  // 月下老人
  if (number == 10052 && bothFixed) return "\xAC\xF5\xAEQ";  // 紅娘
  return NpcTable_GetName(number, 9);
}

std::int32_t NpcTable_GetAppearance(std::int32_t number, int kind) {
  // Comes before the kind is looked at, so the mark overrides even numbers and kinds that would
  // otherwise give 0.
  if (Npc_SeasonalMark) return kSeasonalAppearance;
  switch (kind) {
    case 1:
      return Evt_RowField(number, 2);
    case 2:
      return Record(number, 2) ? NpcTable_ItemCode(*Record(number, 2)) : 0;
    case 3: {
      // Stricter than Record, which checks only the capacity. Passing both limits also means that
      // Record cannot return null in the next line.
      if (number < 1 || number > NpcTable_Random().count || number > kRandomCapacity) return 0;
      return Record(number, 3)->U16(15);
    }
    case 9: {
      // Unlike NpcTable_ResolveIndex, a failed search is kept apart here and gives 0 instead of
      // the first record's appearance.
      const int found = NpcTable_FindById(number, NpcTable_Main().count, 1);
      return found < 1 ? 0 : NpcTable_ItemCode(found);
    }
    default:
      return 0;
  }
}

std::int32_t NpcTable_GetCityMap(std::int32_t number, int kind) { return kind == 1 ? Evt_RowField(number, 23) : 0; }

// Each reader names two sources: field is the event-row column for kind 1, expr the place in
// record r for kinds 2 and 3. NpcTable_GetFace(7, 1) thus reads field 3 of row 7, and
// NpcTable_GetFace(7, 2) reads U16(17) of record 7. A new reader must supply both.
#define QEL_NPC_READER(Type, Name, field, expr) \
  Type Name(std::int32_t number, int kind) { return Read<Type>(number, kind, field, [](const TNpcRec& r) { return expr; }); }

QEL_NPC_READER(std::uint16_t, NpcTable_GetFace, 3, r.U16(17))
QEL_NPC_READER(std::uint16_t, NpcTable_GetAttackPower, 5, r.U16(23))
QEL_NPC_READER(std::uint8_t, NpcTable_GetHitsPerAttack, 25, r.U8(162))
QEL_NPC_READER(std::uint8_t, NpcTable_GetSpeedClass, 7, r.U8(40))
QEL_NPC_READER(std::uint8_t, NpcTable_GetMoveMode, 8, r.U8(41))
QEL_NPC_READER(std::uint8_t, NpcTable_GetAttackKind, 16, r.U8(168))
QEL_NPC_READER(std::uint16_t, NpcTable_GetVoice, 13, r.U16(150))
QEL_NPC_READER(std::uint8_t, NpcTable_GetCorpseKind, 14, r.U8(152))
QEL_NPC_READER(std::uint8_t, NpcTable_GetAltSprite, 18, r.U8(161))
QEL_NPC_READER(std::uint16_t, NpcTable_GetCategory, 15, r.U16(153))
QEL_NPC_READER(std::uint8_t, NpcTable_GetWanderRadius, 9, r.U8(42))
QEL_NPC_READER(std::int32_t, NpcTable_GetAttackRange, 21, r.I32(214))
QEL_NPC_READER(std::int16_t, NpcTable_GetSpecialName, 24, r.I16(169))

#undef QEL_NPC_READER

std::int16_t NpcTable_GetMapNumber(std::int32_t number, int kind) {
  if (kind == 1) {
    const TNpcEventRec* rec = Evt_NpcRecord(number);
    return rec ? static_cast<std::int16_t>(rec->map) : std::int16_t{0};
  }
  if (kind == 9) return 0;
  const TNpcRec* r = Record(number, kind);
  return r ? r->I16(33) : 0;
}

std::int32_t NpcTable_GetHomeMap(std::int32_t number, int kind) {
  if (kind == 1 || kind == 2) {
    const TNpcEventRec* rec = Evt_NpcRecord(number);
    return rec ? rec->eventNo : -1;
  }
  return -1;
}

std::uint8_t NpcTable_GetFacing(std::int32_t number, int kind) {
  if (kind == 1) return RowValue<std::uint8_t>(number, 20);
  if (kind == 3) return 5;
  if (kind != 2) return 0;
  const TNpcRec* r = Record(number, 2);
  return r ? r->U8(207) : 0;
}

std::int32_t NpcTable_GetLightKind(std::int32_t number, int kind) {
  return kind == 1 || kind == 2 ? Evt_RowField(number, 22) : 0;
}

bool NpcTable_DrawFace(int x, int y, std::int32_t eventNpc) {
  return DrawSurfacePicture(x, y, NpcTable_GetFace(eventNpc, 1));
}

bool NpcTable_DrawFaceToPic(int x, int y, std::int32_t eventNpc, Twb_PlainPic& pic) {
  return g_DXSurFaceDB && g_DXSurFaceDB->DrawFaceToPic(x, y, pic, NpcTable_GetFace(eventNpc, 1));
}

bool DrawSurfacePicture(int x, int y, std::uint16_t face) {
  if (!g_DXSurFaceDB || !g_DXDraw) return false;
  return g_DXSurFaceDB->DrawFace(x, y, g_DXDraw->Surface(), face);
}

namespace {

// The picture of each layer in drawing order (layer 6, 4, 5, 3, 2, 1, 0); -1 for a look byte
// outside the face table.
std::array<int, 7> LayerPictures(const std::array<std::uint8_t, 8>& look, int set) {
  constexpr std::array<int, 7> kOrder{6, 4, 5, 3, 2, 1, 0};
  std::array<int, 7> ids{};
  for (std::size_t i = 0; i < kOrder.size(); ++i) {
    const int layer = kOrder[i];
    const int part = layer == 0 ? look[0] : layer == 6 ? look[7] : look[static_cast<std::size_t>(layer + 1)];
    const int variant = layer == 6 ? 0 : look[1];
    ids[i] = -1;
    // Parts 0 to 17 and 100 to 117 pass; 18 or 200 does not. A bad part drops only its own layer,
    // a bad variant drops layers 0 to 5 but not layer 6, which uses variant 0, and a bad set drops
    // them all.
    if (!g_DXSurFaceDB || set < 0 || set > 2 || part % 100 > 17 || part / 100 > 1 || variant % 100 > 5) continue;
    ids[i] = g_DXSurFaceDB->GetLayerPicId(set, layer, variant, part);
  }
  return ids;
}

}  // namespace

void DrawCharacterLayers(int x, int y, const std::array<std::uint8_t, 8>& look, int set) {
  for (int id : LayerPictures(look, set))
    if (id >= 0) Ui_DrawPic(id, x, y, true, 31);
}

void DrawCharacterLayersToPic(int x, int y, const std::array<std::uint8_t, 8>& look, int set, Twb_PlainPic& pic) {
  for (int id : LayerPictures(look, set))
    if (id >= 0 && CachePicDB()) CachePicDB()->DrawPicToPic(id, pic, x, y, true, 31);
}

}  // namespace qel
