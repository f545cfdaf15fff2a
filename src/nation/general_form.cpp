#include "nation/general_form.h"

#include "net/msg_sender.h"

namespace qel {

void Ti_GeneralForm::Open() {
  SetVisible(true);
  if (Visible && g_MsgSender) g_MsgSender->SendGeneralCmd(3);
}

}  // namespace qel
