// The porter's automatic work cycle on a fake clock: one round from the job's start through
// storing, selling, a worn tool sold and a new one bought, a rest and the renewed hire, each step
// with the exact requests it sends; the retry of an unanswered step; the work settings window's
// choices; and the reconnect password kept in memory for the hand-over, which only a running
// cycle asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "gamebase/work_materials.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/item_use_gates.h"
#include "media/chinese.h"
#include "options/auto_reconnect.h"
#include "options/auto_work.h"
#include "options/set_auto_pwd_form.h"
#include "options/set_work_form.h"
#include "panels/panel_fixtures.h"
#include "shell/own_request_scope.h"
#include "shell/work_kinds.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/item_table.h"
#include "support/practice_porter.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel::test {
namespace {

constexpr std::uint16_t kHoe = 26001;     // the first farming tool: the one bought
constexpr std::uint16_t kPotato = 25064;  // farming material 1
constexpr std::uint16_t kBeans = 25065;   // farming material 2

std::uint32_t U32At(const std::string& m, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4; ++k)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(m.at(at + k))) << (8 * k);
  return v;
}
unsigned U16At(const std::string& m, std::size_t at) {
  return static_cast<unsigned char>(m.at(at)) | static_cast<unsigned char>(m.at(at + 1)) << 8;
}
unsigned B(const std::string& m, std::size_t at) {
  return static_cast<unsigned char>(m.at(at));
}

// A request in words: its kind and the fields the cycle chose (the senders' check values left out).
std::string Describe(const std::string& m) {
  const unsigned cat = B(m, 0), sub = B(m, 1);
  const auto n = [](unsigned v) { return " " + std::to_string(v); };
  if (cat == 4 && sub == 2) return "walk" + n(U16At(m, 2)) + n(U16At(m, 4));
  if (cat == 8 && sub == 2) return "stop" + n(B(m, 2));
  if (cat == 8 && sub == 1)
    return "start" + n(B(m, 2)) + n(U16At(m, 3)) + n(B(m, 5)) + n(B(m, 6)) + n(B(m, 7)) + n(B(m, 8));
  if (cat == 8 && sub == 9) return "rest";
  if (cat == 8 && sub == 8) return "renew" + n(B(m, 2));
  if (cat == 14 && sub == 7) return "buy" + n(U32At(m, 2)) + n(U16At(m, 6)) + n(U16At(m, 8));
  if (cat == 14 && sub == 6) {
    std::string out = "sell" + n(U32At(m, 2));
    for (std::size_t at = 6; at + 6 <= m.size(); at += 6)
      out += " [" + std::to_string(U16At(m, at)) + n(B(m, at + 2)) + n(B(m, at + 3)) + n(B(m, at + 4)) +
             n(B(m, at + 5)) + "]";
    return out;
  }
  if (cat == 15 && sub == 4) {
    std::string out = "store";
    for (std::size_t at = 2; at + 5 <= m.size(); at += 5)
      out += " [" + std::to_string(U16At(m, at)) + n(B(m, at + 2)) + n(B(m, at + 3)) + n(B(m, at + 4)) + "]";
    return out;
  }
  return "other" + n(cat) + n(sub);
}

class PorterCycle : public ::testing::Test, protected OwnRequestScope {
 protected:
  PorterCycle() {
    ui.clock.Set(200000);
    items.Add(kPotato, 38);
    items.Add(kBeans, 38);
    items.Add(kHoe, 1);
    role.CharNo = 77;
    role.MapNo = 1022;  // city 10, a work site
    role.PosX = 300;
    role.PosY = 200;
    role.Money = 1000;
    role.Sp = role.MaxSp = 50;
    role.Hp = role.MaxHp = 100;
    role.Drink = 100;
    role.MaxLoad = 100;
    role.BagCapacity = 20;
    role.PorterWork = 1;
    role.WorkToolSlot = 0;
    SetBag({Slot(kHoe, 1, 10)});
    men.AddMan(77);
    SetWork_CreateForm();
    // Farming material 1 is sold, the others stored.
    g_SetWorkForm->SetMaterialFlag(1, 1, 1);
    role.AutoWork = std::make_unique<TJ_AutoWork>();
    TJ_AutoWork::LastRestTime = 0;
  }
  ~PorterCycle() override {
    role.AutoWork.reset();
    InfoList_Free();
    SetWork_FreeForm();
    SetAutoPWD_Free();
  }

  static TBagSlotRec Slot(std::uint16_t id, std::int32_t count, std::uint8_t durability = 0) {
    TBagSlotRec s;
    s.ItemId = id;
    s.Count = count;
    s.Hi = durability;
    s.Lo = durability;
    return s;
  }
  void SetBag(const std::vector<TBagSlotRec>& slots) {
    role.Bag = slots;
    role.BagCount = static_cast<std::uint16_t>(slots.size());
  }
  // The own figure as the server shows it: working at farming, or not.
  void Working(bool on) {
    Tcs_Man* own = men.GetOwnMan();
    own->WorkKind = 1;
    own->IsWorking = on ? 1 : 0;
  }
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    for (const std::string& m : link.Take()) out.push_back(Describe(m));
    return out;
  }
  std::vector<std::string> LogLines() const {
    return g_InfoListForm ? g_InfoListForm->Memo->Lines : std::vector<std::string>{};
  }

  HeadlessUi ui;
  Tcs_ManManager men;
  ScopedGlobal<Tcs_ManManager> menGuard{g_ManManager, &men};
  Tk_ManOwn manOwn;
  ScopedGlobal<Tk_ManOwn> manOwnGuard{g_ManOwn, &manOwn};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  ItemTable items;
};

using Strings = std::vector<std::string>;

TEST_F(PorterCycle, OneRoundStepByStep) {
  TJ_AutoWork& work = *role.AutoWork;
  struct Case {
    const char* what;
    std::function<void()> act;
    Strings requests;
    int step;
  };
  const std::vector<Case> cases = {
      {"the job starts with the hoe in slot 0",
       [&] { work.StartWork(1); },
       {"walk 300 200", "start 1 26001 10 10 0 0"},
       1},
      {"a gained item with 5 free: the stored materials go to the bank",
       [&] {
         Working(true);
         SetBag({Slot(kHoe, 1, 10), Slot(kPotato, 30), Slot(kBeans, 20)});
         role.Load = 95;
         work.HandleEvent(5);
       },
       {"stop 1", "store [25065 0 20 0]"},
       5},
      {"the bank confirms: the rest is sold at the farm buyer",
       [&] {
         Working(false);
         SetBag({Slot(kHoe, 1, 10), Slot(kPotato, 30)});
         role.Money = 980;
         work.HandleEvent(4);
       },
       {"stop 1", "sell 1006 [25064 0 30 0 2]"},
       4},
      {"sold: the job begins again",
       [&] {
         SetBag({Slot(kHoe, 1, 10)});
         role.Money = 1280;
         role.Load = 5;
         work.OnWorkResult(0);
       },
       {"walk 300 200", "start 1 26001 10 10 0 0"},
       1},
      {"the hoe wore down to 1: it is sold at the tool shop",
       [&] {
         Working(true);
         role.Bag[0].Hi = 1;
         work.HandleEvent(3);
       },
       {"stop 1", "sell 1019 [26001 1 10 0 1]"},
       3},
      {"sold: no tool left, a new hoe is bought",
       [&] {
         Working(false);
         SetBag({});
         role.Money = 1285;
         work.OnWorkResult(0);
       },
       {"stop 1", "buy 1019 26001 1"},
       2},
      {"bought: the job begins with it",
       [&] {
         SetBag({Slot(kHoe, 1, 10)});
         role.Money = 1235;
         work.OnWorkResult(0);
       },
       {"walk 300 200", "start 1 26001 10 10 0 0"},
       1},
      {"stamina runs out: a rest in the hut",
       [&] {
         Working(true);
         role.Sp = 0;
         work.Tick();
       },
       {"stop 1", "rest"},
       6},
      {"the rest fee is charged",
       [&] {
         role.Money = 1215;
         work.HandleEvent(11);
       },
       {},
       6},
      {"the hire ends while resting: kept for later", [&] { work.HandleEvent(10); }, {}, 6},
      {"rested: the hire's end is acted on and the porter renewed",
       [&] {
         role.Sp = 50;
         work.OnWorkResult(0);
       },
       {"renew 1", "stop 1"},
       10},
      {"the porter is set again: the job starts once more",
       [&] {
         Working(false);
         role.Money = 215;
         work.StartWork(1);
       },
       {"walk 300 200", "start 1 26001 10 10 0 0"},
       1},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(Requests(), c.requests) << c.what;
    EXPECT_EQ(work.Step, c.step) << c.what;
  }
  EXPECT_EQ(LogLines(), (Strings{
                            "\xC0x\xA6s\xA7\xF7\xAE\xC6\xAA\xE1\xB6O"
                            "20\xA8\xE2",  // 儲存材料花費20兩
                            "\xBD\xE6\xA5X\xA7\xF7\xAE\xC6\xB1o\xA8\xEC"
                            "300\xA8\xE2",  // 賣出材料得到300兩
                            "\xBD\xE6\xA4u\xA8\xE3\xB1o\xA8\xEC"
                            "5\xA8\xE2",  // 賣工具得到5兩
                            "\xB6R\xA4u\xA8\xE3\xAA\xE1\xB6O"
                            "50\xA8\xE2",  // 買工具花費50兩
                            "\xA4u\xA7@\xB0\xCF\xA5\xF0\xAE\xA7\xAA\xE1\xB6O"
                            "20\xA8\xE2",  // 工作區休息花費20兩
                            "\xC4\xF2\xAC\xF9\xB8}\xA5\xED\xA4@\xA4\xE9\xAA\xE1\xB6O"
                            "1000\xA8\xE2",  // 續約腳伕一日花費1000兩
                        }));
  EXPECT_TRUE(work.Running);
}

// The bet token waits while the automatic work runs: the porter's cycle, not the figure's work.
TEST_F(PorterCycle, TheBetTokenWaitsWhileTheCycleRuns) {
  TJ_AutoWork& work = *role.AutoWork;
  const auto refused = [] { return ItemUse_PlaceRefusal(ItemUse_OwnState(26074, 0)).has_value(); };
  EXPECT_FALSE(refused());
  work.StartWork(1);
  ASSERT_TRUE(work.Running);
  EXPECT_TRUE(refused());
  Working(true);
  work.HandleEvent(7);  // the player stops it
  ASSERT_FALSE(work.Running);
  EXPECT_FALSE(refused());
}

// Storing on with every material marked to sell: the store list is empty and the cycle sells
// everything instead, and goes on when the sale is answered.
TEST_F(PorterCycle, EveryMaterialMarkedToSellIsSoldWithStoringOn) {
  TJ_AutoWork& work = *role.AutoWork;
  for (int m = 1; m <= 10; ++m) g_SetWorkForm->SetMaterialFlag(1, m, 1);
  work.StartWork(1);
  Requests();
  Working(true);
  SetBag({Slot(kHoe, 1, 10), Slot(kPotato, 30), Slot(kBeans, 20)});
  role.Load = 95;
  work.HandleEvent(5);
  EXPECT_EQ(Requests(), (Strings{"stop 1", "sell 1006 [25065 0 20 0 3] [25064 0 30 0 2]"}));
  EXPECT_EQ(work.Step, 4);
  EXPECT_TRUE(work.Running);
  Working(false);
  SetBag({Slot(kHoe, 1, 10)});
  role.Load = 5;
  role.Money = 1750;
  work.OnWorkResult(0);
  EXPECT_EQ(Requests(), (Strings{"walk 300 200", "start 1 26001 10 10 0 0"}));
  EXPECT_EQ(work.Step, 1);
}

// The bank may confirm the stacks of a store order in one answer (16/3 with several records) or one
// by one: the cycle goes on to sell once every stack is confirmed, and not before.
TEST_F(PorterCycle, StoredStacksConfirmedTogetherOrOneByOne) {
  constexpr std::uint16_t kPeas = 25066;  // farming material 3, stored
  items.Add(kPeas, 38);
  Tcs_MsgRcvCtrl handlers;
  TJ_AutoWork& work = *role.AutoWork;
  work.StartWork(1);
  Requests();
  const auto order = [&] {
    Working(true);
    SetBag({Slot(kHoe, 1, 10), Slot(kPeas, 30), Slot(kBeans, 20)});
    role.Load = 95;
    work.HandleEvent(5);
    EXPECT_EQ(Requests(), (Strings{"stop 1", "store [25065 0 20 0] [25066 0 30 0]"}));
    EXPECT_EQ(work.PendingStores, 2);
    Working(false);
  };
  const auto record = [](std::uint16_t id, int count) {
    return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), '\0', static_cast<char>(count), '\0'};
  };
  const auto confirm = [&](const std::string& records) {
    handlers.Dispatch(16, std::string("\x03\xE8\x03\x00\x00", 5) + records);  // money 1000
  };
  order();
  confirm(record(kBeans, 20) + record(kPeas, 30));
  EXPECT_EQ(work.PendingStores, 0);
  EXPECT_EQ(work.Step, 4) << "every stack confirmed: the cycle goes on to the sale";
  EXPECT_FALSE(Requests().empty());
  order();
  confirm(record(kBeans, 20));
  EXPECT_EQ(work.PendingStores, 1);
  EXPECT_EQ(work.Step, 5) << "one stack is still awaited";
  EXPECT_TRUE(Requests().empty());
  confirm(record(kPeas, 30));
  EXPECT_EQ(work.PendingStores, 0);
  EXPECT_EQ(work.Step, 4);
}

// The hire ends (9/15) and the cycle renews it; a bag list (20/9) that arrives before the new hire
// (9/16) leaves the cycle waiting for it, and the new hire starts the job again.
TEST_F(PorterCycle, ABagListDuringTheRenewalLeavesTheCycleWaitingForTheHire) {
  Tcs_MsgRcvCtrl handlers;
  TJ_AutoWork& work = *role.AutoWork;
  work.StartWork(1);
  Requests();
  Working(true);
  handlers.Dispatch(9, std::string(1, '\x0F'));
  EXPECT_EQ(Requests(), (Strings{"renew 1", "stop 1"}));
  EXPECT_EQ(work.Step, TJ_AutoWork::kRenewing);
  Working(false);
  role.WorkMode = 0;
  std::string bag("\x09", 1);
  bag += std::string("\x91\x65\x0A\x0A\x00", 5);  // the hoe, 26001
  handlers.Dispatch(20, bag);
  EXPECT_EQ(work.Step, TJ_AutoWork::kRenewing);
  EXPECT_TRUE(Requests().empty());
  role.Money = 0;
  role.Load = 5;
  handlers.Dispatch(9, std::string(1, '\x10'));
  EXPECT_EQ(Requests(), (Strings{"walk 300 200", "start 1 26001 10 10 0 0"}));
  EXPECT_EQ(work.Step, 1);
  EXPECT_TRUE(work.Running);
}

// A job started with the porter writes its work into the hand-off record; the client started
// again after a hand-over resumes it at its first stamina update and arms reconnection again.
TEST_F(PorterCycle, AHandOverResumesThePortersWork) {
  Tcs_StageCtrl& stage = ui.stage;
  stage.HandoffCopy.SetAccountNumber(4242);
  Work_Start(1);
  EXPECT_EQ(stage.HandoffCopy.WorkKind(), 1);
  EXPECT_EQ(stage.HandoffCopy.MapNumber(), 1022);
  EXPECT_TRUE(role.AutoWork->Running);
  Requests();

  // The new run: a fresh cycle, the record handed over, the porter flag set by the server.
  role.AutoWork = std::make_unique<TJ_AutoWork>();
  stage.AutoReconnect = false;
  stage.HandoffCopy.SetHandedOff(1);
  role.WorkToolSlot = -1;
  std::string stamina("\x15\x28\x00\x32\x00", 5);  // stamina 40 of 50
  role.UpdateAttribute(stamina);
  EXPECT_EQ(Requests(), (Strings{"walk 300 200", "start 1 26001 10 10 0 0"}));
  EXPECT_TRUE(role.AutoWork->Running);
  EXPECT_TRUE(stage.AutoReconnect);
  EXPECT_EQ(stage.HandoffCopy.HandedOff(), 0);
}

// The tool's wear told by its bag slot (code 6 sub-code 15 counts the slots from 1) lands on that
// slot, the last one too, and the running job goes on without being started again.
TEST_F(PorterCycle, ToolWearByItsSlotLeavesTheJobRunning) {
  struct Case {
    const char* what;
    std::vector<TBagSlotRec> bag;
    int slot;  // as the message names it
  };
  const Case cases[] = {
      {"the hoe in the first slot", {Slot(kHoe, 1, 10), Slot(kPotato, 30)}, 1},
      {"the hoe in the last slot", {Slot(kPotato, 30), Slot(kHoe, 1, 10)}, 2},
  };
  Tcs_MsgRcvCtrl rcv;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.AutoWork = std::make_unique<TJ_AutoWork>();
    SetBag(c.bag);
    role.WorkToolSlot = c.slot - 1;
    role.AutoWork->StartWork(1);
    Working(true);
    ASSERT_NE(role.AutoWork->Step, 0);
    Requests();
    const std::size_t at = static_cast<std::size_t>(c.slot - 1);
    for (std::uint8_t durability : {9, 8}) {
      rcv.Dispatch(6, std::string{15, static_cast<char>(c.slot), static_cast<char>(kHoe & 0xFF),
                                  static_cast<char>(kHoe >> 8), static_cast<char>(durability), 10, 3});
      EXPECT_EQ(role.Bag[at].Hi, durability);
      EXPECT_EQ(role.Bag[at].Flags, 3);
    }
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(role.WorkToolSlot, c.slot - 1);
  }
}

TEST_F(PorterCycle, UnansweredStepsAreTakenAgainAndRestsKeepTheirGap) {
  TJ_AutoWork& work = *role.AutoWork;
  work.StartWork(1);
  Working(true);
  role.Bag[0].Hi = 1;
  g_SetWorkForm->Settings[TJ_SetWorkForm::kSellTools] = 0;
  work.HandleEvent(3);  // worn: with selling off the hoe is replaced by a bought one
  EXPECT_EQ(Requests(), (Strings{"walk 300 200", "start 1 26001 10 10 0 0", "stop 1", "buy 1019 26001 1"}));
  Working(false);
  ui.clock.Advance(30000);
  work.Tick();
  EXPECT_TRUE(Requests().empty()) << "not yet 30 s";
  ui.clock.Advance(1);
  work.Tick();
  EXPECT_EQ(Requests(), (Strings{"stop 1", "buy 1019 26001 1"}));
  EXPECT_EQ(work.Step, 2);

  // A rest, then another one asked for within a minute: only the first goes out.
  SetBag({Slot(kHoe, 1, 10)});
  work.OnWorkResult(0);
  Requests();
  role.Sp = 0;
  work.HandleEvent(6);
  EXPECT_EQ(Requests(), (Strings{"stop 1", "rest"}));
  work.Step = 1;
  ui.clock.Advance(59000);
  work.HandleEvent(6);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(PorterCycle, WithoutThePorterOneJobRunsByHandAndAwayFromTheSiteNothing) {
  role.PorterWork = 0;
  TJ_AutoWork& work = *role.AutoWork;
  role.MapNo = 1005;
  work.StartWork(1);
  EXPECT_TRUE(Requests().empty());
  role.MapNo = 1022;
  work.StartWork(1);
  EXPECT_EQ(Requests(), (Strings{"walk 300 200", "start 1 26001 10 10 0 0"}));
  EXPECT_FALSE(work.Running);
  // 腳伕工作已經到期, told as a notice that stays
  EXPECT_EQ(notice.shown, (Strings{"\xB8}\xA5\xED\xA4u\xA7@\xA4w\xB8g\xA8\xEC\xB4\xC1@0"}));
  // With several usable tools the job takes the last; without one it says so.
  SetBag({Slot(kHoe, 1, 10), Slot(kHoe, 1, 8)});
  role.WorkToolSlot = -1;
  work.StartWork(1);
  EXPECT_EQ(Requests().back(), "start 1 26001 8 8 0 1");
  SetBag({Slot(kHoe, 1, 1)});
  role.WorkToolSlot = -1;
  work.StartWork(1);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(TakePromptLines(prompt).back(), "\xA7\xE4\xA4\xA3\xA8\xEC\xA4u\xA8\xE3");  // 找不到工具
}

TEST_F(PorterCycle, SettingsWindowChoicesAndTheirSaving) {
  TJ_SetWorkForm& form = *g_SetWorkForm;
  // First use: every option on, every material stored, farming shown; the valid mark is written.
  EXPECT_EQ(sets.Byte(TJ_SetWorkForm::kSettingsOffset), 1);
  form.Settings[TJ_SetWorkForm::kMaterialFlags] = 0;
  for (std::size_t i = TJ_SetWorkForm::kRestAtHut; i <= TJ_SetWorkForm::kAutoRenew; ++i)
    EXPECT_EQ(form.Settings[i], 1);
  form.Click(25, 40);  // store materials off: every material of every row sells
  EXPECT_EQ(form.MaterialFlag(6, 10), 1);
  form.Click(25, 170);  // a material box does nothing while storing is off
  EXPECT_EQ(form.MaterialFlag(1, 1), 1);
  form.Click(25, 40);
  form.Click(70, 130);  // the mining row
  EXPECT_EQ(form.Settings[TJ_SetWorkForm::kSelectedKind], 4);
  form.Click(125, 170);  // mining material 6 turns to stored
  EXPECT_EQ(form.MaterialFlag(4, 6), 0);
  form.Confirm();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(sets.Byte(TJ_SetWorkForm::kSettingsOffset + (TJ_SetWorkForm::kMaterialFlags + 35)), 0);
  EXPECT_EQ(sets.Byte(TJ_SetWorkForm::kSettingsOffset + (TJ_SetWorkForm::kMaterialFlags + 36)), 1);
  // The next login reads the confirmed choices back, not the first-use defaults.
  EXPECT_EQ(sets.Byte(TJ_SetWorkForm::kSettingsOffset), 1);
  form.LoadSettings();
  EXPECT_EQ(form.MaterialFlag(4, 6), 0);
  EXPECT_EQ(form.MaterialFlag(4, 7), 1);
  EXPECT_EQ(form.MaterialFlag(1, 1), 1);
  // Saved with every option cleared: read as a first use.
  for (std::size_t i = TJ_SetWorkForm::kRestAtHut; i <= TJ_SetWorkForm::kAutoRenew; ++i)
    sets.SetByte(TJ_SetWorkForm::kSettingsOffset + i, 0);
  form.LoadSettings();
  EXPECT_EQ(form.Settings[TJ_SetWorkForm::kBuyTools], 1);
  EXPECT_EQ(form.MaterialFlag(4, 7), 0);
  EXPECT_EQ(form.Settings[TJ_SetWorkForm::kSelectedKind], 1);
}

std::vector<std::pair<std::string, TRect>> g_drawnBoxes;

TEST_F(PorterCycle, ThePlaceTagStandsClearOfTheWorkNames) {
  InkFont font(ui.dxDraw);
  g_drawnBoxes.clear();
  struct Restore {
    TextDrawnSink sink;
    ~Restore() { Chinese_SetTextDrawnSink(sink); }
  } restore{Chinese_SetTextDrawnSink(
      [](const TDirectDrawSurface&, const TTextDrawn& d) { g_drawnBoxes.emplace_back(std::string(d.text), d.box); })};
  TJ_SetWorkForm& form = *g_SetWorkForm;
  form.Draw();
  const auto boxOf = [](const std::string& text) {
    const auto it = std::find_if(g_drawnBoxes.begin(), g_drawnBoxes.end(), [&](const auto& e) { return e.first == text; });
    return it == g_drawnBoxes.end() ? TRect{} : it->second;
  };
  // The tag "錢莊" is a hint box placed around (30 + 10, 125 - 10): its text at (22, 106).
  const TRect tag = boxOf("\xBF\xFA\xB2\xF8");
  EXPECT_EQ(tag.Left - form.Left, 22);
  EXPECT_EQ(tag.Top - form.Top, 106);
  for (std::string_view name : GatherJobNames) {
    const TRect work = boxOf(std::string(name));
    ASSERT_FALSE(work.IsEmpty());
    // The tag's frame reaches 3 pixels past its text.
    const bool apart = tag.Right + 3 <= work.Left || work.Right <= tag.Left - 3 || tag.Bottom + 3 <= work.Top ||
                       work.Bottom <= tag.Top - 3;
    EXPECT_TRUE(apart) << name;
  }
}

TEST_F(PorterCycle, ReconnectPasswordIsKeptInMemoryAndOnlyARunningCycleHandsOver) {
  Tcs_StageCtrl& stage = ui.stage;
  stage.HandoffCopy.SetAccountNumber(4242);
  TJ_SetWorkForm& form = *g_SetWorkForm;
  form.ReconnectAnswer(true);
  ASSERT_NE(g_SetAutoPWDForm, nullptr);
  Tk_SetAutoPWDForm& pwd = *g_SetAutoPWDForm;
  EXPECT_TRUE(pwd.Visible);
  pwd.Boxes[0]->SetText("abc1");
  pwd.Boxes[1]->SetText("ABD1");
  pwd.OkClick();
  EXPECT_FALSE(stage.AutoReconnect);
  EXPECT_EQ(pwd.Boxes[0]->GetText(), "");
  pwd.Boxes[0]->SetText("abc1");
  pwd.Boxes[1]->SetText("ABC1");
  pwd.OkClick();
  EXPECT_TRUE(stage.AutoReconnect);
  EXPECT_EQ(stage.HandoffCopy.Password(), "abc1");
  EXPECT_EQ(pwd.Boxes[0]->GetText(), "") << "the boxes keep nothing once closed";
  // No file of the character holds it.
  EXPECT_EQ(sets.SaveToBytes().find("abc1"), std::string::npos);

  // Armed, but no cycle runs: a broken link does not hand over.
  stage.ReconnectRequested = true;
  EXPECT_FALSE(stage.HandOverDue());
  role.AutoWork->StartWork(1);
  EXPECT_TRUE(role.AutoWork->Running);
  EXPECT_TRUE(stage.HandOverDue());
  stage.UserQuit = true;
  EXPECT_FALSE(stage.HandOverDue()) << "a quit the player chose never hands over";
  stage.UserQuit = false;

  // The box while armed disarms at once and forgets the password; a no to the question leaves it off.
  form.Click(125, 85);
  EXPECT_FALSE(stage.AutoReconnect);
  EXPECT_EQ(stage.HandoffCopy.Password(), "");
  form.ReconnectAnswer(false);
  EXPECT_FALSE(stage.AutoReconnect);
  // Cancel disarms even when armed before.
  stage.AutoReconnect = true;
  pwd.Open();
  pwd.CancelClick();
  EXPECT_FALSE(stage.AutoReconnect);

  // The hire ends without renewal: the job goes on by hand, reconnection is off, the work part
  // of the record cleared.
  stage.AutoReconnect = true;
  stage.HandoffCopy.SetWorkKind(1);
  form.Settings[TJ_SetWorkForm::kAutoRenew] = 0;
  role.AutoWork->HandleEvent(10);
  EXPECT_FALSE(role.AutoWork->Running);
  EXPECT_FALSE(stage.AutoReconnect);
  EXPECT_EQ(stage.HandoffCopy.WorkKind(), 0);
}

TEST_F(PorterCycle, OneRoundAgainstThePracticeYard) {
  // The client's requests go to the practice yard, its answers through the client's own handlers;
  // the clock moves a second a frame.
  Tcs_MsgRcvCtrl handlers;
  PracticePorter yard;
  yard.Join(1, role.Money);
  MapSupplyEntry = 0;
  role.MaxLoad = 100;
  role.Load = 90;
  std::vector<std::string> log;
  const auto exchange = [&] {
    for (int pass = 0; pass < 8; ++pass) {
      bool any = false;
      for (const std::string& m : link.Take())
        if (std::string line = yard.Receive(1, m, GameClock::Now()); !line.empty())
          log.push_back(line), any = true;
      for (auto& [client, answer] : yard.TakeOutbox()) {
        handlers.Dispatch(answer.code, answer.payload);
        any = true;
      }
      if (!any) break;
    }
  };
  TJ_AutoWork& work = *role.AutoWork;
  work.StartWork(1);
  exchange();
  Working(true);
  for (int frame = 0; frame < 150; ++frame) {
    ui.clock.Advance(1000);
    // Each crop gained weighs 2; the yard's answers tire the worker down to a rest.
    int crops = 0;
    for (const TBagSlotRec& s : role.Bag)
      if (s.ItemId == kPotato || s.ItemId == kBeans) crops += s.Count;
    role.Load = static_cast<std::uint16_t>(90 + 2 * crops);
    work.Tick();
    yard.Step(GameClock::Now());
    exchange();
    Working(work.Step == 1);
  }
  const auto saw = [&log](const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  };
  EXPECT_TRUE(saw("porter: the job starts"));
  EXPECT_TRUE(saw("porter: stored at the bank") || saw("porter: sold at the shop"));
  EXPECT_TRUE(saw("porter: a tool bought"));
  EXPECT_TRUE(saw("porter: a rest in the hut"));
  EXPECT_TRUE(work.Running);
  EXPECT_EQ(role.Money, yard.Money(1)) << "the client's money follows the yard's answers";
  // The log tells the costs and gains of the round.
  const std::vector<std::string> lines = LogLines();
  const auto logged = [&lines](const char* head) {
    return std::any_of(lines.begin(), lines.end(),
                       [head](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  EXPECT_TRUE(logged("\xB6R\xA4u\xA8\xE3\xAA\xE1\xB6O"));                  // 買工具花費
  EXPECT_TRUE(logged("\xA4u\xA7@\xB0\xCF\xA5\xF0\xAE\xA7\xAA\xE1\xB6O"));  // 工作區休息花費
  MapSupplyEntry = -1;
}

}  // namespace
}  // namespace qel::test
