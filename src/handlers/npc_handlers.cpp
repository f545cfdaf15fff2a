// The NPC and combat messages: the NPCs of the map (code 50), chases and targets (51), attack
// starts (52), spell results (53), special skills (54), deaths and departures (55).
#include "handlers/npc_handlers.h"

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/game_clock.h"
#include "common/math_util.h"
#include "events/event_rows.h"
#include "gamebase/movement_rules.h"
#include "handlers/combat_reads.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "maps/big_map.h"
#include "nation/campaign_guards.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/my_status_form.h"
#include "pets/special_ride.h"
#include "render/map_size.h"
#include "render/map_view.h"
#include "render/role_arrays.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"
#include "world/man_effects.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"
#include "world/spell_rules.h"
#include "world/staff_numbers.h"
#include "world/suite.h"

namespace qel {

namespace {

// ---- Code 50: the NPCs of the map ----

// An NPC of a server list by its table record: 0 an event NPC on the map of its row, a key beyond
// the event NPC records a random NPC, any other a table NPC. The event NPC of sub-codes 3 and 4
// stands on the current map. Decided: the three NPC kinds of the world model (event, table,
// random) are made by their own operations, so a record of 0, which names no table row, is an
// event NPC rather than a table NPC.
void AddListedNpc(std::uint16_t key, std::uint16_t record, std::int32_t x, std::int32_t y, bool onCurrentMap) {
  // Without the NPC manager or the own role the entry is ignored; the callers have read its fields
  // by then, so their lists stay in step.
  Tcs_NpcManager* npcs = g_NpcManager;
  if (!npcs || !g_Role) return;
  if (record == 0) {
    const Tcs_Npc* known = npcs->NpcByKey(key);
    const std::int32_t map = onCurrentMap ? g_Role->MapNo : NpcTable_GetMapNumber(key, 1);
    // A new event NPC talks through the event row its record names (none for 0).
    const TNpcEventRec* rec = Evt_NpcRecord(key);
    // An NPC that is already known keeps its talk event and, below, its server state, so a
    // repeated list entry does not reset them. For a new one the event row counts only when it is
    // above 0; otherwise -1 stands for no talk event.
    const std::int32_t talk = known ? known->TalkEvent : rec && rec->eventNo > 0 ? rec->eventNo : -1;
    npcs->AddOrUpdateNpc(talk, key, static_cast<std::uint16_t>(map), x, y,
                         NpcTable_GetFacing(key, 1), known ? known->ServerState : 0);
  } else if (key > Evt_NpcRecordCount()) {
    // The test for record 0 comes first, so a key beyond the event records with record 0 is still
    // added as an event NPC. Random NPCs get no map number here, while the other two kinds do.
    npcs->AddRandomNpc(key, record, x, y);
  } else {
    npcs->AddTableNpc(key, record, x, y, NpcTable_GetMapNumber(key, 1));
  }
}

// A point inside the map: beyond the width or height it comes 50 pixels back, never below 0.
std::int32_t ClampToMap(std::int32_t v, std::int32_t size) {
  // The edge itself still counts as inside. With a size of 2000, 2000 stays and 2001 becomes 1950;
  // with a size of 30, 31 becomes 0 because 30 - 50 is negative.
  if (v <= size) return v;
  return size - 50 > 0 ? size - 50 : 0;
}

// One follower entry of sub-codes 8 and 9; false when the owner is not on the map.
bool FollowerJoins(Msg_Fields& in, std::uint16_t& row) {
  // Both fields are read before the owner is looked up, and row is set even when the result is
  // false: sub-code 9 goes on to use it as an NPC key.
  row = in.Word();
  const std::uint32_t owner = static_cast<std::uint32_t>(in.Long());
  Tcs_Man* man = Rcv_FindMan(owner);
  if (!man) return false;
  man->CreateFollower(row, Evt_RowField(row, 2), Evt_RowText(row));
  return true;
}

// The general of the own character with a follower key, or null.
Tcs_Suite* OwnGeneral(std::uint16_t followerKey) {
  // Yields null for another player's general too, so the callers drop value messages that do not
  // concern the own character.
  Tcs_Man* owner = Combat_GeneralOwner(followerKey);
  return owner && owner->IsOwn() ? owner->General : nullptr;
}

// A general called back goes to its place beside its owner as for direction 4, whichever way the
// owner faces.
constexpr std::uint8_t kReturnDirection = 4;

// Accepts null so that callers can pass a lookup result straight in. The running action is stopped
// before the walk back to the owner is ordered.
void GeneralReturns(Tcs_Suite* general) {
  if (!general) return;
  general->StopAction();
  if (const Tcs_Man* owner = general->Owner) general->FollowOwner(owner->X, owner->Y, kReturnDirection);
}

// Handles code 50. The sub-code byte is taken off first, so both ways of reading start at the
// first real field. A case keeps to one of them, either in or the Msg_Read calls on payload, and
// must go on doing so: a field taken through one is not taken into account by the other.
void RcvNpcAction(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  Tcs_NpcManager* npcs = g_NpcManager;
  // The lists are read in place: a long list costs its entries, not a move of the rest per field.
  Msg_Fields in{payload};
  switch (sub) {
    case 1:
      while (!in.Empty()) {
        const std::uint16_t key = in.Word();
        // Declarators in one declaration are evaluated from left to right, so x is read before y.
        // As two arguments of one call, the reads would have no fixed order.
        const std::uint16_t x = in.Word(), y = in.Word();
        if (Tcs_Npc* n = Combat_Npc(key)) n->PlaceAt(x, y);
      }
      break;
    // Sub-code 2 replaces the whole NPC population. The render array, the manager and the campaign
    // guards are emptied before the loop, because the loop fills them again entry by entry.
    case 2:
      if (g_ArrayNpc) g_ArrayNpc->Clear();
      if (npcs) npcs->Clear();
      Campaign_ResetGuards();
      while (!in.Empty()) {
        const std::uint16_t key = in.Word();
        std::int32_t x = in.Word(), y = in.Word();
        // The byte is not used, but it lies between the position and the target and has to be
        // passed over to reach them.
        in.Byte();
        const std::uint32_t target = static_cast<std::uint32_t>(in.Long());
        const std::uint16_t record = in.Word();
        Campaign_CheckGuard(key);
        AddListedNpc(key, record, x, y, false);
        // The signed view rejects 0 and values with the top bit set: 0x80000000 turns negative and
        // counts as no target. The NPC was added just above, so the manager can find it by its key
        // when the attack is started.
        if (static_cast<std::int32_t>(target) > 0 && npcs) {
          Combat_TargetPos(target, x, y);
          npcs->NpcAttacks(key, target, x, y, 0, 0);
        }
      }
      break;
    case 3:
    case 4:
      while (!in.Empty()) {
        const std::uint16_t key = in.Word();
        std::int32_t x = in.Word(), y = in.Word();
        const std::uint16_t record = in.Word();
        // Sub-code 3 pulls positions back into the map and does no guard check; sub-code 4 takes
        // positions as sent and checks each key against the campaign guards.
        if (sub == 3) {
          x = ClampToMap(x, Map_PixelWidth());
          y = ClampToMap(y, Map_PixelHeight());
        } else {
          // This break leaves the while loop, not just the entry: a key of 0 ends the list of
          // sub-code 4, and whatever follows is ignored.
          if (key == 0) break;
          Campaign_CheckGuard(key);
        }
        AddListedNpc(key, record, x, y, true);
      }
      break;
    case 5:
      while (!in.Empty()) {
        const std::uint16_t key = in.Word();
        // The guard check comes before the removal, so it runs while the NPC is still in the
        // manager; sub-code 9 keeps the same order.
        Campaign_CheckGuard(key);
        if (npcs) npcs->RemoveNpc(key);
      }
      break;
    case 6:
      while (!in.Empty()) {
        const std::uint16_t key = in.Word();
        const std::uint8_t state = in.Byte();
        if (npcs) npcs->SetServerState(key, state);
      }
      break;
    // Sub-code 7 adds table NPCs directly. Unlike AddListedNpc it does not look at the record or
    // the key range, so a record of 0 does not make an event NPC here.
    case 7:
      while (!in.Empty()) {
        const std::uint16_t key = in.Word(), record = in.Word();
        const std::uint16_t x = in.Word(), y = in.Word();
        if (npcs) npcs->AddTableNpc(key, record, x, y, NpcTable_GetMapNumber(key, 1));
      }
      break;
    case 8: {
      std::uint16_t row = 0;
      // The first entry whose owner is not on the map ends the list; later entries are not tried.
      while (!in.Empty())
        if (!FollowerJoins(in, row)) break;
      break;
    }
    case 9: {
      std::uint16_t row = 0;
      // The result is not needed: the NPC with this key leaves the map whether or not its new
      // owner is here. The follower's row number and the NPC's key are the same value.
      FollowerJoins(in, row);
      Campaign_CheckGuard(row);
      if (npcs) npcs->RemoveNpc(row);
      break;
    }
    case 10: {
      // Passes over the word in front of the character number.
      Msg_ReadWord(payload);
      if (Tcs_Man* man = Rcv_FindMan(Rcv_ReadCharNo(payload))) man->FreeFollower();
      break;
    }
    case 11: {
      const std::uint16_t key = Msg_ReadWord(payload), value = Msg_ReadWord(payload);
      if (Tcs_Suite* g = OwnGeneral(key)) {
        g->SetMp(value);
        // Called after SetMp, so the feeding check works with the value just received. Sub-code 12
        // does the same for SP with the argument 2.
        g->AutoFeed(1);
      }
      break;
    }
    case 12: {
      const std::uint16_t key = Msg_ReadWord(payload), value = Msg_ReadWord(payload);
      if (Tcs_Suite* g = OwnGeneral(key)) {
        // Only the low byte is kept: a value of 300 would be stored as 44.
        g->SetSp(static_cast<std::uint8_t>(value & 0xFF));
        g->AutoFeed(2);
      }
      break;
    }
    case 13:
      GeneralReturns(Combat_General(Msg_ReadWord(payload)));
      break;
    case 14: {
      // A list follows only when this byte is 1; with another value the message has no effect.
      if (in.Byte() != 1) break;
      // Entries the message does not hold are not looked for.
      const int count = in.Word();
      for (int i = 0; i < count && !in.Empty(); ++i) {
        const std::uint16_t key = in.Word();
        // The damage shown is a - b: 500 and 380 give 120. The subtraction is done in 64 bits, so
        // 2000000000 and -2000000000 give 4000000000, which is then clamped to 2147483647 instead
        // of wrapping.
        const std::int32_t a = in.Long(), b = in.Long();
        // The difference of two of the server's hit-point values may lie beyond the field.
        if (Tcs_Npc* n = Combat_Npc(key)) n->ShowDamage(Math_ClampToInt32(std::int64_t{a} - b), b, true);
      }
      break;
    }
    case 15: {
      // Here the general is found through its owner's character number, and the word after it is
      // passed over; sub-code 13 finds it through the follower key.
      const std::uint32_t owner = Rcv_ReadCharNo(payload);
      Msg_ReadWord(payload);
      GeneralReturns(Combat_GeneralOf(owner));
      break;
    }
    default:
      break;
  }
}

// ---- Code 51: chases and targets ----

// An NPC targets a general (sub-codes 6 and 19): a general of another owner is placed first.
void NpcTargetsGeneral(std::string& payload, std::uint16_t key, Tcs_Man* owner) {
  // The callers have taken the key and the owner off the payload, so the position comes next.
  // Leaving before it is read does no harm, because nothing else is read from this message.
  Tcs_Npc* npc = Combat_Npc(key);
  if (!owner || !owner->General || !npc) return;
  const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
  // The own general keeps the position it has on this client. Another player's general is moved
  // before it becomes the target, so the NPC turns to its reported place.
  if (!owner->IsOwn()) owner->General->PlaceAt(x, y);
  npc->SetTarget(owner->General, 3, owner->CharId);
}

// A general of another owner is placed at a reported point (sub-codes 8, 10 and 16).
void PlaceOthersGeneral(Tcs_Man* owner, std::int32_t x, std::int32_t y) {
  if (owner && owner->General && !owner->IsOwn()) owner->General->PlaceAt(x, y);
}

// Sub-code 14: a character gives its mount (or itself) a target.
void MountTargets(std::string& payload) {
  // Covers both sides of the exchange. For the own character it starts an approach with the mount
  // or a steed command; for others it only replays the movement. A target that rides is
  // represented by its mount.
  const std::uint32_t actor = Rcv_ReadCharNo(payload);
  const bool own = Rcv_IsOwn(actor);
  Tcs_Man* actorMan = Rcv_FindMan(actor);
  // The own character is let through even when it has no entry among the men, since the steed
  // command further down needs only g_Role.
  if (!own && !actorMan) return;
  Msg_ReadWord(payload);
  Msg_ReadWord(payload);
  const int kind = Msg_ReadByte(payload);
  // Kind 2 names a character, kind 1 an NPC by a 32-bit key.
  const std::uint32_t target = kind == 2 ? Rcv_ReadCharNo(payload) : static_cast<std::uint32_t>(Msg_ReadLong(payload));
  std::int32_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
  Tmo_SpecialRide* actorMount = actorMan ? actorMan->WarSteed : nullptr;
  const std::uint32_t now = GameClock::Now();
  if (kind == 1) {
    Tcs_Npc* npc = Combat_Npc(target);
    // NPC targets matter only for the own character here; another player's steed going for an NPC
    // is not shown by this message.
    if (!own || !npc) return;
    // The reported point is not used: the target point is where the NPC stands.
    if (actorMount) {
      actorMount->ApproachTarget(npc, x, y);
    } else if (g_Role) {
      // The ridden steed goes for it: at once in reach, else the rider walks up beside it.
      g_Role->CommandSteed(npc, x, y);
    }
    return;
  }
  if (kind != 2) return;
  Tcs_Man* targetMan = Rcv_FindMan(target);
  // A point of (0, 0) means that none was reported, and the target's own position is used. Both
  // values must be 0: (0, 5) is taken as a real point.
  if (x == 0 && y == 0 && targetMan) {
    x = targetMan->X;
    y = targetMan->Y;
  }
  Tmo_SpecialRide* targetMount = targetMan ? targetMan->WarSteed : nullptr;
  // Both mounts get the same time, taken once above, so that their stamps agree.
  if (actorMount) actorMount->Stamp = now;
  if (targetMount) {
    targetMount->Stamp = now;
    // The reported point moves other players' mounts only; the own mount is not moved by it.
    if (!Rcv_IsOwn(target)) targetMount->WalkTo(x, y, false);
  }
  if (!targetMan) return;
  // The cast gives both branches the common base type, which the conditional operator cannot find
  // by itself for two different derived pointers. The mount takes precedence over its rider.
  TObject* aim = targetMount ? static_cast<TObject*>(targetMount) : targetMan;
  if (!own) {
    if (actorMount) {
      // Another player's mount runs to the target itself, while a character without one walks to
      // the reported point.
      actorMount->RunBesideTarget(aim);
    } else if (actorMan) {
      actorMan->WalkTo(x, y, 1);
    }
  } else if (actorMount) {
    actorMount->ApproachTarget(aim, x, y);
  } else if (g_Role) {
    g_Role->CommandSteed(aim, x, y);
  }
}

// Handles code 51. Each case reads its fields in message order and may stop as soon as an object
// is missing: the payload belongs to this one message, so unread fields cannot disturb the next.
void RcvTargetAction(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      // For a staff or special character the NPC takes up no chase. The server is told of the
      // contact with the NPC's key instead, provided the sender exists.
      if (IsStaffId(target) || Role_IsSpecialId(target)) {
        if (g_MsgSender) g_MsgSender->SendNpcContact(key);
        break;
      }
      Tcs_Npc* npc = Combat_Npc(key);
      TObject* aim = Combat_Target(target);
      if (!npc || !aim) break;
      // Cleared before the new target is set, so the chase does not start with the stamp of an
      // earlier one.
      npc->ChaseStamp = 0;
      npc->SetTarget(aim, 1, target);
      break;
    }
    case 2: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      // The target is only checked for being present. It is not compared with the one the NPC is
      // chasing, so a message about another present character also ends the chase.
      if (Tcs_Npc* npc = Combat_Npc(key); npc && Combat_Target(target)) npc->ClearTarget();
      break;
    }
    case 3: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      Tcs_Npc* npc = Combat_Npc(key);
      if (!npc) break;
      // A chase is ended before the walk is ordered, so that the NPC does not have a target and a
      // plain destination at once.
      if (npc->ChaseTarget) npc->ClearTarget();
      g_NpcManager->WalkNpcTo(key, x, y);
      break;
    }
    case 4:
    case 5: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      if (g_NpcManager) g_NpcManager->PlaceNpc(key, x, y);
      break;
    }
    case 6: {
      const std::uint16_t key = Msg_ReadWord(payload), followerKey = Msg_ReadWord(payload);
      NpcTargetsGeneral(payload, key, Combat_GeneralOwner(followerKey));
      break;
    }
    case 7:
    case 13:
    case 18: {
      const std::uint16_t key = Msg_ReadWord(payload);
      // The second field is a word in sub-code 7 and a character number in 13 and 18. Its value is
      // not used: the NPC drops whatever target it has.
      if (sub == 7) Msg_ReadWord(payload);
      else Rcv_ReadCharNo(payload);
      if (Tcs_Npc* npc = Combat_Npc(key)) npc->ClearTarget();
      break;
    }
    case 8: {
      Tcs_Man* owner = Combat_GeneralOwner(Msg_ReadWord(payload));
      if (!owner || !owner->General) break;
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      owner->General->PlaceAt(x, y);
      if (TObject* aim = Combat_Target(target)) owner->General->Engage(aim);
      break;
    }
    case 9: {
      Tcs_Suite* general = Combat_General(Msg_ReadWord(payload));
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      // The general is stopped only if the target it is told to leave can be found; otherwise it
      // carries on.
      if (general && Combat_Target(target)) general->StopAction();
      break;
    }
    case 10: {
      Tcs_Man* owner = Combat_GeneralOwner(Msg_ReadWord(payload));
      if (!owner || !owner->General) break;
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      const std::uint32_t key = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      // The own general stays where it is but still engages the NPC below.
      PlaceOthersGeneral(owner, x, y);
      if (Tcs_Npc* npc = Combat_Npc(key)) owner->General->Engage(npc);
      break;
    }
    case 11: {
      Tcs_Suite* general = Combat_General(Msg_ReadWord(payload));
      const std::uint16_t key = Msg_ReadWord(payload);
      if (general && Combat_Npc(key)) general->StopAction();
      break;
    }
    case 12: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      Tcs_Npc* npc = Combat_Npc(key);
      TObject* aim = Combat_Target(target);
      if (!npc || !aim) break;
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      Tcs_Man* man = Rcv_FindMan(target);
      // A rider is attacked through the steed: it becomes the target object, with 22 in place of
      // 21, while the rider's number is passed in both cases. Only another player's steed is moved
      // to the reported point first.
      if (man && man->WarSteed) {
        if (!man->IsOwn()) man->WarSteed->PlaceAt(x, y);
        npc->SetTarget(man->WarSteed, 22, target);
      } else {
        npc->SetTarget(aim, 21, target);
      }
      break;
    }
    case 14:
      MountTargets(payload);
      break;
    case 15: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      Tcs_Man* man = Rcv_FindMan(number);
      // There are three ways to call off a steed. A steed that exists as its own object stops and
      // returns, the own character without such an object drops the pending command, and another
      // character is stopped and has the fight states cleared.
      if (man && man->WarSteed) {
        man->WarSteed->StopAndReturn();
      } else if (Rcv_IsOwn(number)) {
        g_Role->ResetSteedCommand();
      } else if (man) {
        if (g_ManManager) g_ManManager->StopMan(number);
        man->SteedFightStates = {};
      }
      break;
    }
    case 16: {
      const std::uint32_t owner = Rcv_ReadCharNo(payload);
      Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      // Kind 1 is an NPC target, as in MountTargets; with another kind the message is left here.
      if (Msg_ReadByte(payload) != 1) break;
      const std::uint32_t key = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      Tcs_Man* man = Rcv_FindMan(owner);
      // The own general is skipped altogether here, unlike in sub-code 10, where it still engages
      // the NPC.
      if (!man || man->IsOwn() || !man->General) break;
      PlaceOthersGeneral(man, x, y);
      if (Tcs_Npc* npc = Combat_Npc(key)) man->General->Engage(npc);
      break;
    }
    case 17: {
      const std::uint32_t owner = Rcv_ReadCharNo(payload);
      Msg_ReadWord(payload);
      if (Tcs_Suite* g = Combat_GeneralOf(owner)) g->StopAction();
      break;
    }
    case 19: {
      const std::uint16_t key = Msg_ReadWord(payload);
      // The argument is evaluated before the call, so the character number has left the payload
      // when NpcTargetsGeneral reads the position behind it.
      NpcTargetsGeneral(payload, key, Rcv_FindMan(Rcv_ReadCharNo(payload)));
      break;
    }
    default:
      break;
  }
}

// ---- Code 52: attack starts and targets ----

// "目標距離太遠!無法使用"
constexpr std::string_view kTooFar = "\xA5\xD8\xBC\xD0\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7!\xB5L\xAAk\xA8\xCF\xA5\xCE";
// The chat notice kind of a player's attack on the own character.
constexpr int kPlayerAttackNotice = 15;

// Converts for the calls that take a signed key. The bits stay the same, so numbers from
// 2147483648 up become negative and convert back unchanged.
std::int32_t AsKey(std::uint32_t number) { return static_cast<std::int32_t>(number); }

// Gives an empty string when the character is not on the map, so a notice built from it then has
// no name.
std::string NameOf(std::uint32_t number) {
  const Tcs_Man* m = Rcv_FindMan(number);
  return m ? m->Name : std::string();
}

// Handles code 52. Attack starts bring the attacker to the reported point and record the target;
// hits and misses are passed on to the manager of the object that was struck.
void RcvAttackResult(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: {
      const std::uint32_t attacker = Rcv_ReadCharNo(payload);
      const std::uint32_t victim = Rcv_ReadCharNo(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      // The move to the point is started before the target is set. The same order is used for NPC
      // victims in sub-code 2 and for generals in sub-code 11.
      Act_RoleToPoint(AsKey(attacker), x, y, 0, true, 1);
      if (g_ManManager) g_ManManager->SetManTarget(attacker, Combat_Target(victim));
      // Only an attack on the own character gives a notice, runs the travel charm check and hides
      // the travel map; fights between others stay silent.
      if (Rcv_IsOwn(victim)) {
        Combat_NoticeAttack(NameOf(attacker), kPlayerAttackNotice);
        Combat_TravelCharmCheck();
        Combat_HideTravelMap();
      }
      break;
    }
    case 2: {
      const std::uint32_t attacker = Rcv_ReadCharNo(payload);
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      Act_RoleToPoint(AsKey(attacker), x, y, 0, true, 1);
      if (Tcs_Npc* npc = Combat_Npc(key)) {
        npc->ChaseState = 2;
        if (g_ManManager) g_ManManager->SetManTarget(attacker, npc);
      }
      break;
    }
    case 3: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      // The word is read as a signed number: 65526 becomes -10. Hit points and their maximum are
      // treated the same way, so for characters values above 32767 turn negative. NPC hits in
      // sub-code 4 use an unsigned damage and 32-bit hit points.
      const auto damage = static_cast<std::int16_t>(Msg_ReadWord(payload));
      const auto hp = static_cast<std::int16_t>(Msg_ReadWord(payload));
      const auto maxHp = static_cast<std::int16_t>(Msg_ReadWord(payload));
      if (g_ManManager) g_ManManager->ShowHitOnMan(number, damage, hp, maxHp);
      break;
    }
    case 4: {
      const std::uint16_t key = Msg_ReadWord(payload), damage = Msg_ReadWord(payload);
      const std::int32_t hp = Msg_ReadLong(payload), maxHp = Msg_ReadLong(payload);
      if (g_NpcManager) g_NpcManager->ShowHitOnNpc(key, damage, hp, maxHp);
      break;
    }
    case 5: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (g_ManManager) g_ManManager->ShowMissOnMan(number);
      break;
    }
    case 6: {
      const std::uint16_t key = Msg_ReadWord(payload);
      if (g_NpcManager) g_NpcManager->ShowMissOnNpc(key);
      break;
    }
    case 7:
    case 8: {
      const std::uint16_t key = Msg_ReadWord(payload);
      // The victim is a character number in sub-code 7 and an NPC key in 8. It may be null, and
      // the NPC still moves and acts, since the reported point is passed along with it.
      TObject* victim = sub == 7 ? Combat_Target(Rcv_ReadCharNo(payload)) : Combat_Npc(Msg_ReadWord(payload));
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      // The old action is cleared before the new move is given, so that it does not run on into
      // the attack.
      if (Tcs_Npc* npc = Combat_Npc(key)) npc->ClearAction();
      Act_NpcToPoint(key, x, y, 0, true, 1);
      if (g_NpcManager) g_NpcManager->NpcActsOnObject(key, victim, x, y);
      break;
    }
    case 9: {
      // The character number is passed over to get at the reason byte; a reason of 1 brings the
      // prompt about the distance.
      Rcv_ReadCharNo(payload);
      if (Msg_ReadByte(payload) == 1) Rcv_Prompt(kTooFar);
      break;
    }
    case 11: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      // Other players' attacks on generals are not followed here. The fields behind the number are
      // then left unread.
      if (!Rcv_IsOwn(number)) break;
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      Act_RoleToPoint(AsKey(number), x, y, 0, true, 1);
      if (Tcs_Suite* general = Combat_General(key)) g_Role->CurrentTarget = general;
      break;
    }
    case 12: {
      Tcs_Suite* general = Combat_General(Msg_ReadWord(payload));
      // Without the general there is nothing to show the hit on, so the two values stay unread.
      if (!general) break;
      const std::uint16_t damage = Msg_ReadWord(payload), hp = Msg_ReadWord(payload);
      general->ShowHit(damage, hp);
      break;
    }
    case 13:
      if (Tcs_Suite* general = Combat_General(Msg_ReadWord(payload))) general->ShowMiss();
      break;
    default:
      break;
  }
}

// ---- Code 53: spell results ----

// "Hp恢復", "幫你恢復了"
constexpr std::string_view kHpRestored = "Hp\xAB\xEC\xB4_";
// The literal is split because a hex escape takes in all the hex digits that follow. Without the
// gaps, the letters A and F would become part of the escapes before them.
constexpr std::string_view kRestoredYou = "\xC0\xB0\xA7" "A\xAB\xEC\xB4_\xA4" "F";

// Spell numbers from code 53 come in through here, so Spell_Check sees them before they select a
// row of the spell table.
std::uint16_t ReadSpell(std::string& payload) { return static_cast<std::uint16_t>(Spell_Check(Msg_ReadWord(payload))); }

// A spell's hit effect, from the own spell table, on any map object (in the hit style when mode
// is 2): an NPC and a man through their managers, a follower directly.
void SpellEffectOn(TObject* object, std::uint16_t spell, int mode) {
  // Callers may pass a failed lookup; nothing is shown then. The type tests go from NPC to man,
  // and what is left, such as a general, takes the direct path at the end.
  if (!object) return;
  if (const auto* npc = dynamic_cast<const Tcs_Npc*>(object)) {
    if (g_NpcManager) g_NpcManager->ShowSpellOn(npc->Key, spell, mode);
    return;
  }
  if (const auto* man = dynamic_cast<const Tcs_Man*>(object)) {
    if (g_ManManager) g_ManManager->ApplySpellEffect(man->CharId, spell, mode);
    return;
  }
  const TSpellRec& s = Spell_Row(spell);
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  // Mode 2, the hit style, starts the effect with 7; the other modes use 3.
  Fresh_StartSoundOnObject(object, effect, 0, mode == 2 ? 7 : 3, effect, s.HitSoundArg, 1);
}

int SpellMode(std::uint16_t spell) { return Tcs_Role::IsHostileSpell(spell) ? 2 : 1; }

// How a spell of an NPC or a general shows by its kind: 1 on the caster, 2 on the target, 3 the
// spell's hit effect flying from the caster to the target.
void ShowSpell(int kind, TObject* caster, TObject* target, std::uint16_t spell) {
  // Kinds 1 and 2 rely on SpellEffectOn to cope with a null object, while kind 3 needs both ends
  // of the flight and gives up if one is missing. Other kinds show nothing.
  if (kind == 1) SpellEffectOn(caster, spell, 1);
  if (kind == 2) SpellEffectOn(target, spell, SpellMode(spell));
  if (kind != 3 || !caster || !target) return;
  // NPC targets go through their manager, which is given the caster as the starting point. Men and
  // generals get the projectile straight from the spell row.
  if (const auto* npc = dynamic_cast<const Tcs_Npc*>(target)) {
    if (g_NpcManager) g_NpcManager->ShowSpellFrom(npc->Key, spell, caster);
    return;
  }
  const TSpellRec& s = Spell_Row(spell);
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  Fresh_StartProjectileWithSound(caster, effect, target, 0, s.HitSoundArg, Tcs_ManManager::EffectSoundId(effect),
                                 s.HitVariant);
}

// A character's spell by its kind: 1 on the caster, 2 on a target man (a hostile spell in the hit
// style) or NPC (in the hit style), 3 flying from the caster to the target.
void ManSpell(int kind, std::uint32_t caster, TObject* target, std::uint16_t spell) {
  // The caster is a number here, not an object, so kind 1 works without a target. For kind 2 a
  // dynamic_cast of null gives null, so a missing target is passed over, and so is a general,
  // which is neither man nor NPC.
  Tcs_ManManager* men = g_ManManager;
  if (!men) return;
  if (kind == 1) men->ApplySpellEffect(caster, spell, 1);
  if (kind == 2) {
    if (const auto* m = dynamic_cast<const Tcs_Man*>(target))
      men->ApplySpellEffect(m->CharId, spell, SpellMode(spell));
    else if (const auto* npc = dynamic_cast<const Tcs_Npc*>(target))
      if (g_NpcManager) g_NpcManager->ShowSpellOn(npc->Key, spell, 2);
  }
  if (kind == 3 && target) men->ShowSpellFromObject(caster, spell, target);
}

// A hostile spell on the own character is told like an attack.
void HostileSpellOnOwn(std::uint32_t target, std::uint32_t caster, std::uint16_t spell) {
  // A friendly spell, or one cast on somebody else, gives no notice. The travel map is not hidden
  // here, unlike for an attack in code 52.
  if (!Rcv_IsOwn(target) || !Tcs_Role::IsHostileSpell(spell)) return;
  Combat_NoticeAttack(NameOf(caster), kPlayerAttackNotice);
  Combat_TravelCharmCheck();
}

// The targets of an area spell or a list: character numbers, then NPC keys.
struct TTargets {
  std::vector<std::uint32_t> Men;
  std::vector<std::uint16_t> Npcs;
};

// Both counts come before the first entry, so they are read together at the start. Each is one
// byte, which limits a message to 255 characters and 255 NPCs.
TTargets ReadTargets(std::string& payload) {
  const int men = Msg_ReadByte(payload), npcs = Msg_ReadByte(payload);
  TTargets t;
  for (int i = 0; i < men; ++i) t.Men.push_back(Rcv_ReadCharNo(payload));
  for (int i = 0; i < npcs; ++i) t.Npcs.push_back(Msg_ReadWord(payload));
  return t;
}

// A list of (character number, value) and (NPC key, value) entries.
template <typename ManFn, typename NpcFn>
void ReadValueLists(std::string& payload, ManFn onMan, NpcFn onNpc) {
  const int men = Msg_ReadByte(payload), npcs = Msg_ReadByte(payload);
  for (int i = 0; i < men; ++i) {
    // The number and its value are taken off before the lookup, so an entry for an unknown
    // character is skipped without shifting the ones behind it. The callbacks therefore get only
    // objects that exist.
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    const std::uint16_t value = Msg_ReadWord(payload);
    if (Tcs_Man* m = Rcv_FindMan(number)) onMan(*m, number, value);
  }
  for (int i = 0; i < npcs; ++i) {
    const std::uint16_t key = Msg_ReadWord(payload), value = Msg_ReadWord(payload);
    if (Tcs_Npc* n = Combat_Npc(key)) onNpc(*n, value);
  }
}

// Takes a list that has already been read, because codes 53 and 54 lay out their miss lists in
// different ways.
void Misses(const TTargets& t) {
  for (std::uint32_t n : t.Men)
    if (g_ManManager) g_ManManager->ShowMissOnMan(n);
  for (std::uint16_t k : t.Npcs)
    if (g_NpcManager) g_NpcManager->ShowMissOnNpc(k);
}

// Healing: the own character is told who restored its hit points.
void Healed(std::uint32_t healer, std::uint32_t healed, std::uint16_t spell) {
  // Spells 58 and 62 bring neither a mark nor a prompt; the same two are left out in sub-codes 22
  // and 28.
  if (spell == 58 || spell == 62) return;
  if (g_ManManager) g_ManManager->ShowSpellMarkOnMan(healed, spell);
  if (!Rcv_IsOwn(healed)) return;
  // Healing oneself gives the short text. For another healer the text begins with the name, so
  // nothing is told when the healer is not on the map.
  if (healer == healed) Rcv_Prompt(kHpRestored);
  else if (Rcv_FindMan(healer)) Rcv_Prompt(NameOf(healer) + std::string(kRestoredYou) + "Hp");
}

// A general's spell (sub-codes 21 and 27): a general of another owner is placed first; the owner
// turns where he stands to the general's target.
void GeneralSpell(std::string& payload, Tcs_Man* owner) {
  // The callers have consumed what names the owner, so reading starts at the position. All the
  // fields are read before the owner is checked.
  const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
  const std::uint32_t target = Rcv_ReadCharNo(payload);
  const std::uint16_t spell = ReadSpell(payload);
  if (!owner || !owner->General) return;
  // The general is placed before the effect starts, so that a flying spell leaves from the
  // reported point.
  PlaceOthersGeneral(owner, x, y);
  TObject* aim = Combat_Target(target);
  if (g_ManManager) g_ManManager->FaceGeneral(AsKey(owner->CharId), aim);
  ShowSpell(Spell_Kind(spell), owner->General, aim, spell);
}

void GeneralChants(Tcs_Suite* general, std::int32_t x, std::int32_t y, std::uint16_t spell) {
  if (!general) return;
  general->StartChant(spell);
  general->PlaceAt(x, y);
}

// The map point of the own character's current target: a character, an NPC or a general.
bool TargetPoint(const TObject* target, std::int32_t& x, std::int32_t& y) {
  if (const auto* m = dynamic_cast<const Tcs_Man*>(target)) {
    x = m->X;
    y = m->Y;
    return true;
  }
  if (const auto* n = dynamic_cast<const Tcs_Npc*>(target)) {
    x = n->X;
    y = n->Y;
    return true;
  }
  if (const auto* g = dynamic_cast<const Tcs_Suite*>(target)) {
    x = g->X;
    y = g->Y;
    return true;
  }
  return false;
}

// The own character starts chanting: the spell lock holds from now (the chant's effect or its
// time-out releases it), it stands, stops following (telling the server where it stopped) and
// faces its target. The chosen spell is the spell rules' own: the server's word leaves it.
void OwnChantStarts(Tcs_Man& own) {
  // Called only for the own man when a chant begins. The lock set here is released by sub-code 17
  // when the server refuses the chant.
  Tcs_Role& role = *g_Role;
  role.ActionLock[2] = 1;
  role.SpellLockStamp = GameClock::Now();
  own.SetMoverAction(0);
  if (g_OwnMover) g_OwnMover->SetAction(0);
  // A value of -1 means that nobody is followed. The stop is reported with the role's current
  // position before the following is ended.
  if (role.FollowedMan != -1) {
    if (g_MsgSender) g_MsgSender->SendWalkStep(role.PosX, role.PosY, true);
    role.EndFollowing();
  }
  std::int32_t x = 0, y = 0;
  if (g_OwnMover && TargetPoint(role.CurrentTarget, x, y)) g_OwnMover->ChgDir(x, y);
}

// Handles code 53. The spell's kind from Spell_Kind decides where an effect appears; ManSpell
// shows it for casting characters, ShowSpell for NPCs and generals. The remaining sub-codes deal
// with chants, hits, misses, healing and the own spell states.
void RcvCombatResult(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: {
      const std::uint32_t caster = Rcv_ReadCharNo(payload);
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      const std::uint16_t spell = ReadSpell(payload);
      TRcvPosition at;
      // Only spell 25 carries a position behind the spell number; reading one for another spell
      // would go past its fields.
      if (spell == 25) at = Rcv_ReadPosition(payload);
      const std::uint16_t x = at.X, y = at.Y;
      Tcs_Man* t = Rcv_FindMan(target);
      if (!t) break;
      // With spell 25 the target itself is moved, and before the effect is shown, so the effect
      // appears at the new place. A position of (0, 0) counts as none.
      if (spell == 25 && (x != 0 || y != 0) && g_ManManager) g_ManManager->UpdateManPosition(target, x, y);
      HostileSpellOnOwn(target, caster, spell);
      // Someone casting on themselves has no direction to turn to.
      if (caster != target && g_ManManager) g_ManManager->FaceMan(AsKey(caster), AsKey(target));
      ManSpell(Spell_Kind(spell), caster, t, spell);
      break;
    }
    case 2: {
      const std::uint32_t caster = Rcv_ReadCharNo(payload);
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t spell = ReadSpell(payload);
      if (g_ManManager) g_ManManager->FaceNpc(AsKey(caster), key);
      // An unknown NPC key gives a null target; a spell of kind 1 still shows on the caster.
      ManSpell(Spell_Kind(spell), caster, Combat_Npc(key), spell);
      break;
    }
    case 3: {
      const std::uint32_t caster = Rcv_ReadCharNo(payload);
      const std::uint16_t spell = ReadSpell(payload);
      const TTargets t = ReadTargets(payload);
      const int kind = Spell_Kind(spell);
      // An effect on the caster is shown once, whatever the target lists hold. The lists have been
      // read but are not gone through.
      if (kind == 1) {
        ManSpell(1, caster, nullptr, spell);
        if (g_ManManager) g_ManManager->PlayCast(caster);
        break;
      }
      // The caster turns where he stands to the first target, a character before an NPC.
      if (kind == 2 && g_ManManager) {
        if (!t.Men.empty()) {
          // If the caster is first in the list, there is no turn at all: with characters {caster,
          // B}, neither B nor an NPC is tried in its place.
          if (t.Men.front() != caster) g_ManManager->FaceMan(AsKey(caster), AsKey(t.Men.front()));
        } else if (!t.Npcs.empty()) {
          g_ManManager->FaceNpc(AsKey(caster), t.Npcs.front());
        }
      }
      for (std::uint32_t n : t.Men) {
        // The notice goes out only for kind 2, and before the effect. Flying area spells give the
        // own character no notice here.
        if (kind == 2) HostileSpellOnOwn(n, caster, spell);
        if (Tcs_Man* m = Rcv_FindMan(n)) ManSpell(kind, caster, m, spell);
      }
      for (std::uint16_t k : t.Npcs) ManSpell(kind, caster, Combat_Npc(k), spell);
      break;
    }
    case 4:
    case 5: {
      const std::uint16_t key = Msg_ReadWord(payload);
      TObject* target = nullptr;
      // The target's field differs by sub-code: a character number in 4, an NPC key in 5. It must
      // be read before the spell number behind it.
      if (sub == 4) target = Combat_Target(Rcv_ReadCharNo(payload));
      else target = Combat_Npc(Msg_ReadWord(payload));
      const std::uint16_t spell = ReadSpell(payload);
      ShowSpell(Spell_Kind(spell), Combat_Npc(key), target, spell);
      break;
    }
    case 6: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t spell = ReadSpell(payload);
      const TTargets t = ReadTargets(payload);
      const int kind = Spell_Kind(spell);
      // As in sub-code 3, a spell on the caster is shown once and the target lists are left aside.
      if (kind == 1) {
        ShowSpell(1, Combat_Npc(key), nullptr, spell);
        break;
      }
      // Each target gets its own call, so a spell of kind 3 sends one projectile per target that
      // is found.
      for (std::uint32_t n : t.Men) ShowSpell(kind, Combat_Npc(key), Combat_Target(n), spell);
      for (std::uint16_t k : t.Npcs) ShowSpell(kind, Combat_Npc(key), Combat_Npc(k), spell);
      break;
    }
    case 7: {
      const std::uint16_t spell = ReadSpell(payload);
      ReadValueLists(
          payload,
          [spell](Tcs_Man&, std::uint32_t number, std::uint16_t v) {
            // Values for men are taken as signed, so 65516 is passed on as -20; the NPC callback
            // passes the word on unsigned.
            g_ManManager->ShowSpellHitOnMan(number, spell, static_cast<std::int16_t>(v));
          },
          [spell](Tcs_Npc& n, std::uint16_t v) { g_NpcManager->ShowSpellHit(n.Key, spell, v); });
      break;
    }
    case 8: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      const std::uint16_t spell = ReadSpell(payload);
      Tcs_Man* m = Rcv_FindMan(number);
      if (!m) break;
      m->StartSpellEffect(spell);
      // Other characters just show the chant; only the own one is locked, stopped and turned.
      if (m->IsOwn()) OwnChantStarts(*m);
      break;
    }
    case 9:
      Misses(ReadTargets(payload));
      break;
    case 11:
    case 12: {
      // The own spell states: the role's mark and notice, and the state's icon on the status panel.
      const std::uint16_t status = Msg_ReadWord(payload);
      if (!g_Role) break;
      // Sub-code 12 ends a state and 11 begins one. Both keep the role's mark and the panel's icon
      // in step, and the panel may be missing without affecting the role.
      if (sub == 12) {
        g_Role->ClearSpellStatus(status);
        if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(status);
        break;
      }
      g_Role->SetSpellStatus(status);
      g_Role->ShowStatusNotice(status);
      if (g_MyStatusForm) g_MyStatusForm->AddEffectIcon(status);
      break;
    }
    case 13: {
      const std::uint32_t healer = Rcv_ReadCharNo(payload);
      const std::uint32_t healed = Rcv_ReadCharNo(payload);
      const std::uint16_t spell = ReadSpell(payload);
      Msg_ReadWord(payload);
      Healed(healer, healed, spell);
      break;
    }
    case 14:
    case 16: {
      // The field in front of the NPC key is a character number in sub-code 14 and a word in 16.
      // It is not used, but its width decides where the key begins.
      if (sub == 14) Rcv_ReadCharNo(payload);
      else Msg_ReadWord(payload);
      const std::uint16_t key = Msg_ReadWord(payload);
      ReadSpell(payload);
      Msg_ReadWord(payload);
      Act_NpcToPoint(key, 0, 0, 1, false, 0);
      break;
    }
    case 17: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      const int reason = Msg_ReadByte(payload);
      if (reason == 1) Rcv_Prompt(kTooFar);
      if (reason == 3) Rcv_Prompt("\xA5\xA2\xB1\xD1");  // 失敗
      // A refused chant releases the spell lock at once.
      if (Rcv_IsOwn(number)) {
        g_Role->ActionLock[2] = 0;
        g_Role->SpellLockStamp = 0;
      }
      break;
    }
    case 19: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      // The position is read into variables first, leaving a single read in the argument list,
      // where several would have no fixed order.
      GeneralChants(Combat_General(key), x, y, ReadSpell(payload));
      break;
    }
    case 21:
      GeneralSpell(payload, Combat_GeneralOwner(Msg_ReadWord(payload)));
      break;
    case 22:
    case 28: {
      const std::uint32_t owner = Rcv_ReadCharNo(payload);
      // Sub-code 28 has one more character number between the owner and the healed one; the rest
      // of the layout is shared.
      if (sub == 28) Rcv_ReadCharNo(payload);
      const std::uint32_t healed = Rcv_ReadCharNo(payload);
      const std::uint16_t spell = ReadSpell(payload);
      Msg_ReadWord(payload);
      if (Rcv_IsOwn(healed) && Rcv_FindMan(owner) && spell != 58 && spell != 62)
        Rcv_Prompt(NameOf(owner) + std::string(kRestoredYou) + "Hp");
      break;
    }
    case 23: {
      const std::uint16_t spell = ReadSpell(payload);
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t damage = Msg_ReadWord(payload), hp = Msg_ReadWord(payload);
      // The spell's effect is started by the general's key in mode 2, the hit style, and the
      // numbers follow only if the general itself is found.
      if (g_ManManager) g_ManManager->ApplySpellEffectOnGeneral(key, spell, 2);
      if (Tcs_Suite* general = Combat_General(key)) general->ShowHit(damage, hp);
      break;
    }
    case 24:
      if (Tcs_Suite* general = Combat_General(Msg_ReadWord(payload))) general->ShowMiss();
      break;
    case 25:
      Msg_ReadWord(payload);
      // The message gives only the splash value, so for men the hit points and maximum already
      // held on this client are passed along; NPCs get zeros for both.
      ReadValueLists(
          payload, [](Tcs_Man& m, std::uint32_t, std::uint16_t v) { m.ShowSplashHit(static_cast<std::int16_t>(v), m.HP, static_cast<std::int16_t>(m.MaxHP), false); },
          [](Tcs_Npc& n, std::uint16_t v) { n.ShowSplashHit(v, 0, 0, false); });
      break;
    case 26: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      const std::uint16_t spell = ReadSpell(payload);
      Tcs_Npc* npc = Combat_Npc(key);
      if (!npc) break;
      npc->ChaseInterval = spell;
      // The order matters: the old action ends, the NPC is put on its point, the mover goes to
      // action 0 with its loop flag set, and only then does the chant begin. An NPC without a
      // mover skips the pose and still chants.
      npc->ClearAction();
      npc->PlaceAt(x, y);
      if (CNpc* m = npc->Mover()) {
        m->SetAction(0);
        m->LoopFlag = 1;  // held through the chant
      }
      npc->StartChant(spell);
      break;
    }
    case 27: {
      const std::uint32_t owner = Rcv_ReadCharNo(payload);
      // GeneralSpell expects the payload to begin at the position, so the word behind the owner
      // has to be passed over first.
      Msg_ReadWord(payload);
      GeneralSpell(payload, Rcv_FindMan(owner));
      break;
    }
    case 29: {
      const std::uint32_t owner = Rcv_ReadCharNo(payload);
      Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      GeneralChants(Combat_GeneralOf(owner), x, y, ReadSpell(payload));
      break;
    }
    default:
      break;
  }
}

// ---- Code 54: special skills and states ----

// Special skills of characters are numbered 1..57, NPCs have ten more.
constexpr int kManSkills = 57;
// The 57 moves and the 10 NPC skills in one numbering: 58 to 67 are the NPCs' own.
constexpr int kNpcSkills = 67;
constexpr int kNpcSpecialSkills = 10;
// The effect an arriving NPC shows.
constexpr std::int32_t kArrivalEffect = 70045;

// The caller gives the last valid number, because characters and NPCs have different ranges. The
// exception ends the handling of this message and passes through Dispatch to its caller.
std::uint16_t ReadSkill(std::string& payload, int last) {
  const std::uint16_t skill = Msg_ReadWord(payload);
  if (skill < 1 || skill > last) throw RangeError("special skill " + std::to_string(skill) + " out of range");
  return skill;
}

// The row of a special skill: the moves 1..57, then the NPCs' ten skills, which are the ten
// stratagems (their table lies behind the moves').
const TMoveRec& SkillRow(int skill) {
  // Skill 57 is the last row of the moves; 58 becomes stratagem row 1 and 67 row 10. The number
  // must have passed ReadSkill.
  return skill <= kManSkills ? Move_Row(skill) : Stratagem_Row(skill - kManSkills);
}

// An NPC arriving or striking (sub-codes 9 and 10): action cleared and put on the point.
Tcs_Npc* NpcArrives(std::uint16_t key, std::int32_t x, std::int32_t y) {
  // Returns the NPC so that the caller can start an effect on it, or null when it is not on the
  // map.
  Tcs_Npc* npc = Combat_Npc(key);
  if (!npc) return nullptr;
  npc->ClearAction();
  npc->PlaceAt(x, y);
  return npc;
}

void GeneralCasts(Tcs_Man* owner, std::int32_t x, std::int32_t y, std::uint16_t skill) {
  if (!owner || !owner->General) return;
  owner->General->PlaceAt(x, y);
  if (g_ManManager) g_ManManager->StartMoveOfGeneral(owner->CharId, skill);
}

// Handles code 54. Skill numbers are checked as they are read, before an object is changed by
// them.
void RcvCombatState(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      const std::uint16_t skill = ReadSkill(payload, kManSkills);
      if (g_ManManager) g_ManManager->StartMoveOnMan(number, skill);
      break;
    }
    case 2: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t skill = ReadSkill(payload, kNpcSkills);
      if (!g_NpcManager) break;
      // The stratagem effects have their own numbering from 1, so 57 is taken off: skill 60 shows
      // stratagem 3.
      if (skill <= kManSkills) g_NpcManager->ShowMoveEffect(key, skill);
      else g_NpcManager->ShowStratagemEffect(key, skill - kManSkills);
      break;
    }
    case 3: {
      const std::uint16_t skill = ReadSkill(payload, kNpcSkills);
      const TMoveRec& row = SkillRow(skill);
      ReadValueLists(
          payload,
          [skill, &row](Tcs_Man& m, std::uint32_t number, std::uint16_t v) {
            // Numbers up to 57 go through the manager as moves. For an NPC stratagem the second
            // effect of its row is started on the man, and the hit is shown separately.
            if (skill <= kManSkills) {
              g_ManManager->ShowMoveHitOnMan(number, skill, static_cast<std::int16_t>(v));
            } else {
              m.StartEffectGetSlot(static_cast<std::int32_t>(row.SecondEffect), 0, 7);
              m.ShowHit(2, static_cast<std::int16_t>(v), 0, 0, false);
            }
            // The travel charm check runs after the hit has been shown, and only when the own
            // character is struck.
            if (Rcv_IsOwn(number)) Combat_TravelCharmCheck();
          },
          [&row](Tcs_Npc& n, std::uint16_t v) {
            if (g_NpcManager) g_NpcManager->ShowMoveHit(n.Key, row, v);
          });
      break;
    }
    case 4: {
      Msg_ReadWord(payload);
      // This list is not laid out as ReadTargets expects: each count stands directly before its
      // own entries, and characters are given as words. It is therefore read here and handed to
      // Misses in the common form.
      TTargets t;
      const int men = Msg_ReadByte(payload);
      for (int i = 0; i < men; ++i) t.Men.push_back(Msg_ReadWord(payload));
      const int npcs = Msg_ReadByte(payload);
      for (int i = 0; i < npcs; ++i) t.Npcs.push_back(Msg_ReadWord(payload));
      Misses(t);
      break;
    }
    case 5:
      Msg_ReadWord(payload);
      Misses(ReadTargets(payload));
      break;
    case 6: {
      Tcs_Man* owner = Combat_GeneralOwner(Msg_ReadWord(payload));
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      // A skill out of range throws while the arguments are evaluated, before GeneralCasts has
      // moved the general.
      GeneralCasts(owner, x, y, ReadSkill(payload, kManSkills));
      break;
    }
    case 7: {
      Msg_ReadWord(payload);
      Tcs_Suite* general = Combat_General(Msg_ReadWord(payload));
      const std::uint16_t damage = Msg_ReadWord(payload);
      // The message carries no remaining hit points, so 0 is passed in their place.
      if (general) general->ShowHit(damage, 0);
      break;
    }
    case 8:
      Msg_ReadWord(payload);
      if (Tcs_Suite* general = Combat_General(Msg_ReadWord(payload))) general->ShowMiss();
      break;
    case 9: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      Msg_ReadByte(payload);
      if (Tcs_Npc* npc = NpcArrives(key, x, y)) npc->StartEffect(kArrivalEffect, 4, true);
      break;
    }
    case 10: {
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      const int skill = Msg_ReadByte(payload);
      // The byte counts the NPC skills from 1 to 10 directly, without the offset of 57 that
      // sub-codes 2 and 3 use, and so goes to ShowStratagemEffect unchanged.
      if (skill < 1 || skill > kNpcSpecialSkills) throw RangeError("NPC special skill out of range");
      const int count = Msg_ReadByte(payload);
      // The NPC is moved before the effect starts. If it is unknown, the list is still gone
      // through, so the characters struck show their damage.
      NpcArrives(key, x, y);
      if (g_NpcManager) g_NpcManager->ShowStratagemEffect(key, skill);
      for (int i = 0; i < count; ++i) {
        const std::uint32_t number = Rcv_ReadCharNo(payload);
        const std::uint16_t damage = Msg_ReadWord(payload);
        if (Tcs_Man* m = Rcv_FindMan(number)) m->ShowDamage(damage);
      }
      break;
    }
    case 11: {
      Tcs_Man* owner = Rcv_FindMan(Rcv_ReadCharNo(payload));
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      Msg_ReadWord(payload);
      // As in sub-code 6, but the owner is given by character number and one more word has to be
      // passed over before the skill.
      GeneralCasts(owner, x, y, ReadSkill(payload, kManSkills));
      break;
    }
    default:
      break;
  }
}

// ---- Code 55: deaths and departures ----

void RcvDeaths(std::string& payload) {
  const int kind = Msg_ReadByte(payload);
  if (kind < 1 || kind > 3) return;  // nothing of the rest would be read: the list ends here
  Msg_Fields in{payload};
  while (!in.Empty()) {
    if (kind == 1) {
      const std::uint16_t key = in.Word();
      if (g_NpcManager) g_NpcManager->KillNpc(key);
    } else {
      // Kind 3 puts the owner's character number in front of each follower key; kind 2 gives the
      // key alone.
      const std::uint32_t owner = kind == 3 ? Rcv_ReadCharNo(in) : 0;
      const std::uint16_t key = in.Word();
      // Checked only after the entry has been read: the loop ends when the fields run out, so
      // skipping the reads would keep it from ending.
      if (!g_ManManager) continue;
      // With the key alone the owner is searched by the general's key; otherwise the character
      // number leads to the slot.
      const int slot = kind == 2 ? g_ManManager->FindManBySuiteKey(key) : g_ManManager->FindManById(owner);
      // The own general's farewell and record come first, while the general is still there.
      g_ManManager->GeneralLeaves(slot, key);
      g_ManManager->FollowerLeaves(slot, key);
    }
  }
}

}  // namespace

// The handlers sit in an unnamed namespace, so this registration is the way they become reachable.
// The dispatcher calls it while its table is being filled.
void InstallNpcHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(50, RcvNpcAction);
  ctrl.SetHandler(51, RcvTargetAction);
  ctrl.SetHandler(52, RcvAttackResult);
  ctrl.SetHandler(53, RcvCombatResult);
  ctrl.SetHandler(54, RcvCombatState);
  ctrl.SetHandler(55, RcvDeaths);
}

}  // namespace qel
