#pragma once
// Fixed texts of the client, one table per purpose, read by index. Texts are Big5.
#include <array>
#include <string_view>

namespace qel {

// The twelve double-hours of the game clock.
extern const std::array<std::string_view, 12> DoubleHourNames;
// Sky words of the war reports.
extern const std::array<std::string_view, 4> SkyNames;
// Day and night words of the war reports.
extern const std::array<std::string_view, 2> DayNightNames;
// Notices of a disaster in the own city, by disaster code.
extern const std::array<std::string_view, 7> CityDisasterNotices;
// Words of the world-map weather inquiry.
extern const std::array<std::string_view, 16> DisasterAndWeatherWords;
// Disaster names of the city information, 0 for none.
extern const std::array<std::string_view, 8> DisasterNames;
// Scene tunes by index.
extern const std::array<std::string_view, 20> SceneMusicNames;
// Scene tunes by index when the content level is above 5.
extern const std::array<std::string_view, 21> SceneMusicNamesLate;
// Map-entry sounds.
extern const std::array<std::string_view, 6> SceneEntrySounds;
// Refusals of scenes that forbid spells or special attacks.
extern const std::array<std::string_view, 2> SceneRuleMessages;
// Pictures of the world-map marks.
extern const std::array<std::string_view, 6> MapMarkPictures;
// Messages of the map loader.
extern const std::array<std::string_view, 6> MapLoadMessages;
// Militia ranks by rank code.
extern const std::array<std::string_view, 8> MilitiaRanks;
// Official grades.
extern const std::array<std::string_view, 9> OfficialGrades;
// Skill level names by level.
extern const std::array<std::string_view, 11> SkillLevelNames;
// Work kinds by job code.
extern const std::array<std::string_view, 11> JobNames;
// Pictures of the work kinds.
extern const std::array<std::string_view, 11> WorkPictureNames;
// The special skills.
extern const std::array<std::string_view, 6> SpecialSkillNames;
// Why a skill cannot be used.
extern const std::array<std::string_view, 4> SkillFailMessages;
// Quantity words of the count prompts.
extern const std::array<std::string_view, 3> QuantityWords;
// Thresholds of the automatic supply.
extern const std::array<std::string_view, 9> AutoSupplyPercentages;
// The player lists.
extern const std::array<std::string_view, 4> ListNames;
// Channel prefixes of the chat line.
extern const std::array<std::string_view, 8> ChatPrefixes;
// Away states.
extern const std::array<std::string_view, 6> AwayStatusNames;
// Activities of the timed states.
extern const std::array<std::string_view, 5> StateActivityNames;
// Emotes of the sounds group: labels.
extern const std::array<std::string_view, 4> EmoteSoundLabels;
// Emotes of the sounds group: pictures.
extern const std::array<std::string_view, 4> EmoteSoundPictures;
// Emotes of the sounds group: bubbles.
extern const std::array<std::string_view, 4> EmoteSoundBubbles;
// Emotes of the actions group: pictures.
extern const std::array<std::string_view, 7> EmoteActionPictures;
// Emotes of the actions group: bubbles.
extern const std::array<std::string_view, 7> EmoteActionBubbles;
// Emotes of the greetings group: pictures.
extern const std::array<std::string_view, 11> EmoteGreetingPictures;
// Emotes of the greetings group: bubbles.
extern const std::array<std::string_view, 11> EmoteGreetingBubbles;
// Emotes of the feelings group: pictures.
extern const std::array<std::string_view, 8> EmoteFeelingPictures;
// Emotes of the feelings group: bubbles.
extern const std::array<std::string_view, 8> EmoteFeelingBubbles;
// Emotes of the extra group: pictures.
extern const std::array<std::string_view, 16> EmoteExtraPictures;
// Emotes of the extra group: bubbles.
extern const std::array<std::string_view, 16> EmoteExtraBubbles;
// Button pictures of the emote window.
extern const std::array<std::string_view, 30> EmoteButtonPictures;
// Groups of the emote window.
extern const std::array<std::string_view, 4> EmoteGroupNames;
// Sides of a war.
extern const std::array<std::string_view, 3> WarSideNames;
// Kinds of war.
extern const std::array<std::string_view, 2> WarKindNames;
// How a war ended.
extern const std::array<std::string_view, 4> WarEndNames;
// The six war tactics.
extern const std::array<std::string_view, 6> WarTacticNames;
// The lines of the porter's account: hut fee, tool cost, sale income, tool sale, stored count.
extern const std::array<std::string_view, 5> PorterAccountLines;
// Numerals one to nine.
extern const std::array<std::string_view, 9> NumeralNames;
// Numerals one to ten.
extern const std::array<std::string_view, 10> NumeralNamesTen;
// Numerals zero to ten and hundred.
extern const std::array<std::string_view, 12> NumeralNamesZero;
// The twelve zodiac animals.
extern const std::array<std::string_view, 12> ZodiacNames;
// Card pictures of the card game.
extern const std::array<std::string_view, 6> CardPictures;
// Own card pictures of the card game.
extern const std::array<std::string_view, 6> OwnCardPictures;
// Face pictures of the townsfolk.
extern const std::array<std::string_view, 15> FacePictureNames;
// Why synthesis cannot run here.
extern const std::array<std::string_view, 3> SynthesisRefusals;
// Words a new name may not contain (the same list the name check uses).
extern const std::array<std::string_view, 6>& ReservedNameWords;

}  // namespace qel
