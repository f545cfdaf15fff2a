/*
 * Draws an item icon that can explain itself and be dragged. Update runs the hover state, draws
 * the tile and then reports it as under the mouse; Draw opens the description once the hover has
 * lasted long enough. A right-button press registers the tile with g_MenuHandler as the dragged
 * icon, and the release passes the drop target to OnTileDrop.
 */
#include "items/prize_tile.h"

#include "common/game_clock.h"
#include "media/dx_sur_item_db.h"
#include "panels/item_rede_form.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {
namespace prize_tile {
constexpr std::uint32_t kRestMs = 500;
constexpr int kHintX = 365;
constexpr int kHintY = 230;
}  // namespace prize_tile

Ok_Imagekkp::Ok_Imagekkp(Twb_GrBasic* parent) : Tk_ItemImage(parent) {
  SetWidth(32);
  SetHeight(32);
}

// Only the picture changes; the description still uses ItemId and the bytes set by ShowPrize.
void Ok_Imagekkp::SetItemCode(std::uint32_t code) { ItemCode = code; }

void Ok_Imagekkp::ShowPrize(std::uint32_t itemId, std::uint8_t first, std::uint8_t second, std::uint8_t attribute) {
  ItemCode = itemId;
  ItemId = itemId;
  First = first;
  Second = second;
  Attribute = attribute;
}

void Ok_Imagekkp::Draw() {
  if (!Visible || !Enabled || ItemCode == 0) return;
  // A code above 16 bits becomes icon 0 instead of being cut: 65537 would otherwise show item 1.
  const auto icon = static_cast<std::uint16_t>(ItemCode <= 0xFFFF ? ItemCode : 0);
  if (Dragging) {
    if (g_DXSurItemDB && g_MenuHandler)
      g_DXSurItemDB->DrawItemIcon(g_MenuHandler->MouseX - 18, g_MenuHandler->MouseY - 18, icon, true, -1, -1, 0);
    return;
  }
  const Twb_Point p = ScreenPos();
  if (g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(p.x, p.y, icon, true, -1, -1, 0);
  if (!Caption.empty()) {
    Ui_TextArgs args;
    args.x = p.x;
    // In a dragging mode the caption moves to the bottom line, 32 - 15 = 17 pixels down on a tile
    // of the default height.
    args.y = DragMode ? p.y + Height - 15 : p.y;
    args.lineStep = 15;
    args.maxWidth = Width;
    args.textColor = TextColor;
    args.backColor = BackColor;
    Ui_TextOut(0, args, Caption);
  }
  // HintShown lets the description open once per hover; Update clears it when the mouse enters
  // again.
  if (Hover && !HintShown && GameClock::Since(HoverStamp) > prize_tile::kRestMs && g_ItemRedeForm) {
    HintShown = 1;
    ShowHint();
  }
}

void Ok_Imagekkp::ShowHint() {
  // g_ItemRedeForm is not tested here, so callers must do that first, as Draw does.
  g_ItemRedeForm->ShowItemHint(static_cast<std::uint16_t>(ItemId <= 0xFFFF ? ItemId : 0), prize_tile::kHintX,
                               prize_tile::kHintY, 0, First, Second, Attribute);
}

void Ok_Imagekkp::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  const bool inside = MouseInside(handler);
  if (inside && !Hover) {
    Hover = 1;
    HoverStamp = GameClock::Now();
    HintShown = 0;
  } else if (!inside) {
    Hover = 0;
  }
  Draw();
  if (inside || Dragging) handler.UnderMouse = this;
}

void Ok_Imagekkp::DoRightButtonDown(int, int, int) {
  if (!Enabled || DragMode == 0 || ItemCode == 0) return;
  Dragging = 1;
  Hover = 0;
  HoverStamp = 0;
  if (g_MenuHandler) g_MenuHandler->DraggedIcon = this;
}

void Ok_Imagekkp::DoRightButtonUp(int, int, int) {
  if (!Dragging) return;
  // The drag is ended and unregistered before OnTileDrop runs, so the owner's handler sees a tile
  // at rest. The target is null without a menu handler.
  Dragging = 0;
  TObject* target = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
  if (g_MenuHandler && g_MenuHandler->DraggedIcon == this) g_MenuHandler->DraggedIcon = nullptr;
  if (OnTileDrop) OnTileDrop(this, target);
}

}  // namespace qel
