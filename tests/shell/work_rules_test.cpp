// The work rules: work kinds from server codes, where the own character may work, the progress on
// a fake clock, the hand-off record's work part; the porter's sales, stores and tools; the granary
// donation check and the militia stock answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/settings.h"
#include "gamebase/game_sets.h"
#include "events/event_manager.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/workshop.h"
#include "nation/accompanying_general.h"
#include "nation/function_form.h"
#include "nation/general_form.h"
#include "nation/militia_rights.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "panels/item_image.h"
#include "panels/running_form.h"
#include "shell/game_input.h"
#include "shell/granary_stock.h"
#include "shell/own_request_scope.h"
#include "shell/porter_supply.h"
#include "shell/stage_ctrl.h"
#include "shell/work_kinds.h"
#include "support/headless.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/own_work.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc.h"
#include "warprep/make_form.h"
#include "warprep/war_materiel.h"
#include "world/role.h"
#include "world/work_obj.h"

namespace qel {
namespace {

class RecordingAutoWork : public TJ_AutoWork {
 public:
  void StartWork(int kind) override { log.push_back("start" + std::to_string(kind)); }
  void HandleEvent(int event) override { log.push_back("event" + std::to_string(event)); }
  std::vector<std::string> log;
};

class WorkRulesTest : public ::testing::Test, protected test::OwnRequestScope {
 protected:
  WorkRulesTest() {
    role.CharNo = 77;
    role.Bag.resize(10);
    role.BagCount = 10;
    men.AddMan(77);
    own = men.GetOwnMan();
    OwnWork = {};
    g_OwnWork = {};  // a yield left over from an earlier session would swallow a working line
    WorkStartTime = 0;
    MapSupplyEntry = 3;
  }
  ~WorkRulesTest() override {
    OwnWork = {};
    g_OwnWork = {};
    MapSupplyEntry = -1;
    StockQueryGrain = StockQueryHerbs = {};
    MaterielState = {};
    MakeForm_Free();
    DonationKind = 0;
    FacilityTable = {};
  }
  std::string Prompt() const { return prompt.Lines.empty() ? std::string() : prompt.Lines.back().Text; }
  // A bag slot (0-based) holding a count of an item, listed in the inventory list.
  void Hold(int slot, std::uint16_t id, std::int32_t count, std::uint8_t durability = 0) {
    role.Bag[static_cast<std::size_t>(slot)].ItemId = id;
    role.Bag[static_cast<std::size_t>(slot)].Count = count;
    role.Bag[static_cast<std::size_t>(slot)].Hi = durability;
    manOwn.InventoryList.push_back({id, static_cast<std::uint16_t>(slot + 1), static_cast<std::uint16_t>(count)});
  }

  test::Headless env;
  Tcs_ManManager men;
  test::ScopedGlobal<Tcs_ManManager> menGuard{g_ManManager, &men};
  Tk_ManOwn manOwn;
  test::ScopedGlobal<Tk_ManOwn> manOwnGuard{g_ManOwn, &manOwn};
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  // The own character's one automatic-work object, replaced by one that records.
  RecordingAutoWork& autoWork = [this]() -> RecordingAutoWork& {
    role.AutoWork = std::make_unique<RecordingAutoWork>();
    return static_cast<RecordingAutoWork&>(*role.AutoWork);
  }();
  Tcs_Man* own = nullptr;
};

TEST_F(WorkRulesTest, ServerCodesStartAndStopTheWorkAnimation) {
  struct Case {
    int code, kind;
    bool working;
  } cases[] = {{3, 1, true}, {9, 5, true}, {7, 6, true}, {33, 7, true}, {37, 11, true}, {38, 12, true},
               {44, 18, true}, {6, 18, false}, {10, 18, false}, {32, 18, false}};
  role.MapNo = 4572;  // sub-scene 72: every work may run here
  const int index = men.FindManById(77);
  for (const Case& c : cases) {
    Man_SetWorkByCode(index, c.code);
    EXPECT_EQ(own->WorkKind, c.kind) << c.code;  // a code of no work leaves the kind
    EXPECT_EQ(own->IsWorking != 0, c.working) << c.code;
  }
  Man_SetWorkByCode(799, 3);  // no man there: nothing
}

TEST_F(WorkRulesTest, WhereTheOwnCharacterMayWork) {
  const std::string kTired = "\xA6n\xB2\xD6\xB3\xE1,\xA7\xDA\xAA\xBA\xC5\xE9\xA4O\xA4\xA3\xA8\xAC";
  const std::string kBroken = "\xA4u\xA8\xE3\xB7l\xC3" "a";
  const std::string kWorking = "\xA4u\xA7@\xA4\xA4";
  struct Case {
    const char* name;
    int map, kind, sp, durability;
    bool allowed;
    std::string prompt;
  } cases[] = {
      {"fishing in the fields", 1922, 2, 5, 0, true, ""},
      {"fishing on the hills: silently no", 1923, 2, 5, 0, false, ""},
      {"mining on the hills", 1923, 4, 5, 0, true, ""},
      {"the open work place tired", 1972, 2, 0, 0, false, kTired},
      {"a map below 100", 19, 1, 5, 0, false, ""},
      {"cooking with a broken tool", 1901, 7, 5, 0, false, kBroken},
      {"cooking without stamina", 1901, 7, 0, 9, false, "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xAD\xD7\xBDm"},
      {"city work without stamina", 1901, 12, 0, 9, true, ""},
      {"cooking", 1901, 7, 5, 9, true, kWorking},
  };
  role.WorkToolSlot = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompt.Lines.clear();
    role.MapNo = static_cast<TMapNumber>(c.map);
    role.Sp = static_cast<std::uint16_t>(c.sp);
    role.Bag[4].Hi = static_cast<std::uint8_t>(c.durability);
    own->WorkKind = static_cast<std::uint8_t>(c.kind);
    own->IsWorking = 1;
    EXPECT_EQ(Work_CanStartHere(), c.allowed);
    EXPECT_EQ(Prompt(), c.prompt);
  }
  // A yield swallows the next working message, and only that one.
  Tcs_MsgRcvCtrl rcv;
  rcv.Dispatch(9, std::string("\x01\x01\x00", 3));
  prompt.Lines.clear();
  EXPECT_TRUE(Work_CanStartHere());
  EXPECT_TRUE(prompt.Lines.empty());
  EXPECT_TRUE(Work_CanStartHere());
  EXPECT_EQ(Prompt(), kWorking);
}

TEST_F(WorkRulesTest, ProgressOnTheClock) {
  test::FakeClock& clock = env.clock;
  // The job level is the politics level; the speciality is the craft speciality.
  role.Level = 1;
  role.Politics = 60;
  role.Specialties[static_cast<std::size_t>(GetSettings().workSpecialityIndex)].Level = 4;
  const std::uint32_t start = clock.Milliseconds();
  Work_Start(1);
  EXPECT_EQ(autoWork.log, std::vector<std::string>{"start1"});
  clock.Set(start + 12400);
  EXPECT_EQ(Work_Progress(), 22);  // 2 steps of (6 + 5)
  clock.Set(start + 600000);
  EXPECT_EQ(Work_Progress(), 100);
  EXPECT_EQ(own->WorkProgress, 1320);
  clock.Set(start + 1280000);  // 256 steps: the count starts again
  EXPECT_EQ(Work_Progress(), 0);
  EXPECT_EQ(WorkStartTime, start + 1280000);
  role.Politics = 101;
  role.Specialties[static_cast<std::size_t>(GetSettings().workSpecialityIndex)].Level = 0;
  clock.Advance(50000);
  EXPECT_EQ(Work_Progress(), 0);  // above 100 no rate
}

// A rod pointed at the water while a porter is hired: the hand-off record keeps the map, the own
// position and the water clicked, so that the job can be taken up there again; without a porter
// the work part, the water too, is cleared.
TEST_F(WorkRulesTest, FishingRemembersTheWaterPointedAt) {
  Tcs_StageCtrl stage;
  test::ScopedGlobal<Tcs_StageCtrl> stageGuard(g_StageCtrl, &stage);
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerGuard(g_MenuHandler, &handler);
  Tok_eventManager events;
  test::ScopedGlobal<Tok_eventManager> eventsGuard(g_EventManager, &events);
  events.Regions(16) = {{}, {1922, 500, 500, 700, 700, 1, 0, 0}};
  role.MapNo = 1922;
  role.PosX = 560;
  role.PosY = 480;
  role.Sp = 50;
  role.PorterWork = 1;
  Hold(3, 26006, 1, 40);
  for (const bool porter : {true, false}) {
    role.PorterWork = porter ? 1 : 0;
    Tk_ItemImage::BeginToolUse(26006, 40, 4, 0, 0);
    handler.MouseX = 620;
    handler.MouseY = 590;
    Tk_ItemImage::OnGatherTarget(nullptr);
    EXPECT_EQ(own->WorkKind, 2);
    const THandoffRecord& record = stage.HandoffCopy;
    EXPECT_EQ(record.WorkKind(), porter ? 2 : 0);
    EXPECT_EQ(record.MapNumber(), porter ? 1922 : 0);
    EXPECT_EQ(record.OwnY(), porter ? 480 : 0);
    EXPECT_EQ(record.TargetX(), porter ? 620 : 0);
    EXPECT_EQ(record.TargetY(), porter ? 590 : 0);
  }
}

// The accompanying general's skill 18 counts with the job level: (level 9 + 1) x rating 20 / 10 = 20
// more, so 80 gives rate 7.
TEST_F(WorkRulesTest, TheAccompanyingGeneralRaisesTheProgressRate) {
  Ti_GeneralForm general;
  test::ScopedGlobal<Ti_GeneralForm> generalGuard(g_GeneralForm, &general);
  TGeneralNpcRec& record = general.GeneralRecord;
  record.bytes[0] = 1;  // a general is there
  record.bytes[kGeneralSkillEntries] = 18;
  record.bytes[kGeneralSkillEntries + 1] = 9;
  record.bytes[104] = 20;
  general.HasGeneralRecord = true;
  role.Politics = 60;
  const std::uint32_t start = env.clock.Milliseconds();
  Work_Start(1);
  env.clock.Set(start + 12400);
  EXPECT_EQ(Work_Progress(), 14);
  general.HasGeneralRecord = false;
  EXPECT_EQ(Work_Progress(), 12);
}

TEST_F(WorkRulesTest, StartsAndStopsByKindWithTheHandoffRecord) {
  Tcs_StageCtrl stage;
  test::ScopedGlobal<Tcs_StageCtrl> stageGuard(g_StageCtrl, &stage);
  stage.HandoffCopy.SetAccountNumber(5);
  role.MapNo = 1922;
  role.PosX = 300;
  role.PosY = 400;
  Hold(2, 26001, 1, 40);
  role.WorkToolSlot = 2;
  role.PorterWork = 1;
  Work_Start(1);
  EXPECT_EQ(stage.HandoffCopy.WorkKind(), 1);
  EXPECT_EQ(stage.HandoffCopy.ToolSlot(), 2);
  EXPECT_EQ(stage.HandoffCopy.MapNumber(), 1922);
  EXPECT_EQ(stage.HandoffCopy.OwnX(), 300);
  role.PorterWork = 0;
  Work_Start(7);  // without a porter the work part is cleared
  EXPECT_EQ(stage.HandoffCopy.WorkKind(), 0);
  const std::string start = link.TakeOne();
  EXPECT_EQ(start.substr(0, 3), std::string("\x08\x03\x04", 3));  // type 3, job 4
  Work_Stop(7);
  EXPECT_EQ(link.TakeOne().substr(0, 2), std::string("\x08\x07", 2));
  Work_Stop(12);
  EXPECT_EQ(link.TakeOne(), std::string("\x26\x03", 2));
  Work_Stop(3);
  EXPECT_EQ(autoWork.log.back(), "event7");
  Work_Start(19);  // no such kind: nothing sent
  EXPECT_TRUE(link.Take().empty());

  // Resuming after a hand-over: the last unworn slot holding the first tool found.
  stage.HandoffCopy.SetWorkKind(4);
  Hold(5, 26033, 1, 10);
  Hold(7, 26033, 1, 10);
  Hold(8, 26033, 1, 10);
  role.Bag[8].Worn = 1;
  Work_ResumeAfterHandoff();
  EXPECT_EQ(role.WorkToolSlot, 7);
  EXPECT_EQ(autoWork.log.back(), "start4");

  // The stamina update resumes it once for a porter's handed-off copy, which then gives its
  // handed-off byte to automatic reconnection and clears it with the hand-off counter.
  stage.HandoffCopy.SetHandedOff(1);
  stage.HandoffCopy.SetHandoffCounter(3);
  role.PorterWork = 1;
  autoWork.log.clear();
  for (int update = 0; update < 2; ++update) {
    std::string stamina("\x15\x28\x00\x64\x00", 5);  // code 21: stamina 40 of 100
    role.UpdateAttribute(stamina);
  }
  EXPECT_EQ(autoWork.log, std::vector<std::string>{"start4"});
  EXPECT_TRUE(stage.AutoReconnect);
  EXPECT_EQ(stage.HandoffCopy.HandedOff(), 0);
  EXPECT_EQ(stage.HandoffCopy.HandoffCounter(), 0);
  EXPECT_EQ(role.Sp, 40);
}

TEST_F(WorkRulesTest, PorterSellsStoresAndBuys) {
  role.MapNo = 1922;
  for (int e : {1, 3, 6}) sets.SetByte(Tcs_GameSets::kPorterChoices + e, 1);  // farming, sell
  sets.SetByte(Tcs_GameSets::kPorterChoices + 0, 2);                           // farming, store
  Hold(6, 25065, 300);  // position 7
  Hold(1, 25067, 2);    // position 2
  Hold(3, 25070, 5);    // position 4
  Hold(8, 25065, 9);    // the same material again: only the first slot goes
  ASSERT_TRUE(AutoWork_SellMaterials(1));
  const std::string sale = link.TakeOne();
  EXPECT_EQ(sale.substr(0, 2), "\x0E\x06");
  // Shop command 6, the shop's map (city 19, sub-scene 6), then positions 7, 4, 2.
  ASSERT_EQ(sale.size(), 2u + 4 + 18);
  EXPECT_EQ(sale.substr(2, 4), std::string("\x72\x07\x00\x00", 4));
  EXPECT_EQ(sale.substr(6, 6), std::string("\xE9\x61\x01\x2C\x00\x07", 6));
  EXPECT_EQ(sale[17], 4);
  EXPECT_EQ(sale[23], 2);

  // Storing three materials costs 30.
  for (int e : {1, 3, 6}) sets.SetByte(Tcs_GameSets::kPorterChoices + e, 2);
  role.Money = 29;
  EXPECT_FALSE(AutoWork_StoreMaterials(1));
  EXPECT_TRUE(link.Take().empty());
  role.Money = 30;
  ASSERT_TRUE(AutoWork_StoreMaterials(1));
  EXPECT_EQ(OwnWork.PorterStoredEntries, 3);
  const std::string deposit = link.TakeOne();
  EXPECT_EQ(deposit.substr(0, 2), "\x0F\x04");
  EXPECT_EQ(deposit.size(), 2u + 15);

  // A tool: bought at once with room to carry it, else after a sale, else the porter stops.
  role.Load = 93;
  role.MaxLoad = 100;  // 93 + 5 = 100 - 2
  AutoWork_BuyTool(1);
  // Shop command 7 at the tool shop (sub-scene 19), the first farming tool, one piece.
  EXPECT_EQ(link.TakeOne(), std::string("\x0E\x07\x7F\x07\x00\x00\x91\x65\x01\x00", 10));
  role.Load = 94;
  for (int e = 0; e < 10; ++e) sets.SetByte(Tcs_GameSets::kPorterChoices + e, 0);
  role.WorkMode = 9;  // the porter's trip that asked for a tool
  AutoWork_BuyTool(1);
  EXPECT_TRUE(link.Take().empty());
  EXPECT_EQ(role.WorkMode, 0);
  MapSupplyEntry = -1;
  EXPECT_FALSE(AutoWork_SellMaterials(1));
}

TEST_F(WorkRulesTest, FindToolSkipsBrokenTools) {
  Hold(2, 26001, 1, 0);   // broken
  Hold(4, 26031, 1, 12);
  EXPECT_TRUE(AutoWork_FindTool(1));
  EXPECT_EQ(role.WorkToolSlot, 4);
  EXPECT_FALSE(AutoWork_FindTool(2));
}

TEST_F(WorkRulesTest, GranaryDonationChecks) {
  role.MapNo = 1901;
  role.ActionPoints = 10;
  role.Money = 5000;
  struct Case {
    const char* name;
    int kind, map, actionPoints;
    std::vector<std::pair<std::uint16_t, std::int32_t>> bag;
    bool allowed;
  } cases[] = {
      {"money", 0, 1901, 10, {}, true},
      {"food of value 300", 1, 1901, 10, {{25064, 50}, {25073, 25}}, true},
      {"food of value 99", 1, 1901, 10, {{25064, 99}}, false},
      {"too few action points", 1, 1901, 9, {{25064, 50}, {25073, 25}}, false},
      {"the eleventh material counts in a granary scene", 2, 1933, 10, {{25011, 1}}, true},
      {"and not elsewhere", 2, 1901, 10, {{25011, 1}}, false},
      {"ore in a militia scene", 2, 1966, 10, {{25011, 1}}, true},
      {"wood is not ore", 2, 1966, 10, {{25063, 1}}, false},
      {"food needs a granary in its scenes", 1, 1933, 10, {{25074, 5}}, false},
      {"food in a camp with a granary", 1, 1934, 10, {{25064, 50}, {25073, 25}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& slot : role.Bag) slot = TBagSlotRec{};
    for (std::size_t i = 0; i < c.bag.size(); ++i) {
      role.Bag[i].ItemId = c.bag[i].first;
      role.Bag[i].Count = c.bag[i].second;
    }
    DonationKind = static_cast<std::uint8_t>(c.kind);
    role.MapNo = static_cast<TMapNumber>(c.map);
    role.ActionPoints = static_cast<std::uint16_t>(c.actionPoints);
    // The granary's level comes from the militia's facility table.
    FacilityTable[kFacilityGranary].Level = c.map % 100 == 33 ? 0 : 1;
    EXPECT_EQ(Granary_Donate(), c.allowed);
  }
  // Politics 0, work skills 0: 450 rations, 4 medicine; the character's level does not count.
  role.Level = 50;
  EXPECT_EQ(Materiel_ProvisionYield(1000), 450);
  EXPECT_EQ(Materiel_MedicineYield(100), 4);
  role.Politics = 10;
  EXPECT_EQ(Materiel_ProvisionYield(1000), 465);
  EXPECT_EQ(Materiel_MedicineYield(100), 4);
}

TEST_F(WorkRulesTest, StockAnswersServeOneQueryEach) {
  auto answer = [](std::vector<std::int32_t> amounts) {
    std::string p = std::string("\x02" "ab\x01" "c", 5);
    for (std::int32_t a : amounts)
      for (int i = 0; i < 4; ++i) p += static_cast<char>((static_cast<std::uint32_t>(a) >> (8 * i)) & 0xFF);
    return p;
  };
  EXPECT_FALSE(MilitiaStock_TakeAnswer(answer({1})));
  // The order window opened from the function menu waits for the funds, which come first.
  MakeForm_OpenFromMenu();
  StockQuery_Arm(StockQueryGrain);
  EXPECT_TRUE(MilitiaStock_TakeAnswer(answer({70, 1200})));
  EXPECT_EQ(MaterielState.MilitiaFunds, 70);
  EXPECT_FALSE(MaterielState.AwaitFunds);
  EXPECT_TRUE(StockQueryGrain.Pending);
  EXPECT_TRUE(MilitiaStock_TakeAnswer(answer({70, 1200})));
  EXPECT_EQ(StockQueryGrain.Amount, 1200);
  StockQuery_Arm(StockQueryHerbs);
  EXPECT_THROW(MilitiaStock_TakeAnswer(answer({1, 2, 3})), ReadError);  // too short for the herbs
  EXPECT_TRUE(StockQueryHerbs.Pending);
  EXPECT_TRUE(MilitiaStock_TakeAnswer(answer({1, 2, 3, 4, 5, 99})));
  EXPECT_EQ(StockQueryHerbs.Amount, 5);  // past the texts and 16 more bytes
  // Negative funds are not taken: the window goes on waiting.
  MakeForm_OpenFromMenu();
  EXPECT_THROW(MilitiaStock_TakeAnswer(answer({-5})), RangeError);
  EXPECT_TRUE(MaterielState.AwaitFunds);
  EXPECT_EQ(MaterielState.MilitiaFunds, 0);
}

// The camp's production sites let a member work by his job or by the permission row of that making
// reaching his grade: "製作兵器" (12) for war supplies, "製作軍糧" (10) for rations, "製作藥品" (11) for
// medicine; the rows beside them (recruiting 8, war horses 9) open nothing here.
TEST_F(WorkRulesTest, ProductionSitesGrantByJobOrLawEntry) {
  struct Case {
    const char* what;
    int kind, job, materiel, rations, medicine, grade;
    bool granted;
  } cases[] = {
      {"war supplies by the job", 60, 20, 0, 0, 0, 5, true},
      {"war supplies by their row", 61, 0, 5, 0, 0, 5, true},
      {"war supplies: their row below the grade", 60, 0, 4, 0, 0, 5, false},
      {"war supplies: the rations and medicine rows do not count", 60, 0, 0, 10, 10, 5, false},
      {"war supplies: a closed row to a member without a grade", 61, 0, 0, 0, 0, 0, false},
      {"rations by their row", 62, 0, 0, 6, 0, 5, true},
      {"rations: the war supplies' row does not count", 62, 0, 10, 0, 0, 5, false},
      {"medicine by their row", 63, 0, 0, 0, 7, 5, true},
      {"medicine by the job", 63, 22, 0, 0, 0, 5, true},
      {"medicine: a closed entry", 63, 0, 0, 0, 0, 0, false},
  };
  const auto saved = MilitiaRights;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Recruiting and war horses (rows 8 and 9) open to every member: they never grant a making.
    MilitiaRights = {};
    MilitiaRights[8] = MilitiaRights[9] = 10;
    MilitiaRights[kMilitiaRightMateriel] = static_cast<std::uint8_t>(c.materiel);
    MilitiaRights[kMilitiaRightRations] = static_cast<std::uint8_t>(c.rations);
    MilitiaRights[kMilitiaRightMedicine] = static_cast<std::uint8_t>(c.medicine);
    role.AssignedWork = static_cast<std::uint8_t>(c.job);
    role.OfficeRank = static_cast<std::uint8_t>(c.grade);
    ASSERT_TRUE(g_WorkSiteHooks.ProductionGranted);
    EXPECT_EQ(g_WorkSiteHooks.ProductionGranted(c.kind), c.granted);
    // The stock window's buttons and the war supplies' sites ask one rule.
    if (c.kind <= 61) EXPECT_EQ(Materiel_MayWork(role), c.granted);
  }
  MilitiaRights = saved;
}

// The makings stop at their facilities' capacities: rations at the granary's "增加軍糧存放上限" for
// its level times 10,000, medicine at the resource store's "增加藥品存放上限" for its level, each
// against the made total the last making reported; a facility whose level is not known sets none.
TEST_F(WorkRulesTest, RationsAndMedicineStopAtTheirFacilitiesCapacities) {
  Ti_FunctionForm menu;
  test::ScopedGlobal<Ti_FunctionForm> menuGuard{g_FunctionForm, &menu};
  Tcs_MsgRcvCtrl rcv;
  ASSERT_TRUE(g_WorkSiteHooks.ProductionFull);
  const auto made = [&](int sub, std::int32_t after) {
    rcv.Dispatch(71, std::string(1, static_cast<char>(sub)) + std::string("\x01", 1) + Tcs_MsgSender::LongToStr(0) +
                         Tcs_MsgSender::LongToStr(after));
  };
  made(8, 999999);
  made(9, 9000);
  EXPECT_FALSE(g_WorkSiteHooks.ProductionFull(62)) << "no granary level known";
  EXPECT_FALSE(g_WorkSiteHooks.ProductionFull(63));
  // Granary (2) at level 1, the resource store (4) at level 2.
  rcv.Dispatch(36, std::string("\x08\x00\x00\x01\x00\x00\x00\x02\x00", 9));
  ASSERT_EQ(FacilityTable_Level(2), 1);
  ASSERT_EQ(FacilityTable_Level(4), 2);
  EXPECT_FALSE(g_WorkSiteHooks.ProductionFull(62)) << "999,999 below 100 x 10,000 at level 1";
  EXPECT_TRUE(g_WorkSiteHooks.ProductionFull(63)) << "9,000 above 4,200 at level 2";
  made(8, 1000000);
  made(9, 4199);
  EXPECT_TRUE(g_WorkSiteHooks.ProductionFull(62));
  EXPECT_FALSE(g_WorkSiteHooks.ProductionFull(63));
  EXPECT_FALSE(g_WorkSiteHooks.ProductionFull(60)) << "war supplies have their own stock rule";
}

// The workshop's rest is the rest the rest answers keep (code 9, sub-code 17 begins it, 18 ends it):
// while it runs a right press only says so, and presses on a station or an NPC neither practise nor
// stop the practice; once it is over a station practises its skill again and a right press is quiet.
TEST_F(WorkRulesTest, TheWorkshopsRestHoldsThePressesUntilItEnds) {
  struct Notices : TShortMsgForm {
    void ShowMessage(const std::string& text, int, bool) override { texts.push_back(text); }
    std::vector<std::string> texts;
  } notices;
  test::ScopedGlobal<TShortMsgForm> noticesGuard(g_ShortMsgForm, &notices);
  Tcs_StageCtrl stage;
  stage.CurrentStage = Tcs_StageCtrl::kGame;
  test::ScopedGlobal<Tcs_StageCtrl> stageGuard(g_StageCtrl, &stage);
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerGuard(g_MenuHandler, &handler);
  Tcs_MsgRcvCtrl rcv;
  g_Workshop = {};
  role.MapNo = 1970;  // city 19's workshop
  role.Money = 5000;
  Workshop_Request(2, 0);  // rented
  rcv.Dispatch(9, std::string("\x11\x01", 2) + Tcs_MsgSender::LongToStr(4900));
  ASSERT_EQ(role.WorkMode, 2);
  link.Take();

  Twb_GameInput& input = GameInput_OfGame();
  Tcs_WorkObj station;
  station.Kind = 35;  // the cooking station
  Tcs_Npc npc;
  const auto pressAll = [&] {
    handler.UnderMouse = &station;
    input.LeftPressOnMap(handler, 0, 10, 10);
    handler.UnderMouse = &npc;
    input.LeftPressOnMap(handler, 0, 10, 10);
    handler.UnderMouse = nullptr;
    input.RightPressBegins(nullptr, 0, 10, 10);
  };
  pressAll();
  EXPECT_EQ(g_Workshop.Course, 0);
  EXPECT_TRUE(link.Take().empty());
  ASSERT_FALSE(notices.texts.empty());
  EXPECT_EQ(notices.texts.back(), "\xA5\xF0\xAE\xA7\xA4\xA4\xA1" "A\xB5L\xAAk\xB0\xB1\xA4\xEE\xA4u\xA7@\xAA\xAC\xBA" "A");
  rcv.Dispatch(9, std::string("\x12", 1));
  EXPECT_EQ(role.WorkMode, 0);
  link.Take();
  notices.texts.clear();
  handler.UnderMouse = &station;
  input.LeftPressOnMap(handler, 0, 10, 10);
  handler.UnderMouse = nullptr;
  input.RightPressBegins(nullptr, 0, 10, 10);
  EXPECT_EQ(g_Workshop.Course, 4);
  EXPECT_TRUE(notices.texts.empty());
  g_Workshop = {};
}

}  // namespace
}  // namespace qel
