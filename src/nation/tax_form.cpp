/*
 * Shows a city's taxes in a scrolling window of 20 labels over a table of 21 rows, and lets them
 * be edited and sent back. Server messages fill the shared TaxValues or the window's own
 * RevenueValues, both indexed by tax number, and the mode decides which of them the rows show and
 * whether a click edits. An edit goes from EditRow through the shared input window to ApplyEdit,
 * which changes only the local table until SendTaxes packs it. Update rewrites the captions on
 * each visible pass, so a changed value needs no further notice, while hints must be set again
 * after a scroll.
 */
#include "nation/tax_form.h"

#include <algorithm>
#include <memory>
#include <random>

#include "common/errors.h"
#include "gameui/modal_menu_form.h"
#include "nation/prop_page.h"
#include "net/msg_sender.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"

namespace qel {
namespace tax_form {
namespace {

// One display row. The number is the index into TaxValues and RevenueValues and does not follow
// the row order: row 9 holds tax 21, row 11 tax 16 and row 12 tax 15. The limit is the highest
// value the edit prompt offers.
struct TTaxRow {
  const char* caption;
  int number;  // 0: a section heading
  int limit;
  const char* hint;
};

constexpr TTaxRow kTaxRows[21] = {
    {"\xAB\xB0\xA6\xC0\xBE\xF7\xAF\xE0\xB5|\xB2v", 0, 0, ""},  // 城池機能稅率
    {"\xAD\xD7\xB2z\xB5|", 1, 255, "\xAD\xD7\xB2z\xAAZ\xA8\xBE\xA4\xCE\xB9w\xAC\xF9\xAD\xD7\xB2z\xB6\xB7\xC3\xBA\xAA\xBA\xB5|"},  // 修理稅 修理武防及預約修理須繳的稅
    {"\xA9\xE7\xBD\xE6\xB5|", 2, 255, "\xA9\xE7\xBD\xE6\xAE\xC9\xB6\xB7\xC3\xBA\xAA\xBA\xB5|"},  // 拍賣稅 拍賣時須繳的稅
    {"\xA5\xF0\xAE\xA7\xB5|", 3, 255, "\xAB\xC8\xA9\xD0\xA5\xF0\xAE\xA7\xAE\xC9\xB6\xB7\xC3\xBA\xAA\xBA\xB5|"},  // 休息稅 客房休息時須繳的稅
    {"\xC0x\xA6s\xB5|", 4, 10, "\xA6s\xA8" "C\xB6\xB5\xAA\xAB\xAB~\xB6\xB7\xC3\xBA\xAA\xBA\xB5|"},  // 儲存稅 存每項物品須繳的稅
    {"\xB1H\xAA\xAB\xB5|", 5, 255, "\xB1H\xB9" "B\xA8" "C\xB6\xB5\xAA\xAB\xAB~\xB6\xB7\xC3\xBA\xAA\xBA\xB5|"},  // 寄物稅 寄運每項物品須繳的稅
    {"\xB1\xB4\xBA\xCA\xB5|", 6, 255, "\xA8" "C\xA6\xB8\xB1\xB4\xBA\xCA\xB6\xB7\xC3\xBA\xAA\xBA\xB5|"},  // 探監稅 每次探監須繳的稅
    {"\xA9w\xA9~\xB5|", 7, 10000, "\xA9w\xA9~\xA6\xB9\xAB\xB0\xA6\xC0\xB6\xB7\xC3\xBA\xAA\xBA\xB5|"},  // 定居稅 定居此城池須繳的稅
    {"\xC0\xE7\xA6" "a\xB5|", 8, 50000, "\xB1N\xC0\xE7\xA6" "a\xBE" "E\xB2\xBE\xA6\xDC\xA5\xBB\xAB\xB0\xB6\xB7\xC3\xBA\xAA\xBA\xB5|"},  // 營地稅 將營地遷移至本城須繳的稅
    {"\xB8\xCB\xB3\xC6\xABO\xBEi\xB5|", 21, 255, "\xA5\xD1NPC\xAD\xD7\xB2z\xAAZ\xA8\xBE\xB8\xCB\xB3\xC6\xB6\xB7\xC3\xBA\xAA\xBA\xB5|"},  // 裝備保養稅 由NPC修理武防裝備須繳的稅
    {"\xAB\xB0\xA6\xC0\xA5\xE6\xA9\xF6\xB5|\xB2v", 0, 0, ""},  // 城池交易稅率
    {"\xA4@\xAF\xEB\xB5|\xB2v", 16, 20, "\xA4@\xAF\xEB\xC3\xF6\xABY\xB6\xD5\xA4O\xA4\xCE\xAB" "D\xA9w\xA9~\xAA\xCC\xAA\xBA\xB5|\xB2v"},  // 一般稅率 一般關係勢力及非定居者的稅率
    {"\xB6\xD5\xA4O\xB5|\xB2v", 15, 20, "\xA9\xD2\xC4\xDD\xB6\xD5\xA4O\xB5|\xB2v\xA4\xCE\xA9w\xA9~\xA9~\xA5\xC1\xAA\xBA\xB5|\xB2v"},  // 勢力稅率 所屬勢力稅率及定居居民的稅率
    {"\xAB\xB0\xA6\xC0\xB8\xA1\xA6" "a\xB5|\xB2v", 0, 0, ""},  // 城池腹地稅率
    {"\xA4u\xA7@\xB0\xCF", 10, 255, ""},  // 工作區
    {"\xC2\xB3\xAF\xB0\xA7{", 11, 255, ""},  // 糧秣坊
    {"\xBE\xDD\xA5x", 12, 255, ""},  // 擂台
    {"\xA4\xF1\xAAZ\xB3\xF5", 13, 255, ""},  // 比武場
    {"\xA7L\xA4u\xA9\xD0", 14, 255, ""},  // 兵工房
    {"\xB8\xD5\xBDm\xB3\xF5", 19, 255, ""},  // 試練場
    {"\xAD\xD7\xC3\xC0\xB3\xF5", 20, 255, ""},  // 修藝場
};
constexpr const char* kTaxTitle = "\xAB\xB0\xA6\xC0\xB5|\xAAk";  // 城池稅法
constexpr const char* kRevenueTitle = "\xB5|\xB2v\xC0\xE7\xA6\xAC";  // 稅率營收
constexpr const char* kSection = "------";  // ------
constexpr const char* kColon = "\xA1G";  // ：
constexpr const char* kOriginal = "\xAD\xEC";  // 原
constexpr const char* kRateSuffix = "\xB5|\xB2v\xA1G";  // 稅率：
constexpr const char* kEditTitle = "\xAD\xD7\xA7\xEF\xB5|\xB2v";  // 修改稅率
constexpr const char* kTaxNotNumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";  // 請輸入數字。
constexpr const char* kTaxOutOfRange = "\xBC\xC6\xA6r\xB6W\xA5X\xBD" "d\xB3\xF2";  // 數字超出範圍
constexpr const char* kTaxSet = "\xB5|\xB2v\xADq\xA9w\xA7\xB9\xA6\xA8";  // 稅率訂定完成
constexpr const char* kRevisedThisMonth = "\xA5\xBB\xA4\xEB\xA4w\xAD\xD7\xADq\xB9L";  // 本月已修訂過
// the reference notice, its head
constexpr const char* kReferenceHead = "\xAB\xB0\xA6\xC0\xB5|\xAAk\xB9" "C\xC0\xB8\xA4@\xAD\xD3\xA4\xEB\xA5u\xAF\xE0\xBD\xD5\xBE\xE3\xA4@\xA6\xB8\xA1" "A\x0D  \xB5|\xAAk\xB0\xD1\xA6\xD2\xAD\xC8\xA1G125+(\xAB\xB0\xA6\xC0\xB0\xD3\xB7~\xAD\xC8/500)\x0D+(\xAB\xB0\xA6\xC0\xB6}\xBE\xC1\xAD\xC8/500)+(\xAB\xB0\xA6\xC0\xAF" "b\xAA\xAA\xAD\xC8/500)\x0D+(\xAB\xB0\xA6\xC0\xC4q\xB2\xA3\xAD\xC8/500)+(\xAB\xB0\xA6\xC0\xA8\xBE\xBFm\xAD\xC8/500)\x0D+(\xAB\xB0\xA6\xC0\xC5\xB1\xB3y\xAD\xC8/500)\xA1" "A=\xB0\xD1\xA6\xD2\xAD\xC8: ";
// the reference notice, its tail
constexpr const char* kReferenceTail = " \x0D\xADY\xACO\xAB\xB0\xA6\xC0\xB5|\xB2v\xB6W\xB9L\xB5|\xAAk\xB0\xD1\xA6\xD2\xAD\xC8\xA1" "A\x0D\xABh\xB1N\xBE\xC9\xADP\xAB\xB0\xA6\xC0\xA9~\xA5\xC1\xA5\xC1\xA4\xDF\xA4U\xAD\xB0\xA1" "A\x0D\xC4Y\xAD\xAB\xAA\xBA\xB8\xDC\xAB\xB0\xA6\xC0\xA4\xBA\xAA\xBA\xB0\xD3\xA4H\xB1N\xB7|\xC2\xF7\xB6}\xA1" "C";

constexpr std::uint16_t kTaxTextColour = 0xFFFA, kTaxHoverColour = 0xFC00, kShadeColour = 0x0841;
constexpr int kWeaponWorks = 14;  // 兵工房, stored as typed
// One number byte and four value bytes.
constexpr int kTaxRecord = 5;

std::unique_ptr<Ti_TaxForm> g_tax_form_owned;

// Tests the row's place in kTaxRows, not its tax number, so a row inserted above these two must
// move both constants.
bool IsPercent(int row) { return row == 11 || row == 12; }

// Reads four bytes, lowest first: 2C 01 00 00 gives 300. The index is not checked here, so the
// caller must make sure that four bytes remain.
std::int32_t ReadLong(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(v);
}

// Counts bytes, not characters. A three-character caption with its colon takes 8 bytes and gets
// one space at width 9; a longer text is returned unchanged, never cut.
std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace
}  // namespace tax_form

Ti_TaxForm::Ti_TaxForm() {
  using namespace tax_form;
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 400 - kWidth / 2;
  Top = 300 - kHeight / 2;
  for (int i = 0; i < kRowsShown; ++i) {
    auto* l = new Ti_StaticText(this);
    l->SetBounds(34, 52 + 16 * i, 160, 16);
    l->SetTextColor(kTaxTextColour);
    l->ShadowStyle = 2;
    l->HoverBackColor = static_cast<std::int16_t>(kTaxHoverColour);
    // The label's place on the window, not its table row; EditRow adds TaxFirstRow to it.
    l->ClickTag = i;
    l->SetVisible(true);
    RowLabels[static_cast<std::size_t>(i)] = l;
  }
  CloseButton = Trade_MakeButton(this, 2, kWidth / 2 - 28, 390, 56, 30, "btn_no2", 0);
  OkButton = Trade_MakeButton(this, 2, kWidth / 2 - 66, 390, 56, 30, "btn_yes2", 0);
  OkButton->OnPress = [this](int) { SendTaxes(); };
  UpArrow = Trade_MakeButton(this, 1, 205, 53, 10, 10, "cb54", 1);
  UpArrow->OnPress = [this](int tag) { ScrollBy(tag); };
  DownArrow = Trade_MakeButton(this, 1, 205, 368, 10, 10, "cb44", 2);
  DownArrow->OnPress = [this](int tag) { ScrollBy(tag); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("mnu1000"));
  Thumb->SetBounds(206, kThumbTop, 9, 10);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { RowFromThumb(); };
  backPic_ = Ui_FindPicId("Bk2");
  // Has to follow the creation of the labels and buttons, since SetMode goes through the labels
  // and moves CloseButton.
  SetMode(1);
  SetHints();
  SetVisible(false);
}

// Drops the click handlers first, so that leaving mode 2 also ends editing. Mode 2 sets the two
// buttons side by side at 58 and 134; otherwise the close button is centred at 96. Whether
// OkButton shows is settled in Update.
void Ti_TaxForm::SetMode(int mode) {
  TaxMode = mode;
  for (Ti_StaticText* l : RowLabels) l->OnClick = nullptr;
  if (mode == 2) {
    CloseButton->Left = Width / 2 + 10;
    OkButton->Left = Width / 2 - 66;
    for (Ti_StaticText* l : RowLabels) l->OnClick = [this](int tag) { EditRow(tag); };
  } else {
    CloseButton->Left = Width / 2 - 28;
  }
}

// Each value is divided on its own and its remainder dropped: six values of 499 add nothing and
// leave 125, six of 1000 give 137.
int Ti_TaxForm::ReferenceValue() {
  int value = 125;
  for (std::int32_t v : CityDevelopment) value += v / 500;
  return value;
}

void Ti_TaxForm::ShowWindow() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  else SetVisible(true);
}

void Ti_TaxForm::LoadTaxes(std::string_view payload) {
  using namespace tax_form;
  if (payload.empty()) {
    // Static, so it is seeded once; each empty payload then draws fresh values from 0 to 19.
    static std::minstd_rand random{std::random_device{}()};
    for (std::size_t n = 1; n < TaxValues.size(); ++n) TaxValues[n] = static_cast<std::int32_t>(random() % 20);
  } else {
    // Taxes the message does not name must read 0 rather than keep the value of an earlier
    // message.
    TaxValues.fill(0);
    // A record with a number outside 1..31 or a negative value ends the message; those before it stay.
    for (std::size_t at = 0; at + kTaxRecord <= payload.size(); at += kTaxRecord) {
      const int number = static_cast<std::uint8_t>(payload[at]);
      const std::int32_t value = ReadLong(payload, at + 1);
      // Throwing here also skips ShowWindow and the reference notice below.
      if (number < 1 || number > 31) throw RangeError("tax number " + std::to_string(number));
      if (value < 0) throw RangeError("a negative tax value");
      TaxValues[static_cast<std::size_t>(number)] = value;
    }
  }
  ShowWindow();
  if (g_ShortMsgForm)
    g_ShortMsgForm->ShowMessage(kReferenceHead + std::to_string(ReferenceValue()) + kReferenceTail, 0, true);
}

// Ignores a bad number or a negative value silently, where LoadTaxes throws. Index 0 is never
// written, as 0 marks a section heading in the row table.
void Ti_TaxForm::SetTaxValue(int number, std::int32_t value) {
  if (number >= 1 && number <= 31 && value >= 0) TaxValues[static_cast<std::size_t>(number)] = value;
}

// Values carry no tax number; their position gives it. Nine bytes are the leading byte and the
// revenue of taxes 1 and 2, and the others stay 0. The mode is not changed here, so the rows show
// these figures only once SetMode(3) has been called.
void Ti_TaxForm::LoadRevenue(std::string_view payload) {
  using namespace tax_form;
  // The revenue goes to its own table: the taxes stay what the city's fees charge.
  RevenueValues.fill(0);
  if (!payload.empty()) payload.remove_prefix(1);
  for (std::size_t at = 0, n = 1; at + 4 <= payload.size() && n < RevenueValues.size(); at += 4, ++n)
    RevenueValues[n] = ReadLong(payload, at);
  ShowWindow();
}

// A row outside the table gives an empty text, and a heading gets dashes in place of a value.
std::string Ti_TaxForm::RowText(int row) const {
  using namespace tax_form;
  if (row < 0 || row >= kRows) return {};
  const TTaxRow& r = kTaxRows[row];
  if (r.number == 0) return std::string(r.caption) + kSection;
  const auto& values = TaxMode == 3 ? RevenueValues : TaxValues;
  std::string text = PadTo(std::string(r.caption) + kColon, 9) + std::to_string(values[static_cast<std::size_t>(r.number)]);
  // In mode 3 the two rate rows hold revenue, which is an amount and not a percentage.
  if (IsPercent(row) && TaxMode != 3) text += "%";
  return text;
}

// Turns a clicked label into a table row and opens the input window for it. With TaxFirstRow 1,
// label 3 is row 4: tax 4, with a limit of 10.
void Ti_TaxForm::EditRow(int tag) {
  using namespace tax_form;
  if (TaxMode != 2) return;
  const int row = tag + TaxFirstRow;
  if (row < 0 || row >= kRows || kTaxRows[row].number == 0) return;
  const TTaxRow& r = kTaxRows[row];
  // Kept in members because the answer comes later through ApplyEdit, when the list may have been
  // scrolled.
  TaxEditNumber = r.number;
  EditedRow = row;
  std::string text = std::string(kOriginal) + r.caption + (IsPercent(row) ? kColon : kRateSuffix);
  text = PadTo(text, 16) + std::to_string(TaxValues[static_cast<std::size_t>(r.number)]);
  if (IsPercent(row)) text += "%";
  text += "(0~" + std::to_string(r.limit) + ")";
  if (!g_ModalMenuForm) return;
  g_ModalMenuForm->Open(text, 5, 0, kEditTitle);
  g_ModalMenuForm->BindOk([this](int) { ApplyEdit(); });
}

void Ti_TaxForm::ApplyEdit() {
  using namespace tax_form;
  if (!g_ModalMenuForm) return;
  // The input window is shared, so its default handler is put back before anything can return;
  // otherwise the next user's OK would run this edit.
  g_ModalMenuForm->BindOk([](int tag) { g_ModalMenuForm->DefaultOk(tag); });
  const std::string typed = g_ModalMenuForm->GetInputText();
  g_ModalMenuForm->SetInputText("");
  std::string digits = typed;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  // Nine digits at most keep the value within 32 bits, as 999999999 is below 2147483647.
  bool number = !digits.empty() && digits.size() <= 9;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') number = false;
    else value = value * 10 + (c - '0');
  }
  if (!number) return PromptLine_Show(kTaxNotNumber);
  // "-0" passes as 0, while "-5" is reported as out of range and not as a wrong number.
  if (negative && value != 0) return PromptLine_Show(kTaxOutOfRange);
  if (EditedRow < 0 || EditedRow >= kRows || TaxEditNumber < 1 || TaxEditNumber > 31) return;
  const int limit = kTaxRows[EditedRow].limit;
  // Too high a value is cut without a message: 300 becomes 255 for a row with that limit, while
  // tax 14 keeps 300.
  if (TaxEditNumber != kWeaponWorks) value = std::min<std::int64_t>(value, limit);
  TaxValues[static_cast<std::size_t>(TaxEditNumber)] = static_cast<std::int32_t>(value);
}

// Packs taxes 1 to 21 in the layout LoadTaxes reads, 21 records of 5 bytes or 105 in all. Numbers
// 9, 17 and 18 have no row but are sent with whatever value they hold.
void Ti_TaxForm::SendTaxes() {
  if (TaxMode != 2 || !g_MsgSender) return;
  std::string block;
  for (int n = 1; n <= 21; ++n) {
    const auto v = static_cast<std::uint32_t>(TaxValues[static_cast<std::size_t>(n)]);
    block += static_cast<char>(n);
    for (int i = 0; i < 4; ++i) block += static_cast<char>(v >> (8 * i) & 0xFF);
  }
  g_MsgSender->SendTaxCmd(1, 0, block);
}

// Hints belong to the labels, not the rows, so this must run whenever TaxFirstRow changes.
void Ti_TaxForm::SetHints() {
  using namespace tax_form;
  for (int i = 0; i < kRowsShown; ++i) {
    const int row = i + TaxFirstRow;
    RowLabels[static_cast<std::size_t>(i)]->SetHintText(row < kRows ? kTaxRows[row].hint : "");
  }
}

// Tag 1 goes up and 2 goes down. With 21 rows and 20 shown, the first row can only be 0 or 1.
void Ti_TaxForm::ScrollBy(int tag) {
  if (tag == 1 && TaxFirstRow > 0) --TaxFirstRow;
  if (tag == 2) TaxFirstRow = std::min(TaxFirstRow + 1, kRows - kRowsShown);
  SetHints();
  // Works without dividing because just one row is hidden: row 0 gives 64 and row 1 gives 358.
  // More hidden rows would need the distance shared among them.
  Thumb->MoveTo(kThumbTop + (kThumbBottom - kThumbTop) * TaxFirstRow);
}

void Ti_TaxForm::RowFromThumb() {
  // The whole-number division gives row 1 only with the thumb at the very bottom: 357 still gives
  // 0, and 358 gives 1.
  TaxFirstRow = std::clamp((Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop), 0, kRows - kRowsShown);
  SetHints();
}

void Ti_TaxForm::Draw() {
  using namespace tax_form;
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  // Repeats one narrow strip of the picture 60 times, 3 pixels apart, to lay a plain band 180
  // pixels wide under the title.
  for (int i = 0; i < 60; ++i) Ui_DrawPicRect(backPic_, Left + 37 + 3 * i, Top + 29, Twb_Rect{37, 29, 40, 50}, true, 31);
  const char* title = TaxMode == 3 ? kRevenueTitle : kTaxTitle;
  // The title is written twice, one pixel apart; the second colour lies on top where they overlap,
  // so the order matters.
  Trade_SmallText(Left + 92, Top + 32, 120, kTaxTextColour, title);
  Trade_SmallText(Left + 93, Top + 31, 120, kShadeColour, title);
}

void Ti_TaxForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // While hidden, the list goes back to its top for the next opening. The test keeps this from
    // being repeated on each pass.
    if (TaxFirstRow != 0 || Thumb->Top != kThumbTop) {
      Thumb->MoveTo(kThumbTop);
      TaxFirstRow = 0;
      SetHints();
    }
    return;
  }
  if (Dragging) FollowMouse(handler);
  // The window may be dragged off to the left until 10 pixels remain (Left -238), but not past the
  // right, top or bottom edge of the 800 by 600 screen.
  Left = std::clamp(Left, 10 - Width, 800 - Width);
  Top = std::clamp(Top, 0, 600 - Height);
  Draw();
  for (int i = 0; i < kRowsShown; ++i) RowLabels[static_cast<std::size_t>(i)]->SetCaption(RowText(i + TaxFirstRow));
  OkButton->SetVisible(TaxMode == 2);
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void TaxForm_Create() {
  OwnedForm_CreateManaged(tax_form::g_tax_form_owned, g_TaxForm);
}

void TaxForm_Free() { OwnedForm_FreeManaged(tax_form::g_tax_form_owned, g_TaxForm); }

}  // namespace qel
