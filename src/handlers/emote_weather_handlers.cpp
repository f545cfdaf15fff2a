/*
 * Turns five message codes into what the player sees and hears: emotes, weather, carried light,
 * campaign values and city laws. InstallEmoteWeatherHandlers binds one function to each code, and
 * each function reads its payload, looks up the character or panel concerned and acts on it
 * through the global managers. An emote takes the longest path: its perspective is worked out
 * first, then the blacklist is checked, the text line picked and the names filled in. Absent
 * characters and panels are mostly passed over in silence, while payloads found too short raise an
 * error.
 */
#include "handlers/emote_weather_handlers.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "events/show_delate_form.h"
#include "gamebase/city_names.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "gamebase/pack.h"
#include "gamebase/text_rules.h"
#include "gamebase/text_tables.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/weather_access.h"
#include "nation/nation_tables.h"
#include "net/msg_fields.h"
#include "panels/stalk_form2.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {
namespace {

// An emote's bubble and its five lines, by perspective: 0 the own character alone, 1 the own
// character to a target, 2 another character alone, 3 another character to the own character,
// 4 another character to a target.
struct EmoteText {
  // Both members are views into the emote group's tables, so those tables must outlive this
  // struct.
  std::string_view picture;
  std::span<const std::string_view> templates;
};

constexpr const char* kYou = "\xA7" "A";  // 你
constexpr const char* kLightOut = "\xA5\xFA\xB7\xBD\xBA\xB6\xB7\xC0";  // 光源熄滅
constexpr const char* kLightLastMinute =
    "\xA5\xFA\xB7\xBD\xBA\xB6\xB7\xC0\xA5u\xB3\xD1\xB3\xCC\xA4@\xA4\xC0\xC4\xC1";  // 光源熄滅只剩最一分鐘

std::optional<EmoteText> FindEmote(int code) {
  std::size_t k = 0;
  const TEmoteGroup* g = Emote_GroupOf(code, k);
  if (!g) return std::nullopt;
  return EmoteText{g->bubbles[k], g->lines.subspan(5 * k, 5)};
}

// Null means the emote is silent, as for code 3, and RcvEmote then plays nothing.
const char* EmoteSound(int code) {
  static constexpr std::pair<int, const char*> kSounds[] = {
      {101, "feel-001"}, {102, "feel-002"}, {103, "feel-005"}, {104, "feel-010"}, {173, "30183-1"},
      {1, "feel-101"},   {2, "feel-102"},   {5, "feel-103"},   {6, "feel-104"},   {7, "feel-105"},
      {8, "feel-106"},   {51, "feel-111"},  {61, "feel-112"},  {151, "feel-107"}, {152, "feel-108"},
      {155, "feel-109"}, {157, "feel-110"}, {162, "feel-113"}, {164, "feel-114"}, {166, "feel-115"},
      {168, "feel-116"}, {170, "feel-117"}};
  for (const auto& [c, name] : kSounds)
    if (c == code) return name;
  return nullptr;
}

// The perspective of an emote: the pet kind first, then the rest by actor and target.
int EmoteState(int kind, std::uint32_t actor, std::uint32_t target, std::uint32_t own) {
  // With own number 7, actor 7 on target 7 gives 1 here instead of 0, and actor 9 on target 9
  // gives 4 instead of 2. Pet emotes thus get a line that has a target in it. Other pairs fall
  // through to the general rules.
  if (kind == 4) {
    if (actor == own && target == own) return 1;
    if (actor != own && (target == own || actor == target)) return 4;
  }
  if (actor == own) return target == own || target == 0 ? 0 : 1;
  if (target == 0 || target == actor) return 2;
  return target == own ? 3 : 4;
}

std::string TargetName(int kind, std::uint32_t target) {
  if (target == 0) return {};
  const Tcs_Man* man = g_ManManager ? g_ManManager->ManById(target) : nullptr;
  switch (kind) {
    case 1: return man ? man->Name : std::string();
    case 2: {
      const Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(target) : nullptr;
      return npc ? npc->GetName() : std::string();
    }
    case 3: {
      // Suite keys are 16 bits wide, so only the low half of the target counts: 0x00012345 looks
      // up 0x2345.
      const Tcs_Man* owner =
          g_ManManager ? g_ManManager->GetMan(g_ManManager->FindManBySuiteKey(static_cast<std::uint16_t>(target & 0xFFFF)))
                       : nullptr;
      return owner && owner->General ? owner->General->Name : std::string();
    }
    case 4: return man ? man->PetName : std::string();
    default: return {};
  }
}

// Empty slots are skipped and an empty name never matches, so an actor who is not on the map does
// not count as blacklisted.
bool Blacklisted(const std::string& name) {
  if (name.empty() || !g_GameSets) return false;
  for (int i = 0; i < ContactTables::kSlots; ++i) {
    const std::string entry = ContactTables::Name(*g_GameSets, kContactBlacklist, i);
    if (!entry.empty() && entry == name) return true;
  }
  return false;
}

// These are the codes that have table text. RcvEmote drops other codes below 200, but lets those
// from 200 up through without text.
bool InGroup(int code) {
  return (code >= 1 && code <= 8) || (code >= 51 && code <= 61) || (code >= 101 && code <= 104) ||
         (code >= 151 && code <= 173);
}

// Code 13: an emote of a character, with its picture, sound and the line in the chat window.
void RcvEmote(std::string& payload) {
  // The fields sit at fixed offsets: code at 0, kind at 1, actor at 2 to 5, target at 6 to 9. That
  // makes ten bytes, checked before any of them is read.
  if (payload.size() < 10) throw ReadError("emote message too short");
  const int code = static_cast<std::uint8_t>(payload[0]);
  const int kind = static_cast<std::uint8_t>(payload[1]);
  const auto actor = static_cast<std::uint32_t>(Pack_StrToLong(std::string_view(payload).substr(2)));
  const auto target = static_cast<std::uint32_t>(Pack_StrToLong(std::string_view(payload).substr(6)));
  const std::uint32_t own = g_Role ? g_Role->CharNo : 0;
  const int state = EmoteState(kind, actor, target, own);
  Tcs_Man* actorMan = g_ManManager ? g_ManManager->ManById(actor) : nullptr;
  const std::string actorName = actorMan ? actorMan->Name : std::string();
  const std::string targetName = TargetName(kind, target);
  // States 2 and up mean that someone else acts, so the player's own emotes skip the blacklist.
  // Leaving here keeps the bubble and sound away as well as the chat line.
  if (state >= 2 && Blacklisted(actorName)) return;
  if (!actorMan) return;
  std::string text;
  if (InGroup(code)) {
    const std::optional<EmoteText> e = FindEmote(code);
    if (!e) return;
    actorMan->EmotionCode = std::string(e->picture);
    // EmoteState returns 0 to 4, which matches the five templates. The template is copied because
    // the names are written into it below.
    text = std::string(e->templates[static_cast<std::size_t>(state)]);
  } else if (code < 200) {
    return;
  }
  if (const char* sound = EmoteSound(code); sound && g_GameSets) g_GameSets->PlaySound(sound);
  actorMan->StartEmotion(1);
  const std::string ownName = g_Role ? g_Role->Name : std::string();
  switch (state) {
    case 0:
      // Kind 4 reaches state 0 only when the target is 0, whose name is empty, so the placeholder
      // is replaced by nothing.
      if (kind == 4) text = Str_ReplaceFirst(text, "target", targetName);
      break;
    case 1: text = Str_ReplaceFirst(text, "target", targetName); break;
    case 2: text = Str_ReplaceFirst(text, "player", actorName == ownName ? std::string(kYou) : actorName); break;
    case 3: text = Str_ReplaceFirst(text, "player", actorName); break;
    default:
      text = Str_ReplaceFirst(text, "target", targetName);
      text = Str_ReplaceFirst(text, "player", actorName);
      break;
  }
  // Codes from 200 up arrive here with empty text and add no chat line.
  if (!text.empty() && g_STalkForm2) g_STalkForm2->AddPlainLine(text);
}

// The first byte of a message that must hold one.
int SubCode(std::string& payload) {
  if (payload.empty()) throw RangeError("message without its sub-code");
  return Msg_ReadByte(payload);
}

// Code 39: the weather and earthquakes of the map.
void RcvWeather(std::string& payload) {
  const int map = g_Role ? g_Role->MapNo : 0;
  // Tests the last two digits of the map number, so 4627 gives 27 and is left out. Returning here
  // also skips WeatherArrived, as do the early returns below.
  if (map == 4607 || (map % 100 >= 25 && map % 100 <= 30)) return;
  const int sub = SubCode(payload);
  // No fill-at-once mark to clear: the weather's layers stand over the whole screen from their
  // first frame, and a swarm always flies in from outside it.
  TWeatherAccess& weather = g_WeatherAccess.Get();
  if (sub == 1) {
    if (!weather.MapLoaded() || !weather.ShowsWeather()) return;
    const int kind = Msg_ReadByte(payload);
    const int level = Msg_ReadByte(payload);
    if (kind == 4) {
      static constexpr int kHoldMs[] = {3000, 5000, 10000};
      // Level 2 shakes with a hold of 5000. A level outside 1 to 3 does not shake, yet the sound,
      // music and notice still follow.
      if (level >= 1 && level <= 3) weather.StartShake(true, kHoldMs[level - 1], 30);
      if (g_GameSets) {
        g_GameSets->PlaySoundEx("W006", false);
        g_GameSets->PlaySceneMusic(3);
      }
      if (g_STalkForm2)
        g_STalkForm2->AddNoticeLine(13, std::string(CityDisasterNotices[3]), true);  // the earthquake
    } else {
      weather.ApplyKind(kind, level);
    }
  } else if (sub == 2) {
    // Unlike sub-code 1, this does not need the map to be loaded.
    if (!weather.ShowsWeather()) return;
    weather.SetServerWeather(Msg_ReadByte(payload));
  }
  weather.WeatherArrived();
}

// Code 47: the light carried by a character.
void RcvLight(std::string& payload) {
  const int sub = SubCode(payload);
  const auto number = static_cast<std::uint32_t>(Pack_StrToLong(payload));
  // Pack_StrToLong does not consume what it reads, so the four bytes are removed to leave the
  // light kind at the front for Msg_ReadByte.
  payload.erase(0, 4);
  Tcs_Man* man = g_ManManager ? g_ManManager->ManById(number) : nullptr;
  if (!man) return;
  // The light changes for whichever character is named, but the prompts are only for the player's
  // own light.
  const bool own = g_Role && number == g_Role->CharNo;
  switch (sub) {
    case 1: man->SetLightKind(Msg_ReadByte(payload)); break;
    case 2:
      man->SetLightKind(0);
      if (own) PromptLine_Show(kLightOut);
      break;
    case 3:
      man->DimLight();
      if (own) PromptLine_Show(kLightLastMinute);
      break;
    default: break;
  }
}

// Code 61: the campaign's strengths and the own merit; the scoreboard's scores (sub 3) and
// rewards (sub 4), the board made and shown when there is none.
void RcvOwnValues(std::string& payload) {
  const int sub = SubCode(payload);
  if (sub == 3 || sub == 4) {
    Tk_ShowDelateForm& board = Tk_ShowDelateForm::Open();
    // Rewards need no role, while scores are set only when g_Role exists; the board is opened in
    // both cases.
    if (sub == 4) return board.SetItems(payload);
    if (g_Role)
      board.SetScores(payload, g_Role->RebelStrength(), g_Role->CoalitionStrength(), g_Role->CampaignMerit(),
                      g_Role->OwnEventSide);
    return;
  }
  if (sub != 1 && sub != 2) return;
  const std::int32_t coalition = Pack_StrToLong(payload);
  const std::int32_t rebel = Pack_StrToLong(std::string_view(payload).substr(4));
  std::uint16_t merit = 0;
  if (sub == 1) {
    // Two 32-bit strengths and a 16-bit merit need 4 + 4 + 2 = 10 bytes. Sub-code 2 carries no
    // merit, so 0 is passed on.
    if (payload.size() < 10) throw RangeError("campaign merit cut short");
    merit = Pack_StrToWordSafe(std::string_view(payload).substr(8));
  }
  if (g_Role) g_Role->SetCampaignValues(coalition, rebel, merit);
}

// Code 106: the cities' red-name laws, and the notice of being sent away from one.
void RcvRedNameBan(std::string& payload) { Nation_SetCityLaws(std::move(payload)); }

}  // namespace

// Handlers take the payload by reference and may consume it, as RcvRedNameBan does by moving it
// away.
void InstallEmoteWeatherHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(13, RcvEmote);
  ctrl.SetHandler(39, RcvWeather);
  ctrl.SetHandler(47, RcvLight);
  ctrl.SetHandler(61, RcvOwnValues);
  ctrl.SetHandler(106, RcvRedNameBan);
}

}  // namespace qel
