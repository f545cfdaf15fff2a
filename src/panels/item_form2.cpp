#include "panels/item_form2.h"

#include "charset/cv_code.h"
#include "shell/game_sets.h"
#include "ui/button.h"
#include "ui/item_image.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"
#include "ui/weapon_info_form.h"

namespace qel {

Tk_ItemForm2::Tk_ItemForm2() {
  SetBorder(0);
  SetWidth(238);
  SetHeight(363);
  WindowSlot = 16;
  if (g_GameSets) {
    Left = g_GameSets->Int32(Tcs_GameSets::kSidePanelX);
    Top = g_GameSets->Int32(Tcs_GameSets::kSidePanelY);
  }
  backPic_ = Ui_FindPicId("multiFunc2Form");
  gridFramePic_ = Ui_FindPicId("EguipGrids");
  titlePic_ = Ui_FindPicId(Locale_IsSimplifiedChinese() ? "TagEquip_GB" : "TagEquip");
  const int framePic = Ui_FindPicId("wslb1");
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      auto* picture = new TItemImage(this);
      picture->SetBounds(24 + 36 * c, 47 + 36 * r, 32, 32);
      picture->SetPictureId(framePic);
      picture->SetBlank(true);
      picture->Draggable = 1;
      picture->OnLeftDown = [this, r, c](int) { SelectSlot(r, c); };
      Grid[static_cast<std::size_t>(r * kGridColumns + c)] = picture;
    }
  }
  ScrollUpButton = new Twb_Button(this);
  ScrollUpButton->SetBounds(204, 43, 13, 13);
  ScrollUpButton->SetPictureId(Ui_FindPicId("BtnArrowUp"));
  ScrollUpButton->OnClick = [this] { ScrollUp(); };
  ScrollDownButton = new Twb_Button(this);
  ScrollDownButton->SetBounds(204, 142, 13, 13);
  ScrollDownButton->SetPictureId(Ui_FindPicId("BtnArrowDn"));
  ScrollDownButton->OnClick = [this] { ScrollDown(); };
}

void Tk_ItemForm2::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPic(gridFramePic_, Left + 14, Top + 168, true, 31);
  Ui_DrawPic(titlePic_, Left + 60, Top + 4, true, 31);
}

void Tk_ItemForm2::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (g_GameSets) {
    Left = g_GameSets->Int32(Tcs_GameSets::kSidePanelX);
    Top = g_GameSets->Int32(Tcs_GameSets::kSidePanelY);
  }
  Draw();
  RefreshGrid();
  if (MouseInside(handler) && Ui_IsOpaqueAt(backPic_, handler.MouseX - Left, handler.MouseY - Top, 31))
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Tk_ItemForm2::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  ScrollDown();
  handled = true;
}

void Tk_ItemForm2::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  ScrollUp();
  handled = true;
}

void Tk_ItemForm2::ScrollUp() {
  if (ScrollRow > 0) --ScrollRow;
}

void Tk_ItemForm2::ScrollDown() {
  if (ScrollRow < kMaxScrollRow) ++ScrollRow;
}

int Tk_ItemForm2::PlaceThumb() const { return kThumbTop + (kThumbBottom - kThumbTop) * ScrollRow / kMaxScrollRow; }

void Tk_ItemForm2::SelectSlot(int row, int column) { Selected = (row + ScrollRow) * kGridColumns + column; }

TItemImage* Tk_ItemForm2::GridPicture(int row, int column) const {
  if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return nullptr;
  return Grid[static_cast<std::size_t>(row * kGridColumns + column)];
}

void Tk_ItemForm2::RefreshGrid() {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      TItemImage* picture = GridPicture(r, c);
      const std::size_t view = static_cast<std::size_t>((ScrollRow + r) * kGridColumns + c);
      const TBagSlotRec* slot = nullptr;
      std::int32_t quantity = 0;
      if (g_ManOwn && g_Role && view < g_ManOwn->InventoryList.size()) {
        const Tk_ManOwn::InventoryEntry& entry = g_ManOwn->InventoryList[view];
        slot = g_Role->BagSlot(entry.Position);
        quantity = entry.Quantity;
      }
      if (!slot || slot->ItemId == 0) {
        picture->SetItem(0, 0, 0, 0, 0, false);
        picture->SetBlank(true);
        continue;
      }
      picture->SetItem(slot->ItemId, slot->Hi, slot->Lo, slot->Flags, static_cast<std::uint32_t>(quantity), true);
      picture->SetBlank(false);
    }
  }
}

int Tk_ItemForm2::ActiveWeaponSet() const {
  for (int i = 0; i < kWeaponSets; ++i)
    if (WeaponSetActive[static_cast<std::size_t>(i)]) return i + 1;
  return 0;
}

void Tk_ItemForm2::SummaryEnter() {
  if (!g_WeaponInfoForm || !g_MenuHandler || g_MenuHandler->DraggedIcon) return;
  Ti_WeaponInfoForm& info = *g_WeaponInfoForm;
  info.Left = Left + Width - info.Width;
  info.Top = Top + info.Height / 2;
  info.SetVisible(true);
  g_MenuHandler->SetFocus(&info, false);
}

void Tk_ItemForm2::SummaryLeave() {
  if (g_WeaponInfoForm && g_MenuHandler) g_MenuHandler->QueueHide(g_WeaponInfoForm);
}

}  // namespace qel
