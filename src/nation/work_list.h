#pragma once
// The militia's work list: the works 1..22 that members propose and the leader assigns (the
// donations, supervision and guard, the six city trades, and the war works).
#include <string>

namespace qel {

inline constexpr int kWorkCount = 22;

// The name of work 1..22; empty for any other number.
std::string Nation_WorkName(int work);

}  // namespace qel
