/*
 * Runs the cycle of hired work: find or buy a tool, start the job, sell or store the materials,
 * rest, and start again. A request leaves its mark in Step; HandleEvent, OnWorkResult and
 * ConfirmStores move on from there, logging the money and choosing what comes next. Tick watches
 * stamina and lets RetryStep act when a step takes too long. MoneyBefore has to be noted with a
 * request that costs or earns money, since LogMoney works from the difference. Without a hire, the
 * cycle shrinks to starting, stopping and the spoken lines.
 */
#include "options/auto_work.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "common/byte_io.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gamebase/work_materials.h"
#include "net/msg_sender.h"
#include "options/auto_reconnect.h"
#include "options/set_work_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

// The texts are byte escapes. A literal is cut in two where the next character is itself a hex
// digit, as in "\xA6" "a": joined, the escape would swallow the letter.
constexpr const char* kNoTool = "\xA7\xE4\xA4\xA3\xA8\xEC\xA4u\xA8\xE3";  // 找不到工具
constexpr const char* kWorking = "\xA4u\xA7@\xA4\xA4";                                     // 工作中
constexpr const char* kHireExpired = "\xB8}\xA5\xED\xA4u\xA7@\xA4w\xB8g\xA8\xEC\xB4\xC1";  // 腳伕工作已經到期
constexpr const char* kHireOver = "\xB9\xB5\xA5\xCE\xAE\xC9\xB6\xA1\xA4w\xA8\xEC";  // 僱用時間已到
// 勤奮地工作中, 加油!就快找到了, 嘿!今天一定會有滿滿的收穫
constexpr std::array<const char*, 3> kFestiveLines = {
    "\xB6\xD4\xBE\xC4\xA6"
    "a\xA4u\xA7@\xA4\xA4",
    "\xA5[\xAAo!\xB4N\xA7\xD6\xA7\xE4\xA8\xEC\xA4"
    "F",
    "\xBCK!\xA4\xB5\xA4\xD1\xA4@\xA9w\xB7|\xA6\xB3\xBA\xA1\xBA\xA1\xAA\xBA\xA6\xAC\xC3\xAC"};
// The two tired lines of each job, by working state 3, 4, 5, 7, 8, 9.
struct TTiredLines {
  int state;
  const char* first;
  const char* second;
};
constexpr std::array<TTiredLines, 6> kTiredLines = {{
    // 怎麼種的東西都長不好, 好累喔...什麼都種不太好
    {3,
     "\xAB\xE7\xBB\xF2\xBA\xD8\xAA\xBA\xAA"
     "F\xA6\xE8\xB3\xA3\xAA\xF8\xA4\xA3\xA6n",
     "\xA6n\xB2\xD6\xB3\xE1...\xA4\xB0\xBB\xF2\xB3\xA3\xBA\xD8\xA4\xA3\xA4\xD3\xA6n"},
    // 魚都到哪去了, 好累喔...什麼都抓不太到
    {4,
     "\xB3\xBD\xB3\xA3\xA8\xEC\xAD\xFE\xA5h\xA4"
     "F",
     "\xA6n\xB2\xD6\xB3\xE1...\xA4\xB0\xBB\xF2\xB3\xA3\xA7\xEC\xA4\xA3\xA4\xD3\xA8\xEC"},
    // 怎麼動物都跑這麼快, 好累喔...什麼都追不太到
    {5, "\xAB\xE7\xBB\xF2\xB0\xCA\xAA\xAB\xB3\xA3\xB6]\xB3o\xBB\xF2\xA7\xD6",
     "\xA6n\xB2\xD6\xB3\xE1...\xA4\xB0\xBB\xF2\xB3\xA3\xB0l\xA4\xA3\xA4\xD3\xA8\xEC"},
    // 哎呀！這次砍偏了, 好累喔...什麼都砍不太到
    {7,
     "\xABu\xA7r\xA1I\xB3o\xA6\xB8\xAC\xE5\xB0\xBE\xA4"
     "F",
     "\xA6n\xB2\xD6\xB3\xE1...\xA4\xB0\xBB\xF2\xB3\xA3\xAC\xE5\xA4\xA3\xA4\xD3\xA8\xEC"},
    // 怎麼又是沒挖到, 好累喔...什麼都挖不太到
    {8, "\xAB\xE7\xBB\xF2\xA4S\xACO\xA8S\xAB\xF5\xA8\xEC",
     "\xA6n\xB2\xD6\xB3\xE1...\xA4\xB0\xBB\xF2\xB3\xA3\xAB\xF5\xA4\xA3\xA4\xD3\xA8\xEC"},
    // 怎麼找不到合適的藥材, 好累喔...什麼都找不太到
    {9,
     "\xAB\xE7\xBB\xF2\xA7\xE4\xA4\xA3\xA8\xEC\xA6X\xBE"
     "A\xAA\xBA\xC3\xC4\xA7\xF7",
     "\xA6n\xB2\xD6\xB3\xE1...\xA4\xB0\xBB\xF2\xB3\xA3\xA7\xE4\xA4\xA3\xA4\xD3\xA8\xEC"},
}};
// The log lines by kind: 2 買工具花費, 3 賣工具得到, 4 賣出材料得到, 5 儲存材料花費, 6 工作區休息花費,
// 10 續約腳伕一日花費; each amount is followed by 兩.
constexpr const char* kLogBuyTool = "\xB6R\xA4u\xA8\xE3\xAA\xE1\xB6O";
constexpr const char* kLogSellTool = "\xBD\xE6\xA4u\xA8\xE3\xB1o\xA8\xEC";
constexpr const char* kLogSellMaterials = "\xBD\xE6\xA5X\xA7\xF7\xAE\xC6\xB1o\xA8\xEC";
constexpr const char* kLogStore = "\xC0x\xA6s\xA7\xF7\xAE\xC6\xAA\xE1\xB6O";
constexpr const char* kLogRest = "\xA4u\xA7@\xB0\xCF\xA5\xF0\xAE\xA7\xAA\xE1\xB6O";
constexpr const char* kLogRenew = "\xC4\xF2\xAC\xF9\xB8}\xA5\xED\xA4@\xA4\xE9\xAA\xE1\xB6O";
constexpr const char* kTaels = "\xA8\xE2";
// 身上物品種類已滿,停止工作
constexpr const char* kLogBagFull =
    "\xA8\xAD\xA4W\xAA\xAB\xAB~\xBA\xD8\xC3\xFE\xA4w\xBA\xA1,\xB0\xB1\xA4\xEE\xA4u\xA7@";

// What each job type is: its tool and material row, the job code for the server, the item class of
// its materials and the buyer of its materials (an NPC number within the city).
struct TJob {
  int jobType;
  // Row from 1 up, shared by kToolIds and WorkMaterials. It is not the position in kJobs: the
  // fifth job uses row 6 and the sixth row 5.
  int row;
  int jobCode;
  int materialClass;
  int buyer;
};
// Work kinds 1..6: farming, fishing, hunting, mining, herb gathering, logging.
constexpr std::array<TJob, 6> kJobs = {{
    {3, 1, 1, 38, 6},
    {4, 2, 2, 35, 8},
    {5, 3, 3, 33, 7},
    {8, 4, 6, 32, 9},
    {9, 6, 7, 36, 16},
    {7, 5, 5, 37, 10},
}};
constexpr int kToolShop = 19;

// The tools of each row; the first is the one bought.
constexpr std::array<std::array<std::uint16_t, 5>, 6> kToolIds = {{
    {26001, 26031, 26041, 26047, 26053},
    {26006, 26034, 26044, 26050, 26056},
    {26011, 26036, 26046, 26052, 26058},
    {26003, 26033, 26043, 26049, 26055},
    {26002, 26032, 26042, 26048, 26054},
    {26008, 26035, 26045, 26051, 26057},
}};

const TJob* JobOfType(int jobType) {
  for (const TJob& job : kJobs)
    if (job.jobType == jobType) return &job;
  return nullptr;
}

bool IsRowTool(int row, std::uint16_t id) {
  if (row < 1 || row > 6) return false;
  for (std::uint16_t tool : kToolIds[static_cast<std::size_t>(row - 1)])
    if (tool == id) return true;
  return false;
}

// The material number 1..10 of an item in a row, 0 when it is none of them.
int MaterialOfRow(int row, std::uint16_t id) {
  if (row < 1 || row > 6) return 0;
  const auto& materials = WorkMaterials[static_cast<std::size_t>(row - 1)];
  for (int m = 0; m < 10; ++m)
    if (materials[static_cast<std::size_t>(m)].code == id) return m + 1;
  return 0;
}

// Without the settings form an option reads as off, while MaterialFlag reads 1, which
// UnloadMaterials takes as "do not store".
std::uint8_t Option(TJ_SetWorkForm::Byte which) {
  return g_SetWorkForm ? g_SetWorkForm->Option(which) : 0;
}
std::uint8_t MaterialFlag(int row, int material) {
  return g_SetWorkForm ? g_SetWorkForm->MaterialFlag(row, material) : 1;
}

// MapNo holds city * 100 + sub-scene: 1222 is city 12, sub-scene 22. NpcNumber builds its numbers
// the same way.
int SubScene() {
  return g_Role ? g_Role->MapNo % 100 : 0;
}
int City() {
  return g_Role ? g_Role->MapNo / 100 : 0;
}
std::int32_t Money() {
  return g_Role ? g_Role->Money : 0;
}
int Stamina() {
  return g_Role ? g_Role->Sp : 0;
}
int FreeWeight() {
  return g_Role ? g_Role->MaxLoad - g_Role->Load : 0;
}
int UsedSlots() {
  return g_Role ? std::min<int>(g_Role->BagCount, static_cast<int>(g_Role->Bag.size())) : 0;
}

// The bag slot the own tool slot names, null for -1 or a slot outside the bag.
TBagSlotRec* ToolSlotRec() {
  if (!g_Role || g_Role->WorkToolSlot < 0 || g_Role->WorkToolSlot >= UsedSlots()) return nullptr;
  return &g_Role->Bag[static_cast<std::size_t>(g_Role->WorkToolSlot)];
}

// Without a tool slot there is no durability to read: that counts as a tool that cannot work.
int ToolDurability() {
  // Hi is the durability: 0 is reported as broken, 1 is worn and gets sold or replaced, 2 and
  // above can work.
  const TBagSlotRec* slot = ToolSlotRec();
  return slot ? slot->Hi : 0;
}

bool WorkingState(int state) {
  return (state >= 3 && state <= 5) || (state >= 7 && state <= 9);
}

std::uint32_t NpcNumber(int inCity) {
  return static_cast<std::uint32_t>(City() * 100 + inCity);
}

void Prompt(std::string_view text) {
  PromptLine_Show(text, 0);
}
void Notice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, true);
}

// Keep the tool in use when it is one of the row's, else the last usable tool of the row.
void ChooseKeepOrLast() {
  if (TJ_AutoWork::ToolRow == 0 || !g_Role) return;
  // A tool of the right row stays chosen whatever its durability, so callers must still test for 0
  // and 1.
  if (const TBagSlotRec* slot = ToolSlotRec(); slot && IsRowTool(TJ_AutoWork::ToolRow, slot->ItemId)) return;
  g_Role->WorkToolSlot = -1;
  for (int i = 0; i < UsedSlots(); ++i) {
    const TBagSlotRec& slot = g_Role->Bag[static_cast<std::size_t>(i)];
    // There is no break: a later slot overwrites an earlier one, so with usable tools in slots 2
    // and 5 the choice is 5. FindToolAndWork takes the first instead.
    if (IsRowTool(TJ_AutoWork::ToolRow, slot.ItemId) && slot.Hi > 1) g_Role->WorkToolSlot = i;
  }
}

void SetToolRow(int jobType) {
  if (const TJob* job = JobOfType(jobType)) TJ_AutoWork::ToolRow = static_cast<std::uint8_t>(job->row);
}

}  // namespace

// Work kinds index kJobs as kind - 1, so that table's order must stay: kind 4 gives job type 8,
// kind 6 gives 7. The result is 0 when the own figure is at none of these jobs.
int AutoWork_WorkingState() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (!own || !own->IsWorking || own->WorkKind < 1 || own->WorkKind > 6) return 0;
  return kJobs[static_cast<std::size_t>(own->WorkKind - 1)].jobType;
}

TJ_AutoWork::TJ_AutoWork() {
  Reset();
}

TJ_AutoWork::~TJ_AutoWork() = default;

void TJ_AutoWork::Reset() {
  ToolRow = 0;
  Dismiss();
  PendingStores = 0;
  Step = 0;
  HireOverInRest = 0;
}

// Ends the hire. Step, Running and TimerArmed are cleared only when the own figure is seen
// working, so a caller that needs a certain Step sets it afterwards.
void TJ_AutoWork::Dismiss() {
  Hired = 0;
  StopIfWorking();
}

void TJ_AutoWork::SendStopWork() {
  const TJob* job = JobOfType(JobType);
  if (job && g_MsgSender) g_MsgSender->SendWorkCommand(2, job->jobCode);
}

void TJ_AutoWork::ArmTimer() {
  TimerArmed = 1;
  StepTime = GameClock::Now();
}

void TJ_AutoWork::StopIfWorking() {
  if (!g_Role || !WorkingState(AutoWork_WorkingState())) return;
  Step = 0;
  Running = 0;
  TimerArmed = 0;
  SendStopWork();
}

// More than a test: in cities 19, 26 and 29 it also drops the hire. Map 1922 thus returns true but
// leaves Hired at 0, and PrepareTool reads Hired after this call.
bool TJ_AutoWork::AtWorkSite() {
  const int city = City();
  if (city == 19 || city == 26 || city == 29) Hired = 0;
  const int sub = SubScene();
  return sub == 22 || sub == 23 || sub == 72;
}

// Chooses a tool and says whether the job may start now. A missing or worn tool, no stamina or too
// little free weight gives false, with the step that can clear it set going where the options
// allow; OnWorkResult later asks here again. A broken tool just ends the step with a message.
// Without a hire the answer is also false, which sends StartWork on to WorkByHand.
bool TJ_AutoWork::PrepareTool() {
  if (!AtWorkSite() || !g_Role) return false;
  SetToolRow(JobType);
  ChooseKeepOrLast();
  if (const TBagSlotRec* slot = ToolSlotRec()) ToolCopy = *slot;
  if (!Hired) return false;
  if (g_Role->WorkToolSlot == -1) {
    SendStopWork();
    ToolStep(0);
    return false;
  }
  if (ToolCopy.Hi == 0) {
    Step = 0;
    SendStopWork();
    Prompt(WorkMessages[work_text::kToolBroken]);
    return false;
  }
  if (ToolCopy.Hi == 1) {
    SendStopWork();
    if (Option(TJ_SetWorkForm::kSellTools))
      ToolStep(1);
    else if (Option(TJ_SetWorkForm::kBuyTools))
      ToolStep(0);
    return false;
  }
  if (Option(TJ_SetWorkForm::kRestAtHut) && Stamina() == 0) {
    HandleEvent(6);
    return false;
  }
  if (FreeWeight() >= 6) {
    Step = 0;
    return true;
  }
  SendStopWork();
  UnloadMaterials(Option(TJ_SetWorkForm::kStoreMaterials) ? 0 : 2);
  return false;
}

void TJ_AutoWork::BeginWork() {
  if (!g_Role) return;
  if (Hired) {
    if (Step == kResting && Stamina() == 0) return;
    Step = 1;
  } else {
    Step = 0;
  }
  SetToolRow(JobType);
  ChooseKeepOrLast();
  const TBagSlotRec* slot = ToolSlotRec();
  if (!slot) return;
  // The start names the slot it is sent with: the copy follows the slot chosen here.
  ToolCopy = *slot;
  if (g_MsgSender) g_MsgSender->SendWalkStep(g_Role->PosX, g_Role->PosY, false);
  const TJob* job = JobOfType(JobType);
  if (job && g_MsgSender) g_MsgSender->SendWorkStart(1, job->jobCode, ToolCopy.Item(), g_Role->WorkToolSlot);
}

void TJ_AutoWork::WorkByHand() {
  if (!g_Role) return;
  SetToolRow(JobType);
  ChooseKeepOrLast();
  if (g_Role->WorkToolSlot == -1) return Prompt(kNoTool);
  if (ToolDurability() == 0) return Prompt(WorkMessages[work_text::kToolBroken]);
  if (!Hired && SubScene() != 72) Notice(kHireExpired);
  BeginWork();
}

// Gets a usable tool again. Mode 1 sells worn tools first and, with none to sell, buys one or
// searches the bag as the option says. Mode 0 searches the bag first, then buys, or sells
// materials when there is less than 50 in money. The timer is armed so that a late answer leads to
// another try.
void TJ_AutoWork::ToolStep(int mode) {
  if (!g_Role) return;
  g_Role->WorkToolSlot = -1;
  if (!JobOfType(JobType)) return;
  if (mode == 1) {
    if (!SellWornTools()) {
      if (Option(TJ_SetWorkForm::kBuyTools))
        BuyTool();
      else
        FindToolAndWork();
    }
    ArmTimer();
    return;
  }
  if (!FindToolAndWork()) {
    if (Money() < 50) return UnloadMaterials(2);
    BuyTool();
  }
  ArmTimer();
}

// Builds one shop request for all tools of the row with durability 1: the shop's NPC number, then
// six bytes a tool, ending in the slot counted from 1. With no such tool it returns false and
// leaves Step and MoneyBefore alone.
bool TJ_AutoWork::SellWornTools() {
  const TJob* job = JobOfType(JobType);
  if (!job || !g_Role) return false;
  ByteWriter w;
  w.U32(NpcNumber(kToolShop));
  bool any = false;
  for (int i = UsedSlots() - 1; i >= 0; --i) {
    const TBagSlotRec& slot = g_Role->Bag[static_cast<std::size_t>(i)];
    if (!IsRowTool(job->row, slot.ItemId) || slot.Hi != 1) continue;
    w.U16(slot.ItemId);
    w.U8(slot.Hi);
    w.U8(slot.Lo);
    w.U8(slot.Flags);
    w.U8(static_cast<std::uint8_t>(i + 1));
    any = true;
  }
  if (!any) return false;
  if (g_MsgSender) g_MsgSender->SendShopCmd(6, w.TakeString());
  Step = 3;
  MoneyBefore = Money();
  return true;
}

void TJ_AutoWork::BuyTool() {
  const TJob* job = JobOfType(JobType);
  if (!job) return;
  ByteWriter w;
  w.U32(NpcNumber(kToolShop));
  w.U16(kToolIds[static_cast<std::size_t>(job->row - 1)][0]);
  w.U16(1);
  if (g_MsgSender) g_MsgSender->SendShopCmd(7, w.TakeString());
  Step = 2;
  MoneyBefore = Money();
}

bool TJ_AutoWork::FindToolAndWork() {
  const TJob* job = JobOfType(JobType);
  if (!job || !g_Role) return false;
  for (int i = 0; i < UsedSlots(); ++i) {
    const TBagSlotRec& slot = g_Role->Bag[static_cast<std::size_t>(i)];
    if (!IsRowTool(job->row, slot.ItemId) || slot.Hi <= 1) continue;
    g_Role->WorkToolSlot = i;
    ToolCopy = slot;
    Step = 1;
    if (g_MsgSender) g_MsgSender->SendWorkStart(1, job->jobCode, slot.Item(), i);
    return true;
  }
  return false;
}

// Mode 0 deposits the stacks marked for storing; mode 2 sells the stacks of the job's materials,
// marked or not. Mode 0 turns into 2 when the deposit cannot be paid or there is nothing to store.
// With nothing to sell either, the job is tried again.
void TJ_AutoWork::UnloadMaterials(int mode) {
  if (!g_Role) return;
  g_Role->WorkToolSlot = -1;
  const TJob* job = JobOfType(JobType);
  if (!job) return;
  if (unloading_) {
    // Nothing could be unloaded and the job cannot begin either: asking again would only come
    // back here, so the cycle stops.
    Running = 0;
    TimerArmed = 0;
    Step = 0;
    return;
  }
  const auto isStack = [job](const TBagSlotRec& slot) {
    return slot.Count > 0 && ObjData_GetClass(slot.ItemId) == job->materialClass &&
           MaterialOfRow(job->row, slot.ItemId) != 0;
  };
  // Ask this only after isStack, which rules out material number 0, no entry of the row. A flag of
  // 0 marks the material for storing.
  const auto stored = [job](const TBagSlotRec& slot) {
    return MaterialFlag(job->row, MaterialOfRow(job->row, slot.ItemId)) == 0;
  };
  if (mode == 0) {
    int n = 0;
    for (int i = UsedSlots() - 1; i >= 0; --i) {
      const TBagSlotRec& slot = g_Role->Bag[static_cast<std::size_t>(i)];
      if (isStack(slot) && stored(slot)) ++n;
    }
    PendingStores = static_cast<std::uint8_t>(std::min(n, 255));
    // Storing is reckoned at 20 a stack: with 5 stacks, 100 is enough, while 99 turns the deposit
    // into a sale.
    if (Money() - 20 * n < 0) mode = 2;
  }
  ByteWriter list;
  bool any = false;
  for (int i = UsedSlots() - 1; i >= 0; --i) {
    const TBagSlotRec& slot = g_Role->Bag[static_cast<std::size_t>(i)];
    if (!isStack(slot) || (mode == 0 && !stored(slot))) continue;
    const auto count = static_cast<std::uint16_t>(slot.Count);
    list.U16(slot.ItemId);
    // The count is split by hand, high byte first: 300 goes out as 0x01, 0x2C.
    list.U8(static_cast<std::uint8_t>(count >> 8));
    list.U8(static_cast<std::uint8_t>(count & 0xFF));
    list.U8(0);
    // Only a sale names the slot, counted from 1, so its entries are a byte longer than a
    // deposit's.
    if (mode == 2) list.U8(static_cast<std::uint8_t>(i + 1));
    any = true;
  }
  if (any) {
    if (mode == 0) {
      if (g_MsgSender) g_MsgSender->SendBankDeposit(list.TakeString());
      Step = 5;
    } else {
      ByteWriter message;
      message.U32(NpcNumber(job->buyer));
      if (g_MsgSender) g_MsgSender->SendShopCmd(6, message.TakeString() + list.TakeString());
      Step = 4;
    }
    ArmTimer();
    MoneyBefore = Money();
    return;
  }
  // No request went out, so there is no sum to log: -1 makes LogMoney skip the lines that need an
  // amount.
  MoneyBefore = -1;
  // Nothing to store goes on to selling; that frame ends with the bag check below.
  if (mode == 0) return UnloadMaterials(2);
  // Nothing to sell either: the job begins again, and a job that cannot begin for its weight
  // comes back here while the guard is up.
  unloading_ = 1;
  OnWorkResult(0);
  unloading_ = 0;
  if (g_Role && g_Role->BagCount >= g_Role->BagCapacity) {
    StopIfWorking();
    LogMoney(11);
  }
}

// Takes off all but one of the confirmed stacks and lets event 4 take the last, so the cost is
// logged once: with 3 pending and 3 confirmed, the loop leaves 1 and the event brings it to 0.
void TJ_AutoWork::ConfirmStores(int stacks) {
  for (int k = 1; k < stacks && PendingStores > 0; ++k) --PendingStores;
  HandleEvent(4);
}

// Works in two passes. The first switch drops events that need no action, such as event 3 while
// the tool is still usable, and settles 10 and 11 at once. What passes stops the work, arms the
// timer and becomes the new Step before the second switch acts. Event 6 skips that, since it must
// still see whether Step is kResting.
void TJ_AutoWork::HandleEvent(int event) {
  if (!g_Role) return;
  if (!Hired) {
    if (SubScene() == 72 || g_Role->BagCount == 0 || ToolDurability() == 0) SendStopWork();
    return;
  }
  if (!AtWorkSite()) return StopIfWorking();
  if (!Running) {
    Step = 0;
    return;
  }
  switch (event) {
    case 2:
    case 6:
    case 7:
    case 8:
      break;
    case 3:
      if (ToolSlotRec() && ToolDurability() > 1) return;
      break;
    case 4:
      // Waits for the last deposit: while stacks are still pending the event ends here, and the
      // storing cost is logged when the count reaches 0.
      if (PendingStores > 0) {
        --PendingStores;
        if (PendingStores > 0) return;
        LogMoney(5);
      }
      break;
    case 5:
      if (FreeWeight() > 6) return;
      break;
    case 10:
      TimerArmed = 0;
      // A hire that ends during a rest is only noted; OnWorkResult raises event 10 again once
      // stamina is back.
      if (Step == kResting) {
        HireOverInRest = 1;
        return;
      }
      HireOverInRest = 0;
      if (Option(TJ_SetWorkForm::kAutoRenew)) {
        Notice(kHireOver);
        if (g_MsgSender) g_MsgSender->SendWorkCommand(8, 1);
        MoneyBefore = Money();
        Dismiss();
        // Set after Dismiss, which may reset Step to 0. StartWork looks for kRenewing to log the
        // cost.
        Step = kRenewing;
      } else {
        Hired = 0;
        Running = 0;
        TimerArmed = 0;
        WorkByHand();
        Reconnect_SetArmed(false);
        Reconnect_ClearWork();
      }
      return;
    case 11:
      if (Step == kResting) LogMoney(6);
      return;
    default:
      return;
  }
  if (event != 6) {
    SendStopWork();
    ArmTimer();
    Step = static_cast<std::uint8_t>(event);
  }
  switch (event) {
    case 2:
    case 3:
      if (Option(TJ_SetWorkForm::kSellTools))
        ToolStep(1);
      else if (Option(TJ_SetWorkForm::kBuyTools))
        ToolStep(0);
      break;
    case 4:
      UnloadMaterials(Option(TJ_SetWorkForm::kStoreMaterials) ? 2 : 0);
      break;
    case 5:
      UnloadMaterials(Option(TJ_SetWorkForm::kStoreMaterials) ? 0 : 2);
      break;
    case 6: {
      if (Step == kResting) break;
      const std::string feeText = g_ManOwn ? g_ManOwn->GetInnFee(0) : std::string("0");
      const long fee = std::strtol(feeText.c_str(), nullptr, 10);
      if (fee > Money()) {
        UnloadMaterials(2);
        break;
      }
      if (Option(TJ_SetWorkForm::kRestAtHut)) {
        const std::uint32_t now = GameClock::Now();
        // Rest requests keep a gap: until kRestGapMs has passed since the last one, nothing is
        // sent and Step stays as it is.
        if (now > LastRestTime + kRestGapMs) {
          SendStopWork();
          ArmTimer();
          Step = kResting;
          LastRestTime = now;
          if (g_MsgSender) g_MsgSender->SendWorkCommand(9, 0);
        }
      }
      MoneyBefore = Money();
      break;
    }
    case 7:
      Step = 0;
      StopIfWorking();
      break;
    case 8:
      if (PendingStores > 0) {
        LogMoney(4);
        PendingStores = 0;
      }
      Step = 4;
      UnloadMaterials(2);
      break;
    default:
      break;
  }
}

// Closes the step that was under way: logs its money, then starts the job again if PrepareTool
// allows it. A rest ends only when stamina is no longer 0; until then the timer stays armed.
void TJ_AutoWork::OnWorkResult(int result) {
  if (!g_Role) return;
  if (!Hired) {
    if (g_Role->BagCount == 0 || ToolDurability() == 0) SendStopWork();
    return;
  }
  switch (Step) {
    case 2:
      LogMoney(2);
      break;
    case 3:
      LogMoney(3);
      break;
    case 4:
      LogMoney(4);
      break;
    case kResting:
      if (Stamina() == 0) {
        TimerArmed = 1;
        return;
      }
      if (HireOverInRest) {
        // Step must leave kResting first, or event 10 would be put off once more.
        Step = kRenewing;
        HandleEvent(10);
        return;
      }
      break;
    default:
      break;
  }
  if (!AtWorkSite()) return StopIfWorking();
  if (result == -1) g_Role->WorkToolSlot = -1;
  if (Running && PrepareTool()) {
    BeginWork();
    TimerArmed = 0;
  }
}

// The renewal cost is logged first, because StopIfWorking may clear the Step that marks it. Hired
// is then read afresh from PorterWork, and the kind picks the job type: kind 5 gives 9, while a
// kind outside 0..6 keeps the former type.
void TJ_AutoWork::StartWork(int kind) {
  if (!g_Role) return;
  if (Step == kResting) {
    TimerArmed = 1;
    return;
  }
  if (Step == kRenewing) LogMoney(10);
  if (!AtWorkSite()) return;
  StopIfWorking();
  Hired = g_Role->PorterWork ? 1 : 0;
  if (Hired) Running = 1;
  if (kind == 0)
    JobType = 0;
  else if (kind >= 1 && kind <= 6)
    JobType = static_cast<std::uint8_t>(kJobs[static_cast<std::size_t>(kind - 1)].jobType);
  if (PrepareTool())
    BeginWork();
  else
    WorkByHand();
}

// Acts when a step has outlasted kRetryMs, or the longer wait of a rest. Step 1 is done once the
// own figure is seen working, and the timer is then disarmed. StepTime moves on before the step is
// tried again, so the next try waits the full time.
void TJ_AutoWork::RetryStep() {
  const std::uint32_t now = GameClock::Now();
  if (Step == 1 && WorkingState(AutoWork_WorkingState())) {
    TimerArmed = 0;
    return;
  }
  const std::uint32_t wait = kRetryMs + (Step == kResting ? kRestRetryExtraMs : 0);
  if (!(now > StepTime + wait)) return;
  StepTime = now;
  SendStopWork();
  switch (Step) {
    case 1:
    case 2:
      ToolStep(0);
      break;
    case 3:
      ToolStep(1);
      break;
    case 4:
      UnloadMaterials(2);
      break;
    case 5:
      UnloadMaterials(0);
      break;
    case kResting:
      if (Option(TJ_SetWorkForm::kRestAtHut))
        HandleEvent(6);
      else
        StopIfWorking();
      break;
    default:
      break;
  }
}

// Without a hire only the spoken lines run. With one, an armed timer comes before the stamina
// test, and Step < 2 limits the automatic rest to idle or working, so a purchase, sale or deposit
// under way is not cut short.
void TJ_AutoWork::Tick() {
  if (!g_Role) return;
  if (!Hired) return Chatter();
  if (!Running) return;
  if (!AtWorkSite()) StopIfWorking();
  Chatter();
  if (TimerArmed)
    RetryStep();
  else if (Stamina() == 0 && Step < 2)
    HandleEvent(6);
}

void TJ_AutoWork::Chatter() {
  const int state = AutoWork_WorkingState();
  const std::uint32_t now = GameClock::Now();
  if (!WorkingState(state) || !(now > StepTime + kChatterMs)) return;
  const char* line = SubScene() == 72 ? kFestiveLines[GameRandom::Below(3)] : kWorking;
  // StepTime is shared with the retry timer, so a line shown also starts that wait afresh.
  StepTime = now;
  if (Stamina() == 0) {
    for (const TTiredLines& tired : kTiredLines)
      if (tired.state == state) line = GameRandom::Below(2) == 0 ? tired.first : tired.second;
  }
  Prompt(line);
}

void TJ_AutoWork::LogMoney(int kind) {
  std::string line;
  if (kind == 11) {
    line = kLogBagFull;
  } else {
    if (MoneyBefore == -1) return;
    const char* prefix = nullptr;
    std::int64_t amount = 0;
    const std::int64_t money = Money();
    switch (kind) {
      case 2:
        prefix = kLogBuyTool, amount = MoneyBefore - money;
        break;
      case 3:
        prefix = kLogSellTool, amount = money - MoneyBefore;
        break;
      case 4:
        prefix = kLogSellMaterials, amount = money - MoneyBefore;
        break;
      case 5:
        prefix = kLogStore, amount = MoneyBefore - money;
        break;
      case 6:
        prefix = kLogRest, amount = MoneyBefore - money;
        break;
      case 10:
        prefix = kLogRenew, amount = MoneyBefore - money;
        break;
      default:
        return;
    }
    // Money that did not move the way the kind expects gives 0 or less and is not logged. For kind
    // 4, 1,000 before and 1,250 now logs 250; 1,000 both times logs nothing.
    if (amount <= 0) return;
    line = std::string(prefix) + std::to_string(amount) + kTaels;
  }
  // The work log window is made with its first line rather than when the work is reset: a work
  // that never logs anything leaves no empty window behind.
  if (!g_InfoListForm) TJ_InfoListForm::CreateGlobal();
  if (g_InfoListForm) g_InfoListForm->AddLine(line);
}

}  // namespace qel
