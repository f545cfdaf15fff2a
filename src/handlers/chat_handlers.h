#pragma once
// The handlers of chat and social messages: chat lines of every channel (code 2), the team
// (code 18), mail results (code 19), wedding-hall reservations (code 23), the quick-item strips
// bindings (code 37) and timed pop-up texts (code 58).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallChatHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
