/*
 * Runs one window whose 31 text rows are reused for many different lists, with ListKind deciding
 * how they are laid out, what a click means and what is painted. ShowList resets the shared rows
 * and applies a kind; the openers then set any remaining title or data and make the window
 * visible. On each Update of a visible board, row visibility is settled first, then the pages are
 * laid out, the board is painted and the children are updated. Clicks on rows enter through
 * RowClick, which offers them to one page handler after another. The generals grid does not use
 * the rows: its names are painted from packed records, and clicks are turned back into cell
 * numbers.
 */
#include "nation/list_board_form.h"

#include <algorithm>
#include <vector>

#include "events/event_manager.h"
#include "gamebase/city_names.h"
#include "gamebase/item_texts.h"
#include "gamebase/npc_tables.h"
#include "gameui/modal_menu_form.h"
#include "nation/bulletin_form.h"
#include "ui/ensign_pic.h"
#include "nation/coach_form.h"
#include "nation/general_form.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

namespace board_text {
// Each numeral takes two bytes, so numeral n starts at byte 2 * n. The literal is split before C
// and E because a hex escape would otherwise take those letters as further hex digits.
constexpr char kNumerals[] = "\xB9s\xA4@\xA4G\xA4T\xA5|\xA4\xAD\xA4\xBB\xA4" "C\xA4K\xA4" "E\xA4Q";  // 零一二三四五六七八九十
constexpr char kDot[] = "\xA1" "E";                                                                  // ‧
constexpr char kDuelTitle[] = "\xBF" "E\xB0\xAB\xAB\xCA\xAF\xAB\xBA]";                              // 激鬥封神榜
constexpr char kSteedTitle[] = "\xBE\xD4\xC3MPK\xC1\xC9";                                           // 戰騎PK賽
constexpr char kGeneralsTitle[] = "\xAAZ\xB1N\xB8\xEA\xB0T";                                        // 武將資訊
constexpr char kNoGenerals[] = "\xA6\xB9\xAB\xB0\xA8S\xA6\xB3\xAAZ\xB1N";                           // 此城沒有武將
constexpr char kNeed[] = "\xBB\xDD\xADn";                                                           // 需要
constexpr char kPoint[] = "\xC2I";                                                                  // 點
constexpr char kScoreShort[] = "\xBFn\xA4\xC0\xA4\xA3\xA8\xAC";                                     // 積分不足
// 身上欄位負重不足兌換寶物
constexpr char kNoRoom[] = "\xA8\xAD\xA4W\xC4\xE6\xA6\xEC\xADt\xAD\xAB\xA4\xA3\xA8\xAC\xA7I\xB4\xAB\xC4_\xAA\xAB";
constexpr char kAskExchange[] = "\xACO\xA7_\xBDT\xA9w\xA7I\xB4\xAB:";                               // 是否確定兌換:
constexpr char kExchangeCaption[] = "\xA7I\xB4\xAB\xAE\xE7\xB6\xE9\xA6" "A\xB5\xB2\xB8q";           // 兌換桃園再結義
constexpr char kScore[] = "\xBFn\xA4\xC0:";                                                         // 積分:
// 注意：身上欄位負重已滿，請勿再兌換
constexpr char kFullNote[] =
    "\xAA`\xB7N\xA1G\xA8\xAD\xA4W\xC4\xE6\xA6\xEC\xADt\xAD\xAB\xA4w\xBA\xA1\xA1" "A\xBD\xD0\xA4\xC5\xA6" "A\xA7I\xB4\xAB";
// The promotion quiz: what each stage says, and the answers of the three questions.
constexpr const char* kQuizTexts[6] = {
    "\xA6^\xB5\xAA\xA4T\xAD\xD3\xB0\xDD\xC3" "D\xA1" "A\xA7Y\xA5i\xC0\xF2\xB1o\xB6\xB3\xD4G\xB4M\xAC\xC3\xBB\xD5\xAA\xBA\xB4\xB9\xA8\xA9\xA1" "C\xC2I\xBF\xEF\xA5\xF4\xA4@\xA6" "C\xB6}\xA9l\xA1" "C",  // invitation
    "\xB6\xB3\xD4G\xB4M\xAC\xC3\xBB\xD5\xACO\xA4\xB0\xBB\xF2\xA1H",
    "\xB4\xB9\xA8\xA9\xA5i\xA5H\xA5\xCE\xA8\xD3\xB0\xB5\xA4\xB0\xBB\xF2\xA1H",
    "\xA6" "b\xAD\xFE\xB8\xCC\xA5i\xA5H\xAA\xB1\xB6\xB3\xD4G\xB4M\xAC\xC3\xBB\xD5\xA1H",
    "\xB5\xAA\xBF\xF9\xA4" "F\xA1" "A\xBD\xD0\xA8\xEC\xB6\xB3\xD4G\xB4M\xAC\xC3\xBB\xD5\xAA\xBA\xBA\xF4\xAD\xB6\xAC" "d\xAC\xDD\xBB\xA1\xA9\xFA\xAB\xE1\xA6" "A\xA8\xD3\xA1" "C",  // a wrong answer
    "\xB5\xAA\xB9\xEF\xA4" "F\xA1I\xB4\xB9\xA8\xA9\xA4w\xB0" "e\xA5X\xA1" "C",  // all three right
};
// The null slots pad questions with fewer than four answers. The answer counts in SetQuizStage (4,
// 3, 2) must match this table, or a null would be passed on as a caption.
constexpr const char* kQuizAnswers[3][4] = {
    {"\xA4@\xBA\xD8\xAAZ\xBE\xB9", "\xA4@\xAEy\xAB\xB0\xA6\xC0", "\xA4@\xA6\xEC\xAAZ\xB1N", "\xA4\xE2\xBE\xF7\xB9" "C\xC0\xB8\xAA" "A\xB0\xC8"},
    {"\xA7I\xB4\xAB\xB5\xEA\xC4_", "\xC1\xCA\xB6R\xB0\xA8\xA4\xC7", "\xAD\xD7\xB2z\xB8\xCB\xB3\xC6", nullptr},
    {"\xA4\xE2\xBE\xF7\xA4W", "\xAB\xB0\xAA\xF9\xA4" "f", nullptr, nullptr},
};
}  // namespace board_text

constexpr int kBoardRowWidth = 300, kBoardRowHeight = 20, kBoardRowStep = 22, kBoardRowTop = 45;
constexpr std::uint16_t kBoardRowColour = 0x0015;
constexpr std::uint16_t kBoardHoverColour = 0xFC00;
constexpr int kTournamentKind = 14;
// Ten lines of 22 pixels cover y 56 to 275. Columns start at x 56, 188 and 320, and the last one
// is cut off at 419. Draw and GridCellAt share these values, so the painted names and the click
// areas move together.
constexpr int kGridLeft = 56, kGridTop = 56, kGridColumn = 132, kGridLine = 22, kGridLines = 10;
constexpr int kGridRight = 419, kGridBottom = 281;
// Bytes 0 and 1 hold the general id, low byte first; byte 2 is a flag that Draw shows as a
// different text colour when it is 1.
constexpr std::size_t kGeneralRecord = 3;
constexpr std::uint8_t kHiddenGeneralKind = 3;
constexpr int kLastClassGroup = 110;  // class values from here on come after groups 0..10

// "一".."十" for 1..10; nothing for other numbers.
std::string BoardNumeral(int n) {
  if (n < 1 || n > 10) return {};
  // For n = 3 this copies bytes 6 and 7, the numeral three. Numeral zero sits in front only to
  // keep this offset simple.
  return std::string(board_text::kNumerals + 2 * n, 2);
}

}  // namespace

// The table is built on the first call and shared afterwards. Row r of the page is entry r - 1,
// both when ShowList fills the captions and when RowClick looks up the cost, so the order here is
// the order on screen.
const std::array<Ti_ListBoardForm::TExchangeRow, Ti_ListBoardForm::kExchangeRows>& Ti_ListBoardForm::ExchangeRows() {
  static const std::array<TExchangeRow, kExchangeRows> rows = {{
      {"\xA6^\xAB\xB0\xA8\xF7\xB6" "b25\xA6\xB8", 1, 65043},            // 回城卷軸25次
      {"\xB3\xEA\xC3~\xA7\xD9\xAB\xFC" "25\xA6\xB8", 2, 65146},         // 喚獸戒指25次
      {"\xAF\xAB\xA6\xE6\xB2\xC5" "50\xA6\xB8", 4, 65009},              // 神行符50次
      {"\xB9P\xA6" "a\xA8\xF7\xB6" "b50\xA6\xB8", 6, 65021},            // 遁地卷軸50次
      {"\xC5@\xAF\xAB\xB2\xC5" "2\xAD\xD3", 8, 65144},                  // 護神符2個
      {"\xC1\xD9\xAF\xAB\xA4\xA6" "2\xAD\xD3", 10, 65145},              // 還神丹2個
      {"\xB7\xA5\xA5\xFA\xB5\xB5\xA4\xF4\xB4\xB9", 15, 25140},          // 極光紫水晶
      {"\xB7\xA5\xA5\xFA\xBC\xE1\xA4\xF4\xB4\xB9", 20, 25137},          // 極光澄水晶
      {"\xA5\xD5\xAA\xF7\xC6_\xB0\xCD", 30, 65154},                     // 白金鑰匙
      {"\xA4" "d\xB7\xB3\xB3U", 60, 65024},                             // 千歲袋
      {"\xB8U\xBA\xD6\xB3U", 80, 65162},                                // 萬福袋
  }};
  return rows;
}

// Builds every child control once and leaves the window hidden, centred on an 800 by 600 screen
// (left 158, top 135). The click handlers capture this, so the controls must not be used after the
// form is gone.
Ti_ListBoardForm::Ti_ListBoardForm() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  SetBorder(0);
  backgroundPic_ = Ui_FindPicId("Pub");
  Title = new Twb_FixedLabel(this);
  Title->SetBounds(kWidth / 2 - 70, 20, 140, 20);
  Title->SetTextColor(0xFFFF);
  Title->SetBackColor(0);
  Title->SetAlignment(1);
  // Rows are numbered from 1 so that the index equals the tag passed to RowClick. Rows[0] stays
  // null, and loops over the array have to start at 1.
  for (int r = 1; r <= kRowCount; ++r) {
    auto* row = new Ti_StaticText(this);
    row->SetBounds(kWidth / 2 - 140, kBoardRowTop + kBoardRowStep * (r - 1), kBoardRowWidth, kBoardRowHeight);
    // 0xFC00 does not fit a signed 16-bit value as a positive number; the cast keeps the same
    // bits, stored as -1024.
    row->HoverBackColor = static_cast<std::int16_t>(kBoardHoverColour);
    // Only rows 1 to 11 get a placeholder and a click handler here. ShowList sets up all 31 again,
    // each with a handler.
    row->Setup(r <= 11 ? RowPlaceholder(r) : std::string(), r, true, kBoardRowColour,
               r <= 11 ? Ti_StaticText::TagEvent([this](int tag) { RowClick(tag); }) : nullptr, nullptr, 1);
    row->SetAlignment(1);
    Rows[static_cast<std::size_t>(r)] = row;
  }
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(kWidth - 50, 24, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  CloseButton->OnClick = [this] { Close(); };
  BackButton = new Twb_Button(this);
  BackButton->SetBounds(416, 280, 30, 19);
  BackButton->SetPictureId(Ui_FindPicId("BtnArrowLeft"));
  BackButton->OnClick = [this] { BackClick(); };
  DownButton = new Twb_Button(this);
  DownButton->SetBounds(kWidth - 83, 25, 13, 13);
  DownButton->SetPictureId(Ui_FindPicId("BtnArrowDn"));
  DownButton->OnClick = [this] { ArrowClick(1); };
  UpButton = new Twb_Button(this);
  UpButton->SetBounds(kWidth - 96, 25, 13, 13);
  UpButton->SetPictureId(Ui_FindPicId("BtnArrowUp"));
  UpButton->OnClick = [this] { ArrowClick(2); };
  PageToggle = new Twb_Button(this);
  PageToggle->SetBounds(kWidth - 76, kHeight / 2 - 10, 25, 21);
  PageToggle->SetPictureId(Ui_FindPicId("btnDecoDn"));
  PageToggle->OnClick = [this] { PageToggleClick(); };
  PageToggle->SetVisible(false);
  SetVisible(false);
}

std::string Ti_ListBoardForm::RowPlaceholder(int row) {
  return row >= 1 && row <= 11 ? BoardNumeral(row) + board_text::kDot : std::string();
}

void Ti_ListBoardForm::SetTitle(const std::string& text) {
  TitleText = text;
  Title->SetCaption(text);
  Title->SetAlignment(1);
}

// Reads ListKind, so the kind must be stored first. Exchange and shop kinds get wide, left-aligned
// rows for their column text, and the lottery starts 20 pixels lower, at y 65. The other kinds get
// the centred layout, which also undoes the positions the quiz gave the rows.
void Ti_ListBoardForm::PlaceRows() {
  const bool exchange = ListKind == kEventExchange || ListKind == kVirtualGoods || ListKind == kLotteryExchange;
  const int top = ListKind == kLotteryExchange ? kBoardRowTop + 20 : kBoardRowTop;
  for (int r = 1; r <= kRowCount; ++r) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
    if (exchange)
      row->SetBounds(40, top + kBoardRowStep * (r - 1), 400, kBoardRowHeight);
    else
      row->SetBounds(kWidth / 2 - 140, kBoardRowTop + kBoardRowStep * (r - 1), kBoardRowWidth, kBoardRowHeight);
    row->SetAlignment(exchange ? 0 : 1);
  }
}

// Does not show the window or touch the generals' data, the banners or BagFull; those are left to
// the callers. A kind that ShowMilitiaPage does not handle either ends up with blank rows and the
// previous title.
void Ti_ListBoardForm::ShowList(std::int32_t kind) {
  ListKind = kind;
  // Cleared for every kind and set again only by the two tournament cases, so tournament rows
  // arriving later cannot overwrite another list.
  TournamentLive = 0;
  GeneralsPage = 0;
  const bool grid = kind == kCityGenerals || kind == kCityGeneralsArrows;
  for (int r = 1; r <= kRowCount; ++r) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
    row->Setup("", r, true, kBoardRowColour, [this](int tag) { RowClick(tag); }, nullptr, 0);
    row->SetEnabled(true);
    row->SetVisible(!grid);
    row->SetHintText("");
  }
  PlaceRows();
  switch (kind) {
    case kDuelList:
      SetTitle(board_text::kDuelTitle);
      TournamentLive = 1;
      break;
    case kSteedContestList:
      SetTitle(board_text::kSteedTitle);
      TournamentLive = 1;
      break;
    case kCityGenerals:
    case kCityGeneralsArrows: SetTitle(board_text::kGeneralsTitle); break;
    case kEventExchange:
      for (int r = 1; r <= kExchangeRows; ++r) {
        const TExchangeRow& e = ExchangeRows()[static_cast<std::size_t>(r - 1)];
        const std::string cost = std::string(board_text::kNeed) + std::to_string(e.Cost) + board_text::kPoint;
        Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
        // Name and cost are each padded to 20, so the costs line up as a second column. Row 7, for
        // example, reads its item name and then the cost text for 15 points.
        row->SetCaption(Tok_eventManager::PadText(std::string(6, ' ') + e.Text, 20, false) +
                        Tok_eventManager::PadText(cost, 20, true));
        row->SetAlignment(0);
        row->SetHintText(std::string(Item_FeatureText(e.ItemCode, 2)));
      }
      break;
    case kPromotionQuiz: SetQuizStage(0); break;
    case kVirtualGoods:
    case kLotteryExchange: ShowShopRows(kind); break;
    default: ShowMilitiaPage(kind); break;
  }
}

// Stages 1 to 3 put their answers into the first rows; the others blank the rows and leave only
// the text that Draw paints. Stage 2, for example, places three answers at y 100, 160 and 220.
void Ti_ListBoardForm::SetQuizStage(int stage) {
  QuizStage = stage;
  static constexpr int kAnswers[4] = {0, 4, 3, 2};
  static constexpr int kStep[4] = {0, 40, 60, 80};
  if (stage < 1 || stage > 3) return SetSubPage(0);
  for (int r = 1; r <= kRowCount; ++r) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
    const bool answer = r <= kAnswers[stage];
    row->SetCaption(answer ? board_text::kQuizAnswers[stage - 1][r - 1] : "");
    // Rows without an answer are moved to the window's bottom edge, where the fit test in Update
    // hides them. Hiding them here would not last, because Update sets row visibility again each
    // time.
    row->SetBounds(50, answer ? 100 + kStep[stage] * (r - 1) : kHeight, 388, kBoardRowHeight);
    row->SetAlignment(0);
  }
}

// The right rows are 4, 1 and 1 for the three questions, and any other row leads to stage 4. The
// row does not matter on the invitation, where a click starts the quiz, or on the two end stages,
// where it closes the window.
void Ti_ListBoardForm::QuizClick(int row) {
  switch (QuizStage) {
    case 0: SetQuizStage(1); break;
    case 1: SetQuizStage(row == 4 ? 2 : 4); break;
    case 2: SetQuizStage(row == 1 ? 3 : 4); break;
    case 3:
      SetQuizStage(row == 1 ? 5 : 4);
      // Sent only on the step from stage 3 to 5. The stage has already changed by then, so a
      // further click closes the window instead of sending again.
      if (row == 1 && g_MsgSender) g_MsgSender->SendCoinQuizDone();
      break;
    default:
      if (g_MenuHandler)
        g_MenuHandler->QueueHide(this);
      else
        SetVisible(false);
      break;
  }
}

void Ti_ListBoardForm::SetSubPage(int page) {
  if (page != 0) return;
  for (int r = 1; r <= kRowCount; ++r) Rows[static_cast<std::size_t>(r)]->SetCaption("");
}

void Ti_ListBoardForm::ReceiveList(const std::string& payload) { ParseList(payload); }

void Ti_ListBoardForm::SetCityScale(const std::string& data) {
  // The second byte; a shorter page reads 0, as the field readers do.
  CityScale = data.size() >= 2 ? static_cast<std::uint8_t>(data[1]) : std::uint8_t{0};
}

// The rows come without a kind byte, so 14 is put in front to give them the form ParseList
// expects. The buffer is replaced even when no tournament list is live; only the parsing depends
// on TournamentLive. Both tournaments share this path.
void Ti_ListBoardForm::ReceiveDuelList(const std::string& rows) {
  TournamentBuffer = std::string(1, static_cast<char>(kTournamentKind)) + rows;
  if (TournamentLive) ReceiveList(TournamentBuffer);
}

void Ti_ListBoardForm::ReceiveSteedContestList(const std::string& rows) { ReceiveDuelList(rows); }

// Filters, sorts and repacks the records before the grid is shown. A count of 0 only brings up a
// message and leaves the board as it was.
void Ti_ListBoardForm::ShowCityGenerals(const std::string& payload, bool withArrows) {
  std::string rest = payload;
  const int count = Msg_ReadWord(rest);
  if (count == 0) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(board_text::kNoGenerals, 0, true);
    return;
  }
  // Records that the general table does not hold, or of the hidden kind, are left out; the rest
  // are grouped by the tens, then the units digit of their class value, arrival order within.
  struct Record {
    std::string bytes;
    int order;
  };
  std::vector<Record> kept;
  // The bound drops an incomplete record at the end: 8 bytes after the count give two records, and
  // the last 2 bytes are ignored.
  for (std::size_t at = 0; at + kGeneralRecord <= rest.size(); at += kGeneralRecord) {
    const std::string rec = rest.substr(at, kGeneralRecord);
    // The unsigned casts stop bytes above 127 from being sign-extended. Bytes 0x2C 0x01 give 44 +
    // 256 = 300.
    const std::int32_t id = static_cast<std::uint8_t>(rec[0]) | (static_cast<std::uint8_t>(rec[1]) << 8);
    if (GenNpc_FindById(id) < 1 || GenNpc_Kind(id) == kHiddenGeneralKind) continue;
    // Capping at 110 makes all higher classes equal, so 115 arriving before 112 stays before it,
    // while 37 still sorts ahead of 42.
    kept.push_back({rec, std::min<int>(GenNpc_Category(id), kLastClassGroup)});
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Record& a, const Record& b) { return a.order < b.order; });
  ShowList(withArrows ? kCityGeneralsArrows : kCityGenerals);
  // This is the count the message announced, not the number of records kept, so it can be larger
  // than what GeneralsData holds. GeneralAt therefore checks the data size as well.
  GeneralsCount = static_cast<std::uint16_t>(count);
  GeneralsData.clear();
  for (const Record& r : kept) GeneralsData += r.bytes;
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

// Index 2 reads bytes 6 and 7. The offset is computed before the negative check, but it is not
// used unless every test passes. Callers take 0 as the end of the list.
std::int32_t Ti_ListBoardForm::GeneralAt(int index) const {
  const std::size_t at = static_cast<std::size_t>(index) * kGeneralRecord;
  if (index < 0 || index >= kMaxGenerals || index >= GeneralsCount || at + kGeneralRecord > GeneralsData.size())
    return 0;
  return static_cast<std::uint8_t>(GeneralsData[at]) | (static_cast<std::uint8_t>(GeneralsData[at + 1]) << 8);
}

int Ti_ListBoardForm::GridCellAt(int x, int y) {
  if (x < kGridLeft || x > kGridRight || y < kGridTop || y > kGridBottom) return -1;
  const int column = (x - kGridLeft) / kGridColumn, line = (y - kGridTop) / kGridLine;
  if (column > 2 || line >= kGridLines) return -1;
  return column * kGridLines + line;
}

// Moves to the neighbouring city, updates the name and asks the server for that city; the grid's
// records are not changed here. CityCursor is a city number in mode 1 but a position in
// GeneralsCityList in mode 2, so its value cannot be carried from one mode to the other.
void Ti_ListBoardForm::StepCity(int step) {
  if (CityCycleMode == 1) {
    CityCursor += step;
    if (CityCursor > kCities) CityCursor = 1;
    if (CityCursor < 1) CityCursor = kCities;
    CityNameText = City_Name(CityCursor);
    if (g_MsgSender) g_MsgSender->SendGeneralNews(2, CityCursor);
    return;
  }
  if (CityCycleMode != 2) return;
  // The list picker's cities: entries 1.. up to the first 0; the cursor wraps at both ends.
  int last = 0;
  while (last + 1 < static_cast<int>(GeneralsCityList.size()) && GeneralsCityList[static_cast<std::size_t>(last + 1)] != 0)
    ++last;
  // With no city in the list the wrap below would still choose entry 1, so the step ends here with
  // the cursor and name unchanged.
  if (last == 0) return;
  int cursor = CityCursor + step;
  // With three cities listed, stepping down from position 3 gives 4 and wraps to 1; stepping up
  // from 1 gives 0 and wraps to 3.
  if (cursor > last) cursor = 1;
  if (cursor < 1) cursor = last;
  CityCursor = cursor;
  const int city = GeneralsCityList[static_cast<std::size_t>(cursor)];
  CityNameText = City_Name(city);
  if (g_MsgSender) g_MsgSender->SendMilitiaCmd70(2, city);
}

void Ti_ListBoardForm::DoLeftButtonDown(int shift, int x, int y) {
  if (ListKind == kCityGenerals || ListKind == kCityGeneralsArrows) {
    // The click comes in screen coordinates, while the grid works relative to the window.
    const int index = GridCellAt(x - Left, y - Top);
    // The second page holds the 31st to the 50th general only.
    if (index >= 0 && !(GeneralsPage == 1 && index >= kMaxGenerals - kGeneralsPerPage)) {
      // n counts from 1 over the whole list: cell 4 on the second page is 30 + 4 + 1 = 35, read as
      // index 34. An empty cell falls through to the base class like a click outside the grid.
      const int n = kGeneralsPerPage * GeneralsPage + index + 1;
      const std::int32_t id = n <= GeneralsCount ? GeneralAt(n - 1) : 0;
      if (id != 0 && g_GeneralForm) {
        g_GeneralForm->ShowInfo(id);
        return;
      }
    }
  }
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
}

// On the plain grid the arrows only switch between the two pages. With city arrows they page first
// and change the city once there is no further page in that direction.
void Ti_ListBoardForm::ArrowClick(int tag) {
  const bool down = tag == 1;
  if (ListKind != kCityGeneralsArrows) {
    if (GeneralsCount > kGeneralsPerPage) GeneralsPage = down ? 1 : 0;
    return;
  }
  const bool many = GeneralsCount > kGeneralsPerPage;
  // With 40 generals the first down click shows page two and the next one asks for the next city.
  // With 12 the first down click already asks. The page is then set to 1 as well, and ShowList
  // puts it back to 0 when the next list opens.
  const bool changeCity = down ? ((GeneralsPage == 1 && many) || (GeneralsPage == 0 && !many)) : GeneralsPage == 0;
  if (changeCity) StepCity(down ? 1 : -1);
  GeneralsPage = down ? 1 : 0;
}

void Ti_ListBoardForm::CheckBagFull(int spare) {
  BagFull = 0;
  if (!g_Role) return;
  // Being exactly at the limit counts as full. A load of 95 out of 100 is full, and with spare 2
  // so are 18 items in a bag of 20.
  if (g_Role->Load + 5 >= g_Role->MaxLoad || g_Role->BagCount + spare >= g_Role->BagCapacity) BagFull = 1;
}

// The title is set after ShowList, which gives this kind none. The room check is made once at
// opening, so BagFull describes the bag at that moment and not at the time of a click.
void Ti_ListBoardForm::OpenEventExchange(std::int32_t score, const std::string& title) {
  ExchangeScore = score;
  ListBoardExchangeRow = -2;
  ShowList(kEventExchange);
  SetTitle(title);
  CheckBagFull(2);
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

// The handlers are tried in order and the first that accepts the click ends it, so only clicks
// they all decline reach the event exchange. There the score is checked before the room: a score
// of 9 is refused for row 6, which costs 10, while exactly 10 is enough.
void Ti_ListBoardForm::RowClick(int tag) {
  if (ListKind == kPromotionQuiz) return QuizClick(tag);
  if (ShopRowClick(tag)) return;
  if (MenuRowClick(tag)) return;
  if (CityRowClick(tag)) return;
  if (ListKind != kEventExchange || tag < 1 || tag > kExchangeRows) return;
  const TExchangeRow& e = ExchangeRows()[static_cast<std::size_t>(tag - 1)];
  if (ExchangeScore < e.Cost) return PromptLine_Show(board_text::kScoreShort);
  if (BagFull == 1) return PromptLine_Show(board_text::kNoRoom);
  // The chosen row is stored before the question opens, because the question carries only the
  // item's text. The score is not reduced here.
  ListBoardExchangeRow = tag;
  if (g_ModalMenuForm)
    g_ModalMenuForm->Open(std::string(board_text::kAskExchange) + e.Text, 28, 0, board_text::kExchangeCaption);
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
}

// The menus get the first chance to go back. Otherwise the kind decides whether to close, return
// to the notice board or stay, and the break statements still lead to the reset of the second page
// at the end.
void Ti_ListBoardForm::BackClick() {
  if (MenuBackClick()) return;
  switch (ListKind) {
    case kCityGeneralsArrows: Close(); break;
    case 11:
      // The notice's page goes back to the board that showed it as a notice.
      if (!g_BulletinForm || g_BulletinForm->Mode != 3) break;
      if (g_MenuHandler)
        g_MenuHandler->QueueHide(this);
      else
        SetVisible(false);
      g_BulletinForm->Open();
      break;
    case kDuelList:
    case kCityGenerals:
    case kSteedContestList:
    case 9:
    case 10:
    case 12:
    case 13:
    case 15:
      // Back to the notice board the page came from.
      GeneralsPage = 0;
      if (g_MenuHandler)
        g_MenuHandler->QueueHide(this);
      else
        SetVisible(false);
      if (g_BulletinForm) g_BulletinForm->Open();
      break;
    default: break;
  }
  if (SecondPage != 0) SetSecondPage(false);
}

// Clearing TournamentLive means that tournament rows arriving after closing are buffered but not
// parsed.
void Ti_ListBoardForm::Close() {
  SetVisible(false);
  ShowBanners = 0;
  TournamentLive = 0;
}

void Ti_ListBoardForm::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_DrawPic(backgroundPic_, p.x, p.y, true, 31);
  const bool grid = ListKind == kCityGenerals || ListKind == kCityGeneralsArrows;
  UpButton->SetVisible(grid);
  DownButton->SetVisible(grid);
  BackButton->SetVisible(ListKind != kPromotionQuiz && ListKind != kVirtualGoods);
  // The ranking lines' militias fly their banners beside them, alternately indented; the city page
  // shows its owner's.
  if (ShowBanners != 0)
    for (int i = 0; i < 10; ++i) {
      // Banner i belongs to row i + 1, or i + 11 on the second page. The highest index is 20, the
      // last entry of the 21-element array.
      const int id = RowMilitiaIds[static_cast<std::size_t>(i + 1 + (SecondPage != 0 ? 10 : 0))];
      if (id >= 1 && id <= kEnsignCount) Ensign_DrawOnScreen(id, p.x + (i % 2 == 0 ? 75 : 45), p.y + 44 + 22 * i);
    }
  if (ListKind == 12 && CityBannerId >= 1 && CityBannerId <= kEnsignCount) Ensign_DrawOnScreen(CityBannerId, p.x + kWidth / 2 - 12, p.y + 45);
  DrawShopNotes(p.x, p.y);
  if (grid) {
    if (!CityNameText.empty()) {
      Ui_TextArgs name;
      name.x = p.x + 60;
      name.y = p.y + 33;
      name.keyed = true;
      name.maxWidth = 100;
      name.textColor = 31;
      Ui_TextOut(0, name, CityNameText);
    }
    // Uses the mouse position saved by Update. A result of -1 matches no cell, so nothing is
    // highlighted while the pointer is off the grid.
    const int hovered = GridCellAt(MouseX - p.x, MouseY - p.y);
    for (int c = 0; c < kGeneralsPerPage; ++c) {
      const int index = kGeneralsPerPage * GeneralsPage + c;
      const std::int32_t id = GeneralAt(index);
      // The records are packed without gaps, so the first 0 ends the page. Stopping here also
      // ensures that the flag byte read next lies inside GeneralsData.
      if (id == 0) break;
      const bool marked = static_cast<std::uint8_t>(GeneralsData[static_cast<std::size_t>(index) * kGeneralRecord + 2]) == 1;
      const std::string label = GeneralsLabelMode == 2 || GeneralsLabelMode == 3
                                    ? GenNpc_Label(GeneralsLabelMode - 1, id)
                                    : GenNpc_Name(id);
      Ui_TextArgs cell;
      // Same order as GridCellAt: cell 12 is painted at offset (188, 100), and that point maps
      // back to cell 12.
      cell.x = p.x + kGridLeft + kGridColumn * (c / kGridLines);
      cell.y = p.y + kGridTop + kGridLine * (c % kGridLines);
      cell.keyed = true;
      cell.textColor = 0xFFFA;
      // The name is painted twice. This first copy lies one pixel to the lower right and remains
      // as an edge behind the second, which carries the real colour and the hover background.
      Ui_TextOut(0, cell, label);
      cell.x -= 1;
      cell.y -= 1;
      cell.textColor = marked ? 0xA800 : 0x0841;
      cell.backColor = c == hovered ? kBoardHoverColour : 0;
      Ui_TextOut(0, cell, label);
    }
  }
  // The range test protects the lookup in the six quiz texts.
  if (ListKind == kPromotionQuiz && QuizStage >= 0 && QuizStage <= 5) {
    Ui_TextArgs quiz;
    quiz.x = p.x + 50;
    quiz.y = p.y + 54;
    quiz.keyed = true;
    quiz.maxWidth = 386;
    quiz.textColor = 0x0841;
    Ui_TextOut(0, quiz, board_text::kQuizTexts[QuizStage]);
  }
  if (ListKind == kEventExchange) {
    Ui_TextArgs note;
    note.keyed = true;
    // A score of 0 is shown; the initial -1 is not.
    if (ExchangeScore >= 0) {
      note.x = p.x + 50;
      note.y = p.y + 30;
      note.textColor = 31;
      Ui_TextOut(0, note, board_text::kScore + std::to_string(ExchangeScore));
    }
    if (BagFull == 1) {
      note.x = p.x + 50;
      note.y = p.y + kHeight - 40;
      note.textColor = 0xF800;
      Ui_TextOut(0, note, board_text::kFullNote);
    }
  }
}

void Ti_ListBoardForm::Update(Twb_MenuHandler& handler) {
  // A hidden board forgets the last list's banners, so the next page it shows draws none.
  if (!Visible) {
    ShowBanners = 0;
    // A hidden board loses this flag on the next Update, so after ShowList for a tournament kind
    // the window must be made visible before then for arriving rows to be parsed.
    TournamentLive = 0;
    return;
  }
  FollowMouse(handler);
  // Saved before Draw, which needs it to find the hovered grid cell.
  MouseX = handler.MouseX;
  MouseY = handler.MouseY;
  // The grid draws its own cells; rows below the window's edge are neither drawn nor clicked.
  const bool grid = ListKind == kCityGenerals || ListKind == kCityGeneralsArrows;
  for (int r = 1; r <= kRowCount; ++r) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
    // In the normal layout row 13 ends at 309 + 20 = 329 and fits the height of 330, while row 14
    // would end at 351 and is hidden. The same test hides the quiz rows parked at the bottom edge.
    row->Visible = !grid && row->Top + row->Height <= kHeight;
  }
  LayOutPages();
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
