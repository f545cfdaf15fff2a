/*
 * Draws one map object at a time into a work picture and settles, as it goes, which object the
 * mouse points at. The result stays in g_MenuHandler, where a later hit replaces an earlier one,
 * so the object drawn on top wins. The highlight goes by PrevUnderMouse, since this frame's answer
 * is not known until its draws are done.
 */
#include "render/map_obj_draw.h"

#include <stdexcept>

#include "common/rect.h"
#include "ui/menu_handler.h"

namespace qel {

namespace {

TMapObjectHover* g_MapObjectHover = nullptr;

// Falls back to a plain TMapObjectHover, whose answers are all false, so callers need no null
// test.
TMapObjectHover& Hover() {
  static TMapObjectHover none;
  return g_MapObjectHover ? *g_MapObjectHover : none;
}

}  // namespace

bool TMapObjectHover::HoverOff() { return false; }
bool TMapObjectHover::HitByBoxFirst(const TObject&) { return false; }
bool TMapObjectHover::LetsMouseThrough(const TObject&) { return false; }

// Keeps the bare pointer: the caller owns the object and must install nullptr before destroying
// it.
void MapObjectHover_Install(TMapObjectHover* hover) { g_MapObjectHover = hover; }

void Twb_DrawMapObject(Twb_PlainPic& target, TObject* object, int mouseX, int mouseY, const Twb_MemSur& sprite,
                       int x, int y, bool pixelTest) {
  if (!target.OwnsPixels() || !target.Pixels()) throw std::runtime_error("memory not load");
  TRect visible = Rect_Intersect(TRect{x, y, x + sprite.Width(), y + sprite.Height()},
                                 TRect{0, 0, target.Width(), target.Height()});
  if (visible.IsEmpty()) return;
  Twb_MenuHandler* handler = g_MenuHandler;

  if (sprite.UseKey()) {
    if (handler && object && handler->PrevUnderMouse == object)
      target.DrawPicRectTint(x, y, kHoverTint, TRect{0, 0, sprite.Width(), sprite.Height()}, sprite);
    else
      target.DrawPic(x, y, true, sprite);
  } else {
    target.DrawPic(x, y, false, sprite);
  }

  if (!handler || !object) return;
  TMapObjectHover& hover = Hover();
  if (hover.HoverOff()) return;
  // An object drawn in several pieces in a row is added to the hits once.
  if (handler->UnderMouse == object) return;

  // HitByBoxFirst is asked only while nothing is marked, so a box hit cannot displace an object
  // already found below it.
  const bool boxTest = !pixelTest || (handler->UnderMouse == nullptr && hover.HitByBoxFirst(*object));
  const bool pass = boxTest ? visible.Contains(mouseX, mouseY)
                            : !sprite.IsColourAt(mouseX - x, mouseY - y, sprite.KeyColour()) &&
                                  !hover.LetsMouseThrough(*object);
  if (!pass) return;
  handler->UnderMouse = object;
  handler->AddHit(object);
}

void Pic_MarkControlUnderMouse(Twb_GrBasic* control, int mouseX, int mouseY, int drawX, int drawY, bool keyed,
                               const Twb_MemSur& picture) {
  if (g_MenuHandler && Pic_IsPointOnPic(mouseX, mouseY, drawX, drawY, keyed, picture))
    g_MenuHandler->UnderMouse = control;
}

}  // namespace qel
