/*
 * Scans 16-bit pixels into spans of non-key pixels for block copying. Build appends the spans of
 * each row to one shared list and records the running count in a row table, so row y lies between
 * entries y and y + 1. Size, key and the usable flag are set last, leaving a refused picture
 * cleared.
 */
#include "media/key_runs.h"

#include <algorithm>

namespace qel {

void Pic_KeyRuns::Clear() {
  rows_.clear();
  spans_.clear();
  width_ = height_ = 0;
  usable_ = false;
}

void Pic_KeyRuns::Build(const std::uint16_t* pixels, std::int32_t width, std::int32_t height,
                        std::ptrdiff_t pitchPixels, std::uint16_t key, int minAverageSpan) {
  Clear();
  if (!pixels || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || pitchPixels < width) return;
  rows_.reserve(static_cast<std::size_t>(height) + 1);
  rows_.push_back(0);
  std::size_t shown = 0;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint16_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    std::int32_t x = 0;
    while (x < width) {
      while (x < width && row[x] == key) ++x;
      const std::int32_t start = x;
      while (x < width && row[x] != key) ++x;
      if (x > start) {
        spans_.push_back(Span{static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(x - start)});
        shown += static_cast<std::size_t>(x - start);
      }
    }
    rows_.push_back(static_cast<std::uint32_t>(spans_.size()));
  }
  // With a minimum of 4, ten spans need 40 shown pixels; 39 drops them. A picture wholly of the
  // key has 0 of both, so it stays usable with empty rows.
  if (shown < spans_.size() * static_cast<std::size_t>(std::max(minAverageSpan, 0))) {
    Clear();
    return;
  }
  width_ = width;
  height_ = height;
  key_ = key;
  usable_ = true;
}

}  // namespace qel
