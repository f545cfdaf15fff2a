/*
 * Loads the guide book's texts once, when the window is built, and shows them through a shared
 * memo, tabs and a clickable row of topic titles. Tabs, title clicks and OpenAt choose a text from
 * Book and pass it to ShowText, which replaces what the memo held. Chapter and Topic carry the
 * state between calls: clicks set them, and Update and Draw read them for the titles and the
 * screen markers. Update does the painting in order: the drag position, the frame through Draw,
 * the titles, then the base class.
 */
#include "events/recruit_info.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "gamebase/game_sets.h"
#include "panels/magic_cut_form.h"
#include "panels/short_form.h"
#include "platform/paths.h"
#include "ui/button.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/pic_variants.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

// 6 chapter texts plus 6 chapters of 8 topics with 2 lines each: 6 + 6 * 8 * 2 = 102. A change to
// the array sizes of the book changes this number too.
constexpr std::size_t kBlockLines = 102;
constexpr int kMemoRows = 12;
constexpr std::uint16_t kBookKey = 31;
constexpr std::uint16_t kTitleColour = 0xFFFF, kTitleHoverColour = 0xFFE0;
constexpr std::uint16_t kMarkerPen = 0xA438;  // RGB 166, 133, 192
constexpr std::uint16_t kMarkerBrush = 0x001F;
constexpr int kScreenLeft = 280, kScreenTop = 47;
constexpr int kFullViewCommand = 219;

}  // namespace

// ---- TPageImage ----

void TPageImage::Draw() {
  const Twb_Point p = ScreenPos();
  const Twb_Rect source = Shown ? Twb_Rect{41, 0, 82, 25} : Twb_Rect{0, 0, 41, 25};
  Ui_DrawPicRect(PicId, p.x, p.y, source, true, kBookKey);
  TItemImage::Draw();
}

// A hidden tab returns before it draws or claims the mouse.
void TPageImage::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler))
    handler.UnderMouse = this;
  else
    SetBackColor(0);
}

// ---- the file ----

TRecruitBook RecruitInfo_Parse(const std::vector<std::string>& lines) {
  TRecruitBook book{};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t k = i % kBlockLines;
    if (k == 0) book = TRecruitBook{};
    const std::string& line = lines[i];
    if (k < 6) {
      book[k].Text = line;
      continue;
    }
    // Titles stand on even offsets and texts on odd ones. With k = 24, n is 9, which gives book[1]
    // and index 1: the title of chapter 2, topic 2. Its text follows at k = 25.
    const std::size_t n = (k - 6) / 2;  // chapter * 8 + topic, from 0
    TRecruitChapter& chapter = book[n / 8];
    ((k - 6) % 2 == 0 ? chapter.Titles : chapter.Texts)[n % 8] = line;
  }
  return book;
}

// ---- TJ_RecruitInfo ----

TJ_RecruitInfo::TJ_RecruitInfo() {
  SetWindowSlot(kWindowSlot);
  Left = 140;
  Top = 60;
  SetWidth(520);
  SetHeight(400);
  framePic_ = Ui_FindPicId("b_520x480Form");
  scrollPic_ = Ui_FindPicId("Scroll_454x29");
  woodPic_ = Ui_FindPicId("woodSurf_454x304");
  patchPic_ = Ui_FindPicId("PatchWood450x21");
  auto button = [this](const char* picture, int x, int y, int w, int h, void (TJ_RecruitInfo::*action)()) {
    auto* b = new Twb_Button(this);
    b->SetBounds(x, y, w, h);
    b->SetPictureId(Ui_FindPicId(picture));
    b->OnClick = [this, action] { (this->*action)(); };
    return b;
  };
  CloseButton = button("tsb3", 485, 9, 16, 16, &TJ_RecruitInfo::Close);
  UpButton = button("btnDecoUp", 451, 352, 21, 25, &TJ_RecruitInfo::ScrollUp);
  DownButton = button("btnDecoDn", 466, 352, 21, 25, &TJ_RecruitInfo::ScrollDown);
  for (int n = 1; n <= kChapters; ++n) {
    auto* tab = new TPageImage(this);
    tab->SetLeft(43 + 56 * n)->SetTop(43);
    tab->SetWidth(41);
    tab->SetHeight(25);
    const std::string name = "btnNBSelect" + std::to_string(n);
    // For Simplified Chinese the "_GB" picture is listed ahead of the plain name, which stays as
    // the second candidate.
    tab->SetPictureId(Locale_IsSimplifiedChinese() ? Ui_FindFirstPicId({name + "_GB", name}) : Ui_FindPicId(name));
    tab->OnLeftDown = [this, n](int) { SelectChapter(n); };
    Tabs[static_cast<std::size_t>(n - 1)] = tab;
  }
  // SelectTab writes to every entry of Tabs, so it must follow the loop that fills them. In the
  // same way ShowText below needs both the loaded Book and the created TextBox.
  SelectTab(1);
  LoadFile();
  TextBox = new Ti_Memo(this);
  TextBox->SetBounds(37, 102, 450, 250);
  TextBox->SetTextColor(0x0809);
  TextBox->SetEnabled(true);
  TextBox->ReadOnly = 1;
  ShowText(Book[0].Text);
  SetVisible(false);
}

void TJ_RecruitInfo::LoadFile() {
  std::vector<std::string> lines;
  // The book is read from the install folder, whatever the current folder.
  if (const auto text = File_ReadText(Path)) {
    std::size_t pos = 0;
    // Blank lines are kept, because a text is found by its line number alone. A final line feed
    // adds no extra line, since pos then equals the size and the loop ends.
    while (pos < text->size()) {
      std::size_t end = text->find('\n', pos);
      if (end == std::string::npos) end = text->size();
      std::string line = text->substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      pos = end + 1;
    }
  }
  Book = RecruitInfo_Parse(lines);
}

// Scans from left to right and skips the second mark of a pair, so ">>>" becomes one break
// followed by ">". At the last character the comparison sees a single character and cannot match.
std::string TJ_RecruitInfo::ConvertBreaks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, ">>") == 0) {
      out += '\r';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void TJ_RecruitInfo::ShowText(const std::string& text) {
  TextBox->Clear(false);
  TextBox->AddLine(ConvertBreaks(text));
  TextBox->SetText(TextBox->WholeText, 2);
}

void TJ_RecruitInfo::SelectTab(int n) {
  for (int i = 0; i < kChapters; ++i) Tabs[static_cast<std::size_t>(i)]->Shown = i + 1 == n ? 1 : 0;
}

void TJ_RecruitInfo::SelectChapter(int n) {
  // Checked before anything changes, so a bad number leaves tab, chapter and text as they were.
  if (n < 1 || n > kChapters) throw RangeError("guide chapter " + std::to_string(n));
  SelectTab(n);
  Chapter = n;
  ShowText(Book[static_cast<std::size_t>(n - 1)].Text);
}

void TJ_RecruitInfo::OpenAt(int chapter, int topic) {
  if (chapter < 1 || chapter > kChapters) throw RangeError("guide chapter " + std::to_string(chapter));
  SelectTab(chapter);
  const TRecruitChapter& c = Book[static_cast<std::size_t>(chapter - 1)];
  if (topic == 0) {
    Chapter = chapter;
    Topic = 0;
    ShowText(c.Text);
  } else if (topic >= 1 && topic <= kShownTopics) {
    Chapter = chapter;
    Topic = topic;
    ShowText(c.Texts[static_cast<std::size_t>(topic - 1)]);
  }
  if (g_MenuHandler)
    g_MenuHandler->SetFocus(this, true);
  else
    SetVisible(true);
}

void TJ_RecruitInfo::Close() {
  SetVisible(false);
  // Clearing the topic also ends ShowsScreenMarkers, which needs topic 2; Chapter is kept.
  Topic = 0;
}

void TJ_RecruitInfo::ScrollUp() {
  if (TextBox->FirstLine > 0) --TextBox->FirstLine;
}

void TJ_RecruitInfo::ScrollDown() {
  // Stops when the last 12 lines fill the box: with 30 lines FirstLine goes no higher than 18.
  // With 12 lines or fewer it never moves down from 0.
  if (TextBox->FirstLine < TextBox->LineCount - kMemoRows) ++TextBox->FirstLine;
}

int TJ_RecruitInfo::TopicAt(int x, int y) const {
  for (int t = 1; t <= kShownTopics; ++t) {
    // Cells are 75 wide and touch without overlapping, as the right edge is excluded. With Left at
    // 140, topic 1 covers x 175 to 249 and topic 2 begins at 250.
    const int left = Left + 35 + 75 * (t - 1);
    if (x >= left && x < Left + 35 + 75 * t && y >= Top + 77 && y < Top + 98) return t;
  }
  return 0;
}

void TJ_RecruitInfo::DoLeftButtonDown(int shift, int x, int y) {
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
  if (const int t = TopicAt(x, y); t != 0) {
    // The index relies on Chapter being 1 to 6, which SelectChapter and OpenAt check before they
    // store it.
    const TRecruitChapter& c = Book[static_cast<std::size_t>(Chapter - 1)];
    // A topic without a title ends the click here, so the steps after this block are skipped as
    // well.
    if (c.Titles[static_cast<std::size_t>(t - 1)].empty()) return;
    Topic = t;
    ShowText(c.Texts[static_cast<std::size_t>(t - 1)]);
  }
  // The screen topic wants the whole screen: the reduced view is switched back.
  if (ShowsScreenMarkers() && g_GameSets && g_GameSets->Byte(Tcs_GameSets::kFullView) != 0 && g_ShortForm)
    g_ShortForm->RunCommand(kFullViewCommand);
  if (g_MagicCutForm) g_MagicCutForm->SetVisible(true);
  if (g_GameSets) g_GameSets->SetByte(Tcs_GameSets::kSkillStripShown, 1);
}

void TJ_RecruitInfo::DrawScreenMarkers() {
  for (const TScreenMarker& m : kMarkers) {
    Ui_FillRect({m.X, m.Y, m.X + 17, m.Y + 17}, kMarkerPen);
    // Filled one pixel inside the first square, which leaves that colour as a thin rim.
    Ui_FillRect({m.X + 1, m.Y + 1, m.X + 16, m.Y + 16}, kMarkerBrush);
    Ui_TextArgs args;
    // A single digit is moved 4 pixels in to sit near the middle; two digits need the width from
    // the left edge.
    args.x = m.Number < 10 ? m.X + 4 : m.X;
    args.y = m.Y + 1;
    args.keyed = true;
    args.maxWidth = 16;
    args.textColor = 0xFFE0;
    Ui_TextOut(0, args, std::to_string(m.Number));
  }
}

void TJ_RecruitInfo::Draw() {
  Ui_DrawPic(framePic_, Left, Top, true, kBookKey);
  Ui_DrawPic(scrollPic_, Left + 33, Top + 41, true, kBookKey);
  Ui_DrawPic(woodPic_, Left + 33, Top + 75, true, kBookKey);
  Ui_DrawPic(patchPic_, Left + 35, Top + 77, true, kBookKey);
  if (ShowsScreenMarkers()) {
    // Set again on each draw, so a drag does not last while this topic is open. The pictures above
    // used the earlier position; the titles drawn later in Update use this one.
    Left = kScreenLeft;
    Top = kScreenTop;
    DrawScreenMarkers();
  }
}

void TJ_RecruitInfo::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) {
    // For a width of 520 Left stays within -500 to 780, so 20 pixels of the book remain reachable
    // on an 800-wide screen. With a height of 400 Top stays within 0 to 90.
    Left = std::clamp(handler.MouseX - GrabX, 20 - Width, 800 - Width + 500);
    Top = std::clamp(handler.MouseY - GrabY, 0, 600 - Height - 110);
  }
  Draw();
  const TRecruitChapter& c = Book[static_cast<std::size_t>(Chapter - 1)];
  // TopicAt gives 0 off the titles, which matches no t below, so no title is highlighted.
  const int hovered = TopicAt(handler.MouseX, handler.MouseY);
  for (int t = 1; t <= kShownTopics; ++t) {
    Ui_TextArgs args;
    args.x = Left + 40 + 75 * (t - 1);
    args.y = Top + 80;
    args.keyed = true;
    args.lineStep = 16;
    args.maxWidth = 80;
    args.textColor = t == hovered ? kTitleHoverColour : kTitleColour;
    Ui_TextOut(0, args, c.Titles[static_cast<std::size_t>(t - 1)]);
  }
  // Set before the base Update, so a tab updated after this point can still replace the book as
  // the item under the mouse.
  if (MouseInside(handler)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

}  // namespace qel
