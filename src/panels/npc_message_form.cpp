#include "panels/npc_message_form.h"

#include <algorithm>

#include "gamebase/game_calendar.h"
#include "gamebase/text_tables.h"
#include "panels/chat_settings.h"
#include "panels/running_form.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

constexpr const char* kRumourHeard =
    "\xA6\xFC\xA5G\xA6\xB3\xACY\xBA\xD8\xACy\xA8\xA5\xB6\xC7\xA4J\xA6\xD5\xA4\xA4";  // 似乎有某種流言傳入耳中
constexpr const char* kMonthMark = "\xA4\xEB";  // 月
constexpr const char* kDayMark = "\xA4\xE9";    // 日
constexpr const char* kHourMark = "\xAE\xC9";   // 時

}  // namespace

Tk_NpcMessageForm::Tk_NpcMessageForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  WindowSlot = 13;
  framePic_ = Ui_FindPicId("chatContent");
  railPic_ = Ui_FindPicId("ScrollRail");
  UpButton = new Twb_Button(this);
  UpButton->SetBounds(4, 15, 13, 13);
  UpButton->SetPictureId(Ui_FindPicId("BtnArrowUp"));
  UpButton->OnClick = [this] { LineUp(); };
  DownButton = new Twb_Button(this);
  DownButton->SetBounds(4, kHeight - 28, 13, 13);
  DownButton->SetPictureId(Ui_FindPicId("BtnArrowDn"));
  DownButton->OnClick = [this] { LineDown(); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(4, kThumbStart, 13, 22);
  Thumb->SetPictureId(Ui_FindPicId("scrollBtn"));
  Thumb->SetMinPos(kThumbStart);
  Thumb->SetMaxPos(kThumbStart);
  Thumb->OnMove = [this] { OnThumbMoved(); };
  Visible = false;
}

std::string Tk_NpcMessageForm::Stamped(std::string_view text) {
  const TGameCalendar& c = g_GameCalendar;
  const std::string hour(c.DoubleHour >= 1 && c.DoubleHour <= 12 ? DoubleHourNames[c.DoubleHour - 1u]
                                                                 : std::string_view());
  return std::string(text) + "(" + std::to_string(c.Month) + kMonthMark + std::to_string(c.Day) + kDayMark + hour +
         kHourMark + ")";
}

void Tk_NpcMessageForm::AddRumour(std::string_view text, int kind) {
  if (g_RunningForm) {
    if (kind == 2) g_RunningForm->ShowMessage(kRumourHeard, 1);
    if (kind == 3) g_RunningForm->ShowMessage(text, 1);
  }
  AddWrapped(Stamped(text));
}

void Tk_NpcMessageForm::AddWrapped(const std::string& entry) {
  for (std::string& line : Tk_RunningForm::Big5IndentedLines(entry, kLineBytes)) AppendLine(std::move(line));
}

void Tk_NpcMessageForm::AppendLine(std::string line) {
  Lines.push_back(std::move(line));
  if (Count() > kMaxLines) Lines.pop_front();
  if (Count() > kVisibleRows) TopLine = Count() - kVisibleRows;
  UpdateThumbRange();
}

void Tk_NpcMessageForm::UpdateThumbRange() {
  Thumb->SetMaxPos(kThumbStart + (kHeight - 62) * Count() / 55);
  PlaceThumb();
}

void Tk_NpcMessageForm::PlaceThumb() {
  const int hidden = Count() - kVisibleRows;
  Thumb->Top = hidden <= 0 ? kThumbStart : kThumbStart + (Thumb->MaxPos - kThumbStart) * TopLine / hidden;
}

void Tk_NpcMessageForm::OnThumbMoved() {
  const int hidden = Count() - kVisibleRows;
  const int span = Thumb->MaxPos - kThumbStart;
  if (hidden <= 0 || span <= 0) return;
  TopLine = std::clamp(hidden * (Thumb->Top - kThumbStart) / span, 0, hidden);
}

void Tk_NpcMessageForm::LineUp() {
  if (TopLine >= 1) --TopLine;
  PlaceThumb();
}

void Tk_NpcMessageForm::LineDown() {
  if (TopLine <= Count() - kVisibleRows - 1) ++TopLine;
  PlaceThumb();
}

void Tk_NpcMessageForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  LineDown();
  handled = true;
}

void Tk_NpcMessageForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  LineUp();
  handled = true;
}

void Tk_NpcMessageForm::Draw() {
  const int x = Left;
  const int y = Top;
  const int w = Width;
  const int h = Height;
  Ui_DrawPicRect(framePic_, x, y, {0, 0, 232, h - 15}, true, 31);
  Ui_DrawPicRect(framePic_, x, y + h - 15, {0, 310, 232, 325}, true, 31);
  Ui_DrawPicRect(framePic_, x + w - 6, y, {244, 0, 250, h - 15}, true, 31);
  Ui_DrawPicRect(framePic_, x + w - 6, y + h - 15, {244, 310, 250, 325}, true, 31);
  Ui_DrawPicRect(railPic_, x + 4, y + 28, {0, 0, 13, h - 71}, true, 31);
  Ui_DrawPicRect(railPic_, x + 4, y + h - 43, {0, 216, 13, 231}, true, 31);
  for (int r = 0; r < kVisibleRows && TopLine + r < Count(); ++r) {
    Ui_TextArgs a;
    a.x = x + 17;
    a.y = y + 20 + 17 * r;
    a.keyed = true;
    a.textColor = 0xFFFF;
    Ui_TextOut(0, a, Lines[static_cast<std::size_t>(TopLine + r)]);
  }
}

void Tk_NpcMessageForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  const TChatArea area = ChatSettings_Area();
  Left = area.left;
  Top = area.top;
  if (Dragging) {
    FollowMouse(handler);
    Left = std::clamp(Left, 0, 800 - kWidth);
    Top = std::clamp(Top, 0, 600 - kHeight - 22);
    ChatSettings_SetPlace(Left, Top);
  }
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
