#include "panels/short_cut_form.h"

#include "common/errors.h"
#include "gamebase/game_sets.h"
#include "panels/main_ctrl_handle.h"
#include "panels/short_form.h"
#include "ui/menu_handler.h"
#include "world/man_own.h"

namespace qel {

void TSe_ShortCutBtn::SetCode(int code, int) {
  Code = code;
  int kind = code >= 0 ? code / 100 : -1;
  SetPictureId(g_ShortForm && code >= 0 ? g_ShortForm->GetCommandPic(kind, -1, code % 100) : -1);
  SetVisible(true);
}

TSe_ShortCutForm::TSe_ShortCutForm() {
  Width = 238;
  Height = 90;
  for (int i = 0; i < kButtons; ++i) {
    auto* b = new TSe_ShortCutBtn(this);
    b->Slot = i;
    b->SetPictureId(-1);
    Buttons[static_cast<std::size_t>(i)] = b;
  }
}

TSe_ShortCutBtn* TSe_ShortCutForm::Button(int slot) const {
  if (slot < 0 || slot >= kButtons) return nullptr;
  return Buttons[static_cast<std::size_t>(slot)];
}

void TSe_ShortCutForm::LoadPage() {
  if (!g_GameSets) return;
  const int page = ShortCut_CurrentPage();
  for (TSe_ShortCutBtn* b : Buttons)
    if (b) b->Code = ShortCut_TableSlot(page, b->Slot);
}

void TSe_ShortCutForm::NextPage() {
  if (SkipNextPage) {
    SkipNextPage = 0;
    return;
  }
  if (!g_ManOwn) return;
  g_ManOwn->ShortcutPage = g_ManOwn->ShortcutPage >= 10 ? 1 : g_ManOwn->ShortcutPage + 1;
  LoadPage();
}

void TSe_ShortCutForm::PrevPage() {
  if (!g_ManOwn) return;
  g_ManOwn->ShortcutPage = g_ManOwn->ShortcutPage <= 1 ? 10 : g_ManOwn->ShortcutPage - 1;
  LoadPage();
}

void TSe_ShortCutForm::RestoreLayout() {
  Collapsed = Hud_Byte(HudSets::kShortcutCollapsed) != 0 ? 1 : 0;
  Hud_RestorePosition(*this, HudSets::kShortcutX, HudSets::kShortcutY);
}

void TSe_ShortCutForm::SetDocked(bool docked) {
  Docked = docked;
  Width = 238;
  if (docked) {
    Collapsed = 0;
    Top = 573 - Height;
    Left = 798 - Width;
  } else {
    Left = 803 - Width;
  }
}

void TSe_ShortCutForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  if (Dragging) Hud_EdgeSnap(*this, 15);
  if (g_GameSets) Hud_SavePosition(*this, HudSets::kShortcutX, HudSets::kShortcutY);
  UpdateChildren(handler);
  ++handler.HudDrawCount;
}

void TSe_ShortCutFormok::RestoreLayout() {
  if (!g_GameSets) return;
  Top = Hud_Byte(HudSets::kShortcut2Y) | Hud_Byte(HudSets::kShortcut2Y + 1) << 8;
  Left = Hud_Byte(HudSets::kShortcut2X) | Hud_Byte(HudSets::kShortcut2X + 1) << 8;
  SetVisible(Hud_Byte(HudSets::kShortcut2Shown) == 1);
  Collapsed = Hud_Byte(HudSets::kShortcut2Collapsed) != 0 ? 1 : 0;
}

int ShortCut_CurrentPage() { return g_ManOwn ? g_ManOwn->ShortcutPage : 1; }

std::int32_t& ShortCut_TableSlot(int page, int slot) {
  if (!g_GameSets || page < 1 || page > Tcs_GameSets::kShortcutPages || slot < 0 ||
      slot >= Tcs_GameSets::kShortcutSlots)
    throw RangeError("shortcut slot out of range");
  return g_GameSets->Shortcuts[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(slot)];
}

}  // namespace qel
