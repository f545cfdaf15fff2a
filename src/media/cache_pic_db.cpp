/*
 * Serves pictures from several archives under one continuous range of ids and draws them onto
 * surfaces or into plain memory pictures. A draw call goes through MakePresent, which finds the
 * archive entry, reads its pixels to the end of the pool and raises the use counter; DrawSlot then
 * draws through a surface, or BlitIntoPic copies straight from the pool. Records are indexed by
 * id, slots stand in pool order, and a loaded record and its slot point at each other, which
 * MakeRoom must preserve when it closes gaps. Pool pointers and slot references hold only until
 * the next load, which may move them.
 */
#include "media/cache_pic_db.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "common/big5_text.h"
#include "common/checked.h"
#include "common/errors.h"
#include "media/mmx.h"
#include "media/surface_copy.h"
#include "platform/display.h"
#include "platform/paths.h"

namespace qel {

namespace {

std::unique_ptr<Twb_CachePicDB>& CacheSlot() {
  static std::unique_ptr<Twb_CachePicDB> cache;
  return cache;
}

// Archives of the folder that belong to other readers (item icons, faces, mini-games).
bool SkippedArchive(const std::string& upperName, bool firstFound) {
  // These parts match anywhere in the name and at any position in the listing; the plain FACE test
  // below applies to the first listed file alone.
  for (const char* part : {"ITEM", "NPCFACE", "SMALLGAME", "BETTING"})
    if (upperName.find(part) != std::string::npos) return true;
  return firstFound && upperName.find("FACE") != std::string::npos;
}

// Runs before MakePresent in the callers, so an unusable target throws without loading a picture
// or raising a counter.
void RequirePixels(const Twb_PlainPic& target) {
  if (!target.OwnsPixels() || !target.Pixels()) throw std::runtime_error("memory not load");
}

// Rows of w pixels from one buffer to another.
void CopyRows(const std::uint16_t* src, int srcPitch, std::uint16_t* dst, int dstPitch, const TRect& r,
              int dx, int dy) {
  // Pitches are in bytes and a pixel takes two, hence the byte pointers and the doubled horizontal
  // offsets.
  const std::size_t bytes = static_cast<std::size_t>(r.Width()) * 2;
  for (int row = 0; row < r.Height(); ++row)
    std::memcpy(reinterpret_cast<std::uint8_t*>(dst) + static_cast<std::ptrdiff_t>(dy + row) * dstPitch + dx * 2,
                reinterpret_cast<const std::uint8_t*>(src) + static_cast<std::ptrdiff_t>(r.Top + row) * srcPitch +
                    r.Left * 2,
                bytes);
}

}  // namespace

std::int32_t CachePic_PoolSetting(int displayClass) {
  constexpr std::int32_t kPool[3] = {7000000, 8000000, 10000000};
  return kPool[std::clamp(displayClass, 0, 2)];
}

Twb_CachePicDB* CachePicDB() { return CacheSlot().get(); }
// Destroys the cache installed before, so pointers obtained earlier from CachePicDB() end here.
void CachePic_Install(std::unique_ptr<Twb_CachePicDB> cache) { CacheSlot() = std::move(cache); }

Twb_CachePicDB::Twb_CachePicDB(std::string_view folder, TCustomDXDraw& dxDraw, bool display555,
                               std::int32_t poolSetting)
    : dxDraw_(dxDraw), display555_(display555) {
  // The bound keeps the doubled setting plus the 8 spare bytes inside 32 bits: the largest
  // accepted value, 1,073,741,815, gives 2,147,483,638 bytes.
  if (poolSetting < 0 || poolSetting > std::numeric_limits<std::int32_t>::max() / 2 - 8)
    throw RangeError("picture pool setting " + std::to_string(poolSetting));
  // The folder's archives, sorted without regard to case; the one that sorts last is archive 0.
  std::vector<std::string> chosen;
  // The duplicate test below compares with the last chosen name only, so it relies on names that
  // differ in case standing next to each other in this list.
  const std::vector<std::string> found = Dir_List(folder, "*.mrg");
  for (std::size_t i = 0; i < found.size(); ++i) {
    const std::string upper = Big5_UpperAscii(found[i]);
    if (SkippedArchive(upper, i == 0)) continue;
    // Names that differ only in case (possible on this file system) count once.
    if (!chosen.empty() && Big5_UpperAscii(chosen.back()) == upper) continue;
    chosen.push_back(found[i]);
  }
  std::int32_t total = 0;
  // Ids are handed out in this order and upto_ holds the running totals: archives of 10 and 5
  // entries give 10 and 15, so ids 0 to 9 lie in archive 0 and ids 10 to 14 in archive 1.
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
    archives_.push_back(std::make_unique<Twb_MrgFile>(std::string(folder) + *it));
    total = checked_add(total, archives_.back()->EntryCount());
    upto_.push_back(total);
  }
  // One slot for each possible id, allocated once, so loading a picture cannot overrun or
  // reallocate the vector.
  slots_.resize(kMaxPics);
  poolCapacity_ = 2 * poolSetting;
  // The pool counts 16-bit units: poolSetting + 4 of them are the 2 x poolSetting bytes of
  // capacity and 8 bytes that poolCapacity_ leaves out.
  pool_.Reset(static_cast<std::size_t>(poolSetting) + 4);
}

Twb_CachePicDB::~Twb_CachePicDB() = default;

std::int32_t Twb_CachePicDB::Upto(int i) const { return checked_at(upto_, i); }

const Twb_CachePicDB::PicRecord& Twb_CachePicDB::Record(int id) const { return checked_at(records_, id); }

// Slots from slotCount_ upwards are leftovers of evictions, so the index is checked against the
// live count and not the vector's size.
const Twb_CachePicDB::Slot& Twb_CachePicDB::SlotAt(int slot) const {
  return slots_[checked_index(slot, static_cast<std::size_t>(slotCount_))];
}

// Offsets are in bytes. They are sums of width x height x 2 and therefore even, so the halving
// loses nothing.
std::uint16_t* Twb_CachePicDB::PoolAt(std::int32_t offset) { return pool_.data() + offset / 2; }
const std::uint16_t* Twb_CachePicDB::PoolAt(std::int32_t offset) const { return pool_.data() + offset / 2; }

const std::uint16_t* Twb_CachePicDB::PicPixels(int id) const {
  const PicRecord& r = Record(id);
  return r.poolOffset == kNotLoaded ? nullptr : PoolAt(r.poolOffset);
}

const Twb_CachePicDB::Slot* Twb_CachePicDB::LoadedSlot(int id) const {
  const PicRecord& r = Record(id);
  return r.poolOffset == kNotLoaded ? nullptr : &slots_[static_cast<std::size_t>(r.slot)];
}

// Archives are searched from number 0 up, so a name held by two of them resolves to the lower id.
int Twb_CachePicDB::FindPicId(std::string_view name) const {
  if (!DisplayReady()) return -1;
  for (std::size_t i = 0; i < archives_.size(); ++i) {
    const int index = archives_[i]->FindEntry(name);
    if (index < 0) continue;
    // The entries of the earlier archives come first: with upto_[0] = 100, entry 7 of archive 1 is
    // id 107.
    const std::int64_t id = std::int64_t{index} + (i == 0 ? 0 : upto_[i - 1]);
    // The tables number 3,400 pictures; names beyond cannot be served.
    return id < kMaxPics ? static_cast<int>(id) : -1;
  }
  return -1;
}

// Ignores both the display state and the limit of kMaxPics, so it can be true for a name that
// FindPicId answers with -1.
bool Twb_CachePicDB::Holds(std::string_view name) const {
  for (const auto& archive : archives_)
    if (archive->FindEntry(name) >= 0) return true;
  return false;
}

// A missing display or a windowed one counts as ready.
bool Twb_CachePicDB::DisplayReady() const {
  const Display* display = dxDraw_.GetDisplay();
  return !(display && display->IsFullScreen() && (!display->IsActive() || !dxDraw_.CanDraw()));
}

// Takes the first archive whose running total lies above the id. With totals 10 and 15, id 12
// gives archive 1, entry 2; an archive without entries repeats the total before it and is passed
// over. The id must not be negative, which MakePresent ensures by looking up the record first.
std::pair<int, int> Twb_CachePicDB::Locate(int id) const {
  for (std::size_t i = 0; i < upto_.size(); ++i)
    if (id < upto_[i]) return {static_cast<int>(i), id - (i == 0 ? 0 : upto_[i - 1])};
  throw RangeError("picture id " + std::to_string(id) + " outside the archives");
}

Twb_MrgFile* Twb_CachePicDB::FindArchive(std::string_view part) const {
  const std::string upperPart = Big5_UpperAscii(part);
  for (auto it = archives_.rbegin(); it != archives_.rend(); ++it)
    if (Big5_UpperAscii((*it)->Path()).find(upperPart) != std::string::npos) return it->get();
  return nullptr;
}

// The record and slot are filled in only after the pixels have been read, so a read that throws
// leaves the picture marked as not loaded and poolUsed_ without its bytes.
bool Twb_CachePicDB::MakePresent(int id) {
  PicRecord& rec = checked_at(records_, id);
  if (rec.poolOffset != kNotLoaded) {
    Slot& s = slots_[static_cast<std::size_t>(rec.slot)];
    // An idle picture restarts at 2 and a busy one gains 1. Drawn once a frame it swings between 2
    // and 1; drawn more often it climbs and is evicted later.
    s.useCount = s.useCount <= 0 ? 2 : (s.useCount == std::numeric_limits<std::int32_t>::max() ? s.useCount
                                                                                              : s.useCount + 1);
    return true;
  }
  const auto [archiveIndex, entry] = Locate(id);
  Twb_MrgFile& archive = *archives_[static_cast<std::size_t>(archiveIndex)];
  if (!archive.IsValidIndex(entry)) return false;
  // The three reads follow each other in the entry: width at offset 0, then height, then the
  // pixels from byte 8. Another read of this archive in between would upset the sequence.
  const std::int32_t width = archive.ReadI32At(entry, 0);
  const std::int32_t height = archive.ReadI32Next(entry);
  Pic_CheckSize(width, height);
  const std::int32_t size = width * height * 2;
  // A broken entry fails here, before anything is evicted for it.
  if (archive.BytesAvailable(entry, 8) < size) throw ReadError("picture entry shorter than its pixels");
  const std::int32_t offset = AllocPool(size);
  if (offset < 0) return false;
  archive.ReadNext(entry, {reinterpret_cast<std::uint8_t*>(PoolAt(offset)), static_cast<std::size_t>(size)});
  // Taken after AllocPool, because an eviction lowers slotCount_. Appending here keeps the slots
  // in the order of their pixels in the pool.
  const int slotIndex = slotCount_;
  Slot& s = slots_[static_cast<std::size_t>(slotIndex)];
  s.surface.reset();
  s.id = id;
  s.width = width;
  s.height = height;
  s.useCount = 2;
  rec.poolOffset = offset;
  rec.size = size;
  rec.slot = slotIndex;
  poolUsed_ += size;
  ++slotCount_;
  return true;
}

// The pool has no holes, so free space is one block at the end and its start is poolUsed_.
std::int32_t Twb_CachePicDB::AllocPool(std::int32_t n) {
  if (poolCapacity_ - poolUsed_ < n) MakeRoom(n);
  if (poolCapacity_ - poolUsed_ < n) return -1;
  return poolUsed_;
}

// Each pass drops the slots whose counter is at or below the threshold and slides the rest down.
// Take A (100 bytes, counter 3), B (200, counter -1) and C (50, counter 1): the first pass drops
// B, moves C from offset 300 to 100 and from slot 2 to 1, and leaves 150 bytes used. If n exceeds
// the whole capacity, the passes go on until no picture is left.
void Twb_CachePicDB::MakeRoom(std::int32_t n) {
  std::int64_t threshold = -1;
  while (poolCapacity_ - poolUsed_ < n && slotCount_ > 0) {
    int write = -1;  // position of the first dropped slot, then the next free position
    std::int32_t shift = 0, used = 0;
    std::int64_t lowestKept = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < slotCount_; ++i) {
      Slot& s = slots_[static_cast<std::size_t>(i)];
      PicRecord& rec = records_[static_cast<std::size_t>(s.id)];
      if (s.useCount <= threshold) {
        DropSurface(s);
        rec.poolOffset = kNotLoaded;
        shift += rec.size;
        if (write < 0) write = i;
        continue;
      }
      lowestKept = std::min<std::int64_t>(lowestKept, s.useCount);
      if (write >= 0) {
        // Source and destination overlap when the gap is smaller than the picture, so memcpy would
        // not do. Going through the slots in pool order keeps a move from overwriting pixels not
        // yet moved.
        if (rec.size > 0) std::memmove(PoolAt(rec.poolOffset - shift), PoolAt(rec.poolOffset), rec.size);
        rec.poolOffset -= shift;
        rec.slot = write;
        slots_[static_cast<std::size_t>(write)] = std::move(s);
        ++write;
      }
      used += rec.size;
    }
    if (write >= 0) {
      slotCount_ = write;
      poolUsed_ = used;
    }
    // Passes below the lowest counter drop nothing: go straight to the next one that does.
    threshold = write >= 0 ? threshold + 1 : std::max(threshold + 1, lowestKept);
  }
}

void Twb_CachePicDB::DropSurface(Slot& slot) {
  if (!slot.surface) return;
  slot.surface.reset();
  // Takes off what MakeSurface added, so the slot's width and height must not change while it has
  // a surface.
  videoTally_ -= slot.width * slot.height * 2;
}

void Twb_CachePicDB::ReleaseIdleSurfaces() {
  for (int i = 0; i < slotCount_; ++i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (s.surface && s.useCount <= 0) DropSurface(s);
  }
}

// Counters stop at -1: a picture loaded at 2 gets there after three calls without a draw, and is
// then among the first to be evicted.
void Twb_CachePicDB::AgeFrame() {
  for (int i = 0; i < slotCount_; ++i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (s.useCount >= 0) --s.useCount;
  }
}

// The budget triggers a clean-up but does not refuse a surface: if freeing the idle ones is not
// enough, the tally passes it.
void Twb_CachePicDB::MakeSurface(Slot& slot, std::uint16_t key) {
  const std::int32_t size = slot.width * slot.height * 2;
  if (std::int64_t{videoTally_} + size > videoBudget_) ReleaseIdleSurfaces();
  auto surface = std::make_unique<TDirectDrawSurface>(&dxDraw_);
  surface->SetSize(slot.width, slot.height);
  surface->SetTransparentColor(key);
  Surface_StorePixels(*surface, 0, 0, PoolAt(records_[static_cast<std::size_t>(slot.id)].poolOffset), slot.width,
                      slot.height, slot.width * 2, display555_);
  // Handed over and counted only once filled, so a failure above leaves the slot without a surface
  // and the tally unchanged.
  slot.surface = std::move(surface);
  videoTally_ += size;
}

// Does no checking; valid only after MakePresent has returned true for the id.
Twb_CachePicDB::Slot& Twb_CachePicDB::SlotOf(int id) {
  return slots_[static_cast<std::size_t>(records_[static_cast<std::size_t>(id)].slot)];
}

void Twb_CachePicDB::DrawPic(int id, TDirectDrawSurface& target, int x, int y, bool keyed, std::uint16_t key) {
  if (id < 0 || !MakePresent(id)) return;
  Slot& s = SlotOf(id);
  DrawSlot(s, target, x, y, Rect(0, 0, s.width, s.height), keyed, key);
}

void Twb_CachePicDB::DrawPicRect(int id, TDirectDrawSurface& target, int x, int y, const TRect& srcRect, bool keyed,
                                 std::uint16_t key) {
  if (id < 0 || !MakePresent(id)) return;
  DrawSlot(SlotOf(id), target, x, y, srcRect, keyed, key);
}

void Twb_CachePicDB::DrawSlot(Slot& s, TDirectDrawSurface& target, int x, int y, const TRect& srcRect, bool keyed,
                              std::uint16_t key) {
  // A picture without area gets no surface. For the others the first draw makes the surface with
  // its key colour, and later draws reuse it.
  if (s.width <= 0 || s.height <= 0) return;
  if (!s.surface) MakeSurface(s, key);
  target.Draw(x, y, srcRect, *s.surface, keyed);
}

void Twb_CachePicDB::DrawPicToPic(int id, Twb_PlainPic& target, int x, int y, bool keyed, std::uint16_t key) {
  if (id < 0) return;
  RequirePixels(target);
  if (!MakePresent(id)) return;
  const Slot& s = SlotOf(id);
  BlitIntoPic(id, target, x, y, Rect(0, 0, s.width, s.height), keyed ? kBlitKey : kBlitCopy, key);
}

void Twb_CachePicDB::DrawPicRectToPic(int id, Twb_PlainPic& target, int x, int y, const TRect& srcRect,
                                      bool keyed, std::uint16_t key, bool additive) {
  if (id < 0) return;
  RequirePixels(target);
  if (!MakePresent(id)) return;
  // The additive flag matters only together with keyed; without a key the rectangle is copied
  // plainly.
  BlitIntoPic(id, target, x, y, srcRect, keyed ? (additive ? kBlitAdd : kBlitKey) : kBlitCopy, key);
}

void Twb_CachePicDB::DrawPicToPicMax(int id, Twb_PlainPic& target, int x, int y, bool max) {
  if (id < 0) return;
  RequirePixels(target);
  if (!MakePresent(id)) return;
  const Slot& s = SlotOf(id);
  // Neither of these two modes reads the key, so 0 is just a filler.
  BlitIntoPic(id, target, x, y, Rect(0, 0, s.width, s.height), max ? kBlitMax : kBlitCopy, 0);
}

void Twb_CachePicDB::BlitIntoPic(int id, Twb_PlainPic& target, int x, int y, const TRect& srcRect, BlitMode mode,
                                 std::uint16_t key) {
  // Clipping is done in source coordinates, with the target's area shifted into them. A 100 x 80
  // picture drawn whole at (-10, 5) into a 50 x 40 target sees that area as (10, -5, 60, 35); the
  // visible part is (10, 0, 60, 35), and it lands at dx = 0, dy = 5.
  const Slot& s = SlotOf(id);
  // The rectangle is cut to the picture as well, so a rectangle reaching outside it reads nothing
  // beyond the pooled pixels.
  const TRect visible = Rect_Intersect(
      Rect_Intersect(srcRect, Rect(0, 0, s.width, s.height)),
      Rect(srcRect.Left - x, srcRect.Top - y, srcRect.Left - x + target.Width(), srcRect.Top - y + target.Height()));
  if (visible.IsEmpty()) return;
  const int dx = x + visible.Left - srcRect.Left, dy = y + visible.Top - srcRect.Top;
  const std::uint16_t* src = PicPixels(id);
  const int srcPitch = s.width * 2;
  switch (mode) {
    case kBlitKey: Mmx_BlitKey(src, target.Pixels(), visible, dx, dy, srcPitch, target.Pitch(), key); break;
    case kBlitAdd: Mmx_BlitAdd(src, target.Pixels(), visible, dx, dy, srcPitch, target.Pitch(), key); break;
    case kBlitMax: Mmx_BlitMax(src, target.Pixels(), visible, dx, dy, srcPitch, target.Pitch()); break;
    case kBlitCopy: CopyRows(src, srcPitch, target.Pixels(), target.Pitch(), visible, dx, dy); break;
  }
}

bool Twb_CachePicDB::IsOpaqueAt(int id, int x, int y, std::uint16_t key) const {
  if (id < 0) return false;
  const Slot* s = LoadedSlot(id);
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return false;
  return PicPixels(id)[static_cast<std::ptrdiff_t>(y) * s->width + x] != key;
}

bool Twb_CachePicDB::PicContains(int id, int x, int y) const {
  if (id < 0) return false;
  const Slot* s = LoadedSlot(id);
  return s && x >= 0 && y >= 0 && x < s->width && y < s->height;
}

TRect Twb_CachePicDB::GetPicRect(int id) {
  if (id < 0) return Rect(0, 0, 0, 0);
  // A one-pixel draw is used to load the picture. If that fails there is still no slot and the
  // result is empty; a picture already loaded is measured without raising its counter.
  if (Record(id).poolOffset == kNotLoaded) DrawPicRect(id, dxDraw_.Surface(), 0, 0, Rect(0, 0, 1, 1), true, 31);
  const Slot* s = LoadedSlot(id);
  return s ? Rect(0, 0, s->width, s->height) : Rect(0, 0, 0, 0);
}

}  // namespace qel
