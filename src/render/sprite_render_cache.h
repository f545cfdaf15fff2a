#pragma once
// Sprite frames kept as rendered 16-bit pixels. Rendering a palettized frame maps every pixel
// through a palette (and a tint table); a figure that stands or walks draws the same few frames
// again and again, so the sprite database keeps each frame once rendered, beside the frame cache
// slot it came from, and later draws copy the rendered pixels with the keyed row routine.
//
// An entry is found by the stamp of the frame cache load it came from, the frame number, the
// drawing variant (tint table, see-through phase) and the 256 colours of the palette it was
// rendered with (compared by content, so a palette changed in place never shows old colours).
// Entries of a cache slot go when the slot is freed. The cache is bounded by an entry count and a
// pixel budget; once either is reached, entries are replaced in turn, as the frame caches replace
// their slots.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/key_runs.h"

namespace qel {

struct SpriteRenderKey {
  std::uint32_t stamp = 0;  // the frame cache load (never 0 for a loaded slot)
  std::uint8_t frame = 0;
  std::uint8_t tint = 0;     // 0 or tint table 1..9
  std::uint8_t variant = 0;  // 0 plain, 1 + phase for the see-through checkerboard
  bool operator==(const SpriteRenderKey&) const = default;
};

// The pixels of a kept frame. Every kept frame is rendered whole right after it is sized, so
// sizing writes nothing (neither zeros nor the former pixels), and making or freeing the block
// runs no pass over its pixels.
class RenderPixels {
 public:
  // n pixels of unspecified value. The block is kept while it holds n pixels and is no more than
  // twice as large; otherwise a block of exactly n pixels is made.
  void Resize(std::size_t n) {
    if (n > capacity_ || capacity_ > 2 * n) {
      data_.reset();
      capacity_ = 0;
      data_.reset(new std::uint16_t[n]);
      capacity_ = n;
    }
    size_ = n;
  }
  std::uint16_t* data() { return data_.get(); }
  const std::uint16_t* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }

 private:
  std::unique_ptr<std::uint16_t[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

struct SpriteRenderedFrame {
  SpriteRenderKey key;
  std::array<std::uint16_t, 256> palette{};
  std::int32_t width = 0;
  std::int32_t height = 0;
  // width x height pixels, row-packed, plus 4 spare pixels (0) for the four-pixel groups.
  RenderPixels pixels;
  // The visible spans of the pixels (key 0), found once they are rendered.
  Pic_KeyRuns runs;
  std::int32_t next = -1;  // the bucket chain
  bool used = false;
};

class SpriteRenderCache {
 public:
  static constexpr int kDefaultEntries = 2048;
  static constexpr std::size_t kDefaultBudgetPixels = std::size_t{16} << 20;  // 32 MiB of pixels

  explicit SpriteRenderCache(int entries = kDefaultEntries, std::size_t budgetPixels = kDefaultBudgetPixels);

  // The frame rendered under the key with these colours, or null.
  const SpriteRenderedFrame* Find(const SpriteRenderKey& key, const std::uint16_t* palette) const;
  // A new entry for the key, sized width x height; the caller renders into its pixels. Replaces
  // older entries in turn while the cache is full.
  SpriteRenderedFrame& Insert(const SpriteRenderKey& key, const std::uint16_t* palette, std::int32_t width,
                              std::int32_t height);
  // Forgets every frame rendered from the load with this stamp.
  void DropStamp(std::uint32_t stamp);
  void Clear();

  int Count() const { return count_; }
  std::size_t PixelCount() const { return pixelCount_; }
  int Capacity() const { return capacity_; }
  std::size_t BudgetPixels() const { return budget_; }

 private:
  static constexpr std::size_t kBuckets = 4096;
  static std::size_t BucketOf(const SpriteRenderKey& key);
  void Release(int index);
  // The entry to fill next: a free one, or the next in turn.
  int Take();

  std::vector<SpriteRenderedFrame> entries_;  // grows up to the capacity
  std::vector<std::int32_t> buckets_;
  std::vector<std::int32_t> free_;
  int capacity_;
  std::size_t budget_;
  int count_ = 0;
  std::size_t pixelCount_ = 0;
  int counter_ = -1;
};

}  // namespace qel
