#pragma once
// The window picture cache: every picture archive of the client's "pic\" folder (less those of
// the item icons, faces and mini-games) seen as one numbered collection. A picture's pixels are
// read on first use into one pre-allocated pool (a bump of PoolUsed), it gets a surface on its
// first draw to a surface, and use counters that age every frame decide what goes when the pool
// runs short (eviction compacts the pool) or the video budget is passed (idle surfaces go).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/rect.h"
#include "common/settings.h"
#include "common/zeroed_buffer.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"

namespace qel {

// The picture-pool setting P (the pool holds 2 x P bytes) for a display class 0, 1 or 2.
std::int32_t CachePic_PoolSetting(int displayClass);

class Twb_CachePicDB {
 public:
  static constexpr int kMaxPics = 3400;
  static constexpr std::int32_t kNotLoaded = -1;

  struct PicRecord {
    std::int32_t poolOffset = kNotLoaded;  // byte offset of the pixels in the pool
    std::int32_t size = 0;                 // bytes
    std::int32_t slot = 0;
  };
  struct Slot {
    std::unique_ptr<TDirectDrawSurface> surface;
    std::int32_t id = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t useCount = 0;
  };

  // Opens the archives of a folder (a game path ending with a backslash) and allocates the pool
  // of 2 x poolSetting + 8 bytes. Surfaces belong to the display control, whose back surface
  // receives the probe draw of GetPicRect. display555: surfaces hold 5-5-5 pixels.
  Twb_CachePicDB(std::string_view folder, TCustomDXDraw& dxDraw, bool display555,
                 std::int32_t poolSetting = CachePic_PoolSetting(GetSettings().displayClass));
  ~Twb_CachePicDB();
  Twb_CachePicDB(const Twb_CachePicDB&) = delete;
  Twb_CachePicDB& operator=(const Twb_CachePicDB&) = delete;

  // The id of a picture name (any case), -1 when no archive holds it or the display is not ready.
  int FindPicId(std::string_view name) const;
  // True when an archive holds a picture of the name (any case), whether or not it can be drawn now.
  bool Holds(std::string_view name) const;
  void DrawPic(int id, TDirectDrawSurface& target, int x, int y, bool keyed, std::uint16_t key);
  void DrawPicRect(int id, TDirectDrawSurface& target, int x, int y, const TRect& srcRect, bool keyed,
                   std::uint16_t key);
  void DrawPicToPic(int id, Twb_PlainPic& target, int x, int y, bool keyed, std::uint16_t key);
  void DrawPicRectToPic(int id, Twb_PlainPic& target, int x, int y, const TRect& srcRect, bool keyed,
                        std::uint16_t key, bool additive);
  void DrawPicToPicMax(int id, Twb_PlainPic& target, int x, int y, bool max);
  // Inside the picture and not the key colour; false outside or when the picture is not loaded.
  bool IsOpaqueAt(int id, int x, int y, std::uint16_t key) const;
  // Inside the picture; false when it is not loaded.
  bool PicContains(int id, int x, int y) const;
  // Every id below 0 names no picture of the archives: drawing it draws nothing.
  // (0, 0, width, height); loads the picture (with a surface) when needed; empty for an id below 0.
  TRect GetPicRect(int id);
  // The last archive whose path contains the text (ASCII case ignored), or null.
  Twb_MrgFile* FindArchive(std::string_view part) const;
  // Once per drawn frame, after the windows are drawn: every use counter at 0 or above drops by
  // one. Without it nothing ages, so neither eviction nor the surface release finds idle pictures.
  void AgeFrame();

  void SetVideoBudget(std::int32_t bytes) { videoBudget_ = bytes; }
  std::int32_t VideoBudget() const { return videoBudget_; }
  std::int32_t VideoTally() const { return videoTally_; }
  std::int32_t PoolUsed() const { return poolUsed_; }
  std::int32_t PoolCapacity() const { return poolCapacity_; }
  int SlotCount() const { return slotCount_; }
  int ArchiveCount() const { return static_cast<int>(archives_.size()); }
  // Entries of archives 0..i.
  std::int32_t Upto(int i) const;
  const PicRecord& Record(int id) const;
  const Slot& SlotAt(int slot) const;
  // The pooled pixels of a loaded picture (null when not loaded).
  const std::uint16_t* PicPixels(int id) const;

  // Makes room and reserves n bytes at the end of the used pool: the byte offset, or -1 for no
  // room. The caller advances PoolUsed.
  std::int32_t AllocPool(std::int32_t n);
  // Evicts with a rising threshold and compacts until n bytes are free.
  void MakeRoom(std::int32_t n);
  // Frees the surfaces of slots whose counter is 0 or below.
  void ReleaseIdleSurfaces();

 private:
  // False while a full-screen display is inactive or cannot draw.
  bool DisplayReady() const;
  // Loads the picture when needed and touches its slot; false when it cannot be loaded.
  bool MakePresent(int id);
  std::uint16_t* PoolAt(std::int32_t offset);
  const std::uint16_t* PoolAt(std::int32_t offset) const;
  void DropSurface(Slot& slot);
  void MakeSurface(Slot& slot, std::uint16_t key);
  // The archive and entry of an id.
  std::pair<int, int> Locate(int id) const;
  const Slot* LoadedSlot(int id) const;
  // The slot of a loaded picture.
  Slot& SlotOf(int id);
  void DrawSlot(Slot& slot, TDirectDrawSurface& target, int x, int y, const TRect& srcRect, bool keyed, std::uint16_t key);
  enum BlitMode { kBlitCopy, kBlitKey, kBlitAdd, kBlitMax };
  // Draws the source rectangle of a loaded picture placed at (x, y), clipped to the picture and
  // the target.
  void BlitIntoPic(int id, Twb_PlainPic& target, int x, int y, const TRect& srcRect, BlitMode mode,
                   std::uint16_t key);

  std::vector<std::unique_ptr<Twb_MrgFile>> archives_;
  std::vector<std::int32_t> upto_;
  TCustomDXDraw& dxDraw_;
  bool display555_;
  std::array<PicRecord, kMaxPics> records_{};
  std::vector<Slot> slots_;
  int slotCount_ = 0;
  ZeroedBuffer<std::uint16_t> pool_;  // 2 x P + 8 bytes, touched as pictures fill it
  std::int32_t poolCapacity_ = 0;    // 2 x P bytes
  std::int32_t poolUsed_ = 0;
  std::int32_t videoTally_ = 0;
  std::int32_t videoBudget_ = 0;
};

// The cache of this run: null outside an initialisation of the display's surfaces.
Twb_CachePicDB* CachePicDB();
void CachePic_Install(std::unique_ptr<Twb_CachePicDB> cache);

}  // namespace qel
