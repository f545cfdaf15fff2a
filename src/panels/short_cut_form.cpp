/*
 * Draws the two shortcut bars and carries out what their buttons hold. A button is a view of one
 * cell in the grid kept by g_GameSets, found through its parent bar's current page and its own
 * slot, so both bars work on the same cells and may show the same page. Cells from 0 to 999 are
 * command codes that go through OnCommand to g_ShortForm; cells from 1000 up are item ids that
 * UseItem tests and turns into requests. Codes and command pictures are cached on the buttons
 * while Draw reads the cell again, so a page turn or an outside write to the grid must be followed
 * by ShowPage or RefreshPage.
 */
#include "panels/short_cut_form.h"

#include <string>

#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/skin.h"
#include "items/item_use_gates.h"
#include "media/dx_sur_item_db.h"
#include "net/msg_sender.h"
#include "options/send_jump_form.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "panels/main_ctrl_handle.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "ui/cursor.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr const char* kShortCutCannotUse = "\xB5L\xAAk\xA8\xCF\xA5\xCE\xAA\xAB\xAB~";  // 無法使用物品
constexpr const char* kNoneLeft = "\xB5L\xA6\xB9\xB6\xB5\xB9" "D\xA8\xE3\xA9\xCE\xA4w\xA5\xCE\xA7\xB9";  // 無此項道具或已用完
constexpr const char* kNotAnAttack = "\xA6\xB9\xAC\xB0\xB5L\xAE\xC4\xA7\xF0\xC0\xBB";  // 此為無效攻擊
constexpr const char* kStillThrowing = "\xA5\xE1\xAA\xAB\xAB~\xAA\xAC\xBA" "A\xA4\xA4";  // 丟物品狀態中
constexpr const char* kShortCutShortcutHint = "\xA7\xD6\xB1\xB6";  // 快捷

// How long a pressed command keeps its pressed picture; Draw sets State back to 0 once more than
// this has passed since PressStamp.
constexpr int kPressedMs = 300;
constexpr std::uint32_t kItemUseGuardMs = 500;

void BarLine(const char* text) {
  if (g_RunningForm) g_RunningForm->ShowMessage(text, 0);
}

// Both ends count, so the id ranges below name their first and last member.
bool Within(int v, int a, int b) { return v >= a && v <= b; }

// Item ids a shortcut button draws (those of use kind 9 outside these stay in the grid unseen).
bool ShownOnBar(int id) {
  static constexpr std::pair<int, int> kShown[] = {
      {25000, 39998}, {51905, 51905}, {53014, 53018}, {53020, 53022}, {56412, 56414}, {62060, 62060},
      {65001, 65001}, {65012, 65089}, {65092, 65095}, {65107, 65131}, {65156, 65160}, {65165, 65165},
      {65167, 65167}, {65181, 65224}, {65236, 65236}, {65242, 65243}, {65249, 65254}};
  for (const auto& [a, b] : kShown)
    if (Within(id, a, b)) return true;
  return false;
}

// The first bag slot (1-based) holding the item, skipping worn-out equipment; 0 when none.
int ItemSlot(std::uint16_t itemId) {
  if (!g_Role) return 0;
  for (std::size_t k = 0; k < g_Role->Bag.size(); ++k) {
    const TBagSlotRec& slot = g_Role->Bag[k];
    if (slot.ItemId != itemId || slot.Count == 0) continue;
    // A matching slot of class '1' with Hi at 0 is passed over, and the search goes on to a later
    // copy of the same item.
    if (slot.Class == '1' && slot.Hi == 0) continue;
    // Shifted by one so that 0 can mean "not found": an item in Bag[0] gives 1, the number that
    // callers hand to BagSlot.
    return static_cast<int>(k) + 1;
  }
  return 0;
}

// Builds the record that goes out with a use request. It works on a copy, so forcing Hi to 0 and
// Lo to 1 for a stacking item leaves the bag slot itself unchanged.
TItemRec5 UseRecordOf(const TBagSlotRec& slot) {
  TItemRec5 rec = slot.Item();
  if (slot.StackMode == 2) {
    rec.Hi = 0;
    rec.Lo = 1;
  }
  return rec;
}

// The count of a stacking item in its first bag slot, as the button shows it.
int FirstSlotCount(std::uint16_t itemId) {
  // Slots are not added up: with stacks of 20 and then 5 in the bag the result is 20. Without a
  // role or a matching slot it is 0.
  const int position = ItemSlot(itemId);
  const TBagSlotRec* slot = g_Role && position ? g_Role->BagSlot(position) : nullptr;
  return slot ? slot->Count : 0;
}

}  // namespace

// ---- TSe_ShortCutBtn ----

std::int32_t TSe_ShortCutBtn::GridEntry() const {
  const TSe_ShortCutBar* bar = dynamic_cast<const TSe_ShortCutBar*>(Parent);
  // Without settings, or under a parent that is no shortcut bar, the button reads as an empty
  // cell. The settings test is needed because ShortCut_TableSlot throws when they are missing.
  if (!g_GameSets || !bar) return -1;
  return ShortCut_TableSlot(bar->Page(), Slot);
}

// Writes the grid cell only; Code and the picture stay as they are, so callers change those
// themselves where it matters. It does nothing in the cases where GridEntry falls back to -1.
void TSe_ShortCutBtn::SetGridEntry(std::int32_t code) const {
  const TSe_ShortCutBar* bar = dynamic_cast<const TSe_ShortCutBar*>(Parent);
  if (g_GameSets && bar) ShortCut_TableSlot(bar->Page(), Slot) = code;
}

void TSe_ShortCutBtn::SetCode(int code, int index) {
  Code = code;
  // An item id needs no command picture, because Draw fetches its icon by id.
  if (code >= 1000) {
    Locked = 0;
    ShowHint = true;
    return;
  }
  // The hundreds choose the kind and the rest the number: 312 gives kind 3 and number 12. A
  // negative code skips the lookup and takes picture -1.
  const int kind = code >= 0 ? code / 100 : -1;
  SetPictureId(g_ShortForm && code >= 0 ? g_ShortForm->GetCommandPic(kind, index, code % 100) : -1);
  Locked = 0;
  ShowHint = true;
}

// Unlike SetCode this leaves Locked and the picture at their former values.
void TSe_ShortCutBtn::SetCodeUnchecked(int code) {
  Code = code;
  ShowHint = true;
}

void TSe_ShortCutBtn::ShowCode(int code) {
  Code = code;
  // Whether an item is locked is decided in Draw, which knows if the bar draws that id; until then
  // the button keeps the lock of its former entry.
  if (code >= 1000) return;
  if (code <= 0) {
    Locked = 1;
    ShowHint = false;
    SetPictureId(-1);
    return;
  }
  Locked = 0;
  ShowHint = true;
  SetPictureId(g_ShortForm ? g_ShortForm->GetCommandPic(code / 100, -1, code % 100) : -1);
  // No picture also results when g_ShortForm is null, so the command form has to exist before a
  // page is shown, or the page's command codes are emptied from the grid.
  if (PicId == -1) SetGridEntry(-1);
}

void TSe_ShortCutBtn::Draw() {
  const Twb_Point p = ScreenPos();
  const int mouseX = g_MenuHandler ? g_MenuHandler->MouseX : 0, mouseY = g_MenuHandler ? g_MenuHandler->MouseY : 0;
  const std::int32_t entry = GridEntry();
  if (entry >= 0 && entry < 1000) {
    if (State == 1 && GameClock::Now() - PressStamp > kPressedMs) State = 0;
    if (PicId == -1) return;
    const int frame = State == 1 ? 1 : 0;
    // The picture holds two frames side by side. At a width of 32 the normal frame covers x 0 to
    // 32 and the pressed one 32 to 64.
    const Twb_Rect source{frame * Width, 0, frame * Width + Width, Height};
    if (Dragging) Ui_DrawPicRect(PicId, mouseX - 18, mouseY - 18, source, true, 31);
    else Ui_DrawPicRect(PicId, p.x, p.y, source, true, 31);
    return;
  }
  if (entry < 0) return;
  // Locked until the tests below have passed, so an item that stays unseen cannot be used by a
  // double click either.
  Locked = 1;
  const auto id = static_cast<std::uint16_t>(entry);
  // An id of another use kind does not belong on the bar, and drawing it once removes it from the
  // grid.
  if (ObjData_GetUseKind(id) != 9) {
    SetGridEntry(-1);
    return;
  }
  if (!ShownOnBar(entry)) return;
  Locked = 0;
  ShowHint = true;
  if (g_DXSurItemDB) {
    if (Dragging) g_DXSurItemDB->DrawItemMiniIcon(mouseX - 18, mouseY - 18, id, true, mouseX, mouseY, 0);
    else g_DXSurItemDB->DrawItemIcon(p.x, p.y, id, true, mouseX, mouseY, 0);
  }
  if (ObjData_GetStackMode(id) != 2 || ItemNumberDisplay != 1) return;
  const int count = FirstSlotCount(id);
  if (count <= 0) return;
  // Filled up on the left to four characters, so 7 becomes three spaces and a 7.
  std::string text = std::to_string(count);
  while (text.size() < 4) text.insert(text.begin(), ' ');
  // The colour value changes at 10: a count of 9 is drawn with 63488, a count of 10 with 65535.
  ItemPic_Text(p.x, p.y + 18, Width, 0, count >= 10 ? 65535 : 63488, text);
}

void TSe_ShortCutBtn::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  const Twb_Point p = ScreenPos();
  // The right and bottom edges are excluded. A hit replaces the bar itself, which its own Update
  // stored just before updating its children.
  if (handler.MouseX >= p.x && handler.MouseX < p.x + Width && handler.MouseY >= p.y && handler.MouseY < p.y + Height)
    handler.UnderMouse = this;
}

void TSe_ShortCutBtn::DrawHint() {
  const std::int32_t entry = GridEntry();
  if (entry >= 1000) {
    const auto id = static_cast<std::uint16_t>(entry);
    std::string text = ObjData_GetName(id);
    // The count follows the name without a space and is shown even at 0, while the number on the
    // button is left out then.
    if (ObjData_GetStackMode(id) == 2) text += std::to_string(FirstSlotCount(id));
    SetHint(text);
    // The shortcut button's own hint colours, the box placed a little higher and further left
    // than the plain buttons' hint.
    const Twb_Point p = ScreenPos();
    Ui_DrawHintFrame(p.x + 6, p.y - 10, text, Ensign_PaletteColor(15), Ensign_PaletteColor(38), Ensign_PaletteColor(49));
    return;
  }
  Tk_DoShortButton::DrawHint();
}

void TSe_ShortCutBtn::DoLeftButtonDown(int shift, int x, int y) {
  if (GridEntry() >= 1000) return;
  Tk_DoShortButton::DoLeftButtonDown(shift, x, y);
}

// Without a callback the event stays unhandled. The first bar's constructor gives its buttons both
// wheel callbacks; the second bar's constructor gives none.
void TSe_ShortCutBtn::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  if (!OnWheelDown) return;
  OnWheelDown();
  handled = true;
}

void TSe_ShortCutBtn::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  if (!OnWheelUp) return;
  OnWheelUp();
  handled = true;
}

// The general tests come first, then the bag search, and then the id picks the way out: arm a
// target pick, start a tool, open the jump form, or send an item action with a sub code.
void TSe_ShortCutBtn::UseItem() {
  const std::int32_t entry = GridEntry();
  if (entry < 1000 || Locked) return;
  const std::uint32_t now = GameClock::Now();
  // A LastItemUse of 0 means "not used yet", so the first use passes even when the clock itself is
  // still below 500.
  if (now - LastItemUse <= kItemUseGuardMs && LastItemUse != 0) return;
  // Stored before the remaining tests, so a refused try starts the wait as well. The time belongs
  // to this button; another button holding the same item is not held back.
  LastItemUse = now;
  if (!g_Role || g_Role->State == 16) return;
  const auto id = static_cast<std::uint16_t>(entry);
  // Asked with position 0 because the bag has not been searched yet; the state is read again with
  // the real position before the pet tests.
  ItemUseState s = ItemUse_OwnState(id, 0);
  if (s.SceneType == 7 || !s.CanOpenItemWindow) return BarLine(kShortCutCannotUse);
  if (!s.HasOwnMan || s.ManBusy || s.ActivityMode != 0 || g_Role->WorkMode == 2) return;
  if (ItemUse_IsUseBlocked(id)) return;
  const int position = ItemSlot(id);
  // The cell is emptied by the first use that finds no usable slot, not at the moment the last
  // piece is spent.
  if (position == 0) {
    BarLine(kNoneLeft);
    SetGridEntry(-1);
    Code = -1;
    return;
  }
  const TBagSlotRec& slot = *g_Role->BagSlot(position);
  const TItemRec5 rec = UseRecordOf(slot);
  if (id == 26020 || id == 51905 || Within(id, 53014, 53018)) {
    if (!g_Cursor) return;
    g_Cursor->SetShape(id == 51905 ? 61 : 62);
    // Nothing is sent yet: the request waits for a click on a target. The callback keeps a pointer
    // to this button, so the button must outlive the pick, and UseItemOnTarget then reads the cell
    // afresh.
    g_Cursor->BeginTargeting([this](TObject* target) { UseItemOnTarget(target); });
    return;
  }
  // These ids leave here, so the pet tests and the sub codes below do not apply to them.
  if (Within(id, 26001, 26012) || Within(id, 26022, 26028) || Within(id, 26031, 26036) || Within(id, 26041, 26073))
    return Tk_ItemImage::BeginToolUse(id, slot.Hi, position, slot.Flags, slot.Lo);
  if (ObjData_GetUseKind(id) != 9) return;
  s = ItemUse_OwnState(id, position);
  // A refusal that tests true is shown and ends the use. Items of class 223 have to pass a second
  // round of tests as well.
  if (ItemUseRefusal r = ItemUse_PetTests(s, PetItemPath::kShortcutBar)) return ItemUse_ShowRefusal(r);
  if (s.ItemClass == 223)
    if (ItemUseRefusal r = ItemUse_LaterTests(s)) return ItemUse_ShowRefusal(r);
  // The effect is started before the request goes out, so it does not wait for an answer.
  if (Within(id, 65012, 65015) || Within(id, 65107, 65110) || id == 65236)
    if (g_ManManager) g_ManManager->StartEffectOnMan(g_Role->CharNo, 43016, 0, 10);
  if (!g_MsgSender) return;
  // Ids not listed below keep sub code 1: 65020 sends 1, 65041 sends 15 and 65062 sends 21. The
  // jump form ids return from the chain and send nothing here.
  int sub = 1;
  if (Within(id, 65040, 65043) || id == 65243) sub = 15;
  else if (Within(id, 65085, 65089) || Within(id, 65129, 65131) || id == 65242)
    return TK_SendJumpform::OpenForItem(rec, position);
  else if (Within(id, 65045, 65048) || id == 65124) sub = 19;
  else if (Within(id, 65061, 65066) || id == 65127 || id == 65240) sub = 21;
  else if (Within(id, 65068, 65073)) sub = 22;
  else if (id == 65083) sub = 25;
  else if (id == 65084) sub = 26;
  g_MsgSender->SendItemAction(sub, position, position, rec);
}

void TSe_ShortCutBtn::UseItemOnTarget(TObject* target) {
  const std::int32_t entry = GridEntry();
  // The cast gives null both for a missing target and for an object that is no character.
  auto* man = dynamic_cast<Tcs_Man*>(target);
  if (!man) {
    BarLine(kNotAnAttack);
    if (g_Cursor) g_Cursor->SetShape(0);
    return;
  }
  if (!man->IsAlive()) return BarLine(kNotAnAttack);
  // The page may have turned or the cell may have changed since the pick was armed, so the cell
  // can hold a command or nothing by now.
  if (entry < 1000) return;
  const auto id = static_cast<std::uint16_t>(entry);
  if (ItemUse_IsUseBlocked(id)) return;
  // A thrown item still in flight: the next throw waits for it.
  if ((id == 26020 || Within(id, 53014, 53018)) && g_Role && g_Role->ThrowFlag) return BarLine(kStillThrowing);
  // Searched again because the bag may have changed while the pick was open. ItemSlot also gives 0
  // without a role, which is why g_Role can be used below without a test.
  const int position = ItemSlot(id);
  if (position == 0) return BarLine(kNoneLeft);
  if (g_MsgSender) g_MsgSender->SendItemAttack(UseRecordOf(*g_Role->BagSlot(position)), position, man->CharId);
  if (g_Cursor) g_Cursor->SetShape(0);
}

// ---- the bars ----

TSe_ShortCutBar::TSe_ShortCutBar(int bar) {
  Width = 238;
  Height = 90;
  SetHint(kShortCutShortcutHint);
  UpButton = new Twb_Button(this);
  UpButton->SetBounds(200, 12, 21, 25);
  UpButton->OnClick = [this] { PreviousPage(); };
  DownButton = new Twb_Button(this);
  DownButton->SetBounds(200, 55, 21, 25);
  DownButton->OnClick = [this] { NextPage(); };
  for (int i = 0; i < kButtons; ++i) {
    auto* b = new TSe_ShortCutBtn(this);
    b->Slot = i;
    b->Tag = i;
    b->Bar = bar;
    // Two rows of five, 34 pixels apart: slot 7 is column 2 of row 1, at x 95 and y 47.
    b->SetBounds(27 + 34 * (i % 5), 13 + 34 * (i / 5), 32, 32);
    b->SetPictureId(-1);
    b->OnCommand = [](std::int32_t code) {
      if (g_GameSets) g_GameSets->PlaySound("b003");
      if (g_ShortForm) g_ShortForm->RunCommand(code);
    };
    Buttons[static_cast<std::size_t>(i)] = b;
  }
  // Has to come last, since it uses both page buttons and the Bar number of the first shortcut
  // button.
  ReloadPictures();
}

void TSe_ShortCutBar::ReloadPictures() {
  const std::string suffix = Ui_SkinSuffix();
  leftPic_ = Ui_FindPicId("stick_L" + suffix);
  rightPic_ = Ui_FindPicId("stick_R" + suffix);
  windowPic_ = Ui_FindPicId("ItemCmdShortCutForm" + suffix);
  UpButton->SetPictureId(Ui_FindPicId("btnDecoUp" + suffix));
  DownButton->SetPictureId(Ui_FindPicId("btnDecoDn" + suffix));
  // The first bar's frame around the current row.
  if (Buttons[0] && Buttons[0]->Bar == 1) framePic_ = Ui_FindPicId("FrameItemCmdShortCut" + suffix);
}

TSe_ShortCutBtn* TSe_ShortCutBar::Button(int slot) const {
  if (slot < 0 || slot >= kButtons) return nullptr;
  return Buttons[static_cast<std::size_t>(slot)];
}

void TSe_ShortCutBar::ShowPage() {
  // Without settings there is no grid, and the lookup below would throw.
  if (!g_GameSets) return;
  for (TSe_ShortCutBtn* b : Buttons) b->ShowCode(ShortCut_TableSlot(Page(), b->Slot));
}

void TSe_ShortCutBar::NextPage() {
  if (PageSkip) {
    PageSkip = 0;
    return;
  }
  // From page 3 with the upper row active, the first call moves to the lower row and the second
  // shows page 4. The row then stays at 1, so further calls turn one page each until PreviousPage
  // moves back up.
  if (ShownRow == 0) {
    ShownRow = 1;
    return;
  }
  if (Page() < kLastPage) {
    SetPage(Page() + 1);
    ShowPage();
  }
  SetCaption(std::to_string(Page()));
}

void TSe_ShortCutBar::PreviousPage() {
  // The mirror of NextPage: once the upper row is active, each call turns one page back, and on
  // page 1 only the caption is set again.
  if (ShownRow == 1) {
    ShownRow = 0;
    return;
  }
  if (Page() > 1) {
    SetPage(Page() - 1);
    ShowPage();
  }
  SetCaption(std::to_string(Page()));
}

void TSe_ShortCutBar::RefreshPage() {
  ShowPage();
  SetCaption(std::to_string(Page()));
}

void TSe_ShortCutBar::SetCollapsed(bool collapsed, bool keepRightEdge) {
  Collapsed = collapsed ? 1 : 0;
  ShowHint = collapsed;
  for (TSe_ShortCutBtn* b : Buttons) b->SetVisible(!collapsed);
  UpButton->SetVisible(!collapsed);
  DownButton->SetVisible(!collapsed);
  if (collapsed) {
    // Must run before Width changes, because the shift comes from the old width: 238 - 23 moves
    // the left edge 215 pixels to the right. A bar that is already a strip shifts by 0.
    if (keepRightEdge) Left += Width - kCollapsedWidth;
    Width = kCollapsedWidth;
  } else {
    Width = kFullWidth;
    // Moves the left edge back by the same 215 pixels. The amount is fixed, so keepRightEdge
    // expects a bar that was collapsed until now.
    if (keepRightEdge) Left = Left - kFullWidth + kCollapsedWidth;
  }
  // Widening a strip that lies near the edge can push the bar off the screen, so x is corrected
  // after both Left and Width are final.
  Hud_KeepXOnScreen(*this);
  Hud_SetByte(collapsedOffset_, Collapsed);
}

void TSe_ShortCutBar::ToggleCollapseAt(int x) {
  const int end = Hud_CollapseEnd(*this, x);
  // An end of 0 means the press was at neither end and changes nothing; 2 keeps the right edge in
  // place.
  if (end != 0) SetCollapsed(!Collapsed, end == 2);
}

void TSe_ShortCutBar::DrawBar(bool second) {
  const int x = Left, y = Top;
  if (Docked) {
    Ui_DrawPic(windowPic_, x, y, true, 31);
  } else if (Collapsed) {
    Ui_DrawPic(leftPic_, x, y, true, 31);
    Ui_DrawPic(rightPic_, x + 5, y, true, 31);
    // The strip carries neither the row frame nor the page number.
    return;
  } else {
    // The middle is a piece 216 pixels wide that ends at x + 228. The side pieces are drawn after
    // it, and the right one, from x + 220, covers its end.
    Ui_DrawPicRect(windowPic_, x + 12, y, Twb_Rect{17, 0, 233, Height}, true, 31);
    Ui_DrawPic(leftPic_, x, y, true, 31);
    Ui_DrawPic(rightPic_, x + 220, y, true, 31);
    if (second) Ui_DrawPic(extraPic_, x + 24, y + 10, true, 31);
  }
  // Docked contents lie 5 pixels further right, the same shift that SetDocked gives the buttons
  // (32 instead of 27, 205 instead of 200).
  const int a = Docked ? 5 : 0;
  if (framePic_ != -1) Ui_DrawPic(framePic_, x + a + 25, y + (ShownRow == 0 ? 11 : 45), true, 31);
  Ui_TextArgs t;
  t.x = x + a + 206;
  t.y = y + 38;
  t.keyed = true;
  t.style = 1;
  t.lineStep = 20;
  t.maxWidth = 20;
  t.textColor = 65535;
  Ui_TextOut(0, t, std::to_string(Page()));
}

TSe_ShortCutForm::TSe_ShortCutForm() : TSe_ShortCutBar(1) {
  collapsedOffset_ = HudSets::kShortcutCollapsed;
  for (TSe_ShortCutBtn* b : Buttons) {
    b->OnDrop = [this](Tk_DoShortButton* source, TObject* target) { DropShortcut(source, target); };
    b->OnWheelDown = [this] { NextPage(); };
    b->OnWheelUp = [this] { PreviousPage(); };
  }
}

int TSe_ShortCutForm::Page() const {
  const int page = ShortCut_CurrentPage();
  return page < 1 || page > kLastPage ? 1 : page;
}

void TSe_ShortCutForm::SetPage(int page) {
  if (g_ManOwn) g_ManOwn->ShortcutPage = page;
}

void TSe_ShortCutForm::RestoreLayout() {
  // The collapsed flag goes first: SetCollapsed changes the width and may move x, and the saved
  // position is applied after that.
  SetCollapsed(Hud_Byte(HudSets::kShortcutCollapsed) != 0, false);
  Hud_RestorePosition(*this, HudSets::kShortcutX, HudSets::kShortcutY);
  RefreshPage();
}

void TSe_ShortCutForm::SetDocked(bool docked) {
  Docked = docked;
  // A docked bar is drawn in full and ignores the right press that toggles the strip, so it has to
  // be opened up first.
  if (docked && Collapsed) SetCollapsed(false, false);
  Width = kFullWidth;
  if (docked) {
    // With a height of 90 and a width of 238 the docked bar sits at top 483 and left 560.
    // Undocking sets left to 565 and keeps the top.
    Top = 573 - Height;
    Left = 798 - Width;
  } else {
    Left = 803 - Width;
  }
  for (TSe_ShortCutBtn* b : Buttons) b->Left = (docked ? 32 : 27) + 34 * (b->Slot % 5);
  UpButton->Left = DownButton->Left = docked ? 205 : 200;
}

void TSe_ShortCutForm::Draw() { DrawBar(false); }

void TSe_ShortCutForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  if (Dragging) Hud_EdgeSnap(*this, 15);
  if (g_GameSets) Hud_SavePosition(*this, HudSets::kShortcutX, HudSets::kShortcutY);
  Draw();
  // The bar claims the mouse before its children are updated, so that a button under the mouse can
  // replace it.
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  UpdateChildren(handler);
  ++handler.HudDrawCount;
}

void TSe_ShortCutForm::DoRightButtonDown(int, int x, int) {
  if (!Docked) ToggleCollapseAt(x);
}

void TSe_ShortCutForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  NextPage();
  handled = true;
}

void TSe_ShortCutForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  PreviousPage();
  handled = true;
}

void TSe_ShortCutForm::DropShortcut(Tk_DoShortButton* source, TObject* target) {
  auto* from = dynamic_cast<TSe_ShortCutBtn*>(source);
  if (!from) return;
  auto empty = [this](TSe_ShortCutBtn& b) {
    b.Locked = 1;
    b.Code = -1;
    b.SetPictureId(-1);
    // Throws without settings, so this helper may run only after a test of g_GameSets.
    ShortCut_TableSlot(Page(), b.Slot) = -1;
  };
  auto* to = dynamic_cast<TSe_ShortCutBtn*>(target);
  // A move overwrites what the target button held; nothing is swapped back, and the source cell is
  // emptied afterwards.
  if (to && to != from && g_GameSets) {
    to->Locked = from->Locked;
    to->Code = from->Code;
    to->SetPictureId(from->PicId);
    const std::int32_t moved = ShortCut_TableSlot(Page(), from->Slot);
    ShortCut_TableSlot(Page(), to->Slot) = moved;
    to->ShowCode(moved);
  }
  if (g_GameSets) empty(*from);
  if (g_GameSets) g_GameSets->PlaySound("b001");
  // The second bar may be showing the page that has just changed.
  if (g_ShortCutFormok) g_ShortCutFormok->RefreshPage();
}

bool TSe_ShortCutForm::PlaceCommand(int code) {
  if (!g_GameSets) return false;
  for (;;) {
    const int page = Page();
    for (int slot = 0; slot < kButtons; ++slot) {
      // Only -1 counts as free. A cell holding 0 looks blank on the button but is not taken.
      if (ShortCut_TableSlot(page, slot) != -1) continue;
      ShortCut_TableSlot(page, slot) = code;
      Button(slot)->SetCode(code);
      // After a command lands in the upper row, the next NextPage is used up by clearing this
      // flag.
      PageSkip = slot <= 4 ? 1 : 0;
      if (g_ShortCutFormok) g_ShortCutFormok->RefreshPage();
      return true;
    }
    if (page >= kLastPage) return false;
    // A skip flag or the lower row may take a call before the page turns.
    for (int tries = 0; tries < 3 && Page() == page; ++tries) NextPage();
    // The page cannot move when SetPage has nowhere to store it, as without g_ManOwn; giving up
    // here keeps the outer loop from running forever.
    if (Page() == page) return false;
  }
}

TSe_ShortCutFormok::TSe_ShortCutFormok() : TSe_ShortCutBar(2) {
  collapsedOffset_ = HudSets::kShortcut2Collapsed;
  // This name carries no skin suffix, so the picture is loaded once here and not in
  // ReloadPictures.
  extraPic_ = Ui_FindPicId("ItemCmdShortCutFormok");
  if (g_GameSets && Hud_Byte(HudSets::kShortcut2Page) == 0) Hud_SetByte(HudSets::kShortcut2Page, 1);
}

int TSe_ShortCutFormok::Page() const {
  const int page = g_GameSets ? Hud_Byte(HudSets::kShortcut2Page) : 1;
  return page < 1 || page > kLastPage ? 1 : page;
}

void TSe_ShortCutFormok::SetPage(int page) {
  if (g_GameSets) Hud_SetByte(HudSets::kShortcut2Page, static_cast<std::uint8_t>(page));
}

void TSe_ShortCutFormok::RestoreLayout() {
  if (!g_GameSets) return;
  // Each coordinate takes two bytes, the low one first: 0x2C and 0x01 give 300. Position comes
  // before SetCollapsed here, so the on-screen correction applies to the restored x.
  Top = Hud_Byte(HudSets::kShortcut2Y) | Hud_Byte(HudSets::kShortcut2Y + 1) << 8;
  Left = Hud_Byte(HudSets::kShortcut2X) | Hud_Byte(HudSets::kShortcut2X + 1) << 8;
  SetVisible(Hud_Byte(HudSets::kShortcut2Shown) == 1);
  SetCollapsed(Hud_Byte(HudSets::kShortcut2Collapsed) != 0, false);
  RefreshPage();
}

void TSe_ShortCutFormok::Draw() { DrawBar(true); }

void TSe_ShortCutFormok::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (OwnDragging) {
    Left = handler.MouseX - GrabX;
    Top = handler.MouseY - GrabY;
    // Unless windows may be moved freely, the top edge is held at 450 or above.
    if (!Hud_MovableWindows() && Top > 450) Top = 450;
    Hud_EdgeSnap(*this, 15);
  }
  if (g_GameSets) {
    Hud_SetByte(HudSets::kShortcut2X, static_cast<std::uint8_t>(Left & 0xFF));
    Hud_SetByte(HudSets::kShortcut2X + 1, static_cast<std::uint8_t>((Left >> 8) & 0xFF));
    Hud_SetByte(HudSets::kShortcut2Y, static_cast<std::uint8_t>(Top & 0xFF));
    Hud_SetByte(HudSets::kShortcut2Y + 1, static_cast<std::uint8_t>((Top >> 8) & 0xFF));
  }
  Draw();
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

void TSe_ShortCutFormok::DoRightButtonDown(int, int x, int) { ToggleCollapseAt(x); }

void TSe_ShortCutFormok::DoLeftButtonDown(int, int x, int y) {
  if (g_GameSets && g_GameSets->WindowLock) return;
  OwnDragging = true;
  // Remembers where inside the bar it was grabbed: a press at x 110 with Left at 100 stores 10,
  // and Update subtracts it so the bar does not jump to the mouse.
  GrabX = x - Left;
  GrabY = y - Top;
}

void TSe_ShortCutFormok::DoLeftButtonUp(int, int, int) { OwnDragging = false; }

int ShortCut_CurrentPage() { return g_ManOwn ? g_ManOwn->ShortcutPage : 1; }

// Hands out a reference into the settings, so callers both read and assign through it. Page 1,
// slot 0 is Shortcuts[0][0]; missing settings raise the same error as a bad index.
std::int32_t& ShortCut_TableSlot(int page, int slot) {
  if (!g_GameSets || page < 1 || page > Tcs_GameSets::kShortcutPages || slot < 0 ||
      slot >= Tcs_GameSets::kShortcutSlots)
    throw RangeError("shortcut slot out of range");
  return g_GameSets->Shortcuts[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(slot)];
}

}  // namespace qel
