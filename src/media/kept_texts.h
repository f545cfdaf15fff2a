#pragma once
// The pictures of texts the text renderer has drawn more than once on one line (chinese.h). A
// window draws the same captions, names and figures every frame; a text kept here is drawn again
// with one copy of its whole line instead of a glyph look-up and a copy for each character.
//
// A text is noted the first time it is drawn with a look (size, style, colours); the second time
// it gets room for its picture, where the renderer draws it glyph by glyph, and from then on it is
// copied from there. The room is taken once, on the first keeping: when the pictures, the table or
// the texts' store are full, everything is forgotten and kept again as it is drawn, so that the
// memory stays what it was.
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/rect.h"
#include "common/zeroed_buffer.h"
#include "media/direct_draw_surface.h"

namespace qel {

class TKeptTexts {
 public:
  // The widest picture kept, in pixels.
  static constexpr int kWidest = 1024;

  explicit TKeptTexts(TCustomDXDraw* dxDraw);
  TKeptTexts(const TKeptTexts&) = delete;
  TKeptTexts& operator=(const TKeptTexts&) = delete;

  enum class Known {
    kNew,       // not drawn before with that look: noted now
    kSeenOnce,  // drawn once before: its picture is to be drawn on Picture(entry), then Keep(entry)
    kKept,      // Picture(entry) holds it: Draw(entry, ...) draws it
    kNoRoom,    // drawn once before, but no room was left: everything was forgotten
  };
  struct Lookup {
    Known known = Known::kNew;
    int entry = -1;
  };
  // A text of width x height pixels (1 .. kWidest wide) with a look; the look tells apart what
  // draws the same text differently.
  Lookup Find(std::uint64_t look, std::string_view text, int width, int height);
  // The entry's picture as a surface (colour key 0), until the next call.
  TDirectDrawSurface& Picture(int entry);
  // The entry's picture is drawn: it is kept, with the box of its pixels other than the key.
  void Keep(int entry);
  // Copies a kept picture to (x, y) of the target, clipped; keyed, only its box of pixels other
  // than the key, and those of them that are not the key.
  void Draw(int entry, int x, int y, TDirectDrawSurface& target, bool keyed);
  // Forgets every text (the glyphs they were drawn with changed).
  void Clear();
  int KeptCount() const;

 private:
  struct Entry {
    std::uint64_t hash = 0;
    std::uint64_t look = 0;
    std::uint32_t textAt = 0;
    std::uint32_t textLength = 0;
    std::uint32_t pixelsAt = 0;
    int width = 0;
    int height = 0;
    TRect ink{0, 0, 0, 0};
    bool kept = false;
  };
  // Room for a picture; false when there is none left.
  bool TakeRoom(Entry& e, int width, int height);
  void MakeTables();

  std::vector<Entry> entries_;
  std::vector<std::int32_t> index_;  // open addressing over entries_, -1 free
  std::vector<char> texts_;
  ZeroedBuffer<std::uint16_t> pixels_;  // the pictures end to end, rows packed
  std::size_t pixelsUsed_ = 0;
  TDirectDrawSurface view_;
};

}  // namespace qel
