#pragma once
// The see-through game (types 6 and 16): a shell game. Silver is shown on one of three plates, bowls
// cover them, the covered plates are shuffled along arcs, faster and faster, for a number of moves;
// then the player has ten seconds to click the plate with the silver.
#include <array>
#include <cstdint>
#include <memory>

#include "common/rect.h"
#include "media/plain_pic.h"
#include "minigames/man.h"
#include "minigames/small_game_ctrl.h"

namespace qel {

class Tk_penetrate : public TSmallGame {
 public:
  static constexpr int kRows = 22;
  struct TMoveRow {
    std::array<std::int8_t, 3> d, s;
  };
  static const std::array<TMoveRow, kRows> kMoves;

  Tk_penetrate();

  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoKeyDown(std::uint16_t&, int) override {}
  void Close() override;
  // The help notice closed: the silver is shown.
  void Start();
  // One frame of the shuffle.
  void ShuffleStep();
  // The slot whose plate holds the silver.
  int AnswerSlot() const;

  // --- fields, in order ---
  std::uint8_t SilverPlate = 99;
  std::uint8_t MoveIndex = 99;
  Twb_PlainPic Background;
  std::unique_ptr<TB_Man> Plate, PlateAndMoney, PlateAndBowl, Bowl;
  std::array<std::uint8_t, 3> SlotPlate{0, 1, 2};
  std::array<std::int32_t, 3> PlateX{75, 325, 575};
  std::array<std::int32_t, 3> PlateY{280, 280, 280};
  std::array<std::int32_t, 3> BowlY{280, 280, 280};
  std::uint8_t Phase = 0;
  std::uint8_t BowlMotion = 0;
  std::int64_t PhaseTime = -1;
  std::int64_t ResultTime = -1;
  std::int32_t MovesDone = 0;
  std::uint8_t Speed = 0;
  std::uint8_t Countdown = 10;
  std::uint8_t Chosen = 255;
  std::array<TRect, 3> SlotRect{};
  std::uint8_t ShuffleSteps = 30;
  std::uint8_t Shuffling = 0;
  std::uint8_t NeedMove = 1;

 private:
  bool AllMovesDone() const { return MovesDone >= ShuffleSteps; }
  std::uint32_t Since(std::int64_t stamp) const;
  void DrawAt(const TB_Man& pic, int x, int y) const;

  SmallGame_ArchiveHold archive_;
};

inline Tk_penetrate* g_Penetrate = nullptr;

}  // namespace qel
