#pragma once
// The own character with the message sender over a captured link and the prompt line, each set as
// its global for one test.
#include "net/msg_sender.h"
#include "panels/running_form.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "world/role.h"

namespace qel::test {

struct OwnRequestScope {
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
};

}  // namespace qel::test
