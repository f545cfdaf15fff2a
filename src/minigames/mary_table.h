#pragma once
// The lottery wheel's prize table (a file of 11-byte records, or the built-in table), its look-ups
// by prize key, the layout of the wheel's 24 cells around the server's prize, the weighted pick,
// and the bag room checks made before items are asked for.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "common/byte_io.h"

namespace qel {

struct TMaryPrizeRec {
  static constexpr int kSize = 11;
  std::uint16_t Key = 0;
  std::uint16_t ItemId = 0;
  std::uint32_t Weight = 0;
  std::uint8_t Kind = 0;  // 1 rarest .. 4 commonest
  std::uint16_t Count = 0;
  bool operator==(const TMaryPrizeRec&) const = default;
};

struct TMaryResult {
  std::uint16_t Key = 0;
  std::uint16_t ItemId = 0;
  std::uint16_t Count = 0;
  std::uint8_t Cell = 1;  // 1..24
};

struct TMaryReward {
  std::uint16_t ItemId = 0;
  std::uint8_t Count = 0;
};

inline constexpr const char* kMaryTablePath = "dat\\MaryGame.xtx";

extern std::vector<TMaryPrizeRec> MaryTable;
extern std::array<TMaryPrizeRec, 24> MaryWheel;  // cell 1 at index 0
extern TMaryResult MaryResult;

// The built-in table of 77 prizes.
const std::vector<TMaryPrizeRec>& MaryTable_BuiltIn();
// The records of a prize file's bytes, as many as whole records fit (a trailing part of one is
// ignored), kinds as they stand.
std::vector<TMaryPrizeRec> MaryTable_Parse(std::span<const std::uint8_t> bytes);
// Replaces MaryTable: the file's records, or the built-in table when there is no file.
void MaryTable_Load();
std::uint8_t MaryTable_KindOf(std::uint16_t key);
std::uint16_t MaryTable_CountOf(std::uint16_t key);
std::uint16_t MaryTable_ItemOf(std::uint16_t key);
// Picks entries 0..last by weight into out; out stays when the weights add up to 0.
void Mary_PickWeighted(std::span<const TMaryPrizeRec> list, int last, TMaryPrizeRec& out);
// Cells per kind 1..4 for a roll of 1..100.
std::array<int, 4> Mary_KindCells(int roll);
// Fills MaryWheel around MaryResult.
void Mary_ArrangeWheel();
bool Mary_CheckRewardRoom(std::span<const TMaryReward> rewards, int last);
bool Mary_CheckRoom(std::int32_t slots, std::int32_t weight);

}  // namespace qel
