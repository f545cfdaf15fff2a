#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace qel {

std::string Charset_Convert(std::string_view text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no conversion between character sets");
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
  iconv_close(cd);
  return out;
}

std::string Big5ToUtf8(std::string_view big5) { return Charset_Convert(big5, "CP950", "UTF-8"); }
std::string Utf8ToBig5(std::string_view utf8) { return Charset_Convert(utf8, "UTF-8", "CP950"); }
std::string GbToUtf8(std::string_view gb) { return Charset_Convert(gb, "EUC-CN", "UTF-8"); }
std::string Utf8ToGb(std::string_view utf8) { return Charset_Convert(utf8, "UTF-8", "EUC-CN"); }

}  // namespace qel
