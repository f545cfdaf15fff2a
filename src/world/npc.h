#pragma once
// One NPC or monster of the current map, found by its 16-bit key. Its kind chooses the table its
// fixed values come from: 1 the event rows (by key), 2 the NPC table, 3 the random-NPC table (by
// TypeId). Its mover in the NPC mover array walks and draws it; the NPC keeps the game state.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/object.h"
#include "world/combat_numbers.h"
#include "world/multi_hit.h"

namespace qel {

class CNpc;

// The event engine's side of an NPC talk, installed by the game at start-up: whether an event
// runs now, and starting the NPC's talk event for its key. Without them no talk starts.
struct TNpcTalkHooks {
  bool (*busy)() = nullptr;
  void (*start)(std::int32_t talkEvent, std::uint32_t key) = nullptr;
  // A chatter line of the NPC row of a key; empty when the row names no chatter.
  std::string (*chatLine)(std::uint32_t key) = nullptr;
  // Whether the NPC row of a key names a chatter event at all.
  bool (*hasChatter)(std::uint32_t key) = nullptr;
};
inline constinit TNpcTalkHooks g_NpcTalkHooks{};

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
  // ---- Movement, chase and wandering (npc_move.cpp) ----
  // Starts a chase of an object (the own character, a man, a follower or a war steed) with the
  // target kind and character number the server gave: the NPC stops wandering, takes one chase
  // step at once and walks at full speed.
  void SetTarget(TObject* target, std::uint8_t kind, std::uint32_t number);
  // Ends the chase: back to the movement mode and the idle speed.
  void ClearTarget();
  void ClearAction() {
    Wandering = 0;
    ActionState = 0;
  }
  void StartWander();
  // With a chase target the approach starts again at once; without one the mover stands.
  void StopAction();
  // Puts the mover on a point (snapped to a free walk cell where NPCs may be attacked).
  void PlaceAt(std::int32_t x, std::int32_t y);
  void WalkStraightTo(std::int32_t x, std::int32_t y);
  // One step of the chase: engage a target in reach (and tell the server), walk toward one out of
  // reach, or drop a dead or unfit target and ask to go home.
  void ChaseStep();
  // Whether a point lies within the NPC's attack range; false without a mover.
  bool InAttackRange(std::int32_t x, std::int32_t y) const;
  // The attack range of the tables: kinds 1 and 2 read it by key as kind 1, kind 3 by TypeId.
  std::int32_t AttackRange() const;
  // Searches a path to the cell centre of a point (at most 30 points kept) and walks its first leg.
  void PlanWalk(std::int32_t x, std::int32_t y);
  void NextWaypoint();
  // The mover reached a path point.
  void ArriveAt(std::int32_t x, std::int32_t y);
  // The idle step of each frame: a wandering NPC near the own character walks about its home.
  void WanderStep();
  // The speech bubbles of idle NPCs (npc_speech.cpp): the check of each frame near the own
  // character, the start of a line, its choice, whether another NPC near speaks, and drawing.
  void TickSpeech();
  void StartSpeech();
  std::string PickSpeech() const;
  bool IsNeighbourSpeaking() const;
  void DrawSpeech(std::int32_t viewX, std::int32_t viewY);
  // The emotion's frame over the NPC while it runs: eight frames of EmotionFrameTime ms, the
  // middle ones shown twice (11 frames in all).
  void DrawEmotion(std::int32_t viewX, std::int32_t viewY);
  // The name plate of the NPC under the mouse: the name in the small font over its head and, for a
  // monster, the danger ball with one to three pointers.
  void DrawNamePlate(std::int32_t viewX, std::int32_t viewY);
  // DangerLevel 1..9 of a monster (table category 1 or 5): how hard its blows fall on the own
  // character's defence and maximum HP.
  void RateDanger();
  // How long a line of so many bytes stays: 2,000 ms below 16, 3,000 up to 30, else 4,000.
  static std::uint32_t SpeechDurationFor(std::size_t bytes);
  void StartHitReaction();
  // Death: a corpse where the NPC fell and one of the death effects at its place.
  void PlayDeath();
  // The corpse picture of the table's corpse kind and its top-left offset from the NPC's point
  // (id -1 for a kind outside 1..8 or a picture the cache does not hold).
  struct CorpsePicture {
    std::int32_t id = -1;
    std::int32_t left = 0;
    std::int32_t top = 0;
  };
  CorpsePicture GetCorpsePicture() const;
  // An effect owned by the NPC (nothing for an id of 0 or below); without keepStyle the next hit
  // digits are emphasised.
  void StartEffect(std::int32_t effect, std::int32_t option, bool keepStyle);
  // The NPC chants a spell (1..196) the server reported: the spell's cast effect plays on it for
  // the spell's cast delay.
  void StartChant(int spell);
  // A left press on the NPC: it becomes the window manager's pending contact, then the click is
  // handled (npc_click.cpp).
  void OnLeftPress();
  // With an attack cursor the own character attacks the NPC; otherwise it walks up and talks.
  void DoLeftClick();
  // Starts the NPC's talk event through the event engine (g_NpcTalkHooks), unless a window
  // blocks the talk; the pending contact on this NPC ends either way.
  void OpenTalk();
  // Switches the emotion animation of EmotionName on (restarting it) or off.
  void SetEmotion(bool on);
  // Emote n (1..24, the settings' table of NPC emotes) over the NPC, restarted from its first
  // frame; 0 stops the one shown. Other numbers change nothing.
  void ShowEmote(int n);
  // The halo of the table light kind around the NPC, drawn into the light map.
  void DrawLight(std::int32_t viewX, std::int32_t viewY);
  // The animated work icon over the NPC: kind 0 none; the kind chooses the picture strip and how
  // many 32-pixel frames it loops over. No event action sets it, so an NPC's icon stays unset
  // (nothing drawn) in play.
  void SetStatusIcon(std::uint8_t kind);
  void DrawStatusIcon(std::int32_t viewX, std::int32_t viewY);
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
  std::uint16_t SpeechColour = 2113;
  std::uint16_t SpeechBackColour = 0;
  std::uint32_t SpeechDuration = 0;
  std::uint32_t SpeechStamp = 0;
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
  std::uint8_t StatusIconKind = 0;
  std::uint8_t StatusFrameMs = 200;
  std::uint32_t StatusStamp = 0;
  std::uint8_t StatusFrame = 1;
  std::int32_t StatusPicture = -1;
  std::uint8_t NextHitEmphasised = 0;
  std::uint8_t Kind = 1;
  std::uint8_t VoiceSpoken = 0;  // the attack frame's voice was played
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
  std::int32_t NameDx = -30;
  std::string NameText;
  std::uint16_t NameColour = 65535;
  std::uint16_t NameBackColour = 0;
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
  // Stunned by a warrior's blow (the skill-effect answers), until the game clock passes SlowUntil;
  // the update then gives the NPC its normal speed back.
  std::uint8_t Slowed = 0;
  std::uint32_t SlowUntil = 0;
  // Which number displays run; the area number drifts left when SplashDrift is set.
  std::uint8_t HitShown = 0, SplashShown = 0, MultiShown = 0;
  std::uint8_t SplashDrift = 0;
  std::vector<TMultiHit> MultiHits;
  std::uint32_t ReactionEffect = 0;
  std::uint8_t ReactionFrame = 0;
  std::uint8_t ReactionMode = 0;
  std::uint8_t ReactionFacing = 0;
  std::uint8_t ReactionBlend = 0;
  // The reaction effect's frame count, told by the sprite drawer.
  std::uint8_t ReactionFrames = 0;

  // ---- Hits, misses and damage numbers (npc_numbers.cpp) ----
  // A hit: kind 1 an action report, 2 an attack result or a move hit, 3 emphasised. Shown hit
  // points only fall, unless they climb from below half of the maximum to above it; the maximum
  // is always taken.
  void ShowHit(int kind, std::uint16_t damage, std::int32_t hp, std::int32_t maxHp, bool hpGiven);
  // A hit of kind 1 without the hit-point rule and the bar; the hit points are taken when given.
  void ShowDamage(std::int32_t damage, std::int32_t hp, bool hpGiven);
  void ShowSplashHit(std::int32_t damage, std::int32_t hp, std::int32_t maxHp, bool hpGiven);
  // A series of hits read from a message: count byte, then per hit damage (16-bit), hit points
  // after it and maximum (32-bit each).
  void ShowMultiHit(std::string& payload);
  void ShowMiss();
  void ShowHpBar();
  // One number of the floating list (kinds 1 hit, 2 area or series hit, 3 emphasised, 4 miss, 5
  // attack result), and the numbers of a report.
  void PushFloatNumber(std::uint8_t kind, std::int32_t value, std::uint8_t index);
  void AddFloatNumbers(std::uint8_t kind, const std::vector<TMultiHit>* series, std::int32_t value);
  // The overlay pass: the number displays of the display mode, each switched off when its time
  // is over.
  void DrawOverlay(std::int32_t viewX, std::int32_t viewY);
  // The map pass: the hit reaction, then the hit-point bar while they show.
  void DrawUnder(std::int32_t viewX, std::int32_t viewY);
  // The hit reaction's frame, moved on at its pace; it ends with the effect's last frame.
  void DrawHitReaction(std::int32_t viewX, std::int32_t viewY);
  void DrawHpBar(std::int32_t viewX, std::int32_t viewY);
  void DrawFloatNumbers(std::int32_t viewX, std::int32_t viewY);
  std::vector<std::int32_t> HitDigits, SplashDigits;
  TFloatNumbers FloatNumbers{};
  std::uint8_t FloatShown = 0;
  std::int32_t DigitDx = 0;
  std::int32_t DigitDy = -120;
};

// Where the scene lets NPCs be attacked, a point from the server moves onto a free walk cell.
void Npc_SnapForScene(std::int32_t& x, std::int32_t& y);

// The walking speed of a speed class (1..5), normal and slowed; 0 for other classes.
std::uint8_t Npc_SpeedOfClass(int speedClass, bool slowed);

// The own character's physical and spell defence as the weapon information reckons them, for the
// danger rating; unset while that window does not exist (both 0 then).
inline std::function<std::pair<std::int32_t, std::int32_t>()> Npc_OwnDefences;

}  // namespace qel
