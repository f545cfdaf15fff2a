/*
 * Turns the list of map marks into fixed-size records and back; writer and reader must keep the
 * same field order and widths, since nothing in the bytes describes them.
 */
#include "maps/map_marks.h"

#include <algorithm>

#include "gamebase/text_tables.h"

namespace qel {

std::string MapMarks_FileName(std::uint32_t charNo) { return "save\\MapMark" + std::to_string(charNo) + ".dat"; }

std::string MapMarks_IconPicture(int icon) {
  return std::string(MapMarkPictures[static_cast<std::size_t>(std::clamp(icon, 1, 6) - 1)]);
}

Bytes MapMarks_Write(const std::vector<TMapMarkRec>& marks) {
  ByteWriter w;
  for (const TMapMarkRec& m : marks) {
    w.Zeros(21);
    w.U16(m.Number);
    w.U8(m.Icon);
    w.I32(m.X);
    w.I32(m.Y);
    w.U8(m.Width);
    w.U8(m.Height);
    w.I32(m.PicId);
    const std::size_t length = std::min<std::size_t>(m.Note.size(), 255);
    w.U8(static_cast<std::uint8_t>(length));
    w.Append(std::string_view(m.Note).substr(0, length));
    // Padding keeps the note field at 255 bytes, so a record is 39 + 255 = 294 whatever the note's
    // length.
    w.Zeros(255 - length);
  }
  return w.Take();
}

void MapMarks_KeepOnPicture(TMapMarkRec& mark) {
  mark.X = std::clamp(mark.X, kMarkMinX, kMarkMaxX);
  mark.Y = std::clamp(mark.Y, kMarkMinY, kMarkMaxY);
}

std::vector<TMapMarkRec> MapMarks_Read(std::span<const std::uint8_t> data, int* dropped) {
  std::vector<TMapMarkRec> marks;
  int bad = data.size() % TMapMarkRec::kSize != 0 ? 1 : 0;
  // Only whole records are parsed: 600 bytes give two records (588), and the 12 left over count as
  // one dropped. This also guarantees 255 bytes behind each length byte, so the subspan below
  // stays in range.
  ByteReader in(data.first(data.size() - data.size() % TMapMarkRec::kSize));
  while (!in.AtEnd()) {
    TMapMarkRec m;
    in.Skip(21);
    m.Number = in.U16();
    m.Icon = in.U8();
    m.X = in.I32();
    m.Y = in.I32();
    m.Width = in.U8();
    m.Height = in.U8();
    in.Skip(4);
    const std::size_t length = in.U8();
    const auto note = in.Data().subspan(in.Pos(), length);
    m.Note.assign(note.begin(), note.end());
    in.Skip(255);
    // Checked after the whole record is consumed, so skipping a bad one leaves the reader at the
    // next.
    if (m.Icon < 1 || m.Icon > TMapMarkRec::kIconCount || m.Width != TMapMarkRec::kIconWidth ||
        m.Height != TMapMarkRec::kIconHeight) {
      ++bad;
      continue;
    }
    MapMarks_KeepOnPicture(m);
    marks.push_back(std::move(m));
  }
  if (dropped) *dropped = bad;
  return marks;
}

}  // namespace qel
