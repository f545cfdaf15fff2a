// The list board's two small shops: the virtual goods sale (kind 35, the goods of the prize table
// that the server sent) and the lottery wheel's exchange of accumulated spins (kind 52).
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "common/errors.h"
#include "events/event_manager.h"
#include "gamebase/item_texts.h"
#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "minigames/mary_game.h"
#include "minigames/mary_table.h"
#include "nation/list_board_form.h"
#include "trade/prize_table.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

namespace shop_text {
constexpr char kPiece[] = "\xAD\xD3";                                        // 個
constexpr char kNeed[] = "\xBB\xDD\xADn";                                    // 需要
constexpr char kPoint[] = "\xC2I";                                           // 點
constexpr char kSoldOut[] = "\xA4w\xB0\xE2\xA7\xB9";                         // 已售完
constexpr char kAskBuy[] = "\xACO\xA7_\xBDT\xA9w\xC1\xCA\xB6R:";             // 是否確定購買:
// 注意：身上欄位負重已滿，系統發物品，順序為錢莊=>驛站=>地上 [建議清出負重空間在購買]
constexpr char kGoodsFullNote[] =
    "\xAA`\xB7N\xA1G\xA8\xAD\xA4W\xC4\xE6\xA6\xEC\xADt\xAD\xAB\xA4w\xBA\xA1\xA1" "A\xA8t\xB2\xCE\xB5o\xAA\xAB\xAB~\xA1"
    "A\xB6\xB6\xA7\xC7\xAC\xB0\xBF\xFA\xB2\xF8=>\xC5\xE6\xAF\xB8=>\xA6" "a\xA4W [\xAB\xD8\xC4\xB3\xB2M\xA5X\xADt\xAD\xAB\xAA\xC5\xB6\xA1\xA6"
    "b\xC1\xCA\xB6R]";
constexpr char kSpinsShort[] = "\xA7I\xB4\xAB\xA6\xB8\xBC\xC6\xA4\xA3\xA8\xAC";  // 兌換次數不足
// 兌換時間:2009/05/25至2009/06/08止
constexpr char kLotteryPeriod[] = "\xA7I\xB4\xAB\xAE\xC9\xB6\xA1:2009/05/25\xA6\xDC" "2009/06/08\xA4\xEE";
constexpr char kSpinCount[] = "\xBC\xD6\xB3z\xC2\xE0\xB2\xD6\xBFn\xA6\xB8\xBC\xC6 : ";  // 樂透轉累積次數 :
}  // namespace shop_text

constexpr std::uint16_t kShopRowColour = 0x0015, kShopLastRowColour = 0xF800;
// One byte, two 16-bit numbers, one byte and one more 16-bit number. The offsets in OpenGoodsSale
// follow this layout.
constexpr std::size_t kGoodsRecordBytes = 8;

// `Rewards` has room for five, but only the first `Count` entries are real; the rest are zero and
// must not be passed on.
struct TLotteryRow {
  const char* Text;
  std::uint16_t Spins;
  std::array<TMaryReward, 5> Rewards;
  int Count;
};

// The lottery exchange's rows: the spins each needs and what it gives.
const std::array<TLotteryRow, Ti_ListBoardForm::kLotteryRows>& LotteryRows() {
  // Built on the first call and kept from then on. The order is part of the exchange, because the
  // row number itself goes to Mary_RequestExchange: a row moved here would ask for a different
  // reward than its text names.
  static const std::array<TLotteryRow, Ti_ListBoardForm::kLotteryRows> rows = {{
      {"50\xA6\xB8\xA7I\xB4\xAB   \xA5\xC8\xB3\xAE\xBA\xD6\xB3U 1\xA5]", 50, {{{65256, 1}}}, 1},
      {"100\xA6\xB8\xA7I\xB4\xAB  \xA5\xC8\xB3\xAE\xBA\xD6\xB3U 3\xA5]", 100, {{{65256, 3}}}, 1},
      {"250\xA6\xB8\xA7I\xB4\xAB  \xA5\xC8\xB3\xAE\xBA\xD6\xB3U 7\xA5]", 250, {{{65256, 7}}}, 1},
      {"1000\xA6\xB8\xA7I\xB4\xAB \xA5\xC8\xB3\xAE\xBA\xD6\xB3U 35\xA5]", 1000, {{{65256, 35}}}, 1},
      {"50\xA6\xB8\xA7I\xB4\xAB   \xA4T\xAE\xC4\xA5P\xA4\xA6" "1\xC1\xFB", 50, {{{65188, 1}}}, 1},
      {"100\xA6\xB8\xA7I\xB4\xAB  \xBE\xFA\xBDm\xA4\xAD\xAD\xBF\xA4\xA6" "1\xC1\xFB+\xC1\xD9\xAF\xAB\xA4\xA6" "1\xC1\xFB", 100,
       {{{65260, 1}, {65145, 1}}}, 2},
      {"250\xA6\xB8\xA7I\xB4\xAB  \xBE\xFA\xBDm\xA4\xAD\xAD\xBF\xA4\xA6" "3\xC1\xFB+\xC1\xD9\xAF\xAB\xA4\xA6" "3\xC1\xFB+\xA4T\xAE\xC4\xA5P\xA4\xA6"
       "3\xC1\xFB",
       250, {{{65260, 3}, {65145, 3}, {65188, 3}}}, 3},
      {"500\xA6\xB8\xA7I\xB4\xAB  \xBE\xFA\xBDm\xA4\xAD\xAD\xBF\xA4\xA6" "8\xC1\xFB+\xC1\xD9\xAF\xAB\xA4\xA6" "8\xC1\xFB", 500,
       {{{65260, 8}, {65145, 8}}}, 2},
      {"1000\xA6\xB8\xA7I\xB4\xAB \xBE\xFA\xBDm\xA4\xAD\xAD\xBF\xA4\xA6" "20\xC1\xFB+\xC1\xD9\xAF\xAB\xA4\xA6" "15\xC1\xFB+\xA4T\xAE\xC4\xA5P\xA4\xA6"
       "15\xC1\xFB+           \xC5Q\xA4\xFD\xA4\xA7\xA5\xDB" "2\xC1\xFB+\xA6\xD1\xA7g\xA4\xA7\xA5\xDB" "2\xC1\xFB",
       1000, {{{65260, 20}, {65145, 15}, {65188, 15}, {63018, 2}, {65019, 2}}}, 5},
  }};
  return rows;
}

void HideSoon(Ti_ListBoardForm& board) {
  if (g_MenuHandler)
    g_MenuHandler->QueueHide(&board);
  else
    board.SetVisible(false);
}

}  // namespace

std::uint16_t Ti_ListBoardForm::LotterySpinsNeeded(int row) {
  // A row outside the table gives 0, which a caller can tell from a real row since each of those
  // needs at least 50 spins.
  if (row < 1 || row > kLotteryRows) return 0;
  return LotteryRows()[static_cast<std::size_t>(row - 1)].Spins;
}

// Checks the whole message before it touches the prize table, so a message that is refused leaves
// the goods of the last one in place.
void Ti_ListBoardForm::OpenGoodsSale(const std::string& payload) {
  if (payload.empty()) throw ReadError("virtual goods without a count");
  // The byte is taken as unsigned; a plain char could make a count of 128 or more negative and
  // slip past the limit.
  const int count = static_cast<std::uint8_t>(payload[0]);
  if (count > kMaxGoods) throw RangeError("virtual goods count " + std::to_string(count));
  // Three goods need 1 + 3 * 8 = 25 bytes. A longer message is accepted and its tail ignored.
  if (payload.size() < 1 + kGoodsRecordBytes * static_cast<std::size_t>(count))
    throw ReadError("virtual goods of " + std::to_string(payload.size()) + " bytes for " + std::to_string(count));
  // Goods number byte, item 16-bit, price 16-bit, quantity byte, on-sale 16-bit.
  const auto byte = [&](std::size_t at) { return static_cast<std::int32_t>(static_cast<std::uint8_t>(payload[at])); };
  PrizeTable.Entries.clear();
  for (int n = 0; n < count; ++n) {
    const std::size_t at = 1 + kGoodsRecordBytes * static_cast<std::size_t>(n);
    // The low byte comes first: 0x10 then 0x27 is 10000. The five values land in slots 0 to 4 in
    // message order, and the rows below read item, price, quantity and on-sale from slots 1 to 4.
    PrizeTable.Entries.push_back(
        {byte(at), byte(at + 1) | byte(at + 2) << 8, byte(at + 3) | byte(at + 4) << 8, byte(at + 5), byte(at + 6) | byte(at + 7) << 8});
  }
  // No row is chosen yet; ShopRowClick sets a number from 1 up. The table is filled before
  // ShowList because the rows are written from it.
  ListBoardBuyRow = -2;
  ShowList(kVirtualGoods);
  SetTitle(kGoodsTitle);
  CheckBagFull(1);
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void Ti_ListBoardForm::ShowShopRows(int kind) {
  if (kind == kVirtualGoods) {
    // The count is capped again, since the table is shared state and the row numbers index `Rows`
    // directly.
    const int count = static_cast<int>(std::min<std::size_t>(PrizeTable.Entries.size(), kMaxGoods));
    for (int n = 1; n <= count; ++n) {
      const TPrizeEntry& e = PrizeTable.Entry(n);
      const std::string name = ObjData_GetName(static_cast<std::uint16_t>(e[1]));
      const int quantity = e[3];
      // A single piece shows just the name behind four blanks. With more, the quantity and 個
      // follow the name, and one blank leads.
      const std::string namePart =
          quantity > 1 ? " " + name + std::to_string(quantity) + shop_text::kPiece : std::string(4, ' ') + name;
      std::string text = Tok_eventManager::PadText(namePart, 14, false) +
                         Tok_eventManager::PadText(shop_text::kNeed + std::to_string(e[2]) + shop_text::kPoint, 12, true);
      // Sold-out goods keep their row with a remark added, so the row numbers still match the
      // table entries.
      if (e[4] == 0) text += Tok_eventManager::PadText(shop_text::kSoldOut, 14, true);
      Ti_StaticText* row = Rows[static_cast<std::size_t>(n)];
      row->SetCaption(text);
      // The last of the goods gets the other colour, whichever item it is.
      row->SetTextColor(n == count ? kShopLastRowColour : kShopRowColour);
      row->SetHintText(std::string(Item_FeatureText(static_cast<std::uint16_t>(e[1]), 2)));
    }
    return;
  }
  for (int r = 1; r <= kLotteryRows; ++r) Rows[static_cast<std::size_t>(r)]->SetCaption(LotteryRows()[static_cast<std::size_t>(r - 1)].Text);
}

// Returns false only when neither shop is showing. A click on a row without goods or reward counts
// as handled and leaves the board open.
bool Ti_ListBoardForm::ShopRowClick(int tag) {
  if (ListKind == kVirtualGoods) {
    if (tag < 1 || static_cast<std::size_t>(tag) > PrizeTable.Entries.size()) return true;
    // Remembers the row before the question opens, since the board is hidden while it is asked and
    // the chosen row would otherwise be lost.
    ListBoardBuyRow = tag;
    if (g_ModalMenuForm)
      g_ModalMenuForm->Open(shop_text::kAskBuy + ObjData_GetName(static_cast<std::uint16_t>(PrizeTable.Entry(tag)[1])), 26, 0,
                            kGoodsTitle);
    HideSoon(*this);
    return true;
  }
  if (ListKind != kLotteryExchange) return false;
  if (tag < 1 || tag > kLotteryRows) return true;
  const TLotteryRow& row = LotteryRows()[static_cast<std::size_t>(tag - 1)];
  // The room check says its own refusals; the board closes whatever the outcome.
  if (Mary_CheckRewardRoom(std::span<const TMaryReward>(row.Rewards.data(), static_cast<std::size_t>(row.Count)), row.Count - 1)) {
    // Having exactly the needed number is enough: 50 spins pass for a row of 50. Without a role
    // the answer is the same as for too few spins.
    if (!g_Role || g_Role->WheelSpinCount < row.Spins)
      PromptLine_Show(shop_text::kSpinsShort);
    else
      Mary_RequestExchange(static_cast<std::uint8_t>(tag));
  }
  HideSoon(*this);
  return true;
}

// Adds the texts that are not rows. The goods sale has its note only while BagFull is 1; the
// lottery exchange has its period near the bottom and the spin count near the top.
void Ti_ListBoardForm::DrawShopNotes(int left, int top) {
  Ui_TextArgs note;
  note.keyed = true;
  if (ListKind == kVirtualGoods) {
    if (BagFull != 1) return;
    note.x = left + 50;
    note.y = top + kHeight - 70;
    note.maxWidth = 350;
    note.textColor = kShopLastRowColour;
    Ui_TextOut(0, note, shop_text::kGoodsFullNote);
    return;
  }
  if (ListKind != kLotteryExchange) return;
  note.x = left + 50;
  note.y = top + kHeight - 40;
  note.maxWidth = 350;
  note.textColor = kShopLastRowColour;
  Ui_TextOut(0, note, shop_text::kLotteryPeriod);
  Ui_TextArgs count;
  count.keyed = true;
  count.x = left + 40;
  count.y = top + 50;
  count.textColor = 31;
  // Without a role the count reads 0, in line with the click, which then refuses the exchange.
  Ui_TextOut(0, count, shop_text::kSpinCount + std::to_string(g_Role ? g_Role->WheelSpinCount : 0));
}

}  // namespace qel
