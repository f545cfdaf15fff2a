// The sound cues of a man's actions, played from his per-frame update at fixed frames of his
// mover's animation: the own man's plainly, another man's only within hearing range.
#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "render/role.h"
#include "world/man.h"
#include "world/role.h"

namespace qel {

void Tcs_Man::PlayActionCues() {
  const CRole* m = Mover();
  if (!m || !g_Role || !g_GameSets || !g_GameSets->EffectSoundsOn()) return;
  // A cue belongs to the frame the animation reaches; a frame shown over several ticks plays once.
  if (m->Frame == CueFrame && m->Action == CueAction) return;
  CueFrame = m->Frame;
  CueAction = m->Action;
  Tcs_Role& r = *g_Role;
  const bool own = IsOwn();
  const int frame = m->Frame;
  const int family = m->LookClass % 10;
  const int weaponGroup = m->LookCodes[0] / 10;
  const int mountNumber = m->LookCodes[3] % 100;
  auto mount = [&](int action) {
    if (own) r.PlayMountSound(mountNumber, action);
    else r.PlayMountSoundAt(mountNumber, action, X, Y);
  };
  auto steed = [&](int motion) {
    if (own) r.PlaySteedSound(SteedKind, motion);
    else r.PlaySteedSoundAt(SteedKind, motion, X, Y);
  };
  auto swing = [&] {
    if (own) r.PlaySwingSound(family, weaponGroup);
    else r.PlaySwingSoundAt(family, weaponGroup, X, Y);
  };
  auto voice = [&] {
    if (own) r.PlayVoiceSound(family, weaponGroup);
    else r.PlayVoiceSoundAt(family, weaponGroup, X, Y);
  };
  const bool riding = RideKind != 0;
  switch (m->Action) {
    case 0:
      if (own && RideKind == 1 && frame == 1 && GameRandom::Below(10) == 1) mount(0);
      break;
    case 1:
      if (RideKind == 1 && frame == 1) mount(1);
      if (RideKind == 3 && frame == 3) steed(1);
      break;
    case 2:
      if (riding && frame == 1) mount(2);
      if (riding && frame == 2) swing();
      if (!riding && frame == 1) swing();
      if (!own && riding && frame == 3) steed(2);
      break;
    case 3:
      if (CbMode == 0) break;
      if (riding && frame == 1) mount(3);
      if (riding && frame == 2) voice();
      if (!riding && frame == 1) voice();
      if (!own && riding && frame == 3) steed(3);
      break;
    default: break;
  }
}

}  // namespace qel
