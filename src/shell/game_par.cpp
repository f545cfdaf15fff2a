/*
 * Reads and writes single integers in an ini file, and keeps a fixed table of coin awards in
 * memory as the raw bytes of its file. Integer access opens the ini file anew on each call, while
 * the awards share one table: load replaces it, add changes only memory, and save is what hands it
 * to disk. Records are decoded from the bytes on demand, and a character number of 0 marks a free
 * one.
 */
#include "shell/game_par.h"

#include <algorithm>
#include <limits>

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace qel {

namespace {
constexpr const char* kGameParPath = "save\\gamepar.ini";
constexpr const char* kCoinPath = "save\\mirlow_evt.dat";

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t ClampToInt32(long long v) {
  return static_cast<std::int32_t>(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void GamePar_Access(int operation, int keyNumber, std::int32_t& value) {
  if (operation < 1 || operation > 4) return;
  // Operations 1 and 2 with keyNumber 7 use key "7"; 3 and 4 ignore keyNumber.
  const std::string key = operation <= 2 ? std::to_string(keyNumber) : std::string("tw_hk");
  IniFile ini(kGameParPath);
  if (operation == 1 || operation == 3) {
    value = ClampToInt32(ini.ReadInteger("Par", key, 0));
  } else {
    ini.WriteInteger("Par", key, value);
  }
}

void BrandedCoinEvents::LoadBytes(std::span<const std::uint8_t> file) {
  // Clearing first keeps records of the previous table from surviving behind a shorter file.
  bytes_.fill(0);
  std::copy_n(file.begin(), std::min(file.size(), bytes_.size()), bytes_.begin());
}

BrandedCoinRecord BrandedCoinEvents::Record(std::size_t index) const {
  BrandedCoinRecord r;
  if (index >= kRecords) return r;
  const std::uint8_t* p = bytes_.data() + index * kRecordSize;
  // The number is stored low byte first, whatever the machine's byte order: 04 03 02 01 reads as
  // 0x01020304.
  r.characterNumber = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
  r.count = p[4];
  return r;
}

std::size_t BrandedCoinEvents::UsedCount() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < kRecords; ++i) n += Record(i).characterNumber != 0;
  return n;
}

std::string BrandedCoinEvents::SaveBytes() const {
  std::string out;
  for (std::size_t i = 0; i < kRecords; ++i) {
    // Skipping free records closes gaps, so a record's index can change after a save and reload.
    if (Record(i).characterNumber == 0) continue;
    const auto* p = bytes_.data() + i * kRecordSize;
    out.append(reinterpret_cast<const char*>(p), kRecordSize);
  }
  return out;
}

void BrandedCoinEvents::Add(std::uint32_t characterNumber, int count) {
  if (count < 1) return;
  for (std::size_t i = 0; i < kRecords; ++i) {
    // There is no search for the same number, so a repeated award takes another record.
    if (Record(i).characterNumber != 0) continue;
    std::uint8_t* p = bytes_.data() + i * kRecordSize;
    for (int b = 0; b < 4; ++b) p[b] = static_cast<std::uint8_t>(characterNumber >> (8 * b));
    p[4] = 1;  // the count is always recorded as 1
    return;
  }
}

BrandedCoinEvents& BrandedCoinEvents_Table() {
  static BrandedCoinEvents table;
  return table;
}

// Awards added since the last save are dropped from the table here.
void BrandedCoinEvents_Load() {
  auto file = File_Read(kCoinPath);
  BrandedCoinEvents_Table().LoadBytes(file ? std::span<const std::uint8_t>(*file) : std::span<const std::uint8_t>());
}

void BrandedCoinEvents_Save() { File_WriteAtomic(kCoinPath, BrandedCoinEvents_Table().SaveBytes()); }

void BrandedCoinEvents_Add(std::uint32_t characterNumber, int count) {
  BrandedCoinEvents_Table().Add(characterNumber, count);
}

}  // namespace qel
