#pragma once
// What the modal prompt reads and writes of the shop and storage windows: the shops' purchase-answer
// counter and the collection cabinet's password store (the shops' orders are in
// trade/point_shop_form.h).
#include <cstdint>
#include <string>

#include "common/object.h"
#include "common/secret.h"

namespace qel {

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

// The window of the game stage; null outside it.
inline Tok_BankFormbak* g_ok_BankFormbak = nullptr;

// Purchase answers counted since the last cart was sent.
inline int Shop_PurchaseAnswerCount = 0;

}  // namespace qel
