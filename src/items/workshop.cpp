#include "items/workshop.h"

namespace qel {

void Workshop_OpenSite(int) {}
void Workshop_Request(int, int) {}

}  // namespace qel
