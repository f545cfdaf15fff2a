/*
 * Lets the player trade owned balls and cards for a prize, or an emperor card for a chosen ball or
 * card. SetCounts stores the counts and derives Stats; ChoosePrize admits a prize by Allowed;
 * clicks and the count editor then fill Distribution, and Exchange sends it once RuleHolds agrees.
 * Rows are numbered from 1 through balls, cards and emperor card, and the count arrays are indexed
 * by row minus 1. EditingRow ties the editor and its number list to the row being changed, with 0
 * for no edit.
 */
#include "trade/lettery_form.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/errors.h"
#include "gamebase/text_tables.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "trade/lottery_texts.h"
#include "trade/trade_button.h"
#include "ui/button.h"
#include "ui/combo_box2.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "charset/cv_code.h"

namespace qel {
namespace {

namespace lot = lottery_text;

// The number list's picture: its body rows, above the bottom cap (rows 210..221).
constexpr int kListBodyRows = 210;

constexpr int kLotteryLeft = 100, kLotteryTop = 50, kLotteryWidth = 442, kLotteryHeight = 402;
constexpr int kBallRows = 12, kCardRows = 11;
constexpr int kListMost = 7;
constexpr int kExchangeType = 19, kCountsType = 18;

void LotteryText(int x, int y, std::uint16_t colour, const std::string& text, int wrap = 400) {
  Trade_SmallText(x, y, wrap, colour, text);
}

// The name of a kind by its row (1..23): the zodiac balls, then the coloured cards and the emperor card.
std::string LotteryKindName(int row) {
  if (row >= 1 && row <= Tk_LetteryForm::kBalls) return std::string(ZodiacNames[static_cast<std::size_t>(row - 1)]);
  if (row > Tk_LetteryForm::kBalls && row <= Tk_LetteryForm::kKinds)
    return std::string(BallColourNames[static_cast<std::size_t>(row - Tk_LetteryForm::kBalls - 1)]);
  return {};
}

// The longest run of kinds marked in `on`, wrapping from the last to the first.
int CyclicRun(const std::vector<bool>& on) {
  const int n = static_cast<int>(on.size());
  int best = 0;
  // Every kind is tried as the start, so a run across the end is found too: with 12 kinds and 11,
  // 12 and 1 marked, the start at 11 gives 3. The run < n test ends the count when all are marked.
  for (int start = 0; start < n; ++start) {
    int run = 0;
    while (run < n && on[static_cast<std::size_t>((start + run) % n)]) ++run;
    best = std::max(best, run);
  }
  return best;
}

}  // namespace

Tk_LetteryForm::Tk_LetteryForm() {
  Left = kLotteryLeft;
  Top = kLotteryTop;
  Width = kLotteryWidth;
  Height = kLotteryHeight;
  SetBorder(0);
  ShowHint = true;
  backPic_ = Ui_FindPicId("petForm");
  rowPic_ = Ui_FindPicId("ynsform");
  listPic_ = Ui_FindPicId("MonthDn");
  gridPic_ = Ui_FindPicId("DayDn");
  auto button = [this](int x, int y, int w, int h, const char* pic) { return Ui_NewPicButton(this, x, y, w, h, pic); };
  button(340, 80, 30, 19, "BtnArrowLeft")->OnClick = [this] { TogglePage(); };
  button(380, 80, 30, 19, "BtnArrowRight")->OnClick = [this] { TogglePage(); };
  PrizeBox = new Tk_ComboBox2(this);
  PrizeBox->PicId = Ui_FindPicId("EditField");
  PrizeBox->SetBoxSize(156, 22);
  PrizeBox->SetButtonSize(20, 20);
  PrizeBox->DropButton->SetPictureId(Ui_FindPicId("cb45"));
  PrizeBox->SetBounds(325, 106, 90, 125);
  PrizeBox->SetCaption(lot::kChoose);
  // The index given to OnSelect is used as counting from 0 and prize numbers count from 1, so both
  // tables must stay in prize order: entry 0 is prize 1.
  for (int i = 0; i < kPrizes; ++i) {
    PrizeBox->AddItem(lot::kPrizes[static_cast<std::size_t>(i)]);
    PrizeBox->AddHint(lot::kPrizeTexts[static_cast<std::size_t>(i)]);
  }
  PrizeBox->OnSelect = [this](int index) { ChoosePrize(index); };
  PrizeBox->SetVisible(true);
  PrizeBox->SetEnabled(true);
  CountEditor = new Twb_Editor(this);
  CountEditor->SetBounds(238, 32, 56, 22);
  CountEditor->PicId = Ui_FindPicId("EditField2");
  CountEditor->BackgroundOffset = 0;
  CountEditor->SetFontSize(0);
  CountEditor->SetMaxLength(4);
  CountEditor->SetInputKind(1);
  CountEditor->OnEnter = [this] { OnCountEntered(); };
  CountDrop = button(284, 33, 20, 20, "cb45");
  CountDrop->OnClick = [this] { ToggleNumberList(); };
  SwapButton = button(355, 165, 49, 22, "BtnBlank98x22");
  SwapButton->SetCaption(lot::kCardSwap);
  SwapButton->SetTextColor(2113);
  SwapButton->OnClick = [this] { ToggleEmperorGrid(); };
  OkButton = button(330, 365, 38, 22, Locale_IsSimplifiedChinese() ? "btn_yes4s" : "btn_yes4");
  OkButton->OnClick = [this] { Exchange(); };
  CloseButton = button(Width - 26, 10, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  SetVisible(false);
  HideEditor();
}

bool Tk_LetteryForm::OpenWithCounts(std::string payload) {
  OwnedForm_Retiring<Tk_LetteryForm>& holder = OwnedForm_Holder<Tk_LetteryForm>();
  if (holder.OpenWindow()) return false;
  auto made = std::make_unique<Tk_LetteryForm>();
  // The counts are read while the form still belongs to the unique_ptr: if SetCounts throws, the
  // form is freed and the holder does not receive it.
  made->SetCounts(std::move(payload));
  OwnedForm_OpenNew(holder, g_LetteryForm, std::move(made));
  return true;
}

void Tk_LetteryForm::SetCounts(std::string payload) {
  int n = 0;
  // One word is taken per row, so the loop relies on Msg_ReadWord shortening payload. A lone last
  // byte is ignored and a 24th word throws. With a short payload the remaining rows keep their
  // earlier values, 0 in a new form.
  while (payload.size() >= 2) {
    if (n >= kKinds) throw RangeError("more prize counts than kinds");
    Owned[static_cast<std::size_t>(n++)] = Msg_ReadWord(payload);
  }
  TStats s;
  std::vector<bool> ballOwned(kBalls), cardOwned(kCards);
  for (int i = 0; i < kBalls; ++i) {
    const int c = Owned[static_cast<std::size_t>(i)];
    ballOwned[static_cast<std::size_t>(i)] = c > 0;
    s.ballKinds += c > 0;
    s.balls += c;
    s.anyBall3 = s.anyBall3 || c >= 3;
  }
  // The emperor card is outside this loop, so it counts in neither the card totals nor the card
  // runs.
  for (int i = 0; i < kCards; ++i) {
    const int c = Owned[static_cast<std::size_t>(kBalls + i)];
    cardOwned[static_cast<std::size_t>(i)] = c > 0;
    s.cardKinds += c > 0;
    s.cards += c;
    s.anyCard3 = s.anyCard3 || c >= 3;
  }
  s.cardRun = CyclicRun(cardOwned);
  s.sevenFirst = std::all_of(cardOwned.begin(), cardOwned.begin() + 7, [](bool b) { return b; });
  s.emperors = Owned[kEmperorRow - 1];
  s.tenBallRun = CyclicRun(ballOwned) >= 10;
  Stats = s;
}

// Tests what the player owns, while RuleHolds tests the amounts laid out. For prize 3, own(5) > 6
// asks for seven of row 5. Prizes 1..19 look at balls, 20..23 and 28..30 at cards, and 24..27 at
// both. Any other number is refused, which also keeps ChoosePrize from indexing its tables out of
// range.
bool Tk_LetteryForm::Allowed(int prize) const {
  const TStats& s = Stats;
  auto own = [this](int row) { return static_cast<int>(Owned[static_cast<std::size_t>(row - 1)]); };
  switch (prize) {
    case 1: return s.ballKinds == kBalls;
    case 2: return s.tenBallRun;
    case 3: return s.balls > 6 && own(5) > 6;
    case 4:
    case 5: return s.balls > 5;
    case 6: return s.ballKinds > 5;
    case 7: return s.balls > 1 && own(6) > 1;
    case 8: return s.balls > 2 && own(11) >= 3;
    case 9: return s.balls > 2 && own(8) >= 3;
    case 10:
    case 11:
    case 12: return s.balls > 2;
    case 13: return s.balls > 9;
    case 14: return s.balls > 4;
    case 15: return s.balls > 2 && s.anyBall3;
    case 16: return own(10) > 3 && own(11) > 3;
    case 17: return own(12) >= 10;
    case 18: return own(2) > 8 && own(3) > 5;
    case 19: return own(4) > 6 && own(6) > 7;
    case 20: return s.emperors >= 3;
    case 21: return s.cardRun >= kCards;
    case 22: return s.sevenFirst;
    case 23: return s.cardKinds > 5 && s.cardRun >= 6;
    case 24:
    case 25:
    case 26:
    case 27: return s.cardRun >= 4 && s.balls > 1;
    case 28: return s.cardKinds > 2;
    case 29: return s.anyCard3;
    case 30: return s.cards > 2;
    default: return false;
  }
}

// Counts the distribution afresh. A number of kinds together with a total can force single pieces:
// for prize 6, at least six kinds in at most six balls means six different balls, one each. For
// prize 3, a total of seven with d(5) at 7 leaves nothing for the other ball rows.
bool Tk_LetteryForm::RuleHolds(int prize) const {
  auto d = [this](int row) { return static_cast<int>(Distribution[static_cast<std::size_t>(row - 1)]); };
  int balls = 0, ballKinds = 0, cards = 0, cardKinds = 0;
  bool ball3 = false, card3 = false;
  std::vector<bool> cardOn(kCards);
  for (int r = 1; r <= kBalls; ++r) {
    balls += d(r);
    ballKinds += d(r) > 0;
    ball3 = ball3 || d(r) >= 3;
  }
  for (int r = kBalls + 1; r <= kBalls + kCards; ++r) {
    cards += d(r);
    cardKinds += d(r) > 0;
    card3 = card3 || d(r) >= 3;
    cardOn[static_cast<std::size_t>(r - kBalls - 1)] = d(r) > 0;
  }
  // The total includes emperor cards, so a placed one can break a rule: for prize 28, three card
  // kinds already use up the total of 3. For prize 20, three emperor cards leave no room for other
  // cards.
  const int allCards = cards + d(kEmperorRow);
  const int run = CyclicRun(cardOn);
  switch (prize) {
    case 1: return ballKinds == 12 && balls == 12;
    case 2: return ballKinds >= 10 && balls <= 10;
    case 3: return balls == 7 && d(5) >= 7;
    case 4:
    case 5: return balls == 6;
    case 6: return ballKinds >= 6 && balls <= 6;
    case 7: return balls == 2 && d(6) >= 2;
    case 8: return balls == 3 && d(11) >= 3;
    case 9: return balls == 3 && d(8) >= 3;
    case 10:
    case 11:
    case 12: return balls == 3;
    case 13: return balls == 10;
    case 14: return balls == 5;
    case 15: return balls == 3 && ball3;
    case 16: return d(10) == 4 && d(11) == 4;
    case 17: return d(12) == 10;
    case 18: return d(2) == 9 && d(3) == 6;
    case 19: return d(4) == 7 && d(6) == 8;
    case 20: return d(kEmperorRow) == 3 && allCards == 3;
    case 21: return cardKinds == 10 && run >= 10 && allCards == 10;
    case 22: return cardKinds == 7 && run >= 7 && allCards == 7;
    case 23: return cardKinds == 6 && run >= 6;
    case 24:
    case 25:
    case 26:
    case 27: return run >= 4 && balls == 2 && allCards == 4;
    case 28: return cardKinds == 3 && allCards == 3;
    case 29: return card3 && allCards == 3;
    case 30: return allCards == 3;
    default: return false;
  }
}

// Leaves EditingRow as it is, so callers that end an edit set it to 0 themselves. A number typed
// but not entered is dropped.
void Tk_LetteryForm::HideEditor() {
  CountEditor->Clear();
  CountEditor->SetVisible(false);
  CountDrop->SetVisible(false);
  ListOpen = false;
  if (g_MenuHandler) g_MenuHandler->SetFocus(nullptr, false);
}

void Tk_LetteryForm::ChoosePrize(int index) {
  const int prize = index + 1;
  if (!Allowed(prize)) {
    PromptLine_Show(lot::kCannotExchange);
    PrizeBox->SetCaption(Prize > 0 ? lot::kPrizes[static_cast<std::size_t>(Prize - 1)] : lot::kChoose);
    return;
  }
  // Amounts laid out for the former prize are dropped, even when the same one is picked again.
  // With Prize at 0 there is nothing to clear, because DoLeftButtonDown opens no row before a
  // prize is chosen.
  if (Prize != 0) {
    Distribution.fill(0);
    HideEditor();
    EditingRow = 0;
  }
  Prize = prize;
  PrizeBox->SetCaption(lot::kPrizes[static_cast<std::size_t>(index)]);
  Caption = lot::kPrizeTexts[static_cast<std::size_t>(index)];
}

void Tk_LetteryForm::Exchange() {
  if (Prize == 0) return;
  if (!RuleHolds(Prize)) {
    PromptLine_Show(lot::kCannotExchange);
    return;
  }
  // All 23 rows go out, zeros included, so the position of a count tells its kind. PrizeCode
  // leaves a gap after 9: prize 10 is sent as 13 and prize 30 as 33.
  std::array<std::int64_t, kKinds> counts{};
  for (int i = 0; i < kKinds; ++i) counts[static_cast<std::size_t>(i)] = Distribution[static_cast<std::size_t>(i)];
  if (g_MsgSender) g_MsgSender->SendSystemCmd(kExchangeType, PrizeCode(Prize), {}, counts);
  Close();
}

// The entry is ignored, and the editor stays open, when the text is empty, has a non-digit or
// exceeds the owned count. A 0 is accepted and clears the row. The digit test must come before
// std::stoi, which throws on text without a number.
void Tk_LetteryForm::OnCountEntered() {
  if (EditingRow < 1 || EditingRow > kKinds) return;
  const std::string& text = CountEditor->GetText();
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return;
  const int value = std::stoi(text);
  if (value > Owned[static_cast<std::size_t>(EditingRow - 1)]) return;
  Distribution[static_cast<std::size_t>(EditingRow - 1)] = static_cast<std::uint16_t>(value);
  HideEditor();
  EditingRow = 0;
}

void Tk_LetteryForm::ToggleNumberList() { ListOpen = !ListOpen; }

void Tk_LetteryForm::TogglePage() { CardPage = !CardPage; }

void Tk_LetteryForm::ToggleEmperorGrid() {
  if (Stats.emperors <= 0) {
    PromptLine_Show(lot::kNoEmperor);
    return;
  }
  EmperorGrid = !EmperorGrid;
}

// Targets run from 1 to 22, so the emperor card's own row is not accepted. A No sends nothing but
// closes the window too.
void Tk_LetteryForm::OnEmperorAnswer(bool yes, int target) {
  if (yes && target >= 1 && target <= kBalls + kCards && g_MsgSender) g_MsgSender->SendLotteryChoice(target);
  Close();
}

void Tk_LetteryForm::Close() { OwnedForm_Close(OwnedForm_Holder<Tk_LetteryForm>(), this, g_LetteryForm); }

// The bands line up with the names in Draw, 26 pixels apart: with Top at 50, the first line takes
// y 86..111. On the card page that line is row 13.
int Tk_LetteryForm::RowAt(int x, int y) const {
  if (x < Left + 60 || x >= Left + 326) return 0;
  const int rows = CardPage ? kCardRows : kBallRows;
  for (int i = 1; i <= rows; ++i)
    if (y >= Top + 26 * i + 10 && y < Top + 26 * i + 36) return CardPage ? kBalls + i : i;
  return 0;
}

// Card rows start at the top of their page again, so twelve rows of 26 pixels are taken off: 5 -
// 312 = -307. Row 13 thus gives Top + 31, the same as row 1.
int Tk_LetteryForm::ListTop() const {
  return EditingRow <= kBalls ? Top + 26 * EditingRow + 5 : Top + 26 * EditingRow - 307;
}

int Tk_LetteryForm::ListCount() const {
  if (EditingRow < 1 || EditingRow > kKinds) return 0;
  return std::min<int>(Owned[static_cast<std::size_t>(EditingRow - 1)], kListMost);
}

// The entries start 22 pixels below ListTop. With Top at 50 and row 1 being edited that is y 103,
// so y 143 gives (143 - 103) / 20 + 1 = 3.
int Tk_LetteryForm::NumberAt(int x, int y) const {
  if (!ListOpen || x < Left + 229 || x >= Left + 280) return 0;
  const int top = ListTop() + 22;
  const int n = ListCount();
  if (y < top || y >= top + 20 * n) return 0;
  return (y - top) / 20 + 1;
}

int Tk_LetteryForm::TargetAt(int x, int y) const {
  if (!EmperorGrid || ListOpen) return 0;
  auto cell = [&](int first, int count, int top) {
    for (int k = 0; k < count; ++k) {
      const int cx = Left + 333 + 20 * (k % 5), cy = top + 20 * (k / 5);
      if (x >= cx && x < cx + 20 && y >= cy && y < cy + 20) return first + k;
    }
    return 0;
  };
  if (int t = cell(1, kBalls, Top + 195)) return t;
  return cell(kBalls + 1, kCards, Top + 265);
}

void Tk_LetteryForm::DoLeftButtonDown(int, int x, int y) {
  if (g_MenuHandler) {
    x = g_MenuHandler->MouseX;
    y = g_MenuHandler->MouseY;
  }
  const int target = TargetAt(x, y);
  if (Prize == 0 && target == 0) {
    PromptLine_Show(lot::kChooseFirst);
    return;
  }
  // Prizes 1..19 are judged on balls alone, so laying out cards for them is refused.
  if (Prize >= 1 && Prize <= 19 && CardPage) {
    PromptLine_Show(lot::kWrongPage);
    return;
  }
  // The callback goes through g_LetteryForm instead of this, so an answer does nothing when no
  // window is open. The code then runs on: a target lies to the right of the rows, so RowAt gives
  // 0 and an open edit ends.
  if (target != 0 && g_OKCancelForm) {
    const std::string name = LotteryKindName(target);
    g_OKCancelForm->Ask(target, lot::kAskSwapHead + name + (target <= kBalls ? lot::kAskSwapBall : lot::kAskSwapCard),
                        [](bool yes, int tag) {
                          if (g_LetteryForm) g_LetteryForm->OnEmperorAnswer(yes, tag);
                        });
  }
  // The number list lies over the rows, so it is tested first; otherwise a pick would open the row
  // beneath it.
  if (const int n = NumberAt(x, y); n > 0 && EditingRow > 0) {
    Distribution[static_cast<std::size_t>(EditingRow - 1)] = static_cast<std::uint16_t>(n);
    HideEditor();
    EditingRow = 0;
    return;
  }
  const int row = RowAt(x, y);
  if (row == 0) {
    HideEditor();
    EditingRow = 0;
    return;
  }
  const int editorTop = row <= kBalls ? 26 * row + 6 : 26 * row - 306;
  CountEditor->SetBounds(238, editorTop, 56, 22);
  CountDrop->SetBounds(284, editorTop + 1, 20, 20);
  CountEditor->SetVisible(true);
  CountDrop->SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(CountEditor, true);
  EditingRow = row;
  ListOpen = false;
}

void Tk_LetteryForm::Hover(int x, int y) {
  HoveredRow = RowAt(x, y);
  HoveredNumber = NumberAt(x, y);
  HoveredTarget = TargetAt(x, y);
}

void Tk_LetteryForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  LotteryText(Left + 40, Top + 15, 0x07FF, CardPage ? lot::kCardHeader : lot::kBallHeader);
  const int rows = CardPage ? kCardRows : kBallRows;
  for (int i = 0; i < rows; ++i) {
    const int row = (CardPage ? kBalls : 0) + i + 1;
    const std::size_t k = static_cast<std::size_t>(row - 1);
    Ui_DrawPic(rowPic_, Left + 25, Top + 26 * i + 30, true, 31);
    LotteryText(Left + 60, Top + 26 * i + 36, 0xF800, LotteryKindName(row));
    LotteryText(Left + 120, Top + 26 * i + 36, 0xA800, std::to_string(Owned[k]));
    if (Distribution[k] != 0) LotteryText(Left + 260, Top + 26 * i + 36, 31, std::to_string(Distribution[k]));
  }
  LotteryText(Left + 342, Top + 60, 31, CardPage ? lot::kCardPage : lot::kBallPage);
  if (!Caption.empty()) LotteryText(Left + 30, Top + Height - 55, 2113, Caption, 305);
  if (EmperorGrid && !ListOpen) {
    // The picture is narrowed by drawing columns 0..102 and setting 124..129 right beside them,
    // which leaves out 103..123.
    Ui_DrawPicRect(gridPic_, Left + 326, Top + 188, {0, 0, 103, 152}, true, 31);
    Ui_DrawPicRect(gridPic_, Left + 429, Top + 188, {124, 0, 130, 152}, true, 31);
    for (int t = 1; t <= kBalls + kCards; ++t) {
      const int k = t <= kBalls ? t - 1 : t - kBalls - 1;
      const int top = t <= kBalls ? Top + 195 : Top + 265;
      LotteryText(Left + 333 + 20 * (k % 5), top + 20 * (k / 5), t == HoveredTarget ? 0xFFE0 : 0xFFFF,
                  LotteryKindName(t));
    }
  }
}

// Hover runs before Draw so that the highlight fits the present mouse position. The number list is
// drawn after UpdateChildren so that it lies over the child controls.
void Tk_LetteryForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Hover(handler.MouseX, handler.MouseY);
  if (EditingRow == 0) {
    CountEditor->SetVisible(false);
    CountDrop->SetVisible(false);
    ListOpen = false;
  }
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
  const int n = ListCount();
  if (!ListOpen || n == 0) return;
  const int top = ListTop() + 22;
  // The picture's body (rows 0..209) stretched to the list's height, nearest row, then its cap.
  const int height = 20 * n;
  // Since y stays below height, row stays below 210 and does not reach the cap. With 7 entries,
  // height is 140 and y 139 takes picture row 208.
  for (int y = 0; y < height; ++y) {
    const int row = y * kListBodyRows / height;
    Ui_DrawPicRect(listPic_, Left + 229, top + y, {0, row, 52, row + 1}, true, 31);
  }
  Ui_DrawPicRect(listPic_, Left + 229, top + height, {0, kListBodyRows, 52, 222}, true, 31);
  for (int k = 1; k <= n; ++k)
    LotteryText(Left + 239, top + 20 * k - 15, k == HoveredNumber ? 0x07FF : 0xFFFF, std::to_string(k));
}

void Lettery_FreeAll() { OwnedForm_Holder<Tk_LetteryForm>().Free(g_LetteryForm); }

}  // namespace qel
