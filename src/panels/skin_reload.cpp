#include "panels/skin_reload.h"

namespace qel {

void Panels_ReloadSkin() {}

}  // namespace qel
