/*
 * Checks each workshop action against the own character, then shows a prompt, sends a numbered
 * sub-command to the server, or both. Workshop_Request is the entry: it filters by sub-scene and
 * leaves practising to Practise, which tests the city's limit and the character's skills before it
 * sends. A click on a work object arrives through Workshop_PractiseAtObject as action 3. The calls
 * share g_Workshop, whose Pending flag holds back practice and further rests once a rest has been
 * asked for.
 */
#include "items/workshop.h"

#include <array>
#include <string>

#include "gamebase/city_taxes.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "trade/bank_forms.h"
#include "ui/prompt_line.h"
#include "world/role.h"

namespace qel {

namespace workshop_text {
inline constexpr const char* kDayFee = "\xA6\xA9\xB0\xA3\xA4\x40\xA4\xD1\xAA\xBA\xA8\xCF\xA5\xCE\xB6\x4F";  // 扣除一天的使用費
inline constexpr const char* kTaels = "\x20\xA8\xE2";  //  兩
inline constexpr const char* kNoMoney = "\xA8\xAD\xA4\x57\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC";  // 身上金錢不足
inline constexpr const char* kRenewed = "\xA7\xB9\xA6\xA8\xC4\xF2\xAC\xF9";  // 完成續約
inline constexpr const char* kOverLimit = "\xA6\xB9\xA7\xDE\xAF\xE0\xB6\x57\xB9\x4C\xAB\xB0\xA6\xC0\xB5\xA5\xAF\xC5\xAD\xAD\xA8\xEE\xB5\x4C\xAA\x6B\xAD\xD7\xBD\x6D";  // 此技能超過城池等級限制無法修練
inline constexpr const char* kNotLearnt = "\xA7\x41\xA9\x7C\xA5\xBC\xA8\xFA\xB1\x6F\xA6\xB9\xB6\xB5\xA7\xDE\xAF\xE0";  // 你尚未取得此項技能
}  // namespace workshop_text

namespace workshop_rules {
namespace {

namespace wt = workshop_text;

constexpr int kWorkshopBaseFee = 600;
constexpr int kWorkshopFirstCity = 14, kWorkshopLastCity = 32;

// Per city 14..32 the practice limits of cooking, smelting, repair, carpentry and alchemy.
constexpr std::array<std::array<std::uint8_t, 5>, kWorkshopLastCity - kWorkshopFirstCity + 1> kWorkshopCityLimits = {{
    {90, 50, 65, 80, 70},  {85, 65, 55, 75, 75},  {80, 55, 65, 85, 70},  {90, 60, 70, 70, 65},
    {70, 60, 65, 70, 90},  {70, 60, 55, 70, 100}, {60, 70, 55, 70, 100}, {90, 70, 70, 65, 60},
    {85, 75, 70, 60, 65},  {80, 70, 75, 70, 60},  {65, 60, 60, 95, 75},  {55, 65, 65, 100, 70},
    {60, 60, 65, 90, 70},  {100, 65, 60, 55, 75}, {95, 65, 65, 50, 80},  {90, 70, 65, 60, 70},
    {55, 100, 90, 50, 60}, {55, 90, 100, 60, 50}, {50, 95, 95, 65, 50},
}};

// The skill numbers do not follow the column order: carpentry is 8 but sits in column 3, behind
// smelting 9 and repair 10. Any other skill gives -1, which Workshop_UnderCityLimit answers with
// false.
int LimitColumn(int skill) {
  switch (skill) {
    case 4: return 0;
    case 9: return 1;
    case 10: return 2;
    case 8: return 3;
    case 11: return 4;
    default: return -1;
  }
}

// Gives level 0 without a role or for a number outside 1..11, so callers can compare the result
// without a test of their own.
int WorkshopSkill(int k) { return g_Role && k >= 1 && k <= 11 ? g_Role->JobSkills[static_cast<std::size_t>(k)].Level : 0; }

// The skill is owned with its level at 1 and its gathering skill at 50.
bool SkillOwned(int skill) {
  if (WorkshopSkill(skill) < 1) return false;
  switch (skill) {
    case 4: return WorkshopSkill(1) >= 50 || WorkshopSkill(2) >= 50 || WorkshopSkill(3) >= 50;
    case 8: return WorkshopSkill(5) >= 50;
    case 9:
    case 10: return WorkshopSkill(6) >= 50;
    case 11: return WorkshopSkill(7) >= 50;
    default: return false;
  }
}

void WorkshopSend(int sub, int skill = -1) {
  if (!g_MsgSender) return;
  std::string data;
  if (skill >= 0) data.push_back(static_cast<char>(skill));
  g_MsgSender->SendWorkshopCmd(sub, data);
}

void Practise(int skill) {
  if (!Workshop_UnderCityLimit(skill)) return PromptLine_Show(wt::kOverLimit, 0);
  const bool owned = SkillOwned(skill);
  // Set before the ownership result and the rest flag are looked at, so the course changes even
  // when no practice is sent.
  g_Workshop.Course = skill;
  if (!owned) PromptLine_Show(wt::kNotLearnt, 0);
  if (g_Workshop.Pending) return;
  if (g_Role->Sp > 0) {
    if (owned) WorkshopSend(12, skill);
    return;
  }
  // Without stamina a practice turns into a rest, with the same flag and sub-command as action 6,
  // but only on a rented place.
  if (!g_Workshop.Admitted) return PromptLine_Show(WorkMessages[work_text::kNoStaminaPractice], 0);
  g_Workshop.Pending = 1;
  WorkshopSend(9);
}

}  // namespace
}  // namespace workshop_rules
using namespace workshop_rules;

int Workshop_DayFee() { return kWorkshopBaseFee + TaxValues[tax_number::kWorkshop]; }

bool Workshop_UnderCityLimit(int skill) {
  if (!g_Role) return false;
  // The hundreds of the map number are the city: map 1470 gives city 14, table row 0. Its cooking
  // limit is 90, so level 89 may still practise and level 90 may not.
  const int city = g_Role->MapNo / 100, column = LimitColumn(skill);
  if (city < kWorkshopFirstCity || city > kWorkshopLastCity || column < 0) return false;
  return WorkshopSkill(skill) < kWorkshopCityLimits[static_cast<std::size_t>(city - kWorkshopFirstCity)][static_cast<std::size_t>(column)];
}

void Workshop_Request(int action, int skill) {
  if (!g_Role) return;
  if (MapSubScene(g_Role->MapNo) != kWorkshopSubScene && action != 0 && action != 1) return;
  switch (action) {
    case 0:
      g_Workshop.Admitted = 0;
      g_Workshop.Course = 0;
      return WorkshopSend(10);
    case 1:
      PromptLine_Show(std::string(wt::kDayFee) + std::to_string(Workshop_DayFee()) + wt::kTaels, 0);
      return WorkshopSend(11);
    case 2:
      // The money test comes first, so a character who already rents but holds less than a day's
      // fee sees the money text, not the renewal.
      if (g_Role->Money < Workshop_DayFee()) return PromptLine_Show(wt::kNoMoney, 0);
      if (g_Workshop.Admitted) return PromptLine_Show(wt::kRenewed, 0);
      g_Workshop.Admitted = 1;
      return WorkshopSend(13);
    case 3: return Practise(skill);
    case 4: return WorkshopSend(14);
    case 5: return WorkshopSend(7);
    case 6:
      if (g_Workshop.Pending || g_Role->WorkMode == 2 || !g_Workshop.Admitted) return;
      g_Workshop.Pending = 1;
      return WorkshopSend(9);
    default: return;
  }
}

void Workshop_PractiseAtObject(int kind) {
  // Indexed by kind minus 35, in an order of its own: kind 38 gives alchemy 11, kind 39 carpentry
  // 8.
  static constexpr int kSkills[] = {4, 9, 10, 11, 8};  // kinds 35..39
  if (kind >= 35 && kind <= 39) Workshop_Request(3, kSkills[kind - 35]);
}

void PaidService_Request(int kind, int value) {
  if (kind < 1 || kind > 5 || !g_MsgSender) return;
  g_MsgSender->SendPaidService(kind, value);
}

}  // namespace qel
