#pragma once
// Fixed texts of the client, one table per purpose, read by index. Texts are Big5.
#include <array>
#include <cstddef>
#include <span>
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
// Disaster names of the city information by disaster code, 0 for none (code 6 is called 大雪 there).
extern const std::array<std::string_view, 8> DisasterNames;
// The 43 cities in city-number order (city 1..43 less one).
extern const std::array<std::string_view, 43> CityNames;
// Pairs of number text and name: the regions "1" to "13" with their province names, then the
// cities 1..43 by their four-digit map number ("0100" .. "4300").
extern const std::array<std::string_view, 112> CityCodeTable;
// For each city 1..43 two entries: its own map number, then the map numbers of the city and its
// neighbours, each four digits and a comma.
extern const std::array<std::string_view, 86> CityNeighbourLists;
// Short city names of the world map's labels, in the order of its places.
extern const std::array<std::string_view, 39> WorldMapCityNames;
// The provinces and border peoples of the region groups, by region 1..19 less one.
extern const std::array<std::string_view, 19> ProvinceNames;
// Names of the indoor and special places by sub-scene kind 1..75 (a map number's last two digits)
// less one.
extern const std::array<std::string_view, 75> PlaceKindNames;
// The militia's facilities by facility number 1..10 less one.
extern const std::array<std::string_view, 10> CityFacilityNames;
// The shops of a city whose goods the city information lists, by shop kind 1..8 less one.
extern const std::array<std::string_view, 8> CityShopNames;
// The weather inquiry menu: its title, then the own and neighbouring cities' weather and
// disasters, then all cities' weather and disasters.
extern const std::array<std::string_view, 5> WeatherInquiryMenu;
// Townsfolk remarks of spring (months 3..5); the last entry is empty and never drawn.
extern const std::array<std::string_view, 14> SeasonChatSpring;
// Townsfolk remarks of summer (months 6..8); the last entry is empty and never drawn.
extern const std::array<std::string_view, 15> SeasonChatSummer;
// Townsfolk remarks of autumn (months 9..11); the last entry is empty and never drawn.
extern const std::array<std::string_view, 11> SeasonChatAutumn;
// Townsfolk remarks of winter (months 12, 1 and 2); the last entry is empty and never drawn.
extern const std::array<std::string_view, 19> SeasonChatWinter;
// Townsfolk remarks of a clear day; the last entry is empty and never drawn.
extern const std::array<std::string_view, 20> WeatherChatSunny;
// Townsfolk remarks of light rain (weather 1); the last entry is empty and never drawn.
extern const std::array<std::string_view, 18> WeatherChatLightRain;
// Townsfolk remarks of heavy rain (weather 2); the last entry is empty and never drawn.
extern const std::array<std::string_view, 18> WeatherChatHeavyRain;
// Townsfolk remarks of hail (weather 3); the last entry is empty and never drawn.
extern const std::array<std::string_view, 18> WeatherChatHail;
// Townsfolk remarks of a plague (city disaster 4); the last entry is empty and never drawn.
extern const std::array<std::string_view, 6> DisasterChatPlague;
// Townsfolk remarks of a drought (city disaster 6); the last entry is empty and never drawn.
extern const std::array<std::string_view, 6> DisasterChatDrought;
// Townsfolk remarks of locusts (city disaster 7); the last entry is empty and never drawn.
extern const std::array<std::string_view, 11> DisasterChatLocusts;
// Townsfolk remarks of an earthquake (city disaster 8); the last entry is empty and never drawn.
extern const std::array<std::string_view, 5> DisasterChatEarthquake;
// Townsfolk remarks of a flood (city disaster 12); the last entry is empty and never drawn.
extern const std::array<std::string_view, 4> DisasterChatFlood;
// Townsfolk remarks of a hurricane (city disaster 13); the last entry is empty and never drawn.
extern const std::array<std::string_view, 6> DisasterChatHurricane;
// Townsfolk remarks of a blizzard (city disaster 14); the last entry is empty and never drawn.
extern const std::array<std::string_view, 5> DisasterChatBlizzard;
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
// One-character marks of the world map's places.
extern const std::array<std::string_view, 37> MapMarkLetters;
// Messages of the map loader.
extern const std::array<std::string_view, 6> MapLoadMessages;
// Militia ranks by rank code.
extern const std::array<std::string_view, 8> MilitiaRanks;
// Militia ranks by the rank-title index of a militia post (Militia_RankTitleIndex).
extern const std::array<std::string_view, 8> MilitiaRanksShort;
// The imperial titles by title code: 0 "無頭銜" (no title), then "校尉" .. "大將軍" in rank order.
extern const std::array<std::string_view, 61> ImperialTitles;
// The same 60 titles without "無頭銜", by title code less one.
extern const std::span<const std::string_view, 60> ImperialTitlesNoNone;
// The character classes, tier by tier (tiers 1..4, six classes each: the odd classes are the men's):
// entry (tier - 1) * 6 + class - 1. The first six are the classes' base names.
extern const std::array<std::string_view, 24> CharacterClassNames;
// The class name of a two-digit class code (tens digit the tier 1..4, units digit the class 1..6);
// empty for any other code.
std::string_view CharacterClass_Name(int classCode);
// Official grades.
extern const std::array<std::string_view, 9> OfficialGrades;
// The six character classes by figure type 1..6 less one.
extern const std::array<std::string_view, 6> CharacterClassNames6;
// Scales of a city, by scale code less one.
extern const std::array<std::string_view, 5> TownRankNames;
// Features of a city, by feature code less one.
extern const std::array<std::string_view, 6> CityTraitNames;
// Skill level names by level.
extern const std::array<std::string_view, 11> SkillLevelNames;
// Work kinds by job code.
extern const std::array<std::string_view, 11> JobNames;
// The gathering jobs in the order of the porter's material rows 1..6.
extern const std::array<std::string_view, 6> GatherJobNames;
// The craft jobs in the order of the synthesis choices 1..5.
extern const std::array<std::string_view, 5> CraftJobNames;
// The work products, ten per gathering job in the order of the gathering jobs: crops, fish, meat,
// ores, woods, herbs.
extern const std::array<std::string_view, 60> ProduceNames;
// Pictures of the work kinds.
extern const std::array<std::string_view, 11> WorkPictureNames;
// The gathered materials' pictures and names in pairs, eleven materials (the last the rare one) a
// list: farm produce, fish, game meat, ore, wood, herbs.
extern const std::array<std::string_view, 132> ProducePictures;
// The special skills.
// Each job's seven battle skills with their costs, seven a job in job order: the name, a full-width
// colon and "<扣體力 .. 、法力 ..>".
extern const std::array<std::string_view, 42> StanceSkillCosts;
extern const std::array<std::string_view, 6> SpecialSkillNames;
// Why a skill cannot be used.
// The spell states by icon: 25, 26, 35, 45, 53 and 59.
// Defined here so that the icon table can be built at compile time from it.
inline constexpr std::array<std::string_view, 6> StatusEffectNames = {
    "\xA4\xA4\xA8\xB8\xB3N",  // 中邪術
    "\xAB\xCA\xA9G\xB3N",  // 封咒術
    "\xA7\xD6\xB3t\xB3N",  // 快速術
    "\xB4" "A\xB4" "b\xB3N",  // 媚惑術
    "\xAF\xAC\xBA\xD6\xB3N",  // 祝福術
    "\xC5\xDB\xACr\xB3N",  // 蠱毒術
};
// The status notices: struck by a spell (its name follows), the curse and the seal lifted, physical
// defence, magic defence and physical attack raised, agility raised, the helping spells worn off.
extern const std::array<std::string_view, 8> StatusEndMessages;
extern const std::array<std::string_view, 4> SkillFailMessages;
// The results of the special skills: too little stamina, then each skill's success and its
// failure in the order of SpecialSkillNames (the fifth is the release), the refusals and the ends
// of the skills' effects; the last seven are empty.
extern const std::array<std::string_view, 27> SpecialSkillMessages;
// Places in SpecialSkillMessages.
inline constexpr std::size_t kSkillNoStamina = 0, kSkillSucceeded = 1, kSkillFailed = 7, kSneakEnded = 13,
                             kTargetNotInMilitia = 14, kTargetNotDead = 15, kReleasedYou = 16, kEavesdropEnded = 17,
                             kSeeThroughEnded = 18, kInsightEnded = 19;
// The special skills by number, in the order of SpecialSkillNames.
enum SpecialSkill : int {
  kSkillFusion = 1,
  kSkillUnlock,
  kSkillEavesdrop,
  kSkillSneak,
  kSkillRevive,
  kSkillSeeThrough,
};
// A special skill's success and failure lines.
inline std::string_view SpecialSkillSucceeded(SpecialSkill skill) {
  return SpecialSkillMessages[kSkillSucceeded + static_cast<std::size_t>(skill - kSkillFusion)];
}
inline std::string_view SpecialSkillFailed(SpecialSkill skill) {
  return SpecialSkillMessages[kSkillFailed + static_cast<std::size_t>(skill - kSkillFusion)];
}
// Quantity words of the count prompts.
extern const std::array<std::string_view, 3> QuantityWords;
// Thresholds of the automatic supply.
extern const std::array<std::string_view, 9> AutoSupplyPercentages;
// Labels of the automatic supply window: the three gauges, then the pills and the supplies.
extern const std::array<std::string_view, 5> AutoSupplyKinds;
// The labels of the worn weapon's figures: weapon strength, physical defence and evasion, magic
// defence and evasion.
extern const std::array<std::string_view, 5> EquipStatLabels;
// The player lists.
extern const std::array<std::string_view, 4> ListNames;
// The system menu's commands by command code 204..241 less 204 (empty where a code names none).
extern const std::array<std::string_view, 38> CommandNames;
// The team, trade and militia commands by command code 300..322 less 300.
extern const std::array<std::string_view, 23> ActionCommandNames;
// The stance skills, six groups of eight: skill code 600 + 10 x group + 1..8.
extern const std::array<std::array<std::string_view, 8>, 6> StanceSkillNames;
// The war steed's commands: walk, run, attack, assist, recall (steed commands 101..105 less 101).
extern const std::array<std::string_view, 5> SteedCommandNames;
// The war steed's common skills by skill number 1..32 less one.
extern const std::array<std::string_view, 32> SteedSkillNamesCommon;
// The war steed's battle skills, six a kind in kind order, by entry 1..60 less one.
extern const std::array<std::string_view, 60> SteedSkillNames;
// The chat channels: the eight the player talks on by channel number, then the system notice, GM,
// city event and nation event lines; the last eight are empty.
extern const std::array<std::string_view, 20> ChatChannelNames;
// Channel prefixes of the chat line.
extern const std::array<std::string_view, 8> ChatPrefixes;
// Hints of the window buttons of the tab strip, by button 1..13 less one.
extern const std::array<std::string_view, 13> WindowButtonNames;
// Away states.
extern const std::array<std::string_view, 6> AwayStatusNames;
// Activities of the timed states by mode 1..5 less one, shown again every 3 s while one lasts.
extern const std::array<std::string_view, 5> StateActivityNames;
// Five emote groups, each with labels, picture words (typed after "/"), bubble pictures and lines.
// The lines come five per emote, in this order: what the actor reads alone, the actor with a
// target, the others when the actor is alone, the target, the others when there is a target;
// "player" and "target" in them stand for the names.
// Emotes of the sounds group: labels.
extern const std::array<std::string_view, 4> EmoteSoundLabels;
// Emotes of the sounds group: pictures.
extern const std::array<std::string_view, 4> EmoteSoundPictures;
// Emotes of the sounds group: bubbles.
extern const std::array<std::string_view, 4> EmoteSoundBubbles;
// Emotes of the sounds group: lines, five per emote.
extern const std::array<std::string_view, 20> EmoteSoundLines;
// Emotes of the actions group: labels.
extern const std::array<std::string_view, 7> EmoteActionLabels;
// Emotes of the actions group: pictures.
extern const std::array<std::string_view, 7> EmoteActionPictures;
// Emotes of the actions group: bubbles.
extern const std::array<std::string_view, 7> EmoteActionBubbles;
// Emotes of the actions group: lines, five per emote.
extern const std::array<std::string_view, 35> EmoteActionLines;
// Emotes of the greetings group: labels.
extern const std::array<std::string_view, 11> EmoteGreetingLabels;
// Emotes of the greetings group: pictures.
extern const std::array<std::string_view, 11> EmoteGreetingPictures;
// Emotes of the greetings group: bubbles.
extern const std::array<std::string_view, 11> EmoteGreetingBubbles;
// Emotes of the greetings group: lines, five per emote.
extern const std::array<std::string_view, 55> EmoteGreetingLines;
// Emotes of the feelings group: labels.
extern const std::array<std::string_view, 8> EmoteFeelingLabels;
// Emotes of the feelings group: pictures.
extern const std::array<std::string_view, 8> EmoteFeelingPictures;
// Emotes of the feelings group: bubbles.
extern const std::array<std::string_view, 8> EmoteFeelingBubbles;
// Emotes of the feelings group: lines, five per emote.
extern const std::array<std::string_view, 40> EmoteFeelingLines;
// Emotes of the extra group: labels.
extern const std::array<std::string_view, 16> EmoteExtraLabels;
// Emotes of the extra group: pictures.
extern const std::array<std::string_view, 16> EmoteExtraPictures;
// Emotes of the extra group: bubbles.
extern const std::array<std::string_view, 16> EmoteExtraBubbles;
// Emotes of the extra group: lines, five per emote.
extern const std::array<std::string_view, 80> EmoteExtraLines;
// Button pictures of the emote window.
extern const std::array<std::string_view, 30> EmoteButtonPictures;
// Groups of the emote window.
extern const std::array<std::string_view, 4> EmoteGroupNames;
// The five emote groups side by side, in the emote window's creation order (feelings, greetings,
// sounds, actions, extra), each with the code of its first emote; codes run on within a group.
struct TEmoteGroup {
  int firstCode;
  std::span<const std::string_view> labels, pictures, bubbles, lines;
};
extern const std::array<TEmoteGroup, 5> EmoteGroups;
// The group that holds emote code and the emote's place in it; nullptr for any other code.
const TEmoteGroup* Emote_GroupOf(int code, std::size_t& index);
// Sides of a war.
extern const std::array<std::string_view, 3> WarSideNames;
// Kinds of war.
extern const std::array<std::string_view, 2> WarKindNames;
// How a war ended.
extern const std::array<std::string_view, 4> WarEndNames;
// The six war tactics.
extern const std::array<std::string_view, 6> WarTacticNames;
// All war tactics in tactic order, a general's known tactics by bit (the first six are the six above).
extern const std::array<std::string_view, 25> WarTacticNamesAll;
// The roles of a war line-up, by role 1..7 less one.
extern const std::array<std::string_view, 7> WarRoleNames;
// The ground of a war map cell by terrain code 0..11 (code 1 has no name).
extern const std::array<std::string_view, 12> WarTerrainNames;
// Troop kinds of the war map by kind 1..48 less one (empty where a kind has no name).
extern const std::array<std::string_view, 48> MaterielTroopNames;
// Troop kinds of a line-up and a militia's troops by kind 1..15 less one, in their short forms.
extern const std::array<std::string_view, 15> MaterielTroopNamesShort;
// Officer specialties of the character information page, in its order.
extern const std::array<std::string_view, 30> OfficerSpecialties30;
// Officer specialties by specialty 1..32 less one, as their level rises.
extern const std::array<std::string_view, 32> OfficerSpecialties32;
// The headings of the display settings' option pages: mutual options, assist range, attack range,
// titles, the order of the option lists below.
extern const std::array<std::string_view, 4> OptionHeadings;
// The mutual options, by switch.
extern const std::array<std::string_view, 6> OptionMutualNames;
// The assist range options, by bit.
extern const std::array<std::string_view, 5> OptionAssistNames;
// The attack range options, by bit.
extern const std::array<std::string_view, 5> OptionAttackNames;
// The title shown over a character's head, by choice 1..7 less one.
extern const std::array<std::string_view, 7> OptionTitleNames;
// The ways of showing attack numbers, by setting.
extern const std::array<std::string_view, 5> OptionNumberNames;
// The window colour schemes, by setting.
extern const std::array<std::string_view, 6> OptionColourNames;
// Labels of the GM command menu by row; the parameter box takes its title from them. Rows 17 and
// on name themselves (their entries are empty), as do the rows the menu never shows.
extern const std::array<std::string_view, 32> GmMenu;
// The GM parameter box's request line by command, beside GmMenu; empty where a command asks for
// nothing.
extern const std::array<std::string_view, 32> GmPrompts;
// The teleport destinations of the cave chooser, in its order: the eleven caves first.
extern const std::array<std::string_view, 23> TeleportPlaceNames;
// The eleven caves (the first destinations).
extern const std::span<const std::string_view, 11> CaveNames;
// The lines of the porter's account: hut fee, tool cost, sale income, tool sale, stored count.
extern const std::array<std::string_view, 5> PorterAccountLines;
// The porter's switches of the automatic work, by switch 1..5 less one.
extern const std::array<std::string_view, 5> PorterMenu;
// The results of work: the four the gathering stops on first (resources used up, overweight, no
// room, tool broken), then the work answers' messages and the openings their item lines begin with.
extern const std::array<std::string_view, 48> WorkMessages;
// Places in WorkMessages.
namespace work_text {
enum WorkMessage : std::size_t {
  kExhausted,
  kOverweight,
  kNoSpace,
  kToolBroken,
  kGot,
  kRareTreasure,
  kTooFar,
  kWrongTool,
  kNoStaminaPractice,
  kNoMaterial,
  kMaterialFull,
  kTooManyWorkers,
  kSynthFailed,
  kRare0,
  kRare1,
  kRare2,
  kTooTired,
  kNoRoom,
  kNoClientTool,
  kBadToolState,
  kPorterSet,
  kNoMoney,
  kPlaceClosed,
  kDayFee,
  kCityNotice1,
  kCityNotice2,
  kRestDone,
  kRestFull,
  kRestingNoWalk,
  kHutResting,
  kSynthA0,
  kSynthA1,
  kSynthA2,
  kSynthB0,
  kSynthB1,
  kSynthB2,
  kSynthTryAgain,
  kSynthC0,
  kSynthC1,
  kSynthC2,
  kSynthFail1,
  kSynthFail2,
  kSynthFail3,
  kWeightFull,
  kBagFull,
  kWeightShort,
  kToBank,
  kNoMoreMaterials,
};
}  // namespace work_text
static_assert(work_text::kNoMoreMaterials + 1 == WorkMessages.size());
// Numerals one to nine.
extern const std::array<std::string_view, 9> NumeralNames;
// Numerals one to ten.
extern const std::array<std::string_view, 10> NumeralNamesTen;
// Numerals zero to ten and hundred.
extern const std::array<std::string_view, 12> NumeralNamesZero;
// The names of the years of a marriage, from the wedding year on.
extern const std::array<std::string_view, 25> MarriageAnniversaryNames;
// The twelve zodiac animals.
extern const std::array<std::string_view, 12> ZodiacNames;
// The colours of the lottery's coloured cards, then the emperor card's word.
extern const std::array<std::string_view, 11> BallColourNames;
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
