#pragma once
// The game's rules around the requests it sends: who counts as staff, the militia camp scenes, the
// men near the own character, the NPC places an area action lists, the refusals told on the prompt
// line before a request, the steed's move rule, the pending stop of work, and what a pick-up
// changes. The senders (net/msg_sender.h) only write requests; callers apply these first.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "net/item_rec5.h"
#include "net/msg_sender.h"
#include "world/role.h"

namespace qel {

// Character numbers 81..500 belong to game masters: the senders' staff rule and the game-master
// filters of the chat. The world model's staff numbers are another rule (world/staff_numbers.h).
constexpr bool IsGameMasterNumber(std::int64_t characterNumber) {
  return characterNumber >= 81 && characterNumber <= 500;
}

}  // namespace qel

namespace qel::sender {

// The staff rule: true (send nothing) while the own character's number lies in 81..500.
bool StaffRefuses();

// The map lies in the militia camp scenes: city 1..44, sub-scene 33..37 or 65..69.
bool IsAlliedScene(TMapNumber map);
// The own map is such a scene (false without the own character).
bool OwnMapIsAlliedScene();

// The character number of every man of the map within 1,000 pixels of the own character (the own
// figure included), in the order of the man list; none without the own character or the men.
std::vector<std::int32_t> NearbyMen();

// The first n keys of the list, each with its NPC's position; RangeError when n exceeds the list
// or a key names no NPC of the map.
std::vector<TNpcPlace> NpcPlaces(std::span<const std::uint16_t> npcKeys, int n);

// Refusals told on the prompt line: true (send nothing) while the own character works at
// something else, or when it carries less money than the amount.
bool RefusesWhileWorking();
bool RefusesShortOfMoney(std::int64_t amount);

// The stop of work (work command 9) with a stop pending is told only in the work scenes
// (sub-scenes 22, 23, 35..37 and 67..69 of cities 1..44); elsewhere the pending stop is dropped
// and true returned (send nothing).
// The pending stop is the asked or running hut rest (g_OwnWork.HutRest); the senders ask this rule
// themselves.
bool DropsPendingWorkStop(int sub);

// The war steed may be sent to a point: on a map where fights and war steeds are allowed, and
// (for any mode but 2) with the own steed beside the character, not busy, on the map and idle.
bool SteedMayMove(int mode);

// Picks up the item: marks the bag changed, sends the pick-up and marks the pick-up pending.
void PickUpItem(Tcs_MsgSender& sender, const TItemRec5& item, std::int64_t firstValue, std::int64_t secondValue);

// Texts the refusals show.
inline constexpr std::string_view kNotEnoughMoney = "\xa8\xad\xa4\x57\xaa\xf7\xbf\xfa\xa4\xa3\xa8\xac";  // 身上金錢不足
inline constexpr std::string_view kStopOtherWork =  // 停止其它工作狀態才能使用
    "\xb0\xb1\xa4\xee\xa8\xe4\xa5\xa6\xa4\x75\xa7\x40\xaa\xac\xba\x41\xa4\x7e\xaf\xe0\xa8\xcf\xa5\xce";
inline constexpr std::string_view kNoLuckPassword =  // 未設定拉霸啟動密碼
    "\xa5\xbc\xb3\x5d\xa9\x77\xa9\xd4\xc5\x51\xb1\xd2\xb0\xca\xb1\x4b\xbd\x58";

}  // namespace qel::sender
