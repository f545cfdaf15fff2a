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

// An install file the program cannot go on without is missing or damaged. The text names the
// file with its path; Shown() tells that the player has been told in a box already.
class InstallFileError : public ReadError {
 public:
  explicit InstallFileError(const std::string& text, bool shown = false) : ReadError(text), shown_(shown) {}
  bool Shown() const { return shown_; }

 private:
  bool shown_;
};

// An index outside its table, or a value that does not fit its field.
class RangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

}  // namespace qel
