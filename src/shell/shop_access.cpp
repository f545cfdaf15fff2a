#include "shell/shop_access.h"

namespace qel {

// The password window of the shop and the slot machines is made by the shop entry's own code;
// until it exists nothing opens.
void PwdFeature_Open(int kind) {}

}  // namespace qel
