/*
 * Decodes and builds binary data one field at a time, low byte first. The reader keeps a position
 * in a view of someone else's bytes, and its reads pass through Need before they touch the data,
 * so a failed read leaves the position where it was. The writer owns a growing buffer; a size not
 * yet known is written as a placeholder, patched later, and the result is then taken out.
 */
#pragma once
// Little-endian readers and writers over byte spans. Reads past the end throw ReadError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

namespace qel {

using Bytes = std::vector<std::uint8_t>;

inline std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Holds a view, not a copy: the bytes must outlive the reader. pos_ never exceeds the data's size,
// which Remaining and Need rely on for their subtraction.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
  explicit ByteReader(std::string_view data) : data_(AsBytes(data)) {}

  std::size_t Pos() const { return pos_; }
  std::size_t Size() const { return data_.size(); }
  std::size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  std::span<const std::uint8_t> Data() const { return data_; }

  void Seek(std::size_t pos) {
    // Seeking exactly to the end is allowed; the next read of a byte then throws.
    if (pos > data_.size()) throw ReadError("seek past the end");
    pos_ = pos;
  }
  void Skip(std::size_t n) { Need(n), pos_ += n; }

  std::uint8_t U8() { Need(1); return data_[pos_++]; }
  std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
  std::uint16_t U16() {
    Need(2);
    std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::uint32_t U32() {
    Need(4);
    // Each byte is widened to unsigned 32 bits before the shift, so a top byte of 0x80 or more
    // does not shift into the sign of an int. Bytes 78 56 34 12 (hex) give 0x12345678.
    std::uint32_t v = std::uint32_t(data_[pos_]) | std::uint32_t(data_[pos_ + 1]) << 8 |
                      std::uint32_t(data_[pos_ + 2]) << 16 | std::uint32_t(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

  // The next n bytes as a view; valid while the underlying data lives.
  std::span<const std::uint8_t> Span(std::size_t n) {
    Need(n);
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  std::string Str(std::size_t n) {
    auto s = Span(n);
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
  }
  void Read(void* out, std::size_t n);

 private:
  void Need(std::size_t n) const {
    // Compared with what remains, not as pos_ + n, which could wrap round for a huge n and pass.
    if (n > data_.size() - pos_) throw ReadError("read past the end");
  }
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

class ByteWriter {
 public:
  void U8(std::uint8_t v) { out_.push_back(v); }
  // The comma fixes the order, low byte before high; U32 does the same with its halves.
  void U16(std::uint16_t v) { U8(v & 0xFF), U8(v >> 8); }
  void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Append(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void Append(std::string_view s) { Append(AsBytes(s)); }
  void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
  // Writes a 16-bit or 32-bit value at an earlier position (sizes and offsets filled in later).
  void PatchU16(std::size_t pos, std::uint16_t v);
  void PatchU32(std::size_t pos, std::uint32_t v);

  std::size_t Size() const { return out_.size(); }
  const Bytes& Data() const { return out_; }
  // Moves the buffer out, so take it last. TakeString copies instead and leaves the buffer filled.
  Bytes Take() { return std::move(out_); }
  std::string TakeString() { return std::string(out_.begin(), out_.end()); }

 private:
  Bytes out_;
};

}  // namespace qel
