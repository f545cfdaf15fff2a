#pragma once
// A war steed on the map: one for every character with an unridden steed, the own one included. It
// owns the steed's figure in the war-steed sprite container, follows its owner, roams near an idle
// owner, carries out the own steed's commands and shows the server's fights of every steed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/object.h"

namespace qel {

class CRole;
class Cspecial_ride;
class Tcs_Man;
class Tcs_Npc;

class Tmo_SpecialRide : public TObject {
 public:
  static constexpr std::uint8_t kSpriteKind = 10;
  static constexpr std::int32_t kAttackRange = 120;
  static constexpr std::int32_t kCloseRange = 110;
  static constexpr std::int32_t kSkillRange = 200;
  static constexpr std::int32_t kOwnerRange = 360;
  static constexpr std::int32_t kReturnRange = 100;

  Tmo_SpecialRide() = default;
  // Takes the owner, the figure and the look, then places the sprite beside the point.
  void Create(Tcs_Man* owner, std::int32_t x, std::int32_t y, std::uint8_t direction, std::int32_t figure,
              std::uint16_t code, std::uint16_t spriteArg, std::uint8_t form, std::uint8_t spriteFlag);
  // Frees the sprite; every holder forgets the steed.
  ~Tmo_SpecialRide() override;
  Tmo_SpecialRide(const Tmo_SpecialRide&) = delete;
  Tmo_SpecialRide& operator=(const Tmo_SpecialRide&) = delete;

  // ---- The sprite and movement ----
  void PlaceSprite(std::int32_t x, std::int32_t y, std::uint8_t direction);
  void RemoveSprite();
  Cspecial_ride* Sprite() const;
  void AmbleTo(std::int32_t x, std::int32_t y);
  void WalkTo(std::int32_t x, std::int32_t y, bool idleOnly = false);
  void PlaceAt(std::int32_t x, std::int32_t y);
  // The own steed's gathering skill: the item it fetches around its owner.
  void ScanGroundItems();
  // Walks to a ground item's point (walking when its hit points are below half); an order to the
  // point it already walks to is not given again.
  void GatherTo(std::int32_t x, std::int32_t y);
  // The owner moved to (x, y) facing the direction: the steed follows behind and to the right.
  void FollowOwner(std::int32_t x, std::int32_t y, std::uint8_t direction);
  void Update();
  void SetInvisible(bool on);
  bool IsOwn() const;
  // No command of the steed (and, for the own steed, of the own character) is running.
  bool IsIdle() const;

  // ---- Clicks on the steed ----
  virtual void OnRightPress(int shift, int x, int y);
  virtual void OnLeftPress(int shift, int x, int y);
  virtual void OnDblClick();

  // ---- Commands and fights ----
  void CommandAttack(TObject* object);
  void UseSkill(int skill);
  void OnSkillTargetPicked(TObject* object);
  void CommandSkill(TObject* object);
  // One pursuit step of the own steed's command; also when the sprite reaches a point of its path.
  void ContinueCommand();
  void ApproachTarget(TObject* object, std::int32_t x, std::int32_t y);
  void RunBesideTarget(TObject* object);
  void StopAndReturn();
  void StandStill();
  virtual void CancelSkills();
  void AssistAttack();
  void TakeTarget(TObject* object);
  void StartNpcAttack(std::string& payload);
  void ShowSkillResult(std::string& payload, int kind);
  void FaceNpc(std::uint16_t key);
  void SetPendingHit(Tcs_Npc* npc, std::int16_t damage, std::int32_t hp, std::int32_t hpMax);
  void ShowPendingHit();
  bool InAttackRange(std::int32_t x, std::int32_t y) const { return InRadius(x, y, kAttackRange); }
  bool InCloseRange(std::int32_t x, std::int32_t y) const { return InRadius(x, y, kCloseRange); }
  bool InSkillRange(std::int32_t x, std::int32_t y) const { return InRadius(x, y, kSkillRange); }

  // ---- Overlays ----
  void ShowDamage(std::uint16_t damage, std::uint16_t hp);
  void ShowMiss();
  void ShowAreaHits(std::string& payload);
  void ShowHpBars();
  void StartHitEffect();
  // The owner's first pass: the hit spark, then the own steed's bars (view origin vx, vy).
  void DrawEffects(std::int32_t vx, std::int32_t vy);
  // The owner's second pass: the hit digits, area-hit numbers and "Miss".
  void DrawNumbers(std::int32_t vx, std::int32_t vy);
  // One frame of the hit spark; it ends after its last frame.
  void DrawHitEffect(std::int32_t vx, std::int32_t vy);
  // The own steed's three bars (hit points, magic, stamina); without always only for the own steed.
  void DrawHpBars(std::int32_t vx, std::int32_t vy, bool always);
  // Under the mouse: the steed's name over it (yellow for the own steed, with its bars, cyan for
  // another's).
  void DrawLabel(std::int32_t vx, std::int32_t vy);

  Tcs_Man* Owner = nullptr;
  std::uint8_t Kind = 0;
  std::int32_t Figure = 0;
  std::uint16_t Code = 0;       // kind * 100 + variant
  std::uint16_t SpriteArg = 10;
  std::uint8_t Form = 0;        // the size tier
  std::uint8_t SpriteFlag = 1;
  std::int32_t SpriteSlot = -1;  // its sprite in the war-steed container; -1 none
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::uint8_t Direction = 0;
  std::uint8_t Invisible = 0;
  std::uint8_t CommandKind = 0;  // 1 attack, 2 skill
  // Toward an NPC, another steed, a player: 0 none, 1 moving to the target, 2 attacking.
  std::array<std::uint8_t, 3> ActionFlags{};
  std::uint8_t FarFollow = 0;
  Tcs_Npc* PendingHitNpc = nullptr;
  std::int16_t PendingDamage = 0;
  std::int32_t PendingHp = 0, PendingHpMax = 0;
  std::uint32_t IdleStamp = 0;
  std::int32_t GatherX = -1, GatherY = -1;  // the point of the last gathering walk
  // The game clock of the last fight report naming the steed.
  std::uint32_t Stamp = 0;

  // Overlays.
  std::uint8_t HpBarShown = 0, DigitsShown = 0, SplashShown = 0, MissShown = 0, EffectOn = 0;
  std::uint32_t DigitsStamp = 0, HpBarStamp = 0, MissStamp = 0, SplashStamp = 0, EffectStamp = 0;
  std::uint32_t HpBarTime = 1500;
  std::uint16_t LastDamage = 0;
  std::int32_t SplashOffset = -30;
  std::uint32_t SplashTime = 1000;
  struct TAreaHit {
    std::uint16_t Value = 0;
    std::uint32_t A = 0, B = 0;
  };
  std::vector<TAreaHit> SplashHits;
  std::uint8_t EffectFrame = 0;
  std::int32_t EffectCode = 0;
  std::uint8_t EffectMapped = 0;
  std::uint8_t EffectAction = 3;
  std::uint8_t EffectDirection = 0;
  std::uint32_t EffectFrameMs = 130;
  std::uint8_t EffectFrames = 0;

  static constexpr int kNpcState = 0, kSteedState = 1, kManState = 2;

 private:
  bool IsIdleOwnState() const;
  bool InRadius(std::int32_t x, std::int32_t y, std::int32_t r) const;
  // The own steed's gait toward a point: walking when its hit points are below half.
  void GoTo(std::int32_t x, std::int32_t y);
  void GoBeside(std::int32_t x, std::int32_t y);
  void Roam(bool nearOwner);
};

}  // namespace qel
