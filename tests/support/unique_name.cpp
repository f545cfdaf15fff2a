/*
 * Joins tag, process number and random number into one id, cut to length.
 */
#include "support/unique_name.h"

#include <random>

#include "platform/process.h"

namespace qel::test {

std::string UniqueChannelId(const std::string& tag) {
  static std::mt19937 generator{std::random_device{}()};
  std::string id = tag + std::to_string(Process_Id() % 100000) + "x" + std::to_string(generator() % 10000);
  // A tag of up to 6 characters keeps everything: 6 + 5 + 1 + 4 = 16. With a longer one the random
  // digits are cut first.
  return id.substr(0, 16);
}

}  // namespace qel::test
