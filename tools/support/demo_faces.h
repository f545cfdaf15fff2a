#pragma once
// Generated NPC faces of the demo install: 72 x 80 JPEG entries of the face archive, named by face
// number, for the people the practice world's talks and quiz show (the village head, 小翠, the
// smith, and the quiz's stand-in face) and for its general. No game data: every face is drawn here.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// The face numbers of the demo event archive's people.
namespace demo_face {
inline constexpr std::uint16_t kVillageHead = 1;
inline constexpr std::uint16_t kCui = 2;
inline constexpr std::uint16_t kSmith = 3;
// The practice world's general 韓當, in the general's window and the troop editor.
inline constexpr std::uint16_t kGeneralHan = 4;
// The face the quiz shows when its own is missing.
inline constexpr std::uint16_t kQuizStandIn = 40065;
}  // namespace demo_face

// Every face number the demo install carries.
std::vector<std::uint16_t> DemoFaceNumbers();

// "pic/NpcFace.Mrg" with every face, as (install path, contents).
std::pair<std::string, Bytes> DemoFaceArchive();

}  // namespace qel::test
