#include "handlers/general_handlers.h"

#include <string>

#include "gamebase/npc_tables.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/general_form.h"
#include "net/msg_fields.h"
#include "ui/short_msg_form.h"
#include "world/loiter_npc_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr const char* kRecruited = "\xAA\x5A\xB1\x4E\xB5\x6E\xA5\xCE\xA6\xA8\xA5\x5C";  // 武將登用成功
constexpr const char* kGeneralLeft = "\xAA\x5A\xB1\x4E\xC2\xF7\xA5\x68";                // 武將離去

void Notice(const std::string& text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, true);
}

void AttachGeneral(Tcs_Man& man, std::uint16_t id) {
  man.CreateGeneral(id, false, GenNpc_Figure(id), GenNpc_Name(id));
}

// A general leaves its man (kinds 4 and 20).
void GeneralLeaves(std::uint32_t number) {
  Tcs_Man* man = Rcv_FindMan(number);
  if (!man) return;
  if (man->IsOwn() && g_Role) {
    g_Role->GeneralMode = 3;
    if (man->General) Notice(kGeneralLeft);
    if (g_GeneralForm) g_GeneralForm->ResetSettings();
  }
  man->FreeGeneral();
}

void Loiterers(Msg_Fields& in) {
  const std::uint8_t sub = in.Byte();
  if (!g_LoiterNpcManager) return;
  if (sub == 4) {
    const int count = in.Byte();
    for (int i = 0; i < count && !in.Empty(); ++i) {
      const std::uint16_t id = in.Word(), x = in.Word(), y = in.Word();
      if (!WalkGrid::InMapPixels(x, y)) throw RangeError("loiterer position " + std::to_string(x) + "," + std::to_string(y));
      g_LoiterNpcManager->AddLoiterer(id, x, y);
    }
  } else if (sub == 5) {
    const int count = in.Byte();
    for (int i = 0; i < count && !in.Empty(); ++i) g_LoiterNpcManager->RemoveLoiterer(in.Word());
  }
}

void RcvGeneral(std::string& payload) {
  Msg_Fields in{payload};
  const std::uint8_t kind = in.Byte();
  switch (kind) {
    case 2: {
      const std::uint32_t number = Rcv_ReadCharNo(in);
      const std::uint16_t id = in.Word();
      if (Tcs_Man* man = Rcv_FindMan(number); man && !Rcv_IsOwn(number)) AttachGeneral(*man, id);
      break;
    }
    case 3: {
      const std::uint16_t id = in.Word();
      Notice(kRecruited);
      Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
      if (own) {
        AttachGeneral(*own, id);
        if (g_GeneralForm) g_GeneralForm->ResetSettings();
      }
      break;
    }
    case 4:
    case 20: {
      const std::uint32_t number = Rcv_ReadCharNo(in);
      in.Word();
      GeneralLeaves(number);
      break;
    }
    case 16:
      Loiterers(in);
      break;
    default:
      break;
  }
}

}  // namespace

void InstallGeneralHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(74, RcvGeneral); }

}  // namespace qel
