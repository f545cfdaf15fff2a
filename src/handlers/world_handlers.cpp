#include "handlers/world_handlers.h"

#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_fields.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace marriage_text {
inline constexpr const char kBooked[] = "\xB9w\xAC\xF9\xA6\xA8\xA5\x5C";  // 預約成功
inline constexpr const char kHallFree[] = "\xA5\xD8\xAB" "e\xB5\xB2\xB1" "B\xB3\xF5\xA6" "a\xA5i\xA8\xCF\xA5\xCE";  // 目前結婚場地可使用
inline constexpr const char kSpouseNews[] = "\xB1z\xAA\xBA\xA5t\xA4@\xA5" "b\xA6\xB3\xB7s\xAA\xBA\xB0T\xAE\xA7";  // 您的另一半有新的訊息
inline constexpr const char kSpouseOffline[] = "\xB0t\xB0\xB8\xA4\xA3\xA6" "b\xBDu\xA4W";  // 配偶不在線上
inline constexpr const char kNoSpouse[] = "\xB5L\xB0t\xB0\xB8";  // 無配偶
inline constexpr const char kNotHallUser[] = "\xAB" "D\xB1" "B\xC2\xA7\xA8\xCF\xA5\xCE\xA4H\xA1" "A\xA4\xA3\xA5i\xA8\xCF\xA5\xCE\xB3\xDF\xA9\xAB\xA5\x5C\xAF\xE0";  // 非婚禮使用人，不可使用喜帖功能
}  // namespace marriage_text

namespace {

// Marriage (code 76). Only the own record (sub-code 1, kind 2) reaches the character's marriage
// fields; invitations and hall notices carry other people's names and must never land there.
void RcvMarriage(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  if (sub == 6) {
    Rcv_Prompt(marriage_text::kBooked);
    return;
  }
  if (sub != 1 && sub != 2 && sub != 8) return;
  const int kind = Msg_ReadByte(payload);
  if (sub == 1 && kind == 1) {
    if (Msg_ReadByte(payload) == 1) Rcv_Notice(marriage_text::kHallFree, 5000);
  } else if (sub == 1 && kind == 2) {
    if (g_Role) g_Role->ReadMarriage(payload);
  } else if (sub == 2 && kind == 1) {
    if (Msg_ReadByte(payload) == 2) Rcv_Notice(marriage_text::kNotHallUser, 4000);
  } else if (sub == 8 && kind == 1) {
    if (!g_Role) return;
    g_Role->SpouseMessage = payload.substr(0, 60);
    Rcv_Prompt(marriage_text::kSpouseNews);
  } else if (sub == 8 && kind == 2) {
    const int reason = Msg_ReadByte(payload);
    if (reason == 1) Rcv_Prompt(marriage_text::kSpouseOffline);
    else if (reason == 2) Rcv_Prompt(marriage_text::kNoSpouse);
  }
}

// The sides of an event map (code 60).
void RcvManSide(std::string& payload) {
  if (g_ManManager) g_ManManager->ApplySideList(payload);
}

// The work tally (code 49): kind 1 remembers a character number, the last ten kept.
void RcvWorkTally(std::string& payload) {
  if (Msg_ReadByte(payload) != 1) return;
  const std::uint32_t number = static_cast<std::uint32_t>(Msg_ReadLong(payload));
  if (g_ManOwn) g_ManOwn->AddRecentNumber(number);
}

}  // namespace

void InstallWorldHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(49, RcvWorkTally);
  ctrl.SetHandler(60, RcvManSide);
  ctrl.SetHandler(76, RcvMarriage);
}

}  // namespace qel
