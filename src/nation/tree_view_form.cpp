/*
 * Keeps the alliance-war schedule and shows it as a list whose lines fold out into their matches.
 * One message fills the shared table with the schedule lines and opens a new window; clicking a
 * line asks the server for its matches by code, and a second message stores them beside the line
 * with that code. The table gives a line six entries, its heading and then its matches, and an
 * empty entry means no match. Drawing reads the table on each pass, so matches appear once they
 * have been stored. Closing the window clears the table.
 */
#include "nation/tree_view_form.h"

#include <algorithm>

#include "common/errors.h"
#include "events/event_manager.h"
#include "net/msg_sender.h"
#include "charset/cv_code.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_button.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"

namespace qel {
namespace tree_view {

constexpr char kTreeViewTitle[] = "\xB7\xF9\xBE\xD4\xB3\xF5\xA6\xB8\xAA\xED";                 // 盟戰場次表
constexpr char kTreeViewMonth[] = "\xA4\xEB";                                                 // 月
constexpr char kTreeViewDay[] = "\xA4\xE9  ";                                                 // 日
constexpr char kBooked[] = "  \xA4v\xB1\xC6\xA9w\xB3\xF5\xA6\xB8";                    // 己排定場次
constexpr char kMatchesWord[] = "\xB3\xF5";                                           // 場
constexpr const char* kSlotTimes[7] = {"1830", "1930", "2030", "2130", "2230", "2330", "2430"};
constexpr const char* kGrounds[5] = {
    "\xAE\xE7\xAA\xE1\xB6\xE9",   // 桃花園
    "\xA4\xF5\xA9\xA5\xA4s",      // 火岩山
    "\xBA\xD1\xA4\xF4\xBC\xE6",   // 碧水潭
    "\xA6\xCA\xAA\xE1\xAAL",      // 百花林
    "\xA6" "B\xA4s\xAEp",         // 冰山峰
};
// The grounds are numbered in a row, so 4667 to 4671 index kGrounds directly.
constexpr std::uint16_t kFirstGround = 4667;
constexpr char kCancelled[] = "Server\xA8\xFA\xAE\xF8";                               // Server取消
constexpr const char* kResults[3] = {
    "\xA7\xF0\xA4\xE8\xB3\xD3\xA7Q",  // 攻方勝利
    "\xA6u\xA4\xE8\xB3\xD3\xA7Q",     // 守方勝利
    "\xA4\xA3\xA4\xC0\xB3\xD3\xADt",  // 不分勝負
};
constexpr char kTreeViewUnknown[] = "\xA5\xBC\xAA\xBE";                                       // 未知
constexpr std::uint8_t kCancelledState = 6;
constexpr int kLineLeft = 60, kLineTop = 60, kLineStep = 21, kLabelWidth = 260, kLabelHeight = 20;
constexpr std::uint16_t kLineColour = 0x001F, kMatchColour = 0xA800, kTreeViewHoverColour = 0xFC00,
                        kTreeViewTitleColour = 0x9841;

std::unique_ptr<Ti_TreeViewForm>& TreeOwner() {
  static std::unique_ptr<Ti_TreeViewForm> form;
  return form;
}

// A window closed by its own button is freed at the next opening, not while its click runs.
std::unique_ptr<Ti_TreeViewForm>& ClosedTree() {
  static std::unique_ptr<Ti_TreeViewForm> form;
  return form;
}

// Takes the byte off the front of the text, so the order of the calls is the order of the message.
// An empty text throws instead of giving 0.
std::uint8_t TakeByte(std::string& p) {
  if (p.empty()) throw ReadError("alliance-war schedule cut short");
  const auto b = static_cast<std::uint8_t>(p[0]);
  p.erase(0, 1);
  return b;
}

// The first byte is the length, counted in bytes; a length of 0 gives an empty name.
std::string TakeName(std::string& p) {
  const std::size_t n = TakeByte(p);
  if (p.size() < n) throw ReadError("alliance-war name runs past the message");
  std::string name = p.substr(0, n);
  p.erase(0, n);
  return name;
}

bool Present(int n, int k) { return !AllianceWarSchedule[static_cast<std::size_t>(6 * (n - 1) + 1 + k)].empty(); }

}  // namespace tree_view

using namespace tree_view;

// The codes must go too, since both the match lookup and the line count in ToggleLine read them.
void AllianceWar_ClearSchedule() {
  AllianceWarScheduleCount = 0;
  AllianceWarScheduleCodes = {};
  for (std::string& r : AllianceWarSchedule) r.clear();
}

// Reads nested lists: for each g its r entries, and for each of those a month, a day and its
// slots. A message cut short throws out of here, leaving the lines read so far in the table and
// opening no new window.
void AllianceWar_LoadSchedule(const std::string& payload) {
  std::string p = payload;
  AllianceWar_ClearSchedule();
  std::string time;
  const int firstKeys = TakeByte(p);
  for (int a = 0; a < firstKeys; ++a) {
    const int g = TakeByte(p);
    const int secondKeys = TakeByte(p);
    for (int b = 0; b < secondKeys; ++b) {
      const int r = TakeByte(p);
      const int month = TakeByte(p), day = TakeByte(p);
      const int slots = TakeByte(p);
      for (int s = 0; s < slots; ++s) {
        const int slot = TakeByte(p);
        const int booked = TakeByte(p);
        // A slot number outside 1..7 keeps the time of the slot before.
        if (slot >= 1 && slot <= 7) time = kSlotTimes[slot - 1];
        // Skipped only after both slot bytes have been taken, so the reading stays in step with
        // the message.
        if (month == 0 || day == 0 || booked == 0 || AllianceWarScheduleCount >= kScheduleLines) continue;
        const int n = ++AllianceWarScheduleCount;
        // Group 3, entry 2, slot 4 gives 3024. LoadMatches builds the same number to find the line
        // again, so the two formulas must change together.
        AllianceWarScheduleCodes[static_cast<std::size_t>(n - 1)] = g * 1000 + r * 10 + slot;
        AllianceWarSchedule[static_cast<std::size_t>(6 * (n - 1) + 1)] =
            Tok_eventManager::PadText(std::to_string(month), 2, true) + kTreeViewMonth +
            Tok_eventManager::PadText(std::to_string(day), 2, true) + kTreeViewDay + time + kBooked +
            std::to_string(booked) + kMatchesWord;
      }
    }
  }
  // Last, because the window's constructor makes its labels from the finished table.
  Ti_TreeViewForm::Open();
}

// The first three bytes form the code of the line the matches belong to, and the fourth is read
// past. Records follow until the message is used up; without a line of that code they are dropped.
void AllianceWar_LoadMatches(const std::string& payload) {
  std::string p = payload;
  const int g = TakeByte(p), r = TakeByte(p), s = TakeByte(p);
  TakeByte(p);
  const std::int32_t code = g * 1000 + r * 10 + s;
  std::string ground;
  for (int i = 1; !p.empty(); ++i) {
    // Read in a statement of its own so that the low byte is surely taken first: 3B then 12 gives
    // 4667.
    const int low = TakeByte(p);
    const int id = low | TakeByte(p) << 8;
    const std::string attacker = TakeName(p);
    const int attackScore = TakeByte(p);
    const std::string defender = TakeName(p);
    const int defenceScore = TakeByte(p);
    const int state = TakeByte(p), result = TakeByte(p);
    // Another ground keeps the name of the record before.
    if (id >= kFirstGround && id < kFirstGround + 5) ground = kGrounds[id - kFirstGround];
    // The scores stand whenever a result is decided, even on a match the server called off.
    const bool decided = result / 10 >= 1 && result / 10 <= 3;
    std::string outcome;
    // Calling off comes before the result, so such a match shows the server's words even when
    // scores stand beside them. Otherwise the tens digit picks the wording: 21 gives entry 1, a
    // win for the defence.
    if (state == kCancelledState) outcome = kCancelled;
    else if (decided) outcome = kResults[result / 10 - 1];
    // Not played yet, or a result this client has no word for (40 and above too): the schedule
    // window says "unknown" rather than leaving the cell empty.
    else outcome = kTreeViewUnknown;
    // Eight blanks take the place of "3 + vs + 3" characters, which keeps the outcome column in
    // line.
    const std::string scores = decided ? Tok_eventManager::PadText(std::to_string(attackScore), 3, true) + "vs" +
                                             Tok_eventManager::PadText(std::to_string(defenceScore), 3, false)
                                       : std::string(8, ' ');
    const std::string line = "  " + ground + Tok_eventManager::PadText(attacker, 14, true) + "VS" +
                             Tok_eventManager::PadText(defender, 14, false) + scores + Tok_eventManager::PadText(outcome, 10, false);
    // Goes on reading instead of stopping, but stores nothing more: a sixth match would land on
    // the heading of the next line.
    if (i > kScheduleMatches) continue;
    for (int n = 1; n <= AllianceWarScheduleCount; ++n)
      if (AllianceWarScheduleCodes[static_cast<std::size_t>(n - 1)] == code)
        AllianceWarSchedule[static_cast<std::size_t>(6 * (n - 1) + 1 + i)] = line;
  }
}

Ti_TreeViewForm::Ti_TreeViewForm() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  backgroundPic_ = Ui_FindPicId(Locale_IsSimplifiedChinese() ? "okwar2s" : "okwar2");
  for (int n = 1; n <= AllianceWarScheduleCount; ++n) {
    auto* label = new Ti_StaticText(this);
    label->SetBounds(kLineLeft, kLineTop, kLabelWidth, kLabelHeight);
    label->HoverBackColor = static_cast<std::int16_t>(kTreeViewHoverColour);
    label->Setup(AllianceWarSchedule[static_cast<std::size_t>(6 * (n - 1) + 1)], n, true, kLineColour,
                 [this](int tag) { ToggleLine(tag); }, nullptr, 0);
    // Labels start hidden; DrawTree shows and places those on the current page.
    label->SetVisible(false);
    Labels[static_cast<std::size_t>(n)] = label;
  }
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(kWidth - 40, 24, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  // The click runs inside a child of the window, so FreeWindow only moves the window to ClosedTree
  // and does not destroy it.
  CloseButton->OnClick = [] { FreeWindow(); };
  UpButton = new Twb_Button(this);
  UpButton->SetBounds(kWidth - 60, 51, 20, 20);
  UpButton->SetPictureId(Ui_FindPicId("btn_u"));
  UpButton->OnClick = [this] { ScrollBy(1); };
  DownButton = new Twb_Button(this);
  DownButton->SetBounds(kWidth - 60, 360, 20, 20);
  DownButton->SetPictureId(Ui_FindPicId("btn_d"));
  DownButton->OnClick = [this] { ScrollBy(2); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("b_scr"));
  Thumb->SetBounds(kWidth - 57, kThumbTop, 14, 14);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { FirstLineFromThumb(); };
  TotalLines = AllianceWarScheduleCount;
}

Ti_TreeViewForm::~Ti_TreeViewForm() = default;

// Replaces an open window with a fresh one, since labels are made only in the constructor. The
// window closed earlier is destroyed first, and the current one then takes its place in
// ClosedTree. Unlike FreeWindow, this leaves the table alone, as LoadSchedule has just filled it.
void Ti_TreeViewForm::Open() {
  ClosedTree().reset();
  if (g_TreeViewForm) {
    if (g_MenuHandler) g_MenuHandler->RemoveForm(g_TreeViewForm);
    g_TreeViewForm = nullptr;
    ClosedTree() = std::move(TreeOwner());
  }
  TreeOwner() = std::make_unique<Ti_TreeViewForm>();
  g_TreeViewForm = TreeOwner().get();
  g_TreeViewForm->SetVisible(true);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_TreeViewForm);
    g_MenuHandler->SetFocus(g_TreeViewForm, true);
  }
}

// Clears the schedule even when no window is open. The menu handler has to let go of the form
// before the pointer to it is dropped.
void Ti_TreeViewForm::FreeWindow() {
  AllianceWar_ClearSchedule();
  if (!g_TreeViewForm) return;
  g_TreeViewForm->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(g_TreeViewForm);
  g_TreeViewForm = nullptr;
  ClosedTree() = std::move(TreeOwner());
}

void Ti_TreeViewForm::PlaceThumb() {
  // Set in place: the thumb's own move would take the first line back from its rounded place.
  int y = FirstLine > 0 && TotalLines > kPageLines ? kThumbTop + FirstLine * (kThumbBottom - kThumbTop) / (TotalLines - kPageLines)
                                                   : kThumbTop;
  if (TotalLines - FirstLine < kPageLines) y = kThumbBottom;
  Thumb->Top = std::clamp(y, kThumbTop, kThumbBottom);
}

void Ti_TreeViewForm::FirstLineFromThumb() {
  // Nothing to scroll; without this return the upper bound of the clamp could fall below its lower
  // one.
  if (TotalLines <= kPageLines) return;
  // Multiplies before dividing, as whole-number division first would give 0 for nearly the whole
  // track.
  FirstLine = std::clamp((TotalLines - kPageLines) * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop), 0,
                         TotalLines - kPageLines);
}

void Ti_TreeViewForm::ToggleLine(int n) {
  if (n < 1 || n > AllianceWarScheduleCount) return;
  const auto at = static_cast<std::size_t>(n);
  // The matches are asked for on the first unfolding only; Requested stays set when the line is
  // folded up again.
  if (!Expanded[at] && !Requested[at]) {
    if (g_MsgSender) g_MsgSender->SendAllianceWarSchedule(AllianceWarScheduleCodes[at - 1]);
    Requested[at] = 1;
  }
  Expanded[at] = Expanded[at] ? 0 : 1;
  // Every line with a code, every match present (folded out or not) and five spare lines.
  int lines = 0;
  for (int line = 1; line <= AllianceWarScheduleCount; ++line) {
    if (AllianceWarScheduleCodes[static_cast<std::size_t>(line - 1)] != 0) ++lines;
    for (int k = 1; k <= kScheduleMatches; ++k) lines += Present(line, k) ? 1 : 0;
  }
  TotalLines = lines + 5;
  PlaceThumb();
}

// Direction 1 goes up and 2 goes down, stopping when the last page is reached.
void Ti_TreeViewForm::ScrollBy(int direction) {
  if (direction == 1 && FirstLine > 0) --FirstLine;
  if (direction == 2 && FirstLine < TotalLines - kPageLines) ++FirstLine;
  PlaceThumb();
}

int Ti_TreeViewForm::LineNumber(int n, int k) const {
  int line = 0;
  for (int before = 1; before < n && before <= AllianceWarScheduleCount; ++before) {
    ++line;
    if (Expanded[static_cast<std::size_t>(before)])
      for (int m = 1; m <= kScheduleMatches; ++m) line += Present(before, m) ? 1 : 0;
  }
  ++line;
  for (int m = 1; m <= k && m <= kScheduleMatches; ++m) line += Present(n, m) ? 1 : 0;
  return line;
}

void Ti_TreeViewForm::DrawTree() {
  const Twb_Point p = ScreenPos();
  Ui_TextArgs title;
  title.keyed = true;
  title.x = p.x + 240;
  title.y = p.y + 40;
  title.textColor = kTreeViewTitleColour;
  title.style = 1;
  Ui_TextOut(0, title, kTreeViewTitle);
  for (int n = 1; n <= AllianceWarScheduleCount; ++n) {
    Ti_StaticText* label = Labels[static_cast<std::size_t>(n)];
    // A reload that throws partway leaves the old window open over a new table, which may have
    // lines this window made no label for.
    if (!label) continue;
    // The place on the page: 1 is the top line, and values below 1 or above kPageLines are
    // scrolled out of sight.
    const int d = LineNumber(n, 0) - FirstLine;
    label->SetVisible(d >= 1 && d <= kPageLines);
    if (label->Visible) label->SetBounds(kLineLeft, kLineTop + kLineStep * d, kLabelWidth, kLabelHeight);
    if (!Expanded[static_cast<std::size_t>(n)]) continue;
    for (int k = 1; k <= kScheduleMatches; ++k) {
      if (!Present(n, k)) continue;
      const int dk = LineNumber(n, k) - FirstLine;
      if (dk < 1 || dk > kPageLines) continue;
      Ui_TextArgs match;
      match.keyed = true;
      // Text is drawn in screen coordinates, so the window's position is added here, while the
      // label bounds above leave it out.
      match.x = p.x + kLineLeft;
      match.y = p.y + kLineTop + kLineStep * dk;
      match.textColor = kMatchColour;
      // The hover zone is fixed, 110 pixels wide and 10 high, whatever the length of the text.
      const bool hovered = mouseX_ >= match.x && mouseX_ <= p.x + 170 && mouseY_ >= match.y && mouseY_ <= match.y + 10;
      match.backColor = hovered ? kTreeViewHoverColour : 0;
      match.keyed = !hovered;
      Ui_TextOut(0, match, AllianceWarSchedule[static_cast<std::size_t>(6 * (n - 1) + 1 + k)]);
    }
  }
}

void Ti_TreeViewForm::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_DrawPic(backgroundPic_, p.x, p.y, true, 31);
}

void Ti_TreeViewForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Copied before drawing, because DrawTree tests these for the hovered match.
  mouseX_ = handler.MouseX;
  mouseY_ = handler.MouseY;
  Draw();
  // Follows Draw so that the background does not cover the text, and places the labels before
  // UpdateChildren handles them.
  DrawTree();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
