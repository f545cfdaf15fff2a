/*
 * Takes a facility upgrade from the menu page to the order sent to the server.
 * BuildFacility_FromMenu checks the conditions and calls Open, which works out each cost and packs
 * it with the current holding into the byte string UpgradeNeeds. Draw, the scrolling and
 * CheckAndConfirm read only that string, so the holdings shown and tested are those of the moment
 * the window opened. When no line is short, the OK button leads to a modal question, whose OK runs
 * SendUpgrade. Menu codes and facility numbers are different sequences, and FacilityOf translates
 * between them.
 */
#include "nation/build_facility_form.h"

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <utility>

#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gameui/modal_menu_form.h"
#include "media/dx_sur_item_db.h"
#include "nation/function_form.h"
#include "nation/militia_commands.h"
#include "nation/militia_depos_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr const char* kUpgradeMoney = "\xADx\xB8\xEA";                                                       // 軍資
constexpr const char* kUpgradeFodder = "\xC2\xB3\xAF\xB0";                                                   // 糧秣
constexpr const char* kUpgradeHerbs = "\xC3\xC4\xA7\xF7";                                                    // 藥材
constexpr const char* kUpgradeRations = "\xADx\xC2\xB3";                                                     // 軍糧
constexpr const char* kUpgradeMoneyShort = "\xADx\xB8\xEA\xA4\xA3\xA8\xAC";                                  // 軍資不足
constexpr const char* kUpgradeCannotUpgrade = "\xA1" "A\xB5L\xAAk\xA4\xC9\xAF\xC5\xB3]\xACI\xA1" "C";        // ，無法升級設施。
constexpr const char* kUpgradeResourcesShort = "\xB8\xEA\xB7\xBD\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xA4\xC9\xAF\xC5\xB3]\xACI\xA1" "C";  // 資源不足，無法升級設施。
constexpr const char* kUpgradeSureUpgrade = "\xBDT\xA9w\xADn\xA4\xC9\xAF\xC5\xB3]\xACI\xA1H";                // 確定要升級設施？
constexpr const char* kUpgradeRaise = "\xB4\xA3\xAA@";                                                        // 提昇
constexpr const char* kUpgradeTrainingHall = "\xAD\xD7\xC3\xC0\xB3\xF5";                                      // 修藝場
constexpr const char* kUpgradeLimitReached = "\xB3W\xBC\xD2\xA4w\xB9" "F\xA4W\xAD\xAD\xA1" "C";              // 規模已達上限。
constexpr const char* kUpgradeMaterialMore = "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xA7\xF7\xAE\xC6\xA6s\xA9\xF1\xA4W\xAD\xAD";  // 升級後增加材料存放上限
constexpr const char* kUpgradeMaterialStack = "\xA5i\xB0\xEF\xC5|\xA7\xF7\xAE\xC6\xA4W\xAD\xAD";             // 可堆疊材料上限
constexpr const char* kUpgradeVaultMore = "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xC4_\xAEw\xA6s\xA9\xF1\xA4W\xAD\xAD";  // 升級後增加寶庫存放上限
constexpr const char* kUpgradeVaultStack = "\xA5i\xB0\xEF\xC5|\xC4_\xAEw\xA4W\xAD\xAD";                      // 可堆疊寶庫上限
constexpr const char* kUpgradePieces = "\xAD\xD3";                                                             // 個
constexpr const char* kUpgradeArrow = "\xA1\xF7";                                                              // →
constexpr const char* kUpgradeHallHelp = "\xA4\xC9\xAF\xC5\xA7\xB9\xA6\xA8\xAB\xE1\xA1" "A\xA5i\xA8\xD1\xB6i\xB6\xA5\xA7\xDE\xAF\xE0\xAD\xD7\xBDm";  // 升級完成後，可供進階技能修練
constexpr const char* kUpgradeHeld = "\xB2{\xA6\xB3\xB8\xEA\xB7\xBD";                                         // 現有資源
constexpr const char* kUpgradeNeeded = "\xA4\xC9\xAF\xC5\xBB\xDD\xA8" "D";                                     // 升級需求
constexpr const char* kUpgradeScale = "\xB3W\xBC\xD2";                                                         // 規模
constexpr const char* kUpgradeBarracksName = "\xADx\xC0\xE7";                                                  // 軍營
constexpr const char* kUpgradeTitleShort = "\xC0Y\xBB\xCE\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6\xA4\xC9\xAF\xC5\xC0\xE7\xA6" "a";  // 頭銜不足，無法執行升級營地
constexpr const char* kUpgradeUpgrading = "\xB3]\xACI\xA5\xBF\xA6" "b\xB4\xA3\xA4\xC9\xB3W\xBC\xD2\xA4\xA4";  // 設施正在提升規模中
constexpr const char* kUpgradeCampShort = "\xC0\xE7\xA6" "a\xB3W\xBC\xD2\xA4\xA3\xA8\xAC";                    // 營地規模不足
constexpr const char* kUpgradeNoActionPoints = "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC";      // 你的行動力不足
constexpr const char* kUpgradeFinishOthers = "\xBB\xDD\xA7\xB9\xA6\xA8\xA6U\xB3]\xACI";                       // 需完成各設施
constexpr const char* kUpgradeFinishOthersTail = "\xAF\xC5(\xADx\xB3\xC6\xAEw10\xAF\xC5)\xA4~\xAF\xE0\xA4\xC9\xAF\xC5";  // 級(軍備庫10級)才能升級

// There is no icon for herbs: Draw leaves their icon at 0 and shows the text alone.
constexpr std::uint16_t kUpgradeMoneyIcon = 30024, kUpgradeFodderIcon = 28020, kUpgradeRationsIcon = 25028;
constexpr std::uint16_t kUpgradeTitleColour = 0xFFFA, kUpgradeShadeColour = 0x0841, kUpgradeNameColour = 0xFC00;
// The hall's index in the facility table. It lies outside FacilityOf's range, which is why code 11
// is handled on its own throughout.
constexpr int kUpgradeHallFacility = 29;

// Per code 1..10: money, fodder and rations per level, then the (item, amount) pairs per level.
struct TCost {
  // Amounts for one level; Open multiplies them by the level to be reached.
  std::int32_t money, fodder, rations;
  std::array<std::pair<std::uint16_t, std::int32_t>, 6> materials;
};
// Rows go by menu code minus one, not by facility number. Raising code 2 to level 3 takes the
// second row times three: 150000 money and 6000 of item 25001.
constexpr std::array<TCost, 10> kUpgradeCosts{{
    {200000, 1000000, 500000, {{{25001, 5000}, {25053, 5000}, {25062, 200}, {25010, 200}, {25011, 100}, {25063, 100}}}},
    {50000, 200000, 100000, {{{25001, 2000}, {25053, 2000}, {25002, 1000}, {25054, 1000}, {25006, 500}, {25058, 500}}}},
    {50000, 200000, 100000, {{{25001, 2000}, {25053, 2500}, {25003, 1000}, {25055, 1000}, {25007, 500}, {25059, 500}}}},
    {50000, 200000, 100000, {{{25001, 2500}, {25053, 2000}, {25004, 1000}, {25056, 1000}, {25008, 500}, {25060, 500}}}},
    {50000, 200000, 100000, {{{25001, 2000}, {25053, 2500}, {25004, 1000}, {25056, 1000}, {25008, 500}, {25060, 500}}}},
    {50000, 200000, 100000, {{{25001, 2000}, {25053, 2500}, {25003, 1000}, {25055, 1000}, {25007, 500}, {25059, 500}}}},
    {50000, 200000, 100000, {{{25001, 2500}, {25053, 2000}, {25002, 1000}, {25054, 1000}, {25006, 500}, {25058, 500}}}},
    {100000, 200000, 100000, {{{25001, 2500}, {25053, 2500}, {25005, 1000}, {25057, 1000}, {25009, 500}, {25061, 500}}}},
    {50000, 200000, 100000, {{{25001, 2000}, {25053, 2500}, {25003, 1000}, {25055, 1000}, {25007, 500}, {25059, 500}}}},
    {50000, 200000, 100000, {{{25001, 2500}, {25053, 2000}, {25002, 1000}, {25054, 1000}, {25006, 500}, {25058, 500}}}},
}};

// The training hall's list, whatever the level.
constexpr std::array<std::pair<std::uint16_t, std::int32_t>, 20> kUpgradeHallMaterials{{
    {25001, 2000}, {25002, 1000}, {25003, 650}, {25004, 400}, {25005, 200}, {25006, 130}, {25007, 65},
    {25008, 30},   {25009, 20},   {25010, 10},  {25053, 2000}, {25054, 1000}, {25055, 650}, {25056, 400},
    {25057, 200},  {25058, 130},  {25059, 65},  {25060, 30},  {25061, 20},  {25062, 10},
}};

// Owns the form, while g_BuildFacilityForm is the plain pointer used for access. Creating and
// freeing pass both together so that they stay in step.
std::unique_ptr<Ti_BuildFacilityForm> g_ownedBuild;

// A missing form counts as holding nothing, here and in UpgradeDeposit, so the upgrade is refused
// as short rather than let through.
std::int32_t UpgradeTreasury() { return g_FunctionForm ? g_FunctionForm->TreasuryFunds : 0; }
std::int32_t UpgradeDeposit(std::uint16_t id) { return g_MilitiaDeposForm ? g_MilitiaDeposForm->GetAmount(id) : 0; }

void UpgradeText(int x, int y, std::uint16_t colour, const std::string& text) { Trade_SmallText(x, y, 200, colour, text); }

// Without a role the sub-scene is 0, which lies in neither range, so Update closes the window.
bool UpgradeInCampScenes() {
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  return (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}

}  // namespace

// Translates a menu code into the facility number used by the facility table and the server
// command: code 2 gives 5, code 3 gives 2, and codes 7 to 10 stay the same. Code 11 gives 0, so
// callers must deal with the hall first.
int Ti_BuildFacilityForm::FacilityOf(int kind) {
  static constexpr int kUpgradeFacilities[11] = {0, 1, 5, 2, 6, 3, 4, 7, 8, 9, 10};
  return kind >= 1 && kind <= 10 ? kUpgradeFacilities[kind] : 0;
}

// Grows by 15 a level up to level 10 and by 5 after it: level 1 holds 115, level 10 250, level 11
// 255 and level 20 300. Levels outside 1..20 are clamped, so 0 counts as 1.
int Ti_BuildFacilityForm::StoreCapacity(int level) {
  level = std::clamp(level, 1, kHighestLevel);
  return level <= 10 ? 100 + 15 * level : 250 + 5 * (level - 10);
}

// A thousand for each level, except that level 10 gives 9999: level 9 is 9000 and level 11 is
// 11000.
int Ti_BuildFacilityForm::StackLimit(int level) {
  level = std::clamp(level, 1, kHighestLevel);
  return level == 10 ? 9999 : 1000 * level;
}

Ti_BuildFacilityForm::Ti_BuildFacilityForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  // Centres the window on the point 400, 300; integer division gives a left edge of 178 and a top
  // of 165.
  Left = 400 - kWidth / 2;
  Top = 300 - kHeight / 2;
  OkButton = Trade_MakeButton(this, 2, 100, 228, 56, 30, "btn_yes2", 0);
  OkButton->OnPress = [this](int) { CheckAndConfirm(); };
  CancelButton = Trade_MakeButton(this, 2, 288, 228, 56, 30, "btn_no2", 0);
  HelpButton = Trade_MakeButton(this, 1, kWidth - 30, 12, 16, 16, "caption", 0);
  HelpButton->OnPress = [this](int) { ShowHelp(); };
  // The up arrow carries 2 and the down arrow 1, the values by which ScrollBy tells the direction.
  UpArrow = Trade_MakeButton(this, 1, 398, 50, 12, 12, "cb54", 2);
  UpArrow->OnPress = [this](int tag) { ScrollBy(tag); };
  DownArrow = Trade_MakeButton(this, 1, 398, 210, 12, 12, "cb44", 1);
  DownArrow->OnPress = [this](int tag) { ScrollBy(tag); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetBounds(400, kTrackTop, 9, 10);
  // The thumb travels from 63 to 206. ScrollBy and Update convert between this range and the first
  // visible row, so all three must use the same constants.
  Thumb->SetMinPos(kTrackTop);
  Thumb->SetMaxPos(kTrackTop + kTrackLength);
  backPic_ = Ui_FindPicId("formNPCTrade");
  tagPic_ = Ui_FindPicId("TagBlank1");
  SetVisible(false);
}

// Appends one record of kRecord (10) bytes: resource, needed and held, each with the low byte
// first. Item 25001 (0x61A9) is stored as A9 61. Need reads the same offsets, so the two must
// change together.
void Ti_BuildFacilityForm::AddNeed(std::uint16_t resource, std::int64_t needed, std::int64_t held) {
  // Clamps to the 32-bit range before narrowing, so a huge amount sticks at the limit instead of
  // wrapping into a small or negative one.
  const auto fit = [](std::int64_t v) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
  const std::uint32_t n = fit(needed), h = fit(held);
  UpgradeNeeds += static_cast<char>(resource & 0xFF);
  UpgradeNeeds += static_cast<char>(resource >> 8);
  for (std::uint32_t v : {n, h})
    for (int i = 0; i < 4; ++i) UpgradeNeeds += static_cast<char>(v >> (8 * i) & 0xFF);
}

// Decodes one record: resource at offset 0, needed at 2, held at 6. A line outside the list gives
// a record of zeros.
Ti_BuildFacilityForm::TNeed Ti_BuildFacilityForm::Need(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  // Goes through an unsigned byte because char may be signed; a byte above 0x7F would otherwise be
  // sign-extended and spoil the bits combined with it.
  const auto b = [&](int i) { return static_cast<std::uint8_t>(UpgradeNeeds[static_cast<std::size_t>(line * kRecord + i)]); };
  const auto i32 = [&](int at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b(at)) | static_cast<std::uint32_t>(b(at + 1)) << 8 |
                                     static_cast<std::uint32_t>(b(at + 2)) << 16 | static_cast<std::uint32_t>(b(at + 3)) << 24);
  };
  return {static_cast<std::uint16_t>(b(0) | b(1) << 8), i32(2), i32(6)};
}

void Ti_BuildFacilityForm::Open(int level, int kind) {
  // A level or code outside the tables opens nothing.
  if (kind < 1 || kind > 11 || level < 1 || level > kHighestLevel) return;
  UpgradeKind = kind;
  UpgradeLevel = level;
  // Drops the previous facility's list, since AddNeed only appends.
  UpgradeNeeds.clear();
  NeedsFirstRow = 0;
  if (kind <= 10) {
    const TCost& c = kUpgradeCosts[static_cast<std::size_t>(kind - 1)];
    AddNeed(1, std::int64_t{level} * c.money, UpgradeTreasury());
    // Fodder and rations are asked for only at higher levels: from 6 for code 1 and from 11 for
    // the others. Code 2 at level 11 needs 2200000 fodder and 1100000 rations, at level 10 none.
    // The list thus has seven or nine lines.
    if ((kind == 1 && level > 5) || (kind != 1 && level > 10)) {
      AddNeed(2, std::int64_t{level} * c.fodder, g_FunctionForm ? g_FunctionForm->Fodder : 0);
      AddNeed(4, std::int64_t{level} * c.rations, g_FunctionForm ? g_FunctionForm->Rations : 0);
    }
    for (const auto& [item, amount] : c.materials) AddNeed(item, std::int64_t{level} * amount, UpgradeDeposit(item));
  } else {
    // The hall's costs are fixed and the level plays no part. Its fodder is compared with the
    // militia's depot, whereas codes 1 to 10 compare theirs with the function form's Fodder.
    AddNeed(1, 600000, UpgradeTreasury());
    AddNeed(2, 1000000, UpgradeDeposit(Ti_MilitiaDeposForm::kFodderId));
    AddNeed(3, 15000, UpgradeDeposit(Ti_MilitiaDeposForm::kHerbsId));
    for (const auto& [item, amount] : kUpgradeHallMaterials) AddNeed(item, amount, UpgradeDeposit(item));
  }
  // Goes with NeedsFirstRow = 0 above, so that the thumb and the list start at the same place.
  Thumb->MoveTo(kTrackTop);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  else SetVisible(true);
}

std::string Ti_BuildFacilityForm::KindName() const {
  if (UpgradeKind == 11) return kUpgradeTrainingHall;
  const int f = FacilityOf(UpgradeKind);
  // The camp is called a barracks while the character stands in a city owned by their own militia.
  // The test for a nonzero militia matters: without it, a character in no militia would match a
  // city whose owner is 0.
  if (f == kFacilityCamp && g_Role && g_Role->MilitiaNo != 0) {
    const int city = MapCity(g_Role->MapNo);
    // The city number is checked against 1..kNationCities before it is used as an index.
    if (city >= 1 && city <= kNationCities && CityTable[static_cast<std::size_t>(city)].OwnerMilitia == g_Role->MilitiaNo)
      return kUpgradeBarracksName;
  }
  return f >= 1 && f <= kMilitiaFacilities ? Facility_Name(f) : std::string();
}

// Stops at the first short line and gives a single message, even if several are short. Holding
// exactly the needed amount is enough.
void Ti_BuildFacilityForm::CheckAndConfirm() {
  for (int n = 0; n < LineCount(); ++n) {
    const TNeed need = Need(n);
    if (need.Held >= need.Needed) continue;
    PromptLine_Show(n == 0 ? std::string(kUpgradeMoneyShort) + kUpgradeCannotUpgrade : std::string(kUpgradeResourcesShort));
    return;
  }
  if (!g_ModalMenuForm) return;
  const std::string name = UpgradeKind == 11 ? std::string(kUpgradeTrainingHall) : KindName();
  g_ModalMenuForm->Open(kUpgradeSureUpgrade, 1, 0, std::string(kUpgradeRaise) + name);
  // Replaces the shared dialog's OK action for this question; SendUpgrade puts the default back.
  g_ModalMenuForm->BindOk([this](int) { SendUpgrade(); });
}

// Runs from the dialog's OK. The default action is restored before anything else, so a later user
// of the same dialog doesn't send an upgrade, and this happens even when there is no sender.
void Ti_BuildFacilityForm::SendUpgrade() {
  if (g_ModalMenuForm) g_ModalMenuForm->BindOk([](int tag) { g_ModalMenuForm->DefaultOk(tag); });
  if (!g_MsgSender) return;
  // The hall has its own command, 4, and returns before the queries; the other codes send command
  // 1 with their facility number, followed by property queries 3 and 5.
  if (UpgradeKind == 11) return g_MsgSender->SendFacilityCmd(4, 0);
  const int f = FacilityOf(UpgradeKind);
  if (f == 0) return;
  g_MsgSender->SendFacilityCmd(1, f);
  g_MsgSender->SendPropertyQuery(3, 0);
  g_MsgSender->SendPropertyQuery(5, 0);
}

// For the two stores the text is worked out from the level in the facility table, not from
// UpgradeLevel. At level 9 it shows capacity 235 → 250 and stack 9000 → 9999. At level 0 only the
// figures of level 1 appear, and at level 20 only the notice that the limit is reached.
void Ti_BuildFacilityForm::ShowHelp() {
  std::string text;
  if (UpgradeKind == 9 || UpgradeKind == 10) {
    const int level = FacilityTable_Level(UpgradeKind == 9 ? kFacilityMaterialStore : kFacilityVault);
    const char* more = UpgradeKind == 9 ? kUpgradeMaterialMore : kUpgradeVaultMore;
    const char* stack = UpgradeKind == 9 ? kUpgradeMaterialStack : kUpgradeVaultStack;
    const auto n = [](int v) { return std::to_string(v); };
    if (level >= kHighestLevel) text = kUpgradeLimitReached;
    else if (level <= 0)
      text = more + n(StoreCapacity(1)) + kUpgradePieces + "\r" + stack + n(StackLimit(1)) + kUpgradePieces;
    else
      text = more + n(StoreCapacity(level)) + kUpgradePieces + kUpgradeArrow + n(StoreCapacity(level + 1)) + kUpgradePieces + "\r" + stack +
             n(StackLimit(level)) + kUpgradePieces + kUpgradeArrow + n(StackLimit(level + 1)) + kUpgradePieces;
  } else if (UpgradeKind == 11) {
    text = kUpgradeHallHelp;
  } else {
    const int f = FacilityOf(UpgradeKind);
    if (f != 0) text = Facility_UpgradeText(f, true);
  }
  // An empty text, as for a code without a facility, shows nothing.
  if (g_ShortMsgForm && !text.empty()) g_ShortMsgForm->ShowMessage(text, 5000, true);
}

// Moves the list by one row, and does nothing when all lines fit. The first row stays within 0 and
// lines - 5: with seven lines it runs from 0 to 2.
void Ti_BuildFacilityForm::ScrollBy(int tag) {
  const int lines = LineCount();
  if (lines < kLinesShown + 1) return;
  if (tag == 1 && NeedsFirstRow + kLinesShown < lines) ++NeedsFirstRow;
  if (tag == 2 && NeedsFirstRow > 0) --NeedsFirstRow;
  // Places the thumb in proportion to the row: with seven lines, row 1 gives 63 + 143 * 1 / 2 =
  // 134.
  Thumb->MoveTo(kTrackTop + kTrackLength * NeedsFirstRow / std::max(1, lines - kLinesShown));
}

void Ti_BuildFacilityForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  // Repeats a strip of the background 15 pixels wide 25 times, covering 375 pixels of the title
  // row before the tags and texts go on top.
  for (int i = 0; i < 25; ++i) Ui_DrawPicRect(backPic_, Left + 41 + 15 * i, Top + 20, Twb_Rect{40, 20, 55, 42}, true, 31);
  Ui_DrawPic(tagPic_, Left + 82, Top + 20, true, 31);
  Ui_DrawPic(tagPic_, Left + 285, Top + 20, true, 31);
  // Drawn twice, one pixel apart, with the dark copy first so that the light text lies over its
  // own shadow.
  UpgradeText(Left + 91, Top + 24, kUpgradeShadeColour, kUpgradeHeld);
  UpgradeText(Left + 92, Top + 25, kUpgradeTitleColour, kUpgradeHeld);
  UpgradeText(Left + 294, Top + 24, kUpgradeShadeColour, kUpgradeNeeded);
  UpgradeText(Left + 295, Top + 25, kUpgradeTitleColour, kUpgradeNeeded);
  std::string title;
  if (UpgradeKind == 11) {
    title = std::string("    ") + kUpgradeTrainingHall;
  } else {
    // The numerals run 零..十 only: levels 11..20 read 十 instead of reading past the string.
    const int level = std::clamp(UpgradeLevel, 0, 10);
    title = KindName() + kUpgradeArrow + kUpgradeScale + std::string(NumeralNamesZero[static_cast<std::size_t>(level)]);
  }
  UpgradeText(Left + Width / 2 - 50, Top + 25, kUpgradeTitleColour, title);
  UpgradeText(Left + Width / 2 - 49, Top + 24, kUpgradeShadeColour, title);
  for (int r = 0; r < kLinesShown; ++r) {
    const int line = NeedsFirstRow + r;
    if (line >= LineCount()) break;
    const TNeed need = Need(line);
    std::string name;
    std::uint16_t icon = 0;
    // Values 1 to 4 share this field with item numbers. That works because the item numbers in the
    // cost tables start at 25001; anything else is looked up as an item and serves as its own icon
    // number.
    switch (need.Resource) {
      case 1: name = kUpgradeMoney, icon = kUpgradeMoneyIcon; break;
      case 2: name = kUpgradeFodder, icon = kUpgradeFodderIcon; break;
      case 3: name = kUpgradeHerbs; break;
      case 4: name = kUpgradeRations, icon = kUpgradeRationsIcon; break;
      default: name = ObjData_GetName(need.Resource) + "\xA1G", icon = need.Resource; break;  // ：
    }
    const int y = Top + 50 + 34 * r;
    // Each line is drawn in two columns with the same icon and name: the holding on the left and
    // the need on the right.
    for (const auto& [x, textX, amount] : {std::tuple{Left + 40, Left + 75, need.Held}, std::tuple{Left + 234, Left + 273, need.Needed}}) {
      if (icon != 0 && g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(x, y, icon, true, -1, -1, 0);
      UpgradeText(textX, y + 2, kUpgradeNameColour, name);
      UpgradeText(textX, y + 17, kUpgradeTitleColour, std::to_string(amount));
    }
  }
}

void Ti_BuildFacilityForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // Resets the scrolling while hidden, list and thumb together.
    NeedsFirstRow = 0;
    Thumb->MoveTo(kTrackTop);
    return;
  }
  // Closes the window once the character is no longer in one of the camp's sub-scenes.
  if (!UpgradeInCampScenes()) {
    handler.QueueHide(this);
    return;
  }
  const int lines = LineCount();
  // While the thumb is dragged, the row follows from its position, the reverse of ScrollBy. With
  // 23 lines and the thumb at 134 it is 18 * 71 / 143 = 8, rounded down; the end of the track
  // gives 18, the last possible row.
  if (lines > kLinesShown && Thumb->Dragging)
    NeedsFirstRow = std::clamp((lines - kLinesShown) * (Thumb->Top - kTrackTop) / kTrackLength, 0, lines - kLinesShown);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void BuildFacility_Create() {
  OwnedForm_CreateManaged(g_ownedBuild, g_BuildFacilityForm);
}

void BuildFacility_Free() {
  OwnedForm_FreeManaged(g_ownedBuild, g_BuildFacilityForm);
}

// The order of the checks decides which message appears, as each refusal returns at once. Nothing
// is deducted here: action points are only compared, and resources are left to the window.
void BuildFacility_FromMenu(int page) {
  if (!g_BuildFacilityForm || page < 1 || page > 11) return;
  // Sent before the checks, so it goes out even when the upgrade is then refused.
  if (g_MsgSender) g_MsgSender->SendMilitiaCmd(13, 1);
  // The hall can only be built from level 0, and it skips the checks below. Once it has a level,
  // the page does nothing.
  if (page == 11 && FacilityTable_Level(kUpgradeHallFacility) == 0) return g_BuildFacilityForm->Open(1, 11);
  if (page == 11) return;
  const int f = Ti_BuildFacilityForm::FacilityOf(page);
  const int camp = FacilityTable_Level(kFacilityCamp);
  const int level = FacilityTable_Level(f);
  // Each camp level asks for ten more title ranks: raising a camp at level 3 needs title 30.
  if (page == 1 && g_Role && g_Role->Title < 10 * camp) {
    if (g_MessageForm) g_MessageForm->ShowText(kUpgradeTitleShort);
    return;
  }
  if (f >= 0 && f < static_cast<int>(FacilityTable.size()) && FacilityTable[static_cast<std::size_t>(f)].Upgrading) {
    return PromptLine_Show(Facility_Name(f) + kUpgradeUpgrading);
  }
  // A facility can rise to twice the camp's level: with the camp at 3, one at 5 may go to 6, but
  // one at 6 is refused. With the camp at 0 each of these facilities is refused, the camp
  // included.
  if (level >= 2 * camp) return PromptLine_Show(kUpgradeCampShort);
  const int cost = page == 1 || page == 8 ? 100 : 50;
  if (!g_Role || g_Role->ActionPoints < cost) return PromptLine_Show(kUpgradeNoActionPoints);
  // From level 5 on, the camp waits for the others. At camp level 6 they must all have reached 12,
  // except the armoury, for which 10 is always enough. The loop runs over facility numbers, not
  // menu codes.
  if (page == 1 && camp >= 5) {
    bool reached = FacilityTable_Level(kFacilityArmoury) >= 10;
    for (int other = 2; other <= 10; ++other)
      if (other != kFacilityArmoury && FacilityTable_Level(other) < 2 * camp) reached = false;
    if (!reached) return PromptLine_Show(kUpgradeFinishOthers + std::to_string(2 * camp) + kUpgradeFinishOthersTail);
  }
  // Passes the level to reach, not the present one. A facility already at 20 would ask for 21,
  // which Open refuses without a message.
  g_BuildFacilityForm->Open(level + 1, page);
}

}  // namespace qel
