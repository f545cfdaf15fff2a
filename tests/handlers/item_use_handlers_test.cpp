// The server's item-use answers (code 20) from byte fixtures: confirmed and refused uses, a bag
// position that no longer matches, money, the whole bag and its limit, summons and their answers.
#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"
#include "events/general_news_form.h"
#include "gamebase/game_sets.h"
#include "handlers/msg_rcv_ctrl.h"
#include "maps/zoom_map.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::item_use_handlers_test {
namespace {

constexpr const char* kCannotUse = "\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 無法使用
constexpr const char* kUsedOk = "\xA6\xA8\xA5\x5C\xA8\xCF\xA5\xCE";  // 成功使用
constexpr const char* kMoneyGot = "\xB1o\xA8\xEC\xBB\xC8\xA8\xE2(";  // 得到銀兩(

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}
std::string Word(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }
std::string Long(std::uint32_t v) { return Word(static_cast<int>(v & 0xFFFF)) + Word(static_cast<int>(v >> 16)); }
std::string Item(int id, int b1, int b2, int b3) { return Word(id) + Bytes({b1, b2, b3}); }

class ItemUseAnswers : public ::testing::Test {
 public:
  ItemUseAnswers() {
    w.role.CharNo = 7;
    w.men.AddMan(7);
    ObjDataRecord& pill = items.Add(65189);
    pill.name = "Pill";
    pill.stackMode = 2;
    TBagSlotRec slot;
    slot.ItemId = 65189;
    slot.Lo = 3;
    slot.Count = 3;
    slot.StackMode = 2;
    w.role.Bag.push_back(slot);
    w.role.BagCount = 1;
    w.role.BagCapacity = 150;
  }
  std::string LastPrompt() const {
    if (prompt.Lines.empty()) return "";
    return prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  }
  void Send(const std::string& payload) { rcv.Dispatch(20, payload); }

  test::HeadlessUi ui;
  test::WorldScope w;
  test::ItemTable items;
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(ItemUseAnswers, ConfirmedUseTakesThePieceAndRefusalOnlyTells) {
  Send(Bytes({2}) + Item(65189, 0, 1, 0) + Bytes({1}));
  EXPECT_EQ(LastPrompt(), kCannotUse);
  EXPECT_EQ(w.role.Bag[0].Count, 3);
  Send(Bytes({1}) + Item(65189, 0, 1, 0) + Bytes({1}));
  EXPECT_EQ(LastPrompt(), std::string(kUsedOk) + "Pill");
  EXPECT_EQ(w.role.Bag[0].Count, 2);
  EXPECT_TRUE(w.link.Take().empty());
}

// An area map opens the overview for the area; the generals item lists the city's generals on it.
TEST_F(ItemUseAnswers, AreaMapsAndGeneralsReachTheOverview) {
  TZo_ZoomMap overview;
  test::ScopedGlobal<TZo_ZoomMap> overviewScope{g_ZoomMap, &overview};
  w.role.MapNo = 1252;
  Send(Bytes({26, 1, 4}));
  EXPECT_EQ(LastPrompt(), "\xAA\xAB\xAB~\xB7l\xC3""a");  // 物品損壞
  EXPECT_FALSE(overview.Visible);
  Send(Bytes({26, 1, 1}));
  EXPECT_TRUE(overview.Visible);
  EXPECT_TRUE(overview.Shown);
  EXPECT_EQ(overview.OpenedArea, 12);
  Send(Bytes({27, 2}) + Word(1) + Word(301) + Word(0) + Word(800) + Word(480));
  ASSERT_EQ(overview.Generals.size(), 1u);
  EXPECT_EQ(overview.Generals[0].X, 800);
  EXPECT_TRUE(overview.GeneralsShown);
}

TEST_F(ItemUseAnswers, PositionMatchingNoSlotAsksForTheBag) {
  Send(Bytes({0}) + Item(31001, 0, 1, 0) + Bytes({1}));
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 7).Bytes());
  Send(Bytes({1}) + Item(65189, 0, 1, 0) + Bytes({9}));  // beyond the bag: nothing
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.role.Bag[0].Count, 3);
}

TEST_F(ItemUseAnswers, MoneyTellsOnlyAChange) {
  w.role.Money = 100;
  Send(Bytes({12}) + Long(100));
  EXPECT_EQ(LastPrompt(), "");
  Send(Bytes({12}) + Long(150));
  EXPECT_EQ(LastPrompt(), std::string(kMoneyGot) + "50)");
  EXPECT_EQ(w.role.Money, 150);
}

TEST_F(ItemUseAnswers, WholeBagHoldsAtMost150Records) {
  std::string list = Bytes({9});
  for (int i = 0; i < 150; ++i) list += Item(65189, 0, 1, 0);
  EXPECT_THROW(Send(list + Item(65189, 0, 1, 0)), RangeError);
  EXPECT_EQ(w.role.Bag[0].Count, 3);
  Send(list);
  EXPECT_EQ(w.role.CountItem(65189), 150);
}

TEST_F(ItemUseAnswers, SummonsWhileDeadIsRefusedAtOnceAndReasonsAreChecked) {
  w.role.State = 16;
  Send(Bytes({22, 2, 3}) + "Ann");
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 17, 2).Byte(2).Bytes());
  EXPECT_THROW(Send(Bytes({22, 1, 21})), RangeError);
  EXPECT_THROW(Send(Bytes({36, 1, 0})), RangeError);
}

TEST_F(ItemUseAnswers, CityNewsItemOpensTheBoardAndTellsItsRefusals) {
  Send(Bytes({28, 1, 1}));
  ASSERT_NE(g_GeneralNewsForm, nullptr);
  EXPECT_TRUE(g_GeneralNewsForm->Visible);
  TK_GeneralNewsform::Close();
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Bytes({19, 23, 3})});
  Send(Bytes({28, 1, 4}));
  EXPECT_EQ(g_GeneralNewsForm, nullptr);
  EXPECT_EQ(LastPrompt(), "\xAA\xAB\xAB~\xB7l\xC3\x61");  // 物品損壞
  Send(Bytes({28, 2, 2, 2}));
  EXPECT_EQ(LastPrompt(), "\xAC" "d\xB8\xDF\xB1\xA1\xB3\xF8\xAA\xAC\xBA" "A\xA4w\xB5\xB2\xA7\xF4");  // 查詢情報狀態已結束
}

}  // namespace
}  // namespace qel::item_use_handlers_test
