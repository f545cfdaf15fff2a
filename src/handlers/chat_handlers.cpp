#include "handlers/chat_handlers.h"

#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/chat_settings.h"
#include "panels/input_target_name.h"
#include "panels/stalk_form2.h"
#include "shell/scene_ctrl.h"
#include "shell/text_rules.h"
#include "ui/short_msg_form.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::string_view kWarningMark = "/warning:";

// Staff accounts as the chat lines tell them.
bool IsStaffAccount(std::uint32_t number) { return number >= 80 && number <= 500; }
bool OwnIsStaff() { return g_Role && IsStaffAccount(g_Role->CharNo); }

// The name of a character number: the player directory first, then the current map; empty when
// neither holds it.
std::string NameOfNumber(std::uint32_t number) {
  if (g_PlayerManager)
    if (const TPlayerEntry* p = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number))) return p->Name;
  if (const Tcs_Man* m = Rcv_FindMan(number)) return m->Name;
  return {};
}

std::string MapNameOfNumber(std::uint32_t number) {
  const Tcs_Man* m = Rcv_FindMan(number);
  return m ? m->Name : std::string();
}

// The channel of the chat kinds a speaker says something on; -1 for the others.
int ChannelOfKind(int kind) {
  switch (kind) {
    case 2: return 7;
    case 3: return 1;
    case 4: return 6;
    case 5: return 4;
    case 7: return 0;
    case 8: return 2;
    case 9: return 9;
    case 14: return 5;
    default: return -1;
  }
}

// The notice kind of the chat kinds that carry a notice; 0 for the others.
int NoticeOfKind(int kind) {
  switch (kind) {
    case 10: return 8;
    case 11: return 10;
    case 12: return 11;
    case 13: return 12;
    case 15: return 16;
    case 20: return 23;
    default: return 0;
  }
}

// Code 2: a chat line.
void RcvChat(std::string& payload) {
  const int kind = Msg_ReadByte(payload);
  const bool war = CurrentSceneType() == Tcs_SceneCtrl::kSceneWar;
  if (war && (kind == 4 || kind == 7 || kind == 8 || kind == 14)) return;
  Tk_STalkForm2* chat = g_STalkForm2;
  if (kind == 16) {
    if (payload.empty()) throw RangeError("staff line without a kind");
    const int lineKind = Msg_ReadByte(payload);
    if (chat) chat->AddGmLine(payload, lineKind);
    return;
  }
  if (kind == 1) {
    const std::uint32_t sender = Rcv_ReadCharNo(payload);
    const std::uint32_t receiver = Rcv_ReadCharNo(payload);
    const std::string senderName = NameOfNumber(sender);
    const std::string receiverName = NameOfNumber(receiver);
    if (!senderName.empty() && !Rcv_IsOwn(sender) && g_InputTargetName) g_InputTargetName->AddRecentName(senderName);
    std::string text = std::move(payload);
    if (IsStaffAccount(sender) && text.starts_with(kWarningMark)) {
      text.erase(0, kWarningMark.size());
      if (Rcv_IsOwn(sender)) text = senderName + "-->" + receiverName + ":" + text;
      if (chat) chat->AddNoticeLine(13, text, true);
      return;
    }
    if (ChatSettings_FilterOn()) text = Chat_FilterWords(text);
    const std::int32_t shown = OwnIsStaff() ? static_cast<std::int32_t>(sender) : -1;
    if (chat) chat->AddPrivateLine(3, senderName, shown, text, receiverName);
    return;
  }
  if (const int channel = ChannelOfKind(kind); channel >= 0) {
    const std::uint32_t speaker = Rcv_ReadCharNo(payload);
    std::string name;
    if (kind == 2) {
      // On the war map the speaker is a war man; its name is not on the character table.
      name = war ? std::string() : MapNameOfNumber(speaker);
      if (g_ManOwn && g_ManOwn->IsBlocked(1, name)) return;
    } else {
      name = NameOfNumber(speaker);
    }
    std::string text = std::move(payload);
    if (ChatSettings_FilterOn()) text = Chat_FilterWords(text);
    const std::int32_t shown = OwnIsStaff() ? static_cast<std::int32_t>(speaker) : -1;
    if (chat) chat->AddChannelLine(channel, name, shown, text);
    return;
  }
  if (const int notice = NoticeOfKind(kind)) {
    std::string text = std::move(payload);
    if (ChatSettings_FilterOn()) text = Chat_FilterWords(text);
    if (chat) chat->AddNoticeLine(notice, text, true);
  }
}

// Code 58: a timed pop-up text.
void RcvPopup(std::string& payload) {
  if (Msg_ReadByte(payload) != 2) return;
  std::string text = std::move(payload);
  Big5_WrapText(text, 30);
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 3000, true);
}

}  // namespace

void InstallChatHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(2, RcvChat);
  ctrl.SetHandler(58, RcvPopup);
}

}  // namespace qel
