#pragma once
// The visible spans of a keyed picture, row by row: where a picture is drawn keyed many times and
// never changes (a sprite frame kept rendered), copying its spans of non-key pixels as blocks does
// the work of the keyed copy without a compare per pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qel {

class Pic_KeyRuns {
 public:
  struct Span {
    std::uint16_t x = 0;  // first pixel of the span
    std::uint16_t n = 0;  // pixels in it (at least 1)
  };

  static constexpr int kMinAverageSpan = 4;

  // Finds the spans of pixels other than the key in width x height pixels (a row every
  // pitchPixels). The spans pay only where they are long: when they average fewer than
  // minAverageSpan pixels (a see-through checkerboard) nothing is kept and Usable() is false,
  // so the picture keeps the keyed copy. Sides above 65535 keep nothing either.
  void Build(const std::uint16_t* pixels, std::int32_t width, std::int32_t height, std::ptrdiff_t pitchPixels,
             std::uint16_t key, int minAverageSpan = kMinAverageSpan);
  void Clear();

  bool Usable() const { return usable_; }
  // Whether the spans describe a picture of this size and key.
  bool Describes(std::int32_t width, std::int32_t height, std::uint16_t key) const {
    return usable_ && width == width_ && height == height_ && key == key_;
  }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::uint16_t Key() const { return key_; }
  // The spans of row y (0 <= y < Height()), left to right, not touching one another.
  const Span* RowBegin(int y) const { return spans_.data() + rows_[static_cast<std::size_t>(y)]; }
  const Span* RowEnd(int y) const { return spans_.data() + rows_[static_cast<std::size_t>(y) + 1]; }
  std::size_t SpanCount() const { return spans_.size(); }

 private:
  std::vector<std::uint32_t> rows_;  // Height() + 1 offsets into spans_
  std::vector<Span> spans_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::uint16_t key_ = 0;
  bool usable_ = false;
};

}  // namespace qel
