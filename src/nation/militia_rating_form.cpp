/*
 * Runs a militia's rating meeting in one window with two phases: officers are moved between
 * grades, then given work orders. LoadMeeting and LoadOrders fill Meeting, which holds the real
 * state; orders are matched to its entries by name, so the meeting list has to arrive first.
 * RebuildLists derives the left and right lists from Meeting for the current phase and combo item,
 * while the order lists sort them and the source lists lead a clicked row back to its Meeting
 * entry. Each edit changes Meeting and then rebuilds. Update applies a pending combo choice and
 * draws the rows, and AskEnd leads to SendResult, which sends the changes once per meeting list.
 */
#include "nation/militia_rating_form.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

#include "common/byte_io.h"
#include "common/errors.h"
#include "gameui/modal_menu_form.h"
#include "nation/nation_tables.h"
#include "nation/work_list.h"
#include "net/msg_sender.h"
#include "ui/anim_button.h"
#include "ui/i_combo_box.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace militia_rating {
namespace {

constexpr const char* kGradeTitle = "\xB6\xA5\xAF\xC5\xB5\xFB\xA9w";  // 階級評定
constexpr const char* kWorkTitle = "\xA4u\xA7@\xAB\xFC\xAC\xA3";       // 工作指派
// 可提拔部將名單 現階 " 功績" | 此階級部將名單 原階 " 功績"; 部將名稱 提議 績效
constexpr std::array<const char*, 6> kGradeHeaders = {
    "\xA5i\xB4\xA3\xA9\xDE\xB3\xA1\xB1N\xA6W\xB3\xE6", "\xB2{\xB6\xA5", " \xA5\x5C\xC1Z",
    "\xA6\xB9\xB6\xA5\xAF\xC5\xB3\xA1\xB1N\xA6W\xB3\xE6", "\xAD\xEC\xB6\xA5", " \xA5\x5C\xC1Z"};
constexpr std::array<const char*, 3> kWorkHeaders = {"\xB3\xA1\xB1N\xA6W\xBA\xD9", "\xB4\xA3\xC4\xB3", "\xC1Z\xAE\xC4"};
constexpr const char* kMeritHeader = " \xA5\x5C\xC1Z";        // " 功績"
constexpr const char* kPerformanceHeader = " \xC1Z\xAE\xC4";  // " 績效"
constexpr const char* kMeritCaption = "\xA5\x5C\xC1Z";        // 功績, the toggle's caption
constexpr const char* kPerformanceCaption = "\xC1Z\xAE\xC4";  // 績效
constexpr const char* kAssignHeader = " \xAB\xFC\xAC\xA3 ";    // " 指派 "
constexpr const char* kRuleHeader = "\xA2w\xA2w";               // ──
// The thumbs' travel: from 148 down to 356 in the grade rating, a pixel higher in the work phase.
constexpr int kMilitiaRatingThumbTop = 148, kMilitiaRatingThumbBottom = 356, kThumbSize = 14;
// The literal is split before its last letter because a hex escape takes in as many hex digits as
// follow it, and C is one; joined, the two would be read as a single escape.
constexpr const char* kGradeFull = "\xA4H\xBC\xC6\xA4w\xBA\xA1\xA1" "C";    // 人數已滿。
constexpr const char* kOrdersFull = "\xADx\xA5O\xA4w\xBA\xA1\xA1" "C";      // 軍令已滿。
constexpr const char* kCancelItem = "\xA8\xFA\xAE\xF8";                      // 取消
// 要結束本期評定會議嗎？ / 尚未指派工作，要結束本期評定會議嗎？ / 結束評定會議
constexpr const char* kAskEnd = "\xADn\xB5\xB2\xA7\xF4\xA5\xBB\xB4\xC1\xB5\xFB\xA9w\xB7|\xC4\xB3\xB6\xDC\xA1H";
constexpr const char* kAskEndNoWork =
    "\xA9|\xA5\xBC\xAB\xFC\xAC\xA3\xA4u\xA7@\xA1" "A\xADn\xB5\xB2\xA7\xF4\xA5\xBB\xB4\xC1\xB5\xFB\xA9w\xB7|\xC4\xB3\xB6\xDC\xA1H";
constexpr const char* kEndCaption = "\xB5\xB2\xA7\xF4\xB5\xFB\xA9w\xB7|\xC4\xB3";
constexpr const char* kToggleHint = "\xA5\x5C\xC1Z / \xC1Z\xAE\xC4\xC5\xE3\xA5\xDC\xA4\xC1\xB4\xAB";  // 功績 / 績效顯示切換
constexpr const char* kMilitiaRatingGradeSuffix = "\xAB~";                                            // 品
// 評定 俸祿 人數 | 工作 經費 軍令 | 軍資 薪餉 公款
constexpr std::array<const char*, 3> kGradeCaptions = {"\xB5\xFB\xA9w", "\xAD\xC4\xB8S", "\xA4H\xBC\xC6"};
constexpr std::array<const char*, 3> kWorkCaptions = {"\xA4u\xA7@", "\xB8g\xB6O", "\xADx\xA5O"};
constexpr std::array<const char*, 3> kMoneyCaptions = {"\xADx\xB8\xEA", "\xC1~\xBB\xE8", "\xA4\xBD\xB4\xDA"};
// The work items of the combo: the thirteen every militia may order, then the six trades of a
// city it holds; items 1..6 are works 1..6.
constexpr std::array<int, 19> kItemWorks = {1, 2, 3, 4, 5, 6, 14, 16, 18, 19, 20, 21, 22, 8, 10, 12, 11, 13, 9};
// The combo takes this many entries from the front of kItemWorks when the city is not held, so the
// table's order matters: a trade moved forward would be offered everywhere.
constexpr int kCommonWorkItems = 13;
// Also keeps the name length within the single length byte that SendResult writes.
constexpr std::size_t kMilitiaRatingMaxName = 16;
constexpr std::uint16_t kMilitiaRatingSelectedBack = 0xFC00;

// Gives an empty string outside 1..9, so a row whose grade is 0 shows a blank grade column.
std::string GradeName(int grade) {
  return grade >= 1 && grade <= 9 ? Nation_ChineseNumeral(grade) + kMilitiaRatingGradeSuffix : std::string();
}

// Reads a length byte and then that many characters. The length is checked before the string is
// made, and a length of 0 gives an empty name.
std::string MilitiaRatingReadName(ByteReader& r) {
  const std::size_t n = r.U8();
  if (n > kMilitiaRatingMaxName) throw ReadError("officer name of " + std::to_string(n) + " bytes");
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(r.U8());
  return s;
}

// Accepts 0, which stands for no work in this form, up to kWorkCount; a higher code throws before
// it can reach an entry.
std::uint8_t ReadWork(ByteReader& r) {
  const std::uint8_t work = r.U8();
  if (work > kWorkCount) throw ReadError("work " + std::to_string(work));
  return work;
}

bool OwnMilitiaHoldsThisCity() {
  // A role without a militia has number 0 and must be turned away here, or it would match a city
  // whose owner number is also 0.
  if (!g_Role || g_Role->MilitiaNo == 0) return false;
  // The hundreds of the map number give the city, so map 1203 belongs to city 12. The result is
  // checked against the table's range before it is used as an index.
  const int city = static_cast<int>(g_Role->MapNo / 100);
  return city >= 1 && city <= kNationCities && CityTable[static_cast<std::size_t>(city)].OwnerMilitia == g_Role->MilitiaNo;
}

// Gives the shared prompt its default handlers again, so that the next user of the prompt does not
// run this form's actions.
void RestoreRatingPrompt(Ti_ModalMenuForm* m) {
  m->BindOk([m](int t) { m->DefaultOk(t); });
  m->BindCancel([m](int t) { m->Cancel(t); });
}

// The function's static pointer is made on the first call and is the one owner that
// MilitiaRating_Create and MilitiaRating_Free both work on.
std::unique_ptr<Ti_MilitiaRatingForm>& MilitiaRatingOwned() {
  static std::unique_ptr<Ti_MilitiaRatingForm> owned;
  return owned;
}

}  // namespace
}  // namespace militia_rating

// The number of officers a grade may hold at a camp level. Grades outside 1..8 give 0; grade 9 has
// no quota, and MoveLeft can put officers there without a check.
int Ti_MilitiaRatingForm::Quota(int grade, int campLevel) {
  if (grade < 1 || grade > 8) return 0;
  // Grades 1 to 8 start from 5, 10, 10, 15, 20, 25, 30 and 35.
  const int base = grade <= 2 ? 5 * grade : grade == 3 ? 10 : 5 * grade - 5;
  if (campLevel <= 1) return base;
  // From level 2 on, grades 2 and 3 gain 5 while the others double, and each level above 2 adds 5
  // more, up to 15. At level 4, grade 2 holds 10 + 5 + 10 = 25 and grade 4 holds 30 + 10 = 40;
  // levels past 5 add nothing.
  return (grade == 2 || grade == 3 ? base + 5 : 2 * base) + 5 * std::min(campLevel - 2, 3);
}

// Finds where a demoted officer lands: the next grade down (a higher number) that still has room,
// or 9 when none has. Officers are counted by their present grade in Meeting, so moves already
// made in this meeting take up room.
int Ti_MilitiaRatingForm::RoomBelow(int grade) const {
  if (grade < 1 || grade >= 8) return 9;
  const int level = FacilityTable_Level(1);
  for (int g = grade + 1; g <= 8; ++g) {
    // Grade 4 at level 2 has a cap of 5 * 3 * 2 = 30. At level 0 each cap is 0 and the search
    // falls through to 9.
    const int cap = g < 3 ? 5 * g * level : 5 * (g - 1) * level;
    const auto held = std::count_if(Meeting.begin(), Meeting.end(), [g](const TRatingEntry& e) { return e.A == g; });
    if (held < cap) return g;
  }
  return 9;
}

// The divisions drop their remainders, so the limit rises unevenly: base 9 gives 5 * (1 + 2) + 90
// + 40 = 145, and base 0 still allows 40.
int Ti_MilitiaRatingForm::OrderLimit(int base) { return 5 * (base / 5 + base / 4) + 10 * base + 40; }

// Turns a 1-based combo item of the work phase into a work code; 0 means no order. It relies on
// comboItems_ holding the work names, so it has no meaning while the grades are listed.
int Ti_MilitiaRatingForm::WorkOfItem(int item) const {
  using namespace militia_rating;
  if (item < 1 || item >= static_cast<int>(comboItems_.size())) return 0;  // the last item cancels
  return kItemWorks[static_cast<std::size_t>(item - 1)];
}

// Builds the controls at fixed places and ties them to the methods below. The phase is set last
// because SetPhase moves, hides and captions nearly all of them and would meet null pointers
// earlier.
Ti_MilitiaRatingForm::Ti_MilitiaRatingForm() {
  using namespace militia_rating;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  backPic_ = Ui_FindPicId("b_662x462Form");
  namePic_ = Ui_FindPicId("MilName");
  ratingPic_ = Ui_FindPicId("Mil_RatingBk");
  membersPic_ = Ui_FindPicId("Mil_MembersBk");
  woodPic_ = Ui_FindPicId("woodSurf_454x304");
  fieldPic_ = Ui_FindPicId("EditField");
  extM_ = Ui_FindPicId("Ext_M");
  extL_ = Ui_FindPicId("Ext_L");
  auto button = [this](int x, int y, int w, int h, const char* picture, int mode) {
    auto* b = new Ti_AnimButton(this);
    b->SetMode(mode);
    b->PicId = Ui_FindPicId(picture);
    b->SetBounds(x, y, w, h);
    return b;
  };
  ScrollButtons = {button(285, 128, 20, 20, "btn_u", 1), button(285, 370, 20, 20, "btn_D", 1),
                   button(575, 128, 20, 20, "btn_u", 1), button(575, 370, 20, 20, "btn_D", 1)};
  ScrollButtons[0]->OnPress = [this](int) {
    LeftTop = std::max(0, LeftTop - 1);
    PlaceThumb(true);
  };
  // The top stops where the last page is still full, and a list shorter than a page stays at 0.
  // PlaceThumb then brings the thumb to the new top.
  ScrollButtons[1]->OnPress = [this](int) {
    LeftTop = std::clamp(LeftTop + 1, 0, std::max(0, static_cast<int>(LeftList.size()) - kRowsPerPage));
    PlaceThumb(true);
  };
  ScrollButtons[2]->OnPress = [this](int) {
    RightTop = std::max(0, RightTop - 1);
    PlaceThumb(false);
  };
  ScrollButtons[3]->OnPress = [this](int) {
    RightTop = std::clamp(RightTop + 1, 0, std::max(0, static_cast<int>(RightList.size()) - kRowsPerPage));
    PlaceThumb(false);
  };
  for (int t = 0; t < 2; ++t) {
    auto* thumb = new Twb_ScrollButton(this);
    thumb->Orientation = 1;
    thumb->SetPictureId(Ui_FindPicId("b_Scr"));
    thumb->SetBounds(t == 0 ? 288 : 578, kMilitiaRatingThumbTop, kThumbSize, kThumbSize);
    thumb->SetMinPos(kMilitiaRatingThumbTop);
    thumb->SetMaxPos(kMilitiaRatingThumbBottom);
    thumb->OnMove = [this, t] { ThumbMoved(t == 0); };
    Thumbs[static_cast<std::size_t>(t)] = thumb;
  }
  OkButton = button(241, 401, 56, 30, "btn_yes2", 1);
  OkButton->OnPress = [this](int) { AskEnd(); };
  CloseButton = button(361, 401, 56, 30, "btn_no2", 2);
  MoveLeftButton = button(317, 291, 30, 19, "BtnArrowLeft", 1);
  MoveLeftButton->OnPress = [this](int) { MoveLeft(); };
  MoveRightButton = button(317, 186, 30, 19, "BtnArrowRight", 1);
  MoveRightButton->OnPress = [this](int) { MoveRight(); };
  PhaseButtons = {button(30, 35, 56, 28, "MilRating2", 0), button(91, 35, 56, 28, "MilRating1", 0)};
  PhaseButtons[0]->OnPress = [this](int) { SetPhase(1); };
  PhaseButtons[1]->OnPress = [this](int) { SetPhase(2); };
  ValueToggle = button(165, 79, 49, 22, "BtnBlank98x22", 1);
  ValueToggle->SetHint(kToggleHint);
  ValueToggle->OnPress = [this](int) { ToggleValue(); };
  Combo = new Ti_ComboBox(this);
  Combo->SetBounds(100, 79, 60, 20);
  // The choice is only noted here; Update carries it out before it draws, so the lists are not
  // rebuilt in the middle of the combo's own event.
  Combo->OnSelect = [this](int) { comboChanged_ = true; };
  // The labels stand without a box of its own (back colour 0, the text renderer's key): the sums in
  // white in their dark field frames, the title in dark ink on the title plate.
  auto label = [this](int x, int y, int w, std::uint16_t ink) {
    auto* l = new Twb_FixedLabel(this);
    l->SetBounds(x, y, w, 16);
    l->SetBackColor(0);
    l->SetTextColor(ink);
    return l;
  };
  SalaryLabel = label(265, 79, 40, 0xFFFF);
  CountLabel = label(420, 79, 60, 0xFFFF);
  FundsLabel = label(530, 37, 64, 0xFFFF);
  SalariesLabel = label(530, 58, 64, 0xFFFF);
  PublicLabel = label(530, 79, 64, 0xFFFF);
  TitleLabel = label(241, 39, 180, 0x0841);
  TitleLabel->SetBounds(241, 39, 180, 20);
  TitleLabel->SetFontSize(2);
  TitleLabel->SetAlignment(1);
  // The second number is the sort tag. Its first digit names the list (1 left, 2 right) and its
  // second the value: 0 Match, 5 A, 6 C, 7 D. Tag 162 thus sorts the left list by C. The fourth
  // header has tag 0 and gets no click handler.
  const std::array<std::pair<int, int>, 6> headerAt = {{{66, 100}, {206, 151}, {246, 162}, {356, 0}, {496, 251}, {536, 262}}};
  for (std::size_t h = 0; h < Headers.size(); ++h) {
    auto* t = new Ti_StaticText(this);
    t->SetBounds(headerAt[h].first, 108, h == 0 || h == 3 ? 140 : 40, 20);
    const int tag = headerAt[h].second;
    t->Setup("", tag, tag != 0, 0x0841, tag != 0 ? Ti_StaticText::TagEvent([this](int t2) { SortBy(t2); }) : nullptr,
             nullptr, 0);
    Headers[h] = t;
  }
  for (int row = 0; row < kRowsPerPage; ++row) {
    auto* l = new Ti_StaticText(this);
    l->SetBounds(66, 128 + 20 * row, 140, 20);
    l->Setup("", kLeftRowTag + row, true, 0xFFFF, [this](int tag) { SelectRow(tag); },
             [this](int tag) { AssignWork(tag - kLeftRowTag); }, 0);
    LeftRows[static_cast<std::size_t>(row)] = l;
    auto* r = new Ti_StaticText(this);
    r->SetBounds(356, 128 + 20 * row, 140, 20);
    r->Setup("", kRightRowTag + row, true, 0xFFFF, [this](int tag) { SelectRow(tag); }, nullptr, 0);
    RightRows[static_cast<std::size_t>(row)] = r;
  }
  SetPhase(1);
}

// Each entry is a name, a grade byte, four bytes for C, a work byte for the proposal and two bytes
// for D.
void Ti_MilitiaRatingForm::LoadMeeting(std::string_view payload) {
  using namespace militia_rating;
  ByteReader r(payload);
  // Entries are gathered in a local list, so a ReadError halfway leaves the previous Meeting
  // untouched.
  std::vector<TRatingEntry> meeting;
  while (!r.AtEnd()) {
    TRatingEntry e;
    e.Name = MilitiaRatingReadName(r);
    e.A = r.U8();
    if (e.A > 9) throw ReadError("grade " + std::to_string(e.A));
    e.C = static_cast<std::int32_t>(r.U32());
    e.Proposal = ReadWork(r);
    e.D = r.U16();
    meeting.push_back(std::move(e));
  }
  Meeting = std::move(meeting);
  // A new list opens a new round: AskEnd and SendResult do nothing while this flag is set.
  ResultSent = false;
  std::int64_t total = 0;
  for (const TRatingEntry& e : Meeting)
    if (e.A >= 1 && e.A <= 9) total += SalaryPerGrade[static_cast<std::size_t>(e.A - 1)];
  SalaryLabel->SetCaption(std::to_string(total));
  RebuildLists();
}

// Puts the orders already given onto the meeting's entries. A name that is not in Meeting is
// passed over and not counted.
void Ti_MilitiaRatingForm::LoadOrders(std::string_view payload) {
  using namespace militia_rating;
  // While the base is still 0, the first byte of the payload is the order base and the orders
  // begin after it; once a base is held, the orders begin at the first byte.
  if (OrderBase == 0 && !payload.empty()) {
    OrderBase = static_cast<std::uint8_t>(payload[0]);
    payload.remove_prefix(1);
  }
  ByteReader r(payload);
  // The whole payload is read before an entry is touched, so a bad work code or name does not
  // leave half of the orders applied.
  std::vector<std::pair<std::uint8_t, std::string>> orders;
  while (!r.AtEnd()) {
    const std::uint8_t work = ReadWork(r);
    orders.emplace_back(work, MilitiaRatingReadName(r));
  }
  OrdersGiven = 0;
  for (const auto& [work, name] : orders)
    for (TRatingEntry& e : Meeting)
      if (e.Name == name) {
        e.WorkOrder = work;
        e.Match = work == e.Proposal ? 1 : 2;
        ++OrdersGiven;
        break;
      }
  PublicLabel->SetCaption(std::to_string(OrdersGiven * 5000));
  ComboIndex = 1;
  RebuildLists();
}

// Turns the window to the grade rating (1) or the work orders (2); other values count as 1. The
// second phase reuses the left list's controls over the full width and hides the right list's.
void Ti_MilitiaRatingForm::SetPhase(int phase) {
  using namespace militia_rating;
  Phase = phase == 2 ? 2 : 1;
  // The headers below get their merit captions again, so the rows must go back to showing merit as
  // well.
  PerformanceShown = 0;
  const bool grades = Phase == 1;
  TitleLabel->SetCaption(grades ? kGradeTitle : kWorkTitle);
  SalaryLabel->Left = grades ? 265 : 245;
  CountLabel->Left = grades ? 420 : 400;
  const int listX = grades ? 285 : 598;
  ScrollButtons[0]->Left = ScrollButtons[1]->Left = listX;
  ScrollButtons[0]->Top = grades ? 128 : 127;
  ScrollButtons[1]->Top = grades ? 370 : 369;
  for (int k = 2; k < 4; ++k) ScrollButtons[static_cast<std::size_t>(k)]->SetVisible(grades);
  Thumbs[0]->Left = listX + 3;
  // The thumb's range moves up one pixel in the work phase; its length of 208 stays the same, so
  // the scroll sums hold in both phases.
  Thumbs[0]->MinPos = grades ? kMilitiaRatingThumbTop : kMilitiaRatingThumbTop - 1;
  Thumbs[0]->MaxPos = grades ? kMilitiaRatingThumbBottom : kMilitiaRatingThumbBottom - 1;
  Thumbs[0]->Top = Thumbs[0]->MinPos;
  Thumbs[1]->SetVisible(grades);
  // The work phase's left rows are shadowed.
  for (Ti_StaticText* r : LeftRows) r->ShadowStyle = grades ? 0 : 2;
  MoveLeftButton->SetVisible(grades);
  MoveRightButton->SetVisible(grades);
  ValueToggle->SetVisible(grades);
  for (std::size_t h = 0; h < Headers.size(); ++h) {
    Headers[h]->SetVisible(grades || h < 3);
    Headers[h]->SetCaption(grades ? kGradeHeaders[h] : h < 3 ? kWorkHeaders[h] : "");
  }
  for (Ti_StaticText* r : RightRows) r->SetVisible(grades);
  comboItems_.clear();
  if (grades) {
    for (int g = 1; g <= 8; ++g) comboItems_.push_back(GradeName(g));
  } else {
    // Remembered until the window hides, so that AskEnd does not warn about missing work once this
    // phase has been opened.
    WorkPhaseSeen = 1;
    const int items = OwnMilitiaHoldsThisCity() ? static_cast<int>(kItemWorks.size()) : kCommonWorkItems;
    for (int i = 0; i < items; ++i) comboItems_.push_back(Nation_WorkName(kItemWorks[static_cast<std::size_t>(i)]));
    // The cancel item has to stay last: WorkOfItem and AssignWork recognise it by its place at the
    // end and not by its text.
    comboItems_.push_back(kCancelItem);
  }
  Combo->SetItemsArray(comboItems_);
  PhaseButtons[0]->Lit = grades ? 1 : 0;
  PhaseButtons[1]->Lit = grades ? 0 : 1;
  // Must follow the new combo items, since ChooseItem checks its argument against their number and
  // rebuilds the lists for the new phase.
  ChooseItem(1);
  // With an empty meeting ChooseItem returns before it reaches the label, so the 0 is written here
  // too.
  if (!grades) SalaryLabel->SetCaption("0");
}

// Takes one four-byte salary per grade and shows the total pay. MembersPerGrade has to be filled
// first, otherwise the message is dropped; a short payload leaves the remaining grades at their
// old salaries.
void Ti_MilitiaRatingForm::SetSalaries(std::string_view payload) {
  if (MembersPerGrade.empty() || payload.size() < 4) return;
  ByteReader r(payload);
  for (std::size_t g = 0; g < SalaryPerGrade.size() && r.Remaining() >= 4; ++g)
    SalaryPerGrade[g] = static_cast<std::int32_t>(r.U32());
  std::int64_t total = 0;
  // The sum runs in 64 bits, and each head count is read as an unsigned byte so that counts above
  // 127 do not turn negative. Grades without a count add nothing.
  for (std::size_t g = 0; g < SalaryPerGrade.size(); ++g)
    total += static_cast<std::int64_t>(SalaryPerGrade[g]) *
             (g < MembersPerGrade.size() ? static_cast<std::uint8_t>(MembersPerGrade[g]) : 0);
  SalariesLabel->SetCaption(std::to_string(total));
}

void Ti_MilitiaRatingForm::SetFunds(std::int32_t value) {
  Funds = value;
  FundsLabel->SetCaption(std::to_string(value));
}

// Makes an item current, from Update or SetPhase, and starts both lists at their top again. An
// item out of range becomes 1.
void Ti_MilitiaRatingForm::ChooseItem(int item) {
  comboChanged_ = false;
  if (item < 1 || item > static_cast<int>(comboItems_.size())) item = 1;
  if (Combo->Selected != item) {
    // The handler is taken off while the combo is set from code; otherwise it could raise
    // comboChanged_ again and cause a second pass in the next Update.
    const auto handler = std::exchange(Combo->OnSelect, nullptr);
    Combo->SelectItem(item);
    Combo->OnSelect = handler;
  }
  if (Meeting.empty()) return;
  ComboIndex = item;
  // Comes before ShowCounts because the rebuild is what sets the counts shown there.
  RebuildLists();
  ShowCounts();
  if (Phase == 1)
    SalaryLabel->SetCaption(std::to_string(SalaryPerGrade[static_cast<std::size_t>(std::clamp(ComboIndex, 1, 9) - 1)]));
  else
    SalaryLabel->SetCaption("0");
  LeftTop = RightTop = 0;
  ThumbsToTop();
}

void Ti_MilitiaRatingForm::ThumbsToTop() {
  for (Twb_ScrollButton* t : Thumbs) t->Top = t->MinPos;
}

// Puts the thumb where the list's top is. With a travel of 208 and 8 entries more than a page, top
// 4 gives 148 + 208 * 4 / 8 = 252. A list that fits keeps the thumb at its start, which also
// avoids dividing by zero.
void Ti_MilitiaRatingForm::PlaceThumb(bool left) {
  Twb_ScrollButton* thumb = Thumbs[left ? 0 : 1];
  const int count = static_cast<int>(left ? LeftList.size() : RightList.size());
  const int top = left ? LeftTop : RightTop;
  const int travel = thumb->MaxPos - thumb->MinPos;
  thumb->Top = count > kRowsPerPage ? thumb->MinPos + travel * top / (count - kRowsPerPage) : thumb->MinPos;
}

// The reverse of PlaceThumb: the list's top follows the dragged thumb.
void Ti_MilitiaRatingForm::ThumbMoved(bool left) {
  Twb_ScrollButton* thumb = Thumbs[left ? 0 : 1];
  const int count = static_cast<int>(left ? LeftList.size() : RightList.size());
  int& top = left ? LeftTop : RightTop;
  const int travel = thumb->MaxPos - thumb->MinPos;
  // A list that fits its rows shows its first entry and keeps its thumb at the top.
  if (count <= kRowsPerPage || travel <= 0) {
    top = 0;
    thumb->Top = thumb->MinPos;
    return;
  }
  // Multiplying before dividing keeps the fraction until the end, then rounds down: with 8 entries
  // beyond a page, 52 pixels of 208 give top 2 and 51 pixels give top 1.
  top = std::clamp((count - kRowsPerPage) * (thumb->Top - thumb->MinPos) / travel, 0, count - kRowsPerPage);
}

// Makes both display lists afresh from Meeting, which it does not change. Every push to a list is
// paired with one to its source list, so position n in both means the same officer; the move and
// assign methods depend on that.
void Ti_MilitiaRatingForm::RebuildLists() {
  LeftList.clear();
  RightList.clear();
  LeftSource.clear();
  RightSource.clear();
  const int g = ComboIndex;
  for (std::size_t i = 0; i < Meeting.size(); ++i) {
    const TRatingEntry& m = Meeting[i];
    TRatingEntry v;
    v.Name = m.Name;
    if (Phase == 1) {
      v.C = m.C;
      v.D = m.D;
      // A higher number is a lower grade, so the left list holds the officers who could rise to
      // the chosen grade. Grade 0 is left out of it.
      if (m.A != 0 && m.A > g) {
        v.A = m.A;
        LeftList.push_back(v);
        LeftSource.push_back(i);
      } else if (m.A == g) {
        // The right list shows the grade held before the first move, if there was one, and not the
        // grade it is listed under.
        v.A = m.B != 0 ? m.B : m.A;
        RightList.push_back(v);
        RightSource.push_back(i);
      }
    } else {
      // In the work phase the same fields carry other values: A the proposal and C what Meeting
      // keeps in D. Sorting by A or C therefore follows the columns on screen in either phase.
      v.A = m.Proposal;
      v.C = m.D;
      v.WorkOrder = m.WorkOrder;
      v.Match = m.Match;
      LeftList.push_back(v);
      LeftSource.push_back(i);
      // The right list is not drawn in this phase; its length gives the number of orders.
      if (m.WorkOrder != 0) {
        TRatingEntry o;
        o.Name = m.Name;
        o.A = m.WorkOrder;
        o.C = m.D;
        RightList.push_back(o);
        RightSource.push_back(i);
      }
    }
  }
  // The counts are taken from the lists here, which overrides what the callers added or subtracted
  // just before.
  if (Phase == 1) GradeCount = static_cast<std::int32_t>(RightList.size());
  else OrdersGiven = static_cast<std::int32_t>(RightList.size());
  LeftOrder.resize(LeftList.size());
  std::iota(LeftOrder.begin(), LeftOrder.end(), 0);
  RightOrder.resize(RightList.size());
  std::iota(RightOrder.begin(), RightOrder.end(), 0);
  // The left list keeps its last sort; the right list is shown in its own order again.
  if (SortTag != 0 && SortTag / 10 < 20) SortList(true);
}

// Sorts the display order and leaves the list itself in place, so list positions still match the
// source list and the selection.
void Ti_MilitiaRatingForm::SortList(bool left) {
  const std::vector<TRatingEntry>& list = left ? LeftList : RightList;
  std::vector<std::int32_t>& order = left ? LeftOrder : RightOrder;
  order.resize(list.size());
  std::iota(order.begin(), order.end(), 0);
  const int key = SortTag / 10;
  const auto value = [key](const TRatingEntry& e) -> std::int64_t {
    switch (key % 10) {
      case 0: return e.Match;
      case 5: return e.A;
      case 6: return e.C;
      case 7: return e.D;
      default: return 0;
    }
  };
  // A selection sort whose swaps may change the places of equal values: 2, 2, 1 ends with the
  // first 2 behind the second.
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < order.size(); ++j)
      if (value(list[static_cast<std::size_t>(order[j])]) < value(list[static_cast<std::size_t>(order[best])])) best = j;
    std::swap(order[i], order[best]);
  }
  if (SortDescending == 1) std::reverse(order.begin(), order.end());
}

// Sorts the list that the tag names. The same tag again turns the direction round; a different tag
// keeps the direction in use.
void Ti_MilitiaRatingForm::SortBy(int tag) {
  // While performance is shown, the value column must sort by D instead of C: 162 becomes 172,
  // whose second digit is 7.
  if (PerformanceShown == 1 && (tag == 162 || tag == 262)) tag += 10;
  if (tag == SortTag) SortDescending = SortDescending ? 0 : 1;
  SortTag = static_cast<std::uint16_t>(tag);
  SortList(tag / 10 < 20);
}

// Switches the value column between C and D and sorts both lists by the value now shown. Its round
// tags differ from the header tags, and the two lists alternate, so toggling does not flip the
// direction.
void Ti_MilitiaRatingForm::ToggleValue() {
  using namespace militia_rating;
  PerformanceShown = PerformanceShown ? 0 : 1;
  const char* header = PerformanceShown ? kPerformanceHeader : kMeritHeader;
  Headers[2]->SetCaption(header);
  Headers[5]->SetCaption(header);
  SortBy(PerformanceShown ? 270 : 260);
  // The left list comes last so that SortTag ends on a left tag; RebuildLists repeats a sort only
  // for those.
  SortBy(PerformanceShown ? 170 : 160);
}

// Shows the number used and the number allowed, such as 3/15: officers in the chosen grade against
// its quota, or orders given against the order limit.
void Ti_MilitiaRatingForm::ShowCounts() {
  if (Phase == 1)
    CountLabel->SetCaption(std::to_string(GradeCount) + "/" + std::to_string(Quota(ComboIndex, FacilityTable_Level(1))));
  else
    CountLabel->SetCaption(std::to_string(OrdersGiven) + "/" + std::to_string(OrderLimit(OrderBase)));
}

// Adds the pay of the present grades, moves included; grade 0 earns nothing.
std::int64_t Ti_MilitiaRatingForm::SalaryTotal() const {
  std::int64_t total = 0;
  for (const TRatingEntry& e : Meeting)
    if (e.A >= 1 && e.A <= 9) total += SalaryPerGrade[static_cast<std::size_t>(e.A - 1)];
  return total;
}

void Ti_MilitiaRatingForm::ClearSelections() {
  SelectedLeft = SelectedRight = -1;
  for (Ti_StaticText* r : LeftRows) r->NormalBackColor = 0;
  for (Ti_StaticText* r : RightRows) r->NormalBackColor = 0;
}

// Marks one row of a list and keeps the entry's 1-based position in the unsorted list, so a later
// sort does not make the selection mean another officer. A click on an empty row clears the
// selection.
void Ti_MilitiaRatingForm::SelectRow(int tag) {
  using namespace militia_rating;
  const bool left = tag < kRightRowTag;
  const int row = tag - (left ? kLeftRowTag : kRightRowTag);
  if (row < 0 || row >= kRowsPerPage) return;
  auto& rows = left ? LeftRows : RightRows;
  const std::vector<std::int32_t>& order = left ? LeftOrder : RightOrder;
  const int at = (left ? LeftTop : RightTop) + row;
  for (Ti_StaticText* r : rows) r->NormalBackColor = 0;
  std::int32_t& selected = left ? SelectedLeft : SelectedRight;
  if (at < 0 || at >= static_cast<int>(order.size())) {
    selected = -1;
    return;
  }
  rows[static_cast<std::size_t>(row)]->NormalBackColor = kMilitiaRatingSelectedBack;
  selected = order[static_cast<std::size_t>(at)] + 1;
}

// Raises the selected left officer to the chosen grade, provided that grade's quota has room.
void Ti_MilitiaRatingForm::MoveRight() {
  using namespace militia_rating;
  if (Phase != 1 || SelectedLeft < 1 || SelectedLeft > static_cast<int>(LeftSource.size())) return;
  TRatingEntry& m = Meeting[LeftSource[static_cast<std::size_t>(SelectedLeft - 1)]];
  if (m.A == ComboIndex) return;
  if (GradeCount >= Quota(ComboIndex, FacilityTable_Level(1))) {
    if (g_MessageForm) g_MessageForm->ShowText(kGradeFull);
    return;
  }
  // The grade from the meeting list is kept on the first move only, so it outlasts further moves.
  // A value other than 0 also tells SendResult to include the officer, even one who was moved
  // back.
  if (m.B == 0) m.B = m.A;
  m.A = static_cast<std::uint8_t>(ComboIndex);
  ++GradeCount;
  SalariesLabel->SetCaption(std::to_string(SalaryTotal()));
  RebuildLists();
  ShowCounts();
  // Officers have changed lists, so the kept positions may now point at someone else and are
  // dropped.
  ClearSelections();
}

// Lowers the selected right officer. From grade 3 with grade 4 full, RoomBelow leads to grade 5;
// from grade 8 it leads to 9.
void Ti_MilitiaRatingForm::MoveLeft() {
  if (Phase != 1 || SelectedRight < 1 || SelectedRight > static_cast<int>(RightSource.size())) return;
  TRatingEntry& m = Meeting[RightSource[static_cast<std::size_t>(SelectedRight - 1)]];
  if (m.B == 0) m.B = m.A;
  m.A = static_cast<std::uint8_t>(RoomBelow(m.A));
  --GradeCount;
  SalariesLabel->SetCaption(std::to_string(SalaryTotal()));
  RebuildLists();
  ShowCounts();
  ClearSelections();
}

// Gives the current combo item to the officer in a 0-based screen row. SelectRow does the lookup
// through scrolling and sorting; the selection can stay afterwards, as the left list keeps all
// officers in the same positions.
void Ti_MilitiaRatingForm::AssignWork(int row) {
  using namespace militia_rating;
  if (Phase != 2) return;
  SelectRow(kLeftRowTag + row);
  if (SelectedLeft < 1 || SelectedLeft > static_cast<int>(LeftSource.size())) return;
  TRatingEntry& m = Meeting[LeftSource[static_cast<std::size_t>(SelectedLeft - 1)]];
  // A full order book stops new orders only; an officer who already has one can still be given
  // another or have it cancelled.
  if (OrdersGiven >= OrderLimit(OrderBase) && m.WorkOrder == 0) {
    PromptLine_Show(kOrdersFull);
    return;
  }
  if (ComboIndex == static_cast<int>(comboItems_.size())) {
    m.WorkOrder = 0;
  } else {
    // An officer of grade 0 cannot be given the first item; the call ends with the entry
    // unchanged.
    if (m.A == 0 && ComboIndex == 1) return;
    m.WorkOrder = static_cast<std::uint8_t>(WorkOfItem(ComboIndex));
  }
  m.Match = m.WorkOrder == m.Proposal ? 1 : 2;
  RebuildLists();
  ShowCounts();
}

// Asks before the meeting ends. Confirming sends the result. If the work phase was not opened, the
// question says so and declining leads there; otherwise the prompt keeps its own cancel.
void Ti_MilitiaRatingForm::AskEnd() {
  using namespace militia_rating;
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (ResultSent || !prompt) return;  // this meeting's result is already sent
  const bool worked = WorkPhaseSeen == 1 || Phase == 2;
  prompt->Open(worked ? kAskEnd : kAskEndNoWork, 1, 0, kEndCaption);
  // Each handler gives the prompt its own handlers back first, which frees the handler itself:
  // what it needs afterwards is copied out before.
  prompt->BindOk([this, prompt](int tag) {
    Ti_ModalMenuForm* m = prompt;
    Ti_MilitiaRatingForm* self = this;
    RestoreRatingPrompt(m);
    m->Cancel(tag);
    m->SetVisible(false);
    self->SendResult();
  });
  if (!worked)
    prompt->BindCancel([this, prompt](int tag) {
      Ti_ModalMenuForm* m = prompt;
      Ti_MilitiaRatingForm* self = this;
      RestoreRatingPrompt(m);
      m->Cancel(tag);
      m->SetVisible(false);
      self->SetPhase(2);
    });
}

// Sends the grades of moved officers and the orders now standing as two messages; either may be
// empty. Entries without an order are left out.
void Ti_MilitiaRatingForm::SendResult() {
  if (ResultSent) return;  // once per meeting list
  std::string grades, orders;
  for (const TRatingEntry& e : Meeting) {
    // One record is the grade, the name length and the name: Li moved to grade 3 gives the bytes
    // 3, 2, L, i. The braces make a string of two characters; with parentheses the first value
    // would be a repeat count.
    if (e.B != 0) grades += std::string{static_cast<char>(e.A), static_cast<char>(e.Name.size())} + e.Name;
    if (e.WorkOrder != 0) orders += std::string{static_cast<char>(e.WorkOrder), static_cast<char>(e.Name.size())} + e.Name;
  }
  if (g_MsgSender) {
    g_MsgSender->SendRatingMerits(grades);
    g_MsgSender->SendRatingOrders(orders);
  }
  ResultSent = true;
  SetVisible(false);
}

// Paints the background, frames and captions. Update calls it before the rows and children, which
// have to lie on top.
void Ti_MilitiaRatingForm::Draw() {
  using namespace militia_rating;
  const Twb_Point s = ScreenPos();
  Ui_DrawPic(backPic_, s.x, s.y, true, 31);
  Ui_DrawPic(namePic_, s.x + Width / 2 - 132, s.y + 25, true, 31);
  if (Phase == 1) {
    Ui_DrawPic(ratingPic_, s.x + 56, s.y + 102, true, 31);
    Ui_DrawPic(ratingPic_, s.x + 346, s.y + 102, true, 31);
  } else {
    Ui_DrawPic(membersPic_, s.x + 37, s.y + 102, true, 31);
    Ui_DrawPicRect(woodPic_, s.x + 116, s.y + 128, Twb_Rect{2, 30, 452, 293}, true, 31);
    Ui_DrawPicRect(woodPic_, s.x + 46, s.y + 128, Twb_Rect{2, 30, 73, 293}, true, 31);
    Ui_DrawPicRect(woodPic_, s.x + 565, s.y + 128, Twb_Rect{418, 30, 452, 293}, true, 31);
    Ui_DrawPic(extM_, s.x + 173, s.y + 108, true, 31);
    for (int k = 0; k < 71; ++k) Ui_DrawPic(extM_, s.x + 287 + 4 * k, s.y + 108, true, 31);
    Ui_DrawPic(extL_, s.x + 204, s.y + 108, true, 31);
    for (int i = 0; i < 5; ++i) Ui_DrawPic(extL_, s.x + 338 + 60 * i, s.y + 108, true, 31);
    Ui_TextArgs header;
    header.keyed = true;
    header.textColor = 0x0841;
    header.y = s.y + 110;
    header.x = s.x + 288;
    Ui_TextOut(0, header, kAssignHeader);
    for (int i = 0; i < 4; ++i) {
      header.x = s.x + 348 + 60 * i;
      Ui_TextOut(0, header, kRuleHeader);
    }
  }
  // The field frames are as large as the labels they sit behind, 68 x 18 for the money and 48 x 18
  // for the salary and the count, each closed with the picture's own right end and foot.
  constexpr int kFieldHeight = 18, kFieldEnd = 6, kFieldFoot = 2;
  const auto field = [this](int x, int y, int width) {
    Ui_DrawPicBox(fieldPic_, x, y, width, kFieldHeight, kFieldEnd, kFieldFoot, true, 31);
  };
  for (int y : {37, 58, 79}) field(s.x + 529, s.y + y, 68);
  // The frames shift by 20 pixels with the phase, as the labels do in SetPhase, and start two
  // pixels left of them (263 for 265, 243 for 245). A change to one place needs the other.
  field(s.x + (Phase == 1 ? 263 : 243), s.y + 79, 48);
  field(s.x + (Phase == 1 ? 418 : 398), s.y + 79, 48);
  Ui_TextArgs a;
  a.keyed = true;
  a.textColor = 0x0841;
  const auto& captions = Phase == 1 ? kGradeCaptions : kWorkCaptions;
  const std::array<int, 3> xs = Phase == 1 ? std::array<int, 3>{60, 223, 370} : std::array<int, 3>{60, 203, 350};
  for (std::size_t i = 0; i < 3; ++i) {
    a.x = s.x + xs[i];
    a.y = s.y + 80;
    Ui_TextOut(0, a, captions[i]);
    a.x = s.x + 493;
    a.y = s.y + 40 + 20 * static_cast<int>(i);
    Ui_TextOut(0, a, kMoneyCaptions[i]);
  }
}

// Runs the window: it resets while hidden, hides outside its maps, then applies the combo choice,
// draws the ground and the rows, and updates the children.
void Ti_MilitiaRatingForm::Update(Twb_MenuHandler& handler) {
  using namespace militia_rating;
  // Resetting here means the next opening starts with no selection, both lists at their top and
  // the work phase counted as not yet seen.
  if (!Visible) {
    ClearSelections();
    WorkPhaseSeen = 0;
    LeftTop = RightTop = 0;
    ThumbsToTop();
    return;
  }
  // Without a role the sub-scene is 0, which lies in neither range, so the window hides.
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  if (!((sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69))) {
    handler.QueueHide(this);
    ClearSelections();
    WorkPhaseSeen = 0;
    return;
  }
  // Done before drawing, so the rows below already come from the rebuilt lists.
  if (comboChanged_) ChooseItem(Combo->Selected);
  Draw();
  // The rows of both lists from their tops.
  const auto fill = [&](auto& rows, const std::vector<TRatingEntry>& list, const std::vector<std::int32_t>& order, int top,
                        bool left) {
    const Twb_Point s = ScreenPos();
    for (int row = 0; row < kRowsPerPage; ++row) {
      Ti_StaticText* l = rows[static_cast<std::size_t>(row)];
      const int at = top + row;
      // Rows past the end are emptied, or they would keep names from a longer list. The right rows
      // are emptied throughout the work phase although their list holds entries.
      if (at >= static_cast<int>(order.size()) || (!left && Phase != 1)) {
        l->SetCaption("");
        continue;
      }
      const TRatingEntry& e = list[static_cast<std::size_t>(order[static_cast<std::size_t>(at)])];
      l->SetCaption(e.Name);
      l->TextColor = Phase == 2 && e.Match == 1 ? 0x07FF : Phase == 2 && e.Match == 2 ? 0x07E0 : 0xFFFF;
      Ui_TextArgs a;
      a.keyed = true;
      a.textColor = Phase == 1 ? 0xFFFF : 0xFFFA;
      a.y = s.y + 130 + 20 * row;
      // The right list's columns sit 290 pixels from the left's, the same distance as between the
      // two sets of row labels.
      const int x0 = left ? 0 : 290;
      if (Phase == 1) {
        a.x = s.x + x0 + 206;
        Ui_TextOut(0, a, GradeName(e.A));
        a.x = s.x + x0 + (PerformanceShown ? 246 : 238);
        Ui_TextOut(0, a, std::to_string(PerformanceShown ? e.D : e.C));
      } else {
        a.x = s.x + 206;
        Ui_TextOut(0, a, Nation_WorkName(e.A));
        a.x = s.x + 238;
        Ui_TextOut(0, a, std::to_string(e.C));
        a.x = s.x + 288;
        Ui_TextOut(0, a, Nation_WorkName(e.WorkOrder));
      }
    }
  };
  fill(LeftRows, LeftList, LeftOrder, LeftTop, true);
  fill(RightRows, RightList, RightOrder, RightTop, false);
  // Repeated on each pass because LoadMeeting and LoadOrders change the counts without refreshing
  // the label.
  ShowCounts();
  if (Phase == 2) PublicLabel->SetCaption("0");
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
  // The value toggle names the value it switches to.
  if (Phase == 1) {
    const Twb_Point s = ScreenPos();
    Ui_TextArgs caption;
    caption.keyed = true;
    caption.textColor = 0x0841;
    caption.x = s.x + 175;
    caption.y = s.y + 83;
    Ui_TextOut(0, caption, PerformanceShown == 1 ? kMeritCaption : kPerformanceCaption);
  }
}

// Does nothing when the form already exists, so a repeated call keeps the meeting that is loaded.
void MilitiaRating_Create() {
  using namespace militia_rating;
  if (g_MilitiaRatingForm) return;
  OwnedForm_CreateHidden(MilitiaRatingOwned(), g_MilitiaRatingForm);
}

// Hands over both the owner and the global pointer, the same pair that MilitiaRating_Create
// filled.
void MilitiaRating_Free() {
  OwnedForm_FreeManaged(militia_rating::MilitiaRatingOwned(), g_MilitiaRatingForm);
}

}  // namespace qel
