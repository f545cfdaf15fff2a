#pragma once
// The work kinds of the own character and the other players: the eighteen kinds with their
// pictures, sounds and places, the server's work codes, whether the own character may work here
// and now, starting and stopping the own work (with the entries that let the outside login program
// resume it after a reconnection), the progress figure, and the resumption after a hand-over.
#include <array>
#include <cstdint>
#include <string_view>

// Starting and stopping the own work, whether it may go on here, its progress and the game clock of
// its last start are declared with the world model, which calls them.
#include "world/man.h"

namespace qel {

// What the work rules read of the own character beside its record: filled by the own-status
// messages.
struct TOwnWorkState {
  std::int32_t PorterStoredEntries = 0;
  // The last sale's income: no answer tells it, so the porter's account shows 0 (docs/SUBSYSTEMS.md).
  std::int32_t PorterSaleIncome = 0;
};
extern TOwnWorkState OwnWork;

struct TWorkKindInfo {
  int serverCode;
  std::string_view picture;
  std::string_view sound;  // empty: none
  int jobCode;             // the job of the work-start request (crafting kinds), else 0
};
// Kinds 1..18 (index 0 unused).
extern const std::array<TWorkKindInfo, 19> WorkKinds;

// The five tools of each gathering kind 1..6, in order of preference (index 0 unused).
extern const std::array<std::array<std::uint16_t, 5>, 7> WorkToolCodes;

// The work pictures by kind (the eleven kinds, then "chnl105", "gillspic", "hand01", "fire01").
extern std::array<int, 15> WorkAnimPics;
void WorkAnim_LoadPicIds();

// The job level the work progress and the materiel yields count with: the own character's politics
// level (0 without a character).
int Work_JobLevel();
// The speciality level that speeds the work progress: the level of the own character's craft
// speciality (the settings name it; 0 without a character).
int Work_SpecialityLevel();

// The work kind of a server work code (3 -> 1 .. 44 -> 18); 0 for a code of no work.
int Work_KindOfCode(int serverCode);
// Sets a man's work kind from the code with its sound and starts the work animation; any other
// code stops it. A man index that names no man changes nothing.
void Man_SetWorkByCode(int manIndex, int serverCode);
// Resumes the automatic work the hand-off record names, with the first tool of its kind in the bag.
void Work_ResumeAfterHandoff();

}  // namespace qel
