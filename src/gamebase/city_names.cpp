/*
 * Looks up a city's name; cities count from 1, so city 1 reads index 0.
 */
#include "gamebase/city_names.h"

#include "gamebase/text_tables.h"

namespace qel {

std::string City_Name(int city) {
  return city >= 1 && city <= static_cast<int>(CityNames.size())
             ? std::string(CityNames[static_cast<std::size_t>(city - 1)])
             : std::string();
}

}  // namespace qel
