/*
 * Draws light sprites centred on a point into a light-map picture. LoadKinds joins the name table
 * with the picture cache into kinds_, from which DrawLight takes ids and sizes. The ids belong to
 * one cache, so they must be looked up again whenever the cache changes.
 */
#include "render/area_light.h"

#include "media/cache_pic_db.h"
#include "media/plain_pic.h"

namespace qel {

namespace {
struct LightKindSpec {
  const char* names[2];
  std::uint16_t width, height;
};
// Where both names are equal, the two variants draw the same picture.
constexpr LightKindSpec kLightTable[TAreaLightHandle::kLightKinds] = {
    {{"LtA126_01", "LtA126_01"}, 216, 174}, {{"LtA168_01", "LtA168_01"}, 258, 200},
    {{"LtB126_01", "LtB126_02"}, 216, 174}, {{"LtB168_01", "LtB168_02"}, 258, 200},
    {{"LtB225_01", "LtB225_02"}, 316, 238}, {{"LtB300_01", "LtB300_02"}, 390, 282},
    {{"LtB400_01", "LtB400_01"}, 504, 366}, {{"LtC400_1", "LtC400_1"}, 504, 366},
    {{"LtC400_2", "LtC400_2"}, 504, 366},   {{"LtC400_3", "LtC400_3"}, 504, 366},
    {{"LtC400_4", "LtC400_4"}, 504, 366},
};
}  // namespace

void TAreaLightHandle::LoadKinds() {
  for (int k = 0; k < kLightKinds; ++k) {
    LightKind& kind = kinds_[static_cast<std::size_t>(k)];
    for (int v = 0; v < 2; ++v) kind.PicId[v] = pictures_ ? pictures_->FindPicId(kLightTable[k].names[v]) : -1;
    kind.Width = kLightTable[k].width;
    kind.Height = kLightTable[k].height;
  }
}

void TAreaLightHandle::DrawLight(std::int32_t x, std::int32_t y, int kind, int variant, Twb_PlainPic* target) {
  if (kind < 0 || kind >= kLightKinds || variant < 0 || variant > 1 || !pictures_) return;
  const LightKind& k = kinds_[static_cast<std::size_t>(kind)];
  const std::int32_t id = k.PicId[variant];
  Twb_PlainPic* pic = target ? target : LightMapPic;
  if (id == -1 || !pic) return;
  // Centring uses the table's size: kind 0 (216 x 174) at (500, 400) starts at (392, 313).
  pictures_->DrawPicToPicMax(id, *pic, x - k.Width / 2, y - k.Height / 2, true);
}

}  // namespace qel
