/*
 * Runs a drop-down list whose editor, buttons and thumb are separate controls that the box places
 * and draws itself. Item numbers start at 1 and TopIndex counts the items scrolled off above, so
 * row k of the open list shows item TopIndex + k. The open state is kept in DropButton->Lit.
 * Update draws first, which sets the height for the current state, then tests the mouse against
 * that height and works out the hovered row. A pick by press, arrow key or SelectItem sets the
 * editor's text, then fires OnChange and OnSelect.
 */
#include "ui/i_combo_box.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

bool Inside(const Twb_GrBasic& c, int x, int y) {
  return Twb_Rect{c.Left, c.Top, c.Left + c.Width, c.Top + c.Height}.Contains(x, y);
}

}  // namespace

void Ti_ComboEditor::DoKeyDown(std::uint16_t& key, int shift) {
  // The key is passed by reference, so OnKey gets whatever value the editor's own handling left in
  // it.
  Twb_Editor::DoKeyDown(key, shift);
  if (OnKey) OnKey(key);
}

Ti_ComboBox::Ti_ComboBox(Twb_GrBasic* parent)
    : Twb_GrBasic(parent),
      DropButton(std::make_unique<Ti_AnimButton>()),
      UpButton(std::make_unique<Ti_AnimButton>()),
      DownButton(std::make_unique<Ti_AnimButton>()),
      Thumb(std::make_unique<Twb_ScrollButton>()),
      Editor(std::make_unique<Ti_ComboEditor>()) {
  Enabled = true;
  SetWidth(20);
  SetHeight(22);
  DropButton->SetMode(0);
  DropButton->SetBounds(0, 0, 20, 20);
  UpButton->SetMode(1);
  UpButton->ClickTag = 0;
  DownButton->SetMode(1);
  DownButton->ClickTag = 1;
  UpButton->OnPress = [this](int tag) { ScrollBy(tag); };
  DownButton->OnPress = [this](int tag) { ScrollBy(tag); };
  Thumb->Orientation = 1;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Editor->OnKey = [this](std::uint16_t key) { KeyPressed(key); };
  PicId = Ui_FindPicId("EditField");
  DropButton->SetPictureId(Ui_FindPicId("Btn_d"));
  UpButton->SetPictureId(Ui_FindPicId("Btn_U"));
  DownButton->SetPictureId(Ui_FindPicId("Btn_d"));
  Thumb->SetPictureId(Ui_FindPicId("b_Scr"));
}

void Ti_ComboBox::SetBounds(int x, int y, int width, int) {
  const Twb_Point p = Origin();
  Left = x;
  Top = y;
  // These parts have no parent, so Origin() is added to place them on the screen; the box's own
  // Left and Top stay without it.
  Editor->SetBounds(p.x + x + 2, p.y + y, width, 22);
  Editor->SetMaxLength(16);
  Editor->CaretPicId = Ui_FindPicId("cb3");
  const int bx = p.x + x + width - 20;
  DropButton->SetBounds(bx, p.y + y, 20, 20);
  UpButton->SetBounds(bx, p.y + y + 20, 20, 20);
  DownButton->SetBounds(bx, p.y + y + 20 * VisibleRows, 20, 20);
  // The thumb's top travels 47 pixels, starting level with the up button's lower edge; ScrollBy
  // and ThumbMoved convert between this stretch and TopIndex.
  trackStart_ = p.y + y + 40;
  trackEnd_ = p.y + y + 87;
  Thumb->SetBounds(p.x + x + width - 17, trackStart_, 14, 14);
  Thumb->SetMinPos(trackStart_);
  Thumb->SetMaxPos(trackEnd_);
  PicId = Ui_FindPicId("EditField");
  DropButton->SetPictureId(Ui_FindPicId("Btn_d"));
  UpButton->SetPictureId(Ui_FindPicId("Btn_U"));
  DownButton->SetPictureId(Ui_FindPicId("Btn_d"));
  Thumb->SetPictureId(Ui_FindPicId("b_Scr"));
  SetWidth(width);
}

void Ti_ComboBox::AddItem(const std::string& text, int position) {
  const int count = static_cast<int>(Items.size());
  if (position == 0)
    Items.push_back(text);
  else if (position >= 1 && position <= count)
    Items.insert(Items.begin() + (position - 1), text);
  // Both follow Items at each insertion: a sixth item with five visible rows turns scrolling on.
  ItemCount = static_cast<int>(Items.size());
  NeedsScroll = VisibleRows < ItemCount;
}

void Ti_ComboBox::SetItemsArray(const std::vector<std::string>& texts) {
  Items.clear();
  for (const std::string& t : texts) AddItem(t, 0);
  // An empty list still gets one empty item, so SelectItem(1) below has something to show; the
  // handlers are told of that selection too.
  if (texts.empty()) AddItem(std::string(), 0);
  TopIndex = 0;
  SelectItem(1);
}

void Ti_ComboBox::SetItemCount(int n) {
  ItemCount = n;
  TopIndex = 0;
}

std::string Ti_ComboBox::ShownItem(int n) const {
  if (n < 1 || n > static_cast<int>(Items.size())) return {};
  const std::string& item = Items[static_cast<std::size_t>(n - 1)];
  // Items are held as Big5 and converted only when shown; GetText converts the editor's text back.
  return Locale_IsSimplifiedChinese() ? Big5_ToGB(item) : item;
}

void Ti_ComboBox::ShowSelection(int n) {
  Editor->SetText(ShownItem(n));
  Fire(OnChange);
  if (OnSelect) OnSelect(Tag);
}

void Ti_ComboBox::SelectItem(int n) {
  // Cuts only from above: 7 in a list of three becomes 3, while 0 or less shows an empty text. The
  // handlers run before Selected is stored, so one that reads it sees the value from before this
  // call.
  n = std::min(n, static_cast<int>(Items.size()));
  ShowSelection(n);
  Selected = n;
}

std::string Ti_ComboBox::GetText() const {
  return Locale_IsSimplifiedChinese() ? Big5_FromGB(Editor->GetText()) : Editor->GetText();
}

void Ti_ComboBox::SetDropped(bool dropped) {
  DropButton->Lit = dropped ? 1 : 0;
  if (!dropped) SetHeight(22);
}

void Ti_ComboBox::DrawRowBackground(int x, int y, int w) const {
  if (w >= 130) {
    // At w = 180 the first piece covers 130 pixels and the second, source columns 15 to 65, the
    // other 50.
    Ui_DrawPicRect(PicId, x, y, Twb_Rect{0, 1, 130, 21}, true, 31);
    Ui_DrawPicRect(PicId, x + 130, y, Twb_Rect{15, 1, w - 115, 21}, true, 31);
  } else {
    Ui_DrawPicRect(PicId, x, y, Twb_Rect{0, 1, w, 21}, true, 31);
  }
}

void Ti_ComboBox::DrawRowText(int x, int y, int item, bool highlighted) const {
  Ui_TextArgs a;
  a.x = x + 5;
  a.y = y + 2;
  a.keyed = !highlighted;
  a.lineStep = 15;
  a.maxWidth = 195;
  a.textColor = 0x07FF;
  a.backColor = highlighted ? 0xFD55 : 0;
  Ui_TextOut(0, a, ShownItem(item));
}

void Ti_ComboBox::Draw() {
  const Twb_Point s = ScreenPos();
  const int x = s.x, y = s.y, w = Width;
  DropButton->Left = x + w - 20;
  DropButton->Top = y;
  if (w >= 150) {
    Ui_DrawPicRect(PicId, x, y, Twb_Rect{0, 1, 130, 21}, true, 31);
    Ui_DrawPicRect(PicId, x + 130, y, Twb_Rect{15, 1, w - 135, 21}, true, 31);
  } else {
    Ui_DrawPicRect(PicId, x, y, Twb_Rect{0, 1, w - 20, 21}, true, 31);
  }
  if (Dropped()) {
    const int rows = NeedsScroll ? VisibleRows : ItemCount;
    for (int k = 1; k <= rows; ++k) {
      DrawRowBackground(x, y + 20 * k, w);
      if (NeedsScroll) Ui_DrawPicRect(Ui_FindPicId("b_ScrBar"), x + w - 19, y + 20 * k, Twb_Rect{0, 0, 18, 20}, true, 31);
      DrawRowText(x, y + 20 * k, TopIndex + k, false);
    }
    int mark = 0;
    // The hovered row wins over the selected one. Update works Hovered out after drawing, so the
    // mark follows the mouse one update later.
    if (Hovered > TopIndex && Hovered <= TopIndex + rows)
      mark = Hovered;
    else if (Selected > TopIndex && Selected <= TopIndex + rows)
      mark = Selected;
    if (mark) DrawRowText(x, y + 20 * (mark - TopIndex), mark, true);
    SetHeight(20 * rows + 20);
    if (NeedsScroll) {
      UpButton->Draw();
      DownButton->Draw();
      Thumb->Draw();
    }
  } else {
    SetHeight(20);
  }
  DropButton->Draw();
  Editor->Draw();
}

void Ti_ComboBox::Update(Twb_MenuHandler& handler) {
  // These flags are set before the early return, so a hidden box hides its parts as well;
  // DoLeftButtonDown also relies on them to let presses through to the rows.
  const bool scrolls = Visible && Dropped() && NeedsScroll;
  UpButton->Visible = scrolls;
  DownButton->Visible = scrolls;
  Thumb->Visible = scrolls;
  DropButton->Visible = Visible;
  Editor->Visible = Visible;
  if (!Visible) return;
  Draw();
  const Twb_Point s = ScreenPos();
  const bool inBox = Twb_Rect{s.x, s.y, s.x + Width, s.y + Height}.Contains(handler.MouseX, handler.MouseY);
  const bool inTopRow = Twb_Rect{s.x, s.y, s.x + Width, s.y + 20}.Contains(handler.MouseX, handler.MouseY);
  if (inBox || inTopRow)
    handler.UnderMouse = this;
  else
    SetDropped(false);
  Thumb->Update(handler);
  // With TopIndex 2 and the mouse 45 pixels down this is 45 / 20 + 2 = item 4. On the edit line it
  // equals TopIndex, which Draw takes as no hovered row.
  Hovered = (handler.MouseY - s.y) / 20 + TopIndex;
}

void Ti_ComboBox::DoLeftButtonDown(int shift, int mx, int my) {
  if (PicId == -1) return;
  const Twb_Point s = ScreenPos();
  const int x = s.x, y = s.y, w = Width;
  if (Twb_Rect{DropButton->Left, DropButton->Top, DropButton->Left + 20, DropButton->Top + 20}.Contains(mx, my)) {
    SetDropped(!Dropped());
  } else if (UpButton->Visible && Inside(*UpButton, mx, my)) {
    // A hidden scroll button takes no press: a press on its place goes on to the list row there,
    // so a short list that shows no scroll bar is picked from across its whole width.
    UpButton->DoLeftButtonDown(shift, mx, my);
  } else if (DownButton->Visible && Inside(*DownButton, mx, my)) {
    DownButton->DoLeftButtonDown(shift, mx, my);
  } else if (NeedsScroll && Thumb->Visible && Inside(*Thumb, mx, my)) {
    Thumb->DoLeftButtonDown(shift, mx, my);
  } else if (Dropped() && Twb_Rect{x, y + 22, x + (NeedsScroll ? w - 20 : w), y + 22 + 22 * VisibleRows}.Contains(mx, my)) {
    const int n = (my - y) / 20 + TopIndex;
    // A press below the last item selects nothing.
    if (n < 1 || n > static_cast<int>(Items.size())) return;
    // The new selection is stored and the list closed before the handlers run, so they find the
    // box in its final state.
    Selected = n;
    Editor->SetText(ShownItem(n));
    SetDropped(false);
    Fire(OnChange);
    if (OnSelect) OnSelect(Tag);
  } else if (Twb_Rect{Editor->Left, Editor->Top, Editor->Left + Editor->Width - 20, Editor->Top + 20}.Contains(mx, my)) {
    if (g_MenuHandler) g_MenuHandler->SetFocus(Editor.get(), false);
  }
}

void Ti_ComboBox::DoLeftButtonUp(int shift, int x, int y) {
  if (NeedsScroll && Inside(*Thumb, x, y)) Thumb->DoLeftButtonUp(shift, x, y);
}

void Ti_ComboBox::DoMouseMove(int shift, int x, int y) {
  if (NeedsScroll) Thumb->DoMouseMove(shift, x, y);
}

void Ti_ComboBox::ScrollBy(int tag) {
  const int range = ItemCount - VisibleRows;
  if (tag == 0)
    --TopIndex;
  else if (tag == 1)
    ++TopIndex;
  // With ten items and five rows TopIndex runs from 0 to 5; at 2 the thumb sits 47 * 2 / 5 = 18
  // pixels down the track.
  TopIndex = std::clamp(TopIndex, 0, std::max(range, 0));
  // Nothing to scroll: the thumb stays at the track's start instead of dividing by zero.
  Thumb->Top = range > 0 ? trackStart_ + (trackEnd_ - trackStart_) * TopIndex / range : trackStart_;
}

void Ti_ComboBox::ThumbMoved() {
  // The reverse of ScrollBy's sum, rounded down: 20 pixels down the track with ten items and five
  // rows gives 20 * 5 / 47 = 2. The divisor is kept at 1 or more because both track ends are 0
  // until SetBounds runs.
  TopIndex = (Thumb->Top - trackStart_) * (ItemCount - VisibleRows) / std::max(trackEnd_ - trackStart_, 1);
}

void Ti_ComboBox::KeyPressed(std::uint16_t key) {
  const int count = static_cast<int>(Items.size());
  if (key == 38) {
    if (Selected > 1) --Selected;
  } else if (key == 40) {
    if (Selected < count) ++Selected;
  } else {
    return;
  }
  // With no items the lower bound drops to 0, since std::clamp needs a low end that is not above
  // its high end. An arrow key at either end of the list still reports the selection again.
  Selected = std::clamp(Selected, std::min(1, count), count);
  SelectItem(Selected);
}

}  // namespace qel
