#pragma once
// The war battle file "Dat\cs_WarBtl.wcl": a 45-byte head (magic, version, counts), then the
// 216-byte battle records and the 19-byte battle-part records. Only names are read from it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

struct TWarBattleRec {
  static constexpr std::size_t kSize = 216;
  std::array<std::uint8_t, kSize> bytes{};
  // The battle's name: a length-prefixed text at offset 2.
  std::string Name() const;
};

struct TWarBattlePartRec {
  static constexpr std::size_t kSize = 19;
  std::int16_t key = 0;
  std::string name;  // at most 16 bytes
};

// The loader's failure, with the message "[CZo_BattleFile.LoadWCL]".
class BattleFileError : public std::runtime_error {
 public:
  BattleFileError() : std::runtime_error("[CZo_BattleFile.LoadWCL]") {}
};

class CZo_BattleFile {
 public:
  static constexpr std::string_view kMagic = "War_data_for_CLient";
  static constexpr std::size_t kHeadSize = 45;

  // Fills both tables from the file; throws BattleFileError when anything fails (a missing or short
  // file, a bad magic, a negative count). The tables keep what was read before the failure.
  void LoadWCL(std::string_view gamePath);
  void LoadBytes(std::span<const std::uint8_t> file);

  const std::vector<TWarBattleRec>& Battles() const { return battles_; }
  // The install's file is missing or cannot be read: the battles it names cannot be joined.
  bool Damaged = false;
  const std::vector<TWarBattlePartRec>& Parts() const { return parts_; }
  // The name of battle n (numbered from 1); empty outside the table.
  std::string BattleName(int n) const;
  // The part with that key, or null.
  const TWarBattlePartRec* FindPart(std::int16_t key) const;
  // "battle name-part name" for a battle number and a part key; empty when either is missing.
  std::string PartLabel(int battle, std::int16_t key) const;

 private:
  std::vector<TWarBattleRec> battles_;
  std::vector<TWarBattlePartRec> parts_;
};

// The process-wide battle file, null until the game manager creates it.
extern CZo_BattleFile* g_BattleFile;

}  // namespace qel
