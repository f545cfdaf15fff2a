#include "media/missing_pictures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/big5_text.h"
#include "media/direct_draw_surface.h"
#include "platform/text_codec.h"

namespace qel {

namespace {

constexpr std::uint16_t kMagenta = 0xF81F;
constexpr std::uint16_t kBlack = 0x0000;
constexpr std::uint16_t kYellow = 0xFFE0;

constinit MissingPictureSink g_drawSink = nullptr;

// Upper-cased "kind:name" -> the entry as first asked for.
std::map<std::string, std::string>& Noted() {
  static std::map<std::string, std::string> noted;
  return noted;
}

// The names already noted, per kind, as they were asked for: a window that lacks its picture asks
// every frame, and the answer is found without building and upper-casing its key.
constexpr std::size_t kKinds = static_cast<std::size_t>(MissingPictureKind::kFigure) + 1;
std::array<std::set<std::string, std::less<>>, kKinds>& NotedAsAsked() {
  static std::array<std::set<std::string, std::less<>>, kKinds> asked;
  return asked;
}

}  // namespace

const char* MissingPicture_KindName(MissingPictureKind kind) {
  switch (kind) {
    case MissingPictureKind::kWindow: return "window";
    case MissingPictureKind::kItemIcon: return "item";
    case MissingPictureKind::kFace: return "face";
    case MissingPictureKind::kCursor: return "cursor";
    case MissingPictureKind::kFigure: return "figure";
  }
  return "picture";
}

bool MissingPicture_Report(MissingPictureKind kind, std::string_view name) {
  const auto k = static_cast<std::size_t>(kind);
  if (k < kKinds && NotedAsAsked()[k].contains(name)) return false;
  if (k < kKinds) NotedAsAsked()[k].emplace(name);
  const std::string entry = std::string(MissingPicture_KindName(kind)) + ":" + std::string(name);
  if (!Noted().emplace(Big5_UpperAscii(entry), entry).second) return false;
  const std::string shown = Big5ToUtf8(name);
  std::fprintf(stderr, "missing %s picture: %s\n", MissingPicture_KindName(kind), shown.c_str());
  return true;
}

std::vector<std::string> MissingPictures() {
  std::vector<std::string> out;
  out.reserve(Noted().size());
  for (const auto& [key, entry] : Noted()) out.push_back(entry);
  std::sort(out.begin(), out.end());
  return out;
}

void MissingPictures_Forget() {
  Noted().clear();
  for (auto& asked : NotedAsAsked()) asked.clear();
}

MissingPictureSink MissingPicture_SetDrawSink(MissingPictureSink sink) {
  const MissingPictureSink previous = g_drawSink;
  g_drawSink = sink;
  return previous;
}

void MissingPicture_Drawn(MissingPictureKind kind, std::string_view name) {
  MissingPicture_Report(kind, name);
  if (g_drawSink) g_drawSink(kind, name);
}

std::uint16_t MissingPicture_PixelAt(int x, int y, int w, int h) {
  // A yellow frame two pixels wide, the two diagonals in yellow, a 4-pixel checker inside.
  if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) return kYellow;
  const long long dx = x, dy = y;
  const long long ax = dx * h, ay = dy * w, span = std::max(w, h);
  if (std::llabs(ax - ay) < span || std::llabs(ax - (static_cast<long long>(h) - 1 - dy) * w) < span) return kYellow;
  return ((x / 4 + y / 4) & 1) ? kMagenta : kBlack;
}

namespace {

// The placeholder of one size, made once: a window that lacks a large picture draws its
// placeholder every frame, which is then a copy per row. The sizes drawn last are kept, up to a
// budget of pixels (a screen's windows lacking their pictures draw dozens of sizes each frame).
struct PlaceholderPicture {
  int w = 0, h = 0;
  std::vector<std::uint16_t> pixels;
};
constexpr std::size_t kKeptPlaceholderPixels = 8u << 20;
constexpr long long kLargestKeptPlaceholder = 1024LL * 1024;

const PlaceholderPicture* KeptPlaceholder(int w, int h) {
  if (static_cast<long long>(w) * h > kLargestKeptPlaceholder) return nullptr;
  static std::list<PlaceholderPicture> kept;
  static std::size_t keptPixels = 0;
  for (auto it = kept.begin(); it != kept.end(); ++it)
    if (it->w == w && it->h == h) {
      kept.splice(kept.begin(), kept, it);
      return &kept.front();
    }
  PlaceholderPicture made;
  made.w = w;
  made.h = h;
  made.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) made.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = MissingPicture_PixelAt(x, y, w, h);
  keptPixels += made.pixels.size();
  kept.push_front(std::move(made));
  while (keptPixels > kKeptPlaceholderPixels && kept.size() > 1) {
    keptPixels -= kept.back().pixels.size();
    kept.pop_back();
  }
  return &kept.front();
}

}  // namespace

void MissingPicture_Draw(TDirectDrawSurface& target, int x, int y, int w, int h) {
  w = std::max(w, 8);
  h = std::max(h, 8);
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + w, target.Width()), bottom = std::min(y + h, target.Height());
  if (left >= right || top >= bottom || !target.Pixels()) return;
  const PlaceholderPicture* kept = KeptPlaceholder(w, h);
  for (int row = top; row < bottom; ++row) {
    std::uint16_t* line = reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(target.Pixels()) +
                                                           static_cast<std::ptrdiff_t>(row) * target.Pitch());
    if (kept) {
      const std::uint16_t* from = kept->pixels.data() + static_cast<std::size_t>(row - y) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(left - x);
      std::memcpy(line + left, from, static_cast<std::size_t>(right - left) * sizeof(std::uint16_t));
      continue;
    }
    for (int col = left; col < right; ++col) line[col] = MissingPicture_PixelAt(col - x, row - y, w, h);
  }
}

}  // namespace qel
