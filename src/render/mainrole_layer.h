#pragma once
// One layer draw of the sprite database, shared by the files that implement its draws.
#include "media/plain_pic.h"
#include "render/mainrole.h"

namespace qel {

// Where the frame goes.
enum class LayerOutput : std::uint8_t { Picked, Keyed, Additive, Light, Window };

struct Tmainrole::LayerDraw {
  std::uint8_t kind = 3;
  int x = 0;
  int y = 0;
  TObject* owner = nullptr;
  std::int32_t code = 0;
  std::int32_t action = 1;
  std::int32_t direction = 0;
  std::uint8_t frame = 0;
  std::int32_t mode = 0;
  std::uint8_t small = 0;
  std::int32_t seeThroughMode = 0;
  std::uint8_t pickable = 0;
  const std::uint16_t* palette = nullptr;
  bool paletteCancelsMode = true;
  std::int32_t wadingRows = 0;
  LayerOutput output = LayerOutput::Picked;
  Twb_PlainPic* target = nullptr;
  Twb_PlainPic* lightPic = nullptr;
  TDirectDrawSurface* surface = nullptr;
  Twb_GrBasic* window = nullptr;
  TRect clip;
};

// A layer drawn onto a window surface: the frame goes over the surface's pixels, clipped to the
// clip rectangle unless it is empty, and the window takes the mouse when it lies on the frame.
inline Tmainrole::LayerDraw Sprite_WindowLayer(std::uint8_t kind, int x, int y, Twb_GrBasic* window,
                                               std::int32_t code, std::int32_t action, std::int32_t direction,
                                               std::uint8_t frame, TDirectDrawSurface& surface, const TRect& clip,
                                               const std::uint16_t* palette, std::int32_t mode, std::uint8_t small,
                                               std::int32_t seeThroughMode) {
  Tmainrole::LayerDraw d;
  d.kind = kind;
  d.x = x, d.y = y, d.code = code, d.action = action, d.direction = direction, d.frame = frame;
  d.mode = mode, d.small = small, d.seeThroughMode = seeThroughMode, d.palette = palette;
  d.output = LayerOutput::Window;
  d.surface = &surface;
  d.window = window;
  d.clip = clip;
  return d;
}

// The stand cycle of six steps plays over four stored frames: 0, 1, 2, 3, 2, 1.
inline std::uint8_t Sprite_FoldStandFrame(std::int32_t action, std::uint8_t frame) {
  if (action != 3) return frame;
  return frame == 4 ? 2 : frame == 5 ? 1 : frame;
}

}  // namespace qel
