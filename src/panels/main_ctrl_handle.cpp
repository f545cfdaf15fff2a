#include "panels/main_ctrl_handle.h"

#include <optional>

#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "maps/big_map.h"
#include "panels/btns_form.h"
#include "panels/chat_settings.h"
#include "panels/hpmpsp_strip.h"
#include "panels/magic_cut_form.h"
#include "panels/my_status_form.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "panels/stalk_form2.h"
#include "shell/scene_ctrl.h"
#include "ui/menu_handler.h"
#include "ui/mobile_form.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "world/festival_maps.h"
#include "world/team.h"

namespace qel {

// ---- Settings fields ----

bool Hud_MovableWindows() { return Hud_Byte(HudSets::kMovableWindows) != 0; }

std::uint8_t Hud_Byte(SetsPos offset) { return g_GameSets ? g_GameSets->Byte(offset) : 0; }

void Hud_SetByte(SetsPos offset, std::uint8_t v) {
  if (g_GameSets) g_GameSets->SetByte(offset, v);
}

std::int32_t Hud_Int32(SetsPos offset) { return g_GameSets ? g_GameSets->Int32(offset) : 0; }

void Hud_SetInt32(SetsPos offset, std::int32_t v) {
  if (g_GameSets) g_GameSets->SetInt32(offset, v);
}

void Hud_SavePosition(const Twb_GrBasic& window, SetsPos xOffset, SetsPos yOffset) {
  Hud_SetInt32(xOffset, window.Left);
  Hud_SetInt32(yOffset, window.Top);
}

void Hud_RestorePosition(Twb_GrBasic& window, SetsPos xOffset, SetsPos yOffset) {
  if (!g_GameSets) return;
  window.Top = Hud_Int32(yOffset);
  window.Left = Hud_Int32(xOffset);
}

// ---- Shared HUD window rules ----

void Hud_EdgeSnap(Twb_GrBasic& w, int leftLimit) {
  if (w.Left < leftLimit) w.Left = 0;
  if (w.Left + w.Width > 785) w.Left = 800 - w.Width;
  if (w.Top < 15) w.Top = 0;
  if (w.Top > 600 - w.Height - 42) w.Top = 600 - w.Height - 27;
}

void Hud_KeepXOnScreen(Twb_GrBasic& w) {
  if (w.Left < 15) w.Left = 0;
  if (w.Left + w.Width > 785) w.Left = 800 - w.Width;
}

int Hud_CollapseEnd(const Twb_GrBasic& w, int x) {
  if (x >= w.Left && x < w.Left + 12) return 1;
  if (x >= w.Left + w.Width - 12 && x < w.Left + w.Width) return 2;
  return 0;
}

bool Hud_IsDragging(const Twb_GrBasic* w) {
  const auto* mobile = dynamic_cast<const Tk_MobileForm*>(w);
  return mobile && mobile->Dragging;
}

bool Hud_IsCollapsed(const Twb_GrBasic* w) {
  const auto* se = dynamic_cast<const TSe_MobileForm*>(w);
  return se && se->Collapsed;
}

// ---- The manager ----

namespace {

// Makes a HUD window (or takes the one a host lends, see OwnedForm_Create) into `window`,
// registers it, focuses and shows it.
template <typename T>
T* MakeHudWindow(std::unique_ptr<T>& owner, T*& window, T*& global) {
  global = nullptr;
  window = OwnedForm_Create(owner, global);
  if (g_MenuHandler) g_MenuHandler->AddForm(window);
  if (g_MenuHandler) g_MenuHandler->SetFocus(window, true);
  else window->SetVisible(true);
  return window;
}

// Unregisters the HUD window and frees it (or lets go of a lent one), clearing its global.
template <typename T>
void FreeHudWindow(std::unique_ptr<T>& owner, T*& window, T*& global) {
  if (!window) return;
  if (g_MenuHandler) {
    g_MenuHandler->RemoveOverlayForm(window);
    g_MenuHandler->RemoveForm(window);
  }
  if (global == window) global = nullptr;
  if (owner) owner.reset();
  else OwnedForm_LetGo(window);
  window = nullptr;
}

// The window lock and the movable-windows switch as the dragging of every movable window reads
// them follow the settings block.
void SyncDragSwitches() {
  if (!g_GameSets) return;
  g_GameSets->MovableWindows = Hud_MovableWindows() ? 1 : 0;
  g_GameSets->WindowLock = Hud_Byte(HudSets::kWindowLock) == 1 ? 1 : 0;
}

bool Overlaps(const Twb_Rect& a, const Twb_Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Twb_Rect RectOf(const Twb_GrBasic& w) { return {w.Left, w.Top, w.Left + w.Width, w.Top + w.Height}; }

}  // namespace

TSe_MainCtrlHandle::TSe_MainCtrlHandle() {
  ReloadPictures();
  MakeHudWindow(shortcut2_, shortcut2Window_, g_ShortCutFormok)->RestoreLayout();
  MakeHudWindow(strip_, stripWindow_, g_HPMPSP_Strip);
  MakeHudWindow(status_, statusWindow_, g_MyStatusForm)->RestoreLayout();
  MakeHudWindow(shortcut_, shortcutWindow_, g_ShortCutForm)->RestoreLayout();
  MakeHudWindow(team_, teamWindow_, g_Team)->RestoreLayout();
  MakeHudWindow(buttons_, buttonsWindow_, g_BtnsForm);
  if (g_MenuHandler) g_MenuHandler->AddOverlayForm(buttonsWindow_);

  StepCount = 8;
  StepHeight = 17;
  FrameWanted = Docked = !Hud_MovableWindows();
  SlideStep = FrameWanted ? 0 : StepCount;
  SyncDragSwitches();
  if (FrameWanted) {
    SetFrameShown(true);
    SetDocked(true);
  }
  FillSnapList();
}

TSe_MainCtrlHandle::~TSe_MainCtrlHandle() {
  FreeHudWindow(buttons_, buttonsWindow_, g_BtnsForm);
  FreeHudWindow(team_, teamWindow_, g_Team);
  FreeHudWindow(shortcut_, shortcutWindow_, g_ShortCutForm);
  FreeHudWindow(status_, statusWindow_, g_MyStatusForm);
  FreeHudWindow(strip_, stripWindow_, g_HPMPSP_Strip);
  FreeHudWindow(shortcut2_, shortcut2Window_, g_ShortCutFormok);
}

void TSe_MainCtrlHandle::FillSnapList() {
  SnapList = {teamWindow_, stripWindow_, statusWindow_, shortcutWindow_, g_STalkForm2, shortcut2Window_};
}

void TSe_MainCtrlHandle::ReloadPictures() {
  const std::string suffix = Ui_SkinSuffix();
  LeftFramePic = Ui_FindPicId("Dragon_L" + suffix);
  RightFramePic = Ui_FindPicId("Dragon_R" + suffix);
}

void TSe_MainCtrlHandle::SetFrameShown(bool shown) {
  FrameWanted = shown;
  SyncDragSwitches();
  if (!shown) SetDocked(false);
}

void TSe_MainCtrlHandle::SetDocked(bool docked) {
  if (teamWindow_) teamWindow_->SetDocked(docked);
  if (buttonsWindow_) buttonsWindow_->SetDocked(docked);
  if (stripWindow_) stripWindow_->SetDocked(docked);
  if (statusWindow_) statusWindow_->SetDocked(docked);
  if (shortcutWindow_) shortcutWindow_->SetDocked(docked);
  Docked = docked;
}

void TSe_MainCtrlHandle::Tick() {
  if (g_BigMap && g_BigMap->Visible) return;
  const std::uint8_t scene = CurrentSceneType();
  if (scene == 5 || scene == 10) return;
  const bool fixed = !Hud_MovableWindows();
  if (FrameWanted != fixed) SetFrameShown(fixed);
  // The chat window may come and go with the game stage's windows.
  SnapList[4] = g_STalkForm2;
  Snap();
  SlideAndDrawFrame();
}

void TSe_MainCtrlHandle::Snap() {
  for (int j = static_cast<int>(SnapList.size()) - 1; j >= 0; --j) {
    Twb_GrBasic* wj = SnapList[static_cast<std::size_t>(j)];
    if (!wj) continue;
    for (int i = static_cast<int>(SnapList.size()) - 1; i >= 0; --i) {
      Twb_GrBasic* wi = SnapList[static_cast<std::size_t>(i)];
      if (!wi || i == j) continue;
      // The handle: a 20 x 20 square centred on the middle of j's top edge.
      const int mid = wj->Left + wj->Width / 2;
      const Twb_Rect handle{mid - 10, wj->Top - 20, mid + 10, wj->Top};
      if (!Overlaps(RectOf(*wi), handle)) continue;
      const int iBottom = wi->Top + wi->Height;
      if (Hud_IsDragging(wj)) {
        // j hangs under i.
        if (wj->Top > iBottom - 20 && wj->Top < iBottom + 20 && iBottom + wj->Height <= 572) {
          wj->Top = iBottom;
          if (!Hud_IsCollapsed(wj)) wj->Left = wi->Left;
        }
      } else if (Hud_IsDragging(wi)) {
        // i sits on top of j.
        if (iBottom > wj->Top - 20 && iBottom < wj->Top + 20) {
          wi->Top = wj->Top - wi->Height;
          if (!Hud_IsCollapsed(wi)) wi->Left = wj->Left;
        }
      }
    }
  }
}

void TSe_MainCtrlHandle::SlideAndDrawFrame() {
  if (FrameWanted) {
    if (SlideStep > 0) --SlideStep;
  } else if (SlideStep < StepCount) {
    ++SlideStep;
  }
  if (SlideStep == 0 && !Docked) SetDocked(true);
  if (SlideStep >= StepCount) return;
  const int offset = SlideStep * StepHeight;
  const int rows = 114 - offset;
  if (rows <= 0) return;
  const Twb_Rect source{0, 0, 287, rows};
  Ui_DrawPicRect(LeftFramePic, 0, 459 + offset, source, true, 31);
  Ui_DrawPicRect(RightFramePic, 512, 459 + offset, source, true, 31);
}

// ---- Default positions and the reduced HUD ----

void GameSets_DefaultPanelPositions(int mode) {
  if (!g_GameSets) return;
  if (!Hud_MovableWindows()) {
    Hud_SetInt32(HudSets::kChatX, 0);
    Hud_SetInt32(HudSets::kChatY, 0);
    Hud_SetInt32(HudSets::kSidePanelX, 562);
    Hud_SetInt32(HudSets::kSidePanelY, 60);
    Hud_SetInt32(HudSets::kQuickStripX, 563);
    Hud_SetInt32(HudSets::kQuickStripY, 0);
    Hud_SetInt32(HudSets::kPetX, SetsLayout::kPetDefaultX);
    Hud_SetInt32(HudSets::kPetY, SetsLayout::kPetDefaultY);
    static constexpr std::int32_t kSpare[5][2] = {{573, 512}, {589, 512}, {607, 512}, {302, 522}, {629, 522}};
    for (std::size_t i = 0; i < 5; ++i) {
      Hud_SetInt32(HudSets::kSparePositions + 8 * i, kSpare[i][0]);
      Hud_SetInt32(HudSets::kSparePositions + 8 * i + 4, kSpare[i][1]);
    }
    Hud_SetByte(HudSets::kChatHeight, 240);
    Hud_SetByte(HudSets::kChatHeight + 1, 0);
    if (mode == 1) return;
  }
  // A vertical quick-item strip is turned horizontal by its own forced right press, so that its
  // picture turns with the orientation byte (setting the byte alone left the tall picture under a
  // wide strip).
  if (g_MagicCutForm && Hud_Byte(HudSets::kQuickStripHorizontal) == 0) {
    g_MagicCutForm->Force = 1;
    g_MagicCutForm->DoRightButtonDown(0, 0, 0);
    g_MagicCutForm->Force = 0;
  }
}

namespace {
void ShowHudWindows(bool show) {
  Twb_GrBasic* windows[] = {g_MyStatusForm, g_HPMPSP_Strip, g_ShortCutForm, g_Team};
  for (Twb_GrBasic* w : windows)
    if (w) w->SetVisible(show);
  // Showing a window shows all its controls: a folded status panel or shortcut bar folds them away
  // again.
  if (show && g_MyStatusForm && g_MyStatusForm->Collapsed) g_MyStatusForm->SetCollapsed(true, false);
  if (show && g_ShortCutForm && g_ShortCutForm->Collapsed) g_ShortCutForm->SetCollapsed(true, false);
}
}  // namespace

namespace {
// The chat window's place and height before the festival's reduced HUD took them over; leaving the
// festival gives them back (a game entered on the festival grounds gets the default place).
std::optional<TChatArea>& ChatAreaBeforeFestival() {
  static std::optional<TChatArea> saved;
  return saved;
}
}  // namespace

void HudReducedMode(int mode) {
  if (!g_GameSets) return;
  if (mode == 1) {
    // Settings still in the reduced form (a game entered on the grounds where the last one ended)
    // hold the festival's own chat place: leaving gives the default place instead.
    if (Hud_Byte(HudSets::kReducedHud) != 0) ChatAreaBeforeFestival().reset();
    else ChatAreaBeforeFestival() = ChatSettings_Area();
    if (!Hud_MovableWindows() && g_ShortForm) g_ShortForm->RunCommand(219);
    ShowHudWindows(false);
    Hud_SetInt32(HudSets::kChatX, 562);
    Hud_SetInt32(HudSets::kChatY, 0);
    Hud_SetByte(HudSets::kChatHeight, static_cast<std::uint8_t>(570 & 0xFF));
    Hud_SetByte(HudSets::kChatHeight + 1, static_cast<std::uint8_t>(570 >> 8));
    if (g_STalkForm2) g_STalkForm2->SetSizeMode(1);
    if (g_MagicCutForm && g_MagicCutForm->Visible) {
      // The strip stays open as far as the settings go: the next game entry shows it again.
      Hud_SetByte(Tcs_GameSets::kSkillStripShown, 1);
      g_MagicCutForm->SetVisible(false);
    }
    Hud_SetByte(HudSets::kWindowLock, 1);
    Hud_SetByte(HudSets::kReducedHud, 1);
  } else if (mode == 2) {
    if (Hud_MovableWindows() && g_ShortForm) g_ShortForm->RunCommand(219);
    ShowHudWindows(true);
    const TChatArea area = ChatAreaBeforeFestival().value_or(TChatArea{0, 600 - 27 - kChatDefaultHeight, kChatDefaultHeight});
    ChatAreaBeforeFestival().reset();
    ChatSettings_SetPlace(area.left, area.top);
    ChatSettings_SetHeight(area.height);
    if (g_STalkForm2) g_STalkForm2->SetSizeMode(1);
    Hud_SetByte(HudSets::kWindowLock, 0);
    Hud_SetByte(HudSets::kReducedHud, 0);
  }
  SyncDragSwitches();
}

void Hud_MapChanged(std::int32_t oldMap, std::int32_t newMap) {
  // The reduced HUD belongs to the festival grounds. Settings saved while the character stood there
  // keep it marked (the tall chat window at the festival's place, the window lock); a game that
  // enters on another map leaves it as leaving the grounds does, with the chat window at its default
  // place. The byte is also the walk mode that command 221 chose: set with the chat window anywhere
  // else it is that choice, kept from game to game, and no map change touches it.
  const bool festivalChat =
      Hud_Int32(HudSets::kChatX) == 562 && Hud_Int32(HudSets::kChatY) == 0 && Hud_Byte(HudSets::kWindowLock) != 0;
  const bool stale =
      oldMap == 0 && !World_IsFestivalMap(newMap) && Hud_Byte(HudSets::kReducedHud) != 0 && festivalChat;
  if (stale) ChatAreaBeforeFestival().reset();
  if (World_IsFestivalMap(oldMap) || stale) HudReducedMode(2);
  if (World_IsFestivalMap(newMap)) HudReducedMode(1);
}

}  // namespace qel
