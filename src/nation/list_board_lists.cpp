// The list board's lists: the ranking lists, the wanted and alliance standings, the item lists and
// the name-change list with its file, parsed from the list messages.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/big5_text.h"
#include "gamebase/obj_data.h"
#include "nation/award_forms.h"
#include "nation/list_board_form.h"
#include "nation/nation_tables.h"
#include "net/msg_fields.h"
#include "platform/paths.h"
#include "ui/static_text.h"
#include "world/role.h"

namespace qel {
namespace list_board_lists {
namespace {

// Ten two-byte characters in a row, so ListNumeral can cut numeral n at byte 2 * (n - 1). The
// literal is split wherever the next letter is itself a hex digit, since the escape before it
// would otherwise swallow that letter.
constexpr char kListNumerals[] = "\xA4@\xA4G\xA4T\xA5|\xA4\xAD\xA4\xBB\xA4" "C\xA4K\xA4" "E\xA4Q";  // 一二三四五六七八九十
constexpr char kListDot[] = "\xA1" "E";                                                         // ‧
constexpr char kPersonalRank[] = "\xAD\xD3\xA4H\xB1\xC6\xA6W";                              // 個人排名
constexpr char kWide[] = "\xA1@";                                                           // a full-width blank
constexpr char kOutside[] = "1000\xA6W\xA5H\xA5~";                                          // 1000名以外
constexpr char kNoPost[] = "\xA6" "b\xB3\xA5";                                              // 在野
constexpr char kUnknownName[] = "<\xAA\xBE\xA6W\xA4\xA3\xA8\xE3>";                          // <知名不具>
constexpr char kNoItem[] = "\xB5L";                                                           // 無
constexpr char kWins[] = "\xB3\xD3";                                                        // 勝
constexpr char kLosses[] = "\xB1\xD1";                                                      // 敗
constexpr char kArmyBefore[] = "\xB2\xC4";                                                  // 第
constexpr char kArmyAfter[] = "\xAD" "x";                                                   // 軍
constexpr const char* kTimeUnits[5] = {"\xA4\xEB", "\xA4\xE9", "\xAE\xC9", "\xA4\xC0", "\xAC\xED"};  // 月日時分秒

constexpr int kBannerRows = 20;
constexpr int kPersonalRow = 21;
constexpr std::size_t kRenameNameBytes = 16;
constexpr char kRenameFile[] = "Qel_Rename.txt";

// A server's name as the rename file writes it: a control byte standing alone (a tab, a line break)
// would break the file's columns and lines, so it becomes a blank; two-byte characters stay whole.
std::string FileSafeName(const std::string& name) {
  std::string out = name;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    // A lead byte counts as half of a pair only when a byte of 0x40 or more follows. A lead byte
    // followed by a tab is therefore no pair: the lead stays, and the tab is blanked on the next
    // turn.
    if (b >= 0x81 && b <= 0xFE && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) >= 0x40) {
      ++i;
      continue;
    }
    if (b < 0x20 || b == 0x7F) out[i] = ' ';
  }
  return out;
}

// Numeral 3 is bytes 4 and 5 of the table. A number outside 1..10 gives an empty string instead of
// reading past the table, and single numbering relies on that from row 11 on.
std::string ListNumeral(int n) { return n >= 1 && n <= 10 ? std::string(kListNumerals + 2 * (n - 1), 2) : std::string(); }

// A row's blank, numeral and "‧": 一..十, 十一..十九, 二十, nothing from row 21 on. A single
// numbering counts only 一..十 and shows the blank and "‧" alone past them.
std::string RowLead(int row, bool single) {
  if (single || row <= 10) return " " + ListNumeral(row) + kListDot;
  if (row <= 19) return " " + ListNumeral(10) + ListNumeral(row - 10) + kListDot;
  if (row == 20) return " " + ListNumeral(2) + ListNumeral(10) + kListDot;
  return {};
}

// Widths here are bytes, so a two-byte character fills two columns. Text already at or over the
// width comes back whole and is not cut.
std::string Pad(const std::string& text, std::size_t n) {
  return text.size() >= n ? text : text + std::string(n - text.size(), ' ');
}

std::string RightAligned(const std::string& text, std::size_t n) {
  return text.size() >= n ? text : std::string(n - text.size(), ' ') + text;
}

// How a kind's rows are read and shown.
struct TListKind {
  int kind;
  int value;  // bytes of the value: 1, 2 (signed with `signedValue`), 4; 0 none
  // A 16-bit militia id ends the record of such a kind. Setting this wrongly shifts the reading of
  // every later record in the message.
  bool militia;
  bool single;
  // Limits the list to 20 rows, which keeps row 21 free for the personal line.
  bool banners;
  // Shows a zero as "0"; without it a zero value leaves the column blank.
  bool alwaysValue;
};
// Only kinds read by the common loop of ParseList stand here. Kinds 13, 14, 19, 23, 24, 25 and 99
// have branches of their own and need no entry.
constexpr TListKind kListBoardListsKinds[] = {
    {1, 4, true, false, true, false},   {2, 2, true, false, true, true},   {3, 4, true, false, true, false},
    {7, 4, true, false, true, false},   {20, 4, true, false, true, false}, {4, 1, true, false, true, false},
    {5, 1, true, false, true, false},   {8, 1, true, false, true, false},  {17, 1, true, false, true, false},
    {15, 1, true, false, true, false},  {16, 2, true, false, true, false}, {18, 2, true, false, true, false},
    {6, 2, false, true, false, false},  {9, 4, false, true, false, false}, {10, 2, false, true, false, false},
    {11, 1, true, false, true, false},  {12, 1, true, false, true, false}, {21, 4, true, false, true, true},
    {22, 4, false, false, false, true},
};

const TListKind* KindOf(int kind) {
  for (const TListKind& k : kListBoardListsKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

// The date of a day count since 30 December 1899 (the proleptic Gregorian calendar).
void CivilFromDays(long long days, int& month, int& day) {
  // The count is moved to start on a 1 March, so that a leap day falls at the end of its year. Day
  // 25569 becomes 719468, which works out as day 306 of the shifted year, month index 10, and so 1
  // January.
  long long z = days - 25569 + 719468;  // days since 1 March of year 0
  // Division rounds toward zero, so a negative count is lowered first to land in the era before.
  // RenameTimeText lets through counts down to -3000000, which do get here as negatives.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // The index mp starts at 0 for March: 0..9 are March to December, 10 and 11 are January and
  // February.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
}

}  // namespace
}  // namespace list_board_lists

using namespace list_board_lists;

std::string Ti_ListBoardForm::RankingRowText(int row, const std::string& name, const std::string& value, bool single,
                                             bool fullWidth) {
  // The lead of rows 1..10 takes 5 bytes and that of rows 11..20 takes 7, so 29 and 27 both end at
  // byte 34 and the values line up. Single numbering and `fullWidth` keep 29 on every row.
  const std::size_t width = single || fullWidth || row <= 10 ? 29 : 27;
  std::string padded = name;
  // The blanks go between name and value: a 6-byte name with a 3-byte value gets 20 of them in row
  // 5. When the two together reach the width, nothing is inserted and nothing is cut.
  if (padded.size() + value.size() < width) padded.append(width - padded.size() - value.size(), ' ');
  return RowLead(row, single) + padded + value;
}

std::string Ti_ListBoardForm::RenameTimeText(double when) {
  // Converting a NaN, an infinity or a huge double to an integer is undefined, so such a time is
  // shown as day 0, midnight on 30 December.
  if (!std::isfinite(when) || std::fabs(when) > 3.0e6) when = 0;
  // Rounding down keeps the rest of the day positive for times before day 0: -0.25 is day -1 plus
  // 64800 seconds, that is 18 hours.
  long long days = static_cast<long long>(std::floor(when));
  long long seconds = std::llround((when - static_cast<double>(days)) * 86400.0);
  // Rounding to whole seconds can reach a full day, for example 86399.9 becoming 86400. The carry
  // turns that into midnight of the next day instead of hour 24.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++days;
  }
  int month = 0, day = 0;
  CivilFromDays(days, month, day);
  // The order has to match kTimeUnits. 3725 seconds give 1 hour, 2 minutes and 5 seconds; the year
  // is left out of the text.
  const long long parts[5] = {month, day, seconds / 3600, seconds / 60 % 60, seconds % 60};
  std::string out;
  for (int i = 0; i < 5; ++i) out += std::to_string(parts[i]) + kTimeUnits[i];
  return out;
}

std::string Ti_ListBoardForm::RenameFilePath() { return Path_UserDataFolder() + kRenameFile; }

// Reads one list message field by field. Every Msg_ call takes its bytes off the front of
// `payload`, so the reads must stay in message order, and an empty payload marks the end of the
// list.
void Ti_ListBoardForm::ParseList(std::string payload) {
  // Every list starts without banners: a list that names no militias leaves no banner of the
  // list before it under its rows.
  for (int r = 1; r <= kBannerRows; ++r) RowMilitiaIds[static_cast<std::size_t>(r)] = 0;
  int kind = Msg_ReadByte(payload);
  int own = 0;
  // The player's own rank, which kinds 13 and 14 do not carry. Above 0 it is a rank, 0 means
  // outside the list, and below 0 the personal line stays blank. It is read as signed so that
  // 0xFFFF arrives as -1.
  if (kind != 13 && kind != 14) own = static_cast<std::int16_t>(Msg_ReadWord(payload));
  // Set before the test for an empty list. An empty message thus keeps the old captions, but the
  // militia ids are already cleared and this flag is already 1.
  ShowBanners = 1;
  // An empty list changes nothing; only the name-change list goes on to empty its file.
  if (payload.empty() && kind != 25) return;
  const auto row = [this](int r) -> Ti_StaticText& { return *Rows[static_cast<std::size_t>(r)]; };
  const auto emptyRows = [&](int last) {
    for (int r = 1; r <= last; ++r) {
      row(r).SetCaption("");
      row(r).SetHintText("");
    }
  };

  if (kind == 14) {
    for (int r = 1; r <= kRowCount && !payload.empty(); ++r) {
      const std::string name = Msg_ReadStr(payload, 1);
      const int value = Msg_ReadWord(payload);
      row(r).SetCaption(RankingRowText(r, name, value == 0 ? std::string() : std::to_string(value), true));
      row(r).SetAlignment(1);
    }
    return;
  }

  if (kind == 25) {
    ShowBanners = 0;
    emptyRows(21);
    // Kept as received, after the kind byte and the rank word have been taken off and before the
    // loop below uses up `payload`.
    LastRenameList = payload;
    // Zero until the file is written. If the write fails, the pager then finds no records and
    // shows "0 ~ 0" instead of stepping through the older ones.
    RenameCount = 0;
    std::vector<TRenameRecord> records;
    std::string file;
    while (!payload.empty()) {
      TRenameRecord rec;
      // Both names are padded to the same byte width, which lines up the columns in the file and
      // on the board.
      rec.OldName = Big5_PadTo(Msg_ReadStr(payload, 1), kRenameNameBytes);
      rec.NewName = Big5_PadTo(Msg_ReadStr(payload, 1), kRenameNameBytes);
      // Two declarators are evaluated left to right, so the low half is read first. Inside a
      // single expression the order of the two reads would be open.
      const std::int32_t low = Msg_ReadLong(payload), high = Msg_ReadLong(payload);
      // Both halves go through an unsigned type before they are widened. A negative low half would
      // otherwise spread its sign over the upper 32 bits and spoil the double.
      const std::uint64_t bits = static_cast<std::uint32_t>(low) | (std::uint64_t{static_cast<std::uint32_t>(high)} << 32);
      std::memcpy(&rec.When, &bits, sizeof rec.When);
      file += FileSafeName(rec.OldName) + "\t" + FileSafeName(rec.NewName) + "\t" + RenameTimeText(rec.When) + "\r\n";
      records.push_back(std::move(rec));
    }
    // The whole list at once, through a temporary file: a failure leaves the last list's file.
    if (!File_WriteAtomic(RenameFilePath(), file)) return;
    RenameCount = static_cast<std::int32_t>(records.size());
    // Records are numbered from 1: three records make slots 0 to 4, with the data in 1, 2 and 3.
    // ShowRenamePage counts on this numbering.
    RenameRecords.assign(records.size() + 2, TRenameRecord{});
    for (std::size_t i = 0; i < records.size(); ++i) RenameRecords[i + 1] = std::move(records[i]);
    RenamePageEnd = RenameCount;
    ShowRenamePage(RenamePageEnd);
    return;
  }

  if (kind == 23 || kind == 24) {
    ShowBanners = 0;
    emptyRows(21);
    for (int r = 1; r <= kRowCount && !payload.empty(); ++r) {
      const std::uint16_t id = Msg_ReadWord(payload);
      // An id without object data still takes its row, shown as 無, so the rows after it keep their
      // rank.
      const std::string name = ObjData_Find(id) ? ObjData_GetName(id) : std::string(kNoItem);
      row(r).SetCaption(RowLead(r, false) + RightAligned(name, 29));
    }
    return;
  }

  if (kind == 99) {
    for (int r = 1; r <= kBannerRows && !payload.empty(); ++r) {
      const std::string name = Msg_ReadStr(payload, 1);
      const int wins = Msg_ReadWord(payload), losses = Msg_ReadWord(payload);
      const std::uint16_t militia = Msg_ReadWord(payload);
      RowMilitiaIds[static_cast<std::size_t>(r)] = militia;
      // A row without wins is blanked together with its banner. Its record has been read in full
      // and the row number moves on, so later militias keep their place.
      if (wins == 0) {
        row(r).SetCaption("");
        row(r).SetHintText("");
        RowMilitiaIds[static_cast<std::size_t>(r)] = 0;
        continue;
      }
      const std::string w = std::to_string(wins);
      // The name gives up one byte for each digit of the wins. With 120 wins it is padded to 14
      // bytes in row 3 and to 12 in row 11, where the lead is two bytes longer.
      const int width = (r <= 10 ? 17 : 15) - static_cast<int>(w.size());
      const std::string lead = r <= 10 ? " " + ListNumeral(r) + kListDot
                               : r <= 19 ? " " + ListNumeral(10) + ListNumeral(r - 10) + kListDot
                               : r == 20 ? " " + ListNumeral(2) + ListNumeral(10) + kListDot
                                         : std::string();
      row(r).SetCaption(lead + Pad(name, static_cast<std::size_t>(std::max(width, 0))) + RightAligned(w, 5) + kWins +
                        RightAligned(std::to_string(losses), 5) + kLosses);
      const int position = Nation_FindFactionOfMilitia(militia, true);
      row(r).SetHintText(position > 0 ? std::string(kArmyBefore) + std::to_string(position) + kArmyAfter : std::string());
    }
    row(kPersonalRow).SetCaption("");
    return;
  }

  if (kind == 13) return ParseCityPage(std::move(payload));
  if (kind == 19) ParseSkillHolders(payload, own);
  const TListKind* k = KindOf(kind);
  // Kind 19 has no table entry but passes here to reach the personal line at the end. Its limit
  // below is 0, so the loop that uses `k` does not run. Other kinds without an entry stop here
  // with their rows unchanged.
  if (!k && kind != 19) return;
  // Kind 4 has one more byte ahead of its rows. It is read and dropped so that the first name
  // starts in the right place.
  if (kind == 4) Msg_ReadByte(payload);
  if (kind == 15 || kind == 16) {
    // Both carry a profession byte; only kind 15 hides the personal line of another profession.
    const int profession = Msg_ReadByte(payload);
    // The last decimal digit of the role's Kind is compared: 13 matches profession 3. The -1 also
    // keeps the name match in the loop from bringing the line back.
    if (kind == 15 && g_Role && profession != g_Role->Kind % 10) own = -1;
  }
  if (kind == 9 || kind == 10 || kind == 22) ShowBanners = 0;
  // These two lists start from blank rows. The other kinds read below leave the rows after their
  // last record as they were.
  if (kind == 21 || kind == 22) emptyRows(21);
  const int limit = !k ? 0 : k->banners ? kBannerRows : kRowCount;
  for (int r = 1; r <= limit && !payload.empty(); ++r) {
    std::string name = Msg_ReadStr(payload, 1);
    std::int64_t value = 0;
    if (k->value == 1) value = Msg_ReadByte(payload);
    if (k->value == 2) value = kind == 6 ? static_cast<std::int16_t>(Msg_ReadWord(payload)) : Msg_ReadWord(payload);
    // Read as unsigned into 64 bits, so amounts of 2147483648 and more do not turn negative.
    if (k->value == 4) value = static_cast<std::uint32_t>(Msg_ReadLong(payload));
    const int title = kind == 1 ? Msg_ReadByte(payload) : 0;
    const std::uint16_t militia = k->militia ? Msg_ReadWord(payload) : 0;
    if (r <= kBannerRows) RowMilitiaIds[static_cast<std::size_t>(r)] = militia;
    if (g_Role && !name.empty() && name == g_Role->Name && own >= 0) own = r;
    std::string shown = value == 0 && !k->alwaysValue ? std::string() : std::to_string(value);
    // For kind 1 the title decides, not the number: without a title the value stays hidden, and
    // with one even a 0 is shown.
    if (kind == 1) shown = title != 0 ? std::to_string(value) : std::string();
    if ((kind == 21 || kind == 22) && name.find_first_not_of(' ') == std::string::npos) {
      name = kUnknownName;
      if (value == 0) shown = "--";
    }
    if (kind == 17 && value == 0) {
      row(r).SetCaption("");
      if (r <= kBannerRows) RowMilitiaIds[static_cast<std::size_t>(r)] = 0;
      continue;
    }
    // The professions' list is numbered as the rankings are, every row padded to 29 bytes.
    row(r).SetCaption(RankingRowText(r, name, shown, k->single, kind == 22));
    // The title number is capped at kImperialTitles, so a larger one from the server gets the last
    // title's name.
    if (kind == 1) row(r).SetHintText(title == 0 ? std::string(kNoPost) : ImperialTitle_Name(std::min(title, kImperialTitles)));
  }
  if (kind == 11 || kind == 12) ListKind = 8;
  if (kind == 2) {
    row(kPersonalRow).SetCaption("");
    return;
  }
  // Twelve full-width blanks stand before a number and seven before the longer 1000名以外, which
  // brings that text to 32 bytes, the same place where a number starts.
  if (own > 0)
    row(kPersonalRow).SetCaption(std::string(kPersonalRank) + [] {
      std::string s;
      for (int i = 0; i < 12; ++i) s += kWide;
      return s;
    }() + std::to_string(own));
  else if (own == 0)
    row(kPersonalRow).SetCaption(std::string(kPersonalRank) + [] {
      std::string s;
      for (int i = 0; i < 7; ++i) s += kWide;
      return s;
    }() + kOutside);
  else
    row(kPersonalRow).SetCaption("");
}

// Shows up to ten records, counting down from record `n`, with the range shown in row 11. With 23
// records, n = 23 lists 23 to 14 and n = 3 lists 3 to 1. A larger `n` is cut to the count, and
// with no records the range reads 0 ~ 0.
void Ti_ListBoardForm::ShowRenamePage(int n) {
  const auto row = [this](int r) -> Ti_StaticText& { return *Rows[static_cast<std::size_t>(r)]; };
  for (int r = 1; r <= 11; ++r) {
    row(r).SetCaption("");
    row(r).SetHintText("");
  }
  if (n > RenameCount) n = RenameCount;
  int first = 0, last = 0;
  if (n >= 1) {
    first = n;
    int r = 1;
    for (int i = n; i >= std::max(n - 9, 1); --i, ++r) {
      const TRenameRecord& rec = RenameRecords[static_cast<std::size_t>(i)];
      row(r).SetCaption(rec.OldName + "->" + rec.NewName);
      row(r).SetHintText(RenameTimeText(rec.When));
      last = i;
    }
  }
  row(11).SetCaption("      ( " + std::to_string(first) + " ~ " + std::to_string(last) + " )");
}

}  // namespace qel
