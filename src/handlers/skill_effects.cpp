/*
 * Applies the server's skill-effect messages to the characters, the NPCs and the own status icons.
 * RcvSkillEffect takes a sub-code byte off the payload and hands the rest to one handler, and two
 * of these, for the magic states and the warrior skills, choose again by a second byte. The
 * readers consume the payload from the front, so the order of the reads is the layout of the
 * message. Much of the state is kept twice, on the map's man and on g_Role, and the own player's
 * part must not depend on the man being found. Handlers that start a timed state store an end or
 * ready time taken from GameClock::Now().
 */
#include "handlers/skill_effects.h"

#include "common/game_clock.h"
#include "gamebase/target_fx.h"
#include "gamebase/text_tables.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/skill_effect_texts.h"
#include "panels/my_status_form.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "world/fresh_manager.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"

namespace qel {

namespace {

using namespace skill_text;

constexpr std::int32_t kAuraEffect = 45001;
// The bare code is the icon of the slow state; an aura's icon is this code plus its kind, so kind
// 2 shows 792.
constexpr int kSlowIcon = 790;
constexpr int kPillIcon = 1109;
constexpr int kWarriorIcon = 1130;  // + skill number 1..9
// A speed above this tells the pill from the plain state 4, both when the state begins and when it
// ends.
constexpr std::uint8_t kPillSpeed = 18;

// Both accessors dereference g_Role untested; they rely on RcvSkillEffect returning early while
// there is no role.
Tcs_Role& Own() { return *g_Role; }
TRoleSkillMarks& Marks() { return g_Role->SkillMarks; }

// Without the status form the icon is dropped, not kept for later; the marks on the role are set
// regardless.
void AddIcon(int code) {
  if (g_MyStatusForm) g_MyStatusForm->AddEffectIcon(code);
}
void RemoveIcon(int code) {
  if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(code);
}

// Keeps the sign, so a negative number can arrive here; FindMan and IsOwn then answer null and
// false.
std::int32_t ReadNumber(std::string& payload) { return Msg_ReadLong(payload); }

// A position: 16-bit x, then y.
struct Point {
  std::int32_t x, y;
};
// x stands before y in the message, so the two reads must keep this order.
Point ReadPoint(std::string& payload) {
  const std::int32_t x = Msg_ReadWord(payload);
  return {x, Msg_ReadWord(payload)};
}

// A speed byte that may be left out.
std::uint8_t ReadSpeed(std::string& payload, std::uint8_t absent) {
  return payload.empty() ? absent : Msg_ReadByte(payload);
}

// The sign is tested before the cast, because -1 would turn into 4294967295 and be looked up as a
// character number.
Tcs_Man* FindMan(std::int32_t number) { return number < 0 ? nullptr : Rcv_FindMan(static_cast<std::uint32_t>(number)); }
bool IsOwn(std::int32_t number) { return number >= 0 && Rcv_IsOwn(static_cast<std::uint32_t>(number)); }
Tcs_Npc* FindNpc(std::uint32_t key) { return g_NpcManager ? g_NpcManager->NpcByKey(key) : nullptr; }

// An effect that follows a man of the map: the effect table's kind and type, its frame pace and
// draw variant.
int ManEffect(Tcs_Man& man, std::int32_t effect, int variant, int type, int kind = 0, int frameMs = 130) {
  // Gives -1 when there is no manager, the same value that DetachEffect leaves in an empty slot,
  // so callers can store the result as it is.
  if (!g_FreshManager) return -1;
  return g_FreshManager->StartEffect(effect, &man, nullptr, static_cast<std::uint8_t>(kind),
                                     static_cast<std::uint8_t>(type), man.X, man.Y, static_cast<std::uint8_t>(frameMs),
                                     static_cast<std::uint8_t>(variant), 0, 1);
}
void NpcEffect(Tcs_Npc& npc, std::int32_t effect, int variant) { npc.StartEffect(effect, variant, true); }

// The speed is held in two places, on the man and on his sprite; the sprite may be missing, and
// then the man's value alone is set.
void SetManSpeed(Tcs_Man& man, std::uint8_t speed) {
  man.Speed = speed;
  if (CRole* sprite = man.Mover()) sprite->SetSpeed(speed);
}

// Accepts null so that callers can pass a lookup's result directly. The mark carries its own end,
// 2000 ms from now.
void MarkSkillAction(Tcs_Man* man) {
  if (!man) return;
  man->SkillMarks.SkillAction = 1;
  man->SkillMarks.SkillActionEnd = GameClock::Now() + 2000;
}

// The ready time of a warrior (mounted) skill, which the own skill use tests before the next use.
void SetReady(int skill, std::uint32_t ms) { Own().RideSkillReadyAt[static_cast<std::size_t>(skill)] = GameClock::Now() + ms; }

// A running effect of the man goes its own way; the man forgets its slot.
void DetachEffect(Tcs_Man& man, std::int32_t& slot) {
  if (slot >= 0 && g_FreshManager) g_FreshManager->DetachOwner(slot, &man);
  // Cleared even when nothing was detached, so a second call finds -1 and leaves the manager
  // alone.
  slot = -1;
}

// The variant of the aura effect by aura kind.
int AuraVariant(int kind) {
  // The variants do not follow the order of the kinds: kind 3 draws variant 8 and kind 4 variant
  // 3. A kind outside 1..5 falls back to variant 0.
  switch (kind) {
    case 1: return 5;
    case 2: return 1;
    case 3: return 8;
    case 4: return 3;
    case 5: return 6;
    default: return 0;
  }
}

void StartAura(Tcs_Man& man, int kind) {
  // The old effect must be let go before its slot is overwritten; afterwards no slot number would
  // be left to detach it by.
  DetachEffect(man, man.AuraEffect);
  man.AuraEffect = ManEffect(man, kAuraEffect, AuraVariant(kind), 0, 3, 80);
}

// Sub-code 1: the aura of one character.
void AuraOfOne(std::string& payload) {
  const std::int32_t number = ReadNumber(payload);
  const std::int32_t kind = Msg_ReadLong(payload);
  Tcs_Man* man = FindMan(number);
  if (man) man->SkillMarks.AuraKind = static_cast<std::uint8_t>(kind);
  if (IsOwn(number)) {
    Marks().AuraKind = static_cast<std::uint8_t>(kind);
    // The kind is the server's 32-bit value: the icon code wraps as a 32-bit sum would.
    AddIcon(static_cast<int>(static_cast<std::uint32_t>(kSlowIcon) + static_cast<std::uint32_t>(kind)));
  }
  // Comes after the own marks and icon, which are set even when the own man is not on the map.
  if (man) StartAura(*man, kind);
}

// Sub-code 2: the auras of several characters.
void AurasOfMany(std::string& payload) {
  for (Msg_Fields in{payload}; !in.Empty();) {
    const std::uint32_t number = Rcv_ReadCharNo(in);
    const std::uint8_t kind = in.Byte();
    const bool on = in.Byte() == 1;
    const bool own = Rcv_IsOwn(number);
    if (own) {
      Marks().AuraKind = kind;
      AddIcon(kSlowIcon + kind);
    }
    Tcs_Man* man = Rcv_FindMan(number);
    // The entry's number, kind and switch have been read by now, so skipping an absent man does
    // not shift the next entry.
    if (!man) continue;
    if (on) {
      man->SkillMarks.AuraKind = kind;
      StartAura(*man, kind);
    } else if (man->SkillMarks.AuraKind != 0 && man->AuraEffect >= 0) {
      // Reached when the man has both an aura kind and a live effect slot; a repeated switch-off
      // finds kind 0 and does nothing here.
      DetachEffect(*man, man->AuraEffect);
      if (own) RemoveIcon(kSlowIcon + kind);
      man->SkillMarks.AuraKind = 0;
    }
  }
}

// Sub-code 3: a spell's effect on several targets.
void SpellOnMany(std::string& payload) {
  const std::int32_t caster = ReadNumber(payload);
  const std::uint8_t spell = Msg_ReadByte(payload);
  const std::uint8_t men = Msg_ReadByte(payload);
  const std::uint8_t npcs = Msg_ReadByte(payload);
  // Effect 0 means that the spell has nothing to show. Its target entries are still read below,
  // but no effect starts.
  std::int32_t effect = 0;
  int variant = 0;
  if (spell == 3) effect = 56013, variant = 3;
  else if (spell == 4) effect = 30519, variant = 4;
  else if (spell == 5) effect = 50006, variant = 0;
  if (spell == 3) {
    // Spell 3 is drawn once on the caster, provided that at least one target is counted; the
    // target entries themselves stay unread.
    if (men != 0 || npcs != 0)
      if (Tcs_Man* man = FindMan(caster); man && effect) ManEffect(*man, effect, variant, 5);
    return;
  }
  for (int i = 0; i < men; ++i) {
    // The number is taken off before the man is looked up, so a missing man still uses up his
    // entry and the NPC keys after the men stay aligned.
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    Tcs_Man* man = Rcv_FindMan(number);
    if (!man || !effect) continue;
    ManEffect(*man, effect, variant, 5);
    if (spell == 4 && Rcv_IsOwn(number)) {
      // The same value and icon that SlowState sets; a sub-code 4 message with its switch off
      // clears both again.
      Marks().SlowValue = 1000;
      AddIcon(kSlowIcon);
    }
  }
  for (int i = 0; i < npcs; ++i) {
    Tcs_Npc* npc = FindNpc(Msg_ReadWord(payload));
    if (npc && effect) NpcEffect(*npc, effect, variant);
  }
}

// Sub-code 4: the own slow state.
void SlowState(std::string& payload) {
  const std::uint8_t state = Msg_ReadByte(payload);
  const bool on = Msg_ReadByte(payload) == 1;
  if (state != 4) return;
  // Sets the state outright, so repeating a message leaves the same value.
  Marks().SlowValue = on ? 1000 : 0;
  on ? AddIcon(kSlowIcon) : RemoveIcon(kSlowIcon);
}

// Sub-code 5: morality values.
void Morality(std::string& payload) {
  for (Msg_Fields in{payload}; !in.Empty();) {
    const std::uint32_t number = Rcv_ReadCharNo(in);
    // The 16-bit word is taken as signed, which makes 0xFFFF a morality of -1.
    const auto value = static_cast<std::int16_t>(in.Word());
    if (Tcs_Man* man = Rcv_FindMan(number)) {
      man->SkillMarks.Morality = value;
      // The grade is worked out from the new value and the grade held so far, so the old grade
      // must still be in place when this runs.
      man->SkillMarks.MoralGrade = Man_MoralGrade(value, man->SkillMarks.MoralGrade);
      man->SetMoralValue(value);
    }
    // The role is set apart from the man, so the own value stays current even while the own man is
    // not on the map.
    if (Rcv_IsOwn(number)) Own().SetMoralValue(value);
  }
}

// Sub-code 6 phase 1: a magic state begins.
void StateBegins(std::string& payload) {
  const std::int32_t number = ReadNumber(payload);
  const std::uint8_t state = Msg_ReadByte(payload);
  const std::uint8_t speed = ReadSpeed(payload, 15);
  Tcs_Man* man = FindMan(number);
  const bool own = IsOwn(number);
  if (man) man->SkillMarks.MagicState = state;
  // The state comes from the message and indexes MagicStates, so the range must be tested first.
  if (own && state >= 1 && state <= TRoleSkillMarks::kMagicStates) {
    // In this table 1 is a running state, 0 none, and 3 or more a request still waiting for its
    // answer, as StateRefused reads it.
    Marks().MagicStates[state] = 1;
    if (state == 4) {
      // State 4 takes the place of state 1. Both icons of state 4 are cleared as well, so a
      // renewal at another speed does not leave the pill and the plain icon side by side.
      Marks().MagicStates[1] = 0;
      RemoveIcon(1101);
      RemoveIcon(1104);
      RemoveIcon(kPillIcon);
    }
    // State 4 at speed 20 shows the pill icon 1109, at speed 18 the plain 1104; state 3 shows
    // 1103.
    AddIcon(state == 4 && speed > kPillSpeed ? kPillIcon : 1100 + state);
  }
  if (!man) return;
  if (state == 2) {
    // A renewed state 2 would otherwise overwrite the slot of an effect that is still tied to the
    // man.
    DetachEffect(*man, man->SkillMarks.StateEffect);
    man->SkillMarks.StateEffect = ManEffect(*man, 81281, 0, 3, 20, 80);
  }
  if (state == 1 || state == 4) {
    if (own) {
      // The role's speed is set beside the man's because StateEnds later compares it with
      // kPillSpeed to recognise the pill.
      Own().Speed = speed;
      Marks().HasteMark = 1;
    }
    SetManSpeed(*man, speed);
    man->HasteOn = 1;
    // The after-image (81470) trailing behind the man, once: it is the trail itself.
    if (state == 4) man->StartTrail();
  }
}

// Sub-code 6 phase 2: a state request failed; the oldest pending request is dropped.
void StateRefused(std::string& payload) {
  const std::uint8_t reason = Msg_ReadByte(payload);
  // The refusal does not name its state, so it is matched by age: the smallest mark of 3 or more
  // is the oldest request. With state 2 at 7, state 4 at 5 and state 5 at 1, state 4 is dropped,
  // since 1 is a running state.
  int oldest = 0;
  for (int g = 1; g <= TRoleSkillMarks::kMagicStates; ++g) {
    const std::int32_t mark = Marks().MagicStates[static_cast<std::size_t>(g)];
    if (mark >= 3 && (oldest == 0 || mark < Marks().MagicStates[static_cast<std::size_t>(oldest)])) oldest = g;
  }
  if (oldest != 0) {
    Marks().MagicStates[static_cast<std::size_t>(oldest)] = 0;
    if (oldest == 5) Own().EndCharge();
  }
  // An unlisted reason passes an empty text, but the pending request has been dropped all the
  // same.
  Rcv_Prompt(reason == 1   ? SkillFailMessages[0]
             : reason == 2 ? kNoStamina
             : reason == 3 ? kNoMana
                           : std::string_view{});
}

// Sub-code 6 phase 3: a magic state ends.
void StateEnds(std::string& payload) {
  const std::int32_t number = ReadNumber(payload);
  const std::uint8_t state = Msg_ReadByte(payload);
  const std::uint8_t speed = ReadSpeed(payload, 15);
  Tcs_Man* man = FindMan(number);
  const bool own = IsOwn(number);
  bool pillEnded = false;
  if (man && state == 2) {
    // Detaching needs both a noted state and a live slot; the slot and the state are cleared in
    // either case.
    if (man->SkillMarks.MagicState != 0 && man->SkillMarks.StateEffect >= 0)
      DetachEffect(*man, man->SkillMarks.StateEffect);
    man->SkillMarks.StateEffect = -1;
    man->SkillMarks.MagicState = 0;
  }
  if (man && (state == 1 || state == 4)) {
    man->HasteOn = 0;
    if (own) {
      Marks().HasteMark = 0;
      // Must be read before the next line overwrites the speed. If the own man is not on the map
      // this stays false, and the end is told under the state's ordinary name.
      pillEnded = Own().Speed > kPillSpeed;
      Own().Speed = speed;
    }
    SetManSpeed(*man, speed);
  }
  // What follows concerns the own player, and the range test guards the index into both
  // MagicStates and kStateNames.
  if (!own || state < 1 || state > TRoleSkillMarks::kMagicStates) return;
  Marks().MagicStates[state] = 0;
  // State 4 may have been shown under 1109 or 1104, so this icon goes here and 1100 + state goes
  // below.
  if (state == 4) RemoveIcon(kPillIcon);
  if (state == 5) Own().EndCharge();
  RemoveIcon(1100 + state);
  // The pill has a text of its own; other states are told as name plus "gone", and state 2, whose
  // name is empty, ends silently.
  if (state == 4 && pillEnded) Rcv_Prompt(kPillGone);
  else if (!kStateNames[state].empty()) Rcv_Prompt(std::string(kStateNames[state]) + std::string(kGone));
}

void MagicStates(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1: StateBegins(payload); break;
    case 2: StateRefused(payload); break;
    case 3: StateEnds(payload); break;
    default: break;
  }
}

// Sub-code 7: NPC displacement.
void NpcDisplacement(std::string& payload) {
  // Phase 1 moves NPCs, with a counted list for kinds 1 and 2 and a single entry without a count
  // for kind 3. Phase 2 is a refusal of the own request.
  const std::uint8_t phase = Msg_ReadByte(payload);
  if (phase == 1) {
    Tcs_Man* caster = FindMan(static_cast<std::int32_t>(Rcv_ReadCharNo(payload)));
    const std::uint8_t kind = Msg_ReadByte(payload);
    if (kind == 1 || kind == 2) {
      if (caster) ManEffect(*caster, 41023, 0, 5);
      const std::uint8_t count = Msg_ReadByte(payload);
      for (int i = 0; i < count; ++i) {
        const std::uint16_t key = Msg_ReadWord(payload);
        // Read before the NPC is looked up, so an unknown key does not push the following entries
        // out of step.
        const Point p = ReadPoint(payload);
        if (Tcs_Npc* npc = FindNpc(key)) {
          npc->PlaceAt(p.x, p.y);
          NpcEffect(*npc, kind == 1 ? 43012 : 43013, 0);
        }
      }
    } else if (kind == 3) {
      if (caster) ManEffect(*caster, 41026, 0, 5);
      const std::uint16_t key = Msg_ReadWord(payload);
      const Point p = ReadPoint(payload);
      if (Tcs_Npc* npc = FindNpc(key)) {
        npc->PlaceAt(p.x, p.y);
        NpcEffect(*npc, 50006, 0);
      }
    }
  } else if (phase == 2) {
    const std::uint8_t reason = Msg_ReadByte(payload);
    // Reasons count from 1; reason 0 would make the index below wrap round, so it is rejected
    // before use.
    if (reason == 0) throw RangeError("skill refusal reason 0");
    if (reason <= SkillFailMessages.size()) Rcv_Prompt(SkillFailMessages[reason - 1u]);
    // Runs for any reason but 0, even one beyond the list that has no text, so that the own player
    // is not left locked.
    Own().ActionLock[3] = 0;
    Own().ResetSkillStates();
  }
}

// A target entry of the warrior skills: kind byte, number, position.
struct Target {
  std::uint8_t kind;
  std::uint32_t number;
  Point at;
};
// The target number must not be negative unless checked is false.
Target ReadTarget(std::string& payload, bool checked = true) {
  // Kind and number go into locals first, and the braces of the return then read the position
  // last, which matches the message.
  const std::uint8_t kind = Msg_ReadByte(payload);
  const std::uint32_t number = checked ? Rcv_ReadCharNo(payload) : static_cast<std::uint32_t>(Msg_ReadLong(payload));
  return {kind, number, ReadPoint(payload)};
}

// Strike (skill 1) and sweep (skill 7): an actor, an ignored byte, then targets to the end.
void AreaSkill(std::string& payload, std::int32_t effect, int skill, bool markFirst) {
  const std::int32_t actor = ReadNumber(payload);
  // The value is not used, but the byte must be taken off or the first target would begin one byte
  // early.
  Msg_ReadByte(payload);
  if (markFirst) MarkSkillAction(FindMan(actor));
  for (Msg_Fields in{payload}; !in.Empty();) {
    const std::uint8_t kind = in.Byte();
    const std::uint32_t number = Rcv_ReadCharNo(in);
    const std::int32_t x = in.Word();
    const Target t{kind, number, {x, in.Word()}};
    Fx_StartOnTarget(t.kind, t.number, effect, 1, 3, 0, 0);
    Act_TowardManOrPoint(t.kind, static_cast<std::uint32_t>(actor), t.number, t.at.x, t.at.y);
  }
  if (!markFirst) MarkSkillAction(FindMan(actor));
  // The skill number is the index of the ready time: strike sets entry 1 and sweep entry 7, both
  // 3000 ms ahead.
  if (IsOwn(actor)) SetReady(skill, 3000);
}

// Serves both the start and the end of the sprint, which share one layout; the flag chooses the
// marks, the icon and the text.
void Sprint(std::string& payload, bool begins) {
  const std::int32_t number = ReadNumber(payload);
  const std::uint8_t speed = ReadSpeed(payload, begins ? 18 : 36);
  const bool own = IsOwn(number);
  Tcs_Man* man = FindMan(number);
  if (own) Own().Speed = speed;
  if (man) {
    SetManSpeed(*man, speed);
    man->SkillMarks.Sprinting = begins ? 1 : 0;
  }
  if (own) {
    Marks().SprintMark = begins ? 1 : 0;
    Own().RideSkillInUse[Tcs_Role::kSprintSkill] = begins ? 1 : 0;
  }
  if (begins) {
    // The number is still signed here and must be tested before the cast, as in FindMan.
    if (number >= 0) Fx_StartOnTarget(1, static_cast<std::uint32_t>(number), 41004, 2, 3, 0, 0);
    if (own) AddIcon(kWarriorIcon + 2);
  } else if (own) {
    RemoveIcon(kWarriorIcon + 2);
    Rcv_Prompt(kSprintGone);
  }
}

void ShieldUp(std::string& payload) {
  const std::int32_t number = ReadNumber(payload);
  // Taken once, so that the man and the own role hold exactly the same end of the shield.
  const std::uint32_t end = GameClock::Now() + 4000;
  if (Tcs_Man* man = FindMan(number)) {
    man->ShieldOn = 1;
    man->ShieldEnd = end;
    ManEffect(*man, 22102, 0, 2, 22);
  }
  if (!IsOwn(number)) return;
  // The shield stands for 4000 ms and the skill is ready after 10000, which leaves 6000 ms without
  // it.
  SetReady(3, 10000);
  g_Role->ShieldEnd = end;
  g_Role->RideSkillInUse[Tcs_Role::kShieldSkill] = 1;
  if (g_OwnMover) g_OwnMover->SetAction(0);
  AddIcon(kWarriorIcon + 3);
  Rcv_Prompt(kShieldUp);
}

void ShieldDown(std::string& payload) {
  const std::int32_t number = ReadNumber(payload);
  if (Tcs_Man* man = FindMan(number)) man->ShieldOn = 0;
  // The own role goes through EndShield, while for the man on the map clearing the flag is enough.
  if (IsOwn(number)) Own().EndShield();
}

// Phase 1 starts the charge, phase 2 is the blow at a target, phase 3 ends the own charge and
// carries no number, and phase 4 is a miss.
void CriticalCharge(std::string& payload) {
  const std::uint8_t phase = Msg_ReadByte(payload);
  Tcs_Man* ownMan = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (phase == 1) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    const std::uint32_t end = GameClock::Now() + 4100;
    if (Rcv_IsOwn(number)) {
      // The repeated strike goes again when the charge is full.
      Marks().ChargeEnd = end;
      Own().AutoSkillDue = end;
      AddIcon(kWarriorIcon + 4);
    }
    if (Tcs_Man* man = Rcv_FindMan(number)) {
      man->SkillMarks.Charging = 1;
      man->SkillMarks.ChargingEnd = end;
      ManEffect(*man, 55023, 0, 3, 22);
    }
  } else if (phase == 2) {
    const std::uint32_t actor = Rcv_ReadCharNo(payload);
    const Target t = ReadTarget(payload);
    if (Tcs_Man* man = Rcv_FindMan(actor)) {
      man->SkillMarks.Charging = 0;
      MarkSkillAction(man);
      Act_TowardManOrPoint(t.kind, actor, t.number, t.at.x, t.at.y);
    }
    // Outside the test for the man, so the own charge ends even when the actor is not on the map.
    if (Rcv_IsOwn(actor)) Own().EndCharge();
  } else if (phase == 3) {
    Own().EndCharge();
    if (ownMan) ownMan->SkillMarks.Charging = 0;
  } else if (phase == 4) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    if (Rcv_IsOwn(number)) {
      Own().EndCharge();
      if (ownMan) ownMan->SkillMarks.Charging = 0;
    } else if (Tcs_Man* man = Rcv_FindMan(number)) {
      man->ShowMiss();
    }
  }
}

// The speed an NPC takes when a stun gives it none: by its speed class.
std::uint8_t NpcDefaultSpeed(const Tcs_Npc& npc) {
  // The table is asked for kinds 1 to 3; any other kind gets class 0 and so keeps its present
  // speed. Class 3, for example, gives 12.
  const int speedClass = npc.Kind >= 1 && npc.Kind <= 3 ? NpcTable_GetSpeedClass(npc.TableNumber(), npc.Kind) : 0;
  switch (speedClass) {
    case 1: return 8;
    case 2: return 9;
    case 3: return 12;
    case 4: return 16;
    case 5: return 6;
    default: return npc.Speed;
  }
}

// Shared by phase 1, where an actor lands the stun, and phase 3, which names just the stunned man.
void StunMan(Tcs_Man& man, std::uint8_t speed) {
  man.Stunned = 1;
  ManEffect(man, 81335, 0, 1, 22);
  SetManSpeed(man, speed);
}

void Stun(std::string& payload) {
  const std::uint8_t phase = Msg_ReadByte(payload);
  if (phase == 1) {
    const std::uint32_t actor = Rcv_ReadCharNo(payload);
    const Target t = ReadTarget(payload);
    // The speed stands behind the target in the message, so it can be read only after ReadTarget.
    std::uint8_t speed = ReadSpeed(payload, 18);
    if (t.kind == 1) {
      if (Tcs_Man* target = Rcv_FindMan(t.number)) {
        StunMan(*target, speed);
        Act_TowardManOrPoint(t.kind, actor, t.number, t.at.x, t.at.y);
      }
      if (Rcv_IsOwn(t.number)) AddIcon(kWarriorIcon + 5);
    } else if (t.kind == 2) {
      if (Tcs_Npc* npc = FindNpc(t.number)) {
        npc->Slowed = 1;
        // Phase 2 below lifts the stun from men alone, so an NPC is given its end time here, 60000
        // ms ahead.
        npc->SlowUntil = GameClock::Now() + 60000;
        // The stun's mark holds the effect on the NPC until the stun ends.
        Fx_StartOnTarget(2, t.number, 81335, 1, 1, 22, 0);
        // Means a speed sent as 0; a speed left out was already read as 18 and does not come here.
        if (speed == 0) speed = NpcDefaultSpeed(*npc);
        npc->Speed = speed;
        if (CRole* sprite = npc->Mover()) sprite->SetSpeed(speed);
        Act_TowardManOrPoint(t.kind, actor, t.number, t.at.x, t.at.y);
      }
    }
    MarkSkillAction(Rcv_FindMan(actor));
    // Does not depend on the target being found, so the 30000 ms wait starts and the success is
    // told even if the victim is out of view.
    if (Rcv_IsOwn(actor)) {
      SetReady(5, 30000);
      Rcv_Prompt(kStunLanded);
    }
  } else if (phase == 2) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    const std::uint8_t speed = ReadSpeed(payload, 18);
    if (Tcs_Man* man = Rcv_FindMan(number)) {
      man->Stunned = 0;
      SetManSpeed(*man, speed);
    }
    if (Rcv_IsOwn(number)) {
      Rcv_Prompt(kStunGone);
      RemoveIcon(kWarriorIcon + 5);
    }
  } else if (phase == 3) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    const std::uint8_t speed = ReadSpeed(payload, 18);
    if (Tcs_Man* man = Rcv_FindMan(number)) StunMan(*man, speed);
    if (Rcv_IsOwn(number)) AddIcon(kWarriorIcon + 5);
  }
}

void Block(std::string& payload) {
  const std::uint8_t phase = Msg_ReadByte(payload);
  if (phase == 1) {
    // The start of a block matters to the own player alone; for others the number is read and
    // nothing is shown.
    if (Rcv_IsOwn(Rcv_ReadCharNo(payload))) {
      SetReady(6, 2000);
      AddIcon(kWarriorIcon + 6);
    }
  } else if (phase == 2) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    Msg_ReadByte(payload);
    Rcv_ReadCharNo(payload);  // the blocked value
    Fx_StartOnTarget(1, number, 22203, 2, 3, 0, 0);
    if (Rcv_IsOwn(number)) RemoveIcon(kWarriorIcon + 6);
  } else if (phase == 3) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    Msg_ReadByte(payload);
    Rcv_ReadCharNo(payload);
    if (Rcv_IsOwn(number)) Own().EndShield();
  }
}

// The byte is a message number, not the skill number: 2 and 3 are both skill 2, 9 is skill 7, 10
// is skill 8 and 11 is skill 9. SetReady and the icons go by the skill number.
void WarriorSkills(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1: AreaSkill(payload, 41005, 1, true); break;
    case 2: Sprint(payload, true); break;
    case 3: Sprint(payload, false); break;
    case 4: ShieldUp(payload); break;
    case 5: ShieldDown(payload); break;
    case 6: CriticalCharge(payload); break;
    case 7: Stun(payload); break;
    case 8: Block(payload); break;
    case 9: AreaSkill(payload, 40024, 7, false); break;
    case 10: {
      const std::int32_t actor = ReadNumber(payload);
      // Read unchecked, so a negative target number does not make the message fail; the actor's
      // sign is tested separately below.
      const Target t = ReadTarget(payload, false);
      Fx_StartOnTarget(t.kind, t.number, 30519, 2, 3, 0, 0);
      if (actor >= 0) Act_TowardManOrPoint(t.kind, static_cast<std::uint32_t>(actor), t.number, t.at.x, t.at.y);
      if (IsOwn(actor)) SetReady(8, 2000);
      break;
    }
    case 11: {
      const std::uint32_t actor = Rcv_ReadCharNo(payload);
      const Target t = ReadTarget(payload);
      if (Tcs_Man* man = Rcv_FindMan(actor)) {
        // The actor is moved to the target's position before the action towards it begins.
        man->PlaceMover(t.at.x, t.at.y);
        MarkSkillAction(man);
        Act_TowardManOrPoint(t.kind, actor, t.number, t.at.x, t.at.y);
      }
      if (Rcv_IsOwn(actor)) SetReady(9, 2000);
      break;
    }
    default: break;
  }
}

}  // namespace

// The test for the role guards all the handlers below, since Own and Marks do not repeat it. An
// unknown sub-code is ignored.
void RcvSkillEffect(std::string& payload) {
  if (!g_Role) return;
  switch (Msg_ReadByte(payload)) {
    case 1: AuraOfOne(payload); break;
    case 2: AurasOfMany(payload); break;
    case 3: SpellOnMany(payload); break;
    case 4: SlowState(payload); break;
    case 5: Morality(payload); break;
    case 6: MagicStates(payload); break;
    case 7: NpcDisplacement(payload); break;
    case 8: WarriorSkills(payload); break;
    default: break;
  }
}

// Must run before messages of code 62 can reach RcvSkillEffect through the controller.
void InstallSkillEffectHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(62, RcvSkillEffect); }

}  // namespace qel
