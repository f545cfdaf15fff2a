/*
 * Edits which grades may use each militia command and what salary each grade is paid. The rights
 * arrive through LoadRights, which puts them in display order, fills the first page of boxes and
 * may show the window; the salaries arrive through LoadSalaries and need MemberCounts filled
 * beforehand. Rights keeps one byte per row for both pages, while the boxes hold only the page on
 * show, so their choices must be taken back into Rights before the page changes or the rights are
 * sent. Save checks the salaries first, then sends salaries and rights as two messages.
 */
#include "nation/militia_select_form.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "gamebase/text_tables.h"
#include "nation/function_form.h"
#include "nation/list_board_form.h"
#include "nation/militia_rights.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "ui/anim_button.h"
#include "ui/combo_box.h"
#include "ui/editor.h"
#include "ui/i_combo_box.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/role.h"
#include "world/world_texts.h"

namespace qel {

namespace militia_select {

// The texts are Big5 bytes, two to a Chinese character. A second byte that is printable ASCII
// stands as a plain letter, so "\xB2z" is a single character and must not be split.
constexpr const char* kMilitiaSelectTitle = "\xB6\xA5\xAF\xC5\xBA\xDE\xB2z";  // 階級管理
constexpr const char* kLeftHeading = "\xC5v\xAD\xAD\xB3]\xA9w";  // 權限設定
constexpr const char* kRightHeading = "\xB6\xA5\xAF\xC5\xB3]\xA9w";  // 階級設定
constexpr const char* kClosed = "\xC3\xF6\xB3\xAC";  // 關閉
constexpr const char* kEveryone = "\xB6\xD5\xA4O";  // 勢力
constexpr const char* kOn = "\xB6}";  // 開
constexpr const char* kOff = "\xC3\xF6";  // 關
constexpr const char* kPrevHint = "\xA4\xC1\xB4\xAB\xC5v\xAD\xAD\xB3]\xA9w\xA4W\xA4@\xAD\xB6";  // 切換權限設定上一頁
constexpr const char* kNextHint = "\xA4\xC1\xB4\xAB\xC5v\xAD\xAD\xB3]\xA9w\xA4U\xA4@\xAD\xB6";  // 切換權限設定下一頁
constexpr const char* kMilitiaSelectGradeSuffix = "\xAB~";  // 品
constexpr const char* kStepSuffix = "\xB6\xA5";  // 階
constexpr const char* kColName = "\xAB\xFC\xA5O\xA6W\xBA\xD9";  // 指令名稱
constexpr const char* kColRank = "\xB6\xA5\xAF\xC5";  // 階級
constexpr const char* kColGradeName = "\xB6\xA5\xAF\xC5\xA6W\xBA\xD9";  // 階級名稱
constexpr const char* kColSalary = "\xAD\xC4\xB8S";  // 俸祿
constexpr const char* kColCount = "\xA4H\xBC\xC6";  // 人數
constexpr const char* kFundsCaption = "\xADx\xB8\xEA";  // 軍資
constexpr const char* kOutlayCaption = "\xC1~\xBB\xE8";  // 薪餉
// The literal is broken before a "C", "A", "a" or similar because a hex escape takes in every hex
// digit that follows; "\xA1C" would be read as one oversized value instead of the byte A1 and the
// letter C.
constexpr const char* kNotNumber = "\xAA\xBA\xC1~\xB8\xEA\xBF\xE9\xA4J\xA4\xA3\xAC\xB0\xBC\xC6\xA6r\xA1""C";  // 的薪資輸入不為數字。
constexpr const char* kRecallMust = "\xB7\xED\xB8q\xABi\xADx\xA6\xA8\xAD\xFB\xB2\xE6\xC2\xF7\xAE\xC9\xA1""A\xAD\xD3\xA4H\xB3\xA1\xB6\xA4\xB3]\xA9w\xAC\xB0\xA1i\xA5\xB2\xB6\xB7\xC2k\xC1\xD9\xADx\xB3\xC6\xAEw\xA1j\xA1""C";  // 當義勇軍成員脫離時，個人部隊設定為【必須歸還軍備庫】。
constexpr const char* kRecallNeedNot = "\xB7\xED\xB8q\xABi\xADx\xA6\xA8\xAD\xFB\xB2\xE6\xC2\xF7\xAE\xC9\xA1""A\xAD\xD3\xA4H\xB3\xA1\xB6\xA4\xB3]\xA9w\xAC\xB0\xA1i\xA4\xA3\xA5\xB2\xC2k\xC1\xD9\xADx\xB3\xC6\xAEw\xA1j\xA1""C";  // 當義勇軍成員脫離時，個人部隊設定為【不必歸還軍備庫】。
constexpr const char* kHelp1 = "\xADx\xB8\xEA\xA1G\xB8\xD3\xB6\xD5\xA4O\xAA\xBA\xC1`\xB8\xEA\xAA\xF7\xA1""C";  // 軍資：該勢力的總資金。
constexpr const char* kHelp2 = "\xC1~\xBB\xE8\xA1G\xA6\xF4\xBA\xE2\xA8""C\xA4\xEB\xB3\xA1\xB1N\xBB\xE2\xA8\xFA\xAD\xC4\xB8S\xAE\xC9\xA1""A\xA9\xD2\xBB\xDD\xA4\xE4\xA5X\xAA\xBA\xC1`\xAA\xF7\xC3""B\xA1""C";  // 薪餉：估算每月部將領取俸祿時，所需支出的總金額。
constexpr const char* kHelp3 = "\xC5v\xAD\xAD\xB3]\xA9w\xA1G\xA6U\xB6\xA5\xAF\xC5\xB3\xA1\xB1N\xAB\xFC\xA5O\xC5v\xAD\xAD\xA1""C\xA6\xB3\xA8\xAD\xA4\xC0\xA6\xA8\xAD\xFB\xA1""A\xA5i\xB0\xF5\xA6\xE6\xA5\xFE\xB3\xA1\xAB\xFC\xA5O\xA1""C";  // 權限設定：各階級部將指令權限。有身分成員，可執行全部指令。
constexpr const char* kHelp4 = "\xB6\xA5\xAF\xC5\xB3]\xA9w\xA1G\xA6U\xB6\xA5\xAF\xC5\xB3\xA1\xB1N\xAA\xBA\xA8""C\xA4\xEB\xAD\xC4\xB8S\xAA\xF7\xC3""B\xA1""A\xA6\xB3\xAB\xB0\xA6\xC0\xAB\xE1\xA1""A\xA5i\xB3]\xA9w\xB6\xA5\xAF\xC5\xA6W\xBA\xD9\xA1""C";  // 階級設定：各階級部將的每月俸祿金額，有城池後，可設定階級名稱。

// One permission row: the caption goes on its label and the hint becomes that label's hint text.
// The order of the rows must match the display order of Rights, since both are indexed by the same
// row number.
struct Row {
  const char* caption;
  const char* hint;
};
// The permission rows in display order.
constexpr Row kRows[kMilitiaRightRows] = {
    {"\xAA\xAB\xAB~\xA6s\xA9\xF1", "\xB1N\xAA\xAB\xAB~\xA6s\xA9\xF1\xA8\xEC\xAA\xAB\xAB~\xAEw"},  // 物品存放
    {"\xB6\xD5\xA4O\xB1\xA1\xB3\xF8", "\xC6[\xAC\xDD\xB6\xD5\xA4O\xAA\xBA\xB1\xA1\xB3\xF8"},  // 勢力情報
    {"\xB3]\xACI\xB1\xA1\xB3\xF8", "\xC6[\xAC\xDD\xB3]\xACI\xAA\xBA\xB1\xA1\xB3\xF8"},  // 設施情報
    {"\xC0\xE7\xA6""a\xB1\xA1\xB3\xF8", "\xC6[\xAC\xDD\xC0\xE7\xA6""a\xAA\xBA\xB1\xA1\xB3\xF8"},  // 營地情報
    {"\xA6\xA8\xAD\xFB\xAA\xAC\xAAp", "\xB1o\xAA\xBE\xB3\xA1\xB1N\xA4W\xBDu\xB8\xEA\xB0T"},  // 成員狀況
    {"\xB8\xEA\xB7\xBD\xB1\xA1\xB3\xF8", "\xC6[\xAC\xDD\xB8\xEA\xB7\xBD\xAA\xBA\xB1\xA1\xB3\xF8"},  // 資源情報
    {"\xB0\xD3\xA9\xB1\xB1\xA1\xB3\xF8", "\xC6[\xAC\xDD\xA6U\xAB\xB0\xB0\xD3\xA9\xB1\xB1\xA1\xB3\xF8"},  // 商店情報
    {"\xADx\xB3\xC6\xB1\xA1\xB3\xF8", "\xAC""d\xB8\xDF\xADx\xB3\xC6\xB1\xA1\xAAp"},  // 軍備情報
    {"\xA9\xDB\xB6\xD2\xA4h\xA7L", "\xA5i\xA9\xDB\xB6\xD2\xA4h\xA7L"},  // 招募士兵
    {"\xC1\xCA\xB6R\xADx\xB0\xA8", "\xA5i\xC1\xCA\xB6R\xADx\xB0\xA8"},  // 購買軍馬
    {"\xBBs\xA7@\xADx\xC2\xB3", "\xA5i\xBBs\xA7@\xADx\xC2\xB3"},  // 製作軍糧
    {"\xBBs\xA7@\xC3\xC4\xAB~", "\xA5i\xBBs\xA7@\xC3\xC4\xAB~"},  // 製作藥品
    {"\xBBs\xA7@\xA7L\xBE\xB9", "\xA5i\xBBs\xA7@\xA7L\xBE\xB9"},  // 製作兵器
    {"\xB0}\xAE""e\xB9w\xC4\xFD", "\xA5i\xC6[\xAC\xDD\xB0\xEA\xBE\xD4\xB0}\xAE""e"},  // 陣容預覽
    {"\xBDs\xB2\xD5", "\xBDs\xB2\xD5"},  // 編組
    {"\xC0\xE7\xA6""a\xA6\xAC\xA7L", "\xACO\xA7_\xA6\xAC\xA6^\xB3\xA1\xB6\xA4\xB3]\xA9w"},  // 營地收兵
    {"\xA7\xF7\xAE\xC6\xA6s\xA9\xF1", ""},  // 材料存放
    {"\xC4_\xAEw\xA6s\xA9\xF1", ""},  // 寶庫存放
};

// The rows whose box offers the grades only, and the recall row's yes and no.
constexpr bool GradeRow(int row) { return row == 4 || (row >= 10 && row <= 14); }
// With nine rows to a page this is box 6 of the second page (9 + 6 = 15). It stores 1 for on and 0
// for off, unlike the other rows, which store a position in a grade list.
constexpr int kRecallRow = 15;

// Box items count from 1 and a row stores the item less one: 0 is closed, 1 the first grade, and
// the value after the last grade means everyone in the force.
std::vector<std::string> FullList() {
  std::vector<std::string> items{kClosed};
  for (std::string_view g : OfficialGrades) items.emplace_back(g);
  items.emplace_back(kEveryone);
  return items;
}
// The full list without its last item. Keeping the same order gives a stored value the same
// meaning in both lists.
std::vector<std::string> GradeList() {
  std::vector<std::string> items{kClosed};
  for (std::string_view g : OfficialGrades) items.emplace_back(g);
  return items;
}

// A whole number in the editor's text; false for anything else (an empty text included).
bool WholeNumber(const std::string& text, std::int64_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that is not part of the number, so "12a" parses 12 but
  // leaves p short of the end and is refused. A number too large for 64 bits sets ec and is
  // refused too. A leading minus is accepted, so callers that need a positive value must check it
  // themselves.
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end;
}

// The grade's first character followed by a suffix.
std::string GradeCaption(int grade, const char* suffix) {
  // Two bytes make one Big5 character, so cutting at 2 keeps exactly the first character of the
  // grade's name.
  return std::string(OfficialGrades[static_cast<std::size_t>(grade)]).substr(0, 2) + suffix;
}

// The table's titles, steps and counts are white on its dark back; the money captions beside the
// funds and the outlay stand on the window's paper, in dark ink.
constexpr std::uint16_t kCaptionInk = 0x0841;

void MilitiaSelectText(int x, int y, const std::string& text, std::uint16_t colour = 0xFFFF) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

}  // namespace militia_select

// Builds every control once and leaves the window hidden. The left permission table and the right
// salary table come out of the same loop, so row i on the left stands level with grade i on the
// right.
Ti_MilitiaSelectForm::Ti_MilitiaSelectForm() {
  using namespace militia_select;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  backPic_ = Ui_FindPicId("b_662x462Form");
  namePic_ = Ui_FindPicId("MilName");
  tablePic_ = Ui_FindPicId("Mil_SelectBk");
  fieldPic_ = Ui_FindPicId("EditField");
  auto button = [this](int x, int y, int w, int h, const char* picture, int mode) {
    auto* b = new Ti_AnimButton(this);
    b->SetMode(mode);
    b->PicId = Ui_FindPicId(picture);
    b->SetBounds(x, y, w, h);
    return b;
  };
  OkButton = button(241, 399, 56, 30, "btn_yes2", 2);
  OkButton->OnPress = [this](int) { Save(); };
  CancelButton = button(361, 399, 56, 30, "btn_no2", 2);
  HelpButton = button(kWidth - 66, 12, 16, 16, "caption", 1);
  HelpButton->OnPress = [this](int) { ShowHelp(); };
  CloseButton = button(kWidth - 50, 12, 16, 16, "tsb3", 2);
  PrevButton = button(200, 81, 21, 25, "BtnDecoUp", 1);
  // SetPage subtracts 11 from the tag, so 11 opens page 0 and 12 opens page 1.
  PrevButton->ClickTag = 11;
  PrevButton->SetHint(kPrevHint);
  PrevButton->OnPress = [this](int tag) { SetPage(tag); };
  NextButton = button(225, 81, 21, 25, "BtnDecoDn", 1);
  NextButton->ClickTag = 12;
  NextButton->SetHint(kNextHint);
  NextButton->OnPress = [this](int tag) { SetPage(tag); };
  // Every label stands without a box of its own (back colour 0, the text renderer's key): the
  // title and the headings in dark ink on the title plate and the paper, the two sums in white in
  // their dark field frames.
  auto label = [this](int x, int y, int w, const std::string& text, std::uint16_t ink, int h = 20) {
    auto* l = new Twb_FixedLabel(this);
    l->SetBounds(x, y, w, h);
    l->SetBackColor(0);
    l->SetTextColor(ink);
    l->SetCaption(text);
    return l;
  };
  TitleLabel = label((kWidth - 180) / 2, 39, 180, kMilitiaSelectTitle, kCaptionInk);
  TitleLabel->SetFontSize(2);
  TitleLabel->SetAlignment(1);
  LeftHeading = label(60, 80, 100, kLeftHeading, kCaptionInk);
  RightHeading = label(277, 80, 100, kRightHeading, kCaptionInk);
  FundsLabel = label(516, 60, 64, "0", 0xFFFF, 16);
  TotalLabel = label(516, 82, 64, "0", 0xFFFF, 16);
  // All boxes start with the full list; LoadRights and SetPage then change only those whose rows
  // need another one.
  const std::vector<std::string> full = FullList();
  for (int i = 0; i < kRowsShown; ++i) {
    // Rows are 25 apart, at 135, 160, 185 and so on. Draw uses the same sum for the step captions,
    // frames and counts, so both places must change together.
    const int y = 135 + 25 * i;
    auto* row = new Ti_StaticText(this);
    row->SetBounds(65, y, 100, 20);
    row->SetTextColor(0xFFFF);
    RowLabels[static_cast<std::size_t>(i)] = row;
    // The box fills its column, from x 185 to just before the grade's step caption at x 285.
    auto* box = new Ti_ComboBox(this);
    box->SetBounds(185, y, 96, 22);
    box->SetItemsArray(full);
    Boxes[static_cast<std::size_t>(i)] = box;
    auto* grade = new Ti_StaticText(this);
    grade->SetBounds(322, y, 132, 20);
    grade->SetAlignment(1);
    grade->SetCaption(GradeCaption(i, kMilitiaSelectGradeSuffix));
    GradeLabels[static_cast<std::size_t>(i)] = grade;
    auto* salary = new Twb_Editor(this);
    salary->SetBounds(461, y + 1, 64, 16);
    // "cb3" is an editor's caret picture (its default), not a back: the "EditField" frame behind
    // the salary is drawn with the window.
    salary->SetMaxLength(6);
    salary->OnEnter = [this] { SalaryEntered(); };
    SalaryEditors[static_cast<std::size_t>(i)] = salary;
  }
  SetVisible(false);
}

// Replaces only the items. Callers follow it with SelectRows so that the box shows the stored
// value against its new list.
void Ti_MilitiaSelectForm::SetList(int box, List list) {
  using namespace militia_select;
  Ti_ComboBox* b = Boxes[static_cast<std::size_t>(box)];
  if (list == List::Full) b->SetItemsArray(FullList());
  else if (list == List::Grades) b->SetItemsArray(GradeList());
  else b->SetItemsArray({kOn, kOff});
}

// Sets the visible boxes from Rights; TakeChoices is the exact reverse, and the two conversions
// must stay paired.
void Ti_MilitiaSelectForm::SelectRows() {
  using namespace militia_select;
  for (int i = 0; i < kRowsShown; ++i) {
    const int row = Page * kRowsShown + i;
    if (row >= static_cast<int>(Rights.size())) continue;
    // Read as unsigned, because a plain char above 127 could turn negative and give a wrong item.
    const int v = static_cast<std::uint8_t>(Rights[static_cast<std::size_t>(row)]);
    // A grade row storing 3 selects item 4, the third grade after closed. The recall row turns 1
    // into item 1 (on) and 0 into item 2 (off).
    Boxes[static_cast<std::size_t>(i)]->SelectItem(row == kRecallRow ? 2 - v : v + 1);
  }
}

// Reads the boxes back into Rights for the page given. It must run while the boxes still hold that
// page's lists and selections, otherwise one page's choices would land in the other's rows.
void Ti_MilitiaSelectForm::TakeChoices(int page) {
  using namespace militia_select;
  for (int i = 0; i < kRowsShown; ++i) {
    const int row = page * kRowsShown + i;
    if (row >= static_cast<int>(Rights.size())) continue;
    const int item = Boxes[static_cast<std::size_t>(i)]->Selected;
    // On the recall row item 1 gives 1 and item 2 gives 0. Elsewhere item 4 gives back the stored
    // 3.
    const int v = row == kRecallRow ? item % 2 : item - 1;
    // An item of 0, nothing selected, would give -1 on a grade row; it is stored as 0, closed.
    Rights[static_cast<std::size_t>(row)] = static_cast<char>(std::max(0, v));
  }
}

void Ti_MilitiaSelectForm::FoldBoxes() {
  for (Ti_ComboBox* b : Boxes) b->SetDropped(false);
}

// Takes a fresh set of rights, replacing any unsaved choices, and returns to the first page. Boxes
// 0, 7 and 8 are not reset because they offer the full list on both pages.
void Ti_MilitiaSelectForm::LoadRights(std::string_view payload) {
  Rights = MilitiaRights_ToDisplay(payload);
  for (int i : {1, 2, 3, 5, 6}) SetList(i, List::Full);
  SetList(4, List::Grades);
  // On the first page box 6 is an ordinary row, so the recall handler comes off before the rows
  // are selected.
  Boxes[6]->OnChange = nullptr;
  Page = 0;
  MilitiaRights_Store(Rights);
  SelectRows();
  // The rights are stored whoever receives them, but the window opens only for post 1 and only
  // when the function menu has flagged that it is waiting for this answer.
  if (g_Role && g_Role->MilitiaPost == 1 && g_FunctionForm && g_FunctionForm->OpenRightsOnAnswer) {
    SetVisible(true);
    if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  }
}

// Fills the salary editors and the outlay, the sum of salary times members over the grades.
// Without member counts the payload is dropped whole. If the payload or the counts run out part
// way, the editors already filled keep their new text and the outlay label keeps its old sum.
void Ti_MilitiaSelectForm::LoadSalaries(std::string_view payload) {
  if (payload.size() < 4 || MemberCounts.empty()) return;
  std::int64_t total = 0;
  for (int g = 0; g < kGrades; ++g) {
    const std::size_t at = static_cast<std::size_t>(g) * 4;
    if (at + 4 > payload.size()) return;
    std::uint32_t salary = 0;
    // Four bytes, lowest first: 10 27 00 00 in hex gives 10000. With 3 members in that grade,
    // 30000 is added to the total.
    for (int k = 3; k >= 0; --k) salary = salary << 8 | static_cast<std::uint8_t>(payload[at + static_cast<std::size_t>(k)]);
    SalaryEditors[static_cast<std::size_t>(g)]->SetText(std::to_string(salary));
    if (static_cast<std::size_t>(g) >= MemberCounts.size()) return;
    total += std::int64_t{salary} * static_cast<std::uint8_t>(MemberCounts[static_cast<std::size_t>(g)]);
  }
  TotalLabel->SetCaption(std::to_string(total));
}

// Sums the outlay from what is typed now. A grade with no member count adds nothing. On false the
// total is only partly summed and must not be used.
bool Ti_MilitiaSelectForm::SalaryTotal(std::int64_t& total) const {
  using namespace militia_select;
  total = 0;
  for (int g = 0; g < kGrades; ++g) {
    std::int64_t salary = 0;
    if (!WholeNumber(SalaryEditors[static_cast<std::size_t>(g)]->GetText(), salary)) return false;
    const int count = static_cast<std::size_t>(g) < MemberCounts.size() ? static_cast<std::uint8_t>(MemberCounts[static_cast<std::size_t>(g)]) : 0;
    total += salary * count;
  }
  return true;
}

// Enter moves the focus to the next grade's editor, staying put on the last one, and then
// refreshes the outlay. While any editor holds something other than a whole number, the previous
// sum stays on show.
void Ti_MilitiaSelectForm::SalaryEntered() {
  if (g_MenuHandler) {
    for (int g = 0; g + 1 < kGrades; ++g)
      if (g_MenuHandler->FocusedAsControl() == SalaryEditors[static_cast<std::size_t>(g)]) {
        g_MenuHandler->SetFocus(SalaryEditors[static_cast<std::size_t>(g + 1)], false);
        // Leaving here keeps one Enter to one step; otherwise the next pass could find the newly
        // focused editor and move on again.
        break;
      }
  }
  std::int64_t total = 0;
  if (SalaryTotal(total)) TotalLabel->SetCaption(std::to_string(total));
}

// Switches between the two pages of permission rows. A tag for the current page or outside the two
// pages changes nothing.
void Ti_MilitiaSelectForm::SetPage(int tag) {
  const int page = tag - 11;
  if (page == Page || page < 0 || page > 1) return;
  // The old page's choices are saved before Page and the lists change, since the boxes are about
  // to be refilled.
  TakeChoices(Page);
  Page = page;
  if (page == 0) {
    for (int i : {1, 2, 3, 5, 6}) SetList(i, List::Full);
    Boxes[6]->OnChange = nullptr;
    SelectRows();
    return;
  }
  // Box 4 is left out because it offers grades only on both pages, for rows 4 and 13.
  for (int i : {1, 2, 3, 5}) SetList(i, List::Grades);
  SetList(6, List::YesNo);
  SetList(7, List::Full);
  SetList(8, List::Full);
  SelectRows();
  // Attached after SelectRows, so filling in the stored value cannot bring up the notice; only a
  // later change can.
  Boxes[6]->OnChange = [this] { ShowRecallNotice(); };
}

void Ti_MilitiaSelectForm::ShowRecallNotice() {
  using namespace militia_select;
  if (Page != 1 || !g_ShortMsgForm) return;
  const int item = Boxes[6]->Selected;
  if (item == 1) g_ShortMsgForm->ShowMessage(kRecallMust, 3000, true);
  else if (item == 2) g_ShortMsgForm->ShowMessage(kRecallNeedNot, 3000, true);
}

// Every salary is checked before anything is sent, so one bad entry, an empty one included, stops
// the rights from going out as well.
void Ti_MilitiaSelectForm::Save() {
  using namespace militia_select;
  std::array<std::int64_t, kGrades> salaries{};
  for (int g = 0; g < kGrades; ++g) {
    std::int64_t v = 0;
    if (!WholeNumber(SalaryEditors[static_cast<std::size_t>(g)]->GetText(), v)) {
      if (g_MessageForm)
        g_MessageForm->ShowText(std::string(OfficialGrades[static_cast<std::size_t>(g)]) + kNotNumber);
      return;
    }
    // WholeNumber lets a minus sign through, so negative salaries are stopped here.
    if (v < 0) return;
    salaries[static_cast<std::size_t>(g)] = v;
  }
  if (g_MsgSender) g_MsgSender->SendMilitiaSalaries(salaries);
  // Only the visible page needs taking; SetPage already took the other one when it was left.
  TakeChoices(Page);
  MilitiaRights_Store(Rights);
  if (g_ListBoardForm) g_ListBoardForm->LoadRights(Rights);
  // Rights is in display order, so it is converted back to the order used by the message.
  if (g_MsgSender) g_MsgSender->SendMilitiaCmd11(2, MilitiaRights_ToWire(Rights));
}

void Ti_MilitiaSelectForm::ShowHelp() {
  using namespace militia_select;
  if (g_ShortMsgForm)
    g_ShortMsgForm->ShowMessage(std::string(kHelp1) + "\r" + kHelp2 + "\r" + kHelp3 + "\r" + kHelp4 + "\r", 0, true);
}

// While hidden, or once the role is outside the allowed maps, the lists are folded and the page
// number goes back to 0. Otherwise it refreshes the labels, draws, and passes the update to the
// children.
void Ti_MilitiaSelectForm::Update(Twb_MenuHandler& handler) {
  using namespace militia_select;
  if (!Visible) {
    FoldBoxes();
    Page = 0;
    return;
  }
  // Without a role the sub-scene counts as 0, which lies outside both ranges, so the window is
  // hidden.
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  if (!((sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69))) {
    FoldBoxes();
    Page = 0;
    handler.QueueHide(this);
    return;
  }
  FundsLabel->SetCaption(std::to_string(Funds));
  for (int i = 0; i < kRowsShown; ++i) {
    // Captions follow Page on each visible update, so SetPage need not touch them. The last index
    // is 9 + 8 = 17, the end of the eighteen rows.
    const Row& r = kRows[Page * kRowsShown + i];
    Ti_StaticText* l = RowLabels[static_cast<std::size_t>(i)];
    l->SetCaption(r.caption);
    l->SetHintText(r.hint);
  }
  // The window's pictures are drawn before the children are updated, so they cannot cover anything
  // the children draw afterwards.
  Draw();
  const Twb_Point s = ScreenPos();
  if (Twb_Rect{s.x, s.y, s.x + Width, s.y + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Ti_MilitiaSelectForm::Draw() {
  using namespace militia_select;
  const Twb_Point s = ScreenPos();
  Ui_DrawPic(backPic_, s.x, s.y, true, 31);
  Ui_DrawPic(namePic_, s.x + Width / 2 - 132, s.y + 25, true, 31);
  Ui_DrawPic(tablePic_, s.x + 56, s.y + 105, true, 31);
  // The rank heading appears twice: at 196 over the permission boxes and at 285 over the step
  // captions of the salary table.
  const std::pair<int, const char*> columns[] = {{65, kColName}, {196, kColRank}, {285, kColRank},
                                                 {357, kColGradeName}, {483, kColSalary}, {554, kColCount}};
  for (const auto& [x, text] : columns) MilitiaSelectText(s.x + x, s.y + 114, text);
  MilitiaSelectText(s.x + 475, s.y + 60, kFundsCaption, kCaptionInk);
  MilitiaSelectText(s.x + 475, s.y + 82, kOutlayCaption, kCaptionInk);
  // The field frames are cut to the values they sit behind (the funds, the outlay and the salary
  // editors are 64 wide, the counts two or three digits), each closed with the picture's own right end.
  const auto field = [this](int x, int y, int width) { Ui_DrawPicSpan(fieldPic_, x, y, width, 20, 6, true, 31); };
  constexpr int kWideField = 70, kCountField = 48;
  field(s.x + 512, s.y + 58, kWideField);
  field(s.x + 512, s.y + 80, kWideField);
  for (int g = 0; g < kGrades; ++g) {
    const int y = s.y + 135 + 25 * g;
    MilitiaSelectText(s.x + 285, y, GradeCaption(g, kStepSuffix));
    // The frame spans 458 to 528 and the editor 461 to 525, leaving 3 on either side. Moving one
    // means moving the other.
    field(s.x + 458, y - 2, kWideField);
    field(s.x + 540, y - 2, kCountField);
    // A grade without a known count keeps its empty frame rather than showing 0.
    if (static_cast<std::size_t>(g) < MemberCounts.size())
      MilitiaSelectText(s.x + 547, y,
                        std::to_string(static_cast<std::uint8_t>(MemberCounts[static_cast<std::size_t>(g)])));
  }
}

}  // namespace qel
