// The saddlebag of the war-steed message (code 75, group 7).
#include "common/errors.h"
#include "handlers/handler_util.h"
#include "handlers/war_steed.h"
#include "handlers/war_steed_texts.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "pets/sr_forms.h"

namespace qel {

void WarSteed_Saddlebag(int sub, std::string& payload) {
  // Every answer ends the wait, also one that does not read: the page stays usable.
  SRForms_SetWaiting(false);
  switch (sub) {
    case 1: SRForms_LoadSaddlebag(payload); break;
    case 2:
    case 3:
      SRForms_MoveItems(sub == 2 ? 1 : 2, payload);
      if (g_MsgSender) g_MsgSender->SendWarMountItem(1, {});
      break;
    case 4: {
      const int reason = Msg_ReadByte(payload);
      if (reason < 1 || reason > static_cast<int>(steed_text::kBagResults.size()))
        throw RangeError("saddlebag result " + std::to_string(reason));
      Rcv_Prompt(steed_text::kBagResults[static_cast<std::size_t>(reason - 1)]);
      break;
    }
    default: break;
  }
}

}  // namespace qel
