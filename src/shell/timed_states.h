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

namespace qel {

// The icon group of a steed state kind 1..15; 0 for another kind.
int SteedState_Group(int kind);

// The special skill in progress: kind 0 none, 2 eavesdropping, 3 sneaking, 5 insight, 10 the
// discerning eye; the insight skills' target (kind 1 a player, 2 an NPC; id -1 none) and figures.
struct TSpecialSkillState {
  std::uint8_t Kind = 0;
  std::uint32_t Duration = 0;
  std::uint32_t StartTime = 0;
  std::uint8_t TargetKind = 0;
  std::int32_t TargetId = -1;
  std::int32_t Figure1 = 0;
  std::int32_t Figure2 = 0;
  std::uint16_t Mp = 0;
  std::uint16_t MaxMp = 0;
  std::uint8_t ElementKind = 0;
  std::uint8_t ElementPercent = 0;
};
extern TSpecialSkillState SpecialSkillState;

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
