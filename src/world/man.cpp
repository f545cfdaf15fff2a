/*
 * Runs one player character on the map, the own one or another's: its state, its look, the figure
 * that moves for it and the companions it owns. Position flows from the figure to the man: Update
 * copies it out first, and for the own character on into g_Role, before anything that depends on
 * it runs. Look changes flow the other way, as digits written into the figure's LookColour, with
 * SavedPoseVariant holding the look to return to after death or an offence. The own character uses
 * g_OwnMover and others a slot of g_ArrayRole, so most operations split on IsOwn.
 */
#include "world/man.h"
#include "world/pet_hooks.h"

#include "common/checked.h"
#include "common/game_clock.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "shell/scene_ctrl.h"
#include "net/msg_sender.h"
#include "pets/pet_codes.h"
#include "pets/special_ride.h"
#include "world/map_rules.h"
#include "world/corpse.h"
#include "world/fresh_manager.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/own_work.h"
#include "world/role.h"
#include "world/sender_rules.h"
#include "world/staff_numbers.h"
#include "world/suite.h"
#include "world/team_hooks.h"
#include "ui/cursor.h"
#include "ui/short_msg_form.h"

namespace qel {

Tcs_Man::Tcs_Man() { Reset(); }

// The companions go first and their pointers are cleared, so nothing reached from the calls below
// finds a freed pet, general, follower or steed through this man. The managers are then told to
// drop their references; each is tested because it may not exist.
Tcs_Man::~Tcs_Man() {
  delete Pet;
  delete General;
  delete Follower;
  delete WarSteed;
  Pet = General = Follower = nullptr;
  WarSteed = nullptr;
  // The window manager forgets the object through the object-freed hook of TObject.
  if (g_Role) g_Role->ForgetObject(this);
  if (g_NpcManager) g_NpcManager->ForgetObject(this);
  if (g_ManManager) g_ManManager->ForgetObject(this);
  if (g_FreshManager) g_FreshManager->ForgetObject(this);
  if (g_CorpseManager) g_CorpseManager->ForgetObject(this);
}

// Sets only the fields whose start differs from their declared defaults or depends on the clock.
// Companions and position are not touched, so this does not free anything when called on a living
// man.
void Tcs_Man::Reset() {
  const std::uint32_t now = GameClock::Now();
  NumberMs = 1000;
  HitDX = -30;
  HitDY = -110;
  SplashDX = -30;
  SplashDY = -100;
  HitTime = SplashTime = MissTime = SparkFrameTime = now;
  MissDY = -130;
  MissMs = 500;
  SparkFrameMs = 130;
  TitleColour = 1344;
  EmotionOn = 0;
  EmotionFrameMs = 300;
  WorkFrameMs = 200;
  WorkCycleMs = 5000;
  FaceParts.fill(1);
  IsNew = 1;
  NameClass = 4;
  SkillEffect = BuffEffect = AuraEffect = -1;
}

// Compares character numbers, not pointers. A true answer also proves g_Role is not null, which is
// why the own branches use it without a test.
bool Tcs_Man::IsOwn() const { return g_Role != nullptr && g_Role->CharNo == CharId; }

void Tcs_Man::SetState(std::uint8_t state) {
  constexpr std::uint8_t kDead = Tcs_Role::kStateDead;
  constexpr std::uint8_t kOffenderVariant = 4;
  // A repeated death is dropped, so the notice and sound do not come twice and SavedPoseVariant is
  // not overwritten with the look of a dead figure.
  if (state == kDead && State == kDead) return;
  State = state;
  if (IsOwn()) {
    Tcs_Role& role = *g_Role;
    CRole* mover = g_OwnMover;
    if (state == kDead) {
      // The dead figure is put at the role's ConfirmedPos, wherever its own walk had brought it,
      // keeping its facing.
      if (mover) mover->SetPos({role.ConfirmedPos.X, role.ConfirmedPos.Y}, mover->Direction, 0);
      // Death ends following another man (-1 means none). The figure returns to the role's own
      // speed and the general's is matched to it, since the two walk together.
      if (role.FollowedMan != -1) {
        role.FollowedMan = -1;
        if (mover) {
          mover->SetSpeed(role.Speed);
          if (CRole* general = General ? General->Mover() : nullptr) general->SetSpeed(mover->Speed);
        }
      }
      // State is already dead here, so a call back into this method would end at its first test.
      if (role.State != kDead) role.SetState(kDead);
      role.ShowDeathNotice();
      // An offender's ordinary look was saved when the offence began; saving now would replace it
      // with the offender look.
      if (mover && !role.Offender) SavedPoseVariant = mover->LookColour;
    } else if (mover && mover->Posture == CRole::kPostureDead) {
      mover->LookColour = role.Offender ? kOffenderVariant : SavedPoseVariant;
    }
    // Must come after the look is chosen: the branch above recognises a revival by the figure
    // still being in the dead posture, which this call changes.
    if (mover) mover->SetPose(State);
  } else if (CRole* mover = Mover()) {
    // The same save and restore as for the own character, but judged by this man's own Offender
    // flag instead of the role's.
    if (state != kDead && mover->Posture == CRole::kPostureDead)
      mover->LookColour = Offender ? kOffenderVariant : SavedPoseVariant;
    else if (state == kDead && !Offender)
      SavedPoseVariant = mover->LookColour;
    mover->SetPose(State);
  }
  if (State == kDead && g_Role) g_Role->PlayDeathSoundAt(LookUnits, X, Y);
}

namespace {
// The pose variant with a new units digit; the tens digit (see-through) is kept.
std::uint8_t WithPoseDigit(std::uint8_t variant, int digit) { return static_cast<std::uint8_t>(variant / 10 * 10 + digit); }
}  // namespace

// The tens digit of LookColour means see-through and the units digit is the pose variant: hiding
// turns 5 into 15, showing turns 15 back into 5. Only the value 1 hides.
void Tcs_Man::SetHidden(std::uint8_t on) {
  IsHidden = on;
  if (CRole* mover = Mover()) mover->LookColour = static_cast<std::uint8_t>(mover->LookColour % 10 + (on == 1 ? 10 : 0));
  if (!IsOwn() || !g_ArrayPet) return;
  constexpr std::uint8_t kInvisible = 8;
  const auto petKey = checked_cast<std::int32_t>(g_Role->CharNo);
  // The own pet is made see-through only while stealth is running through special work 8, and
  // restored only once no special work is left; in other cases its draw state stays as it was.
  if (IsHidden == 1 && g_Role->StealthTime != 0 && g_OwnWork.Special.Kind == kInvisible)
    g_ArrayPet->SetDrawState(petKey, 2, 1);
  else if (IsHidden == 0 && g_OwnWork.Special.Kind == 0)
    g_ArrayPet->SetDrawState(petKey, 2, 0);
}

void Tcs_Man::SetSteedInvisible(bool on) {
  if (WarSteed) WarSteed->SetInvisible(on);
}

// Pose 0 or 1 picks a body picture, with separate codes for the own character and for others;
// higher values are ignored.
void Tcs_Man::SetWorkPose(std::uint8_t pose) {
  if (pose > 1) return;
  const bool own = IsOwn();
  BodyPic = pose == 0 ? (own ? 61001 : 61002) : (own ? 61004 : 61005);
  if (CRole* mover = Mover()) mover->SpriteCode = BodyPic;
  SyncMoverLook();
}

// Maps the value to a look digit: 0 to 9 gives 0, 10 to 99 gives 1, 100 and up gives 5. The own
// character keeps the value but its figure is not changed.
void Tcs_Man::SetPoseClass(std::uint8_t value) {
  PoseClass = value;
  const int digit = value < 10 ? 0 : value < 100 ? 1 : 5;
  if (IsOwn()) return;
  if (CRole* mover = Mover()) mover->LookColour = WithPoseDigit(mover->LookColour, digit);
}

void Tcs_Man::SetOffender(bool on) {
  constexpr int kOffenderDigit = 4;
  // The figure may already stand in the array while this man has no slot noted, so it is looked up
  // by character number first.
  if (MoverSlot == kNoMover && !IsOwn() && g_ArrayRole) MoverSlot = g_ArrayRole->FindByKey(checked_cast<std::int32_t>(CharId));
  CRole* mover = Mover();
  if (IsOwn()) {
    Tcs_Role& role = *g_Role;
    if (mover && on) {
      // Saved only on the change to offender. With look 11, the first call saves 11 and shows 14;
      // a second call must not save 14, or ending the offence would restore the offender look.
      if (!role.Offender) SavedPoseVariant = mover->LookColour;
      mover->LookColour = WithPoseDigit(mover->LookColour, kOffenderDigit);
    } else if (mover) {
      mover->LookColour = SavedPoseVariant;
      mover->SetPose(role.State);
    }
    // The own character's flag lives in the role, not in this object's Offender field.
    role.Offender = on ? 1 : 0;
    return;
  }
  if (!mover) return;
  if (on) {
    if (Offender != 1) SavedPoseVariant = mover->LookColour;
    mover->LookColour = WithPoseDigit(mover->LookColour, kOffenderDigit);
  } else {
    mover->LookColour = SavedPoseVariant;
    mover->SetPose(State);
  }
  Offender = on ? 1 : 0;
}

void Tcs_Man::SetMoralValue(std::int16_t value) {
  // Moves the value one step towards zero so that full thousands close a band: 1000 gives 0 and
  // 1001 gives 1, 8000 gives 7 and 8001 gives 8, and the negative side mirrors this. Beyond 31000
  // either way no row matches, so class and colour stay and the digit is 0.
  const int m = value > 0 ? value - 1 : value + 1;
  const int k = m / 1000;
  struct MoralClass {
    int from, to;
    std::uint8_t nameClass;
    std::int32_t colour;
    int digit;
  };
  static constexpr std::array<MoralClass, 7> kClasses{{{-30, -16, 1, 37169, 5},
                                                       {-15, -8, 2, 59620, 1},
                                                       {-7, -1, 3, 62675, 1},
                                                       {0, 0, 4, 0, 0},
                                                       {1, 7, 5, 28286, 0},
                                                       {8, 15, 6, 1405, 0},
                                                       {16, 30, 7, 31, 0}}};
  int digit = 0;
  for (const MoralClass& c : kClasses)
    if (k >= c.from && k <= c.to) {
      NameClass = c.nameClass;
      NameColour = c.colour;
      digit = c.digit;
    }
  if (IsOwn()) {
    g_Role->NameColour = NameColour;
    return;
  }
  if (Offender) {
    // An offender keeps showing digit 4; the new digit goes into the saved look and appears when
    // the offence ends.
    SavedPoseVariant = WithPoseDigit(SavedPoseVariant, digit);
  } else if (CRole* mover = Mover()) {
    mover->LookColour = WithPoseDigit(mover->LookColour, digit);
  }
}

std::uint8_t Tcs_Man::GetDirection() const {
  const CRole* m = Mover();
  return m ? m->Direction : 0;
}

void Tcs_Man::SetMoverAction(std::uint8_t action) {
  MoverAction = action;
  if (CRole* m = Mover()) m->SetAction(action);
}

namespace {

constexpr std::uint8_t kSceneWorkshop = 12;
constexpr std::uint16_t kFollowerSpeed = 10;

// A coordinate handed to a mover must be a 16-bit value.
std::uint16_t MoverCoord(std::int32_t v) { return checked_cast<std::uint16_t>(v); }

}  // namespace

// Looks the figure up afresh on each call. The answer can be null, for the own character too, so
// callers test it.
CRole* Tcs_Man::Mover() const {
  if (MoverSlot == kOwnMover) return g_OwnMover;
  if (MoverSlot < 0 || !g_ArrayRole) return nullptr;
  return g_ArrayRole->At(MoverSlot);
}

void Tcs_Man::CreateMover() {
  // The results are dropped: these two calls only check that the position fits 16 bits before a
  // figure is made from it.
  MoverCoord(X);
  MoverCoord(Y);
  if (IsOwn()) {
    g_Role->InitMoverAt(X, Y);
    MoverSlot = kOwnMover;
    return;
  }
  std::uint8_t kind = 1;
  BodyPic = 0;
  if (IsStaffLookId(CharId)) {
    BodyPic = kStaffLook;
    kind = 5;
  } else if (IsStaffSubId(CharId)) {
    BodyPic = kStaffLook;
    kind = 4;
  }
  // Later choices win: an NPC look replaces the staff look unless the man rides, and the workshop
  // scene replaces both. The kind chosen above is kept in each case.
  if (NpcLook != 0 && RideKind == 0) BodyPic = NpcLook;
  if (g_SceneCtrl && g_SceneCtrl->SceneType == kSceneWorkshop) BodyPic = 61002;
  if (!g_ArrayRole) {
    MoverSlot = kNoMover;
    return;
  }
  MoverSlot = g_ArrayRole->AddOrUpdate(this, checked_cast<std::int32_t>(CharId), kind, {X, Y}, Speed, BodyPic);
  if (CRole* m = Mover(); m && NpcLook != 0 && RideKind == 0) m->SpriteCode = BodyPic;
}

void Tcs_Man::PlaceMover(std::int32_t x, std::int32_t y) {
  const std::uint16_t mx = MoverCoord(x), my = MoverCoord(y);
  if (IsOwn()) {
    if (g_OwnMover) g_OwnMover->PlaceAtKeepFacing(mx, my);
  } else if (g_ArrayRole) {
    g_ArrayRole->PlaceAtKeepFacing(checked_cast<std::int32_t>(CharId), mx, my);
  }
}

// Unlike PlaceMover, this does not keep the facing of the own figure: its direction is set to 0.
void Tcs_Man::PutMover(std::int32_t x, std::int32_t y) {
  const std::uint16_t mx = MoverCoord(x), my = MoverCoord(y);
  if (IsOwn()) {
    if (g_OwnMover) g_OwnMover->SetPos({mx, my}, 0, 0);
  } else if (g_ArrayRole) {
    g_ArrayRole->PlaceAt(checked_cast<std::int32_t>(CharId), mx, my);
  }
}

// Only other men slide to (x, y). The own figure is set on this man's current X and Y, and the
// arguments are not used.
void Tcs_Man::StepMover(std::int32_t x, std::int32_t y) {
  if (IsOwn()) {
    if (g_OwnMover) g_OwnMover->PlaceAtKeepFacing(MoverCoord(X), MoverCoord(Y));
  } else if (g_ArrayRole) {
    g_ArrayRole->SlideTo(checked_cast<std::int32_t>(CharId), {MoverCoord(x), MoverCoord(y)});
  }
}

void Tcs_Man::ClearMoverQueue() {
  if (!IsOwn() && g_ArrayRole) g_ArrayRole->ClearStepQueue(checked_cast<std::int32_t>(CharId));
}

void Tcs_Man::Update() {
  const std::uint32_t now = GameClock::Now();
  // 1. Read back from the mover.
  std::uint8_t frame = 0;
  // Without a figure the last known position stays and frame remains 0.
  if (const CRole* m = Mover()) {
    frame = m->Frame;
    const TPathPoint p = m->GetPos();
    X = p.x;
    Y = p.y;
    CellX = static_cast<std::int16_t>(m->CellX);
    CellY = static_cast<std::int16_t>(m->CellY);
    Direction = m->Direction;
    if (IsOwn()) {
      g_Role->PosX = X;
      g_Role->PosY = Y;
      g_Role->Direction = Direction;
      g_Role->MoverAction = m->Action;
    }
  }
  // An invisible own character stays see-through whatever redrew his figure.
  if (IsOwn() && OwnWork_Invisible(now)) SetHidden(1);
  // 2. Trail sample.
  if (now - TrailSampleTime > 40) {
    TrailSampleTime = now;
    // A ring of eight points, index 7 being followed by 0, so the oldest sample is overwritten.
    TrailIndex = (TrailIndex + 1) % 8;
    TrailPoints[static_cast<std::size_t>(TrailIndex)] = {X, Y};
  }
  // 3. and 4. Skill marks, shield and guard end.
  Man_SkillMarksTick(*this, now);
  // An end time of 0 means not running. The signed difference keeps the test right when the
  // millisecond clock wraps: with an end of 5 and now at 0xFFFFFFF0 it gives -21, so the shield
  // still holds.
  if (ShieldEnd != 0 && static_cast<std::int32_t>(now - ShieldEnd) > 0) {
    ShieldEnd = 0;
    ShieldOn = 0;
  }
  if (GuardEnd != 0 && static_cast<std::int32_t>(now - GuardEnd) > 0) {
    GuardEnd = 0;
    GuardOn = 0;
  }
  // 5. Bubble.
  if (!BubbleText.empty() && now - BubbleTime >= 5000) BubbleText.clear();
  // 6.
  if (DrawEffectDEnd != 0 && static_cast<std::int32_t>(now - DrawEffectDEnd) > 0) {
    DrawEffectD = 0;
    DrawEffectDEnd = 0;
  }
  // Runs after the read-back, so the companions work from this pass's position.
  UpdateFollowers(now);
  PlayActionCues();
  // 10. The strike waiting for its frame.
  if (CbMode != 0) RunArrivalCallback(frame);
}

// Clears every reference to an object that is going away, so that no later pass follows a dangling
// pointer. The object is matched by address only.
void Tcs_Man::ForgetObject(const TObject* object) {
  const bool own = IsOwn();
  // The own general stops what it was doing to the object; another man's only loses its target.
  if (General && General->Target == object) {
    if (own) General->StopAction();
    else General->Target = nullptr;
  }
  if (CbMode != 0 && CbTarget == object) {
    // A flight whose target went away never leaves: the throw it carried is over.
    if (CbMode == 2 && IsOwn()) EndOwnThrow();
    // Mode 0 stops Update from running the callback against the lost target.
    CbMode = 0;
  }
  if (CbTarget == object) CbTarget = nullptr;
  if (AttackTarget == object) AttackTarget = nullptr;
  for (Tcs_Suite* s : {Pet, Follower})
    if (s && s->Target == object) s->Target = nullptr;
  // The steed's target: the hit it holds back for its strike frame, and the own steed's command
  // target, which the own character keeps.
  if (WarSteed && WarSteed->PendingHitNpc == object) WarSteed->PendingHitNpc = nullptr;
  if (own) g_Role->ForgetObject(object);
}

void Tcs_Man::CreatePet(std::int32_t code, std::int32_t figure, std::int32_t lookVariant, std::uint8_t armoured,
                        const std::string& name, std::uint16_t speed) {
  // Frees the previous pet first, so a man has at most one and repeated calls simply rebuild it.
  FreePet();
  Pet = new Tcs_Suite(code, Tcs_Suite::kPet, figure, speed, {X, Y}, Direction, name, this, lookVariant, armoured);
}

void Tcs_Man::CreateWarSteed(std::int32_t figure, std::uint16_t steedCode, std::uint8_t look, std::uint8_t gear,
                             std::uint16_t speed) {
  FreeWarSteed();
  auto* steed = new Tmo_SpecialRide;
  WarSteed = steed;
  // The pointer and the follow setting are both in place before Create runs, so code reached from
  // there sees them.
  if (IsOwn() && g_Role) steed->FarFollow = g_Role->SteedFarFollow;
  steed->Create(this, X, Y, Direction, figure, steedCode, speed, gear, look);
  // Only the own steed's starting point is reported to the server, and only if the sending rule
  // allows it.
  if (IsOwn() && g_MsgSender && sender::SteedMayMove(2)) g_MsgSender->SendWarMountMove(X, Y);
}

void Tcs_Man::CreateGeneral(std::int32_t code, bool challenger, std::int32_t figure, const std::string& name) {
  FreeGeneral();
  General = new Tcs_Suite(code, Tcs_Suite::kGeneral, figure, kFollowerSpeed, {X, Y}, Direction, name, this, 0, 0);
  General->IsChallenger = challenger ? 1 : 0;
}

void Tcs_Man::FreeGeneral() {
  delete General;
  General = nullptr;
}

void Tcs_Man::FreePet() {
  delete Pet;
  Pet = nullptr;
}

void Tcs_Man::DrawSteedEffects(std::int32_t viewX, std::int32_t viewY) {
  if (WarSteed) WarSteed->DrawEffects(viewX, viewY);
}

void Tcs_Man::DrawSteedOverlays(std::int32_t viewX, std::int32_t viewY) {
  if (WarSteed) WarSteed->DrawNumbers(viewX, viewY);
}

// On false, x and y are left as the caller set them.
bool Tcs_Man::SteedPoint(std::int32_t& x, std::int32_t& y) const {
  if (!WarSteed) return false;
  x = WarSteed->X;
  y = WarSteed->Y;
  return true;
}

void Tcs_Man::DrawSteedHpBars(std::int32_t viewX, std::int32_t viewY) {
  if (WarSteed) WarSteed->DrawHpBars(viewX, viewY, false);
}

void Tcs_Man::FreeWarSteed() {
  delete WarSteed;
  WarSteed = nullptr;
}

// RideKind 0 shows the pet where the map allows pets, 1 removes it, and other kinds leave it
// alone.
void Tcs_Man::ShowPet() {
  if (HorseCode == 0) return;
  if (RideKind == 0) {
    const std::int32_t figure = Code_Prefix19(HorseCode);
    const std::int32_t v = Word_ToInt(HorseCode);
    const std::string name = IsOwn() ? PetHooks_OwnPet().nickname : std::string();
    // The last decimal digit is the look variant and the rest the figure: 1234 gives figure 123,
    // variant 4. The local named figure is passed as the pet's code.
    if (g_Role && Map_AllowsPets(g_Role->MapNo)) CreatePet(figure, v / 10, v % 10, PetFlag, name, 10);
  } else if (RideKind == 1) {
    FreePet();
  }
}

void Tcs_Man::ShowWarSteed() {
  const int s = SteedCode;
  if (s == 0) return;
  if (RideKind == 0) {
    // The tens digit is dropped before the conversion: 1234 becomes 12 * 10 + 4 = 124.
    if (Map_AllowsSpecialRide()) CreateWarSteed(Code_Add57991(s / 100 * 10 + s % 10), SteedCode, SteedLook, SteedGear, 10);
  } else if (RideKind == 3) {
    FreeWarSteed();
  }
}


namespace {
// 目前狀態無法攻擊玩家
constexpr const char* kManNoAttackNow = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA7\xF0\xC0\xBB\xAA\xB1\xAE" "a";
int ManCursorShape() { return g_Cursor ? g_Cursor->Shape : 0; }
}  // namespace

// Cursor shapes 2 and 99 make the click an attack; with other shapes, or no cursor, it opens a
// whisper to the man, except on oneself.
void Tcs_Man::OnClick(int, int, int) {
  const int cursor = ManCursorShape();
  if (cursor == 2 || cursor == 99) {
    if (!g_Role) return;
    if (g_Role->RideShareRole == 2) {
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kManNoAttackNow, 1000, true);
      return;
    }
    const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
    // The steed is sent instead only with shape 99, when the own character has a steed out and is
    // not riding it, and the clicked man has RideKind 3.
    if (own && own->WarSteed && own->RideKind != 3 && cursor == 99 && RideKind == 3) {
      own->WarSteed->CommandAttack(this);
      return;
    }
    g_Role->AttackClick();
    return;
  }
  if (IsOwn()) return;
  if (g_TeamHooks.WhisperTo) g_TeamHooks.WhisperTo(CharId, Name);
}

void Tcs_Man::LeaveCorpse() {
  if (!IsOwn() && g_CorpseManager) g_CorpseManager->AddCorpse(this);
}

void Tcs_Man::OnRideShareClick() {
  // Answers only when this man has share role 1 and names the own character as partner.
  if (RideShareRole != 1 || !g_Role || RideSharePartner != static_cast<std::int32_t>(g_Role->CharNo)) return;
  if (g_MsgSender) g_MsgSender->SendRideShare(3, 0, 0);
}

void Tcs_Man::OnDoubleClick() {
  const int cursor = ManCursorShape();
  // With an attack cursor the clicks belong to the attack, so a fast pair does not open the player
  // menu.
  if (cursor == 2 || cursor == 99) return;
  if (g_TeamHooks.OpenPlayerMenu) g_TeamHooks.OpenPlayerMenu(CharId);
}

}  // namespace qel
