#pragma once
// The map picture cache: ground tiles and up-objects from every archive of grd\ and upobj\,
// numbered with one picture index, loaded into a slot on first use, stamped with the frame in
// which each slot was last used, and freed a few frames after their last use once the memory
// budget is exceeded. All drawing goes into the frame's work picture (WorkPic).
//
// Budget and slot count follow the installed memory (Platform_InstalledMemory), read once.
// Picture kinds: 1 JPEG, 2 raw, 5 palettized, 6 run-length (plain pictures), 3 four-rectangle,
// 4 animation (frames loaded one by one). Drawing, pixel and size operations act on kinds 2, 3
// and 4; the other kinds load but draw nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/rect.h"
#include "media/jpg_to_bmp.h"

namespace qel {

class Twb_AnmPic;
class Twb_MrgFile;
class Twb_PlainPic;
class Twb_QuadBmp;

// The picture object of a slot: one of the three, or none.
struct PlusPicObject {
  Twb_PlainPic* plain = nullptr;
  Twb_QuadBmp* quad = nullptr;
  Twb_AnmPic* anm = nullptr;
};

struct PlusPicInfo {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t frameRows = 1;
  std::uint16_t frameColumns = 1;
};

class Twb_PlusCachePicDB {
 public:
  static constexpr int kMaxSlots = 2400;
  // Pictures can be loaded only below this index.
  static constexpr int kIndexLimit = 32768;

  // Opens the archives and takes budget and slot count from the installed memory. target: the
  // picture drawn into (null = WorkPic at the time of drawing).
  explicit Twb_PlusCachePicDB(Twb_PlainPic* target = nullptr);
  ~Twb_PlusCachePicDB();
  Twb_PlusCachePicDB(const Twb_PlusCachePicDB&) = delete;
  Twb_PlusCachePicDB& operator=(const Twb_PlusCachePicDB&) = delete;

  // The first archive in opening order (upobj\ before grd\, each folder in falling name order)
  // holding the name answers; -1 when none.
  int FindPicIndex(std::string_view name) const;
  // The same, loading the picture when no slot holds it.
  int FindAndLoad(std::string_view name);

  // Slot handles: the picture index in the upper 16 bits, the slot in the lower 16.
  std::uint32_t DrawPic(int index, int x, int y, const TRect& src, bool keyed);
  std::uint32_t DrawPicHighlight(int index, int x, int y, const TRect& src, bool keyed);
  std::uint32_t DrawPicDithered(int index, int x, int y, const TRect& src);
  void DrawAnmFrame(int index, int row, int column, int x, int y, const TRect& src);
  void DrawAnmFrameAt(int index, int row, int column, int x, int y);
  void DrawAnmFrameDithered(int index, int row, int column, int x, int y, const TRect& src);
  // Kind 2: the pixel (or the picture's key outside it); kind 3: the four-rectangle pixel; else 0.
  std::uint16_t GetPixel(int index, int x, int y);
  std::uint16_t GetAnmFramePixel(int index, int row, int column, int x, int y);
  // (x, y) in the rectangle and, with the pixel test, a pixel other than the key.
  bool HitTestPic(int index, int x, int y, const TRect& rect, bool pixelTest, std::uint16_t key);
  bool HitTestAnmFrame(int index, int row, int column, int x, int y, const TRect& rect, bool pixelTest, std::uint16_t key);
  // Loads the picture if needed, touches its slot and answers its object.
  PlusPicObject GetPicObject(int index);
  // Width, height and (for animations) the frame grid from the entry's header; values of 65,536
  // or more are a range error. A header that cannot be read names its archive as damaged.
  PlusPicInfo ReadPicInfo(int index);
  // Once per drawn frame: frees old slots when over budget, then advances NowFrame.
  void FrameStep();

  // Inner steps, public for the tests.
  std::uint32_t LoadPic(int index);
  std::uint32_t EnsureAnmFrame(int index, int row, int column);
  int FindFreeSlot() const;
  std::int32_t SlotSize(int slot) const;
  void MarkUsed(int slot);
  void EvictOld();
  void FlushAll();

  int ArchiveCount() const { return static_cast<int>(archives_.size()); }
  const Twb_MrgFile& Archive(int i) const { return *archives_.at(static_cast<std::size_t>(i)); }
  int TotalEntries() const { return upto_.empty() ? 0 : upto_.back(); }
  int SlotCount() const { return slotCount_; }
  std::uint32_t NowFrame() const { return nowFrame_; }
  std::int64_t MemoryTally() const { return tally_; }
  // The slot holding a picture index, 0 for none.
  int SlotOf(int index) const;
  std::uint32_t SlotUsedFrame(int slot) const { return SlotAt(slot).usedFrame; }
  std::uint16_t SlotUseCount(int slot) const { return SlotAt(slot).useCount; }
  int SlotIndex(int slot) const { return SlotAt(slot).index; }
  bool SlotHasPicture(int slot) const;

  // The memory budget in bytes (set from the installed memory; tests may lower it).
  std::int64_t Budget = 0;

 private:
  struct Slot {
    std::unique_ptr<Twb_PlainPic> plain;
    std::unique_ptr<Twb_QuadBmp> quad;
    std::unique_ptr<Twb_AnmPic> anm;
    std::uint32_t usedFrame = 0;
    std::uint16_t useCount = 0;
    std::uint16_t index = 0;
    std::uint8_t kind = 0;
  };

  const Slot& SlotAt(int slot) const { return slots_.at(static_cast<std::size_t>(slot)); }
  // Archive and entry of a picture index; throws RangeError at or beyond the entry count.
  std::pair<Twb_MrgFile*, int> Locate(int index) const;
  // The slot holding the index, after a load when none does.
  int Present(int index);
  // Frees a slot's picture and forgets it in the index table.
  void FreePicture(int slot);
  void Touch(int slot);
  // The frame after EnsureAnmFrame; null when the slot is no animation or the frame is missing.
  Twb_QuadBmp* EnsuredFrame(int index, int row, int column);
  // Reads the entry into the slot's new object; answers its bytes.
  std::int32_t LoadObject(Slot& slot, Twb_MrgFile& archive, int entry);
  Twb_PlainPic& Target() const;
  static std::uint32_t Handle(int index, int slot) {
    return static_cast<std::uint32_t>(index) << 16 | static_cast<std::uint32_t>(slot);
  }

  Twb_PlainPic* target_;
  std::vector<std::unique_ptr<Twb_MrgFile>> archives_;
  std::vector<int> upto_;
  std::vector<std::uint16_t> indexTable_;
  std::vector<Slot> slots_;  // 0 unused
  int slotCount_ = 0;
  int nextHint_ = 1;
  std::uint32_t nowFrame_ = 1;
  std::int64_t tally_ = 0;
  TIJL_Coder coder_;
};

// The one instance, made when the program starts; null until then.
extern Twb_PlusCachePicDB* g_PlusCachePicDB;

}  // namespace qel
