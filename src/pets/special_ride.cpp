#include "pets/special_ride.h"

#include "world/man.h"
#include "world/npc_manager.h"

namespace qel {

Tmo_SpecialRide::~Tmo_SpecialRide() {
  if (g_NpcManager) g_NpcManager->ForgetObject(this);
}

void Tmo_SpecialRide::StopAndReturn() {
  Target = nullptr;
  if (Owner) WalkTo(Owner->X, Owner->Y);
}

}  // namespace qel
