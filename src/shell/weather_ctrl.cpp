/*
 * Runs rain, snow, ice, disaster swarms, screen shakes and storms over the map picture. Starting a
 * weather fills a list of components; FrameStep then advances their pictures and the swarm's
 * positions, while Draw puts them on the picture, lowers the scene light, flashes and repeats the
 * sounds. Kind selects the layer and SwarmKind the swarm, so both can run together, but an active
 * storm takes over the whole drawing step. WeatherStart, BaseLight and TargetLight are shared by
 * layer, swarm and storm, so starting one also moves the time base of another. Kind and the
 * pictures must be set before a layer is built, since the components copy them.
 */
#include "shell/weather_ctrl.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/checked.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "common/math_util.h"
#include "events/npc_talk_form.h"
#include "gamebase/game_sets.h"
#include "gamebase/place_info.h"
#include "gamebase/text_tables.h"
#include "maps/map_inquiry.h"
#include "media/cache_pic_db.h"
#include "media/custom_dx_draw.h"
#include "media/plain_pic.h"
#include "net/msg_sender.h"
#include "panels/stalk_form2.h"
#include "render/map_view.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

Tcs_WeatherCtrl* g_WeatherCtrl = nullptr;

namespace {

// The notices of the city disasters (chat kind 13).
constexpr int kNoticeKind = 13;
constexpr int kRainVolume = -1000;
constexpr int kSwarmSize = 600;

std::uint32_t Now() { return GameClock::Now(); }
std::uint32_t Rand(std::uint32_t n) { return GameRandom::Below(n); }
// Unsigned subtraction stays right when the clock wraps: a stamp of 0xFFFFFFF0 and a clock of 0x10
// give 32.
std::uint32_t Since(std::uint32_t stamp) { return Now() - stamp; }

// Returns a reference, so writing to it changes the scene's light. Without a scene controller the
// writes go to a static value that starts at 64.
std::int32_t& Light() {
  static std::int32_t none = 64;
  return g_SceneCtrl ? g_SceneCtrl->LightLevel : none;
}

// The notice of a city disaster by its code 1..7.
void Notice(int disaster) {
  // Codes count from 1 and the table from 0, hence the subtraction.
  const std::string_view text = CityDisasterNotices[checked_index(disaster - 1, CityDisasterNotices.size())];
  if (g_STalkForm2) g_STalkForm2->AddNoticeLine(kNoticeKind, std::string(text), true);
}

void SoundEx(std::string_view name) {
  if (g_GameSets) g_GameSets->PlaySoundEx(name, false);
}
void StopSoundNamed(std::string_view name) {
  if (g_GameSets) g_GameSets->StopSound(name);
}
void SceneMusic(int index) {
  if (g_GameSets) g_GameSets->PlaySceneMusic(index);
}
// The current map's own tune again.
void MapMusic() {
  if (g_MapCtrl) SceneMusic(g_MapCtrl->SceneMusicIndex());
}

// The own character casts toward the top-left corner of the map, as the storm's spells start.
void StormCast(std::uint32_t now) {
  if (!g_Role) return;
  Act_RoleToPoint(static_cast<std::int32_t>(g_Role->CharNo), 0, 0, 0, true, 0);
  g_Role->ActingMark = 1;
  g_Role->ActingTime = now;
}
// A storm spell's hit effect on the own character.
void StormSpell(int spell) {
  if (g_ManManager && g_Role) g_ManManager->ApplySpellEffect(g_Role->CharNo, spell, 1);
}
// The strongest storm's lasting effect on the own character, for the minute the storm lasts.
void StormAura() {
  Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (own && g_FreshManager) g_FreshManager->StartEffect(10000, own, nullptr, 0, 0, 0, 0, 130, 0, 60000, 1);
}
void Flash(int level) {
  if (g_SceneCtrl) g_SceneCtrl->FlashLight(level);
}

// The kinds drawn from the component layer; a quake, a swarm kind or no weather is not among them.
bool IsLayerKind(std::uint8_t kind) {
  return kind == Tcs_WeatherCtrl::kLightRain || kind == Tcs_WeatherCtrl::kHeavyRain ||
         kind == Tcs_WeatherCtrl::kIce || kind == Tcs_WeatherCtrl::kSnow;
}

// Half to even.

}  // namespace

Tcs_WeatherCtrl::Tcs_WeatherCtrl() {
  if (g_Role) MapNumber = g_Role->MapNo;
}

Tcs_WeatherCtrl::~Tcs_WeatherCtrl() = default;

// The tens of the light are halved, rounded half to even and squared: light 64 gives 6, 3 and then
// 9, while light 50 gives 2.5, 2 and then 4. Light below 40 is not darkened further.
int Tcs_WeatherCtrl::DarkeningAmount(int lightLevel, int weather) {
  if (weather == 0 || lightLevel < 40) return 0;
  const int r = Math_RoundEven((lightLevel / 10) / 2.0);
  return r * r;
}

void Tcs_WeatherCtrl::FreeLayer() {
  Layer.clear();
  LayerCount = 0;
}

void Tcs_WeatherCtrl::FreeSwarm() {
  Swarm.clear();
  SwarmCount = 0;
}

// The pattern must end in two characters that can be overwritten: "b_Snow00" loads "b_Snow00" to
// "b_Snow04". Without a picture cache the ids become -1, which DrawComponent skips.
void Tcs_WeatherCtrl::LoadPictures(const char* pattern) {
  std::string name = pattern;
  for (int i = 0; i < 5; ++i) {
    name[name.size() - 2] = '0';
    name[name.size() - 1] = static_cast<char>('0' + i);
    Pictures[static_cast<std::size_t>(i)] = CachePicDB() ? CachePicDB()->FindPicId(name) : -1;
  }
}

// Lays n components out in six rows 100 apart, each row shifted 20 to the left of the one above.
// With n 18 a row holds 3 at a distance of 300, with 72 it holds 12 at 75. n must be at least 18,
// or the spacing divides by zero, and a multiple of 18 keeps the rows even. Kind, Pictures and
// SwayLevel are read here and have to be set first.
void Tcs_WeatherCtrl::BuildLayer(int n) {
  FreeLayer();
  const int perRow = n / 6;
  const std::uint32_t now = Now();
  for (int i = 0; i < n; ++i) {
    auto c = std::make_unique<Tcs_WeatherComponent>();
    const int row = i / perRow, column = i % perRow;
    c->Kind = Kind;
    c->X = column * (300 / (n / 18)) - 20 * row;
    c->Y = 100 * row;
    c->Frame = static_cast<std::uint8_t>(Rand(5));
    c->Picture = Pictures[c->Frame];
    c->FrameInterval = Kind == kSnow ? 300 : 100;
    c->FrameTime = now;
    if (SwayLevel >= 1 && SwayLevel <= 3) {
      c->BaseX = c->X;
      c->Sway = static_cast<std::uint16_t>(15 * SwayLevel);
      // Rows begin to sway one second after another from the top down, so the layer does not move
      // as one block.
      c->SwayStart = now + 1000u * static_cast<std::uint32_t>(row);
    }
    Layer.push_back(std::move(c));
  }
  LayerCount = static_cast<std::uint16_t>(n);
}

// The sound is found through Kind, so this has to run before Kind is changed.
void Tcs_WeatherCtrl::StopKindSound() {
  if (Kind == kLightRain || Kind == kHeavyRain) StopSoundNamed("w009");
  else if (Kind == kIce) StopSoundNamed("w011");
  else if (Kind == kSnow) StopSoundNamed("w010");
}

void Tcs_WeatherCtrl::RainSound(int volume) {
  if (g_GameSets) g_GameSets->PlaySoundOpt("w009", false, true, volume);
}

// Weather 1 is light or heavy rain by chance, 2 snow, 3 ice and 0 clear. Another code removes the
// layer but leaves Kind as it was.
void Tcs_WeatherCtrl::SetWeather(int weather) {
  FreeLayer();
  // Left out while a storm runs; the darkening amount below is taken from the light as it stands
  // after this call.
  if (!StormActive && g_SceneCtrl) g_SceneCtrl->UpdateDarkness();
  const int d = DarkeningAmount(Light(), weather);
  const std::uint32_t now = Now();
  // Rain, snow and ice: the layer, then a fade toward the darker light or an immediate drop.
  auto layered = [&](std::uint8_t kind, const char* pattern, int drop, std::int32_t targetBase) {
    Kind = kind;
    LoadPictures(pattern);
    WeatherStart = now;
    BuildLayer(18);
    // With ServerSet the light is not touched here: Draw lowers it by one level a second. From 64
    // with a drop of 9 the target is 55, reached after nine seconds.
    if (ServerSet) {
      // Heavy rain always fades toward its target; the lighter kinds only when they darken at all.
      if (drop > 0 || kind == kHeavyRain) {
        Darkening = true;
        TargetLight = targetBase - drop;
      }
    } else {
      Light() -= drop;
    }
  };
  if (weather == 1) {
    const bool heavy = Rand(2) == 1;
    if (heavy) {
      // The first lightning comes ten to fifteen minutes after the rain starts.
      NextFlashSequence(now, 600000, 300000);
      FlashPhase = 0;
    }
    // Light rain darkens by five levels less than heavy rain: an amount of 9 drops the light by 9
    // or by 4, an amount of 4 by 4 or not at all.
    layered(heavy ? kHeavyRain : kLightRain, heavy ? "b_BRain00" : "b_SRain00", heavy ? d : d >= 6 ? d - 5 : 0,
            BaseLight);
    if (!ServerSet) RainSound(kRainVolume);
  } else if (weather == 2) {
    layered(kSnow, "b_Snow00", d >= 6 ? d - 5 : 0, BaseLight);
    if (!ServerSet) SoundEx("W010");
  } else if (weather == 3) {
    SoundEx("W011");
    // Ice takes its target from the scene's saved light, whereas rain and snow use BaseLight.
    layered(kIce, "b_Ice00", d >= 6 ? d - 5 : 0, g_SceneCtrl ? g_SceneCtrl->SavedLightLevel : BaseLight);
    if (!ServerSet) SoundEx("W011");
  } else {
    if (weather == 0) {
      StopKindSound();
      Kind = kNone;
    }
    if (ServerSet && g_SceneCtrl) g_SceneCtrl->UpdateWeatherLight();
  }
  // Restarts the sound interval, so LayerStep waits a full period before it repeats the weather's
  // sound.
  SoundTime = now;
}

// Uses its own codes: 1 clears, 3 is light rain, 4 heavy rain and 5 snow, with no chance involved.
// Unlike SetWeather it sets no light target, so a new layer does not darken the scene by itself.
void Tcs_WeatherCtrl::SetWarWeather(int weather) {
  FreeLayer();
  const std::uint32_t now = Now();
  switch (weather) {
    case 1:
      StopKindSound();
      Kind = kNone;
      if (ServerSet && g_SceneCtrl) g_SceneCtrl->UpdateWeatherLight();
      break;
    case 3:
    case 4:
      Kind = weather == 3 ? kLightRain : kHeavyRain;
      LoadPictures(weather == 3 ? "b_SRain00" : "b_BRain00");
      if (weather == 4) WeatherStart = now;
      BuildLayer(18);
      if (!ServerSet) RainSound(kRainVolume);
      break;
    case 5:
      Kind = kSnow;
      LoadPictures("b_Snow00");
      WeatherStart = now;
      BuildLayer(18);
      break;
    default: break;
  }
  SoundTime = now;
}

// SwarmKind must be set before this call, as it selects pictures and intervals. Wind 1 carries the
// swarm to the left, wind 2 to the right.
void Tcs_WeatherCtrl::BuildSwarm() {
  FreeSwarm();
  Wind = static_cast<std::uint8_t>(1 + Rand(2));
  const bool plague = SwarmKind == kPlague;
  static const char* const plagueNames[2][2][2] = {{{"chnl217", "chnl218"}, {"chnl221", "chnl222"}},
                                                   {{"chnl219", "chnl220"}, {"chnl223", "chnl224"}}};
  static const char* const locustNames[2][3][2] = {
      {{"chnl226", "chnl227"}, {"chnl230", "chnl231"}, {"chnl234", "chnl235"}},
      {{"chnl228", "chnl229"}, {"chnl232", "chnl233"}, {"chnl236", "chnl237"}}};
  const int rows = plague ? 2 : 3;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 2; ++k) {
      // Indexed by wind, picture row and frame. Plague has two rows, so its third row is filled
      // with -1.
      const char* name = r >= rows ? nullptr : plague ? plagueNames[Wind - 1][r][k] : locustNames[Wind - 1][r][k];
      SwarmPictures[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] =
          name && CachePicDB() ? CachePicDB()->FindPicId(name) : -1;
    }
  const std::uint32_t now = Now();
  for (int i = 0; i < kSwarmSize; ++i) {
    auto c = std::make_unique<Tcs_WeatherComponent>();
    c->Kind = plague ? kPlague : kLocusts;
    // The interval also marks the component's sort: MoveSwarm reads it to pick the picture row and
    // the speed. Changing one of these numbers changes the motion too, unless the comparisons
    // there follow.
    if (plague) c->FrameInterval = Rand(2) ? 60 : 50;
    else c->FrameInterval = i < 500 ? 70 : Rand(2) ? 80 : 50;
    c->Frame = static_cast<std::uint8_t>(Rand(2));
    c->FrameTime = now;
    // Components start above the picture and beyond the side the wind comes from, X 800..1599 for
    // wind 1 and -800..-1 for wind 2, so the swarm drifts in gradually.
    c->X = Wind == 1 ? 800 + static_cast<int>(Rand(800)) : static_cast<int>(Rand(800)) - 800;
    c->Y = static_cast<int>(Rand(600)) - 600;
    Swarm.push_back(std::move(c));
  }
  SwarmCount = kSwarmSize;
}

// Removes the old swarm before anything else, whatever the code. The stored Disaster has its own
// numbering, so code 5 is kept as 12; code 4 or an unknown code leaves it unchanged.
void Tcs_WeatherCtrl::ApplyKind(int disaster, int severity) {
  FreeSwarm();
  switch (disaster) {
    case 0: Disaster = 0; break;
    case 1: Disaster = kLocusts; break;
    case 2: Disaster = kPlague; break;
    case 3: Disaster = 13; break;
    case 5: Disaster = 12; break;
    case 6: Disaster = 14; break;
    case 7: Disaster = kDrought; break;
    default: break;
  }
  const int d = disaster != 0 ? DarkeningAmount(Light(), disaster) : 0;
  TargetLight = BaseLight;
  const std::uint32_t now = Now();
  switch (disaster) {
    case 0:
      if (SwarmKind == kPlague && g_GameSets) g_GameSets->PlaySound("w008");
      if (SwarmKind == kLocusts && g_GameSets) g_GameSets->PlaySound("w007");
      SwarmKind = 0;
      // While rain, snow or ice is still on, the end of the swarm does not refresh the weather
      // light.
      if (!IsLayerKind(Kind) && g_SceneCtrl) g_SceneCtrl->UpdateWeatherLight();
      break;
    case 1:
    case 2:
      // A swarm lasts one minute at severity 2, two minutes at 3 and half a minute otherwise.
      SwarmDuration = severity == 2 ? 60000 : severity == 3 ? 120000 : 30000;
      WeatherStart = now;
      // Under a clear sky the whole amount applies, under other weather five levels at most, and
      // heavy rain gets no extra darkening. With light and base both 64 the target is 55 when
      // clear and 59 in light rain.
      if (Kind == kNone) TargetLight = BaseLight - d;
      else if (Kind != kHeavyRain && d > 5) TargetLight = BaseLight - 5;
      if (disaster == 1) {
        // Has to precede BuildSwarm, which reads it.
        SwarmKind = kLocusts;
        SoundEx("w007");
        BuildSwarm();
        Notice(1);
      } else {
        SoundEx("w008");
        SwarmKind = kPlague;
        Notice(2);
        BuildSwarm();
      }
      break;
    case 3: Notice(3); break;
    case 5: Notice(5); break;
    case 6: Notice(6); break;
    case 7:
      SwarmKind = kDrought;
      Notice(7);
      break;
    default: break;
  }
  SwarmSoundTime = now;
  if (disaster == 1 || disaster == 2) MapMusic();
}

void Tcs_WeatherCtrl::StartShake(bool on, int holdMs, int amplitude) {
  ShakeOn = on;
  ShakeAmplitude = static_cast<std::uint16_t>(std::clamp(amplitude, 0, 0xFFFF));
  ShakeHold = static_cast<std::uint16_t>(std::clamp(holdMs, 0, 0xFFFF));
  ShakeStart = Now();
  ShakeBoosts = 0;
  // A shake started during another must not store the quake itself, or EndShake would bring the
  // quake back as the weather.
  if (Kind != kQuake) KindBeforeShake = Kind;
  Kind = kQuake;
  SceneMusic(3);
}

void Tcs_WeatherCtrl::EndShake() {
  ShakeOn = false;
  // The weather that was on before the shake shows again.
  Kind = KindBeforeShake;
  StopSoundNamed("w006");
  MapMusic();
}

// Moves the point in place by a random offset smaller than the amplitude, on both axes. Once the
// hold time has passed, the amplitude drops by one per call, so the length of the fade depends on
// how often this is called: an amplitude of 20 takes 20 calls. Reaching zero ends the shake.
void Tcs_WeatherCtrl::ShakePoint(int& x, int& y) {
  if (ShakeOn) {
    auto jolt = [this](int& v) {
      const int offset = static_cast<int>(Rand(ShakeAmplitude));
      v += Rand(2) ? offset : -offset;
    };
    jolt(x);
    jolt(y);
    if (Since(ShakeStart) > ShakeHold && ShakeAmplitude > 0) --ShakeAmplitude;
    if (ShakeAmplitude == 0) EndShake();
  }
  // Applies without a shake as well, so the point handed back is not negative.
  x = std::max(x, 0);
  y = std::max(y, 0);
}

// With base 10000 and spread 5000 the sequence starts ten to fifteen seconds from now, with two or
// three flashes.
void Tcs_WeatherCtrl::NextFlashSequence(std::uint32_t now, std::uint32_t base, std::uint32_t spread) {
  NextFlashTime = static_cast<std::int32_t>(now + base + Rand(spread));
  FlashCount = static_cast<std::uint8_t>(2 + Rand(2));
}

void Tcs_WeatherCtrl::SetEffectLevel(int level) {
  StormLevel = SwayLevel = static_cast<std::uint8_t>(std::clamp(level, 0, 3));
  const std::uint32_t now = Now();
  if (level <= 0) {
    ShowsWeather = false;
    // Cleared before SetWeather, which refreshes the scene's darkness only when no storm is
    // active.
    StormActive = false;
    Darkening = false;
    SetWeather(0);
    return;
  }
  if (g_NpcTalkForm) {
    // The talk window is pushed out to x 800 and its place remembered; StormStep puts it back
    // after ten seconds.
    SavedTalkX = static_cast<std::uint32_t>(g_NpcTalkForm->Left);
    g_NpcTalkForm->SetLeft(800);
  }
  ShowsWeather = true;
  WeatherStart = now;
  // Marks the storm's opening, which StormStep plays before it draws any rain. A change of level
  // in a running storm skips the opening, except for level 1, which sets the mark again below.
  Darkening = !StormActive;
  if (Darkening) SoundTime = now;
  FlashPhase = 0;
  Kind = kHeavyRain;
  LoadPictures("b_BRain00");
  StormActive = true;
  StormCast(now);
  // The fade in StormStep starts from the light at this moment, so this must be read before the
  // light is lowered.
  BaseLight = Light();
  if (StormLevel == 1) {
    Darkening = true;
    TargetLight = 40;
    BuildLayer(18);
    FlashCount = 2;
    NextFlashTime = static_cast<std::int32_t>(now + 2000);
    StormSpell(34);
  } else if (StormLevel == 2) {
    TargetLight = 30;
    BuildLayer(36);
    NextFlashSequence(now, 10000, 5000);
    StormSpell(33);
  } else {
    TargetLight = 20;
    BuildLayer(72);
    StormStage = 0;
    NextFlashSequence(now, 5000, 5000);
    StormSpell(27);
    StormAura();
  }
}

// A last map of 0 skips the weather handling: just the event marks, ShowsWeather, MapEntered and
// the map number are set. Otherwise event weather stops with the map change and a storm ends.
void Tcs_WeatherCtrl::MapLoaded(std::uint16_t lastMap, std::uint16_t ownMap) {
  EventWeather = EventLightning = EventRain = EventDarkening = false;
  ShowsWeather = Map_HasWeather(ownMap);
  MapEntered = true;
  if (lastMap != 0) {
    // Decided: on maps 4500..4899 the layers go and the weather clears, as the map load says; a
    // running disaster swarm is left to end by itself (it stands still and unseen where the map
    // shows no weather).
    if (ownMap >= 4500 && ownMap <= 4899) {
      FreeLayer();
      SetWeather(0);
    } else {
      if (StormActive) SetEffectLevel(0);
      // The city's weather is asked for when the hundreds differ and the new number is a round
      // hundred: 1205 to 1300 asks, while 1205 to 1310 and 1205 to 1200 go on with the present
      // weather's sounds.
      if (lastMap / 100 != ownMap / 100 && ownMap % 100 == 0 && ownMap >= 100) {
        FreeLayer();
        if (g_MsgSender && g_Role) {
          const std::uint8_t ownCity[] = {static_cast<std::uint8_t>(MapCity(g_Role->MapNo))};
          g_MsgSender->SendCityInquiry(7, ownCity);
          // Its answer is the own city's weather, not an inquiry for the world map.
          InquiryOwnCityPending = true;
        }
      } else {
        ResumeSounds();
      }
    }
  }
  MapNumber = ownMap;
}

void Tcs_WeatherCtrl::ResumeSounds() {
  if (Kind == kLightRain || Kind == kHeavyRain) {
    if (ShowsWeather) RainSound(kRainVolume);
    else StopSoundNamed("w009");
  } else if (Kind == kIce || Kind == kSnow) {
    const char* name = Kind == kIce ? "w011" : "w010";
    if (ShowsWeather) SoundEx(name);
    else StopSoundNamed(name);
  }
  if (SwarmKind == kPlague || SwarmKind == kLocusts) {
    const char* name = SwarmKind == kPlague ? "w008" : "w007";
    // Past its duration the swarm is just dying out, so its sound is not started again.
    if (!ShowsWeather) StopSoundNamed(name);
    else if (Since(WeatherStart) < SwarmDuration) SoundEx(name);
  }
}

// Code 5 darkens, 6 rains, 7 brings lightning and 8 clears. EventWeather stays set after every
// code and keeps Draw from running its ordinary fade; MapLoaded resets it.
void Tcs_WeatherCtrl::SetEventWeather(int kind) {
  FreeLayer();
  EventWeather = true;
  EventLightning = EventRain = EventDarkening = false;
  const std::uint32_t now = Now();
  if (kind >= 5 && kind <= 7) ShowsWeather = true;
  switch (kind) {
    case 5:
      EventDarkening = true;
      if (g_Role && g_SceneCtrl && g_SceneCtrl->SceneType != 2) {
        EventLight = Light();
        Darkening = true;
        // The floor lies 20 levels below the present light, or at 5 when the light is under 25: 64
        // gives 44, 20 gives 5.
        EventLightFloor = Light() < 25 ? 5 : Light() - 20;
        EventLightTime = now;
      }
      break;
    case 6:
      LoadPictures("b_BRain00");
      Kind = kHeavyRain;
      WeatherStart = now;
      BuildLayer(18);
      EventRain = true;
      RainSound(kRainVolume);
      break;
    case 7:
      EventLightning = true;
      NextFlashTime = static_cast<std::int32_t>(now + 20);
      FlashPhase = 0;
      FlashCount = 2;
      break;
    case 8:
      ShowsWeather = false;
      StopKindSound();
      Kind = kNone;
      if (ServerSet && g_SceneCtrl) g_SceneCtrl->UpdateWeatherLight();
      break;
    default: break;
  }
  SoundTime = now;
}

void Tcs_WeatherCtrl::FrameStep() {
  const std::uint32_t now = Now();
  if (Kind == kQuake) {
    if (ShakeOn) {
      const std::uint32_t elapsed = now - ShakeStart;
      // ShakeBoosts lets each increase happen once. An amplitude of 10 grows to 16 after three
      // seconds and to 28 after five, apart from what ShakePoint has already taken off.
      if (ShakeBoosts == 0 && elapsed > 3000) {
        ShakeAmplitude = static_cast<std::uint16_t>(ShakeAmplitude + 6);
        ShakeBoosts = 1;
      } else if (ShakeBoosts == 1 && elapsed > 5000) {
        ShakeAmplitude = static_cast<std::uint16_t>(ShakeAmplitude + 12);
        ShakeBoosts = 2;
      }
    }
    // During a quake the layer and the swarm stand still.
    return;
  }
  for (auto& c : Layer) {
    if (c->Alive && now - c->FrameTime > c->FrameInterval) {
      c->Frame = static_cast<std::uint8_t>((c->Frame + 1) % 5);
      c->Picture = Pictures[c->Frame];
      c->FrameTime = now;
    }
  }
  // Needed before the test below: none_of is true for an empty list, so without this return the
  // disaster would be ended anew on every frame.
  if (Swarm.empty()) return;
  MoveSwarm(now);
  if (std::none_of(Swarm.begin(), Swarm.end(), [](const auto& c) { return c->Alive != 0; })) {
    ApplyKind(0, 0);
    MapMusic();
  }
}

// Expiry does not remove the swarm at once. A component that drifts out after the duration dies
// instead of entering again, so the swarm thins out until FrameStep finds none alive.
void Tcs_WeatherCtrl::MoveSwarm(std::uint32_t now) {
  const bool plague = SwarmKind == kPlague;
  const bool expired = now - WeatherStart > SwarmDuration;
  for (auto& c : Swarm) {
    if (!c->Alive) continue;
    // Frames alternate between the two pictures of the picture's row.
    if (now - c->FrameTime > c->FrameInterval) {
      c->Frame ^= 1;
      c->FrameTime = now;
    }
    // The interval given in BuildSwarm selects the row: 60 and 50 are rows 0 and 1 for plague; 80,
    // 50 and 70 are rows 0, 1 and 2 for locusts.
    const int row = plague ? (c->FrameInterval == 60 ? 0 : 1) : c->FrameInterval == 80 ? 0 : c->FrameInterval == 50 ? 1 : 2;
    c->Picture = SwarmPictures[static_cast<std::size_t>(row)][c->Frame & 1];
    const auto r = [](int n) { return static_cast<int>(Rand(static_cast<std::uint32_t>(n))); };
    bool left = false;
    if (plague) {
      if (Wind == 1) {
        c->X -= c->FrameInterval == 60 ? r(7) : r(6);
        c->Y += c->FrameInterval == 60 ? r(5) : r(4);
        // Tests just the edges the swarm moves toward. Components start beyond the other edges and
        // would otherwise count as gone before they came in.
        left = c->X < -29 || c->Y > 627;
      } else {
        c->X += r(6);
        c->Y += r(4);
        left = c->X > 829 || c->Y > 627;
      }
    } else {
      const bool fast = c->FrameInterval == 80;
      c->X += Wind == 1 ? (fast ? -6 : -5) : (fast ? 6 : 5);
      c->Y += fast ? 4 : 3;
      left = Wind == 1 ? c->X < -24 || c->Y > 616 : c->X > 824 || c->Y > 616;
    }
    if (!left) continue;
    if (expired) {
      c->Alive = 0;
      continue;
    }
    const int top = plague ? -27 : -24;
    // Half of the components come back along the top at a random X, the others at the side the
    // wind blows from at a random Y.
    if (Rand(2)) {
      c->Y = top;
      c->X = r(800);
    } else {
      c->X = Wind == 1 ? (plague ? 829 : 816) : (plague ? -29 : -16);
      c->Y = r(600);
    }
  }
}

void Tcs_WeatherCtrl::DrawComponent(const Tcs_WeatherComponent& c, bool swarm) {
  Twb_CachePicDB* cache = CachePicDB();
  // Negative ids stand for pictures that were not loaded. When a work picture is set it receives
  // the drawing, otherwise the screen surface does.
  if (!cache || c.Picture < 0) return;
  const std::uint16_t key = swarm ? 31 : 0;
  if (WorkPic) cache->DrawPicToPic(c.Picture, *WorkPic, c.X, c.Y, true, key);
  else if (g_DXDraw) cache->DrawPic(c.Picture, g_DXDraw->Surface(), c.X, c.Y, true, key);
}

void Tcs_WeatherCtrl::SwarmStep(std::uint32_t now) {
  const std::int32_t elapsedSeconds = static_cast<std::int32_t>((now - WeatherStart) / 1000);
  // Falls by one level a second from BaseLight, 64 becoming 59 after five seconds, and stops at
  // the target or at 40. Taking the smaller value keeps this from brightening a scene that is
  // already darker.
  if (TargetLight < Light() && Light() > 40) Light() = std::min(Light(), BaseLight - elapsedSeconds);
  const bool plague = SwarmKind == kPlague;
  if (now - SwarmSoundTime >= (plague ? 2500u : 3000u)) {
    SoundEx(plague ? "w008" : "w007");
    SwarmSoundTime = now;
  }
  for (const auto& c : Swarm) {
    if (!c->Alive) continue;
    // Pictures outside the drawing area are not drawn.
    bool outside = false;
    if (plague) outside = c->Y < -24 || c->X > 824 || (Wind == 2 && c->X < -29);
    else if (Wind == 1) outside = c->X > 831 || c->Y < -26;
    else outside = c->X < -31 || c->Y < -26;
    if (!outside) DrawComponent(*c, true);
  }
}

void Tcs_WeatherCtrl::HeavyRainLightning(std::uint32_t now) {
  // A time of 0 means nothing is scheduled. The signed difference tells past from future even when
  // the clock wraps.
  if (NextFlashTime == 0 || static_cast<std::int32_t>(now - static_cast<std::uint32_t>(NextFlashTime)) < 0) return;
  if (!StepFlashSchedule(now - static_cast<std::uint32_t>(NextFlashTime))) return;
  SoundEx("w024");
  NextFlashSequence(now, 600000, 300000);
  FlashPhase = 0;
}

// Takes the milliseconds since the sequence began. With count 3 there is one flash from 500 and
// one from 1001; with count 2 the first of these is left out. From 2250 to 2750 every call
// flashes. From 4250 on the result is true until the caller schedules a new sequence.
bool Tcs_WeatherCtrl::StepFlashSchedule(std::uint32_t e) {
  if (e >= 500 && e <= 1000 && FlashCount == 3 && FlashPhase == 0) {
    Flash(200);
    FlashPhase = 1;
  } else if (e >= 1001 && e <= 1500 && FlashCount == FlashPhase + 2) {
    Flash(200);
    ++FlashPhase;
  } else if (e >= 2250 && e <= 2750) {
    Flash(200);
  } else if (e >= 4250) {
    return true;
  }
  return false;
}

void Tcs_WeatherCtrl::EventStep(std::uint32_t now) {
  if (EventDarkening && Darkening && EventLight >= EventLightFloor) {
    // The loop catches up after a slow frame: 200 ms take off three levels and carry 20 ms over.
    // The step at the floor still runs, so 64 with a floor of 44 ends at 43 after 21 steps.
    while (now - EventLightTime >= 60 && EventLight >= EventLightFloor) {
      --EventLight;
      EventLightTime += 60;
      Light() = EventLight;
    }
  }
  if (EventRain && now - SoundTime >= 2800) {
    RainSound(kRainVolume);
    SoundTime = now;
  }
  if (EventLightning && static_cast<std::int32_t>(now - static_cast<std::uint32_t>(NextFlashTime)) >= 0) {
    const std::uint32_t e = now - static_cast<std::uint32_t>(NextFlashTime);
    // Flickers for a second, lit in the first half of each 200 ms. The burst ends with the sound,
    // and the next follows 800 ms later until FlashCount bursts are done.
    if (e % 200 < 100) Flash(200);
    if (e > 1000) {
      ++FlashPhase;
      NextFlashTime = static_cast<std::int32_t>(now + 800);
      SoundEx("w024");
      if (FlashPhase >= FlashCount) EventLightning = false;
    }
  }
}

void Tcs_WeatherCtrl::LayerStep(std::uint32_t now) {
  EventStep(now);
  // Event rain and lightning time their own sounds in EventStep, so the ordinary repeats pause
  // meanwhile.
  if (!EventRain && !EventLightning) {
    if (Kind == kLightRain || Kind == kHeavyRain) {
      if (now - SoundTime >= 2800) {
        RainSound(kRainVolume);
        SoundTime = now;
      }
      if (Kind == kHeavyRain) HeavyRainLightning(now);
    } else if ((Kind == kIce || Kind == kSnow) && now - SoundTime >= 2000) {
      SoundEx(Kind == kIce ? "w011" : "w010");
      SoundTime = now;
    }
  }
  for (const auto& c : Layer)
    if (c->Alive) DrawComponent(*c, false);
}

void Tcs_WeatherCtrl::StormStep(std::uint32_t now) {
  const std::uint32_t elapsed = now - WeatherStart;
  if (Light() > TargetLight) {
    // A straight fall over five seconds: from 64 to 20, half the time takes off 22 and leaves 42.
    const double fall = static_cast<double>(BaseLight - TargetLight) * elapsed / 5000.0;
    Light() = std::min(Light(), BaseLight - static_cast<std::int32_t>(std::lround(fall)));
  }
  const bool passed = static_cast<std::int32_t>(now - static_cast<std::uint32_t>(NextFlashTime)) > 0;
  const std::uint32_t e = now - static_cast<std::uint32_t>(NextFlashTime);
  // During the opening just the light and two fixed flashes run; the returns below hold back rain,
  // sway and sound until 2.5 seconds after the scheduled flash time.
  if (Darkening) {
    if (!passed) return;
    if (e >= 500 && e <= 1000 && FlashPhase == 0) {
      Flash(200);
      FlashPhase = 1;
    } else if (e >= 1001 && e <= 1500 && FlashPhase == 1) {
      Flash(200);
      FlashPhase = 2;
    } else if (e >= 2501) {
      SoundEx("w024");
      NextFlashSequence(now, 20000, 10000);
      FlashPhase = 0;
      Darkening = false;
    }
    return;
  }
  if (passed && StepFlashSchedule(e)) {
    SoundEx("w024");
    if (StormLevel == 0) {
      StormActive = false;
      return;
    }
    NextFlashSequence(now, StormLevel == 1 ? 20000 : StormLevel == 2 ? 10000 : 5000, 5000);
  }
  if (now - SoundTime >= 2800) {
    if (StormLevel == 3) SoundEx("w009");
    else RainSound(StormLevel == 1 ? -1000 : -500);
    SoundTime = now;
  }
  for (auto& c : Layer) {
    if (c->Sway != 0 && static_cast<std::int32_t>(now - c->SwayStart) >= 0) {
      const std::uint32_t g = now - c->SwayStart;
      if (g <= c->SwayPeriod) {
        // The component slides left of its base in proportion to the time, then jumps back and
        // starts again when the period is over. The signed test above holds rows whose start still
        // lies ahead.
        c->X = c->BaseX - static_cast<int>(std::lround(static_cast<double>(g) * c->Sway / c->SwayDivisor));
      } else {
        c->X = c->BaseX;
        c->SwayStart = now;
      }
    }
    if (c->Alive) DrawComponent(*c, false);
  }
  if (StormLevel == 3 && StormStage < 3) {
    const std::uint32_t from = 5000u * (StormStage + 1u);
    if (elapsed >= from && elapsed <= from + 1000) {
      static constexpr int kStageSpells[3] = {34, 33, 27};
      StormSpell(kStageSpells[StormStage]);
      StormCast(now);
      ++StormStage;
    }
  }
  if (elapsed > 10000 && g_NpcTalkForm && g_NpcTalkForm->Left != static_cast<int>(SavedTalkX))
    g_NpcTalkForm->SetLeft(static_cast<int>(SavedTalkX));
  // Level 3 ends itself after a minute; levels 1 and 2 go on until SetEffectLevel(0) is called, as
  // MapLoaded does.
  if (StormLevel == 3 && elapsed > 60000) SetEffectLevel(0);
}

void Tcs_WeatherCtrl::Draw(int /*viewX*/, int /*viewY*/, bool hidden) {
  const std::uint32_t now = Now();
  // Checked before hidden, so a storm keeps running and drawing even when the caller asks for
  // hidden weather.
  if (StormActive) {
    StormStep(now);
    return;
  }
  if (hidden || Kind == kQuake) return;
  if (IsLayerKind(Kind) && !ShowsWeather) return;
  if (!Swarm.empty() && ShowsWeather) SwarmStep(now);
  if (!EventWeather && Darkening) {
    const std::int32_t elapsedSeconds = static_cast<std::int32_t>((now - WeatherStart) / 1000);
    // Lowers the light by one level a second without ever raising it, and stops at the target or
    // below 20.
    Light() = std::min(Light(), BaseLight - elapsedSeconds);
    if (Light() <= TargetLight || Light() < 20) Darkening = false;
  }
  // Reached with an empty layer as well, so event darkening and lightning work when no rain, snow
  // or ice is on.
  LayerStep(now);
}

}  // namespace qel
