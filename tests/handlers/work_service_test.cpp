// The work answers (code 9) and the item services (codes 21, 27, 29, 31, 32) from byte fixtures:
// yields and their texts, tool wear, rests, the workshop's notices, repair fees and records,
// fusion refusals, theft and quest rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "gamebase/text_tables.h"
#include "gamebase/work_materials.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/work_handlers.h"
#include "handlers/work_texts.h"
#include "items/item_use_gates.h"
#include "items/workshop.h"
#include "nation/function_form.h"
#include "nation/militia_camp_form.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "pets/special_ride.h"
#include "shell/timed_states.h"
#include "support/fake_clock.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_own.h"
#include "world/own_work.h"
#include "world/world_fixture.h"

namespace qel::work_service_test {
namespace {

constexpr const char* kGot = "\xB1o\xA8\xEC";  // 得到
constexpr const char* kRareTreasure =  // 你發現了一個稀有的寶物
    "\xA7" "A\xB5o\xB2{\xA4" "F\xA4@\xAD\xD3\xB5}\xA6\xB3\xAA\xBA\xC4_\xAA\xAB";
constexpr const char* kRestingNoWalk = "\xA5\xF0\xAE\xA7\xA4\xA4\xA1" "A\xB5L\xAAk\xA6\xE6\xA8\xAB";  // 休息中，無法行走
constexpr const char* kCityNotice1Start = "\xAB\xB0\xA4\xBD\xA7i,";  // 城公告,
constexpr const char* kRepairFee =  // 扣除本城池修理手續費
    "\xA6\xA9\xB0\xA3\xA5\xBB\xAB\xB0\xA6\xC0\xAD\xD7\xB2z\xA4\xE2\xC4\xF2\xB6O";
constexpr const char* kTaels = " \xA8\xE2";  // " 兩"
constexpr const char* kRobbed1 = "\xA7" "A\xB3Q<";  // 你被<
constexpr const char* kRobbed2 = ">\xB0\xBD\xA8\xAB\xAA\xF7\xBF\xFA\xAA\xF7\xBF\xFA[";  // >偷走金錢金錢[
constexpr const char* kFame = "\xA6W\xC1n+";  // 名聲+
constexpr const char* kCannotRefine = "\xA6\xB9\xAA\xAB\xAB~\xB5L\xAAk\xBA\xEB\xB7\xD2";  // 此物品無法精煉
constexpr const char* kWrongJob = "\xC2\xBE\xB7~\xA4\xA3\xB2\xC5";  // 職業不符

constexpr std::uint16_t kWheat = 25064;  // the first farming material
constexpr std::uint16_t kRare = 52040;
constexpr std::uint16_t kTool = 26001;

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}
std::string Word(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }
std::string Long(std::uint32_t v) { return Word(static_cast<int>(v & 0xFFFF)) + Word(static_cast<int>(v >> 16)); }

// Notices are recorded instead of shown.
struct RecordedNotices : TShortMsgForm {
  void ShowMessage(const std::string& text, int durationMs, bool indent) override { Texts.push_back(text); }
  std::vector<std::string> Texts;
};

class WorkAnswers : public ::testing::Test {
 public:
  WorkAnswers() {
    w.role.CharNo = 2000;
    w.role.BagCapacity = 20;
    w.men.AddMan(2000);
    w.men.GetOwnMan()->WorkKind = 1;  // farming
    w.men.GetMan(w.men.AddMan(3000))->Name = "Thief";
    items.Add(0);
    items.Add(kWheat).name = "Wheat";
    items.Add(kRare).name = "Pearl";
    items.Add(31001).name = "Odd";
    ObjDataRecord& tool = items.Add(kTool, 1);
    tool.stackMode = 0;
    tool.durability = 50;
    g_Workshop = {};
  }
  ~WorkAnswers() override {
    g_Workshop = {};
    g_OwnWork = {};
    g_WorkCityName = nullptr;
  }
  std::string LastPrompt(int kind = -1) const {
    if (prompt.Lines.empty()) return "";
    const TPromptLine& line = prompt.Lines.back();
    if (kind >= 0 && line.Kind != kind) return "kind " + std::to_string(line.Kind);
    return line.Text.substr(0, line.Length);
  }
  // Every prompt line, in order.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> all;
    for (const TPromptLine& l : prompt.Lines) all.push_back(l.Text.substr(0, l.Length));
    return all;
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  test::ItemTable items;
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  RecordedNotices notices;
  test::ScopedGlobal<TShortMsgForm> noticesScope{g_ShortMsgForm, &notices};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(WorkAnswers, YieldsAddSinglePiecesAndNameWhatWasFound) {
  rcv.Dispatch(9, Bytes({1}) + Word(kWheat) + Bytes({3}));
  EXPECT_EQ(w.role.CountItem(kWheat), 3);
  EXPECT_EQ(LastPrompt(0), std::string(kGot) + "Wheat3");
  rcv.Dispatch(9, Bytes({1}) + Word(31001));  // not a farming material
  EXPECT_EQ(LastPrompt(1), kRareTreasure);
  w.men.GetOwnMan()->WorkKind = 4;  // a rare find counts whatever the work
  rcv.Dispatch(9, Bytes({1}) + Word(kRare));
  const std::string line = LastPrompt(0);
  EXPECT_EQ(line.substr(line.size() - 5), "Pearl");
  EXPECT_NE(line.rfind(kGot, 0), 0u);  // one of the rare-find openings, not the plain one
  EXPECT_THROW(rcv.Dispatch(9, ""), RangeError);
}

// The stop reasons 1..3 and the practice stops 1, 3 and 4 show the shared work-message table's
// entries: overweight, tool broken, resources used up; no material, no room.
TEST_F(WorkAnswers, StopReasonsShowTheirWorkMessages) {
  const struct {
    std::uint8_t sub, reason;
    const char* text;
  } cases[] = {
      {6, 1, "\xA8\xAD\xA4W\xADt\xAD\xAB\xB9L\xAD\xAB"},  // 身上負重過重
      {6, 2, "\xA4u\xA8\xE3\xB7l\xC3" "a"},  // 工具損壞
      {6, 3, "\xB8\xEA\xB7\xBD\xAF\xD3\xBA\xC9"},  // 資源耗盡
      {9, 1, "\xAD\xEC\xAE\xC6\xA4\xA3\xA8\xAC"},  // 原料不足
      {9, 3, "\xA4u\xA8\xE3\xB7l\xC3" "a"},  // 工具損壞
      {9, 4, "\xADt\xAD\xAB\xA9\xCE\xA8\xAD\xA4W\xAA\xC5\xB6\xA1\xA4\xA3\xB0\xF7"},  // 負重或身上空間不夠
  };
  for (const auto& c : cases) {
    rcv.Dispatch(9, Bytes({c.sub, c.reason}));
    EXPECT_EQ(LastPrompt(), c.text) << int(c.sub) << "/" << int(c.reason);
  }
  const std::size_t shown = Prompts().size();
  rcv.Dispatch(9, Bytes({6, 4}));  // no such reason
  EXPECT_EQ(Prompts().size(), shown);
}

TEST_F(WorkAnswers, ToolWearThatSkipsAStepAsksForTheBag) {
  w.role.AddItems(kTool, 11, 50, 0, 1);
  w.role.WorkToolSlot = 0;
  w.link.Take();
  rcv.Dispatch(9, Bytes({5, 10}));
  EXPECT_EQ(w.role.Bag[0].Hi, 10);
  EXPECT_TRUE(w.link.Take().empty());
  rcv.Dispatch(9, Bytes({5, 8}));
  EXPECT_EQ(w.role.Bag[0].Hi, 10);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 7).Bytes());
  EXPECT_THROW(rcv.Dispatch(9, Bytes({5})), RangeError);
}

// The function window's paid rest (its seventh leisure page) asks for a hut rest where one can
// rest (the inns' and the camps' and barracks' rooms) and forgets it elsewhere. Asked for, the
// rest's answer names its fee, the tonics are refused while it runs and its end says so; not asked
// for, it is the porter's rest of the automatic work.
TEST_F(WorkAnswers, APaidHutRestShowsItsFeeRefusesItemsAndEnds) {
  const std::string fee = std::string(work_rcv::texts::kHutFee) + "100" + work_rcv::texts::kTaels;
  const std::string restDone = "\xA5\xF0\xAE\xA7\xA7\xB9\xB2\xA6";  // 休息完畢
  const std::string cabinRest = "\xA4p\xAB\xCE\xA5\xF0\xAE\xA7\xA4\xA4...\r\xB5L\xAAk\xA8\xCF\xA5\xCE\xAA\xAB\xAB~";
  items.Add(65008).name = "Tonic";
  Ti_FunctionForm menu;
  Ti_MilitiaCampForm camp;  // its frame step runs outside the camps too
  w.link.Take();
  struct Case {
    TMapNumber map;
    bool sent;
  };
  for (Case c : {Case{4523, false}, {1222, true}, {4423, true}, {1235, true}, {1269, true}, {1238, false},
                 {1215, false}, {4536, false}}) {
    SCOPED_TRACE(c.map);
    w.role.MapNo = c.map;
    w.role.Money = 1000;
    menu.RunCommand(6, 3, 7);
    EXPECT_EQ(w.link.Take(), c.sent ? std::vector<std::string>{Bytes({8, 9})} : std::vector<std::string>{});
    camp.Update(ui.handler);  // a frame before the answer: the rest asked for is kept
    // Another work command is never held back by the rest.
    g_MsgSender->SendWorkCommand(7, 0);
    EXPECT_EQ(w.link.TakeOne(), Bytes({8, 7}));
    // The answer: a fee for the rest asked for; the porter's rest of the automatic work otherwise.
    notices.Texts.clear();
    rcv.Dispatch(9, Bytes({17, 1}) + Long(900));
    EXPECT_EQ(w.role.Money, 900);
    ASSERT_EQ(notices.Texts.size(), 1u);
    EXPECT_EQ(notices.Texts[0] == fee, c.sent);
    // The tonics are refused while the rest runs.
    EXPECT_EQ(ItemUse_MapAndCabinTests(ItemUse_OwnState(65008, 0)).text == cabinRest, c.sent);
    rcv.Dispatch(9, Bytes({18}));
    EXPECT_EQ(notices.Texts.back() == restDone, c.sent);
    EXPECT_EQ(g_OwnWork.HutRest, 0);
    EXPECT_FALSE(ItemUse_MapAndCabinTests(ItemUse_OwnState(65008, 0)));
  }
  // With less than a hundred taels the window asks for nothing.
  w.role.Money = 99;
  menu.RunCommand(6, 3, 7);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(WorkAnswers, WorkshopRestAndClosingNotices) {
  w.role.MapNo = 170;  // city 1, the workshop
  w.role.Money = 300;
  g_Workshop.Admitted = 1;
  rcv.Dispatch(9, Bytes({17, 1}) + Long(300));
  ASSERT_EQ(notices.Texts.size(), 1u);
  EXPECT_EQ(notices.Texts.back(), kRestingNoWalk);
  EXPECT_EQ(w.role.WorkMode, 2);
  rcv.Dispatch(9, Bytes({17, 1}) + Long(200));  // already resting: nothing
  EXPECT_EQ(notices.Texts.size(), 1u);
  EXPECT_THROW(rcv.Dispatch(9, Bytes({17, 1}) + Long(0x80000000u)), RangeError);

  g_WorkCityName = [](int map) { return "city" + std::to_string(map / 100); };
  for (int map : {170, 4370}) {
    w.role.MapNo = static_cast<TMapNumber>(map);
    rcv.Dispatch(9, Bytes({23, 1}));
    EXPECT_EQ(notices.Texts.back().rfind("city" + std::to_string(map / 100) + kCityNotice1Start, 0), 0u) << map;
  }
}

// A practice stopped for lack of stamina (9, reason 2): the admitted practiser in the workshop asks
// for a rest; anyone else in the workshop, or elsewhere, is told there is no stamina to practise;
// in the hall of sub-scene 72 he is told he is tired. With stamina left nothing is said.
TEST_F(WorkAnswers, APracticeOutOfStaminaRestsOrSaysWhy) {
  constexpr const char* kNoStamina = "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xAD\xD7\xBDm";  // 體力不足，無法修練
  constexpr const char* kTired = "\xA6n\xB2\xD6\xB3\xE1,\xA7\xDA\xAA\xBA\xC5\xE9\xA4O\xA4\xA3\xA8\xAC";  // 好累喔,我的體力不足
  rcv.Dispatch(6, Bytes({4, 1}) + Word(w.role.PosX) + Word(w.role.PosY) + Word(1970));
  rcv.Dispatch(6, Bytes({4, 21}) + Word(0) + Word(100));
  ASSERT_EQ(w.role.Sp, 0);
  g_Workshop.Course = 11;
  w.link.Take();
  rcv.Dispatch(9, Bytes({9, 2}));  // not admitted
  EXPECT_EQ(LastPrompt(), kNoStamina);
  EXPECT_TRUE(w.link.Take().empty());
  rcv.Dispatch(9, Bytes({22, 1}));  // admitted
  prompt.Lines.clear();
  rcv.Dispatch(9, Bytes({9, 2}));
  for (const std::string& line : Prompts()) EXPECT_NE(line, kNoStamina);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{TNetMessage(8, 9).Bytes()});
  for (const auto& [map, text] : {std::pair{1972, kTired}, std::pair{1901, kNoStamina}}) {
    rcv.Dispatch(6, Bytes({4, 1}) + Word(w.role.PosX) + Word(w.role.PosY) + Word(static_cast<std::uint16_t>(map)));
    rcv.Dispatch(9, Bytes({9, 2}));
    EXPECT_EQ(LastPrompt(), text) << map;
  }
  rcv.Dispatch(6, Bytes({4, 21}) + Word(5) + Word(100));
  const std::size_t before = Prompts().size();
  rcv.Dispatch(9, Bytes({9, 2}));
  EXPECT_EQ(Prompts().size(), before);
  g_Workshop = {};
}

// The rest asked for when practising runs out of stamina is waited for until it is refused (17 with
// result 2, 24) or over (18, rented or not): after each, practising asks for a rest again.
TEST_F(WorkAnswers, APractiseAsksForARestAgainOnceTheLastOneEnded) {
  // Placed in city 19's workshop (1970), then no stamina left, both as the server tells them.
  rcv.Dispatch(6, Bytes({4, 1}) + Word(w.role.PosX) + Word(w.role.PosY) + Word(1970));
  rcv.Dispatch(6, Bytes({4, 21}) + Word(0) + Word(100));
  ASSERT_EQ(w.role.MapNo, 1970);
  ASSERT_EQ(w.role.Sp, 0);
  const std::string rest = TNetMessage(8, 9).Bytes();
  const struct {
    const char* what;
    std::string answer;
  } endings[] = {
      {"no money for the rest", Bytes({17, 2})},
      {"the server's resting places are full", Bytes({24, 1})},
      {"over after the rent ran out", Bytes({18})},
  };
  for (const auto& e : endings) {
    rcv.Dispatch(9, Bytes({22, 1}));  // rented
    Workshop_Request(3, 11);
    EXPECT_EQ(w.link.Take(), std::vector<std::string>{rest}) << e.what;
    Workshop_Request(3, 11);
    EXPECT_TRUE(w.link.Take().empty()) << "still waiting: " << e.what;
    if (e.answer == Bytes({18})) {
      Workshop_Request(0, 0);  // the place given up while resting
      EXPECT_EQ(w.link.Take(), std::vector<std::string>{TNetMessage(8, 10).Bytes()});
    }
    rcv.Dispatch(9, e.answer);
  }
  rcv.Dispatch(9, Bytes({22, 1}));
  Workshop_Request(3, 11);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{rest});
}

TEST_F(WorkAnswers, RepairFeeAndItsRecords) {
  const std::string record = Word(kTool) + Bytes({10, 50, 0, 0});
  struct Case {
    int fee;
    const char* shown;
  } cases[] = {{3, " 3"}, {9, " 9"}, {12, "12"}};
  for (const Case& c : cases) {
    rcv.Dispatch(21, Bytes({7}) + record + Long(500) + Bytes({c.fee}));
    EXPECT_EQ(LastPrompt(), std::string(kRepairFee) + c.shown + kTaels);
  }
  EXPECT_EQ(w.role.Money, 500);
  std::string five = Bytes({7}) + record + Long(400) + Bytes({1});
  for (int i = 0; i < 4; ++i) five += record;
  rcv.Dispatch(21, five);
  EXPECT_EQ(w.role.Money, 400);
  EXPECT_THROW(rcv.Dispatch(21, five + record), RangeError);
  EXPECT_THROW(rcv.Dispatch(21, Bytes({5, 2}) + Long(0xFFFFFFFFu)), RangeError);
  // A refund on money near the top of its field stops at the top.
  w.role.Money = 0x7FFFFF00;
  rcv.Dispatch(21, Bytes({5, 1}) + Long(0x7FFFFFFF));
  EXPECT_EQ(w.role.Money, 0x7FFFFFFF);
  // An unrepaired item's place word: its low byte names the place.
  auto unrepaired = [&](int place) {
    rcv.Dispatch(21, Bytes({4}) + Word(kTool) + Word(place));
    return notices.Texts.back();
  };
  EXPECT_EQ(unrepaired(256), unrepaired(0));
  EXPECT_NE(unrepaired(256), unrepaired(6));
}

TEST_F(WorkAnswers, TheftFusionRefusalsAndRewards) {
  rcv.Dispatch(29, Bytes({7}) + Long(3000) + Long(2000) + Bytes({1}) + Long(300));
  EXPECT_EQ(LastPrompt(), std::string(kRobbed1) + "Thief" + kRobbed2 + "300]\xA8\xE2");
  prompt.Lines.clear();
  rcv.Dispatch(29, Bytes({7}) + Long(3000) + Long(2000) + Bytes({2}));  // a miss against us: silent
  EXPECT_TRUE(prompt.Lines.empty());
  EXPECT_THROW(rcv.Dispatch(29, Bytes({7}) + Long(3000) + Long(2000) + Bytes({1}) + Long(0x80000000u)), RangeError);

  rcv.Dispatch(27, Bytes({2, 6}));
  EXPECT_EQ(LastPrompt(), kWrongJob);
  rcv.Dispatch(29, Bytes({1, 8}));
  EXPECT_EQ(LastPrompt(), kCannotRefine);
  // Reason 1 tells the failure of the own job's special skill, 3 (eavesdropping) .. 6; other jobs'
  // failures are told by their own reasons.
  for (int job : {3, 6}) {
    w.role.Kind = static_cast<std::uint8_t>(10 + job);
    rcv.Dispatch(29, Bytes({1, 1}));
    EXPECT_EQ(LastPrompt(), SpecialSkillFailed(static_cast<SpecialSkill>(job))) << job;
  }
  prompt.Lines.clear();
  w.role.Kind = 12;
  rcv.Dispatch(29, Bytes({1, 1}));
  EXPECT_TRUE(prompt.Lines.empty());

  w.role.Reputation = 120;
  rcv.Dispatch(32, Bytes({1, 2}) + Long(150));
  EXPECT_NE(notices.Texts.back().find(std::string(kFame) + "30\r"), std::string::npos);
  EXPECT_EQ(w.role.Reputation, 150);
}

// The see-through and the discerning eye fill the special skill that the frame tick draws above
// the target and runs out: the discerning eye is told on the prompt line (no notice) and lasts
// five seconds.
TEST_F(WorkAnswers, SightSkillsFillTheSkillTheFrameTickRunsOut) {
  test::FakeClock clock{100000};
  notices.Texts.clear();
  rcv.Dispatch(29, Bytes({2, 1}) + Long(3000) + Word(40) + Word(120) + Word(7) + Word(30) + Word(kTool));
  EXPECT_EQ(g_OwnWork.Special.Kind, 5);
  EXPECT_EQ(SpecialSkill_Lines()[0], "HP_40/120");
  EXPECT_EQ(SpecialSkill_Lines()[1], "MP_7/30");

  rcv.Dispatch(29, Bytes({9, 1}) + Long(3000) + Word(55) + Word(0x1234));
  EXPECT_EQ(LastPrompt(0), "\xA4w\xB6}\xB1\xD2\xBCz\xB2\xB4");  // 已開啟慧眼
  EXPECT_TRUE(notices.Texts.empty());
  EXPECT_EQ(g_OwnWork.Special.Kind, 10);
  EXPECT_EQ(SpecialSkill_Lines()[0], "\xA7\xF0\xC0\xBB\xA4O: [ 55 ]");  // 攻擊力
  EXPECT_EQ(SpecialSkill_Lines()[1], "\xA8\xBE\xBFm\xA4O: [ 4660 ]");   // 防禦力
  clock.Advance(5000);
  SpecialSkill_Tick();
  EXPECT_EQ(g_OwnWork.Special.Kind, 10);
  clock.Advance(1);
  SpecialSkill_Tick();
  EXPECT_EQ(g_OwnWork.Special.Kind, 0);
  EXPECT_EQ(LastPrompt(), "\xBCz\xB2\xB4\xAF\xE0\xA4O\xB5\xB2\xA7\xF4");  // 慧眼能力結束
  g_OwnWork = {};
}

TEST_F(WorkAnswers, HidingTakesTheOwnWarSteedAlong) {
  Tcs_Man& own = *w.men.GetOwnMan();
  own.CreateWarSteed(1, 101, 0, 0, 10);
  ASSERT_NE(own.WarSteed, nullptr);
  rcv.Dispatch(29, Bytes({4, 6}));
  EXPECT_EQ(own.WarSteed->Invisible, 1);
  EXPECT_EQ(g_OwnWork.Special.Kind, 8);
  g_OwnWork = {};
}

}  // namespace
}  // namespace qel::work_service_test
