/*
 * Shows the month and day numbers as pop-up windows and turns a press into the number it hit. Both
 * windows share UpdatePicker and Pick and supply only an EntryRect, so drawing, highlight and
 * press follow one geometry. Update also names the window as the object under the mouse, which is
 * how a press finds it.
 */
#include "ui/month_pop.h"

#include <functional>
#include <string>

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

using EntryRectFn = std::function<Twb_Rect(int i, bool click)>;

// Background without colour key, the numbers (two characters, yellow under the mouse, else
// white), the window under the mouse inside its rectangle, then the children.
void UpdatePicker(Twb_PopForm& window, Twb_MenuHandler& handler, int entries, const EntryRectFn& rect) {
  if (!window.Visible) return;
  Ui_DrawPic(window.PicId, window.Left, window.Top, false, 0);
  for (int i = 1; i <= entries; ++i) {
    Twb_Rect hover = rect(i, false);
    Ui_TextArgs a;
    a.x = hover.left;
    a.y = hover.top;
    a.keyed = true;
    a.lineStep = 15;
    a.maxWidth = 20;
    a.backColor = 0;
    a.textColor = hover.Contains(handler.MouseX, handler.MouseY) ? 0xFFE0 : 0xFFFF;
    Ui_TextOut(0, a, (i < 10 ? " " : "") + std::to_string(i));
  }
  if (Twb_Rect{window.Left, window.Top, window.Left + window.Width, window.Top + window.Height}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = &window;
  // Runs after the window has claimed the mouse, so a child can take UnderMouse over.
  window.UpdateChildren(handler);
}

// A press that hits no entry leaves Value as it was.
void Pick(Twb_PopForm& window, int entries, const EntryRectFn& rect, int x, int y) {
  for (int i = 1; i <= entries; ++i) {
    if (rect(i, true).Contains(x, y)) {
      window.Value = i;
      return;
    }
  }
}

}  // namespace

Twb_MonthPop::Twb_MonthPop() {
  Enabled = true;
  Left = 561;
  Top = 78;
  SetWidth(40);
  SetHeight(220);
  PicId = Ui_FindPicId("MonthDn");
  Value = 1;
}

// With the window at (561, 78), month 3 has top 78 + 4 + 36 = 118 and spans x 573 to 591, or to
// 589 for a click.
Twb_Rect Twb_MonthPop::EntryRect(int i, bool click) const {
  int top = Top + 4 + 18 * (i - 1);
  return {Left + 12, top, Left + (click ? 28 : 30), top + 15};
}

void Twb_MonthPop::Update(Twb_MenuHandler& handler) {
  UpdatePicker(*this, handler, kEntries, [this](int i, bool c) { return EntryRect(i, c); });
}

void Twb_MonthPop::DoLeftButtonDown(int, int x, int y) {
  Pick(*this, kEntries, [this](int i, bool c) { return EntryRect(i, c); }, x, y);
}

Twb_DatePop::Twb_DatePop() {
  Enabled = true;
  Left = 614;
  Top = 78;
  SetWidth(130);
  SetHeight(150);
  PicId = Ui_FindPicId("DayDn");
  Value = 1;
}

Twb_Rect Twb_DatePop::EntryRect(int i, bool) const {
  // Five days to a row, counted from 0: day 8 gives column 2, row 1, so at (614, 78) its corner is
  // (669, 115).
  int c = (i - 1) % 5;
  int r = (i - 1) / 5;
  return {Left + 15 + 20 * c, Top + 17 + 20 * r, Left + 31 + 20 * c, Top + 30 + 20 * r};
}

void Twb_DatePop::Update(Twb_MenuHandler& handler) {
  UpdatePicker(*this, handler, kEntries, [this](int i, bool c) { return EntryRect(i, c); });
}

void Twb_DatePop::DoLeftButtonDown(int, int x, int y) {
  Pick(*this, kEntries, [this](int i, bool c) { return EntryRect(i, c); }, x, y);
}

}  // namespace qel
