#pragma once
// What the fight messages (codes 8 and 50 to 55) share beside handler_util.h: the look-ups of
// NPCs, generals and fight targets on the map.
#include <cstdint>
#include <string>

namespace qel {

class TObject;
class Tcs_Man;
class Tcs_Npc;
class Tcs_Suite;

// The NPC with a key on the map, or null.
Tcs_Npc* Combat_Npc(std::uint32_t key);
// The owner of the general with a follower key, or null.
Tcs_Man* Combat_GeneralOwner(std::uint16_t followerKey);
// The general of that owner, or null.
Tcs_Suite* Combat_General(std::uint16_t followerKey);
// The general of the man with a number, or null.
Tcs_Suite* Combat_GeneralOf(std::uint32_t owner);
// The own character or the man with the number on the map, as a chase or fight target; null when
// neither.
TObject* Combat_Target(std::uint32_t number);
// The position of that target; false when there is none.
bool Combat_TargetPos(std::uint32_t number, std::int32_t& x, std::int32_t& y);
// "正在攻擊你" after the name, in the chat as a notice of the kind; nothing for an empty name.
void Combat_NoticeAttack(const std::string& name, int kind);
// When the own character is attacked while the world map travels by charm, the charm ends.
void Combat_TravelCharmCheck();
// A player's attack on the own character: the world map, open in its travel or flight pick mode,
// hides.
void Combat_HideTravelMap();

}  // namespace qel
