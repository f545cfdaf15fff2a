#pragma once
// The client's small save files beside the settings files: "save\gamepar.ini" (section "Par" of
// integer keys) and the coin-award record "save\mirlow_evt.dat" (100 records of 8 bytes).
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qel {

// Operation 1 reads key "<keyNumber>" into value, 2 writes it, 3 reads "tw_hk", 4 writes "tw_hk".
// A missing file, section or key, or a text that is not a number reads as 0. Other operations do
// nothing.
void GamePar_Access(int operation, int keyNumber, std::int32_t& value);

struct BrandedCoinRecord {
  std::uint32_t characterNumber = 0;  // 0 = free
  std::uint8_t count = 0;
};

class BrandedCoinEvents {
 public:
  static constexpr std::size_t kRecords = 100;
  static constexpr std::size_t kRecordSize = 8;

  // The table from file bytes: at most 800 bytes fill the start of the table; the rest is 0.
  void LoadBytes(std::span<const std::uint8_t> file);
  // The used records, packed, in table order.
  std::string SaveBytes() const;
  // Stores the number and count in the first free record; nothing when none is free or count < 1.
  void Add(std::uint32_t characterNumber, int count);
  void Clear() { bytes_.fill(0); }

  BrandedCoinRecord Record(std::size_t index) const;
  std::size_t UsedCount() const;

 private:
  std::array<std::uint8_t, kRecords * kRecordSize> bytes_{};
};

BrandedCoinEvents& BrandedCoinEvents_Table();
// Reads "save\mirlow_evt.dat" (a missing file gives an empty table).
void BrandedCoinEvents_Load();
// Writes the used records anew; a failure is swallowed.
void BrandedCoinEvents_Save();
void BrandedCoinEvents_Add(std::uint32_t characterNumber, int count);

}  // namespace qel
