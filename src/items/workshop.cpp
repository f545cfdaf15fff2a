#include "items/workshop.h"

namespace qel {

void Workshop_OpenSite(int) {}
void Workshop_Request(int, int) {}
bool Workshop_SkillWithinCityLimit() { return true; }

}  // namespace qel
