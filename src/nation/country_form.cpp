#include "nation/country_form.h"

#include "charset/cv_code.h"
#include "events/service_texts.h"
#include "gamebase/place_info.h"
#include "gameui/modal_menu_form.h"
#include "nation/function_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "trade/auction_form.h"
#include "trade/pet_trade.h"
#include "trade/player_trade.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {
constexpr const char* kNotInAllianceWar = "\xB7\xF9\xBE\xD4\xA4\xA4\xA6\xB9\xAB\xFC\xA5\x4F\xB5\x4C\xA7\x40\xA5\xCE";  // 盟戰中此指令無作用
constexpr const char* kNoUseHere = "\xA6\xB9\xA5\x5C\xAF\xE0\xB5\x4C\xAE\xC4";  // 此功能無效
constexpr std::uint16_t kSurvivalMap = 5155;

bool CountryPanelStaff(std::uint32_t number) { return number >= 81 && number <= 500; }

struct TActionButtonLook {
  const char* picture;
  const char* hint;
};
constexpr TActionButtonLook kActionButtons[Ti_CountryForm::kActionCommands] = {
    {"ksbtn300", "\xA6\xA8\xA5\xDF\xB6\xA4\xA5\xEE"},                       // 成立隊伍
    {"ksbtn301", "\xA9\xDB\xB6\xD2\xB6\xA4\xAD\xFB"},                       // 招募隊員
    {"ksbtn302", "\xB2\xE6\xC2\xF7\xB6\xA4\xA5\xEE"},                       // 脫離隊伍
    {"ksbtn303", "\xB8\xD1\xB4\xB2\xB6\xA4\xA5\xEE"},                       // 解散隊伍
    {"ksbtn304", "\xB3\x76\xA5\x58\xB6\xA4\xAD\xFB"},                       // 逐出隊員
    {"ksbtn305", "\xBD\xD5\xAC\x64\xA1\x42\xB5\x6E\xA5\xCE"},             // 調查、登用
    {"ksbtn306", "\xA8\x44\xB1\xCF"},                                       // 求救
    {"ksbtn307", "\xB2\xD5\xB6\xA4\xB8\xF2\xC0\x48"},                       // 組隊跟隨
    {"ksbtn308", "\xA6\x77\xA5\xFE\xA5\xE6\xA9\xF6"},                       // 安全交易
    {"ksbtn309", "\xC3\x64\xAA\xAB\xA5\xE6\xA9\xF6"},                       // 寵物交易
    {"KSbtn318", "\xB6\x7D\xB1\xD2\xA9\xE7\xC0\x57"},                       // 開啟拍頻
    {"KSbtn320", "\xA4\xBB & \xA4\xBB \xB0\xEA\xBE\xD4\xB9\xEF\xBE\xD4"},   // 六 & 六 國戰對戰
    {"KSbtn321", "\xC1\xDC\xBD\xD0\xA6\x40\xAD\xBC"},                       // 邀請共乘
    {"btnoky1", "\xBE\xD4\xC3\x4D\xA5\xE6\xA9\xF6"},                        // 戰騎交易
};

// The picture of a first-tab button; simplified-Chinese systems take their own for 0, 1, 2, 5, 9
// and 10.
std::string ActionPicture(int k) {
  const std::string picture = kActionButtons[k].picture;
  if (!Locale_IsSimplifiedChinese()) return picture;
  if (k <= 2 || k == 5 || k == 9) return "c" + picture;
  if (k == 10) return "cKSbtn318";
  return picture;
}

// The auction channel (command 10). The automatic work's states 1..6 keep it shut, each with its
// notice; on the quiet scenes of a city it opens, on the work scenes only while nobody works.
// 工作中, 買工具, 賣工具, 賣出材料, 儲存材料 + 無法開啟...; 休息中，無法停止工作狀態
constexpr const char* kAuctionWorkNotices[TJ_AutoWork::kResting] = {
    "\xA4\x75\xA7\x40\xA4\xA4\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xB6\x52\xA4\x75\xA8\xE3\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xBD\xE6\xA4\x75\xA8\xE3\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xBD\xE6\xA5\x58\xA7\xF7\xAE\xC6\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xC0\x78\xA6\x73\xA7\xF7\xAE\xC6\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xA5\xF0\xAE\xA7\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xB0\xB1\xA4\xEE\xA4\x75\xA7\x40\xAA\xAC\xBA\x41",
};
constexpr const char* kAuctionRefused = "\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2\xA9\xE7\xC0\x57";  // 無法開啟拍頻
constexpr const char* kAuctionNotHere =
    "\xA6\xB9\xA6\x61\xA4\xA3\xAF\xE0\xB6\x7D\xB1\xD2\xA9\xE7\xC0\x57";  // 此地不能開啟拍頻
constexpr const char* kAuctionWhileWorking =
    "\xA4\x75\xA7\x40\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2\xA9\xE7\xC0\x57";  // 工作中，無法開啟拍頻
constexpr int kAuctionWindowSlot = 7;
constexpr int kAuctionWorkNoticeMs = 5000;
constexpr int kAuctionWhileWorkingMs = 8000;

void CountryTimedNotice(const char* text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, false);
}

void OpenAuctionChannel(const Tcs_Role& role) {
  if (const TJ_AutoWork* work = role.AutoWork.get();
      work && work->Step >= 1 && work->Step <= TJ_AutoWork::kResting)
    return CountryTimedNotice(kAuctionWorkNotices[work->Step - 1], kAuctionWorkNoticeMs);
  if (!Ui_CanOpenWindow(kAuctionWindowSlot)) return;
  if ((g_AuctionForm && g_AuctionForm->Visible) || role.MapNo < 100 || MapCity(role.MapNo) > 43)
    return PromptLine_Show(kAuctionRefused);
  const int sub = MapSubScene(role.MapNo);
  const bool quiet = sub == 0 || sub == 12 || sub == 13 || sub == 15 || sub == 48;
  const bool workScene = sub == 3 || sub == 10 || sub == 11 || (sub >= 22 && sub <= 24);
  if (!quiet && !workScene) return PromptLine_Show(kAuctionNotHere);
  if (workScene) {
    const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
    if ((own && own->IsWorking) || role.WorkState != 0)
      return CountryTimedNotice(kAuctionWhileWorking, kAuctionWhileWorkingMs);
  }
  if (g_MsgSender) g_MsgSender->SendAuctionChannel(0);
  PromptLine_Show(service_text::kAuctionChannel);
}
}  // namespace

Ti_CountryForm::Ti_CountryForm() : Tk_SidePanelForm(239, 363, 20, "multiFunc2Form") {
  Value = 3;
  for (int k = 0; k < kActionCommands; ++k) {
    auto* b = new Ti_AnimButton(this);
    b->SetBounds(0, 0, 32, 32);
    b->SetPictureId(Ui_FindPicId(ActionPicture(k)));
    b->SetMode(1);
    b->ClickTag = ActionTag(k);
    b->Value = ActionTag(k);
    b->Hint = kActionButtons[k].hint;
    b->ShowHint = true;
    b->Draggable = 1;
    b->OnPress = [this, k](int) { ExecCommand(k); };
    b->OnDrop = [](Ti_AnimButton* button, TObject* target) {
      if (button) SidePanel_DropCommand(button->ClickTag, button, target, false);
    };
    ActionButtons[static_cast<std::size_t>(k)] = b;
  }
  LayoutButtons();
}

void Ti_CountryForm::LayoutButtons() {
  const bool staff = g_Role && CountryPanelStaff(g_Role->CharNo);
  const bool seasoned = g_Role && g_Role->Level > 4;
  int place = 0;
  for (int k = 0; k < kActionCommands; ++k) {
    Ti_AnimButton* b = ActionButtons[static_cast<std::size_t>(k)];
    const bool shown = !staff && ((k != 5 && k != 9) || seasoned);
    b->SetVisible(shown);
    if (!shown) continue;
    b->SetBounds(24 + 36 * (place % 5), 47 + 36 * (place / 5), 32, 32);
    ++place;
  }
}

void Ti_CountryForm::UpdateControls(Twb_MenuHandler& handler) {
  LayoutButtons();
  UpdateChildren(handler);
}

void Ti_CountryForm::ExecCommand(int k) {
  if (g_Role) {
    Tcs_Role& role = *g_Role;
    if (CountryPanelStaff(role.CharNo)) return;
    if (role.MapNo == kSurvivalMap && ((k >= 0 && k <= 4) || (k >= 7 && k <= 9))) return PromptLine_Show(kNoUseHere);
    const bool allianceWar = role.AllianceMode != 0;
    switch (k) {
      case 0: return allianceWar ? PromptLine_Show(kNotInAllianceWar) : role.CreateTeam();
      case 1: return allianceWar ? PromptLine_Show(kNotInAllianceWar) : role.Recruit();
      case 2: return role.LeaveTeam();
      case 3: return role.DismissTeam();
      case 4: return role.Expel();
      case 10:
        return OpenAuctionChannel(role);
      default: break;
    }
  }
  // 8 "安全交易": the target cursor chooses the trade partner.
  if (k == 8 && g_PlayerTradeHandle) g_PlayerTradeHandle->BeginPick();
  // 9 "寵物交易" and 13 "戰騎交易": the same for selling the pony or the war steed.
  if (k == 9) PetTrade_Command(false);
  if (k == 13) PetTrade_Command(true);
}

void Ti_CountryForm::RequestStatus() {
  if (!g_Role) return;
  const int city = static_cast<int>(g_Role->MapNo / 100), sub = MapSubScene(g_Role->MapNo);
  if (sub >= 65 && sub <= 69 && city >= 1 && city <= 44) {
    const bool allied = city != Nation_CityOfMilitia(g_Role->MilitiaNo) && Nation_FactionHasCity(city, OwnFaction);
    AlliedBarracksFlag = allied ? 1 : 0;
  }
  if (!g_MsgSender) return;
  g_MsgSender->SendMilitiaQuery21();
  g_MsgSender->SendFacilityCmd(5, 0);
  City_RequestInfo(0);
  static constexpr std::array<std::uint16_t, kNationCities> kNone{};
  g_MsgSender->SendReliefAreaCmd(0, kNone);
  if (g_Role->MilitiaNo == 0) return;
  g_MsgSender->SendMilitiaQuery37();
  if (OwnFactionPosition == 0) OwnFactionPosition = 1;
  g_MsgSender->SendMergeCmd(1, 1);
  if (AlliedBarracksFlag) {
    g_MsgSender->SendPropertyQuery(17, 0);
    g_MsgSender->SendPropertyQuery(8, 0);
  } else {
    g_MsgSender->SendMilitiaCmd11(1, {});
    g_MsgSender->SendFacilityCmd(3, 0);
  }
}

namespace country_form {
namespace {
void AnswerInvitation(int answer, int tag) {
  if (!g_ModalMenuForm) return;
  if (g_MsgSender) g_MsgSender->SendMilitiaAnswer(g_ModalMenuForm->PendingValue, answer);
  // The standard close gives the prompt its own buttons back and forgets the request number.
  g_ModalMenuForm->Cancel(tag);
  g_ModalMenuForm->SetVisible(false);
}
}  // namespace
}  // namespace country_form

void Ti_CountryForm::AcceptInvitation(int tag) { country_form::AnswerInvitation(1, tag); }
void Ti_CountryForm::RefuseInvitation(int tag) { country_form::AnswerInvitation(2, tag); }

}  // namespace qel
