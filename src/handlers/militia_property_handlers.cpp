#include "handlers/militia_property_handlers.h"

#include <cstdint>
#include <string>

#include "handlers/militia_store_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/city_info_form.h"
#include "nation/coach_form.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/list_board_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rating_form.h"
#include "nation/militia_rights.h"
#include "nation/militia_select_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "trade/sheet_form.h"
#include "trade/wedding_letters.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "warprep/war_materiel.h"
#include "ui/prompt_line.h"
#include "world/role.h"

namespace qel {

namespace militia_property {
namespace {

// 此城不屬於任何義勇軍
constexpr const char* kNoMilitiaCity = "\xA6\xB9\xAB\xB0\xA4\xA3\xC4\xDD\xA9\xF3\xA5\xF4\xA6\xF3\xB8\x71\xAB\x69\xAD\x78";
// 權限不足，無法查詢
constexpr const char* kNoQueryRight = "\xC5\x76\xAD\xAD\xA4\xA3\xA8\xAC\xA1\x41\xB5\x4C\xAA\x6B\xAC\x64\xB8\xDF";

// 本期已經召開過會議 / 工作提議成功 / 本期評定會議結束
constexpr const char* kMeetingHeld = "\xA5\xBB\xB4\xC1\xA4w\xB8g\xA5l\xB6}\xB9L\xB7|\xC4\xB3";
constexpr const char* kProposalMade = "\xA4u\xA7@\xB4\xA3\xC4\xB3\xA6\xA8\xA5\x5C";
constexpr const char* kMeetingOver = "\xA5\xBB\xB4\xC1\xB5\xFB\xA9w\xB7|\xC4\xB3\xB5\xB2\xA7\xF4";
// 你成為新手助教 / 你已經是助教 / 你放棄擔任助教 / 投票成功 / 投票給你(新手助教) / 你已經投過票 /
// 投票的對象不是新手助教
constexpr const char* kBecameCoach = "\xA7" "A\xA6\xA8\xAC\xB0\xB7s\xA4\xE2\xA7U\xB1\xD0";
constexpr const char* kAlreadyCoach = "\xA7" "A\xA4w\xB8g\xACO\xA7U\xB1\xD0";
constexpr const char* kGaveUpCoach = "\xA7" "A\xA9\xF1\xB1\xF3\xBE\xE1\xA5\xF4\xA7U\xB1\xD0";
constexpr const char* kVoted = "\xA7\xEB\xB2\xBC\xA6\xA8\xA5\x5C";
constexpr const char* kVotedForYou = "\xA7\xEB\xB2\xBC\xB5\xB9\xA7" "A(\xB7s\xA4\xE2\xA7U\xB1\xD0)";
constexpr const char* kVotedBefore = "\xA7" "A\xA4w\xB8g\xA7\xEB\xB9L\xB2\xBC";
constexpr const char* kNotACoach = "\xA7\xEB\xB2\xBC\xAA\xBA\xB9\xEF\xB6H\xA4\xA3\xACO\xB7s\xA4\xE2\xA7U\xB1\xD0";
constexpr int kMilitiaChatChannel = 5;

void PropertyBox(const char* text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// Code 34, the monthly rating meeting.
void RcvMilitiaRating(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  switch (kind) {
    case 1:
      return PromptLine_Show(kMeetingHeld, 0);
    case 2:
      if (g_MilitiaRatingForm) g_MilitiaRatingForm->LoadMeeting(payload);
      return;
    case 4:
      if (!g_MilitiaRatingForm) return;
      g_MilitiaRatingForm->LoadOrders(payload);
      g_MilitiaRatingForm->SetPhase(1);
      if (g_MenuHandler) g_MenuHandler->SetFocus(g_MilitiaRatingForm, true);
      g_MilitiaRatingForm->SetVisible(true);
      return;
    case 3:
      PromptLine_Show(kProposalMade, 0);
      if (g_Role) g_Role->WorkProposal = Msg_ReadByte(payload);
      return;
    case 5:
      PromptLine_Show(kMeetingOver, 0);
      if (g_MsgSender) g_MsgSender->SendChat(kMilitiaChatChannel, kMeetingOver);
      return;
    default:
      return;
  }
}

// Code 43, the election of the novice coaches.
void RcvCoachElection(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  switch (kind) {
    case 1:
      if (g_CoachForm) g_CoachForm->LoadCoaches(payload);
      return payload.clear();
    case 2: {
      const std::uint8_t result = Msg_ReadByte(payload);
      if (result == 1) PromptLine_Show(kBecameCoach, 0);
      if (result == 2) PromptLine_Show(kAlreadyCoach, 1);
      return;
    }
    case 3:
      return PropertyBox(kGaveUpCoach);
    case 4:
      return PromptLine_Show(kVoted, 0);
    case 5:
      Msg_ReadByte(payload);
      return PromptLine_Show(payload + kVotedForYou, 0);
    case 6: {
      const std::uint8_t result = Msg_ReadByte(payload);
      if (result == 1) PromptLine_Show(kVotedBefore, 1);
      if (result == 2) PromptLine_Show(kNotACoach, 1);
      return;
    }
    default:
      return;
  }
}

// Kind 8: ten (level, completion) pairs; then, in the own militia's barracks or camp, the
// facility list is asked for again.
void SetFacilityLevels(const std::string& data) {
  Nation_SetFacilityLevelsFromPage(data);
  if (Nation_OwnPlaceKind() >= 2 && g_MsgSender) g_MsgSender->SendFacilityCmd(3, 0);
}

void LoadPart(const std::string& payload, int part) {
  if (g_PropPageMilitia) g_PropPageMilitia->LoadPart(payload, part);
}

void RcvMilitiaProperty(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  // The materiel windows take the pages they wait for.
  if (Materiel_TakePropertyPage(kind, payload)) return;
  switch (kind) {
    case 1:
      // The castle record: in a city's main scene it belongs to the list board's city page.
      if (g_Role && MapSubScene(g_Role->MapNo) != 0) {
        if (g_PropPageCastle) g_PropPageCastle->LoadCastle(payload);
      } else if (g_ListBoardForm) {
        g_ListBoardForm->ReceiveList("\r" + payload);
      }
      return;
    case 2:
    case 16: return LoadPart(payload, 1);
    case 3:
    case 14:
      // A war-preparation window waiting for a value of the finances takes them instead.
      if (g_MilitiaStockTake && g_MilitiaStockTake(payload)) return;
      return LoadPart(payload, 2);
    case 4: return LoadPart(payload, 3);
    case 6:
      // The member list: the members window shows it in the view the function menu chose.
      if (g_MilitiaMembersForm) g_MilitiaMembersForm->LoadMembers(payload);
      return;
    case 7:
      if (g_ListBoardForm) g_ListBoardForm->SetCityScale(payload);
      return;
    case 8:
      LoadPart(payload, 3);
      return SetFacilityLevels(payload);
    case 9:
      // The letter sheet or the wedding invitation sheet waiting for the faction's members.
      for (Ti_SheetForm* sheet : {g_SheetForm, g_InvitationSheet})
        if (sheet && sheet->Waiting) sheet->SetFactionMembers(payload);
      return;
    case 17:
      // The permission values of an allied barracks.
      if (g_MilitiaSelectForm) g_MilitiaSelectForm->LoadRights(payload);
      else MilitiaRights_Store(MilitiaRights_ToDisplay(payload));
      if (g_ListBoardForm) g_ListBoardForm->LoadRights(MilitiaRights_ToDisplay(payload));
      if (g_FunctionForm) g_FunctionForm->ApplyInfoRights();
      return;
    case 13:
      // The allied barracks' city information: the same answer as the militia's own.
      CityInfo_Answer(payload);
      return payload.clear();
    case 18: return PropertyBox(kNoMilitiaCity);
    case 19: return PropertyBox(kNoQueryRight);
    default: return void(Rcv_MilitiaStoreProperty(kind, payload));
  }
}

}  // namespace
}  // namespace militia_property

void InstallMilitiaPropertyHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(34, militia_property::RcvMilitiaRating);
  ctrl.SetHandler(36, militia_property::RcvMilitiaProperty);
  ctrl.SetHandler(43, militia_property::RcvCoachElection);
}

}  // namespace qel
