/*
 * Runs a drop-down box made of a cut and repeated background picture, separate button objects and
 * an optional editor. DropButton toggles Open; a click on a row puts its text into the editor or
 * Caption, closes the list and calls OnSelect with the item index. FirstItem is the scroll
 * position that drawing, clicks and arrows share, and Thumb->Top mirrors it in pixels. SetBounds
 * must run before the items are added, because AddItem compares their number with VisibleRows to
 * turn scrolling on.
 */
#include "ui/combo_box2.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Tk_ComboBox2::Tk_ComboBox2(Twb_GrBasic* parentWindow)
    : Twb_GrBasic(parentWindow), editField_(std::make_unique<Twb_Editor>(nullptr)), ownsParts_(parentWindow == nullptr) {
  Enabled = true;
  RailPicId = Ui_FindPicId("Rail_V_150");
  DropButton = new Twb_Button(parentWindow);
  DropButton->OnClick = [this] { Toggle(); };
  Thumb = new Twb_ScrollButton(parentWindow);
  Thumb->PicId = -1;
  UpButton = new Twb_Button(parentWindow);
  UpButton->PicId = -1;
  DownButton = new Twb_Button(parentWindow);
  DownButton->PicId = -1;
  editField_->CaretPicId = Ui_FindPicId("cb3");
}

Tk_ComboBox2::~Tk_ComboBox2() {
  // With a parent window the parts are its children, and deleting them here would free them twice.
  if (!ownsParts_) return;
  delete DropButton;
  delete Thumb;
  delete UpButton;
  delete DownButton;
}

void Tk_ComboBox2::SetFontSize(int sizeClass) {
  Ui_FontMetrics m;
  if (!Ui_MetricsOf(sizeClass, m)) return;
  SizeClass = static_cast<std::uint8_t>(sizeClass);
  CharWidth = m.charWidth;
  LineHeight = m.lineHeight;
}

void Tk_ComboBox2::SetButtonSize(int width, int height) {
  DropButton->SetWidth(width);
  DropButton->SetHeight(height);
}

void Tk_ComboBox2::SetBoxSize(int width, int height) {
  BoxPicWidth = width;
  BoxPicHeight = height;
}

void Tk_ComboBox2::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
  DropButton->SetLeft(x + width);
  DropButton->SetTop(y);
  // Clamped because both values are stored in 8 bits and would wrap otherwise. A width of 150
  // gives 9 cells, a height of 120 gives (120 - 16) / 16 = 6 rows.
  Cells = static_cast<std::uint8_t>(std::clamp(Width / 16, 0, 255));
  VisibleRows = static_cast<std::uint8_t>(std::clamp((Height - 16) / 16, 0, 255));
  if (!editField_) return;
  // The field has no parent: its position is on the screen (the window's position, not its
  // client origin).
  Twb_Point window = Parent ? Twb_Point{Parent->Left, Parent->Top} : Twb_Point{};
  editField_->SetBounds(x + window.x + 2, y + window.y, Width, 22);
  if (EditFieldOn) {
    editField_->SetMaxLength(2 * Cells);
    editField_->SetVisible(true);
  } else {
    editField_.reset();
  }
}

void Tk_ComboBox2::AddItem(const std::string& text) {
  Items.push_back(text);
  ItemCount = static_cast<int>(Items.size());
  // Scrolling is set up once, by the first item beyond the rows: with 6 rows, the seventh. Thumb
  // and arrows keep the place they get then, even if SetBounds moves the box later.
  if (ItemCount <= VisibleRows || VisibleRows == 0 || ScrollOn) return;
  Thumb->PicId = Ui_FindPicId("312ball01");
  Thumb->Orientation = 1;
  Thumb->SetBounds(Left + Width, Top + 26, 9, 10);
  Thumb->SetMinPos(Top + 26);
  Thumb->SetMaxPos(Top + Height - 20);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { SyncThumb(); };
  UpButton->PicId = Ui_FindPicId("cb54");
  UpButton->SetBounds(Left + Width, Top + 16, 10, 10);
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton->PicId = Ui_FindPicId("cb44");
  DownButton->SetBounds(Left + Width, Top + Height - 10, 10, 10);
  DownButton->OnClick = [this] { ScrollDown(); };
  ScrollOn = 1;
}

// A track without length (a box too short for it) moves nothing: the first visible item stays.
void Tk_ComboBox2::ThumbMoved() {
  if (VisibleRows >= ItemCount) return;
  const int span = Thumb->MaxPos - Thumb->MinPos;
  if (span <= 0) return;
  // 10 items in 6 rows leave 4 steps; on a 74-pixel track, 37 pixels down gives 37 * 4 / 74 = 2.
  // Rounding down means this does not exactly undo SyncThumb: item 1 is placed at pixel 18, which
  // reads back as 0. Treat FirstItem as the master value.
  FirstItem = (Thumb->Top - Thumb->MinPos) * (ItemCount - VisibleRows) / span;
}

void Tk_ComboBox2::SyncThumb() {
  // Also keeps the divisor below from being zero when there are exactly as many items as rows.
  if (VisibleRows >= ItemCount)
    Thumb->Top = Thumb->MinPos;
  else
    Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * FirstItem / (ItemCount - VisibleRows);
}

void Tk_ComboBox2::ScrollUp() {
  if (FirstItem < 1) return;
  --FirstItem;
  SyncThumb();
}

void Tk_ComboBox2::ScrollDown() {
  if (FirstItem >= ItemCount - VisibleRows) return;
  ++FirstItem;
  SyncThumb();
}

// Must match the text positions in Draw, which use the same 22 and 16: row 2 covers s.y + 54 to
// s.y + 70. LineHeight plays no part.
Twb_Rect Tk_ComboBox2::RowRect(int i) const {
  Twb_Point s = ScreenPos();
  return {s.x, s.y + 22 + 16 * i, s.x + Width, s.y + 22 + 16 * (i + 1)};
}

void Tk_ComboBox2::DoLeftButtonDown(int, int x, int y) {
  if (Twb_Editor* field = editField_.get()) {
    // The field's own position is already on the screen, so x and y are compared without an
    // offset. Its last 20 pixels do not take the focus.
    if (Twb_Rect{field->Left, field->Top, field->Left + field->Width - 20, field->Top + 20}.Contains(x, y)) {
      if (g_MenuHandler) g_MenuHandler->SetFocus(field, true);
      field->SetFocused(true);
    }
  }
  if (!Open) return;
  for (int i = 0; i < VisibleRows; ++i) {
    if (!RowRect(i).Contains(x, y)) continue;
    const int index = FirstItem + i;
    // A click on an empty row below the last item leaves the list open.
    if (index < 0 || index >= ItemCount) return;
    const std::string& text = Items[static_cast<std::size_t>(index)];
    if (Twb_Editor* field = editField_.get())
      field->SetText(Locale_IsSimplifiedChinese() ? Big5_ToGB(text) : text);
    else
      SetCaption(text);
    Open = 0;
    // Called on a copy after the list has closed, so the handler may reopen the box or replace
    // OnSelect while it runs.
    if (auto select = OnSelect) select(index);
    return;
  }
}

void Tk_ComboBox2::Draw() {
  const Twb_Point s = ScreenPos();
  const int bw = BoxPicWidth, bh = BoxPicHeight;
  Twb_Rect r{0, 0, bw, bh};
  // A box narrower than its picture gets the right edge separately: at width 100 with a 150-wide
  // picture, columns 0 to 95 are drawn first, then columns 145 to 150 at x 95.
  const bool stitched = Width < bw;
  if (stitched) r.right = Width - 5;
  if (Height < bh) r.bottom = Height - 5;
  if (Open) {
    Ui_DrawPicRect(PicId, s.x, s.y, r, true, 31);
    if (stitched) Ui_DrawPicRect(PicId, s.x + Width - 5, s.y, Twb_Rect{bw - 5, 0, bw, bh}, true, 31);
    for (int i = 1; i <= VisibleRows; ++i) {
      Ui_DrawPicRect(PicId, s.x, s.y + 4 + 16 * i, r, true, 31);
      if (stitched) Ui_DrawPicRect(PicId, s.x + Width - 5, s.y + 4 + 16 * i, Twb_Rect{bw - 5, 0, bw, bh}, true, 31);
    }
    if (ScrollOn) Ui_DrawPicRect(RailPicId, s.x + Width, s.y + 26, Twb_Rect{0, 0, 10, Height - 36}, true, 31);
    // Found anew at each open draw and read by DrawHint. It counts rows on show, so the item is
    // FirstItem + HoveredRow.
    HoveredRow = -1;
    const int mx = g_MenuHandler ? g_MenuHandler->MouseX : -1;
    const int my = g_MenuHandler ? g_MenuHandler->MouseY : -1;
    for (int i = 0; i < VisibleRows && FirstItem + i < ItemCount; ++i) {
      if (FirstItem + i < 0) continue;
      const bool over = RowRect(i).Contains(mx, my);
      if (over) HoveredRow = i;
      Ui_TextArgs a;
      a.x = s.x + 3;
      a.y = s.y + 22 + 16 * i;
      a.keyed = true;
      a.lineStep = LineHeight;
      a.maxWidth = 16 * Cells;
      a.backColor = BackColor;
      a.textColor = over ? 0xF800 : 0xFFE0;
      Ui_TextOut(0, a, Items[static_cast<std::size_t>(FirstItem + i)]);
    }
  } else {
    // The closed box is the picture's top 18 lines with its last 5 right below, 23 pixels in all.
    Ui_DrawPicRect(PicId, s.x, s.y, Twb_Rect{0, 0, r.right, 18}, true, 31);
    Ui_DrawPicRect(PicId, s.x, s.y + 18, Twb_Rect{0, bh - 5, r.right, bh}, true, 31);
    if (stitched) {
      Ui_DrawPicRect(PicId, s.x + Width - 5, s.y, Twb_Rect{bw - 5, 0, bw, 18}, true, 31);
      Ui_DrawPicRect(PicId, s.x + Width - 5, s.y + 18, Twb_Rect{bw - 5, bh - 5, bw, bh}, true, 31);
    }
  }
  if (Twb_Editor* field = editField_.get()) {
    field->Draw();
  } else if (!Caption.empty()) {
    Ui_TextArgs a;
    a.x = s.x + 5;
    a.y = s.y + 4;
    a.keyed = true;
    a.lineStep = LineHeight;
    a.maxWidth = Width;
    a.backColor = BackColor;
    a.textColor = 0xFFFF;
    Ui_TextOut(0, a, Caption);
  }
}

void Tk_ComboBox2::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  const Twb_Point s = ScreenPos();
  if (Twb_Rect{s.x, s.y, s.x + Width, s.y + (Open ? Height : 22)}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = this;
  else
    HoveredRow = -1;
  const bool scrolling = Open && ScrollOn;
  for (Twb_GrBasic* part : {static_cast<Twb_GrBasic*>(Thumb), static_cast<Twb_GrBasic*>(UpButton), static_cast<Twb_GrBasic*>(DownButton)}) {
    // Repeated at each update, so the parts vanish with the first update after the list closes.
    part->SetVisible(scrolling);
    if (scrolling) part->Update(handler);
  }
}

void Tk_ComboBox2::DrawHint() {
  if (HoveredRow < 0) return;
  const std::size_t index = static_cast<std::size_t>(FirstItem + HoveredRow);
  // Hints pair with items by index and may be fewer; an item without one shows nothing.
  if (FirstItem + HoveredRow < 0 || index >= Hints.size()) return;
  const Twb_Point s = ScreenPos();
  Ui_TextArgs a;
  a.x = s.x + 3;
  // The hint starts 16 pixels below the hovered row: row 1 ends at s.y + 54, its hint begins at
  // s.y + 70.
  a.y = s.y + 16 * HoveredRow + 54;
  a.keyed = true;
  a.lineStep = LineHeight;
  a.maxWidth = Width;
  a.backColor = 21;
  a.textColor = 0xFFFF;
  Ui_TextOut(0, a, Hints[index]);
}

}  // namespace qel
