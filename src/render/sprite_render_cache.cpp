#include "render/sprite_render_cache.h"

#include <algorithm>
#include <cstring>

#include "common/errors.h"

namespace qel {

namespace {

constexpr std::size_t kSparePixels = 4;

bool SameColours(const std::array<std::uint16_t, 256>& a, const std::uint16_t* b) {
  return std::memcmp(a.data(), b, sizeof a) == 0;
}

}  // namespace

SpriteRenderCache::SpriteRenderCache(int entries, std::size_t budgetPixels)
    : capacity_(std::max(entries, 1)), budget_(budgetPixels) {}

std::size_t SpriteRenderCache::BucketOf(const SpriteRenderKey& key) {
  std::uint32_t h = key.stamp * 0x9E3779B1u;
  h ^= (std::uint32_t{key.frame} << 16) | (std::uint32_t{key.tint} << 8) | key.variant;
  h *= 0x85EBCA6Bu;
  return (h >> 16) % kBuckets;
}

const SpriteRenderedFrame* SpriteRenderCache::Find(const SpriteRenderKey& key, const std::uint16_t* palette) const {
  if (buckets_.empty()) return nullptr;
  for (std::int32_t i = buckets_[BucketOf(key)]; i >= 0;) {
    const SpriteRenderedFrame& e = entries_[static_cast<std::size_t>(i)];
    if (e.key == key && SameColours(e.palette, palette)) return &e;
    i = e.next;
  }
  return nullptr;
}

void SpriteRenderCache::Release(int index) {
  SpriteRenderedFrame& e = entries_[static_cast<std::size_t>(index)];
  if (!e.used) return;
  std::int32_t* link = &buckets_[BucketOf(e.key)];
  while (*link >= 0 && *link != index) link = &entries_[static_cast<std::size_t>(*link)].next;
  if (*link == index) *link = e.next;
  e.next = -1;
  e.used = false;
  pixelCount_ -= e.pixels.capacity();
  --count_;
  free_.push_back(index);
}

int SpriteRenderCache::Take() {
  if (!free_.empty()) {
    const int index = free_.back();
    free_.pop_back();
    return index;
  }
  if (static_cast<int>(entries_.size()) < capacity_) {
    entries_.emplace_back();
    return static_cast<int>(entries_.size()) - 1;
  }
  // Full: the next entry in turn makes room.
  counter_ = (counter_ + 1) % static_cast<int>(entries_.size());
  Release(counter_);
  free_.pop_back();
  return counter_;
}

SpriteRenderedFrame& SpriteRenderCache::Insert(const SpriteRenderKey& key, const std::uint16_t* palette,
                                               std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) throw RangeError("rendered sprite frame without pixels");
  const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + kSparePixels;
  if (buckets_.empty()) {
    // Made with the first frame kept (a database that draws nothing needs none of it). A scene's
    // first figures fill this many entries at once: made in one piece instead of by doubling.
    buckets_.assign(kBuckets, -1);
    entries_.reserve(static_cast<std::size_t>(std::min(capacity_, 64)));
  }
  // Over the budget: older entries go in turn until the new frame fits (or nothing is left).
  const int size = static_cast<int>(entries_.size());
  for (int tries = 0; pixelCount_ + need > budget_ && count_ > 0 && tries < size; ++tries) {
    counter_ = (counter_ + 1) % size;
    Release(counter_);
  }
  const int index = Take();
  SpriteRenderedFrame& e = entries_[static_cast<std::size_t>(index)];
  // A buffer much larger than the frame goes back to the system rather than sit idle. The caller
  // renders every frame pixel; only the spare ones are set here.
  e.pixels.Resize(need);
  e.runs.Clear();
  std::fill_n(e.pixels.data() + need - kSparePixels, kSparePixels, std::uint16_t{0});
  e.key = key;
  std::memcpy(e.palette.data(), palette, sizeof e.palette);
  e.width = width;
  e.height = height;
  e.used = true;
  std::int32_t& head = buckets_[BucketOf(key)];
  e.next = head;
  head = index;
  pixelCount_ += e.pixels.capacity();
  ++count_;
  return e;
}

void SpriteRenderCache::DropStamp(std::uint32_t stamp) {
  if (count_ == 0) return;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (entries_[static_cast<std::size_t>(i)].used && entries_[static_cast<std::size_t>(i)].key.stamp == stamp)
      Release(i);
  }
}

void SpriteRenderCache::Clear() {
  entries_.clear();
  free_.clear();
  std::fill(buckets_.begin(), buckets_.end(), -1);
  count_ = 0;
  pixelCount_ = 0;
  counter_ = -1;
}

}  // namespace qel
