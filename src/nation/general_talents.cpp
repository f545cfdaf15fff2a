// What the own general's usable talents do when the general window's talent line is clicked: the
// two teleports, the cave chooser, the world map's travel, the money house from afar, the love
// message and the map openings.
#include "items/item_use_gates.h"
#include "maps/big_map.h"
#include "nation/general_form.h"
#include "net/msg_sender.h"
#include "options/fly_select_form.h"
#include "panels/edit_blurb_form.h"
#include "panels/item_form2.h"
#include "trade/bank_main_form.h"
#include "ui/prompt_line.h"
#include "world/role.h"

namespace qel {
namespace general_talents {
namespace {

// 該日可使用次數已用完
constexpr const char* kUsedUpToday = "\xB8\xD3\xA4\xE9\xA5\x69\xA8\xCF\xA5\xCE\xA6\xB8\xBC\xC6\xA4\x77\xA5\xCE\xA7\xB9";

// A talent that does what an item does is refused where and when that item is (the test shows
// its own refusal).
bool RefusedAsItem(int code) {
  switch (code) {
    case 6: return ItemUse_IsUseBlocked(65012);
    case 7: return ItemUse_IsUseBlocked(65040);
    case 13: return ItemUse_IsUseBlocked(65020);
    case 20: return ItemUse_IsUseBlocked(65008);
    case 25: return ItemUse_IsUseBlocked(65031);
    default: return false;
  }
}

}  // namespace
}  // namespace general_talents

bool GeneralTalent_Run(int code) {
  using namespace general_talents;
  if (RefusedAsItem(code)) return false;
  switch (code) {
    case 6:
    case 7:
      if (g_MsgSender) g_MsgSender->SendTeleport(code, 0);
      break;
    case 13: Tk_FlySelectForm::Open(13); break;
    case 20:
      TB_BigMap::OpenNew();
      TB_BigMap::OpenForTeleport();
      if (g_BigMap) g_BigMap->MarkLawCities();
      break;
    case 25: Bank_OpenByItem(1); break;
    case 27:
    case 28:
    case 29:
      // The general carries love messages only when the server says so, a number of them a day.
      if (!g_Role || g_Role->Attr59A != 1) return false;
      if (g_Role->Attr59B == 0) {
        PromptLine_Show(kUsedUpToday);
        return false;
      }
      LoveMessage_AskTarget(Tk_EditBlurbForm::kLoveMessage);
      break;
    case 30:
    case 39:
    case 46:
      if (g_MsgSender) g_MsgSender->SendTeleport(30, code == 30 ? 1 : code == 39 ? 2 : 3);
      break;
    default: break;
  }
  return true;
}

}  // namespace qel
