// The light halo rules, the NPC chatter tables and pickers, and the name masking.
#include "world/world_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/game_random.h"
#include "gamebase/game_calendar.h"
#include "gamebase/text_tables.h"
#include "render/area_light.h"
#include "render/render_hooks.h"
#include "world/role.h"

namespace qel {

namespace world_rules_detail {

// A remark drawn from a table's lines (every entry but its empty last one).
template <std::size_t N>
bool PickChatterLine(const std::array<std::string_view, N>& table, std::string& text) {
  // A table with nothing but its empty last entry would leave no line to draw from.
  static_assert(N > 1);
  // The bound leaves out the last entry: with six entries the index runs from 0 to 4.
  text = table[GameRandom::Below(static_cast<std::uint32_t>(N - 1))];
  return true;
}

// The double-byte codes always shown masked (lead byte, trail byte).
constexpr std::array<std::uint16_t, 58> kOddCodes{
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74};

// The symbol of a trail byte: one per band of 15 values from 16 on (the first band 0..15).
char TrailSymbol(std::uint8_t b) {
  static constexpr char kSymbols[] = {'!', '#', '$', '%', '&', '(', ')', '\\', '+', '<', '=', '>', '?', '/', '[', ']', '{'};
  // Byte 32 falls in band 2 and gives "$", byte 64 in band 4 and gives "&". Byte 255 reaches band
  // 16, the last symbol.
  const int band = b < 16 ? 0 : (b - 16) / 15 + 1;
  return kSymbols[std::min(band, 16)];
}

// The symbol of a lead byte: "$" below 160, then one per band of five from 166 on (160..165 the
// first), "}" from 246.
char LeadSymbol(std::uint8_t b) {
  static constexpr char kSymbols[] = {'!', '#', '$', '%', '&', '(', ')', '\\', '+', '<', '=', '>', '?', '/', '[', ']', '{', '}'};
  if (b < 160) return '$';
  // Byte 161 is in band 0 and gives "!". From 251 on the division yields 18, one past the table,
  // so the limit of 17 is needed.
  const int band = b < 166 ? 0 : (b - 166) / 5 + 1;
  return kSymbols[std::min(band, 17)];
}

}  // namespace world_rules_detail

// Turns a light value into a halo picture number and the height to raise it. For a man, the own
// steed's active skill 16 below level 9 replaces the light value altogether; from level 9 on the
// ordinary rules apply.
THaloKind Light_HaloKind(int lightValue, std::uint8_t sceneType, bool forMan) {
  const bool nearScene = sceneType == 0 || sceneType == 3 || sceneType == 11 || sceneType == 13;
  THaloKind h;
  int value = lightValue;
  if (forMan && g_Role) {
    const Tmo_SRData& steed = g_Role->Steed;
    const int q = steed.skillLevels[16];
    if (steed.skillActive[16] != 0 && q < 9) {
      // Levels 1, 2 and 3 become 2, 3 and 4, level 4 becomes 9, levels 5 to 8 become 4. Through
      // the next lines level 0 ends as kind 1, levels 1 to 4 as 3 to 6, and 5 to 8 as 5.
      value = q >= 1 && q <= 3 ? q + 1 : q == 4 ? 9 : q >= 5 ? 4 : 0;
      h.Raise = 30;
      h.Kind = value == 0 ? 1 : value <= 4 ? value + 1 : value - 3;
      return h;
    }
  }
  if (nearScene) {
    h.Raise = 30;
    h.Kind = value == 0 ? 0 : value <= 4 ? value + 1 : value - 3;
  } else {
    h.Raise = 43;
    // One kind higher than the near scenes give for the same value: 0 gives 1 instead of 0, 4
    // gives 6 instead of 5, and 9 gives 7 instead of 6.
    h.Kind = value == 0 ? 1 : value <= 4 ? value + 2 : value - 2;
  }
  return h;
}

void Light_DrawHalo(std::int32_t x, std::int32_t y, int lightValue, bool forMan) {
  if (!g_AreaLightHandle) return;
  const THaloKind h = Light_HaloKind(lightValue, Render_Scene().SceneType(), forMan);
  // Rolled anew on each call, with variant 0 about once in ten, so a halo drawn every frame
  // flickers.
  const int variant = GameRandom::Below(10) == 0 ? 0 : 1;
  g_AreaLightHandle->DrawLight(x, y - h.Raise, h.Kind, variant);
}

// Unlike the two pickers below, this one does not clear the text, so on a month outside 1..12 the
// caller's old text remains.
bool Npc_SeasonChatter(std::string& text) {
  using namespace world_rules_detail;
  const int month = g_GameCalendar.Month;
  if (month >= 3 && month <= 5) return PickChatterLine(SeasonChatSpring, text);
  if (month >= 6 && month <= 8) return PickChatterLine(SeasonChatSummer, text);
  if (month >= 9 && month <= 11) return PickChatterLine(SeasonChatAutumn, text);
  if (month == 1 || month == 2 || month == 12) return PickChatterLine(SeasonChatWinter, text);
  return false;
}

bool Npc_WeatherChatter(std::string& text) {
  using namespace world_rules_detail;
  text.clear();
  const std::uint8_t weather = g_WorldSkyHooks.weather ? g_WorldSkyHooks.weather() : 0;
  switch (weather) {
    case 0: {
      const std::int32_t darkness = g_WorldSkyHooks.darkness ? g_WorldSkyHooks.darkness() : 0;
      // Weather 0 yields a remark only when darkness is above 48. Without the hooks both values
      // are 0, so the result is false and the text stays empty.
      return darkness > 48 && PickChatterLine(WeatherChatSunny, text);
    }
    case 1: return PickChatterLine(WeatherChatLightRain, text);
    case 2: return PickChatterLine(WeatherChatHeavyRain, text);
    case 3: return PickChatterLine(WeatherChatHail, text);
    default: return false;
  }
}

bool Npc_DisasterChatter(std::string& text) {
  using namespace world_rules_detail;
  text.clear();
  // A missing hook counts as 0, which has no remarks, like every other number without a case.
  switch (g_WorldSkyHooks.disaster ? g_WorldSkyHooks.disaster() : 0) {
    case 4: return PickChatterLine(DisasterChatPlague, text);
    case 6: return PickChatterLine(DisasterChatDrought, text);
    case 7: return PickChatterLine(DisasterChatLocusts, text);
    case 8: return PickChatterLine(DisasterChatEarthquake, text);
    case 12: return PickChatterLine(DisasterChatFlood, text);
    case 13: return PickChatterLine(DisasterChatHurricane, text);
    case 14: return PickChatterLine(DisasterChatBlizzard, text);
    default: return false;
  }
}

bool Name_IsOddChar(std::uint8_t lead, std::uint8_t trail) {
  const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
  // The list is needed besides the range test below, since codes such as 0xA140 form a regular
  // pair and would otherwise pass.
  if (std::find(world_rules_detail::kOddCodes.begin(), world_rules_detail::kOddCodes.end(), code) !=
      world_rules_detail::kOddCodes.end())
    return true;
  // The lead must be 161 or more and the trail within 64..126 or 161..254, the Big5 ranges; a pair
  // outside them is odd.
  const bool pair = lead > 160 && ((trail >= 64 && trail <= 126) || (trail >= 161 && trail <= 254));
  return !pair;
}

std::string Name_OddCharSymbols(std::uint8_t lead, std::uint8_t trail) {
  // Two bytes in, two characters out: 0xA1 0x40 becomes "!&".
  return {world_rules_detail::LeadSymbol(lead), world_rules_detail::TrailSymbol(trail)};
}

// Each step puts out as many bytes as it reads, so a masked name keeps its length, unless a
// cut-off last character empties it.
std::string Name_MaskOddChars(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    // Every byte from 128 up takes the next byte with it, even when the two form no regular pair;
    // stepping by one instead would read the trail as a character of its own.
    if (b >= 128) {
      // A lead byte without its trail ends the name: nothing of it is shown.
      if (i + 1 >= text.size()) return {};
      const auto t = static_cast<std::uint8_t>(text[i + 1]);
      if (Name_IsOddChar(b, t)) out += Name_OddCharSymbols(b, t);
      else out.append(text, i, 2);
      i += 2;
      continue;
    }
    // A zero byte shows as "!" and a space as "$", so neither can hide in a name. Other bytes
    // below 128 pass unchanged.
    if (b == 0 || b == 32) out += world_rules_detail::TrailSymbol(b);
    else out += static_cast<char>(b);
    ++i;
  }
  return out;
}

}  // namespace qel
