#include "world/role.h"

namespace qel {

Tcs_Role* g_Role = nullptr;

}  // namespace qel
