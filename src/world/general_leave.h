#pragma once
// The departed general record: the own general's last state, written to Save\dnpcd.dat each time
// the general leaves the player. One packed 30-byte little-endian record, no header.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

struct GeneralLeaveRecord {
  static constexpr std::size_t kSize = 30;
  std::uint16_t GeneralMaxHp = 0;
  std::uint16_t GeneralHp = 0;
  std::uint32_t HpFeedingSetting = 0;
  std::uint32_t GeneralMode = 0;
  std::uint8_t HpFoodInBag = 0;
  std::uint16_t WindowMaxHp = 0;
  std::uint16_t WindowHp = 0;
  std::uint32_t GeneralCode = 0;
  std::uint8_t Feeding = 0;
  std::uint32_t FeedingTime = 0;
  std::uint32_t WriteTime = 0;
};

inline constexpr const char* kGeneralLeaveFile = "Save\\dnpcd.dat";

// The 30 bytes of the record.
std::string GeneralLeave_Encode(const GeneralLeaveRecord& rec);
// The record of a stored file; nothing for a file that is not exactly one record or whose mode or
// flags are out of their ranges.
std::optional<GeneralLeaveRecord> GeneralLeave_Decode(std::string_view data);
// Reads the stored record for a tool or a check; a missing file is nothing, a short or corrupt one
// is nothing with a notice on the prompt line.
std::optional<GeneralLeaveRecord> GeneralLeave_ReadSaved();
// A 32-bit source for a 16-bit field; a value above 65,535 is a RangeError.
std::uint16_t GeneralLeave_Narrow(std::int64_t value, const char* what);

}  // namespace qel
