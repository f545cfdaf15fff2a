/*
 * Checks three staff number tests at the edges of their ranges, under a traditional and then a
 * simplified system locale. In the rows, a staff number is either look or sub, and a number
 * outside 80 to 500 is neither. Only 101 and 110 change sides with the locale.
 */
#include <gtest/gtest.h>

#include "platform/locale.h"
#include "world/staff_numbers.h"

namespace qel::test {
namespace {

TEST(StaffNumbers, BoundariesOfTheThreeRulesOnBothSystems) {
  struct Case {
    std::uint32_t number;
    bool staff;
    bool look;  // look and sub on a traditional system, then on a simplified one
    bool sub;
    bool lookSimplified;
    bool subSimplified;
  } cases[] = {
      {79, false, false, false, false, false},   {80, true, true, false, true, false},
      {100, true, true, false, true, false},     {101, true, true, false, false, true},
      {110, true, true, false, false, true},     {111, true, false, true, false, true},
      {400, true, false, true, false, true},     {401, true, true, false, true, false},
      {402, true, false, true, false, true},     {500, true, false, true, false, true},
      {501, false, false, false, false, false},  {0xFFFFFFFF, false, false, false, false, false},
  };
  for (bool simplified : {false, true}) {
    Locale_Override(simplified ? SystemLocale{4, 2} : SystemLocale{4, 1});
    for (const Case& c : cases) {
      EXPECT_EQ(IsStaffId(c.number), c.staff) << c.number;
      EXPECT_EQ(IsStaffLookId(c.number), simplified ? c.lookSimplified : c.look) << c.number << " " << simplified;
      EXPECT_EQ(IsStaffSubId(c.number), simplified ? c.subSimplified : c.sub) << c.number << " " << simplified;
    }
  }
  // The override outlives the test body, so it is dropped here. The checks above are EXPECT, so a
  // failed row still reaches this line.
  Locale_Override(std::nullopt);
}

}  // namespace
}  // namespace qel::test
