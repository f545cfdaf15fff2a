/*
 * Runs a war steed on the map: it places the sprite, keeps the steed near its owner, and turns
 * clicks and picked targets into walks and server messages. The sprite leads the movement, and
 * Update copies its position and direction back into the object before it checks timeouts,
 * assistance and roaming. The own steed's command is shared through g_Role: SteedTarget.Target
 * holds the target, SteedCommand the states, time stamps and pending skill, while ActionFlags stay
 * in the steed. ContinueCommand advances that command whenever a target has been set, and
 * ShowSkillResult resets the attack state and calls it again. StopAndReturn ends a command by
 * clearing this state and sending the steed back to its owner. Create has to come first, because
 * the sprite is registered under the owner's CharId.
 */
#include "pets/special_ride.h"

#include <cmath>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "events/event_manager.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/geometry.h"
#include "gamebase/movement_rules.h"
#include "gamebase/npc_tables.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "pets/sr_forms.h"
#include "render/map_size.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "ui/cursor.h"
#include "render/render_hooks.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/corpse.h"
#include "world/fresh_manager.h"
#include "world/ground_item.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/map_rules.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/own_work.h"
#include "world/role.h"
#include "world/sender_rules.h"
#include "world/staff_numbers.h"
#include "world/world_texts.h"

namespace qel {

namespace {

// 此處不可騎乘 / 距離自已太遠無法攻擊 / 距離太遠無法使用術法 / 乖乖不可以咬主人喔 / 不可攻擊其他玩家 /
// 戰騎 停止 協擊
constexpr const char* kNoRideHere = "\xA6\xB9\xB3" "B\xA4\xA3\xA5i\xC3M\xAD\xBC";
constexpr const char* kTooFarFromSelf = "\xB6Z\xC2\xF7\xA6\xDB\xA4w\xA4\xD3\xBB\xB7\xB5L\xAAk\xA7\xF0\xC0\xBB";
constexpr const char* kTooFarForSkill = "\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7\xB5L\xAAk\xA8\xCF\xA5\xCE\xB3N\xAAk";
// The literal is split before the D because a hex escape takes in all hex digits that follow it;
// unsplit, \xA5D would be read as one value too large for a char. The same holds for the B in the
// first text and the final a in the next one.
constexpr const char* kDontBiteOwner = "\xA8\xC4\xA8\xC4\xA4\xA3\xA5i\xA5H\xABr\xA5" "D\xA4H\xB3\xE1";
constexpr const char* kNoOtherPlayer = "\xA4\xA3\xA5i\xA7\xF0\xC0\xBB\xA8\xE4\xA5L\xAA\xB1\xAE" "a";
constexpr const char* kAssistStopped = "\xBE\xD4\xC3M" "\xB0\xB1\xA4\xEE" "\xA8\xF3\xC0\xBB";

constexpr int kSteedCursor = 99, kSkillCursor = 97, kAttackCursor = 2;
// These kinds are for Role_SetActionTarget. The skill message numbers them the other way round, 1
// for an NPC and 2 for a character, so the two must not be swapped.
constexpr int kTargetMan = 1, kTargetNpc = 2;
// Update gives up a command whose CommandStamp is this old. A CommandStamp of 0 means that no
// timeout is running.
constexpr std::uint32_t kCommandTimeoutMs = 7000;
// A right click on the own steed waits while the pet or war-steed trade window (this window slot) is open.
constexpr int kRideBlockingSlot = 3;
// FollowOwner reports the steed's moves only this long after CommandStamp2, which ContinueCommand
// sets when it attacks a character or another steed.
constexpr std::uint32_t kReportMovesMs = 120000;
constexpr int kNoRideNoticeMs = 5000;
constexpr std::uint8_t kOwnerDead = 16;

// The unsigned difference stays right when the clock wraps: with stamp 0xFFFFFFFB and now 5 it
// gives 10, not a huge or negative time.
bool Passed(std::uint32_t now, std::uint32_t stamp, std::uint32_t ms) { return now - stamp >= ms; }

// The approach point beside a target on the side of the one who approaches, by the direction from
// that one to the target.
GeoPoint Beside(GeoPoint from, std::int32_t tx, std::int32_t ty) {
  // Straight offsets are 70 long and diagonal ones about 71 (50 and 50), so the gap to the target
  // is nearly equal from each side. It has to stay below kCloseRange (110) and kAttackRange (120),
  // or a steed that reached the point could not strike.
  static constexpr std::int32_t kBeside[8][2] = {{0, 70},  {-50, 50},  {-70, 0}, {-50, -50},
                                                 {0, -70}, {50, -50}, {70, 0},  {50, 50}};
  // The mask keeps the index within the eight rows whatever the direction call returns.
  const int d = Geo_Direction8(from, {tx, ty}) & 7;
  return {tx + kBeside[d][0], ty + kBeside[d][1]};
}

Tcs_Npc* NpcByKey(std::uint32_t key) { return g_NpcManager ? g_NpcManager->NpcByKey(key) : nullptr; }

}  // namespace

void Tmo_SpecialRide::Create(Tcs_Man* owner, std::int32_t x, std::int32_t y, std::uint8_t direction,
                             std::int32_t figure, std::uint16_t code, std::uint16_t spriteArg, std::uint8_t form,
                             std::uint8_t spriteFlag) {
  // The owner, form, flag and code are stored before PlaceSprite, which reads them to register the
  // sprite.
  Owner = owner;
  // The hundreds of the code are the kind and the rest the variant: 203 gives kind 2, variant 3.
  Kind = static_cast<std::uint8_t>(code / 100);
  Figure = figure;
  Code = code;
  SpriteArg = spriteArg;
  Form = form;
  SpriteFlag = spriteFlag;
  X = x;
  Y = y;
  Direction = direction;
  // A nonzero stamp is what allows roaming at all, so the idle time is counted from creation.
  IdleStamp = GameClock::Now();
  PlaceSprite(x, y, direction);
}

Tmo_SpecialRide::~Tmo_SpecialRide() {
  // Removing the sprite reads Owner->CharId, so the owner must still exist when its steed is
  // destroyed. The calls after it make the holders of plain pointers to this object drop them.
  RemoveSprite();
  if (g_MenuHandler) g_MenuHandler->ForgetObject(this);
  if (g_Role) g_Role->ForgetObject(this);
  if (g_ManManager) g_ManManager->ForgetObject(this);
  if (g_FreshManager) g_FreshManager->ForgetObject(this);
  if (g_NpcManager) g_NpcManager->ForgetObject(this);
  if (g_CorpseManager) g_CorpseManager->ForgetObject(this);
}

bool Tmo_SpecialRide::IsOwn() const { return Owner && Owner->IsOwn(); }

// Looks the sprite up by its slot on each call instead of keeping a pointer. The result is null
// before placement and after removal, so callers test it.
Cspecial_ride* Tmo_SpecialRide::Sprite() const {
  return g_ArraySR && SpriteSlot >= 0 ? g_ArraySR->At(SpriteSlot) : nullptr;
}

// Tries up to eight points around (px, py), beginning with the one for the direction and turning
// one step after each refusal. With direction 0 at (100, 100) it tests (150, 150) first, then
// (100, 150). Directions above 8 count as 8, whose offset is zero, so the given point itself is
// tried first.
void Tmo_SpecialRide::PlaceSprite(std::int32_t px, std::int32_t py, std::uint8_t direction) {
  static constexpr std::int32_t kBehind[9][2] = {{50, 50}, {0, 50}, {-50, 50}, {-50, 0}, {-50, -50},
                                                 {0, -50}, {50, -50}, {50, 0},  {0, 0}};
  const std::int32_t width = Map_PixelWidth(), height = Map_PixelHeight();
  int d = direction <= 8 ? direction : 8;
  std::int32_t x = px, y = py;
  std::uint8_t cell = 1;
  for (int tries = 0; tries < 8; ++tries) {
    x = px + kBehind[d][0];
    y = py + kBehind[d][1];
    // Only values beyond the edge are pulled in. A point exactly on the edge (x == width) stays
    // there, fails the inside test below and makes the search turn on.
    if (x > width) x = width - 50;
    if (x < 0) x = 0;
    if (y > height) y = height - 50;
    if (y < 0) y = 0;
    const bool inside = x < width && y < height;
    // Outside the map, or without a walk grid, the cell counts as 0. The inside test therefore has
    // to stand beside the cell test, or a point off the map would be accepted.
    cell = inside && g_WalkGrid ? g_WalkGrid->Cell(x / WalkGrid::kCellPixels, y / WalkGrid::kCellPixels) : 0;
    if (cell != 1 && inside) break;
    if (cell == 1) d = (d + 1) % 8;
    if (!inside) d = (d + 1) % 8;
  }
  // Cell 1 here means that the last try was refused too. Cell 4 ends the search but is not stood
  // on either; in both cases the steed takes the given point.
  if (cell == 1 || cell == 4) x = px, y = py;
  X = x;
  Y = y;
  // The position is stored even when no sprite can be made, and SpriteSlot then keeps its former
  // value.
  if (!Owner || !g_ArraySR) return;
  const std::uint8_t facing = direction >= 8 ? 4 : direction;
  SpriteSlot = g_ArraySR->AddOrUpdate(this, static_cast<std::int32_t>(Owner->CharId), kSpriteKind, Form, SpriteFlag,
                                      facing, 0, {x, y}, SpriteArg, Code);
}

void Tmo_SpecialRide::RemoveSprite() {
  if (Owner && g_ArraySR && SpriteSlot >= 0) g_ArraySR->Remove(static_cast<std::int32_t>(Owner->CharId), kSpriteKind);
  // With the slot at -1 a second call, such as the one from the destructor, removes nothing more.
  SpriteSlot = -1;
}

void Tmo_SpecialRide::AmbleTo(std::int32_t x, std::int32_t y) {
  if (CRole* s = Sprite()) s->WalkTo({x, y}, false);
}

// The faster gait: it uses the sprite's RideTo at speed 15, where AmbleTo uses the sprite's own
// WalkTo and leaves the speed alone. ContinueCommand later lowers the speed to 10. With idleOnly
// an order is dropped while the sprite is in any action other than 0.
void Tmo_SpecialRide::WalkTo(std::int32_t x, std::int32_t y, bool idleOnly) {
  CRole* s = Sprite();
  if (!s || (idleOnly && s->Action != 0)) return;
  s->SetSpeed(15);
  s->RideTo({x, y}, idleOnly);
}

// Update calls this on each pass while skill 9 is active, so the same item can be chosen again and
// again; GatherTo filters the repeated walks. When PickUpWithSteed returns no point, the steed is
// not sent anywhere.
void Tmo_SpecialRide::ScanGroundItems() {
  if (!IsOwn() || !g_Role) return;
  Tcs_GroundItem* item = GroundItem_SteedGatherChoice(*g_Role);
  if (!item) return;
  if (const std::optional<GeoPoint> to = item->PickUpWithSteed(X, Y)) GatherTo(to->x, to->y);
}

void Tmo_SpecialRide::GatherTo(std::int32_t x, std::int32_t y) {
  const CRole* s = Sprite();
  if (!s) return;
  // The sprite must still be under way for the order to be skipped. Once it stands or its path is
  // used up, the same point may be ordered again.
  if (s->Action != 0 && s->PathCount != 0 && GatherX == x && GatherY == y) return;
  GatherX = x;
  GatherY = y;
  GoTo(x, y);
}

void Tmo_SpecialRide::PlaceAt(std::int32_t x, std::int32_t y) {
  X = x;
  Y = y;
  // Direction and action are handed back unchanged, so only the place changes.
  if (CRole* s = Sprite()) s->SetPos({x, y}, s->Direction, s->Action);
}

// Does nothing while an ActionFlags entry is set, so that following does not pull the steed off
// its target. With the owner at (500, 500), direction 0 and FarFollow 0, the goal is (600, 600);
// with FarFollow set it is (680, 680). A direction of 8 or more makes the owner's own point the
// goal.
void Tmo_SpecialRide::FollowOwner(std::int32_t x, std::int32_t y, std::uint8_t direction) {
  if (!IsIdleOwnState()) return;
  const std::int32_t c = FarFollow ? 180 : 100;
  static constexpr std::int32_t kSide[8][2] = {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  std::int32_t tx = x, ty = y;
  if (direction < 8) tx += kSide[direction][0] * c, ty += kSide[direction][1] * c;
  const std::int64_t dx = X - x, dy = Y - y;
  // The distance is measured to the owner, not to the goal, and exactly 80 still counts as near:
  // offsets 48 and 64 give 6400 and no walk. The squares are taken in 64 bits so that large map
  // distances cannot overflow.
  if (dx * dx + dy * dy <= 80 * 80) return;
  const std::int32_t oldX = X, oldY = Y;
  if (Owner && Owner->RideShareRole != 0) {
    WalkTo(tx, ty);
  } else {
    AmbleTo(tx, ty);
  }
  // The message carries the position from before the walk. SteedMayMove comes last in the
  // condition and is asked only when the other tests have passed.
  if (IsOwn() && g_Role && g_MsgSender && !Passed(GameClock::Now(), g_Role->SteedCommand.CommandStamp2, kReportMovesMs) &&
      g_Role->SteedCommand.CommandStamp2 != 0 && sender::SteedMayMove(1))
    g_MsgSender->SendWarMountMove(oldX, oldY);
}

// Looks only at the steed's own flags, so it works for another player's steed too. IsIdle adds the
// states in g_Role, which belong to the own steed alone.
bool Tmo_SpecialRide::IsIdleOwnState() const { return ActionFlags[0] == 0 && ActionFlags[1] == 0 && ActionFlags[2] == 0; }

bool Tmo_SpecialRide::IsIdle() const {
  if (!IsIdleOwnState()) return false;
  if (!IsOwn() || !g_Role) return true;
  const TSteedCommand& c = g_Role->SteedCommand;
  return c.NpcAttackState == 0 && c.SteedAttackState == 0 && c.ManAttackState == 0;
}

// The flag is kept for any steed, but only the own sprite is drawn see-through. Update only
// switches this on, so ending it takes a call with false.
void Tmo_SpecialRide::SetInvisible(bool on) {
  Invisible = on ? 1 : 0;
  if (IsOwn())
    if (CRole* s = Sprite()) s->SeeThrough = Invisible;
}

void Tmo_SpecialRide::Update() {
  CRole* s = Sprite();
  // Without a sprite nothing below runs, neither the timeouts nor the roaming.
  if (!s) return;
  const TPathPoint p = s->GetPos();
  X = p.x;
  Y = p.y;
  Direction = s->GetDir();
  const std::uint32_t now = GameClock::Now();
  const bool own = IsOwn() && g_Role;
  if (own && g_Role->Steed.skillActive[3]) SetInvisible(true);
  if (own && g_Role->Steed.SkillActive(9)) ScanGroundItems();
  // The own steed hides with its stealthed rider.
  if (own && g_OwnWork.Special.Kind == 8 && g_Role->StealthTime != 0) SetInvisible(true);
  if (own) {
    TSteedCommand& c = g_Role->SteedCommand;
    // With no target left, a state of 1 has nothing to move toward and falls back to 0. A state of
    // 2 is kept here and is cleared by ContinueCommand, StopAndReturn or a skill result.
    if (!g_Role->SteedTarget.Target) {
      for (std::uint8_t* state : {&c.NpcAttackState, &c.SteedAttackState, &c.ManAttackState})
        if (*state == 1) *state = 0;
    } else if (c.CommandFlag && c.CommandStamp != 0 && Passed(now, c.CommandStamp, kCommandTimeoutMs)) {
      StopAndReturn();
    }
    const bool attacking = ActionFlags[0] == 2 || ActionFlags[1] == 2 || ActionFlags[2] == 2;
    // Catches a steed that stands still although its flag says it is attacking. It cannot fire
    // right after the stop above, because StopAndReturn has already set CommandStamp to 0 and
    // cleared the flags.
    if (s->Action == 0 && attacking && c.CommandStamp != 0 && Passed(now, c.CommandStamp, kCommandTimeoutMs))
      StopAndReturn();
    if (c.SteedFollowsTarget) AssistAttack();
  }
  // Roaming of an idle steed: it stands, its idle time runs and no command holds it.
  const bool idle = s->Action == 0 && IdleStamp != 0 && IsIdle();
  if (own) {
    if (g_Role->State == kOwnerDead && idle && Passed(now, IdleStamp, 5000)) {
      // The stamp below is renewed whether or not the roll succeeds, so a steed beside its dead
      // owner gets a one in three chance about every five seconds.
      if (GameRandom::Below(3) == 0) Roam(true);
      IdleStamp = now;
    }
  } else if (Owner && (Owner->State == 0 || Owner->State == 10 || Owner->State == kOwnerDead)) {
    // Another steed's idle time starts again whenever it moves or fights.
    const std::uint32_t wait = Owner->State == kOwnerDead ? 8000 : 30000;
    if (!idle) {
      IdleStamp = now;
    } else if (Passed(now, IdleStamp, wait)) {
      Roam(false);
      IdleStamp = now;
    }
  }
  if (own && s->Action == 2 && s->Frame == 1) g_Role->PlaySteedSound(Kind, 2);
}

// Picks a random point and walks there. Steeds more than 1200 across or 900 down from the own
// character are skipped.
void Tmo_SpecialRide::Roam(bool nearOwner) {
  if (!g_Role || !Owner || !Sprite()) return;
  if (std::abs(X - g_Role->PosX) > 1200 || std::abs(Y - g_Role->PosY) > 900) return;
  const auto offset = [] {
    // Below(200) with a random sign gives -199 to 199.
    const auto r = static_cast<std::int32_t>(GameRandom::Below(200));
    return GameRandom::Below(2) == 0 ? r : -r;
  };
  std::int32_t x = 0, y = 0;
  if (nearOwner) {
    x = Owner->X + offset();
    y = Owner->Y + offset();
  } else if (GameRandom::Below(3) == 0) {
    // One time in three, another's steed goes 150 from its owner toward the own character on each
    // axis: owner at x 500 and character at x 800 give 650. Otherwise the goal lies between 99
    // before and 299 beyond the owner on each axis.
    x = Owner->X + (Owner->X < g_Role->PosX ? 150 : -150);
    y = Owner->Y + (Owner->Y < g_Role->PosY ? 150 : -150);
  } else {
    x = Owner->X + 100 + offset();
    y = Owner->Y + 100 + offset();
  }
  // A goal inside an event area cancels the walk. No other point is tried until the next idle time
  // has passed.
  if (g_EventManager && g_EventManager->FindAreaAt(g_Role->MapNo, x, y) != -1) return;
  if (!nearOwner) {
    WalkTo(x, y);
  } else if (g_Role->Steed.hp * 2 < g_Role->Steed.hpMax || GameRandom::Below(2) == 0) {
    AmbleTo(x, y);
  } else {
    WalkTo(x, y);
  }
}

// ---- Clicks ----

void Tmo_SpecialRide::OnRightPress(int, int, int) {
  if (!g_Role || g_Role->State == Tcs_Role::kStateDead || !IsOwn()) return;
  // Window slots are numbered from 1 and the array from 0, hence the minus one.
  if (Ui_OpenSlots[kRideBlockingSlot - 1]) return;
  const int map = g_Role->MapNo;
  bool flag = false;
  // An entry for attribute 14 decides alone, and its flag must be set for riding. Without an entry
  // the map number decides: 3701 gives city 37 and is refused in scene types 1 and 2, while 3700,
  // 3800 and 3900 are exempt and 4500 (city 45) is outside the range.
  if (Map_AttributeEntry(map, 14, flag)) {
    if (!flag) return;
  } else if (map != 3700 && map != 3800 && map != 3900) {
    const int city = map / 100;
    const int scene = Render_Scene().SceneType();
    if (city >= 1 && city <= 44 && (scene == 1 || scene == 2)) {
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kNoRideHere, kNoRideNoticeMs, true);
      return;
    }
  }
  g_Role->WalkToRideSteed();
}

void Tmo_SpecialRide::OnLeftPress(int, int, int) {
  if (!g_Role || g_Role->Steed.level == 0 || g_Role->RideShareRole == 2) return;
  // Following and the old target are dropped before the cursor is looked at, so even a click that
  // starts no attack ends them.
  g_Role->EndFollowing();
  if ((g_ManOwn && g_ManOwn->ActivityMode != 0) || !g_Role->CanAct()) return;
  g_Role->ClearTarget();
  if (!g_Role->CanMove()) return;
  const int shape = g_Cursor ? g_Cursor->Shape : 0;
  if (shape != kSteedCursor && shape != kAttackCursor) return;
  Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // The clicked steed is the target here and the own steed the one that attacks. With the attack
  // cursor, or without an own steed on the map, the character attacks instead.
  if (own && own->WarSteed && shape == kSteedCursor) {
    own->WarSteed->CommandAttack(this);
  } else {
    g_Role->AttackClick();
  }
}

void Tmo_SpecialRide::OnDblClick() {
  // The cursor must have its normal shape 0, so a double click while picking a target does not
  // open the page.
  if (!IsOwn() || SRForms_PageShown(1) || (g_Cursor && g_Cursor->Shape != 0)) return;
  SRForms_ShowPage(1);
}

// ---- Commands ----

bool Tmo_SpecialRide::InRadius(std::int32_t x, std::int32_t y, std::int32_t r) const {
  // Without a sprite every range test fails, so no attack is sent from a stale position.
  return SpriteSlot >= 0 && Geo_InRadius({X, Y}, {x, y}, r);
}

void Tmo_SpecialRide::GoTo(std::int32_t x, std::int32_t y) {
  // Doubling the hit points avoids the rounding of hpMax / 2: 50 of 101 counts as below half (100
  // < 101), 50 of 100 does not.
  if (g_Role && g_Role->Steed.hp * 2 < g_Role->Steed.hpMax) {
    AmbleTo(x, y);
  } else {
    WalkTo(x, y);
  }
}

void Tmo_SpecialRide::GoBeside(std::int32_t x, std::int32_t y) {
  const GeoPoint p = Beside({X, Y}, x, y);
  GoTo(p.x, p.y);
}

// An NPC in range is attacked at once; otherwise the steed walks toward it and ContinueCommand
// takes over. For a steed or a character only a request is sent: SteedTarget.Target stays as it
// is, and ApproachTarget is the method that sets it for the pursuit.
void Tmo_SpecialRide::CommandAttack(TObject* object) {
  if (!object || !IsOwn() || !g_Role) return;
  CommandKind = 1;
  TSteedCommand& c = g_Role->SteedCommand;
  // This test comes before the casts, since the owner is a Tcs_Man too and would otherwise reach
  // the player branch.
  if (object == Owner) {
    PromptLine_Show(kDontBiteOwner);
  } else if (auto* npc = dynamic_cast<Tcs_Npc*>(object)) {
    if (!npc->IsFightable()) {
      PromptLine_Show(kNpcNotFightableText);
      return;
    }
    Role_SetActionTarget(2, kTargetNpc, static_cast<std::int32_t>(npc->Key));
    // Set before the range check because ContinueCommand needs the target when the steed has to
    // walk first.
    g_Role->SteedTarget.Target = npc;
    if (InAttackRange(npc->X, npc->Y)) {
      if (g_MsgSender) {
        g_MsgSender->SendNpcAction(2, npc->Key, npc->X, npc->Y);
        Role_SetActionTarget(1, kTargetNpc, static_cast<std::int32_t>(npc->Key));
        g_MsgSender->SendWarMountAttack(1, X, Y, npc->Key);
      }
      // Flag and stamp together start the timeout that Update checks.
      c.CommandFlag = 1;
      c.CommandStamp = GameClock::Now();
    } else {
      GoBeside(npc->X, npc->Y);
      ActionFlags[kNpcState] = 1;
    }
  } else if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(object)) {
    if (!steed->Owner || !g_Role->CanSteedAttack(object)) return;
    Role_SetActionTarget(2, kTargetMan, static_cast<std::int32_t>(steed->Owner->CharId));
    // Picking with the steed cursor orders a plain attack, so a skill chosen earlier must not be
    // used in its place.
    if (g_Cursor && g_Cursor->Shape == kSteedCursor) c.PendingSteedSkill = 0;
    if (g_MsgSender) g_MsgSender->SendNpcSkill12(X, Y, steed->Owner->CharId);
  } else if (auto* man = dynamic_cast<Tcs_Man*>(object)) {
    if (IsStaffId(man->CharId) || !g_Role->CanSteedAttack(object)) return;
    if (g_MsgSender) g_MsgSender->SendNpcSkill12(X, Y, man->CharId);
  }
}

// With a target and a nonzero skill the message goes out at once, without a range check here.
// Otherwise the skill is remembered and the player picks a target with the cursor; skill 0 leaves
// an earlier pending skill in place.
void Tmo_SpecialRide::UseSkill(int skill) {
  if (!g_Role) return;
  TObject* target = g_Role->SteedTarget.Target;
  if (target && skill != 0) {
    if (!g_MsgSender) return;
    if (auto* npc = dynamic_cast<Tcs_Npc*>(target)) {
      g_MsgSender->SendWarMountSkillOn(skill, X, npc->Key, 1, Y);
    } else if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(target); steed && steed->Owner) {
      // A steed is named to the server by its owner's CharId, with the same kind 2 as a character.
      g_MsgSender->SendWarMountSkillOn(skill, X, steed->Owner->CharId, 2, Y);
    } else if (auto* man = dynamic_cast<Tcs_Man*>(target)) {
      g_MsgSender->SendWarMountSkillOn(skill, X, man->CharId, 2, Y);
    }
    return;
  }
  if (skill != 0) g_Role->SteedCommand.PendingSteedSkill = static_cast<std::uint8_t>(skill);
  if (!g_Cursor) return;
  // The shape must be set for the pick to count, since OnSkillTargetPicked ignores a pick made
  // under another cursor. The callback captures this and may run only while the steed exists.
  g_Cursor->SetShape(kSkillCursor);
  g_Cursor->BeginTargeting([this](TObject* o) { OnSkillTargetPicked(o); });
}

void Tmo_SpecialRide::OnSkillTargetPicked(TObject* object) {
  if (!g_Role || !g_Cursor || g_Cursor->Shape != kSkillCursor) return;
  if (object == Owner) {
    // This refusal, the one for other players and a pick of the steed itself all leave the pending
    // skill in place; only a pick of an unsuitable object drops it.
    PromptLine_Show(kDontBiteOwner);
  } else if (object == this) {
  } else if (auto* man = dynamic_cast<Tcs_Man*>(object); man && man->RideKind != 3) {
    PromptLine_Show(kNoOtherPlayer);
  } else if (dynamic_cast<Tcs_Npc*>(object) || dynamic_cast<Tmo_SpecialRide*>(object) || man) {
    CommandSkill(object);
  } else {
    g_Role->SteedCommand.PendingSteedSkill = 0;
  }
}

// Out of range, the NPC becomes the target and the pending skill is kept, so ContinueCommand can
// send it on the way. Here the walk leads to the NPC's own point, not to one beside it.
void Tmo_SpecialRide::CommandSkill(TObject* object) {
  if (!g_Role) return;
  CommandKind = 2;
  if (auto* npc = dynamic_cast<Tcs_Npc*>(object)) {
    if (!npc->IsFightable()) {
      PromptLine_Show(kNpcNotFightableText);
      return;
    }
    if (InSkillRange(npc->X, npc->Y)) {
      if (!g_MsgSender) return;
      // No separate NPC selection is marked before the skill: the action target set below is the
      // own character's one mark of the NPC it fights, and nothing would read another.
      g_MsgSender->SendNpcAction(2, npc->Key, npc->X, npc->Y);
      Role_SetActionTarget(1, kTargetNpc, static_cast<std::int32_t>(npc->Key));
      g_MsgSender->SendWarMountSkillOn(g_Role->SteedCommand.PendingSteedSkill, X, npc->Key, 1, Y);
    } else {
      g_Role->SteedTarget.Target = npc;
      GoTo(npc->X, npc->Y);
    }
  } else if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(object)) {
    if (steed->Owner && g_Role->CanSteedAttack(object) && IsOwn() && g_MsgSender)
      g_MsgSender->SendNpcSkill12(X, Y, steed->Owner->CharId);
  } else if (auto* man = dynamic_cast<Tcs_Man*>(object)) {
    if (g_Role->CanSteedAttack(object) && g_MsgSender) g_MsgSender->SendNpcSkill12(X, Y, man->CharId);
  }
}

// The slowing applies to any steed; the rest is for the own steed of a living character. Each call
// does at most one thing: end the command, send a skill, send an attack or walk on. A pending
// skill goes before the plain attack.
void Tmo_SpecialRide::ContinueCommand() {
  CRole* s = Sprite();
  if (!s) return;
  if (s->Speed > 10) s->SetSpeed(10);
  if (!IsOwn() || !g_Role || g_Role->State == Tcs_Role::kStateDead) return;
  TSteedCommand& c = g_Role->SteedCommand;
  TObject* target = g_Role->SteedTarget.Target;
  const std::uint32_t now = GameClock::Now();
  if (!target) {
    // The target is gone, so all traces of the command are cleared and the idle time starts anew.
    ActionFlags = {};
    c.NpcAttackState = c.SteedAttackState = c.ManAttackState = 0;
    c.PendingSteedSkill = 0;
    IdleStamp = now;
    return;
  }
  const auto farFromOwner = [this](std::int32_t x, std::int32_t y) {
    // A missing owner counts as too far, which ends the command.
    return !Owner || !Geo_InRadius({Owner->X, Owner->Y}, {x, y}, kOwnerRange);
  };
  const auto skillOn = [&](std::int64_t id, int kind, std::int32_t x, std::int32_t y) {
    // A step that finds the target beyond 200 gives the skill up and turns back; it does not walk
    // closer.
    if (!InSkillRange(x, y)) {
      PromptLine_Show(kTooFarForSkill);
      StopAndReturn();
      return;
    }
    // As for a skill sent at once: the action target is the NPC's only mark.
    if (kind == 1 && g_MsgSender) g_MsgSender->SendNpcAction(2, id, x, y);
    Role_SetActionTarget(1, kind == 1 ? kTargetNpc : kTargetMan, static_cast<std::int32_t>(id));
    if (g_MsgSender) g_MsgSender->SendWarMountSkillOn(c.PendingSteedSkill, X, id, kind, Y);
    // Cleared after sending so that the skill is used once and the next step goes back to plain
    // attacks.
    c.PendingSteedSkill = 0;
  };
  const auto attackMan = [&](std::uint32_t number, std::int32_t x, std::int32_t y, std::uint8_t& state) {
    // State 2 means that an attack has been sent, which keeps later steps from sending it again.
    // Beyond 110 this does nothing and gives no new walk order.
    if (!InCloseRange(x, y) || state == 2) return;
    Role_SetActionTarget(1, kTargetMan, static_cast<std::int32_t>(number));
    if (g_MsgSender) g_MsgSender->SendWarMountAttack(2, X, Y, number);
    c.CommandFlag = 1;
    // CommandStamp runs the timeout, CommandStamp2 the period in which FollowOwner reports moves.
    // An attack on an NPC sets only the first.
    c.CommandStamp = c.CommandStamp2 = now;
    state = 2;
  };
  if (auto* npc = dynamic_cast<Tcs_Npc*>(target)) {
    // The NPC may have left the manager's list since it was targeted, so its key is looked up
    // before anything else is decided.
    if (!g_NpcManager || g_NpcManager->FindNpcByKey(npc->Key) < 0) {
      StopAndReturn();
    } else if (farFromOwner(npc->X, npc->Y)) {
      PromptLine_Show(kTooFarFromSelf);
      StopAndReturn();
    } else if (!npc->IsFightable()) {
      StopAndReturn();
    } else if (c.PendingSteedSkill != 0) {
      skillOn(npc->Key, 1, npc->X, npc->Y);
    } else if (InAttackRange(npc->X, npc->Y)) {
      // Waits while an attack is running. ShowSkillResult sets the state back to 0, after which
      // the next step attacks again.
      if (c.NpcAttackState == 2) return;
      if (g_MsgSender) g_MsgSender->SendNpcAction(2, npc->Key, npc->X, npc->Y);
      Role_SetActionTarget(1, kTargetNpc, static_cast<std::int32_t>(npc->Key));
      if (g_MsgSender) g_MsgSender->SendWarMountAttack(1, X, Y, npc->Key);
      c.CommandFlag = 1;
      c.CommandStamp = now;
      c.NpcAttackState = 2;
    } else {
      GoBeside(npc->X, npc->Y);
    }
  } else if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(target)) {
    if (!steed->Owner || steed->Owner->IsOwn()) {
      StopAndReturn();
    } else if (farFromOwner(steed->X, steed->Y)) {
      StopAndReturn();
      PromptLine_Show(kTooFarFromSelf);
    } else if (c.PendingSteedSkill != 0) {
      skillOn(steed->Owner->CharId, 2, steed->X, steed->Y);
    } else {
      attackMan(steed->Owner->CharId, steed->X, steed->Y, c.SteedAttackState);
    }
  } else if (auto* man = dynamic_cast<Tcs_Man*>(target)) {
    if (man->IsOwn()) {
      StopAndReturn();
    } else if (farFromOwner(man->X, man->Y)) {
      StopAndReturn();
      PromptLine_Show(kTooFarFromSelf);
    } else if (c.PendingSteedSkill != 0) {
      skillOn(man->CharId, 2, man->X, man->Y);
    } else {
      attackMan(man->CharId, man->X, man->Y, c.ManAttackState);
    }
  }
}

// The given x and y count only for a steed; a character or an NPC supplies its own position.
// Another kind of object returns early, but it has already been stored as the target.
void Tmo_SpecialRide::ApproachTarget(TObject* object, std::int32_t x, std::int32_t y) {
  if (!IsOwn() || !g_Role || !object) return;
  g_Role->SteedTarget.Target = object;
  int state = kNpcState;
  if (dynamic_cast<Tmo_SpecialRide*>(object)) {
    state = kSteedState;
  } else if (auto* man = dynamic_cast<Tcs_Man*>(object)) {
    x = man->X, y = man->Y, state = kManState;
  } else if (auto* npc = dynamic_cast<Tcs_Npc*>(object)) {
    x = npc->X, y = npc->Y;
  } else {
    return;
  }
  if (InCloseRange(x, y)) {
    ContinueCommand();
    return;
  }
  // State 1 marks the approach and also keeps FollowOwner and roaming from calling the steed away.
  ActionFlags[static_cast<std::size_t>(state)] = 1;
  GoBeside(x, y);
}

// Only moves the steed, setting neither target nor flags, and uses the fast gait whatever the hit
// points. NPCs are ignored.
void Tmo_SpecialRide::RunBesideTarget(TObject* object) {
  std::int32_t x = 0, y = 0;
  if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(object)) {
    x = steed->X, y = steed->Y;
  } else if (auto* man = dynamic_cast<Tcs_Man*>(object)) {
    x = man->X, y = man->Y;
  } else {
    return;
  }
  const GeoPoint p = Beside({X, Y}, x, y);
  WalkTo(p.x, p.y);
}

void Tmo_SpecialRide::StandStill() {
  if (CRole* s = Sprite()) s->SetAction(0);
}

void Tmo_SpecialRide::StopAndReturn() {
  // The flags must be read before the next line clears them; only a steed in the middle of an
  // attack is told to stand.
  if (ActionFlags[0] == 2 || ActionFlags[1] == 2 || ActionFlags[2] == 2) StandStill();
  ActionFlags = {};
  if (IsOwn() && g_Role) {
    TSteedCommand& c = g_Role->SteedCommand;
    g_Role->SteedTarget.Target = nullptr;
    c.NpcAttackState = c.SteedAttackState = c.ManAttackState = 0;
    c.CommandFlag = 0;
    c.CommandStamp = 0;
    c.PendingSteedSkill = 0;
  }
  if (Owner) Owner->SteedFightStates = {};
  // Within 100 of the owner the steed stays where it is.
  if (!Owner || Geo_InRadius({X, Y}, {Owner->X, Owner->Y}, kReturnRange)) return;
  // GoTo judges the gait by the own steed's hit points in g_Role, which say nothing about another
  // player's steed.
  if (IsOwn()) {
    GoTo(Owner->X, Owner->Y);
  } else {
    WalkTo(Owner->X, Owner->Y);
  }
}

void Tmo_SpecialRide::CancelSkills() {
  if (IsOwn() && g_Role) {
    TSteedCommand& c = g_Role->SteedCommand;
    const auto any = [](std::initializer_list<std::uint8_t> v, std::uint8_t x) {
      for (std::uint8_t e : v)
        if (e == x) return true;
      return false;
    };
    // The message depends on how far the command got: a state of 1 sends one kind of cancel, and
    // only without it does a 2 send the other. This must run before StopAndReturn, which clears
    // these states.
    if (any({c.NpcAttackState, c.SteedAttackState, c.ManAttackState}, 1)) {
      if (g_MsgSender) g_MsgSender->SendNpcSkill13();
    } else if (any({c.NpcAttackState, c.SteedAttackState, c.ManAttackState, c.NpcTargetMark, c.SteedTargetMark,
                    c.ManTargetMark, ActionFlags[0], ActionFlags[1], ActionFlags[2]},
                   2)) {
      if (g_MsgSender) g_MsgSender->SendWarMountAttack(3, 0, 0, 0);
    }
    // While assisted practice runs, the steed keeps assisting and nothing is said.
    if (!AssistedPracticeOn) {
      if (c.SteedFollowsTarget) PromptLine_Show(kAssistStopped);
      c.SteedFollowsTarget = 0;
    }
  }
  StopAndReturn();
}

void Tmo_SpecialRide::AssistAttack() {
  // An approach to an NPC (state 1) may go on, but a running attack on one, or any state toward a
  // steed or a character, blocks assistance.
  if (!IsOwn() || !g_Role || ActionFlags[kNpcState] == 2 || ActionFlags[kSteedState] || ActionFlags[kManState]) return;
  TObject* target = g_Role->SteedTarget.Target;
  if (!target) {
    const std::uint16_t key = g_Role->SteedAssistKey;
    // The key is used up even when its NPC is not found, so it is tried once.
    g_Role->SteedAssistKey = 0;
    if (Tcs_Npc* npc = key ? NpcByKey(key) : nullptr) TakeTarget(npc);
  } else if (auto* npc = dynamic_cast<Tcs_Npc*>(target); npc && NpcByKey(npc->Key) == npc) {
    TakeTarget(npc);
  }
}

void Tmo_SpecialRide::TakeTarget(TObject* object) {
  if (!IsOwn() || !g_Role) return;
  g_Role->SteedTarget.Target = object;
  ContinueCommand();
}

// Reads the steed's point, the NPC key and the NPC's point in the order of the message; the reads
// must not be rearranged. X and Y are set even when the NPC is unknown.
void Tmo_SpecialRide::StartNpcAttack(std::string& payload) {
  const std::int32_t sx = Msg_ReadWord(payload), sy = Msg_ReadWord(payload);
  const std::uint16_t key = Msg_ReadWord(payload);
  const std::int32_t nx = Msg_ReadWord(payload), ny = Msg_ReadWord(payload);
  X = sx;
  Y = sy;
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  // Another's steed is moved to the reported point. The own sprite keeps its place, and the next
  // Update writes its position back into X and Y.
  if (!IsOwn())
    if (CRole* s = Sprite()) s->SetPos({sx, sy}, 4, 0);
  npc->PlaceAt(nx, ny);
  if (Owner) {
    Man_SetFollowTarget(2, static_cast<std::int32_t>(Owner->CharId), 0, nx, ny);
    // Motion 0 is the one that puts the mover into its attack action (2), as the fight against a
    // player does; the blow then lands on the strike frame and shows the held-back hit.
    Act_RideToPoint(static_cast<std::int32_t>(Owner->CharId), nx, ny, 0, true, 1);
  }
}

// Kind 1 carries a word key for an NPC, any other kind a long id for a character, so the kind must
// match the payload. Both turn the steed toward the target; the own steed then starts its cooldown
// and continues the command.
void Tmo_SpecialRide::ShowSkillResult(std::string& payload, int kind) {
  const auto user = static_cast<std::uint32_t>(Msg_ReadLong(payload));
  const std::int32_t sx = Msg_ReadWord(payload), sy = Msg_ReadWord(payload);
  CRole* s = Sprite();
  const bool own = IsOwn();
  if (kind == 1) {
    const std::uint16_t key = Msg_ReadWord(payload);
    const std::int32_t nx = Msg_ReadWord(payload), ny = Msg_ReadWord(payload);
    const int skill = Msg_ReadByte(payload);
    if (s) {
      if (!own) s->SetPos({sx, sy}, s->Direction, 0);
      s->ChgDir(nx, ny);
      if (Tcs_Npc* npc = NpcByKey(key)) npc->PlaceAt(nx, ny);
    }
    if (!own || !g_Role) return;
    // Group 0 means that the skill has no shared cooldown, and no stamp is set.
    if (const int group = SRData_CooldownGroup(skill)) g_Role->Steed.CooldownStamp(group) = GameClock::Now();
    g_Role->SteedCommand.NpcAttackState = 0;
  } else {
    const auto target = static_cast<std::uint32_t>(Msg_ReadLong(payload));
    const std::int32_t tx = Msg_ReadWord(payload), ty = Msg_ReadWord(payload);
    const int skill = Msg_ReadByte(payload);
    Tcs_Man* targetMan = g_ManManager ? g_ManManager->ManById(target) : nullptr;
    if (s && g_ManManager && g_ManManager->ManById(user)) {
      if (!own) s->SetPos({sx, sy}, s->Direction, 0);
      if (targetMan) {
        // When the target character has a steed out, the attacker faces that steed instead of the
        // character.
        if (targetMan->WarSteed) {
          s->ChgDir(targetMan->WarSteed->X, targetMan->WarSteed->Y);
        } else {
          s->ChgDir(targetMan->X, targetMan->Y);
        }
      }
    }
    // The target's steed is moved only when its place differs from the report, and never when it
    // is the own one.
    if (targetMan && targetMan->WarSteed && !targetMan->IsOwn())
      if (CRole* ts = targetMan->WarSteed->Sprite(); ts && (targetMan->WarSteed->X != tx || targetMan->WarSteed->Y != ty))
        ts->SetPos({tx, ty}, ts->Direction, 0);
    if (!own || !g_Role) return;
    if (const int group = SRData_CooldownGroup(skill)) g_Role->Steed.CooldownStamp(group) = GameClock::Now();
    g_Role->SteedCommand.SteedAttackState = g_Role->SteedCommand.ManAttackState = 0;
  }
  ContinueCommand();
}

// Repeats the last part of StartNpcAttack with the NPC's known position instead of one from a
// message.
void Tmo_SpecialRide::FaceNpc(std::uint16_t key) {
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc || !Owner) return;
  Man_SetFollowTarget(2, static_cast<std::int32_t>(Owner->CharId), 0, npc->X, npc->Y);
  Act_RideToPoint(static_cast<std::int32_t>(Owner->CharId), npc->X, npc->Y, 0, true, 1);
}

// Holds one hit until it is shown; a second hit set before that replaces the first.
void Tmo_SpecialRide::SetPendingHit(Tcs_Npc* npc, std::int16_t damage, std::int32_t hp, std::int32_t hpMax) {
  PendingHitNpc = npc;
  PendingDamage = damage;
  PendingHp = hp;
  PendingHpMax = hpMax;
}

void Tmo_SpecialRide::ShowPendingHit() {
  if (!PendingHitNpc) return;
  // The cast restores damage above the signed range: 40000 is held as -25536 and comes out as
  // 40000 again. The pointer is cleared afterwards so that the hit is shown once.
  PendingHitNpc->ShowHit(1, static_cast<std::uint16_t>(PendingDamage), PendingHp, PendingHpMax, true);
  PendingHitNpc = nullptr;
}

}  // namespace qel
