#pragma once
// The NPC face cache: 72 x 80 faces stored as JPEG entries of the NpcFace archives of Pic\,
// decoded once into a ring of 100 slots, and the table of the window-picture ids of the layer
// pictures from which characters are composed.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/jpg_to_bmp.h"
#include "media/pic_ring.h"
#include "media/picture_process_unit.h"

namespace qel {

class TDirectDrawSurface;
class Twb_CachePicDB;
class Twb_MrgFile;
class Twb_PlainPic;

class Tcs_DXSurFaceDB {
 public:
  static constexpr int kFaceWidth = 72;
  static constexpr int kFaceHeight = 80;
  // The ring's size is the cache's own, not chosen by the display class as the window picture
  // pool and the item icon rings are: a hundred faces hold every face one screen shows.
  static constexpr int kRingSize = 100;

  // Opens Pic\NpcFace.Mrg, NpcFace1 (always), NpcFace2 (content level above 2), NpcFace3 (above
  // 4), NpcFace4 (above 5) and NpcFace5 (when present); builds the layer table from the window
  // picture cache (every id -1 without one).
  Tcs_DXSurFaceDB(int contentLevel, const Twb_CachePicDB* windowPics, bool display555 = false);
  ~Tcs_DXSurFaceDB();
  Tcs_DXSurFaceDB(const Tcs_DXSurFaceDB&) = delete;
  Tcs_DXSurFaceDB& operator=(const Tcs_DXSurFaceDB&) = delete;

  // Draws face n at (x, y) keyed with colour 31. False for face 0 (nothing drawn) and for a face
  // that no archive holds (the slot is emptied and its previous picture drawn once more).
  bool DrawFace(int x, int y, TDirectDrawSurface& target, std::uint16_t face);
  bool DrawFaceToPic(int x, int y, Twb_PlainPic& pic, std::uint16_t face);
  // The window-picture id of layer picture (size s 0..2, part letter k 0..6, variant mod 100,
  // code mod 100, code div 100); an index outside its range is a RangeError.
  std::int16_t GetLayerPicId(int s, int k, int variant, int code) const;
  // The layer picture name, e.g. "G03E12l" for s 2, k 3, m 11, v 2, x 1.
  static std::string LayerPicName(int s, int k, int m, int v, int x);

  const PicRing& FaceRing() const { return ring_; }
  int ArchiveCount() const { return static_cast<int>(archives_.size()); }

 private:
  // The slot of face n, loaded when it took the number; null for a face no archive holds.
  Twb_PlainPic* Present(std::uint16_t face, bool& found);
  bool LoadFace(std::uint16_t face, Twb_PlainPic& pic);

  int contentLevel_;
  Tcs_PictureProcessUnit unit_;
  std::vector<std::unique_ptr<Twb_MrgFile>> archives_;  // in search order; the sixth is last
  bool hasSixth_ = false;
  PicRing ring_;
  std::vector<std::unique_ptr<Twb_PlainPic>> faces_;
  TIJL_JpgToBmp decoder_;
  std::vector<std::uint8_t> rows_;
  // [s][k][m][v][x]
  std::vector<std::int16_t> layers_;
};

// The face cache of this display initialisation; null outside it.
extern Tcs_DXSurFaceDB* g_DXSurFaceDB;

}  // namespace qel
