/*
 * Keeps the side panels on one shared screen place and turns a command dragged from a button into
 * a shortcut. In its Update a shown panel first takes the place from the character settings,
 * follows a drag and writes the place back, and then draws, claims the mouse and updates its
 * controls. HudPanels_Switch leaves at most one of the five panels open.
 */
#include "panels/side_panel_form.h"

#include <algorithm>

#include "gamebase/game_sets.h"
#include "nation/country_form.h"
#include "panels/affect_form.h"
#include "panels/item_form2.h"
#include "panels/magic_form2.h"
#include "panels/short_cut_form.h"
#include "panels/system_form2.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Tk_SidePanelForm::Tk_SidePanelForm(int width, int height, int slot, const std::string& picture) {
  Width = width;
  Height = height;
  Border = 0;
  WindowSlot = slot;
  backPic_ = Ui_FindPicId(picture);
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(215, 15, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("b_16x16CloseBtn"));
  if (g_GameSets) {
    Left = g_GameSets->Int32(Tcs_GameSets::kSidePanelX);
    Top = g_GameSets->Int32(Tcs_GameSets::kSidePanelY);
  }
}

// Since the place is read again on each call, a panel opened later appears where another was
// dragged to. A form 240 wide is held to Left 0 to 560; the size must not exceed 800 x 600, or
// std::clamp gets an upper bound below its lower one.
void SidePanel_FollowSharedPlace(Tk_MobileForm& form, const Twb_MenuHandler& handler, int width, int height) {
  if (!g_GameSets) return;
  form.Left = g_GameSets->Int32(Tcs_GameSets::kSidePanelX);
  form.Top = g_GameSets->Int32(Tcs_GameSets::kSidePanelY);
  if (!form.Dragging) return;
  form.FollowMouse(handler);
  form.Left = std::clamp(form.Left, 0, 800 - width);
  form.Top = std::clamp(form.Top, 0, 600 - height);
  g_GameSets->SetInt32(Tcs_GameSets::kSidePanelX, form.Left);
  g_GameSets->SetInt32(Tcs_GameSets::kSidePanelY, form.Top);
}

void Tk_SidePanelForm::Draw() { Ui_DrawPic(backPic_, Left, Top, true, 31); }

void Tk_SidePanelForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  SidePanel_FollowSharedPlace(*this, handler, Width, Height);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateControls(handler);
}

void SidePanel_DropCommand(int code, const TObject* source, TObject* target, bool sound) {
  // Tk_ShortForm::SystemPanelCommand gives -1 for a button without a command; such a drag ends
  // here.
  if (code < 0 || !target) return;
  if (auto* button = dynamic_cast<TSe_ShortCutBtn*>(target)) {
    // The grid entry of the page the button shows, so the bar the command was dropped on keeps it;
    // the first bar's current page would store it where the button dropped on does not show it, and
    // a button of the second bar would lose it at its next refresh.
    button->SetCode(code);
    button->SetGridEntry(code);
    if (sound && g_GameSets) g_GameSets->PlaySound("b001");
    if (g_ShortCutFormok) g_ShortCutFormok->RefreshPage();
    if (g_ShortCutForm && button->Bar == 2) g_ShortCutForm->RefreshPage();
    return;
  }
  if (target != source || !g_ShortCutForm) return;
  g_ShortCutForm->PlaceCommand(code);
}

void HudPanels_Switch(int panel) {
  // The position in this array is the panel number callers pass, so the order is fixed.
  Twb_GrBasic* panels[] = {g_magicForm2, g_AffectForm, g_SystemForm2, g_CountryForm, g_ItemForm2};
  if (panel == 5) panel = 0;
  if (panel == 9) {
    for (Twb_GrBasic* p : panels)
      if (p) p->SetVisible(false);
    if (g_MenuHandler) g_MenuHandler->SetFocus(nullptr, false);
    return;
  }
  if (panel < 0 || panel > 4) return;
  // Done before the chosen panel is tested, so asking for a panel that does not exist still closes
  // the open one.
  for (int i = 0; i < 5; ++i)
    if (i != panel && panels[i]) panels[i]->SetVisible(false);
  Twb_GrBasic* chosen = panels[panel];
  if (!chosen) return;
  if (g_MenuHandler) g_MenuHandler->SetFocus(chosen, true);
  else chosen->SetVisible(true);
}

}  // namespace qel
