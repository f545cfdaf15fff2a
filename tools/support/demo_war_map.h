#pragma once
// The declare-war window's map picture ("DeclareWarMap" of "pic/warprep01.mrg"): land, sea to the
// east, rivers, the roads between linked cities, and every city's name beside its marker. Placing
// the names is a search over all the cities at once; the file is compiled with optimisation (it
// runs in every demo install's making).
#include <cstdint>

#include "common/byte_io.h"

namespace qel::test::war_prep {

// The scale (1..5) the practice world gives a city, and half the side of its marker's square.
constexpr int CityScale(int city) { return 1 + city % 5; }
constexpr int MarkerHalf(int scale) { return 4 + scale; }
// The edge colour of the declare-war window's pictures.
constexpr std::uint32_t kRim = 0x8C6A3A;

Bytes WarMapPicture();

}  // namespace qel::test::war_prep
