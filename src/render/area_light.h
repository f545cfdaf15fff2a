#pragma once
// The area light handle: draws light sprites of eleven kinds and sizes into the light-map picture
// that darkens the scene, and keeps which kind of light the map's areas are drawn with.
#include <array>
#include <cstdint>

#include "common/object.h"

namespace qel {

class Twb_CachePicDB;
class Twb_PlainPic;

struct LightKind {
  std::int32_t PicId[2] = {-1, -1};  // ids of the UI picture cache; -1 when absent
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
};

class TAreaLightHandle : public TObject {
 public:
  static constexpr std::uint8_t kKindCount = 3;
  static constexpr int kLightKinds = 11;

  TAreaLightHandle() = default;
  // Looks the light pictures up in the UI picture cache once (null: every kind absent).
  explicit TAreaLightHandle(Twb_CachePicDB* pictures) : pictures_(pictures) { LoadKinds(); }

  void LoadKinds();
  // The UI picture cache is made anew with every display surface: the light pictures are looked
  // up again in the new one (null while there is none).
  void SetPictures(Twb_CachePicDB* pictures) {
    pictures_ = pictures;
    LoadKinds();
  }
  // Draws the kind's variant centred on (x, y) into the light-map picture (target, or the
  // process-wide one when null) by per-pixel maximum. A kind above 10, a variant above 1 or an
  // absent picture draws nothing.
  void DrawLight(std::int32_t x, std::int32_t y, int kind, int variant, Twb_PlainPic* target = nullptr);
  const LightKind& LightKindAt(int kind) const { return kinds_.at(static_cast<std::size_t>(kind)); }

  // Steps the current light kind by one, back to 0 after the last.
  void NextKind() { Kind = static_cast<std::uint8_t>((Kind + 1) % kKindCount); }

  std::uint8_t Kind = 0;

 private:
  Twb_CachePicDB* pictures_ = nullptr;
  std::array<LightKind, kLightKinds> kinds_{};
};

// Null until the game stage creates it.
inline TAreaLightHandle* g_AreaLightHandle = nullptr;

}  // namespace qel
