// Event texts: plain texts and dialogue lines assembled from their 6-byte pieces, chatter lines,
// the "ok_" variables, and the small text helpers the windows share.
#include <limits>
#include <string>

#include "common/big5_text.h"
#include "common/game_random.h"
#include "gamebase/city_names.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "events/event_text_values.h"
#include "events/npc_talk_form.h"
#include "gamebase/text_tables.h"
#include "nation/country_form.h"
#include "nation/list_board_form.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "ui/short_msg_form.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/world_texts.h"

namespace qel {

namespace {

// A talk row holds 40 bytes, which is 20 two-byte characters; longer lines are wrapped and shorter
// choices padded to it.
constexpr int kTalkRowBytes = 40;
constexpr const char* kChoiceEnd = "~^";

// The pieces first..first + count - 1 (counted from 1), each made 6 bytes with spaces.
std::string Assemble(const std::vector<TTextPiece>& pieces, std::int32_t first, int count) {
  std::string out;
  if (first <= 0) return out;
  // The 64-bit counter keeps first + count from overflowing when a record's first piece lies near
  // the 32-bit limit.
  for (std::int64_t i = first; i < static_cast<std::int64_t>(first) + count; ++i) {
    // A run that leaves the table is cut at its end: with 10 pieces, first 9 and count 5 give
    // pieces 9 and 10.
    if (i > static_cast<std::int64_t>(pieces.size())) break;
    std::string piece = pieces[static_cast<std::size_t>(i - 1)].Text();
    // A short piece keeps its full width, so "ab" adds "ab" and four spaces. The padding stays in
    // the result, and callers that need the bare text trim it.
    piece.resize(6, ' ');
    out += piece;
  }
  return out;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Knows the same two spellings that ExpandTextVariables searches for. A text with "Ok" alone has
// no marker, which lets that word stand in for a value that must not be expanded.
bool HasMarker(const std::string& s) { return s.find("ok_") != std::string::npos || s.find("OK_") != std::string::npos; }

// The address words by sex (21..25) and the figure types by the units digit (26).
// 大俠 壯士 帥哥 兄台 哥哥 / 俠女 姑娘 美女 妹子 姐姐
constexpr const char* kMaleWords[] = {"\xA4\x6A\xAB\x4C", "\xA7\xA7\xA4\x68", "\xAB\xD3\xAD\xF4", "\xA5\x53\xA5\x78", "\xAD\xF4\xAD\xF4"};
constexpr const char* kFemaleWords[] = {"\xAB\x4C\xA4\x6B", "\xA9\x68\xAE\x51", "\xAC\xFC\xA4\x6B", "\xA9\x66\xA4\x6C", "\xA9\x6A\xA9\x6A"};
// 俠客 for a figure type outside the six classes
constexpr const char* kWanderer = "\xAB\x4C\xAB\xC8";
// The crafts of variables 16 to 20: 冶鐵, 修繕, 木匠, 廚藝, 煉丹.
constexpr const char* kCraftNames[] = {"\xA7\x4D\xC5\x4B", "\xAD\xD7\xC2\xB5", "\xA4\xEC\xA6\x4B", "\xBC\x70\xC3\xC0",
                                       "\xB7\xD2\xA4\xA6"};

// Gives the text that replaces one variable. An unknown code, or an object that is not there,
// mostly gives an empty string, and the marker then vanishes from the line.
std::string VariableValue(int code) {
  const Tcs_Role* role = g_Role;
  // Without an own character the figure is 0, so codes 21 to 25 take the female words and code 26
  // takes kWanderer.
  const int figure = role ? role->Kind : 0;
  switch (code) {
    case 1: case 2: case 3:
      return g_ManOwn ? " " + g_ManOwn->GetInnFee(code - 1) + " " : std::string();
    case 4: return role ? role->Name : std::string();
    case 5:
      // The name the nation window holds for the own militia.
      return g_CountryForm ? g_CountryForm->MilitiaName : std::string();
    case 6:
      // The range is checked before the title is used as an index; title 0 and titles above 60
      // give nothing.
      return role && role->Title >= 1 && role->Title <= 60 ? std::string(ImperialTitles[role->Title])
                                                           : std::string();
    case 21: case 22: case 23: case 24: case 25:
      // An odd figure number takes the male words, an even one the female words; code 21 is index
      // 0.
      return (figure % 2 == 1 ? kMaleWords : kFemaleWords)[code - 21];
    case 26: {
      const int units = figure % 10;
      return units >= 1 && units <= 6 ? std::string(CharacterClassNames6[static_cast<std::size_t>(units - 1)]) : kWanderer;
    }
    case 9:
      // The name of the own registered city (a city number, as its maps are numbered). The number
      // counts from 1 like every city number the server sends, not as an index from 0: read from 0
      // it would name the next city.
      return role ? City_Name(role->Residence) : std::string();
    case 10: case 11: case 12: case 13: {
      // A city's prices: the list board's base, lowered by 10 for each step of the city's scale
      // the board last received, plus what the city's price entry adds.
      const int city = role && role->MapNo >= 100 ? role->MapNo / 100 : 0;
      // Map 1405 belongs to city 14. Maps below 100 give city 0 and end here with an empty text.
      if (city < 1 || city > 43) return {};
      const TCityPriceEntry* entry = EventCityPrices_Find(city);
      const int base = 60 - 10 * (g_ListBoardForm ? g_ListBoardForm->GetCityScale() : 0);
      // Without an entry a city scale of 2 makes the base 40: code 10 reads 90, code 11 reads 500,
      // codes 12 and 13 read 40.
      if (!entry) return std::to_string(code == 10 ? base + 50 : code == 11 ? 500 : base);
      switch (code) {
        case 10: return std::to_string(base + entry->A + 50);
        // This price is the entry's own value and does not follow the city's scale, unlike the
        // other three.
        case 11: return std::to_string(entry->B);
        case 12: return std::to_string(base + entry->C);
        default: return std::to_string(base + entry->D);
      }
    }
    case 14: case 15: {
      const int city = role && role->MapNo >= 100 ? role->MapNo / 100 : 0;
      const TCityPriceEntry* entry = city >= 1 && city <= 43 ? EventCityPrices_Find(city) : nullptr;
      // These two values have no base to fall back on, so a city without an entry shows nothing.
      if (!entry) return {};
      return std::to_string(code == 14 ? entry->E : entry->F);
    }
    case 16: case 17: case 18: case 19: case 20: {
      // A craft of the map's city with its value, on the cities' own maps.
      if (!role || role->MapNo < 1400 || role->MapNo > 3299) return {};
      // The map range above leaves cities 14 to 32 here.
      const TCityCraftEntry* entry = EventCityCrafts_Find(role->MapNo / 100);
      if (!entry) return {};
      const auto k = static_cast<std::size_t>(code - 16);
      // The value is set to the right in four columns: 75 becomes two spaces and "75".
      return std::string(kCraftNames[k]) + Tok_eventManager::PadText(std::to_string(entry->Values[k]), 4, true);
    }
    case 28:
      // The own score points: the survival game's points, the one 32-bit score the own character
      // keeps.
      return role ? " " + std::to_string(role->Gauges[2].Score) + " " : std::string();
    case 29: return " " + std::to_string(Tok_eventManager::RankAmount()) + " ";
    case 31: case 32: {
      const std::int32_t v = EventCityPrices.RankingNumbers[static_cast<std::size_t>(code - 31)];
      // -1 marks a number that has not been set, so it cannot be shown as a real value.
      return v == -1 ? std::string("??") : std::to_string(v);
    }
    default: return {};
  }
}

}  // namespace

// Returns text n, counted from 1, with the padding of its pieces still on it. A table set other
// than 2 reads Set1, and a number outside the index gives an empty string.
std::string Tok_eventManager::GetText(std::int32_t n, std::int32_t tableSet) const {
  const TEventTableSet& set = tableSet == 2 ? Set2 : Set1;
  if (n <= 0 || n > static_cast<std::int32_t>(set.textIndex.size())) return {};
  const TTextIndexRec& rec = set.textIndex[static_cast<std::size_t>(n - 1)];
  return Assemble(set.textPieces, rec.firstPiece, rec.pieceCount);
}

// Shows the next line of text n and returns 1 for a spoken line, 0 for a choice line and 2 when
// nothing was shown. The caller keeps cursor between calls: 0 means not begun, otherwise it is the
// 0-based index of the next line. With firstLine 11 and lineCount 3 it runs from 10 to 13, and the
// call after that returns 2.
std::int32_t Tok_eventManager::ShowDialogueLine(std::int32_t n, std::int32_t& cursor, std::int32_t tableSet) {
  lineAttr = -1;
  const TEventTableSet& set = tableSet == 2 ? Set2 : Set1;
  if (n - 1 < 0 || n - 1 >= static_cast<std::int32_t>(set.dialogueIndex.size())) return 2;
  const TDialogueIndexRec& text = set.dialogueIndex[static_cast<std::size_t>(n - 1)];
  if (cursor == 0) {
    // A first line numbered with the smallest value has no line before it: nothing to show.
    if (text.firstLine == std::numeric_limits<std::int32_t>::min()) return 2;
    cursor = text.firstLine - 1;
  }
  const std::int64_t last = static_cast<std::int64_t>(text.firstLine) + text.lineCount - 1;  // counted from 1
  // Catches a text read to its end, one with no lines, and one whose first line is 0 or less,
  // which would make the cursor negative.
  if (last - 1 < cursor || cursor < 0) return 2;
  std::int32_t result = 2;
  for (;;) {
    if (cursor >= static_cast<std::int32_t>(set.dialogueLines.size())) return result;
    const TDialogueLineRec& line = set.dialogueLines[static_cast<std::size_t>(cursor)];
    ++cursor;
    // lineAttr was reset to -1 on entry, so after the first line of a call prevLineAttr is -1.
    // When a choice line follows in the same call, it holds the attribute of the line before, from
    // which NextPage finds the speaker.
    if (lineAttr != 1) prevLineAttr = lineAttr;
    lineAttr = line.attribute;
    AddTalkText(Assemble(set.textPieces, line.firstPiece, line.pieceCount), line.attribute);
    result = line.attribute == 1 ? 0 : 1;
    // A closing choice line comes with the line before it.
    const bool secondToLast = cursor == last - 1;
    if (!secondToLast || cursor >= static_cast<std::int32_t>(set.dialogueLines.size()) ||
        set.dialogueLines[static_cast<std::size_t>(cursor)].attribute != 1)
      return result;
  }
}

// Fills the talk window's rows: attribute 1 is split into choices, other lines are wrapped to the
// row width.
void Tok_eventManager::AddTalkText(std::string text, std::int32_t attribute) {
  // Takes off the piece padding first, so that a line of spaces adds no row.
  text = TrimRight(std::move(text));
  if (text.empty()) return;
  // Variables are filled in before wrapping, because their values change the length that is cut
  // into rows.
  if (HasMarker(text)) text = ExpandTextVariables(text);
  Tok_NpcTalkForm* form = g_NpcTalkForm;
  if (!form) return;
  if (attribute != 1) {
    std::string rest = text;
    while (!rest.empty()) {
      const int cut = FitLength(rest, kTalkRowBytes);
      // FitLength returns 0 when the rest already fits, and the whole rest then becomes the last
      // row.
      const std::size_t n = cut == 0 ? rest.size() : static_cast<std::size_t>(cut);
      form->textLines.push_back(rest.substr(0, n));
      rest.erase(0, n == 0 ? 1 : n);
    }
    return;
  }
  std::size_t from = 0;
  // Each choice is ended by the mark, so "Yes~^No~^" gives two choices; text behind the last mark
  // makes none.
  for (std::size_t end; (end = text.find(kChoiceEnd, from)) != std::string::npos; from = end + 2) {
    std::string choice = text.substr(from, end - from);
    if (choice.size() < static_cast<std::size_t>(kTalkRowBytes)) choice.resize(kTalkRowBytes, ' ');
    form->choiceLines.push_back(choice);
  }
}

// Replaces one marker a pass and searches again from the start, until neither spelling is left.
std::string Tok_eventManager::ExpandTextVariables(std::string text) const {
  for (;;) {
    std::size_t p = text.find("ok_");
    if (p == std::string::npos) p = text.find("OK_");
    if (p == std::string::npos) return text;
    const std::string prefix = text.substr(0, p);
    // The three bytes behind the marker belong to it whether or not they are digits: "ok_004" is
    // code 4, and "ok_4 m" is code 4 too and takes the space and the "m" along. Three digits at
    // most also keep stoi in range.
    const std::string digits = DigitsOnly(text.substr(p + 3, 3));
    const std::string suffix = p + 6 < text.size() ? text.substr(p + 6) : std::string();
    const int code = digits.empty() ? 0 : std::stoi(digits);
    std::string value = VariableValue(code);
    // A value that brings a marker itself, such as a character's name, would be expanded again and
    // again; a plain word ends that.
    if (HasMarker(value)) value = "Ok";
    // An odd value gets a space in front, so it takes an even number of bytes like the two-byte
    // characters around it.
    if (value.size() % 2 == 1) value = " " + value;
    text = prefix + value + suffix;
  }
}

std::string Tok_eventManager::DigitsOnly(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// Picks one line of a Set2 dialogue text, at random or by a counter kept for the NPC row, and
// returns it with its variables filled in.
std::string Tok_eventManager::GetChatLine(std::int32_t n, std::uint8_t random, std::int32_t npcRow) {
  const TEventTableSet& set = Set2;
  if (n - 1 < 0 || n - 1 >= static_cast<std::int32_t>(set.dialogueIndex.size())) return {};
  const TDialogueIndexRec& text = set.dialogueIndex[static_cast<std::size_t>(n - 1)];
  // An empty text leaves here, before its line count is used as the bound of the random number.
  if (text.lineCount == 0 || text.firstLine <= 0) return {};
  std::int64_t line = 0;
  if (random == 1) {
    line = text.firstLine - 1 + static_cast<std::int64_t>(GameRandom::Below(text.lineCount));
  } else {
    std::vector<std::uint8_t>& counters = Evt_Tables().ChatCounters;
    std::uint8_t c = npcRow >= 0 && static_cast<std::size_t>(npcRow) < counters.size() ? counters[static_cast<std::size_t>(npcRow)] : 0;
    // The sum is an int, so a counter of 255 does not wrap before the comparison. The counter runs
    // from 0 to lineCount and then starts at 0 again.
    c = c + 1 > text.lineCount ? 0 : static_cast<std::uint8_t>(c + 1);
    if (npcRow >= 0 && static_cast<std::size_t>(npcRow) < counters.size()) counters[static_cast<std::size_t>(npcRow)] = c;
    line = text.firstLine - 1 + c;
  }
  const std::int64_t last = static_cast<std::int64_t>(text.firstLine) + text.lineCount - 2;  // 0-based
  // The counter can stand at lineCount, one behind the last line: firstLine 5, lineCount 3 and c =
  // 3 give index 7, which is cut to 6.
  if (line > last) line = last;
  if (line < 0 || line >= static_cast<std::int64_t>(set.dialogueLines.size())) return {};
  const TDialogueLineRec& rec = set.dialogueLines[static_cast<std::size_t>(line)];
  std::string out = Assemble(set.textPieces, rec.firstPiece, rec.pieceCount);
  return HasMarker(out) ? ExpandTextVariables(out) : out;
}

// Returns where to cut a text for n bytes, or 0 when no cut is needed. Callers must take 0 as the
// whole text and not as an empty row.
int Tok_eventManager::FitLength(std::string_view text, int n) {
  if (n <= 0 || static_cast<int>(text.size()) <= n) return 0;
  return static_cast<int>(Big5_FitLength(text, n));
}

// Makes the text exactly width bytes long, cutting its end or adding spaces on the chosen side; a
// negative width counts as 0.
std::string Tok_eventManager::PadText(std::string_view text, int width, bool padLeft) {
  if (width < 0) width = 0;
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  const std::string pad(w - text.size(), ' ');
  return padLeft ? pad + std::string(text) : std::string(text) + pad;
}

// The units digit of style picks the windows, and a tens digit of 2 adds the text to the rumours
// as well. Style 23 shows a notice and adds a rumour of kind 2; style 21 adds a rumour of kind 1
// alone.
void Tok_eventManager::ShowNotice(int style, const std::string& text) {
  const int u = style % 10;
  auto notice = [&](int ms) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
  };
  auto prompt = [&] {
    if (g_RunningForm) g_RunningForm->ShowMessage(text, 0);
  };
  switch (u) {
    case 2:
      // Up to 36 bytes go to the running form, longer texts to the short message form.
      if (text.size() <= 36) prompt();
      else notice(4000);
      break;
    case 3: notice(4000); break;
    case 4: notice(0); break;
    case 5:
      notice(4000);
      prompt();
      break;
    default: break;
  }
  if (style / 10 == 2 && g_NpcMessageForm) g_NpcMessageForm->AddRumour(text, u == 3 || u == 4 ? 2 : 1);
}

std::uint16_t Tok_eventManager::RankAmount() {
  std::int64_t amount = 7000;
  const Tcs_Role* role = g_Role;
  if (!role) return static_cast<std::uint16_t>(amount);
  // A militia post of 1 counts as rank 1, whatever the office rank is.
  const int g = role->MilitiaPost == 1 ? 1 : role->OfficeRank;
  // Rank 1 adds 8000 and rank 8 adds 1000; other values add nothing.
  if (g >= 1 && g <= 8) amount += (9 - g) * 1000;
  const int t = role->Title;
  // The bands join up: title 20 adds 4000, 21 adds 4250, 40 adds 9000, 41 adds 9400 and 50 adds
  // 13000. Titles 51 to 60 set the sum outright. The highest result is 28000, which fits the
  // 16-bit return value.
  if (t >= 1 && t <= 20) amount += t * 200;
  else if (t >= 21 && t <= 40) amount += (t - 20) * 250 + 4000;
  else if (t >= 41 && t <= 50) amount += (t - 40) * 400 + 9000;
  else if (t >= 51 && t <= 60) amount = 28000;
  else if (t >= 61) amount += 13000;
  return static_cast<std::uint16_t>(amount);
}

}  // namespace qel
