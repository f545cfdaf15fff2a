/*
 * Shows the militia's three text boards (notices, rules, cautions) for reading or for writing,
 * together with the small entry editor that writing uses. Opening a board clears its contents and
 * queries the server; the answer fills Texts and Names, and Update copies them into the row
 * labels. In writing mode a click on a row opens the editor, whose OK handler stores the text
 * locally and records it in Changes in wire form. The board's own OK then sends Changes in one
 * request. The two forms reach each other through global pointers, tested for null before use.
 */
#include "nation/militia_rule_form.h"

#include <algorithm>
#include <memory>

#include "charset/cv_code.h"
#include "common/byte_io.h"
#include "gamebase/skin.h"
#include "nation/function_form.h"
#include "nation/militia_info_form.h"
#include "net/msg_sender.h"
#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace militia_rules {
namespace {

constexpr const char* kRules = "\xB8q\xABi\xADx\xB3W\xB3\xB9";        // 義勇軍規章
constexpr const char* kCautions = "\xAA`\xB7N\xA8\xC6\xB6\xB5";         // 注意事項
constexpr const char* kNotices = "\xBC\xFA\xC3g\xA4\xBD\xA7i";          // 獎懲公告
constexpr const char* kSet = "\xADq\xA9w";                              // 訂定
constexpr const char* kAddOrChange = "\xB7s\xBCW\xAD\xD7\xA7\xEF";      // 新增修改
constexpr const char* kEditorTitle = "\xB1\xF8\xA4\xE5\xB7s\xBCW\xAD\xD7\xA7\xEF";  // 條文新增修改
constexpr const char* kNameCaption = "\xA6W\xBA\xD9";                   // 名稱
constexpr const char* kTitleCaption = "\xBA\xD9\xB8\xB9";               // 稱號
constexpr const char* kBountyCaption = "\xBD\xE0\xAA\xF7";              // 賞金

struct TBoard {
  const char* section;
  int query;        // the content query's page, and the answer's kind
  int saveKind;     // the save request's kind: 0 rules, 1 cautions, 2 notices
  const char* placeholder;
  const char* help;
};
// Boards by page 1..3: the notices, the rules, the cautions.
constexpr TBoard kBoards[3] = {
    {kNotices, 4, 2, "\xB7s\xBCW\xA4\xBD\xA7i",  // 新增公告
     // 獎懲公告由頭目或司馬訂定。
     "\xBC\xFA\xC3g\xA4\xBD\xA7i\xA5\xD1\xC0Y\xA5\xD8\xA9\xCE\xA5q\xB0\xA8\xADq\xA9w\xA1" "C"},
    {kRules, 2, 0, "\xB7s\xBCW\xB3W\xB3\xB9",  // 新增規章
     // 義軍規章由頭目或司馬訂定。
     "\xB8q\xADx\xB3W\xB3\xB9\xA5\xD1\xC0Y\xA5\xD8\xA9\xCE\xA5q\xB0\xA8\xADq\xA9w\xA1" "C"},
    {kCautions, 3, 1, "\xB7s\xBCW\xAA`\xB7N\xA8\xC6\xB6\xB5",  // 新增注意事項
     // 注意事項由頭目或軍機訂定。
     "\xAA`\xB7N\xA8\xC6\xB6\xB5\xA5\xD1\xC0Y\xA5\xD8\xA9\xCE\xADx\xBE\xF7\xADq\xA9w\xA1" "C"},
};

// Clamps the page, so page 0 gives the notices and page 9 the cautions instead of reading outside
// the table.
const TBoard& Board(int page) { return kBoards[static_cast<std::size_t>(std::clamp(page, 1, 3) - 1)]; }

constexpr std::uint16_t kPlaceholderColour = 2047, kEntryColour = 0xFFFA;
constexpr std::size_t kNoticeRowBytes = 80;
// A field box's right end: the field picture's own last six columns.
constexpr int kFieldEnd = 6;

// Decides whether writing may go on: the editor and a board in writing mode close outside these
// scenes. Without a role the scene counts as 0, which is outside.
bool InCampScenes() {
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  return (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}

// Text typed under a simplified Chinese locale is GB and becomes Big5, the encoding of the
// captions here. Typed text has to pass through this before it is stored or sent.
std::string FromTyped(const std::string& text) { return Locale_IsSimplifiedChinese() ? Big5_FromGB(text) : text; }

// The count must fit one byte, so a text of 300 bytes is cut to 255 and announced as 255; count
// and bytes stay in step for the reader.
void AppendLen8(std::string& out, const std::string& text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  out.push_back(static_cast<char>(n));
  out.append(text, 0, n);
}

// Reverses AppendLen8: a count byte, then that many bytes. A count of 0 gives an empty string,
// which Load takes as "keep the default".
std::string ReadLen8(ByteReader& r) {
  const std::size_t n = r.U8();
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(r.U8());
  return s;
}

// Holds the ownership of the board, built on the first call; other code goes through
// g_MilitiaRuleForm.
std::unique_ptr<Ti_MilitiaRuleForm>& OwnedRules() {
  static std::unique_ptr<Ti_MilitiaRuleForm> owned;
  return owned;
}
std::unique_ptr<Ti_RuleChangeForm>& OwnedEditor() {
  static std::unique_ptr<Ti_RuleChangeForm> owned;
  return owned;
}

Ti_AnimButton* MakeButton(Twb_GrBasic* parent, int x, int y, int w, int h, const std::string& picture, int mode) {
  auto* b = new Ti_AnimButton(parent);
  b->SetMode(mode);
  b->PicId = Ui_FindPicId(picture);
  b->SetBounds(x, y, w, h);
  return b;
}

}  // namespace
}  // namespace militia_rules

// ---- The entry editor ----

Ti_RuleChangeForm::Ti_RuleChangeForm() {
  using namespace militia_rules;
  // Starts in the small layout, centred on the 800 by 600 screen at (290, 205); Open resizes and
  // moves everything again for the requested mode.
  SetWidth(220);
  SetHeight(190);
  Left = (800 - Width) / 2;
  Top = (600 - Height) / 2;
  Memo = new Ti_Memo(this);
  Memo->SetBounds(50, 60, 200, 80);
  Memo->MaxLength = 80;
  TitleLabel = new Twb_FixedLabel(this);
  // Placed before its text is aligned in it (a later move keeps the width); dark ink on the paper
  // of either back, without a box of its own.
  TitleLabel->SetBounds(Width / 2 - 96, 15, 192, 20);
  TitleLabel->SetBackColor(0);
  TitleLabel->SetTextColor(0x0841);
  TitleLabel->SetAlignment(1);
  TitleLabel->SetCaption(kEditorTitle);
  NameEditor = new Twb_Editor(this);
  NameEditor->SetMaxLength(kNameLimit);
  ValueEditor = new Twb_Editor(this);
  ValueEditor->SetMaxLength(kValueLimit);
  OkButton = MakeButton(this, 58, 150, 38, 22, "btn_yes1", 1);
  OkButton->OnPress = [this](int) {
    // The handler may give the button another one: a copy runs.
    std::function<void()> run = onOk_;
    if (run)
      run();
    else
      FinishEdit();
  };
  CancelButton = MakeButton(this, 124, 150, 38, 22, "btn_no1", 1);
  CancelButton->OnPress = [this](int) { Close(); };
  fieldPic_ = Ui_FindPicId("EditField");
  framePic_ = Ui_FindPicId("liscf1");
}

// Modes 1 and 2 edit a board entry in the large layout with the memo, mode 1 with a name as well;
// the other modes use the small layout with a name and a value. The texts are not reset here, so a
// caller may set the name beforehand.
void Ti_RuleChangeForm::Open(int mode, bool modal, std::function<void()> onOk) {
  Mode = mode;
  onOk_ = std::move(onOk);
  const bool entry = mode == 1 || mode == 2;
  SetWidth(entry ? 300 : 220);
  SetHeight(entry ? 210 : 190);
  Left = (800 - Width) / 2;
  Top = (600 - Height) / 2;
  backPic_ = Ui_FindPicId(entry ? "chnl047" : "smallform2");
  // The title is 192 wide, so half the width less 96 centres it: x is 54 in the 300-wide layout
  // and 14 in the 220-wide one.
  TitleLabel->SetBounds(Width / 2 - 96, 15, 192, 20);
  // The limit of 80 for a notice equals the number of bytes a notice row shows (kNoticeRowBytes);
  // rules and cautions, shown uncut, may take 100.
  Memo->MaxLength = mode == 2 ? 100 : 80;
  Memo->SetVisible(entry);
  Memo->Enabled = entry;
  NameEditor->SetVisible(mode != 2);
  ValueEditor->SetVisible(!entry);
  if (entry) {
    NameEditor->SetBounds(82, 36, 136, 20);
    ValueEditor->SetBounds(70, 70, 136, 20);
    OkButton->SetBounds(89, 168, 38, 22);
    CancelButton->SetBounds(173, 168, 38, 22);
  } else {
    NameEditor->SetBounds(30, 67, 140, 20);
    ValueEditor->SetBounds(30, 112, 140, 20);
    OkButton->SetBounds(58, 150, 38, 22);
    CancelButton->SetBounds(124, 150, 38, 22);
  }
  // Remembers whether this opening asked for modality, so that the closing paths release it just
  // in that case and do not disturb a modal state set by another window.
  modal_ = modal;
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(this, true);
    if (modal) g_MenuHandler->SetModal(true, this);
  }
  SetVisible(true);
}

// Takes the mode as an argument instead of reading Mode, because EditRow sets the title before
// Open has stored the new mode.
void Ti_RuleChangeForm::SetTitle(const std::string& section, int mode) {
  using namespace militia_rules;
  TitleLabel->SetCaption("<" + section + (mode == 1 || mode == 2 ? kAddOrChange : "") + ">");
}

void Ti_RuleChangeForm::SetMemoText(const std::string& text) { Memo->SetText(text, 0); }

// Joins the memo's lines without their breaks, so "ab\r\n" and "cd" give "abcd" and the memo's
// line division does not reach the entry. CR and LF cannot be the second byte of a Big5 or GB
// character, so filtering byte by byte splits none.
std::string Ti_RuleChangeForm::MemoText() const {
  std::string text;
  for (const std::string& line : Memo->Lines)
    for (char c : line)
      if (c != '\r' && c != '\n') text += c;
  return text;
}

std::string Ti_RuleChangeForm::GetName() const { return NameEditor->GetText(); }
std::string Ti_RuleChangeForm::GetValue() const { return ValueEditor->GetText(); }
void Ti_RuleChangeForm::SetName(const std::string& text) { NameEditor->SetText(text); }
void Ti_RuleChangeForm::SetValue(const std::string& text) { ValueEditor->SetText(text); }

void Ti_RuleChangeForm::ClearEditors() {
  NameEditor->SetText("");
  ValueEditor->SetText("");
}

// Releases modality and empties the name and memo, but neither hides the window nor drops the OK
// handler; CommitEdit does both afterwards. Read the typed text before calling this.
void Ti_RuleChangeForm::FinishEdit() {
  if (g_MenuHandler && modal_) g_MenuHandler->SetModal(false, nullptr);
  modal_ = false;
  NameEditor->SetText("");
  Memo->Clear(false);
}

// The cancel path: nothing is committed, and the handler is dropped so that it does not outlast
// the edit it was bound for.
void Ti_RuleChangeForm::Close() {
  ClearEditors();
  Memo->Clear(false);
  if (g_MenuHandler && modal_) g_MenuHandler->SetModal(false, nullptr);
  modal_ = false;
  onOk_ = nullptr;
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
  SetVisible(false);
}

void Ti_RuleChangeForm::Draw() {
  using namespace militia_rules;
  const Twb_Point s = ScreenPos();
  Ui_DrawPic(backPic_, s.x, s.y, true, 31);
  Ui_TextArgs a;
  a.keyed = true;
  a.textColor = 0xFFFF;
  // The boxes are painted behind the editors and must follow the positions set in Open: mode 1 has
  // a name box alone, modes 3 and 5 have two captioned boxes, and mode 2 has none.
  if (Mode == 1) {
    DrawFieldBox(s.x + 84, s.y + 35, 136, 20);
  } else if (Mode == 3 || Mode == 5) {
    DrawFieldBox(s.x + 28, s.y + 67, 136, 21);
    DrawFieldBox(s.x + 28, s.y + 112, 136, 21);
    a.x = s.x + 33;
    a.y = s.y + 50;
    Ui_TextOut(0, a, kNameCaption);
    a.y = s.y + 94;
    Ui_TextOut(0, a, Mode == 3 ? kTitleCaption : kBountyCaption);
  }
  if (Mode == 1 || Mode == 2) DrawTextFrame(s.x + 50, s.y + 60, 201, 95);
}

void Ti_RuleChangeForm::DrawFieldBox(int x, int y, int w, int h) const {
  // Two pieces of the field picture, cut to the box's height: its left part and its own right end.
  Ui_DrawPicSpan(fieldPic_, x, y, w, h, militia_rules::kFieldEnd, true, 31);
}

void Ti_RuleChangeForm::DrawTextFrame(int x, int y, int w, int h) const {
  // The picture's four outer rings (a small menu's, 80 pixels at the least each way), laid round
  // the text box ring by ring from lengths of their straight middles, each edge facing outwards, so
  // no corner of the picture shows along an edge; the inside keeps the window's back.
  constexpr int kEdge = 4, kFrom = kEdge, kPiece = 80 - 2 * kEdge;
  for (int k = 0; k < kEdge; ++k) {
    // For the width of 201, ring 0 is laid in pieces of 72, 72 and 57 pixels; ring 3 runs from 3
    // to 198 in pieces of 72, 72 and 51.
    for (int at = k; at < w - k; at += kPiece) {
      const int n = std::min(kPiece, w - k - at);
      Ui_DrawPicRect(framePic_, x + at, y + k, Twb_Rect{kFrom, k, kFrom + n, k + 1}, true, 31);
      Ui_DrawPicRect(framePic_, x + at, y + h - 1 - k, Twb_Rect{kFrom, k, kFrom + n, k + 1}, true, 31);
    }
    // The sides begin one pixel below the ring's top edge and end one above its bottom edge, as
    // the horizontal pieces already cover the corners. At a height of 95, ring 0 takes 72 and 21
    // pixels.
    for (int at = k + 1; at < h - k - 1; at += kPiece) {
      const int n = std::min(kPiece, h - k - 1 - at);
      Ui_DrawPicRect(framePic_, x + k, y + at, Twb_Rect{k, kFrom, k + 1, kFrom + n}, true, 31);
      Ui_DrawPicRect(framePic_, x + w - 1 - k, y + at, Twb_Rect{k, kFrom, k + 1, kFrom + n}, true, 31);
    }
  }
}

void Ti_RuleChangeForm::Update(Twb_MenuHandler& handler) {
  using namespace militia_rules;
  if (!Visible) return;
  // Leaving the camp takes the editor down without going through Close, so the modality has to be
  // released here too; otherwise a hidden window would keep it.
  if (!InCampScenes()) {
    if (modal_) handler.SetModal(false, nullptr);
    modal_ = false;
    handler.QueueHide(this);
    SetVisible(false);
    return;
  }
  if (Dragging) {
    FollowMouse(handler);
    // A dragged window may leave the screen sideways until 10 pixels remain at the left edge, but
    // not at the right, top or bottom. For the width of 300, Left stays within -290..500.
    Left = std::clamp(Left, 10 - Width, 800 - Width);
    Top = std::clamp(Top, 0, 600 - Height);
  }
  Draw();
  if (Mode == 2) NameEditor->SetVisible(false);
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- The boards ----

Ti_MilitiaRuleForm::Ti_MilitiaRuleForm() {
  using namespace militia_rules;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  // Four tabs at x 112, 229, 346 and 463. The tag is the tab's number, which TabClick translates
  // into a page; it is not the page itself.
  for (int n = 0; n < 4; ++n) {
    Ti_AnimButton* tab = MakeButton(this, 112 + 117 * n, kHeight - 56, 87, 28, MilitiaInfo_TabPicture(n), 1);
    tab->ClickTag = n;
    tab->OnPress = [this](int tag) { TabClick(tag); };
    Tabs[static_cast<std::size_t>(n)] = tab;
  }
  // A row's tag is its place on the screen, not its entry number; FirstEntry is added when an edit
  // is committed. Only the text label reacts to a click.
  for (int r = 0; r < kRowsPerPage; ++r) {
    auto* name = new Ti_StaticText(this);
    name->Setup("", r, false, kEntryColour, nullptr, nullptr, 0);
    name->Highlight = 0;
    NameLabels[static_cast<std::size_t>(r)] = name;
    auto* text = new Ti_StaticText(this);
    text->Setup("", r, false, kEntryColour, [this](int tag) { EditRow(tag); }, nullptr, 0);
    text->HoverBackColor = static_cast<std::int16_t>(0xFC00);
    TextLabels[static_cast<std::size_t>(r)] = text;
  }
  OkButton = MakeButton(this, 241, 399, 56, 30, "btn_yes2", 1);
  OkButton->OnPress = [this](int) { Save(); };
  CloseButton = MakeButton(this, 361, 399, 56, 30, "btn_no2", 2);
  HelpButton = MakeButton(this, kWidth - 50, 12, 16, 16, "caption", 1);
  HelpButton->OnPress = [this](int) { ShowHelp(); };
  UpButton = MakeButton(this, 555, 122, 20, 20, "btn_U", 1);
  UpButton->OnPress = [this](int) { ScrollUp(); };
  DownButton = MakeButton(this, 555, 376, 20, 20, "btn_D", 1);
  DownButton->OnPress = [this](int) { ScrollDown(); };
  // The thumb drags along its track; the rows follow where it stands.
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("b_Scr"));
  Thumb->SetBounds(558, kTrackTop, 14, 14);
  Thumb->SetMinPos(kTrackTop);
  Thumb->SetMaxPos(kTrackBottom);
  Thumb->OnMove = [this] { ThumbMoved(Thumb->Top); };
  NameLabel = new Twb_FixedLabel(this);
  NameLabel->SetBounds(kWidth / 2 - 73, 23, 144, 20);
  NameLabel->SetTextColor(0xFFFF);
  // The white name stands on the dark heading frame without a box: a label's own white box would
  // swallow it.
  NameLabel->SetBackColor(0);
  NameLabel->SetAlignment(1);
  TitleLabel = new Twb_FixedLabel(this);
  TitleLabel->SetBounds(kWidth / 2 - 90, 74, 180, 20);
  TitleLabel->SetFontSize(2);
  TitleLabel->SetTextColor(2113);
  TitleLabel->SetBackColor(0);  // on the title plate, without a box of its own
  TitleLabel->SetAlignment(1);
  backPic_ = Ui_FindPicId("b_662x462Form");
  fieldPic_ = Ui_FindPicId("EditField");
  namePic_ = Ui_FindPicId("MilName");
  woodPic_ = Ui_FindPicId("woodSurf_454x304");
  bandPic_ = Ui_FindPicId("Mil_RatingBk");
  // One close button serves both modes; Update swaps between these two pictures and the matching
  // positions.
  closeWritePic_ = Ui_FindPicId("btn_no2");
  closeReadPic_ = Ui_FindPicId("tsb3");
  // Has to come last: SetPage uses the thumb and, through Layout, the row labels and the help
  // button, all of which must exist by then.
  SetPage(1);
}

// Notices stand 55 pixels apart with a name column, the other boards 50 apart with the text alone.
// Row 2, for example, has its text at y 233 on the notices and 225 elsewhere.
void Ti_MilitiaRuleForm::Layout() {
  for (int r = 0; r < kRowsPerPage; ++r) {
    Ti_StaticText* name = NameLabels[static_cast<std::size_t>(r)];
    Ti_StaticText* text = TextLabels[static_cast<std::size_t>(r)];
    if (Page == 1) {
      name->SetBounds(103, 131 + 55 * r, 128, 15);
      text->SetBounds(245, 123 + 55 * r, 280, 45);
    } else {
      text->SetBounds(101, 125 + 50 * r, 400, 30);
    }
    name->SetVisible(Page == 1);
  }
  // In reading mode the close button takes the corner place at kWidth - 50, so the help button
  // moves its own width of 16 to the left.
  if (Editable)
    HelpButton->SetBounds(kWidth - 50, 12, 16, 16);
  else
    HelpButton->SetBounds(kWidth - 66, 12, 16, 16);
}

// Discards the loaded entries and any unsent changes, so Changes holds entries of the current page
// alone, as Save relies on. Editable must be set before the call, since Layout reads it.
void Ti_MilitiaRuleForm::SetPage(int page) {
  Page = std::clamp(page, 1, 3);
  Texts.clear();
  Names.clear();
  Changes.clear();
  FirstEntry = 0;
  Thumb->Top = kTrackTop;
  Layout();
}

void Ti_MilitiaRuleForm::SetTitle(const std::string& text) { TitleLabel->SetCaption(text); }

void Ti_MilitiaRuleForm::SetMilitiaName(const std::string& name) {
  // Sixteen bytes are eight double-byte characters.
  std::string shown = name.substr(0, 16);
  NameLabel->SetCaption(shown);
}

// The payload is a run of records: the entry number from 1, for notices a counted name, then a
// counted text. On the rules page the bytes 3, 2, 'a', 'b' put "ab" into Texts[2]. Entries that
// are not mentioned keep the placeholder in writing mode and stay blank in reading mode.
void Ti_MilitiaRuleForm::Load(int page, std::string_view payload) {
  using namespace militia_rules;
  const TBoard& board = Board(page);
  HelpText = board.help;
  Texts.assign(kEntries, Editable ? std::string(board.placeholder) : std::string());
  if (page == 1) Names.assign(kEntries, std::string());
  ByteReader r(payload);
  // A record needs at least its number and one count byte; a single leftover byte is ignored.
  while (r.Remaining() >= 2) {
    const int number = r.U8();
    // After a number out of range the rest of the payload is not read; the entries taken before it
    // remain.
    if (number < 1 || number > kEntries) break;
    const auto index = static_cast<std::size_t>(number - 1);
    if (page == 1) {
      std::string name = ReadLen8(r);
      if (!name.empty()) Names[index] = std::move(name);
    }
    std::string text = ReadLen8(r);
    if (!text.empty()) Texts[index] = std::move(text);
  }
  // Counts the unfilled entries too, so after a load the scroll range is that of kEntries, however
  // few records came.
  Total = static_cast<int>(Texts.size());
}

void Ti_MilitiaRuleForm::LoadRules(std::string_view payload) { Load(2, payload); }
void Ti_MilitiaRuleForm::LoadCautions(std::string_view payload) { Load(3, payload); }
void Ti_MilitiaRuleForm::LoadNotices(std::string_view payload) { Load(1, payload); }

// Each row is first reset to the placeholder, or to blank when reading, and then overwritten if an
// entry exists. Thus rows scrolled past the data, or shown before the answer arrives, keep no text
// from an earlier state.
void Ti_MilitiaRuleForm::RefreshRows() {
  using namespace militia_rules;
  const TBoard& board = Board(Page);
  for (int r = 0; r < kRowsPerPage; ++r) {
    Ti_StaticText* text = TextLabels[static_cast<std::size_t>(r)];
    Ti_StaticText* name = NameLabels[static_cast<std::size_t>(r)];
    const auto i = static_cast<std::size_t>(FirstEntry + r);
    text->Highlight = Editable;
    text->TextColor = kPlaceholderColour;
    text->SetCaption(Editable ? board.placeholder : "");
    name->SetCaption("");
    // Names is filled for the notices alone, so its size is checked on that page only; checking it
    // on the others would leave their rows unfilled.
    if (i < Texts.size() && (Page != 1 || i < Names.size())) {
      text->TextColor = kEntryColour;
      if (Page == 1) {
        // Cuts the notice to 80 bytes, 40 double-byte characters, to suit the row.
        text->SetCaption(Texts[i].substr(0, kNoticeRowBytes));
        name->SetCaption(Names[i]);
      } else {
        text->SetCaption(Texts[i]);
      }
    }
    name->SetVisible(Page == 1);
  }
}

// Does nothing in reading mode. The editor starts from the captions the row shows, and the row
// number is kept until CommitEdit adds FirstEntry to it, so the list must not scroll while the
// editor is open.
void Ti_MilitiaRuleForm::EditRow(int row) {
  using namespace militia_rules;
  Ti_RuleChangeForm* editor = g_RuleChangeForm;
  if (!Editable || !editor || row < 0 || row >= kRowsPerPage) return;
  const int mode = Page == 1 ? 1 : 2;
  editor->SetTitle(Board(Page).section, mode);
  EditedRow = row;
  if (Page == 1) editor->SetName(NameLabels[static_cast<std::size_t>(row)]->Caption);
  // The handler captures this board, so it may run only while the board exists.
  editor->Open(mode, true, [this] { CommitEdit(); });
  editor->SetMemoText(TextLabels[static_cast<std::size_t>(row)]->Caption);
}

void Ti_MilitiaRuleForm::CommitEdit() {
  using namespace militia_rules;
  Ti_RuleChangeForm* editor = g_RuleChangeForm;
  if (!editor) return;
  const std::string text = FromTyped(editor->MemoText());
  const auto index = static_cast<std::size_t>(FirstEntry + EditedRow);
  if (index < static_cast<std::size_t>(kEntries)) {
    if (Texts.size() <= index) Texts.resize(index + 1);
    Texts[index] = text;
    // Builds the record in the form that Load reads: the number from 1, a counted name for
    // notices, a counted text. Index 2 with the rule "ab" becomes 3, 2, 'a', 'b'.
    std::string entry(1, static_cast<char>(index + 1));
    if (Page == 1) {
      if (Names.size() <= index) Names.resize(index + 1);
      Names[index] = FromTyped(editor->GetName());
      AppendLen8(entry, Names[index]);
    }
    AppendLen8(entry, text);
    // A second edit of an entry replaces its earlier record, found by the number byte, so Changes
    // holds at most one record per entry and the last text wins.
    const auto same = std::find_if(Changes.begin(), Changes.end(),
                                   [&](const std::string& c) { return !c.empty() && c[0] == entry[0]; });
    if (same != Changes.end())
      *same = std::move(entry);
    else
      Changes.push_back(std::move(entry));
  }
  // Comes after the name and text have been read, because it empties both editors.
  editor->FinishEdit();
  // This runs inside the OK handler itself. The button calls a copy, so releasing the stored
  // handler here does not destroy the one being executed.
  editor->BindOk(nullptr);
  if (g_MenuHandler) g_MenuHandler->QueueHide(editor);
  editor->SetVisible(false);
}

// Without changes nothing is sent and the window just hides. The kind follows from Page, which
// matches Changes because SetPage empties them.
void Ti_MilitiaRuleForm::Save() {
  using namespace militia_rules;
  if (!Changes.empty() && g_MsgSender) g_MsgSender->SendMilitiaRules(Board(Page).saveKind, Changes);
  Finish();
}

void Ti_MilitiaRuleForm::Finish() {
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
}

void Ti_MilitiaRuleForm::OpenForWriting(int page) {
  using namespace militia_rules;
  // Set before SetPage and the query: Layout places the help button by it, and Load chooses
  // between placeholder and blank by it. Unlike OpenForReading, this method does not show the
  // window.
  Editable = 1;
  SetPage(page);
  SetTitle(std::string(kSet) + Board(page).section);
  if (g_MsgSender) g_MsgSender->SendMilitiaInfoQuery(Board(page).query);
}

// Shows the window at once; its rows stay blank until the answer to the query is loaded.
void Ti_MilitiaRuleForm::OpenForReading(int page) {
  using namespace militia_rules;
  Editable = 0;
  SetPage(page);
  if (g_MsgSender) g_MsgSender->SendMilitiaInfoQuery(Board(page).query);
  SetTitle(Board(page).section);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  SetVisible(true);
}

void Ti_MilitiaRuleForm::TabClick(int tag) {
  // Tab 0 hands over to the information window; the function menu keeps no flag waiting for the
  // information, so there is none to lower here.
  if (tag == 0) {
    if (g_MenuHandler) g_MenuHandler->QueueHide(this);
    SetVisible(false);
    if (g_MilitiaInfoForm) {
      if (g_MenuHandler) g_MenuHandler->SetFocus(g_MilitiaInfoForm, true);
      g_MilitiaInfoForm->SetVisible(true);
    }
    return;
  }
  // Tab 1 opens page 2 (rules), tab 2 page 3 (cautions) and tab 3 page 1 (notices).
  if (tag >= 1 && tag <= 3) OpenForReading(tag == 3 ? 1 : tag + 1);
}

void Ti_MilitiaRuleForm::ShowHelp() {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(HelpText, 0, false);
}

// Moves the list first and then passes -1, which tells ThumbMoved to place the thumb by FirstEntry
// instead of the reverse.
void Ti_MilitiaRuleForm::ScrollUp() {
  if (Total < kRowsPerPage || FirstEntry <= 0) return;
  --FirstEntry;
  ThumbMoved(-1);
}

void Ti_MilitiaRuleForm::ScrollDown() {
  // The last possible top is Total - kRowsPerPage, so the final page is a full one.
  if (Total < kRowsPerPage || FirstEntry >= Total - kRowsPerPage) return;
  ++FirstEntry;
  ThumbMoved(-1);
}

// Works both ways: a y of 0 or more sets the first row from the thumb, a negative y sets the thumb
// from the first row. With no more entries than rows the span is not positive and both are
// skipped, which also avoids a division by zero.
void Ti_MilitiaRuleForm::ThumbMoved(int y) {
  const int span = Total - kRowsPerPage;
  if (y >= 0 && span > 0) {
    // The thumb was dragged: the rows follow it.
    Thumb->Top = std::clamp(y, kTrackTop, kTrackBottom);
    // Multiplies before dividing to keep the fraction until the end, then rounds down: with a span
    // of 10, a thumb halfway gives row 5, and row 10 is reached only at the very bottom.
    FirstEntry = span * (Thumb->Top - kTrackTop) / (kTrackBottom - kTrackTop);
  } else if (span > 0) {
    Thumb->Top = kTrackTop + (kTrackBottom - kTrackTop) * FirstEntry / span;
  }
  RefreshRows();
}

void Ti_MilitiaRuleForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  ScrollDown();
  handled = true;
}

void Ti_MilitiaRuleForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  ScrollUp();
  handled = true;
}

void Ti_MilitiaRuleForm::Draw() {
  const Twb_Point s = ScreenPos();
  Ui_DrawPic(backPic_, s.x, s.y, true, 31);
  // The frame decoration: the table's rim, below its heading, along the board's whole left edge
  // (the board stands taller than the table's rim, so the rim is laid in as many lengths as it takes,
  // each without the table's foot row).
  constexpr int kRimTop = 27, kRimBottom = 289, kBoardHeight = 293 - 20;
  // The rim piece is 262 pixels long and the board 273, so it is laid once in full and once with
  // 11 pixels.
  for (int at = 0; at < kBoardHeight; at += kRimBottom - kRimTop) {
    const int n = std::min(kRimBottom - kRimTop, kBoardHeight - at);
    Ui_DrawPicRect(bandPic_, s.x + 96, s.y + 124 + at, Twb_Rect{0, kRimTop, 3, kRimTop + n}, true, 31);
  }
  // The heading picture depends on the chosen skin and is looked up again only when that choice
  // changes.
  if (headSkin_ != Ui_SkinChoice) {
    headSkin_ = Ui_SkinChoice;
    headPic_ = Ui_FindPicId("shortCutsFrame" + Ui_SkinSuffix());
  }
  Ui_DrawPic(headPic_, s.x + Width / 2 - 120, s.y + 19, true, 31);
  Ui_DrawPic(namePic_, s.x + Width / 2 - 132, s.y + 60, true, 31);
  Ui_DrawPicRect(woodPic_, s.x + 99, s.y + 124, Twb_Rect{2, 20, 452, 293}, true, 31);
  // The first piece covers 450 pixels from x 99 to 549. This strip of 8 starts at 546, overlaps it
  // by 3 and carries the board on to 554, just short of the scroll buttons at 555.
  Ui_DrawPicRect(woodPic_, s.x + 546, s.y + 124, Twb_Rect{444, 20, 452, 293}, true, 31);
  if (Page == 1)
    for (int r = 0; r < kRowsPerPage; ++r)
      Ui_DrawPicSpan(fieldPic_, s.x + 101, s.y + 129 + 55 * r, 136, 20, militia_rules::kFieldEnd, true, 31);
}

void Ti_MilitiaRuleForm::Update(Twb_MenuHandler& handler) {
  using namespace militia_rules;
  // While hidden, the scroll position is held at the top, so the window next appears from its
  // first entry.
  if (!Visible) {
    FirstEntry = 0;
    Thumb->Top = kTrackTop;
    return;
  }
  // Writing is bound to the camp scenes; a board opened for reading stays open anywhere.
  if (Editable && !InCampScenes()) {
    handler.QueueHide(this);
    return;
  }
  OkButton->SetVisible(Editable != 0);
  NameLabel->SetCaption(Nation_OwnMilitiaName().substr(0, 16));
  for (Ti_AnimButton* tab : Tabs) tab->SetVisible(Editable == 0);
  if (Editable) {
    CloseButton->PicId = closeWritePic_;
    CloseButton->SetBounds(361, 399, 56, 30);
  } else {
    CloseButton->PicId = closeReadPic_;
    CloseButton->SetBounds(kWidth - 50, 12, 16, 16);
  }
  // The labels are refilled on each visible update, which is why CommitEdit and Load change the
  // data without touching the rows.
  RefreshRows();
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void MilitiaRule_Create() {
  using namespace militia_rules;
  OwnedForm_CreateHidden(OwnedRules(), g_MilitiaRuleForm);
}

void RuleChange_Create() {
  using namespace militia_rules;
  OwnedForm_CreateHidden(OwnedEditor(), g_RuleChangeForm);
}

// Frees the editor along with the board, although the two are created by separate functions.
void MilitiaRule_Free() {
  using namespace militia_rules;
  OwnedForm_FreeManaged(OwnedRules(), g_MilitiaRuleForm);
  OwnedForm_FreeManaged(OwnedEditor(), g_RuleChangeForm);
}

}  // namespace qel
