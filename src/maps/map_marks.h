#pragma once
// The player's marks on the world map, kept per character in "save\MapMark<n>.dat": records of
// 294 bytes back to back, no header and no count.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/byte_io.h"

namespace qel {

struct TMapMarkRec {
  static constexpr std::size_t kSize = 294;
  static constexpr int kIconCount = 6;
  static constexpr int kIconWidth = 22, kIconHeight = 32;

  std::uint16_t Number = 0;  // its index when added or last edited; not renumbered on deletes
  std::uint8_t Icon = 1;     // 1..6
  std::int32_t X = 0;        // the icon's top-left corner in world-map window coordinates
  std::int32_t Y = 0;
  std::uint8_t Width = kIconWidth;
  std::uint8_t Height = kIconHeight;
  std::int32_t PicId = -1;   // a run-time value, replaced on reading
  std::string Note;          // Big5, each line followed by CR, at most 255 bytes

  bool Contains(int x, int y) const { return x >= X && x <= X + Width && y >= Y && y <= Y + Height; }
};

// "save\MapMark" + the character number + ".dat".
std::string MapMarks_FileName(std::uint32_t charNo);
// The file's bytes of a list (an empty list is an empty file); notes past 255 bytes are cut.
Bytes MapMarks_Write(const std::vector<TMapMarkRec>& marks);
// The corner a mark may have: on the world picture, -400..1199 by -300..899.
constexpr int kMarkMinX = -400, kMarkMaxX = 1199, kMarkMinY = -300, kMarkMaxY = 899;
// A mark moved onto the world picture at its nearest edge.
void MapMarks_KeepOnPicture(TMapMarkRec& mark);
// The good marks of a file's bytes. A record the editor could not have made (an icon outside
// 1..6, a size other than the icon's) and a cut-off record at the end are left out and counted
// in `dropped`; a mark off the world picture is put back at its nearest edge.
std::vector<TMapMarkRec> MapMarks_Read(std::span<const std::uint8_t> data, int* dropped = nullptr);

// "b_Mark00".."b_Mark05", the picture of icon 1..6.
std::string MapMarks_IconPicture(int icon);

}  // namespace qel
