#include "panels/item_image.h"

#include <string>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/item_texts.h"
#include "gamebase/obj_data.h"
#include "gameui/i_image.h"
#include "items/item_use_gates.h"
#include "media/dx_sur_item_db.h"
#include "panels/item_form2.h"
#include "panels/item_rede_form.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

// Draws an item into a picture: the icon (the small one at the mouse while dragged), a stack's
// quantity or, with the item-number switch on, the two item bytes; after 500 ms of rest the
// description pop-up.
// The bag cell draws its count a pixel above its origin and the counts of items 63061 to 63115 in
// red; the album and weapon-set pictures draw theirs at the origin in white.
struct TCaptionLook {
  int dy = 0;
  bool redRange = false;
  // The bag cell's pop-up: 18 pixels up and left of the mouse point, with a counted item's count
  // (and 0) in place of the durability pair.
  bool bagCell = false;
};
constexpr std::uint16_t kFirstRedCount = 63061, kLastRedCount = 63115;

// A picture draws its bag slot's count, or for equipment (slot class '1') the durability pair,
// whatever the item's stack mode: a single piece of anything else shows its "1".
void DrawPictureItem(Twb_Image& image, const TItemRec5& item, std::int32_t quantity, bool equipment,
                     std::uint8_t& hover, std::uint32_t hoverStamp, bool wornSet = false, TCaptionLook caption = {}) {
  if (item.ItemId == 0) return;
  const int mx = g_MenuHandler ? g_MenuHandler->MouseX : -1;
  const int my = g_MenuHandler ? g_MenuHandler->MouseY : -1;
  if (image.Dragging) {
    if (g_DXSurItemDB) g_DXSurItemDB->DrawItemMiniIcon(mx - 18, my - 18, item.ItemId, true, mx, my, 0);
    return;
  }
  const Twb_Point p = image.ScreenPos();
  if (g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(p.x, p.y, item.ItemId, true, mx, my, 0);
  // A count is shown (and passed) as its low 16 bits.
  const int count = static_cast<int>(static_cast<std::uint32_t>(quantity) & 0xFFFF);
  const bool counted = !equipment;
  if (counted) {
    const bool red = caption.redRange && item.ItemId >= kFirstRedCount && item.ItemId <= kLastRedCount;
    ItemPic_Text(p.x, p.y + caption.dy, image.Width, 0, red ? 0xF800 : 0xFFFF, std::to_string(count));
  } else if (ItemNumberDisplay == 1 && item.Hi != 250) {
    ItemPic_ItemBytes(p.x, p.y, image.Width, 0, item.ItemId, item.Hi, item.Lo, wornSet);
  }
  if (hover && GameClock::Since(hoverStamp) > 500) {
    hover = 0;
    if (!g_ItemRedeForm) return;
    if (caption.bagCell)
      g_ItemRedeForm->ShowItemHint(item.ItemId, mx - 18, my - 18, 0, counted ? count : item.Hi, counted ? 0 : item.Lo,
                                   item.Flags);
    else
      g_ItemRedeForm->ShowItemHint(item.ItemId, mx, my, 0, item.Hi, item.Lo, item.Flags);
  }
}

// Whether the own bag slot at a 1-based position holds equipment.
bool SlotHoldsEquipment(int position) {
  const TBagSlotRec* slot = g_Role ? g_Role->BagSlot(position) : nullptr;
  return slot && slot->Class == '1';
}

// The count of the own bag slot at a 1-based position; 1 for none (one piece).
std::int32_t SlotQuantity(int position) {
  const TBagSlotRec* slot = g_Role ? g_Role->BagSlot(position) : nullptr;
  return slot ? slot->Count : 1;
}

// The picture takes the mouse while the mouse lies in its rectangle, dragged or not.
void ClaimMouse(Twb_Image& image, Twb_MenuHandler& handler) {
  if (image.MouseInside(handler))
    handler.UnderMouse = &image;
  else
    image.BackColor = 0;
}

void StartHover(std::uint8_t& hover, std::uint32_t& stamp) {
  if (hover) return;
  stamp = GameClock::Now();
  hover = 1;
}

void EndHover(std::uint8_t& hover) {
  hover = 0;
  if (g_MenuHandler) g_MenuHandler->SetPopup(nullptr);
}

}  // namespace

void ItemPic_Text(int x, int y, int width, std::uint16_t back, std::uint16_t colour, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 15;
  a.maxWidth = width;
  a.backColor = back;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

void ItemPic_ItemBytes(int x, int y, int width, std::uint16_t back, std::uint16_t itemId, int a, int b,
                       bool redAsWhite) {
  std::string percent;
  if (Item_PercentText(itemId, a, percent)) {
    ItemPic_Text(x, y + 7, width, back, 2016, percent);
    return;
  }
  std::uint16_t colour = Ti_Image::StateColour(a, b);
  if (redAsWhite && colour == 0xF800) colour = 0xFFFF;
  ItemPic_Text(x, y + 7, width, back, colour, std::to_string(a));
  ItemPic_Text(x, y + 19, width, back, colour, std::to_string(b));
}

void Tk_ItemImage::DoDblClick() {
  Twb_Image::DoDblClick();
  UseItem(Item.ItemId, BagPosition);
}

void Tk_ItemImage::ShowItem(const TItemRec5& item, std::int32_t quantity) {
  Item = item;
  Quantity = quantity;
  State1 = item.Hi;
  State2 = item.Lo;
  SetBlank(item.ItemId == 0);
}

void Tk_ItemImage::Draw() {
  if (Blank) return;
  if (!Dragging && SelectionFrameShown && IsSelected && IsSelected(Row, Column)) {
    const Twb_Point p = ScreenPos();
    Ui_DrawPic(PicId, p.x - 1, p.y - 1, true, 31);
  }
  DrawPictureItem(*this, Item, Quantity, SlotHoldsEquipment(BagPosition), Hover, HoverStamp, false,
                  TCaptionLook{-1, true, true});
}

void Tk_ItemImage::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  ClaimMouse(*this, handler);
}

void Tk_ItemImage::DoMouseEnter() { StartHover(Hover, HoverStamp); }

void Tk_ItemImage::DoMouseLeave() { EndHover(Hover); }

void Tk_ItemImage::DoLeftButtonDown(int, int, int) {
  if (Blank) return;
  Hover = 0;
  if (OnPress) OnPress(Row, Column);
}

void Tk_ItemImage::DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) {
  if (g_ItemForm2) g_ItemForm2->DoMouseWheelDown(shift, mouse, handled);
}

void Tk_ItemImage::DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) {
  if (g_ItemForm2) g_ItemForm2->DoMouseWheelUp(shift, mouse, handled);
}

Tk_ClobberImage::Tk_ClobberImage(Twb_GrBasic* parent, int slotCode) : Twb_Image(parent), SlotCode(slotCode) {
  Draggable = 1;
}

TItemRec5 Tk_ClobberImage::WornItem() const {
  if (!g_ManOwn || SlotCode < 0 || SlotCode > 9) return {};
  const Tk_ManOwn::EquipEntry& entry = g_ManOwn->Equipment[static_cast<std::size_t>(SlotCode)];
  TItemRec5 item;
  if (g_Role) {
    if (const TBagSlotRec* slot = g_Role->BagSlot(entry.Position)) item = slot->Item();
  }
  item.ItemId = entry.ItemId;
  return item;
}

void Tk_ClobberImage::Draw() {
  const TItemRec5 item = WornItem();
  SetBlank(item.ItemId == 0);
  // A worn stack (ammunition) shows what its bag slot holds.
  const std::uint16_t position = g_ManOwn && SlotCode >= 0 && SlotCode <= 9
                                     ? g_ManOwn->Equipment[static_cast<std::size_t>(SlotCode)].Position
                                     : 0;
  DrawPictureItem(*this, item, SlotQuantity(position), SlotHoldsEquipment(position), Hover, HoverStamp);
}

void Tk_ClobberImage::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  ClaimMouse(*this, handler);
}

void Tk_ClobberImage::DoMouseEnter() { StartHover(Hover, HoverStamp); }

void Tk_ClobberImage::DoMouseLeave() { EndHover(Hover); }

Tk_WeaponImage::Tk_WeaponImage(Twb_GrBasic* parent, int set) : Twb_Image(parent), Set(set) {
  Draggable = 1;
  PicId = Ui_FindPicId("AuctionPanel");
}

TItemRec5 Tk_WeaponImage::WeaponItem() const {
  if (!g_GameSets) return {};
  const Tcs_GameSets::TWeaponSetRec rec = g_GameSets->WeaponSet(Set);
  TItemRec5 item;
  if (g_Role) {
    if (const TBagSlotRec* slot = g_Role->BagSlot(rec.Position)) item = slot->Item();
  }
  item.ItemId = rec.ItemId;
  return item;
}

void Tk_WeaponImage::Draw() {
  const TItemRec5 item = WeaponItem();
  SetBlank(item.ItemId == 0);
  const bool worn = g_ItemForm2 && Set >= 1 && Set <= Tk_ItemForm2::kWeaponSets &&
                    g_ItemForm2->WeaponSetActive[static_cast<std::size_t>(Set - 1)];
  // Only weapons are shown in a set.
  const std::uint16_t id = item.ItemId;
  const bool weapon = (id >= 10001 && id <= 15999) || (id >= 31901 && id <= 31999) || (id >= 56424 && id <= 56480) ||
                      (id >= 57001 && id <= 57006) || (id >= 65137 && id <= 65142);
  if (!weapon) return;
  if (worn && !Dragging) {
    const Twb_Point p = ScreenPos();
    Ui_DrawPic(PicId, p.x, p.y, true, 31);
  }
  const int position = g_GameSets->WeaponSet(Set).Position;
  DrawPictureItem(*this, item, SlotQuantity(position), SlotHoldsEquipment(position), Hover, HoverStamp, worn);
}

void Tk_WeaponImage::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  ClaimMouse(*this, handler);
}

void Tk_WeaponImage::DoMouseEnter() { StartHover(Hover, HoverStamp); }

void Tk_WeaponImage::DoMouseLeave() { EndHover(Hover); }

void Tk_WeaponImage::DoLeftButtonDown(int, int, int) {
  if (OnPress) OnPress(Set);
}

}  // namespace qel
