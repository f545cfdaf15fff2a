// The result lines of the war answers (group 4, sub-groups 2 and 3, selector 1): which own army
// the answer concerns, whether the order succeeded, failed or ran out, and the line it speaks, with
// the success flash on the unit and the failure sound.
#include <array>
#include <exception>
#include <string>

#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "net/msg_fields.h"
#include "war/war_ctrl.h"
#include "war/war_lines.h"
#include "war/war_role.h"
#include "war/war_texts.h"

namespace qel {

namespace {

constexpr char kFailSound[] = "CWS015";
constexpr char kFlashSound[] = "CWS013";

// What one result of an answer code does: a fixed line (0: none), a line chosen at random from
// first..last when the text number is out of range, the flash and the sound.
struct Outcome {
  int line = 0;       // the default line; 0 shows nothing for an out-of-range number
  int lastLine = 0;   // above `line`: one of line..lastLine at random
  bool flash = false;
  bool sound = false;
  bool textShown = true;  // false: the text number is read and not shown
};

struct ResultRow {
  WarTable table;
  Outcome ok, fail, end;
};

constexpr Outcome Line(int n, bool flash = false, bool sound = false) { return {n, 0, flash, sound, true}; }
constexpr Outcome SoundOnly() { return {0, 0, false, true, false}; }
constexpr Outcome None() { return {0, 0, false, false, false}; }

// Sub-group 2 codes whose selector 1 is the common result line.
bool UnitRow(int code, ResultRow& row) {
  using T = WarTable;
  switch (code) {
    case 3: row = {T::A, Line(135), Line(136, false, true), None()}; return true;
    case 4: row = {T::A, Line(10, true), Line(11, false, true), Line(12)}; return true;
    case 5: row = {T::A, Line(14, true), Line(15, false, true), Line(16)}; return true;
    case 6: row = {T::A, Line(22, true), Line(23, false, true), Line(24)}; return true;
    case 7: row = {T::A, Line(26, true), Line(27, false, true), Line(28)}; return true;
    case 9: row = {T::A, Line(30, true), SoundOnly(), Line(31)}; return true;
    case 10: row = {T::A, Line(33, true), SoundOnly(), Line(34)}; return true;
    case 11: row = {T::A, Line(36, true), SoundOnly(), Line(37)}; return true;
    case 12: row = {T::A, Line(39, true), SoundOnly(), Line(40)}; return true;
    case 13: row = {T::A, Line(42, true), SoundOnly(), Line(43)}; return true;
    case 14: row = {T::A, Line(138), Line(139, false, true), None()}; return true;
    case 15: case 16: row = {T::A, Line(187), Line(188, false, true), None()}; return true;
    case 17: row = {T::A, Line(204), Line(205, false, true), None()}; return true;
    case 18: row = {T::A, Line(217), Line(218, false, true), None()}; return true;
    case 21: row = {T::B, Line(19, true), Line(20, false, true), Line(21)}; return true;
    case 22: row = {T::B, Line(27, true), Line(28, false, true), None()}; return true;
    case 24: row = {T::B, Line(33, true), SoundOnly(), Line(41)}; return true;
    case 25: row = {T::B, Line(35, true), SoundOnly(), Line(42)}; return true;
    case 26: row = {T::B, Line(37, true), SoundOnly(), Line(43)}; return true;
    case 33: row = {T::B, Line(125), Line(126, false, true), None()}; return true;
    case 34: row = {T::B, Line(118), Line(127, false, true), None()}; return true;
    case 35: row = {T::B, Line(137), Line(138, false, true), None()}; return true;
    case 36: row = {T::B, Line(139), Line(140, false, true), None()}; return true;
    case 37: row = {T::B, Line(142), Line(143, false, true), None()}; return true;
    default: return false;
  }
}

bool StratagemRow(int code, ResultRow& row) {
  using T = WarTable;
  switch (code) {
    case 1: row = {T::A, {68, 74}, Line(65, false, true), None()}; return true;
    case 2: row = {T::A, {81, 83}, {85, 86, false, true, true}, None()}; return true;
    case 3: row = {T::A, Line(93, true), Line(94, false, true), None()}; return true;
    case 4: row = {T::A, Line(99), Line(100), None()}; return true;
    case 5: row = {T::A, Line(103), Line(104), None()}; return true;
    case 6: row = {T::A, {108, 109}, {110, 111, false, true, true}, None()}; return true;
    case 7: row = {T::A, Line(119), Line(120, false, true), None()}; return true;
    case 8: row = {T::A, Line(121), Line(122, false, true), None()}; return true;
    case 10: row = {T::A, Line(127), Line(128, false, true), None()}; return true;
    case 11: row = {T::B, Line(103), Line(106, false, true), None()}; return true;
    case 12: row = {T::B, Line(104), Line(106, false, true), None()}; return true;
    case 13: row = {T::B, Line(105), Line(106, false, true), None()}; return true;
    default: return false;
  }
}

int TableSize(WarTable table) { return table == WarTable::A ? 222 : table == WarTable::B ? 160 : 19; }

void Say(WarTable table, int n, int army) { War_TalkLine(War_Text(table, n), army); }

void PlayResultSound(Tcs_WarCtrl& ctrl, const std::string& name) {
  ctrl.ResultSound = name;
  if (g_GameSets) g_GameSets->PlaySound(name);
}

// The success flash on own army n, with its sound wherever that unit stands: the result line
// concerns the player's own order.
void ResultFlash(std::uint8_t army) {
  Tcs_WarRole* role = g_WarRole;
  if (!role || !role->Unit(army)) return;
  role->ShowUnitEffect(army, 70027, kFlashSound, 2, 1, 0, 1, 120);
}

// One outcome: the line (text number n in range, else the default), the flash, the sound.
void Show(Tcs_WarCtrl& ctrl, WarTable table, const Outcome& o, int n, std::uint8_t army) {
  if (o.textShown) {
    if (n >= 1 && n <= TableSize(table))
      Say(table, n, army);
    else if (o.line && o.lastLine > o.line)
      Say(table, o.line + static_cast<int>(GameRandom::Below(static_cast<std::uint32_t>(o.lastLine - o.line + 1))), army);
    else if (o.line)
      Say(table, o.line, army);
  }
  if (o.flash) ResultFlash(army);
  if (o.sound) PlayResultSound(ctrl, kFailSound);
}

// The common result line: army number, result, text number.
void CommonLine(Tcs_WarCtrl& ctrl, std::string& p, const ResultRow& row) {
  const std::uint8_t army = Msg_ReadByte(p), result = Msg_ReadByte(p), text = Msg_ReadByte(p);
  if (result == 1) Show(ctrl, row.table, row.ok, text, army);
  if (result == 2) Show(ctrl, row.table, row.fail, text, army);
  if (result == 3) Show(ctrl, row.table, row.end, text, army);
}

struct EngineLines {
  WarTable table;
  std::array<int, 3> lines;  // results 1..3; 0 none
};

constexpr std::array<EngineLines, 12> kAssembly = {{
    {WarTable::B, {69, 72, 75}},  {WarTable::B, {70, 73, 76}},   {WarTable::B, {71, 74, 77}},
    {WarTable::B, {96, 101, 102}}, {WarTable::B, {97, 101, 102}}, {WarTable::B, {98, 101, 102}},
    {WarTable::B, {99, 101, 102}}, {WarTable::B, {100, 101, 102}}, {WarTable::B, {129, 101, 102}},
    {WarTable::B, {156, 157, 158}}, {WarTable::C, {5, 6, 0}},     {WarTable::C, {7, 8, 9}},
}};

}  // namespace

void Tcs_WarCtrl::OnUnitAnswer(std::string p) {
  try {
    const std::uint8_t code = Msg_ReadByte(p);
    Tcs_WarRole* role = g_WarRole;
    if (code == 38 || code == 39) {
      // Self-destruct and kamikaze: army and result, no selector, fixed lines.
      const std::uint8_t army = Msg_ReadByte(p), result = Msg_ReadByte(p);
      const Outcome ok = Line(code == 38 ? 10 : 12, true), fail = Line(code == 38 ? 11 : 13, false, true);
      if (result == 1) Show(*this, WarTable::C, ok, 0, army);
      if (result == 2) Show(*this, WarTable::C, fail, 0, army);
      return;
    }
    const std::uint8_t selector = Msg_ReadByte(p);
    if (code == 31) {
      // Assembly: the engine type, then its own selector; 1 is the line, 2 the assembling unit.
      if (selector < 1 || selector > 12) return;
      const std::uint8_t which = Msg_ReadByte(p);
      if (which == 2) UnitActionAnswer(code, selector, std::move(p));
      if (which != 1) return;
      const std::uint8_t army = Msg_ReadByte(p), result = Msg_ReadByte(p);
      const EngineLines& e = kAssembly[selector - 1u];
      if (result >= 1 && result <= 3 && e.lines[result - 1u]) Say(e.table, e.lines[result - 1u], army);
      return;
    }
    // Code 1 (attacks), 8 (missiles), 32 (effect missiles) and 40 (explosions) have no result
    // line: every selector shows what happened on the units.
    if (selector != 1 || code == 1 || code == 8 || code == 32 || code == 40) {
      UnitActionAnswer(code, selector, std::move(p));
      return;
    }
    ResultRow row{};
    if (UnitRow(code, row)) {
      std::string q = p;
      CommonLine(*this, p, row);
      const std::uint8_t army = Msg_ReadByte(q), result = Msg_ReadByte(q);
      if (!role) return;
      if (code == 9 && result == 1 && role->CtrlCanFocusShoot()) role->SetCommand(role->SelectedUnit, 12);
      if ((code == 15 || code == 16) && result == 2) role->SetDailyFlag(army, code == 15 ? 4 : 5, 0);
      if (code >= 24 && code <= 26 && result == 1) role->HeavyBowSEAim(code + 16);
      if (code >= 24 && code <= 26 && result == 3) role->SetCommand(army, 1);
      return;
    }
    switch (code) {
      case 2: {  // ambush: no text number on success, and no army label
        const std::uint8_t army = Msg_ReadByte(p), result = Msg_ReadByte(p);
        (void)army;
        if (result == 1) {
          Say(WarTable::A, 2, 0);
        } else {
          const std::uint8_t text = Msg_ReadByte(p);
          Say(WarTable::A, text >= 1 && text <= 222 ? text : 3, 0);
        }
        break;
      }
      case 19:
      case 20: {  // scout and search: the sound by the result, then the line when in range
        const std::uint8_t army = Msg_ReadByte(p), result = Msg_ReadByte(p), text = Msg_ReadByte(p);
        if (result == 0) break;
        PlayResultSound(*this, result == 1 ? kFlashSound : kFailSound);
        if (text >= 1 && text <= 160) Say(WarTable::B, text, army);
        break;
      }
      case 27:
      case 28:
      case 29: {  // the spear formations: no text number but on the end
        const std::uint8_t army = Msg_ReadByte(p), result = Msg_ReadByte(p);
        if (result == 1) Show(*this, WarTable::B, Line(48 + code - 27, true), 0, army);
        if (result == 2) Show(*this, WarTable::B, SoundOnly(), 0, army);
        if (result == 3) {
          Msg_ReadByte(p);
          Say(WarTable::B, 51 + code - 27, army);
        }
        break;
      }
      case 30: {  // repair
        const std::uint8_t army = Msg_ReadByte(p), result = Msg_ReadByte(p);
        if (result == 1) {
          Show(*this, WarTable::B, Line(60, true), 0, army);
        } else if (result == 2 || result == 3) {
          const std::uint8_t text = Msg_ReadByte(p);
          if (text >= 1 && text <= 160) Say(WarTable::B, text, army);
          if (result == 2) PlayResultSound(*this, kFailSound);
          if (result == 3) ResultFlash(army);
        }
        break;
      }
      default: break;
    }
  } catch (const std::exception&) {
  }
}

bool Tcs_WarCtrl::StratagemResultLine(std::uint8_t code, std::string& p) {
  if (code == 14) {  // reward: army and result only
    const std::uint8_t army = Msg_ReadByte(p), result = Msg_ReadByte(p);
    if (result == 1) {
      Say(WarTable::B, 154, army);
      PlayResultSound(*this, kFlashSound);
    } else if (result == 2) {
      Say(WarTable::B, 155, army);
      PlayResultSound(*this, kFailSound);
    } else if (result == 4) {
      Say(WarTable::B, 152, army);
    }
    return true;
  }
  ResultRow row{};
  if (!StratagemRow(code, row)) return false;
  CommonLine(*this, p, row);
  return true;
}

}  // namespace qel
