#pragma once
// Rounding of the window framework: to the nearest integer, a half going to the even neighbour.
#include <cmath>

namespace qel {

inline int Ui_RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace qel
