// The list board's militia pages (grade salaries, work funds, grade permissions), the governor's
// proclamation, the city page with its commands and attribute notice, and the skill holders' list.
#include <algorithm>
#include <string>

#include "common/big5_text.h"
#include "gamebase/text_tables.h"
#include "nation/castle_act_form.h"
#include "nation/list_board_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "nation/tax_form.h"
#include "nation/work_list.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "world/role.h"

namespace qel {
namespace list_board_city {
namespace {

constexpr char kTael[] = " \xA8\xE2";  // 兩
constexpr char kWorkWeapons[] = "\xA7L\xBE\xB9";  // 兵器
constexpr char kWorkRations[] = "\xADx\xC2\xB3";  // 軍糧
constexpr char kWorkMedicine[] = "\xC3\xC4\xAB~";  // 藥品
constexpr char kProc3[] = "  \xA1i\xB0Q\xA5\xEF\xB6\xC0\xA4y\xA1j";  // 【討伐黃巾】
constexpr char kProc5[] = "  \xB6\xC0\xA4y\xA7@\xB6\xC3\xA1" "A\xA7\xAF\xA8\xA5\xB4" "b\xB2\xB3\xA1" "A";  // 黃巾作亂，妖言惑眾，
constexpr char kProc6[] = "  \xBCs\xA5l\xA5|\xA4\xE8\xAD^\xB6\xAF\xBB\xA8\xB3\xC7\xB3t\xB3t\xA5[\xA4J\xB8q\xADx\xA1" "A";  // 廣召四方英雄豪傑速速加入義軍，
constexpr char kProc7[] = "  \xA4O\xB0h\xC2Z\xA5\xC1\xB8\xE9\xC4\xD2\xA1" "A\xA5H\xBC\xD6\xA4\xD3\xA5\xAD\xA1" "C";  // 力退擾民賊黨，以樂太平。
constexpr char kProcSign[] = "          \xAB\xB0\xA5" "D  \xB7q\xA7i";  // 城主  敬告
// The row labels from here to kMood are eight bytes each. WithValue takes that length as the part
// of a row a long value may not overwrite.
constexpr char kOwner[] = "\xA9\xD2\xC4\xDD\xB6\xD5\xA4O";  // 所屬勢力
constexpr char kGovernor[] = "\xA4\xD3\xA6u\xA6W\xBA\xD9";  // 太守名稱
constexpr char kFeature[] = "\xAB\xB0\xA6\xC0\xAFS\xBCx";  // 城池特徵
constexpr char kScale[] = "\xAB\xB0\xA6\xC0\xB3W\xBC\xD2";  // 城池規模
constexpr char kRelief[] = "\xB1\xCF\xA8" "a\xB6i\xAB\xD7";  // 救災進度
constexpr char kTaxLaw[] = "\xAB\xB0\xA6\xC0\xB5|\xAAk";  // 城池稅法
constexpr char kAttributes[] = "\xAB\xB0\xA6\xC0\xC4\xDD\xA9\xCA";  // 城池屬性
constexpr char kLaws[] = "\xAB\xB0\xA6\xC0\xAAk\xA5O";  // 城池法令
constexpr char kListBoardCityWanted[] = "\xB3q\xBDr\xA6W\xB3\xE6";  // 通緝名單
constexpr char kMood[] = "\xAB\xB0\xA6\xC0\xA5\xC1\xA4\xDF";  // 城池民心
constexpr char kUnknown[] = "\xA5\xBC\xAA\xBE";  // 未知
// The number in these names is the position of the right's byte in RightsCopy, so the order cannot
// change without the rights data changing too.
constexpr char kR0[] = "\xAA\xAB\xAB~\xA6s\xA9\xF1";  // 物品存放
constexpr char kR1[] = "\xB6\xD5\xA4O\xB1\xA1\xB3\xF8";  // 勢力情報
constexpr char kR2[] = "\xB3]\xACI\xB1\xA1\xB3\xF8";  // 設施情報
constexpr char kR3[] = "\xC0\xE7\xA6" "a\xB1\xA1\xB3\xF8";  // 營地情報
constexpr char kR4[] = "\xA6\xA8\xAD\xFB\xAA\xAC\xAAp";  // 成員狀況
constexpr char kR5[] = "\xB8\xEA\xB7\xBD\xB1\xA1\xB3\xF8";  // 資源情報
constexpr char kR6[] = "\xB0\xD3\xA9\xB1\xB1\xA1\xB3\xF8";  // 商店情報
constexpr char kR7[] = "\xADx\xB3\xC6\xB1\xA1\xB3\xF8";  // 軍備情報
constexpr char kR8[] = "\xA9\xDB\xB6\xD2\xA4h\xA7L";  // 招募士兵
constexpr char kR9[] = "\xC1\xCA\xB6R\xADx\xB0\xA8";  // 購買軍馬
constexpr char kR10[] = "\xBBs\xA7@\xADx\xC2\xB3";  // 製作軍糧
constexpr char kR11[] = "\xBBs\xA7@\xC3\xC4\xAB~";  // 製作藥品
constexpr char kR12[] = "\xBBs\xA7@\xA7L\xBE\xB9";  // 製作兵器
constexpr char kR13[] = "\xB0}\xAE" "e\xB9w\xC4\xFD";  // 陣容預覽
constexpr char kR14[] = "\xBDs\xB2\xD5";  // 編組
constexpr char kR15[] = "\xC0\xE7\xA6" "a\xA6\xAC\xA7L";  // 營地收兵
constexpr char kR16[] = "\xA7\xF7\xAE\xC6\xA6s\xA9\xF1";  // 材料存放
constexpr char kR17[] = "\xC4_\xAEw\xA6s\xA9\xF1";  // 寶庫存放
constexpr char kListBoardCityClosed[] = "\xC3\xF6\xB3\xAC";  // 關閉
constexpr char kFaction[] = "\xB6\xD5\xA4O";  // 勢力
constexpr char kOpen[] = "\xB6}";  // 開
constexpr char kShut[] = "\xC3\xF6";  // 關
constexpr char kAttrImpact[] = "\xC4\xDD\xA9\xCA\xBCv\xC5T";  // 屬性影響
constexpr char kOutput[] = "\xB2\xA3\xB6q";  // 產量
constexpr char kA1[] = "\xB6}\xBE\xC1";  // 開墾
constexpr char kA2[] = "\xB0\xD3\xB7~";  // 商業
constexpr char kA3[] = "\xAF" "b\xAA\xAA";  // 畜牧
constexpr char kA4[] = "\xC4q\xB2\xA3";  // 礦產
constexpr char kA5[] = "\xA8\xBE\xBFm";  // 防禦
constexpr char kA6[] = "\xC5\xB1\xB3y";  // 鑄造
constexpr char kP1[] = "\xB9" "A\xA7@";  // 農作
constexpr char kP2[] = "\xBA\xAE\xB3" "f";  // 漁貨
constexpr char kP3[] = "\xA6\xD7\xC3\xFE";  // 肉類
constexpr char kP4[] = "\xC4q\xA5\xDB";  // 礦石
constexpr char kP5[] = "\xC3\xC4\xA7\xF7";  // 藥材
constexpr char kP6[] = "\xA4\xEC\xA7\xF7";  // 木材

// Index i names byte i of RightsCopy. The names are eight bytes except number 14, which has four,
// and so the page pads them to eight.
constexpr const char* kRightNames[18] = {kR0, kR1, kR2, kR3, kR4, kR5, kR6, kR7, kR8,
                                         kR9, kR10, kR11, kR12, kR13, kR14, kR15, kR16, kR17};
// Shown for a feature or scale of 0.
constexpr char kNoWord[] = "    ";
// In the order of the values in GeneralsData, cultivation first; CityDevelopment has its first two
// entries the other way round.
constexpr const char* kAttributeNames[6] = {kA1, kA2, kA3, kA4, kA5, kA6};
// Paired by index with kAttributeNames: the attribute at i is shown as affecting the output of
// product i.
constexpr const char* kProducts[6] = {kP1, kP2, kP3, kP4, kP5, kP6};
// Entry 0 is a filler, so the index equals the row number 1..10.
constexpr const char* kCityLabels[11] = {"",      kOwner,   kGovernor, kFeature, kScale, kRelief,
                                         kTaxLaw, kAttributes, kLaws,  kListBoardCityWanted,  kMood};
// The works whose funds the page lists, in its order (the work list's numbers), and the three
// war works the first rows carry on.
constexpr int kFundWorkNumbers[10] = {1, 2, 3, 4, 5, 6, 14, 16, 18, 19};
// Entry r - 1 is the second column of fund row r, for rows 1 to 3.
constexpr const char* kFundSecond[3] = {kWorkWeapons, kWorkRations, kWorkMedicine};
// The cities of the built-in city table: 1..39. Its faction and governor names are not shipped,
// so a city without an owner name shows a blank for both.
constexpr int kBuiltInCities = 39;

// The proclamation page gives the first colour to rows 1 to 9 and the second to the rows from 10
// on.
constexpr std::uint16_t kProclamationColour = 0x0015, kListBoardCityRowColour = 0x07FF;
constexpr int kCityPageTop = 85;
constexpr std::size_t kCityLabelWidth = 25;

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Pads with blanks on the right and never cuts: a four-byte name padded to 8 gains four blanks,
// while one of ten bytes comes back unchanged.
std::string Padded(const std::string& text, std::size_t n) { return text.size() >= n ? text : text + Blanks(n - text.size()); }

// The caption's end replaced by the value: the first n - v + 1 bytes (n - v for `tight`), never
// fewer than the label's own bytes.
std::string WithValue(const std::string& caption, std::size_t label, const std::string& value, bool tight) {
  // The arithmetic is signed because a value longer than the caption would wrap an unsigned
  // difference to a huge number. With a 25-byte caption and a 4-byte value, 22 bytes are kept and
  // the row is 26 long. A 20-byte value would leave 6, so the 8 label bytes are kept instead and
  // the row grows to 28.
  const long long keep = static_cast<long long>(caption.size()) - static_cast<long long>(value.size()) + (tight ? 0 : 1);
  return caption.substr(0, static_cast<std::size_t>(std::max<long long>(keep, static_cast<long long>(label)))) + value;
}

// Reads four bytes, lowest first, by shifting them in from the highest down: 10 27 00 00 gives
// 0x2710, or 10000. The cast to unsigned keeps bytes from 0x80 up from being sign-extended. If
// fewer than four bytes remain at the position, the result is 0.
std::uint32_t U32At(const std::string& bytes, std::size_t at) {
  if (bytes.size() < at + 4) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace
}  // namespace list_board_city

using namespace list_board_city;

// Turns a right's byte into its word: 0 is closed, 1 to 9 pick OfficialGrades at value - 1, 10 is
// the whole faction. Other values give an empty text, so the row shows the right's name without a
// setting.
std::string Ti_ListBoardForm::RightValueText(int value) {
  if (value == 0) return kListBoardCityClosed;
  if (value >= 1 && value <= 9) return std::string(OfficialGrades[static_cast<std::size_t>(value - 1)]);
  if (value == 10) return kFaction;
  return {};
}

// Fills or lays out the rows for kinds 9 to 13 and returns true; false tells the caller that the
// kind is not one of these pages. Kinds 9 and 13 draw on what SetRankSalaries and LoadRights
// stored, so those have to run first for the page to show current data.
bool Ti_ListBoardForm::ShowMilitiaPage(int kind) {
  const auto row = [this](int r) -> Ti_StaticText& { return *Rows[static_cast<std::size_t>(r)]; };
  switch (kind) {
    case 9:
      for (int r = 1; r <= 9; ++r) {
        // Row r needs the first 4 * r bytes. With only 8 bytes stored, rows 1 and 2 show their
        // salaries and row 3, which needs 12, falls back to "0".
        const std::string salary = RankSalaries.size() >= static_cast<std::size_t>(4 * r)
                                       ? std::to_string(U32At(RankSalaries, static_cast<std::size_t>(4 * (r - 1))))
                                       : "0";
        row(r).SetCaption(std::string(OfficialGrades[static_cast<std::size_t>(r - 1)]) + Blanks(9) + salary +
                          kTael);
        row(r).SetAlignment(1);
      }
      return true;
    case 10:
      for (int r = 1; r <= 10; ++r) {
        std::string text = Nation_WorkName(kFundWorkNumbers[r - 1]) + Blanks(7) + "0" + kTael;
        // Only the first three rows have a second column, which is also the length of kFundSecond.
        if (r <= 3) text += Blanks(5) + kFundSecond[r - 1] + Blanks(7) + "0" + kTael;
        row(r).SetCaption(text);
        row(r).SetAlignment(0);
      }
      return true;
    case 11: {
      // Entry 0 is unused so that the index matches the row; the empty entries clear what an
      // earlier page left in those rows.
      const char* lines[10] = {"", "", "", kProc3, "", kProc5, kProc6, kProc7, "", kProcSign};
      for (int r = 1; r <= 9; ++r) {
        row(r).SetCaption(lines[r]);
        // The proclamation is text to read, so its rows are disabled.
        row(r).SetEnabled(false);
        row(r).SetAlignment(0);
        row(r).TextColor = kProclamationColour;
      }
      for (int r = 10; r <= kRowCount; ++r) row(r).TextColor = kListBoardCityRowColour;
      return true;
    }
    case 12:
      // Only the positions change here; ParseCityPage writes the captions. Rows sit 22 pixels
      // apart from 85 down, so row 10 is at 283. CityRowClick moves them back up when it leaves
      // the page.
      for (int r = 1; r <= kRowCount; ++r) row(r).SetBounds(row(r).Left, kCityPageTop + 22 * (r - 1), row(r).Width, row(r).Height);
      return true;
    case 13:
      // Ten rows show eighteen rights in two columns: row r has right r - 1 on the left and, up to
      // row 8, right r + 9 on the right. Rows 9 and 10 have a left column only.
      for (int r = 1; r <= 10; ++r) {
        const int i = r - 1;
        const auto value = [&](int b) {
          // A byte beyond the end of RightsCopy counts as 0 and reads as closed, so the page can
          // be shown before any rights have arrived.
          return RightValueText(b < static_cast<int>(RightsCopy.size()) ? static_cast<std::uint8_t>(RightsCopy[static_cast<std::size_t>(b)]) : 0);
        };
        std::string text = Padded(kRightNames[i], 8) + "  " + value(i);
        // Right 15 is a plain switch, where any non-zero byte means open, not a grade. This test
        // must come before i < 8, which is also true for 5 and would print the byte as a grade.
        if (i == 5) {
          const bool open = RightsCopy.size() > 15 && RightsCopy[15] != 0;
          text += Blanks(7) + Padded(kRightNames[15], 8) + "  " + (open ? kOpen : kShut);
        } else if (i < 8) {
          text += Blanks(7) + Padded(kRightNames[i + 10], 8) + "  " + value(i + 10);
        }
        row(r).SetCaption(text);
        row(r).SetAlignment(0);
      }
      return true;
    default: return false;
  }
}

// Keeps the raw bytes; they are decoded each time page 9 is shown.
void Ti_ListBoardForm::SetRankSalaries(std::string_view payload) { RankSalaries.assign(payload); }

// Keeps at most 18 bytes, one for each entry of kRightNames. A shorter string is stored as it is,
// since the page checks the length before it reads.
void Ti_ListBoardForm::LoadRights(std::string_view rights) { RightsCopy.assign(rights.substr(0, 18)); }

// Consumes its own copy of the payload from the front, so the order of the reads is the message
// layout and none can be moved or dropped. The attributes stay in GeneralsData for
// ShowCityAttributes, and ListKind becomes 12 at the end, which lets CityRowClick take the row
// clicks.
void Ti_ListBoardForm::ParseCityPage(std::string payload) {
  const auto row = [this](int r) -> Ti_StaticText& { return *Rows[static_cast<std::size_t>(r)]; };
  ShowBanners = 0;
  const auto skip = [&payload](std::size_t n) { payload.erase(0, std::min(n, payload.size())); };
  skip(24);
  GeneralsData = payload.substr(0, std::min<std::size_t>(12, payload.size()));
  // A short payload is filled up with zeros, so the reads of bytes 0 to 11 below stay in range.
  GeneralsData.resize(12, '\0');
  skip(12);
  const auto attribute = [this](int i) {
    // Two bytes, low one first: 2C 01 gives 300.
    return static_cast<std::int32_t>(static_cast<std::uint8_t>(GeneralsData[static_cast<std::size_t>(2 * i)]) |
                                     static_cast<std::uint8_t>(GeneralsData[static_cast<std::size_t>(2 * i + 1)]) << 8);
  };
  // Commerce first, then cultivation, livestock, mining, defence, casting.
  static constexpr int kDevelopmentOrder[6] = {1, 0, 2, 3, 4, 5};
  // Swaps the first two values on the way: CityDevelopment[0] takes attribute 1 and [1] takes
  // attribute 0, while the rest keep their places. GeneralsData itself is not reordered.
  for (int i = 0; i < 6; ++i) CityDevelopment[static_cast<std::size_t>(i)] = attribute(kDevelopmentOrder[i]);
  const int feature = Msg_ReadByte(payload), scale = Msg_ReadByte(payload), disaster = Msg_ReadByte(payload);
  skip(8);
  const std::string owner = Msg_ReadStr(payload, 1);
  // The next two strings are read only to move past them to the governor's name.
  Msg_ReadStr(payload, 1);
  Msg_ReadStr(payload, 1);
  const std::string governor = Msg_ReadStr(payload, 1);
  // Must be tested before the read, which uses up the byte; the same goes for moodKnown below.
  const bool complete = !payload.empty();
  const int relief = Msg_ReadByte(payload);
  const bool moodKnown = !payload.empty();
  const int mood = Msg_ReadByte(payload);
  // Packs both into one number, the feature in the high byte: feature 3 and scale 2 give 770.
  CityFeatureScale = feature * 256 + scale;
  CityScale = static_cast<std::uint8_t>(scale);
  // Without a mood byte the earlier CityMood stays, while row 10 shows the unknown text.
  if (moodKnown) CityMood = mood;

  const int city = g_Role ? MapCity(g_Role->MapNo) : 0;
  const bool builtIn = city >= 1 && city <= kBuiltInCities;
  // The range test comes first so that a map outside the known cities, or a missing role, never
  // indexes CityTable.
  const bool owned = city >= 1 && city <= kNationCities && CityTable[static_cast<std::size_t>(city)].OwnerMilitia != 0;
  // The owning militia's number comes first, then 1 for a city of the built-in table without such
  // an owner, else 0.
  CityBannerId = owned ? CityTable[static_cast<std::size_t>(city)].OwnerMilitia : builtIn ? 1 : 0;

  // Rows 6 to 10 are one byte wider. WithValue lets rows 1, 2 and 5 grow from 25 to 26 bytes, and
  // row 10, already 26, passes `tight` to stay there, so the ends line up.
  const auto caption = [&](int r) { return Padded(kCityLabels[r], kCityLabelWidth + (r >= 6 ? 1 : 0)); };
  const auto label = [&](int r) { return std::string(kCityLabels[r]).size(); };
  const auto write = [&](int r, const std::string& text) {
    row(r).SetCaption(text);
    row(r).SetAlignment(1);
  };
  // The name from the message is shown for cities 1 to 39 only; elsewhere a single blank takes its
  // place, here and in the governor's row.
  write(1, WithValue(caption(1), label(1), builtIn ? owner : " ", false));
  write(2, WithValue(caption(2), label(2), builtIn ? governor : " ", false));
  // Cities 8 to 10 show no feature, whatever the message says.
  if (city >= 8 && city <= 10) {
    write(3, caption(3) + " ");
  } else {
    const std::string c = caption(3);
    // Drops three of the 25 bytes and adds the word; with the four blanks of kNoWord that makes
    // 26, as in the other rows.
    write(3, c.substr(0, c.size() - 3) +
                 (feature >= 1 && feature <= 6
                      ? std::string(CityTraitNames[static_cast<std::size_t>(feature - 1)])
                      : std::string(kNoWord)));
  }
  const std::string c4 = caption(4);
  write(4, c4.substr(0, c4.size() - 3) +
               (scale >= 1 && scale <= 5 ? std::string(TownRankNames[static_cast<std::size_t>(scale - 1)])
                                         : std::string(kNoWord)));
  // A message that ends before the relief byte fills rows 1 to 4 only. ListKind is then left as it
  // was, as are the rows below.
  if (!complete) return;
  const std::string progress = std::to_string(relief) + "%";
  // DisasterNames is indexed by the number itself, unlike the feature and scale tables, which use
  // number - 1. Outside 1 to 7 the percentage stands alone.
  write(5, WithValue(caption(5), label(5),
                     disaster >= 1 && disaster <= 7
                         ? std::string(DisasterNames[static_cast<std::size_t>(disaster)]) + " " + progress
                         : progress,
                     false));
  write(6, caption(6));
  write(7, caption(7));
  // Written under the same ownership condition that CityRowClick checks before it opens the form
  // for row 8.
  if (owned) write(8, caption(8));
  write(9, caption(9));
  write(10, WithValue(caption(10), label(10), moodKnown ? std::to_string(mood) : std::string(kUnknown), true));
  // Clears captions and hints that a longer list may have left below the city page.
  for (int r = 11; r <= kRowCount; ++r) {
    row(r).SetCaption("");
    row(r).SetHintText("");
  }
  ListKind = 12;
}

// Reads name, level and text for each row until the rows or the payload run out; entries beyond
// kRowCount stay in the caller's payload. `own` receives the row of the player's own name, the
// last one if it occurs twice. A caller that passes a negative `own` gets it back unchanged.
void Ti_ListBoardForm::ParseSkillHolders(std::string& payload, int& own) {
  const auto row = [this](int r) -> Ti_StaticText& { return *Rows[static_cast<std::size_t>(r)]; };
  ShowBanners = 0;
  for (int r = 1; r <= kRowCount && !payload.empty(); ++r) {
    const std::string name = Msg_ReadStr(payload, 1);
    const int level = Msg_ReadByte(payload);
    const std::string text = Msg_ReadStr(payload, 1);
    if (g_Role && !name.empty() && name == g_Role->Name && own >= 0) own = r;
    // The ranking's numeral and dot without its leading blank.
    std::string lead = RankingRowText(r, "", "", false);
    // Cuts the trailing blanks and the first byte: for " 1.  " the last non-blank is at 2, and two
    // bytes from position 1 give "1.". A lead of blanks only becomes empty.
    const std::size_t end = lead.find_last_not_of(' ');
    lead = end == std::string::npos ? std::string() : lead.substr(1, end);
    std::string level3 = std::to_string(level);
    // Right-aligns the level in three places, so 7 becomes two blanks and a 7. The size test keeps
    // a level of four digits from wrapping the unsigned subtraction.
    level3 = std::string(level3.size() < 3 ? 3 - level3.size() : 0, ' ') + level3;
    const std::string line = lead + Big5_PadTo(name, 10) + level3 + " " + Big5_PadTo(text, 16);
    row(r).SetCaption(Padded(line, 31));
  }
}

// Returns false when the city page is not showing, so the caller can treat the click as another
// list's. On the city page it returns true for every row, but only rows 6 to 9 do something. After
// a command the board is hidden, titled and cleared.
bool Ti_ListBoardForm::CityRowClick(int tag) {
  if (ListKind != 12) return false;
  if (tag < 6 || tag > 9) return true;
  const int city = g_Role ? MapCity(g_Role->MapNo) : 0;
  switch (tag) {
    case 6:
      // The tax form is put into its mode before the request goes out.
      if (g_TaxForm) g_TaxForm->SetMode(1);
      if (g_MsgSender) g_MsgSender->SendTaxCmd(2, 0, {});
      break;
    // Needs no request: the notice is built from the attributes the city page brought along.
    case 7: ShowCityAttributes(); break;
    case 8:
      // Returns before the hiding code below, so a click on the laws of a city without an owner
      // leaves the page open and unchanged.
      if (city < 1 || city > kNationCities || CityTable[static_cast<std::size_t>(city)].OwnerMilitia == 0) return true;
      if (g_CastleActForm) g_CastleActForm->Open(3, true);
      break;
    case 9:
      if (g_MsgSender) g_MsgSender->SendWantedPost(2, {}, 0);
      break;
    default: break;
  }
  // Hiding goes through the menu handler's queue when there is one, and is done directly
  // otherwise.
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
  else SetVisible(false);
  // Takes the clicked row's caption as the title, so it has to come before the loop that empties
  // the captions.
  SetTitle(Rows[static_cast<std::size_t>(tag)]->Caption);
  for (int r = 1; r <= kRowCount; ++r) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(r)];
    row->SetCaption("");
    row->SetHintText("");
    // Puts the rows back from the city page's lower start: 300 wide, centred, 22 pixels apart from
    // 45, so row 10 is at 243.
    row->SetBounds(kWidth / 2 - 150, 45 + 22 * (r - 1), 300, 20);
  }
  return true;
}

// Shows the six attributes of the last city page in the short message window, one line each with
// the product it affects. Without that window nothing happens.
void Ti_ListBoardForm::ShowCityAttributes() {
  if (!g_ShortMsgForm) return;
  g_ShortMsgForm->Close();
  // Grows the data to 12 bytes if no city page has filled it yet, so the reads below stay in range
  // and missing values show as 0. The maximum keeps longer data from being cut.
  GeneralsData.resize(std::max<std::size_t>(GeneralsData.size(), 12), '\0');
  std::string text = std::string(kAttributes) + "\r";
  for (int i = 0; i < 6; ++i) {
    const int value = static_cast<std::uint8_t>(GeneralsData[static_cast<std::size_t>(2 * i)]) |
                      static_cast<std::uint8_t>(GeneralsData[static_cast<std::size_t>(2 * i + 1)]) << 8;
    // The number is padded to seven places so that the words after it line up: 350 is followed by
    // four blanks. Each line ends in a carriage return, as the heading does.
    text += std::string(kAttributeNames[i]) + ": " + Padded(std::to_string(value), 7) + kAttrImpact + ":" + kProducts[i] +
            kOutput + "\r";
  }
  g_ShortMsgForm->ShowMessage(text, 0, false);
}

}  // namespace qel
