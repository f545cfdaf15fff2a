#pragma once
// The up-object catalogue: for up to 3,600 objects the picture file, the draw pass, the kind and
// the frame count (from the highest upobj\upobj<N>.dat), one collision cut per object (from the
// ground and object collision files of upobj\), and the two collision atlases of the ground,
// which the ground collision files carry. Objects are prepared lazily against the map picture
// cache: its index for the picture and the picture's size.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_io.h"
#include "common/rect.h"
#include "render/grd_image_cache.h"

namespace qel {

class CGrdSpell;
class CHpImage16;
class Twb_PlusCachePicDB;

// Object positions and cut offsets are held within a billion pixels of the origin (far off any
// map): the drawing adds sizes, offsets and the view's origin to them, and those sums must not
// overflow whatever a broken or hostile map or cut file says.
inline constexpr std::int32_t kUpObjFar = 1 << 30;
inline std::int32_t UpObj_Hold(std::int32_t v) { return v < -kUpObjFar ? -kUpObjFar : v > kUpObjFar ? kUpObjFar : v; }

struct UpObjPart {
  std::uint8_t Used = 0;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// The depth parts and the 40 x 40-cell collision pattern of one object (1,855 bytes on file).
struct UpObjCut {
  static constexpr int kParts = 15;
  static constexpr int kPatternSide = 40;
  static constexpr std::size_t kFileSize = 1855;

  std::array<UpObjPart, kParts> Parts{};
  std::array<std::uint8_t, kPatternSide * kPatternSide> Pattern{};

  bool AnyPartUsed() const;
  static UpObjCut Read(ByteReader& r);
  void Write(ByteWriter& w) const;
};

enum TUpObjKind : std::uint8_t { UPOBJ_SINGLE = 0, UPOBJ_ANM = 1, UPOBJ_MULTI = 2 };

struct UpObjRecord {
  std::string Name;     // first word, at most 30 bytes (stored, read nowhere)
  std::string PicName;  // picture file name with its four-character extension, at most 30 bytes
  std::uint8_t Pass = 0;
  std::uint8_t Kind = UPOBJ_SINGLE;
  std::uint8_t Frames = 0;
};

// The second point of a draw: set to whether (X, Y) lies on the drawn picture.
struct UpObjHit {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::uint8_t Result = 0;
};

enum class UpObjDraw : std::uint8_t { Plain, Additive, Dithered, None };

class CUpObjFile {
 public:
  static constexpr int MAX_UPOBJ_IMAGE = 3600;
  static constexpr std::uint16_t kNoPicture = 0xFFFF;
  static constexpr std::size_t kColHeaderSize = 435;
  static constexpr std::size_t kColVersionOffset = 31;
  static constexpr std::size_t kKeptImageBytes = std::size_t{16} << 20;
  static constexpr int kHighestCatalogue = 100;
  static constexpr int kGroundColFiles = 100;
  static constexpr int kObjectColFiles = 50;

  // An empty catalogue over the map picture cache (null: nothing can be prepared) and the ground
  // whose atlases the ground collision files fill (null: the atlases are read and dropped).
  CUpObjFile(Twb_PlusCachePicDB* cache, CGrdSpell* ground);

  // Reads the highest catalogue file, the ground collision files from grdupobj0.col up to the
  // first missing one, and every existing object collision file upobj0.col .. upobj49.col.
  void LoadAll();

  // True when the check byte matched. Reading stops at a bad number or a short file; the records
  // read before stay.
  bool LoadInfo(std::string_view path);
  void LoadCollideCut(std::string_view path);
  void LoadObjectCuts(std::string_view path);
  void AssignCut(std::string_view name, const UpObjCut& cut);

  // The lowest index with that picture file name; 0 (traced) when there is none.
  int FindId(std::string_view name) const;
  // The map picture cache's index of a picture file name (its four-character extension dropped);
  // kNoPicture when the cache does not hold it.
  std::uint16_t FindPicIndex(std::string_view name) const;
  void PrepareObject(int n);

  int Count() const { return static_cast<int>(records_.size()); }
  // Checked record access (RangeError outside 0..count - 1 or the 3,600 slots for the others).
  const UpObjRecord& Record(int index) const;
  const UpObjCut& Cut(int index) const;
  std::uint16_t PicIndex(int index) const;
  bool IsPrepared(int index) const;

  // Loads the whole images of the objects whose picture file names are in the list and frees the
  // others; an object without a cut gets one from its image (one frame for kinds 1 and 2).
  void SyncImages(const std::vector<std::string>& names);
  const CHpImage16* Image(int index) const;
  // Sizes of a picture loaded by name from the upobj\ archives, its index found (and an unknown
  // name traced) by FindId: -1 for an empty catalogue; the height is one frame's when the object
  // has frames.
  int WidthByName(std::string_view name) const;
  int HeightByName(std::string_view name) const;
  TRect SizeRectByName(std::string_view name) const;
  int FramesByName(std::string_view name) const;

  // The drawing family. Each draws a picture (a catalogue object through its prepared picture
  // index, or a map-picture index) with its top-left at (x, y) of the work picture, cut to the clip
  // rectangle of the picture, and answers whether the mouse lies on an opaque pixel (picture
  // coordinates: mouse - target + clip origin); with a second point it also stores that point's
  // answer. An absent picture (0xFFFF) draws nothing and answers false.
  bool DrawPictureAs(UpObjDraw mode, int pic, int x, int y, const TRect& clip, int mouseX, int mouseY,
                     std::uint16_t key, UpObjHit* second = nullptr);
  bool DrawPictureFrameAs(UpObjDraw mode, int pic, int column, int row, int x, int y, const TRect& clip, int mouseX,
                          int mouseY, std::uint16_t key, UpObjHit* second = nullptr);
  bool DrawObject(int index, int x, int y, const TRect& clip, int mx, int my, std::uint16_t key, UpObjHit* second = nullptr) {
    return DrawPictureAs(UpObjDraw::Plain, PicIndex(index), x, y, clip, mx, my, key, second);
  }
  bool DrawObjectAdditive(int index, int x, int y, const TRect& clip, int mx, int my, std::uint16_t key,
                          UpObjHit* second = nullptr) {
    return DrawPictureAs(UpObjDraw::Additive, PicIndex(index), x, y, clip, mx, my, key, second);
  }
  bool DrawObjectDithered(int index, int x, int y, const TRect& clip, int mx, int my, std::uint16_t key,
                          UpObjHit* second = nullptr) {
    return DrawPictureAs(UpObjDraw::Dithered, PicIndex(index), x, y, clip, mx, my, key, second);
  }
  bool DrawObjectFrame(int index, int column, int row, int x, int y, const TRect& clip, int mx, int my,
                       std::uint16_t key, UpObjHit* second = nullptr) {
    return DrawPictureFrameAs(UpObjDraw::Plain, PicIndex(index), column, row, x, y, clip, mx, my, key, second);
  }
  bool DrawObjectFrameDithered(int index, int column, int row, int x, int y, const TRect& clip, int mx, int my,
                               std::uint16_t key, UpObjHit* second = nullptr) {
    return DrawPictureFrameAs(UpObjDraw::Dithered, PicIndex(index), column, row, x, y, clip, mx, my, key, second);
  }
  bool DrawPicture(int pic, int x, int y, const TRect& clip, int mx, int my, std::uint16_t key, UpObjHit* second = nullptr) {
    return DrawPictureAs(UpObjDraw::Plain, pic, x, y, clip, mx, my, key, second);
  }
  bool DrawPictureMouse(int pic, int x, int y, const TRect& clip, int mx, int my, std::uint16_t key) {
    return DrawPictureAs(UpObjDraw::Plain, pic, x, y, clip, mx, my, key);
  }
  bool DrawPictureDithered(int pic, int x, int y, const TRect& clip, int mx, int my, std::uint16_t key,
                           UpObjHit* second = nullptr) {
    return DrawPictureAs(UpObjDraw::Dithered, pic, x, y, clip, mx, my, key, second);
  }
  bool DrawPictureFrame(int pic, int column, int row, int x, int y, const TRect& clip, int mx, int my, std::uint16_t key,
                        UpObjHit* second = nullptr) {
    return DrawPictureFrameAs(UpObjDraw::Plain, pic, column, row, x, y, clip, mx, my, key, second);
  }
  bool DrawPictureFrameMouse(int pic, int column, int row, int x, int y, const TRect& clip, int mx, int my,
                             std::uint16_t key) {
    return DrawPictureFrameAs(UpObjDraw::Plain, pic, column, row, x, y, clip, mx, my, key);
  }
  bool DrawPictureFrameDithered(int pic, int column, int row, int x, int y, const TRect& clip, int mx, int my,
                                std::uint16_t key, UpObjHit* second = nullptr) {
    return DrawPictureFrameAs(UpObjDraw::Dithered, pic, column, row, x, y, clip, mx, my, key, second);
  }
  // Only the given point is tested; nothing is drawn.
  bool HitTestObject(int index, int x, int y, const TRect& clip, int px, int py, std::uint16_t key) {
    return DrawPictureAs(UpObjDraw::None, PicIndex(index), x, y, clip, px, py, key);
  }
  bool HitTestObjectFrame(int index, int column, int row, int x, int y, const TRect& clip, int px, int py,
                          std::uint16_t key) {
    return DrawPictureFrameAs(UpObjDraw::None, PicIndex(index), column, row, x, y, clip, px, py, key);
  }

  int GetKind(int index) const;
  // The stored width and height: one frame's size for an animation entry (what the picture
  // cache reads from the entry's header).
  TRect GetObjectSize(int index) const;
  // (0, 0, width, height) of the object's whole image (kept by SyncImages), the height divided by
  // the frame count for animations and multi-part objects that have frames: the whole image holds
  // the frames stacked. Empty without a whole image.
  TRect SizeRectByKind(int index) const;

  // One line of the catalogue's words into a record; false for a line without any word; throws
  // ReadError for a missing or bad third or fifth word.
  static bool ParseLine(std::string_view line, UpObjRecord& out);

 private:
  struct Slot {
    UpObjCut Cut;
    std::uint16_t PicIndex = kNoPicture;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    bool Prepared = false;
    std::shared_ptr<const CHpImage16> Image;
  };
  // How a catalogue read ended: its check byte matched or not, the catalogue filled up, or the
  // file was cut short, held a bad line or could not be read.
  enum class CatalogueRead { Matched, Unmatched, Full, Broken };
  CatalogueRead ReadInfo(std::string_view path);
  // The picture of a name loaded from the upobj\ archives; null when it cannot be loaded.
  std::unique_ptr<CHpImage16> LoadByName(std::string_view name) const;
  std::size_t SlotIndex(int index) const;
  void ReadNamedCuts(ByteReader& r);

  Twb_PlusCachePicDB* cache_;
  CGrdSpell* ground_;
  std::vector<UpObjRecord> records_;
  std::vector<Slot> slots_;  // one per record
  // The pictures the last syncs read, kept while the upobj\ archives stay the same files: a maze
  // build or a map load that names them again takes them from here instead of the archives.
  CGrdImageCache keptImages_{"upobj\\", kKeptImageBytes};
};

}  // namespace qel
