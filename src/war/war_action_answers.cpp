// What the battle's answers show on the units besides their result lines: units stepping and
// turning, attack and hit poses, floating numbers, effect animations with their sounds, the
// tracked and effect missiles, explosions, and the stratagems' casts and effects. Both the own
// units and other commanders' units are addressed; an answer never makes a unit, and a sound tied
// to an effect far from the own selected unit is not played.
#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "net/msg_fields.h"
#include "render/map_view.h"
#include "war/war_ctrl.h"
#include "war/war_lines.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "war/war_texts.h"
#include "war/war_unit.h"

namespace qel {

namespace {

// The unit a unit address names (kind byte, commander id, unit number); null for none. The
// fields are always read.
struct ActionTarget {
  Tcs_WarUnit* unit = nullptr;
  // Can be true while unit is null: the own commander was named, but has no such unit.
  bool own = false;
};

// Whether (kind, id) names the own commander.
bool IsOwnCommander(std::uint8_t kind, std::uint32_t id) {
  // Any player kind will do here as long as the id matches; the kind byte need not equal the own
  // one. The camouflage answer compares more strictly.
  return War_KindIsPlayer(kind) && g_WarRole && id == g_WarRole->Id;
}

ActionTarget TargetOf(std::uint8_t kind, std::uint32_t id, int n) {
  ActionTarget a;
  // The number is checked before any lookup, and for a number outside 1 to 4 own stays false too,
  // even when the commander is the own one.
  if (n < 1 || n > 4) return a;
  a.own = IsOwnCommander(kind, id);
  if (a.own) {
    a.unit = g_WarRole->Unit(n);
  } else if (g_WarManManager) {
    if (Tcs_WarMan* man = g_WarManManager->Man(kind, id)) a.unit = man->Unit(n);
  }
  return a;
}

// Takes six bytes off the front of p: kind, four of id, unit number. They are taken even when no
// such unit exists, so the fields after the address are still read from the right place.
ActionTarget ReadActionTarget(std::string& p) {
  const std::uint8_t kind = Msg_ReadByte(p);
  const std::uint32_t id = static_cast<std::uint32_t>(Msg_ReadLong(p));
  const std::uint8_t n = Msg_ReadByte(p);
  return TargetOf(kind, id, n);
}

// A spoken line of the own selected unit.
void SaySelected(std::string_view text) { War_TalkLine(text, g_WarRole ? g_WarRole->SelectedUnit : 0); }

// The sound, when the point lies near the own selected unit.
std::string SoundIfNear(const std::string& sound, std::int32_t x, std::int32_t y) {
  // An empty name is handed on in place of the sound when the point is too far away or there is no
  // commander.
  return g_WarRole && g_WarRole->IsNearSelectedUnit(x, y) ? sound : std::string();
}

// The braces at the calls fill these in order: {100, 0, 1, 2, 0, 3} is interval 100, drawFlag 0,
// cycles 1, drawer 2, direction 0 and pose 3.
struct EffectLook {
  std::uint16_t interval;
  std::uint8_t drawFlag, cycles, drawer, direction, pose;
};

// The effect belongs to the unit, but x and y are its own: a stratagem is attached to its caster
// and drawn at the target. AddAnimation takes the values in another order than EffectLook holds
// them, which is why calls go through here.
void PlayEffect(Tcs_WarUnit& unit, std::int32_t sprite, std::int32_t x, std::int32_t y, const EffectLook& l,
            const std::string& sound) {
  unit.AddAnimation(sprite, l.interval, l.drawFlag, sound, l.cycles, l.drawer, x, y, l.direction, l.pose);
}

void PlayUnitPoseOf(Tcs_WarUnit& unit, std::uint8_t pose, std::uint8_t cycles, bool sound = true) {
  unit.PlayPose(pose, cycles, 0, false, sound);
}

void PlaceUnitAt(Tcs_WarUnit& unit, std::int32_t x, std::int32_t y) {
  // ClearBlock runs while X and Y still hold the old position; keep it ahead of the two
  // assignments.
  unit.ClearBlock();
  unit.X = x;
  unit.Y = y;
}

// Unit address, x, y and facing: the unit stands there facing that way.
ActionTarget ReadPlacedFacing(std::string& p, std::int32_t& x, std::int32_t& y) {
  ActionTarget a = ReadActionTarget(p);
  x = Msg_ReadWord(p);
  y = Msg_ReadWord(p);
  const std::uint8_t facing = Msg_ReadByte(p);
  // x and y are handed back even without a unit, so callers must test the unit before using them.
  // The facing is written straight to the field here, whereas the stratagem cast goes through
  // SetDirection.
  if (a.unit) {
    PlaceUnitAt(*a.unit, x, y);
    a.unit->Facing = facing;
  }
  return a;
}

// Unit address, x, y, direction, target x, target y: the caster turns, stands and strikes.
ActionTarget ReadStratagemCast(std::string& p, std::int32_t& tx, std::int32_t& ty) {
  ActionTarget a = ReadActionTarget(p);
  // The declarators of one declaration are evaluated from left to right, so x is surely read
  // before y. As two arguments of one call the reads could happen in either order.
  const std::int32_t x = Msg_ReadWord(p), y = Msg_ReadWord(p);
  const std::uint8_t direction = Msg_ReadByte(p);
  tx = Msg_ReadWord(p);
  ty = Msg_ReadWord(p);
  if (a.unit) {
    a.unit->SetDirection(direction);
    PlaceUnitAt(*a.unit, x, y);
  }
  return a;
}

// Code 14, selector 3: a unit is calmed; the own unit hears it and says who helped.
void Calmed(std::string& p) {
  const ActionTarget a = ReadActionTarget(p);
  const std::uint8_t rescuerKind = Msg_ReadByte(p);
  const std::uint32_t rescuerId = static_cast<std::uint32_t>(Msg_ReadLong(p));
  if (!a.unit) return;
  // The effect shows on anyone's unit; the sound is only for the own one, and only near the
  // selected unit.
  PlayEffect(*a.unit, 41008, a.unit->X, a.unit->Y, {100, 0, 1, 2, 0, 3},
             a.own ? SoundIfNear("50077E", a.unit->X, a.unit->Y) : std::string());
  if (!a.own) return;
  // A unit calmed by its own commander just says it is back to normal; with another rescuer the
  // line begins with that commander's name, and without a known name nothing is said.
  if (IsOwnCommander(rescuerKind, rescuerId)) {
    War_TalkLine(war_words::kBackToNormal, a.unit->UnitNumber);
    return;
  }
  const std::string name = g_WarManManager ? g_WarManManager->GetName(rescuerKind, rescuerId) : std::string();
  if (!name.empty())
    War_TalkLine(name + std::string(war_words::kHelped) + std::string(war_words::kBackToNormal), a.unit->UnitNumber);
}

// Code 15, selector 3: soldiers of the named commander merged into a unit.
void Merged(std::string& p) {
  // The name comes before the unit address here, so it must be read first even though it is used
  // last.
  const std::string name = Msg_ReadStr(p, 1);
  const ActionTarget a = ReadActionTarget(p);
  if (!a.unit) return;
  if (!a.own) PlayUnitPoseOf(*a.unit, 1, 2);
  PlayEffect(*a.unit, 70028, a.unit->X, a.unit->Y, {120, 0, 3, 1, 4, 1}, "");
  if (a.own) War_TalkLine(name + std::string(War_Text(WarTable::A, 189)), a.unit->UnitNumber);
}

// Code 16, selector 3: the named commander's strong support; each unit floats how its troops
// changed (a rise in family 4, anything else in family 1).
void Supported(std::string& p) {
  const std::string name = Msg_ReadStr(p, 1);
  // After the name come groups: kind, id and a count, then three bytes for each unit, its number
  // and its new troop count.
  while (!p.empty()) {
    const std::uint8_t kind = Msg_ReadByte(p);
    const std::uint32_t id = static_cast<std::uint32_t>(Msg_ReadLong(p));
    const int count = Msg_ReadByte(p);
    // Said once for a group of the own commander, before its units, not once for each unit.
    if (IsOwnCommander(kind, id)) War_TalkLine(name + std::string(War_Text(WarTable::A, 199)), 0);
    // The count is bounded by the items the payload carries.
    for (int i = 0; i < count && !p.empty(); ++i) {
      const std::uint8_t n = Msg_ReadByte(p);
      const std::uint16_t troops = Msg_ReadWord(p);
      // Looked up after both fields are read, so skipping an unknown unit leaves p at the next
      // item.
      const ActionTarget a = TargetOf(kind, id, n);
      if (!a.unit) continue;
      if (!a.own) PlayUnitPoseOf(*a.unit, 1, 2);
      PlayEffect(*a.unit, 70028, a.unit->X, a.unit->Y, {120, 0, 3, 1, 4, 1}, "");
      // SetStrength replaces the troop count, so the old one has to be kept first for the
      // difference.
      const std::uint16_t old = a.unit->TroopCount;
      a.unit->SetStrength(troops);
      // The smaller is taken from the larger, so the unsigned difference cannot wrap: 500 to 650
      // floats 150 in family 4, 500 to 420 floats 80 in family 1, and no change floats 0 in family
      // 1.
      if (troops > old)
        a.unit->ShowNumber(static_cast<std::uint16_t>(troops - old), 4, 0, false);
      else
        a.unit->ShowNumber(static_cast<std::uint16_t>(old - troops), 1, 0, false);
    }
  }
}

// Code 17, selector 3: reinforcements fill an own unit's record; for a unit that does not exist
// nothing more is read.
void Reinforced(std::string& p) {
  const std::uint8_t n = Msg_ReadByte(p);
  Tcs_SelfWarUnit* unit = g_WarRole ? g_WarRole->Unit(n) : nullptr;
  if (!unit) return;
  // The reads below follow the layout of the message, one for each statement; moving one shifts
  // the fields after it.
  unit->SetTroopKind(Msg_ReadByte(p));
  // Post and lead unit are not in the message; they are copied from the commander.
  unit->Post = g_WarRole->Post;
  unit->LeadUnit = g_WarRole->LeadUnit;
  unit->SetStrength(Msg_ReadWord(p));
  unit->ExtraWord = Msg_ReadWord(p);
  unit->Speed = Msg_ReadByte(p);
  unit->SetAction(Msg_ReadByte(p));
  War_UnpackBits9(Msg_ReadWord(p), unit->StatusFlags);
  unit->TacticState = Msg_ReadByte(p);
  const std::int32_t x = Msg_ReadWord(p), y = Msg_ReadWord(p);
  PlaceUnitAt(*unit, x, y);
  unit->SetDirection(Msg_ReadByte(p));
}

}  // namespace

void Tcs_WarCtrl::Rcv_WarSearch(std::string p) {
  try {
    // Every unit found plays the search mark under it; an own unit found says so.
    while (!p.empty()) {
      const std::uint8_t kind = Msg_ReadByte(p);
      const std::uint32_t id = static_cast<std::uint32_t>(Msg_ReadLong(p));
      const int count = Msg_ReadByte(p);
      // Stops at the end of the payload even when the count promises more, so a short message does
      // not keep the loop reading.
      for (int i = 0; i < count && !p.empty(); ++i) {
        const ActionTarget a = TargetOf(kind, id, Msg_ReadByte(p));
        if (!a.unit) continue;
        // Unlike most effects in this code the sound is given without a test of distance, for own
        // and other units alike.
        PlayEffect(*a.unit, 56012, a.unit->X, a.unit->Y + 52, {120, 0, 1, 2, 0, 3}, "CWS021");
        if (a.own) War_TalkLine(War_Text(WarTable::B, 16), a.unit->UnitNumber);
      }
    }
  } catch (const std::exception&) {
    ReportError("Rcv_WarSearch Err");
  }
}

// Picks the handler by code, then by selector; pairs not listed do nothing. The payload is this
// function's own copy and is used up from the front. An exception ends the answer quietly, and
// what it had already applied to the units stays.
void Tcs_WarCtrl::UnitActionAnswer(std::uint8_t code, std::uint8_t selector, std::string p) {
  try {
    // Declared ahead of the switch because a jump to a later case may not pass an initialised
    // variable of the same scope. Cases with further variables of that kind open a block of their
    // own.
    std::int32_t x = 0, y = 0;
    switch (code) {
      case 1:
        if (selector == 1) {
          ActionTarget a = ReadActionTarget(p);
          const std::uint16_t damage = Msg_ReadWord(p);
          // Here the payload gives a damage figure to float, not a pose.
          if (a.unit) a.unit->ShowDamage(damage);
        } else if (selector == 2 || selector == 3) {
          // Selector 3 carries the number of cycles in front of the count, while selector 2 has no
          // such byte and uses 2. Reading it for both would take the count for the cycles.
          const std::uint8_t cycles = selector == 3 ? Msg_ReadByte(p) : 2;
          const int count = Msg_ReadByte(p);
          for (int i = 0; i < count && !p.empty(); ++i)
            if (ActionTarget a = ReadActionTarget(p); a.unit) PlayUnitPoseOf(*a.unit, selector == 2 ? 5 : 2, cycles);
        }
        break;
      case 3:
        if (selector != 2) break;
        if (ActionTarget a = ReadPlacedFacing(p, x, y); a.unit) {
          PlayUnitPoseOf(*a.unit, 2, 1);
          PlayEffect(*a.unit, 71001, x, y, {100, 0, 1, 2, 0, 1}, SoundIfNear("41012E", x, y));
        }
        break;
      case 8:
        if (selector == 1) {
          // Each record is five words and three bytes, 13 in all; a shorter rest at the end is
          // left unread.
          while (p.size() >= 13) {
            const std::uint16_t n = Msg_ReadWord(p), sx = Msg_ReadWord(p), sy = Msg_ReadWord(p);
            const std::uint16_t tx = Msg_ReadWord(p), ty = Msg_ReadWord(p);
            const std::uint8_t speed = Msg_ReadByte(p), kind = Msg_ReadByte(p), active = Msg_ReadByte(p);
            LaunchMissile(n, sx, sy, tx, ty, speed, kind, active);
          }
        } else if (selector == 2) {
          if (ActionTarget a = ReadActionTarget(p); a.unit) PlayUnitPoseOf(*a.unit, 5, 3);
        } else if (selector == 3) {
          const std::uint16_t n = Msg_ReadWord(p), px = Msg_ReadWord(p), py = Msg_ReadWord(p);
          PlaceMissile(n, px, py);
        } else if (selector == 4) {
          const std::uint16_t n = Msg_ReadWord(p);
          // The missile's number is read in a statement of its own, so it is surely taken before
          // the flag; any value but 0 counts as true.
          EndMissile(n, Msg_ReadByte(p) != 0);
        }
        break;
      case 14:
        if (selector == 2) {
          if (ActionTarget a = ReadPlacedFacing(p, x, y); a.unit) {
            PlayUnitPoseOf(*a.unit, 2, 1);
            // Another commander's unit shows the effect silently, however near it is.
            PlayEffect(*a.unit, 41008, x, y, {100, 0, 1, 2, 0, 3}, a.own ? SoundIfNear("CWS007", x, y) : std::string());
          }
        } else if (selector == 3) {
          Calmed(p);
        }
        break;
      case 15:
      case 16:
      case 17:
      case 18:
        // Selector 3 has a different payload for each code, so it is dealt with before the shared
        // reading below. Code 18 has none for it and does nothing.
        if (selector == 3) {
          if (code == 15) Merged(p);
          if (code == 16) Supported(p);
          if (code == 17) Reinforced(p);
          break;
        }
        if (selector != 2) break;
        {
          ActionTarget a = ReadActionTarget(p);
          x = Msg_ReadWord(p);
          y = Msg_ReadWord(p);
          const std::uint8_t direction = Msg_ReadByte(p);
          // All fields have been read by now; this break leaves the switch, not just the block.
          if (!a.unit) break;
          PlaceUnitAt(*a.unit, x, y);
          a.unit->SetDirection(direction);
          PlayUnitPoseOf(*a.unit, 1, 2);
          // Codes 15, 16 and 18 share one picture, and 17 has its own.
          PlayEffect(*a.unit, code == 17 ? 70033 : 70028, x, y, {120, 0, 3, 1, 4, 1}, "");
        }
        break;
      case 20:
        if (selector == 2) Rcv_WarSearch(p);
        break;
      case 22:
        if (selector == 2) {
          // Camouflage: here the own commander is the one of an equal kind byte and id.
          const std::uint8_t kind = Msg_ReadByte(p);
          const std::uint32_t id = static_cast<std::uint32_t>(Msg_ReadLong(p));
          const std::uint8_t n = Msg_ReadByte(p), value = Msg_ReadByte(p);
          // A player with the own id but another kind byte fails this test and is looked up among
          // the other commanders.
          if (g_WarRole && kind == g_WarRole->Kind && id == g_WarRole->Id) {
            g_WarRole->SetUnitCamouflage(n, value);
          } else if (g_WarManManager && n >= 1 && n <= 4) {
            if (Tcs_WarMan* man = g_WarManManager->Man(kind, id)) man->SetUnitEffectKind(n, value);
          }
        }
        break;
      case 30:
        if (selector != 2) break;
        if (ActionTarget a = ReadActionTarget(p); a.unit) {
          // Nothing follows the two words, so they can stay unread when there is no unit.
          x = Msg_ReadWord(p);
          y = Msg_ReadWord(p);
          PlayEffect(*a.unit, a.own ? 41021 : 56013, x, y, {120, 0, 2, 2, 0, 3}, "");
        }
        break;
      case 31: {
        // Assembly of engine type `selector`: the unit that assembled it. Types 1..10 carry the
        // unit number in two bytes, 11 and 12 in one; a number that cannot be a unit ends here.
        const std::uint8_t kind = Msg_ReadByte(p);
        const std::uint32_t id = static_cast<std::uint32_t>(Msg_ReadLong(p));
        // The width depends on the selector: type 10 still takes two bytes, type 11 takes one. The
        // wider variable holds both, and the check after it drops values over 255.
        const std::uint16_t n = selector <= 10 ? Msg_ReadWord(p) : Msg_ReadByte(p);
        if (n > 255) break;
        if (ActionTarget a = TargetOf(kind, id, n); a.unit)
          PlayEffect(*a.unit, 43016, a.unit->X, a.unit->Y, {120, 0, 1, 2, 0, 3}, a.own ? "CWS013" : "");
        break;
      }
      case 32:
        if (selector == 1) {
          while (p.size() >= 19) {
            // The kind, id and unit number in front of each missile are not used, but must be
            // taken off to reach its number. With them a record is 19 bytes, 6 more than a plain
            // missile's.
            Msg_ReadByte(p);
            Msg_ReadLong(p);
            Msg_ReadByte(p);
            const std::uint16_t n = Msg_ReadWord(p), sx = Msg_ReadWord(p), sy = Msg_ReadWord(p);
            const std::uint16_t tx = Msg_ReadWord(p), ty = Msg_ReadWord(p);
            const std::uint8_t speed = Msg_ReadByte(p), kind = Msg_ReadByte(p), active = Msg_ReadByte(p);
            LaunchEffectMissile(n, sx, sy, tx, ty, speed, kind, active);
          }
        } else if (selector == 2) {
          if (ActionTarget a = ReadActionTarget(p); a.unit) PlayUnitPoseOf(*a.unit, 5, 2);
        } else if (selector == 3) {
          const std::uint16_t n = Msg_ReadWord(p), px = Msg_ReadWord(p), py = Msg_ReadWord(p);
          // The last word is signed: 0xFFFF arrives as -1, not 65535.
          PlaceEffectMissile(n, px, py, static_cast<std::int16_t>(Msg_ReadWord(p)));
        } else if (selector == 4) {
          FinishEffectMissile(Msg_ReadWord(p));
        }
        break;
      case 33:
        if (selector == 2) {
          ActionTarget a = ReadActionTarget(p);
          x = Msg_ReadWord(p);
          y = Msg_ReadWord(p);
          if (!a.unit) break;
          PlayUnitPoseOf(*a.unit, 2, 1);
          // Drawn 50 below the given point, while the unit itself is not moved.
          PlayEffect(*a.unit, 70530, x, y + 50, {100, 0, 1, 2, 4, 3}, "CWS009");
        } else if (selector == 3) {
          // One variant byte stands in front and chooses the picture for all the records after it.
          const std::uint8_t variant = Msg_ReadByte(p);
          while (!p.empty()) {
            ActionTarget a = ReadActionTarget(p);
            x = Msg_ReadWord(p);
            y = Msg_ReadWord(p);
            // A record whose unit is unknown shows nothing, but its ten bytes are already taken,
            // so the next one is read correctly.
            if (a.unit) PlayEffect(*a.unit, variant == 1 ? 41012 : 55032, x, y, {100, 0, 1, 2, 4, 3}, "55003E");
          }
        }
        break;
      case 34:
        if (selector != 2) break;
        {
          std::int32_t tx = 0, ty = 0;
          ActionTarget a = ReadActionTarget(p);
          tx = Msg_ReadWord(p);
          ty = Msg_ReadWord(p);
          const std::uint8_t direction = Msg_ReadByte(p);
          if (!a.unit) break;
          a.unit->SetDirection(direction);
          // The words read as tx and ty are where the unit itself goes; the effect then takes its
          // place from the unit's new X and Y.
          PlaceUnitAt(*a.unit, tx, ty);
          PlayUnitPoseOf(*a.unit, 2, 2);
          PlayEffect(*a.unit, 56012, a.unit->X, a.unit->Y, {100, 0, 2, 1, 0, 3}, a.own ? "CWS009" : "");
        }
        break;
      case 35:
        if (selector != 2) break;
        {
          ActionTarget a = ReadActionTarget(p);
          x = Msg_ReadWord(p);
          y = Msg_ReadWord(p);
          const std::uint8_t direction = Msg_ReadByte(p);
          if (!a.unit) break;
          a.unit->SetDirection(direction);
          PlaceUnitAt(*a.unit, x, y);
          PlayUnitPoseOf(*a.unit, 2, 1);
          // Read the second value with care: it is drawFlag 8, where the other effects here use 0.
          PlayEffect(*a.unit, 43004, x, y, {100, 8, 1, 2, 4, 3}, "");
          a.unit->StartTimedEffect();
        }
        break;
      case 36:
        if (selector == 2) {
          // Rally: the view leaves the selected unit and looks at the rallying point.
          x = Msg_ReadWord(p) & ~1;
          y = Msg_ReadWord(p) & ~1;
          SaySelected(War_Text(WarTable::B, 141));
          if (g_WarRole) g_WarRole->FollowCamera = false;
          // The corner lies 400 left of the point and 320 above it, but not below 0: the point
          // 1000, 200 gives 600, 0.
          View_KeepWarFocusVisible(std::max(0, x - 400), std::max(0, y - 320), false);
        }
        break;
      case 37:
        if (selector == 2) SaySelected(War_Text(WarTable::B, 144));
        break;
      case 40:
        if (selector == 1) {
          const std::uint8_t kind = Msg_ReadByte(p);
          const std::uint32_t id = static_cast<std::uint32_t>(Msg_ReadLong(p));
          // Not used, but it has to be read to reach the coordinates.
          Msg_ReadByte(p);
          x = Msg_ReadWord(p);
          y = Msg_ReadWord(p);
          const std::uint8_t mode = Msg_ReadByte(p);
          // Attached to the map and not to a unit, so the explosion shows even when the commander
          // is not known here.
          AddMapAnimation(mode == 1 ? 40005 : 42031, 100, 0, "55031E", 1, 2, x, y, 0, 3);
          // A fellow commander of the own camp blew himself up: his name and how.
          if (g_WarRole && War_KindCamp(kind) == War_KindCamp(g_WarRole->Kind) && !IsOwnCommander(kind, id)) {
            const std::string name = g_WarManManager ? g_WarManManager->GetName(kind, id) : std::string();
            War_TalkLine(name + std::string(War_Text(WarTable::C, mode == 1 ? 17 : 18)), 0);
          }
        } else if (selector == 2) {
          const std::uint8_t mode = Msg_ReadByte(p);
          // Two bytes here, while the other counts in this function are one. An item is an address
          // of six bytes, and the loop stops when fewer are left.
          const int count = Msg_ReadWord(p);
          // The count is bounded by the items the payload carries.
          for (int i = 0; i < count && p.size() >= 6; ++i) {
            const std::uint8_t kind = Msg_ReadByte(p);
            const std::uint32_t id = static_cast<std::uint32_t>(Msg_ReadLong(p));
            const std::uint8_t n = Msg_ReadByte(p);
            ShowUnitAction(kind, n, id, 100, mode == 1 ? 40005 : 42031, 1, 3, "55013E");
          }
        }
        break;
      default: break;
    }
  } catch (const std::exception&) {
  }
}

// Works like UnitActionAnswer, with codes of its own: the same number means something else here.
// An exception likewise ends the answer quietly and leaves standing what was already done.
void Tcs_WarCtrl::StratagemEffectAnswer(std::uint8_t code, std::uint8_t selector, std::string p) {
  try {
    std::int32_t x = 0, y = 0, tx = 0, ty = 0;
    switch (code) {
      case 1:  // fire
        if (selector == 2) {
          if (ActionTarget a = ReadStratagemCast(p, tx, ty); a.unit) {
            PlayUnitPoseOf(*a.unit, 2, 2);
            // The caster has been placed at its own point; the effect goes to the target point.
            // Its sound is for the own cast alone.
            PlayEffect(*a.unit, 55001, tx, ty, {100, 0, 1, 2, 0, 3}, a.own ? "55001E" : "");
          }
        } else if (selector == 4) {
          if (ActionTarget a = ReadActionTarget(p); a.unit) PlayUnitPoseOf(*a.unit, 5, 2);
        }
        break;
      case 2:  // water
        if (selector == 2 || selector == 4) {
          // Selectors 2 and 4 share one layout, so the reading is done once and only the show
          // differs.
          ActionTarget a = ReadActionTarget(p);
          x = Msg_ReadWord(p);
          y = Msg_ReadWord(p);
          if (!a.unit) break;
          if (selector == 2) {
            PlayUnitPoseOf(*a.unit, 2, 1);
            PlayEffect(*a.unit, 55003, x, y, {100, 0, 1, 2, 4, 3}, "CWS009");
          } else {
            PlayEffect(*a.unit, 41012, x, y, {100, 0, 1, 2, 4, 3}, "55003E");
          }
        } else if (selector == 3) {
          if (ActionTarget a = ReadActionTarget(p); a.unit) PlayUnitPoseOf(*a.unit, 5, 2);
        }
        break;
      case 3:  // confusion
        if (selector == 2)
          if (ActionTarget a = ReadActionTarget(p); a.unit) PlayUnitPoseOf(*a.unit, 2, 1);
        break;
      case 4:  // falling rocks
        if (selector == 2) {
          if (ActionTarget a = ReadStratagemCast(p, tx, ty); a.unit) {
            // The pose is played without its sound because the effect brings one: the own cast is
            // always heard, another's when the place of impact is near.
            PlayUnitPoseOf(*a.unit, 2, 2, false);
            PlayEffect(*a.unit, 50023, tx, ty + 30, {100, 0, 1, 2, 0, 2}, a.own ? "55005E" : SoundIfNear("55005E", tx, ty + 30));
          }
        }
        break;
      case 5:  // lightning
        if (selector == 2) {
          if (ActionTarget a = ReadStratagemCast(p, tx, ty); a.unit) {
            PlayUnitPoseOf(*a.unit, 2, 2, false);
            // The bolt is drawn 120 above the target, yet nearness is measured 30 below it, so the
            // height of the picture does not decide whether the thunder is heard.
            PlayEffect(*a.unit, 41005, tx, ty - 120, {100, 0, 3, 2, 0, 3},
                   a.own ? "55006E" : SoundIfNear("55006E", tx, ty + 30));
            // A second, silent effect close to the target point, running two cycles against the
            // bolt's three.
            PlayEffect(*a.unit, 41006, tx + 5, ty + 10, {100, 0, 2, 2, 0, 3}, "");
            // The own strike's thunder sounds once more at once.
            if (a.own && g_GameSets) g_GameSets->PlaySound("55006E");
          }
        }
        break;
      case 6:  // trap
        if (selector == 2 || selector == 4) {
          ActionTarget a = ReadActionTarget(p);
          x = Msg_ReadWord(p);
          y = Msg_ReadWord(p);
          if (!a.unit) break;
          if (selector == 2) {
            PlayUnitPoseOf(*a.unit, 2, 1);
            // Nearness alone decides about the sound here, for the own unit as for others.
            PlayEffect(*a.unit, 55008, x, y, {100, 0, 1, 2, 0, 3}, SoundIfNear("CWS009", x, y));
          } else {
            PlayEffect(*a.unit, 36205, x, y, {100, 0, 1, 2, 0, 1}, SoundIfNear("55013E", x, y));
          }
        }
        break;
      case 7:  // encourage
      case 8:  // inspire
        if (selector == 2) {
          if (ActionTarget a = ReadPlacedFacing(p, x, y); a.unit) {
            PlayUnitPoseOf(*a.unit, 2, 1);
            // The two codes share the picture and differ in its cycles: 2 for code 7, 3 for code
            // 8.
            PlayEffect(*a.unit, 70034, x, y, code == 7 ? EffectLook{100, 0, 2, 1, 0, 1} : EffectLook{100, 0, 3, 1, 0, 1},
                   SoundIfNear("CWS013", x, y));
          }
        } else if (selector == 3) {
          // The payload is a row of groups: kind, id and count, then two bytes for each unit, its
          // number and its gain.
          while (!p.empty()) {
            const std::uint8_t kind = Msg_ReadByte(p);
            const std::uint32_t id = static_cast<std::uint32_t>(Msg_ReadLong(p));
            const int count = Msg_ReadByte(p);
            const bool own = War_KindIsPlayer(kind) && g_WarRole && id == g_WarRole->Id;
            // Looked up once for the group. For the own commander it stays null, and the units
            // then come from g_WarRole.
            Tcs_WarMan* man = !own && g_WarManManager ? g_WarManManager->Man(kind, id) : nullptr;
            for (int i = 0; i < count && !p.empty(); ++i) {
              const std::uint8_t n = Msg_ReadByte(p), gain = Msg_ReadByte(p);
              Tcs_WarUnit* unit = own ? g_WarRole->Unit(n) : man ? man->Unit(n) : nullptr;
              // Both bytes of the item are already read, so the skip keeps the place in the
              // payload.
              if (!unit) continue;
              // Gains float over own units only, in family 4 for code 7 and family 2 for code 8;
              // the effect itself shows on others too.
              if (own) unit->ShowNumber(gain, code == 7 ? 4 : 2, 0, false);
              // The random part gives each unit a slightly different interval, so the effects of a
              // group need not run in step.
              const std::uint16_t interval = static_cast<std::uint16_t>(100 + GameRandom::Below(10));
              PlayEffect(*unit, code == 7 ? 41022 : 41018, unit->X, unit->Y + 35, {interval, 0, 3, 2, 0, 3},
                     SoundIfNear("50077E", unit->X, unit->Y + 35));
            }
          }
        }
        break;
      case 10:  // the strategist's order to use a stratagem
        if (selector == 2) {
          Msg_ReadByte(p);
          Msg_ReadLong(p);
          const std::uint8_t stratagem = Msg_ReadByte(p);
          // The names count from 1 in the message and from 0 in the table; the range is checked
          // before the index, so 0 cannot wrap round to a huge one.
          if (stratagem < 1 || stratagem > WarTacticNames.size() || !g_WarRole) break;
          // One of two openings is drawn at random, and the stratagem's name is put after it.
          const std::string line(War_Text(WarTable::A, GameRandom::Below(2) == 0 ? 129 : 130));
          SaySelected(line + std::string(WarTacticNames[stratagem - 1u]));
          g_WarRole->ShowUnitEffect(g_WarRole->SelectedUnit, 70026, "50077E", 2, 1, 0, 1, 100);
        }
        break;
      case 11:  // wind speed
      case 12:  // wind direction
      case 13:  // weather change
      case 14:  // reward
        if (selector == 2) {
          if (ActionTarget a = ReadPlacedFacing(p, x, y); a.unit) {
            PlayUnitPoseOf(*a.unit, 2, 1);
            // Codes 11 to 13 have neighbouring pictures, 41026 to 41028; code 14 has its own and
            // makes no sound.
            const std::int32_t sprite = code == 11 ? 41026 : code == 12 ? 41027 : code == 13 ? 41028 : 70539;
            PlayEffect(*a.unit, sprite, x, y, {100, 0, 2, 2, 0, 3}, code == 14 ? std::string() : SoundIfNear("CWS013", x, y));
          }
        }
        break;
      default: break;
    }
  } catch (const std::exception&) {
  }
}

}  // namespace qel
