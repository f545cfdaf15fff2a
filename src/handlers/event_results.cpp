// Code 103: the results of the timed events and contests. The first byte is the event group, the
// second in most groups a sub-code. Groups 1 to 9 wait for the own character; group 10 does not.
#include "handlers/event_results.h"

#include <cstdint>
#include <string>

#include "common/errors.h"
#include "events/event_hooks.h"
#include "events/event_manager.h"
#include "gamebase/obj_data.h"
#include "handlers/event_result_texts.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "minigames/game_status_form.h"
#include "minigames/work_obj_sts_form.h"
#include "nation/bulletin_form.h"
#include "nation/coach_form.h"
#include "nation/list_board_form.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {

namespace {

namespace rt = event_result_text;

constexpr int kFoodContestEntry = 53;  // the well-known entry of event 620016
constexpr std::int32_t kFoodContestEvent = 620016;
constexpr std::uint32_t kSkippedFirst = 80, kSkippedLast = 500;  // survival numbers never scored
constexpr std::size_t kRankNameWidth = 18;
constexpr char kBreak[] = "\r";

// A 32-bit amount or score; a negative one ends the message.
std::int32_t ReadAmount(std::string& payload) {
  const std::int32_t v = Msg_ReadLong(payload);
  if (v < 0) throw RangeError("negative amount " + std::to_string(v));
  return v;
}

// Entry `index` (from `first`) of a text table; an index outside it ends the message.
const char* TableText(std::initializer_list<const char*> table, int index, int first = 1) {
  const int i = index - first;
  if (i < 0 || i >= static_cast<int>(table.size())) throw RangeError("table index " + std::to_string(index));
  return table.begin()[i];
}

void Rumour(const std::string& text) {
  if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(text, 0);
}

void EventResultsChatNotice(const std::string& text) {
  if (g_STalkForm2) g_STalkForm2->AddNoticeLine(8, text, true);
}

void AskValue(const char* question, void (*answer)(bool, std::int32_t)) {
  if (g_RunningForm) g_RunningForm->AskWithValue(question, 0, answer, 0);
}

Tcs_Role::TGauge& Gauge(int n) { return g_Role->Gauges.at(static_cast<std::size_t>(n)); }

// The working (1) or resting (0) figure of a contestant on the map.
void SetPose(std::uint32_t number, bool working) {
  if (Tcs_Man* man = Rcv_FindMan(number)) man->SetWorkPose(working ? 1 : 0);
}

// The start (kind 1) or end (kind 2) of the chopping event or the war-steed contest: its notice and
// its panel's flag. The kind read is the event's new state, whatever it is.
std::uint8_t StartOrEnd(std::string& payload, int gauge) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  if (kind == 1 || kind == 2) {
    Rcv_Notice(kind == 1 ? rt::kChopStarts : rt::kEventEnds, 2000);
    Gauge(gauge).Shown = kind == 1 ? 1 : 0;
  }
  return kind;
}

// A ranking list: the title, then "n. name", blanks up to 18 bytes and the score of each entry
// until the payload ends or a name is empty; the empty text when there is no entry.
void ShowRanking(std::string& payload, const std::string& title, const char* empty, bool longScores) {
  std::string text = title;
  int entries = 0;
  while (!payload.empty()) {
    const std::string name = Msg_ReadStr(payload, 1);
    if (name.empty()) break;
    const std::int32_t score = longScores ? Msg_ReadLong(payload) : Msg_ReadWord(payload);
    ++entries;
    text += entries == 10 ? "10. " + name : " " + std::to_string(entries) + ". " + name;
    text += Str_Spaces(static_cast<int>(kRankNameWidth) - static_cast<int>(name.size()));
    text += std::to_string(score) + kBreak;
  }
  Rcv_Notice(entries == 0 ? std::string(empty) : text, 0);
}

// Group 1: the food-making contest on its two maps (the second one's recipe codes are 7..12).
void FoodContest(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  if (sub != 7 && !FoodEvent_IsEventMap(g_Role->MapNo)) return;
  switch (sub) {
    case 1: {
      // The recipe goes to the contest's displays; then the contest's event runs.
      if (g_GameStatusForm) g_GameStatusForm->ClearRecipe();
      if (g_WorkObjStsForm) g_WorkObjStsForm->ClearIngredients();
      const int n = Msg_ReadByte(payload);
      for (int i = 0; i < n && i < 6 && !payload.empty(); ++i) {
        const std::uint8_t code = Msg_ReadByte(payload);
        if (g_GameStatusForm) g_GameStatusForm->AddRecipeItem(code);
        if (g_WorkObjStsForm) g_WorkObjStsForm->SetIngredientAvailable(code);
      }
      if (Tok_eventManager* events = g_EventManager) {
        const TWellKnownEvent* known = events->WellKnown(kFoodContestEntry);
        const TEventRow* row = known ? events->Row(known->eventNo) : nullptr;
        if (row && row->id == kFoodContestEvent) events->RunEvent(known->eventNo, 0, 5);
      }
      break;
    }
    case 2:
    case 5: SetPose(Rcv_ReadCharNo(payload), true); break;
    case 3:
      if (g_WorkObjStsForm) g_WorkObjStsForm->SetPotNumber(Msg_ReadWord(payload));
      break;
    case 4: SetPose(Rcv_ReadCharNo(payload), false); break;
    case 6: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (Msg_ReadByte(payload) == 2)
        Rcv_Notice(rt::kSoupFailed, 2000);
      else if (number == g_Role->CharNo && g_WorkObjStsForm)
        g_WorkObjStsForm->CountSuccess();
      SetPose(number, false);
      break;
    }
    case 7: {
      if (g_EventResultValues.contestResultsShown) return;
      const int n = Msg_ReadByte(payload);
      std::string text = rt::kSoupResultsHead;
      for (int i = 0; i < n; ++i) {
        Rcv_ReadCharNo(payload);
        const std::string name = Msg_ReadStr(payload, 1);
        const int rank = Msg_ReadByte(payload);
        const int portions = Msg_ReadWord(payload);
        text += std::string(kBreak) + rt::kRankPrefix + std::to_string(rank) + rt::kRankSuffix + " " + name + " (" +
                std::to_string(portions) + rt::kPortions + ")";
      }
      text += std::string(kBreak) + kBreak + rt::kSoupCongrats;
      Rcv_Notice(text, 30000);
      g_EventResultValues.contestResultsShown = 1;
      break;
    }
    case 8:
      if (g_GameStatusForm) g_GameStatusForm->SetTimer(Msg_ReadByte(payload));
      break;
    case 9: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      Msg_ReadByte(payload);
      const std::uint16_t pot = Msg_ReadWord(payload);
      SetPose(number, false);
      if (number == g_Role->CharNo && g_WorkObjStsForm) g_WorkObjStsForm->SetPotNumber(pot);
      break;
    }
    default: break;
  }
}

// Group 2: the chopping event.
void ChoppingEvent(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  if (sub == 1) {
    switch (Msg_ReadByte(payload)) {
      case 1: Gauge(1).Score = Msg_ReadWord(payload); break;
      case 2:
        if (g_ListBoardForm) g_ListBoardForm->ReceiveDuelList(payload);
        payload.clear();
        break;
      case 3: Gauge(1).Minutes = Msg_ReadByte(payload); break;
      case 4:
        while (!payload.empty()) {
          const std::uint32_t number = Rcv_ReadCharNo(payload);
          const std::int32_t mark = Msg_ReadLong(payload);
          // The chopping event's mark: contest flag A of the arenas 4647..4651.
          if (Tcs_Man* man = Rcv_FindMan(number)) man->EventFlagA = mark != 0 ? 1 : 0;
        }
        break;
      default: break;
    }
  } else if (sub == 2) {
    // The event's state is the notice board's tournament entry byte (激鬥封神榜 is this event): the
    // board shows the entry while it is 2, so a start hides it and an end brings it back.
    DuelListOpen = StartOrEnd(payload, 1);
  } else if (sub == 3) {
    AskValue(rt::kAskChop, AnswerEventInvite1);
  }
}

// Group 3: the nation-war summary, ten values.
void WarSummary(std::string& payload) {
  if (Msg_ReadByte(payload) != 1) return;
  static constexpr const char* kSides[] = {rt::kDefender, rt::kAttacker, rt::kDefender, rt::kAttacker, rt::kDefender,
                                           rt::kAttacker, rt::kDefender, rt::kAttacker, rt::kDefender};
  static constexpr const char* kMeasures[] = {rt::kTroopsLeft,    rt::kWagonTroops,    rt::kWagonTroops,
                                              rt::kGeneralTroops, rt::kGeneralTroops,  rt::kAdviserTroops,
                                              rt::kAdviserTroops, rt::kMoraleLeft,     rt::kMoraleLeft};
  std::string text = rt::kWarSummaryHead + std::to_string(Msg_ReadLong(payload)) + ">;";
  for (int i = 0; i < 9; ++i)
    text += std::string(kSides[i]) + kMeasures[i] + "<" + std::to_string(Msg_ReadLong(payload)) + ">;";
  Rcv_Notice(text, 0);
}

// Group 4: gifts; kinds 5 to 11 name the item.
void Gifts(std::string& payload) {
  const int kind = Msg_ReadByte(payload);
  if (kind >= 1 && kind <= 4) {
    Rcv_Prompt(TableText({rt::kGift1, rt::kGift2, rt::kGift3, rt::kGift4}, kind));
  } else if (kind >= 5 && kind <= 11) {
    const char* text =
        TableText({rt::kGift5, rt::kGift6, rt::kGift7, rt::kGift8, rt::kGift9, rt::kGift7, rt::kGift11}, kind, 5);
    Rcv_Prompt(std::string(text) + ObjData_GetName(Msg_ReadWord(payload)));
  }
}

std::string RewardText(std::uint8_t kind, std::int32_t amount) {
  if (kind == 1) return std::string(rt::kMoney) + std::to_string(amount) + rt::kTael;
  if (kind == 2) return std::string(rt::kFame) + std::to_string(amount);
  return {};
}

// Group 5 kind 3: the result of a historic battle.
void BattleResult(std::string& payload, const std::string& battle) {
  const int outcome = Msg_ReadByte(payload) / 10;
  std::string heroes[2];
  for (std::string& hero : heroes) {
    hero = Msg_ReadStr(payload, 1);
    Msg_ReadByte(payload);
    Msg_ReadWord(payload);
    Msg_ReadLong(payload);
  }
  const std::uint8_t heroKind = Msg_ReadByte(payload);
  const std::int32_t heroAmount = ReadAmount(payload);
  const std::uint8_t winnersKind = Msg_ReadByte(payload);
  const std::int32_t winnersAmount = ReadAmount(payload);
  std::string chat = battle + rt::kQuickReport;
  auto announce = [&battle](const char* result) {
    const std::string line = std::string(rt::kHistoricBattle) + battle + "]" + rt::kResultIs + result;
    Rcv_Notice(line, 0);
    Rumour(line);
  };
  if (outcome == 1 || outcome == 2) {
    const bool attacker = outcome == 1;
    announce(attacker ? rt::kAttackerWon : rt::kDefenderWon);
    const std::string& hero = heroes[attacker ? 0 : 1];
    chat += std::string(attacker ? rt::kAttackerBeat : rt::kDefenderBeat) + rt::kWinnersGet +
            RewardText(winnersKind, winnersAmount) + ",";
    if (!hero.empty())
      chat += "[" + hero + "]" + rt::kIn + battle + rt::kTigerTitle + RewardText(heroKind, heroAmount) + ".";
    else
      chat += rt::kNoTiger;
  } else if (outcome == 3) {
    announce(rt::kDraw);
    chat += rt::kDraw;
  }
  EventResultsChatNotice(chat);
}

// Group 5: historic battles.
void HistoricBattles(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  if (sub == 1) {
    const std::uint8_t kind = Msg_ReadByte(payload);
    const int number = Msg_ReadWord(payload);
    const std::string battle = g_EventShellHooks.battleName ? g_EventShellHooks.battleName(number) : std::string();
    if (kind == 1 || kind == 2) {
      const std::string line = "[" + battle + "]" + (kind == 1 ? rt::kBattleInHalfHour : rt::kBattleBegins);
      Rcv_Notice(line, 0);
      Rumour(line);
    } else if (kind == 3) {
      BattleResult(payload, battle);
    }
  } else if (sub == 2) {
    if (g_CoachForm) g_CoachForm->LoadBattles(payload);
    payload.clear();
  } else if (sub == 3) {
    const int reason = Msg_ReadByte(payload);
    if (reason >= 1 && reason <= 3) Rcv_Notice(TableText({rt::kCannotAttend, rt::kBattleFull, rt::kNoTroops}, reason), 0);
  }
}

const char* SurvivalSide(int side) { return TableText({rt::kSurvival5, rt::kSurvival6, rt::kSurvival7}, side); }

// Group 6: the survival game.
void SurvivalGame(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  if (sub == 1) {
    switch (Msg_ReadByte(payload)) {
      case 1: {
        const std::int32_t score = ReadAmount(payload);
        Gauge(2).Score = score;
        if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->EventScore = score;
        break;
      }
      case 2:
        ShowRanking(payload, std::string(" ") + rt::kSurvivalTop + kBreak, rt::kSurvivalNone, true);
        break;
      case 3: Gauge(2).Minutes = Msg_ReadByte(payload); break;
      case 4:
        while (!payload.empty()) {
          const std::uint32_t number = Rcv_ReadCharNo(payload);
          const std::int32_t score = ReadAmount(payload);
          if (number >= kSkippedFirst && number <= kSkippedLast) continue;
          if (Tcs_Man* man = Rcv_FindMan(number)) man->EventScore = score;
        }
        break;
      case 5: {
        const int side1 = Msg_ReadByte(payload);
        const std::string name1 = Msg_ReadStr(payload, 1);
        const int side2 = Msg_ReadByte(payload);
        const std::string name2 = Msg_ReadStr(payload, 1);
        Rcv_Notice(std::string(SurvivalSide(side1)) + "-" + name1 + " " + rt::kSurvival7 + " " + SurvivalSide(side2) +
                         "-" + name2,
                     5000);
        break;
      }
      default: break;
    }
  } else if (sub == 2) {
    const std::uint8_t kind = Msg_ReadByte(payload);
    if (kind == 1) {
      // The game is played alone: the own team is left (or dissolved by its leader).
      if (TSe_Team* team = g_Team; team && team->LeaderNo != 0 && g_MsgSender) {
        if (team->LeaderNo == static_cast<std::int32_t>(g_Role->CharNo))
          g_MsgSender->SendTeamDissolve();
        else
          g_MsgSender->SendTeamLeave();
      }
      Rcv_Notice(rt::kSurvivalStarts, 2000);
      Gauge(2).Shown = 1;
    } else if (kind == 2) {
      const std::size_t n = Msg_ReadByte(payload);
      const std::string survivors = payload.substr(0, n);
      payload.erase(0, n);
      EventResultsChatNotice(std::string(rt::kSurvival1) +
                             (n > 0 ? rt::kSurvival2 + survivors : std::string(rt::kSurvival3)));
      Gauge(2).Shown = 0;
    } else if (kind == 3) {
      EventResultsChatNotice(std::string(rt::kSurvival4) + rt::kSurvival3);
      Gauge(2).Shown = 0;
    }
  } else if (sub == 3) {
    if (g_Role->Level > 5) AskValue(rt::kAskSurvival, AnswerEventInvite3);
  }
}

// Group 7: the welcome-back event.
void WelcomeBack(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  if (sub == 1) {
    Msg_ReadLong(payload);
    const std::int32_t score = ReadAmount(payload);
    g_EventResultValues.welcomeBackScore = score;
    // The score is always told: no window of the game asks for it quietly (the function window's
    // pending reward query that would hide it is set by nothing the game does).
    Rcv_Notice(rt::kWelcomeScore + std::to_string(score), 0);
  } else if (sub == 2) {
    Rcv_Notice(TableText({rt::kWelcome1, rt::kWelcome2, rt::kWelcome3, rt::kWelcome4, rt::kWelcome5, rt::kWelcome6,
                            rt::kWelcome7, rt::kWelcome8, rt::kWelcome9},
                           Msg_ReadByte(payload)),
                 0);
  }
}

// Group 8: team friendly matches.
void FriendlyMatches(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1:
      Rcv_Notice(TableText({rt::kMatch1, rt::kMatch2, rt::kMatch3, rt::kMatch4, rt::kMatch5, rt::kMatch6, rt::kMatch7,
                              rt::kMatch8, rt::kMatch9, rt::kMatch10, rt::kMatch11},
                             Msg_ReadByte(payload)),
                   0);
      break;
    case 2:
      if (g_RunningForm)
        g_RunningForm->AskWithText(std::string(rt::kAcceptOpen) + payload + ">", payload, AnswerBattleInvite, 0);
      payload.clear();
      break;
    case 3: AskValue(rt::kAskEnterBattle, AnswerEnterBattle); break;
    case 4: {
      const int kind = Msg_ReadByte(payload);
      if (kind == 1 || kind == 2) Rcv_Notice(kind == 1 ? rt::kFieldFree : rt::kNoField, 0);
      break;
    }
    default: break;
  }
}

// Group 9: the war-steed contest.
void SteedContest(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  if (sub == 1) {
    switch (Msg_ReadByte(payload)) {
      case 1: Gauge(3).Score = Msg_ReadWord(payload); break;
      case 2:
        // While the list board is shown the rows go to its contest list.
        if (g_ListBoardForm && g_ListBoardForm->Visible) {
          g_ListBoardForm->ReceiveSteedContestList(payload);
          payload.clear();
        } else {
          ShowRanking(payload, std::string(" ") + rt::kSteedTop + kBreak, rt::kSteedNone, false);
        }
        break;
      case 3: Gauge(3).Minutes = Msg_ReadByte(payload); break;
      case 4:
        while (!payload.empty()) {
          const std::uint32_t number = Rcv_ReadCharNo(payload);
          const std::int32_t mark = Msg_ReadLong(payload);
          const std::uint8_t side = payload.empty() ? 0 : Msg_ReadByte(payload);
          // The war-steed contest's mark: contest flag B of the arenas 5109..5113 (a marked contestant
          // shows no level digits); the side byte is the man's contest team.
          if (Tcs_Man* man = Rcv_FindMan(number)) {
            man->EventFlagB = mark != 0 ? 1 : 0;
            if (side != 0) man->ContestTeam = side;
          }
        }
        break;
      default: break;
    }
  } else if (sub == 2) {
    // Likewise the contest's state is the board's war-steed contest entry byte.
    SteedContestOpen = StartOrEnd(payload, 3);
  } else if (sub == 3) {
    AskValue(rt::kAskSteed, AnswerEventInvite2);
  }
}

// Group 10: the event-point exchange.
void PointExchange(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  if (sub == 3) {
    g_EventResultValues.eventPoints = Msg_ReadByte(payload);
    if (!g_Role) return;
    if (g_Role->State != 0) return Rcv_Prompt(rt::kStopOtherWork);
    if (g_ListBoardForm)
      g_ListBoardForm->OpenEventExchange(g_EventResultValues.eventPoints, rt::kExchangeTitle);
  } else if (sub == 4) {
    const std::uint8_t result = Msg_ReadByte(payload);
    if (result == 1) {
      const int index = Msg_ReadByte(payload);
      const std::uint8_t left = Msg_ReadByte(payload);
      const auto& rewards = Ti_ListBoardForm::ExchangeRows();
      g_EventResultValues.eventPoints = left;
      const bool known = index >= 1 && index <= Ti_ListBoardForm::kExchangeRows;
      g_EventResultValues.lastReward = known ? rewards[static_cast<std::size_t>(index - 1)].Text : "";
      Rcv_Prompt(rt::kGotReward + g_EventResultValues.lastReward + rt::kPointsLeft + std::to_string(left));
    } else if (result == 2) {
      Rcv_Prompt(rt::kExchangeShort);
    }
  }
}

void RcvEventResult(std::string& payload) {
  const std::uint8_t group = Msg_ReadByte(payload);
  if (group >= 1 && group <= 9 && !g_Role) return;
  switch (group) {
    case 1: FoodContest(payload); break;
    case 2: ChoppingEvent(payload); break;
    case 3: WarSummary(payload); break;
    case 4: Gifts(payload); break;
    case 5: HistoricBattles(payload); break;
    case 6: SurvivalGame(payload); break;
    case 7: WelcomeBack(payload); break;
    case 8: FriendlyMatches(payload); break;
    case 9: SteedContest(payload); break;
    case 10: PointExchange(payload); break;
    default: break;
  }
}

int YesNo(bool yes) { return yes ? 1 : 2; }

}  // namespace

std::string Str_Spaces(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

void AnswerEventInvite1(bool yes, std::int32_t) {
  if (g_MsgSender) g_MsgSender->SendEventQuery2(2, YesNo(yes));
}
void AnswerEventInvite2(bool yes, std::int32_t) {
  if (g_MsgSender) g_MsgSender->SendEventQuery8(2, YesNo(yes));
}
void AnswerEventInvite3(bool yes, std::int32_t) {
  if (g_MsgSender) g_MsgSender->SendEventQuery5(2, YesNo(yes));
}
void AnswerBattleInvite(bool yes, const std::string&) {
  if (g_MsgSender) g_MsgSender->SendBattleInviteAnswer(YesNo(yes));
}
void AnswerEnterBattle(bool yes, std::int32_t) {
  if (!yes) return Rcv_Prompt(event_result_text::kBattleStarted);
  if (g_MsgSender) g_MsgSender->SendBattleEntry(3);
}

void InstallEventResults(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(103, RcvEventResult); }

}  // namespace qel
