// The server's war messages (code 101): the group dispatch, the battle's events (group 4) and the
// war-map state (group 5), which alone creates commanders and units.
#include <exception>

#include "common/errors.h"
#include "nation/militia_members_form.h"
#include "net/msg_fields.h"
#include "ui/cursor.h"
#include "ui/short_msg_form.h"
#include "war/combat_cmd_form.h"
#include "war/platoon_form.h"
#include "war/prisoner_from.h"
#include "war/war_ctrl.h"
#include "war/war_end_form.h"
#include "war/war_result_form.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "war/war_texts.h"
#include "warprep/declare_answers.h"
#include "warprep/lineup_answers.h"
#include "world/role.h"

namespace qel {

namespace {

// The character's own number comes from the role record while there is one, and from the war
// role's Id otherwise. It is 0 when neither exists.
std::uint32_t OwnNumber() {
  if (g_Role) return g_Role->CharNo;
  return g_WarRole ? g_WarRole->Id : 0;
}

// The message reader gives a signed long, and the cast keeps its bits, so a number from 2147483648
// up survives: -1 as read becomes 4294967295.
std::uint32_t ReadU32(std::string& p) { return static_cast<std::uint32_t>(Msg_ReadLong(p)); }

// The unit of (kind, owner, number): the commander's own for the own character, else another
// commander's; null when there is none.
Tcs_WarUnit* FindUnit(std::uint8_t kind, std::uint32_t owner, int number, bool ownByIdOnly) {
  // With ownByIdOnly the number alone decides and the kind byte is ignored for the own character;
  // without it the kind must be a player's too. For other commanders the kind is part of the
  // lookup in either case.
  const bool own = ownByIdOnly ? owner == OwnNumber() : (War_KindIsPlayer(kind) && owner == OwnNumber());
  if (own) return g_WarRole ? g_WarRole->Unit(number) : nullptr;
  if (!g_WarManManager) return nullptr;
  Tcs_WarMan* man = g_WarManManager->Man(kind, owner);
  return man ? man->Unit(number) : nullptr;
}

// Moves the unit's coordinates only. Stamping the block at the new place is left to the caller;
// ApplyRecord does it once the whole record is in.
void SetPosition(Tcs_WarUnit& unit, std::int32_t x, std::int32_t y) {
  // The block at the old place goes first, so no stale block is left behind.
  unit.ClearBlock();
  unit.X = x;
  unit.Y = y;
}

// An attribute value as its table gives it.
struct AttrValue {
  // a holds the value of a single-valued code or the first of a pair, b the second of a pair
  // (codes 9 to 11). slot, code and bytes are filled by code 19 alone. 64 bits are wide enough for
  // a value of every width read here without a change of sign.
  std::int64_t a = 0, b = 0;
  std::uint8_t slot = 0;
  std::uint16_t code = 0;
  std::array<std::uint8_t, 4> bytes{};
};

// Takes exactly the bytes that belong to the code, without touching a unit. Callers read the value
// before they look the unit up, so an entry for an unknown unit is still consumed and the next one
// starts at the right byte.
AttrValue ReadAttr(std::uint8_t code, std::string& p, bool listForm) {
  AttrValue v;
  switch (code) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 12:
    case 14:
    case 15:
    case 18: v.a = Msg_ReadByte(p); break;
    case 2:
    case 3:
    case 13:
    case 20: v.a = Msg_ReadWord(p); break;
    case 9:
    case 10:
    case 11:
      v.a = Msg_ReadWord(p);
      v.b = Msg_ReadWord(p);
      break;
    case 16:
    case 17: {
      const std::int32_t raw = Msg_ReadLong(p);
      // A value with its top bit set arrives as a negative long and is refused. The throw leaves
      // before ApplyAttr runs, so the unit keeps its old value, and RcvWarMapState drops the rest
      // of the message.
      if (raw < 0) throw RangeError("war attribute beyond 31 bits");
      // Code 17 travels as a long but lands in the 16-bit ExtraWord: 65535 passes, while 65536
      // would be cut to 0 by the cast and is refused instead.
      if (code == 17 && raw > 65535) throw RangeError("war attribute beyond its word");
      v.a = raw;
      break;
    }
    case 19:
      // In a list, code 19 takes no value bytes here, and ApplyAttr ignores it under the same
      // flag. The two must agree, or a zero slot record would be treated as data.
      if (listForm) break;
      v.slot = Msg_ReadByte(p);
      v.code = Msg_ReadWord(p);
      for (auto& b : v.bytes) b = Msg_ReadByte(p);
      break;
    // An unknown code consumes nothing and yields zeros, which ApplyAttr then ignores. A new code
    // needs its width here as well as its case there, since the bytes after it would otherwise be
    // read as the next field.
    default: break;
  }
  return v;
}

// Writes a value from ReadAttr to the unit. The narrowing casts lose nothing, because each code
// was read at its field's width or, for code 17, checked against it. Fields with a setter go
// through it rather than being assigned.
void ApplyAttr(Tcs_WarUnit& u, std::uint8_t code, const AttrValue& v, bool listForm) {
  switch (code) {
    case 1: u.SetTroopKind(static_cast<std::uint8_t>(v.a)); break;
    case 2: u.SetStrength(static_cast<std::uint16_t>(v.a)); break;
    // Codes 3 and 17 fill the same field; they differ only in how wide the value is on the wire.
    case 3:
    case 17: u.ExtraWord = static_cast<std::uint16_t>(v.a); break;
    case 4: u.Speed = static_cast<std::uint8_t>(v.a); break;
    case 5: u.StatA = static_cast<std::uint8_t>(v.a); break;
    case 6: u.StatB = static_cast<std::uint8_t>(v.a); break;
    case 7: u.Morale = static_cast<std::uint8_t>(v.a); break;
    case 8: u.SetAction(static_cast<std::uint8_t>(v.a)); break;
    case 9: SetPosition(u, static_cast<std::int32_t>(v.a), static_cast<std::int32_t>(v.b)); break;
    case 10:
      u.SecondX = static_cast<std::int32_t>(v.a);
      u.SecondY = static_cast<std::int32_t>(v.b);
      break;
    case 11:
      u.DestX = static_cast<std::int32_t>(v.a);
      u.DestY = static_cast<std::int32_t>(v.b);
      break;
    case 12: u.SetDirection(static_cast<std::uint8_t>(v.a)); break;
    case 13: War_UnpackBits9(static_cast<std::uint16_t>(v.a), u.StatusFlags); break;
    case 14: u.SizeClass = static_cast<std::uint8_t>(v.a); break;
    case 15: u.SetState(static_cast<std::uint8_t>(v.a)); break;
    case 16: u.Arrows = static_cast<std::int32_t>(v.a); break;
    case 18: u.DrawingMode = static_cast<std::uint8_t>(v.a); break;
    case 19:
      // Slots are numbered from 1 on the wire and from 0 in the array, so slot 3 goes to Slots[2].
      // A slot number outside 1..3 has been read by now and is dropped here.
      if (!listForm && v.slot >= 1 && v.slot <= 3) {
        u.Slots[v.slot - 1].Code = v.code;
        u.Slots[v.slot - 1].Bytes = v.bytes;
      }
      break;
    case 20: u.FireId = static_cast<std::uint16_t>(v.a); break;
    default: break;
  }
}

// The value of a stat that a floating number compares.
int StatOf(const Tcs_WarUnit& u, std::uint8_t code) {
  // Holds the same codes that the attribute list in RcvWarMapState lets float (2 and 4 to 7).
  // Other codes give 0 both before and after a change, so they never show a difference.
  switch (code) {
    case 2: return u.TroopCount;
    case 4: return u.Speed;
    case 5: return u.StatA;
    case 6: return u.StatB;
    case 7: return u.Morale;
    default: return 0;
  }
}

// The record forms of sub-code 1.
enum class Form { Long, Short, Long19, Short15, Detailed };

// Reads a unit record in wire order, applying each field to the unit (null: read and dropped).
void ApplyRecord(Tcs_WarUnit* u, Form form, std::string& p, const std::string& commanderName) {
  // Each field is read into a local first and applied afterwards, so a null unit takes the same
  // bytes off the message as a real one. The reads stand in separate declarators because those run
  // from left to right, whereas the order of arguments within one call is not fixed.
  auto byte = [&p] { return Msg_ReadByte(p); };
  auto word = [&p] { return Msg_ReadWord(p); };
  const std::uint8_t troopKind = byte();
  if (u) u->SetTroopKind(troopKind);
  // The short forms give a size class in place of the troop count and the extra word. A unit
  // updated by them keeps the TroopCount and ExtraWord it had.
  if (form == Form::Short || form == Form::Short15) {
    const std::uint8_t size = byte();
    if (u) u->SizeClass = size;
  } else {
    const std::uint16_t count = word();
    if (u) u->SetStrength(count);
    const std::uint16_t extra = word();
    if (u) u->ExtraWord = extra;
  }
  const std::uint8_t speed = byte();
  if (u) u->Speed = speed;
  if (form == Form::Detailed) {
    const std::uint8_t a = byte(), b = byte(), morale = byte();
    if (u) {
      u->StatA = a;
      u->StatB = b;
      u->Morale = morale;
    }
  }
  const std::uint8_t action = byte();
  if (u) u->SetAction(action);
  const std::uint16_t flags = word();
  if (u) War_UnpackBits9(flags, u->StatusFlags);
  // The short forms carry no state byte, so the unit's state stays as it was.
  if (form != Form::Short && form != Form::Short15) {
    const std::uint8_t tactic = byte();
    if (u) u->SetState(tactic);
  }
  const std::uint16_t x = word(), y = word();
  if (u) SetPosition(*u, x, y);
  // Only these two forms bring a destination. After the other three, DestX and DestY keep their
  // earlier values, even though the position has just changed.
  if (form == Form::Long || form == Form::Short) {
    const std::uint16_t dx = word(), dy = word();
    if (u) {
      u->DestX = dx;
      u->DestY = dy;
    }
  }
  const std::uint8_t direction = byte();
  if (u) u->SetDirection(direction);
  if (form == Form::Detailed) {
    const std::int32_t arrows = Msg_ReadLong(p), extraLong = Msg_ReadLong(p);
    if (u) {
      u->Arrows = arrows;
      u->ExtraLong = extraLong;
    }
  }
  const std::uint8_t mode = byte();
  if (u) u->DrawingMode = mode;
  // Long and Long19 take the name here and Detailed on the next line. The short forms come without
  // a name, so an earlier one is not overwritten with an empty string.
  if (u && form != Form::Short && form != Form::Short15 && form != Form::Detailed) u->SetName(commanderName);
  if (u && form == Form::Detailed) u->SetName(commanderName);
  const std::uint8_t effect = byte();
  if (u) u->EffectKind = effect;
  const std::uint16_t fire = word();
  // The block is stamped last, when position, direction and state are all in place. SetPosition
  // has already cleared the old one, so leaving this out would leave the unit without a block.
  if (u) {
    u->FireId = fire;
    u->StampBlock();
  }
}

// The commander part that precedes the unit records. Name, lead and generalId arrive only with a
// long header; after a short one they hold defaults, which is why the functions below take
// longHeader and leave those fields alone without it.
struct Header {
  std::uint8_t kind = 0;
  std::uint32_t id = 0;
  std::string name;
  std::uint8_t post = 0, lead = 0;
  std::uint16_t generalId = 0;
};

// Finds or makes unit n of the entry's commander (own or other); null for a number outside 1..4.
Tcs_WarUnit* UnitOfEntry(const Header& h, bool own, bool longHeader, int n) {
  if (n < 1 || n > 4) return nullptr;
  Tcs_WarUnit* unit = nullptr;
  // The own units live in g_WarRole and other commanders' units in the manager's slots. Both
  // branches create the unit first and then fetch it by number, so the caller gets the stored
  // unit.
  if (own) {
    if (!g_WarRole) return nullptr;
    g_WarRole->AddUnit(h.kind, h.id, static_cast<std::uint8_t>(n));
    unit = g_WarRole->Unit(n);
    if (unit && longHeader) g_WarRole->GeneralId = h.generalId;
  } else {
    if (!g_WarManManager) return nullptr;
    Tcs_WarMan* man = g_WarManManager->Slot(g_WarManManager->FindOrAdd(h.kind, h.id));
    man->CreateUnit(h.kind, h.id, n);
    unit = man->Unit(n);
  }
  if (!unit) return nullptr;
  unit->Post = h.post;
  // A short header has no lead unit or general. Copying the defaults would wipe what an earlier
  // long list set.
  if (longHeader) {
    unit->LeadUnit = h.lead;
    unit->GeneralId = h.generalId;
  }
  return unit;
}

// Stores the entry's commander fields (own or another's slot).
void StoreCommander(const Header& h, bool own, bool longHeader) {
  // Runs before the entry's units are read, so the name is already stored when the own records ask
  // for it. The own GeneralId is not set here: UnitOfEntry sets it when it makes a unit.
  if (own) {
    if (!g_WarRole) return;
    g_WarRole->Kind = h.kind;
    g_WarRole->Id = h.id;
    if (longHeader) {
      g_WarRole->Name = h.name;
      g_WarRole->LeadUnit = h.lead;
    }
    g_WarRole->SetPost(h.post);
    return;
  }
  if (!g_WarManManager) return;
  // The slot is found or added by kind and number, so a commander is stored even if its entry
  // lists no units. UnitOfEntry makes the same call afterwards and relies on getting the same
  // slot.
  Tcs_WarMan* man = g_WarManManager->Slot(g_WarManManager->FindOrAdd(h.kind, h.id));
  man->KindByte = h.kind;
  man->OwnerId = h.id;
  if (longHeader) man->Name = h.name;
  man->Post = h.post;
}

void SetGrants(std::uint16_t word) {
  if (!g_WarRole) return;
  // Bit k of the word is grant k, and all eight are rewritten each time. A word of 5 (binary 101)
  // sets Grants[0] and Grants[2] and clears the other six; bits 8 to 15 are ignored.
  for (std::size_t k = 0; k < 8; ++k) g_WarRole->Grants[k] = ((word >> k) & 1) != 0;
  // New command flags: the command window works its list out again.
  War_ShowUnitOnCommandWindow(0);
}

}  // namespace

void Tcs_WarCtrl::HandleWarMessage(std::string payload) {
  // The group byte is taken off the payload before a case moves the rest on, so each handler
  // starts at its own sub-code.
  switch (Msg_ReadByte(payload)) {
    // Groups 1 to 3 fill the war-preparation windows.
    case 1: War_DeclareAnswer(std::move(payload)); break;
    case 2: War_ScheduleAnswer(std::move(payload)); break;
    case 3: War_LineupAnswer(std::move(payload)); break;
    case 4: OnBattleEvent(std::move(payload)); break;
    case 5: RcvWarMapState(std::move(payload)); break;
    default: break;
  }
}

void Tcs_WarCtrl::OnBattleEvent(std::string p) {
  switch (Msg_ReadByte(p)) {
    case 1: {
      const std::uint8_t sub = Msg_ReadByte(p);
      // Sub-codes 1 to 4 begin alike: kind, owner, unit number, x and y. The owner's number alone
      // decides whether the unit is the own one; the kind serves only to find another commander.
      if (sub >= 1 && sub <= 4) {
        const std::uint8_t kind = Msg_ReadByte(p);
        const std::uint32_t owner = ReadU32(p);
        const std::uint8_t slot = Msg_ReadByte(p);
        const std::uint16_t x = Msg_ReadWord(p), y = Msg_ReadWord(p);
        const bool own = owner == OwnNumber();
        // The first three sub-codes are handled the same way, as a move to the given place.
        // Sub-code 4 has one more byte, a direction, after the coordinates.
        if (sub <= 3) {
          if (own) {
            if (g_WarRole) g_WarRole->MoveUnitTo(slot, x, y);
          } else if (g_WarManManager) {
            if (Tcs_WarMan* man = g_WarManManager->Man(kind, owner)) man->MoveUnitTo(slot, x, y);
          }
        } else {
          const std::uint8_t direction = Msg_ReadByte(p);
          if (own) {
            if (g_WarRole) g_WarRole->PlaceUnit(slot, direction, y, x);
          } else if (g_WarManManager) {
            if (Tcs_WarMan* man = g_WarManManager->Man(kind, owner)) man->PlaceUnit(slot, direction, x, y);
          }
        }
      } else if (sub == 5) {
        const std::uint8_t unit = Msg_ReadByte(p), text = Msg_ReadByte(p);
        // Sub-code 5 concerns the own units only. Without such a unit nothing happens, not even
        // the text. With one, its rally flag is hidden even if the text number lies outside the
        // table.
        if (!g_WarRole || !g_WarRole->Unit(unit)) return;
        g_WarRole->HideUnitRallyFlag(unit);
        if (War_TextInRange(WarTable::A, text)) War_TalkLine(War_Text(WarTable::A, text), unit);
      }
      break;
    }
    case 5: {
      const std::uint8_t unit = Msg_ReadByte(p), result = Msg_ReadByte(p), text = Msg_ReadByte(p);
      // Any result but 1 is ignored: no line is spoken and the march mode stays as it is.
      if (result != 1) break;
      // A text number outside the table falls back to entry 54, so a line is spoken in any case.
      // Sub-code 5 above stays silent instead.
      War_TalkLine(War_TextInRange(WarTable::A, text) ? War_Text(WarTable::A, text) : War_Text(WarTable::A, 54),
                   unit);
      if (g_WarRole) g_WarRole->SetMarchMode(1);
      break;
    }
    case 2: OnUnitAnswer(std::move(p)); break;
    case 3: OnStratagemAnswer(std::move(p)); break;
    case 4: {
      // Kind 1 the battlefield intelligence, 2 the end-of-battle report.
      const std::uint8_t kind = Msg_ReadByte(p);
      // The message is moved away here, but kind cannot also be 2, so the next line never uses the
      // emptied string.
      if (kind == 1) War_IntelligenceAnswer(std::move(p));
      if (kind == 2) War_EndReportAnswer(std::move(p));
      break;
    }
    case 6: War_PrisonerAnswer(std::move(p)); break;
    case 7: OnStructureAnswer(std::move(p)); break;
    case 8: LeaveWarMap(); break;
    case 9: {
      // The militia's prisoners and the answer to a release go to the members window.
      const std::uint8_t kind = Msg_ReadByte(p);
      if (kind == 1) {
        if (g_MilitiaMembersForm) g_MilitiaMembersForm->LoadPrisoners(p);
      } else if (kind == 2) {
        const std::uint8_t result = Msg_ReadByte(p);
        // 1 the release failed; every other result reaches the members window as 2, the release
        // done. The text flashes in the first box (3 ms) whatever came.
        if (g_MilitiaMembersForm) g_MilitiaMembersForm->ReleaseResult(result == 1 ? 1 : 2, p);
        if (g_ShortMsgForm && !p.empty()) g_ShortMsgForm->ShowMessage(p, 3, true);
      }
      break;
    }
    default: break;
  }
}

void Tcs_WarCtrl::RcvWarMapState(std::string p) {
  try {
    switch (Msg_ReadByte(p)) {
      case 1: {
        const std::uint8_t type = Msg_ReadByte(p);
        switch (type) {
          case 1:
          case 2:
          case 5:
          case 6: {
            // Types 1 and 5 have the long header, 2 and 6 the short one; 5 and 6 carry one unit
            // for each header, without a count. An entry of type 5 is therefore the long header,
            // one unit number and a Long19 record.
            const bool longHeader = type == 1 || type == 5;
            const bool perUnit = type == 5 || type == 6;
            const Form form = type == 1 ? Form::Long : type == 2 ? Form::Short : type == 5 ? Form::Long19 : Form::Short15;
            // No count of commanders is sent: entries follow one another until the message is used
            // up. Each branch below must consume its entry exactly, or the next header starts in
            // the wrong place.
            while (!p.empty()) {
              Header h;
              h.kind = Msg_ReadByte(p);
              h.id = ReadU32(p);
              if (longHeader) h.name = Msg_ReadStr(p, 1);
              h.post = Msg_ReadByte(p);
              if (longHeader) {
                h.lead = Msg_ReadByte(p);
                h.generalId = Msg_ReadWord(p);
              }
              // Here the kind must be a player's as well as the number matching, so a commander of
              // another kind that shares the own number goes to the manager.
              const bool own = War_KindIsPlayer(h.kind) && h.id == OwnNumber();
              // A kind byte of no camp names no commander: its records are read and dropped.
              const bool known = War_KindCamp(h.kind) == 1 || War_KindCamp(h.kind) == 2;
              if (known) StoreCommander(h, own, longHeader);
              // The count byte exists only in the lists of whole armies. The per-unit types must
              // not read it, as the unit number comes next there.
              const int count = perUnit ? 1 : Msg_ReadByte(p);
              for (int i = 0; i < count; ++i) {
                const int n = Msg_ReadByte(p);
                // A unit entry of number 0 in the lists of whole armies is one byte long.
                if (n == 0 && !perUnit) continue;
                // The unit is null for an unknown kind, for a number outside 1..4, or when its
                // holder does not exist. ApplyRecord still reads the whole record, and that
                // includes number 0 in the per-unit types, where a record does follow.
                Tcs_WarUnit* unit = known ? UnitOfEntry(h, own, longHeader, n) : nullptr;
                ApplyRecord(unit, form, p, own && g_WarRole ? g_WarRole->Name : h.name);
              }
            }
            break;
          }
          case 3: {
            if (g_Cursor) g_Cursor->SetShape(1);
            Header h;
            h.kind = Msg_ReadByte(p);
            // This message is about the own army, so it carries no owner number; the own one is
            // filled in for the shared helpers.
            h.id = OwnNumber();
            h.name = Msg_ReadStr(p, 1);
            h.post = Msg_ReadByte(p);
            // The points byte stands between post and lead, so this header cannot be read in the
            // order of the lists above.
            const std::uint8_t points = Msg_ReadByte(p);
            h.lead = Msg_ReadByte(p);
            h.generalId = Msg_ReadWord(p);
            const std::uint16_t grants = Msg_ReadWord(p);
            // Everything up to the grants has been read by now, so without a war role the values
            // are dropped and the unit records still start at the right byte. SetGrants comes last
            // because it refreshes the command window, after the points and the selected unit are
            // stored.
            if (g_WarRole) {
              StoreCommander(h, true, true);
              g_WarRole->StratagemPoints = points;
              g_WarRole->SelectedUnit = h.lead;
              SetGrants(grants);
            }
            const int count = Msg_ReadByte(p);
            // An empty entry hides the window of its position in the list, while a filled one uses
            // the window of its unit number n. The two agree only as long as units are sent in
            // number order.
            for (int position = 1; position <= count; ++position) {
              const int n = Msg_ReadByte(p);
              // The platoon window of an empty position is hidden.
              if (n == 0) {
                if (TSe_platoonForm* window = War_PlatoonForm(position)) window->SetVisible(false);
                continue;
              }
              Tcs_WarUnit* unit = UnitOfEntry(h, true, true, n);
              ApplyRecord(unit, Form::Detailed, p, h.name);
              const int slots = Msg_ReadByte(p);
              TSe_platoonForm* window = unit ? War_PlatoonForm(n) : nullptr;
              if (window) window->SetSlotCount(slots);
              // The slot count from the message governs how much is read, even without a unit or
              // window. A slot number outside 1..3 is skipped only after its code and bytes are
              // off the message.
              for (int s = 0; s < slots; ++s) {
                const std::uint8_t k = Msg_ReadByte(p);
                Tcs_WarUnit::SlotRec rec;
                rec.Code = Msg_ReadWord(p);
                for (auto& b : rec.Bytes) b = Msg_ReadByte(p);
                if (!unit || k < 1 || k > 3) continue;
                unit->Slots[k - 1] = rec;
                if (window) window->SetSlotPicture(k, rec.Code);
              }
            }
            // Done once, after the loop, so the labels and cursor are worked out from the complete
            // army.
            if (g_WarRole) {
              TSe_PlatoonHandle::RefreshLabels(*g_WarRole);
              g_WarRole->RefreshCursor();
            }
            break;
          }
          case 4: {
            const std::uint8_t kind = Msg_ReadByte(p);
            const std::uint32_t id = ReadU32(p);
            const std::uint8_t n = Msg_ReadByte(p), code = Msg_ReadByte(p);
            const AttrValue v = ReadAttr(code, p, false);
            Tcs_WarUnit* unit = FindUnit(kind, id, n, true);
            if (!unit) break;
            // FindUnit may return a unit from either side, so comparing pointers tells whether it
            // is the own one. Only own units have platoon windows to update.
            const bool own = g_WarRole && unit == g_WarRole->Unit(n);
            // Kept from before the change, so that the labels are redone only if the troop kind
            // really differs afterwards.
            const std::uint8_t troopKind = unit->TroopKind;
            // The own unit's platoon window shakes as the unit loses troops.
            TSe_platoonForm* window = own ? War_PlatoonForm(n) : nullptr;
            // Must come before ApplyAttr, which overwrites the count compared here. A drop from
            // 500 to 480 shakes the window; a rise or an equal value does not.
            if (window && code == 2 && v.a < unit->TroopCount) window->StartShake();
            ApplyAttr(*unit, code, v, false);
            if (!own) break;
            // Stands before the window check, so the labels are refreshed even when the unit has
            // no platoon window.
            if (code == 1 && unit->TroopKind != troopKind) TSe_PlatoonHandle::RefreshLabels(*g_WarRole);
            if (!window) break;
            // The action (code 8) is shown in icon 1 and the state (code 15) in icon 2. The status
            // word of code 13 is passed on whole, not unpacked.
            if (code == 8) window->SetStateIcon(1, static_cast<int>(v.a));
            if (code == 13) window->SetEffectIcon(static_cast<int>(v.a));
            if (code == 15) window->SetStateIcon(2, static_cast<int>(v.a));
            if (code == 19 && v.slot >= 1 && v.slot <= 3) window->SetSlotPicture(v.slot, v.code);
            break;
          }
          case 7:
            while (!p.empty()) {
              const std::uint8_t kind = Msg_ReadByte(p);
              const std::uint32_t id = ReadU32(p);
              const int count = Msg_ReadByte(p);
              for (int i = 0; i < count; ++i) {
                const std::uint8_t n = Msg_ReadByte(p), code = Msg_ReadByte(p);
                const AttrValue v = ReadAttr(code, p, true);
                // The show byte follows the value and has to be read before a missing unit is
                // skipped, or the next entry would start one byte early.
                const std::uint8_t show = Msg_ReadByte(p);
                Tcs_WarUnit* unit = FindUnit(kind, id, n, true);
                if (!unit) continue;
                // Both values are taken from the unit and not from the message, so the floating
                // number is the change the unit really went through.
                const int before = StatOf(*unit, code);
                ApplyAttr(*unit, code, v, true);
                const int after = StatOf(*unit, code);
                const bool floats = code == 2 || (code >= 4 && code <= 7);
                // The size of the change is shown without a sign, and the second argument tells
                // the way: 300 to 250 gives 50 with 1, and 250 to 300 gives 50 with 4. Equal
                // values show nothing.
                if (show == 1 && floats && after != before)
                  unit->ShowNumber(static_cast<std::uint16_t>(after > before ? after - before : before - after),
                                   after > before ? 4 : 1, 0, false);
              }
            }
            break;
          case 8: {
            const std::uint8_t selector = Msg_ReadByte(p);
            if (selector == 1) SetGrants(Msg_ReadWord(p));
            if (selector == 2 && g_WarRole) g_WarRole->StratagemPoints = Msg_ReadByte(p);
            break;
          }
          case 9: {
            const std::uint8_t selector = Msg_ReadByte(p);
            const std::uint32_t id = ReadU32(p);
            if (!g_WarManManager) break;
            if (selector == 1) g_WarManManager->AddId(id);
            if (selector == 2) g_WarManManager->ClearId(id);
            break;
          }
          default: break;
        }
        break;
      }
      case 2: {
        const std::uint8_t kind = Msg_ReadByte(p);
        const std::uint32_t id = ReadU32(p);
        const std::uint8_t n = Msg_ReadByte(p), mode = Msg_ReadByte(p);
        // Mode 0 takes the own unit away; any other mode keeps it with a strength of 0. For
        // another commander the unit is freed whatever the mode.
        if (War_KindIsPlayer(kind) && g_WarRole && id == g_WarRole->Id) {
          if (mode == 0) {
            g_WarRole->RemoveUnit(n);
            if (TSe_platoonForm* window = War_PlatoonForm(n)) {
              // The window holds a pointer to its unit, so it has to let go of it once the unit is
              // removed; hiding the window alone would leave the pointer behind.
              window->Unit = nullptr;
              window->SetVisible(false);
            }
          } else if (Tcs_SelfWarUnit* unit = g_WarRole->Unit(n))
            unit->SetStrength(0);
        } else if (g_WarManManager) {
          if (Tcs_WarMan* man = g_WarManManager->Man(kind, id)) man->FreeUnit(n);
        }
        break;
      }
      case 3: SetDay(std::move(p)); break;
      case 4: SetWeather(std::move(p)); break;
      case 5: SetMarks(std::move(p)); break;
      case 6: ReloadWarMap(std::move(p)); break;
      case 7: {
        const int count = Msg_ReadByte(p);
        for (int i = 0; i < count; ++i) {
          const std::uint8_t kind = Msg_ReadByte(p);
          const std::uint32_t id = ReadU32(p);
          // The own commander is matched against g_WarRole's Id and needs a player's kind; a
          // commander that the manager does not find is skipped, and the loop goes on to the next
          // entry.
          if (War_KindIsPlayer(kind) && g_WarRole && id == g_WarRole->Id) {
            g_WarRole->RemoveAllUnits();
          } else if (g_WarManManager) {
            if (Tcs_WarMan* man = g_WarManManager->Man(kind, id)) man->FreeUnits();
          }
        }
        break;
      }
      default: break;
    }
  } catch (const std::exception&) {
    // A value that does not fit its field ends the message; what was applied stays.
  }
}

}  // namespace qel
