#pragma once
// The saved support-request list "PreOrganize.sav": the militia ids the player chose in a preview
// of the request page, 16-bit little-endian each, from which the next real request page is
// preselected. It lives in the player's data folder and is written whole through a temporary file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qel {

inline constexpr std::size_t kPreOrganizeMaxIds = 256;

struct TPreOrganizeList {
  enum class Status { Missing, Empty, Damaged, Read };
  Status State = Status::Missing;
  std::vector<std::uint16_t> Ids;
};

// The file's real path in the player's data folder.
std::string PreOrganize_Path();
// The list a file's contents hold: Empty for none, Damaged for more than 256 ids or half an id at
// the end (then no ids), Read otherwise. Nothing is reported or moved.
TPreOrganizeList PreOrganize_Parse(std::span<const std::uint8_t> data);
// Reads the list. A file of more than 256 ids or with half an id at its end is not trusted: it is
// reported ("暫存名單格式有誤，無法開啟", 5000 ms), kept beside as "PreOrganize.sav.bad" and
// removed, and nothing is preselected.
TPreOrganizeList PreOrganize_Read();
// Writes the list anew; false when it could not be written (or holds more than 256 ids).
bool PreOrganize_Write(const std::vector<std::uint16_t>& ids);
// The entries of a list (militia ids in list order) that the saved ids preselect: both are walked
// together, so the saved ids count only in the list's order and one the list no longer holds stops
// the marking of the later ones.
std::vector<bool> PreOrganize_Mark(const std::vector<std::uint16_t>& listIds,
                                   const std::vector<std::uint16_t>& saved);

}  // namespace qel
