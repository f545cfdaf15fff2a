/*
 * Finds character boundaries by walking from the first byte on each call, because a trailing Big5
 * byte can look like a lead byte or a plain letter and cannot be judged alone. The caret functions
 * turn a column into the byte before or after it and ask the two tests built on that walk; the
 * cutting functions walk by themselves.
 */
#include "ui/big5_walk.h"

#include <cstdint>

namespace qel {

namespace {

int Big5WalkLen(std::string_view text) { return static_cast<int>(text.size()); }

// Without the cast, a signed char would never compare as 0x80 or above.
std::uint8_t At(std::string_view text, int k) { return static_cast<std::uint8_t>(text[static_cast<std::size_t>(k - 1)]); }

// Walks the characters from byte 1; the start of the character that holds byte k.
int StartOfCharAt(std::string_view text, int k) {
  // For the bytes A4 40 41, k = 2 gives 1 and k = 3 gives 3.
  int p = 1;
  while (p <= Big5WalkLen(text)) {
    int step = At(text, p) >= 0x80 ? 2 : 1;
    if (k < p + step) return p;
    p += step;
  }
  return p;
}

}  // namespace

bool Big5Walk_IsCharStartAt(std::string_view text, int k) {
  if (Big5WalkLen(text) < 2 || k <= 1 || k > Big5WalkLen(text)) return true;
  return StartOfCharAt(text, k) == k;
}

bool Big5Walk_NotLeadAt(std::string_view text, int k) {
  if (k < 1 || k > Big5WalkLen(text)) return false;
  if (StartOfCharAt(text, k) != k) return true;  // a trailing byte
  return At(text, k) < 0x80;
}

int Big5Walk_StepBack(std::string_view text, int column) {
  if (column <= 0 || column > Big5WalkLen(text)) return 0;
  // The byte before the caret is number `column`; if no character starts there, it is the second
  // half of a pair.
  return Big5Walk_IsCharStartAt(text, column) ? 1 : 2;
}

int Big5Walk_StepForward(std::string_view text, int column) {
  if (column < 0 || column >= Big5WalkLen(text)) return 0;
  return Big5Walk_NotLeadAt(text, column + 1) ? 1 : 2;
}

bool Big5Walk_SplitsPair(std::string_view text, int column) {
  if (column < 1 || column >= Big5WalkLen(text)) return false;
  return !Big5Walk_NotLeadAt(text, column);
}

int Big5Walk_Fit(std::string_view text, int n) {
  if (n >= Big5WalkLen(text)) return Big5WalkLen(text);
  int p = 1;
  int taken = 0;
  while (p <= Big5WalkLen(text)) {
    int step = At(text, p) >= 0x80 ? 2 : 1;
    if (p - 1 + step > n) break;
    taken = p - 1 + step;
    p += step;
  }
  return taken;
}

int Big5Walk_CutAtLeastOne(std::string_view text, int n) {
  if (text.empty()) return 0;
  int taken = Big5Walk_Fit(text, n);
  // With n = 1 and a pair in front this returns 2, more than n; a lone lead byte counts as 1, so
  // the cut stays inside the text.
  if (taken == 0) taken = At(text, 1) >= 0x80 && Big5WalkLen(text) >= 2 ? 2 : 1;
  return taken;
}

}  // namespace qel
