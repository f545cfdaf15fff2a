#pragma once
// The texts of the work answers (code 9). The messages are entries of the shared work-message
// table, named here by their place in it; the pieces the fee and synthesis lines are composed of
// stay with them.

#include <cstddef>
#include <string>
#include <string_view>

#include "gamebase/text_tables.h"

namespace qel::work_rcv::texts {

// Entries of WorkMessages.
enum WorkMessage : std::size_t {
  kExhausted,
  kOverweight,
  kNoSpace,
  kToolBroken,
  kGot,
  kRareTreasure,
  kTooFar,
  kWrongTool,
  kNoStaminaPractice,
  kNoMaterial,
  kMaterialFull,
  kTooManyWorkers,
  kSynthFailed,
  kRare0,
  kRare1,
  kRare2,
  kTooTired,
  kNoRoom,
  kNoClientTool,
  kBadToolState,
  kPorterSet,
  kNoMoney,
  kPlaceClosed,
  kDayFee,
  kCityNotice1,
  kCityNotice2,
  kRestDone,
  kRestFull,
  kRestingNoWalk,
  kHutResting,
  kSynthA0,
  kSynthA1,
  kSynthA2,
  kSynthB0,
  kSynthB1,
  kSynthB2,
  kSynthTryAgain,
  kSynthC0,
  kSynthC1,
  kSynthC2,
  kSynthFail1,
  kSynthFail2,
  kSynthFail3,
  kWeightFull,
  kBagFull,
  kWeightShort,
  kToBank,
  kNoMoreMaterials,
};
static_assert(kNoMoreMaterials + 1 == WorkMessages.size());

inline std::string_view Text(WorkMessage m) { return WorkMessages[m]; }

inline constexpr const char* kTaels = " \xA8\xE2";  //  兩
inline constexpr const char* kRestFee = "\xA5\xF0\xAE\xA7\xB6O\xA5\xCE:";  // 休息費用:
inline constexpr const char* kTael = "\xA8\xE2";  // 兩
inline constexpr const char* kHutFee = "\xA4p\xAB\xCE\xA5\xF0\xAE\xA7\xA4\xA4...\r\xAA\xE1\xB6O ";  // 小屋休息中...\r花費 
inline constexpr const char* kSynthOk = "\xA6\xA8\xA5\\\xA6X\xA5X<";  // 成功合出<

}  // namespace qel::work_rcv::texts
