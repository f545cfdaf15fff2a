/*
 * Stretches a string to its capacity so that the wipe reaches leftover bytes too.
 */
#include "common/secret.h"

#include <openssl/crypto.h>

namespace qel {

void Secret_Wipe(std::string& text) {
  text.resize(text.capacity());
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

}  // namespace qel
