/*
 * Decides whether a feature may open now, by map, prize-point balance and password state, and then
 * opens it or shows a password mode or a notice. A balance of -1 makes both entry paths show the
 * notice and send a query, so the player has to try again after the answer. Shop_EnterFromMenu
 * doesn't look at the password state.
 */
#include "shell/shop_access.h"

#include <string_view>

#include "trade/lucky_bar.h"
#include "minigames/mary_game.h"
#include "net/msg_sender.h"
#include "panels/system_form2.h"
#include "shell/luck7_form.h"
#include "shell/luck_bar_password.h"
#include "trade/letterykind_store_form.h"
#include "trade/store_select_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::string_view kCasinoOnly = "\xAD\xAD<\xB3\\\xA9\xF7\xAB\xB0>\xAA\xBA<\xBD\xE4\xB3\xF5>\xA8\xCF\xA5\xCE";  // 限<許昌城>的<賭場>使用
constexpr std::string_view kPrizeSystemClosed = "\xB4\xAB\xBC\xFA\xA8t\xB2\xCE\xA5\xBC\xB6}\xB1\xD2";  // 換獎系統未開啟
constexpr std::string_view kLuckyBar2Busy = "[\xA5\xC8\xB3\xAE\xA4j\xBA\xD6\xAF\xAB]\xA4\xA4\xA4\xA3\xAF\xE0\xB6}\xB1\xD2";  // [玄陵大福神]中不能開啟
constexpr std::string_view kShopWelcome = "\xC5w\xAA\xEF\xA5\xFA\xC1{=^.^=";  // 歡迎光臨=^.^=

// Without an own character the map counts as 0, so kind 1 is refused.
std::int32_t OwnMap() { return g_Role ? g_Role->MapNo : 0; }

}  // namespace

void PwdFeature_Open(int kind) {
  if (kind < 1 || kind > 4) return;
  if (kind == 1 && OwnMap() != 1916) {
    PromptLine_Show(kCasinoOnly);
    return;
  }
  // Kind 2 passes even while the balance is unknown. The map test comes first, so a refused kind 1
  // sends no query.
  if (kind != 2 && PrizePoints == -1) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kPrizeSystemClosed), 0, false);
    if (g_MsgSender) g_MsgSender->SendPrizeSystemQuery();
    return;
  }
  // Both tables are indexed by kind - 1: kind 3 shows mode 6 with state 0 and mode 7 with the
  // password in use.
  static constexpr int kSetModes[] = {1, 1, 6, 8};
  static constexpr int kEnterModes[] = {4, 5, 7, 9};
  switch (LuckBarPassword.State) {
    case 0:
      Luck7_ShowMode(kSetModes[kind - 1]);
      break;
    case TLuckBarPassword::kInUse:
      Luck7_ShowMode(kEnterModes[kind - 1]);
      break;
    case TLuckBarPassword::kNotUsed:
      if (kind == 1) TB_ok_LUCKY_BAR::OpenNew();
      if (kind == 3) TB_ok_LUCKY_BAR2::OpenNew();
      if (kind == 4) Mary_RequestOpen();
      if (kind == 2) Shop_OpenEntryWindow();
      break;
    default:
      break;
  }
}

void Shop_OpenEntryWindow() {
  // An existing window means no second one and no repeated welcome.
  if (g_LetterykindStore) return;
  Tk_Letterykindform_store::OpenNew();
  PromptLine_Show(kShopWelcome);
}

bool Shop_EnterFromMenu() {
  if (PrizePoints == -1) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kPrizeSystemClosed), 0, false);
    if (g_MsgSender) g_MsgSender->SendPrizeSystemQuery();
    // True here closes the menu although no shop has opened.
    return true;
  }
  if (g_LuckyBar2 && g_LuckyBar2->Visible) {
    PromptLine_Show(kLuckyBar2Busy);
    return false;
  }
  if (g_SystemForm2) g_SystemForm2->SetVisible(false);
  Tk_ijk_store_select::OpenNew();
  return true;
}

}  // namespace qel
