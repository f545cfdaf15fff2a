#pragma once
// The NPC-table readers: one value of an NPC from the table its kind names (1 the event rows, 2 the
// NPC table, 3 the random-NPC table, 9 the NPC table searched by NPC id), and the drawers of face
// pictures and layered character pictures.
#include <array>
#include <cstdint>
#include <string>

namespace qel {

class TDirectDrawSurface;
class Twb_PlainPic;

// Raised while the server's date is 24 or 25 December: every NPC then shows appearance 42002.
inline std::uint8_t Npc_SeasonalMark = 0;

// Kinds 1 and 2: the number; kind 3: the number, or 1 above the random table's count; kind 9: the
// first record of the NPC table holding the id, 1 when none; other kinds 1.
std::int32_t NpcTable_ResolveIndex(std::int32_t number, int kind);

std::string NpcTable_GetName(std::int32_t number, int kind);
// A wedding officiant's shown name: two officiants carry a fixed name (the second only when both
// fixed names apply), the rest their NPC table name.
std::string NpcTable_OfficiantName(std::int32_t number, bool bothFixed);
std::int32_t NpcTable_GetAppearance(std::int32_t number, int kind);
std::int32_t NpcTable_GetCityMap(std::int32_t number, int kind);
std::uint16_t NpcTable_GetFace(std::int32_t number, int kind);
std::uint16_t NpcTable_GetAttackPower(std::int32_t number, int kind);
std::uint8_t NpcTable_GetHitsPerAttack(std::int32_t number, int kind);
std::int16_t NpcTable_GetMapNumber(std::int32_t number, int kind);
std::uint8_t NpcTable_GetSpeedClass(std::int32_t number, int kind);
std::uint8_t NpcTable_GetMoveMode(std::int32_t number, int kind);
std::uint8_t NpcTable_GetAttackKind(std::int32_t number, int kind);
std::uint16_t NpcTable_GetVoice(std::int32_t number, int kind);
std::uint8_t NpcTable_GetCorpseKind(std::int32_t number, int kind);
std::uint8_t NpcTable_GetAltSprite(std::int32_t number, int kind);
std::uint16_t NpcTable_GetCategory(std::int32_t number, int kind);
std::uint8_t NpcTable_GetWanderRadius(std::int32_t number, int kind);
std::int32_t NpcTable_GetHomeMap(std::int32_t number, int kind);
std::uint8_t NpcTable_GetFacing(std::int32_t number, int kind);
std::int32_t NpcTable_GetAttackRange(std::int32_t number, int kind);
std::int32_t NpcTable_GetLightKind(std::int32_t number, int kind);
std::int16_t NpcTable_GetSpecialName(std::int32_t number, int kind);

// Face pictures: the face of an event NPC, and a face picture by number, on the back surface.
bool NpcTable_DrawFace(int x, int y, std::int32_t eventNpc);
// The same face drawn into a memory picture (the shared overlay picture).
bool NpcTable_DrawFaceToPic(int x, int y, std::int32_t eventNpc, Twb_PlainPic& pic);
bool DrawSurfacePicture(int x, int y, std::uint16_t face);
// The seven layers of a look record (set 0..2) on the back surface or into the shared work picture:
// layer 0 = part b0, layers 1..5 = parts b2..b6 (all with variant b1), layer 6 = part b7 with
// variant 0, drawn 6, 4, 5, 3, 2, 1, 0 so layer 0 ends on top.
void DrawCharacterLayers(int x, int y, const std::array<std::uint8_t, 8>& look, int set);
void DrawCharacterLayersToPic(int x, int y, const std::array<std::uint8_t, 8>& look, int set, Twb_PlainPic& pic);

}  // namespace qel
