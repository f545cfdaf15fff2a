#pragma once
// JPEG pictures held in archive entries or files, decoded through libjpeg into rows of blue,
// green, red bytes. The whole compressed picture is kept in memory once opened; each DecodeRect
// decodes one rectangle of it.
//
// Output rows: rectangle width x 3 bytes, padded with zeros to a multiple of 4 (RowStride), top
// row first. Grayscale pictures come out as three equal channels; four-channel (CMYK) pictures
// are refused when opened.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/byte_io.h"
#include "common/rect.h"

namespace qel {

class Twb_MrgFile;

class TIJL_JpgToBmp {
 public:
  // Result code of a rectangle that does not lie inside the picture.
  static constexpr int kBadRegion = -1000;
  // Result code of a decoder that is not open.
  static constexpr int kNotOpen = -1001;

  // Reads the archive entry and its JPEG header; false (closed) when it is no JPEG picture the
  // decoder can turn into three channels.
  bool OpenEntry(int index, Twb_MrgFile& archive);
  // The same for a whole file of the install folder.
  bool OpenFile(std::string_view gamePath);
  // The same for bytes in memory (copied).
  bool OpenBytes(std::span<const std::uint8_t> data);
  void Close();

  // Decodes the rectangle of the picture into the buffer (RowStride(width) x height bytes at
  // least). Nothing happens on a closed decoder. A decoding error or a rectangle outside the
  // picture shows ErrorText of the result in a message box and closes the decoder; the answer is
  // then false and the buffer may hold a part of the rows.
  bool DecodeRect(std::span<std::uint8_t> buffer, const TRect& rect);

  // The library's text for a result code, then "(", the code in decimal and ")".
  static std::string ErrorText(int code);
  // Bytes per output row of a rectangle of the given width.
  static constexpr std::int32_t RowStride(std::int32_t width) { return (width * 3 + 3) & ~3; }

  bool IsOpen() const { return opened_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // Channels of the stored picture (1 grayscale, 3 colour); the output always has three.
  std::int32_t Channels() const { return channels_; }
  // The result of the last decode (0 or above = success).
  int LastResult() const { return lastResult_; }

 private:
  bool ReadHeader();

  Bytes stream_;
  bool opened_ = false;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t channels_ = 0;
  int lastResult_ = 0;
};

// The map picture cache keeps a decoder of its own; it works exactly the same way.
using TIJL_Coder = TIJL_JpgToBmp;

}  // namespace qel
