// The server's item-use answers (code 20) from byte fixtures: confirmed and refused uses, a bag
// position that no longer matches, money, the whole bag and its limit, summons and their answers,
// equipment put on, appearances, result texts, the experience items' announcements and the
// automatic work's step.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "events/general_news_form.h"
#include "gamebase/auto_work_options.h"
#include "gamebase/game_sets.h"
#include "handlers/item_use_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "maps/big_map.h"
#include "maps/zoom_map.h"
#include "net/net_message.h"
#include "options/auto_work.h"
#include "options/send_jump_form.h"
#include "panels/item_form2.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "render/role.h"
#include "support/chat_log.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "ui/label.h"
#include "world/man_own.h"
#include "world/team.h"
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

// The list replaces the bag: its weight is the carried weight however often it comes.
TEST_F(ItemUseAnswers, WholeBagListsSetTheCarriedWeightAgain) {
  items.Add(31001).unitWeight = 7;
  ObjData_Table().records[0].unitWeight = 2;  // the pill
  w.role.Load = 40;
  const std::string list = Bytes({9}) + Item(31001, 0, 1, 0) + Item(65189, 0, 5, 0);
  Send(list);
  EXPECT_EQ(w.role.Load, 17);
  Send(list);
  EXPECT_EQ(w.role.Load, 17);
}

TEST_F(ItemUseAnswers, SummonsWhileDeadIsRefusedAtOnceAndReasonsAreChecked) {
  w.role.State = 16;
  Send(Bytes({22, 2, 3}) + "Ann");
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 17, 2).Byte(2).Bytes());
  EXPECT_EQ(prompt.QuestionCount(), 0);
  // The spouse's summons asks all the same, and sends the answer given.
  Send(Bytes({36, 2}));
  EXPECT_TRUE(w.link.Take().empty());
  ASSERT_EQ(prompt.QuestionCount(), 1);
  Rcv_AnswerSpouseSummon(false);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 29, 1).Byte(2).Bytes());
  EXPECT_THROW(Send(Bytes({22, 1, 21})), RangeError);
  EXPECT_THROW(Send(Bytes({36, 1, 0})), RangeError);
}

// The server's offender mark on the own character (the action list, code 8 sub-code 25) keeps
// summons away: a summons sends nothing, the spouse's is refused, and a yes given before the mark
// came is turned into a no with the reason.
TEST_F(ItemUseAnswers, AnOffenderMayNotBeSummoned) {
  const auto mark = [this](int on) { rcv.Dispatch(8, Bytes({25}) + Long(7) + Bytes({on})); };
  mark(1);
  Send(Bytes({22, 2, 3}) + "Ann");
  EXPECT_TRUE(w.link.Take().empty());
  Send(Bytes({36, 2}));
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 29, 1).Byte(2).Bytes());
  Rcv_AnswerSummon(true);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 17, 2).Byte(2).Bytes());
  EXPECT_EQ(LastPrompt(), "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xB3Q\xA5l\xB3\xEA");  // 目前狀態無法被召喚
  mark(0);
  Rcv_AnswerSpouseSummon(true);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 29, 1).Byte(1).Bytes());
}

// The own number marks the own figure; with the world map made its marker sets out on the travel.
TEST_F(ItemUseAnswers, LocatingTheOwnNumberMarksTheOwnFigureAndStartsTheTravel) {
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  const std::string own = Bytes({15}) + Long(static_cast<std::uint32_t>(w.role.CharNo));
  Send(own);
  EXPECT_EQ(mover.LocateMark, 1);
  mover.LocateMark = 0;
  TB_BigMap map;
  test::ScopedGlobal<TB_BigMap> mapScope{g_BigMap, &map};
  map.InquiryShown = true;
  Send(own);
  EXPECT_EQ(mover.LocateMark, 1);
  EXPECT_EQ(map.ViewState, TB_BigMap::kTravelling);
  EXPECT_FALSE(map.CloseShown);
  EXPECT_FALSE(map.InquiryShown);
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

// A weapon unfit for the horse goes off again at once; on foot its set is marked worn. Other
// items take the slot the answer names, and a slot outside 1..10 ends the message.
TEST_F(ItemUseAnswers, EquippedPiecesTakeTheirSlotsAndHorsesRefuseWeapons) {
  for (const auto& [id, useKind] : {std::pair<int, int>{12001, 8}, {13001, 7}}) {  // a sword and a ring
    TBagSlotRec gear;
    gear.ItemId = static_cast<std::uint16_t>(id);
    gear.Hi = 5;
    gear.Count = 1;
    gear.UseKind = static_cast<std::uint8_t>(useKind);
    w.role.Bag.push_back(gear);
  }
  w.role.BagCount = 3;
  own.RefreshEquipment();
  sets.SetWeaponSet(1, {12001, 2, 0, 5});
  Tk_ItemForm2 bag;
  test::ScopedGlobal<Tk_ItemForm2> bagScope{g_ItemForm2, &bag};
  bag.LastWeaponSet = 1;
  w.role.Riding = 1;
  Send(Bytes({3}) + Item(12001, 5, 0, 0) + Bytes({2}));
  EXPECT_EQ(w.link.TakeOne(), Bytes({19, 5}) + Item(12001, 5, 0, 0) + Bytes({8}));
  EXPECT_EQ(w.role.Bag[1].Worn, 0);
  w.role.Riding = 0;
  Send(Bytes({3}) + Item(12001, 5, 0, 0) + Bytes({2}));
  EXPECT_EQ(w.role.Bag[1].Worn, 1);
  EXPECT_EQ(w.role.Equipment[8].ItemId, 12001);
  EXPECT_EQ(sets.WeaponSet(1).Worn, 1);
  EXPECT_TRUE(w.link.Take().empty());
  // The answered switch lifts the bag window's guard against a second switch.
  EXPECT_EQ(bag.LastWeaponSet, 0);

  Send(Bytes({3}) + Item(13001, 5, 0, 0) + Bytes({3, 9}));
  EXPECT_EQ(w.role.Equipment[9].ItemId, 13001);
  EXPECT_EQ(own.Equipment[8].ItemId, 13001);
  EXPECT_EQ(own.Equipment[8].Position, 3);
  EXPECT_EQ(w.role.Bag[2].Worn, 1);
  EXPECT_EQ(own.IndexOfSlotEntry(2), -1);
  EXPECT_THROW(Send(Bytes({3}) + Item(13001, 5, 0, 0) + Bytes({3, 11})), RangeError);
}

TEST_F(ItemUseAnswers, WornEquipmentListReplacesAllTenEntries) {
  w.role.Equipment[5].ItemId = 999;
  Send(Bytes({10, 2}) + Item(14001, 1, 2, 3) + Bytes({12}) + Item(14002, 0, 0, 0) + Bytes({10}) + Item(14003, 0, 0, 0));
  EXPECT_EQ(w.role.Equipment[5].ItemId, 0);
  EXPECT_EQ(w.role.Equipment[2].ItemId, 14001);
  EXPECT_EQ(w.role.Equipment[2].Flags, 3);
  EXPECT_EQ(w.role.Equipment[10].ItemId, 14003);
}

TEST_F(ItemUseAnswers, ResultBytesChooseTheirTexts) {
  const struct {
    std::string payload;
    const char* text;
  } cases[] = {
      {Bytes({14}), "k_str0097"},
      {Bytes({25, 4}), "\xAA\xAB\xAB~\xB7l\xC3" "a"},                                             // 物品損壞
      {Bytes({34, 3, 2}), "\xA5\xE1\xAA\xAB\xAB~\xA4\xA4\xA1" "A\xB5L\xAAk\xAD\xAB\xC2\xD0\xA5\xE1\xC2Y"},  // 丟物品中，無法重覆丟擲
      {Bytes({59, 5}), "\xC2\xBE\xB7~\xA4\xA3\xB9\xEF"},                                            // 職業不對
      {Bytes({59, 1, 7}), "\xA8\xCF\xA5\xCE<\xB3N\xAAk\xB0\xAE\xA9[\xA5U>\xA6\xA8\xA5\x5C"},          // 使用<術法乾坤冊>成功
  };
  for (const auto& c : cases) {
    prompt.Lines.clear();
    std::string payload = c.payload;
    Send(payload);
    EXPECT_EQ(LastPrompt(), c.text) << static_cast<int>(c.payload[0]);
  }
  EXPECT_EQ(w.role.SpellBook, 7);
  prompt.Lines.clear();
  Send(Bytes({59, 6}));
  EXPECT_EQ(LastPrompt(), "");
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Bytes({19, 7})});
}

TEST_F(ItemUseAnswers, AppearanceReachesTheManTheOwnPortraitAndTheTeam) {
  TSe_Team team;
  test::ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  team.LeaderNo = 7;
  team.AddMember(7, 10);
  Send(Bytes({31, 2}) + Long(7) + Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
  const std::array<std::uint8_t, 8> look{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(w.role.PortraitLook, look);
  ASSERT_NE(w.men.ManById(7), nullptr);
  EXPECT_EQ(w.men.ManById(7)->FaceParts, look);
  ASSERT_GE(team.IndexOfMember(7), 0);
  EXPECT_EQ(team.Members[static_cast<std::size_t>(team.IndexOfMember(7))]->Look, look);
  EXPECT_THROW(Send(Bytes({31, 2}) + Long(0x80000000u) + Bytes({1, 2, 3, 4, 5, 6, 7, 8})), RangeError);
}

// The announcement names the place: the region's big map, a whole city, a floor of a city's tower,
// a place of a city without floors, and a place outside the 43 cities.
TEST_F(ItemUseAnswers, ExperienceItemAnnouncementNamesThePlace) {
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  struct PlacesGuard {
    TItemAnswerPlaces saved = g_ItemAnswerPlaces;
    ~PlacesGuard() { g_ItemAnswerPlaces = saved; }
  } guard;
  g_ItemAnswerPlaces = {+[](int m) { return "P" + std::to_string(m); },
                        +[](int m) { return "C" + std::to_string(m / 100); },
                        +[](int m) { return "R" + std::to_string(m); }};
  w.players.SetPlayer("ann", 2000);
  items.Add(61001).name = "Elixir";
  const std::string head = std::string("ann") + "\xA8\xCF\xA5\xCE\xA4" "F" + "Elixir" + "\xA1" "A\xA5\xD8\xAB" "e\xA6" "b\xA1q";
  const std::string doubled = "\xA1r\xAA\xBA\xAA" "B\xA4\xCD\xAD\xCC\xA5i\xC0\xF2\xB1o\xB8g\xC5\xE7\xAD\xC8\xA5[\xAD\xBF\xAA\xAC\xBA" "A\xA1I";
  const struct {
    int map;
    std::string place;
  } cases[] = {
      {12, "R12\xA4j\xA6" "a\xB9\xCF"},           // 大地圖
      {1200, "C12"},
      {1251, "C12P1251\xB2\xC4\xA4@\xBCh"},        // 第一層
      {1260, "C12P1260\xB2\xC4\xA4Q\xBCh"},        // 第十層
      {1151, "C11P1151"},
      {4851, "P4851"},
  };
  for (const auto& c : cases) {
    chat.ClearLog();
    Send(Bytes({85, 1}) + Long(2000) + Word(61001) + Word(c.map));
    const auto log = test::ChatLog(chat);
    ASSERT_EQ(log.size(), 1u) << c.map;
    // The notice line puts its own kind's heading in front.
    EXPECT_TRUE(log[0].text.ends_with(head + c.place + doubled)) << c.map << ": " << log[0].text;
  }
  chat.ClearLog();
  Send(Bytes({85, 1}) + Long(2001) + Word(61001) + Word(1200));  // nobody the directory names
  EXPECT_TRUE(test::ChatLog(chat).empty());
}

// After a new bag list the full bag is sold, else deposited, else the work ends, as the player's
// switches allow; a discarded tool with no other in the bag is replaced by buying one.
TEST_F(ItemUseAnswers, AutoWorkStepFollowsTheSwitches) {
  static std::vector<std::string> calls;
  static bool sells = false;
  struct SupplyGuard {
    TAutoWorkSupply saved = g_AutoWorkSupply;
    ~SupplyGuard() { g_AutoWorkSupply = saved; }
  } guard;
  g_AutoWorkSupply = {+[](int) { calls.push_back("sell"); return sells; },
                      +[](int) { calls.push_back("deposit"); return true; },
                      +[](int) { calls.push_back("buy"); },
                      +[](int) { calls.push_back("find"); return false; }};
  AutoWork_SetDefaults(sets);
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kPorterChoices + 59), 1);
  w.role.AutoWork = std::make_unique<TJ_AutoWork>();
  TJ_AutoWork& work = *w.role.AutoWork;
  std::uint8_t& state = w.role.WorkMode;
  const struct {
    int sell, deposit;
    bool sells;
    int state;
    std::vector<std::string> calls;
  } cases[] = {
      {2, 1, true, 3, {"sell"}},
      {2, 2, false, 4, {"sell", "deposit"}},
      {1, 2, false, 4, {"deposit"}},
      {1, 1, false, 0, {}},
  };
  for (const auto& c : cases) {
    if (&c != &cases[0]) {
      sets.SetByte(kAutoWorkSwitches + 1, static_cast<std::uint8_t>(c.sell));
      sets.SetByte(kAutoWorkSwitches + 2, static_cast<std::uint8_t>(c.deposit));
    }
    sells = c.sells;
    state = 10;
    calls.clear();
    Send(Bytes({9}) + Item(65189, 0, 1, 0));
    EXPECT_EQ(state, c.state) << c.sell << c.deposit;
    EXPECT_EQ(calls, c.calls) << c.sell << c.deposit;
  }
  // The porter cycle keeps steps of its own: renewing its porter (step 10, its hire's end having
  // cleared its running flag) a bag list neither unloads nor moves it.
  sets.SetByte(kAutoWorkSwitches + 1, 2);
  state = 0;
  work.Running = 0;
  work.Step = TJ_AutoWork::kRenewing;
  calls.clear();
  Send(Bytes({9}) + Item(65189, 0, 1, 0));
  EXPECT_EQ(work.Step, TJ_AutoWork::kRenewing);
  EXPECT_EQ(state, 0);
  EXPECT_TRUE(calls.empty());
  state = 9;
  calls.clear();
  Send(Bytes({4}) + Item(65189, 0, 1, 0) + Bytes({1}));
  EXPECT_EQ(state, 5);
  EXPECT_EQ(work.Step, TJ_AutoWork::kRenewing);
  EXPECT_EQ(calls, (std::vector<std::string>{"find", "buy"}));
  state = 0;
}

// A throw at the own character is announced unless warnings are off; the own throw marks the
// throw flag; a missed hit shows the miss over its target.
TEST_F(ItemUseAnswers, ThrowsAnnounceMarkAndMiss) {
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  w.men.AddMan(9);
  w.men.ManById(9)->Name = "Bo";
  const std::string throwAtOwn = Bytes({34, 1}) + Word(53014) + Long(9) + Long(7);
  Send(throwAtOwn);
  auto log = test::ChatLog(chat);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].text.ends_with(std::string("Bo") + "\xA6" "b\xA5\xE1\xA7" "A")) << log[0].text;  // 在丟你
  chat.ClearLog();
  w.role.CancelWarnings = 1;
  Send(throwAtOwn);
  EXPECT_TRUE(test::ChatLog(chat).empty());
  Send(Bytes({34, 1}) + Word(53014) + Long(7) + Long(9));
  EXPECT_EQ(w.role.ThrowFlag, 1);
  Send(Bytes({34, 2}) + Long(9) + Bytes({2}));
  EXPECT_EQ(w.men.ManById(9)->MissOn, 1);
  EXPECT_THROW(Send(Bytes({34, 1}) + Word(53014) + Long(0x80000000u) + Long(7)), RangeError);
}

// The own throw's mark comes down when its flight leaves the own figure's hand, so a second throw
// through the same messages flies again; a throw whose target leaves the map before that is over too.
TEST_F(ItemUseAnswers, AnOwnThrowEndsWhenItsFlightLeaves) {
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  w.men.ManById(7)->CreateMover();
  w.men.AddMan(9);
  const std::string throwAtBo = Bytes({34, 1}) + Word(53014) + Long(7) + Long(9);
  Tcs_Man& me = *w.men.ManById(7);
  for (int round = 1; round <= 2; ++round) {
    Send(throwAtBo);
    EXPECT_EQ(me.CbMode, 2) << "round " << round;  // the flight waits for the throwing frame
    EXPECT_EQ(w.role.ThrowFlag, 1) << "round " << round;
    mover.Frame = 3;  // the strike reaches its throwing frame
    w.men.UpdateAll();
    EXPECT_EQ(me.CbMode, 0) << "round " << round;
    EXPECT_EQ(w.role.ThrowFlag, 0) << "round " << round;
  }
  mover.Frame = 0;
  Send(throwAtBo);
  ASSERT_EQ(w.role.ThrowFlag, 1);
  w.men.RemoveMan(9);
  EXPECT_EQ(me.CbMode, 0);
  EXPECT_EQ(w.role.ThrowFlag, 0);
}

// Gift money reaches the love channel with the giver's name and the amount in their places.
TEST_F(ItemUseAnswers, GiftMoneyNamesTheGiverAndTheAmount) {
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  Send(Bytes({37, 3, 3}) + "Ann" + Long(500));
  const auto log = test::ChatLog(chat);
  ASSERT_EQ(log.size(), 1u);
  const std::string gift = "(Ann)\xB0" "e\xA8\xD3\xA4" "F\xAF\xAC\xBA\xD6\xAA\xBA\xA4j\xC2\xA7!! \xC2\xA7\xAA\xF7[500]\xA8\xE2";
  EXPECT_TRUE(log[0].text.ends_with(gift)) << log[0].text;
}

// Discarding a map item of the current map takes its mark off the overview; one of another map
// leaves the marks alone.
TEST_F(ItemUseAnswers, DiscardedMapItemLeavesTheOverview) {
  TZo_ZoomMap overview;
  test::ScopedGlobal<TZo_ZoomMap> overviewScope{g_ZoomMap, &overview};
  w.role.MapNo = 1251;
  for (const auto& [id, map] : {std::pair<int, int>{65010, 1251}, {65011, 1300}}) {
    TBagSlotRec chart;
    chart.ItemId = static_cast<std::uint16_t>(id);
    chart.Hi = 1;
    chart.Count = 1;
    chart.Class = 48;
    chart.Effects[0].Value = static_cast<std::int16_t>(map);
    w.role.Bag.push_back(chart);
    overview.AddQuestTarget(static_cast<std::uint16_t>(id), 10, 20);
  }
  w.role.BagCount = 3;
  own.RefreshEquipment();
  const std::size_t before = overview.QuestTargets.size();
  Send(Bytes({4}) + Item(65011, 1, 0, 0) + Bytes({3}));
  ASSERT_EQ(overview.QuestTargets.size(), before);
  Send(Bytes({4}) + Item(65010, 1, 0, 0) + Bytes({2}));
  for (const auto& t : overview.QuestTargets) EXPECT_NE(t.Item, 65010);
}

TEST_F(ItemUseAnswers, BookmarkListReachesTheBookmarkWindow) {
  SendJump_CreateForm();
  Send(Bytes({35, 1, 2, 2}) + Word(1) + Word(300) + Word(400) + Bytes({9}));
  ASSERT_NE(g_SendJumpform, nullptr);
  EXPECT_EQ(g_SendJumpform->Marks[1], 1);
  EXPECT_EQ(g_SendJumpform->Coordinates[1]->Caption, "(300,400)");
  SendJump_FreeForm();
  Send(Bytes({35, 1, 1, 1}) + Word(1) + Word(3) + Word(4));  // no window: nothing
}

}  // namespace
}  // namespace qel::item_use_handlers_test
