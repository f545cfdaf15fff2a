/*
 * These tests encode small JPEGs in memory, decode regions of them with TIJL_JpgToBmp and compare
 * the bytes. A decoder has to be opened with OpenBytes before DecodeRect can fill a buffer, and a
 * refused region closes it until it is opened again. The output has bitmap rows: blue, green, red,
 * padded to a multiple of four bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "media/jpg_to_bmp.h"
#include "support/jpeg_writer.h"
#include "support/recording_message_box.h"

namespace qel {
namespace {

// 8 x 8 blocks of flat colour survive JPEG almost unchanged.
std::uint8_t BlockColour(int x, int y, int c) {
  // A 24 x 24 picture has three blocks across and three down, numbered row by row: (17, 9) is in
  // block 2 + 3 * 1 = 5.
  int block = (x / 8) + 3 * (y / 8);
  static const std::uint8_t colours[][3] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {250, 250, 250},
                                            {10, 10, 10},  {128, 64, 32}, {32, 128, 220}, {90, 90, 180},
                                            {220, 180, 30}};
  return colours[block % 9][c];
}

TEST(JpgToBmp, DecodesRegionsIntoPaddedBgrRows) {
  test::RecordingMessageBox box;
  Bytes jpeg = test::EncodeJpeg({.width = 24, .height = 24}, BlockColour);
  TIJL_JpgToBmp dec;
  ASSERT_TRUE(dec.OpenBytes(jpeg));
  EXPECT_EQ(dec.Width(), 24);
  EXPECT_EQ(dec.Height(), 24);
  EXPECT_EQ(dec.Channels(), 3);

  // 24 pixels take 72 bytes, already a multiple of four, so these rows have no padding and can be
  // indexed by y * 72.
  std::vector<std::uint8_t> full(static_cast<size_t>(TIJL_JpgToBmp::RowStride(24) * 24));
  ASSERT_TRUE(dec.DecodeRect(full, Rect(0, 0, 24, 24)));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      for (int c = 0; c < 3; ++c)  // blue, green, red in memory
        EXPECT_NEAR(full[static_cast<size_t>(y * 72 + x * 3 + c)], BlockColour(x, y, 2 - c), 4) << x << "," << y;

  // A 10-pixel-wide region has rows of 32 bytes: 30 of pixels and 2 of zero padding.
  EXPECT_EQ(TIJL_JpgToBmp::RowStride(10), 32);
  // The filler 0xEE shows that the padding bytes are really written as zero and not just left
  // alone.
  std::vector<std::uint8_t> part(32 * 7, 0xEE);
  ASSERT_TRUE(dec.DecodeRect(part, Rect(5, 9, 15, 16)));
  for (int y = 0; y < 7; ++y) {
    // The region starts at (5, 9), so its bytes are found in the full picture 9 rows down and 5 *
    // 3 = 15 bytes in.
    for (int i = 0; i < 30; ++i)
      EXPECT_EQ(part[static_cast<size_t>(y * 32 + i)], full[static_cast<size_t>((y + 9) * 72 + 15 + i)]);
    EXPECT_EQ(part[static_cast<size_t>(y * 32 + 30)], 0);
    EXPECT_EQ(part[static_cast<size_t>(y * 32 + 31)], 0);
  }
  EXPECT_TRUE(box.shown.empty());
}

TEST(JpgToBmp, GrayscaleBecomesThreeEqualChannels) {
  Bytes jpeg = test::EncodeJpeg({.width = 16, .height = 8, .components = 1},
                                [](int x, int, int) { return static_cast<std::uint8_t>(x < 8 ? 60 : 190); });
  TIJL_JpgToBmp dec;
  ASSERT_TRUE(dec.OpenBytes(jpeg));
  EXPECT_EQ(dec.Channels(), 1);
  std::vector<std::uint8_t> out(48 * 8);
  ASSERT_TRUE(dec.DecodeRect(out, Rect(0, 0, 16, 8)));
  // The columns are the first and last of each 8-pixel block, read from row 3, with 16 * 3 = 48
  // bytes to a row.
  for (int x : {0, 7, 8, 15}) {
    const std::uint8_t* p = &out[static_cast<size_t>(3 * 48 + x * 3)];
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_NEAR(p[0], x < 8 ? 60 : 190, 3);
  }
}

TEST(JpgToBmp, RefusesFourChannelsAndDamagedData) {
  Bytes cmyk = test::EncodeJpeg({.width = 8, .height = 8, .components = 4}, [](int, int, int) { return 77; });
  Bytes good = test::EncodeJpeg({.width = 8, .height = 8}, BlockColour);
  // The first 40 bytes of a valid JPEG: it begins correctly but ends before any picture data.
  Bytes cut(good.begin(), good.begin() + 40);
  Bytes junk = {0x12, 0x34, 0x56};
  const Bytes empty;
  for (const Bytes* data : std::vector<const Bytes*>{&cmyk, &cut, &junk, &empty}) {
    TIJL_JpgToBmp dec;
    EXPECT_FALSE(dec.OpenBytes(*data));
    EXPECT_FALSE(dec.IsOpen());
    std::vector<std::uint8_t> out(24 * 8, 0x5A);
    EXPECT_FALSE(dec.DecodeRect(out, Rect(0, 0, 8, 8)));
    EXPECT_EQ(out[0], 0x5A);  // a closed decoder leaves the buffer alone
  }
}

TEST(JpgToBmp, ErrorShowsTheTextAndClosesTheDecoder) {
  test::RecordingMessageBox box;
  Bytes jpeg = test::EncodeJpeg({.width = 16, .height = 16}, BlockColour);
  TIJL_JpgToBmp dec;
  ASSERT_TRUE(dec.OpenBytes(jpeg));
  std::vector<std::uint8_t> out(48 * 16, 0x5A);
  // The right edge 17 passes the width of 16. The error is shown once and closes the decoder, so
  // the next call fails without a second message, even for a region that fits.
  EXPECT_FALSE(dec.DecodeRect(out, Rect(8, 8, 17, 12)));
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0], TIJL_JpgToBmp::ErrorText(TIJL_JpgToBmp::kBadRegion));
  EXPECT_NE(box.shown[0].find("(-1000)"), std::string::npos);
  EXPECT_FALSE(dec.IsOpen());
  EXPECT_FALSE(dec.DecodeRect(out, Rect(0, 0, 16, 16)));
  EXPECT_EQ(box.shown.size(), 1u);
  ASSERT_TRUE(dec.OpenBytes(jpeg));
  std::vector<std::uint8_t> small(48 * 15);
  // The buffer is one row short of the 16 needed. This is reported by an exception, unlike a bad
  // region, which shows a message and returns false.
  EXPECT_THROW(dec.DecodeRect(small, Rect(0, 0, 16, 16)), RangeError);
}

}  // namespace
}  // namespace qel
