#include "media/pixel_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace qel {
namespace {

// The masked copy works 32, 16, 8, then four pixels at a time: every mask value, at every place in
// a register and in the pixels left over, takes the source exactly where the mask is not 0.
TEST(PixelRows, MaskedCopyTakesTheSourceWhereTheMaskIsSet) {
  const std::vector<std::uint16_t> maskValues = {0, 1, 0x00FF, 0x0100, 0x7FFF, 0x8000, 0xFFFF, 0x8001};
  for (std::size_t count = 0; count <= 71; ++count) {
    for (std::size_t shift = 0; shift < maskValues.size(); ++shift) {
      std::vector<std::uint16_t> out(count + 1), in(count), mask(count);
      for (std::size_t x = 0; x < count; ++x) {
        out[x] = static_cast<std::uint16_t>(0x1000 + x);
        in[x] = static_cast<std::uint16_t>(0xF000 - x);
        mask[x] = maskValues[(x + shift) % maskValues.size()];
      }
      out[count] = 0xABCD;
      const std::vector<std::uint16_t> before = out;
      PixelRow_CopyMasked(out.data(), in.data(), mask.data(), count);
      for (std::size_t x = 0; x < count; ++x)
        EXPECT_EQ(out[x], mask[x] != 0 ? in[x] : before[x]) << count << " " << shift << " " << x;
      EXPECT_EQ(out[count], 0xABCD);
    }
  }
}

TEST(PixelRows, RectanglesFollowTheirPitches) {
  // A 3 x 2 rectangle out of a picture 5 wide into one 4 wide, plain and masked.
  std::vector<std::uint16_t> in(5 * 2), out(4 * 2, 7), mask = {1, 0, 1, 9, 9, 0, 1, 1, 9, 9};
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<std::uint16_t>(100 + i);
  PixelRect_Copy(out.data(), 4, in.data(), 5, 3, 2);
  EXPECT_EQ(out, (std::vector<std::uint16_t>{100, 101, 102, 7, 105, 106, 107, 7}));
  // Rows that follow each other, apart and overlapping: rows are copied from the top down, so
  // a copy one row down repeats the first row.
  std::vector<std::uint16_t> block(3 * 3, 0);
  PixelRect_Copy(block.data(), 3, in.data(), 3, 3, 2);
  EXPECT_EQ(block, (std::vector<std::uint16_t>{100, 101, 102, 103, 104, 105, 0, 0, 0}));
  PixelRect_Copy(block.data() + 3, 3, block.data(), 3, 3, 2);
  EXPECT_EQ(block, (std::vector<std::uint16_t>{100, 101, 102, 100, 101, 102, 100, 101, 102}));
  std::vector<std::uint16_t> masked(4 * 2, 7);
  PixelRect_CopyMasked(masked.data(), 4, in.data(), 5, mask.data(), 5, 3, 2);
  EXPECT_EQ(masked, (std::vector<std::uint16_t>{100, 7, 102, 7, 7, 106, 107, 7}));
}

// Short rows are copied 32, 16 and 8 pixels at a time in registers, longer ones by memcpy: every
// width around these steps copies its rectangle exactly and nothing beside it.
TEST(PixelRows, RectangleCopyOfEveryWidth) {
  for (std::size_t width : {1, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 40, 47, 48, 49, 56, 63, 64, 65, 100}) {
    const std::size_t inPitch = width + 3, outPitch = width + 5, rows = 3;
    std::vector<std::uint16_t> in(inPitch * rows), out(outPitch * rows, 0xABCD);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<std::uint16_t>(i + 1);
    PixelRect_Copy(out.data(), static_cast<std::ptrdiff_t>(outPitch), in.data(), static_cast<std::ptrdiff_t>(inPitch),
                   width, rows);
    for (std::size_t y = 0; y < rows; ++y)
      for (std::size_t x = 0; x < outPitch; ++x)
        EXPECT_EQ(out[y * outPitch + x], x < width ? in[y * inPitch + x] : 0xABCD) << width << " " << y << " " << x;
  }
}

TEST(PixelRows, RowReadersTakeLittleEndianColoursAndEmptyRows) {
  const std::uint8_t bytes[] = {0x34, 0x12, 0xCD, 0xAB, 0x01, 0x00, 0x02, 0x00, 0xFF, 0xFF};
  std::array<std::uint16_t, 5> out{};
  PixelRow_FromLittle16(out.data(), bytes, out.size());
  EXPECT_EQ(out, (std::array<std::uint16_t, 5>{0x1234, 0xABCD, 1, 2, 0xFFFF}));
  // Palette rows of every length around the four-at-a-time step.
  std::array<std::uint16_t, 256> palette{};
  for (std::size_t c = 0; c < palette.size(); ++c) palette[c] = static_cast<std::uint16_t>(c * 3 + 7);
  for (std::size_t n = 0; n <= 9; ++n) {
    std::array<std::uint16_t, 10> row{};
    row.fill(0xEEEE);
    PixelRow_FromPalette(row.data(), bytes, n, palette.data());
    for (std::size_t x = 0; x < row.size(); ++x) EXPECT_EQ(row[x], x < n ? palette[bytes[x]] : 0xEEEE) << n << " " << x;
  }
  // An empty file's row comes with no buffers at all.
  PixelRow_FromLittle16(nullptr, nullptr, 0);
}

}  // namespace
}  // namespace qel
