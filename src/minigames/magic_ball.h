#pragma once
// The ball-dropping duel (type 99): the player races a computer opponent on two boards side by
// side. Coloured balls fall one at a time on each board; four or more touching balls of one colour
// burst and the balls above drop; a burst of six or more pushes grey stones up from the bottom of
// the other board. Whoever first fills a board to its top row loses. The duel runs entirely in the
// client and resumes no event.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "media/mem8bit.h"
#include "media/plain_pic.h"
#include "minigames/small_game_ctrl.h"

namespace qel {

// A ball of a board cell, a falling ball or a preview. The pictures of the colours are shared by
// all balls of the duel.
class Tcs_Ball {
 public:
  void Reset();
  void SetColour(std::uint8_t colour) { Colour = colour; }
  void SetPos(std::int32_t x, std::int32_t y) { X = x, Y = y; }
  void DrawTo(const Twb_Mem8bit* picture);
  bool Present() const { return Occupied && Shown; }
  // Colour, occupied, shown and frame state: what moves when a column shifts.
  void TakeContent(const Tcs_Ball& from);

  std::uint8_t Colour = 1;
  std::uint8_t FrameState = 2;  // 1 settled, 2 empty or falling, 3 in a group (blinking)
  std::int32_t X = 0, Y = 0;
  std::uint32_t FrameStamp = 0;
  std::uint16_t FrameInterval = 300;
  std::uint8_t Frame = 1;
  std::uint8_t Occupied = 0;
  std::uint8_t Shown = 0;
  std::uint8_t Unvisited = 1;
};

class Tcs_BallBoom {
 public:
  void Reset();
  void Start(std::uint8_t picture, std::int32_t x, std::int32_t y);
  void DrawTo(const Twb_Mem8bit* picture);

  std::uint8_t Picture = 1;
  std::int32_t X = 0, Y = 0;
  std::uint32_t FrameStamp = 0;
  std::uint16_t FrameInterval = 150;
  std::uint8_t Frame = 1;
  std::uint8_t Started = 0;
  std::uint8_t Running = 1;
};

class Tcs_MagicBall : public TSmallGame {
 public:
  static constexpr int kRows = 15, kCols = 8, kCell = 25, kLowest = 350, kStone = 10;
  static constexpr int kOriginX = 75, kFirstRowY = 38;
  static constexpr std::array<int, 2> kBoardX{70, 367};
  enum : std::uint8_t { kPlaying = 4, kOver = 5 };
  using Board = std::array<Tcs_Ball, kRows * kCols>;

  explicit Tcs_MagicBall(std::uint8_t side);
  ~Tcs_MagicBall() override;

  void Update() override;
  void Draw() override;
  void DoKeyDown(std::uint16_t& key, int shift) override;

  void Reset();
  void SpeedUp();
  void RaiseRows();
  void Fall();
  void StepPlayers();
  void Land(int p);
  bool FillGroup(int row, int col, int p);
  void ScanChains(int p);
  void NextBall(int p);
  void ComputerStep();
  void PlayQueuedSound();
  void DrawTexts();
  // Whether a ball of player p at its fall offset may not move into the column.
  bool Blocked(int p, int col) const;

  Tcs_Ball& Cell(int p, int row, int col) { return Boards[static_cast<std::size_t>(p)][static_cast<std::size_t>(row * kCols + col)]; }
  const Tcs_Ball& Cell(int p, int row, int col) const {
    return Boards[static_cast<std::size_t>(p)][static_cast<std::size_t>(row * kCols + col)];
  }
  // Column c of a board moves up one row; row 14 takes a stone.
  void PushStone(int p, int col);

  // --- fields ---
  std::array<Board, 2> Boards;
  std::array<Tcs_BallBoom, 40> Booms;
  std::array<Tcs_Ball, 2> Falling, Preview;
  Twb_PlainPic Background;
  std::string MusicName = "Fight";
  std::string QueuedSound;
  std::uint8_t KeyboardSide = 0;
  std::array<std::uint8_t, 2> Column{3, 3};
  std::array<std::int32_t, 2> Offset{};
  std::array<std::uint16_t, 2> FallInterval{150, 150};
  std::array<std::uint8_t, 2> FallStep{1, 1};
  std::array<std::uint32_t, 2> FallStamp{};
  std::uint32_t StartStamp = 0;
  std::int32_t SecondsPlayed = 0;
  std::uint8_t ComputerOpponent = 0;
  std::uint32_t DecisionStamp = 0, DropStamp = 0;
  std::uint16_t DecisionInterval = 500, DropInterval = 100;
  std::uint8_t TargetColumn = 0;
  std::uint32_t RiseStamp = 0;
  std::uint32_t RiseInterval = 60000;
  std::uint32_t RiseStart = 120;
  std::uint8_t SoundRepeat = 0;
  std::uint8_t EndSoundFlag = 1;
  std::uint16_t EndTicks = 0;
  std::array<std::uint32_t, 2> ClearingStamp{};
  std::uint16_t ClearingPause = 300;
  std::array<std::uint8_t, 2> Phase{1, 1};
  std::uint8_t ResultCode = 255;  // 0 the player lost, 1 won, 2 both topped out
  std::uint8_t State = kPlaying;
  std::array<std::int32_t, 2> BoomCount{};
  std::array<std::array<std::uint8_t, kCols>, 2> Cleared{};
  std::array<std::int32_t, 2> Score{};

 private:
  const Twb_Mem8bit* BallPicture(std::uint8_t colour) const;
  std::array<std::unique_ptr<Twb_Mem8bit>, 12> ballPics_;
  std::array<std::unique_ptr<Twb_Mem8bit>, 5> boomPics_;
};

inline Tcs_MagicBall* g_MagicBall = nullptr;

}  // namespace qel
