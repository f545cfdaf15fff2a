// The war action rules: the ranges and costs of the commands, the checks that refuse, with their
// lines, what the selected unit may not do, and the stratagems and army-wide orders that draw on
// the commander's stratagem points.
#include <array>
#include <exception>
#include <initializer_list>
#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/geometry.h"
#include "gamebase/text_tables.h"
#include "net/net_message.h"
#include "ui/menu_handler.h"
#include "war/war_ctrl.h"
#include "war/war_role.h"
#include "war/war_lines.h"
#include "war/war_rules.h"
#include "war/war_texts.h"

namespace qel {

namespace {

constexpr WarLine kNoPoints{WarTable::A, 178};  // 唉呀！計策力不足，無法使用這個指令
constexpr WarLine kTooFar{WarTable::A, 75};  // 距離太遠！該計策無法使用！
constexpr WarLine kArrowsTooFar{WarTable::A, 76};  // 可惡！弓箭無法射到這麼遠
constexpr WarLine kLeadDead{WarTable::A, 159};  // 主將已陣亡，無法使用特技與計策
constexpr WarLine kConfused{WarTable::A, 8};  // 糟糕！部隊陷入混亂，不聽任何指揮...
constexpr WarLine kSelfDestructing{WarTable::C, 19};  // 部隊已在進行自爆中，無法再移動
constexpr WarLine kRainOnly{WarTable::A, 175};  // 糟糕！忘記了，下雨天才能使用落雷
constexpr WarLine kStratagemPoints{WarTable::A, 124};  // 計策力不足，無法使用計策！
constexpr WarLine kNotGranted{WarTable::A, 125};  // 未被軍師授權使用此計策
constexpr WarLine kInspireOnce{WarTable::A, 174};  // 一天只能實行一次鼓舞
constexpr WarLine kArchersOnly{WarTable::A, 19};  // 只有弓兵部隊才能使用此指令...
constexpr WarLine kNoArrows{WarTable::A, 57};  // 糟糕！弓箭數量不足，無法射擊
constexpr WarLine kRocksLine{WarTable::A, 98};  // 眾軍聽令！準備好石頭使用落石計
constexpr WarLine kLightningLine{WarTable::A, 102};  // 士兵們佈陣，準備引天雷之力殲滅敵軍
constexpr WarLine kConfuseUnitsOnly{WarTable::A, 90};  // 混亂要針對部隊才能使用
constexpr WarLine kConfuseEnemyOnly{WarTable::A, 91};  // 混亂只能對敵軍使用
constexpr WarLine kConfuseLine{WarTable::A, 92};  // 士兵們聽令，準備混亂敵軍
constexpr WarLine kSupplyNoStratagem{WarTable::A, 158};  // 補給官無法使用計策
// Written as byte escapes so that the bytes do not depend on the encoding of the source file.
constexpr std::string_view kGrantOrder = "\xB6\xC7\xA5O";  // 傳令
constexpr std::string_view kGrantUse = "\xA8\xCF\xA5\xCE";  // 使用
constexpr WarLine kShootLine{WarTable::A, 56};  // 好，全軍射擊
constexpr std::array<WarLine, 6> kFireLines = {{
    {WarTable::A, 58},  // 士兵們，準備點火進攻！
    {WarTable::A, 59},  // 傳令下去！兵士們前進至點火處放火！
    {WarTable::A, 60},  // 火攻開始了，立刻派人出發點火！
    {WarTable::A, 61},  // 立刻派出士兵們，進行點火！
    {WarTable::A, 62},  // 部隊聽令！將火種和燃料準備好，準備火攻
    {WarTable::A, 63},  // 一分勝負吧！讓敵人瞬間化成灰燼！
}};
constexpr std::array<WarLine, 3> kWaterLines = {{
    {WarTable::A, 78},  // 士兵們，準備沙包進行水計
    {WarTable::A, 79},  // 決勝負吧，淹掉敵人的大軍
    {WarTable::A, 80},  // 聽令！利用地形準備水攻
}};
constexpr std::array<WarLine, 2> kTrapLines = {{
    {WarTable::A, 106},  // 全軍聽令！準備在這個地方佈置陷阱
    {WarTable::A, 107},  // 士兵們，利用附近的地形佈置陷阱
}};
// Shared by Encourage and Inspire.
constexpr std::array<WarLine, 6> kRallyLines = {{
    {WarTable::A, 113},  // 眾將士們！讓我們擊潰敵軍，寫下一頁新的歷史吧！
    {WarTable::A, 114},  // 敵軍正節節敗退，勝利就在不遠的前方迎接我們
    {WarTable::A, 115},  // 好！敵軍已呈現敗象，大家繼續攻擊
    {WarTable::A, 116},  // 士兵們！我軍勢力強大，敵軍已呈強弩之末
    {WarTable::A, 117},  // 哈哈！敵軍戰力不足，我們將會輕鬆獲勝
    {WarTable::A, 118},  // 眾將士們！為了天下百姓，跟著我一起殺退敵軍吧！
}};

}  // namespace

void War_MousePoint(std::int32_t& x, std::int32_t& y) {
  std::int32_t vx = 0, vy = 0;
  War_ViewOrigin(vx, vy);
  // Adding the view origin turns the mouse's screen position into map pixels. Without a menu
  // handler the result is the view origin itself.
  x = vx + (g_MenuHandler ? g_MenuHandler->MouseX : 0);
  y = vy + (g_MenuHandler ? g_MenuHandler->MouseY : 0);
}

// Rounds down to the top left corner of the 16-pixel cell: 115 becomes 112. PointStratagem tests
// the range to this corner and sends it, not the exact point clicked.
void War_ClickedCell(std::int32_t& x, std::int32_t& y) {
  War_MousePoint(x, y);
  x = x / 16 * 16;
  y = y / 16 * 16;
}

// Gives the reach in map pixels. Actions 1..6 are the stratagem numbers that ChkCtrlStratagemRng
// passes in. Troop kind 1 with action 3 gets 200; kind 21 with action 4 gets 100, because ships
// share the foot table. A troop kind in none of the lists gets 0.
int War_ActionRange(std::uint8_t troopKind, int action) {
  static constexpr int kLight[] = {80, 100, 200, 150, 200, 150, 150};
  static constexpr int kFoot[] = {70, 100, 200, 100, 200, 100, 150};
  const bool light = War_KindIn(troopKind, {1, 11, 18});
  const bool foot = War_KindIn(troopKind, {2, 3, 4, 7, 8, 9, 12, 13, 14, 16, 17});
  const bool ship = War_KindIn(troopKind, {15, 21, 22});
  // Action 12 lies outside both tables, so it has to be answered before the 1..7 test would turn
  // it into 0.
  if (action == 12) return ship ? 100 : 0;
  if (action < 1 || action > 7) return 0;
  if (light) return kLight[action - 1];
  if (foot || ship) return kFoot[action - 1];
  return 0;
}

int War_StratagemCost(int stratagem) {
  static constexpr int kCosts[] = {2, 2, 2, 3, 4, 3, 2, 3, 5, 5, 10, 5, 1};
  // The table is read at stratagem - 1, so 7 (encourage) costs 2 and 8 (inspire) costs 3. A number
  // outside 1..13 still costs 1.
  return stratagem >= 1 && stratagem <= 13 ? kCosts[stratagem - 1] : 1;
}

// A code not listed costs 0, and CtrlHasPoints then lets it through however few points are left.
int War_SkillCost(int code) {
  switch (code) {
    case 7: case 8: case 9: case 10: case 12: case 15: case 18: return 2;
    case 11: case 13: case 16: case 19: return 3;
    case 35: return 4;
    case 36: return 3;
    case 37: return 5;
    case 38: return 4;
    case 39: return 5;
    case 40: case 41: case 42: case 43: case 44: case 45: return 4;
    case 46: case 47: case 48: case 49: return 4;
    case 50: return 1;
    case 62: return 4;
    case 64: return 1;
    case 71: case 72: return 5;
    default: return 0;
  }
}

int War_TorpedoRange(std::uint8_t troopKind) {
  switch (troopKind) {
    case 15: return 500;
    case 18: return 400;
    case 22: return 600;
    default: return 0;
  }
}

// ---- checks ----

bool Tcs_WarRole::CtrlHasPoints(int code) {
  // Only compares and deducts nothing. An exact amount is enough: code 35 costs 4 and passes with
  // 4 points.
  if (StratagemPoints >= War_SkillCost(code)) return true;
  War_Say(kNoPoints, SelectedUnit);
  return false;
}

bool Tcs_WarRole::InReach(std::int32_t x, std::int32_t y, int r) const {
  const Tcs_SelfWarUnit* unit = Selected();
  return unit && Geo_InRadius({x, y}, {unit->X, unit->Y}, r);
}

bool Tcs_WarRole::ChkCtrlStratagemRng(int k, std::int32_t x, std::int32_t y) {
  const Tcs_SelfWarUnit* unit = Selected();
  if (!unit) return false;
  // The stratagem number doubles as the action number: a trap (6) laid by a foot unit reaches 100.
  if (InReach(x, y, War_ActionRange(unit->TroopKind, k))) return true;
  War_Say(kTooFar, SelectedUnit);
  return false;
}

bool Tcs_WarRole::ChkCtrlShootRng(std::int32_t x, std::int32_t y) {
  const Tcs_SelfWarUnit* unit = Selected();
  if (!unit) return false;
  // Only the reach is decided here; whether the unit can shoot at all, and has arrows, is for
  // CtrlCanShoot.
  if (InReach(x, y, unit->TroopKind == 21 ? 500 : 240)) return true;
  War_Say(kArrowsTooFar, SelectedUnit);
  return false;
}

// The first steps of most permission checks: the lead unit alive, then (with a unit selected)
// the unit not in confusion. `pass` is set when no unit is selected: the check answers true then.
bool Tcs_WarRole::CheckPrelude(bool leadTest, bool& pass) {
  // Callers must look at the return value first and at pass second. Only when the answer is true
  // and pass is false may they use Selected() without a null test.
  pass = false;
  if (leadTest && !IsLeadUnitAlive()) {
    War_Say(kLeadDead, 0);
    return false;
  }
  const Tcs_SelfWarUnit* unit = Selected();
  if (!unit) {
    pass = true;
    return true;
  }
  if (unit->StatusFlags[0]) {
    War_Say(kConfused, SelectedUnit);
    return false;
  }
  return true;
}

bool Tcs_WarRole::CtrlCanMove() {
  try {
    bool pass = false;
    if (!CheckPrelude(false, pass)) return false;
    if (pass) return true;
    // Selected() cannot be null here, because pass was false. State 19 is the self-destruction
    // that the refusal line speaks of.
    if (Selected()->TacticState == 19) {
      War_Say(kSelfDestructing, SelectedUnit);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    // An exception lets the command go on instead of blocking it; the permission checks below
    // answer the same way.
    return true;
  }
}

bool Tcs_WarRole::CtrlCanShoot() {
  try {
    bool pass = false;
    if (!CheckPrelude(false, pass)) return false;
    if (pass) return true;
    const Tcs_SelfWarUnit* unit = Selected();
    // The troop kind is tested before the arrows, so a unit that cannot shoot is told that, and
    // not that it lacks arrows.
    if (!War_KindIn(unit->TroopKind, {3, 13, 21})) {
      War_Say(kArchersOnly, SelectedUnit);
      return false;
    }
    if (unit->Arrows == 0) {
      War_Say(kNoArrows, SelectedUnit);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

bool Tcs_WarRole::CtrlCanStratagem(int k) {
  try {
    bool pass = false;
    // Tested here so that it comes before the weather test. CheckPrelude is then called with
    // false, as the lead unit is already known to be alive.
    if (!IsLeadUnitAlive()) {
      War_Say(kLeadDead, 0);
      return false;
    }
    // Stratagem 5 needs weather 3 or 4, and a missing war controller counts as the wrong weather.
    // This refusal also puts the unit back to plain movement, so the aim does not stay pending.
    if (k == 5 && (!g_WarCtrl || (g_WarCtrl->Weather != 3 && g_WarCtrl->Weather != 4))) {
      War_Say(kRainOnly, 0);
      CommandMove();
      return false;
    }
    if (!CheckPrelude(false, pass)) return false;
    if (pass) return true;
    // Post 3 is tested for points and needs no grant. Every other post needs the grant at k - 1
    // and is not tested for points; a k outside 1..8 is refused as not granted.
    if (Post == 3) {
      if (StratagemPoints < War_StratagemCost(k)) {
        War_Say(kStratagemPoints, 0);
        return false;
      }
    } else if (k < 1 || k > 8 || !Grants[static_cast<std::size_t>(k - 1)]) {
      War_Say(kNotGranted, 0);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

bool Tcs_WarRole::CtrlCanRally(int k) {
  try {
    bool pass = false;
    if (!IsLeadUnitAlive()) {
      War_Say(kLeadDead, 0);
      return false;
    }
    // The limit holds for k = 8 only. Inspire sets the flag and Reset clears it.
    if (k == 8 && InspireUsed) {
      War_Say(kInspireOnce, 0);
      return false;
    }
    if (!CheckPrelude(false, pass)) return false;
    if (pass) return true;
    // These posts are tested for points, 2 for encourage and 3 for inspire; the others need
    // Grants[6] or Grants[7]. k must be 7 or 8, because the index below is not range-tested as it
    // is in CtrlCanStratagem.
    if (Post == 1 || Post == 2 || Post == 3 || Post == 7) {
      if (StratagemPoints < War_StratagemCost(k)) {
        War_Say(kStratagemPoints, 0);
        return false;
      }
    } else if (!Grants[static_cast<std::size_t>(k - 1)]) {
      War_Say(kNotGranted, 0);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

bool Tcs_WarRole::CtrlCanEncourage() { return CtrlCanRally(7); }
bool Tcs_WarRole::CtrlCanInspire() { return CtrlCanRally(8); }

// ---- stratagems ----

void Tcs_WarRole::StratagemAim(int k) {
  // The permission is checked when aiming and again at the click, since points, grants, weather or
  // confusion can change in between.
  if (k < 1 || k > 6 || !CtrlCanStratagem(k)) return;
  // Stratagems 1..6 become commands 17..22, so lightning (5) is 21. SetCommand, GetCommandCursor
  // and Draw rely on these numbers.
  SetCommand(SelectedUnit, static_cast<std::uint8_t>(16 + k));
}

void Tcs_WarRole::FireAim() { StratagemAim(1); }
void Tcs_WarRole::WaterAim() { StratagemAim(2); }
void Tcs_WarRole::ConfuseAim() { StratagemAim(3); }
void Tcs_WarRole::FallingRocksAim() { StratagemAim(4); }
void Tcs_WarRole::LightningAim() { StratagemAim(5); }
void Tcs_WarRole::TrapAim() { StratagemAim(6); }

void Tcs_WarRole::PointStratagem(int k) {
  try {
    std::int32_t x = 0, y = 0;
    War_ClickedCell(x, y);
    // A refusal leaves the whole method and skips the reset at the end, so the aim stays pending
    // and the player can click a nearer cell. Lightning in the wrong weather differs, as the check
    // itself returns to plain movement.
    if (!CtrlCanStratagem(k) || !ChkCtrlStratagemRng(k, x, y)) return;
    TNetMessage(101, 4, 3).Byte(k).Byte(SelectedUnit).Word(x).Word(y).Send();
    switch (k) {
      case 1: War_SayAny(kFireLines, SelectedUnit); break;
      case 2: War_SayAny(kWaterLines, SelectedUnit); break;
      case 4: War_Say(kRocksLine, SelectedUnit); break;
      case 5: War_Say(kLightningLine, SelectedUnit); break;
      case 6: War_SayAny(kTrapLines, SelectedUnit); break;
      default: break;
    }
  } catch (const std::exception&) {
  }
  // Reached after a sent order and also after an exception, so the aim ends in both cases.
  SetCommand(SelectedUnit, 1);
}

void Tcs_WarRole::FireStratagem() { PointStratagem(1); }
void Tcs_WarRole::WaterStratagem() { PointStratagem(2); }
void Tcs_WarRole::FallingRocks() { PointStratagem(4); }
void Tcs_WarRole::Lightning() { PointStratagem(5); }
void Tcs_WarRole::Trap() { PointStratagem(6); }

void Tcs_WarRole::Confuse(TObject* object) {
  if (!CtrlCanStratagem(3)) return;
  try {
    auto* target = dynamic_cast<Tcs_WarUnit*>(object);
    if (!target) {
      War_Say(kConfuseUnitsOnly, 0);
      return;
    }
    // Compares camps, not kinds, so a unit of another kind in the same camp is refused as well.
    if (War_KindCamp(target->KindByte) == War_KindCamp(Kind)) {
      War_Say(kConfuseEnemyOnly, 0);
      return;
    }
    // The range is measured to the target's own position, not to the corner of a clicked cell.
    if (!ChkCtrlStratagemRng(3, target->X, target->Y)) return;
    // The target is named by kind, owner and unit number, where the stratagems aimed at the ground
    // send a position.
    TNetMessage(101, 4, 3)
        .Byte(3)
        .Byte(SelectedUnit)
        .Byte(target->KindByte)
        .Long(target->OwnerId)
        .Byte(target->UnitNumber)
        .Send();
    War_Say(kConfuseLine, SelectedUnit);
  } catch (const std::exception&) {
  }
  // The refusals above return before this, so the aim stays pending for another target.
  SetCommand(SelectedUnit, 1);
}

void Tcs_WarRole::GrantStratagem(int k, TObject* object) {
  auto* target = dynamic_cast<Tcs_WarUnit*>(object);
  if (!target) return;
  try {
    // The first byte is 9 for a grant, and the stratagem granted comes last. The target is named
    // by kind and owner without a unit number, so the grant goes to a commander rather than to one
    // unit.
    TNetMessage(101, 4, 3).Byte(9).Byte(SelectedUnit).Byte(target->KindByte).Long(target->OwnerId).Byte(k).Send();
    // The range test guards the name lookup. For any other k the message is still sent, but no
    // line is spoken.
    if (k >= 1 && k <= 6)
      War_TalkLine(std::string(kGrantOrder) + target->Name + std::string(kGrantUse) +
                       std::string(WarTacticNames[static_cast<std::size_t>(k - 1)]),
                   SelectedUnit);
  } catch (const std::exception&) {
  }
  SetCommand(SelectedUnit, 1);
}

void Tcs_WarRole::SupplyRefusesStratagem() { War_Say(kSupplyNoStratagem, SelectedUnit); }

void Tcs_WarRole::Encourage() {
  if (!CtrlCanEncourage()) return;
  // Sent at once, with no aim to set or end, so the unit's pending command is left alone.
  TNetMessage(101, 4, 3).Byte(7).Byte(SelectedUnit).Send();
  War_SayAny(kRallyLines, SelectedUnit);
}

void Tcs_WarRole::Inspire() {
  if (!CtrlCanInspire()) return;
  // Set as soon as the order is given, so CtrlCanRally stops a second call without waiting for any
  // reply.
  InspireUsed = true;
  TNetMessage(101, 4, 3).Byte(8).Byte(SelectedUnit).Send();
  War_SayAny(kRallyLines, SelectedUnit);
}

}  // namespace qel
