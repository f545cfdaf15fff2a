/*
 * Runs a pick list whose button and list area are placed separately from the same origin. Clicks
 * change SelectedIndex and Open; Update draws the button through Draw, then the item rows over it,
 * and decides whether the mouse is on the control. ItemRect serves drawing and hit testing alike,
 * which keeps rows and clicks aligned.
 */
#include "ui/combo_box.h"

#include "common/game_clock.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Tk_ComboBox::Tk_ComboBox(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  Enabled = true;
  PicId = -1;
}

// If no metrics are found, nothing changes. The caption is not recentred here, so set the font
// before SetBounds or call CenterCaption afterwards.
void Tk_ComboBox::SetFontSize(int sizeClass) {
  Ui_FontMetrics m;
  if (!Ui_MetricsOf(sizeClass, m)) return;
  SizeClass = static_cast<std::uint8_t>(sizeClass);
  CharWidth = m.charWidth;
  LineHeight = m.lineHeight;
}

void Tk_ComboBox::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
  CenterCaption();
}

void Tk_ComboBox::CenterCaption() {
  CaptionY = Top + (Height - LineHeight) / 2;
  CaptionX = Left + (Width - static_cast<int>(Caption.size()) * CharWidth) / 2;
}

void Tk_ComboBox::SetListBounds(int x, int y, int width, int height) {
  ListX = x;
  ListY = y;
  ListWidth = width;
  ListHeight = height;
}

int Tk_ComboBox::Selected() const {
  return SelectedIndex >= 0 && SelectedIndex < static_cast<int>(Items.size()) ? SelectedIndex : -1;
}

// i must index Items; it is not checked. The width follows the text: with 8 x 15 characters, item
// 2 with 5 bytes spans l.x + 10 to l.x + 60 and l.y + 40 to l.y + 55.
Twb_Rect Tk_ComboBox::ItemRect(int i) const {
  Twb_Point l = ListScreenPos();
  int n = static_cast<int>(Items[static_cast<std::size_t>(i)].size());
  return {l.x + 10, l.y + i * LineHeight + 10, l.x + n * CharWidth + 20, l.y + (i + 1) * LineHeight + 10};
}

void Tk_ComboBox::DoLeftButtonDown(int, int x, int y) {
  // While Pressed is set, clicks on the list are ignored as well; Draw clears it after more than
  // 300 ms.
  if (!Enabled || Pressed) return;
  if (Open) {
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
      if (ItemRect(i).Contains(x, y)) {
        SelectedIndex = i;
        break;
      }
    }
  }
  // The items are searched first because this step may close the list. A click off the button
  // closes an open list whether or not it hit an item.
  Twb_Point p = ScreenPos();
  if (Twb_Rect{p.x, p.y, p.x + Width, p.y + Height}.Contains(x, y)) {
    Open ^= 1;
    PressStamp = GameClock::Now();
    Pressed = 1;
    Fire(OnClick);
  } else if (Open) {
    Open = 0;
  }
}

void Tk_ComboBox::DoRightButtonDown(int, int, int) {
  if (Enabled) Fire(OnRightDown);
}

void Tk_ComboBox::Draw() {
  if (Pressed && GameClock::Since(PressStamp) > 300) Pressed = 0;
  if (PicId == -1) return;
  Twb_Point p = ScreenPos();
  Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{Pressed * Width, 0, Pressed * Width + Width, Height}, true, 0);
  Twb_Point l = ListScreenPos();
  if (Open && ListPicId != -1) Ui_DrawPic(ListPicId, l.x, l.y, true, 0);
  int selected = Selected();
  // Overwritten from the selection at each draw that gets this far, so a text stored in Caption
  // directly does not last.
  Caption = selected < 0 ? std::string() : Items[static_cast<std::size_t>(selected)];
  if (Caption.empty()) return;
  Ui_TextArgs a;
  a.x = l.x + 5;
  a.y = Origin().y + CaptionY;
  a.keyed = true;
  a.lineStep = LineHeight;
  a.maxWidth = ListWidth;
  a.backColor = BackColor;
  a.textColor = TextColor;
  Ui_TextOut(0, a, Caption);
}

void Tk_ComboBox::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  const int selected = Selected();
  if (Open && ListPicId != -1 && !Items.empty()) {
    auto drawItem = [&](int i, bool keyed, std::uint16_t back, std::uint16_t text) {
      Twb_Rect r = ItemRect(i);
      Ui_TextArgs a;
      a.x = r.left;
      a.y = r.top;
      a.keyed = keyed;
      a.lineStep = LineHeight;
      a.maxWidth = ListWidth;
      a.backColor = back;
      a.textColor = text;
      Ui_TextOut(0, a, Items[static_cast<std::size_t>(i)]);
    };
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
      if (i == selected) continue;
      if (ItemRect(i).Contains(handler.MouseX, handler.MouseY))
        drawItem(i, true, 0xF800, 2016);
      else
        drawItem(i, true, 0, 0xF800);
    }
    if (selected >= 0) drawItem(selected, false, 31, 0xFFE0);
  }
  Twb_Point l = ListScreenPos();
  bool over = Open ? Twb_Rect{l.x, l.y, l.x + ListWidth, l.y + ListHeight}.Contains(handler.MouseX, handler.MouseY)
                   : MouseInside(handler);
  if (over) handler.UnderMouse = this;
}

}  // namespace qel
