#pragma once
// Fixtures of the updater: gzip files and bundles.
#include <cstdint>
#include <string>
#include <vector>

namespace qel::test {

// A whole gzip file of the data.
std::string GzipBytes(const std::string& data);

struct BundleMemberSpec {
  std::string name;
  std::string data;
};
// A bundle: the members' data one after the other, then the 8,989-byte directory. A count other
// than -1 is stored in place of the number of members.
std::string BundleBytes(const std::vector<BundleMemberSpec>& members, std::int32_t storedCount = -1);

}  // namespace qel::test
