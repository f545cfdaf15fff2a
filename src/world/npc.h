#pragma once
// One NPC or monster of the current map, found by its 16-bit key. Its kind chooses the table its
// fixed values come from: 1 the event rows (by key), 2 the NPC table, 3 the random-NPC table (by
// TypeId). Its mover in the NPC mover array walks and draws it; the NPC keeps the game state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/object.h"

namespace qel {

class CNpc;

class Tcs_Npc : public TObject {
 public:
  Tcs_Npc();
  // Every holder of a reference drops it before the object goes.
  ~Tcs_Npc() override;

  // Per-frame step.
  void Update();
  std::string GetName() const;
  // True when the table category is 1, 5 or 6.
  bool IsFightable() const;
  std::uint8_t GetDirection() const { return MoverIndex < 0 ? 0 : Facing; }
  // The table light kind of the key plus 4; 0 when the table gives 0.
  std::int32_t GetLightKind() const;
  bool ReportsImpacts() const { return false; }
  // The NPC's mover in the NPC mover array; null when it has none.
  CNpc* Mover() const;
  void RegisterMover();
  void SyncMover();
  // Movement mode 1 stands, 2 wanders.
  void ApplyMoveMode();
  std::uint8_t ApplyNormalSpeed();
  std::uint8_t RestoreSpeed() { return ApplyNormalSpeed(); }
  std::uint8_t ApplySlowSpeed();
  // The chase target and its kind and number as the server gave them.
  void SetTarget(TObject* target, std::uint8_t kind, std::uint32_t number) {
    ChaseTarget = target;
    TargetKind = kind;
    TargetNumber = number;
  }
  // A left press on the NPC: it becomes the window manager's pending contact.
  void OnLeftPress();
  // Opens the NPC's talk; clicking an NPC fills it.
  void OpenTalk() {}
  // Switches the emotion animation of EmotionName on (restarting it) or off.
  void SetEmotion(bool on);
  // A table value of the NPC: kind 1 by key, kinds 2 and 3 by TypeId; 0 for other kinds.
  std::int32_t TableNumber() const { return Kind == 1 ? static_cast<std::int32_t>(Key) : static_cast<std::int32_t>(TypeId); }

  // --- fields, in order ---
  std::uint16_t HomeCityCode = 0;
  TObject* ChaseTarget = nullptr;
  struct TPoint32 {
    std::int32_t X = 0;
    std::int32_t Y = 0;
  };
  std::array<TPoint32, 30> PathPoints{};
  TPoint32 Waypoint;
  std::int32_t PathCount = 0;
  std::int32_t PathIndex = 0;
  std::uint32_t ChaseStamp = 0;
  std::uint16_t ChaseInterval = 2000;
  std::uint8_t ChaseState = 0;
  std::uint8_t ActionState = 0;
  std::uint8_t ReactionOn = 0;
  std::uint16_t ReactionFrameMs = 130;
  std::uint32_t ReactionStamp = 0;
  std::uint8_t SpeechPending = 0;
  std::string SpeechText;
  std::uint8_t SpeechOn = 0;
  std::uint32_t LastSpeechStamp = 0;
  std::uint16_t SpeechInterval = 3000;
  std::uint8_t HpBarOn = 0;
  std::uint32_t HpBarStamp = 0;
  std::uint16_t HpBarDuration = 500;
  std::uint8_t EmotionOn = 0;
  std::uint16_t EmotionFrameTime = 300;
  std::uint8_t EmotionLoops = 0;
  std::vector<std::int32_t> EmotionPictures;
  std::uint32_t EmotionStamp = 0;
  // The picture name whose characters 5..7 number the emotion pictures.
  std::string EmotionName;
  std::int32_t StatusPicture = -1;
  std::uint8_t NextHitEmphasised = 0;
  std::uint8_t Kind = 1;
  std::int32_t TalkEvent = 0;
  std::uint32_t Key = 0;
  std::uint32_t TypeId = 0;
  std::uint8_t ServerState = 0;
  std::int32_t Appearance = 0;
  TPoint32 Home;
  std::uint8_t Facing = 0;
  std::uint8_t Speed = 0;
  std::int32_t Hp = 0;
  std::int32_t MaxHp = 0;
  std::uint32_t HitValue = 0;
  std::uint32_t SplashValue = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::uint16_t WanderPause = 0;
  std::uint32_t WanderStamp = 0;
  std::int32_t DangerLevel = -1;
  std::int32_t NameDy = -100;
  std::int32_t SearchDistance = -1;
  std::int32_t SearchResult = -1;
  std::uint8_t Unreachable = 0;
  std::uint32_t FloatStamp = 0, HitStamp = 0, SplashStamp = 0, MultiStamp = 0;
  std::uint8_t SpecialName = 0;
  std::uint16_t DigitDuration = 500;
  std::int32_t MissDx = -30;
  std::int32_t MissDy = -130;
  std::uint8_t MissShown = 0;
  std::uint32_t MissStamp = 0;
  std::uint16_t MissDuration = 500;
  std::int32_t MoverIndex = -1;
  std::uint8_t Wandering = 0;
  std::uint8_t TargetKind = 0;
  std::uint32_t TargetNumber = 0;
  std::uint8_t Slowed = 0;
  std::uint32_t SlowUntil = 0;
};

// The walking speed of a speed class (1..5), normal and slowed; 0 for other classes.
std::uint8_t Npc_SpeedOfClass(int speedClass, bool slowed);

}  // namespace qel
