/*
 * Keeps map pictures from the archives of two folders in a fixed set of numbered slots, loads them
 * on first use and draws them onto a target picture. Locate turns a global picture index into an
 * archive and an entry, while indexTable_ gives the slot holding it, 0 meaning none. Drawing and
 * pixel calls get their slot through Present or EnsureAnmFrame, which call LoadPic on a miss. The
 * frame number stamped on a slot decides when it may be reused, and tally_ sums picture bytes
 * against Budget. FrameStep has to be called as frames pass, since all ages are counted from
 * nowFrame_.
 */
#include "media/plus_cache_pic_db.h"

#include <algorithm>
#include <stdexcept>

#include "common/big5_text.h"
#include "common/checked.h"
#include "common/errors.h"
#include "common/trace.h"
#include "media/anm_pic.h"
#include "media/damaged_files.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/quad_bmp.h"
#include "platform/memory_info.h"
#include "platform/paths.h"

namespace qel {

Twb_PlusCachePicDB* g_PlusCachePicDB = nullptr;

namespace {

struct MemoryStep {
  std::uint64_t installed;
  std::int64_t budget;
  int slots;
};

// Ordered from most memory to least, because the constructor takes the first row that fits. An
// installed value of 268435456 misses the first row and takes the second: a budget of 117440512
// and 2100 slots. The 0 in the last row matches whatever is left.
constexpr MemoryStep kMemorySteps[] = {
    {420478976ull, 134217728, 2400},
    {210763776ull, 117440512, 2100},
    {105906176ull, 100663296, 1800},
    {55574528ull, 83886080, 1500},
    {0, 67108864, 1200},
};

// Frames a slot must be unused before a load takes it, and before eviction frees it.
constexpr std::uint32_t kReuseAge = 3;
// A slot last used in frame 10 can be evicted from frame 16 on, as 16 - 10 is the first age above
// 5.
constexpr std::uint32_t kEvictAge = 5;
// Full blue in 5-6-5: Pic_FromBGR(255, 0, 0) gives 31.
constexpr std::uint16_t kMapKey = 31;

}  // namespace

Twb_PlusCachePicDB::Twb_PlusCachePicDB(Twb_PlainPic* target) : target_(target) {
  // Every archive of both folders, sorted by path; opened from the last to the first.
  std::vector<std::string> paths;
  for (const char* folder : {"grd\\", "upobj\\"})
    for (const std::string& name : Dir_List(folder, "*.mrg")) paths.push_back(folder + name);
  // Comparing in upper case makes the order independent of how the names are written, and puts
  // equal paths side by side, which std::unique below needs.
  std::sort(paths.begin(), paths.end(),
            [](const std::string& a, const std::string& b) { return Big5_UpperAscii(a) < Big5_UpperAscii(b); });
  paths.erase(std::unique(paths.begin(), paths.end(),
                          [](const std::string& a, const std::string& b) { return Big5_UpperAscii(a) == Big5_UpperAscii(b); }),
              paths.end());
  int total = 0;
  // This order fixes both the numbering of the pictures and which archive wins when a name occurs
  // twice: the one whose path sorts last is searched first. A new archive shifts the indexes of
  // all archives whose paths sort before it.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    archives_.push_back(std::make_unique<Twb_MrgFile>(*it));
    total = checked_add(total, std::max(0, archives_.back()->EntryCount()));
    // Running totals: archives of 10, 5 and 7 entries give 10, 15 and 22, so the second one holds
    // the indexes 10 to 14.
    upto_.push_back(total);
  }
  // Filled with 0, which stands for not loaded. Indexes from kIndexLimit on get no place in the
  // table, and LoadPic refuses them.
  indexTable_.assign(static_cast<std::size_t>(std::min(total, kIndexLimit)), 0);

  const std::uint64_t installed = Platform_InstalledMemory();
  for (const MemoryStep& step : kMemorySteps) {
    if (installed >= step.installed) {
      Budget = step.budget;
      slotCount_ = step.slots;
      break;
    }
  }
  // One more than the slot count, because slot 0 is never handed out; its number means that there
  // is no slot.
  slots_.resize(static_cast<std::size_t>(slotCount_) + 1);
}

Twb_PlusCachePicDB::~Twb_PlusCachePicDB() = default;

int Twb_PlusCachePicDB::FindPicIndex(std::string_view name) const {
  for (std::size_t i = 0; i < archives_.size(); ++i) {
    const int entry = archives_[i]->FindEntry(name);
    // The entry number counts within its archive, so the total of the archives before it is added.
    // Locate undoes this.
    if (entry >= 0) return entry + (i == 0 ? 0 : upto_[i - 1]);
  }
  return -1;
}

int Twb_PlusCachePicDB::FindAndLoad(std::string_view name) {
  const int index = FindPicIndex(name);
  // A picture already in a slot is left alone, without renewing its frame stamp. An unknown name
  // loads nothing and gives -1.
  if (index >= 0 && SlotOf(index) == 0) LoadPic(index);
  return index;
}

std::pair<Twb_MrgFile*, int> Twb_PlusCachePicDB::Locate(int index) const {
  if (index < 0 || index >= TotalEntries()) throw RangeError("picture index " + std::to_string(index) + " out of range");
  // Finds the first total greater than the index. With totals 10, 15 and 22, index 12 falls to the
  // second archive as entry 2, and index 10 to the same one as entry 0. An archive without entries
  // repeats the total before it and is passed over.
  const auto it = std::upper_bound(upto_.begin(), upto_.end(), index);
  const std::size_t i = static_cast<std::size_t>(it - upto_.begin());
  return {archives_[i].get(), index - (i == 0 ? 0 : upto_[i - 1])};
}

int Twb_PlusCachePicDB::SlotOf(int index) const {
  if (index < 0 || index >= static_cast<int>(indexTable_.size())) return 0;
  return indexTable_[static_cast<std::size_t>(index)];
}

bool Twb_PlusCachePicDB::SlotHasPicture(int slot) const {
  const Slot& s = SlotAt(slot);
  return s.plain || s.quad || s.anm;
}

int Twb_PlusCachePicDB::FindFreeSlot() const {
  // Wraps from the last slot to 1, leaving out 0.
  auto step = [this](int s) { return s >= slotCount_ ? 1 : s + 1; };
  int s = nextHint_;
  for (int n = 0; n < slotCount_; ++n, s = step(s)) {
    const Slot& slot = slots_[static_cast<std::size_t>(s)];
    // Slots never used, or unused for more than kReuseAge frames, are preferred. The slot may
    // still hold a picture, which LoadPic frees.
    if (slot.usedFrame == 0 || nowFrame_ - slot.usedFrame > kReuseAge) return s;
  }
  // With no slot that old, settle for one not used in this frame or the one before. If even that
  // fails, 0 tells LoadPic to flush.
  s = nextHint_;
  for (int n = 0; n < slotCount_; ++n, s = step(s)) {
    const Slot& slot = slots_[static_cast<std::size_t>(s)];
    if (slot.usedFrame != nowFrame_ && slot.usedFrame != nowFrame_ - 1) return s;
  }
  return 0;
}

std::int32_t Twb_PlusCachePicDB::SlotSize(int slot) const {
  const Slot& s = SlotAt(slot);
  // Plain pictures count whatever kind they were loaded from (JPEG, raw, palettized, run-length),
  // exactly as they were added at load.
  if (s.plain) return s.plain->GetByteSize();
  if (s.quad) return s.quad->GetByteSize();
  if (s.anm) return s.anm->GetByteSize();
  return 0;
}

void Twb_PlusCachePicDB::FreePicture(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (!(s.plain || s.quad || s.anm)) return;
  // The size must be taken off before the resets, since SlotSize gives 0 once the pointers are
  // gone.
  tally_ -= SlotSize(slot);
  s.plain.reset();
  s.quad.reset();
  s.anm.reset();
  // Only when the table still names this slot for the picture.
  if (s.index < indexTable_.size() && indexTable_[s.index] == slot) indexTable_[s.index] = 0;
}

std::int32_t Twb_PlusCachePicDB::LoadObject(Slot& slot, Twb_MrgFile& archive, int entry) {
  switch (slot.kind) {
    case kMrgJpeg: {
      slot.plain = std::make_unique<Twb_PlainPic>();
      // The picture object exists before decoding starts, so an entry that does not open or decode
      // still leaves a plain picture in the slot.
      if (coder_.OpenEntry(entry, archive)) {
        slot.plain->SetSize(coder_.Width(), coder_.Height());
        const std::int32_t stride = TIJL_Coder::RowStride(coder_.Width());
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(coder_.Height()));
        // The decoder's rows are padded to its own stride, so the conversion is told that stride
        // instead of assuming 3 x width.
        if (coder_.DecodeRect(rows, Rect(0, 0, coder_.Width(), coder_.Height()))) slot.plain->LoadBGR24Stride(rows, stride);
      }
      break;
    }
    case kMrgRaw:
      slot.plain = std::make_unique<Twb_PlainPic>();
      slot.plain->LoadRaw(archive, entry);
      break;
    case kMrgPalettized:
      slot.plain = std::make_unique<Twb_PlainPic>();
      slot.plain->LoadPalettized(archive, entry);
      break;
    case kMrgRunLength:
      slot.plain = std::make_unique<Twb_PlainPic>();
      slot.plain->LoadRunLength(archive, entry);
      break;
    case kMrgFourRect:
      slot.quad = std::make_unique<Twb_QuadBmp>();
      slot.quad->SetId(slot.index);
      slot.quad->LoadFromMrg(archive, entry);
      // Four-rectangle pictures and animations return here because the key colour set at the end
      // belongs to plain pictures only.
      return slot.quad->GetByteSize();
    case kMrgAnimation:
      slot.anm = std::make_unique<Twb_AnmPic>();
      slot.anm->SetId(slot.index);
      slot.anm->LoadFromMrg(archive, entry);
      return slot.anm->GetByteSize();
    default:
      return 0;
  }
  slot.plain->SetId(slot.index);
  slot.plain->SetKeyColour(kMapKey);
  slot.plain->SetUseKey(true);
  return slot.plain->GetByteSize();
}

std::uint32_t Twb_PlusCachePicDB::LoadPic(int index) {
  auto [archive, entry] = Locate(index);
  if (index >= kIndexLimit) throw RangeError("picture index " + std::to_string(index) + " beyond the cache's table");
  // Read before a slot is chosen, so an error here leaves the cache as it was.
  const std::uint8_t kind = archive->GetEntryKind(entry);
  int s = FindFreeSlot();
  if (s == 0) {
    // Every slot was used in this frame or the last. Flushing destroys all cached pictures,
    // including those used in this frame, so pointers from GetPicObject or EnsuredFrame must not
    // be kept across a load.
    FlushAll();
    s = FindFreeSlot();
  }
  if (s == 0) throw RangeError("map picture cache without slots");
  // Must come before slot.index is overwritten: FreePicture uses the old index to clear the table
  // entry of the picture that leaves.
  FreePicture(s);
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  slot.usedFrame = nowFrame_;
  slot.useCount = 0;
  slot.index = static_cast<std::uint16_t>(index);
  slot.kind = kind;
  indexTable_[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(s);
  // The next search starts behind this slot, so loads go round the slots in turn.
  nextHint_ = s + 1 > slotCount_ ? 1 : s + 1;
  // A broken entry leaves an empty picture in the slot: it draws nothing and is not read again
  // until the slot is reused.
  try {
    const std::int32_t bytes = LoadObject(slot, *archive, entry);
    if (bytes > 0) tally_ += bytes;
  } catch (const std::exception& e) {
    Trace_Log(std::string("map picture ") + std::to_string(index) + " not loaded: " + e.what());
    DamagedFile_Report(archive->Path());
  }
  return Handle(index, s);
}

int Twb_PlusCachePicDB::Present(int index) {
  const int s = SlotOf(index);
  if (s != 0) return s;
  // The low 16 bits of a handle are the slot number.
  return static_cast<int>(LoadPic(index) & 0xFFFF);
}

void Twb_PlusCachePicDB::MarkUsed(int slot) {
  Slot& s = slots_.at(static_cast<std::size_t>(slot));
  // The first use in a frame restarts the count at 1. A slot loaded in this same frame carries a
  // count of 0 and reaches 1 through the branch below, so both ways agree.
  if (s.usedFrame < nowFrame_) {
    s.usedFrame = nowFrame_;
    s.useCount = 1;
  } else if (s.usedFrame == nowFrame_ && s.useCount != 0xFFFF) {
    ++s.useCount;
  } else {
    throw std::runtime_error("UsedFrame > NowFrame " + std::to_string(slot));
  }
}

void Twb_PlusCachePicDB::Touch(int slot) {
  Slot& s = slots_.at(static_cast<std::size_t>(slot));
  // Unlike MarkUsed, the first touch in a frame sets the count to 0, and a full count simply stays
  // at 0xFFFF.
  if (s.usedFrame < nowFrame_) {
    s.usedFrame = nowFrame_;
    s.useCount = 0;
  } else if (s.useCount != 0xFFFF) {
    ++s.useCount;
  }
}

Twb_PlainPic& Twb_PlusCachePicDB::Target() const {
  // WorkPic is looked up on each call, so a cache built without a target follows the work picture
  // even if that is created later.
  Twb_PlainPic* t = target_ ? target_ : WorkPic;
  if (!t) throw std::runtime_error("memory not load");
  return *t;
}

std::uint32_t Twb_PlusCachePicDB::DrawPic(int index, int x, int y, const TRect& src, bool keyed) {
  const int s = Present(index);
  MarkUsed(s);
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  // Only raw and four-rectangle pictures are drawn here; for other kinds the slot is just marked
  // as used. The keyed flag reaches raw pictures alone.
  if (slot.kind == kMrgRaw && slot.plain) Target().DrawPicRect(x, y, keyed, src, *slot.plain);
  else if (slot.kind == kMrgFourRect && slot.quad) slot.quad->DrawRectToPic(Target(), x, y, src);
  return Handle(index, s);
}

std::uint32_t Twb_PlusCachePicDB::DrawPicHighlight(int index, int x, int y, const TRect& src, bool keyed) {
  const int s = Present(index);
  MarkUsed(s);
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  if (slot.kind == kMrgRaw && slot.plain) Target().DrawPicRectAdd(x, y, keyed, src, *slot.plain);
  else if (slot.kind == kMrgFourRect && slot.quad) slot.quad->DrawRectTintToPic(Target(), x, y, src);
  return Handle(index, s);
}

std::uint32_t Twb_PlusCachePicDB::DrawPicDithered(int index, int x, int y, const TRect& src) {
  const int s = Present(index);
  MarkUsed(s);
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  if (slot.kind == kMrgRaw && slot.plain) Target().DrawPicRectChecker(x, y, kMapKey, src, *slot.plain);
  else if (slot.kind == kMrgFourRect && slot.quad) slot.quad->DrawRectCheckerToPic(Target(), x, y, src);
  return Handle(index, s);
}

std::uint32_t Twb_PlusCachePicDB::EnsureAnmFrame(int index, int row, int column) {
  int s = SlotOf(index);
  // The slot must still carry this very index, since the table alone does not prove whose picture
  // is in it. Otherwise the picture is loaded anew.
  if (s != 0 && slots_[static_cast<std::size_t>(s)].usedFrame != 0 && slots_[static_cast<std::size_t>(s)].index == index)
    Touch(s);
  else
    s = static_cast<int>(LoadPic(index) & 0xFFFF);
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  // Frames are loaded one by one when first asked for, not with the animation itself.
  if (slot.anm && !slot.anm->GetFrame(row, column)) {
    auto [archive, entry] = Locate(index);
    try {
      // The frame's bytes join the tally now, because LoadPic could count only what the animation
      // held at that time.
      if (slot.anm->LoadFrame(*archive, entry, row, column)) tally_ += slot.anm->GetFrameByteSize(row, column);
    } catch (const std::exception& e) {
      Trace_Log(std::string("map animation frame not loaded: ") + e.what());
      DamagedFile_Report(archive->Path());
    }
  }
  return Handle(index, s);
}

Twb_QuadBmp* Twb_PlusCachePicDB::EnsuredFrame(int index, int row, int column) {
  const int s = static_cast<int>(EnsureAnmFrame(index, row, column) & 0xFFFF);
  // The slot keeps ownership of the frame, so the pointer is good only until the slot is freed or
  // flushed. Null means there is nothing to draw.
  const auto& anm = slots_[static_cast<std::size_t>(s)].anm;
  return anm ? anm->GetFrame(row, column) : nullptr;
}

void Twb_PlusCachePicDB::DrawAnmFrame(int index, int row, int column, int x, int y, const TRect& src) {
  if (Twb_QuadBmp* f = EnsuredFrame(index, row, column)) f->DrawRectToPic(Target(), x, y, src);
}

void Twb_PlusCachePicDB::DrawAnmFrameAt(int index, int row, int column, int x, int y) {
  if (Twb_QuadBmp* f = EnsuredFrame(index, row, column)) f->DrawToPic(Target(), x, y);
}

void Twb_PlusCachePicDB::DrawAnmFrameDithered(int index, int row, int column, int x, int y, const TRect& src) {
  if (Twb_QuadBmp* f = EnsuredFrame(index, row, column)) f->DrawRectCheckerToPic(Target(), x, y, src);
}

std::uint16_t Twb_PlusCachePicDB::GetPixel(int index, int x, int y) {
  // Loads the picture if needed but does not mark the slot as used, so reading pixels does not
  // keep a picture in the cache.
  const Slot& slot = slots_[static_cast<std::size_t>(Present(index))];
  if (slot.kind == kMrgRaw && slot.plain) return slot.plain->GetPixel(x, y);
  if (slot.kind == kMrgFourRect && slot.quad) return slot.quad->GetPixel(x, y);
  return 0;
}

std::uint16_t Twb_PlusCachePicDB::GetAnmFramePixel(int index, int row, int column, int x, int y) {
  const int s = static_cast<int>(EnsureAnmFrame(index, row, column) & 0xFFFF);
  const Slot& slot = slots_[static_cast<std::size_t>(s)];
  return slot.anm ? slot.anm->GetPixel(x, y, row, column) : 0;
}

bool Twb_PlusCachePicDB::HitTestPic(int index, int x, int y, const TRect& rect, bool pixelTest, std::uint16_t key) {
  // The cheap test comes first, so a point outside never causes a load. The same x and y then
  // address the pixel, so the rectangle is in picture coordinates.
  if (!rect.Contains(x, y)) return false;
  return !pixelTest || GetPixel(index, x, y) != key;
}

bool Twb_PlusCachePicDB::HitTestAnmFrame(int index, int row, int column, int x, int y, const TRect& rect, bool pixelTest,
                                         std::uint16_t key) {
  if (!rect.Contains(x, y)) return false;
  return !pixelTest || GetAnmFramePixel(index, row, column, x, y) != key;
}

PlusPicObject Twb_PlusCachePicDB::GetPicObject(int index) {
  int s = SlotOf(index);
  // Handing out another picture's objects would go unnoticed by the caller, so a slot that names a
  // different index throws.
  if (s != 0 && slots_[static_cast<std::size_t>(s)].index != index)
    throw std::runtime_error("get picture error " + std::to_string(index));
  if (s == 0) s = static_cast<int>(LoadPic(index) & 0xFFFF);
  // Renews the frame stamp, which keeps the slot from ordinary reuse in this frame and the next
  // while the caller works with the pointers.
  Touch(s);
  const Slot& slot = slots_[static_cast<std::size_t>(s)];
  return {slot.plain.get(), slot.quad.get(), slot.anm.get()};
}

PlusPicInfo Twb_PlusCachePicDB::ReadPicInfo(int index) {
  // Stands outside the try block, so a bad index is not reported as a damaged archive.
  auto [archive, entry] = Locate(index);
  // A header that cannot be read names its own archive before the error goes on.
  try {
    PlusPicInfo info;
    // Sizes are stored as 32-bit values but kept in 16 bits, so each passes a checked conversion.
    auto side = [](std::int64_t v) { return checked_cast<std::uint16_t>(v); };
    switch (archive->GetEntryKind(entry)) {
      case kMrgJpeg:
        if (coder_.OpenEntry(entry, *archive)) info.width = side(coder_.Width()), info.height = side(coder_.Height());
        break;
      case kMrgRaw:
      case kMrgPalettized:
      case kMrgRunLength:
        info.width = side(archive->ReadI32At(entry, 0));
        info.height = side(archive->ReadI32Next(entry));
        break;
      case kMrgFourRect:
        // The first two values are read only to move the position on; width and height are the
        // third and fourth.
        archive->ReadI32At(entry, 0);
        archive->ReadI32Next(entry);
        info.width = side(archive->ReadI32Next(entry));
        info.height = side(archive->ReadI32Next(entry));
        break;
      case kMrgAnimation:
        info.width = side(archive->ReadI32At(entry, 0));
        info.height = side(archive->ReadI32Next(entry));
        info.frameRows = side(archive->ReadI32Next(entry));
        info.frameColumns = side(archive->ReadI32Next(entry));
        break;
      default:
        break;
    }
    return info;
  } catch (const std::exception&) {
    DamagedFile_Report(archive->Path());
    throw;
  }
}

void Twb_PlusCachePicDB::FrameStep() {
  // Runs before the frame number moves on, so ages are measured against the frame just finished.
  // Under the budget nothing is evicted, however old.
  if (tally_ > Budget) EvictOld();
  ++nowFrame_;
}

void Twb_PlusCachePicDB::EvictOld() {
  for (int s = 1; s <= slotCount_; ++s) {
    Slot& slot = slots_[static_cast<std::size_t>(s)];
    // Eviction goes by age alone and does not stop once the tally is back under the budget. If all
    // pictures are recent, nothing is freed and the tally stays above it.
    if (nowFrame_ - slot.usedFrame <= kEvictAge || !SlotHasPicture(s)) continue;
    FreePicture(s);
    // A stamp of 0 marks the slot as free, so FindFreeSlot can take it at once.
    slot.usedFrame = 0;
    slot.useCount = 0;
    slot.index = 0;
    slot.kind = 0;
  }
}

void Twb_PlusCachePicDB::FlushAll() {
  // Assigning an empty slot destroys its pictures without FreePicture, so the table and the tally
  // have to be reset as a whole below.
  for (int s = 1; s <= slotCount_; ++s) slots_[static_cast<std::size_t>(s)] = Slot{};
  std::fill(indexTable_.begin(), indexTable_.end(), 0);
  nextHint_ = 1;
  tally_ = 0;
}

}  // namespace qel
