#include "pets/special_ride.h"

#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/npc_manager.h"

namespace qel {

Tmo_SpecialRide::~Tmo_SpecialRide() {
  if (g_FreshManager) g_FreshManager->ForgetObject(this);
  if (g_NpcManager) g_NpcManager->ForgetObject(this);
}

void Tmo_SpecialRide::StopAndReturn() {
  Target = nullptr;
  if (Owner) WalkTo(Owner->X, Owner->Y);
}

}  // namespace qel
