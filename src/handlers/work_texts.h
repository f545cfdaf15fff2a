#pragma once
// The texts of the work answers (code 9). The messages are entries of the shared work-message
// table, named by their place in it; the pieces the fee and synthesis lines are composed of stay
// with them.

#include <cstddef>
#include <string>
#include <string_view>

#include "gamebase/text_tables.h"

namespace qel::work_rcv::texts {

using work_text::WorkMessage;
using enum work_text::WorkMessage;

inline std::string_view Text(WorkMessage m) { return WorkMessages[m]; }

inline constexpr const char* kTaels = " \xA8\xE2";  //  兩
inline constexpr const char* kRestFee = "\xA5\xF0\xAE\xA7\xB6O\xA5\xCE:";  // 休息費用:
inline constexpr const char* kTael = "\xA8\xE2";  // 兩
inline constexpr const char* kHutFee = "\xA4p\xAB\xCE\xA5\xF0\xAE\xA7\xA4\xA4...\r\xAA\xE1\xB6O ";  // 小屋休息中...\r花費 
inline constexpr const char* kSynthOk = "\xA6\xA8\xA5\\\xA6X\xA5X<";  // 成功合出<

}  // namespace qel::work_rcv::texts
