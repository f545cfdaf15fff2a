#pragma once
// The city workshop (its training hall, sub-scene 70): renting a place by the day, practising one
// of five crafting skills at the workshop's work objects, resting when stamina runs out; and the
// small sender of paid-entry requests. None of these has a window.
#include <cstdint>

namespace qel {

// The sub-scene of a city's workshop.
inline constexpr int kWorkshopSubScene = 70;

// The own character's place in the workshop: rented (the day's fee is paid), the skill being
// practised (0 none) and resting (a rest was asked for and has not ended).
struct TWorkshopState {
  std::uint8_t Admitted = 0;
  int Course = 0;
  std::uint8_t Pending = 0;
};
inline TWorkshopState g_Workshop;

// The workshop actions: 0 leave, 1 pay a day, 2 rent, 3 practise the skill, 4, 5 stop practising,
// 6 rest. Outside the workshop only 0 and 1 do anything.
void Workshop_Request(int action, int skill);
// Whether the own level of a skill (4 cooking, 9 smelting, 10 repair, 8 carpentry, 11 alchemy) is
// still below the practice limit of the city the own character stands in.
bool Workshop_UnderCityLimit(int skill);
// A click on a workshop work object of kind 35..39 practises its skill.
void Workshop_PractiseAtObject(int kind);
// The day's fee: 600 and the city's workshop tax.
int Workshop_DayFee();
// The paid-entry request of a kind (1..5); kinds 2 and 4 carry the value byte.
void PaidService_Request(int kind, int value);

}  // namespace qel
