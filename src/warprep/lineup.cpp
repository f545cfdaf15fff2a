/*
 * Turns a list of generals and their armies into the records of a war line-up, or stops at the
 * first broken rule with the notice to show. Lineup_Validate walks both lists in parallel by
 * index, checks each general and fills his slot in the same pass, then checks the roles that a
 * main side must have. Refuse builds the failing result from the check as filled so far, so slots
 * may be partly written when Passed is false. TLineupSlot::Bytes packs one slot on its own and
 * keeps no state.
 */
#include "warprep/lineup.h"

#include <utility>

#include "common/byte_io.h"
#include "common/checked.h"
#include "common/errors.h"
#include "gamebase/text_tables.h"

namespace qel {

namespace lineup {
namespace {

constexpr const char* kNoData = "\xB5\x4C\xB8\xEA\xAE\xC6\xA5\x69\xB6\xC7";  // 無資料可傳
constexpr const char* kLordTwice =
    "\xA4\xD3\xA6\x75\xA7\x67\xA5\x44\xAD\xAB\xBD\xC6\xB3\x5D\xA9\x77";  // 太守君主重複設定
constexpr const char* kCommanderTwice = "\xA4\x6A\xB1\x4E\xAD\xAB\xBD\xC6\xB3\x5D\xA9\x77";  // 大將重複設定
constexpr const char* kStrategistTwice = "\xAD\x78\xAE\x76\xAD\xAB\xBD\xC6\xB3\x5D\xA9\x77";  // 軍師重複設定
constexpr const char* kSupplyTwice = "\xB8\xC9\xB5\xB9\xAD\xAB\xBD\xC6\xB3\x5D\xA9\x77";  // 補給重複設定
constexpr const char* kNeedWagon =
    "\xA5\xB2\xB6\xB7\xB0\x74\xB8\x6D\xBD\xFD\xAD\xAB\xA8\xAE";                  // 必須配置輜重車
// The wagon limit is put between this text and kWagonLimit to make one sentence.
constexpr const char* kWagonsOver = "\xBD\xFD\xAD\xAB\xA8\xAE\xB6\x57\xB9\x4C";  // 輜重車超過
constexpr const char* kWagonLimit =
    "\xA5\x78\xA4\x57\xAD\xAD\xA1\x41\xBD\xD0\xB4\xEE\xA4\xD6\xBD\xFD\xAD\xAB\xA8\xAE\xAA\xBA\xB0\x74\xB8"
    "\x6D";  // 台上限，請減少輜重車的配置
constexpr const char* kWagonsOnlySupply =
    "\xA5\xB2\xB6\xB7\xAC\x4F\x5B\xB8\xC9\xB5\xB9\xA9\x78\x5D\xA4\x7E\xAF\xE0\xB0\x74\xB8\x6D\xBD\xFD\xAD\xAB"
    "\xA8\xAE\xA1\x41\xBD\xD0\xC5\xDC\xA7\xF3\xBA\xD9\xBF\xD7\xA9\xCE\xA7\x4C\xBA\xD8";  // 必須是[補給官]才能配置輜重車，請變更稱謂或兵種
constexpr const char* kTroopPrefix = "\xB2\xC4";  // 第
constexpr const char* kNoSoldiers =
    "\xB3\xA1\xB6\xA4\xA8\x53\xA6\xB3\xB0\x74\xB8\x6D\xA7\x4C\xA4\x4F\xA1\x41\xBD\xD0\xA6\x41\xA6\xB8\xBD\x54"
    "\xBB\x7B\xB3\xA1\xB6\xA4\xA4\x48\xBC\xC6";  // 部隊沒有配置兵力，請再次確認部隊人數
constexpr const char* kNoTroops = "\xA8\x53\xA6\xB3\xB0\x74\xB8\x6D\xA7\x4C\xA4\x4F";  // 沒有配置兵力
constexpr const char* kNoCommander =
    "\xA1\x69\xC4\xB5\x20\xA7\x69\xA1\x6A\x20\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xA4\xA4\xA8\x53\xA6\xB3\x5B\xA4"
    "\x6A\xB1\x4E\x5D\xB1\x4E\xB5\x4C\xAA\x6B\xA5\x58\xBE\xD4\xA1\x41\xBD\xD0\xBF\xEF\xBE\xDC\xBE\x41\xA6\x58"
    "\xAA\xBA\xA4\x48\xA4\x7E\xBE\xE1\xA5\xF4\xA4\x6A\xB1\x4E";  // 【警 告】
                                                                 // 出戰名單中沒有[大將]將無法出戰，請選擇適合的人才擔任大將
constexpr const char* kNoStrategist =
    "\xA1\x69\xC4\xB5\x20\xA7\x69\xA1\x6A\x20\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xA4\xA4\xA8\x53\xA6\xB3\x5B\xAD"
    "\x78\xAE\x76\x5D\xB1\x4E\xB5\x4C\xAA\x6B\xA5\x58\xBE\xD4\xA1\x41\xBD\xD0\xBF\xEF\xBE\xDC\xBE\x41\xA6\x58"
    "\xAA\xBA\xA4\x48\xA4\x7E\xBE\xE1\xA5\xF4\xAD\x78\xAE\x76";  // 【警 告】
                                                                 // 出戰名單中沒有[軍師]將無法出戰，請選擇適合的人才擔任軍師
constexpr const char* kNoSupply =
    "\xA1\x69\xC4\xB5\x20\xA7\x69\xA1\x6A\x20\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xA4\xA4\xA8\x53\xA6\xB3\x5B\xB8"
    "\xC9\xB5\xB9\x5D\xB1\x4E\xB5\x4C\xAA\x6B\xA5\x58\xBE\xD4\xA1\x41\xBD\xD0\xBF\xEF\xBE\xDC\xBE\x41\xA6\x58"
    "\xAA\xBA\xA4\x48\xA4\x7E\xBE\xE1\xA5\xF4\xB8\xC9\xB5\xB9";  // 【警 告】
                                                                 // 出戰名單中沒有[補給]將無法出戰，請選擇適合的人才擔任補給
TLineupCheck Refuse(TLineupCheck check, std::string message, int ms, bool toStatusLine = true) {
  check.Passed = false;
  check.Message = std::move(message);
  check.Ms = ms;
  check.ToStatusLine = toStatusLine;
  return check;
}

}  // namespace
}  // namespace lineup

std::string_view WarTitleName(int title) {
  // Titles count from 1 and the table from 0; a title outside 1..7 gives an empty name instead of
  // reading past the table.
  return title >= 1 && title <= 7 ? WarRoleNames[static_cast<std::size_t>(title - 1)] : std::string_view();
}

// The size is fixed: 7 bytes of head (1+4+1+1) and four lines of 25 (1+2+1+3*7) make 107, which is
// kLineupSlotSize. A changed field width must change that constant too.
std::string TLineupSlot::Bytes() const {
  ByteWriter w;
  w.U8(Used);
  w.U32(GeneralId);
  w.U8(Title);
  w.U8(MainTroop);
  for (const Line& line : Lines) {
    w.U8(line.Kind);
    w.U16(line.Soldiers);
    w.U8(0);
    for (std::uint16_t seq : line.Seq) {
      w.U16(seq);
      w.Zeros(5);
    }
  }
  return w.TakeString();
}

TLineupCheck Lineup_Validate(const std::vector<TLineupGeneral>& generals,
                             const std::vector<TLineupArmy>& armies, int wagonEntries, bool supporter) {
  using namespace lineup;
  TLineupCheck check;
  if (generals.empty()) return Refuse(std::move(check), kNoData, 3000, false);
  // Sizes that do not fit throw instead of giving a notice. Extra armies are allowed and ignored;
  // too few would be read out of bounds below.
  if (generals.size() > kLineupPlaces || armies.size() < generals.size())
    throw RangeError("line-up of " + std::to_string(generals.size()) + " generals");
  // All 50 places exist whatever the number of generals; places past the last one keep Used at 0.
  check.Slots.assign(kLineupPlaces, {});
  check.Armies.assign(kLineupPlaces, {});
  bool lord = false, commander = false, strategist = false, supply = false;
  int wagons = 0;
  for (std::size_t i = 0; i < generals.size(); ++i) {
    const TLineupGeneral& g = generals[i];
    const TLineupArmy& army = armies[i];
    const int t = g.Title;
    const std::string who =
        std::string(WarTitleName(t)) + " [" + std::to_string(i + 1) + ". " + g.Name + "] ";
    // The duplicate tests come before the flags are set, so the first holder passes and the second
    // is refused. Titles 1 and 7 share one flag: a lord followed by a governor is refused at the
    // governor.
    if ((t == 1 || t == 7) && lord) return Refuse(std::move(check), kLordTwice, 3000);
    if (t == 2 && commander) return Refuse(std::move(check), kCommanderTwice, 3000);
    if (t == 3 && strategist) return Refuse(std::move(check), kStrategistTwice, 3000);
    if (t == 5 && supply) return Refuse(std::move(check), kSupplyTwice, 3000);
    lord |= t == 1 || t == 7;
    commander |= t == 2;
    strategist |= t == 3;
    supply |= t == 5;
    bool anyWagon = false;
    for (const TLineupUnit& u : army.Units) anyWagon |= u.Kind == kWagonTroopKind;
    // A second supply officer was refused above, so wagons counts the troops of one army, 0 to 4.
    // With wagonEntries 2, three wagon troops are refused. This holds for a supporter's supply
    // officer too.
    if (t == 5) {
      for (const TLineupUnit& u : army.Units) wagons += u.Kind == kWagonTroopKind;
      if (wagons == 0) return Refuse(std::move(check), who + kNeedWagon, 3000);
      if (wagons > wagonEntries)
        return Refuse(std::move(check), who + kWagonsOver + std::to_string(wagonEntries) + kWagonLimit, 3000);
    } else if (anyWagon) {
      return Refuse(std::move(check), who + kWagonsOnlySupply, 3000);
    }
    TLineupSlot& slot = check.Slots[i];
    slot.Used = 1;
    slot.GeneralId = g.GeneralId;
    slot.Title = g.Title;
    int main = g.MainTroop >= 1 && g.MainTroop <= 4 ? g.MainTroop : 1;
    const auto fielded = [&](int k) {
      const int kind = army.Units[static_cast<std::size_t>(k - 1)].Kind;
      return kind >= 1 && kind <= 14;
    };
    // Counts down without a break, so the lowest fielded troop wins: if main is 3 but only troops
    // 2 and 4 are fielded, main becomes 4, then 2.
    if (!fielded(main))
      for (int k = 4; k >= 1; --k)
        if (fielded(k)) main = k;
    slot.MainTroop = static_cast<std::uint8_t>(main);
    check.Armies[i] = army;
    bool anyKind = false;
    for (std::size_t k = 0; k < 4; ++k) {
      const TLineupUnit& u = army.Units[k];
      TLineupSlot::Line& line = slot.Lines[k];
      if (u.Kind != 0 && u.Soldiers == 0)
        return Refuse(std::move(check), who + kTroopPrefix + std::to_string(k + 1) + kNoSoldiers, 3000);
      anyKind |= u.Kind != 0;
      line.Kind = u.Kind;
      // Resets the whole line, including the kind written just above, so a troop without soldiers
      // leaves only zeros.
      if (u.Soldiers < 1) {
        line = {};
        continue;
      }
      // The count narrows from 32 to 16 bits here, hence the checked cast.
      line.Soldiers = checked_cast<std::uint16_t>(u.Soldiers);
      for (std::size_t m = 0; m < 3; ++m) line.Seq[m] = u.Materiel[m].Seq;
    }
    if (!anyKind) return Refuse(std::move(check), who + kNoTroops, 3000, false);
  }
  if (!supporter) {
    // Set before the refusals below, so a refused result carries it as well.
    check.ClearSupplies = !supply;
    if (!commander) return Refuse(std::move(check), kNoCommander, 5000);
    if (!strategist) return Refuse(std::move(check), kNoStrategist, 5000);
    if (!supply) return Refuse(std::move(check), kNoSupply, 5000);
  }
  check.Passed = true;
  return check;
}

}  // namespace qel
