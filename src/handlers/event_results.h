#pragma once
// Code 103: the game's timed events and contests (the food-making contest, the chopping event, the
// nation-war summary, holiday gifts, historic battles, the survival game, the welcome-back event,
// team friendly matches, the war-steed contest and the event-point exchange), and the answers the
// player gives to the invitations it asks.
#include <cstdint>
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

// What the results keep for the whole program run.
struct TEventResultValues {
  std::uint8_t contestResultsShown = 0;  // once set, later contest results are ignored
  std::int32_t welcomeBackScore = 0;
  std::uint8_t eventPoints = 0;          // the balance of the event-point exchange
  std::string lastReward;                // the name of the last exchanged reward
};
inline TEventResultValues g_EventResultValues;

// A text of n blanks (none for n below 1).
std::string Str_Spaces(int n);

void InstallEventResults(Tcs_MsgRcvCtrl& ctrl);

// The answers to the invitation questions.
void AnswerEventInvite1(bool yes, std::int32_t value);
void AnswerEventInvite2(bool yes, std::int32_t value);
void AnswerEventInvite3(bool yes, std::int32_t value);
void AnswerBattleInvite(bool yes, const std::string& text);
void AnswerEnterBattle(bool yes, std::int32_t value);

}  // namespace qel
