#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "charset/cv_code.h"

namespace qel {

namespace {

// The converters opened so far, one per pair of encodings, kept for the run: opening one loads the
// conversion tables and allocates tens of kilobytes, and typed text converts every character.
// (Only the main thread converts.)
class Converters {
 public:
  ~Converters() {
    for (auto& [pair, cd] : open_) iconv_close(cd);
  }
  // A converter from one encoding to the other, in its initial state.
  iconv_t Get(const char* from, const char* to) {
    auto key = std::make_pair(std::string(from), std::string(to));
    auto it = open_.find(key);
    if (it == open_.end()) {
      iconv_t cd = iconv_open(to, from);
      if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no conversion between character sets");
      it = open_.emplace(std::move(key), cd).first;
    }
    iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    return it->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, iconv_t> open_;
};

}  // namespace

std::string Charset_Convert(std::string_view text, const char* from, const char* to) {
  static Converters converters;
  iconv_t cd = converters.Get(from, to);
  std::string out;
  out.reserve(text.size() * 2 + 4);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buffer[512];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An invalid or incomplete sequence: show one '?' and go on after its first byte.
      out.push_back('?');
      ++in;
      --inLeft;
    }
  }
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, static_cast<size_t>(outPtr - buffer));
  return out;
}

std::string Big5ToUtf8(std::string_view big5) { return Charset_Convert(big5, "CP950", "UTF-8"); }
std::string Utf8ToBig5(std::string_view utf8) { return Charset_Convert(utf8, "UTF-8", "CP950"); }
std::string GbToUtf8(std::string_view gb) { return Charset_Convert(gb, "EUC-CN", "UTF-8"); }
std::string Utf8ToGb(std::string_view utf8) { return Charset_Convert(utf8, "UTF-8", "EUC-CN"); }

std::string SystemTextToUtf8(std::string_view text) {
  return Locale_IsSimplifiedChinese() ? GbToUtf8(text) : Big5ToUtf8(text);
}

}  // namespace qel
