#include "handlers/militia_production_handlers.h"

#include <cstdint>
#include <string>

#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/function_form.h"
#include "net/msg_sender.h"
#include "warprep/dispatch_amy_form.h"
#include "warprep/finish_deposite_form.h"
#include "warprep/deposite_form.h"
#include "warprep/execute_form.h"
#include "warprep/material_set_form.h"
#include "warprep/war_materiel.h"

namespace qel {

namespace militia_production {
namespace {

constexpr std::string_view kOrderPlaced = "\xB6\x7D\xB3\xE6\xA6\xA8\xA5\x5C";  // 開單成功
constexpr std::string_view kKindsFull =
    "\xA7\x4C\xBE\xB9\xBA\xD8\xC3\xFE\xBC\xC6\xB6\x71\xA4\x77\xBA\xA1";  // 兵器種類數量已滿
constexpr std::string_view kMadeOk = "\xBB\x73\xA7\x40\xA7\x4C\xBE\xB9\xA6\xA8\xA5\x5C";  // 製作兵器成功
constexpr std::string_view kCompletion = "\xA7\xB9\xA6\xA8\xAB\xD7\x3A";                  // 完成度:
constexpr std::string_view kFailure = "\xA5\xA2\xB1\xD1\xB2\x76\x3A";                     // 失敗率:
constexpr std::string_view kBroken = "\xB8\xCB\xB3\xC6\xB7\x6C\xB7\xB4";                  // 裝備損毀
constexpr std::string_view kArmouryFull =
    "\xAD\x78\xB3\xC6\xAE\x77\xA4\x77\xB9\x46\xA4\x57\xAD\xAD\xA1\x41\xB5\x4C\xAA\x6B\xBB\x73\xA7\x40\xA7\x4C"
    "\xBE\xB9";  // 軍備庫已達上限，無法製作兵器
constexpr std::string_view kOrderDeleted =
    "\xA7\x52\xB0\xA3\xBB\x73\xA7\x40\xA4\xA4\xAA\xBA\xA7\x4C\xBE\xB9\xA6\xA8\xA5\x5C";  // 刪除製作中的兵器成功
constexpr std::string_view kRefilled = "\xB8\xC9\xA5\x52\xC2\x49\xBC\xC6\xA6\xA8\xA5\x5C";  // 補充點數成功
constexpr std::string_view kFinishedDeleted =
    "\xA7\x52\xB0\xA3\xA6\xB9\xAD\x78\xB3\xC6\xA6\xA8\xA5\x5C";  // 刪除此軍備成功
constexpr std::string_view kWarPrepLocked =
    "\xB0\xEA\xBE\xD4\xB7\xC7\xB3\xC6\xB4\xC1\xB6\xA1\xA4\xA3\xA5\x69\xA7\xF3\xB0\xCA\xAD\x78\xA8\xC6\xB8\xCB"
    "\xB3\xC6";  // 國戰準備期間不可更動軍事裝備
constexpr std::string_view kKindMismatch =
    "\xBA\xD8\xC3\xFE\xA4\xA3\xB2\xC5\xA1\x41\xB5\x4C\xAA\x6B\xA6\x58\xA8\xD6";  // 種類不符，無法合併
constexpr std::string_view kFinishedSuffix = "\xBB\x73\xA7\x40\xA7\xB9\xA6\xA8";               // 製作完成
constexpr std::string_view kUpgradeDone = "\xA7\x4C\xBE\xB9\xBB\x73\xA7\x40\xA7\xB9\xA6\xA8";  // 兵器製作完成
constexpr std::string_view kUpgradedTo = "\xA4\xC9\xAF\xC5\xA6\xA8";                           // 升級成
constexpr std::string_view kPerformance = "\xC1\x5A\xAE\xC4\x2B\x31";                          // 績效+1
constexpr std::string_view kMerit = "\xA5\x5C\xC1\x5A\x2B\x31";                                // 功績+1

constexpr int kJobMateriel = 20;

void MilitiaProductionNotice(std::string_view text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(text), ms, true);
}

// "績效+1" (only for the own job "兵器") on its own line, then "功績+1", which ends the line
// when `endLine` (a made piece's report) and ends the notice otherwise.
std::string MeritLines(bool endLine) {
  std::string lines;
  if (g_Role && g_Role->AssignedWork == kJobMateriel) lines.append(kPerformance).append("\r");
  lines.append(kMerit);
  return endLine ? lines.append("\r") : lines;
}

void SendSupplyList() {
  if (g_MsgSender) g_MsgSender->SendWarSupplyCmd(2);
}

// Kind 3: how a fabrication turned out.
void Fabricated(std::string& payload) {
  const int result = Msg_ReadByte(payload);
  switch (result) {
    case 1: {
      const int completion = Msg_ReadByte(payload);
      const int failure = Msg_ReadByte(payload);
      std::string text(kMadeOk);
      text.append("\r").append(kCompletion).append(std::to_string(completion)).append("\r");
      text.append(kFailure).append(std::to_string(failure)).append("\r");
      MilitiaProductionNotice(text + MeritLines(true), 0);
      // The fabricate and material windows close with a success.
      ExecuteForm_Close();
      MaterialSetForm_Close();
      return;
    }
    case 2:
      return MilitiaProductionNotice(std::string(kBroken) + "\r" + MeritLines(false), 0);
    case 3: {
      // The code is the group (tens) and the grade (units): a code above 255, a grade outside 1..5
      // or a group above 10 is no materiel, and nothing is told.
      const int kind = Msg_ReadWord(payload);
      if (kind > 255 || kind % 10 < 1 || kind % 10 > 5 || kind / 10 > 10)
        throw RangeError("finished materiel kind " + std::to_string(kind));
      // A code in range that the kind table does not name is told with an empty name.
      const std::string name = MaterielKindName(kind);
      const bool base = kind == 82 || kind % 10 == 1;
      std::string text;
      if (base) {
        text = name + std::string(kFinishedSuffix) + "\r";
      } else {
        text = std::string(kUpgradeDone) + "\r" + MaterielKindName(kind / 10 * 10 + 1) +
               std::string(kUpgradedTo) + name + "\r";
      }
      MilitiaProductionNotice(text + MeritLines(false), 0);
      if (g_MsgSender) g_MsgSender->SendChat(5, name + std::string(kFinishedSuffix));
      return;
    }
    // Every notice of a fabrication's result waits for its click.
    case 4:
      return MilitiaProductionNotice(kFinishedDeleted, 0);
    case 5:
      return MilitiaProductionNotice(kArmouryFull, 0);
    default:
      return;
  }
}

}  // namespace
}  // namespace militia_production

bool Rcv_MaterielAnswer(int kind, std::string& payload) {
  using namespace militia_production;
  TMaterielState& s = MaterielState;
  switch (kind) {
    case 1: {
      const int result = Msg_ReadByte(payload);
      if (result == 1) MilitiaProductionNotice(kOrderPlaced, 3000);
      if (result == 2) MilitiaProductionNotice(kKindsFull, 3000);
      break;
    }
    case 2:
      s.Orders = Materiel_ReadStockList(payload);
      DepositeForm_TakeStock(payload);
      break;
    case 3:
      Fabricated(payload);
      break;
    case 4:
    case 5:
      if (Msg_ReadByte(payload) == 1) {
        MilitiaProductionNotice(kind == 4 ? kOrderDeleted : kRefilled, 3000);
        SendSupplyList();
      }
      break;
    case 7:
      s.Finished = Materiel_ReadFinishedList(payload);
      FinishDeposite_ListArrived(s.Finished, true);
      break;
    case 12: {
      const std::int32_t horses = Msg_ReadLong(payload);
      if (g_DispatchAmyForm) g_DispatchAmyForm->SetHorses(horses);
      break;
    }
    case 11:
      if (Msg_ReadByte(payload) == 1) Materiel_NotifyDone(1);
      break;
    case 13:
      MilitiaProductionNotice(kWarPrepLocked, 3000);
      break;
    case 14: {
      const int result = Msg_ReadByte(payload);
      if (result == 1) Materiel_NotifyDone(2);
      if (result == 2) MilitiaProductionNotice(kKindMismatch, 3000);
      break;
    }
    default:
      return false;
  }
  payload.clear();
  return true;
}

namespace militia_production {
namespace {

namespace stock_text {
constexpr char kPoliticsExp[] = "\xAC" "F\xAAv\xA4O\xB8g\xC5\xE7\xAD\xC8+";  // 政治力經驗值+
constexpr char kMeritPlus[] = "\xA5\x5C\xC1Z+";  // 功績+
constexpr char kRationsSpent[] = "\xA6\xA9\xB0\xA3\xC2\xB3\xD6\xE0";  // 扣除糧粖
constexpr char kHerbsSpent[] = "\xA6\xA9\xB0\xA3\xC3\xC4\xA7\xF7";  // 扣除藥材
constexpr char kRationsGained[] = "\xB1o\xA8\xEC\xADx\xC2\xB3";  // 得到軍糧
constexpr char kMedicineGained[] = "\xB1o\xA8\xEC\xC3\xC4\xAB~";  // 得到藥品
constexpr char kActionSpent[] = "\xA6\xA9\xB0\xA3\xA6\xE6\xB0\xCA\xA4O";  // 扣除行動力
constexpr char kMaterialNeeded[] = "\xA7\xF7\xAE\xC6\xBB\xDD\xADn";  // 材料需要
constexpr char kRankOnly[] = "\xA6\xB9\xA4u\xA7@\xA5u\xAF\xE0\xACO\xA6\xB3\xA8\xAD\xA5\xF7\xAA\xBA\xA4H\xB0\xF5\xA6\xE6";  // 此工作只能是有身份的人執行
constexpr char kEquipmentBought[] = "\xC1\xCA\xB6R\xB8\xCB\xB3\xC6\xA6\xA8\xA5\x5C";  // 購買裝備成功
constexpr char kPerformancePlus[] = "\xC1Z\xAE\xC4+";  // 績效+
constexpr char kActionPoints[] = "\xA6\xE6\xB0\xCA\xA4O";  // 行動力
constexpr char kStockFull[] = "\xADx\xB3\xC6\xAEw\xA4\xCE\xBBs\xA7@\xA4\xA4\xADx\xB3\xC6\xBC\xC6\xB6q\xA4w\xB9" "F\xA4W\xAD\xAD";  // 軍備庫及製作中軍備數量已達上限
constexpr char kFundsShort[] = "\xADx\xB8\xEA\xA4\xA3\xA8\xAC";  // 軍資不足
}  // namespace stock_text

constexpr int kJobRations = 21, kJobMedicine = 22;
constexpr int kRationsMaterial = 1000, kMedicineMaterial = 100;

// The performance a rations or medicine gain earns: rations 430..500 6, ..570 8, ..640 10, more 12;
// medicine 4..5 6, ..7 8, ..9 10, more 12; smaller gains none.
int StockBonus(bool rations, std::int64_t gain) {
  static constexpr std::int64_t kRationSteps[4] = {430, 501, 571, 641};
  static constexpr std::int64_t kMedicineSteps[4] = {4, 6, 8, 10};
  const std::int64_t* steps = rations ? kRationSteps : kMedicineSteps;
  int bonus = 0;
  for (int i = 0; i < 4; ++i)
    if (gain >= steps[i]) bonus = 6 + 2 * i;
  return bonus;
}

// Kinds 8 (rations) and 9 (medicine): the stock after the making, and what it gained.
void StockMade(bool rations, std::string& payload) {
  using namespace stock_text;
  const int result = Msg_ReadByte(payload);
  const int material = rations ? kRationsMaterial : kMedicineMaterial;
  if (result == 2)
    return MilitiaProductionNotice(std::string(kMaterialNeeded) + std::to_string(material), 3000);
  if (result == 3) return MilitiaProductionNotice(kRankOnly, 3000);
  if (result != 1) return;
  // Both totals are signed; whatever they say, the made amount is their difference and the notice
  // tells it (a total that fell shows a negative gain and earns no performance).
  const std::int32_t before = Msg_ReadLong(payload);
  const std::int32_t after = Msg_ReadLong(payload);
  if (g_FunctionForm) {
    if (rations) g_FunctionForm->SetRations(after);
    else g_FunctionForm->Medicine = after;
  }
  const std::int64_t gain = std::int64_t{after} - before;
  std::string text;
  const int work = g_Role ? g_Role->AssignedWork : 0;
  if (const int bonus = StockBonus(rations, gain); bonus != 0 && work == (rations ? kJobRations : kJobMedicine))
    text += std::string(kPerformancePlus) + std::to_string(bonus) + "\r";
  text += std::string(kPoliticsExp) + "1\r" + kMeritPlus + "5\r" + (rations ? kRationsSpent : kHerbsSpent) +
          std::to_string(material) + "\r" + (rations ? kRationsGained : kMedicineGained) + std::to_string(gain) + "\r" +
          kActionSpent + "10";
  MilitiaProductionNotice(text, 0);
}

// Kind 10: an equipment purchase.
void EquipmentBought(int result) {
  using namespace stock_text;
  if (result == 1)
    MilitiaProductionNotice(std::string(kEquipmentBought) + "\r" + kPerformancePlus + "2\r" + kMeritPlus +
                                "1\r" + kActionPoints + "-10",
                            0);
  if (result == 2) MilitiaProductionNotice(kStockFull, 3000);
  if (result == 3) MilitiaProductionNotice(kFundsShort, 3000);
}

void RcvMilitiaProduction(std::string& payload) {
  const int kind = Msg_ReadByte(payload);
  if (Rcv_MaterielAnswer(kind, payload)) return;
  switch (kind) {
    case 8:
    case 9: StockMade(kind == 8, payload); break;
    case 10: EquipmentBought(Msg_ReadByte(payload)); break;
    default: break;
  }
  payload.clear();
}

}  // namespace
}  // namespace militia_production

void InstallMilitiaProductionHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(71, militia_production::RcvMilitiaProduction);
}

}  // namespace qel
