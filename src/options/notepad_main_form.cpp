/*
 * Keeps dated notes directly in the settings bytes and lists them in pages of ten. The notes have
 * no copy in the window: Entry and SetEntry read and write the records, and NoteCount, counted
 * once in the constructor, tells how many are in use. AddNote and DeleteEntry keep the used
 * records at the front and call CountPages after changing NoteCount, so that LastPage, Page and
 * the thumb agree. Drawing and clicks both turn a row into an entry as 10 * Page + row, so a click
 * acts on the note drawn there.
 */
#include "options/notepad_main_form.h"

#include <algorithm>
#include <memory>

#include "charset/cv_code.h"
#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "panels/running_form.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_button.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

constexpr const char* kDeleteMark = "\xA7R";  // 刪
// 確定是否刪除此事件
constexpr const char* kAskDelete = "\xBDT\xA9w\xACO\xA7_\xA7R\xB0\xA3\xA6\xB9\xA8\xC6\xA5\xF3";
constexpr const char* kMonth = "\xA4\xEB";  // 月
constexpr const char* kDay = "\xA4\xE9";    // 日
constexpr const char* kHour = "\xAE\xC9";   // 時
constexpr std::size_t kTitleMax = 16, kDateMax = 12, kTextMax = 120;

std::unique_ptr<Tj_NotepadMainForm>& NotepadOwner() {
  static std::unique_ptr<Tj_NotepadMainForm> owner;
  return owner;
}

// Rows count from 1 and the rectangle is relative to the window, so callers subtract Left and Top
// from the mouse position. Row 3 spans y 98 to 114.
Twb_Rect MarkRect(int row) {
  return {17, 58 + 20 * (row - 1), 33, 74 + 20 * (row - 1)};
}
Twb_Rect NotepadMainTitleRect(int row) {
  return {40, 58 + 20 * (row - 1), 180, 74 + 20 * (row - 1)};
}

// The cast matters: where char is signed, Big5 bytes above 0x7F would be negative and count as
// blanks, and trimming would eat into the title.
bool Blank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// A field of the settings: a length byte and up to `max` bytes.
std::string ReadField(SetsPos at, std::size_t max) {
  if (!g_GameSets) return {};
  // Capping the stored length keeps a bad length byte from reading into the next field.
  const std::size_t n = std::min<std::size_t>(g_GameSets->Byte(at), max);
  std::string out;
  for (std::size_t k = 0; k < n; ++k) out.push_back(static_cast<char>(g_GameSets->Byte(at + 1 + k)));
  return out;
}
void WriteField(SetsPos at, std::size_t max, const std::string& text) {
  if (!g_GameSets) return;
  const std::size_t n = std::min(text.size(), max);
  g_GameSets->SetByte(at, static_cast<std::uint8_t>(n));
  // Runs to max, not n, so the tail of a longer earlier text is zeroed.
  for (std::size_t k = 0; k < max; ++k)
    g_GameSets->SetByte(at + 1 + k, k < n ? static_cast<std::uint8_t>(text[k]) : 0);
}

void NotepadMainText(int x, int y, int width, std::uint16_t colour, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = width;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

}  // namespace

// The fields lie at offsets 0, 17 and 30, each a length byte followed by its bytes: 17 + 13 + 121
// = 151, which is kEntrySize. Entry 3 starts at kBase + 302. A number outside 1 to 50 reads as an
// empty note.
Tj_NotepadMainForm::TNoteRec Tj_NotepadMainForm::Entry(int n) {
  if (n < 1 || n > kEntries) return {};
  const SetsPos at = kBase + kEntrySize * static_cast<std::size_t>(n - 1);
  return {ReadField(at, kTitleMax), ReadField(at + 17, kDateMax), ReadField(at + 30, kTextMax)};
}

void Tj_NotepadMainForm::SetEntry(int n, const TNoteRec& note) {
  if (n < 1 || n > kEntries) return;
  const SetsPos at = kBase + kEntrySize * static_cast<std::size_t>(n - 1);
  WriteField(at, kTitleMax, note.Title);
  WriteField(at + 17, kDateMax, note.Date);
  WriteField(at + 30, kTextMax, note.Text);
}

Tj_NotepadMainForm::Tj_NotepadMainForm() {
  Left = 250;
  Top = 185;
  SetWidth(312);
  SetHeight(270);
  PicId = Ui_FindPicId("notepad");
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(288, 7, 16, 16);
  CloseButton->PicId = Ui_FindPicId("tsb3");
  CloseButton->OnClick = [this] { Hide(); };
  UpButton = new Twb_Button(this);
  UpButton->SetBounds(286, 51, 10, 10);
  UpButton->PicId = Ui_FindPicId("cb54");
  UpButton->OnClick = [this] { PageBy(-1); };
  DownButton = new Twb_Button(this);
  DownButton->SetBounds(286, 247, 10, 10);
  DownButton->PicId = Ui_FindPicId("cb44");
  DownButton->OnClick = [this] { PageBy(1); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetBounds(287, 62, 9, 10);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbTop + kThumbTravel);
  Thumb->OnMove = [this] { PageFromThumb(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  // A record counts as used when it has a title, which is why AddNote refuses a blank one. The
  // count equals the number of the last used record only while there are no gaps.
  for (int n = 1; n <= kEntries; ++n)
    if (!Entry(n).Title.empty()) ++NoteCount;
  CountPages();
}

Tj_NotepadMainForm::~Tj_NotepadMainForm() {
  if (g_NotepadMainForm == this) g_NotepadMainForm = nullptr;
}

// Rounds up to whole pages, less one: 10 notes give LastPage 0, 11 give 1, and none give -1,
// raised to 0. Page drops back when a deletion empties the last page.
void Tj_NotepadMainForm::CountPages() {
  LastPage = std::max(0, (NoteCount + 9) / 10 - 1);
  Page = std::min(Page, LastPage);
  PlaceThumb();
}

// A full page shows ten rows, the last one the remainder: 23 notes on page 2 give 3.
int Tj_NotepadMainForm::RowsShown() const {
  if (NoteCount == 0) return 0;
  return NoteCount >= 10 * (Page + 1) ? 10 : NoteCount - 10 * Page;
}

std::string Tj_NotepadMainForm::DateText() {
  const TGameCalendar& c = g_GameCalendar;
  // Pads to two places so that the dates line up in the list. Period 0 takes the first name, as
  // period 1 does; a value outside 0 to 12 leaves the name empty.
  const auto number = [](int v) { return (v < 10 ? " " : "") + std::to_string(v); };
  const int period = c.DoubleHour;
  const std::string name(period >= 1 && period <= 12 ? DoubleHourNames[static_cast<std::size_t>(period - 1)]
                         : period == 0               ? DoubleHourNames[0]
                                                     : std::string_view());
  std::string date = number(c.Month) + kMonth + number(c.Day) + kDay + name + kHour;
  if (date.size() > kDateMax) date.resize(kDateMax);
  return date;
}

// The title is cut to 16 bytes and trimmed before the comparison, so it is compared in the form in
// which it is stored. A title already in the list drops the new note, even if its text differs; so
// does a full list.
void Tj_NotepadMainForm::AddNote(const std::string& title, const std::string& text) {
  if (NoteCount >= kEntries) return;
  std::string t = title.substr(0, kTitleMax);
  while (!t.empty() && Blank(t.front())) t.erase(t.begin());
  while (!t.empty() && Blank(t.back())) t.pop_back();
  if (t.empty()) return;
  for (int n = 1; n <= kEntries; ++n)
    if (Entry(n).Title == t) return;
  ++NoteCount;
  SetEntry(NoteCount, {t, DateText(), text.substr(0, kTextMax)});
  CountPages();
}

void Tj_NotepadMainForm::DeleteEntry(bool yes, int entry) {
  if (!yes) return;
  if (g_ShortMsgForm) g_ShortMsgForm->SetVisible(false);
  if (NoteCount == 0 || entry < 1 || entry > NoteCount) return;
  // Moves the later notes down one place: deleting 2 of 4 copies 3 to 2 and 4 to 3, then empties
  // 4. The loop must ascend, so that each record is read before it is overwritten.
  for (int n = entry; n < NoteCount; ++n) SetEntry(n, Entry(n + 1));
  SetEntry(NoteCount, {});
  --NoteCount;
  CountPages();
}

void Tj_NotepadMainForm::PageBy(int delta) {
  Page = std::clamp(Page + delta, 0, LastPage);
  PlaceThumb();
}

// With LastPage 4, page 2 puts the thumb at 61 + 175 * 2 / 4 = 148. A single page is handled
// apart, as it would divide by zero.
void Tj_NotepadMainForm::PlaceThumb() {
  if (Thumb) Thumb->Top = LastPage == 0 ? kThumbTop : kThumbTop + kThumbTravel * Page / LastPage;
}

// The inverse of PlaceThumb, rounded down: with LastPage 4 a thumb at 150 gives 4 * 89 / 175 =
// page 2, and on release PlaceThumb moves it to 148.
void Tj_NotepadMainForm::PageFromThumb() {
  if (LastPage > 0 && Thumb) Page = std::clamp(LastPage * (Thumb->Top - kThumbTop) / kThumbTravel, 0, LastPage);
}

void Tj_NotepadMainForm::MouseMove(int x, int y) {
  if (NoteCount == 0 || !Visible) return;
  for (int row = 1; row <= 10; ++row)
    RowHover[static_cast<std::size_t>(row - 1)] =
        MarkRect(row).Contains(x - Left, y - Top) || NotepadMainTitleRect(row).Contains(x - Left, y - Top)
            ? 1
            : 0;
}

void Tj_NotepadMainForm::DoLeftButtonDown(int shift, int x, int y) {
  for (int row = 1; row <= RowsShown(); ++row) {
    const int entry = 10 * Page + row;
    if (MarkRect(row).Contains(x - Left, y - Top)) {
      // The entry number travels with the question, so turning the page before answering still
      // deletes the note that was clicked.
      if (g_RunningForm)
        g_RunningForm->AskWithValue(
            kAskDelete, entry, [this](bool yes, std::int32_t e) { DeleteEntry(yes, e); }, 0);
      return;
    }
    if (NotepadMainTitleRect(row).Contains(x - Left, y - Top)) {
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(Entry(entry).Text, 0, false);
      return;
    }
  }
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
}

// The note's text and the delete question stand in windows of their own, so they have to be hidden
// separately.
void Tj_NotepadMainForm::Hide() {
  SetVisible(false);
  if (g_ShortMsgForm) g_ShortMsgForm->SetVisible(false);
  if (g_RunningForm) g_RunningForm->SetVisible(false);
}

void Tj_NotepadMainForm::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  const int track = Ui_FindPicId("cb6");
  Ui_DrawPicRect(track, Left + 286, Top + 61, Twb_Rect{0, 0, 10, 190}, true, 31);
  Ui_DrawPicRect(track, Left + 286, Top + 237, Twb_Rect{0, 270, 10, 280}, true, 31);
  // The window's caption words on a simplified-Chinese system.
  if (Locale_IsSimplifiedChinese()) {
    Ui_DrawPic(Ui_FindPicId("notepad_str1-c"), Left + 123, Top + 12, true, 31);
    Ui_DrawPic(Ui_FindPicId("notepad_str2-c"), Left + 19, Top + 34, true, 31);
  }
  for (int row = 1; row <= RowsShown(); ++row) {
    const TNoteRec note = Entry(10 * Page + row);
    const bool hover = RowHover[static_cast<std::size_t>(row - 1)] != 0;
    const std::uint16_t colour = hover ? 0xFFE0 : 0xFFFF;
    const int y = Top + 58 + 20 * (row - 1);
    NotepadMainText(Left + 17, y, 16, colour, hover ? kAskDelete : kDeleteMark);
    // Drawn as stored: the renderer draws Big5 in either font set.
    NotepadMainText(Left + 40, y, 256, colour, note.Title);
    NotepadMainText(Left + 180, y, 192, colour, note.Date);
  }
}

void Tj_NotepadMainForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) {
    FollowMouse(handler);
    // Lets the window hang off the left edge until 22 pixels remain: at width 312 Left runs from
    // -290 to 883, and at height 270 Top runs from 0 to 220.
    Left = std::clamp(Left, 22 - Width, 1195 - Width);
    Top = std::clamp(Top, 0, 490 - Height);
  }
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

void Notepad_CreateForm() {
  if (Tj_NotepadMainForm* made = OwnedForm_Create(NotepadOwner(), g_NotepadMainForm)) {
    if (g_MenuHandler) g_MenuHandler->AddForm(made);
    made->SetVisible(false);
  }
}

void Notepad_FreeForm() {
  OwnedForm_FreeManaged(NotepadOwner(), g_NotepadMainForm);
}

}  // namespace qel
