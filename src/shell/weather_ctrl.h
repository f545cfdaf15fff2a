#pragma once
// The weather of the current map: rain, snow and ice as full-screen animated picture layers with
// their sounds and a darker scene; the city disasters (locust and plague swarms, notices); the
// earthquake's screen shake; the weather event scripts call up; and the scripted storm.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/object.h"

namespace qel {

class Twb_PlainPic;
class TDirectDrawSurface;

// One moving picture of a layer or a swarm.
class Tcs_WeatherComponent : public TObject {
 public:
  std::uint8_t Kind = 0;  // 1, 2, 3, 5 layer frames of rain, heavy rain, ice, snow; 4 plague; 7 locusts
  std::int32_t Picture = -1;
  std::uint8_t Frame = 0;
  std::uint16_t FrameInterval = 100;
  std::uint32_t FrameTime = 0;
  std::uint8_t Alive = 1;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t BaseX = 0;
  std::uint16_t Sway = 0;
  std::uint32_t SwayPeriod = 2800;
  std::uint32_t SwayStart = 0;
  std::uint32_t SwayDivisor = 1400;
};

class Tcs_WeatherCtrl : public TObject {
 public:
  // Weather kinds.
  static constexpr std::uint8_t kNone = 0, kLightRain = 1, kHeavyRain = 2, kIce = 3, kSnow = 5, kQuake = 8;
  // Swarm kinds.
  static constexpr std::uint8_t kPlague = 4, kDrought = 6, kLocusts = 7;

  // Takes the map number from the own character.
  Tcs_WeatherCtrl();
  ~Tcs_WeatherCtrl() override;

  // Server weather: 0 clear, 1 rain, 2 snow, 3 ice.
  void SetWeather(int weather);
  // Event weather: 5 darkening, 6 rain, 7 lightning, 8 end.
  void SetEventWeather(int kind);
  // War weather: 1 clear, 3 light rain, 4 heavy rain, 5 snow.
  void SetWarWeather(int weather);
  // City disasters: 0 end, 1 locusts, 2 plague, 3 hurricane, 5 flood, 6 blizzard, 7 drought;
  // severity 1..3.
  void ApplyKind(int disaster, int severity);
  // The city's disaster as the villagers know it: 4 plague, 6 drought, 7 locusts, 8 earthquake,
  // 12 flood, 13 hurricane, 14 blizzard; 0 none.
  std::uint8_t CityDisaster() const { return Kind == kQuake ? 8 : Disaster; }
  // The earthquake shake (also skills and war steeds): hold ms before it decays, amplitude px.
  void StartShake(bool on, int holdMs, int amplitude);
  // Moves the view point by the running shake; never leaves it negative.
  void ShakePoint(int& x, int& y);
  // Scripted storm strength 0..3 (0 ends it).
  void SetEffectLevel(int level);
  // The hand-over of a map load: the event flags cleared, whether the new map shows weather, and
  // by the map left and the map entered, the weather cleared (maps 4500..4899), the city asked
  // again (a new city's main map) or the weather's sounds resumed or stopped.
  void MapLoaded(std::uint16_t lastMap, std::uint16_t ownMap);
  // Per tick: the swarm moves and a gone swarm ends the disaster; the shake grows.
  void FrameStep();
  // Per drawn frame over the map; hidden while the weather particles run.
  void Draw(int viewX, int viewY, bool hidden);

  // The picture layer of n pictures (18, 36 or 72) of the current pictures.
  void BuildLayer(int n);
  // d = r squared, r = (light div 10) / 2 rounded half to even; 0 for weather 0 or a light below 40.
  static int DarkeningAmount(int lightLevel, int weather);

  std::uint32_t SavedTalkX = 0;
  std::uint8_t StormLevel = 0;
  std::uint8_t StormStage = 0;
  std::uint8_t SwayLevel = 0;
  std::int32_t NextFlashTime = 0;
  std::uint8_t FlashCount = 2;
  std::uint8_t FlashPhase = 0;
  std::vector<std::unique_ptr<Tcs_WeatherComponent>> Layer;
  std::uint16_t LayerCount = 0;
  std::vector<std::unique_ptr<Tcs_WeatherComponent>> Swarm;
  std::uint16_t SwarmCount = 0;
  bool ShakeOn = false;
  std::uint16_t ShakeAmplitude = 0;
  std::uint16_t ShakeHold = 0;
  std::uint32_t ShakeStart = 0;
  std::uint8_t ShakeBoosts = 0;
  std::uint32_t SoundTime = 0;
  std::uint32_t SwarmSoundTime = 0;
  bool EventWeather = false;
  bool EventLightning = false;
  bool EventRain = false;
  bool EventDarkening = false;
  std::int32_t EventLight = 0;
  std::int32_t EventLightFloor = 0;
  std::int32_t BaseLight = 64;
  std::int32_t TargetLight = 64;
  bool Darkening = false;
  bool ServerSet = false;
  std::array<std::int32_t, 5> Pictures{-1, -1, -1, -1, -1};
  // Two (plague) or three (locusts) rows of two pictures.
  std::array<std::array<std::int32_t, 2>, 3> SwarmPictures{};
  std::uint32_t SwarmDuration = 0;
  std::uint32_t WeatherStart = 0;
  std::uint8_t Kind = kNone;
  std::uint8_t SwarmKind = 0;
  std::uint16_t MapNumber = 0;
  std::uint8_t Wind = 1;
  bool DisasterNotice = false;
  std::uint8_t Disaster = 0;  // the running city disaster, as CityDisaster gives it
  bool ShowsWeather = false;
  bool MapEntered = false;
  bool StormActive = false;
  std::uint32_t EventLightTime = 0;  // when event darkening last stepped
  std::uint8_t KindBeforeShake = kNone;  // the weather shown again when a shake ends

 private:
  void FreeLayer();
  void FreeSwarm();
  void LoadPictures(const char* pattern);
  void BuildSwarm();
  void StopKindSound();
  void RainSound(int volume);
  void HeavyRainLightning(std::uint32_t now);
  // The flashes of a lightning sequence e ms after it began; true once it is over (4,250 ms on).
  bool StepFlashSchedule(std::uint32_t e);
  void NextFlashSequence(std::uint32_t now, std::uint32_t base, std::uint32_t spread);
  void StormStep(std::uint32_t now);
  void SwarmStep(std::uint32_t now);
  void LayerStep(std::uint32_t now);
  void EventStep(std::uint32_t now);
  void MoveSwarm(std::uint32_t now);
  void DrawComponent(const Tcs_WeatherComponent& c, bool swarm);
  void EndShake();
  void ResumeSounds();
};

// Null outside the game stage.
extern Tcs_WeatherCtrl* g_WeatherCtrl;

}  // namespace qel
