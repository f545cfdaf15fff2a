// The own character's activities (combat, politics and charm training at a training place, a meal
// or tea at an inn), the requirement tests the event scripts run before they offer one, and the
// inn's fees. The server decides; the client tests first, asks, and mirrors the answers.
#include <array>
#include <cmath>
#include <string>

#include "common/game_clock.h"
#include "gamebase/city_taxes.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "media/cache_pic_db.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {

namespace activity_text {

// The looped sounds of trainings 1..3.
constexpr std::array<const char*, 3> kTrainingSounds{"j007", "j009", "j008"};
constexpr const char* kTrainingEnded = "\xB2\xD7\xA4\xEE\xC1\xEB\xC1\xE5";                      // 終止鍛鍊
// A literal is split where the next letter is also a hex digit, since a hex escape runs on as long
// as hex digits follow: joined, the last two parts here would be one escape too large for a char.
constexpr const char* kMealDone = "\xA6Y\xB9\xA1\xA4" "F";                                     // 吃飽了
constexpr const char* kTeaDone = "\xB3\xDC\xA8\xAC\xA4" "F";                                   // 喝足了
constexpr const char* kApproachStopped = "\xA4\xA4\xB3~\xB0\xB1\xA4\xEE";                      // 中途停止
constexpr const char* kPartnerAway = "\xB6\xA4\xAD\xFB\xA4\xA3\xA6" "b\xB3\xF5\xB4\xBA\xA4\xBA";  // 隊員不在場景內
constexpr const char* kNeedTeam = "\xBB\xDD\xB2\xD5\xB6\xA4\xB0\xD1\xA5[";                     // 需組隊參加
constexpr const char* kWrongHeadcount = "\xA4H\xBC\xC6\xA4\xA3\xB2\xC5";                       // 人數不符
constexpr const char* kNeedSix = "\xBB\xDD\xB2\xD5\xB6\xA4\xA4\xBB\xA4H\xB0\xD1\xA5[";         // 需組隊六人參加
constexpr const char* kHpLow = "\xB1z\xAA\xBAHP\xA4\xA3\xA8\xAC";                              // 您的HP不足
constexpr const char* kMpLow = "\xB1z\xAA\xBAMP\xA4\xA3\xA8\xAC";                              // 您的MP不足
constexpr const char* kSpLow = "\xB1z\xAA\xBA\xC5\xE9\xA4O(SP)\xA4\xA3\xA8\xAC";               // 您的體力(SP)不足
constexpr const char* kWrongScene = "\xB3\xF5\xB4\xBA\xA4\xA3\xB2\xC5";                        // 場景不符
constexpr const char* kWrongLevel = "\xA7" "A\xAA\xBA\xB5\xA5\xAF\xC5\xA4\xA3\xB2\xC5";         // 你的等級不符
constexpr const char* kCharmTop = "\xBEy\xA4O\xA4w\xB5L\xAAk\xA6" "b\xA6\xB9\xB4\xA3\xAA@";     // 魅力已無法在此提昇
constexpr const char* kPoliticsTop = "\xAC" "F\xAAv\xA4O\xA4w\xB5L\xAAk\xA6" "b\xA6\xB9\xB4\xA3\xAA@";  // 政治力已無法在此提昇
constexpr const char* kNotLeader = "\xA7" "A\xBB\xDD\xACO\xB6\xA4\xAA\xF8";                    // 你需是隊長
constexpr const char* kMemberLevel = "\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB\xB5\xA5\xAF\xC5\xA4\xA3\xB2\xC5";  // 隊伍成員等級不符
constexpr const char* kMemberClass = "\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB\xC2\xBE\xB7~\xA4\xA3\xB2\xC5";     // 隊伍成員職業不符

constexpr std::uint32_t kRepeatMs = 3000;
constexpr int kActivitySlot = 34;  // window slot 35
constexpr int kOwnActionStart = 1;
constexpr int kOwnActionStop = 2;
constexpr double kBesidePartner = 40;
constexpr double kTrainingReach = 65;

void Say(const char* text) { PromptLine_Show(text, 0); }

Tcs_Man* ManOf(std::int32_t number) { return g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(number)) : nullptr; }

const Tse_TeamMember* Member(int index) {
  if (!g_Team || index < 0 || index >= g_Team->MemberCount || index >= 6) return nullptr;
  return g_Team->Members[static_cast<std::size_t>(index)];
}

// A missing member counts as level 0 and so passes the "below value" tests of codes 7 and 8; the
// combat list tests the headcount before it gets to them.
int MemberLevel(int index) {
  const Tse_TeamMember* m = Member(index);
  return m ? m->Level : 0;
}

}  // namespace activity_text

namespace own_act = activity_text;

bool Tk_ManOwn::RunningFlag() const { return Ui_OpenSlots[own_act::kActivitySlot] != 0; }
void Tk_ManOwn::SetRunningFlag(bool on) { Ui_OpenSlots[own_act::kActivitySlot] = on ? 1 : 0; }

// Operation 1 needs a mode that is already set, so a start answer that arrives after the activity
// was stopped locally is ignored. Operation 2 is carried out without comparing the kind with the
// running mode.
void Tk_ManOwn::SetTraining(int kind, int operation) {
  const bool training = kind >= 1 && kind <= 3;
  if (operation == 1) {
    if (ActivityMode == 0 || kind < 1 || kind > 5) return;
    if (training && g_GameSets) g_GameSets->PlaySoundEx(own_act::kTrainingSounds[static_cast<std::size_t>(kind - 1)], true);
    ActivityMode = static_cast<std::uint8_t>(kind);
    SetRunningFlag(true);
    ActivityStamp = GameClock::Now();
    own_act::Say(std::string(StateActivityNames[static_cast<std::size_t>(kind - 1)]).c_str());
  } else if (operation == 2) {
    // The sound was started as a loop and StopActivity does not end it, so it plays on until this
    // answer stops it by the same name.
    if (training && g_GameSets) g_GameSets->StopSound(own_act::kTrainingSounds[static_cast<std::size_t>(kind - 1)]);
    if (kind == 1) ApproachFlag = 0;
    ActivityMode = 0;
    SetRunningFlag(false);
    own_act::Say(own_act::kTrainingEnded);
  }
}

void Tk_ManOwn::StopActivity(int mode) {
  // A nonzero mode replaces the running one before the branches, so the caller picks which ending
  // is carried out. The mode is zeroed last because the request and the closing text still read
  // it.
  if (mode != 0) ActivityMode = static_cast<std::uint8_t>(mode);
  if (ActivityMode >= 1 && ActivityMode <= 3) {
    if (g_MsgSender) g_MsgSender->SendOwnAction(ActivityMode, own_act::kOwnActionStop);
  } else if (ActivityMode == 4 || ActivityMode == 5) {
    if (g_Role)
      if (Tcs_Man* own = own_act::ManOf(static_cast<std::int32_t>(g_Role->CharNo))) own->SetState(0);
    own_act::Say(ActivityMode == 4 ? own_act::kMealDone : own_act::kTeaDone);
  }
  if (ApproachFlag) {
    ApproachFlag = 0;
    own_act::Say(own_act::kApproachStopped);
  }
  if (g_Cursor && g_Cursor->PickArmed) {
    g_Cursor->CancelTargeting();
    g_Cursor->RestoreDefault();
  }
  ActivityMode = 0;
  SetRunningFlag(false);
}

void Tk_ManOwn::UpdateActivity() {
  if (ActivityMode == 0 || GameClock::Since(ActivityStamp) < own_act::kRepeatMs) return;
  if (ActivityMode <= 5)
    own_act::Say(std::string(StateActivityNames[static_cast<std::size_t>(ActivityMode - 1)]).c_str());
  ActivityStamp = GameClock::Now();
  if (!g_Role || (ActivityMode != 4 && ActivityMode != 5)) return;
  const bool meal = ActivityMode == 4;
  std::uint16_t& value = meal ? g_Role->Hp : g_Role->Mp;
  const std::uint16_t maximum = meal ? g_Role->MaxHp : g_Role->MaxMp;
  // A meal begun with the gauge already full ends at its first round.
  const int step = std::max(maximum / 5, 1);
  // The sum is an int, so it cannot wrap at 16 bits. With a maximum of 523 the step is 104: from 0
  // the gauge reaches 520 in five rounds, and the sixth would give 624, so it is set to 523 and
  // the activity ends.
  const int raised = value < maximum ? value + step : value;
  if (raised >= maximum) {
    value = maximum;
    StopActivity(0);
  } else {
    value = static_cast<std::uint16_t>(raised);
  }
}

void Tk_ManOwn::StartCombatTraining() {
  if (!g_Team || g_Team->MemberCount != 2 || !g_Role) return;
  const Tse_TeamMember* first = own_act::Member(0);
  const Tse_TeamMember* second = own_act::Member(1);
  if (!first || !second) return;
  const std::int32_t own = static_cast<std::int32_t>(g_Role->CharNo);
  const Tcs_Man* partner = own_act::ManOf(first->Number != own ? first->Number : second->Number);
  if (!partner) {
    own_act::Say(own_act::kPartnerAway);
    return;
  }
  const Tcs_Man* self = own_act::ManOf(own);
  const std::int32_t ownX = self ? self->X : g_Role->PosX;
  const MapViewPoint origin = MapView_Origin();
  // The target lies 40 pixels from the partner on the own side, in view coordinates. With own X
  // 500, partner X 800 and origin 300 it is 760 - 300 = 460; coming from X 900 it is 840 - 300 =
  // 540.
  const std::int32_t tx = partner->X + (ownX < partner->X ? -40 : 40) - origin.x;
  const std::int32_t ty = partner->Y - origin.y;
  // A target left of the view is given up before the distance is looked at, so no request is sent
  // in that case either.
  if (tx < 0) return;
  const Tcs_Man* a = own_act::ManOf(first->Number);
  const Tcs_Man* b = own_act::ManOf(second->Number);
  const double dx = a && b ? a->X - b->X : 0, dy = a && b ? a->Y - b->Y : 0;
  // The limit itself is close enough: dx 60 and dy 25 give exactly 65 and lead to the request. If
  // the own figure is missing, the distance counts as 0.
  if (std::sqrt(dx * dx + dy * dy) > own_act::kTrainingReach) {
    if (g_ManManager) g_ManManager->WalkTo(tx, ty, false);
  } else {
    if (g_MsgSender) g_MsgSender->SendOwnAction(1, own_act::kOwnActionStart);
    // Set before the server answers, because SetTraining ignores a start while the mode is 0. The
    // walking branch leaves the mode alone, and there ApproachFlag is the one sign of the intended
    // training.
    ActivityMode = 1;
    SetRunningFlag(true);
  }
  ApproachFlag = 1;
}

bool Tk_ManOwn::CheckRequirement(int code, int value) {
  if (!g_Role) return false;
  const Tcs_Role& r = *g_Role;
  const std::int32_t leader = g_Team ? g_Team->LeaderNo : 0;
  const int members = g_Team ? g_Team->MemberCount : 0;
  const char* prompt = nullptr;
  bool pass = false;
  switch (code) {
    case 1: pass = leader != 0; prompt = own_act::kNeedTeam; break;
    case 2:
      pass = members == value;
      prompt = value == 2 ? own_act::kWrongHeadcount : value == 6 ? own_act::kNeedSix : nullptr;
      break;
    case 3: pass = r.Hp >= value; prompt = own_act::kHpLow; break;
    case 4: pass = r.Mp >= value; prompt = own_act::kMpLow; break;
    // Strictly greater, unlike Hp and Mp: a value of 5 needs an Sp of at least 6, while an Mp of 1
    // meets a value of 1.
    case 5: pass = r.Sp > value; prompt = own_act::kSpLow; break;
    // Only the last two digits of the map number count: 1207 gives 7.
    case 6: pass = static_cast<int>(r.MapNo % 100) == value; prompt = own_act::kWrongScene; break;
    // One of the first two members below the value is enough: for a value of 5, levels 3 and 40
    // pass, levels 5 and 40 do not.
    case 7: pass = own_act::MemberLevel(0) < value || own_act::MemberLevel(1) < value; prompt = own_act::kWrongLevel; break;
    case 8: pass = own_act::MemberLevel(1) < value; prompt = own_act::kWrongLevel; break;
    case 9: pass = r.Charm < value; prompt = own_act::kCharmTop; break;
    case 10: pass = r.Politics < value; prompt = own_act::kPoliticsTop; break;
    case 11: pass = static_cast<std::int64_t>(r.CharNo) == leader; prompt = own_act::kNotLeader; break;
    default: return false;
  }
  if (!pass && prompt) own_act::Say(prompt);
  return pass;
}

bool Tk_ManOwn::CanStartTraining(int kind) {
  if (ActivityMode != 0) return false;
  struct Test {
    int code, value;
  };
  // Pairs of requirement code and value, tested from left to right, so their order picks the
  // prompt. With an Sp of 3, {5, 1} passes and a wrong scene or level is told first; {5, 5} fails
  // only at the end.
  static constexpr std::array<Test, 6> kCombat{{{1, 0}, {2, 2}, {5, 1}, {6, 7}, {7, 5}, {5, 5}}};
  // A politics value of 19 still passes {10, 20}; at 20 the prompt appears. Charm works the same
  // way through {9, 20} below.
  static constexpr std::array<Test, 4> kPolitics{{{4, 1}, {10, 20}, {6, 5}, {5, 5}}};
  static constexpr std::array<Test, 4> kCharm{{{4, 1}, {9, 20}, {6, 6}, {5, 5}}};
  auto all = [this](const auto& tests) {
    for (const Test& t : tests)
      if (!CheckRequirement(t.code, t.value)) return false;
    return true;
  };
  switch (kind) {
    case 1: return all(kCombat);
    case 2: return all(kPolitics);
    case 3: return all(kCharm);
    default: return false;
  }
}

bool Tk_ManOwn::CheckSixClassTeam() {
  if (!CheckRequirement(1, 0) || !CheckRequirement(2, 6) || !CheckRequirement(11, 0)) return false;
  std::array<int, 6> classes{};
  for (int i = 0; i < 6; ++i) {
    const Tse_TeamMember* m = own_act::Member(i);
    if (!m || m->Level < 5) {
      own_act::Say(own_act::kMemberLevel);
      return false;
    }
    const Tcs_Man* man = own_act::ManOf(m->Number);
    if (!man) {
      own_act::Say(own_act::kPartnerAway);
      return false;
    }
    // The value comes from the figure, not from the team record, so a member without a figure has
    // already failed above. Comparing it with the earlier members' values leaves six different
    // ones on success.
    classes[static_cast<std::size_t>(i)] = man->LookUnits;
    for (int j = 0; j < i; ++j)
      if (classes[static_cast<std::size_t>(j)] == man->LookUnits) {
        own_act::Say(own_act::kMemberClass);
        return false;
      }
  }
  return true;
}

std::string Tk_ManOwn::GetInnFee(int service) const {
  if (!g_Role || service < 0 || service > 2) return "9999";
  const Tcs_Role& r = *g_Role;
  // Doubles keep the fractions in the divisions below, and the constants added to the gauges keep
  // the divisors above 0 when a gauge is empty.
  const double hp = r.Hp, maxHp = r.MaxHp, mp = r.Mp, maxMp = r.MaxMp, sp = r.Sp, maxSp = r.MaxSp, drink = r.Drink;
  double fee = 0;
  switch (service) {
    case 0:
      if (r.Hp == r.MaxHp && r.Mp == r.MaxMp && r.Sp == r.MaxSp && r.Drink == 100)
        fee = 20;
      else
        fee = maxHp / (hp + 10) * 0.6 + 20 + maxMp / (mp + 10) * 0.6 + maxSp / (sp + 10) * 0.6 + 100 / (drink + 10);
      break;
    // A MaxHp of 500 with an Hp of 95 gives 500 / 100 * 0.3 + 10 = 11.5, charged as 11 plus the
    // tax; an emptier gauge costs more.
    case 1: fee = r.Hp == r.MaxHp ? 10 : maxHp / (hp + 5) * 0.3 + 10; break;
    default:
      fee = r.Mp == r.MaxMp && r.Drink == 100 ? 5 : 100 / (drink + 2) * 0.6 + 5 + maxMp / (mp + 2) * 0.6;
      break;
  }
  return std::to_string(std::int64_t{TaxValues[tax_number::kRest]} + static_cast<std::int64_t>(std::trunc(fee)));
}

std::uint8_t Tk_ManOwn::GetIconFrameCount(int picId) {
  if (picId < 0 || !CachePicDB()) return 0;
  const TRect r = CachePicDB()->GetPicRect(picId);
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w <= 0 || h <= 0) return 0;
  // The quotient is capped at 255 before it is narrowed to a byte. A strip of 320 by 32 has 10
  // frames; a picture narrower than it is high gives 0.
  return static_cast<std::uint8_t>(std::min(w / h, 255));
}

}  // namespace qel
