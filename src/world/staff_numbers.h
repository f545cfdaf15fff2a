#pragma once
// The reserved character numbers of staff characters, as the world model tells them apart. Each
// test is its own rule: other parts of the program keep rules of their own (the senders' game-master
// range 81..500 in world/sender_rules.h, the hot keys' staff limit in the settings).
#include <cstdint>

namespace qel {

// 80..500: staff characters, who are not attacked, targeted, searched or traded with.
bool IsStaffId(std::uint32_t number);
// The staff numbers drawn with the staff look and mover kind 5: 80..110 and 401 (80..100 and 401 on
// a simplified-Chinese system).
bool IsStaffLookId(std::uint32_t number);
// The other staff numbers, drawn with the staff look and mover kind 4: 111..400 and 402..500
// (101..400 and 402..500 on a simplified-Chinese system).
bool IsStaffSubId(std::uint32_t number);

// The look of every staff figure.
constexpr std::int32_t kStaffLook = 29999;

}  // namespace qel
