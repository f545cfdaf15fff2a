// The rules the client applies before the own character (or its war steed) attacks another player
// and before a helpful effect reaches one: each refuses with its reason, lets the action go, or
// asks the good/evil warning first. The server applies its own rules as well.
#include <algorithm>
#include <string>

#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "gamebase/movement_rules.h"
#include "pets/special_ride.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/staff_numbers.h"
#include "world/team.h"

namespace qel {

namespace {

constexpr int kPkNoticeMs = 1000;
constexpr int kAssistNoticeMs = 2000;
// Item id that HasProtectionToken looks for in the bag; carrying one can bar both the character's
// own attacks and those of its steed.
constexpr std::uint16_t kProtectionToken = 64002;

// "為保護玩家，六級以上才能攻擊其他玩家"
constexpr const char* kPkLevelSix =
    "\xAC\xB0\xAB\x4F\xC5\x40\xAA\xB1\xAE\x61\xA1\x41\xA4\xBB\xAF\xC5\xA5\x48\xA4\x57\xA4\x7E\xAF\xE0\xA7\xF0\xC0\xBB"
    "\xA8\xE4\xA5\x4C\xAA\xB1\xAE\x61";
// "護盾使用中無法攻擊"
constexpr const char* kPkShieldOn = "\xC5\x40\xAC\xDE\xA8\xCF\xA5\xCE\xA4\xA4\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";
// "不可攻擊同陣營玩家"
constexpr const char* kPkSameSide = "\xA4\xA3\xA5\x69\xA7\xF0\xC0\xBB\xA6\x50\xB0\x7D\xC0\xE7\xAA\xB1\xAE\x61";
// "參賽期間無法攻擊一般玩家"
constexpr const char* kPkContestOnly =
    "\xB0\xD1\xC1\xC9\xB4\xC1\xB6\xA1\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xA4\x40\xAF\xEB\xAA\xB1\xAE\x61";
// "無法攻擊敵對以外之玩家"
constexpr const char* kPkEnemiesOnly =
    "\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xBC\xC4\xB9\xEF\xA5\x48\xA5\x7E\xA4\xA7\xAA\xB1\xAE\x61";
// "非參賽者無法攻擊"
constexpr const char* kPkObserver = "\xAB\x44\xB0\xD1\xC1\xC9\xAA\xCC\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";
// "為參賽者無法攻擊", after the target's name
constexpr const char* kPkIsEntrant = "\xAC\xB0\xB0\xD1\xC1\xC9\xAA\xCC\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";
// "此地無法攻擊玩家"
constexpr const char* kPkNotHere = "\xA6\xB9\xA6\x61\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xAA\xB1\xAE\x61";
// "無法攻擊同隊玩家"
constexpr const char* kPkSameTeam = "\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xA6\x50\xB6\xA4\xAA\xB1\xAE\x61";
// "無法攻擊已死亡的玩家"
constexpr const char* kPkDead = "\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xA4\x77\xA6\xBA\xA4\x60\xAA\xBA\xAA\xB1\xAE\x61";
// The attack-range refusals: "PK範圍設定避開所有玩家", "...結拜兄弟", "...隊伍成員", "PK範圍設定為避開軍團成員"
constexpr const char* kPkRangeTexts[] = {
    "\x50\x4B\xBD\x64\xB3\xF2\xB3\x5D\xA9\x77\xC1\xD7\xB6\x7D\xA9\xD2\xA6\xB3\xAA\xB1\xAE\x61",
    "\x50\x4B\xBD\x64\xB3\xF2\xB3\x5D\xA9\x77\xC1\xD7\xB6\x7D\xB5\xB2\xAB\xF4\xA5\x53\xA7\xCC",
    "\x50\x4B\xBD\x64\xB3\xF2\xB3\x5D\xA9\x77\xC1\xD7\xB6\x7D\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB",
    "\x50\x4B\xBD\x64\xB3\xF2\xB3\x5D\xA9\x77\xAC\xB0\xC1\xD7\xB6\x7D\xAD\x78\xB9\xCE\xA6\xA8\xAD\xFB"};
// "警告!!此動作將會影響您的善惡值,確定是否繼續攻擊"
constexpr const char* kPkAlignmentWarning =
    "\xC4\xB5\xA7\x69\x21\x21\xA6\xB9\xB0\xCA\xA7\x40\xB1\x4E\xB7\x7C\xBC\x76\xC5\x54\xB1\x7A\xAA\xBA\xB5\xBD\xB4\x63"
    "\xAD\xC8\x2C\xBD\x54\xA9\x77\xAC\x4F\xA7\x5F\xC4\x7E\xC4\xF2\xA7\xF0\xC0\xBB";
// "無戰騎無法攻擊"
constexpr const char* kPkNoSteed = "\xB5\x4C\xBE\xD4\xC3\x4D\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";
// "未打開<戰騎pk功能>"
constexpr const char* kPkSteedSwitchOff = "\xA5\xBC\xA5\xB4\xB6\x7D\x3C\xBE\xD4\xC3\x4D\x70\x6B\xA5\x5C\xAF\xE0\x3E";
// "警告!!確定是否攻擊此戰騎"
constexpr const char* kPkSteedWarningShort =
    "\xC4\xB5\xA7\x69\x21\x21\xBD\x54\xA9\x77\xAC\x4F\xA7\x5F\xA7\xF0\xC0\xBB\xA6\xB9\xBE\xD4\xC3\x4D";
// "警告!!確定是否攻擊此戰騎，此動作將使您成為黃人，確定是否繼續攻擊"
constexpr const char* kPkSteedWarning =
    "\xC4\xB5\xA7\x69\x21\x21\xBD\x54\xA9\x77\xAC\x4F\xA7\x5F\xA7\xF0\xC0\xBB\xA6\xB9\xBE\xD4\xC3\x4D\xA1\x41\xA6\xB9"
    "\xB0\xCA\xA7\x40\xB1\x4E\xA8\xCF\xB1\x7A\xA6\xA8\xAC\xB0\xB6\xC0\xA4\x48\xA1\x41\xBD\x54\xA9\x77\xAC\x4F\xA7\x5F"
    "\xC4\x7E\xC4\xF2\xA7\xF0\xC0\xBB";
// "持保護令牌無法攻擊其他玩家"
constexpr const char* kPkTokenPlayer =
    "\xAB\xF9\xAB\x4F\xC5\x40\xA5\x4F\xB5\x50\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xA8\xE4\xA5\x4C\xAA\xB1\xAE\x61";
// "持保護令及無法攻擊他人戰騎"
constexpr const char* kPkTokenSteed =
    "\xAB\xF9\xAB\x4F\xC5\x40\xA5\x4F\xA4\xCE\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xA5\x4C\xA4\x48\xBE\xD4\xC3\x4D";
// "良好效果設定為不協助其他玩家！"
constexpr const char* kAssistNobody =
    "\xA8\x7D\xA6\x6E\xAE\xC4\xAA\x47\xB3\x5D\xA9\x77\xAC\xB0\xA4\xA3\xA8\xF3\xA7\x55\xA8\xE4\xA5\x4C\xAA\xB1\xAE\x61"
    "\xA1\x49";
// "該玩家不在你設定的協助名單中！"
constexpr const char* kAssistNotListed =
    "\xB8\xD3\xAA\xB1\xAE\x61\xA4\xA3\xA6\x62\xA7\x41\xB3\x5D\xA9\x77\xAA\xBA\xA8\xF3\xA7\x55\xA6\x57\xB3\xE6\xA4\xA4"
    "\xA1\x49";

// Without the form the text is dropped, but a refusal still holds, because each caller returns its
// own result.
void PkNotice(const std::string& text, int ms = kPkNoticeMs) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The maps where the warnings are never asked and the rings are not kept.
bool IsArenaMap(int map) { return InRange(map, 5109, 5113) || map == 4601 || map == 4640; }

// With no settings object this reads 0, which matches no option: PkRangeAvoids then spares nobody,
// while MayAssist refuses everybody outside map 4504.
std::uint8_t SettingsByte(SetsPos offset) { return g_GameSets ? g_GameSets->Byte(offset) : 0; }

bool GaugeShown(const Tcs_Role& r, int n) { return r.Gauges[static_cast<std::size_t>(n)].Shown != 0; }

// The level-6 rule: false (with its notice) while a character below level 6 may not attack here.
bool PassesLevelSix(const Tcs_Role& r) {
  // All parts of the condition must hold for a refusal. A level 5 character with gauges 1 and 3
  // hidden is refused in city 45, but passes in city 44, in sub-scene 40 or 49, or on map 4601.
  const int city = MapCity(r.MapNo), sub = MapSubScene(r.MapNo);
  const bool refused = r.Level < 6 && !GaugeShown(r, 1) && !GaugeShown(r, 3) && !InRange(city, 1, 44) && sub != 40 &&
                       sub != 49 && r.MapNo != 4601;
  if (refused) PkNotice(kPkLevelSix);
  return !refused;
}

Tcs_Man* PkOwnMan() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }

bool PkRulesIsOwnNumber(const Tcs_Role& r, std::uint32_t number) { return number == r.CharNo; }

// Moves n to the newest place of a ring of ten (entries 1..10 at indexes 0..9).
void RememberInRing(std::array<std::int32_t, 10>& ring, int& pos, std::int32_t n) {
  // The position is 1-based and is clamped before it advances, so a stored 0 becomes 1 and then 2,
  // and 10 becomes 11 and wraps to 1.
  pos = std::clamp(pos, 1, 10) + 1;
  if (pos == 11) pos = 1;
  std::int32_t& newest = ring[static_cast<std::size_t>(pos - 1)];
  // A number already in the ring swaps places with the entry about to be overwritten, so it is not
  // held twice and the other entry is not lost. With A, B, C at places 1 to 3 and position 1,
  // remembering C gives A, C, B. Zero is not looked up and simply overwrites.
  const auto held = n != 0 ? std::find(ring.begin(), ring.end(), n) : ring.end();
  if (held != ring.end()) *held = newest;
  newest = n;
}

}  // namespace

bool Tcs_Role::IsSwornBrother(std::string_view name) const {
  // An empty name is turned away first, so it cannot match a contact slot whose name is empty.
  if (!g_GameSets || name.empty()) return false;
  for (int i = 0; i < ContactTables::kSlots; ++i)
    if (ContactTables::Name(*g_GameSets, kContactSworn, i) == name) return true;
  return false;
}

bool Tcs_Role::IsTeamMember(std::int32_t number) const {
  // A leader number of 0 means no team is in force, whatever the member list still holds.
  return g_Team && g_Team->LeaderNo != 0 && g_Team->IndexOfMember(number) >= 0;
}

bool Tcs_Role::IsNewOpponent(std::int32_t number) const {
  const auto held = [&](const std::array<std::int32_t, 10>& ring) {
    return std::find(ring.begin(), ring.end(), number) != ring.end();
  };
  // Being in either ring is enough: a player whose attack was remembered can be struck back by the
  // steed without a question, like one already confirmed.
  return !held(ConfirmedTargets) && !held(RecentAttackers);
}

void Tcs_Role::RememberAttacker(std::int32_t number) {
  // The own number and arena maps leave the ring and its position untouched.
  if (number == static_cast<std::int64_t>(CharNo) || IsArenaMap(MapNo)) return;
  RememberInRing(RecentAttackers, RecentAttackersPos, number);
}

void Tcs_Role::RememberConfirmedTarget(std::int32_t number) {
  if (number == static_cast<std::int64_t>(CharNo) || IsArenaMap(MapNo)) return;
  RememberInRing(ConfirmedTargets, ConfirmedTargetsPos, number);
}

void Tcs_Role::OnAttackWarningAnswer(bool yes, std::int32_t number) {
  // A yes only records the number and starts no attack. The next CanAttackPlayer call for this
  // target passes on it; a yes for another target replaces it, as only one is held.
  if (yes) LastConfirmedTarget = number;
}

void Tcs_Role::OnSteedWarningAnswer(bool yes, std::int32_t number) {
  // Steed confirmations go into the ring of ten, so several opponents stay confirmed at once,
  // unlike the single LastConfirmedTarget.
  if (yes) RememberConfirmedTarget(number);
}

bool Tcs_Role::HasProtectionToken(int kind) {
  if (InRange(MapNo, 4647, 4651)) return false;
  // Only the first BagCount slots are searched, capped at the array's size so that a larger count
  // cannot run past its end.
  const auto end = Bag.begin() + std::min<std::ptrdiff_t>(BagCount, static_cast<std::ptrdiff_t>(Bag.size()));
  if (std::none_of(Bag.begin(), end, [](const TBagSlotRec& s) { return s.ItemId == kProtectionToken; })) return false;
  // Kind selects the message only: 0 for an attack by the character, 2 for one by the steed. Other
  // kinds get the same answer silently.
  if (kind == 0) PromptLine_Show(kPkTokenPlayer);
  if (kind == 2) PromptLine_Show(kPkTokenSteed);
  return true;
}

int Tcs_Role::PkRangeAvoids(const Tcs_Man& target) const {
  // The result is 0 when nothing spares the target, otherwise the 1-based number of the text in
  // kPkRangeTexts; a new reason needs a text at the matching place.
  const std::uint8_t option = SettingsByte(Tcs_GameSets::kAttackRange);
  if (option == 8) return 1;
  if (option == 16) return 0;
  // Options 8 and 16 are whole values, while 1, 2 and 4 are bits that combine. Option 5 spares
  // sworn brothers and fellow militia or legion members but not team members; the first match
  // gives the reason.
  if ((option & 1) != 0 && IsSwornBrother(target.Name)) return 2;
  if ((option & 2) != 0 && IsTeamMember(static_cast<std::int32_t>(target.CharId))) return 3;
  if ((option & 4) != 0 && ((MilitiaNo != 0 && target.MilitiaNo == MilitiaNo) ||
                            (OwnLegionNo != 0 && target.LegionNo == static_cast<std::int16_t>(OwnLegionNo))))
    return 4;
  return 0;
}

// True means the attack may go now; false covers both a refusal and a question just asked. The
// rules run in order and several return true early, so moving one changes which later rules still
// apply.
bool Tcs_Role::CanAttackPlayer(TObject* target) {
  // 1.
  if (ShieldEnd != 0 && Riding == 1) {
    PromptLine_Show(kPkShieldOn);
    return false;
  }
  // 2. and 3.
  auto* t = dynamic_cast<Tcs_Man*>(target);
  // A target that is not a player, a null one included, is not subject to the player rules.
  if (!t) return true;
  if (MapNo == 5155 && GaugeShown(*this, 2)) return true;
  // 4.
  if (IsStaffId(t->CharId) || Role_IsSpecialId(t->CharId)) return false;
  // 5.
  if (MapNo == 4504) {
    // On this map the side alone decides: level, team, death and range settings are not consulted.
    if (t->EventSide == OwnEventSide) {
      PkNotice(kPkSameSide);
      return false;
    }
    return true;
  }
  // 6.
  bool noWarning = false;
  // With gauge 1 or 3 shown, the contest, alliance and token rules are all skipped.
  if (!GaugeShown(*this, 1) && !GaugeShown(*this, 3)) {
    if (ContestSides[1] != 0) {
      if (t->InContest == 0) {
        PkNotice(kPkContestOnly);
        return false;
      }
      noWarning = true;
    } else if (AllianceMode == 1 || AllianceMode == 2) {
      // Mode 1 may attack only side 2, and mode 2 only side 1. A match returns at once, so neither
      // the later refusals nor the warning apply.
      if (t->AllianceSide != (AllianceMode == 1 ? 2 : 1)) {
        PromptLine_Show(kPkEnemiesOnly);
        return false;
      }
      return true;
    } else if (AllianceMode == 3) {
      PromptLine_Show(kPkObserver);
      return false;
    } else if (AllianceMode > 3) {
      return true;
    } else {
      // Reached only outside a contest and with AllianceMode 0; the token check shows its own
      // message.
      if (HasProtectionToken(0)) return false;
      if (t->InContest != 0) {
        PromptLine_Show(t->Name + kPkIsEntrant);
        return false;
      }
    }
  }
  // 7. and 8.
  if (!PassesLevelSix(*this)) return false;
  const int city = MapCity(MapNo), sub = MapSubScene(MapNo);
  // This only drops the alignment question further down; the refusals in between still apply.
  if (((sub == 40 || sub == 49) && city < 45) || MapNo == 4601 || MapNo == 4640) noWarning = true;
  // 9.
  if (MapNo == 4501 || MapNo == 4502) {
    PkNotice(kPkNotHere);
    return false;
  }
  // 10.
  if (const Tcs_Man* own = PkOwnMan(); own && own->TeamNo != 0) {
    // Once the own character is in a team, anyone outside it may be attacked without the death,
    // range or warning checks below.
    if (t->TeamNo == own->TeamNo) {
      PromptLine_Show(kPkSameTeam);
      return false;
    }
    return true;
  }
  // 11.
  if (t->State == kStateDead) {
    PkNotice(kPkDead);
    return false;
  }
  // 12.
  if (const int avoids = PkRangeAvoids(*t); avoids != 0) {
    PkNotice(kPkRangeTexts[avoids - 1]);
    return false;
  }
  // 13. and 14.
  if (InRange(MapNo, 4647, 4651) || InRange(MapNo, 5109, 5113)) noWarning = true;
  const auto number = static_cast<std::int32_t>(t->CharId);
  // This must come before the warning, or a target already confirmed would be asked about again on
  // each attempt.
  if (number == LastConfirmedTarget) return true;
  // The question comes only when both sides have a class of 4 or more and neither is an offender;
  // for example, an own Alignment of 3 attacks without it.
  if (!noWarning && t->NameClass >= 4 && t->Offender == 0 && Alignment >= 4 && Offender == 0) {
    if (g_OKCancelForm)
      g_OKCancelForm->Ask(number, kPkAlignmentWarning, [](bool yes, int tag) {
        // The answer comes through g_Role, looked up when it arrives, so the callback keeps no
        // pointer to this object.
        if (g_Role) g_Role->OnAttackWarningAnswer(yes, tag);
      });
    // The attack is held back while the question is open, and also when there is no form to ask
    // it; after a yes it has to be tried again.
    return false;
  }
  return true;
}

namespace {

// The steed rules for the man attacked or the owner of the steed attacked; true lets it go.
bool SteedMayAttackMan(Tcs_Role& r, const Tcs_Man& m) {
  // The own character, and so a steed it owns, passes before any other check.
  if (PkRulesIsOwnNumber(r, m.CharId)) return true;
  if (IsStaffId(m.CharId) || Role_IsSpecialId(m.CharId)) return false;
  if (m.State == Tcs_Role::kStateDead) {
    PkNotice(kPkDead);
    return false;
  }
  const auto number = static_cast<std::int32_t>(m.CharId);
  // Both rings are consulted here, so an opponent in either one raises no question.
  if (r.IsNewOpponent(number) && m.NameClass > 3 && m.Offender == 0 && r.Alignment > 3 && r.Offender == 0) {
    const bool shortText = InRange(r.MapNo, 5109, 5113) || InRange(r.MapNo, 4647, 4651) || r.MapNo == 4640;
    if (g_OKCancelForm)
      g_OKCancelForm->Ask(number, shortText ? kPkSteedWarningShort : kPkSteedWarning, [](bool yes, int tag) {
        if (g_Role) g_Role->OnSteedWarningAnswer(yes, tag);
      });
    return false;
  }
  return true;
}

}  // namespace

bool Tcs_Role::CanSteedAttack(TObject* target) {
  // Level 0 stands for having no steed.
  if (Steed.level == 0) {
    PkNotice(kPkNoSteed);
    return false;
  }
  // Arena maps let the steed attack whatever the switch, the token, the level or the target.
  if (IsArenaMap(MapNo)) return true;
  // The switch matters only below level 30: with it off, a level 29 steed is refused and a level
  // 30 one goes on.
  if (Steed.pkEnabled == 0 && Steed.level < 30) {
    PkNotice(kPkSteedSwitchOff);
    return false;
  }
  if (HasProtectionToken(2) || !PassesLevelSix(*this)) return false;
  if (const auto* man = dynamic_cast<const Tcs_Man*>(target)) return SteedMayAttackMan(*this, *man);
  if (const auto* steed = dynamic_cast<const Tmo_SpecialRide*>(target); steed && steed->Owner)
    return SteedMayAttackMan(*this, *steed->Owner);
  // Targets that are neither a player nor an owned steed need no further rule.
  return true;
}

bool Tcs_Role::MayAssist(const TObject* target, bool showMessage) const {
  try {
    const auto* t = dynamic_cast<const Tcs_Man*>(target);
    // On this map the event side replaces the assist settings, and a target that is not a player
    // passes.
    if (MapNo == 4504) return !t || t->EventSide == OwnEventSide;
    const std::uint8_t option = SettingsByte(Tcs_GameSets::kAssistRange);
    // Only this option lets a target that is not a player through; below, such a target matches
    // none of the bits.
    if (option == 8) return true;
    if (option == 16) {
      if (showMessage) PkNotice(kAssistNobody, kAssistNoticeMs);
      return false;
    }
    // Sworn brothers and team members return here, so AllianceMode 3 does not stop help for them;
    // it blocks only the militia match at the end.
    if (t && (option & 1) != 0 && IsSwornBrother(t->Name)) return true;
    if (t && (option & 2) != 0 && IsTeamMember(static_cast<std::int32_t>(t->CharId))) return true;
    // Two characters without a militia count as the same militia here.
    const bool sameMilitia = t && (option & 4) != 0 && t->MilitiaNo == MilitiaNo;
    // In AllianceMode 3 a target of the same militia is refused without a message, since this
    // notice speaks only of the list.
    if (!sameMilitia && showMessage) PkNotice(kAssistNotListed, kAssistNoticeMs);
    return AllianceMode != 3 && sameMilitia;
  } catch (const std::exception&) {
    // A failure during the checks counts as a refusal and does not reach the caller.
    return false;
  }
}

}  // namespace qel
