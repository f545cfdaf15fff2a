#pragma once
// Errors raised by checked reads, indexes and conversions. The main loop's guards (per received
// message, per tick, per frame) catch std::exception and go on.
#include <stdexcept>
#include <string>

namespace qel {

// A read past the end of a file, entry or message.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An index outside its table, or a value that does not fit its field.
class RangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

}  // namespace qel
