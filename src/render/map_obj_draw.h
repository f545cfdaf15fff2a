#pragma once
// Map object drawing and point marking: every map object is drawn into the frame's work picture
// with the hover highlight and tested against the mouse, which makes it the window manager's
// object under the mouse; a control drawn by the sprite code is marked the same way. The map is
// drawn before the windows, so a window control drawn later in the frame still wins.
#include "common/object.h"
#include "media/plain_pic.h"

namespace qel {

class Twb_GrBasic;

// The highlight added to the object that lay under the mouse in the previous frame.
inline constexpr std::uint16_t kHoverTint = 0x2945;

// What the hover test asks of the game about its map objects. The game installs its answers at
// start-up; without them hovering is on and every object is tested alike.
class TMapObjectHover {
 public:
  virtual ~TMapObjectHover() = default;
  // The game has switched hovering over map objects off: none is marked under the mouse.
  virtual bool HoverOff();
  // With nothing under the mouse yet, the object is hit anywhere in its box, not only on its
  // visible pixels.
  virtual bool HitByBoxFirst(const TObject& object);
  // The mouse passes through the object where a pixel test would hit it.
  virtual bool LetsMouseThrough(const TObject& object);
};

// Installs the game's answers; nullptr goes back to the answers without a game.
void MapObjectHover_Install(TMapObjectHover* hover);

// Draws a map object's sprite into the target at (x, y) and hover-tests the mouse point against
// it: with pixelTest the pixel under the mouse must not be the sprite's key colour, otherwise the
// point must lie in the visible part of the sprite. Throws "memory not load" for a target without
// pixels.
void Twb_DrawMapObject(Twb_PlainPic& target, TObject* object, int mouseX, int mouseY, const Twb_MemSur& sprite,
                       int x, int y, bool pixelTest);

// Makes the control the window manager's object under the mouse when the picture drawn at
// (drawX, drawY) covers the mouse point (Pic_IsPointOnPic).
void Pic_MarkControlUnderMouse(Twb_GrBasic* control, int mouseX, int mouseY, int drawX, int drawY, bool keyed,
                               const Twb_MemSur& picture);

}  // namespace qel
