/*
 * Draws map sprites and works out, in the same pass, what lies under the mouse. Each later hit
 * replaces UnderMouse, so the object drawn last wins, while the hit list gathers the objects
 * passed on the way. Controls use a simpler test that sets UnderMouse alone.
 */
#include "media/map_obj_draw.h"

#include <stdexcept>

#include "common/rect.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/ground_item.h"
#include "world/man.h"
#include "world/npc.h"

namespace qel {

void Twb_DrawMapObject(Twb_PlainPic& target, TObject* object, int mouseX, int mouseY, const Twb_MemSur& sprite,
                       int x, int y, bool pixelTest) {
  if (!target.OwnsPixels() || !target.Pixels()) throw std::runtime_error("memory not load");
  TRect visible = Rect_Intersect(TRect{x, y, x + sprite.Width(), y + sprite.Height()},
                                 TRect{0, 0, target.Width(), target.Height()});
  if (visible.IsEmpty()) return;
  Twb_MenuHandler* handler = g_MenuHandler;

  if (sprite.UseKey()) {
    // The tint goes by PrevUnderMouse because UnderMouse can still change as further objects are
    // drawn.
    if (handler && object && handler->PrevUnderMouse == object)
      target.DrawPicRectTint(x, y, kHoverTint, TRect{0, 0, sprite.Width(), sprite.Height()}, sprite);
    else
      target.DrawPic(x, y, true, sprite);
  } else {
    target.DrawPic(x, y, false, sprite);
  }

  if (!handler || !object) return;
  if (g_GroundItemManager && g_GroundItemManager->HoverOff) return;
  // An object that is already the current hit is not added to the list twice in a row.
  if (handler->UnderMouse == object) return;

  int lx = mouseX - x;
  int ly = mouseY - y;
  bool boxPass = visible.Contains(mouseX, mouseY);
  // IsColourAt answers true outside the picture, so a mouse beyond the sprite fails here without a
  // bounds check.
  bool pixelPass = !sprite.IsColourAt(lx, ly, sprite.KeyColour());
  // An NPC needs only its box while nothing else is hit; after an earlier hit it must match by
  // pixel.
  bool npcFirst = dynamic_cast<Tcs_Npc*>(object) && handler->UnderMouse == nullptr;
  bool pass;
  if (!pixelTest) {
    pass = boxPass;
  } else if (npcFirst) {
    pass = boxPass;
  } else {
    pass = pixelPass;
    bool passThrough = g_GroundItemManager && g_GroundItemManager->PassThrough;
    int shape = g_Cursor ? g_Cursor->Shape : 0;
    if (passThrough && dynamic_cast<Tcs_Man*>(object) && (shape == 2 || shape == 29)) pass = false;
  }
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
