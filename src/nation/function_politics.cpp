// The commands of the city office's politics (kind 1) and of the militia affairs (kind 2): each
// checks its preconditions in order and stops at the first refusal before anything is sent; the
// prompts they open bind their own handlers, which give the prompt its own handlers back first.
// Secret words are typed each time, sent, and wiped from the prompt and every copy.
#include <charconv>
#include <string>

#include "charset/cv_code.h"
#include "common/secret.h"
#include "events/event_manager.h"
#include "gamebase/city_names.h"
#include "gamebase/city_taxes.h"
#include "gamebase/place_info.h"
#include "gameui/modal_menu_form.h"
#include "items/contribute_form.h"
#include "maps/big_map.h"
#include "nation/award_forms.h"
#include "nation/castle_act_form.h"
#include "nation/check_money_form.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/function_texts.h"
#include "nation/interior_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rule_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "nation/tax_form.h"
#include "net/msg_sender.h"
#include "ui/anim_button.h"
#include "ui/ex_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "war/war_ctrl.h"
#include "world/role.h"

namespace qel {

namespace function_politics {

using namespace function_text;

// Carrying this item decides which order page 1 of button 4 sends: with it, command 2 goes out at
// once and the weight, bag and action point checks are skipped; without it, command 1 goes out
// after all three.
constexpr std::uint16_t kDisasterPreventionItem = 63002;
constexpr std::uint16_t kReliefToken = 61601;
// Bounds both Function_TitleCost and AskTitle. The last level with a cost is 59, which buys title
// 60; a character already at 60 gets no prompt.
constexpr int kTitleLevels = 60;
// Counted in bytes, not characters: a Big5 name of double-byte characters keeps at most eight of
// them.
constexpr std::size_t kHeirNameLimit = 16;
// A packed secret word (its length byte and the word) must stay below this.
constexpr std::size_t kPackedSecretLimit = 12;

// 此城已屬同勢力，無法合併
constexpr const char* kSameForce = "\xA6\xB9\xAB\xB0\xA4w\xC4\xDD\xA6P\xB6\xD5\xA4O\xA1""A\xB5L\xAAk\xA6X\xA8\xD6";
constexpr const char* kNoForce = "\xA6\xB9\xAB\xB0\xB5L\xB6\xD5\xA4O";  // 此城無勢力
// 此城不是首都，無法合併
constexpr const char* kNotCapital = "\xA6\xB9\xAB\xB0\xA4\xA3\xACO\xAD\xBA\xB3\xA3\xA1""A\xB5L\xAAk\xA6X\xA8\xD6";
// 確定要與  &&  合併嗎？請注意合併後，  &&  為續存勢力，對方將成為被合併勢力！
constexpr const char* kMergeQuestion =
    "\xBDT\xA9w\xADn\xBBP  &&  \xA6X\xA8\xD6\xB6\xDC\xA1H\xBD\xD0\xAA`\xB7N\xA6X\xA8\xD6\xAB\xE1\xA1""A  &&  \xAC\xB0\xC4\xF2"
    "\xA6s\xB6\xD5\xA4O\xA1""A\xB9\xEF\xA4\xE8\xB1N\xA6\xA8\xAC\xB0\xB3Q\xA6X\xA8\xD6\xB6\xD5\xA4O\xA1I";
constexpr const char* kMergeCaption = "\xA6X\xA8\xD6";  // 合併
constexpr const char* kCautionsWord = "\xAA`\xB7N\xA8\xC6\xB6\xB5";  // 注意事項
constexpr const char* kNoticesWord = "\xBC\xFA\xC3g\xA4\xBD\xA7i";  // 獎懲公告
// 此城不屬於同一軍團
constexpr const char* kNotSameLegion = "\xA6\xB9\xAB\xB0\xA4\xA3\xC4\xDD\xA9\xF3\xA6P\xA4@\xADx\xB9\xCE";

void Prompt(const std::string& text, int kind = 0) { PromptLine_Show(text, kind); }
void FunctionPoliticsBox(const std::string& text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// Without a role this yields 0, so a command that costs any points is refused by its ordinary
// check and needs no separate test for a missing character.
int ActionPoints() { return g_Role ? g_Role->ActionPoints : 0; }
// The members window comes up in the view just chosen.
void ShowMembers() {
  // Callers pick the mode with SetMode first; this only brings the window forward and makes it
  // visible.
  if (!g_MilitiaMembersForm) return;
  if (g_MenuHandler) g_MenuHandler->SetFocus(g_MilitiaMembersForm, true);
  // Still focused from its last showing, the window manager would leave it hidden.
  g_MilitiaMembersForm->SetVisible(true);
}
int Rank() { return g_Role ? g_Role->MilitiaPost : 0; }
// Map numbers carry the city in the digits above the last two: map 1203 lies in city 12, and a map
// below 100 gives 0, which the callers treat as no city.
int CurrentCity() { return g_Role ? static_cast<int>(g_Role->MapNo / 100) : 0; }
int FunctionPoliticsCampCity() { return g_CountryForm ? g_CountryForm->CampCity : 0; }
bool Carries(std::uint16_t item) { return g_Role && g_Role->CountItem(item) > 0; }
// A load equal to the maximum already counts as full. Without a role this is false, so callers
// that need a character must test for one themselves.
bool WeightFull() { return g_Role && g_Role->Load >= g_Role->MaxLoad; }

// CityTable is indexed by the city number itself, starting at 1. A number outside 1..kNationCities
// yields 0, which the callers read as no owner, so they may pass an unchecked pick.
std::uint16_t FunctionPoliticsOwnerOf(int city) {
  return city >= 1 && city <= kNationCities ? CityTable[static_cast<std::size_t>(city)].OwnerMilitia : 0;
}
const std::string& OwnerNameOf(int city) {
  // The return type is a reference, so the empty answer needs a string that outlives the call; a
  // temporary would leave the caller with a dangling reference.
  static const std::string none;
  return city >= 1 && city <= kNationCities ? CityOwnerNames[static_cast<std::size_t>(city)] : none;
}

// The text of a page of button 1.. of a kind's page lists; empty outside them.
template <std::size_t N>
std::string PageText(const std::vector<std::string> (&pages)[N], int button, int page) {
  // Buttons and pages count from 1 while the lists count from 0, hence the two subtractions.
  // Button 3, page 2 of kPoliticsPages reads list 2, entry 1; a page past the end of its list
  // gives an empty text.
  if (button < 1 || button > static_cast<int>(N)) return {};
  const std::vector<std::string>& list = pages[button - 1];
  return page >= 1 && page <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(page - 1)] : std::string();
}

// Replaces one occurrence per call and does nothing if there is none, so a text with two marks
// needs two calls, in the order in which the marks are to be filled. Big5 second bytes start at
// 0x40, so a search for && cannot hit the middle of a character.
void ReplaceFirst(std::string& text, std::string_view what, const std::string& with) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
}

// The prompt with its own handlers back, and its OK button in the mode given.
Ti_ModalMenuForm* RestorePrompt() {
  // Only the two handlers are put back. The button mode, the typed text and the open state stay as
  // they are, so callers that need another mode set it on OkButton afterwards. A null result means
  // there is no prompt, and callers that use the result stop there.
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return nullptr;
  m->BindOk([m](int tag) { m->DefaultOk(tag); });
  m->BindCancel([m](int tag) { m->Cancel(tag); });
  return m;
}

}  // namespace function_politics

// Price of the step from the given title to the next: full blocks of ten are summed first, then
// the started block up to and including this level. Level 0 costs 500, level 9 costs 5,000 and
// level 10 costs 5,700. Level 25 gives 5,000 + 7,000 + 6 * 900 = 17,400, and level 59 gives
// 60,000. Anything outside 0..59 costs 0.
int Function_TitleCost(int level) {
  if (level < 0 || level >= function_politics::kTitleLevels) return 0;
  // Each block of ten levels adds its step per level: 500, 700, ... 1,500.
  int cost = 0;
  for (int block = 0; block < level / 10; ++block) cost += (500 + 200 * block) * 10;
  return cost + (500 + 200 * (level / 10)) * (level % 10 + 1);
}

// The settle and station fees add the settle tax (7) and the camp tax (8) as the tax window last
// loaded them, so the prompt names the fee that window shows.
std::int64_t Function_SettleFee() { return std::int64_t{TaxValues[tax_number::kSettle]} + 10000; }
// The tax value is widened to 64 bits before the addition, so the sum cannot overflow a narrower
// type. A loaded camp tax of 5,000 makes the fee 55,000.
std::int64_t Function_StationFee() { return std::int64_t{TaxValues[tax_number::kCamp]} + 50000; }

// ---- Kind 1, politics ----

void Ti_FunctionForm::RunPolitics(int button, int page) {
  using namespace function_politics;
  // Looked up before the switch because several buttons echo it in the prompt line. It is empty
  // for a page outside the table, so handlers must go by the page number and not by this text.
  const std::string text = PageText(kPoliticsPages, button, page);
  switch (button) {
    case 1:
      // Tested before the page is looked at, so the donations and the two events share the same
      // 10-point threshold.
      if (ActionPoints() < 10) return Prompt(kNoActionPoints);
      if (page == 1) return TB_CheckMoneyForm::Open();
      if (page >= 2 && page <= 5) {
        // The granary's check takes the donation kind (1 grain .. 4 herbs) first.
        Contribute_OpenForKind(page - 1);
      } else if ((page == 6 || page == 7) && g_EventManager) {
        // The events that raise the people's mood and the commerce.
        if (const TWellKnownEvent* e = g_EventManager->WellKnown(page == 6 ? 302 : 303))
          g_EventManager->RunEvent(e->eventNo, 0, 5);
      }
      return;
    case 2:
      if (ActionPoints() < 10) return Prompt(kNoActionPoints);
      Prompt(text);
      // The domestic-affairs window takes the trade of the page.
      if (g_InteriorForm) g_InteriorForm->OpenForTrade(page);
      return;
    case 3:
      Prompt(text);
      if (page == 1) return Settle();
      if (page == 2) return Station();
      return;
    case 4:
      Prompt(text);
      if (page == 1) {
        // This branch must come first: a holder of the item would otherwise be stopped by the
        // weight and bag checks that belong to command 1.
        if (Carries(kDisasterPreventionItem)) {
          if (g_MsgSender) g_MsgSender->SendFunctionFormCmd(2);
          return;
        }
        if (WeightFull()) return Prompt(kWeightFull);
        // A negative slot number means the bag is full. A missing role is treated the same way, so
        // the command ends in a refusal rather than a request.
        const bool freeSlot = g_Role && g_Role->GetFreeBagSlot() >= 0;
        if (!freeSlot) return Prompt(kNoSpace);
        if (ActionPoints() < 50) return Prompt(kNoActionPoints);
        if (g_MsgSender) g_MsgSender->SendFunctionFormCmd(1);
      } else if (page == 2) {
        if (WeightFull()) return Prompt(kWeightFull);
        if (ActionPoints() < 10) return Prompt(kNoActionPoints);
        // The disaster list is keyed by the city's base map, not by the map the character stands
        // on: on map 1203 the entry looked for is 1200.
        const int map = CurrentCity() * 100;
        bool disaster = false;
        // The whole list is scanned because the city may have several entries; those with Kind 0
        // do not count as a disaster.
        for (const TCityDisaster& d : CityDisasterList)
          if (d.Map == map && d.Kind != 0) disaster = true;
        if (!disaster) return FunctionPoliticsBox(kNoDisaster);
        // The window's mode and the map's flag are set before the inquiry goes out, so both are in
        // place when its answer arrives.
        if (g_OfficialForm) g_OfficialForm->SetMode(1);
        if (g_BigMap) g_BigMap->InquiryShown = false;
        if (g_MsgSender) g_MsgSender->SendCityInquiry(1);
      } else if (page == 3) {
        if (!Carries(kReliefToken)) return Prompt(kNoReliefToken);
        if (g_MsgSender) g_MsgSender->SendCityInquiry(4);
      }
      return;
    case 5:
      Prompt(text);
      if (page == 1) return AskTitle();
      if (page == 2) {
        // Titles below 6 draw no salary. A missing role fails the same test and ends in the same
        // refusal.
        if (g_Role && g_Role->Title >= 6) {
          if (g_MsgSender) g_MsgSender->SendSystemQuery16();
          return;
        }
        return Prompt(kNoSalaryTitle, 1);
      }
      if (page == 3) {
        // Fame can be claimed only in the city that the character's own militia holds. The test
        // against 0 keeps a map number below 100 from passing as a match with a city number of 0.
        if (g_Role && Nation_CityOfMilitia(g_Role->MilitiaNo) == CurrentCity() && CurrentCity() != 0) {
          if (g_MsgSender) g_MsgSender->SendSystemQuery33();
          return;
        }
        return Prompt(kNoFameHere);
      }
      return;
    default:
      return;
  }
}

// Refusals come in the order lord's rule, action points, money, already settled. On success a
// question names the fee, and the request goes out when OK is pressed. The fee is shown to the
// player but is not a part of the request.
void Ti_FunctionForm::Settle() {
  using namespace function_politics;
  if (!g_Role) return;
  const int city = CurrentCity(), camp = FunctionPoliticsCampCity();
  // The residence here is the home city of the own status, which a settle's answer renews at
  // once; the character record's residence byte follows only with the server's next record.
  if (Rank() == 1 && camp != 0 && FunctionPoliticsOwnerOf(camp) == g_Role->MilitiaNo) {
    if (g_Role->HomeCity == camp && city == camp) return Prompt(kSettledOwn);
    if (city != camp) return Prompt(kLordCannotSettle);
  }
  if (ActionPoints() < 50) return Prompt(kNoActionPoints);
  const std::int64_t fee = Function_SettleFee();
  // Holding exactly the fee is enough. With a settle tax of 500 the fee is 10,500, and a character
  // with 10,499 sees that figure in the refusal.
  if (g_Role->Money < fee) return Prompt(std::string(kSettleMoney) + std::to_string(fee));
  if (g_Role->HomeCity == city) return Prompt(kAlreadySettled, 100);
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  // The caption names the place the character stands in, as the map shows it.
  m->Open(std::string(kSettleAsk) + std::to_string(fee) + " " + kTael, 1, 0, std::string(kSettleCaption) + (g_MapPlaceName ? g_MapPlaceName() : std::string()));
  m->BindOk([](int) {
    RestorePrompt();
    if (g_MsgSender) g_MsgSender->SendSettleHome();
  });
  // The prompt's own handlers go back before Cancel closes it, so the next command to use the
  // prompt does not inherit this settle request.
  m->BindCancel([m](int tag) {
    RestorePrompt();
    m->Cancel(tag);
  });
}

// Needs 100 action points and then asks. The fee is compared with no balance here; the question
// tells the player that it comes out of the camp's treasury.
void Ti_FunctionForm::Station() {
  using namespace function_politics;
  if (ActionPoints() < 100) return Prompt(kNoActionPoints);
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  m->Open(std::string(kStationFee) + std::to_string(Function_StationFee()) + kStationAsk + City_Name(CurrentCity()) + "?", 1, 0,
          kStationCaption);
  m->BindOk([](int) {
    RestorePrompt();
    if (g_MsgSender) g_MsgSender->SendMilitiaCmd(20, 0);
  });
}

void Ti_FunctionForm::AskTitle() {
  using namespace function_politics;
  // At the top title there is nothing left to buy, and the command ends without a message.
  if (!g_Role || g_Role->Title >= kTitleLevels) return;
  if (ActionPoints() < 50) return Prompt(kNoActionPoints, 1);
  // Indexed by the current title while the prompt names the next one: at title 0 the question
  // offers title 1 for 500.
  const int cost = Function_TitleCost(g_Role->Title);
  if (g_Role->Reputation < cost) return Prompt(kFameShort, 1);
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  const std::string amount = std::to_string(cost);
  m->Open(std::string(kQuoteOpen) + ImperialTitle_Name(g_Role->Title + 1) + kQuoteClose + kTitleWord + kContribution + amount +
              kTael + kComma + kFame + amount,
          8, 0, kTitleCaption);
  // The cost is captured by value because the handler runs long after this method has returned.
  // Reputation was checked before the question, money is checked only now, against the same
  // figure. The role is tested again since it may have gone while the prompt stood open.
  m->BindOk([cost](int) {
    RestorePrompt();
    if (!g_Role || g_Role->Money < cost) return Prompt(kTitleMoney);
    if (g_MsgSender) g_MsgSender->SendSystemCmd(8);
  });
}

// ---- Kind 2, militia affairs ----

void Ti_FunctionForm::RunMilitiaAffairs(int button, int page) {
  using namespace function_politics;
  const std::string text = PageText(kMilitiaAffairsPages, button, page);
  Tcs_MsgSender* s = g_MsgSender;
  switch (button) {
    case 1:
      // Page 1 only prepares mode 3 and sends its query, leaving the window as it is; page 2 sends
      // nothing and shows the window at once in mode 4.
      if (page == 1) {
        if (s) s->SendMilitiaQuery19();
        if (g_MilitiaMembersForm) g_MilitiaMembersForm->SetMode(3);
      } else if (page == 2 && g_MilitiaMembersForm) {
        g_MilitiaMembersForm->SetMode(4);
        ShowMembers();
      }
      if (page == 3 && s) s->SendMilitiaQuery41();
      return;
    case 2:
      if (page >= 1 && page <= 5) Prompt(text);
      // Runs for each page of this button, before any action point check. SetPage gets 1 for the
      // notices and 2 otherwise; the exact board is chosen further down by OpenForWriting.
      if (g_MilitiaRuleForm) {
        // The boards open for writing; the pages of the cautions and notices name the editor.
        g_MilitiaRuleForm->Editable = 1;
        g_MilitiaRuleForm->SetPage(page == 5 ? 1 : 2);
        if (g_RuleChangeForm && (page == 4 || page == 5)) g_RuleChangeForm->SetTitle(page == 4 ? kCautionsWord : kNoticesWord, 2);
      }
      if (page == 1) {
        if (ActionPoints() < 30) return Prompt(kNoActionPoints);
        // Raised before the four requests below, so an answer cannot arrive and find it still
        // down.
        OpenRightsOnAnswer = true;
        if (!s) return;
        s->SendMilitiaQuery39();
        s->SendMilitiaQuery38();
        s->SendMilitiaCmd11(1, {});
        s->SendMilitiaRankingQuery();
      } else if (page == 2) {
        if (ActionPoints() < 20) return Prompt(kNoActionPoints);
        if (s) s->SendPropertyQuery(6, 0);
        if (g_MilitiaMembersForm) {
          g_MilitiaMembersForm->SetMode(2);
          ShowMembers();
        }
      } else if (page >= 3 && page <= 5) {
        // Rules (board 2), cautions (board 3), notices (board 1).
        if (g_MilitiaRuleForm) g_MilitiaRuleForm->OpenForWriting(page == 5 ? 1 : page - 1);
        else if (s) s->SendMilitiaInfoQuery(page - 1);
      } else if (page == 6) {
        PickCity(5, 100);
      } else if (page == 7) {
        if (ActionPoints() < 100) return Prompt(kNoActionPoints);
        // Merging and page 7 of button 3 send the same SendMergeCmd(1, 3); this mode, 2 here and 1
        // there, is what tells the two uses apart.
        LegionPickerMode = 2;
        if (s) s->SendMergeCmd(1, 3);
      }
      return;
    case 3:
      // Refusals made directly in this group go to the message box, not to the prompt line used by
      // button 2. Pages without a case, such as 4, do nothing.
      switch (page) {
        case 1:
          if (ActionPoints() < 30) return FunctionPoliticsBox(kNoActionPoints);
          if (s) s->SendMilitiaQuery24();
          return;
        case 2:
          if (s) s->SendMilitiaQuery22();
          return;
        case 3:
          return AskDissolve();
        case 5:
          if (ActionPoints() < 50) return FunctionPoliticsBox(kNoActionPoints);
          // The 50 points were tested above so that the refusal appears in the message box;
          // passing 0 keeps PickCity from testing them a second time.
          return PickCity(3, 0);
        case 6:
          if (ActionPoints() < 100) return FunctionPoliticsBox(kNoActionPoints);
          if (!g_Role || g_Role->Title < 6) return FunctionPoliticsBox(kNotEntitled);
          if (!g_ModalMenuForm) return;
          g_ModalMenuForm->Open(kAskOwnCode, 5, 0, kIndependenceCaption);
          // The handler holds this form's pointer, so the form must live as long as the prompt can
          // still be answered. The typed code is read in AskIndependence.
          g_ModalMenuForm->BindOk([this](int) { AskIndependence(); });
          return;
        case 7:
          // AppointCityLord raises this flag with its request. While it is up, pages 7 and 8 are
          // ignored without a message.
          if (AllianceBusy) return;
          if (ActionPoints() < 100) return FunctionPoliticsBox(kNoActionPoints);
          LegionPickerMode = 1;
          if (s) s->SendMergeCmd(1, 3);
          return;
        case 8:
          if (AllianceBusy) return;
          if (ActionPoints() < 50) return FunctionPoliticsBox(kNoActionPoints);
          Prompt(kAllianceWord);
          if (s) s->SendAllianceCmd(7, 1, 0, {}, false);
          return;
        case 9:
          if (s) s->SendMilitiaQuery75();
          return;
        case 10:
          if (g_ModalMenuForm) g_ModalMenuForm->Open(kRecallAsk, 16, 0, kRecallCaption);
          return;
        default:
          return;  // dismissal is never offered
      }
    case 4:
      switch (page) {
        case 1:
          // The city's rules: the lord's own lines, for writing.
          if (g_CastleActForm) g_CastleActForm->Open(2, false);
          return;
        case 2:
          if (ActionPoints() < 100) return Prompt(kNoActionPoints);
          // An all-zero block goes out with sub 0, and the castle window is told to wait instead
          // of being opened here.
          if (s) s->SendCastleActivity(0, std::array<std::uint8_t, 11>{});
          // The city's laws are asked for again on the next arrival; the switch page opens when
          // the states arrive.
          City_ForgetRequest(0);
          if (g_CastleActForm) g_CastleActForm->WaitingForStates = true;
          return;
        case 3:
          if (ActionPoints() < 10) return Prompt(kNoActionPoints);
          if (g_TaxForm) g_TaxForm->SetMode(2);
          if (s) s->SendTaxCmd(2, 0, {});
          return;
        case 4:
          // Unlike the tax rate page above, this one costs no action points, and its request names
          // the camp city.
          if (g_TaxForm) g_TaxForm->SetMode(3);
          if (s) s->SendTaxCmd(4, FunctionPoliticsCampCity(), {});
          return;
        case 5:
        case 6:
          if (s) s->SendMilitiaQuery59(2);
          return;
        case 7:
          // The prisoners come with the war engine's answer.
          if (g_WarCtrl) g_WarCtrl->RequestMemberList();
          if (g_MilitiaMembersForm) g_MilitiaMembersForm->SetMode(6);
          return;
        // Pages 9 and 10 lie past the eight entries of this button's list, so their texts come
        // from elsewhere; here only the number matters.
        case 9:
          // The wanted list entry: a name and a bounty in the rule-edit window.
          PromptLine_Show("");
          if (g_RuleChangeForm) {
            g_RuleChangeForm->Open(5, true, [this] { SendWanted(); });
            g_RuleChangeForm->SetTitle(kCityWanted, 5);
          }
          return;
        case 10:
          // Decided: sub 8 goes out as the sender builds it, with no value after it (no 16-bit 0);
          // the value belongs to sub 9 alone.
          if (s) s->SendGeneralValue(8, 0);
          return;
        default:
          return;
      }
    default:
      return;
  }
}

// Runs when the wanted entry is confirmed in the edit window. The checks stop at the first
// failure, in the order name, own name, number, lower limit, treasury, and one message at most is
// shown.
void Ti_FunctionForm::SendWanted() {
  using namespace function_politics;
  Ti_RuleChangeForm* editor = g_RuleChangeForm;
  if (!editor) return;
  std::string name = editor->GetName();
  const std::string value = editor->GetValue();
  std::int64_t bounty = 0;
  // from_chars skips no spaces and stops at the first character that is no digit, so the end
  // position must be tested too: "12000x" parses as 12000 but stops short. Too many digits set ec.
  // A minus sign is accepted, and the lower limit below then refuses the value.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), bounty);
  // A bounty travels as 32 bits: a larger one is no number the request can carry.
  const bool number = !value.empty() && ec == std::errc() && end == value.data() + value.size() && bounty <= 0xFFFFFFFFll;
  if (name.empty()) {
    Prompt(kEnterName);
  } else if (g_Role && name == g_Role->Name) {
    Prompt(kNotSelf);
  } else if (!number) {
    Prompt(kEnterNumber);
  } else if (bounty <= 9999) {
    // 10,000 is the smallest amount that gets past this check.
    Prompt(kBountyLow);
  } else if (TreasuryFunds > 0 && bounty > TreasuryFunds) {
    // TreasuryFunds is a limit only while it is above 0. With 50,000 in it, a bounty of 50,000
    // passes and 50,001 is refused.
    Prompt(kBountyHigh);
  } else {
    if (Locale_IsSimplifiedChinese()) name = Big5_FromGB(name);
    if (g_MsgSender) g_MsgSender->SendWantedPost(1, name, bounty);
  }
  // Reached from every branch above, so after a refusal the player has to open the entry again.
  editor->Close();
}

// Dissolving takes two questions in the same prompt: a plain confirmation, then the faction's
// secret word. Nothing is sent until SendDissolve has that word.
void Ti_FunctionForm::AskDissolve() {
  using namespace function_politics;
  if (OwnFactionPosition != 1) return Prompt(kCannotDissolve);
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  m->Open(OwnsCity() ? kDissolveCities : kDissolvePlain, 3, 0, kDissolveCaption);
  m->BindOk([this, m](int) {
    // The question is answered: the faction's secret word is asked next.
    RestorePrompt();
    m->Open(kAskFactionSecret, 5, 0, kDissolveCaption);
    m->BindOk([this](int) { SendDissolve(); });
    // Giving up at the secret word must undo this step's handlers as well, or a later use of the
    // prompt could still reach SendDissolve.
    m->BindCancel([m](int tag) {
      RestorePrompt();
      m->OkButton->SetMode(Ti_ModalMenuForm::kCloseMode);
      m->Cancel(tag);
    });
  });
}

void Ti_FunctionForm::SendDissolve() {
  using namespace function_politics;
  Ti_ModalMenuForm* m = RestorePrompt();
  if (!m) return;
  m->OkButton->SetMode(Ti_ModalMenuForm::kCloseMode);
  // By now the prompt has its own handlers back, so pressing OK again after this refusal no longer
  // sends the dissolution.
  if (m->GetInputText().empty()) return Prompt(kEnterSecret);
  if (g_MsgSender) g_MsgSender->SendMilitiaText62(m->GetInputText());
  m->WipeInput();
}

// First step of the abdication. HeirName is kept in the form because ConfirmAbdication needs it
// later for its question; an empty heir ends the request before any secret is asked for.
void Ti_FunctionForm::AskAbdicationSecret(const std::string& heir) {
  using namespace function_politics;
  HeirName = heir.substr(0, kHeirNameLimit);
  if (HeirName.empty()) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kNoHeirSet, 4000, true);
    return;
  }
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  // Position 1 in the faction answers with the faction's secret, any other position with the
  // character's own code.
  m->Open(OwnFactionPosition == 1 ? kAskFactionSecret : kAskOwnCode, 5, 0, kAbdicateCaption);
  m->BindOk([this](int) { SendAbdicationSecret(); });
}

void Ti_FunctionForm::SendAbdicationSecret() {
  using namespace function_politics;
  Ti_ModalMenuForm* m = RestorePrompt();
  if (!m) return;
  if (m->GetInputText().empty()) return FunctionPoliticsBox(kEnterSecret);
  m->OkButton->SetMode(Ti_ModalMenuForm::kPushMode);
  // The word has to be sent before WipeInput clears the prompt, since it is read straight from
  // there.
  if (g_MsgSender) g_MsgSender->SendSecretOrder(m->GetInputText());
  m->WipeInput();
}

// Last step: both buttons are bound, because a refusal has to be reported too. OK sends 1 and
// Cancel sends 2.
void Ti_FunctionForm::ConfirmAbdication() {
  using namespace function_politics;
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  m->Open(std::string(kAbdicateAsk) + HeirName + kQuestionMark, 1, 0, kAbdicateCaption);
  m->BindOk([this](int) { AnswerAbdication(1); });
  m->BindCancel([this](int) { AnswerAbdication(2); });
}

void Ti_FunctionForm::AnswerAbdication(int answer) {
  using namespace function_politics;
  // Sent before the prompt is looked up, so the answer goes out even if the prompt is gone.
  if (g_MsgSender) g_MsgSender->SendMilitiaConfirm26(answer);
  Ti_ModalMenuForm* m = RestorePrompt();
  if (!m) return;
  m->OkButton->SetMode(Ti_ModalMenuForm::kCloseMode);
  m->WipeInput();
}

// Second step of independence: the code typed in the first prompt moves into oldSecret_, and the
// prompt opens again for the new militia's name and its own code.
void Ti_FunctionForm::AskIndependence() {
  using namespace function_politics;
  Ti_ModalMenuForm* m = RestorePrompt();
  if (!m) return;
  if (m->GetInputText().empty()) return Prompt(kEnterSecret);
  m->OkButton->SetMode(Ti_ModalMenuForm::kPushMode);
  // Wiped before the assignment, which by itself could leave bytes of an earlier code behind in
  // the old buffer.
  Secret_Wipe(oldSecret_);
  oldSecret_ = m->GetInputText();
  m->WipeInput();
  m->Open(kFoundCaption, 7, 0, kFoundCaption);
  m->BindOk([this](int) { SendIndependence(); });
  // The old code has to survive between the two prompts, so giving up the second one must erase it
  // here.
  m->BindCancel([this, m](int tag) {
    Secret_Wipe(oldSecret_);
    RestorePrompt();
    m->Cancel(tag);
  });
}

// Checks the name, then the new code, then packs both with the old code into one block. Each
// refusal drops oldSecret_, so a retry starts from the first prompt.
void Ti_FunctionForm::SendIndependence() {
  using namespace function_politics;
  Ti_ModalMenuForm* m = RestorePrompt();
  if (!m) return;
  // A refusal ends the request: the old code typed for it goes with it.
  const auto refuse = [this, m](const char* text) {
    Secret_Wipe(oldSecret_);
    m->ClearSecretWords();
    Prompt(text);
  };
  // A name typed on a simplified-Chinese system is compared and sent as Big5, as the militia's own.
  const std::string typed = m->GetInputText();
  const std::string name = Locale_IsSimplifiedChinese() ? Big5_FromGB(typed) : typed;
  if (name.empty()) return refuse(kNoMilitiaName);
  if (name == Nation_OwnMilitiaName()) return refuse(kSameMilitiaName);
  if (m->IsSecretWordEmpty()) return refuse(kNoCode);
  if (!m->SecretWordsMatch()) return refuse(kCodeMismatch);
  std::string packed = m->PackSecretWord();
  // The limit of 12 leaves at most 11 bytes: the length byte and a word of ten.
  if (packed.size() >= kPackedSecretLimit) {
    Secret_Wipe(packed);
    return refuse(kCodeTooLong);
  }
  std::string block;
  // Reserves the exact final size, because growing the string would leave copies of the secrets in
  // freed memory. A 6-byte name, a 5-byte packed word and a 4-byte old code need 2 + 6 + 5 + 4 =
  // 17 bytes.
  block.reserve(2 + name.size() + packed.size() + oldSecret_.size());
  // The length travels in one byte and counts the Big5 bytes of the converted name, so it must
  // stay below 256.
  block += static_cast<char>(name.size());
  block += name;
  block += packed;
  block += static_cast<char>(oldSecret_.size());
  block += oldSecret_;
  if (g_MsgSender) g_MsgSender->SendAllianceCmd(5, 0, 0, block, false);
  // The secrets now exist both on their own and inside the block, so each string needs its own
  // wipe.
  Secret_Wipe(block);
  Secret_Wipe(packed);
  Secret_Wipe(oldSecret_);
  m->ClearSecretWords();
  m->WipeInput();
  m->Cancel(0);
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
}

// ---- The world map's picks ----

void Ti_FunctionForm::PickCity(int mode, int actionPoints) {
  using namespace function_politics;
  // A caller that passes 0 skips this check in effect. A pending alliance request or a map that is
  // already visible then ends the call silently.
  if (ActionPoints() < actionPoints) return Prompt(kNoActionPoints);
  if (AllianceBusy || (g_BigMap && g_BigMap->Visible)) return;
  TB_BigMap::OpenForPick(mode);
}

void Ti_FunctionForm::ConfirmMerge(int city) {
  using namespace function_politics;
  const std::string& owner = OwnerNameOf(city);
  const std::uint16_t ownerId = FunctionPoliticsOwnerOf(city);
  const std::string own = Nation_OwnMilitiaName();
  // Both comparisons leave out empty values: without that, an unowned city could match a character
  // without a militia and be reported as the same force instead of as having none.
  if ((!owner.empty() && owner == own) || (g_Role && ownerId != 0 && ownerId == g_Role->MilitiaNo)) return Prompt(kSameForce);
  if (owner.empty() || ownerId == 0) return Prompt(kNoForce);
  if (!Nation_IsFactionHeadOrFree(ownerId)) return Prompt(kNotCapital);
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  std::string question = kMergeQuestion;
  // The order counts: the first mark names the other side, the second the own militia, which the
  // question calls the surviving one.
  ReplaceFirst(question, "&&", owner);
  ReplaceFirst(question, "&&", own);
  // The city is known to lie in 1..kNationCities here, since OwnerNameOf gives an empty name
  // outside that range and the method would have returned.
  AllianceTargetCity = static_cast<std::uint8_t>(city);
  m->Open(question, 3, 0, kMergeCaption);
  m->PendingValue = ownerId;
  m->BindOk([](int tag) {
    if (!g_ModalMenuForm) return;
    // Taken from the prompt, where it was stored after Open, because this handler captures nothing
    // from the method that bound it.
    const std::uint32_t id = g_ModalMenuForm->PendingValue;
    RestorePrompt();
    if (g_MsgSender) g_MsgSender->SendAllianceCmd(2, 1, id, {}, false);
    g_ModalMenuForm->Cancel(tag);
  });
}

void Ti_FunctionForm::AppointCityLord(int city) {
  using namespace function_politics;
  const std::string& owner = OwnerNameOf(city);
  const std::uint16_t ownerId = FunctionPoliticsOwnerOf(city);
  // A city of the own legion that another militia of it holds.
  if (owner != Nation_OwnMilitiaName() || (g_Role && ownerId == g_Role->MilitiaNo)) return Prompt(kNotSameLegion);
  // Still needed after the test above: a character without a militia name matches a city without
  // an owner there, and this line stops that case.
  if (owner.empty() || ownerId == 0) return Prompt(kNoForce);
  AllianceTargetCity = static_cast<std::uint8_t>(city);
  // Raised before sending and left up on return, so PickCity and the alliance pages ignore further
  // clicks meanwhile.
  AllianceBusy = true;
  if (g_MsgSender) g_MsgSender->SendAllianceCmd(3, 1, city, {}, false);
}

void Ti_FunctionForm::AskCityGenerals(int city) {
  using namespace function_politics;
  // The same lookup serves twice: with false it gives the faction, with true the character's
  // position in it. Without a role both are 0 and the request is refused.
  const int faction = g_Role ? Nation_FindFactionOfMilitia(g_Role->MilitiaNo, false) : 0;
  if (city < 1 || city > kNationCities || !Nation_FactionHasCity(city, faction)) return Prompt(kNotSameLegion);
  const int position = g_Role ? Nation_FindFactionOfMilitia(g_Role->MilitiaNo, true) : 0;
  if (Nation_FactionSize(faction) > 0 && position == 1) {
    if (g_MilitiaMembersForm) {
      // Mode and city are stored before the request, so the members window knows which city an
      // answer belongs to.
      g_MilitiaMembersForm->SetMode(7);
      g_MilitiaMembersForm->CityNumber = static_cast<std::uint8_t>(city);
    }
    if (g_MsgSender) g_MsgSender->SendAllianceCmd(4, 0, city, {}, false);
  } else {
    Prompt(kNotEntitled);
  }
}

}  // namespace qel
