#include "pets/special_ride.h"

#include "world/fresh_manager.h"
#include "world/man.h"

namespace qel {

Tmo_SpecialRide::~Tmo_SpecialRide() {
  if (g_FreshManager) g_FreshManager->ForgetObject(this);
}

void Tmo_SpecialRide::StopAndReturn() {
  Target = nullptr;
  if (Owner) WalkTo(Owner->X, Owner->Y);
}

}  // namespace qel
