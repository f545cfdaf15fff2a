/*
 * Keeps decoded images by string key under a byte bound. Check comes before Find and Keep: it
 * drops everything when the archive listing differs or was not settled, and its settled flag
 * decides whether Keep stores at all. A use counter, raised by Find and Keep, picks what to evict.
 */
#include "render/grd_image_cache.h"

#include <utility>

namespace qel {

void CGrdImageCache::Check() {
  std::vector<DirFileIdentity> archives = Dir_ListIdentities(folder_, "*.mrg");
  if (settled_ && archives == archives_) return;
  Forget();
  settled_ = true;
  for (const DirFileIdentity& archive : archives) settled_ = settled_ && FileIdentity_Settled(archive.Identity);
  archives_ = std::move(archives);
}

void CGrdImageCache::Forget() {
  images_.clear();
  bytes_ = 0;
}

std::shared_ptr<const CHpImage16> CGrdImageCache::Find(const std::string& key) {
  const auto it = images_.find(key);
  if (it == images_.end()) return nullptr;
  it->second.used = ++clock_;
  return it->second.image;
}

void CGrdImageCache::Keep(const std::string& key, std::shared_ptr<const CHpImage16> image) {
  if (!image || !settled_) return;
  const std::size_t bytes = std::size_t{image->GetWidth()} * image->GetHeight() * 2;
  if (bytes > maxBytes_) return;
  if (const auto it = images_.find(key); it != images_.end()) {
    bytes_ -= it->second.bytes;
    images_.erase(it);
  }
  // Ends at the latest with an empty map: bytes_ is then 0 and the image fits the bound, so
  // begin() is never end() here.
  while (bytes_ + bytes > maxBytes_) {
    auto oldest = images_.begin();
    for (auto it = images_.begin(); it != images_.end(); ++it)
      if (it->second.used < oldest->second.used) oldest = it;
    bytes_ -= oldest->second.bytes;
    images_.erase(oldest);
  }
  images_.emplace(key, Kept{std::move(image), bytes, ++clock_});
  bytes_ += bytes;
}

}  // namespace qel
