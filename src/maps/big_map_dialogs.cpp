/*
 * Opens, draws and closes the two pop-up menus and the mark editor that sit over the world map. A
 * menu's Update finds the row under the mouse, a click passes that row to Choose, and Choose acts
 * on g_BigMap or opens the editor, whose OK button writes the mark back to the map. Closing hides
 * and unregisters a dialog and parks it in a list, since the call can come from that dialog's own
 * click. The next Show deletes what is parked, so a handler must open the new dialog before it
 * closes its own.
 */
#include "maps/big_map_dialogs.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "gamebase/text_tables.h"
#include "maps/big_map.h"
#include "ui/b_animation.h"
#include "ui/b_label.h"
#include "ui/button.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

constexpr const char* kLeave = "\xC2\xF7\xB6}";            // 離開
constexpr const char* kEditMark = "\xBDs\xBF\xE8\xBC\xD0\xB0O";  // 編輯標記
constexpr const char* kDeleteMark = "\xA7R\xB0\xA3\xBC\xD0\xB0O";  // 刪除標記

std::vector<std::unique_ptr<TB_Form>>& Retired() {
  static std::vector<std::unique_ptr<TB_Form>> retired;
  return retired;
}

TB_MapFunctionForm* g_pointMenu = nullptr;
TB_EditMarkForm* g_markMenu = nullptr;

// The two menus live in their globals: closing one retires it, opening one closes the last first.
template <class Menu>
void CloseMenu(Menu*& global) {
  if (!global) return;
  TB_Form* menu = global;
  global = nullptr;
  TB_BigMapDialogs_Retire(menu);
}

template <class Menu>
void OpenMenu(Menu*& global, int mouseX, int mouseY) {
  CloseMenu(global);
  global = new Menu(mouseX, mouseY);
  TB_BigMapDialogs_Show(global);
}

}  // namespace

void TB_BigMapDialogs_FreeRetired() { Retired().clear(); }

void TB_BigMapDialogs_Show(TB_Form* dialog) {
  // Deletes the dialogs closed earlier, so Show must not be called by a handler whose own dialog
  // has already been retired.
  TB_BigMapDialogs_FreeRetired();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(dialog);
    g_MenuHandler->AddOverlayForm(dialog);
  }
  dialog->SetVisible(true);
}

void TB_BigMapDialogs_Retire(TB_Form* dialog) {
  dialog->SetVisible(false);
  if (g_MenuHandler) {
    g_MenuHandler->RemoveOverlayForm(dialog);
    g_MenuHandler->RemoveForm(dialog);
  }
  // The list takes ownership here. The object lives on until the next FreeRetired, long enough for
  // the click handler that asked for the close to return.
  Retired().emplace_back(dialog);
}

TB_MapMenu::TB_MapMenu(int mouseX, int mouseY, std::array<std::string, 2> rows, std::array<Twb_Rect, 2> rects)
    : Rows(std::move(rows)), RowRects(rects) {
  // The menu opens on the other side of the mouse when it would reach the edge of the 800 x 600
  // screen: at mouseX 700 the sum is 804, so Left is 596; at 695 it is 799 and Left stays 695.
  Left = mouseX + 104 >= 800 ? mouseX - 104 : mouseX;
  Top = mouseY + 133 >= 600 ? mouseY - 133 : mouseY;
  SetWidth(104);
  SetHeight(133);
  SetPictureId(Ui_FindPicId("b_furthworkform"));
}

void TB_MapMenu::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  // 255 means no row. A click uses the row found by the last Update, so the reset keeps it from
  // choosing one the mouse has left.
  HoverRow = 255;
  if (handler.UnderMouse == this) {
    for (int i = 0; i < 2; ++i) {
      const Twb_Rect& r = RowRects[static_cast<std::size_t>(i)];
      if (Twb_Rect{Left + r.left, Top + r.top, Left + r.right, Top + r.bottom}.Contains(handler.MouseX, handler.MouseY)) HoverRow = i;
    }
  }
  for (int i = 0; i < 2; ++i) {
    const Twb_Rect& r = RowRects[static_cast<std::size_t>(i)];
    if (i == HoverRow) Ui_FillRect(Twb_Rect{Left + r.left, Top + r.top, Left + r.right, Top + r.bottom}, 0xFFFF);
    // Outlined on 0, wrapped at the row's width.
    Ui_TextArgs args;
    args.x = Left + r.left;
    args.y = Top + r.top;
    args.keyed = true;
    args.lineStep = 25;
    args.maxWidth = r.right - r.left;
    args.style = 1;
    args.textColor = i == 0 ? 0x0015 : 0xF800;
    Ui_TextOut(0, args, Rows[static_cast<std::size_t>(i)]);
  }
}

void TB_MapMenu::DoLeftButtonDown(int, int, int) {
  if (HoverRow == 0 || HoverRow == 1) Choose(HoverRow);
}

TB_MapFunctionForm::TB_MapFunctionForm(int mouseX, int mouseY)
    : TB_MapMenu(mouseX, mouseY, {std::string(DisasterAndWeatherWords[15]), kLeave},
                 {Twb_Rect{24, 22, 80, 50}, Twb_Rect{24, 52, 80, 80}}) {}

TB_MapFunctionForm*& TB_MapFunctionForm::Global() { return g_pointMenu; }

void TB_MapFunctionForm::Open(int mouseX, int mouseY) { OpenMenu(g_pointMenu, mouseX, mouseY); }
void TB_MapFunctionForm::Close() { CloseMenu(g_pointMenu); }

void TB_MapFunctionForm::Choose(int row) {
  if (row == 0) {
    // The editor opens before this menu closes: Open ends in Show, which empties the retired list,
    // and a menu retired first would be deleted while its own Choose is running. The -1 asks for a
    // new mark.
    TB_EditMapForm::Open(-1);
    Close();
  } else if (g_BigMap) {
    g_BigMap->CloseSubForms();
    g_BigMap->SetVisible(false);
  }
}

TB_EditMarkForm::TB_EditMarkForm(int mouseX, int mouseY)
    : TB_MapMenu(mouseX, mouseY, {kEditMark, kDeleteMark}, {Twb_Rect{20, 22, 100, 50}, Twb_Rect{20, 52, 100, 80}}) {}

TB_EditMarkForm*& TB_EditMarkForm::Global() { return g_markMenu; }

void TB_EditMarkForm::Open(int mouseX, int mouseY) { OpenMenu(g_markMenu, mouseX, mouseY); }
void TB_EditMarkForm::Close() { CloseMenu(g_markMenu); }

void TB_EditMarkForm::Choose(int row) {
  if (!g_BigMap) return;
  // Both rows work on the map's SelectedMark. Close comes last for the same reason as in the point
  // menu.
  if (row == 0) TB_EditMapForm::Open(g_BigMap->SelectedMark);
  else g_BigMap->DeleteMark(g_BigMap->SelectedMark);
  Close();
}

TB_EditMapForm::TB_EditMapForm() {
  Left = 320;
  Top = 120;
  SetWidth(220);
  SetHeight(300);
  SetPictureId(Ui_FindPicId("gmForm"));
  if (g_BigMap) {
    // Copied when the editor is built, so a new mark goes where the map was clicked then, whatever
    // the map records afterwards.
    ClickedX = g_BigMap->ClickedX;
    ClickedY = g_BigMap->ClickedY;
  }
  // The frames go first, so that the preview and the note are drawn over them. The scroll
  // track, its ball and its two small buttons are only drawn.
  const auto frame = [this](int x, int y, int w, int h, const char* picture) {
    auto* l = new TB_Label(this);
    l->SetBounds(x, y, w, h);
    l->PicId = Ui_FindPicId(picture);
    l->SetVisible(true);
    l->SetEnabled(true);
  };
  frame(20, 20, 42, 42, "410brd03");
  frame(24, 84, 172, 176, "MemoField_1");
  frame(184, 98, 10, 150, "EditField2");
  frame(185, 98, 10, 10, "312ball01");
  Ui_NewPicButton(this, 184, 88, 10, 10, "cb54");
  Ui_NewPicButton(this, 184, 248, 10, 10, "cb44");
  // Slot 0 is the preview and starts with icon 1; the later slots are the choices, three to a row.
  // Icon 5 has column 4 % 3 = 1 and row 4 / 3 = 1, so it sits at 125, 50.
  for (int k = 0; k <= TMapMarkRec::kIconCount; ++k) {
    auto* icon = new TB_Animation(this);
    const int shown = std::max(k, 1);
    if (k == 0) icon->SetBounds(30, 30, 22, 32);
    else icon->SetBounds(80 + (k - 1) % 3 * 45, 15 + (k - 1) / 3 * 35, 22, 32);
    icon->Setup(1, 6, 500);
    icon->PicIds[0] = Ui_FindPicId(MapMarks_IconPicture(shown));
    icon->Hint = std::string(DisasterAndWeatherWords[15]) + std::to_string(shown);
    icon->SetTag(shown);
    if (k > 0) icon->OnClick = [this, k](int) { PickIcon(k); };
    Icons[static_cast<std::size_t>(k)] = icon;
  }
  Note = new Ti_Memo(this);
  Note->SetBounds(28, 88, 155, 170);
  Note->MaxLength = 144;
  auto* ok = new Twb_Button(this);
  ok->SetBounds(50, 265, 38, 22);
  ok->SetPictureId(Ui_FindPicId("btn_Yes1"));
  ok->OnClick = [this] { OkClick(); };
  auto* cancel = new Twb_Button(this);
  cancel->SetBounds(130, 265, 38, 22);
  cancel->SetPictureId(Ui_FindPicId("btn_No1"));
  cancel->OnClick = [] { TB_EditMapForm::Close(); };
}

void TB_EditMapForm::Open(int n) {
  Close();
  auto* editor = new TB_EditMapForm();
  Global() = editor;
  // An index outside Marks leaves MarkIndex at -1, so OK then adds a new mark instead of changing
  // one.
  if (n >= 0 && g_BigMap && n < static_cast<int>(g_BigMap->Marks.size())) {
    const TMapMarkRec& m = g_BigMap->Marks[static_cast<std::size_t>(n)];
    editor->MarkIndex = n;
    editor->Note->SetText(m.Note, 0);
    editor->PickIcon(m.Icon);
  }
  TB_BigMapDialogs_Show(editor);
}

void TB_EditMapForm::PickIcon(int k) {
  // The clamp keeps the choice off the preview slot, also for a value read from a stored mark: 0
  // becomes 1.
  Icon = std::clamp(k, 1, TMapMarkRec::kIconCount);
  Icons[0]->PicIds[0] = Icons[static_cast<std::size_t>(Icon)]->PicIds[0];
  Icons[0]->Hint = Icons[static_cast<std::size_t>(Icon)]->Hint;
}

void TB_EditMapForm::OkClick() {
  if (!g_BigMap) return;
  // The note's lines, each followed by CR, cut to 255 bytes.
  std::string note;
  for (const std::string& line : Note->Lines) note += line + '\r';
  if (note.size() > 255) note.resize(255);
  if (MarkIndex < 0) {
    TMapMarkRec mark;
    mark.Icon = static_cast<std::uint8_t>(Icon);
    mark.X = ClickedX;
    mark.Y = ClickedY;
    mark.Note = note;
    g_BigMap->AddMark(mark);
  } else if (MarkIndex < static_cast<int>(g_BigMap->Marks.size())) {
    // Reached only while MarkIndex is still inside Marks; if the list has shrunk since Open,
    // nothing is written and the editor just closes. X and Y of an edited mark stay as they were.
    TMapMarkRec& mark = g_BigMap->Marks[static_cast<std::size_t>(MarkIndex)];
    mark.Number = static_cast<std::uint16_t>(MarkIndex);
    mark.Icon = static_cast<std::uint8_t>(Icon);
    mark.PicId = Icons[static_cast<std::size_t>(Icon)]->PicIds[0];
    mark.Note = note;
    g_BigMap->SaveMarks();
  }
  Close();
}

}  // namespace qel
