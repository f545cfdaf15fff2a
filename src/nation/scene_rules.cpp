/*
 * Decides whether the own character may pass from its present scene into a target scene, splitting
 * both numbers into a city (hundreds) and a sub-scene (last two digits). The questions run in a
 * fixed order and the first that applies gives the answer: the city's law for main scenes, a free
 * pass for a character not at the camp gate, then the camp gate's own targets. An interactive call
 * can also send server requests and clear a city's changed flag, so it is more than a test.
 */
#include "nation/scene_rules.h"

#include <array>

#include "nation/country_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel {

namespace scene_rules {
namespace {

// 此城池的法令限制紅人進入
constexpr const char* kLawBarsRed =
    "\xA6\xB9\xAB\xB0\xA6\xC0\xAA\xBA\xAAk\xA5O\xAD\xAD\xA8\xEE\xAC\xF5\xA4H\xB6i\xA4J";
// 沒有令牌者不得進入救災區。
constexpr const char* kNoToken =
    "\xA8S\xA6\xB3\xA5O\xB5P\xAA\xCC\xA4\xA3\xB1o\xB6i\xA4J\xB1\xCF\xA8"
    "a\xB0\xCF\xA1"
    "C";
constexpr std::uint16_t kSceneRulesReliefToken = 61601;
constexpr int kCampGate = 48;
constexpr int kLawRedNames = 11;  // the law switch that lets owners' allies past the camp gate

void RefreshNationState() {
  static constexpr std::array<std::uint16_t, kNationCities> kNone{};
  if (g_MsgSender) g_MsgSender->SendReliefAreaCmd(0, kNone);
}

int CampCity() {
  return g_CountryForm ? g_CountryForm->CampCity : 0;
}

}  // namespace
}  // namespace scene_rules

bool Nation_CanEnterScene(std::int32_t target, int quiet) {
  using namespace scene_rules;
  if (!g_Role) return true;
  const std::int32_t own = static_cast<std::int32_t>(g_Role->MapNo);
  // 1248 splits into city 12 and sub-scene 48, the camp gate.
  const int c = own / 100, ownSub = own % 100;
  const int s = target % 100, t = target / 100;
  // 1. A city reported taken: the nation state is asked for again once.
  if (quiet == 0 && c >= 1 && c <= kNationCities && CityChangedFlags[static_cast<std::size_t>(c)] == 1 &&
      !(c == CampCity() && s == kCampGate)) {
    RefreshNationState();
    // Cleared once asked, or later interactive checks from this city would send the request again.
    CityChangedFlags[static_cast<std::size_t>(c)] = 0;
  }
  // 2. A city's main scene: only a red-named outsider is kept out by the city's law.
  if (t >= 1 && t <= 44 && s == 0) {
    // The conditions must hold together: a moral value of exactly -1000 still passes, and so does
    // a character without a faction.
    const bool barred = own > 100 && OwnFaction != 0 && !Nation_FactionHasCity(t, OwnFaction) &&
                        Nation_CityLaw(t) == 1 && g_Role->MoralValue < -1000;
    if (!barred) return true;
    if (quiet == 0 && g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kLawBarsRed, 0, true);
    return false;
  }
  // 3. Only from the camp gate do the targets decide.
  if (ownSub != kCampGate || s == 0 || target == 4747 || target == 4748 || target == 4749) return true;
  const int militia = g_Role->MilitiaNo;
  const int ownOwner = c >= 1 && c <= kNationCities ? CityTable[static_cast<std::size_t>(c)].OwnerMilitia : 0;
  // Open to those outside the owning militia, while 63331 below starts from the opposite rule.
  if (target == 63332) return ownOwner != militia && c == CampCity();
  if (target == 63331) {
    bool r = militia != 0 && ownOwner == militia && c == CampCity();
    if (Nation_FactionHasCity(c, OwnFaction))
      r = true;
    else if (CityActivityFlags[kLawRedNames] == 1)
      r = r || ownOwner != 0;
    // These three gates refuse 63331 even when ownership, faction or the law switch has allowed
    // it.
    return r && own != 1948 && own != 2648 && own != 2948;
  }
  switch (s) {
    case 22:
    case 23:
      return true;
    case 62:
    case 63:
      // The answer is yes either way; the requests go out only for a militia member on an
      // interactive call.
      if (quiet == 0 && militia != 0 && g_MsgSender) {
        if (g_Role->MilitiaPost == 0) g_MsgSender->SendMilitiaCmd11(1, {});
        g_MsgSender->SendFacilityCmd(3, 0);
        g_MsgSender->SendMilitiaCmd(13, 1);
        g_MsgSender->SendMilitiaCmd(13, 2);
      }
      return true;
    case 38:
      if (quiet == 1 || g_Role->CountItem(kSceneRulesReliefToken) > 0) return true;
      if (quiet == 0 && g_MessageForm) g_MessageForm->ShowText(kNoToken);
      return false;
    case kCampGate:
      if (c == CampCity()) RefreshNationState();
      return false;
    case 61:
      return true;
    default:
      return false;
  }
}

}  // namespace qel
