/*
 * Runs a ring of buttons that spirals out around the player's role, and folds back once one is
 * pressed. OpenRing starts it, and each Update while the window is visible advances one animation
 * step, so the speed follows the update rate. State goes from idle through unfolding, open and
 * folding back to idle, while Step counts up on the way out and down on the way back. ButtonPoints
 * holds window-relative positions that the steps change and PlaceButtons copies to the buttons.
 * Buttons can also be dragged onto the shortcut bar.
 */
#include "gameui/select_queue_form.h"

#include <cmath>
#include <numbers>
#include <string>

#include "charset/cv_code.h"
#include "events/npc_talk_form.h"
#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "nation/country_form.h"
#include "nation/prop_page.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "render/map_view.h"
#include "ui/menu_handler.h"
#include "ui/pic_variants.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

// Without a role the ring behaves as for a low level: buttons 0 and 1 are hidden and do nothing,
// and the remaining ones are spread differently.
bool LowLevel() { return !g_Role || g_Role->Level < 5; }

}  // namespace

Ti_SelectQueueForm::Ti_SelectQueueForm() {
  SetWindowSlot(kWindowSlot);
  PicId = -1;
  Left = 400 - 100;
  Top = 250 - 100;
  SetWidth(200);
  SetHeight(200);
  for (int i = 0; i < kButtons; ++i) {
    auto* b = new Ti_AnimButton(this);
    b->SetBounds(HomePoint.x, HomePoint.y, ButtonWidth, ButtonHeight);
    b->SetMode(1);
    // The tag carries the button's index; PressRingButton subtracts kFirstTag to get it back.
    b->ClickTag = kFirstTag + i;
    b->Draggable = 1;
    b->OnPress = [this](int tag) { PressRingButton(tag); };
    b->OnDrop = [this](Ti_AnimButton* button, TObject* target) { DropRingButton(button, target); };
    RingButtons[static_cast<std::size_t>(i)] = b;
    ButtonPoints[static_cast<std::size_t>(i)] = HomePoint;
  }
  MarkPicture = Ui_FindPicId("btn9sl");
  LoadRingPictures();
}

void Ti_SelectQueueForm::LoadRingPictures() {
  const std::string suffix = Ui_SkinSuffix();
  const bool simplified = Locale_IsSimplifiedChinese();
  for (int i = 0; i < kButtons; ++i) {
    // On a simplified-Chinese system button 3 asks for CKSbtn903, while button 2 still asks for
    // KSbtn902. The name with the skin suffix is listed ahead of the plain one.
    const std::string base = ((i == 3 || i == 5) && simplified ? "CKSbtn90" : "KSbtn90") + std::to_string(i);
    RingButtons[static_cast<std::size_t>(i)]->SetPictureId(Ui_FindFirstPicId({base + suffix, base}));
  }
  MarkPicture = Ui_FindPicId("btn9sl");
}

void Ti_SelectQueueForm::OpenRing() {
  if (g_NpcTalkForm && g_NpcTalkForm->Visible) return;
  // ResetFolded further down has to run before the idle check, since an interrupted ring is not
  // idle and could otherwise never be opened again.
  if (!Ui_CanOpenWindow(kWindowSlot)) return;
  // A ring hidden by another window while it was unfolding, open or folding starts over folded.
  if (State != kIdle && !Visible) ResetFolded();
  if (State != kIdle) return;
  State = kUnfolding;
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  // Focusing a ring that kept the focus while it was hidden directly does not show it.
  if (!Visible) SetVisible(true);
}

void Ti_SelectQueueForm::CloseRing() {
  // Only a fully open ring folds. A button pressed during the unfolding still acts, but the ring
  // goes on opening and stays open.
  if (State == kOpen) State = kFolding;
}

void Ti_SelectQueueForm::PlaceButtons() {
  for (int i = 0; i < kButtons; ++i) {
    const Twb_Point p = ButtonPoints[static_cast<std::size_t>(i)];
    RingButtons[static_cast<std::size_t>(i)]->SetBounds(p.x, p.y, ButtonWidth, ButtonHeight);
  }
}

void Ti_SelectQueueForm::DrawMark() const {
  const Twb_Point b = ButtonPoints[static_cast<std::size_t>(Chosen)];
  Ui_DrawPic(MarkPicture, Left + b.x - 9, Top + b.y - 8, true, 31);
}

void Ti_SelectQueueForm::ResetFolded() {
  ButtonPoints.fill(HomePoint);
  PlaceButtons();
  Step = 0;
  State = kIdle;
  ChosenShown = false;
}

// Each step adds 20 to the radius and turns the whole ring by 18 degrees. At k = 5 the radius is
// 100 and a is -90 degrees, so button 5 (-450 degrees) stands straight above the home point and
// button 0 (-150 degrees) about 87 left of it and 50 above. Step stays at StepCount when the ring
// is open, which is where FoldStep starts counting down.
void Ti_SelectQueueForm::UnfoldStep() {
  constexpr double pi = std::numbers::pi;
  const int k = Step;
  const double r = 20.0 * k;
  const double a = -k * pi / 10;
  std::array<double, kButtons> angles = {a - pi / 3,         a - 2 * pi / 3, a - pi,
                                         a - 4 * pi / 3,     a - 5 * pi / 3, a - 2 * pi};
  // With buttons 0 and 1 hidden, moving 3 and 4 leaves the other four 90 degrees apart: 4, 2, 3, 5
  // at a minus 90, 180, 270 and 360.
  if (LowLevel()) {
    angles[3] = a - 3 * pi / 2;
    angles[4] = a - pi / 2;
  }
  for (int i = 0; i < kButtons; ++i) {
    const double angle = angles[static_cast<std::size_t>(i)];
    ButtonPoints[static_cast<std::size_t>(i)] = {static_cast<int>(HomePoint.x + r * std::cos(angle)),
                                                 static_cast<int>(HomePoint.y + r * std::sin(angle))};
  }
  PlaceButtons();
  if (k == StepCount)
    State = kOpen;
  else
    Step = k + 1;
}

// Moves the buttons by offsets from where they are, in fixed directions: 5 down, 2 up, 0 and 1 to
// the right, 3 and 4 to the left. These lead inwards only for the orientation in which the
// unfolding ends, so a changed StepCount, worth 18 degrees a step, needs new directions here.
// Offsets need not add up exactly; ResetFolded puts the buttons on the home point after the last
// step.
void Ti_SelectQueueForm::FoldStep() {
  const int k = Step;
  const int d = (k - 1) * k * FoldFactor;
  const int A = FoldRadiusX - d + 2;
  const int B = FoldRadiusY - d;
  auto move = [this](int i, int dx, int dy) {
    Twb_Point& p = ButtonPoints[static_cast<std::size_t>(i)];
    p.x += dx;
    p.y += dy;
  };
  move(5, 0, B);
  move(2, 0, -B);
  move(0, A, B / 2);
  move(1, A, -B / 2);
  if (!LowLevel()) {
    move(4, -A, B / 2);
    move(3, -A, -B / 2);
  } else {
    move(4, A, 0);
    move(3, -A, 0);
  }
  PlaceButtons();
  if (k <= 1) {
    if (g_MenuHandler) g_MenuHandler->QueueHide(this);
    ResetFolded();
  } else {
    Step = k - 1;
  }
}

void Ti_SelectQueueForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    ChosenShown = false;
    return;
  }
  if (LowLevel()) {
    RingButtons[0]->SetVisible(false);
    RingButtons[1]->SetVisible(false);
  }
  if (g_Role) {
    const MapViewPoint view = MapView_Origin();
    Left = g_Role->PosX - view.x - Width / 2;
    // At the constructor's size of 200 by 200 the role stands at (100, 150) in the window, and the
    // ring follows when the role or the view moves.
    Top = g_Role->PosY - view.y - (Height / 4) * 3;
  }
  if (ChosenShown) DrawMark();
  if (State == kUnfolding)
    UnfoldStep();
  else if (State == kFolding)
    FoldStep();
  Draw();
  UpdateChildren(handler);
  // Drawn again so that the mark lies over the buttons at their new positions. The flag is tested
  // anew because the last fold step clears it.
  if (ChosenShown) DrawMark();
}

void Ti_SelectQueueForm::PressRingButton(int tag) {
  const int index = tag - kFirstTag;
  if (index < 0 || index >= kButtons) return;
  ChosenShown = true;
  Chosen = index;
  if (index <= 1) {
    if (!LowLevel() && g_ShortForm) g_ShortForm->RunCommand(Tk_ShortForm::kFirstPanelCommand + index);
  } else if (index <= 4) {
    // Unlike buttons 0 and 1, these work at any level.
    if (g_ShortForm) g_ShortForm->RunCommand(Tk_ShortForm::kFirstPanelCommand + index);
  } else if (Ti_PropPage_PersonalOpen()) {
    // The last button toggles the personal page: it closes an open one, and otherwise opens it
    // only if neither the militia nor the castle page is showing.
    g_PropPage->ShowPage(false);
  } else if (!(g_PropPageMilitia && g_PropPageMilitia->Shown) && !(g_PropPageCastle && g_PropPageCastle->Shown)) {
    if (g_CountryForm) g_CountryForm->RequestMilitiaStatus();
    if (g_PropPage) g_PropPage->ShowPage(true);
  }
  CloseRing();
}

void Ti_SelectQueueForm::DropRingButton(Ti_AnimButton* button, TObject* target) {
  int index = -1;
  for (int i = 0; i < kButtons; ++i)
    if (RingButtons[static_cast<std::size_t>(i)] == button) index = i;
  if (index < 0) return;
  const int code = Tk_ShortForm::kFirstPanelCommand + index;
  if (auto* slot = dynamic_cast<TSe_ShortCutBtn*>(target)) {
    slot->SetCode(code);
    // The table takes the code read back from the slot, so it matches what the button really
    // holds.
    ShortCut_TableSlot(ShortCut_CurrentPage(), slot->Slot) = slot->Code;
    if (g_GameSets) g_GameSets->PlaySound("b001");
    if (g_ShortCutFormok) g_ShortCutFormok->RefreshPage();
    return;
  }
  // Dropping a button on itself picks a slot automatically; any other target is ignored.
  if (target == button) PutOnFreeSlot(code);
}

// Searches from the current page onwards, never the earlier ones, and turns the bar as it goes.
// The bar therefore stays on the page where the code was placed, or on the page where the search
// gave up.
void Ti_SelectQueueForm::PutOnFreeSlot(int code) {
  if (!g_ShortCutForm || !g_GameSets) return;
  while (true) {
    const int page = ShortCut_CurrentPage();
    for (int slot = 0; slot < Tcs_GameSets::kShortcutSlots; ++slot) {
      if (ShortCut_TableSlot(page, slot) != -1) continue;
      TSe_ShortCutBtn* b = g_ShortCutForm->Button(slot);
      if (!b) return;
      b->SetCode(code);
      ShortCut_TableSlot(page, slot) = b->Code;
      if (g_ShortCutFormok) g_ShortCutFormok->RefreshPage();
      return;
    }
    if (page >= 9) return;
    // A set one-shot skip flag takes the first call; the lower row shown takes none.
    g_ShortCutForm->ShownRow = 1;
    if (g_ShortCutForm->PageSkip) g_ShortCutForm->NextPage();
    g_ShortCutForm->NextPage();
    // A bar that does not turn (no activity object) would search the same page forever.
    if (ShortCut_CurrentPage() == page) return;
  }
}

}  // namespace qel
