/*
 * Decides whether an item may be used now and, if not, what the player is told. The tests read a
 * state record passed in by the caller and change nothing in it, so the result depends on that
 * record and its SpecialMap callback. ItemUse_FirstRefusal runs the stages in a fixed order and
 * returns the first refusal: general gates, item tests, map and cabin, place, charges, pet, later
 * tests, timed effects. The order decides which message wins when several reasons hold. The stages
 * can also be called singly, which lets a caller choose the pet item path.
 */
#include "items/item_use_gates.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace qel {
namespace {

constexpr const char* kCannotUse = "\xB5L\xAAk\xA8\xCF\xA5\xCE\xAA\xAB\xAB~";  // 無法使用物品
constexpr const char* kChooseItem = "\xBD\xD0\xC2I\xBF\xEF\xAB\xFC\xA9w\xAA\xBA\xAA\xAB\xAB~";  // 請點選指定的物品
constexpr const char* kExpNotFull = "\xA5\xBC\xA6s\xBA\xA1\xB8g\xC5\xE7\xAD\xC8\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 未存滿經驗值無法使用
// The literal is split before 50 because both digits are hex digits and would be read as part of
// the escape \xC5.
constexpr const char* kLevel50 = "\xAD\xAD\xB5\xA5\xAF\xC5" "50\xA5H\xA4W";  // 限等級50以上
constexpr const char* kJobCannot = "\xA7" "A\xAA\xBA\xC2\xBE\xB7~\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAA\xAB\xAB~";  // 你的職業無法使用此物品
constexpr const char* kNotHere = "\xA6\xB9\xA6" "a\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 此地無法使用
constexpr const char* kLevelLow = "\xAA\xB1\xAE" "a\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC";  // 玩家等級不足
constexpr const char* kActionFull = "\xA6\xE6\xB0\xCA\xA4O\xA4w\xACO\xB3\xCC\xA4j\xAD\xC8\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 行動力已是最大值無法使用
constexpr const char* kNeedGeneral = "\xBB\xDD\xA6\xB3\xAAZ\xB1N\xA4~\xAF\xE0\xA8\xCF\xA5\xCE";  // 需有武將才能使用
constexpr const char* kWeightFull = "\xA8\xAD\xA4W\xAA\xBA\xADt\xAD\xAB\xA4w\xBA\xA1\xA1" "A\xB6\xB7\xA6\xB3\xBEl10\xADt\xAD\xAB";  // 身上的負重已滿，須有餘10負重
constexpr const char* kBagFull = "\xA8\xAD\xA4W\xAA\xBA\xAA\xC5\xB6\xA1\xA4w\xBA\xA1";  // 身上的空間已滿
constexpr const char* kBigHorse = "\xA4w\xACO\xA4j\xB0\xA8\xA4" "F\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 已是大馬了，無法使用
constexpr const char* kPetAge30 = "\xA4j\xA9\xF3\xA6~\xC4\xD6" "30\xA4\xD1\xAE\xC9\xA4~\xAF\xE0\xA8\xCF\xA5\xCE";  // 大於年齡30天時才能使用
constexpr const char* kStoneUsed = "\xA4w\xA8\xCF\xA5\xCE\xBE\xC7\xB2\xDF\xA5\xDB\xB9L\xA4" "F(\xAD\xAD\xA8\xCF\xA5\xCE\xA4@\xA6\xB8)";  // 已使用學習石過了(限使用一次)
constexpr const char* kHasteBack = "\xA4w\xA8\xCF\xA5\xCE\xAB\xE6\xB3t\xB5L\xAAk\xA7\xEF\xA6^\xA5[\xB3t";  // 已使用急速無法改回加速
constexpr const char* kGodSpeedBack = "\xA4w\xA8\xCF\xA5\xCE\xAF\xAB\xB3t\xB5L\xAAk\xA7\xEF\xA6^\xA5[\xB3t";  // 已使用神速無法改回加速
constexpr const char* kGodSpeedHaste = "\xA4w\xA8\xCF\xA5\xCE\xAF\xAB\xB3t\xB5L\xAAk\xA7\xEF\xA6^\xAB\xE6\xB3t";  // 已使用神速無法改回急速
constexpr const char* kDrunk = "\xA7\xDA\xB3\xDC\xBEK\xC5o!";  // 我喝醉囉!
constexpr const char* kInRace = "\xA4\xF1\xC1\xC9\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 比賽中無法使用
constexpr const char* kStateCannot = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 目前狀態無法使用
constexpr const char* kPlaceCannot = "\xA6\xB9\xA6" "a\xC2I\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 此地點無法使用
constexpr const char* kNotWedding = "\xAB" "D\xB5\xB2\xB1" "B\xB3\xF5\xB4\xBA!!\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 非結婚場景!!無法使用
constexpr const char* kNoStamina = "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xA5l\xB3\xEA";  // 體力不足，無法召喚
constexpr const char* kNoCharges = "\xA4w\xB5L\xA6\xB8\xBC\xC6\xA5i\xA5H\xA8\xCF\xA5\xCE";  // 已無次數可以使用
constexpr const char* kNoPet = "\xA7" "A\xA8S\xA6\xB3\xC3" "d\xAA\xAB";  // 你沒有寵物
constexpr const char* kPetDizzy = "\xC3" "d\xAA\xAB\xC0Y\xB7w\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 寵物頭暈中無法使用
constexpr const char* kPetFright = "\xC3" "d\xAA\xAB\xC5\xE5\xC0~\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 寵物驚嚇中無法使用
constexpr const char* kPetFracture = "\xC3" "d\xAA\xAB\xB0\xA9\xA7\xE9\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 寵物骨折中無法使用
constexpr const char* kPetBleed = "\xC3" "d\xAA\xAB\xACy\xA6\xE5\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 寵物流血中無法使用
constexpr const char* kPetOut = "\xC3" "d\xAA\xAB\xA9\xFC\xB0g\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 寵物昏迷中無法使用
constexpr const char* kSwaddled = "\xEEu\xBD\xC8\xB4\xC1";  // 襁褓期
constexpr const char* kNoFeeding = "\xB5L\xAAk\xC1\xFD\xAD\xB9";  // 無法餵食
constexpr const char* kPetAngry = "\xA5\xCD\xAE\xF0\xA4" "F,\xA4\xA3\xB7Q\xB2z\xA7" "A";  // 生氣了,不想理你
constexpr const char* kTooTired = "\xAFh\xB3\xD2\xAD\xC8\xB9L\xB0\xAA";  // 疲勞值過高
constexpr const char* kBroken = "\xAA\xAB\xAB~\xB7l\xC3" "a";  // 物品損壞
constexpr const char* kNoSteed = "\xA8\xAD\xC3\xE4\xA8S\xA6\xB3\xBE\xD4\xC3M";  // 身邊沒有戰騎
constexpr const char* kSteedLevel = "\xBE\xD4\xC3M\xB5\xA5\xAF\xC5\xB6W\xB9L\xA8\xCF\xA5\xCE\xAD\xAD\xA8\xEE";  // 戰騎等級超過使用限制
constexpr const char* kSteedLoyalty = "\xBE\xD4\xC3M\xA9\xBE\xB8\xDB\xAB\xD7\xB6W\xB9L\xAA\xAB\xAB~\xAD\xAD\xA8\xEE";  // 戰騎忠誠度超過物品限制
constexpr const char* kAlreadyUsed = "\xB1z\xA4w\xB8g\xA8\xCF\xA5\xCE\xB8\xD3\xAA\xAB\xAB~";  // 您已經使用該物品
constexpr const char* kLevel75 = "\xAD\xAD\xB5\xA5\xAF\xC5" "75\xA5H\xA4W";  // 限等級75以上
constexpr const char* kLevel100 = "\xAD\xAD\xB5\xA5\xAF\xC5" "100\xA5H\xA4W";  // 限等級100以上
constexpr const char* kLowerMultiplier = "\xA5\xBF\xA8\xCF\xA5\xCE\xB0\xAA\xAD\xBF\xBC\xC6\xAA\xAB\xAB~\xA4\xA4,\xB5L\xAAk\xA6" "A\xA8\xCF\xA5\xCE\xA7" "C\xAD\xBF\xBC\xC6";  // 正使用高倍數物品中,無法再使用低倍數
constexpr const char* kCabinRest = "\xA4p\xAB\xCE\xA5\xF0\xAE\xA7\xA4\xA4...\r\xB5L\xAAk\xA8\xCF\xA5\xCE\xAA\xAB\xAB~";  // 小屋休息中...\r無法使用物品

using Span = std::pair<int, int>;

// Both ends belong to the range, so a single id is written as a span with equal ends, such as
// {65235, 65235}.
bool In(int v, int a, int b) { return v >= a && v <= b; }
bool InAny(int v, std::initializer_list<Span> spans) {
  for (const Span& s : spans)
    if (In(v, s.first, s.second)) return true;
  return false;
}

// The four makers below fix the result's shape: kind, text, display time, cursor flag. Stop
// refuses without a text, and Pass is the empty result that lets the next stage run.
ItemUseRefusal Stop() { return {ItemUseRefusal::kStop, {}, 0, false}; }
ItemUseRefusal Line(const char* text) { return {ItemUseRefusal::kLine, text, 0, false}; }
ItemUseRefusal Notice(const char* text, int ms) { return {ItemUseRefusal::kNotice, text, ms, false}; }
ItemUseRefusal Pass() { return {}; }

// Maps the teleport and flight items keep out of wherever their row names them.
constexpr std::initializer_list<Span> kGuardedCamps = {{1451, 1454}, {1551, 1554}, {1751, 1755}, {2451, 2455},
                                                        {3051, 3055}, {3251, 3259}};

// A: what holds for every item.
ItemUseRefusal Gates(const ItemUseState& s) {
  const int id = s.ItemId;
  if (s.Blank) return Stop();
  // Item 65030 is the one item that gets past this while the own character is dead, and past the
  // item window test that follows. The scene test after them holds for it too.
  if (s.Dead && id != 65030) return Stop();
  if (!s.CanOpenItemWindow && id != 65030) return Line(kCannotUse);
  if (s.SceneType == 7) return Line(kCannotUse);
  if (!s.HasOwnMan || s.ManBusy || s.ActivityMode != 0 || s.RestingState == 2) return Stop();
  // While a target is being picked, only 65313 to 65323 go on. Any other item gets the line with
  // defaultCursor set, the one refusal here that carries that flag.
  if (s.DesignationCursor && !In(id, 65313, 65323)) {
    ItemUseRefusal r = Line(kChooseItem);
    r.defaultCursor = true;
    return r;
  }
  if (id == 65144 || id == 65145) return Line(kCannotUse);
  // These three are refused whatever the state; 30006 and 30008 are left to the level test in the
  // next stage.
  if (id == 30001 || id == 30005 || id == 30007) return Line(kExpNotFull);
  return Pass();
}

// B: the per-item tests before the place test.
ItemUseRefusal ItemTests(const ItemUseState& s) {
  const int id = s.ItemId;
  if ((id == 30006 || id == 30008) && s.Level < 50) return Line(kLevel50);
  if (id == 56407 && (s.Job == 1 || s.Job == 2)) return Line(kJobCannot);
  // 65248 shares the place rule of 65225 to 65234 but not their level rule.
  if ((In(id, 65225, 65234) || id == 65248) && (s.MapNo == 4616 || !s.GeneralsAllowed)) return Line(kNotHere);
  // The level needed rises by ten per id: 65226 asks for 10, 65230 for 50 and 65234 for 90. 65225
  // would ask for 0 and is left out.
  if (In(id, 65226, 65234) && s.Level < 10 * (id - 65225)) return Line(kLevelLow);
  // 65030 is usable when dead or with no hit points left; a living character with Hp above 0 is
  // refused.
  if (id == 65030 && !s.Dead && s.Hp > 0) return Line(kCannotUse);
  if (id == 65255 && s.ActionPoints == s.MaxActionPoints) return Line(kActionFull);
  if (In(id, 65249, 65254) && !s.HasGeneral) return Line(kNeedGeneral);
  // Exactly 10 of spare weight is enough: with a limit of 100, a weight of 90 passes and 91 is
  // refused. Weight is tested before slots, so its message wins when both are full.
  if (id == 65256 && s.WeightLimit < s.Weight + 10) return Line(kWeightFull);
  if (id == 65256 && s.UsedSlots == s.BagCapacity) return Line(kBagFull);
  if (id == 65182 && s.CurrentPet > 100) return Line(kBigHorse);
  // 30 days is still too young and 31 passes. With no current pet this test does not apply.
  if (id == 65184 && s.CurrentPet != 0 && s.PetAgeDays <= 30) return Line(kPetAge30);
  if (id == 65183 && s.CurrentPet != 0 && s.PetLearnStoneUsed) return Line(kStoneUsed);
  // A SpeedValue of 19 divides the two stronger speeds: 18 gives the haste message, 19 the god
  // speed one. 65160 is refused under both, while 65165 below is refused only from 19 up.
  if (id == 65160 && s.SpeedItemFlag == 1) return Line(s.SpeedValue < 19 ? kHasteBack : kGodSpeedBack);
  if (id == 65165 && s.SpeedItemFlag == 1 && s.SpeedValue > 18) return Line(kGodSpeedHaste);
  if (id == 53023 && s.Drink1) return Line(kDrunk);
  if (id == 53024 && s.Drink2) return Line(kDrunk);
  return Pass();
}

// B2 and B3: the refusals on map 5155 and while resting in a cabin.
ItemUseRefusal MapAndCabinTests(const ItemUseState& s) {
  const int id = s.ItemId;
  // Map 5155 is tested before the cabin, so its line wins for ids that stand in both lists, such
  // as 65010.
  if (s.MapNo == 5155 && InAny(id, {{65008, 65015}, {65020, 65023}, {65031, 65043}, {65045, 65054}}))
    return Line(kNotHere);
  if (s.CabinRest &&
      InAny(id, {{65008, 65015}, {65020, 65023}, {65103, 65106}, {65112, 65115}, {65235, 65235}, {65237, 65237}}))
    return Notice(kCabinRest, 8000);
  return Pass();
}

// The place test of one row: the states it names, its special map, then its refused places.
struct PlaceRow {
  // held and ride name the states that refuse the row, HeldPose and RideShare. special is the
  // number handed to SpecialMap, with 0 for no such lookup. refused must be set on every row:
  // RowRefusal calls it unchecked, and an empty std::function throws.
  bool held = false;
  bool ride = false;
  int special = 0;
  std::function<bool(int map, int city, int sub)> refused;
};

// Returns nullopt when the row allows the place. The state comes first, so a held pose is reported
// even on a map that would be refused as well.
std::optional<std::string> RowRefusal(const ItemUseState& s, const PlaceRow& row) {
  if ((row.held && s.HeldPose) || (row.ride && s.RideShare)) return std::string(kStateCannot);
  if (row.special != 0 && s.SpecialMap) {
    bool flag = false;
    // A true return means the callback has settled this map, and flag then allows or refuses
    // without asking the row's own places. On false the row decides.
    if (s.SpecialMap(s.MapNo, row.special, flag)) {
      if (flag) return std::nullopt;
      return std::string(kPlaceCannot);
    }
  }
  // A map number splits into city and sub-map: 5310 is city 53, sub 10.
  const int city = s.MapNo / 100, sub = s.MapNo % 100;
  if (row.refused(s.MapNo, city, sub)) return std::string(kPlaceCannot);
  return std::nullopt;
}

bool OutsideTownCentres(int city, int sub) {
  // The inner condition describes the allowed maps and is negated. Map 1205 (city 12, sub 5) is
  // allowed; 1227 is refused for its sub and 4500 for its city.
  return !(city <= 44 && !(sub == 17 || In(sub, 25, 30) || sub == 38 || sub == 39 || sub == 50 || In(sub, 51, 60)));
}

}  // namespace

// The leading branches settle their items and return at once; the rest fill a PlaceRow for
// RowRefusal at the end. nullopt means no objection to the place.
std::optional<std::string> ItemUse_PlaceRefusal(const ItemUseState& s) {
  const int id = s.ItemId;
  // Tested ahead of the id branches, so an item of class 223 is refused on maps 5109 to 5113
  // whatever its id.
  if (s.ItemClass == 223 && In(s.MapNo, 5109, 5113)) return std::string(kInRace);
  // The reverse of the other place rules: these items work on map 5010 and nowhere else.
  if (InAny(id, {{10903, 10904}, {51917, 51917}, {51935, 51939}})) {
    if (s.MapNo != 5010) return std::string(kNotWedding);
    return std::nullopt;
  }
  const int city = s.MapNo / 100, sub = s.MapNo % 100;
  if (id == 26030) {
    // Refuses maps 451 to 460 and 651 to 660.
    if (In(sub, 51, 60) && (city == 4 || city == 6)) return std::string(kPlaceCannot);
    return std::nullopt;
  }
  if (id == 26074) {
    // 26074 is held back by what is going on, not by the map number: auto work, own state 3 or 33
    // to 37, or attackable NPCs.
    if (s.AutoWorkRuns || s.OwnState == 3 || In(s.OwnState, 33, 37) || s.NpcsAttackable)
      return std::string(kPlaceCannot);
    return std::nullopt;
  }
  if (id == 51914 || id == 51915) {
    if (s.HeldPose) return std::string(kStateCannot);
    // 50 Sp is enough and 49 is refused. This comes before the place, so a tired player on a
    // refused map reads about stamina.
    if (s.Sp < 50) return std::string(kNoStamina);
    // The sub list stops below city 44: map 4317 is refused by it, while 4417 passes.
    const bool refused = (city < 44 && InAny(sub, {{17, 20}, {25, 40}, {49, 49}, {64, 69}})) ||
                         InAny(city, {{45, 49}, {51, 52}, {55, 55}}) || (city == 50 && In(sub, 55, 68)) ||
                         (city == 53 && In(sub, 0, 4));
    if (refused) return std::string(kPlaceCannot);
    return std::nullopt;
  }
  PlaceRow row;
  if (id == 62060) {
    row.refused = [](int, int c, int u) { return In(u, 51, 60) || u == 17 || In(c, 45, 50); };
  } else if (InAny(id, {{65008, 65011}, {65103, 65106}, {65235, 65235}})) {
    // Together the terms close cities 45 to 52 and 55 entirely, but city 53 only up to map 5323.
    // Because the special map lookup comes first, it can still open a map listed here.
    row = {true, true, 1, [](int m, int c, int u) {
             return In(u, 51, 60) || u == 17 || c == 45 || c == 48 ||
                    (c <= 44 && (In(u, 25, 30) || u == 40 || u == 49)) || InAny(c, {{46, 47}, {49, 52}, {55, 55}}) ||
                    In(m, 5300, 5323);
           }};
  } else if (InAny(id, {{65012, 65015}, {65107, 65110}, {65236, 65236}})) {
    row = {true, true, 7, [](int m, int c, int u) {
             // Must precede the tests below: map 5070 would fail there twice, for a sub above 60
             // and for city 50.
             if (In(m, 5069, 5099) || In(m, 5300, 5323)) return false;
             // In cities up to 44 this leaves subs 51 to 60, less the guarded camps: map 1455
             // passes and 1453 is refused.
             return u > 60 || (c <= 44 && In(u, 0, 50)) || InAny(c, {{45, 48}, {50, 52}, {55, 55}}) ||
                    InAny(m, kGuardedCamps) || In(m, 4900, 4901);
           }};
  } else if (InAny(id, {{65020, 65023}, {65112, 65115}, {65237, 65237}})) {
    // City 50 is missing from the city list because only its maps 5000 to 5049 are closed; 5050
    // and up stay open.
    row = {true, true, 2, [](int m, int c, int u) {
             return u == 17 || InAny(c, {{45, 49}, {51, 52}, {55, 55}}) ||
                    (c <= 44 && (In(u, 25, 30) || u == 40 || u == 49)) || m == 4640 || InAny(m, kGuardedCamps) ||
                    In(m, 5000, 5049) || In(m, 5300, 5323);
           }};
  } else if (InAny(id, {{65031, 65035}, {65120, 65122}, {65245, 65245}})) {
    row = {false, true, 15, [](int, int c, int u) { return OutsideTownCentres(c, u); }};
  } else if (InAny(id, {{65036, 65039}, {65123, 65123}, {65239, 65239}})) {
    // This row minds the held pose but not a shared ride. In cities up to 44 it leaves subs 0 to
    // 16, 21 to 24, 48, 51 to 60 and 72 up, less maps 451 to 460, 651 to 660 and the guarded
    // camps.
    row = {true, false, 3, [](int m, int c, int u) {
             return u == 17 || (c <= 44 && InAny(u, {{18, 20}, {25, 47}, {49, 50}, {61, 71}})) ||
                    InAny(c, {{45, 49}, {51, 52}, {55, 55}}) || m == 4640 || In(m, 451, 460) || In(m, 651, 660) ||
                    InAny(m, kGuardedCamps) || In(m, 5000, 5049) || In(m, 5060, 5068) || In(m, 5300, 5323);
           }};
  } else if (InAny(id, {{65040, 65043}, {65167, 65167}, {65243, 65243}})) {
    row = {true, true, 6, [](int m, int c, int u) {
             if (In(m, 5069, 5099)) return false;
             // City 50 is closed through 5050, by the range up to 5049 and then by sub 50; 5051
             // and up pass.
             return u == 17 || u == 50 || InAny(c, {{45, 48}, {51, 52}, {55, 55}}) || (c <= 44 && In(u, 25, 30)) ||
                    In(m, 5000, 5049);
           }};
  } else if (InAny(id, {{65045, 65048}, {65124, 65124}})) {
    // Only refused is set, so the row's defaults apply: no state test and no special map lookup.
    row.refused = [](int m, int c, int u) {
      return InAny(c, {{45, 49}, {51, 53}, {55, 55}}) || InAny(u, {{17, 17}, {25, 30}, {38, 39}, {50, 50}}) ||
             m == 5003;
    };
  } else if (InAny(id, {{65049, 65054}, {65125, 65125}})) {
    // The same places and ride test as for 65031 to 65035; the two rows differ only in their
    // special map number, 4 here and 15 there.
    row = {false, true, 4, [](int, int c, int u) { return OutsideTownCentres(c, u); }};
  } else if (InAny(id, {{65055, 65060}, {65126, 65126}})) {
    // Leaves sub 0 of cities below 44: map 4300 passes, while 4400 and 4301 are refused.
    row.refused = [](int, int c, int u) { return u != 0 || c >= 44; };
  } else if (InAny(id, {{65061, 65066}, {65127, 65127}, {65240, 65240}})) {
    row = {false, false, 16, [](int m, int c, int u) {
             return !((c <= 44 && In(u, 51, 60)) || In(m, 5069, 5099) || In(m, 5300, 5323));
           }};
  } else if (In(id, 65068, 65073)) {
    // Any city will do as long as the sub is 0.
    row.refused = [](int, int, int u) { return u != 0; };
  } else if (InAny(id, {{65074, 65080}, {65128, 65128}, {65241, 65241}})) {
    // City 44 is still allowed here, so map 4400 passes, unlike for 65055 to 65060.
    row.refused = [](int, int c, int u) { return u != 0 || c >= 45; };
  } else if (InAny(id, {{65085, 65089}, {65129, 65131}, {65172, 65180}, {65242, 65242}, {65246, 65246}})) {
    row = {true, true, 5, [](int, int c, int u) {
             // Written as a list of allowed maps and negated on return, so a map not named here is
             // refused. Subs 51 to 60 count only in the cities listed: map 751 passes and 951 does
             // not. City 33 adds just 3351 to 3355.
             const bool allowed =
                 (c < 44 && InAny(u, {{0, 16}, {22, 24}, {48, 48}, {62, 63}})) ||
                 (In(u, 51, 60) &&
                  InAny(c, {{1, 1}, {7, 8}, {11, 11}, {13, 13}, {16, 16}, {18, 18}, {20, 20}, {22, 23}, {25, 25},
                            {28, 28}})) ||
                 (c == 50 && (In(u, 55, 59) || In(u, 69, 99))) || (c == 53 && In(u, 0, 23)) ||
                 (c == 33 && In(u, 51, 55));
             return !allowed;
           }};
  } else {
    // An id without a branch above has no place rule.
    return std::nullopt;
  }
  return RowRefusal(s, row);
}

namespace {

// The bag also counts the growth items 65025 and 65116..65119 as pet items whatever their class;
// the shortcut bar goes by the class alone.
bool IsPetItem(const ItemUseState& s, PetItemPath path) {
  if (In(s.ItemClass, 201, 204)) return true;
  return path != PetItemPath::kShortcutBar && (s.ItemId == 65025 || In(s.ItemId, 65116, 65119));
}

// D: the pet items.
ItemUseRefusal PetTests(const ItemUseState& s, PetItemPath path) {
  if (!IsPetItem(s, path)) return Pass();
  const int id = s.ItemId;
  // 62060 is the one pet item that goes on without a pet, which is why the mood and fatigue tests
  // below check HasPet again.
  if (!s.HasPet && id != 62060) return Line(kNoPet);
  if (id == 62060 && s.SceneType != 0) return Line(kNotHere);
  // Indexed by PetAilment, in step with kAilments below. Entry 0 only fills the place, so that
  // ailments 1 to 5 need no shift.
  static constexpr std::array<std::pair<int, int>, 6> kCures = {{{0, 0}, {31203, 31218}, {31204, 31219},
                                                                 {31205, 31220}, {31206, 31221}, {31207, 31222}}};
  static constexpr std::array<const char*, 6> kAilments = {nullptr, kPetDizzy, kPetFright, kPetFracture, kPetBleed,
                                                           kPetOut};
  // The range check keeps the index inside both tables and away from the null text at 0. With
  // ailment 3, only 31205 and 31220 get past; any other pet item gets the fracture line.
  if (In(s.PetAilment, 1, 5)) {
    const auto& cure = kCures[static_cast<std::size_t>(s.PetAilment)];
    if (id != cure.first && id != cure.second) return Line(kAilments[static_cast<std::size_t>(s.PetAilment)]);
  }
  // Age stages 0 and 100 both count as too young for the growth items.
  if ((id == 65025 || In(id, 65116, 65119)) && (s.PetAgeStage == 0 || s.PetAgeStage == 100)) return Line(kSwaddled);
  if (!s.PetsAllowed) return Line(kNoFeeding);
  // A sulking pet (mood below 6) still takes its class-204 items from the bag; from the shortcut
  // bar it takes no pet item at all.
  const bool angryRefuses = path == PetItemPath::kShortcutBar || s.ItemClass != 204;
  // Mood 5 refuses and 6 does not. The pet's name is put in front of the text, so the line reads
  // as being about that pet.
  if (s.HasPet && s.PetMood < 6 && angryRefuses) {
    ItemUseRefusal r = Line(kPetAngry);
    r.text = s.PetName + r.text;
    return r;
  }
  // An effect value of 0 is passed over: it adds no fatigue, and it is also what an effect of
  // another kind leaves in the list, so a tired pet still takes items that do not tire it.
  if (s.HasPet)
    for (std::int16_t value : s.Effect207)
      if (value != 0 && (s.PetLevel / 10 + 1) * 5 + 100 < s.PetFatigue + value) return Line(kTooTired);
  // Reached when no effect value lifts fatigue over the limit (level / 10 + 1) * 5 + 100. At level
  // 20 that is 115: with a fatigue of 110, an effect of 5 is accepted and 6 is refused.
  return Pass();
}

// E: the tests after the pet items.
ItemUseRefusal LaterTests(const ItemUseState& s) {
  const int id = s.ItemId;
  if ((id == 10903 || id == 10904) && s.SlotByte2 == 0) return Line(kBroken);
  if (s.ItemClass == 223) {
    if (!s.WarSteedPresent) return Line(kNoSteed);
    // The requirement is an upper limit: with a value of 30, a steed of level 30 passes and 31 is
    // refused. The kind must stand in its own place, 15 first and 17 second; any other kind there
    // skips the test.
    if (s.RequirementKind[0] == 15 && s.RequirementValue[0] < s.SteedLevel) return Line(kSteedLevel);
    if (s.RequirementKind[1] == 17 && s.RequirementValue[1] < s.SteedLoyalty) return Line(kSteedLoyalty);
  }
  // Refuses only the same item again; a different food item from the range is let through here.
  if (In(id, 65296, 65311) && s.FoodEffectItem == static_cast<std::uint32_t>(id)) return Line(kAlreadyUsed);
  if (id == 65258 && s.Level < 50) return Line(kLevel50);
  if (id == 65259 && s.Level < 75) return Line(kLevel75);
  if (id == 65260 && s.Level < 100) return Line(kLevel100);
  return Pass();
}

// F: the timed effect an item sets and the value it brings; effect 0 for other items.
std::pair<int, int> TimedEffectOf(int id) {
  // One run of consecutive ids that set the same effect. values needs one entry per id from first
  // to last, since the lookup indexes it without a bounds check.
  struct Run {
    int first, last, effect;
    std::initializer_list<int> values;
  };
  static const Run kRuns[] = {
      {57030, 57030, 1, {2}},  {65185, 65185, 1, {2}},  {57031, 57031, 1, {3}},  {65258, 65258, 1, {3}},
      {57032, 57032, 1, {4}},  {65259, 65259, 1, {4}},  {65260, 65260, 1, {5}},  {65261, 65261, 1, {10}},
      {65329, 65331, 1, {2, 2, 2}},  {65332, 65332, 1, {3}},  {65333, 65333, 1, {4}},
      {65189, 65191, 5, {1000, 3000, 5000}},  {65262, 65264, 5, {7500, 10000, 20000}},
      {65192, 65194, 6, {10, 20, 30}},  {65265, 65268, 6, {40, 50, 60, 70}},
      {65195, 65197, 7, {10, 20, 30}},  {65269, 65272, 7, {40, 50, 60, 70}},
      {65198, 65200, 8, {10, 20, 30}},  {65273, 65276, 8, {40, 50, 60, 70}},
      {65201, 65203, 9, {10, 20, 30}},  {65277, 65280, 9, {40, 50, 60, 70}},
      {65204, 65206, 10, {1, 3, 5}},  {65281, 65284, 10, {7, 9, 12, 15}},
      {65207, 65209, 11, {1, 3, 5}},  {65285, 65288, 11, {7, 9, 12, 15}},
      {65222, 65224, 12, {10, 20, 30}},  {65289, 65292, 12, {40, 50, 60, 70}},
      {56099, 56101, 13, {30, 60, 90}},
  };
  // The id's distance from first picks the value: 65190 is one past 65189, so it gives effect 5
  // with 3000.
  for (const Run& run : kRuns)
    if (In(id, run.first, run.last)) return {run.effect, *(run.values.begin() + (id - run.first))};
  return {0, 0};
}

ItemUseRefusal TimedEffectTest(const ItemUseState& s) {
  // 65295 asks whatever effects are running.
  if (s.ItemId == 65295) return {ItemUseRefusal::kAsk, {}, 0, false};
  const auto [effect, value] = TimedEffectOf(s.ItemId);
  // Effect 0 marks an item without a timed effect, and an effect that is not running has nothing
  // to compare with; both pass.
  if (effect == 0 || !s.EffectActive[static_cast<std::size_t>(effect)]) return Pass();
  const int active = s.EffectValue[static_cast<std::size_t>(effect)];
  // A stronger value asks before it replaces the running one, a weaker one is refused, and an
  // equal one passes. 65193 brings 20 for effect 6: it asks over a running 10 and is refused under
  // 30.
  if (value > active) return {ItemUseRefusal::kAsk, {}, 0, false};
  if (value < active) return Line(kLowerMultiplier);
  return Pass();
}

}  // namespace

bool ItemUse_IsPlainUse(std::uint16_t itemId, std::uint8_t useKind) {
  // Only use kind 9 can be plain; the list then takes out the ids that need handling of their own.
  // 26030 lies between two spans and so stays plain.
  if (useKind != 9) return false;
  // Items that open a window, pick a target, ask first or send a request of their own.
  return !InAny(itemId, {{26001, 26012}, {26020, 26028}, {26031, 26036}, {26041, 26074}, {30002, 30002},
                         {30006, 30006}, {30008, 30008}, {51510, 51515}, {51905, 51905}, {51912, 51912},
                         {51916, 51917}, {51936, 51939}, {53014, 53018}, {54010, 54018}, {56098, 56098},
                         {56179, 56185}, {56406, 56411}, {56418, 56423}, {56601, 56603}, {56607, 56611},
                         {57016, 57025}, {62103, 62103}, {63044, 63046}, {65008, 65082}, {65085, 65091},
                         {65103, 65131}, {65143, 65153}, {65168, 65180}, {65235, 65246}, {65293, 65295},
                         {65312, 65323}});
}

// These wrappers give other files access to the stages, which have internal linkage in the unnamed
// namespace.
ItemUseRefusal ItemUse_Gates(const ItemUseState& s) { return Gates(s); }
ItemUseRefusal ItemUse_ItemTests(const ItemUseState& s) { return ItemTests(s); }
ItemUseRefusal ItemUse_MapAndCabinTests(const ItemUseState& s) { return MapAndCabinTests(s); }
ItemUseRefusal ItemUse_ChargesTest(const ItemUseState& s) {
  // For 65235 to 65246, SlotByte2 is read as the uses left, and 0 means used up. The same byte at
  // 0 means broken for 10903 and 10904 in the later tests.
  if (In(s.ItemId, 65235, 65246) && s.SlotByte2 == 0) return Notice(kNoCharges, 0);
  return Pass();
}
ItemUseRefusal ItemUse_PetTests(const ItemUseState& s, PetItemPath path) { return PetTests(s, path); }
ItemUseRefusal ItemUse_LaterTests(const ItemUseState& s) { return LaterTests(s); }
ItemUseRefusal ItemUse_TimedEffectTest(const ItemUseState& s) { return TimedEffectTest(s); }

ItemUseRefusal ItemUse_FirstRefusal(const ItemUseState& s) {
  // Runs ahead of the exemption below, so even 26021 is turned back here, for example when the own
  // character is dead or busy.
  if (ItemUseRefusal r = Gates(s)) return r;
  // The wedding invitation is never refused; it opens in place of every later step.
  if (s.ItemId == 26021) return Pass();
  if (ItemUseRefusal r = ItemTests(s)) return r;
  if (ItemUseRefusal r = MapAndCabinTests(s)) return r;
  // The place test returns bare text, so it is wrapped here as a notice shown for 1000.
  if (std::optional<std::string> place = ItemUse_PlaceRefusal(s)) return {ItemUseRefusal::kNotice, *place, 1000, false};
  if (ItemUseRefusal r = ItemUse_ChargesTest(s)) return r;
  // The path is fixed to the bag. For the shortcut bar's stricter rule, ItemUse_PetTests has to be
  // called with that path.
  if (ItemUseRefusal r = PetTests(s, PetItemPath::kBag)) return r;
  if (ItemUseRefusal r = LaterTests(s)) return r;
  // Comes last because its result may be kAsk, a question instead of a refusal: the player is
  // asked only after every other stage has passed.
  return TimedEffectTest(s);
}

}  // namespace qel
