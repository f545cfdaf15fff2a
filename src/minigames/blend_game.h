#pragma once
// The smithing game (types 1 and 11): an old smith strikes a glowing iron at random intervals and
// the player strikes it in turn with a left click on the iron and cools it with a right click when
// it overheats. Strikes in turn fill a completion bar, a strike out of turn takes a point off, a
// heat step past the last stage fails the game, a full bar wins it. Level 2 shortens the smith's
// pauses.
#include <cstdint>
#include <memory>

#include "media/plain_pic.h"
#include "minigames/man.h"
#include "minigames/small_game_ctrl.h"

namespace qel {

class TB_BlendGame : public TSmallGame {
 public:
  static constexpr std::uint8_t kFull = 100;
  static constexpr std::uint16_t kKeyF1 = 112;

  TB_BlendGame();
  ~TB_BlendGame() override;

  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoKeyDown(std::uint16_t& key, int shift) override;
  // The help notice closed: the game runs.
  void StartPlay();
  // Decides the game: 1 won, 2 lost.
  void Finish(std::uint8_t result);

  // The iron one stage hotter (false when that failed the game); one stage cooler.
  bool HeatIron();
  void CoolIron();
  // The full bar's height for the progress: progress x 1.55, rounded to the nearest, halves to even.
  static int BarRows(int progress);

  // --- fields, in order ---
  std::int32_t BackgroundX = 0, BackgroundY = 0;
  Twb_PlainPic Background;
  std::uint8_t Running = 0;
  std::uint8_t Finished = 0;
  std::unique_ptr<TB_Man> Player, Smith, Iron, EmptyBar, FullBar, Ladle;
  std::uint8_t Progress = 0;
  std::uint8_t StrikeWindow = 0;
  std::uint8_t GoodStrikes = 0;
  std::uint16_t Pause = 0;
  std::uint8_t Overheated = 0;
  std::uint32_t OverheatElapsed = 0;
  std::uint32_t FlashTime = 0;
  std::uint8_t Level = 1;

 private:
  void NewPause();
  // The frame's rules; false when the game was decided in them (the frame ends).
  bool StepSmith();
  bool StepPlayer();
  void StepLadle();

  SmallGame_ArchiveHold archive_;
};

// The start of the smith's pause, shared by every smithing game of the run.
inline std::uint32_t g_BlendPauseStart = 0;

// Null while no smithing game is held.
inline TB_BlendGame* g_BlendGame = nullptr;

}  // namespace qel
