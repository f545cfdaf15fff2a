/*
 * Builds in memory the binary map files and the maze message that tests feed to readers: object
 * catalogue, cuts, cell lists, map entries and mazes. Each builder writes its fields in order
 * through a ByteWriter and returns the bytes. ShortString and WriteObjectRecord hold the layouts
 * that several of them share.
 */
#include "support/map_writers.h"

#include <algorithm>

#include "common/settings.h"

namespace qel::test {

namespace {
// A length byte, the text, then zeros up to a fixed capacity, so the field takes capacity + 1
// bytes. The text must not be longer than the capacity, or the subtraction wraps around.
void ShortString(ByteWriter& w, std::string_view s, std::size_t capacity) {
  w.U8(static_cast<std::uint8_t>(s.size()));
  w.Append(s);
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
      // The check sum runs over the plain bytes, before they are scrambled, and leaves out the
      // length bytes. It wraps at 256; a nonzero checkDelta yields a file whose check byte doesn't
      // match.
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
  w.Zeros(CUpObjFile::kColHeaderSize - 35);
  if (version == 1 || version == 2) {
    // Version 1 gets blocks of 1620 and 6480 bytes, version 2 of 2700 and 10800; other versions go
    // straight on to the cut count.
    const int rows96 = version == 1 ? 18 : 30;
    auto atlas = [&](int bytes) {
      // Seed 0 leaves the block blank; seed 10 repeats the values 11 to 17.
      for (int i = 0; i < bytes; ++i) w.U8(atlasSeed == 0 ? 0 : static_cast<std::uint8_t>(atlasSeed + i % 7 + 1));
    };
    atlas(rows96 * 90);
    atlas(rows96 * 2 * 180);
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
  // The cells follow only after the heads of all maps, in the same map order, so the counts in the
  // heads are what divides them.
  for (const auto& m : maps)
    for (const auto& c : m.cells) w.U16(c[0]), w.U16(c[1]), w.U16(c[2]);
  return w.Take();
}

namespace {
// An up-object record: 42 bytes, or 43 with the variant byte.
void WriteObjectRecord(ByteWriter& w, const MapObjectSpec& o, bool withVariant) {
  ShortString(w, o.name, 30);
  w.I32(o.x);
  w.I32(o.y);
  w.U16(0);
  w.U8(o.frame);
  if (withVariant) w.U8(o.variant);
}
}  // namespace

Bytes BuildMapEntry(std::int32_t version, std::int32_t width, std::int32_t height, std::int32_t limit,
                    std::int32_t layers, const std::vector<MapObjectSpec>& objects, std::uint8_t groundType) {
  ByteWriter w;
  w.Zeros(31);
  w.I32(version);
  w.Zeros(101);
  w.I32(width);
  w.I32(height);
  w.I32(limit);
  w.I32(layers);
  w.I32(0);
  w.Zeros(780);
  // Tiles along a side, one more than fit whole, kept between 0 and the limit: 960 / 48 + 1 = 21,
  // or 20 with a limit of 20.
  auto count = [](std::int32_t side, int tile, std::int32_t lim) { return std::max(0, std::min(side / tile + 1, lim)); };
  auto cells = [&](int n) {
    for (int i = 0; i < n; ++i) w.U8(0), w.U8(groundType);
  };
  if (version == 1) {
    // Version 1 has a fixed size whatever the width and height: 80000 two-byte cells, then 80000
    // zero bytes.
    cells(2 * 200 * 200);
    w.Zeros(2 * 200 * 200);
  } else if (version >= 2 && version <= 4) {
    // Version 2 caps its grid at 200 and ignores the limit argument, which still goes into the
    // head. Only version 4 repeats the ground block for each layer.
    const std::int32_t lim = version == 2 ? 200 : limit;
    const int blocks = version == 4 ? layers : 1;
    for (int b = 0; b < blocks; ++b) cells(count(height, 48, lim) * count(width, 48, lim));
    if (version == 2) w.Zeros(50 * 50 * 2);
    else w.Zeros(static_cast<std::size_t>(count(height, 192, lim) * count(width, 192, lim) * 2));
  }
  w.U32(static_cast<std::uint32_t>(objects.size()));
  for (const auto& o : objects) WriteObjectRecord(w, o, version == 4);
  return w.Take();
}

Bytes BuildMazeFile(const std::vector<MazeRoomSpec>& rooms, std::uint8_t width, std::uint8_t height,
                    std::uint16_t version, std::uint8_t magicLength) {
  ByteWriter w;
  // The length byte is passed apart from the four letters, so a caller can make a head with a
  // wrong magic.
  w.U8(magicLength);
  w.Append(std::string("Maze"));
  w.U16(version);
  w.U16(static_cast<std::uint16_t>(rooms.size()));
  w.U8(width);
  w.U8(height);
  w.Zeros(5);
  // Other versions end after the 16-byte head, though it still carries the room count.
  if (version != 1) return w.Take();
  for (const MazeRoomSpec& room : rooms) {
    w.Zeros(2);
    for (int i = 0; i < width * height; ++i) {
      w.U8(0);
      w.U8(room.groundType);
    }
    w.U16(static_cast<std::uint16_t>(room.objects.size()));
    for (const MapObjectSpec& o : room.objects) WriteObjectRecord(w, o, true);
  }
  return w.Take();
}

// The number of rooms isn't written, only width and height, so rooms should hold width * height
// entries. A 2 by 2 floor with one portal takes 20 + 8 + 1 + 10 = 39 bytes.
std::string BuildMazeMessage(std::uint16_t maze, std::uint8_t floor, std::uint8_t width, std::uint8_t height,
                             const std::vector<std::uint8_t>& rooms, const std::vector<MazePortalSpec>& portals) {
  ByteWriter w;
  w.U16(maze);
  w.Zeros(15);
  w.U8(floor);
  w.U8(width);
  w.U8(height);
  for (std::uint8_t r : rooms) {
    w.U8(r);
    w.U8(0);
  }
  w.U8(static_cast<std::uint8_t>(portals.size()));
  for (const MazePortalSpec& p : portals) {
    w.U16(p.x);
    w.U16(p.y);
    w.U16(p.target);
    w.U16(0);
    w.U16(0);
  }
  const Bytes b = w.Take();
  // Built from the byte range, because the message contains zeros that would cut a C string short.
  return std::string(b.begin(), b.end());
}

}  // namespace qel::test
