/*
 * Keeps text items with selection flags and shows the stretch that starts at TopIndex. Buttons and
 * track presses change TopIndex and then place the thumb, while a thumb drag moves the thumb and
 * derives TopIndex from it. Rows holds box-relative rectangles that drawing and hit testing share,
 * so both agree on which item a row shows; the parts are placed relative to the window.
 */
#include "ui/b_list_box.h"

#include <algorithm>

#include "ui/menu_handler.h"
#include "ui/round_even.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

void SetPart(Twb_GrBasic* part, const std::string& picture, int x, int y, int width, int height) {
  part->PicId = Ui_FindPicId(picture);
  part->Left = x;
  part->Top = y;
  part->SetWidth(width);
  part->SetHeight(height);
}

int MouseY() { return g_MenuHandler ? g_MenuHandler->MouseY : 0; }

}  // namespace

TB_ListBox::TB_ListBox(Twb_GrBasic* window) : Twb_GrBasic(window) {
  Enabled = true;
  UpButton = new Twb_Button(window);
  DownButton = new Twb_Button(window);
  Thumb = new TB_Label(window);
  Track = new TB_Label(window);
  SetUpButton("cb54", 158, 4, 10, 10);
  SetTrack("EditField2", 158, 14, 10, 150);
  SetThumb("312ball01", 159, 14, 10, 10);
  SetDownButton("cb44", 158, 164, 10, 10);
  // The frame comes last because LayoutRows needs both the track's place and the final height:
  // (176 - 4) / 16 gives 10 rows, ending at x 158 - 2 = 156.
  SetFrame("MemoField_1", 0, 0, 172, 176);
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton->OnClick = [this] { ScrollDown(); };
  Track->OnLeftDown = [this](int, int) { Page(); };
  Thumb->OnLeftDown = [this](int, int) {
    Dragging = 1;
    Grab = MouseY() - WindowPos().y - Thumb->Top;
  };
  Thumb->OnLeftUp = [this](int, int) { Dragging = 0; };
}

void TB_ListBox::SetFrame(const std::string& picture, int x, int y, int width, int height) {
  SetPart(this, picture, x, y, width, height);
  LayoutRows();
}

void TB_ListBox::SetUpButton(const std::string& picture, int x, int y, int width, int height) {
  SetPart(UpButton, picture, x, y, width, height);
}

void TB_ListBox::SetDownButton(const std::string& picture, int x, int y, int width, int height) {
  SetPart(DownButton, picture, x, y, width, height);
}

void TB_ListBox::SetThumb(const std::string& picture, int x, int y, int width, int height) {
  SetPart(Thumb, picture, x, y, width, height);
}

void TB_ListBox::SetTrack(const std::string& picture, int x, int y, int width, int height) {
  SetPart(Track, picture, x, y, width, height);
  LayoutRows();
}

void TB_ListBox::SetPosition(int x, int y) {
  Left = x;
  Top = y;
  // The frame takes (x, y) as its place while the parts are shifted by it, so the two fit when the
  // frame still stands at 0, 0, as the constructor leaves it. Rows need no new layout, being
  // relative to the box.
  for (Twb_GrBasic* part : {static_cast<Twb_GrBasic*>(UpButton), static_cast<Twb_GrBasic*>(DownButton),
                            static_cast<Twb_GrBasic*>(Thumb), static_cast<Twb_GrBasic*>(Track)}) {
    part->Left += x;
    part->Top += y;
  }
}

void TB_ListBox::LayoutRows() {
  const int count = std::max((Height - 2 * Margin) / 16, 0);
  const int right = Track->Left - Left - Margin;
  Rows.clear();
  for (int i = 0; i < count; ++i) Rows.push_back({Margin, Margin + 16 * i, right, Margin + 16 * i + 16});
}

void TB_ListBox::AddItem(const std::string& text) {
  Items.push_back({text, 0});
  ItemCount = static_cast<int>(Items.size());
}

// The view and the range anchor stay where they were: a list refilled after a deletion shows the
// same stretch again.
void TB_ListBox::Clear() {
  Items.clear();
  ItemCount = 0;
}

bool TB_ListBox::IsSelected(int index) const {
  return index >= 0 && index < ItemCount && Items[static_cast<std::size_t>(index)].Selected != 0;
}

void TB_ListBox::SetTop(int n) {
  // The index is stored unchecked. ScrollUp, ScrollDown and Page bound it themselves, and the row
  // loops skip negative indexes and stop at ItemCount.
  TopIndex = n;
  PlaceThumb();
}

void TB_ListBox::PlaceThumb() {
  // With one item the division below would be by zero, so the thumb stays where it is.
  if (ItemCount < 2) return;
  // With the constructor's layout the travel is 164 - 14 - 10 = 140. Item 5 of 11 gives 5 * 140 /
  // 10 = 70, so the thumb's top is 84; TopFromThumb turns 84 back into 5.
  Thumb->SetTop(TravelTop() + Ui_RoundEven(static_cast<double>(TopIndex) * Travel() / (ItemCount - 1)));
}

// A thumb without travel leaves the list at its top.
void TB_ListBox::TopFromThumb() {
  if (ItemCount < 2) return;
  const int travel = Travel();
  TopIndex = travel > 0 ? Ui_RoundEven(static_cast<double>(Thumb->Top - TravelTop()) / travel * (ItemCount - 1)) : 0;
}

void TB_ListBox::ScrollUp() {
  if (TopIndex != 0) SetTop(TopIndex - 1);
}

void TB_ListBox::ScrollDown() {
  // The last item may become the top row, so the rows below it can be empty.
  if (TopIndex < ItemCount - 1) SetTop(TopIndex + 1);
}

void TB_ListBox::Page() {
  if (ItemCount < 2) return;
  const int rows = static_cast<int>(Rows.size());
  // A page is one row less than the view, which keeps one row in sight as a link: with 10 rows,
  // index 20 goes to 11 or to 29, the latter capped at the last item.
  if (MouseY() - WindowPos().y < Thumb->Top)
    TopIndex = TopIndex > rows - 1 ? TopIndex - (rows - 1) : 0;
  else
    TopIndex = std::min(TopIndex + rows - 1, ItemCount - 1);
  SetTop(TopIndex);
}

std::string TB_ListBox::RowText(const std::string& text, int n) {
  if (static_cast<int>(text.size()) <= n) return text;
  // p is the 1-based start of a character, and the text before p is kept. For n = 19 a long
  // single-byte text keeps 18 bytes; for n = 3 two double-byte characters keep only the first,
  // never half of the second.
  int p = 1;
  while (p < n) p += static_cast<std::uint8_t>(text[static_cast<std::size_t>(p - 1)]) >= 127 ? 2 : 1;
  return text.substr(0, static_cast<std::size_t>(std::min(p - 1, static_cast<int>(text.size()))));
}

void TB_ListBox::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{0, 0, Width, Height}, true, 31);
  DrawRows();
}

void TB_ListBox::DrawRows() {
  if (Rows.empty() || Items.empty()) return;
  const Twb_Point w = WindowPos();
  for (int i = 0; i < static_cast<int>(Rows.size()) && TopIndex + i < ItemCount; ++i) {
    if (TopIndex + i < 0) continue;
    const Twb_Rect& row = Rows[static_cast<std::size_t>(i)];
    const TB_ListItem& item = Items[static_cast<std::size_t>(TopIndex + i)];
    const int width = row.right - row.left;
    Ui_TextArgs a;
    a.x = w.x + Left + row.left;
    a.y = w.y + Top + row.top;
    a.keyed = true;
    a.lineStep = 16;
    a.maxWidth = width;
    a.backColor = item.Selected ? 21 : 0;
    a.textColor = item.Selected ? 0xFFFF : 21;
    // The row width becomes a byte limit at 8 pixels a byte: 154 / 8 = 19.
    Ui_TextOut(0, a, RowText(item.Text, width / 8));
  }
}

void TB_ListBox::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) {
    handler.UnderMouse = this;
    if (ShowHint) DrawHint();
  }
  // The thumb lies on the track, so it is updated after it: it is drawn on top and its claim on
  // UnderMouse wins.
  Track->Update(handler);
  UpButton->Update(handler);
  DownButton->Update(handler);
  Thumb->Update(handler);
  if (!Dragging) return;
  const int y = handler.MouseY - WindowPos().y - Grab;
  // A place beyond the travel is ignored, not clamped, so the thumb keeps its last accepted place.
  if (y < TravelTop() || y > DownButton->Top - Thumb->Height) return;
  Thumb->SetTop(y);
  // PlaceThumb is not called here, so the thumb stays at the mouse's pixel instead of snapping to
  // the item's exact place.
  TopFromThumb();
}

void TB_ListBox::DoLeftButtonDown(int, int x, int y) {
  if (Items.empty()) return;
  // DoDblClick reads this later: a double click counts only if the last press on a filled list hit
  // a row.
  ItemHit = 0;
  const Twb_Point w = WindowPos();
  const int px = x - w.x - Left;
  const int py = y - w.y - Top;
  for (int i = 0; i < static_cast<int>(Rows.size()) && TopIndex + i < ItemCount; ++i) {
    if (TopIndex + i < 0 || !Rows[static_cast<std::size_t>(i)].Contains(px, py)) continue;
    const int k = TopIndex + i;
    ItemHit = 1;
    auto& picked = Items[static_cast<std::size_t>(k)];
    switch (SelectionMode) {
      case 0: {
        // The old flag is read before all flags are cleared, so a click on the selected item
        // deselects it.
        const std::uint8_t flag = picked.Selected ? 0 : 1;
        for (TB_ListItem& item : Items) item.Selected = 0;
        picked.Selected = flag;
        break;
      }
      case 1:
        picked.Selected ^= 1;
        break;
      case 2:
        if (Anchor >= 0) {
          // The anchor survives Clear and may point past a shorter list: anchor 8 with 5 items
          // becomes 4. The range only adds to the selection.
          const int a = std::min(Anchor, ItemCount - 1);
          for (int j = std::min(a, k); j <= std::max(a, k); ++j) Items[static_cast<std::size_t>(j)].Selected = 1;
        }
        break;
      default:
        break;
    }
    // The anchor moves in every mode, so the next range starts from the row pressed last.
    Anchor = k;
    break;
  }
  // A press that hits no row still fires OnClick, as long as the list has items.
  Fire(OnClick);
}

void TB_ListBox::DoDblClick() {
  if (ItemHit) Fire(OnDblClick);
}

void TB_ListBox::DoRightButtonDown(int shift, int x, int) {
  if (OnRightDown) OnRightDown(shift, x);
}

void TB_ListBox::DoKeyDown(std::uint16_t&, int shift) {
  // The shift state is compared as a whole, so any value other than 4 or 1 leaves the mode as it
  // is.
  if (shift == 4) SelectionMode = 1;
  else if (shift == 1) SelectionMode = 2;
}

void TB_ListBox::DoKeyUp(std::uint16_t&, int shift) {
  if (shift == 4 || shift == 1) SelectionMode = 0;
}

}  // namespace qel
