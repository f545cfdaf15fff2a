#include "trade/trade_forms.h"

#include <memory>

#include "trade/bank_main_form.h"
#include "trade/npc_shop_form.h"
#include "trade/player_trade.h"
#include "ui/menu_handler.h"

namespace qel {
namespace {

struct TradeForms {
  std::unique_ptr<JB_MainForm> shop;
  std::unique_ptr<TPlayerTradeHandle> trade;
  std::unique_ptr<TPlayerTradeItemForm> tradeWindow;
  std::unique_ptr<Ti_BankMainForm> counter;
};

TradeForms& Forms() {
  static TradeForms forms;
  return forms;
}

template <typename T>
void Create(std::unique_ptr<T>& owner, T*& global) {
  if (global) return;
  owner = std::make_unique<T>();
  global = owner.get();
  if (g_MenuHandler) g_MenuHandler->AddForm(owner.get());
}

template <typename T>
void Free(std::unique_ptr<T>& owner, T*& global) {
  if (!owner) return;
  if (g_MenuHandler) g_MenuHandler->RemoveForm(owner.get());
  if (global == owner.get()) global = nullptr;
  owner.reset();
}

}  // namespace

void Trade_CreateGameStageForms() {
  TradeForms& f = Forms();
  Create(f.shop, g_JBMainForm);
  if (!g_PlayerTradeHandle) {
    f.trade = std::make_unique<TPlayerTradeHandle>();
    g_PlayerTradeHandle = f.trade.get();
  }
  Create(f.tradeWindow, g_PlayerTradeItemForm);
  Create(f.counter, g_BankMainForm);
}

void Trade_FreeGameStageForms() {
  TradeForms& f = Forms();
  Free(f.counter, g_BankMainForm);
  Free(f.shop, g_JBMainForm);
  Free(f.tradeWindow, g_PlayerTradeItemForm);
  if (g_PlayerTradeHandle == f.trade.get()) g_PlayerTradeHandle = nullptr;
  f.trade.reset();
}

}  // namespace qel
