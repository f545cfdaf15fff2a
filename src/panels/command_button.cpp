#include "gamebase/settings_layout.h"
#include "panels/command_button.h"

#include <string>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gameui/select_queue_form.h"
#include "media/dx_sur_item_db.h"
#include "panels/command_help.h"
#include "panels/short_form.h"
#include "ui/ensign_palette.h"
#include "ui/hint_clamp.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

// "騎乘時不可攻擊"
constexpr std::string_view kQuickItemRidingRefusal = "\xC3M\xAD\xBC\xAE\xC9\xA4\xA3\xA5i\xA7\xF0\xC0\xBB";
// The settings byte that lays the item strip out horizontally.
constexpr SetsPos kStripHorizontal = SetsLayout::kQuickStripHorizontal;
// Riding kind of a war steed.
constexpr std::uint16_t kRidingWarSteed = 3;

int BtnOwnLevel() { return g_Role ? g_Role->Level : 0; }

void BtnSound(const char* name) {
  if (g_GameSets) g_GameSets->PlaySound(name);
}

bool BtnParentShown(const Twb_GrBasic& c) { return c.Parent && c.Parent->Visible; }

// The right-button drag shared by the command, shortcut, item and system buttons.
template <typename Control>
void BtnBeginDrag(Control& c, const Twb_Notify& onRightPress) {
  c.Dragging = 1;
  if (g_MenuHandler) g_MenuHandler->DraggedIcon = &c;
  Fire(onRightPress);
}

// Ends a drag; the control under the mouse, the drop target, or null when none was dragging.
template <typename Control>
bool BtnEndDrag(Control& c, TObject*& target) {
  if (!c.Dragging) return false;
  c.Dragging = 0;
  target = nullptr;
  if (g_MenuHandler) {
    if (g_MenuHandler->DraggedIcon == &c) g_MenuHandler->DraggedIcon = nullptr;
    target = g_MenuHandler->UnderMouse;
  }
  return true;
}

// A frame of a picture whose frames lie side by side, each as wide as the control.
void BtnDrawFrame(const Twb_GrBasic& c, int frame, int x, int y, std::uint16_t key = 31) {
  Ui_DrawPicRect(c.PicId, x, y, Twb_Rect{frame * c.Width, 0, frame * c.Width + c.Width, c.Height}, true, key);
}

// The frame under the mouse while dragging, 18 pixels up and left.
void BtnDrawDragged(const Twb_GrBasic& c, int frame) {
  if (g_MenuHandler) BtnDrawFrame(c, frame, g_MenuHandler->MouseX - 18, g_MenuHandler->MouseY - 18);
}

// Shown and the mouse inside the rectangle: the control is under the mouse.
void BtnHitRect(Twb_GrBasic& c, Twb_MenuHandler& handler, const Twb_Rect& rect) {
  const Twb_Point p = c.ScreenPos();
  if (rect.Contains(handler.MouseX - p.x, handler.MouseY - p.y)) handler.UnderMouse = &c;
}

// The command hint box of the tab and command buttons, in two banner-palette colours.
void BtnCommandHint(const std::string& text, int x, int y, int frameEntry, int bandEntry) {
  if (text.empty()) return;
  Ui_DrawHintFrame(x, y, text, Ensign_PaletteColor(frameEntry), Ensign_PaletteColor(bandEntry), Ensign_PaletteColor(49));
}

// A small text on a yellow box at a point above a control, kept on the screen.
void BtnSmallHint(const std::string& text, int x, int y, int width, std::uint16_t textColour) {
  if (text.empty()) return;
  Hint_ClampToScreen(x, y, width, 16);
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.lineStep = 16;
  a.maxWidth = width;
  a.backColor = 0xFFE0;
  a.textColor = textColour;
  a.style = 0;
  Ui_TextOut(0, a, text);
}

}  // namespace

// ---- Tk_WugonLabel2 ----

Tk_WugonLabel2* Tk_WugonLabel2::SetSelected(bool selected) {
  Selected = selected ? 1 : 0;
  return this;
}

void Tk_WugonLabel2::Draw() {
  const Twb_Point p = ScreenPos();
  BtnDrawFrame(*this, Selected ? 1 : 0, p.x, p.y);
  DrawCaption(SizeClass, 0);
}

void Tk_WugonLabel2::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  BtnHitRect(*this, handler, {0, 0, Width, Height});
}

void Tk_WugonLabel2::DrawHint() {
  if (!g_ShortForm || !Parent) return;
  const std::string text = g_ShortForm->GetPanelHint(Parent->Tag, Tag, -1);
  TextColor = 0;
  BackColor = 0xFFE0;
  const Twb_Point p = ScreenPos();
  BtnSmallHint(text, p.x + Width / 2, p.y - CharWidth, static_cast<int>(text.size()) * CharWidth, 0);
}

void Tk_WugonLabel2::DoLeftButtonDown(int, int, int) {
  if (OnPress) OnPress(Tag, PressArgument);
}

void Tk_WugonLabel2::DoLeftButtonUp(int, int, int) {
  if (OnRelease) OnRelease(Tag, PressArgument);
}

// ---- Tk_TabButton ----

bool Tk_TabButton::Available() const { return !(Tag >= 1004 && Tag <= 1006 && BtnOwnLevel() < 5); }

void Tk_TabButton::Update(Twb_MenuHandler& handler) {
  if (!Available()) return;
  Twb_Button::Update(handler);
}

void Tk_TabButton::DrawHint() {
  if (Tag < 1000 || !g_ShortForm) return;
  const Twb_Point p = ScreenPos();
  BtnCommandHint(g_ShortForm->GetPanelHint(10, 1, Tag % 1000), p.x + 15, p.y - 8, 7, 32);
}

void Tk_TabButton::DoLeftButtonDown(int shift, int x, int y) {
  if (!Available()) return;
  if (OnPress) {
    if (BtnParentShown(*this)) BtnSound("b003");
    OnPress(Tag);
  }
  Twb_Button::DoLeftButtonDown(shift, x, y);
}

void Tk_TabButton::DoLeftButtonUp(int shift, int x, int y) {
  if (!Available()) return;
  if (OnRelease) {
    if (BtnParentShown(*this)) BtnSound("b003");
    OnRelease(Tag);
  }
  Twb_Button::DoLeftButtonUp(shift, x, y);
}

// ---- Tk_CommandButton ----

int Tk_CommandButton::PanelKind() const { return Parent ? Parent->Tag : 0; }

int Tk_CommandButton::PanelPage() const {
  const int kind = PanelKind();
  return (kind == 2 || kind == 4) && Parent ? Parent->Value : -1;
}

namespace {

// The kind a command button asks for: the skill panel's pages 2 and 3 are kinds 6 and 7.
int BtnAskedKind(int kind, int page) {
  if (kind == 4 && page == 2) return 6;
  if (kind == 4 && page == 3) return 7;
  return kind;
}

}  // namespace

int Tk_CommandButton::CommandPicture() const {
  if (!g_ShortForm) return -1;
  const int page = PanelPage();
  return g_ShortForm->GetCommandPic(BtnAskedKind(PanelKind(), page), page, CommandIndex());
}

void Tk_CommandButton::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  PicId = CommandPicture();
  const int shown = State;
  // The pressed frame shows in the three frames after the press.
  if (State == 1 && ++PressedFrames >= 3) {
    State = 0;
    PressedFrames = 0;
  }
  if (PicId == -1) return;
  const Twb_Point p = ScreenPos();
  BtnDrawFrame(*this, shown, p.x, p.y);
  if (Dragging) BtnDrawDragged(*this, shown);
  BtnHitRect(*this, handler, {0, 0, Width, Height});
  // The help text of the system panel's and the skills panel's commands under the mouse.
  const int kind = PanelKind();
  if (handler.UnderMouse == this && Parent &&
      ((kind == 2 && Parent->WindowSlot == 19) || (kind == 4 && Parent->WindowSlot == 18)))
    CommandHelp_Draw(kind, PanelPage(), CommandIndex(), Parent->GetClientOrigin());
}

void Tk_CommandButton::DrawHint() {
  if (!g_ShortForm) return;
  const int page = PanelPage();
  const Twb_Point p = ScreenPos();
  BtnCommandHint(g_ShortForm->GetPanelHint(BtnAskedKind(PanelKind(), page), page, CommandIndex()), p.x, p.y - 10, 15, 38);
}

void Tk_CommandButton::DoLeftButtonDown(int, int, int) {
  State = 1;
  PressedFrames = 0;
  if (!OnCommand) return;
  BtnSound("b003");
  OnCommand(Column, Row);
}

void Tk_CommandButton::DoRightButtonDown(int, int, int) {
  if (!Enabled || BtnOwnLevel() < 5) return;
  BtnSound("b002");
  BtnBeginDrag(*this, OnRightPress);
}

void Tk_CommandButton::DoRightButtonUp(int, int, int) {
  TObject* target = nullptr;
  if (!BtnEndDrag(*this, target)) return;
  BtnSound("b001");
  if (OnDrop) OnDrop(this, target);
}

// ---- Tk_DoShortButton ----

void Tk_DoShortButton::PlaceByTag() {
  // With movable windows the grid moves 15 pixels down. A second layout option would move it 19 to
  // the right as well, but the settings block has no such byte (nothing names or writes one), and
  // no window places a plain short button this way: the shortcut bar's buttons draw themselves. So
  // the grid keeps x origin 0.
  int xo = 0, yo = 0;
  if (g_GameSets && g_GameSets->MovableWindows) yo = 15;
  const bool alternative = g_MenuHandler && g_MenuHandler->AlternativeLayout;
  const int i = Tag;
  int y = yo + 3 + 34 * (i / 4);
  if ((alternative && i <= 3) || (!alternative && i >= 4)) ++y;
  Left = xo + 10 + 34 * (i % 4);
  Top = y;
  Width = Height = 32;
}

void Tk_DoShortButton::Draw() {
  EndPressedFrame();
  PlaceByTag();
  if (PicId == -1) return;
  const Twb_Point p = ScreenPos();
  BtnDrawFrame(*this, State, p.x, p.y);
  if (Dragging) BtnDrawDragged(*this, State);
}

void Tk_DoShortButton::DrawHint() {
  if (Code <= 0 || Locked || Dragging || !g_ShortForm) return;
  const Twb_Point p = ScreenPos();
  g_ShortForm->DrawShortcutHint(Code, p.x + Width / 2, p.y - CharWidth);
}

void Tk_DoShortButton::DoLeftButtonDown(int shift, int x, int y) {
  if (Locked || PicId == -1) return;
  Twb_Button::DoLeftButtonDown(shift, x, y);
  if (OnCommand) OnCommand(Code);
}

void Tk_DoShortButton::DoRightButtonDown(int, int, int) {
  if (!Enabled || Locked || (BtnOwnLevel() < 5 && Code < 1000)) return;
  BtnSound("b002");
  BtnBeginDrag(*this, OnRightPress);
}

void Tk_DoShortButton::DoRightButtonUp(int, int, int) {
  TObject* target = nullptr;
  if (!BtnEndDrag(*this, target)) return;
  if (OnDrop) OnDrop(this, target);
}

// ---- Tk_MagicShortButton ----

void Tk_MagicShortButton::SetItem(std::uint16_t itemId) {
  ItemId = itemId;
  Flash = 0;
  Locked = 0;
  Blank = itemId == 0 ? 1 : 0;
  Draggable = 1;
  ShowHint = true;
}

void Tk_MagicShortButton::Draw() {
  const bool horizontal = g_GameSets && g_GameSets->Byte(kStripHorizontal) == 1;
  Left = horizontal ? 34 * Tag + 14 : 8;
  Top = horizontal ? 8 : 34 * Tag + 21;
  Width = Height = 32;
  if (ItemId == 0) return;
  const Twb_Point p = ScreenPos();
  if (Dragging) {
    if (g_DXSurItemDB && g_MenuHandler)
      g_DXSurItemDB->DrawItemMiniIcon(g_MenuHandler->MouseX - 18, g_MenuHandler->MouseY - 18, ItemId, true, -1, -1, 0);
    return;
  }
  if (g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(p.x, p.y, ItemId, true, -1, -1, 0);
  if (Flash && GameClock::Since(FlashStart) > 500) Flash = 0;
  if (Flash) Ui_DrawPic(FramePicture, p.x - 1, p.y - 1, true, 31);
}

void Tk_MagicShortButton::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  BtnHitRect(*this, handler, {0, 0, Width, Height});
}

void Tk_MagicShortButton::DrawHint() {
  if (ItemId == 0) return;
  const std::string name = ObjData_GetName(ItemId);
  const Twb_Point p = ScreenPos();
  const int width = 8 * static_cast<int>(name.size()) + 4;
  BtnSmallHint(name, p.x, p.y - 10, width, 0x0841);
}

void Tk_MagicShortButton::DoLeftButtonDown(int, int, int) {
  if (Locked || ItemId == 0) return;
  if (g_Role && g_Role->Riding == kRidingWarSteed) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kQuickItemRidingRefusal), 5000, true);
    return;
  }
  Flash = 1;
  FlashStart = GameClock::Now();
  if (OnUse) OnUse(ItemId);
}

// ---- Tk_systemButton ----

void Tk_systemButton::Draw() {
  if (!Enabled && GameClock::Since(DropTime) > 500) Enabled = true;
  if (IsOwnPageButton() && !Dragging) return;
  const Twb_Point p = ScreenPos();
  BtnDrawFrame(*this, State, p.x, p.y, 0);
  if (Dragging) BtnDrawDragged(*this, State);
}

void Tk_systemButton::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  BtnHitRect(*this, handler, IsOwnPageButton() ? Twb_Rect{-8, -8, Width, Height} : Twb_Rect{0, 0, Width, Height});
}

void Tk_systemButton::DrawHint() {
  if (!g_ShortForm) return;
  const Twb_Point p = ScreenPos();
  g_ShortForm->DrawShortcutHint(Tag, p.x + Width / 2, p.y - CharWidth);
}

void Tk_systemButton::DoMouseEnter() {
  State = 1;
  Twb_Button::DoMouseEnter();
}

void Tk_systemButton::DoMouseLeave() {
  State = 0;
  Twb_Button::DoMouseLeave();
}

void Tk_systemButton::DoLeftButtonDown(int, int, int) {
  if (!Enabled) return;
  if (g_SelectQueueForm && g_MenuHandler) g_MenuHandler->ShowForm(g_SelectQueueForm, false);
  if (g_ShortForm) g_ShortForm->RunCommand(Tag);
}

void Tk_systemButton::DoRightButtonDown(int, int, int) {
  if (Enabled) BtnBeginDrag(*this, OnRightPress);
}

void Tk_systemButton::DoRightButtonUp(int, int, int) {
  if (!Dragging) return;
  Enabled = false;
  DropTime = GameClock::Now();
  TObject* target = nullptr;
  BtnEndDrag(*this, target);
  if (OnDrop) OnDrop(this, target);
}

}  // namespace qel
