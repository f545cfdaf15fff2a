#pragma once
// Rules of the current map that the world model answers.

namespace qel {

// True when war steeds may be used on the current map.
bool Map_AllowsSpecialRide();

}  // namespace qel
