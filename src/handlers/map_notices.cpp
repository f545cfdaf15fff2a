/*
 * Carries out the map notices of code 105: Rcv_Maze keeps sub-code 1 for itself and passes the
 * others to Rcv_MapNotice with the sub-code already taken off the payload. The switch there picks
 * a reader, which takes its fields from the front of the payload in the order they were sent, so
 * the reads must not be reordered. Results go to the characters on the map, the notice texts, the
 * map's variants or the own role; an unlisted sub-code does nothing.
 */
#include "handlers/map_notices.h"

#include <cstdlib>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "handlers/handler_util.h"
#include "options/input_form_ask.h"
#include "panels/npc_message_form.h"
#include "render/map_view.h"
#include "world/player_manager.h"

namespace qel {

namespace {

// "因作惡多端遭到天譴"
constexpr const char* kPunished = "\xA6\x5D\xA7\x40\xB4\x63\xA6\x68\xBA\xDD\xBE\x44\xA8\xEC\xA4\xD1\xC4\xFE";
// "在國戰出戰名單中，無法徵兵", "所屬義勇軍正在進行國戰中，無法徵兵", "擁有的部隊在打國戰中，無法徵兵"
constexpr const char* kLevyRefusals[] = {
    "\xA6\x62\xB0\xEA\xBE\xD4\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xBC\x78\xA7\x4C",
    ("\xA9\xD2\xC4\xDD\xB8\x71\xAB\x69\xAD\x78\xA5\xBF\xA6\x62\xB6\x69\xA6\xE6\xB0\xEA\xBE\xD4\xA4\xA4\xA1\x41\xB5\x4C"
     "\xAA\x6B\xBC\x78\xA7\x4C"),
    "\xBE\xD6\xA6\xB3\xAA\xBA\xB3\xA1\xB6\xA4\xA6\x62\xA5\xB4\xB0\xEA\xBE\xD4\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xBC\x78\xA7\x4C",
};
constexpr std::uint8_t kEffectKindOnMan = 10;
// How far from the own character an item's effect on another is shown.
constexpr std::int32_t kItemEffectReachX = 400, kItemEffectReachY = 300;

struct ItemEffectRange {
  int first, last, effect;
};
// Both ends of a range belong to it, and no two ranges overlap, so their order does not matter.
// Item 65110 gives 43016, while 65111 lies between two ranges and gives 0.
constexpr ItemEffectRange kItemEffects[] = {
    {10903, 10904, 43011}, {51935, 51935, 70221}, {65012, 65015, 43016}, {65020, 65023, 43016},
    {65040, 65043, 43016}, {65107, 65110, 43016}, {65112, 65115, 43016}, {65236, 65237, 43016},
    {65243, 65243, 43016}, {65085, 65089, 70218}, {65129, 65131, 70218}, {65242, 65242, 70218},
};

void ItemEffectNearby(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const int effect = MapNotice_ItemEffect(Msg_ReadWord(payload));
  Tcs_Man* man = Rcv_FindMan(number);
  if (effect == 0 || !man || !g_Role || !g_ManManager) return;
  // The reach is a rectangle measured on each axis apart: 400 across and 300 down still shows the
  // effect, 401 across does not.
  if (std::abs(man->X - g_Role->PosX) > kItemEffectReachX || std::abs(man->Y - g_Role->PosY) > kItemEffectReachY) return;
  g_ManManager->StartEffectOnMan(number, effect, 0, kEffectKindOnMan);
}

// The effects need the character on the map, but the announcement needs only an entry in the
// player list, so a punished player out of sight is still announced.
void SkyPunishes(std::string& payload) {
  Msg_ReadByte(payload);
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  if (Tcs_Man* man = Rcv_FindMan(number); man && g_ManManager) {
    for (int effect : {42030, 55004, 41005}) g_ManManager->StartEffectOnMan(number, effect, 0, kEffectKindOnMan);
    // The subtraction gives -5537, the signed 16-bit value with the same bits as 59999, which
    // would not fit the type itself.
    man->ShowHit(1, static_cast<std::int16_t>(59999 - 65536), 1, 500, false);
    if (g_GameSets) g_GameSets->PlaySound("w024");
  }
  const Tcs_Player* player = g_PlayerManager ? g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number)) : nullptr;
  if (!player) return;
  const std::string text = "[" + player->Name + "]" + kPunished;
  Rcv_Notice(text, 8000);
  if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(text, 0);
}

// A part whose byte is 0 keeps its present variant.
void MapVariant(std::string& payload) {
  const std::uint16_t map = Msg_ReadWord(payload);
  const std::uint8_t ground = Msg_ReadByte(payload), objects = Msg_ReadByte(payload);
  if (!g_Role || map != g_Role->MapNo) return;
  if (ground != 0) Map_ApplyVariant(1, ground);
  if (objects != 0) Map_ApplyVariant(2, objects);
}

}  // namespace

int MapNotice_ItemEffect(int item) {
  for (const ItemEffectRange& r : kItemEffects)
    if (item >= r.first && item <= r.last) return r.effect;
  return 0;
}

void Rcv_MapNotice(int sub, std::string& payload) {
  switch (sub) {
    case 2: return ItemEffectNearby(payload);
    case 3: return GmAsk_Receive(payload);
    case 4: return SkyPunishes(payload);
    case 5: return MapVariant(payload);
    case 6: {
      Msg_ReadByte(payload);
      const int reason = Msg_ReadByte(payload);
      // Reasons 1 to 3 map to indexes 0 to 2; the check keeps other bytes from reading outside the
      // table.
      if (reason >= 1 && reason <= 3) Rcv_Notice(kLevyRefusals[reason - 1], 5000);
      return;
    }
    case 7:
      if (!g_Role) return;
      // The byte counts in steps of five: 12 gives 60, and the largest, 255, gives 1275, which
      // fits 16 bits.
      g_Role->MaintenanceLeft = static_cast<std::uint16_t>(Msg_ReadByte(payload) * 5);
      g_Role->MaintenanceStamp = GameClock::Now();
      return;
    default: return;
  }
}

}  // namespace qel
