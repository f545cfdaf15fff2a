/*
 * Holds the NPC table, the general-NPC table and the map attributes, and answers lookups by id or
 * map number. File bytes are copied into fixed record arrays that count from 1; the general table
 * is deciphered first. The searches bisect and so need ids in ascending order. The tables are
 * function-local statics shared by all callers, and a load overwrites the records in place, so
 * load before looking anything up and do not keep record pointers across a reload.
 */
#include "gamebase/npc_tables.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "common/big5_text.h"
#include "common/checked.h"
#include "common/settings.h"
#include "common/trace.h"
#include "platform/paths.h"

namespace qel {

namespace {

// Bisects while the range is wider than 13 and the step limit allows, then scans what is left.
template <typename IdAt>
int TwoPhaseSearch(std::int32_t id, int hi, int stepLimit, IdAt idAt) {
  // Index 0 is never searched, as records start at 1.
  int lo = 1;
  int steps = 0;
  // With hi 100 and an id near the end the range shrinks from 1..100 to 51..100, 76..100 and
  // 89..100, and the last 12 entries are scanned. Running out of steps only leaves a longer scan,
  // so the limit costs time and not hits.
  while (steps < stepLimit && hi - lo > 13) {
    const int mid = lo + (hi - lo) / 2;
    const std::int32_t midId = idAt(mid);
    if (midId < id) {
      lo = mid + 1;
    } else if (midId > id) {
      hi = mid - 1;
    } else {
      return mid;
    }
    ++steps;
  }
  for (int i = lo; i <= hi; ++i)
    if (idAt(i) == id) return i;
  return -1;
}

}  // namespace

// ---- NPC table ----

NpcTable& NpcTable_Main() {
  static NpcTable table;
  return table;
}

NpcTable& NpcTable_Random() {
  static NpcTable table;
  return table;
}

// The whole-record count is stored in any mode, but records are filled only in mode 1; another
// mode leaves the previously filled ones cleared.
void NpcTable_Parse(NpcTable& table, std::span<const std::uint8_t> file, int mode) {
  // Only the records the last parse filled are cleared: the table is 470 KB.
  const std::size_t filled = std::min(table.filled, table.records.size() - 1);
  for (std::size_t i = 1; i <= filled; ++i) table.records[i].Clear();
  // The division drops an incomplete record at the end of the file, and the cap keeps the copy
  // inside the array.
  const std::size_t count = std::min(file.size() / TNpcRec::kSize, kNpcTableCapacity);
  table.count = static_cast<std::uint16_t>(count);
  table.filled = mode == 1 ? count : 0;
  if (mode != 1) return;
  for (std::size_t i = 0; i < count; ++i)
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(i * TNpcRec::kSize), TNpcRec::kSize,
                table.records[i + 1].bytes.begin());
}

void NpcTable_Load(NpcTable& table, std::string_view gamePath, int mode) {
  auto file = File_Read(gamePath);
  if (!file) {
    // An empty file is created only where none exists. One that exists but could not be read is
    // left alone, and both cases go on as an empty table.
    if (!File_Exists(gamePath)) File_WriteAtomic(gamePath, "");
    file.emplace();
  }
  NpcTable_Parse(table, *file, mode);
}

int NpcTable_FindById(const NpcTable& table, std::int32_t id, int count) {
  // The caller's count serves as upper index and as step limit; only the index is capped, so a
  // count that is too high cannot read past the table.
  const int hi = std::min<int>(count, static_cast<int>(kNpcTableCapacity));
  return TwoPhaseSearch(id, hi, count, [&](int i) { return table.records[static_cast<std::size_t>(i)].Id(); });
}

int NpcTable_FindById(std::int32_t id, int count, int /*tableKind*/) {
  return NpcTable_FindById(NpcTable_Main(), id, count);
}

std::int32_t NpcTable_ItemCode(const TNpcRec& rec) {
  const std::int32_t code = rec.ItemCode();
  // Five codes are moved to another range with their order kept: 43019 becomes 123001 and 43023
  // becomes 123005.
  if (code >= 43019 && code <= 43023) return code - 43019 + 123001;
  return code;
}

std::int32_t NpcTable_ItemCode(int recordIndex) {
  const NpcTable& table = NpcTable_Main();
  if (recordIndex < 1 || recordIndex > table.count) return 0;
  const auto index = static_cast<std::size_t>(recordIndex);
  if (index >= table.records.size()) return 0;
  return NpcTable_ItemCode(table.records[index]);
}

// ---- General-NPC table ----

GenNpcTable& GenNpc_Table() {
  static GenNpcTable table;
  return table;
}

// The marker is the first index from 2 on whose record has id 0, and 1501 when there is no such
// gap. Record 1 is not looked at, so an empty table gives 2.
void GenNpcTable::SetCountMarker() {
  countMarker = 1501;
  for (std::size_t i = 2; i <= kGenNpcCapacity; ++i) {
    if (records[i].Id() == 0) {
      countMarker = static_cast<std::uint16_t>(i);
      return;
    }
  }
}

std::array<std::uint8_t, 16> GenNpc_KeyFromSource(std::uint32_t source) {
  std::array<std::uint8_t, 16> key{};
  const auto& base = GetSettings().generalNpcKeyBase;
  for (std::size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<std::uint8_t>(base[i] ^ ((source >> (8 * (i % 4))) & 0xFF));
  return key;
}

// The first four bytes, lowest first, are the number the key is derived from; the rest is the
// AES-128 ciphertext. On failure dest is left as it was, because the result is copied only after
// the last step has succeeded.
bool AesFile_Decipher(std::span<const std::uint8_t> file, std::span<std::uint8_t> dest) {
  if (file.size() < 4) return false;
  const std::uint32_t source = std::uint32_t(file[0]) | std::uint32_t(file[1]) << 8 | std::uint32_t(file[2]) << 16 |
                               std::uint32_t(file[3]) << 24;
  const auto cipher = file.subspan(4);
  // Padding is switched off below, so the data must consist of whole 16-byte blocks. The upper
  // bound is there because the OpenSSL calls take lengths as int.
  if (cipher.size() % 16 != 0 || cipher.size() > static_cast<std::size_t>(INT32_MAX - 16)) return false;
  auto key = GenNpc_KeyFromSource(source);

  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // The extra 16 bytes leave room for one more block than the input holds, and the buffer is never
  // empty even when the ciphertext is.
  std::vector<std::uint8_t> plain(cipher.size() + 16);
  int outLen = 0;
  int finalLen = 0;
  // The steps are chained so that the first failure, a missing context included, skips the rest.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr) == 1 &&
            EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
            EVP_DecryptUpdate(ctx.get(), plain.data(), &outLen, cipher.data(), static_cast<int>(cipher.size())) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), plain.data() + outLen, &finalLen) == 1;
  OPENSSL_cleanse(key.data(), key.size());
  if (ok) {
    // A shorter dest receives only the front of the text; a longer one keeps its remaining bytes.
    const std::size_t n = std::min(dest.size(), static_cast<std::size_t>(outLen + finalLen));
    std::copy_n(plain.begin(), n, dest.begin());
  }
  OPENSSL_cleanse(plain.data(), plain.size());
  return ok;
}

void AesFile_Load(std::string_view gamePath, std::span<std::uint8_t> dest) {
  auto file = File_Read(gamePath);
  // A file that cannot be read leaves dest unchanged without a trace line, unlike one that cannot
  // be deciphered.
  if (!file) return;
  if (!AesFile_Decipher(*file, dest)) Trace_Log("AesFile_Load: cannot decipher");
}

void GenNpc_LoadBytes(std::span<const std::uint8_t> file) {
  auto& table = GenNpc_Table();
  for (auto& r : table.records) r.Clear();
  // Only as many records as the file can fill are deciphered; the others stay cleared.
  const std::size_t room = kGenNpcCapacity * TGeneralNpcRec::kSize;
  // A file of four bytes or less holds no records: the buffer stays empty, the deciphering is
  // skipped and the table remains cleared.
  std::vector<std::uint8_t> plain(file.size() > 4 ? std::min(room, file.size() - 4) : 0, 0);
  if (!plain.empty() && AesFile_Decipher(file, plain)) {
    // The last piece may be shorter than a record; only its bytes are copied, and the rest of that
    // record stays as Clear left it.
    for (std::size_t at = 0, i = 1; at < plain.size(); at += TGeneralNpcRec::kSize, ++i)
      std::copy_n(plain.begin() + static_cast<std::ptrdiff_t>(at), std::min(TGeneralNpcRec::kSize, plain.size() - at),
                  table.records[i].bytes.begin());
  }
  // Must follow the copying, since it looks for the first record without an id.
  table.SetCountMarker();
}

void GenNpc_Load(std::string_view gamePath) {
  auto file = File_Read(gamePath);
  // A missing file is passed on as empty data, which clears the table instead of keeping the old
  // records.
  GenNpc_LoadBytes(file ? std::span<const std::uint8_t>(*file) : std::span<const std::uint8_t>());
}

// Supplies the upper end for the search. Cleared records above the last filled one have id 0, and
// bisecting into them would break the ascending order.
int GenNpc_TopIndex() {
  const auto& table = GenNpc_Table();
  for (int j = 1499; j >= 1; --j)
    if (table.records[static_cast<std::size_t>(j)].Id() != 0) return j;
  return 1500;
}

int GenNpc_FindById(std::int32_t id, int stepLimit) {
  const auto& table = GenNpc_Table();
  return TwoPhaseSearch(id, GenNpc_TopIndex(), stepLimit,
                        [&](int i) { return table.records[static_cast<std::size_t>(i)].Id(); });
}

// The marker is used only as the step limit, so an early gap means fewer bisecting steps and a
// longer scan.
int GenNpc_FindById(std::int32_t id) { return GenNpc_FindById(id, GenNpc_Table().countMarker); }

namespace {
// The pointer leads into the shared table and is null for an unknown id, which each caller has to
// test.
const TGeneralNpcRec* GenNpc_Record(std::int32_t id) {
  const int index = GenNpc_FindById(id);
  if (index < 1) return nullptr;
  return &GenNpc_Table().records[static_cast<std::size_t>(index)];
}

std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return Big5_Cut(text, static_cast<long long>(width));
}
}  // namespace

std::string GenNpc_Name(std::int32_t id) {
  const auto* r = GenNpc_Record(id);
  return r ? r->Name() : std::string();
}

std::string GenNpc_Label(int mode, std::int32_t id) {
  const auto* r = GenNpc_Record(id);
  if (!r) return {};
  const std::string name = r->Name();
  // Byte 4 of the record chooses the name column: above 6 it is 8 wide, otherwise 6, so the
  // numbers behind it line up.
  const std::size_t width = r->U8(4) > 6 ? 8 : 6;
  std::string label = Big5_PadTo(name, width) + PadLeft(std::to_string(r->Level()), 3);
  // Adds the mean of the two ratings, rounded down: 80 and 91 give 85. Mode 1 ends with the level.
  if (mode != 1) label += "/" + PadLeft(std::to_string((r->Rating1() + r->Rating2()) / 2), 2);
  return label;
}

std::int16_t GenNpc_Figure(std::int32_t id) {
  // Unknown ids give 0, which cannot be told from a stored 0; the same holds for the three getters
  // below.
  const auto* r = GenNpc_Record(id);
  return r ? r->Figure() : 0;
}

std::int16_t GenNpc_TalkValue(std::int32_t id) {
  const auto* r = GenNpc_Record(id);
  return r ? r->TalkValue() : 0;
}

std::uint8_t GenNpc_Category(std::int32_t id) {
  const auto* r = GenNpc_Record(id);
  return r ? r->Category() : 0;
}

std::uint8_t GenNpc_Kind(std::int32_t id) {
  const auto* r = GenNpc_Record(id);
  return r ? r->Kind() : 0;
}

void GenNpc_ClearRecord(TGeneralNpcRec& rec) { rec.Clear(); }

// ---- Map attributes ----

namespace {
using AttrRow = std::array<std::uint16_t, 18>;
// Column 0 holds the map number and the flags start at column 1. Rows are not in numeric order;
// MapAttributeRow names them by position, so moving or inserting a row means changing that
// function too.
constexpr std::array<AttrRow, 19> kMapAttributes = {{
    {5079, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1},
    {5080, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0},
    {5109, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0},
    {5110, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0},
    {5111, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0},
    {5112, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0},
    {5113, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0},
    {5114, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {5115, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {5116, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {5117, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {5118, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {5081, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1},
    {5082, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1},
    {5119, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0},
    {5255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {5120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {5083, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1},
    {5084, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1},
}};

int MapAttributeRow(int map) {
  if (map == 5079) return 0;
  if (map == 5080) return 1;
  // 5109 to 5118 stand in consecutive rows: 5113 gives 2 + 4, row 6.
  if (map >= 5109 && map <= 5118) return 2 + (map - 5109);
  if (map == 5081) return 12;
  if (map == 5082) return 13;
  if (map == 5119) return 14;
  // Seven maps share the row labelled 5255, and 5121 likewise uses the row of 5120.
  if (map >= 5255 && map <= 5261) return 15;
  if (map == 5120 || map == 5121) return 16;
  if (map == 5083) return 17;
  if (map == 5084) return 18;
  return -1;
}
}  // namespace

// The return value says whether the map has a row and flag what the row holds: for map 5080, k 11
// sets flag and k 13 does not, yet both return true.
bool Map_AttributeEntry(int mapNumber, int k, bool& flag) {
  flag = false;
  const int row = MapAttributeRow(mapNumber);
  if (row < 0) return false;
  flag = checked_at(kMapAttributes[static_cast<std::size_t>(row)], k) != 0;
  return true;
}

}  // namespace qel
