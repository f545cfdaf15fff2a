#include "shell/luck_bar_password.h"

#include <openssl/crypto.h>

namespace qel {

TLuckBarPassword LuckBarPassword;

void TLuckBarPassword::Clear() {
  if (!Password.empty()) OPENSSL_cleanse(Password.data(), Password.size());
  *this = TLuckBarPassword{};
}

}  // namespace qel
