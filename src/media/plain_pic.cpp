/*
 * Fills 16-bit memory pictures from archive entries or 24-bit buffers and draws one picture onto
 * another. The archive loaders read and check the size, then the palette if the kind has one,
 * compare the data length with what the archive still holds, and only then resize and write the
 * picture. The drawing methods demand owned pixels, let Pic_ClipDraw cut the source rectangle and
 * the landing point, return if nothing is left, and hand the rest to a blitter. The two shared 800
 * x 600 screen pictures are made and freed here too.
 */
#include "media/plain_pic.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/byte_io.h"
#include "common/errors.h"
#include "media/key_runs.h"
#include "media/mmx.h"
#include "media/mrg_file.h"
#include "media/pixel_rows.h"

namespace qel {

// LoadRaw reads stored bytes straight into the pixels and ReadPalette copies them into 16-bit
// colours, both without swapping, so on a big-endian machine the two bytes of every colour would
// change places.
static_assert(std::endian::native == std::endian::little, "pictures are stored little-endian");

Twb_PlainPic* WorkPic = nullptr;
Twb_PlainPic* LightMapPic = nullptr;

namespace {
// These own the screen pictures; WorkPic and LightMapPic are plain views of them, set and cleared
// together with them.
std::unique_ptr<Twb_PlainPic> g_workPic;
std::unique_ptr<Twb_PlainPic> g_lightMapPic;
}  // namespace

void Pic_CreateScreenPics() {
  g_workPic = std::make_unique<Twb_PlainPic>(800, 600);
  g_lightMapPic = std::make_unique<Twb_PlainPic>(800, 600);
  WorkPic = g_workPic.get();
  LightMapPic = g_lightMapPic.get();
}

void Pic_FreeScreenPics() {
  // The views are cleared before their pictures are destroyed, so nothing can reach a freed
  // picture through them during the teardown.
  WorkPic = LightMapPic = nullptr;
  g_workPic.reset();
  g_lightMapPic.reset();
}

std::uint16_t* Twb_PlainPic::SetSize(std::int32_t width, std::int32_t height) {
  // The check comes before the old cuts are replaced, because AllocatePixels is reached only
  // afterwards.
  if (texCutsWanted_) {
    Pic_CheckSize(width, height);
    texCuts_ = std::make_unique<Twb_TexPicRects>();
    texCuts_->AddRect(TRect{0, 0, width, height});
  }
  return AllocatePixels(width, height);
}

void Twb_PlainPic::ReadSize(Twb_MrgFile& archive, int index, std::int32_t& width, std::int32_t& height) {
  width = archive.ReadI32At(index, 0);
  // Reads on from where the width ended, so the header takes bytes 0 to 7 and the next sequential
  // read starts at 8. LoadRaw counts on that 8.
  height = archive.ReadI32Next(index);
  Pic_CheckSize(width, height);
}

void Twb_PlainPic::EnsureSize(std::int32_t width, std::int32_t height) {
  // The present block is kept only if the size is the same and the picture owns it; missing or
  // borrowed pixels are replaced by a new block. Its contents are undefined, so the loaders
  // overwrite every pixel afterwards.
  if (width != width_ || height != height_ || pixels_ == nullptr || !ownsPixels_) SetSize(width, height);
}

void Twb_PlainPic::ReadPalette(Twb_MrgFile& archive, int index, std::uint16_t* palette) {
  const std::int32_t p = archive.ReadI32Next(index);
  // The stored size counts bytes, not colours: 512 is 256 colours of 2 bytes. With 32 bytes
  // stored, colours 0 to 15 are filled and 16 to 255 stay 0, because the buffer starts zeroed and
  // is copied whole. Every index byte therefore finds a defined colour in MapIndices.
  if (p < 0 || p > 512) throw RangeError("palette size " + std::to_string(p) + " out of range");
  std::uint8_t bytes[512] = {};
  archive.ReadNext(index, std::span<std::uint8_t>(bytes, static_cast<std::size_t>(p)));
  std::memcpy(palette, bytes, sizeof bytes);
}

void Twb_PlainPic::MapIndices(std::span<const std::uint8_t> indices, const std::uint16_t* palette) {
  // The indexes lie without padding between rows, so row 2 of a picture 100 wide starts at byte
  // 200. Width and height are the picture's own, which is why the loaders call EnsureSize first.
  for (std::int32_t y = 0; y < height_; ++y) {
    PixelRow_FromPalette(Row(y), indices.data() + static_cast<std::size_t>(y) * width_,
                         static_cast<std::size_t>(width_), palette);
  }
}

bool Twb_PlainPic::LoadRaw(Twb_MrgFile& archive, int index) {
  if (!archive.IsValidIndex(index)) return false;
  std::int32_t w = 0, h = 0;
  ReadSize(archive, index, w, h);
  const std::int64_t bytes = std::int64_t{w} * h * 2;
  // The 8 skips the width and height. Testing before EnsureSize means that a short entry leaves
  // the old picture as it was.
  if (archive.BytesAvailable(index, 8) < bytes) throw ReadError("raw picture runs past the end of its archive");
  EnsureSize(w, h);
  // One read covers all rows, which works because SetSize makes the pitch exactly 2 x width, with
  // no gap between rows.
  archive.ReadNext(index, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(pixels_),
                                                  static_cast<std::size_t>(bytes)));
  return true;
}

bool Twb_PlainPic::LoadPalettized(Twb_MrgFile& archive, int index) {
  if (!archive.IsValidIndex(index)) return false;
  std::int32_t w = 0, h = 0;
  ReadSize(archive, index, w, h);
  std::uint16_t palette[256];
  ReadPalette(archive, index, palette);
  const std::int64_t count = std::int64_t{w} * h;
  // Measured from the current read position, since the palette before the indexes has no fixed
  // length.
  if (archive.BytesAvailable(index, archive.GetEntryPos(index)) < count) {
    throw ReadError("palettized picture runs past the end of its archive");
  }
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(count));
  archive.ReadNext(index, indices);
  // The picture is resized only after the indexes have been read, so a failing read still leaves
  // its size and pixels alone.
  EnsureSize(w, h);
  MapIndices(indices, palette);
  return true;
}

bool Twb_PlainPic::LoadRunLength(Twb_MrgFile& archive, int index) {
  if (!archive.IsValidIndex(index)) return false;
  std::int32_t w = 0, h = 0;
  ReadSize(archive, index, w, h);
  std::uint16_t palette[256];
  ReadPalette(archive, index, palette);
  const std::int32_t m = archive.ReadI32Next(index);
  // A negative size would turn into a huge length in the conversion to size_t below.
  if (m < 0) throw RangeError("negative packed size");
  if (archive.BytesAvailable(index, archive.GetEntryPos(index)) < m) {
    throw ReadError("run-length picture runs past the end of its archive");
  }
  // Every row takes at least its shortest form: runs of 255, or a literal row.
  const std::int64_t shortestRow = w == 0 ? 0 : std::min<std::int64_t>(2 * ((w + 254) / 255), 1 + std::int64_t{w});
  // For a row of 800, (800 + 254) / 255 gives 4 runs of 2 bytes, so 8 bytes against 801 for a
  // literal row; 600 such rows need at least 4800. Testing here keeps a tiny entry with a large
  // stated size from having a large index buffer allocated.
  if (m < shortestRow * h) throw ReadError("run-length picture shorter than its rows");
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(m));
  archive.ReadNext(index, packed);
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(std::int64_t{w} * h));
  // Unpacking can throw halfway through, so it goes into a separate buffer while the picture still
  // holds its old contents.
  Pic_UnpackRuns(packed, w, h, indices);
  EnsureSize(w, h);
  MapIndices(indices, palette);
  return true;
}

void Pic_UnpackRuns(std::span<const std::uint8_t> packed, std::int32_t width, std::int32_t height,
                    std::span<std::uint8_t> out) {
  if (width < 0 || height < 0 || static_cast<std::uint64_t>(std::int64_t{width} * height) > out.size()) {
    throw RangeError("run-length output does not fit its buffer");
  }
  ByteReader in(packed);
  std::uint8_t* o = out.data();
  for (std::int32_t y = 0; y < height; ++y) {
    // With a width of 5, the bytes 3 7 0 1 2 give the row 7 7 7 1 2: a run of three, then code 0
    // and the two bytes that fill the row. Each row starts with a fresh code, as no run carries
    // over.
    std::int32_t column = 0;
    while (column < width) {
      const std::uint8_t code = in.U8();
      if (code != 0) {
        const std::uint8_t value = in.U8();
        const std::int32_t n = std::min<std::int32_t>(code, width - column);  // a run ends at the row end
        std::memset(o, value, static_cast<std::size_t>(n));
        o += n;
        column += n;
      } else {
        // A literal stretch stores no count; its length is whatever the row still lacks, so it
        // also ends the row.
        const auto rest = in.Span(static_cast<std::size_t>(width - column));
        std::memcpy(o, rest.data(), rest.size());
        o += rest.size();
        column = width;
      }
    }
  }
}

void Twb_PlainPic::UnpackRuns(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out) const {
  Pic_UnpackRuns(packed, width_, height_, out);
}

void Twb_PlainPic::LoadBGR24Stride(std::span<const std::uint8_t> bgr, std::int32_t stride) {
  if (width_ == 0 || height_ == 0) return;
  if (stride < 3 * width_) throw RangeError("row stride shorter than a row");
  // The last row needs no padding behind it: 2 rows of 3 pixels at a stride of 12 need 12 + 9 = 21
  // bytes, not 24. The return for empty pictures above keeps height_ - 1 from going negative.
  const std::uint64_t need = std::uint64_t(stride) * (height_ - 1) + 3ull * width_;
  if (bgr.size() < need) throw ReadError("24-bit buffer shorter than the picture");
  for (std::int32_t y = 0; y < height_; ++y) {
    const std::uint8_t* in = bgr.data() + static_cast<std::size_t>(stride) * y;
    std::uint16_t* out = Row(y);
    for (std::int32_t x = 0; x < width_; ++x, in += 3) out[x] = Pic_FromBGR(in[0], in[1], in[2]);
  }
}

void Twb_PlainPic::LoadBGR24(std::span<const std::uint8_t> bgr) { LoadBGR24Stride(bgr, 3 * width_); }

Pic_Clip Pic_ClipDraw(int x, int y, const TRect& srcRect, std::int32_t srcWidth, std::int32_t srcHeight,
                      std::int32_t dstWidth, std::int32_t dstHeight) {
  // 64-bit values keep the sums below from overflowing for extreme positions. A 32 x 32 picture
  // drawn at x = -10 ends with l = 10 and px = 0, so its columns 10 to 31 land on target columns 0
  // to 21.
  std::int64_t l = srcRect.Left, t = srcRect.Top, r = srcRect.Right, b = srcRect.Bottom, px = x, py = y;
  // Cut to the source picture, moving the landing point with the cut.
  if (l < 0) px -= l, l = 0;
  if (t < 0) py -= t, t = 0;
  r = std::min<std::int64_t>(r, srcWidth);
  b = std::min<std::int64_t>(b, srcHeight);
  // Cut to the target.
  if (px < 0) l -= px, px = 0;
  if (py < 0) t -= py, py = 0;
  // Needs the final l and px from the cuts above. A landing point past the right edge makes
  // dstWidth - px negative, so r falls below l and the clip comes back empty.
  r = std::min<std::int64_t>(r, l + (dstWidth - px));
  b = std::min<std::int64_t>(b, t + (dstHeight - py));
  Pic_Clip c;
  if (r <= l || b <= t) return c;
  c.src = TRect{static_cast<std::int32_t>(l), static_cast<std::int32_t>(t), static_cast<std::int32_t>(r),
                static_cast<std::int32_t>(b)};
  c.dx = static_cast<int>(px);
  c.dy = static_cast<int>(py);
  return c;
}

void Twb_PlainPic::RequirePixels() const {
  if (!ownsPixels_ || pixels_ == nullptr) throw std::runtime_error("memory not load");
}

namespace {

TRect Whole(const Twb_MemSur& pic) { return TRect{0, 0, pic.Width(), pic.Height()}; }

std::uint16_t SkipColour(bool keyed, const Twb_MemSur& source) {
  return keyed && source.UseKey() ? source.KeyColour() : 0;
}

}  // namespace

void Twb_PlainPic::DrawPic(int x, int y, bool keyed, const Twb_MemSur& source) {
  DrawPicRect(x, y, keyed, Whole(source), source);
}

void Twb_PlainPic::DrawPicRect(int x, int y, bool keyed, const TRect& srcRect, const Twb_MemSur& source) {
  // Stands before the clipping, so a picture without pixels of its own throws even when nothing
  // would show.
  RequirePixels();
  const Pic_Clip c = Pic_ClipDraw(x, y, srcRect, source.Width(), source.Height(), width_, height_);
  if (c.Empty()) return;
  if (keyed && source.UseKey()) {
    // The runs count only while they match the source's present size and key colour; otherwise the
    // keyed blit is given the colour itself.
    const Pic_KeyRuns* runs = source.KeyRuns();
    if (runs && runs->Describes(source.Width(), source.Height(), source.KeyColour()))
      Mmx_BlitRuns(source.Pixels(), pixels_, c.src, c.dx, c.dy, source.Pitch(), pitch_, *runs);
    else
      Mmx_BlitKey(source.Pixels(), pixels_, c.src, c.dx, c.dy, source.Pitch(), pitch_, source.KeyColour());
    return;
  }
  // PixelRect_Copy counts pitches in pixels while the pictures keep them in bytes, hence the
  // halving.
  PixelRect_Copy(Row(c.dy) + c.dx, pitch_ / 2, source.Row(c.src.Top) + c.src.Left, source.Pitch() / 2,
                 static_cast<std::size_t>(c.src.Width()), static_cast<std::size_t>(c.src.Height()));
}

void Twb_PlainPic::DrawPicRectTint(int x, int y, std::uint16_t tint, const TRect& srcRect,
                                   const Twb_MemSur& source) {
  RequirePixels();
  const Pic_Clip c = Pic_ClipDraw(x, y, srcRect, source.Width(), source.Height(), width_, height_);
  if (c.Empty()) return;
  // There is no keyed flag here: the source's key colour is passed on whether or not the source
  // has its key switched on.
  Mmx_BlitTint(source.Pixels(), pixels_, c.src, c.dx, c.dy, source.Pitch(), pitch_, tint, source.KeyColour());
}

void Twb_PlainPic::DrawPicAdd(int x, int y, bool keyed, const Twb_MemSur& source) {
  DrawPicRectAdd(x, y, keyed, Whole(source), source);
}

void Twb_PlainPic::DrawPicRectAdd(int x, int y, bool keyed, const TRect& srcRect, const Twb_MemSur& source) {
  RequirePixels();
  const Pic_Clip c = Pic_ClipDraw(x, y, srcRect, source.Width(), source.Height(), width_, height_);
  if (c.Empty()) return;
  Mmx_BlitAdd(source.Pixels(), pixels_, c.src, c.dx, c.dy, source.Pitch(), pitch_, SkipColour(keyed, source));
}

void Twb_PlainPic::DrawPicScreen(int x, int y, bool keyed, const Twb_MemSur& source, Twb_MemSur& lightMap,
                                 std::uint16_t cap) {
  RequirePixels();
  // The blitter gets a single target pitch for both the picture and its light map, so the two must
  // step from row to row alike, and the light map needs a row for each row that can be drawn.
  if (lightMap.Pixels() == nullptr || lightMap.Pitch() != pitch_ || lightMap.Height() < height_) {
    throw RangeError("light map does not match its picture");
  }
  const Pic_Clip c = Pic_ClipDraw(x, y, Whole(source), source.Width(), source.Height(), width_, height_);
  if (c.Empty()) return;
  Mmx_BlitScreenGlow(source.Pixels(), pixels_, c.src, c.dx, c.dy, source.Pitch(), pitch_, lightMap.Pixels(), 1,
                     cap, SkipColour(keyed, source));
}

void Twb_PlainPic::DrawPicRectChecker(int x, int y, std::uint16_t key, const TRect& srcRect,
                                      const Twb_MemSur& source) {
  RequirePixels();
  const Pic_Clip c = Pic_ClipDraw(x, y, srcRect, source.Width(), source.Height(), width_, height_);
  if (c.Empty()) return;
  // The parity comes from the landing point after clipping, that is from the first pixel really
  // drawn: at (3, 4) it is 7 and 1 = 1.
  Mmx_BlitChecker(source.Pixels(), pixels_, c.src, c.dx, c.dy, source.Pitch(), pitch_, (c.dx + c.dy) & 1, key);
}

void Twb_PlainPic::DrawPicRectCheckerTint(int x, int y, std::uint16_t tint, const TRect& srcRect,
                                          const Twb_MemSur& source) {
  RequirePixels();
  const Pic_Clip c = Pic_ClipDraw(x, y, srcRect, source.Width(), source.Height(), width_, height_);
  if (c.Empty()) return;
  Mmx_BlitCheckerTint(source.Pixels(), pixels_, c.src, c.dx, c.dy, source.Pitch(), pitch_, (c.dx + c.dy) & 1,
                      tint, 0);
}

bool Pic_IsPointOnPic(int pointX, int pointY, int drawX, int drawY, bool keyed, const Twb_MemSur& pic) {
  const std::int64_t px = std::int64_t{pointX} - drawX, py = std::int64_t{pointY} - drawY;
  const std::int64_t left = std::max<std::int64_t>(0, -std::int64_t{drawX});
  const std::int64_t top = std::max<std::int64_t>(0, -std::int64_t{drawY});
  // The bounds are in picture coordinates, cut to the 800 x 600 screen. A picture 32 wide drawn at
  // 790 has right = min(32, 10) = 10; drawn at -10 it has left = 10.
  const std::int64_t right = std::min<std::int64_t>(pic.Width(), 800 - std::int64_t{drawX});
  const std::int64_t bottom = std::min<std::int64_t>(pic.Height(), 600 - std::int64_t{drawY});
  if (right <= left || bottom <= top) return false;
  if (keyed && pic.UseKey()) {
    if (px < 0 || py < 0 || px >= pic.Width() || py >= pic.Height()) return false;
    // The point was tested against the picture's bounds just above, so this reads inside its
    // pixels.
    return !pic.IsColourAt(static_cast<int>(px), static_cast<int>(py), pic.KeyColour());
  }
  return px >= left && px < right && py >= top && py < bottom;
}

}  // namespace qel
