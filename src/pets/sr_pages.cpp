// The war-steed panel's pages: their shared position, tab row, close button and frame step.
#include <algorithm>

#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "gamebase/game_sets.h"
#include "panels/command_button.h"
#include "panels/main_ctrl_handle.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

// Where pages 1 to 4 stand: one position kept in the character's settings (that of the pet's main
// window), (497, 35) without settings.
int SharedLeft() { return g_GameSets ? Hud_Int32(HudSets::kPetX) : SetsLayout::kPetDefaultX; }
int SharedTop() { return g_GameSets ? Hud_Int32(HudSets::kPetY) : SetsLayout::kPetDefaultY; }

}  // namespace

Tmo_SRPageForm::Tmo_SRPageForm(int page) : PageNo(page) {
  Enabled = true;
  SetWidth(kWidth);
  SetHeight(kHeight);
  // Pages numbered above 5 open one page width to the right, beside the page at the shared
  // position.
  Left = page <= 5 ? SharedLeft() : SharedLeft() + kWidth;
  Top = SharedTop();
}

// The dragged page writes the shared position and the others read it on their next update, so
// switching tabs keeps the panel in place. Pages above 4 take no part.
void Tmo_SRPageForm::FollowSharedPosition(Twb_MenuHandler& handler) {
  if (PageNo > 4) return;
  if (Dragging) {
    FollowMouse(handler);
    // Clamped to the 800 by 600 screen before it is stored, so a drag cannot save a place outside
    // it.
    Left = std::clamp(Left, 0, 800 - Width);
    Top = std::clamp(Top, 0, 600 - Height);
    Hud_SetInt32(HudSets::kPetX, Left);
    Hud_SetInt32(HudSets::kPetY, Top);
  } else {
    Left = SharedLeft();
    Top = SharedTop();
  }
}

// Each tab keeps its own copy of the handler and passes its tag, 1 to 4. The page's own tab is
// shown selected.
void Tmo_SRPageForm::AddTabRow(std::function<void(int tag)> click) {
  for (int i = 1; i <= 4; ++i) {
    auto* tab = new Tk_WugonLabel2(this);
    tab->SetBounds(35 + 47 * i, 22, 38, 22);
    tab->SetPictureId(Ui_FindPicId(SRPicName("SRMainButton_" + std::to_string(i))));
    tab->SetTag(i);
    tab->SetSelected(i == PageNo);
    tab->SetEnabled(true);
    tab->SetVisible(true);
    tab->OnPress = [click](int tag, int) { click(tag); };
  }
}

void Tmo_SRPageForm::AddCloseButton() {
  auto* close = new Twb_Button(this);
  close->SetBounds(261, 68, 23, 32);
  close->SetPictureId(Ui_FindPicId("b_46x32CloseBtn"));
  close->SetEnabled(true);
  close->SetVisible(true);
  close->OnClick = [this] { Close(); };
}

// Centres on x by counting 8 pixels a digit, so a three-digit value starts 12 pixels to the left.
void Tmo_SRPageForm::DrawCentredNumber(int value, int x, int y) const {
  const std::string text = std::to_string(value);
  Ui_TextArgs a;
  a.x = Left + x - 4 * static_cast<int>(text.size());
  a.y = Top + y;
  a.keyed = true;
  a.textColor = 0xFFFF;
  Ui_TextOut(0, a, text);
}

// The position is settled first, so picture and hit test agree. Transparent parts of the
// background do not catch the mouse. The children come last, which puts them over the page
// picture.
void Tmo_SRPageForm::UpdatePictured(Twb_MenuHandler& handler, int backPic) {
  if (!Visible) return;
  FollowSharedPosition(handler);
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY) &&
      Ui_IsOpaqueAt(backPic, handler.MouseX - Left, handler.MouseY - Top, 31))
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Tmo_SRPageForm::Close() {
  if (g_MenuHandler) {
    g_MenuHandler->ShowForm(this, false);
  } else {
    SetVisible(false);
  }
}

}  // namespace qel
