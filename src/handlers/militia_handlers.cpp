/*
 * Turns incoming militia, city facility and faction messages into changes to the player's role,
 * the nation tables and the windows. InstallMilitiaHandlers ties three message codes to three
 * entry functions, which read a leading byte and branch on it. Militia messages are first offered
 * to the store, storage and tax handlers, and what those decline reaches the large switch.
 * Payloads are eaten from the front, so reads must keep the order of the fields. The helpers here
 * throw on short or out-of-range input, which leaves the steps already taken in place. Windows are
 * global pointers that may be null and are tested before use.
 */
#include "handlers/militia_handlers.h"

#include <string_view>

#include "common/big5_text.h"
#include "common/errors.h"
#include "gamebase/city_names.h"
#include "gamebase/obj_data.h"
#include "gamebase/shell_globals.h"
#include "gameui/modal_menu_form.h"
#include "handlers/handler_util.h"
#include "handlers/map_handlers.h"
#include "handlers/militia_merge_handlers.h"
#include "handlers/militia_store_handlers.h"
#include "handlers/militia_texts.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/trade_handlers.h"
#include "maps/big_map.h"
#include "nation/city_info_form.h"
#include "nation/coach_form.h"
#include "nation/country_form.h"
#include "events/event_manager.h"
#include "nation/function_form.h"
#include "nation/interior_texts.h"
#include "nation/mil_market_form.h"
#include "nation/list_board_form.h"
#include "nation/militia_commands.h"
#include "nation/militia_info_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rule_form.h"
#include "nation/militia_rating_form.h"
#include "nation/militia_rights.h"
#include "nation/militia_select_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "net/msg_sender.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "trade/sheet_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace militia_messages {
namespace {

using namespace militia_text;

// Counted in bytes, not characters: sixteen bytes hold eight two-byte characters.
constexpr std::size_t kNameLimit = 16;
constexpr int kMilitiaChannel = 5;

// A name kept to 16 bytes without splitting a two-byte character.
std::string Cut16(const std::string& s) { return Big5_Cut(s, kNameLimit); }

// A one-byte length and that many bytes; a text the payload does not hold ends the message.
std::string TakeLen8(std::string& payload) {
  // The length byte allows texts of 0 to 255 bytes; a zero length gives an empty string and eats
  // just that byte.
  const std::size_t n = Rcv_TakeByte(payload);
  // The check has to come before substr, which would quietly return a shorter string when the
  // payload runs out instead of failing.
  if (payload.size() < n) throw ReadError("a militia text is cut short");
  std::string s = payload.substr(0, n);
  payload.erase(0, n);
  return s;
}

// A signed 32-bit value that must not be negative.
std::int32_t TakeCount(std::string& payload) {
  // The cast makes values with the top bit set negative, so the test below catches them before
  // they reach a money or troop total.
  const auto v = static_cast<std::int32_t>(Rcv_TakeLong(payload));
  if (v < 0) throw RangeError("a negative militia count");
  return v;
}

// A reason byte that picks text 1..n of a table; any other reason shows nothing.
template <std::size_t N>
const char* Pick(const char* const (&texts)[N], int reason) {
  // N is deduced from the table itself, so adding a text widens the accepted range without another
  // edit. With three texts, reason 3 gives texts[2], while 0 and 4 give nullptr. Callers pass the
  // result to PromptOrNothing or BoxOrNothing, or test it themselves.
  return reason >= 1 && reason <= static_cast<int>(N) ? texts[reason - 1] : nullptr;
}

void Prompt(std::string_view text, int kind = 0) {
  PromptLine_Show(text, kind);
}
void Box(const std::string& text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}
void Notice(const std::string& text, int ms) {
  Rcv_Notice(text, ms);
}
void MilitiaChat(const std::string& text) {
  if (g_MsgSender) g_MsgSender->SendChat(kMilitiaChannel, text);
}
void PromptOrNothing(const char* text) {
  if (text) Prompt(text);
}
void BoxOrNothing(const char* text) {
  if (text) Box(text);
}

// Gives 0 without a role. JoinReply treats any other value as that of an officer.
int OwnRank() {
  return g_Role ? g_Role->MilitiaPost : 0;
}
// Gates the war texts: below content level 4, Leave drops refusal reason 3 and Expelled drops kind
// 3 without showing anything.
bool WarContent() {
  return Shell().ContentLevel > 3;
}

// An empty name is how Leave and the dissolving of the militia clear the field.
void SetMilitiaName(const std::string& name) {
  if (g_CountryForm) g_CountryForm->MilitiaName = Cut16(name);
}
void SetSupportedFounder(const std::string& name) {
  if (g_CountryForm) g_CountryForm->SupportedFounder = Cut16(name);
}
void RequestStatus() {
  if (g_CountryForm) g_CountryForm->RequestStatus();
}

// Gives an empty string when there is no player manager or the number leads to no player, so
// callers can join the result to a text without a null test.
std::string MilitiaPlayerName(std::uint32_t number) {
  if (!g_PlayerManager) return {};
  const Tcs_Player* p = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number));
  return p ? p->GetName() : std::string();
}

int TakeCity(std::string& payload) {
  // City numbers start at 1, so 0 is refused as well as anything above kNationCities. The check
  // comes before the number is used for a name or stored as the camp city.
  const int city = Rcv_TakeByte(payload);
  if (city < 1 || city > kNationCities) throw RangeError("militia message for city " + std::to_string(city));
  return city;
}

// ---- Founding and membership ----

void SupportRefusal(int reason) {
  // Reason 1 builds its text from the supported founder's name, so the table holds the texts from
  // reason 2 on: reason 2 becomes index 1 and picks the first entry. Reason 0 becomes -1 and shows
  // nothing.
  if (reason != 1) return PromptOrNothing(Pick(kSupportRefusals, reason - 1));
  // The founder's name kept short enough that the text stays within the prompt line's room.
  std::string head =
      std::string(kSupporting) + (g_CountryForm ? g_CountryForm->SupportedFounder : std::string());
  // Cutting the head to 26 bytes first leaves 10 of the 36 for kToOrganize. With one cut at the
  // end, a long name could push that closing phrase out entirely.
  head = Big5_Cut(head, 26);
  const std::string text = Big5_Cut(head + kToOrganize, 36);
  Prompt(text);
}

void Founded(int sub, std::string& payload) {
  // Sub-code 10 carries a reason byte instead of a name, so it must be handled before TakeLen8
  // reads a length. Reasons 2 and 3 open a message box, the others in the table go to the prompt
  // line.
  if (sub == 10) {
    const int reason = Rcv_TakeByte(payload);
    if (reason == 2 || reason == 3) return Box(kFoundRefusals[reason - 1]);
    return PromptOrNothing(Pick(kFoundRefusals, reason));
  }
  const std::string name = TakeLen8(payload);
  RequestStatus();
  Prompt(std::string(kYouBecome) + name + (sub == 9 ? kHeadOf : kMemberOf));
  SetMilitiaName(name);
  // Sub-code 11 is joining as a member, and the merge query goes out just for a member whose role
  // already has a militia number. A founder (9) does not send it.
  if (sub == 11 && g_Role && g_Role->MilitiaNo > 0 && g_MsgSender) g_MsgSender->SendMergeCmd(1, 1);
}

void Leave(int sub, std::string& payload) {
  // Sub-code 12 is the player's own departure, so the stored name and the expelled mark are
  // cleared. Sub-code 13 is someone else leaving, and 14 a refusal.
  if (sub == 12) {
    Prompt(kRetired);
    SetMilitiaName({});
    RequestStatus();
    if (g_CountryForm) g_CountryForm->ExpelledMark = 0;
    return;
  }
  if (sub == 13) {
    const std::string name = TakeLen8(payload);
    const std::string text = name + kLeftMilitia;
    Prompt(text);
    // The chat line is sent by the client whose player holds post 1. Without the test, each client
    // that gets this message would repeat it in the channel.
    if (OwnRank() == 1) MilitiaChat(text);
    if (g_MyListCtnForm2) g_MyListCtnForm2->UpdateMilitiaList(name, 1);
    return;
  }
  const int reason = Rcv_TakeByte(payload);
  if (reason == 3 && !WarContent()) return;
  PromptOrNothing(Pick(kLeaveRefusals, reason));
}

// The invitation (15) and the lure (67): the request number waits in the modal prompt for the
// player's answer.
void AskToJoin(std::string& payload, bool lure) {
  // The payload is a request number, one byte that is skipped, then the name up to the end without
  // a length of its own.
  const std::int32_t request = TakeCount(payload);
  Rcv_TakeByte(payload);
  const std::string text = payload + (lure ? kLuresYou : kInvitesYou);
  payload.clear();
  if (!g_ModalMenuForm) return;
  // With the mutual option "militia" off an invitation is refused at once, without a question.
  if (!lure && !Militia_InvitationsAllowed()) {
    // The number has to be in place before RefuseInvite is called, as no prompt is opened on this
    // path to carry it.
    g_ModalMenuForm->PendingValue = static_cast<std::uint32_t>(request);
    return Ti_CountryForm::RefuseInvite(0);
  }
  g_ModalMenuForm->Open(text, 4, 0, {});
  // Set after Open, so nothing Open does to the field can replace this request's number with
  // another value.
  g_ModalMenuForm->PendingValue = static_cast<std::uint32_t>(request);
  if (!lure) {
    g_ModalMenuForm->BindOk(&Ti_CountryForm::AcceptInvite);
    g_ModalMenuForm->BindCancel(&Ti_CountryForm::RefuseInvite);
    return;
  }
  g_ModalMenuForm->BindOk(&Ti_CountryForm::AcceptLure);
  g_ModalMenuForm->BindCancel(&Ti_CountryForm::RefuseLure);
}

void JoinReply(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const int answer = Rcv_TakeByte(payload);
  const std::string name = MilitiaPlayerName(number);
  if (answer == 1) {
    Prompt(name + kJoined);
    // The member list is asked for again by an officer, or a member whose grade may see it.
    const int grade = g_Role ? g_Role->OfficeRank : 0;
    // A lower grade number means more here: a member without a post qualifies when the grade is at
    // or below the value of right 4.
    if (g_MsgSender && (OwnRank() != 0 || grade <= Militia_Right(4))) g_MsgSender->SendMilitiaMemberQuery();
  } else if (answer == 2) {
    Prompt(name + kRefusedToJoin);
  }
}

void Expelled(std::string& payload) {
  // Kind 1 is another member's expulsion, kind 2 the player's own, and 3 and 4 are refusals. A
  // byte is skipped after the kind, and the rest of the payload is the name.
  const int kind = Rcv_TakeByte(payload);
  Rcv_TakeByte(payload);
  const std::string name = payload;
  payload.clear();
  switch (kind) {
    case 1: {
      if (g_MilitiaMembersForm) g_MilitiaMembersForm->RemoveMember(name);
      const std::string text = name + kHasBeen + kExpelled;
      Prompt(text);
      MilitiaChat(text);
      return;
    }
    case 2:
      // The mark stays set until Leave handles sub-code 12, which resets it to 0.
      if (g_CountryForm) g_CountryForm->ExpelledMark = 1;
      return Box(std::string(kYouHaveBeen) + name + kExpelled);
    case 3:
      if (WarContent()) Box(kDuringWar);
      return;
    case 4:
      return Box(kNoExpelInAllianceWar);
    default:
      return;
  }
}

void PanelState(std::string& payload) {
  // The three kinds keep the panel's two names exclusive: founding clears both, supporting a
  // founder clears the militia name, and membership clears the supported founder. A kind outside 1
  // to 3 changes nothing.
  const int kind = Rcv_TakeByte(payload);
  if (!g_CountryForm) return payload.clear();
  if (kind == 1) {
    // The value 10 is the one sub-code 1 stores when the player may organize a militia, so both
    // messages leave the panel in the same state.
    g_CountryForm->FoundingState = Rcv_TakeByte(payload) == 1 ? 10 : 0;
    g_CountryForm->SupportedFounder.clear();
    g_CountryForm->MilitiaName.clear();
  } else if (kind == 2) {
    Rcv_TakeByte(payload);
    g_CountryForm->SupportedFounder = Cut16(payload);
    g_CountryForm->FoundingState = 0;
    g_CountryForm->MilitiaName.clear();
  } else if (kind == 3) {
    Rcv_TakeByte(payload);
    g_CountryForm->MilitiaName = Cut16(payload);
    g_CountryForm->SupportedFounder.clear();
  }
  payload.clear();
}

void Abdicated(std::string& payload) {
  const std::string old = TakeLen8(payload);
  Rcv_TakeByte(payload);
  const std::string successor = payload;
  payload.clear();
  const std::string text = old + kYieldsTo + successor;
  Prompt(text);
  const std::string own = g_Role ? g_Role->Name : std::string();
  // Both parties to the change send the system command, but just the one who steps down writes the
  // chat line below, so it is not sent twice.
  if ((own == old || own == successor) && g_MsgSender) g_MsgSender->SendSystemCmd(5, 4);
  if (own == old) MilitiaChat(text);
}

void NamingPrompt(const char* caption) {
  if (!g_ModalMenuForm) return;
  g_ModalMenuForm->Open({}, 7, 1, caption);  // opening makes the prompt the modal window
}

void Renamed(std::string& payload) {
  // The message holds a result and no name. The name accepted on result 1 is therefore taken from
  // the modal prompt, where the player typed it, and result 2 opens the prompt again for another
  // try.
  const int result = Rcv_TakeByte(payload);
  if (result == 1) {
    Notice(militia_text::kSetDone, 0);
    if (g_ModalMenuForm && !g_ModalMenuForm->EnteredName.empty())
      SetMilitiaName(g_ModalMenuForm->EnteredName);
  } else if (result == 2) {
    Prompt(kSetFailed);
    NamingPrompt(kRenameCaption);
  }
}

void TroopsReturned(int result) {
  // One table serves three kinds of display: results 1 to 3 are notices, 4 goes to the prompt line
  // and 5 to a message box. Other results show nothing.
  if (result >= 1 && result <= 3) return Notice(kTroopResults[result - 1], 0);
  if (result == 4) return Prompt(kTroopResults[3]);
  if (result == 5) Box(kTroopResults[4]);
}

// ---- Resources and city government ----

void FundsTransfer(std::string& payload) {
  const int kind = Rcv_TakeByte(payload);
  // This is the purse's new total, not the amount moved, so it replaces Money instead of being
  // added. It is stored before the function menu is told of the transfer.
  const std::int32_t money = TakeCount(payload);
  if (g_Role) g_Role->Money = money;
  if (kind == 1) Prompt(std::string(kDeposit) + kTransferDone, 2);
  if (kind == 2) Prompt(std::string(kWithdraw) + kTransferDone, 2);
  if (g_FunctionForm) g_FunctionForm->ApplyTreasuryChange(kind);
}

void Salary(std::string& payload) {
  const int result = Rcv_TakeByte(payload);
  if (result != 1) return PromptOrNothing(Pick(kSalaryRefusals, result - 1));
  const std::int32_t money = TakeCount(payload);
  // The message carries the new total, so the old one must be read before Money is overwritten.
  // With 500 in the purse and 800 in the message, the text shows a salary of 300.
  const std::int32_t before = g_Role ? g_Role->Money : 0;
  Prompt(std::string(kSalary) + std::to_string(static_cast<std::int64_t>(money) - before) +
         militia_text::kTael);
  if (g_Role) g_Role->Money = money;
}

void Discharged(std::string& payload) {
  if (Rcv_TakeByte(payload) != 1) return;
  // Declarators in one declaration are initialized from left to right, so the first count on the
  // wire is the old strength. A drop from 1200 to 900 is shown as 300 discharged.
  const std::int32_t before = TakeCount(payload), after = TakeCount(payload);
  // The militia's soldiers are what the function menu's discharge and training read.
  MilitiaFunds.Soldiers = after;
  Notice(std::string(kDischarged) + std::to_string(static_cast<std::int64_t>(before) - after) + "\r" +
             kSoldiersNow + std::to_string(after),
         0);
}

void Recall(std::string& payload) {
  const int kind = Rcv_TakeByte(payload);
  if (kind == 1) return Box(std::string(kRecallsLeft) + std::to_string(Rcv_TakeByte(payload)) + kTimes);
  if (kind == 3) {
    const char* text = Pick(kRecallRefusals, Rcv_TakeByte(payload));
    return Box(text ? text : "");
  }
  if (kind == 4) Box(kRecalled);
  // The leader calls the members back to the camp: each answers on the prompt line.
  if (kind == 2 && g_RunningForm)
    g_RunningForm->AskWithText(kAcceptRecall, "", [](bool yes, const std::string&) {
      // The lambda captures nothing, because the answer can come long after the payload is gone.
      // The sender is tested at that moment, and the reply is 1 for yes and 2 for no.
      if (g_MsgSender) g_MsgSender->SendMilitiaCmd73(3, yes ? 1 : 2);
    }, 0);
}

// The reports of the training, horse and conscription works (kinds 1..3): what the work gave, with
// the performance bonus in front for the member assigned to that work.
void MeritReport(int kind, std::string& payload) {
  // The limits a, b and c split the gain into steps worth 6, 8, 10 and 12. For training (15, 25,
  // 35) a gain of 20 gives 8; below 5 or above 200 there is no bonus.
  const auto bonusBy = [](int v, int a, int b, int c) { return v >= 5 && v <= a ? 6 : v > a && v <= b ? 8 : v > b && v <= c ? 10 : v > c && v <= 200 ? 12 : 0; };
  // Adds the rise in brackets when the value grew and just the line break otherwise, so a fall is
  // not shown as a change.
  const auto rise = [](std::int64_t after, std::int64_t before) {
    return after > before ? "(+" + std::to_string(after - before) + ")\r" : std::string("\r");
  };
  const std::string gained = std::string(kMeritWord) + "+5\r";
  std::string text;
  // work is the assignment number that the role's AssignedWork is compared with at the end: 16 for
  // training, 19 for horses and 18 for conscription.
  int bonus = 0, work = 0;
  if (kind == 1) {
    work = 16;
    if (Rcv_TakeByte(payload) == 2) return Box(kNothingToTrain);
    const int degreeAfter = Rcv_TakeByte(payload), rateAfter = Rcv_TakeByte(payload);
    const int degreeBefore = Rcv_TakeByte(payload), rateBefore = Rcv_TakeByte(payload);
    // A gained degree counts as 100 points of rate, because the rate may start low again after the
    // degree rises. From degree 3, rate 90 to degree 4, rate 10 the gain is 10 + 100 - 90 = 20.
    const int gain = rateAfter + (degreeAfter > degreeBefore ? 100 * (degreeAfter - degreeBefore) : 0) - rateBefore;
    text = std::string(kPoliticsExp) + "\r" + kTrainingWord + kSpecialtyWord + kExpWord + "+1\r" + gained + kTrainingDegree +
           std::to_string(degreeAfter) + rise(degreeAfter, degreeBefore) + kTrainingRate + std::to_string(rateAfter) + "(+" +
           std::to_string(gain) + ")";
    bonus = bonusBy(gain, 15, 25, 35);
  } else {
    const std::int32_t before = TakeCount(payload), after = TakeCount(payload);
    // This amount is taken off the stock's increase when the bonus is worked out, not off the
    // money. The funds line of the text is fixed separately.
    const std::int32_t cost = kind == 2 ? 1000 : 2000;
    text = std::string(kCharmWord) + kExpWord + "+1\r" + gained + kFundsWord + "-1000\r" + (kind == 2 ? kHorseCount : kSoldierCount) +
           std::to_string(after) + rise(after, before);
    if (kind == 2) {
      work = 19;
      MilitiaFunds.Horses = after;
      // Whole ten thousands plus one: 25000 horses need 3 units a day, and 9999 still need 1. With
      // no horses the line is left out.
      if (after > 0) text += kDailyRations + std::to_string(after / 10000 + 1) + kUnitsWord + "\r";
    } else {
      work = 18;
      const int degree = Rcv_TakeByte(payload), rate = Rcv_TakeByte(payload);
      MilitiaFunds.Soldiers = after;
      // The division comes first and drops the remainder, so funds rise in steps of 1000: 25000
      // soldiers give 2 * 1000 + 1000 = 3000.
      text += kTrainingDegree + std::to_string(degree) + "\r" + kTrainingRate + std::to_string(rate) + "\r" + kDailyRations +
              std::to_string(after / 10000 + 1) + kUnitsWord + "\r" + kMonthlyFunds + std::to_string(after / 10000 * 1000 + 1000) + "\r";
    }
    // The increase less the base amount is counted in hundreds. Horses rising from 4000 to 6500
    // give (2500 - 1000) / 100 = 15, which lies between 11 and 17 and earns 8.
    bonus = bonusBy(static_cast<int>((std::int64_t{after} - before - cost) / 100), 11, 17, 23);
  }
  if (bonus != 0 && g_Role && g_Role->AssignedWork == work) text = kPerformanceBonus + std::to_string(bonus) + "\r" + text;
  Notice(text, 10000);
  payload.clear();
}

// A city posts its wanted player of the month, in the rumour log.
void WantedPosted(std::string& payload) {
  const int city = TakeCity(payload);
  // This text is not shown, but it has to be read to reach the name behind it.
  TakeLen8(payload);
  const std::string name = TakeLen8(payload);
  const auto bounty = static_cast<std::uint32_t>(Rcv_TakeLong(payload));
  std::string head = City_Name(city) + kWantedPosted;
  // Padding to 26 bytes starts the names in the same column: a head of 20 bytes gets six spaces. A
  // longer head is left whole.
  if (head.size() < 26) head += std::string(26 - head.size(), ' ');
  if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(head + name + "; " + kBountyWord + ":" + std::to_string(bounty), 2);
  payload.clear();
}

// A wanted player was killed; his killer hears of the bounty.
void WantedKilled(std::string& payload) {
  const std::string killer = TakeLen8(payload);
  const std::string victim = TakeLen8(payload);
  if (g_Role && killer == g_Role->Name) Notice(kYouKilledWanted + victim + kBountyYours, 3000);
  if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(killer + kKilledWanted + victim, 2);
  payload.clear();
}

void CityMoodNotice(std::string& payload) {
  const int kind = Rcv_TakeByte(payload);
  // The city is read and checked before the mood text is looked up, so a bad city number throws
  // even when the kind has no text.
  const int city = TakeCity(payload);
  const char* text = Pick(kMoodTexts, kind);
  if (text && g_STalkForm2) g_STalkForm2->AddGmLine("<" + City_Name(city) + ">" + text, 19);
}

// The city's treasure search: its state, a search begun, or the treasure the month found.
void TreasureSearch(std::string& payload) {
  const int kind = Rcv_TakeByte(payload);
  if (kind == 1) {
    const int state = Rcv_TakeByte(payload);
    // The state comes from the message here, while a search begun sets 2 and a treasure found sets
    // it back to 1.
    if (g_FunctionForm) g_FunctionForm->SetTreasureSearchState(state);
  } else if (kind == 2) {
    Notice(kSearchStarted, 3000);
    if (g_FunctionForm) g_FunctionForm->SetTreasureSearchState(2);
  } else if (kind == 3) {
    const std::uint16_t item = Rcv_TakeWord(payload);
    Notice(std::string(kTreasureFound) + ObjData_GetName(item), 3000);
    if (g_FunctionForm) g_FunctionForm->SetTreasureSearchState(1);
  }
  payload.clear();
}

// The permission values (result 1): the permission window, then the function menu's information
// rights; result 3 is a refused save.
void Rights(std::string& payload) {
  const int result = Rcv_TakeByte(payload);
  if (result == 3) Box(kRightsFailed);
  if (result != 1) return payload.clear();
  if (g_MilitiaSelectForm) g_MilitiaSelectForm->LoadRights(payload);
  else MilitiaRights_Store(MilitiaRights_ToDisplay(payload));
  if (g_ListBoardForm) g_ListBoardForm->LoadRights(MilitiaRights_ToDisplay(payload));
  if (g_FunctionForm) g_FunctionForm->ApplyInfoRights();
  payload.clear();
}

}  // namespace
}  // namespace militia_messages

void Rcv_Militia(std::string& payload) {
  using namespace militia_messages;
  using namespace militia_text;
  if (payload.empty()) return;
  // The cast keeps sub-codes above 127 positive where char is signed; without it they would match
  // no case.
  const int sub = static_cast<std::uint8_t>(payload[0]);
  payload.erase(0, 1);
  // Cleared before any branch runs, so the form is released by a refusal, an unknown sub-code or a
  // payload that makes a reader throw.
  if (g_CountryForm) g_CountryForm->Busy = false;
  // The stores' answers belong to the bank and item-store windows while those are shown.
  if (Rcv_MilitiaStores(sub, payload)) return;
  if (Rcv_MilitiaStorage(sub, payload)) return;
  if (Rcv_CityTaxes(sub, payload)) return;
  switch (sub) {
    // Founding, support and withdrawal.
    case 1:
      if (g_CountryForm) g_CountryForm->FoundingState = 10;
      return Prompt(kMayOrganize);
    case 2: {
      const int reason = Rcv_TakeByte(payload);
      // The refusal reason itself becomes the panel's founding state, sharing the field with the
      // 10 that marks permission to organize.
      if (g_CountryForm) g_CountryForm->FoundingState = reason;
      return PromptOrNothing(Pick(kOrganizeRefusals, reason));
    }
    case 3: {
      const std::string name = TakeLen8(payload);
      Prompt(std::string(kYouSupport) + name + kToOrganize);
      return SetSupportedFounder(name);
    }
    case 4:
      return SupportRefusal(Rcv_TakeByte(payload));
    case 5:
      return Prompt(TakeLen8(payload) + kSupportsYou);
    case 6: {
      const std::string name = TakeLen8(payload);
      SetSupportedFounder({});
      return Prompt(std::string(kYouWithdraw) + name);
    }
    case 7:
      return Prompt(kTooEarly);
    case 8:
      return Prompt(TakeLen8(payload) + kWithdrawsFromYou);
    case 9:
    case 10:
    case 11:
      return Founded(sub, payload);
    case 12:
    case 13:
    case 14:
      return Leave(sub, payload);
    // Joining.
    case 15:
      return AskToJoin(payload, false);
    case 16:
      return JoinReply(payload);
    case 17:
      return PromptOrNothing(Pick(kRecruitRefusals, Rcv_TakeByte(payload)));
    case 18:
      // The member list: the letter sheet waiting for it sends its letter; the contact window's
      // militia page takes it in every case.
      if (g_SheetForm && g_SheetForm->Waiting) g_SheetForm->SetMemberNames(payload);
      if (g_MyListCtnForm2) g_MyListCtnForm2->UpdateMilitiaList(payload, 0);
      return payload.clear();
    case 19:
    {
      // The officers fill the information window and the members window's posts, the title
      // candidates mark its rows; the boards go to the rules window; the salaries to the
      // permission window.
      const int kind = Rcv_TakeByte(payload);
      // Both windows read the same payload, and the information window is brought up after they
      // are filled.
      if (kind == 1) {
        if (g_MilitiaInfoForm) g_MilitiaInfoForm->LoadInfo(payload);
        if (g_MilitiaMembersForm) g_MilitiaMembersForm->FillPosts(payload);
        if (g_MilitiaInfoForm) {
          if (g_MenuHandler) g_MenuHandler->SetFocus(g_MilitiaInfoForm, true);
          g_MilitiaInfoForm->SetVisible(true);
        }
      }
      if (kind >= 2 && kind <= 4 && g_MilitiaRuleForm) {
        if (kind == 2) g_MilitiaRuleForm->LoadRules(payload);
        if (kind == 3) g_MilitiaRuleForm->LoadCautions(payload);
        if (kind == 4) g_MilitiaRuleForm->LoadNotices(payload);
        if (g_MenuHandler) g_MenuHandler->SetFocus(g_MilitiaRuleForm, true);
        g_MilitiaRuleForm->SetVisible(true);
      }
      if (kind == 6 && g_MilitiaMembersForm) {
        g_MilitiaMembersForm->MarkTitleCandidates(payload);
        if (g_MenuHandler) g_MenuHandler->SetFocus(g_MilitiaMembersForm, true);
        g_MilitiaMembersForm->SetVisible(true);
      }
      // Kind 5 opens no window; it hands the same salaries to up to three forms, whichever of them
      // exist.
      if (kind == 5 && g_MilitiaSelectForm) g_MilitiaSelectForm->LoadSalaries(payload);
      if (kind == 5 && g_MilitiaRatingForm) g_MilitiaRatingForm->SetSalaries(payload);
      if (kind == 5 && g_ListBoardForm) g_ListBoardForm->SetRankSalaries(payload);
      return payload.clear();
    }
    case 20:
      return Rights(payload);
    case 21: {
      const int kind = Rcv_TakeByte(payload);
      // A kind outside 1 to 3 gives an empty name, which keeps the table index in range.
      const std::string name = kind >= 1 && kind <= 3 ? kTextKinds[kind - 1] : "";
      Notice(name + kChanged, 2000);
      return MilitiaChat(name + kChangedChat);
    }
    case 22:
      return Expelled(payload);
    case 23:
      Prompt(kRightsSet);
      return MilitiaChat(kRightsSet);
    case 24:
      if (g_MilitiaMembersForm) g_MilitiaMembersForm->TitleGranted();
      return;
    case 25:
      return Prompt(kGaveUpFounding);
    case 26:
      return PanelState(payload);
    case 27:
    {
      // Result 1 opens the members window on the heir choice.
      const int kind = Rcv_TakeByte(payload);
      if (kind == 2) Box(kNoHeir);
      if (kind == 1 && g_MilitiaMembersForm) {
        // The mode is set before the candidates are marked, so the marks are made with the window
        // already in its heir choice.
        g_MilitiaMembersForm->SetMode(5);
        g_MilitiaMembersForm->MarkHeirCandidates(payload);
        if (g_MenuHandler) g_MenuHandler->SetFocus(g_MilitiaMembersForm, true);
        g_MilitiaMembersForm->SetVisible(true);
      }
      return payload.clear();
    }
    case 28:
      if (g_MilitiaMembersForm) g_MilitiaMembersForm->HeirAppointed();
      return;
    case 29:
      return Box(kYouAreHeir);
    case 30: {
      const int result = Rcv_TakeByte(payload);
      if (result == 1 && g_FunctionForm) g_FunctionForm->ConfirmAbdication();
      // A wrong secret word also cancels the modal prompt, while a right one goes on to the
      // confirmation.
      if (result == 2) {
        Box(kWrongSecret);
        if (g_ModalMenuForm) g_ModalMenuForm->Cancel(0);
      }
      return;
    }
    case 31:
      return Abdicated(payload);
    case 32: {
      // The heir of an abdication: the function menu asks for the secret word.
      std::string heir;
      // A first byte of 1 means that a name follows after one skipped byte. Otherwise the heir
      // stays empty, and the function menu is still asked to open its question.
      if (Rcv_TakeByte(payload) == 1) {
        Rcv_TakeByte(payload);
        heir = Cut16(payload);
      }
      payload.clear();
      if (g_FunctionForm) g_FunctionForm->AskAbdicationSecret(heir);
      return;
    }
    case 44:
      return Notice(std::string(kYouHave) + std::to_string(Rcv_TakeByte(payload)) + kSupporters, 6000);
    case 49:
      Prompt(kAppointed);
      return MilitiaChat(kAppointed);
    case 50: {
      Rcv_TakeByte(payload);
      SetSupportedFounder({});
      Prompt(payload + kGaveUp);
      return payload.clear();
    }
    case 67:
      return AskToJoin(payload, true);
    case 68: {
      const int result = Rcv_TakeByte(payload);
      if (g_CountryForm) g_CountryForm->LureResult(result);
      return;
    }
    case 73:
      return BoxOrNothing(Pick(kDissolveResults, Rcv_TakeByte(payload)));
    case 74:
      Box(kDissolved);
      if (g_CountryForm) g_CountryForm->CampCity = 0;
      return SetMilitiaName({});
    case 79:
      return NamingPrompt(kFoundCaption);
    case 80:
      return Renamed(payload);
    case 83:
      return TroopsReturned(Rcv_TakeByte(payload));
    case 89:
      // Anything but 1 turns the flag off, so it holds just 0 or 1.
      WarCommandFlag = Rcv_TakeByte(payload) == 1 ? 1 : 0;
      return;
    case 90:
      return BoxOrNothing(Pick(kHeirResults, Rcv_TakeByte(payload)));

    // Stores, funds and the camp.
    case 43:
      // The trip to the camp is off: the character may move again.
      if (g_Role) g_Role->ActionLock[4] = 0;
      return Box(kCampNotHere);
    case 45: {
      const int city = TakeCity(payload);
      if (g_CountryForm) g_CountryForm->CampCity = static_cast<std::uint8_t>(city);
      if (g_BigMap && g_BigMap->Visible) g_BigMap->UpdateMarkers();
      return;
    }
    case 46:
      if (g_MilitiaSelectForm) g_MilitiaSelectForm->SetGradeCounts(payload);
      if (g_MilitiaRatingForm) g_MilitiaRatingForm->SetGradeCounts(payload);
      return payload.clear();
    case 47: {
      const std::int32_t funds = TakeCount(payload);
      // The same balance goes to up to three windows, each tested on its own, so one that is
      // missing does not keep the others from being updated.
      if (g_MilitiaSelectForm) g_MilitiaSelectForm->Funds = funds;
      if (g_MilitiaRatingForm) g_MilitiaRatingForm->SetFunds(funds);
      if (g_FunctionForm) g_FunctionForm->SetTreasuryFunds(funds);
      return payload.clear();
    }
    case 48:
      return FundsTransfer(payload);
    case 51:
      return Salary(payload);
    case 52:
      return Notice(kIntelBook, 4000);
    case 53: {
      if (Rcv_TakeByte(payload) != 1) return Prompt(kIntelNoReturn);
      // The two values are read in separate statements because C++ does not fix the order in which
      // a call's arguments are evaluated. Reading them inside the call could swap the fields.
      const std::uint16_t performance = Rcv_TakeWord(payload);
      const int level = Rcv_TakeByte(payload);
      if (g_FunctionForm) g_FunctionForm->MarketOrderReturned(performance, level);
      return;
    }
    case 54:
      CityInfo_Answer(payload);
      return payload.clear();
    case 55:
      if (g_MilMarketForm) g_MilMarketForm->ShowPlans(payload);
      return payload.clear();
    case 57:
    case 58:
    case 59:
      // Sub-codes 57, 58 and 59 become kinds 1, 2 and 3: training, horses and conscription.
      return MeritReport(sub - 56, payload);
    case 56:
      return Prompt(kPlanSet);
    // Taxes, the city table, laws.
    case 60: {
      // The militia page's stocks: part 4 (the rations) or part 5, four bytes each.
      const int part = Rcv_TakeByte(payload);
      // Checked before the part is looked at, so a short payload throws even for a part that would
      // be ignored. Parts 1 and 2 become the page's parts 4 and 5.
      if (payload.size() < 4) throw ReadError("militia stock cut short");
      if ((part == 1 || part == 2) && g_PropPageMilitia) g_PropPageMilitia->LoadPart(payload.substr(0, 4), part + 3);
      return payload.clear();
    }
    case 61:
      if (Rcv_TakeByte(payload) == 1) return Prompt(kTaxSet);
      return Notice(kRevisedThisMonth, 0);
    case 64:
      Nation_LoadCityTable(std::move(payload));
      // After std::move the string is valid but its content is not specified, so it is cleared to
      // leave nothing unread for the caller.
      return payload.clear();
    case 65:
      return BoxOrNothing(Pick(kCampMoveResults, Rcv_TakeByte(payload)));
    case 66: {
      const int city = TakeCity(payload);
      if (g_CountryForm) g_CountryForm->CampCity = static_cast<std::uint8_t>(city);
      // As with a member leaving, just the holder of post 1 tells the channel, while the camp city
      // is updated for whoever gets the message.
      if (OwnRank() == 1) MilitiaChat(std::string(kCampMovedTo) + City_Name(city));
      return;
    }
    case 69:
      return Discharged(payload);
    case 71:
      if (payload.empty()) throw ReadError("owner names without an entry");
      Nation_LoadOwnerNames(std::move(payload));
      return payload.clear();
    case 70:
      return TreasureSearch(payload);
    case 76:
      return Notice(Rcv_TakeByte(payload) == 1 ? kLawSet : kRevisedThisMonth, 0);
    case 77:
      if (Rcv_TakeByte(payload) == 1) {
        Notice(kHallBuilt, 0);
        // The level is written here as well as by sub-code 78, so the hall counts as built without
        // waiting for that message.
        FacilityTable[kFacilityTrainingHall].Level = 1;
        if (g_FunctionForm) g_FunctionForm->Close();
        const int rank = OwnRank();
        // Post 1 and posts 8 to 12 announce the hall; holders of other posts and plain members
        // just see the notice.
        if (rank == 1 || (rank >= 8 && rank <= 12)) MilitiaChat(kHallBuilt);
      } else {
        Notice(kBuildFailed, 0);
        FacilityTable[kFacilityTrainingHall].Level = 0;
      }
      return;
    case 78:
      // The training hall's mark is its level in the facility table, which the castle laws and the
      // function menu read.
      FacilityTable[kFacilityTrainingHall].Level = Rcv_TakeByte(payload) == 1 ? 1 : 0;
      return;
    case 84: {
      const int kind = Rcv_TakeByte(payload);
      if (kind == 1) return BoxOrNothing(Pick(kWantedResults, Rcv_TakeByte(payload)));
      if (kind == 2) return WantedPosted(payload);
      if (kind == 4) return WantedKilled(payload);
      // The wanted list goes to the list picker.
      if (kind == 3 && g_CoachForm) g_CoachForm->LoadWantedList(payload);
      return payload.clear();
    }
    case 85: {
      const int kind = Rcv_TakeByte(payload);
      if (kind == 1) return BoxOrNothing(Pick(kViewRefusals, Rcv_TakeByte(payload)));
      if (kind == 2) {
        // A flag byte, then the cities that may be looked at.
        if (Rcv_TakeByte(payload) == 0) return Box(kNoCityToView);
        if (g_CoachForm) g_CoachForm->LoadGeneralsCities(payload);
      }
      // The chosen city's generals, with the arrows that step through the picker's cities.
      if (kind == 3 && g_ListBoardForm) g_ListBoardForm->ShowCityGenerals(payload, true);
      return payload.clear();
    }
    case 88:
      return Recall(payload);
    case 91:
      return CityMoodNotice(payload);
    case 92:
      return Box(kNoMoneyInWar);
    default:
      // The windows that read the remaining answers (the stores, the equipment list, the funds,
      // the reports, the tax list, the member grades) take them as they are built.
      return payload.clear();
  }
}

// The progress notice of a facility upgrade: a main facility (index mod 7 is 1) counts double.
std::string FacilityProgressText(int index, int completion, int rate, int gain, int assignedWork) {
  namespace it = interior_texts;
  // Indexes 1, 8 and 15 are main facilities. The flag doubles the bonus and raises the action
  // points shown as spent from 5 to 10.
  const bool main = index % 7 == 1;
  std::string bonus;
  if (assignedWork == 6) {
    // A gain of 20 falls in the 16 to 25 step and gives 4, which index 8, a main facility, shows
    // as 8. The bonus line stays empty unless the assigned work is 6.
    const int b = gain >= 5 && gain <= 15 ? 3 : gain >= 16 && gain <= 25 ? 4 : gain >= 26 && gain <= 35 ? 5 : 6;
    bonus = std::string(it::kBonus) + std::to_string(main ? 2 * b : b);
  }
  return std::string(it::kPoliticalExp) + "\r" + bonus + "\r" + it::kMerit + "5" + "\r" + it::kRate + std::to_string(rate) +
         "(+" + std::to_string(gain) + ")" + "\r" + it::kDone + std::to_string(completion) + "%" + "\r" +
         it::kActionPoints + "-" + (main ? "10" : "5");
}

void Rcv_Facility(std::string& payload) {
  using namespace militia_messages;
  using namespace militia_text;
  const int kind = Msg_ReadByte(payload);
  switch (kind) {
    case 1:
      return PromptOrNothing(Pick(kUpgradeRefusals, Msg_ReadByte(payload)));
    case 2: {
      const int k = Msg_ReadByte(payload);
      Nation_SetFacilityUpgrading(k);
      if (k > kMilitiaFacilities) throw RangeError("an upgrade of facility " + std::to_string(k));
      const std::string name = Facility_Name(k);
      Prompt(std::string(kMayUpgrade) + name + kScale);
      MilitiaChat(name + kUpgradeStarts);
      if (g_FunctionForm) g_FunctionForm->OpenMenu(4);
      return;
    }
    case 3:
      if (Msg_ReadByte(payload) == 1) Prompt(kNotUpgrading);
      return;
    case 4:
      return Nation_SetFacilityLevels(std::move(payload));
    case 5: {
      const int k = Msg_ReadByte(payload);
      // Three reads in one declaration, run from left to right, so completion, rate and gain must
      // stay in this order to match the payload.
      const int completion = Msg_ReadByte(payload), rate = Msg_ReadByte(payload),
                gain = Msg_ReadByte(payload);
      Nation_SetFacilityProgress(k, completion, rate, gain);
      Notice(FacilityProgressText(k, completion, rate, gain, g_Role ? g_Role->AssignedWork : 0), 5000);
      // The militia page gets the completion on its own, as its copy is separate from the progress
      // kept by the nation tables.
      if (g_PropPageMilitia) g_PropPageMilitia->SetFacilityCompletion(k, completion);
      return;
    }
    case 6: {
      const int k = Msg_ReadByte(payload);
      Notice(Facility_UpgradeText(k, false), 5000);
      // The range is checked before the name is looked up for the chat line and before the
      // progress is stored, so a bad number throws ahead of both.
      if (k < 1 || k > kMilitiaFacilities)
        throw RangeError("a finished upgrade of facility " + std::to_string(k));
      MilitiaChat(Facility_Name(k) + kUpgradeDone);
      // A finished upgrade is stored with completion 255 in place of a percentage, and with rate
      // and gain at 0.
      return Nation_SetFacilityProgress(k, 255, 0, 0);
    }
    case 7: {
      const std::int32_t eventNo = Msg_ReadLong(payload);
      // An event that arrives while another is running is dropped here, not queued.
      if (g_EventManager && !g_EventManager->IsBusy()) g_EventManager->RunEvent(eventNo, 0, 5);
      return;
    }
    default:
      return;
  }
}

void Rcv_MilitiaMerge(std::string& payload) {
  // Group 1 is handled below; the other groups go to the merge answers with the group byte already
  // taken off, and they skip the faction note at the end.
  if (const int group = Msg_ReadByte(payload); group != 1) return Rcv_MilitiaMergeAnswers(group, payload);
  const int kind = Msg_ReadByte(payload);
  switch (kind) {
    case 1:
      // The page has to read the payload before the next line moves it away; in the other order it
      // could find an empty string.
      if (g_PropPageMilitia) g_PropPageMilitia->LoadOwnFaction(payload);
      Nation_LoadOwnFaction(std::move(payload));
      break;
    case 2:
      Nation_LoadFactionLists(std::move(payload));
      break;
    case 3:
      Nation_LoadLegionList(std::move(payload));
      break;
    case 4:
      Nation_LoadLegionMembers(std::move(payload));
      break;
    default:
      break;
  }
  payload.clear();
  // Runs for unknown kinds as well, since the default case just leaves the switch. A loader that
  // throws skips it.
  Nation_NoteFactionsReceived();
}

// Until this has run, the controller has no link from codes 12, 33 and 104 to the functions above.
// Each handler gets the payload by reference and may change or empty it.
void InstallMilitiaHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(12, Rcv_Militia);
  ctrl.SetHandler(33, Rcv_Facility);
  ctrl.SetHandler(104, Rcv_MilitiaMerge);
}

}  // namespace qel
