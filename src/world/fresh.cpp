// One effect animation: its life rule by kind and type, what happens when it ends, and its frame.
#include <cmath>
#include <cstdlib>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/shell_globals.h"
#include "media/plain_pic.h"
#include "net/msg_sender.h"
#include "panels/my_status_form.h"
#include "render/area_light.h"
#include "render/mainrole.h"
#include "render/map_view.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

// Effects this far from the own character end instead of being drawn.
constexpr std::int32_t kCullX = 1200, kCullY = 900;
// The sprite drawer places effects with the lowered placement of the ordinary effects.
constexpr std::uint8_t kPlacement = 1;
// The timed effect (magic state 2) and its icon on the personal-status panel.
constexpr std::size_t kTimedEffectState = 2;
constexpr int kTimedEffectIcon = 1100 + static_cast<int>(kTimedEffectState);

bool IsOwnMan(const TObject* object) {
  const auto* man = dynamic_cast<const Tcs_Man*>(object);
  return man && man->IsOwn();
}

void ClearSpellLock() {
  if (!g_Role) return;
  g_Role->ActionLock[2] = 0;
  g_Role->SpellLockStamp = 0;
}

// The own character's joined general, when there is one.
Tcs_Suite* OwnGeneral() {
  Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  return own && own->General && own->General->IsOwnGeneral() ? own->General : nullptr;
}

void ClearSkillLock() {
  if (g_Role) g_Role->ActionLock[3] = 0;
}

// Whether the frame may be drawn at the measured frame rate (slow displays skip frames).
bool FrameDrawn(std::uint8_t frame) {
  if (frame == 0) return true;
  const std::uint32_t fps = Shell().FrameRate;
  if (fps >= 10) return true;
  const int m = frame % 5;
  if (fps < 6) return m == 2;
  if (fps < 8) return m == 1 || m == 3;
  return m == 0 || m == 2 || m == 3;
}

// Whether the status mark of the owner that keeps a kind-22 effect alive is clear: type 1 the
// stun of a man or an NPC, type 2 a man's shield, type 3 a man's charge.
bool StatusMarkClear(const TObject* owner, std::uint8_t type) {
  if (const auto* npc = dynamic_cast<const Tcs_Npc*>(owner)) return type == 1 && npc->Slowed == 0;
  const auto* man = dynamic_cast<const Tcs_Man*>(owner);
  if (!man) return false;
  switch (type) {
    case 1: return man->Stunned == 0;
    case 2: return man->ShieldOn == 0;
    case 3: return man->SkillMarks.Charging == 0;
    default: return false;
  }
}

}  // namespace

void Tcs_Fresh::FollowOwner() {
  if (!Owner) return;
  const TFreshPoint p = MapObj_GetPosition(Owner, X, Y);
  X = p.X;
  Y = p.Y;
}

void Tcs_Fresh::Update() {
  const std::uint32_t now = GameClock::Now();
  const std::uint32_t elapsed = now - StartTime;
  switch (Kind) {
    case 0:
      if (EffectType != 10) {
        if (!Owner) {
          End();
          EndOfKind0(true);
          return;
        }
        FollowOwner();
        if (EffectType == 6) {
          X += OffsetX;
          Y += OffsetY - 130;
        } else if (EffectType == 8) {
          Y -= 80;
        }
      }
      if (static_cast<int>(Frame) == static_cast<int>(FrameCount) - 1) {
        End();
        EndOfKind0(false);
      }
      return;
    case 1:
      if (EffectType == 1) {
        const std::int64_t dx = EndX - X, dy = EndY - Y;
        const double rest = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        if (rest <= Speed) {
          X = EndX;
          Y = EndY;
        } else {
          X += static_cast<std::int32_t>(static_cast<double>(dx) * Speed / rest);
          Y += static_cast<std::int32_t>(static_cast<double>(dy) * Speed / rest);
        }
        if (X == EndX && Y == EndY) {
          End();
          LandProjectile();
        }
      } else if (EffectType == 2) {
        if (PathLeft > 0) {
          const auto next = static_cast<std::size_t>(static_cast<std::int32_t>(Path.size()) - PathLeft);
          X = Path.at(next).X;
          Y = Path.at(next).Y;
          --PathLeft;
        } else {
          X = EndX;
          Y = EndY;
        }
        if (X == EndX && Y == EndY) {
          End();
          LandPathProjectile();
        }
      }
      return;
    case 2:
      FollowOwner();
      if (elapsed > Duration) {
        End();
        EndOfTimedCast();
      }
      return;
    case 3:
      if (!Owner) End();
      else FollowOwner();
      return;
    case 20:
    case 21:
    case 22: {
      if (!Owner) {
        End();
        return;
      }
      FollowOwner();
      bool over = false;
      if (Kind == 20) over = elapsed > 10000;
      else if (Kind == 21) over = elapsed > EffectType * 1000u;
      else over = StatusMarkClear(Owner, EffectType);
      if (!over) return;
      End();
      if (Kind == 20 && IsOwnMan(Owner)) {
        if (g_Role) g_Role->SkillMarks.MagicStates[kTimedEffectState] = 0;
        if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(kTimedEffectIcon);
      }
      return;
    }
    default:
      return;
  }
}

void Tcs_Fresh::EndOfKind0(bool ownerGone) {
  // The own general's move (type 19) is over: it may use the next one.
  if (EffectType == 19) {
    Tcs_Suite* general = OwnGeneral();
    if (general && (ownerGone || Owner == general)) general->MoveSent = 0;
    return;
  }
  if (EffectType == 3 && (ownerGone || IsOwnMan(Owner))) ClearSpellLock();
  if (EffectType != 4) return;
  if (ownerGone || Owner == g_Role || IsOwnMan(Owner)) ClearSkillLock();
  if (auto* man = dynamic_cast<Tcs_Man*>(Owner); man && !ownerGone) man->DrawEffectA = 0;
}

void Tcs_Fresh::LandProjectile() {
  if (EffectType != 1 || !IsOwnMan(Owner) || !g_Role) return;
  g_Role->ActionLock[1] = 0;
  // A new attack may take this effect's slot: nothing of it is read after the attack.
  TObject* target = Target;
  const std::int32_t x = X, y = Y;
  bool hit = true;
  if (const auto* man = dynamic_cast<const Tcs_Man*>(target)) {
    if (g_MsgSender) g_MsgSender->SendMissileAtPlayer(man->CharId, x, y);
  } else if (auto* npc = dynamic_cast<Tcs_Npc*>(target)) {
    if (g_MsgSender) g_MsgSender->SendMissileAtNpc(npc->Key, x, y);
    // The own general with nothing to fight joins in on the NPC.
    if (Tcs_Suite* general = OwnGeneral(); general && !general->Target) general->Target = npc;
    if (g_Role->Riding == 3 && g_Role->SteedCommand.SteedFollowsTarget != 0) g_Role->SteedTarget.Target = npc;
  } else if (const auto* follower = dynamic_cast<const Tcs_Suite*>(target)) {
    if (g_MsgSender) g_MsgSender->SendMissileAtFollower(follower->Code, x, y);
  } else {
    hit = false;
  }
  // With the left button held on the same target the next shot follows.
  if (hit && g_MenuHandler && (g_MenuHandler->Buttons & Twb_MenuHandler::kLeftDown) &&
      g_MenuHandler->UnderMouse == target)
    g_Role->RangedAttack(target);
}

void Tcs_Fresh::LandPathProjectile() {
  if (!dynamic_cast<const Tcs_Man*>(Owner)) return;
  if (IsOwnMan(Owner) && g_MsgSender) g_MsgSender->SendItemPoint(EndX, EndY);
  if (!g_FreshManager) return;
  // The landing burst of the two thrown items, on what the projectile hit.
  struct Burst {
    std::int32_t projectile, burst;
    const char* sound;
  };
  static constexpr Burst kBursts[] = {{70425, 70530, "30182-1"}, {70426, 70534, "b027"}};
  // The new effect may take this effect's slot: nothing of it is read after the start.
  const std::int32_t id = EffectId, x = EndX, y = EndY;
  TObject* target = Target;
  for (const Burst& b : kBursts) {
    if (id != b.projectile) continue;
    if (g_GameSets) g_GameSets->PlaySound(b.sound);
    g_FreshManager->StartEffect(b.burst, target, nullptr, 0, 3, x, y, 150, 0, 0, 1);
    return;
  }
}

void Tcs_Fresh::EndOfTimedCast() {
  switch (EffectType) {
    case 6:
      if (Owner == g_Role) ClearSpellLock();
      break;
    case 8:
      // The own general's cast reaches its impact: the spell goes to its target, and the general
      // may cast or move again.
      if (Tcs_Suite* general = OwnGeneral(); general && Owner == general) {
        if (general->Target) general->SendSpellOnTarget();
        general->MoveSent = general->SpellSent = 0;
        break;
      }
      // The own cast reaches its impact: the spell goes to its target, then the lock ends.
      if (!IsOwnMan(Owner)) break;
      if (g_Role) g_Role->SendCastOnTarget();
      ClearSpellLock();
      break;
    case 9:
      // The NPC keeps no busy mark while its effect plays, so turning it to its target is all.
      if (const auto* npc = dynamic_cast<const Tcs_Npc*>(Owner); npc && npc->ChaseTarget) {
        const TFreshPoint p = MapObj_GetPosition(npc->ChaseTarget, 0, 0);
        Act_NpcToPoint(static_cast<std::int32_t>(npc->Key), p.X, p.Y, 0, true, 1);
      }
      break;
    default:
      break;
  }
}

void Tcs_Fresh::Draw(std::int32_t viewX, std::int32_t viewY) {
  const bool drawn = FrameDrawn(Frame);
  const std::uint32_t now = GameClock::Now();
  if (now - LastFrameTime > FrameInterval) {
    ++Frame;
    LastFrameTime = now;
  }
  if (g_Role && (std::abs(X - g_Role->PosX) >= kCullX || std::abs(Y - g_Role->PosY) >= kCullY)) {
    End();
    return;
  }
  const std::int32_t sx = X - viewX, sy = Y - viewY;
  if (drawn && g_Mainrole && WorkPic)
    g_Mainrole->DrawNpcToPic(sx, sy, Owner, EffectId, Phase, Direction, Frame, FrameCount, *WorkPic, kPlacement,
                             LightMapPic, DrawVariant, 0, 0, 0, DrawMode);
  // Light kind 2, variant 0: the lights have variants 0 and 1 only, so the pair named the other way
  // round (kind 0, variant 2) would light nothing.
  if (g_AreaLightHandle) g_AreaLightHandle->DrawLight(sx, sy - 30, 2, 0);
  if (CallbackArmed && Frame == CallbackFrame) {
    auto callback = std::move(FrameCallback);
    FrameCallback = nullptr;
    CallbackArmed = 0;
    if (callback) callback(CallbackArg);
  }
}

}  // namespace qel
