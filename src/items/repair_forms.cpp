#include "items/repair_forms.h"

namespace qel {

void RepairForms_CloseVisible() {}

}  // namespace qel
