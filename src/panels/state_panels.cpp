#include "panels/state_panels.h"

namespace qel {

void OwnStatePanel_Show(bool) {}
void SteedStatePanel_Show(bool) {}

}  // namespace qel
