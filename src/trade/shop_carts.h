#pragma once
// What the modal prompt reads and writes of the shop and storage windows: the point-shop and
// coin-shop carts, the shops' purchase-answer counter and the collection cabinet's password store.
#include <array>
#include <cstdint>
#include <string>

#include "common/object.h"
#include "common/secret.h"

namespace qel {

inline constexpr int kShopCartLines = 10;

// A point-shop cart line: the two item numbers the prize exchange sends, and how many to buy.
struct TPointCartLine {
  std::uint16_t First = 0;
  std::uint16_t Second = 0;
  std::uint16_t Quantity = 0;
};

// A coin-shop cart line: the item number and how many to buy.
struct TCoinCartLine {
  std::uint16_t ItemId = 0;
  std::uint16_t Quantity = 0;
};

// The point shop window's cart.
class TokB_MainForm : public TObject {
 public:
  int LineCount = 0;  // at most kShopCartLines
  std::array<TPointCartLine, kShopCartLines> Lines{};
  std::int32_t TotalPoints = 0;
};

// The coin shop window's cart.
class TcPhone_Form : public TObject {
 public:
  int LineCount = 0;  // at most kShopCartLines
  std::array<TCoinCartLine, kShopCartLines> Lines{};
  std::int32_t TotalCoins = 0;
};

// The collection cabinet window: the password typed for the current store or take request.
class Tok_BankFormbak : public TObject {
 public:
  ~Tok_BankFormbak() override { Secret_Wipe(Password); }
  // Replaces the kept password, wiping the previous one.
  void SetPassword(const std::string& text) {
    Secret_Wipe(Password);
    Password = text;
  }
  std::string Password;
};

// The windows of the game stage; null outside it.
inline TokB_MainForm* g_okB_MainForm = nullptr;
inline TcPhone_Form* g_cPhone_Form = nullptr;
inline Tok_BankFormbak* g_ok_BankFormbak = nullptr;

// Purchase answers counted since the last cart was sent.
inline int Shop_PurchaseAnswerCount = 0;

}  // namespace qel
