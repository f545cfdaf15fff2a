#pragma once
// The storage windows: the money house's item storage (a fee for every grid slot used), the
// collection cabinet (free, behind a password), the two store transfer windows and the post
// station. While one of the four storage windows is visible the stored-item pop-up stays up.
#include <array>
#include <cstdint>
#include <string>

#include "gamebase/city_taxes.h"
#include "trade/express_form.h"
#include "trade/shop_carts.h"
#include "trade/storage_grid_form.h"
#include "trade/store_transfer_form.h"
#include "ui/mobile_form.h"

namespace qel {

class Ti_BankForm : public TStorageGridForm {
 public:
  static constexpr int kBaseFee = 10;
  Ti_BankForm();

  // The fee per grid slot: the city's storage tax + 10.
  static std::int32_t SlotFee() { return TaxValues[tax_number::kStorage] + kBaseFee; }

  std::int32_t FeeTotal = 0;

 protected:
  bool RefusesKind(int equipKind) const override;
  std::string RefusalText() const override;
  bool AdmitsItem() override;
  void SlotTaken() override { FeeTotal += SlotFee(); }
  void SlotFreed() override { FeeTotal = std::max<std::int32_t>(0, FeeTotal - SlotFee()); }
  void SendDeposit(std::span<const TItemRec5> records) override;
  void SendTake(const TItemRec5& record) override;
  std::string DepositGreeting() const override;
  void VisitEnded() override { FeeTotal = 0; }
  // The taking page's simplified-Chinese lettering.
  void DrawOverBackground() override;

 private:
  std::int32_t takePatchPic_ = -1;
};

class ok_BankFormbak : public TStorageGridForm {
 public:
  ok_BankFormbak();
  ~ok_BankFormbak() override;

  // The password typed when the cabinet was opened; the modal prompt writes it here. It is sent
  // with the deposit and every take, and wiped once the deposit is sent or the window closes.
  Tok_BankFormbak PasswordKeeper;
  const std::string& Password() const { return PasswordKeeper.Password; }
  void ForgetPassword() { PasswordKeeper.SetPassword(""); }

 protected:
  bool RefusesKind(int equipKind) const override;
  std::string RefusalText() const override;
  void SendDeposit(std::span<const TItemRec5> records) override;
  void SendTake(const TItemRec5& record) override;
  std::string DepositGreeting() const override;
  void VisitEnded() override { ForgetPassword(); }
};

// The storage windows of the game stage; null outside it.
inline Ti_BankForm* g_BankForm = nullptr;
inline ok_BankFormbak* g_okBankFormbak = nullptr;

// True while one of the four storage windows is visible.
inline bool Bank_AnyStorageVisible() {
  return (g_BankForm && g_BankForm->Visible) || (g_okBankForm && g_okBankForm->Visible) ||
         (g_okBankForm2 && g_okBankForm2->Visible) || (g_okBankFormbak && g_okBankFormbak->Visible);
}

// A bag item dropped on (or placed automatically into) a window whose grid slots carry the kind;
// false when that window is not open (an open one in its take mode takes nothing and gives true).
bool Storage_TakeFromBag(int windowKind, int viewIndex);

}  // namespace qel
