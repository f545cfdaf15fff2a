/*
 * Builds the bytes of three map file kinds in memory with a ByteWriter. MakeCut fills one cut,
 * which BuildColFile then writes under a name. Arguments such as checkDelta, magic and version go
 * into the output as given, so a caller can also produce files with an odd checksum or header.
 */
#include "support/map_writers.h"

#include "common/settings.h"

namespace qel::test {

namespace {
void ShortString(ByteWriter& w, std::string_view s, std::size_t capacity) {
  w.U8(static_cast<std::uint8_t>(s.size()));
  w.Append(s);
  // The text must fit its capacity: the subtraction is unsigned and would wrap to a huge count.
  w.Zeros(capacity - s.size());
}
}  // namespace

Bytes BuildUpObjCatalogue(const std::vector<std::string>& lines, std::uint8_t checkDelta) {
  const auto& s = GetSettings();
  std::vector<std::string> all{"; header", "*upobj"};
  all.insert(all.end(), lines.begin(), lines.end());
  all.push_back("*upobj_end");
  ByteWriter w;
  std::uint8_t sum = 0;
  for (const auto& line : all) {
    w.U8(static_cast<std::uint8_t>(line.size()));
    for (char c : line) {
      const auto b = static_cast<std::uint8_t>(c);
      // Sums the plain bytes, before scrambling and without the length bytes, modulo 256.
      sum = static_cast<std::uint8_t>(sum + b);
      w.U8(static_cast<std::uint8_t>((b + s.upObjTextAdd) ^ s.upObjTextKey));
    }
  }
  w.U8(static_cast<std::uint8_t>(sum + checkDelta));
  return w.Take();
}

UpObjCut MakeCut(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, int col, int row, std::uint8_t v) {
  UpObjCut cut;
  cut.Parts[0] = UpObjPart{1, l, t, r, b};
  cut.Pattern[static_cast<std::size_t>(row * UpObjCut::kPatternSide + col)] = v;
  return cut;
}

Bytes BuildColFile(std::int32_t version, const std::vector<NamedCut>& cuts, std::uint8_t atlasSeed) {
  ByteWriter w;
  w.Zeros(31);
  w.I32(version);
  // Fills up the header after the 31 + 4 bytes written so far.
  w.Zeros(CUpObjFile::kColHeaderSize - 35);
  if (version == 1 || version == 2) {
    // Version 1 gives 18 * 90 = 1620 bytes and then 36 * 180 = 6480; other versions than 1 and 2
    // get no such block.
    const int rows96 = version == 1 ? 18 : 30;
    for (int i = 0; i < rows96 * 90; ++i) w.U8(static_cast<std::uint8_t>(atlasSeed + i % 7 + 1));
    for (int i = 0; i < rows96 * 2 * 180; ++i) w.U8(static_cast<std::uint8_t>(atlasSeed + i % 7 + 1));
  }
  w.I32(static_cast<std::int32_t>(cuts.size()));
  for (const auto& c : cuts) {
    ShortString(w, c.name, 30);
    c.cut.Write(w);
  }
  return w.Take();
}

Bytes BuildCollist(const std::vector<CollistMap>& maps, std::string_view magic, std::uint16_t version) {
  ByteWriter w;
  ShortString(w, magic, 5);
  w.U16(version);
  w.U16(static_cast<std::uint16_t>(maps.size()));
  for (const auto& m : maps) {
    ShortString(w, m.name, 129);
    w.U16(static_cast<std::uint16_t>(m.cells.size()));
  }
  // The cells follow after the whole name table, in the same map order.
  for (const auto& m : maps)
    for (const auto& c : m.cells) w.U16(c[0]), w.U16(c[1]), w.U16(c[2]);
  return w.Take();
}

}  // namespace qel::test
