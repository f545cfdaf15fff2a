/*
 * Loads a grid of animation frames from an archive entry, one frame at a time. LoadFromMrg reads
 * the header and palette and prepares an empty slot for each frame; LoadFrame later fills a slot
 * on request from the same entry, and the getters look only at slots already filled.
 */
#include "media/anm_pic.h"

#include <cstring>
#include <string>

#include "common/byte_io.h"
#include "common/errors.h"
#include "media/mrg_file.h"

namespace qel {

void Twb_AnmPic::Clear() {
  frames_.clear();
  palette_.reset();
  rows_ = columns_ = 0;
}

// An invalid index returns false, while damaged data throws. Everything is read into locals and
// checked before Clear, so a throw from these checks leaves the former animation as it was.
bool Twb_AnmPic::LoadFromMrg(Twb_MrgFile& archive, int index) {
  if (!archive.IsValidIndex(index)) return false;
  const std::int32_t size = archive.GetEntrySize(index);
  if (size < 20 || archive.BytesAvailable(index) < size) throw ReadError("animation runs past the end of its archive");
  std::uint8_t head[20];
  archive.ReadAt(index, head, 0);
  ByteReader in(std::span<const std::uint8_t>(head, sizeof head));
  const std::int32_t w = in.I32(), h = in.I32(), rows = in.I32(), columns = in.I32();
  const std::uint16_t key = in.U16(), kind = in.U16();
  Pic_CheckSize(w, h);
  if (rows < 0 || columns < 0) throw RangeError("animation with a negative frame grid");
  if (kind != 1 && kind != 2) throw RangeError("animation pixel kind " + std::to_string(kind) + " unknown");
  std::int32_t p = 0;
  auto palette = std::make_unique<std::array<std::uint16_t, 256>>();
  palette->fill(0);
  // Kind 2 stores a palette length and then up to 512 bytes, 256 colours of two bytes. A shorter
  // palette leaves the remaining colours 0.
  if (kind == 2) {
    p = archive.ReadI32Next(index);
    if (p < 0 || p > 512) throw RangeError("palette size " + std::to_string(p) + " out of range");
    std::uint8_t bytes[512] = {};
    archive.ReadNext(index, std::span<std::uint8_t>(bytes, static_cast<std::size_t>(p)));
    std::memcpy(palette->data(), bytes, sizeof bytes);
  }
  // rows x columns fits 64 bits (both are below 2^31); the table is compared by division.
  const std::int64_t start = kind == 2 ? 24 + std::int64_t{p} : 20;
  // Dividing the space left by the record size avoids multiplying the grid by it, which could
  // overflow.
  if (start > size || std::int64_t{rows} * columns > (size - start) / kRecordSize)
    throw ReadError("animation frame table runs past the end of its entry");

  Clear();
  frameWidth_ = w;
  frameHeight_ = h;
  rows_ = rows;
  columns_ = columns;
  keyColour_ = key;
  pixelKind_ = kind;
  paletteBytes_ = p;
  if (kind == 2) palette_ = std::move(palette);
  frames_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  return true;
}

// A frame already loaded is returned as done without reading. The slot is filled only at the end,
// so a failed load leaves it empty and can be tried again.
bool Twb_AnmPic::LoadFrame(Twb_MrgFile& archive, int index, int r, int c) {
  if (!InGrid(r, c) || !archive.IsValidIndex(index)) return false;
  auto& slot = frames_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)];
  if (slot) return true;
  const std::int32_t size = archive.GetEntrySize(index);
  // Frames lie row by row: with 8 columns, row 2 and column 3 give number 19.
  const std::int64_t number = std::int64_t{r} * columns_ + c;
  const std::int64_t record = TableStart() + number * kRecordSize;
  if (record + kRecordSize > size || archive.BytesAvailable(index) < size)
    throw ReadError("animation frame record runs past the end of its entry");
  std::uint8_t bytes[kRecordSize];
  archive.SeekEntry(index, static_cast<std::int32_t>(record));
  archive.ReadNext(index, bytes);
  ByteReader in(std::span<const std::uint8_t>(bytes, sizeof bytes));
  const std::uint32_t dataOffset = in.U32();
  in.Skip(12);
  std::array<TRect, 4> rects;
  // A braced list evaluates its reads from left to right, which keeps the fields in file order.
  for (TRect& rect : rects) rect = TRect{in.I32(), in.I32(), in.I32(), in.I32()};
  // The stored offset counts from the end of the record table, not from the start of the entry.
  const std::int64_t data = TableStart() + std::int64_t{rows_} * columns_ * kRecordSize + dataOffset;
  if (data > size) throw ReadError("animation frame data runs past the end of its entry");

  auto frame = std::make_unique<Twb_QuadBmp>();
  frame->SetArea(frameWidth_, frameHeight_);
  frame->SetKeyColour(keyColour_);
  frame->SetTexCuts(texCutsWanted_);
  frame->SetId(id_);
  frame->SetRects(rects);
  archive.SeekEntry(index, static_cast<std::int32_t>(data));
  // Only kinds 1 and 2 pass LoadFromMrg, and kind 2 always sets palette_, so it is not null in the
  // second branch.
  if (pixelKind_ == 1)
    frame->LoadFramePixels(archive, index);
  else
    frame->LoadFrameIndices(archive, index, palette_->data());
  slot = std::move(frame);
  return true;
}

// Returns null outside the grid and for a frame not yet loaded. The animation keeps ownership, so
// the pointer ends with Clear or a new LoadFromMrg.
Twb_QuadBmp* Twb_AnmPic::GetFrame(int r, int c) const {
  if (!InGrid(r, c)) return nullptr;
  return frames_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)].get();
}

std::int32_t Twb_AnmPic::GetByteSize() const {
  std::int32_t total = 0;
  for (const auto& f : frames_)
    if (f) total += f->GetByteSize();
  return total;
}

std::int32_t Twb_AnmPic::GetFrameByteSize(int r, int c) const {
  const Twb_QuadBmp* f = GetFrame(r, c);
  return f ? f->GetByteSize() : 0;
}

// A missing frame or a point outside it reads as the key colour, so callers need no check of their
// own.
std::uint16_t Twb_AnmPic::GetPixel(int x, int y, int r, int c) const {
  const Twb_QuadBmp* f = GetFrame(r, c);
  if (!f || x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_) return keyColour_;
  return f->GetPixel(x, y);
}

}  // namespace qel
