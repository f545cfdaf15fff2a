#pragma once
// One player character on the current map: every other player in view and, as one more entry, the
// own character. The animated sprite that walks for it is a mover of the map renderer; the man
// keeps the game state and reads his position back from the mover every frame.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/object.h"
#include "world/combat_numbers.h"
#include "world/multi_hit.h"
#include "world/role_skill_marks.h"

namespace qel {

class CRole;
class Tmo_SpecialRide;
class Tcs_Suite;

class Tcs_Man : public TObject {
 public:
  static constexpr std::int32_t kOwnMover = -2;
  static constexpr std::int32_t kNoMover = -1;

  // A zeroed record with the creation defaults.
  Tcs_Man();
  // Frees the companions; every holder forgets the man.
  ~Tcs_Man() override;

  void Reset();
  void SetCharId(std::uint32_t number) { CharId = number; }
  bool IsOwn() const;
  // Binds the man to a mover: the own man to the own character's main mover, another man to a slot
  // of the role container (MoverSlot -1 when it is full).
  void CreateMover();
  void PlaceMover(std::int32_t x, std::int32_t y);
  void PutMover(std::int32_t x, std::int32_t y);
  void StepMover(std::int32_t x, std::int32_t y);
  void ClearMoverQueue();
  // Sends the mover toward a map point (mode 1 queues it after the points before it, mode 2 drops
  // them first; a new man's first walk plans a path) and the companions to their places beside it.
  void WalkTo(std::int32_t x, std::int32_t y, std::uint8_t mode);
  // Ends the mover's strike actions (2 and 3) and the follower's action; the own man also drops
  // his current target.
  void StopMoving();
  // Puts on (change 1) or takes off (2) a worn item, by its use kind: 1 the first and 2 the second
  // equipment look, 8 the weapon; other items change nothing.
  void ChangeEquipment(std::uint8_t change, std::uint16_t itemId);
  void SetMoverAction(std::uint8_t action);
  // Copies the look the figure is drawn with into the mover: ride kind, look code, the worn
  // items' pictures, mount and gear pictures, banner, speed, facing, pet flag, costume, steed kind.
  void SyncMoverLook();
  // The mount picture: the war steed's when there is one, else the horse's.
  std::int32_t GetMountPic() const;
  std::uint8_t GetDirection() const;
  bool IsAlive() const { return State != 16; }
  // The per-frame update.
  void Update();
  // Drops every reference the man and its companions keep to an object that goes away.
  void ForgetObject(const TObject* object);
  // Another man than the own one leaves a corpse where he fell.
  void LeaveCorpse();
  // The server's state of the man (16 dead) and the posture his figure shows. The own man's death
  // puts his figure back where the server last had him, ends his following, marks the own
  // character dead and shows the death notice; a revived figure takes back its pose variant (4
  // while marked as an offender). Dying plays the death sound once.
  void SetState(std::uint8_t state);
  // Starts (1) the emotion of EmotionCode from its first frame, or stops it (0); nothing starts
  // while the display cannot draw.
  void StartEmotion(std::uint8_t on);
  // Starts (on) the work animation of WorkKind, or stops it. The own man may work only where his
  // map allows the kind; elsewhere the work stops at once.
  void SetWorking(bool on);

  // ---- Overlays (man_overlays.cpp): the character table's two passes after the map pass ----
  // Name plate (when names are always shown), hit spark, the light halo, the general's effects and
  // the war steed's hit effect and bars.
  void DrawFirstPass(std::int32_t vx, std::int32_t vy);
  // Danger marker, numbers, emotion, work, speech bubble and the companions' texts.
  void DrawOverlays(std::int32_t vx, std::int32_t vy);
  void DrawNamePlate(std::int32_t vx, std::int32_t vy);
  // A random one of the five spark sprites, played once from its first frame.
  void StartHitSpark();
  void DrawHitSpark(std::int32_t vx, std::int32_t vy);
  void SetBubbleText(const std::string& text);
  void DrawBubble(std::int32_t vx, std::int32_t vy);
  // Frames 0, 1, then 2-4 three times, then 5-7, 300 ms each; then the emotion ends.
  void DrawEmotion(std::int32_t vx, std::int32_t vy);
  // Maps another man's state to his work, draws the strip, runs the own man's 30 s renewal, work
  // sound and place check, and the job progress bar.
  void DrawWork(std::int32_t vx, std::int32_t vy);
  void DrawWorkProgress(std::uint8_t percent, std::int32_t vx, std::int32_t vy);
  // The status animation over the head of a man in states 19, 21 or 22, and of the own man while
  // an own activity runs; the own man's activity ends when he has left its place.
  void DrawStatusAnim(std::int32_t vx, std::int32_t vy);
  // The own war steed's three bars (hit points, the second and the third value) over the own man;
  // nothing for another man.
  void DrawSteedBars(std::int32_t vx, std::int32_t vy, bool fromNamePlate);
  // Over the name plate (plate top y): the survival game's score on its map, and on the steed
  // contest's arenas another man's level mark.
  void DrawEventMarks(std::int32_t vx, std::int32_t plateY);
  // The steed contest's level mark of a man's level against the own steed's: a tenth of each,
  // rounded up, for the level and for how far it lies above the own steed's (each counted only
  // within 1..100).
  static int EventLevelMark(int level, int ownSteedLevel);
  // The status picture over the man: its picture (-1 none), the state it shows, its frame count
  // and the running frame.
  std::int32_t StatusPic = -1;
  std::uint8_t StatusState = 0;
  std::uint8_t StatusFrames = 0;
  std::uint8_t StatusFrame = 0;
  // The own steed's bars over the own man, shown for SteedBarMs from SteedBarTime.
  std::uint32_t SteedBarTime = 0;
  std::uint16_t SteedBarMs = 0;
  std::uint8_t SteedBarOn = 0;
  // The byte length the plate is centred on: the longer of title and name.
  int PlateTextLength() const;
  // A bubble's lines of at most 20 bytes and its width in characters (at least 5).
  struct BubbleLayout {
    int Lines = 1;
    int Width = 5;
  };
  static BubbleLayout LayBubble(std::size_t bytes);
  std::uint8_t SparkOn = 0;
  std::int32_t SparkSprite = 0;
  std::uint8_t SparkFrames = 0;
  std::uint8_t SparkFrame = 0;
  std::uint8_t SparkDir = 0;
  std::uint8_t SparkAction = 0;
  std::uint8_t SparkFlip = 0;
  std::int32_t PlateDX = 0;
  std::int32_t PlateDY = 0;
  // The sound cues of the mover's action frames (man_cues.cpp), while the effect sounds are on;
  // the frame and action last heard, so that a frame plays its cue once.
  void PlayActionCues();
  std::uint8_t CueFrame = 0xFF;
  std::uint8_t CueAction = 0xFF;
  // The companions: each creator frees the one it replaces and creates the new one at the man's
  // point and facing with the man as owner; freeing an absent companion does nothing.
  void CreatePet(std::int32_t code, std::int32_t figure, std::int32_t lookVariant, std::uint8_t armoured,
                 const std::string& name, std::uint16_t speed);
  void CreateWarSteed(std::int32_t figure, std::uint16_t steedCode, std::uint8_t look, std::uint8_t gear,
                      std::uint16_t speed);
  void CreateGeneral(std::int32_t code, bool challenger, std::int32_t figure, const std::string& name);
  // An event companion (its event row, figure and name) joins the man.
  void CreateFollower(std::int32_t code, std::int32_t figure, const std::string& name);
  void FreePet();
  void FreeGeneral();
  void FreeFollower();
  void FreeWarSteed();
  // The mover stands; the own man also reports where he stands.
  void EndWalkStep();
  // The man's general strikes toward the target point: another man's general attacking another man
  // first takes its place at the general point.
  void GeneralAttack(std::int32_t target, std::int16_t generalX, std::int16_t generalY, std::int16_t targetX,
                     std::int16_t targetY);
  // The ride-share link (0 none, 1 carrying, 2 passenger) to the partner, handed to the mover.
  void SetRideShare(std::uint8_t role, std::int32_t partner);
  // Shows or frees the pet and the war steed from the horse code, the steed code and the ride kind.
  void ShowPet();
  void ShowWarSteed();
  // The mover: the own character's main mover, the slot's mover, or null.
  CRole* Mover() const;

  // ---- Effects on the man (man_effects.cpp) ----
  // Starts an effect (kind 0) that follows the man; the slot, -1 for an effect id of 0 or below.
  int StartEffectGetSlot(std::int32_t effect, std::uint8_t drawVariant, std::uint8_t type);
  void StartEffect(std::int32_t effect, std::uint8_t drawVariant, std::uint8_t type) {
    StartEffectGetSlot(effect, drawVariant, type);
  }

  // ---- Floating combat numbers (man_numbers.cpp) ----
  // A hit with new hit points: kind 1 an action report, 2 a spell or move hit. For the own man the
  // own character's last damage and, with updateOwn, its hit points follow, and the automatic
  // healing check runs.
  void ShowHit(int kind, std::int16_t damage, std::int16_t hp, std::int16_t maxHp, bool updateOwn);
  // A hit without hit points; the own character loses the damage.
  void ShowDamage(std::int32_t damage);
  void ShowSplashHit(std::int16_t damage, std::int16_t hp, std::int16_t maxHp, bool updateOwn);
  // A hit on the man's war steed (only while he rides one).
  void ShowSteedHit(std::int16_t damage);
  void ShowMiss();
  // A series of hits read from a message: count byte, then per hit damage (16-bit), hit points
  // after it and maximum (32-bit each, neither negative).
  void ShowMultiHit(std::string& payload);
  // The same with hit points: mode 0 floats every hit, mode 1 their sum as a strong hit; the own
  // character's hit points follow the last hit.
  void ShowMultiHitWithHp(std::string& payload, int mode);
  // Puts numbers into the queue: kinds 1 hit, 3 strong hit, 5 hit of the second kind, 6 heal (one
  // value), 4 miss, 2 and 7 every hit of a series.
  void QueueNumbers(std::uint8_t kind, const std::vector<TMultiHit>* series, std::int32_t value);
  void QueueNumber(std::uint8_t kind, std::int32_t value, std::uint8_t position);
  // Whether the man's numbers fly from the queue (else the classic digits show).
  bool QueuedStyle() const;
  // The numbers of the overlay pass with their lifetimes.
  void DrawNumbers(std::int32_t viewX, std::int32_t viewY);
  // Over the man's war steed: its hit spark and the own steed's bars (first pass), its numbers
  // and misses (second pass).
  void DrawSteedEffects(std::int32_t viewX, std::int32_t viewY);
  void DrawSteedOverlays(std::int32_t viewX, std::int32_t viewY);
  // Where the man's war steed stands on the map; false when he has none there.
  bool SteedPoint(std::int32_t& x, std::int32_t& y) const;
  // The war steed's hit-point bars over it, when the man has one on the map.
  void DrawSteedHpBars(std::int32_t viewX, std::int32_t viewY);
  void DrawHitNumber(std::int32_t viewX, std::int32_t viewY);
  // The own man's hit while his steed takes his wounds: the digits fly to the steed beside him, or
  // sink over the steed he rides, with the steed's hit points under them.
  void DrawHitTowardSteed(std::int32_t viewX, std::int32_t viewY);
  void DrawSplashNumber(std::int32_t viewX, std::int32_t viewY);
  void DrawMultiHits(std::int32_t viewX, std::int32_t viewY);
  void DrawSteedHitNumber(std::int32_t viewX, std::int32_t viewY);
  void DrawMissText(std::int32_t viewX, std::int32_t viewY);
  void DrawNumberQueue(std::int32_t viewX, std::int32_t viewY);
  std::vector<TMultiHit> MultiHits;
  std::uint32_t ComboTotal = 0;
  std::vector<std::int32_t> HitDigits, SplashDigits, SteedHitDigits;
  TFloatNumbers NumberQueue{};

  // ---- Fight stops (man_combat.cpp) ----
  // Stunned by a warrior's blow (the skill-effect messages set and clear it).
  std::uint8_t Stunned = 0;
  // ---- More effects on the man (man_effects.cpp): each starts nothing for an effect id not above
  // 0; the man owns the effect, which follows him, 130 ms a frame, draw mode 1 ----
  // Type 7; the next hit shows strong even when no effect starts.
  void StartHitEffect(std::int32_t effect, std::uint8_t variant);
  void StartEffectKind(std::int32_t effect, std::uint8_t variant, std::uint8_t kind, std::uint8_t type,
                       std::int32_t unused);
  // The type is also the draw mode.
  void StartEffectKindMode(std::int32_t effect, std::uint8_t variant, std::uint8_t kind, std::uint8_t type);
  // On the man's general (type 5), nothing without one; on his war steed when he has one, else on
  // him (type 9).
  void StartGeneralEffect(std::int32_t effect, std::uint8_t variant);
  void StartSteedEffect(std::int32_t effect, std::uint8_t variant);
  // With the sound of a sound id (phase 3 for effects 32303, 33301 and 35303, else 1); the slot or -1.
  int StartEffectWithSound(std::int32_t effect, std::uint8_t variant, std::uint8_t type, std::int32_t soundId);
  // The man chants spell 1..196: it becomes his SpellNo and its cast effect plays on him for the
  // spell's cast delay (the own man's also for the skill cooldown); the own cast effect's end sends
  // the spell on its target.
  void StartSpellEffect(int spell);
  // Arms the one pending strike callback: it fires when the mover shows the frame (mode 1 a
  // strike, mode 2 a spell with its effect code).
  void ArmStrikeCallback(std::uint8_t frame, std::int32_t value1, TObject* target, std::int32_t value2,
                         std::function<void(Tcs_Man&)> callback);
  void ArmSpellCallback(std::uint8_t frame, std::uint16_t effect, TObject* target, std::int32_t value1,
                        std::int32_t value2, std::function<void(Tcs_Man&)> callback);
  // The two strike callbacks: the weapon's projectile and a spell along a curved path; filled by
  // the strike callbacks of men.
  void ShootWeaponProjectile(TObject* target, std::int32_t x, std::int32_t y);
  void LaunchSpellPath(TObject* target, std::int32_t x, std::int32_t y);
  // The end of a thrown item's flight: the own character's throw mark comes down, so the next
  // throw shows its flight and the shortcut bar throws again.
  static void EndOwnThrow();
  // Fires the armed callback once the mover shows its frame (and its target is still there).
  void RunArrivalCallback(std::uint8_t frame);
  // The weapon projectile of an item class (9, 12, 15, 18); 0 for any other.
  static std::int32_t ProjectileOfClass(std::uint8_t itemClass);
  // The flight of a spell: arc height and point count by the distance.
  struct SpellArc {
    double Height = 0;
    int Points = 0;
  };
  static SpellArc SpellArcFor(int distance);
  // See-through on (1) or off: the tens digit of the mover's pose variant. The own man's pet turns
  // see-through with him while he is invisible, and back once no special action runs.
  void SetHidden(std::uint8_t on);
  // The man's war steed on the map, if any, turns see-through (or back) with him.
  void SetSteedInvisible(bool on);
  // The figure of a man at a work spot: pose 0 resting, 1 working (own and other men differ).
  void SetWorkPose(std::uint8_t pose);
  // The light the man carries: kind 0 none; dimming steps kinds 2..4 down by one.
  void SetLightKind(std::uint8_t kind) { LightKind = kind; }
  void DimLight() {
    if (LightKind >= 2 && LightKind <= 4) --LightKind;
  }
  // His halo in the light map (the own man's even without a light).
  void DrawLight(std::int32_t vx, std::int32_t vy);
  // The pose class: the units digit of another man's pose variant (0 below 10, 1 to 99, else 5).
  void SetPoseClass(std::uint8_t value);
  // The offender mark: the pose variant's units digit 4 while marked, restored when cleared; the
  // own man marks the own character.
  void SetOffender(bool on);
  // The name-colour class and colour from the moral value, and another man's pose digit.
  void SetMoralValue(std::int16_t value);
  // The followers' per-frame step; a pet that wandered off is freed 6,000 ms after it set out.
  void UpdateFollowers(std::uint32_t now);
  // The pet leaves its owner (the own pet when it dies).
  void SendPetAway();
  bool IsPetWandering() const;
  // The facing of the pet, else of the war steed, else 0.
  std::uint8_t GetMountDirection() const;
  // The own man turns his main mover; another man with a mover takes the facing.
  void SetDirection(std::uint8_t direction);

  // Mouse on the man (the window manager's map dispatch). A press: with the attack cursor (2, or
  // 99 for the war steed) an attack on him, else he becomes the chat bar's whisper partner.
  void OnClick(int shift, int x, int y);
  // A click: the own character gets off when he carries it as his passenger.
  void OnRideShareClick();
  // A double click: the player-action window for him, unless an attack cursor is shown.
  void OnDoubleClick();
  void OnHover() {}
  void OnRightPress(int, int, int) {}

  // --- fields, in order ---
  std::int32_t X = 0;  // map pixels, read back from the mover
  std::int32_t Y = 0;
  std::int16_t CellX = 0;
  std::int16_t CellY = 0;
  std::uint16_t MapNo = 0;  // own man only
  std::int32_t Speed = 0;
  std::uint8_t LookCode = 0;
  std::uint8_t LookTens = 0;
  std::uint8_t LookUnits = 0;
  std::uint8_t State = 0;  // 16 = dead
  std::int16_t HP = 0;
  std::uint16_t MaxHP = 0;
  std::uint8_t PoseClass = 0;
  std::uint8_t SavedPoseVariant = 0;
  std::uint8_t Offender = 0;
  Tcs_Suite* Pet = nullptr;       // owned
  Tcs_Suite* General = nullptr;   // owned
  Tcs_Suite* Follower = nullptr;  // owned
  Tmo_SpecialRide* WarSteed = nullptr;  // owned
  std::uint16_t MilitiaNo = 0;
  std::int16_t LegionNo = 0;
  std::uint32_t BubbleTime = 0;
  std::string BubbleText;
  std::uint8_t MoverAction = 0;
  std::uint8_t Direction = 0;  // 0 north, clockwise
  std::uint8_t LightKind = 0;
  std::uint32_t HitValue = 0;
  std::uint32_t SplashValue = 0;
  std::uint8_t RideKind = 0;  // 0 on foot, 1 horse, 3 war steed
  std::int16_t WeaponItem = 0;
  std::int16_t EquipItemA = 0;
  std::int16_t EquipItemB = 0;
  std::uint16_t HorseCode = 0;
  std::uint16_t SteedCode = 0;
  std::uint8_t SteedKind = 0;
  std::uint8_t SteedLook = 0;
  std::uint8_t SteedGear = 0;
  std::uint8_t PetFlag = 0;
  std::uint8_t IsHidden = 0;
  std::string PetName;
  std::string SteedName;
  std::int16_t SpellNo = 0;
  std::uint8_t EmotionOn = 0;
  std::uint8_t EmotionRepeats = 0;
  std::vector<std::int32_t> EmotionPics;
  std::uint16_t WorkCycleMs = 0;
  std::uint16_t WorkFrameMs = 0;
  std::uint8_t WorkFrame = 0;
  std::uint8_t IsWorking = 0;
  std::uint32_t CharId = 0;
  std::int32_t BodyPic = 0;
  std::string Name;
  std::string Nickname;
  std::array<std::uint8_t, 8> FaceParts{};
  std::uint8_t CbFrame = 0;
  std::uint8_t CbMode = 0;
  std::function<void(Tcs_Man&)> Callback;
  std::int32_t CbValue1 = 0;
  std::int32_t CbValue2 = 0;
  TObject* CbTarget = nullptr;
  // The character, NPC or general the server last reported this man attacking; null for none.
  TObject* AttackTarget = nullptr;
  std::uint8_t IsNew = 0;
  std::uint8_t StrongHit = 0;
  std::int16_t CostumeLook = 0;
  std::int16_t AuraItem = 0;
  std::uint8_t EventSide = 0;
  std::uint8_t InContest = 0;
  std::uint8_t ContestTeam = 0;
  std::uint8_t TeamNo = 0;
  std::int32_t AppearX = 0;
  std::int32_t AppearY = 0;
  std::uint8_t TitleKind = 0;
  std::uint8_t TitleValue = 0;
  std::uint16_t CbEffect = 0;
  std::int16_t Merit = 0;
  std::uint8_t BadgeKind = 0;
  std::uint8_t BadgeLevel = 0;
  std::int32_t TrailIndex = 0;
  std::array<std::array<std::int32_t, 2>, 8> TrailPoints{};
  std::uint32_t TrailSampleTime = 0;
  // Floating numbers.
  std::int32_t HitDX = 0, HitDY = 0, SplashDX = 0, SplashDY = 0;
  std::uint8_t HitOn = 0, SplashOn = 0, MultiOn = 0, SteedHitOn = 0;
  std::uint32_t HitTime = 0, SplashTime = 0, MultiTime = 0, SteedHitTime = 0;
  std::uint16_t NumberMs = 0;
  std::uint8_t SplashLeft = 0;
  std::uint8_t QueueOn = 0;
  std::int32_t MissDY = 0;
  std::uint8_t MissOn = 0;
  std::uint32_t MissTime = 0;
  std::uint16_t MissMs = 0;
  std::uint32_t SparkFrameTime = 0;
  std::uint16_t SparkFrameMs = 0;
  std::int32_t MoverSlot = kNoMover;
  std::uint16_t EmotionFrameMs = 0;
  std::uint32_t EmotionStart = 0;
  std::string EmotionCode;
  std::int32_t WorkPic = 0;
  std::uint32_t WorkFrameTime = 0;
  std::uint32_t WorkCycleTime = 0;
  std::uint8_t WorkKind = 0;
  std::int32_t WorkGain = 0;
  std::int32_t WorkProgress = 0;
  // The contest marks of the event results: A the chopping event's (arenas 4647..4651), B the
  // war-steed contest's (arenas 5109..5113); the overview outlines marked men.
  std::uint8_t EventFlagA = 0;
  std::uint8_t EventFlagB = 0;
  std::uint8_t SkillKind = 0;
  std::int32_t SkillEffect = -1;
  std::uint8_t NameClass = 0;
  std::uint8_t BuffKind = 0;
  std::int32_t BuffEffect = -1;
  std::int32_t AuraEffect = -1;
  std::uint8_t PkMarker = 0;
  std::int32_t NpcLook = 0;
  std::uint8_t AllianceSide = 0;
  std::uint8_t HasteOn = 0;
  std::int32_t HasteLevel = 1;  // trail level, ramped between 1 and 10 by the drawing
  std::uint32_t DrawEffectDEnd = 0;
  std::uint8_t DrawEffectD = 0;
  std::uint8_t DrawEffectA = 0;  // a skill effect of the man runs
  std::int32_t EventScore = 0;   // the survival-game score
  std::string Title;
  std::int32_t NameColour = 0;
  std::uint32_t TitleColour = 0;
  std::uint8_t RideShareRole = 0;
  std::int32_t RideSharePartner = 0;
  // The level shown over other men on the arenas 5109..5113. No message names its value: it stays
  // 0, unknown, and an unknown level draws no mark (docs/SUBSYSTEMS.md).
  std::uint8_t EventLevel = 0;
  // What the man is tied to: kind 1 a man, 2 a man's war steed, 3 a fixed point (0 = nothing),
  // with the direction and point to keep to; TetherC 2 = tethered.
  std::uint8_t TetherC = 0;
  // Being pulled: TetherA or TetherB 2 with kind 1 or 2 moves the figure toward the pull point. No
  // message names the two pull states: they stay 0 (docs/SUBSYSTEMS.md).
  std::uint8_t TetherA = 0;
  std::uint8_t TetherB = 0;
  std::uint8_t TetherKind = 0;
  std::uint8_t TetherDir = 0;
  std::int32_t TetherX = 0;
  std::int32_t TetherY = 0;
  // The guard state and its end: no message starts it, so the tick's end step finds it off.
  std::uint32_t GuardEnd = 0;
  std::uint32_t ShieldEnd = 0;
  std::uint8_t ShieldOn = 0;
  TManSkillMarks SkillMarks;
  std::uint8_t GuardOn = 0;
  std::uint8_t MountMark = 0;
  // The man's steed fights reported by the server (toward an NPC, a steed, a rider): 2 fighting.
  std::array<std::uint8_t, 3> SteedFightStates{};
  // What the map character drawing reads and writes of the man besides the fields above. The ghost
  // mark, the after-image flags and the mounted ghosts have no writer in any message: they stay 0
  // (docs/SUBSYSTEMS.md).
  std::int32_t GhostMark = 0;  // with state 16: drawn as a ghost
  std::uint8_t PatternOn = 0;       // special-attack after-images on foot
  // After-images of the last frames, cleared by the drawing; no message sets it 
  // (docs/SUBSYSTEMS.md, World model).
  std::uint8_t HoldPattern = 0;
  std::uint8_t RidingPattern = 0;   // after-images of attacks on horseback
  std::uint8_t MountedHasteOn = 0;  // speed ghosts while riding
  std::int32_t MountedHasteLevel = 1;
  std::uint32_t ShakeTime = 0;  // frame clock when the recoil shake was last armed
  std::uint8_t ShakePending = 0;
  std::int32_t LastDamage = 0;  // size of the last hit: the shake's amplitude

  // The trail sprite behind a hasted man: prepared on first use (the sprite, its action, the
  // direction opposite the man's), then drawn at the eight points of his recent path, the two
  // newest plain and the older six faded, while his trail level is 3 to 20.
  void StartTrail();
  void DrawSpeedTrail(std::int32_t vx, std::int32_t vy);
  std::uint32_t TrailSprite = 0;
  std::uint8_t TrailFrames = 0;
  std::uint8_t TrailFrame = 0;
  std::uint8_t TrailDir = 0;
  std::uint8_t TrailAction = 0;
  std::uint16_t TrailFrameMs = 0;
  std::uint32_t TrailFrameTime = 0;
  std::uint8_t TrailFlag = 0;
};

// The costume look of a costume item (54013..54018); 0 for any other item.
std::int16_t Man_CostumeLook(std::uint16_t item);
// The aura effect of an aura item (51510..51515 give 41017..41022); 0 for any other item.
std::int32_t Man_AuraEffect(std::uint16_t item);
// The figure a look value shows: 0 stays 0, a value below 50000 is an NPC number turned into its
// figure through the NPC table, 50000 and above are figures already.
std::int32_t Man_NpcFigure(std::uint16_t look);

// Sets the status picture over a man for codes 19 "pktestp", 21 "readingsp", 22 "setspic", 73
// "timerunp" and 74 "agazesp"; other codes change nothing.
void Man_SetStatusIcon(Tcs_Man& man, int code);

// Shows emotion bubble code over an NPC (kind 0, by key) or a man (kind 1, by character number):
// code div 50 picks one of four groups and code mod 50 (from 1) its entry; groups above 3 replay
// the previous emotion. Nothing for an object not on the map, one already showing an emotion, or
// an entry beyond its group.
void Man_ShowBubble(std::uint32_t id, int code, int kind);
// The post of a militia's head: "君主" when his militia heads a faction of more than one militia,
// else "太守" when it holds a city, else (and without a militia) "頭目".
std::string_view Man_RulerTitle(int militia);

// Starts and stops the work of a kind; whether the own character may go on working here; the
// job progress 0..100; the game clock of the last start. (The work routines of the game shell.)
void Work_Start(int workKind);
// The hand-off record takes the map and the own position of a work the player points at and, with
// the target flag, the map point clicked.
void Work_RecordSite(bool withTarget, std::int32_t targetX, std::int32_t targetY);
// True when the own character may go on working here; shows the reason or the working message
// when not.
bool Work_CanStartHere();
// True when the own stamina allows a special skill (21 for job 3, 20 for the others); else shows why.
bool Role_HasSkillStamina();
void Work_Stop(int workKind);
// 0..100; the raw value goes into the own man's progress field.
int Work_Progress();
extern std::uint32_t WorkStartTime;

}  // namespace qel
