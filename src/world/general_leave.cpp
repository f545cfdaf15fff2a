/*
 * Packs the departed general's state into a fixed record, unpacks it with checks, and reads the
 * saved one from disk. Encode and Decode must handle the fields in the same order and widths,
 * since the data carries no tags or version.
 */
#include "world/general_leave.h"

#include "common/byte_io.h"
#include "common/errors.h"
#include "platform/paths.h"
#include "ui/prompt_line.h"

namespace qel {

namespace {
// 武將離去紀錄已損毀
constexpr const char* kGeneralLeaveCorrupt = "\xAA\x5A\xB1\x4E\xC2\xF7\xA5\x68\xAC\xF6\xBF\xFD\xA4\x77\xB7\x6C\xB7\xB4";
}  // namespace

std::string GeneralLeave_Encode(const GeneralLeaveRecord& rec) {
  ByteWriter out;
  // Fields are written one by one because the record has no padding: WindowMaxHp starts at the odd
  // offset 13.
  out.U16(rec.GeneralMaxHp);
  out.U16(rec.GeneralHp);
  out.U32(rec.HpFeedingSetting);
  out.U32(rec.GeneralMode);
  out.U8(rec.HpFoodInBag);
  out.U16(rec.WindowMaxHp);
  out.U16(rec.WindowHp);
  out.U32(rec.GeneralCode);
  out.U8(rec.Feeding);
  out.U32(rec.FeedingTime);
  out.U32(rec.WriteTime);
  return out.TakeString();
}

std::optional<GeneralLeaveRecord> GeneralLeave_Decode(std::string_view data) {
  // The exact size is tested first, so the reads below cannot run past the end.
  if (data.size() != GeneralLeaveRecord::kSize) return std::nullopt;
  ByteReader in(data);
  GeneralLeaveRecord rec;
  rec.GeneralMaxHp = in.U16();
  rec.GeneralHp = in.U16();
  rec.HpFeedingSetting = in.U32();
  rec.GeneralMode = in.U32();
  rec.HpFoodInBag = in.U8();
  rec.WindowMaxHp = in.U16();
  rec.WindowHp = in.U16();
  rec.GeneralCode = in.U32();
  rec.Feeding = in.U8();
  rec.FeedingTime = in.U32();
  rec.WriteTime = in.U32();
  if (rec.GeneralMode > 6 || rec.HpFoodInBag > 1 || rec.Feeding > 1) return std::nullopt;
  return rec;
}

std::optional<GeneralLeaveRecord> GeneralLeave_ReadSaved() {
  const std::optional<Bytes> file = File_Read(kGeneralLeaveFile);
  if (!file) return std::nullopt;
  auto rec = GeneralLeave_Decode(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
  // An empty file also counts as corrupt; only a failed read stays silent.
  if (!rec) PromptLine_Show(kGeneralLeaveCorrupt);
  return rec;
}

std::uint16_t GeneralLeave_Narrow(std::int64_t value, const char* what) {
  // The wide parameter lets the test see the value before it is cut: 65,535 passes, 65,536 and -1
  // throw.
  if (value < 0 || value > 0xFFFF) throw RangeError(std::string("departed general ") + what + " out of range");
  return static_cast<std::uint16_t>(value);
}

}  // namespace qel
