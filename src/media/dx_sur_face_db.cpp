/*
 * Draws numbered faces from a ring of decoded pictures and answers layer-picture ids from a table
 * filled once at construction. A draw asks the ring for a slot; when the slot has to be loaded,
 * the archives are searched in order and the JPEG entry is decoded into that slot's picture. A
 * slot number of the ring is also the index into faces_. The decoder and its row buffer serve
 * every load, so one load has to end before the next begins.
 */
#include "media/dx_sur_face_db.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/checked.h"
#include "common/trace.h"
#include "media/cache_pic_db.h"
#include "media/missing_pictures.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "platform/paths.h"

namespace qel {

Tcs_DXSurFaceDB* g_DXSurFaceDB = nullptr;

namespace {

constexpr std::uint16_t kFaceKey = 31;
constexpr int kSizes = 3, kParts = 7, kNumbers = 18, kVariants = 6, kLetters = 2;
constexpr char kPartLetters[kParts + 1] = "HMNEFCB";

// Flattens [s][k][m][v][x] with x running fastest. For s 2, k 3, m 11, v 2, x 1: 2 x 7 + 3 = 17,
// 17 x 18 + 11 = 317, 317 x 6 + 2 = 1904, 1904 x 2 + 1 = 3809, out of 4536 entries.
std::size_t LayerIndex(int s, int k, int m, int v, int x) {
  return (((checked_index(s, kSizes) * kParts + checked_index(k, kParts)) * kNumbers + checked_index(m, kNumbers)) *
              kVariants +
          checked_index(v, kVariants)) *
             kLetters +
         checked_index(x, kLetters);
}

std::string TwoDigits(int v) {
  char text[12];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

}  // namespace

Tcs_DXSurFaceDB::Tcs_DXSurFaceDB(int contentLevel, const Twb_CachePicDB* windowPics, bool display555)
    : contentLevel_(contentLevel), unit_(display555), ring_(kRingSize, -1, false) {
  struct Face {
    const char* path;
    bool open;
  };
  // The order here is the search order: the first archive that holds a face wins.
  const Face files[] = {{"Pic\\NpcFace.Mrg", true},
                        {"Pic\\NpcFace1.Mrg", true},
                        {"Pic\\NpcFace2.Mrg", contentLevel > 2},
                        {"Pic\\NpcFace3.Mrg", contentLevel > 4},
                        {"Pic\\NpcFace4.Mrg", contentLevel > 5}};
  for (const Face& f : files)
    if (f.open) archives_.push_back(std::make_unique<Twb_MrgFile>(f.path));
  if (File_Exists("Pic\\NpcFace5.Mrg")) {
    archives_.push_back(std::make_unique<Twb_MrgFile>("Pic\\NpcFace5.Mrg"));
    hasSixth_ = true;
  }
  for (int i = 0; i < kRingSize; ++i) {
    auto pic = std::make_unique<Twb_PlainPic>(kFaceWidth, kFaceHeight);
    // A slot full of the key colour is wholly transparent until a face is loaded into it.
    std::fill(pic->Pixels(), pic->Pixels() + kFaceWidth * kFaceHeight, kFaceKey);
    pic->SetKeyColour(kFaceKey);
    pic->SetUseKey(true);
    faces_.push_back(std::move(pic));
  }
  // Sized for a full face; LoadFace cuts width and height to that size, so a decode does not need
  // more.
  rows_.resize(static_cast<std::size_t>(TIJL_JpgToBmp::RowStride(kFaceWidth)) * kFaceHeight);

  layers_.assign(static_cast<std::size_t>(kSizes * kParts * kNumbers * kVariants * kLetters), -1);
  if (!windowPics) return;
  for (int s = 0; s < kSizes; ++s)
    for (int k = 0; k < kParts; ++k)
      for (int m = 0; m < kNumbers; ++m)
        for (int v = 0; v < kVariants; ++v)
          for (int x = 0; x < kLetters; ++x)
            layers_[LayerIndex(s, k, m, v, x)] = static_cast<std::int16_t>(windowPics->FindPicId(LayerPicName(s, k, m, v, x)));
}

Tcs_DXSurFaceDB::~Tcs_DXSurFaceDB() = default;

// The indices count from 0 but the numbers in the name from 1: all five at 0 give "B01H01s".
std::string Tcs_DXSurFaceDB::LayerPicName(int s, int k, int m, int v, int x) {
  static const char* const kSizeSuffix[kSizes] = {"s", "", "l"};
  return std::string(x == 0 ? "B" : "G") + TwoDigits(v + 1) + kPartLetters[checked_index(k, kParts)] + TwoDigits(m + 1) +
         kSizeSuffix[checked_index(s, kSizes)];
}

std::int16_t Tcs_DXSurFaceDB::GetLayerPicId(int s, int k, int variant, int code) const {
  // A code of 111 splits into x 1 and m 11, and a variant of 102 into v 2. A code of 200 or more
  // gives an x out of range, which the index check refuses.
  return layers_[LayerIndex(s, k, code % 100, variant % 100, code / 100)];
}

bool Tcs_DXSurFaceDB::LoadFace(std::uint16_t face, Twb_PlainPic& pic) {
  const std::string name = std::to_string(face);
  // The sixth archive is searched only from content level 7 on.
  const std::size_t searched = archives_.size() - (hasSixth_ && contentLevel_ <= 6 ? 1 : 0);
  // The sixth archive was pushed last, so a count lower by one leaves out just that one.
  for (std::size_t i = 0; i < searched; ++i) {
    const int entry = archives_[i]->FindEntry(name);
    if (entry < 0) continue;
    if (decoder_.OpenEntry(entry, *archives_[i])) {
      // A face smaller than 72 x 80 fills what it covers; the rest stays transparent.
      const int w = std::min(decoder_.Width(), kFaceWidth), h = std::min(decoder_.Height(), kFaceHeight);
      const int stride = TIJL_JpgToBmp::RowStride(w);
      if (decoder_.DecodeRect(rows_, Rect(0, 0, w, h))) {
        std::fill(pic.Pixels(), pic.Pixels() + kFaceWidth * kFaceHeight, kFaceKey);
        for (int y = 0; y < h; ++y) {
          const std::uint8_t* in = rows_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
          // Three bytes a pixel, blue first. Each row starts at a multiple of stride, not of 3 x
          // w, so padding at a row's end is stepped over.
          for (int x = 0; x < w; ++x, in += 3) pic.Row(y)[x] = Pic_FromBGR(in[0], in[1], in[2]);
        }
      }
    }
    return true;
  }
  // No archive holds the face: the placeholder stands in its frame.
  for (int y = 0; y < kFaceHeight; ++y)
    for (int x = 0; x < kFaceWidth; ++x) pic.Row(y)[x] = MissingPicture_PixelAt(x, y, kFaceWidth, kFaceHeight);
  MissingPicture_Report(MissingPictureKind::kFace, name);
  return false;
}

// The picture comes back even when no archive holds the face, then carrying the placeholder; found
// tells the two cases apart.
Twb_PlainPic* Tcs_DXSurFaceDB::Present(std::uint16_t face, bool& found) {
  const PicRing::Pick pick = ring_.Find(face);
  Twb_PlainPic* pic = faces_[static_cast<std::size_t>(pick.slot)].get();
  found = true;
  if (pick.load && !LoadFace(face, *pic)) {
    // The slot is emptied so that the ring does not go on treating the placeholder as this face's
    // loaded picture.
    ring_.Clear(pick.slot);
    found = false;
  }
  return pic;
}

bool Tcs_DXSurFaceDB::DrawFace(int x, int y, TDirectDrawSurface& target, std::uint16_t face) {
  if (face == 0) return false;
  bool found = false;
  Twb_PlainPic* pic = Present(face, found);
  // Drawn whatever found says, so the placeholder shows on the target while the caller gets false.
  unit_.DrawPicToSurface(x, y, *pic, target);
  return found;
}

bool Tcs_DXSurFaceDB::DrawFaceToPic(int x, int y, Twb_PlainPic& target, std::uint16_t face) {
  if (face == 0) return false;
  bool found = false;
  Twb_PlainPic* pic = Present(face, found);
  target.DrawPic(x, y, true, *pic);
  return found;
}

}  // namespace qel
