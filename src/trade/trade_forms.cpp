/*
 * Owns the trade windows of the game stage and ties each to the global pointer through which other
 * code reaches it. Trade_Create makes one window on request, passing its owner in TradeForms and
 * its global to the OwnedForm helpers. Trade_FreeGameStageForms ends them all together, along with
 * trade windows kept by other modules. Both work on the single TradeForms that Forms() returns, so
 * a window added to one needs its counterpart in the other.
 */
#include "trade/trade_forms.h"

#include <memory>

#include "trade/auction_form.h"
#include "trade/bank_forms.h"
#include "trade/bank_main_form.h"
#include "trade/npc_shop_form.h"
#include "trade/letter_form.h"
#include "trade/lettery_form.h"
#include "trade/lucky_bar.h"
#include "trade/pet_trade.h"
#include "trade/player_trade.h"
#include "trade/point_shop_form.h"
#include "trade/sheet_form.h"
#include "trade/shop_carts.h"
#include "trade/store_select_form.h"
#include "trade/wedding_hall_form.h"
#include "trade/wedding_letters.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"

namespace qel {
namespace {

// The owners only; the g_ pointers beside them own nothing. Two members share the type
// Ti_SheetForm, so the type alone does not tell those windows apart.
struct TradeForms {
  std::unique_ptr<JB_MainForm> shop;
  std::unique_ptr<TPlayerTradeHandle> trade;
  std::unique_ptr<TPlayerTradeItemForm> tradeWindow;
  std::unique_ptr<Ti_BankMainForm> counter;
  std::unique_ptr<Ti_BankForm> storage;
  std::unique_ptr<ok_BankFormbak> cabinet;
  std::unique_ptr<Ti_ExpressForm> post;
  std::unique_ptr<okTi_BankForm> bankTransfer;
  std::unique_ptr<okTi_BankForm2> itemStoreTransfer;
  std::unique_ptr<Ti_LetterForm> mailbox;
  std::unique_ptr<Ti_SheetForm> sheet;
  std::unique_ptr<Ti_SheetForm> invitationSheet;
  std::unique_ptr<TWeddingHall> weddingHall;
  std::unique_ptr<TWeddingHallForm> weddingHallForm;
  std::unique_ptr<okB_MainForm> pointShop;
  std::unique_ptr<cPhone_Form> coinShop;
};

TradeForms& Forms() {
  // Built at the first call and kept until the program exits. A window still held then would be
  // deleted by its unique_ptr alone, without passing through the OwnedForm free helpers.
  static TradeForms forms;
  return forms;
}

}  // namespace

void Trade_Create(TradeWindow which) {
  TradeForms& f = Forms();
  switch (which) {
    case TradeWindow::Counter:
      OwnedForm_CreateManaged(f.counter, g_BankMainForm);
      break;
    case TradeWindow::Post:
      OwnedForm_CreateManaged(f.post, g_ExpressForm);
      break;
    case TradeWindow::Mailbox:
      OwnedForm_CreateManaged(f.mailbox, g_LetterForm);
      break;
    case TradeWindow::Storage:
      OwnedForm_CreateManaged(f.storage, g_BankForm);
      break;
    case TradeWindow::Cabinet:
      // The global may already point to a cabinet that f.cabinet does not own, a lent one, so the
      // test is on the global and not on the owner. An existing cabinet also keeps its password
      // keeper untouched.
      if (g_okBankFormbak) break;
      OwnedForm_CreateManaged(f.cabinet, g_okBankFormbak);
      // The modal prompt that opens the cabinet hands the typed password to the window (the one
      // made here or a lent one).
      g_ok_BankFormbak = &g_okBankFormbak->PasswordKeeper;
      break;
    case TradeWindow::BankTransfer:
      OwnedForm_CreateManaged(f.bankTransfer, g_okBankForm);
      break;
    case TradeWindow::ItemStoreTransfer:
      OwnedForm_CreateManaged(f.itemStoreTransfer, g_okBankForm2);
      break;
    case TradeWindow::Sheet:
      OwnedForm_CreateManaged(f.sheet, g_SheetForm);
      break;
    case TradeWindow::Shop:
      OwnedForm_CreateManaged(f.shop, g_JBMainForm);
      break;
    case TradeWindow::PointShop:
      OwnedForm_CreateManaged(f.pointShop, g_okB_MainForm);
      break;
    case TradeWindow::CoinShop:
      OwnedForm_CreateManaged(f.coinShop, g_cPhone_Form);
      break;
    case TradeWindow::TradeHandle:
      // The handle and the wedding hall use the plain Create and Free pair, the other windows the
      // Managed pair; creation and release must match.
      OwnedForm_Create(f.trade, g_PlayerTradeHandle);
      break;
    case TradeWindow::TradeWindow:
      OwnedForm_CreateManaged(f.tradeWindow, g_PlayerTradeItemForm);
      break;
    case TradeWindow::InvitationSheet:
      // The slot type is named because the plain sheet has the same form type; the release has to
      // name the same slot.
      OwnedForm_CreateManaged<InvitationSheetSlot>(f.invitationSheet, g_InvitationSheet);
      break;
    case TradeWindow::WeddingHall:
      OwnedForm_Create(f.weddingHall, g_WeddingHall);
      break;
    case TradeWindow::WeddingHallForm:
      OwnedForm_CreateManaged(f.weddingHallForm, g_WeddingHallForm);
      break;
  }
}

void Trade_FreeGameStageForms() {
  TradeForms& f = Forms();
  // A pet or steed trade still open ends with the stage.
  PetTrade_Free(false);
  PetTrade_Free(true);
  Auction_EndStage();
  OwnedForm_FreeManaged(f.weddingHallForm, g_WeddingHallForm);
  OwnedForm_Free(f.weddingHall, g_WeddingHall);
  OwnedForm_FreeManaged<InvitationSheetSlot>(f.invitationSheet, g_InvitationSheet);
  OwnedForm_FreeManaged(f.sheet, g_SheetForm);
  OwnedForm_FreeManaged(f.mailbox, g_LetterForm);
  // A lent cabinet is let go of, not freed: the prompt keeps no keeper of it (a made one clears it
  // as it goes).
  if (g_okBankFormbak && g_okBankFormbak == FormLender<ok_BankFormbak>::lent &&
      g_ok_BankFormbak == &g_okBankFormbak->PasswordKeeper)
    g_ok_BankFormbak = nullptr;
  // Must come after the check above, which still needs g_okBankFormbak to recognise a lent cabinet
  // and compare its keeper.
  OwnedForm_FreeManaged(f.cabinet, g_okBankFormbak);
  OwnedForm_FreeManaged(f.itemStoreTransfer, g_okBankForm2);
  OwnedForm_FreeManaged(f.bankTransfer, g_okBankForm);
  OwnedForm_FreeManaged(f.post, g_ExpressForm);
  OwnedForm_FreeManaged(f.storage, g_BankForm);
  OwnedForm_FreeManaged(f.counter, g_BankMainForm);
  // These three have no owner in TradeForms and no case in Trade_Create, so their own modules
  // release them.
  StoreSelect_Free();
  SlotMachine_FreeAll();
  Lettery_FreeAll();
  OwnedForm_FreeManaged(f.coinShop, g_cPhone_Form);
  OwnedForm_FreeManaged(f.pointShop, g_okB_MainForm);
  OwnedForm_FreeManaged(f.shop, g_JBMainForm);
  OwnedForm_FreeManaged(f.tradeWindow, g_PlayerTradeItemForm);
  OwnedForm_Free(f.trade, g_PlayerTradeHandle);
}

}  // namespace qel
