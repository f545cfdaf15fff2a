#pragma once
// The war map's fixed texts: the three tables of spoken lines, the line-up answers' texts, the
// commander's help lines and the few words the war engine puts together. Tables are addressed
// from 1; War_Text answers the empty text for a number outside its table, so no caller reads past
// one.
#include <array>
#include <string>
#include <string_view>

namespace qel {

extern const std::array<std::string_view, 222> WarTextA;
extern const std::array<std::string_view, 160> WarTextB;
extern const std::array<std::string_view, 19> WarTextC;
extern const std::array<std::string_view, 41> WarLineupTexts;
// The commander's help lines under the war map, 1..11.
extern const std::array<std::string_view, 11> WarHintLines;

enum class WarTable { A, B, C, Lineup };

// Entry n (from 1) of a table; the empty text outside it.
std::string_view War_Text(WarTable table, int n);
// Whether n lies in the table.
bool War_TextInRange(WarTable table, int n);

namespace war_words {
extern const std::string_view kCityFallback;    // the name of a city number outside 1..43
extern const std::string_view kLeaveQuestion;   // the question before leaving the battlefield
extern const std::string_view kArmyWord;        // the army word of a talk line's prefix
extern const std::string_view kTalkTargetOpen;  // the chat line naming a new talk partner
extern const std::string_view kWaterFort;       // camp 2's field camp standing on water
extern const std::string_view kBackToNormal;    // an own unit calmed
extern const std::string_view kHelped;          // between a helper's name and what he did
}  // namespace war_words

}  // namespace qel
