#include "media/kept_texts.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "common/checked.h"
#include "common/errors.h"

namespace qel {

namespace {

// Texts known at once, slots of the look-up table (twice as many, a power of two), bytes of their
// texts (a text is at most kWidest / 8 bytes: every character is at least 8 pixels wide) and
// pixels of their pictures (some six frames of every window's texts).
constexpr std::size_t kKeptEntries = 4096;
constexpr std::size_t kKeptSlots = 8192;
constexpr std::size_t kKeptTextBytes = kKeptEntries * 32;
constexpr std::size_t kKeptPixels = std::size_t{1} << 20;

std::uint64_t KeptHash(std::uint64_t look, std::string_view text) {
  return std::hash<std::string_view>{}(text) ^ (look * 0x9E3779B97F4A7C15ull);
}

}  // namespace

TKeptTexts::TKeptTexts(TCustomDXDraw* dxDraw) : view_(dxDraw) {}

void TKeptTexts::MakeTables() {
  // Four spare pixels behind the last picture, as behind a surface's last row.
  pixels_.Reset(kKeptPixels + 4);
  entries_.reserve(kKeptEntries);
  texts_.reserve(kKeptTextBytes);
  // Last: a table tells that everything was had.
  index_.assign(kKeptSlots, -1);
}

bool TKeptTexts::TakeRoom(Entry& e, int width, int height) {
  if (width <= 0 || width > kWidest || height <= 0 || height > kWidest) return false;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (kKeptPixels - pixelsUsed_ < count) return false;
  e.pixelsAt = static_cast<std::uint32_t>(pixelsUsed_);
  e.width = width;
  e.height = height;
  pixelsUsed_ += count;
  return true;
}

TKeptTexts::Lookup TKeptTexts::Find(std::uint64_t look, std::string_view text, int width, int height) {
  if (index_.empty()) MakeTables();
  const std::uint64_t hash = KeptHash(look, text);
  const std::size_t mask = index_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(hash) & mask;
  for (; index_[slot] >= 0; slot = (slot + 1) & mask) {
    const int entry = index_[slot];
    Entry& e = entries_[static_cast<std::size_t>(entry)];
    if (e.hash != hash || e.look != look || e.textLength != text.size() ||
        std::memcmp(texts_.data() + e.textAt, text.data(), text.size()) != 0)
      continue;
    if (e.kept) return {Known::kKept, entry};
    if (!TakeRoom(e, width, height)) {
      Clear();
      return {Known::kNoRoom, -1};
    }
    return {Known::kSeenOnce, entry};
  }
  if (text.size() > kKeptTextBytes) return {};
  if (entries_.size() == kKeptEntries || kKeptTextBytes - texts_.size() < text.size()) {
    Clear();
    slot = static_cast<std::size_t>(hash) & mask;
  }
  Entry e;
  e.hash = hash;
  e.look = look;
  e.textAt = static_cast<std::uint32_t>(texts_.size());
  e.textLength = static_cast<std::uint32_t>(text.size());
  texts_.insert(texts_.end(), text.begin(), text.end());
  index_[slot] = static_cast<std::int32_t>(entries_.size());
  entries_.push_back(e);
  return {};
}

TDirectDrawSurface& TKeptTexts::Picture(int entry) {
  const Entry& e = checked_at(entries_, entry);
  if (e.width <= 0) throw RangeError("kept text without a picture");
  view_.AttachMemory(pixels_.data() + e.pixelsAt, e.width, e.height, 2 * e.width);
  view_.SetTransparentColor(0);
  return view_;
}

void TKeptTexts::Keep(int entry) {
  Entry& e = checked_at(entries_, entry);
  // The rows and columns that hold a pixel other than the key (0); none leaves the box empty.
  const std::uint16_t* picture = pixels_.data() + e.pixelsAt;
  int left = e.width, top = e.height, right = 0, bottom = 0;
  for (int y = 0; y < e.height; ++y) {
    const std::uint16_t* row = picture + static_cast<std::ptrdiff_t>(y) * e.width;
    int x = 0;
    while (x < e.width && row[x] == 0) ++x;
    if (x == e.width) continue;
    int end = e.width;
    while (row[end - 1] == 0) --end;
    left = std::min(left, x);
    right = std::max(right, end);
    top = std::min(top, y);
    bottom = y + 1;
  }
  e.ink = left < right ? TRect{left, top, right, bottom} : TRect{0, 0, 0, 0};
  e.kept = true;
}

void TKeptTexts::Draw(int entry, int x, int y, TDirectDrawSurface& target, bool keyed) {
  const TRect ink = checked_at(entries_, entry).ink;
  TDirectDrawSurface& picture = Picture(entry);
  if (!keyed) {
    target.Draw(x, y, picture, false);
    return;
  }
  // The caller's place keeps the line's end within int; the box's top may not be, and then lies
  // below every surface.
  if (ink.IsEmpty() || static_cast<std::int64_t>(y) + ink.Top > std::numeric_limits<int>::max()) return;
  target.Draw(x + ink.Left, y + ink.Top, ink, picture, true);
}

void TKeptTexts::Clear() {
  entries_.clear();
  texts_.clear();
  std::fill(index_.begin(), index_.end(), -1);
  pixelsUsed_ = 0;
}

int TKeptTexts::KeptCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.kept; }));
}

}  // namespace qel
