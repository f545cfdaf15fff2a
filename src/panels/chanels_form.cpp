/*
 * Provides the window that sets for each chat channel whether it is shown and talked on, and the
 * chooser for its colours. Neither keeps the settings itself: both read and write them through the
 * ChatSettings functions, so a change shows on the next update. The first window opens the second
 * by a press on a channel's colour sample and tells it the channel. The chooser shows a few lines
 * of the colour table at a time, and its Row, which the arrows, wheel, track and thumb all change,
 * decides where they start.
 */
#include "panels/chanels_form.h"

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "panels/chat_settings.h"
#include "panels/chat_texts.h"
#include "ui/b_label.h"
#include "ui/button.h"
#include "ui/gr_basic.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

using namespace chat_text;

constexpr std::uint16_t kOnColour = 65504;
constexpr std::uint16_t kOffColour = 33808;
constexpr int kRows = 4;

// Adds the window to the manager but leaves it hidden, so Open on these forms only makes them
// available.
void Register(Twb_GrBasic* window) {
  if (g_MenuHandler) g_MenuHandler->AddForm(window);
  window->SetVisible(false);
}

void ClickSound() {
  if (g_GameSets) g_GameSets->PlaySoundEx("b003", false);
}

void Text(int x, int y, int width, const std::string& text, std::uint16_t colour, std::uint16_t back, bool keyed,
          int style = 0) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = keyed;
  a.lineStep = 20;
  a.maxWidth = width;
  a.textColor = colour;
  a.backColor = back;
  a.style = style;
  Ui_TextOut(0, a, text);
}

bool Inside(int x, int y, int l, int t, int r, int b) { return Twb_Rect{l, t, r, b}.Contains(x, y); }

}  // namespace

// ---- Channel settings ----

TB_ChanelsForm::TB_ChanelsForm() {
  SetWindowSlot(33);
  Left = 300;
  Top = 150;
  SetWidth(300);
  SetHeight(210);
  Movable = 1;
  Enabled = true;
  PicId = Ui_FindPicId("chnl047");
  auto* names = new TB_Label(this);
  names->SetBounds(30, 17, 82, 177);
  names->SetPictureId(Ui_FindPicId(Locale_IsSimplifiedChinese() ? "bs_chanels" : "bt_chanels"));
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(274, 10, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  CloseButton->SetEnabled(true);
  // The colour chooser works on a channel picked here, so it is closed together with this window.
  CloseButton->OnClick = [] {
    if (g_ChanelColorSetForm && g_ChanelColorSetForm->Visible) g_ChanelColorSetForm->SetVisible(false);
  };
  const int check = Ui_FindPicId("Check1");
  for (int i = 0; i < kChatChannels; ++i) {
    // The helper captures by reference because it is used only within this pass of the loop; the
    // press handler outlives it and therefore copies the member pointer.
    const auto box = [&](int x, auto toggle) {
      auto* b = new TB_Label(this);
      b->SetBounds(x, 21 + 22 * i, 16, 16);
      b->SetPictureId(check);
      // The channel index is stored in the box, and the press handler passes the value it receives
      // on to the toggle.
      b->Tag = b->Value = i;
      b->SetEnabled(true);
      b->OnLeftDown = [this, toggle](int value, int) { (this->*toggle)(value); };
      return b;
    };
    ShowBoxes[static_cast<std::size_t>(i)] = box(124, &TB_ChanelsForm::ToggleShow);
    TalkBoxes[static_cast<std::size_t>(i)] = box(186, &TB_ChanelsForm::ToggleTalk);
  }
  // Uses the mouse position stored by the last Update, not one passed in with the event.
  OnMouseDown = [this](int, int) { Click(SeenMouseX, SeenMouseY); };
  SyncBoxes();
}

void TB_ChanelsForm::Open() { Register(this); }

void TB_ChanelsForm::SyncBoxes() {
  for (int i = 0; i < kChatChannels; ++i) {
    ShowBoxes[static_cast<std::size_t>(i)]->SecondFrame = ChatSettings_Shown(i) ? 1 : 0;
    TalkBoxes[static_cast<std::size_t>(i)]->SecondFrame = ChatSettings_Talks(i) ? 1 : 0;
  }
}

void TB_ChanelsForm::ToggleShow(int channel) {
  ChatSettings_SetShown(channel, !ChatSettings_Shown(channel));
  SyncBoxes();
}

void TB_ChanelsForm::ToggleTalk(int channel) {
  ChatSettings_SetTalks(channel, !ChatSettings_Talks(channel));
  SyncBoxes();
  // Called after the change is stored, so it works with the new settings.
  ChatChannel_FirstTalking();
}

// Covers the words and samples beside the check boxes. The areas start at 140 and 202, where the
// 16-pixel boxes at 124 and 186 end, so one press isn't counted by both. Channel 2 has the strip
// from 65 to 87.
void TB_ChanelsForm::Click(int x, int y) {
  const int rx = x - Left, ry = y - Top;
  for (int i = 0; i < kChatChannels; ++i) {
    const int top = 21 + 22 * i, bottom = 43 + 22 * i;
    if (Inside(rx, ry, 140, top, 185, bottom)) {
      ClickSound();
      ToggleShow(i);
      return;
    }
    if (Inside(rx, ry, 202, top, 246, bottom)) {
      ClickSound();
      ToggleTalk(i);
      return;
    }
    if (Inside(rx, ry, 248, top, 268, bottom)) {
      ClickSound();
      if (TB_ChanelColorSetForm* colours = g_ChanelColorSetForm) {
        // Another channel's sample takes the open chooser over: showing it again would be
        // refused as a second window.
        if (colours->Channel == i) colours->SetVisible(!colours->Visible);
        else if (!colours->Visible) colours->SetVisible(true);
        // Set in every case: with the chooser open for channel 1, a press on channel 4's sample
        // leaves it open and switches it to 4, while a second press there closes it.
        colours->Channel = static_cast<std::uint8_t>(i);
      }
      return;
    }
  }
}

void TB_ChanelsForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Run on every pass, so the boxes also follow settings changed outside this window.
  SyncBoxes();
  TB_Form::Update(handler);
  for (int i = 0; i < kChatChannels; ++i) {
    const int y = Top + 21 + 22 * i;
    const bool shown = ChatSettings_Shown(i), talks = ChatSettings_Talks(i);
    Text(Left + 140, y, 45, shown ? kWatch : kOff, 0, shown ? kOnColour : kOffColour, false);
    Text(Left + 202, y, 44, talks ? kTalk : kSilent, 0, talks ? kOnColour : kOffColour, false);
    const TChatColours c = ChatSettings_Colours(i);
    Text(Left + 248, y, 20, kSample, c.text, c.back, true);
  }
  SeenMouseX = handler.MouseX;
  SeenMouseY = handler.MouseY;
}

// ---- Colour chooser ----

TB_ChanelColorSetForm::TB_ChanelColorSetForm() {
  SetWindowSlot(21);
  Left = 300;
  Top = 10;
  SetWidth(468);
  SetHeight(126);
  Movable = 1;
  Enabled = true;
  PicId = Ui_FindPicId("b_Chanelcolorform");
  RowUp = new Twb_Button(this);
  RowUp->SetBounds(451, 25, 10, 10);
  RowUp->SetPictureId(Ui_FindPicId("cb54"));
  RowUp->SetEnabled(true);
  RowUp->OnClick = [this] { SetRow(Row - 1); };
  RowDown = new Twb_Button(this);
  RowDown->SetBounds(451, 108, 10, 10);
  RowDown->SetPictureId(Ui_FindPicId("cb44"));
  RowDown->SetEnabled(true);
  RowDown->OnClick = [this] { SetRow(Row + 1); };
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(446, 7, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  CloseButton->SetEnabled(true);
  Thumb = new TB_Label(this);
  Thumb->SetBounds(452, kThumbTop, 10, 10);
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetEnabled(true);
  Thumb->OnLeftDown = [this](int, int) { ThumbHeld = true; };
  Thumb->OnLeftUp = [this](int, int) { ThumbHeld = false; };
  // Dragging moves the thumb freely within the track, with its middle under the mouse, and takes
  // the nearest row from its position; half a step already counts as the next row. The thumb isn't
  // snapped to that row.
  Thumb->OnMouseMove = [this](int, int) {
    if (!g_MenuHandler || !ThumbHeld) return;
    const int my = g_MenuHandler->MouseY;
    if (my < Top + 39 || my > Top + 103) return;
    Thumb->SetTop(my - Top - 5);
    Row = (Thumb->Top - kThumbTop + kThumbStep / 2) / kThumbStep + 1;
  };
  OnMouseDown = [this](int, int) {
    if (g_MenuHandler) Click(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  };
}

void TB_ChanelColorSetForm::Open() { Register(this); }

// Steps past either end wrap to the other, and larger jumps do too: going four rows on from the
// last one lands on row 1, not on row 4. The thumb is placed to match.
void TB_ChanelColorSetForm::SetRow(int row) {
  if (row >= kChatColourRows + 1) row = 1;
  if (row <= 0) row = kChatColourRows;
  Row = row;
  Thumb->SetTop(kThumbTop + kThumbStep * (Row - 1));
}

int TB_ChanelColorSetForm::EntryAt(int x, int y) const {
  for (int s = 0; s < kRows * kChatColourRows; ++s) {
    // kChatColourRows serves both as the number of samples in a line and as the highest Row. Each
    // step of Row therefore moves the view by one whole line, and Row 1 starts at entry 0.
    const int e = (Row - 1) * kChatColourRows + s;
    if (e >= kChatColourEntries) break;
    // The remainder gives the column and the quotient the line, in cells of 20 pixels: the third
    // sample of the second line starts at Left + 60, Top + 50. Update draws with the same sums, so
    // the two must change together.
    const int sx = Left + 20 + 20 * (s % kChatColourRows), sy = Top + 30 + 20 * (s / kChatColourRows);
    if (Inside(x, y, sx, sy, sx + 20, sy + 20)) return e;
  }
  return -1;
}

void TB_ChanelColorSetForm::Click(int x, int y) {
  // Tested before Outside, because the track at x 452 to 462 lies in the 20-pixel border that
  // counts as outside.
  if (Inside(x, y, Left + 452, Top + 35, Left + 462, Top + 105)) {
    // A press on the track moves by four rows, which is the full height of the view, towards the
    // side of the thumb's top edge that was pressed.
    SetRow(y > Top + Thumb->Top ? Row + 4 : Row - 4);
    return;
  }
  // Outside holds the result of the last Update, so presses on the border change no colour.
  if (Outside) return;
  // A press between the samples changes nothing.
  const int e = EntryAt(x, y);
  if (e >= 0) ChatSettings_SetColours(Channel, ChatColorTable()[static_cast<std::size_t>(e)]);
}

void TB_ChanelColorSetForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  // A channel number beyond the name table gives the title without a name instead of reading past
  // its end.
  const std::string title = std::string(Channel < kChatChannels ? ChatChannelNames[Channel] : "") + kColourTitle;
  Text(Left + 20, Top + 10, 200, title, 2016, 0, true, 1);
  for (int s = 0; s < kRows * kChatColourRows; ++s) {
    const int e = (Row - 1) * kChatColourRows + s;
    // The last rows can reach past the end of the colour table, and the lines then stay partly
    // empty.
    if (e >= kChatColourEntries) break;
    const TChatColours c = ChatColorTable()[static_cast<std::size_t>(e)];
    Text(Left + 20 + 20 * (s % kChatColourRows), Top + 30 + 20 * (s / kChatColourRows), 20, kColourSample, c.text,
         c.back, true);
  }
  // Stored for Click, which ignores presses on the 20-pixel frame around the samples.
  Outside = !Inside(handler.MouseX, handler.MouseY, Left + 20, Top + 20, Left + Width - 20, Top + Height - 20);
}

// The wheel uses the same wrapping as the arrows, so turning on past the last row starts again at
// the first.
void TB_ChanelColorSetForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  SetRow(Row + 1);
  handled = true;
}

void TB_ChanelColorSetForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  SetRow(Row - 1);
  handled = true;
}

}  // namespace qel
