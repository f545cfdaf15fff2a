#pragma once
// Rules and look-ups that several senders share: the staff rule, the allied-scene rule, the
// receivers near the own character, the prompt-line refusals and the second of the system clock.
#include <cstdint>
#include <string_view>

#include "net/net_message.h"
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

// The own map lies in the militia camp scenes: city 1..44, sub-scene 33..37 or 65..69.
bool IsAlliedScene(TMapNumber map);

// Appends, as u32 each, the character number of every man of the map within 1,000 pixels of the
// own character (the own figure included), in the order of the man list.
void AppendNearbyMen(TNetMessage& msg);

// The current second (0..59) of the system clock.
int CurrentSecond();

// Texts the senders show.
inline constexpr std::string_view kNotEnoughMoney = "\xa8\xad\xa4\x57\xaa\xf7\xbf\xfa\xa4\xa3\xa8\xac";  // 身上金錢不足
inline constexpr std::string_view kStopOtherWork =  // 停止其它工作狀態才能使用
    "\xb0\xb1\xa4\xee\xa8\xe4\xa5\xa6\xa4\x75\xa7\x40\xaa\xac\xba\x41\xa4\x7e\xaf\xe0\xa8\xcf\xa5\xce";
inline constexpr std::string_view kNoLuckPassword =  // 未設定拉霸啟動密碼
    "\xa5\xbc\xb3\x5d\xa9\x77\xa9\xd4\xc5\x51\xb1\xd2\xb0\xca\xb1\x4b\xbd\x58";

}  // namespace qel::sender
