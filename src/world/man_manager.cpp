#include "world/man_manager.h"

namespace qel {

Tcs_ManManager* g_ManManager = nullptr;

void Work_Stop(int) {}

void Tcs_ManManager::RemoveMan(int index) {
  men_.Remove(index);
  if (index == OwnIndex) OwnIndex = -1;
}

}  // namespace qel
