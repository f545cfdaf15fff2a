#pragma once
// Writes resource archives: entry count, name-block length, the 13-byte directory records, the
// name block, then the data area.
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

struct MrgEntrySpec {
  std::string name;
  Bytes data;
  std::uint8_t kind = 0;
};

class MrgWriter {
 public:
  enum class Separator { CrLf, Lf, Cr };

  MrgWriter& Add(std::string name, Bytes data, std::uint8_t kind = 0);
  MrgWriter& Add(std::string name, std::string_view data, std::uint8_t kind = 0);
  // Orders the entries by name compared without case, as the archive builder stores them.
  MrgWriter& SortByName();
  MrgWriter& SetSeparator(Separator s) { separator_ = s; return *this; }
  // Ends the name block with a separator after the last name too.
  MrgWriter& SetTrailingSeparator(bool on) { trailing_ = on; return *this; }

  // The archive bytes. Entries are stored one after another in entry order.
  Bytes Build() const;

  const std::vector<MrgEntrySpec>& Entries() const { return entries_; }

 private:
  std::vector<MrgEntrySpec> entries_;
  Separator separator_ = Separator::CrLf;
  bool trailing_ = false;
};

}  // namespace qel::test
