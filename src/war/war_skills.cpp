// The selected unit's skills: the permission and range checks of each skill with their lines,
// the direct skills that send at once, the aims that wait for a click on the war map and the
// targeted skills that the click carries out; also the reward, the retreat and the weather windows'
// openers.
#include <exception>
#include <initializer_list>
#include <string>

#include "net/net_message.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "war/war_city_objects.h"
#include "war/war_ctrl.h"
#include "war/war_lines.h"
#include "war/war_role.h"
#include "war/war_rules.h"
#include "war/war_texts.h"
#include "war/war_weather_forms.h"
#include "world/role.h"

namespace qel {

namespace {

// Lines of the skill checks and the skills (named apart from the stratagems' lines, which share a
// unity translation unit with these).
namespace skill_lines {
// An entry holds only a table and a line number. The text is looked up at run time, as War_Text
// does for the questions in Merge and Repair, so the wording beside each entry is a note for the
// reader, and editing it changes nothing on screen.
constexpr WarLine kSkillLeadDead{WarTable::A, 159};       // 主將已陣亡，無法使用特技與計策
constexpr WarLine kSkillNoPoints{WarTable::A, 178};            // 唉呀！計策力不足，無法使用這個指令
constexpr WarLine kAmbushed{WarTable::A, 7};              // 啊！部隊已經埋伏好了，好險，差點犯錯
constexpr WarLine kAmbushTomorrow{WarTable::A, 179};      // 這個位置不適合埋伏，明天再重新尋找吧！
constexpr WarLine kFireTomorrow{WarTable::A, 177};        // 火災的情況現在根本無法控制，明天再重新滅火！
constexpr WarLine kCalmTomorrow{WarTable::A, 176};        // 現在混亂的情況仍然無法控制，明天再嚐試恢復！
constexpr WarLine kLordsOnly{WarTable::B, 132};           // 只有大將和軍師可以使用此指令
constexpr WarLine kNotMustered{WarTable::B, 131};         // 並未下令集結部隊，部隊目前是散開狀態
constexpr WarLine kCavalryOnly{WarTable::A, 17};          // 只有騎兵部隊才能使用此指令...
constexpr WarLine kHeavyCavalryOnly{WarTable::A, 219};    // 只有重裝騎兵部隊才能使用此指令...
constexpr WarLine kInfantryOnly{WarTable::A, 18};         // 只有步兵部隊才能使用此指令...
constexpr WarLine kHeavyInfantryOnly{WarTable::A, 220};   // 只有重裝步兵部隊才能使用此指令...
constexpr WarLine kTooManyForDeathFight{WarTable::B, 22}; // 士兵數要小於1000人方能使用死戰
constexpr WarLine kMoraleForDeathFight{WarTable::B, 23};  // 士氣值要大於60才能使用死戰
constexpr WarLine kSkillArchersOnly{WarTable::A, 19};          // 只有弓兵部隊才能使用此指令...
constexpr WarLine kSkillNoArrows{WarTable::A, 57};             // 糟糕！弓箭數量不足，無法射擊
constexpr WarLine kArrowsLeft{WarTable::A, 213};          // 箭枝數為0才能使用補箭功能
constexpr WarLine kHeavyArchersOnly{WarTable::A, 221};    // 只有重裝弓兵部隊才能使用此指令...
constexpr WarLine kSpearmenOnly{WarTable::A, 20};         // 只有槍兵部隊才能使用此指令...
constexpr WarLine kHeavySpearmenOnly{WarTable::A, 222};   // 只有重裝槍兵部隊才能使用此指令...
constexpr WarLine kSupplyOnly{WarTable::A, 160};          // 只有輜重車部隊才能使用此指令...
constexpr WarLine kSupplyOfficerOnly{WarTable::A, 191};   // 必須是補給官才能使用此項功能
constexpr WarLine kNotLeadUnit{WarTable::A, 190};         // 主將部隊不能使用此功能
constexpr WarLine kMergeTomorrow{WarTable::A, 207};       // 士兵們已疲累，明日再實施合流
constexpr WarLine kSupportTomorrow{WarTable::A, 208};     // 今日已無法再實行強援，請等到明日再使用
constexpr WarLine kLeadUnitOnly{WarTable::A, 200};        // 啊！主將部隊才有能力要求增援
constexpr WarLine kReinforceTomorrow{WarTable::A, 209};   // 傳令兵已前往後方要求增援，明日才會歸營
constexpr WarLine kNoneToReinforce{WarTable::A, 206};     // 啊！我方無多餘部隊可接受增援
constexpr WarLine kCatapultOnly{WarTable::B, 83};         // 必須是投石車才能使用此指令...
constexpr WarLine kWaterTroopsOnly{WarTable::B, 130};     // 非水戰部隊無法使用此指令
constexpr WarLine kBlastCartOnly{WarTable::C, 4};         // 非自爆車無法使用此特技
constexpr WarLine kEngineersOnly{WarTable::B, 54};        // 只有工兵部隊才能使用此指令...
constexpr WarLine kTowerCartOnly{WarTable::B, 85};        // 必須是樓車才能使用此指令...
constexpr WarLine kTorpedoShipsOnly{WarTable::B, 107};    // 必須是快速戰船、樓戰艦或樓堡戰船才能使用此指令
constexpr WarLine kMineShipsOnly{WarTable::B, 112};       // 必須是樓戰艦、弓箭戰船、樓堡戰船才能使用此指令
constexpr WarLine kFastShipOnly{WarTable::B, 121};        // 非快速戰船無法使用此指令
constexpr WarLine kSweepTomorrow{WarTable::B, 116};       // 掃雷兵正在水面下搜索水雷中，必須明天才能重新掃雷！
constexpr WarLine kBlastBoatOnly{WarTable::C, 1};         // 在水上只有自爆船才能使用此特技
constexpr WarLine kNotNow{WarTable::C, 16};               // 目前狀態無法使用此特技
constexpr WarLine kStrategistOnly{WarTable::A, 126};      // 軍師才能使用此指令！
constexpr WarLine kNotLearned{WarTable::A, 212};          // 尚未學會此專長，無法使用此指令
constexpr WarLine kSkillStratagemPoints{WarTable::A, 124};     // 計策力不足，無法使用計策！
constexpr WarLine kNoMoney{WarTable::B, 152};             // 金錢不足，無法犒賞部隊
constexpr WarLine kSkillArrowsTooFar{WarTable::A, 76};         // 可惡！弓箭無法射到這麼遠
constexpr WarLine kMergeTooFar{WarTable::A, 181};         // 無法與這麼遠的部隊進行合流
constexpr WarLine kStoneTooFar{WarTable::B, 84};          // 糟糕！石頭無法投擲到這麼遠
constexpr WarLine kStoneTooClose{WarTable::B, 87};        // 距離太近，石頭無法投擲！
constexpr WarLine kThrownArrowsTooFar{WarTable::B, 86};   // 糟糕！弓箭無法投擲到這麼遠=_="
constexpr WarLine kThrownArrowsTooClose{WarTable::B, 88}; // 距離太近，弓箭不能投擲！
constexpr WarLine kTorpedoTooFar{WarTable::B, 108};       // 糟糕！本船的魚雷無法射這麼遠
constexpr WarLine kTorpedoTooClose{WarTable::B, 109};     // 不行！這麼近距離射擊魚雷會擊中自己
constexpr WarLine kMineTooFar{WarTable::B, 113};          // 不行！水雷無法佈置到這麼遠的位置

constexpr WarLine kPutOutFire{WarTable::A, 134};          // 士兵們，準備滅掉四周的大火
constexpr WarLine kNotRandomReady{WarTable::A, 145};      // 部隊未做好亂矢準備，無法使用亂矢射擊
constexpr WarLine kRandomShoot{WarTable::A, 142};         // 好，使用亂矢！讓敵人措手不及
constexpr WarLine kStrongSupport{WarTable::A, 197};       // 眾士兵聽令：準備強力支援我軍
constexpr WarLine kReinforce{WarTable::A, 203};           // 傳令兵聽令：立即向後方傳令要求士兵增援
constexpr WarLine kResupply{WarTable::A, 216};            // 士兵們聽令：開始進行箭枝補給
constexpr WarLine kSearch{WarTable::B, 8};                // 士兵們聽令，準備搜索附近的敵軍
constexpr WarLine kDisturb{WarTable::B, 18};              // 眾將士們！打起精神準備擾亂敵軍
constexpr WarLine kCamouflage{WarTable::B, 26};           // 注意！把附近的樹枝砍下，準備進行偽裝
constexpr WarLine kDeathFight{WarTable::B, 29};           // 各位，生死存亡就在這一戰，準備跟敵人死戰同歸於盡
constexpr WarLine kSweepMines{WarTable::B, 124};          // 掃雷兵注意：準備搜索掃除部隊四周圍的水雷
// Alternatives for one and the same event, handed whole to War_SayAny. No index ties an entry to a
// skill code, unlike kHeavyBow and kHeavySpear below, so entries can be added without touching the
// caller.
constexpr std::array<WarLine, 2> kBeacon = {{
    {WarTable::B, 133},  // 糟糕！狀況危急，快發出烽火求救
    {WarTable::B, 134},  // 不妙，快發出烽火警示我軍
}};
constexpr WarLine kDisperse{WarTable::B, 136};            // 傳令兵聽命！傳令各部隊散開迎敵
constexpr WarLine kSelfDestruct{WarTable::C, 14};         // 所有士兵注意，準備自爆，和敵人同歸於盡吧
constexpr WarLine kKamikaze{WarTable::C, 15};             // 士兵們，為了國家，準備用神風攻擊敵人
// Indexed by skill code minus 40, so the order is fixed: code 40 takes entry 0, 41 entry 1 and 42
// entry 2. HeavyBowSEReady says these when the unit is told to get ready.
constexpr std::array<WarLine, 3> kHeavyBow = {{
    {WarTable::B, 32},  // 大家提高警覺，準備援護射擊
    {WarTable::B, 34},  // 士兵聽令：準備使用貫穿射擊
    {WarTable::B, 36},  // 注意！瞄準敵人的騎兵，準備射馬攻擊
}};
// Same index as kHeavyBow. HeavyBowSEAim picks entry i when the unit's tactic state is not 13 + i,
// so the two arrays must keep the same order.
constexpr std::array<WarLine, 3> kHeavyBowNotReady = {{
    {WarTable::B, 38},  // 部隊未處於援射狀態，無法使用援射！
    {WarTable::B, 39},  // 部隊未處於貫穿狀態，無法使用貫穿！
    {WarTable::B, 40},  // 部隊未處於射馬狀態，無法使用射馬！
}};
// Indexed by skill code minus 43: codes 43, 44 and 45 take entries 0, 1 and 2. The effects table
// in HeavySpearSE uses the same index.
constexpr std::array<WarLine, 3> kHeavySpear = {{
    {WarTable::B, 45},  // 眾槍兵注意！準備使用槍陣隊形迎敵
    {WarTable::B, 46},  // 注意！山陣隊形預備（右手持令棋舉起）
    {WarTable::B, 47},  // 各位，拿出平時的訓練，準備佈置林陣隊形迎敵
}};
constexpr WarLine kNotFocusReady{WarTable::A, 144};       // 部隊未進入集射狀態，無法做集中射擊
constexpr WarLine kFocusShoot{WarTable::A, 141};          // 士兵注意！全員集中射擊
constexpr WarLine kThrowStone{WarTable::B, 82};           // 注意！準備開始朝敵人投石攻擊
constexpr WarLine kThrowArrows{WarTable::B, 89};          // 士兵聽令，準備向敵人投箭攻擊
constexpr WarLine kTorpedo{WarTable::B, 122};             // 士兵注意！準備向敵船發射魚雷攻擊
constexpr WarLine kLayMines{WarTable::B, 123};            // 弟兄們，準備在敵軍行經路線上佈置水雷
constexpr WarLine kMuster{WarTable::B, 135};              // 傳令兵聽命！傳令各部隊往集結點移動集合
constexpr WarLine kCalmUnitsOnly{WarTable::A, 140};       // 冷靜要針對部隊才能使用
constexpr WarLine kCalmNotEnemy{WarTable::A, 133};        // 無法對敵軍使用冷靜
constexpr WarLine kCalmTooFar{WarTable::A, 132};          // 啊！無法對這麼遠的部隊進行冷靜
constexpr WarLine kCalm{WarTable::A, 137};                // 準備對友軍進行冷靜動作
constexpr WarLine kScoutEnemyOnly{WarTable::B, 7};        // 請用右鍵點選要偵察的敵軍部隊
constexpr WarLine kScout{WarTable::B, 1};                 // 偵察兵聽令，前往偵察敵軍
constexpr WarLine kMergeUnitsOnly{WarTable::A, 193};      // 合流要針對部隊才能使用
constexpr WarLine kMergeNotSelf{WarTable::A, 194};        // 合流無法對自己部隊使用
constexpr WarLine kNotFieldCamp{WarTable::A, 211};        // 無法對野戰營地使用此功能
constexpr WarLine kMerge{WarTable::A, 184};               // 準備派遣士兵進行合流
constexpr WarLine kMergeEnemyAsk{WarTable::A, 185};       // 那是敵軍部隊！確定要與敵軍部隊進行合流？
constexpr WarLine kRepairWhat{WarTable::B, 58};           // 啊！差點忘了，修築指令只能對野戰營地與城牆使用
constexpr WarLine kCampTooFar{WarTable::B, 66};           // 野戰營地距離太遠，工兵無法進行修築
constexpr WarLine kRepairCamp{WarTable::B, 56};           // 眾工兵聽令：準備修築野戰營地
constexpr WarLine kRepairEnemyCampAsk{WarTable::B, 55};   // 那是敵軍的野戰營地！確定要幫敵軍修築野戰營地？
constexpr WarLine kWallTooFar{WarTable::B, 67};           // 城牆距離太遠，工兵無法進行修築
constexpr WarLine kRepairWall{WarTable::B, 57};           // 眾工兵注意：準備修築城牆
constexpr WarLine kRepairEnemyWallAsk{WarTable::B, 61};   // 那是敵軍的城牆！確定要幫助敵軍修築城牆？
constexpr WarLine kReward{WarTable::B, 153};              // 弟兄們，勝利就在眼前，各位辛苦了，這些錢犒賞大家
constexpr WarLine kRetreatTooEarly{WarTable::B, 151};     // 限制15天內不能退兵
constexpr std::array<WarLine, 2> kRetreatAttackers = {{
    {WarTable::A, 170},  // 留得青山在，不怕沒柴燒，眾將士們，全軍撤退
    {WarTable::A, 173},  // 敵人的防守太嚴密了，不需要做無謂的犧牲，全軍撤退
}};
constexpr WarLine kRetreatIntoCity{WarTable::A, 171};     // 嗯、情勢不太對，眾軍聽令，退回城內防禦
constexpr WarLine kRetreatAbandon{WarTable::A, 172};      // 糟糕！敵軍太強大了，不要做無謂的犧牲，全軍撤退，棄守
}  // namespace skill_lines

namespace retreat_words {
// These texts are raw bytes written as hex escapes. A hex escape swallows every hex digit that
// follows it, so where the next character is a plain letter A the literal is cut in two; joining
// the pieces would change the bytes or fail to compile. Letters such as n or x are no hex digits
// and need no cut.
constexpr char kChooseUnit[] = "\xBD\xD0\xBF\xEF\xBE\xDC\xA9\xD2\xADn\xB1\xB1\xA8\xEE\xAA\xBA\xB3\xA1\xB6\xA4";  // 請選擇所要控制的部隊
// 是否要從戰役中撤退，放棄本場國戰戰役？
constexpr char kAskGiveUp[] =
    "\xACO\xA7_\xADn\xB1q\xBE\xD4\xA7\xD0\xA4\xA4\xBAM\xB0h\xA1" "A\xA9\xF1\xB1\xF3\xA5\xBB\xB3\xF5\xB0\xEA\xBE\xD4\xBE\xD4\xA7\xD0\xA1H";
// 【撤退導致國戰戰敗將會扣名聲500】
constexpr char kPenalty[] =
    "\xA1i\xBAM\xB0h\xBE\xC9\xADP\xB0\xEA\xBE\xD4\xBE\xD4\xB1\xD1\xB1N\xB7|\xA6\xA9\xA6W\xC1n500\xA1j";
// 是否要命令全軍撤退，離開戰場？
constexpr char kAskLeaveField[] =
    "\xACO\xA7_\xADn\xA9R\xA5O\xA5\xFE\xADx\xBAM\xB0h\xA1" "A\xC2\xF7\xB6}\xBE\xD4\xB3\xF5\xA1H";
// 是否要命令全軍轉進，退回城內進行城戰？
constexpr char kAskIntoCity[] =
    "\xACO\xA7_\xADn\xA9R\xA5O\xA5\xFE\xADx\xC2\xE0\xB6i\xA1" "A\xB0h\xA6^\xAB\xB0\xA4\xBA\xB6i\xA6\xE6\xAB\xB0\xBE\xD4\xA1H";
// 是否要命令全軍撤離，棄守
constexpr char kAskAbandon[] = "\xACO\xA7_\xADn\xA9R\xA5O\xA5\xFE\xADx\xBAM\xC2\xF7\xA1" "A\xB1\xF3\xA6u";
// 全軍撤退，放棄本場國戰戰役
constexpr char kGiveUp[] = "\xA5\xFE\xADx\xBAM\xB0h\xA1" "A\xA9\xF1\xB1\xF3\xA5\xBB\xB3\xF5\xB0\xEA\xBE\xD4\xBE\xD4\xA7\xD0";
}  // namespace retreat_words

using namespace skill_lines;

// Effect number 0 means that the skill has no effect, which lets RunDirect call this without a
// test of its own.
void ShowEffect(Tcs_WarRole& role, std::int32_t effect) {
  if (effect) role.ShowUnitEffect(role.SelectedUnit, effect, std::string(), 12, 1, 0, 3, 100);
}

// A skill request: 101, 4, 2, the code, then (for a two-step skill) the step and the unit number.
TNetMessage SkillMessage(int code, int step, std::uint8_t unit) {
  TNetMessage message(101, 4, 2);
  message.Byte(code);
  // Step 0 is left out altogether, not sent as a zero byte, so the unit number moves up by one
  // place: code 4 with step 0 gives 4, unit, while code 9 with step 1 gives 9, 1, unit. The
  // receiver has to know from the code which form it gets, so never give a two-step skill step 0.
  if (step) message.Byte(step);
  message.Byte(unit);
  return message;
}

}  // namespace

// ---- checks ----

namespace {

// A permission check of the common shape: the prelude, then the troop kind in the list, then the
// point test of `pointsCode` (0: none). A failure inside answers `onFailure`; its text is not
// handed to the war error hook, which records nothing (the named checks' texts would go nowhere).
bool KindCheck(Tcs_WarRole& role, bool lead, std::initializer_list<std::uint8_t> kinds, WarLine refusal,
               int pointsCode = 0, bool onFailure = true) {
  try {
    bool pass = false;
    // The prelude has three outcomes. False means refused; true with pass set means allowed at
    // once with the remaining tests skipped; true with pass unset means go on. The next test reads
    // through Selected() without a null test, so the third outcome must come only with a unit
    // selected.
    if (!role.CheckPrelude(lead, pass)) return false;
    if (pass) return true;
    if (!War_KindIn(role.Selected()->TroopKind, kinds)) {
      War_Say(refusal, role.SelectedUnit);
      return false;
    }
    // A points code of 0 ends the check here with a yes. Callers that test the points elsewhere,
    // such as CtrlCanDeathFight, rely on this.
    return pointsCode == 0 || role.CtrlHasPoints(pointsCode);
  } catch (const std::exception&) {
    return onFailure;
  }
}

// The archers' checks: the kind, then arrows in stock. A failure inside answers true, without a
// text for the war error hook (which records nothing).
bool ArcherCheck(Tcs_WarRole& role, bool lead, std::initializer_list<std::uint8_t> kinds, WarLine refusal) {
  try {
    if (!KindCheck(role, lead, kinds, refusal)) return false;
    // A yes from KindCheck does not promise a unit, because it also covers the prelude's early
    // pass. That is why the pointer is tested again before the arrows are read.
    const Tcs_SelfWarUnit* unit = role.Selected();
    if (unit && unit->Arrows == 0) {
      War_Say(kSkillNoArrows, role.SelectedUnit);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

// The prelude followed by a daily flag that refuses with a line without a unit.
bool DailyFlagCheck(Tcs_WarRole& role, bool lead, int flag, WarLine refusal) {
  try {
    bool pass = false;
    if (!role.CheckPrelude(lead, pass)) return false;
    if (pass) return true;
    // The flag number ties a check to its sender: PutOutFire is refused on flag 3 here and sets
    // flag 3 after sending. If the two numbers differ, a second use on the same day is no longer
    // stopped. The numbers in use are 1 ambush, 2 calm, 3 fire, 4 merge, 5 strong support, 6
    // reinforce and 7 mine sweeping.
    if (role.SelectedDailyFlag(flag)) {
      War_Say(refusal, 0);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

// The supply wagon's merge and strong support: kind 10, a supply officer, not the lead unit, the
// day's flag not yet set.
bool SupplyCheck(Tcs_WarRole& role, int flag, WarLine tomorrow, bool onFailure) {
  try {
    if (!KindCheck(role, true, {10}, kSupplyOnly)) return false;
    // KindCheck can say yes through the prelude's early pass. With no unit to look at, that yes is
    // kept and the tests on post, lead unit and daily flag are skipped.
    if (!role.Selected()) return true;
    if (role.Post != 5) {
      War_Say(kSupplyOfficerOnly, 0);
      return false;
    }
    // The lead unit may not do this, the exact reverse of CtrlCanReinforce, which accepts the lead
    // unit only. The two kinds of supply skill therefore never share a unit.
    if (role.SelectedUnit == role.LeadUnit) {
      War_Say(kNotLeadUnit, role.SelectedUnit);
      return false;
    }
    if (role.SelectedDailyFlag(flag)) {
      War_Say(tomorrow, 0);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    // The two callers differ here: after a failure merge is allowed and strong support is refused.
    return onFailure;
  }
}

// The k is 1 for wind speed, 2 for wind direction and 3 for the weather itself. It selects both
// the learned skill and the price, which is that of stratagem 8 + k, so 9, 10 or 11. Points equal
// to the price are enough.
bool WeatherCheck(Tcs_WarRole& role, int k) {
  try {
    bool pass = false;
    if (!role.CheckPrelude(true, pass)) return false;
    if (pass) return true;
    if (role.Post != 3) {
      War_Say(kStrategistOnly, 0);
      return false;
    }
    if (!Tcs_WarRole::HasWeatherSkill(k)) {
      War_Say(kNotLearned, 0);
      return false;
    }
    if (role.StratagemPoints < War_StratagemCost(8 + k)) {
      War_Say(kSkillStratagemPoints, 0);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

// Reach r and (when `near` is above 0) not too close: the range checks of the thrown weapons.
bool ReachCheck(Tcs_WarRole& role, std::int32_t x, std::int32_t y, int r, int near, WarLine tooFar,
                WarLine tooClose) {
  try {
    const Tcs_SelfWarUnit* unit = role.Selected();
    if (!unit) return false;
    // Compares squared distances, which avoids a square root, and multiplies in 64 bits so that
    // far points do not overflow. The edge is outside: with radius 400, dx 240 and dy 320 give
    // 57600 + 102400 = 160000, which is not below 160000, so the point is out of reach.
    const auto inReach = [&](int radius) {
      const std::int64_t dx = x - unit->X, dy = y - unit->Y;
      return dx * dx + dy * dy < static_cast<std::int64_t>(radius) * radius;
    };
    // A reach of 0 refuses every point, even the unit's own, because 0 is not below 0. This is how
    // a troop kind with range 0 in the rule tables ends up with no target at all.
    if (!inReach(r)) {
      War_Say(tooFar, role.SelectedUnit);
      return false;
    }
    // The point has passed the outer test, so what remains is a ring: with r 400 and near 120, a
    // distance of exactly 120 is accepted and anything closer is refused. The outer test must come
    // first, so that only one line is said.
    if (near > 0 && inReach(near)) {
      War_Say(tooClose, role.SelectedUnit);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    // A failure refuses here, whereas most permission checks above let the skill through.
    return false;
  }
}

}  // namespace

bool Tcs_WarRole::CtrlCanAmbush() {
  try {
    bool pass = false;
    if (!CheckPrelude(false, pass)) return false;
    if (pass) return true;
    // Tested before the daily flag because Ambush sets that flag too. A unit already lying in
    // ambush thus hears that it is in place, not that it must wait until tomorrow.
    if (Selected()->ActionState == 7) {
      War_Say(kAmbushed, SelectedUnit);
      return false;
    }
    if (SelectedDailyFlag(1)) {
      War_Say(kAmbushTomorrow, 0);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

bool Tcs_WarRole::CtrlCanPutOutFire() { return DailyFlagCheck(*this, false, 3, kFireTomorrow); }
bool Tcs_WarRole::CtrlCanCalm() { return DailyFlagCheck(*this, true, 2, kCalmTomorrow); }

// The code is 64 for the beacon, 65 for the muster and 66 for dispersing. The beacon needs the
// prelude alone; 65 and 66 also need post 1, 2, 3 or 7; and 66 needs the troops to be mustered,
// since otherwise there is nothing to disperse. None of them tests points.
bool Tcs_WarRole::CtrlCanSignal(int code) {
  try {
    bool pass = false;
    if (!CheckPrelude(true, pass)) return false;
    if (pass) return true;
    if ((code == 65 || code == 66) && Post != 1 && Post != 2 && Post != 3 && Post != 7) {
      War_Say(kLordsOnly, SelectedUnit);
      return false;
    }
    if (code == 66 && !IsMustered()) {
      War_Say(kNotMustered, SelectedUnit);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

bool Tcs_WarRole::CtrlCanAssault() { return KindCheck(*this, true, {1}, kCavalryOnly); }
bool Tcs_WarRole::CtrlCanBreakthrough() { return KindCheck(*this, true, {1}, kCavalryOnly); }
// The last number is the special skill code whose points are tested. It is not the code sent in
// the request: scouting tests 35 but sends 19. Checks without this number make no point test.
bool Tcs_WarRole::CtrlCanScout() { return KindCheck(*this, true, {11}, kHeavyCavalryOnly, 35); }
bool Tcs_WarRole::CtrlCanSearch() { return KindCheck(*this, true, {11, 12}, kHeavyCavalryOnly, 36); }
bool Tcs_WarRole::CtrlCanDisturb() { return KindCheck(*this, true, {11}, kHeavyCavalryOnly, 37); }
bool Tcs_WarRole::CtrlCanFormArray() { return KindCheck(*this, true, {2}, kInfantryOnly); }
bool Tcs_WarRole::CtrlCanCharge() { return KindCheck(*this, true, {2}, kInfantryOnly); }
bool Tcs_WarRole::CtrlCanCamouflage() { return KindCheck(*this, true, {12}, kHeavyInfantryOnly, 38); }

bool Tcs_WarRole::CtrlCanDeathFight() {
  try {
    // No points code is passed, because the point test is made below on its own and its result is
    // held back until the other two tests have run.
    if (!KindCheck(*this, true, {12}, kHeavyInfantryOnly)) return false;
    const Tcs_SelfWarUnit* unit = Selected();
    if (!unit) return true;
    // The point test does not stop the two tests after it.
    const bool points = CtrlHasPoints(39);
    if (unit->TroopCount > 1000) {
      War_Say(kTooManyForDeathFight, SelectedUnit);
      return false;
    }
    if (unit->Morale < 60) {
      War_Say(kMoraleForDeathFight, SelectedUnit);
      return false;
    }
    return points;
  } catch (const std::exception&) {
    return true;
  }
}

bool Tcs_WarRole::CtrlCanFocusShoot() { return ArcherCheck(*this, true, {3}, kSkillArchersOnly); }
bool Tcs_WarRole::CtrlCanRandomShoot() { return ArcherCheck(*this, true, {3}, kSkillArchersOnly); }
bool Tcs_WarRole::CtrlCanFireShoot() { return ArcherCheck(*this, true, {3, 13, 21}, kSkillArchersOnly); }
// The code is ignored: the three heavy bow skills share one rule on troop kind and arrows. The
// points that differ by code are tested in HeavyBowSEReady.
bool Tcs_WarRole::CtrlCanHeavyBowSE(int) { return ArcherCheck(*this, true, {13}, kHeavyArchersOnly); }

bool Tcs_WarRole::CtrlCanResupplyArrows() {
  try {
    // Uses KindCheck and not ArcherCheck, because ArcherCheck refuses a unit without arrows, and
    // that is just the unit that may resupply. A single arrow left is enough to refuse.
    if (!KindCheck(*this, true, {3, 13, 21}, kSkillArchersOnly)) return false;
    const Tcs_SelfWarUnit* unit = Selected();
    if (unit && unit->Arrows != 0) {
      War_Say(kArrowsLeft, SelectedUnit);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

bool Tcs_WarRole::CtrlCanHoldGround() { return KindCheck(*this, true, {4}, kSpearmenOnly); }
bool Tcs_WarRole::CtrlCanIronWall() { return KindCheck(*this, true, {4}, kSpearmenOnly); }
// The code, 43 to 45 as HeavySpearSE passes it, also serves as the points code, so HeavySpearSE
// needs no point test of its own.
bool Tcs_WarRole::CtrlCanHeavySpearSE(int code) { return KindCheck(*this, true, {14}, kHeavySpearmenOnly, code); }
bool Tcs_WarRole::CtrlCanMerge() { return SupplyCheck(*this, 4, kMergeTomorrow, true); }
bool Tcs_WarRole::CtrlCanStrongSupport() { return SupplyCheck(*this, 5, kSupportTomorrow, false); }

bool Tcs_WarRole::CtrlCanReinforce() {
  try {
    if (!KindCheck(*this, true, {10}, kSupplyOnly)) return false;
    if (!Selected()) return true;
    if (Post != 5) {
      War_Say(kSupplyOfficerOnly, 0);
      return false;
    }
    // Only the lead unit may call for reinforcements, where merge and strong support turn the lead
    // unit away.
    if (SelectedUnit != LeadUnit) {
      War_Say(kLeadUnitOnly, SelectedUnit);
      return false;
    }
    // The price is a plain 2 stratagem points compared here, not looked up through a skill code as
    // CtrlHasPoints does. Exactly 2 is enough.
    if (StratagemPoints < 2) {
      War_Say(kSkillNoPoints, SelectedUnit);
      return false;
    }
    if (SelectedDailyFlag(6)) {
      War_Say(kReinforceTomorrow, 0);
      return false;
    }
    // Looks for another of the units 1 to 4 that exists but has no soldiers left; the first one
    // found is enough. With lead unit 1 and unit 3 at 0 soldiers the answer is yes. Unit numbers
    // without a unit are passed over, so if the rest have soldiers or do not exist, the skill is
    // refused.
    for (std::uint8_t n = 1; n <= 4; ++n)
      if (n != LeadUnit && Unit(n) && Unit(n)->TroopCount == 0) return true;
    War_Say(kNoneToReinforce, 0);
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// The code chooses which troops may act and is also the points code. Codes 53 to 57 and 63 and 70
// name the troops that change into another form; all remaining codes, among them 46 for repairs
// and 47 to 49 for building, fall to the default and need kind 16. A new code for other troops
// needs its own case, or it will demand engineers.
bool Tcs_WarRole::CtrlCanEngineerSE(int code) {
  switch (code) {
    case 53: return KindCheck(*this, true, {1, 11}, kCavalryOnly, code);
    case 54: return KindCheck(*this, true, {2, 12}, kInfantryOnly, code);
    case 55: return KindCheck(*this, true, {3, 13}, kSkillArchersOnly, code);
    case 56: return KindCheck(*this, true, {4, 14}, kSpearmenOnly, code);
    case 57: return KindCheck(*this, true, {7, 25}, kCatapultOnly, code);
    case 63: return KindCheck(*this, true, {15, 17, 18, 21, 22, 37}, kWaterTroopsOnly, code);
    case 70: return KindCheck(*this, true, {36}, kBlastCartOnly, code);
    default: return KindCheck(*this, true, {16}, kEngineersOnly, code);
  }
}

// Stones can be thrown by kinds 7, 17 and 25. Kind 17 also gets the longer reach in
// ChkCtrlThrowStoneRng, so the two places belong together when a kind is added.
bool Tcs_WarRole::CtrlCanThrowStone() { return KindCheck(*this, false, {7, 17, 25}, kCatapultOnly); }
bool Tcs_WarRole::CtrlCanThrowArrows() { return KindCheck(*this, false, {9}, kTowerCartOnly); }
bool Tcs_WarRole::CtrlCanTorpedo() { return KindCheck(*this, true, {15, 18, 22}, kTorpedoShipsOnly); }
bool Tcs_WarRole::CtrlCanLayMines() { return KindCheck(*this, true, {15, 21, 22}, kMineShipsOnly); }

bool Tcs_WarRole::CtrlCanSweepMines() {
  try {
    if (!KindCheck(*this, true, {18}, kFastShipOnly)) return false;
    // KindCheck may have said yes without a unit selected, so the unit is tested again before its
    // flag is read.
    if (Selected() && SelectedDailyFlag(7)) {
      War_Say(kSweepTomorrow, 0);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return true;
  }
}

// Self-destruct and kamikaze: the point test right after the lead test; no guard of their own.
bool Tcs_WarRole::CtrlCanSelfDestruct() {
  // The lead unit is tested here by hand so that the points come right after it; the prelude below
  // is then called with lead false. No exception is caught, so one thrown in here reaches the
  // caller.
  if (!IsLeadUnitAlive()) {
    War_Say(kSkillLeadDead, 0);
    return false;
  }
  if (!CtrlHasPoints(71)) return false;
  bool pass = false;
  if (!CheckPrelude(false, pass)) return false;
  if (pass) return true;
  const Tcs_SelfWarUnit* unit = Selected();
  // The place decides the kind: on water only kind 37 may blow itself up, on land only kind 36.
  // The same question then picks the refusal line, so that it names the vehicle that fits the
  // place.
  if (IsSelectedOnWater() ? unit->TroopKind != 37 : unit->TroopKind != 36) {
    War_Say(IsSelectedOnWater() ? kBlastBoatOnly : kBlastCartOnly, SelectedUnit);
    return false;
  }
  // The unit must be in tactic state 0. A unit made ready for a focused shot, for example, is in
  // state 5 and is refused.
  if (unit->TacticState != 0) {
    War_Say(kNotNow, SelectedUnit);
    return false;
  }
  return true;
}

// Shares the whole check, points code 71 included; the two skills differ only in their line and in
// the code they send.
bool Tcs_WarRole::CtrlCanKamikaze() { return CtrlCanSelfDestruct(); }
bool Tcs_WarRole::CtrlCanWindSpeed() { return WeatherCheck(*this, 1); }
bool Tcs_WarRole::CtrlCanWindDirection() { return WeatherCheck(*this, 2); }
bool Tcs_WarRole::CtrlCanChangeWeather() { return WeatherCheck(*this, 3); }

bool Tcs_WarRole::CtrlCanReward() {
  bool pass = false;
  if (!CheckPrelude(true, pass)) return false;
  if (pass) return true;
  if (!HasRewardSkill()) {
    War_Say(kNotLearned, 0);
    return false;
  }
  if (StratagemPoints < War_StratagemCost(13)) {
    War_Say(kSkillStratagemPoints, 0);
    return false;
  }
  // Without a war controller the battle counts as kind 0, and so falls among the kinds that test
  // the money.
  const std::uint8_t battle = g_WarCtrl ? g_WarCtrl->BattleKind : 0;
  // One unit of money per soldier: 800 soldiers need at least 800, and 799 is refused. In battles
  // of other kinds the money is not looked at, and without a g_Role the test is skipped. Nothing
  // is deducted here.
  if ((battle == 0 || battle == 4 || battle == 5) && g_Role && Selected()->TroopCount > g_Role->Money) {
    War_Say(kNoMoney, 0);
    return false;
  }
  return true;
}

bool Tcs_WarRole::ChkCtrlHeavyBowShootRng(std::int32_t x, std::int32_t y, int code) {
  try {
    const Tcs_SelfWarUnit* unit = Selected();
    if (!unit) return false;
    // Codes 40 and 41 reach 300 pixels and 42 reaches 400. The 240 is for any other code, which
    // HeavyBowSE drops after this check anyway.
    const int r = code == 40 || code == 41 ? 300 : code == 42 ? 400 : 240;
    if (InReach(x, y, r)) return true;
    War_Say(kSkillArrowsTooFar, SelectedUnit);
    return false;
  } catch (const std::exception&) {
    Tcs_WarCtrl::ReportError("Tcs_WarRole.ChkCtrlHeavyBowShootRng Error!X=" + std::to_string(x) + ";Y=" + std::to_string(y) +
                ";Val=" + std::to_string(code));
    return true;
  }
}

bool Tcs_WarRole::ChkCtrlMergeRng(std::int32_t x, std::int32_t y) {
  // With near at 0 there is no lower limit, so the second line can never be said; the same one is
  // passed twice only to fill the argument.
  return ReachCheck(*this, x, y, 300, 0, kMergeTooFar, kMergeTooFar);
}

bool Tcs_WarRole::ChkCtrlThrowStoneRng(std::int32_t x, std::int32_t y) {
  const Tcs_SelfWarUnit* unit = Selected();
  // Kind 17 throws as far as 500, other kinds 400, and nothing nearer than 120 can be hit. Without
  // a unit the 400 has no effect, as ReachCheck refuses by itself.
  return ReachCheck(*this, x, y, unit && unit->TroopKind == 17 ? 500 : 400, 120, kStoneTooFar, kStoneTooClose);
}

bool Tcs_WarRole::ChkCtrlThrowArrowRng(std::int32_t x, std::int32_t y) {
  return ReachCheck(*this, x, y, 400, 120, kThrownArrowsTooFar, kThrownArrowsTooClose);
}

bool Tcs_WarRole::ChkCtrlTorpedoRng(std::int32_t x, std::int32_t y) {
  const Tcs_SelfWarUnit* unit = Selected();
  // The 0 for a missing unit only avoids reading through a null pointer; ReachCheck refuses that
  // case before it looks at the reach. The lower limit of 100 keeps the ship out of its own blast.
  return ReachCheck(*this, x, y, unit ? War_TorpedoRange(unit->TroopKind) : 0, 100, kTorpedoTooFar, kTorpedoTooClose);
}

bool Tcs_WarRole::ChkCtrlMineRng(std::int32_t x, std::int32_t y) {
  const Tcs_SelfWarUnit* unit = Selected();
  return ReachCheck(*this, x, y, unit ? War_ActionRange(unit->TroopKind, 12) : 0, 0, kMineTooFar, kMineTooFar);
}

// ---- direct skills ----

namespace {

// A direct skill: when the check passes, the request, then the line, the effect, the daily flag
// and command mode 1, each where given.
struct DirectSkill {
  // The code written into the request. It belongs to another number series than the special skill
  // codes of the point tests: Disturb tests points under 37 and sends 21, while 37 as a request is
  // the beacon. Mixing up the two series sends a different skill.
  int code = 0;
  // A line number of 0 means that nothing is said. The empty braces in the calls below produce it.
  WarLine line{WarTable::A, 0};
  std::int32_t effect = 0;
  // The daily flag to set after sending; 0 sets none. It must be the number that the skill's check
  // tests.
  int flag = 0;
  bool modeOne = false;
};

// The check has already run when this starts, because the caller passes its result as an argument,
// so any refusal line is out and there is nothing left to say. The request goes out before the
// unit's flag and mode are changed.
void RunDirect(Tcs_WarRole& role, bool passed, const DirectSkill& skill) {
  if (!passed) return;
  SkillMessage(skill.code, 0, role.SelectedUnit).Send();
  if (skill.line.n) War_Say(skill.line, role.SelectedUnit);
  ShowEffect(role, skill.effect);
  if (skill.flag) role.SetDailyFlag(role.SelectedUnit, skill.flag, 1);
  if (skill.modeOne) role.SetCommand(role.SelectedUnit, 1);
}

}  // namespace

// The values in order: request code 1, no line, no effect, daily flag 1, command mode 1. Of the
// direct skills run this way, this is the one that also puts the unit back into mode 1.
void Tcs_WarRole::Ambush() { RunDirect(*this, CtrlCanAmbush(), {1, {}, 0, 1, true}); }
void Tcs_WarRole::PutOutFire() { RunDirect(*this, CtrlCanPutOutFire(), {2, kPutOutFire, 0, 3}); }
void Tcs_WarRole::Assault() { RunDirect(*this, CtrlCanAssault(), {4, {}, 70063}); }
void Tcs_WarRole::Breakthrough() { RunDirect(*this, CtrlCanBreakthrough(), {5, {}, 70064}); }
void Tcs_WarRole::FormArray() { RunDirect(*this, CtrlCanFormArray(), {6, {}, 70053}); }
void Tcs_WarRole::Charge() { RunDirect(*this, CtrlCanCharge(), {7, {}, 70054}); }
void Tcs_WarRole::HoldGround() { RunDirect(*this, CtrlCanHoldGround(), {12, {}, 70068}); }
void Tcs_WarRole::IronWall() { RunDirect(*this, CtrlCanIronWall(), {13, {}, 70069}); }
void Tcs_WarRole::StrongSupport() { RunDirect(*this, CtrlCanStrongSupport(), {16, kStrongSupport, 0, 5}); }
void Tcs_WarRole::Reinforce() { RunDirect(*this, CtrlCanReinforce(), {17, kReinforce, 0, 6}); }
void Tcs_WarRole::ResupplyArrows() { RunDirect(*this, CtrlCanResupplyArrows(), {18, kResupply}); }
void Tcs_WarRole::SweepMines() { RunDirect(*this, CtrlCanSweepMines(), {36, kSweepMines, 0, 7}); }
// Code 66 selects the rule in CtrlCanSignal, and 39 is what goes over the network.
void Tcs_WarRole::Disperse() { RunDirect(*this, CtrlCanSignal(66), {39, kDisperse}); }

void Tcs_WarRole::FocusShootReady() {
  if (!CtrlCanFocusShoot()) return;
  // The first of two steps: it only asks for readiness. The shot itself is step 2 in FocusShoot,
  // which insists on tactic state 5; that state is read there and not set here.
  SkillMessage(9, 1, SelectedUnit).Send();
  ShowEffect(*this, 70058);
}

void Tcs_WarRole::RandomShootReady() {
  if (!CtrlCanRandomShoot()) return;
  SkillMessage(10, 1, SelectedUnit).Send();
  ShowEffect(*this, 70059);
}

void Tcs_WarRole::RandomShoot() {
  try {
    if (!CtrlCanRandomShoot()) return;
    // State 6 is the readiness asked for by RandomShootReady. Without it, step 2 is not sent.
    // There is no click to wait for, because the request carries no target point.
    if (GetSelectedTacticState() != 6) {
      War_Say(kNotRandomReady, SelectedUnit);
      return;
    }
    SkillMessage(10, 2, SelectedUnit).Send();
    War_Say(kRandomShoot, SelectedUnit);
  } catch (const std::exception&) {
    Tcs_WarCtrl::ReportError("Tcs_WarRole.RandomShoot Error");
  }
}

void Tcs_WarRole::Search() {
  try {
    if (!CtrlCanSearch()) return;
    SkillMessage(20, 0, SelectedUnit).Send();
    War_Say(kSearch, SelectedUnit);
    const std::uint8_t kind = GetSelectedTroopKind();
    // The effect follows the troop kind, which is why this skill does not go through a fixed
    // DirectSkill entry: kind 11 shows 70066 and kind 12 shows 70056. Any other kind yields 0 and
    // shows nothing.
    ShowEffect(*this, kind == 1 || kind == 11 ? 70066 : kind == 2 || kind == 12 ? 70056 : 0);
  } catch (const std::exception&) {
    Tcs_WarCtrl::ReportError("Tcs_WarRole.Search Err");
  }
}

void Tcs_WarRole::Disturb() {
  try {
    RunDirect(*this, CtrlCanDisturb(), {21, kDisturb, 70067});
  } catch (const std::exception&) {
    Tcs_WarCtrl::ReportError("Tcs_WarRole.Disturb Err");
  }
}

void Tcs_WarRole::Camouflage() {
  try {
    RunDirect(*this, CtrlCanCamouflage(), {22, kCamouflage, 70055});
  } catch (const std::exception&) {
    Tcs_WarCtrl::ReportError("Camouflage Err");
  }
}

void Tcs_WarRole::DeathFight() {
  try {
    RunDirect(*this, CtrlCanDeathFight(), {23, kDeathFight, 70057});
  } catch (const std::exception&) {
    Tcs_WarCtrl::ReportError("DeathFight Err");
  }
}

void Tcs_WarRole::Beacon() {
  if (!CtrlCanSignal(64)) return;
  SkillMessage(37, 0, SelectedUnit).Send();
  War_SayAny(kBeacon, SelectedUnit);
}

void Tcs_WarRole::SelfDestruct() {
  if (!CtrlCanSelfDestruct()) return;
  War_Say(kSelfDestruct, SelectedUnit);
  SkillMessage(40, 0, SelectedUnit).Send();
}

void Tcs_WarRole::Kamikaze() {
  if (!CtrlCanKamikaze()) return;
  War_Say(kKamikaze, SelectedUnit);
  SkillMessage(41, 0, SelectedUnit).Send();
}

void Tcs_WarRole::HeavyBowSEReady(int code) {
  // Must come first, because code minus 40 becomes an index into an array of three and a wrong
  // code would read outside it.
  if (code < 40 || code > 42) return;
  if (!CtrlCanHeavyBowSE(code) || !CtrlHasPoints(code)) return;
  const auto i = static_cast<std::size_t>(code - 40);
  ShowEffect(*this, 70060 + code - 40);
  SkillMessage(24 + code - 40, 1, SelectedUnit).Send();
  War_Say(kHeavyBow[i], SelectedUnit);
}

void Tcs_WarRole::HeavySpearSE(int code) {
  // A table and not a sum, because the effects do not follow the order of the codes: 43 shows
  // 70071, 44 shows 70072 and 45 shows 70070. The request codes do follow it, so 45 sends 29.
  static constexpr std::array<std::int32_t, 3> kEffects = {70071, 70072, 70070};
  try {
    if (code < 43 || code > 45) return;
    if (!CtrlCanHeavySpearSE(code)) return;
    const auto i = static_cast<std::size_t>(code - 43);
    ShowEffect(*this, kEffects[i]);
    SkillMessage(27 + code - 43, 0, SelectedUnit).Send();
    War_Say(kHeavySpear[i], SelectedUnit);
  } catch (const std::exception&) {
    Tcs_WarCtrl::ReportError("Tcs_WarRole.HeavySpearSE Error!Val=" + std::to_string(code));
  }
}

void Tcs_WarRole::EngineerSE(int code) {
  struct Step {
    int code, step;
    WarLine line;
  };
  // Links each skill code to the step number sent with request 31 and to its line. Code 57, for
  // instance, sends 31, 8, unit. Repairing, code 46, is absent because it needs a target and goes
  // through RepairAim and Repair.
  static constexpr std::array<Step, 12> kSteps = {{
      {47, 1, {WarTable::B, 78}},   // 弟兄們,準備組裝樓車
      {48, 2, {WarTable::B, 79}},   // 眾士兵聽令,開始進行衝車組裝
      {49, 3, {WarTable::B, 80}},   // 眾工兵注意:開始準備組裝投石車
      {53, 4, {WarTable::B, 91}},   // 弟兄們,準備登上快速戰船，追擊敵人
      {54, 5, {WarTable::B, 92}},   // 眾士兵聽令，開始乘坐樓戰艦，進行水戰
      {55, 6, {WarTable::B, 93}},   // 眾將士注意：開始登上弓箭戰船，狙擊敵人
      {56, 7, {WarTable::B, 94}},   // 弟兄們，準備換乘樓堡戰船，進行水面防禦
      {57, 8, {WarTable::B, 95}},   // 眾士兵聽令，開始組裝投石船，進行水戰
      {63, 9, {WarTable::B, 128}},  // 士兵聽令：準備返回小船，實施下一波攻擊
      {68, 10, {WarTable::B, 159}}, // 眾工兵注意:開始準備組裝防護投石車
      {69, 11, {WarTable::C, 2}},   // 弟兄們，開始組裝自爆車
      {70, 12, {WarTable::C, 3}},   // 士兵聽令，開始組裝自爆船
  }};
  for (const Step& s : kSteps) {
    if (s.code != code) continue;
    // The check runs only after a match. An unknown code would otherwise reach the default case of
    // CtrlCanEngineerSE and could be refused with a line about engineers; as it is, the loop ends
    // without any action.
    if (!CtrlCanEngineerSE(code)) return;
    SkillMessage(31, s.step, SelectedUnit).Send();
    War_Say(s.line, SelectedUnit);
    return;
  }
}

// ---- aims ----

void Tcs_WarRole::CalmAim() {
  // An aim sends nothing. It only puts the unit into the command mode that waits for the click,
  // and the skill that the click starts makes the full check again, since points, flags or troops
  // may have changed in between.
  if (CtrlCanCalm()) SetCommand(SelectedUnit, 6);
}
void Tcs_WarRole::ShootAim() {
  if (CtrlCanShoot()) SetCommand(SelectedUnit, 11);
}
void Tcs_WarRole::FocusShootAim() {
  if (CtrlCanFocusShoot()) SetCommand(SelectedUnit, 12);
}
void Tcs_WarRole::FireShootAim() {
  if (CtrlCanFireShoot()) SetCommand(SelectedUnit, 14);
}
void Tcs_WarRole::MergeAim() {
  if (CtrlCanMerge()) SetCommand(SelectedUnit, 25);
}
void Tcs_WarRole::ScoutAim() {
  if (CtrlCanScout()) SetCommand(SelectedUnit, 29);
}
void Tcs_WarRole::RepairAim() {
  // Code 46 has no case of its own in CtrlCanEngineerSE, so the default applies: kind 16 and the
  // points for 46.
  if (CtrlCanEngineerSE(46)) SetCommand(SelectedUnit, 41);
}
void Tcs_WarRole::ThrowStoneAim() {
  if (CtrlCanThrowStone()) SetCommand(SelectedUnit, 42);
}
void Tcs_WarRole::ThrowArrowsAim() {
  if (CtrlCanThrowArrows()) SetCommand(SelectedUnit, 43);
}
void Tcs_WarRole::TorpedoAim() {
  if (CtrlCanTorpedo()) SetCommand(SelectedUnit, 44);
}
void Tcs_WarRole::LayMinesAim() {
  if (CtrlCanLayMines()) SetCommand(SelectedUnit, 45);
}
void Tcs_WarRole::MusterAim() {
  if (CtrlCanSignal(65)) SetCommand(SelectedUnit, 48);
}

void Tcs_WarRole::HeavyBowSEAim(int code) {
  if (code < 40 || code > 42 || !CtrlCanHeavyBowSE(code)) return;
  const auto i = static_cast<std::size_t>(code - 40);
  // The unit must be ready for this very skill: codes 40, 41 and 42 need tactic states 13, 14 and
  // 15. The command modes run alike, so 42 needs state 15 and sets mode 37.
  if (GetSelectedTacticState() != 13 + i) {
    War_Say(kHeavyBowNotReady[i], SelectedUnit);
    return;
  }
  SetCommand(SelectedUnit, static_cast<std::uint8_t>(35 + i));
}

// ---- targeted at a map point ----

namespace {

// A skill at the clicked cell: the check, the range check, then 101, 4, 2, code, unit, x, y, the
// line and command mode 1.
template <typename Check, typename Range>
void PointSkill(Tcs_WarRole& role, Check check, Range range, int code, WarLine line) {
  std::int32_t x = 0, y = 0;
  War_ClickedCell(x, y);
  // The range is tested only if the check has passed, so at most one of the two refuses. On a
  // refusal the command mode is not touched, and the aim stays as it was for another click.
  if (!check() || !range(x, y)) return;
  SkillMessage(code, 0, role.SelectedUnit).Word(x).Word(y).Send();
  if (line.n) War_Say(line, role.SelectedUnit);
  role.SetCommand(role.SelectedUnit, 1);
}

}  // namespace

void Tcs_WarRole::Shoot() {
  // Passes an empty line, so a plain shot is sent without a word from the unit.
  PointSkill(*this, [this] { return CtrlCanShoot(); }, [this](auto x, auto y) { return ChkCtrlShootRng(x, y); }, 8,
             {});
}

void Tcs_WarRole::ThrowStone() {
  PointSkill(*this, [this] { return CtrlCanThrowStone(); },
             [this](auto x, auto y) { return ChkCtrlThrowStoneRng(x, y); }, 32, kThrowStone);
}

void Tcs_WarRole::ThrowArrows() {
  PointSkill(*this, [this] { return CtrlCanThrowArrows(); },
             [this](auto x, auto y) { return ChkCtrlThrowArrowRng(x, y); }, 33, kThrowArrows);
}

void Tcs_WarRole::Torpedo() {
  PointSkill(*this, [this] { return CtrlCanTorpedo(); }, [this](auto x, auto y) { return ChkCtrlTorpedoRng(x, y); },
             34, kTorpedo);
}

void Tcs_WarRole::LayMines() {
  PointSkill(*this, [this] { return CtrlCanLayMines(); }, [this](auto x, auto y) { return ChkCtrlMineRng(x, y); }, 35,
             kLayMines);
}

void Tcs_WarRole::Muster() {
  // The range test always says yes: a muster point may lie anywhere on the map. Code 65 is the
  // rule in CtrlCanSignal, 38 the request code.
  PointSkill(*this, [this] { return CtrlCanSignal(65); }, [](auto, auto) { return true; }, 38, kMuster);
}

void Tcs_WarRole::FocusShoot() {
  try {
    std::int32_t x = 0, y = 0;
    War_ClickedCell(x, y);
    if (!CtrlCanFocusShoot() || !ChkCtrlShootRng(x, y)) return;
    // PointSkill does not fit here because the shot also depends on readiness and is sent as step
    // 2. State 5 is the one that FocusShootReady asks for.
    if (GetSelectedTacticState() != 5) {
      War_Say(kNotFocusReady, SelectedUnit);
      return;
    }
    SkillMessage(9, 2, SelectedUnit).Word(x).Word(y).Send();
    War_Say(kFocusShoot, SelectedUnit);
  } catch (const std::exception&) {
    SetCommand(SelectedUnit, 1);
  }
}

void Tcs_WarRole::FireShoot() {
  try {
    std::int32_t x = 0, y = 0;
    War_ClickedCell(x, y);
    // Fire arrows must pass three tests: the archers' check, the ordinary shooting range, and the
    // rules of stratagem 1. The order decides which refusal the player hears first.
    if (!CtrlCanFireShoot() || !ChkCtrlShootRng(x, y) || !CtrlCanStratagem(1)) return;
    SkillMessage(11, 2, SelectedUnit).Word(x).Word(y).Send();
    SetCommand(SelectedUnit, 1);
  } catch (const std::exception&) {
    SetCommand(SelectedUnit, 1);
    Tcs_WarCtrl::ReportError("Tcs_WarRole.FireShoot Error!");
  }
}

void Tcs_WarRole::HeavyBowSE(int code) {
  try {
    std::int32_t x = 0, y = 0;
    War_ClickedCell(x, y);
    if (!CtrlCanHeavyBowSE(code) || !ChkCtrlHeavyBowShootRng(x, y, code)) return;
    if (code < 40 || code > 42) return;
    // The request code follows the skill code, and step 2 means the shot itself: code 42 sends 26,
    // 2, unit, x, y.
    SkillMessage(24 + code - 40, 2, SelectedUnit).Word(x).Word(y).Send();
  } catch (const std::exception&) {
    SetCommand(SelectedUnit, 1);
    Tcs_WarCtrl::ReportError("Tcs_WarRole.HeavyBowSE Error!Val=" + std::to_string(code));
  }
}

// ---- targeted at a unit ----

namespace {

TNetMessage& TargetUnit(TNetMessage& message, const Tcs_WarUnit& target) {
  // Kind, owner and unit number together name one unit on the map, as the comparison in Merge
  // shows. The same message is handed back so that Send can follow, which is why callers keep the
  // message in a variable first.
  return message.Byte(target.KindByte).Long(target.OwnerId).Byte(target.UnitNumber);
}

// Answers whether the unit and the role are in the same camp; it does not return a camp number.
// Allies count as well as the role's own units.
bool CampOf(const Tcs_WarUnit& unit, const Tcs_WarRole& role) { return War_KindCamp(unit.KindByte) == War_KindCamp(role.Kind); }

bool WithinOfFocus(const Tcs_WarRole& role, std::int32_t x, std::int32_t y, int r) {
  std::int32_t fx = 0, fy = 0;
  // Measures from the role's focus point, not from the selected unit's X and Y as ReachCheck does.
  // The edge is outside here too: with r 100, dx 60 and dy 80 give exactly 10000 and are refused.
  role.GetFocusPoint(fx, fy);
  const std::int64_t dx = x - fx, dy = y - fy;
  return dx * dx + dy * dy < static_cast<std::int64_t>(r) * r;
}

// The carried request of the merge and repair questions, sent on yes.
void SendCarried(const std::string& bytes) { TNetMessage(101).Raw(std::string_view(bytes).substr(1)).Send(); }

}  // namespace

void Tcs_WarRole::Calm(TObject* object) {
  if (!CtrlCanCalm()) return;
  // A click on nothing or on something that is no unit gives a null pointer here and ends in the
  // line below, so the later tests can rely on a target.
  auto* target = dynamic_cast<Tcs_WarUnit*>(object);
  if (!target) {
    War_Say(kCalmUnitsOnly, SelectedUnit);
    return;
  }
  if (!CampOf(*target, *this)) {
    War_Say(kCalmNotEnemy, 0);
    return;
  }
  if (!WithinOfFocus(*this, target->X, target->Y, 100)) {
    War_Say(kCalmTooFar, SelectedUnit);
    return;
  }
  TNetMessage message = SkillMessage(3, 0, SelectedUnit);
  TargetUnit(message, *target).Send();
  War_Say(kCalm, SelectedUnit);
  // Flag 2 is the one CtrlCanCalm tests, so this unit cannot calm again on the same day.
  SetDailyFlag(SelectedUnit, 2, 1);
  SetCommand(SelectedUnit, 1);
}

void Tcs_WarRole::Scout(TObject* object) {
  if (!CtrlCanScout()) return;
  auto* target = dynamic_cast<Tcs_WarUnit*>(object);
  // The null test stands first because the rest reads through the pointer. Own units and units of
  // the same camp are refused with the same line, so one answer covers every wrong target.
  if (!target || (target->KindByte == Kind && target->OwnerId == Id) || CampOf(*target, *this)) {
    War_Say(kScoutEnemyOnly, SelectedUnit);
    return;
  }
  TNetMessage message = SkillMessage(19, 0, SelectedUnit);
  TargetUnit(message, *target).Send();
  War_Say(kScout, SelectedUnit);
  ShowUnitEffect(SelectedUnit, 70067, std::string(), 1, 1, 0, 3, 100);
  SetCommand(SelectedUnit, 1);
  ShowEffect(*this, 70065);
}

void Tcs_WarRole::Merge(TObject* object) {
  try {
    if (!CtrlCanMerge()) return;
    auto* target = dynamic_cast<Tcs_WarUnit*>(object);
    if (!target) {
      War_Say(kMergeUnitsOnly, 0);
      return;
    }
    // All three values must match for it to be the same unit. Another unit of the same owner
    // differs in its number and may be merged with.
    if (target->KindByte == Kind && target->OwnerId == Id && target->UnitNumber == SelectedUnit) {
      War_Say(kMergeNotSelf, SelectedUnit);
      return;
    }
    if (target->IsFieldCamp()) {
      War_Say(kNotFieldCamp, SelectedUnit);
      return;
    }
    if (!ChkCtrlMergeRng(target->X, target->Y)) return;
    TNetMessage message = SkillMessage(15, 0, SelectedUnit);
    TargetUnit(message, *target);
    // What follows a sent request, kept in one place for both ways below. It takes the role as an
    // argument and captures nothing, so the question's answer can use it later without holding on
    // to this object.
    const auto merged = [](Tcs_WarRole& role) {
      War_Say(kMerge, role.SelectedUnit);
      role.SetDailyFlag(role.SelectedUnit, 4, 1);
      role.SetCommand(role.SelectedUnit, 1);
    };
    if (CampOf(*target, *this)) {
      message.Send();
      merged(*this);
    } else if (g_OKCancelForm) {
      // Merging with an enemy unit is allowed but must be confirmed. The finished request travels
      // through the question as bytes, and SendCarried drops the first byte because the new
      // message writes its 101 itself.
      g_OKCancelForm->AskWithText(message.Bytes(), std::string(War_Text(kMergeEnemyAsk.table, kMergeEnemyAsk.n)),
                                  [merged](bool yes, const std::string& bytes) {
                                    // The answer comes later, when the war role may be gone, so it
                                    // is fetched again through g_WarRole and tested.
                                    if (!yes || !g_WarRole) return;
                                    SendCarried(bytes);
                                    merged(*g_WarRole);
                                  });
    }
  } catch (const std::exception&) {
    // Puts the unit back into mode 1, the mode a completed merge also ends in, so that a failure
    // does not leave it waiting for a target.
    SetCommand(SelectedUnit, 1);
  }
}

void Tcs_WarRole::Repair(TObject* object) {
  try {
    if (!CtrlCanEngineerSE(46)) return;
    const auto answer = [](bool yes, const std::string& bytes) {
      // The rights are checked again because time passes between question and answer, and points
      // or troops may no longer suffice.
      if (!yes || !g_WarRole || !g_WarRole->CtrlCanEngineerSE(46)) return;
      SendCarried(bytes);
      // The carried bytes are 101, 4, 2, 30 and then the step, so index 4 tells what is repaired:
      // 1 a field camp, 2 a wall. The size test guards that index.
      if (bytes.size() > 4) War_Say(bytes[4] == 1 ? kRepairCamp : kRepairWall, g_WarRole->SelectedUnit);
      g_WarRole->SetCommand(g_WarRole->SelectedUnit, 1);
    };
    if (auto* target = dynamic_cast<Tcs_WarUnit*>(object)) {
      if (!target->IsFieldCamp()) {
        War_Say(kRepairWhat, SelectedUnit);
        return;
      }
      TNetMessage message = SkillMessage(30, 1, SelectedUnit);
      TargetUnit(message, *target);
      // The distance is taken to a point 15 beyond the camp's X. With the focus at the same
      // height, a camp whose X lies 84 further on counts as 99 and is in reach; at 85 it counts as
      // 100 and is not.
      if (!WithinOfFocus(*this, target->X + 15, target->Y, 100)) {
        War_Say(kCampTooFar, SelectedUnit);
        // A target too far away ends the aim, while a click on a wrong unit above leaves it open
        // for another try.
        SetCommand(SelectedUnit, 1);
        return;
      }
      if (CampOf(*target, *this)) {
        message.Send();
        War_Say(kRepairCamp, SelectedUnit);
        SetCommand(SelectedUnit, 1);
      } else if (g_OKCancelForm) {
        g_OKCancelForm->AskWithText(message.Bytes(),
                                    std::string(War_Text(kRepairEnemyCampAsk.table, kRepairEnemyCampAsk.n)), answer);
      }
      return;
    }
    // Anything that is neither a unit nor a city object is ignored without a line, and the aim
    // stays.
    if (!dynamic_cast<Tcs_CityObj*>(object)) return;
    std::int32_t x = 0, y = 0;
    // The wall is repaired at the point under the mouse, so the distance is measured to that point
    // and the request carries it in place of a unit's kind, owner and number.
    War_MousePoint(x, y);
    if (!WithinOfFocus(*this, x, y, 100)) {
      War_Say(kWallTooFar, SelectedUnit);
      SetCommand(SelectedUnit, 1);
      return;
    }
    TNetMessage message = SkillMessage(30, 2, SelectedUnit);
    message.Word(x).Word(y);
    // Camp 2 repairs the wall without a question; any other camp is asked first, because for it
    // the wall is the enemy's.
    if (War_KindCamp(Kind) == 2) {
      message.Send();
      War_Say(kRepairWall, SelectedUnit);
      SetCommand(SelectedUnit, 1);
    } else if (g_OKCancelForm) {
      g_OKCancelForm->AskWithText(message.Bytes(),
                                  std::string(War_Text(kRepairEnemyWallAsk.table, kRepairEnemyWallAsk.n)), answer);
    }
  } catch (const std::exception&) {
    Tcs_WarCtrl::ReportError("Repair Err");
  }
}

// ---- reward, retreat, the weather windows ----

void Tcs_WarRole::Reward() {
  if (!CtrlCanReward()) return;
  // Sent as number 13 under 101, 4, 3 and not as a skill request. It is the same 13 whose
  // stratagem price CtrlCanReward tests.
  TNetMessage(101, 4, 3).Byte(13).Byte(SelectedUnit).Send();
  War_Say(kReward, SelectedUnit);
}

void Tcs_WarRole::AskRetreat() {
  if (!Selected()) {
    War_TalkLine(retreat_words::kChooseUnit, 0);
    return;
  }
  const int camp = War_KindCamp(Kind);
  const std::uint8_t battle = g_WarCtrl ? g_WarCtrl->BattleKind : 0;
  const std::uint8_t phase = g_WarCtrl ? g_WarCtrl->Phase : 0;
  const std::uint8_t day = g_WarCtrl ? g_WarCtrl->DayNumber : 0;
  std::string question;
  if (battle == 4 || battle == 5) {
    question = std::string(retreat_words::kAskGiveUp) + retreat_words::kPenalty;
    // The first day on which camp 1 may retreat is day 16; day 15 is still refused. In these
    // battles the other camp has no such limit but sees the same question and penalty.
    if (camp == 1 && day <= 15) {
      War_Say(kRetreatTooEarly, SelectedUnit);
      return;
    }
  } else {
    if (camp == 1)
      question = retreat_words::kAskLeaveField;
    else if (phase == 1)
      question = retreat_words::kAskIntoCity;
    else
      question = std::string(retreat_words::kAskAbandon) + (g_WarCtrl ? g_WarCtrl->GetFirstCityName() : std::string());
    // In battle kind 1 the day limit and the penalty apply to camp 1 in every phase, and to the
    // other camp only in phase 2. In phase 1 that camp merely falls back into the city, so it gets
    // the plain question at once.
    if (battle == 1 && (camp == 1 || phase == 2)) {
      if (day <= 15) {
        War_Say(kRetreatTooEarly, SelectedUnit);
        return;
      }
      question += retreat_words::kPenalty;
    }
  }
  if (g_OKCancelForm)
    g_OKCancelForm->Ask(0, question, [](bool yes, int) {
      // The answer goes through g_WarRole, which may be gone by the time the player clicks. A no
      // is passed on as well and dropped in RetreatAnswer.
      if (g_WarRole) g_WarRole->RetreatAnswer(yes);
    });
}

void Tcs_WarRole::RetreatAnswer(bool yes) {
  if (!yes) return;
  TNetMessage(101, 4, 8).Byte(SelectedUnit).Send();
  const std::uint8_t battle = g_WarCtrl ? g_WarCtrl->BattleKind : 0;
  const std::uint8_t phase = g_WarCtrl ? g_WarCtrl->Phase : 0;
  // Follows the order of AskRetreat: battle kind first, then camp, then phase. Battle and phase
  // are read anew, because the answer brings only yes or no; if the phase has changed since the
  // question, the line follows the new one.
  if (battle == 4 || battle == 5)
    War_TalkLine(retreat_words::kGiveUp, 0);
  else if (War_KindCamp(Kind) == 1)
    War_SayAny(kRetreatAttackers, 0);
  else if (phase == 1)
    War_Say(kRetreatIntoCity, 0);
  else
    War_TalkLine(std::string(War_Text(kRetreatAbandon.table, kRetreatAbandon.n)) +
                     (g_WarCtrl ? g_WarCtrl->GetSecondCityName() : std::string()),
                 0);
}

void Tcs_WarRole::OpenWindSpeed() {
  // Opens the window only if the check passes; no request is sent from here. The same holds for
  // the two openers below, which differ only in their check and in the choice they hand over.
  if (CtrlCanWindSpeed()) War_OpenWeatherForm(WarWeatherChoice::WindSpeed);
}
void Tcs_WarRole::OpenWindDirection() {
  if (CtrlCanWindDirection()) War_OpenWeatherForm(WarWeatherChoice::WindDirection);
}
void Tcs_WarRole::OpenChangeWeather() {
  if (CtrlCanChangeWeather()) War_OpenWeatherForm(WarWeatherChoice::Weather);
}

}  // namespace qel
