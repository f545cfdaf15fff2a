#include "pets/special_ride.h"

#include "world/man.h"

namespace qel {

void Tmo_SpecialRide::StopAndReturn() {
  Target = nullptr;
  if (Owner) WalkTo(Owner->X, Owner->Y);
}

}  // namespace qel
