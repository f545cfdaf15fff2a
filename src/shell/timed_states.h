#pragma once
// The own character's timed states and its job special skills, and the emotion bubbles that the
// server starts over players and NPCs. The server reports when a state starts or ends; the tables
// here record it and show or hide the two state panels. The special-skill tick ends the skills
// whose time or stamina has run out and, while the insight skills run, writes the target's
// figures above it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/own_state_tables.h"
#include "world/own_work.h"

namespace qel {

// The icon group of a steed state kind 1..15; 0 for another kind.
int SteedState_Group(int kind);

// The special skill in progress is the own character's (world/own_work.h): the special-action
// answers start it, the tick below runs it out.
inline TSpecialSkillState& SpecialSkillState = g_OwnWork.Special;

// op 1 start (kinds 1..21), 2 end, 3 clear all.
void OwnState_Update(int op, int kind, int value, std::uint32_t duration);
// op 1 start (kinds 1..15), 2 end, 3 clear all.
void SteedState_Update(int op, int kind);
// Every frame of the drawn game scene.
void SpecialSkill_Tick();
// The two lines the insight skills write above their target (empty when there is none).
std::array<std::string, 2> SpecialSkill_Lines();

// The emotion picture of a bubble code (group code / 50, entry code % 50); empty for none.
std::string_view EmotionBubble_Name(int code);
// Man_ShowBubble (world/man.h) starts the emotion of a bubble code.

}  // namespace qel
