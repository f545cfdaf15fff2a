// The function menu's war and information commands (kind 3) and the military ones of kind 5 that
// need no window of another part: training, the information pages, market intelligence, the
// budget plans, the alliance war, recruiting, horses and discharging soldiers.
#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "events/event_manager.h"
#include "gamebase/city_names.h"
#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "items/contribute_form.h"
#include "nation/city_info_form.h"
#include "nation/function_form.h"
#include "nation/function_texts.h"
#include "nation/list_board_form.h"
#include "nation/mil_market_form.h"
#include "nation/militia_commands.h"
#include "nation/militia_depos_form.h"
#include "nation/militia_members_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "panels/chat_settings.h"
#include "net/msg_sender.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "warprep/make_form.h"
#include "warprep/war_menu.h"
#include "world/role.h"

namespace qel {

namespace function_war {
namespace {

// 兵營、糧倉、軍備庫設施未達規模一，無法進行國戰相關指令
constexpr const char* kWarFacilities =
    "\xA7L\xC0\xE7\xA1" "B\xC2\xB3\xAD\xDC\xA1" "B\xADx\xB3\xC6\xAEw\xB3]\xACI\xA5\xBC\xB9" "F\xB3W\xBC\xD2\xA4@\xA1"
    "A\xB5L\xAAk\xB6i\xA6\xE6\xB0\xEA\xBE\xD4\xAC\xDB\xC3\xF6\xAB\xFC\xA5O";
constexpr const char* kBarracksTooSmall = "\xA7L\xC0\xE7\xB3W\xBC\xD2\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6";
constexpr const char* kNoSoldiersToTrain = "\xA5\xD8\xAB" "e\xA8S\xA6\xB3\xA4h\xA7L\xA5i\xB0V\xBDm";
constexpr const char* kOtherWindow = "\xB5L\xAAk\xB6}\xB1\xD2\xB5\xF8\xB5\xA1  \xBD\xD0\xA5\xFD\xB5\xB2\xA7\xF4\xA8\xE4\xA5L\xB5\xF8\xB5\xA1";
constexpr const char* kBagFull = "\xA8\xAD\xA4W\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC";  // 身上空間不足
constexpr const char* kNoFunds = "\xADx\xB8\xEA\xA4\xA3\xA8\xAC";               // 軍資不足
constexpr const char* kSoldiersFull = "\xA7L\xAD\xFB\xBC\xC6\xB6q\xA4w\xBA\xA1";   // 兵員數量已滿
constexpr const char* kHorsesFull = "\xB0\xA8\xA4\xC7\xBC\xC6\xB6q\xA4w\xBA\xA1";  // 馬匹數量已滿
constexpr const char* kNoSoldiers = "\xA5\xD8\xAB" "e\xA8S\xA6\xB3\xA4h\xA7L";      // 目前沒有士兵
// 要讓多少士兵卸甲歸田?          人數： / 卸甲歸田
constexpr const char* kAskDischarge =
    "\xADn\xC5\xFD\xA6h\xA4\xD6\xA4h\xA7L\xA8\xF8\xA5\xD2\xC2k\xA5\xD0?          \xA4H\xBC\xC6\xA1G";
constexpr const char* kDischargeCaption = "\xA8\xF8\xA5\xD2\xC2k\xA5\xD0";
constexpr const char* kFunctionWarNotANumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";  // 請輸入數字。
constexpr const char* kFunctionWarNotPositive = "\xBD\xD0\xBF\xE9\xA4J\xA5\xBF\xBC\xC6";      // 請輸入正數
constexpr const char* kOutOfRange = "\xBC\xC6\xA6r\xB6W\xA5X\xBD" "d\xB3\xF2";     // 數字超出範圍
constexpr const char* kWarIntelWord = "\xAA" "Z\xB1N\xB1\xA1\xB3\xF8";               // 武將情報
// The market order handed back: 繳回商情收集令。 交易 專長 經驗值 政治 功績 績效+ 現在情報度：
constexpr const char* kOrderReturned = "\xC3\xBA\xA6^\xB0\xD3\xB1\xA1\xA6\xAC\xB6\xB0\xA5O\xA1" "C\r";
constexpr const char* kTradeWord = "\xA5\xE6\xA9\xF6";
constexpr const char* kSkillWord = "\xB1M\xAA\xF8";
constexpr const char* kExperienceWord = "\xB8g\xC5\xE7\xAD\xC8";
constexpr const char* kPoliticsWord = "\xAC" "F\xAAv";
constexpr const char* kMeritWord = "\xA5\x5C\xC1Z";
constexpr const char* kPerformanceGain = "\xC1Z\xAE\xC4+";
constexpr const char* kIntelLevelNow = "\xB2{\xA6" "b\xB1\xA1\xB3\xF8\xAB\xD7\xA1G";
constexpr int kOrderNoticeMs = 5000;
constexpr int kMostIntelLevel = 100;
// The rows of the facility capacities: the soldiers and the horses by barracks level.
constexpr int kSoldierRow = 3, kHorseRow = 4;
constexpr std::int64_t kMostSoldiersAtTen = 2500000;

void Box(const std::string& text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}
int FunctionWarActionPoints() { return g_Role ? g_Role->ActionPoints : 0; }

// The capacity of a row at the barracks' level (level 0 holds one unit), times 10,000.
std::int64_t BarracksCap(int row) {
  const int level = FacilityTable_Level(kFacilityBarracks);
  if (level < 0 || level > 20) throw RangeError("barracks level " + std::to_string(level));
  return static_cast<std::int64_t>(level == 0 ? 1 : FacilityCapacities[static_cast<std::size_t>(row)][static_cast<std::size_t>(level + 1)]) *
         10000;
}

// The first market-intelligence order in the bag (item 617xx for city xx, 1..44); 0 none.
std::uint16_t MarketOrder() {
  if (!g_Role) return 0;
  for (const TBagSlotRec& slot : g_Role->Bag) {
    const int id = slot.ItemId;
    if (slot.Count > 0 && id / 100 == 617 && id % 100 >= 1 && id % 100 <= 44) return static_cast<std::uint16_t>(id);
  }
  return 0;
}

void KeepLogTop(std::uint16_t& saved) {
  const TChatArea area = ChatSettings_Area();
  saved = static_cast<std::uint16_t>(std::clamp(area.top, 0, 0xFFFF));
  if (area.top < 160) ChatSettings_SetPlace(area.left, 160);
}

}  // namespace
}  // namespace function_war

void Ti_FunctionForm::MarketOrderReturned(std::uint16_t performance, int level) {
  using namespace function_war;
  // The information level is a percentage: beyond 100 the answer is damaged and is dropped whole.
  if (level < 0 || level > kMostIntelLevel) throw RangeError("information level " + std::to_string(level));
  // An answer without an order handed in names no city and takes nothing.
  const int city = MarketOrderItem / 100 == 617 ? MarketOrderItem % 100 : 0;
  std::string text = std::string(kOrderReturned) + kTradeWord + kSkillWord + kExperienceWord + "+1\r" + kPoliticsWord +
                     kExperienceWord + "+1\r" + kMeritWord + "+5\r";
  const std::uint16_t before = g_Role ? g_Role->Performance : 0;
  if (performance > before) text += kPerformanceGain + std::to_string(performance - before) + "\r";
  text += City_Name(city) + kIntelLevelNow + std::to_string(level);
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, kOrderNoticeMs, true);
  if (g_Role) g_Role->Performance = performance;
  const std::uint16_t order = std::exchange(MarketOrderItem, 0);
  if (city != 0)
    Inv_TakeMatchingItem(order, ObjData_GetDurability(order), ObjData_GetMaxDurability(order), ObjData_GetFlags(order));
}

void Ti_FunctionForm::RunWarCommand(int button, int page) {
  using namespace function_war;
  namespace ft = function_text;
  Tcs_MsgSender* s = g_MsgSender;
  const std::string text = Militia_CommandName(3, button, page);
  switch (button) {
    case 1:
      PromptLine_Show(text);
      if ((page == 1 || page == 2 || page == 4) &&
          (FacilityTable_Level(kFacilityArmoury) == 0 || FacilityTable_Level(kFacilityGranary) == 0 ||
           FacilityTable_Level(kFacilityBarracks) == 0))
        return Box(kWarFacilities);
      switch (page) {
        case 1:
          WarMenu_Declare();
          if (s) s->SendMilitiaQuery39();
          return;
        case 2: return WarMenu_Schedule();
        case 3: return WarMenu_Dispatch(1);
        case 4: return WarMenu_Dispatch(0);
        case 5: return WarMenu_Dispatch(2);
        case 6:
          if (s) s->SendFunctionRequest();
          return;
        default: return;
      }
    case 2:
      if (FunctionWarActionPoints() < 10) return PromptLine_Show(ft::kNoActionPoints);
      if (FacilityTable_Level(kFacilityBarracks) == 0) return Box(kBarracksTooSmall);
      if (MilitiaFunds.Soldiers <= 0) return Box(kNoSoldiersToTrain);
      if (s) s->SendMilitiaCmd(1, 0);
      return;
    case 3:
      if (g_ContributeForm) return PromptLine_Show(kOtherWindow);
      // The information pages name themselves by their short page text.
      if (page >= 1 && page <= 5) PromptLine_Show(function_text::kWarInfoPages[static_cast<std::size_t>(page - 1)]);
      // The castle and militia pages cover the rumour log's usual place: the log moves down to 160
      // while they are open, and the page puts it back when it closes.
      if (page == 1 && g_PropPageCastle) KeepLogTop(g_PropPageCastle->SavedLogTop);
      if (page == 2 && g_PropPageMilitia) KeepLogTop(g_PropPageMilitia->SavedLogTop);
      if (page == 1) {
        if (s) s->SendPropertyQuery(1, 0);
        if (g_PropPageMilitia && g_PropPageMilitia->Shown) g_PropPageMilitia->ShowPage(false);
        if (g_PropPageCastle) g_PropPageCastle->ShowPage(true);
      } else if (page == 2) {
        if (s && AlliedBarracksFlag == 1) {
          for (int p : {16, 14, 8}) s->SendPropertyQuery(p, 0);
        } else if (s) {
          for (int p : {2, 3, 4}) s->SendPropertyQuery(p, 0);
          s->SendMilitiaCmd(13, 1);
          s->SendMilitiaCmd(13, 2);
        }
        if (g_PropPageCastle && g_PropPageCastle->Shown) g_PropPageCastle->ShowPage(false);
        if (g_PropPageMilitia) g_PropPageMilitia->ShowPage(true);
      } else if (page == 3) {
        return MilitiaDepos_OpenResources();
      } else if (page == 4) {
        if (s) s->SendPropertyQuery(6, 0);
        if (g_MilitiaMembersForm) {
          g_MilitiaMembersForm->SetMode(1);
          if (g_MenuHandler) g_MenuHandler->SetFocus(g_MilitiaMembersForm, true);
          g_MilitiaMembersForm->SetVisible(true);
        }
      } else if (page == 5 || page == 7) {
        // The shops' prices: page 5 shows them, page 7 only refreshes the cities' levels.
        CityInfoShowOnArrival = page == 5 ? 1 : 0;
        if (s && AlliedBarracksFlag == 1) s->SendPropertyQuery(13, 0);
        else if (s) s->SendMilitiaQuery45();
        if (page == 5) return;
        const int barracks = FacilityTable_Level(kFacilityBarracks);
        GeneralsLabelMode = 1;
        if (g_Role && g_Role->MilitiaNo != 0) GeneralsLabelMode = barracks >= 10 ? 3 : barracks == 9 ? 2 : 1;
        if (s) s->SendMilitiaCmd70(1, 0);
        PromptLine_Show(kWarIntelWord);
      } else if (page == 6) {
        PickCity(6, 0);
      } else if (page == 8) {
        if (s) s->SendMilitiaCmd73(1, 0);
      }
      return;
    case 4: {
      PromptLine_Show(text);
      if (const std::uint16_t order = MarketOrder()) {
        MarketOrderItem = order;
        if (s) s->SendMilitiaSupplyCmd(2, order);
        return;
      }
      if (FunctionWarActionPoints() < 10) return PromptLine_Show(ft::kNoActionPoints);
      if (g_Role && g_Role->Load >= g_Role->MaxLoad && g_Role->MaxLoad != 0) return PromptLine_Show(ft::kWeightFull);
      if (g_Role && g_Role->GetFreeBagSlot() >= 0) {
        if (s) s->SendMilitiaSupplyCmd(1, 0);
      } else {
        PromptLine_Show(kBagFull);
      }
      return;
    }
    case 5:
      // The budget plans: the window takes the kind now and shows with the month's plans.
      if (FunctionWarActionPoints() < 5) return PromptLine_Show(ft::kNoActionPoints);
      if (g_MilMarketForm) g_MilMarketForm->SetKind(page);
      if (s) s->SendMilitiaMarketCmd(0, 0);
      return;
    case 6:
      if (!s) return;
      if (page == 1) s->SendAllianceWarOpen();
      if (page == 2) s->SendAllianceWarCmd3();
      if (page == 3) s->SendAllianceWarCmd31();
      if (page == 4) s->SendAllianceWarCmd5();
      return;
    default:
      return;
  }
}

void Ti_FunctionForm::RunSoldierCommand(int page) {
  using namespace function_war;
  namespace ft = function_text;
  if (FunctionWarActionPoints() < 10) return PromptLine_Show(ft::kNoActionPoints);
  Tcs_MsgSender* s = g_MsgSender;
  if (page == 1 || page == 2) {
    if (TreasuryFunds < 1000) return Box(kNoFunds);
    if (FacilityTable_Level(kFacilityBarracks) == 0) return Box(kBarracksTooSmall);
    if (page == 1) {
      const bool full = FacilityTable_Level(kFacilityBarracks) == 10 ? MilitiaFunds.Soldiers >= kMostSoldiersAtTen
                                                                       : MilitiaFunds.Soldiers >= BarracksCap(kSoldierRow);
      if (full) return Box(kSoldiersFull);
      if (s) s->SendMilitiaCmd(12, 0);
    } else {
      if (MilitiaFunds.Horses >= BarracksCap(kHorseRow)) return Box(kHorsesFull);
      if (s) s->SendMilitiaCmd(11, 0);
    }
    return;
  }
  // The weapon order: the production window with its quantity and money pickers.
  if (page == 3) return MakeForm_OpenFromMenu();
  if (page == 5) {
    // Volunteers join through the recruiting event of special-event entry 44.
    if (!g_EventManager || g_EventManager->IsBusy()) return;
    const TWellKnownEvent* entry = g_EventManager->WellKnown(44);
    if (entry && entry->eventNo != 0) g_EventManager->RunEvent(entry->eventNo, 0, 5);
    return;
  }
  if (page == 4) {
    if (MilitiaFunds.Soldiers <= 0) return PromptLine_Show(kNoSoldiers);
    Ti_ModalMenuForm* m = g_ModalMenuForm;
    if (!m) return;
    m->Open(std::string(kAskDischarge) + std::to_string(MilitiaFunds.Soldiers), 5, 0, kDischargeCaption);
    m->BindOk([this](int) { DischargeEntered(); });
  }
}

void Ti_FunctionForm::DischargeEntered() {
  using namespace function_war;
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  const std::string input = m->GetInputText();
  m->BindOk([m](int tag) { m->DefaultOk(tag); });
  m->Cancel(0);
  m->SetVisible(false);
  std::int64_t count = 0;
  const auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), count);
  if (input.empty() || ec != std::errc() || end != input.data() + input.size())
    return PromptLine_Show(kFunctionWarNotANumber);
  if (count <= 0) return PromptLine_Show(kFunctionWarNotPositive);
  if (count > MilitiaFunds.Soldiers) return PromptLine_Show(kOutOfRange);
  if (g_MsgSender) g_MsgSender->SendMilitiaAmount58(count);
}

}  // namespace qel
