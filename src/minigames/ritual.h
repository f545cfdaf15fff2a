#pragma once
// The ritual game (types 5 and 15): an old man's soul drifts up out of the screen while a white and
// a black guard of the underworld close in on it. With the yellow charm a click pushes the soul
// back down, with the peach-wood sword a click knocks a guard away. Keeping the soul on the screen
// and out of the guards' hands until the play counter reaches 61 wins.
#include <array>
#include <cstdint>
#include <memory>

#include "common/rect.h"
#include "media/mem8bit.h"
#include "media/plain_pic.h"
#include "minigames/man.h"
#include "minigames/small_game_ctrl.h"

namespace qel {

class Ti_Ghost : public Twb_Mem8bit {
 public:
  enum Kind : std::uint8_t { kSoul, kWhiteGuard, kBlackGuard, kSword, kCharm, kEmptyBar, kFullBar };
  // Guard re-entry lanes: 0..4 the white guard's, 5..9 the black guard's.
  static const std::array<std::array<std::int32_t, 2>, 10> kLanes;

  explicit Ti_Ghost(std::uint8_t kind);
  void Reset();
  void SetPos(std::int32_t x, std::int32_t y) { X = x, Y = y; }
  void FollowMouse(int x, int y);
  void Click();
  void Update();
  // counter: the play counter, for the full time bar.
  void Draw(int counter) const;
  TRect ScreenRect() const { return Rect(X, Y, X + Width(), Y + Height()); }

  std::uint8_t Kind = kSoul;
  std::int32_t X = 0, Y = 0;
  std::uint32_t LastStep = 0;
  std::uint16_t StepInterval = 0;
  std::uint8_t Lane = 0;
  Ti_Ghost* Target = nullptr;
  std::uint8_t Armed = 0;
  std::int32_t Force = -1;
  std::uint8_t Visible = 1;
  std::uint8_t Lost = 0;
};

class Ti_Ritual : public TSmallGame {
 public:
  enum : std::uint8_t { kHelp = 0, kWon = 1, kPlaying = 2, kLost = 3 };
  static constexpr std::uint8_t kWinCount = 61;

  Ti_Ritual();
  ~Ti_Ritual() override;

  void Draw() override;
  void Update() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoMouseMove(int shift, int x, int y) override;
  void StartPlay() { State = kPlaying; }
  void CheckEnd();
  void Finish();

  // --- fields, in order ---
  Twb_PlainPic Background;
  std::unique_ptr<Ti_Ghost> EmptyBar, FullBar, Sword, Charm, WhiteGuard, BlackGuard, Soul;
  std::uint8_t PlayCounter = 0;
  std::uint32_t LastCount = 0;
  std::uint8_t State = kHelp;
  std::uint8_t ResultShown = 0;

 private:
  SmallGame_ArchiveHold archive_;
};

inline Ti_Ritual* g_Ritual = nullptr;

}  // namespace qel
