/*
 * Translates the militia's permission values between the server's byte order and the display rows
 * through one row-to-byte mapping shared by both directions, and stores display-order values in
 * the global table.
 */
#include "nation/militia_rights.h"

#include <algorithm>

namespace qel {

// Row 14 sits at byte 2 on the wire, so rows 3..13 move up by one: row 13 reads byte 14. Rows 0
// and 15..17 keep their place.
int MilitiaRights_WireIndex(int row) {
  if (row == 1) return 3;
  if (row == 2) return 1;
  if (row == 14) return 2;
  if (row >= 3 && row <= 13) return row + 1;
  return row;
}

std::string MilitiaRights_ToDisplay(std::string_view wire) {
  const int n = static_cast<int>(std::min<std::size_t>(wire.size(), kMilitiaRightRows));
  std::string display(static_cast<std::size_t>(n), '\0');
  for (int row = 0; row < n; ++row) {
    const int w = MilitiaRights_WireIndex(row);
    // On short data a row whose byte is absent stays 0: with three bytes, row 1 needs byte 3 and
    // remains closed.
    if (w < static_cast<int>(wire.size())) display[static_cast<std::size_t>(row)] = wire[static_cast<std::size_t>(w)];
  }
  return display;
}

std::string MilitiaRights_ToWire(std::string_view display) {
  const int n = static_cast<int>(std::min<std::size_t>(display.size(), kMilitiaRightRows));
  std::string wire(static_cast<std::size_t>(n), '\0');
  for (int row = 0; row < n; ++row) {
    const int w = MilitiaRights_WireIndex(row);
    if (w < n) wire[static_cast<std::size_t>(w)] = display[static_cast<std::size_t>(row)];
  }
  return wire;
}

void MilitiaRights_Store(std::string_view display) {
  MilitiaRights.fill(0);
  for (std::size_t i = 0; i < display.size() && i < MilitiaRights.size(); ++i)
    MilitiaRights[i] = static_cast<std::uint8_t>(display[i]);
}

}  // namespace qel
