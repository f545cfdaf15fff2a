/*
 * Sorts character numbers into the staff range and its two look groups. IsStaffLookId and
 * IsStaffSubId share LookRangeLast, so together they cover the range of IsStaffId without overlap.
 */
#include "world/staff_numbers.h"

#include "charset/cv_code.h"

namespace qel {

namespace {

constexpr std::uint32_t kStaffFirst = 80;
constexpr std::uint32_t kStaffLast = 500;
constexpr std::uint32_t kStaffLookSingle = 401;

// The last number of the look range before 401.
std::uint32_t LookRangeLast() { return Locale_IsSimplifiedChinese() ? 100 : 110; }

}  // namespace

bool IsStaffId(std::uint32_t number) { return number >= kStaffFirst && number <= kStaffLast; }

bool IsStaffLookId(std::uint32_t number) {
  return (number >= kStaffFirst && number <= LookRangeLast()) || number == kStaffLookSingle;
}

// Number 105 fails here when the look range ends at 110, but passes when it ends at 100.
bool IsStaffSubId(std::uint32_t number) {
  return number > LookRangeLast() && number <= kStaffLast && number != kStaffLookSingle;
}

}  // namespace qel
