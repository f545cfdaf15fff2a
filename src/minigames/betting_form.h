#pragma once
// The dice table of the casino scene: any number of players sit at one table that the server
// runs. Each round the server opens the betting for some seconds, shakes the cup over three dice,
// shows them and pays the winners. The player stakes silver on 24 cells (the totals 3 to 18, big,
// small and the six triples) with chips of 100, 1,000 or 10,000 or a typed amount, at most 10,000
// on a cell, and may take stakes back while the betting is open. Nothing changes here until the
// server confirms it. While the table is open the scene draws its background in place of the map.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/plain_pic.h"
#include "ui/form.h"
#include "ui/image.h"

namespace qel {

class Twb_Button;

// One cell (id 1..24) or chip selector (id 101..103) of the table.
class Tk_BettingImage : public Twb_Image {
 public:
  using Press = std::function<void(int id, int shift)>;
  using Click = std::function<void(int id, int amount)>;

  Tk_BettingImage(Twb_GrBasic* parent, int id, const std::string& hoverPicture);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;

  // The odds label of a cell id; empty for the chip selectors.
  static std::string GetOddsText(int id);
  void AmountTyped(bool ok, int value);
  void TakeBackTyped(bool ok, int value);

  int Id = 0;
  int HoverPic = -1;
  std::string CornerLabel = "0";
  bool Highlight = false;
  bool LeftHeld = false;
  std::uint32_t LeftPressedAt = 0;
  bool RightHeld = false;
  std::uint32_t RightPressedAt = 0;
  int PressX = 0, PressY = 0;
  Press OnLeftPress, OnRightPress;
  Click OnLeftClick, OnRightClick;

 private:
  void AskHeldAmount();
};

// A player seated at the table.
struct TKBPlayerdd {
  std::uint32_t Number = 0;
  std::string Name;
  std::array<std::uint8_t, 8> Look{};
  bool Winner = false;
};

struct TBettingChip {
  std::uint8_t Colour = 0;
  std::uint16_t Cell = 0;
  std::int32_t X = 0, Y = 0;
};

class Tk_BettingForm : public Twb_Form {
 public:
  static constexpr int kSlot = 42;
  static constexpr int kWidth = 800, kHeight = 473;
  static constexpr int kCells = 24;
  static constexpr std::uint32_t kCellLimit = 10000;
  static constexpr int kVisibleRows = 5;
  static constexpr int kThumbTop = 72, kThumbBottom = 342;
  static constexpr std::uint8_t kSceneType = 7;

  Tk_BettingForm();

  // Opens the table (scene type 7) unless it is open; closes it and restores the scene.
  static void Open();
  static void Close();

  // Seats a player; the 1-based position when already seated, else 0.
  int AddPlayer(std::uint32_t number);
  void RemovePlayer(std::uint32_t number);
  int IndexOfPlayer(std::uint32_t number) const;
  // Kind 1 betting opens for `seconds`, 2 rolling, 3 cup lifted, 4 the result read from `payload`.
  void SetPhase(int kind, int seconds, std::string& payload);
  void UpdateTableFigures(int mode, std::string& payload);
  void MarkWinners(std::string& payload);
  void SetJackpot(std::string& payload);
  void UpdateOwnStake(std::string& payload);
  // The leave button (and a map entry while the table is open).
  void Leave();
  // The table's background at the screen's origin (the scene's draw step in scene type 7).
  void DrawBackground();

  void SelectChip(int chipId);
  void PlaceBet(int id, int amount);
  void TakeBackBet(int id, int amount);
  void AddChips(int cellCode, std::uint32_t amount, std::int32_t x, std::int32_t y);
  void RemoveChips(int cellCode, std::uint32_t amount);
  static void ClampChip(int id, std::int32_t& x, std::int32_t& y);
  void ResetRound();
  void ToggleBetMode();
  void LockBets();
  void LeaveAnswered(bool yes);
  void ScrollUp();
  void ScrollDown();
  void ThumbDragged(int thumbY);
  void SyncThumbs();
  static int CupPathY(int x, bool lowerHalf);
  // The chip amount of the chosen chip.
  int ChipAmount() const { return Chip == 2 ? 1000 : Chip == 3 ? 10000 : 100; }
  Tk_BettingImage* Cell(int id) const;
  // The token a number box asked by a cell carries: it reads false once the table has closed,
  // so an answer that comes later reaches no freed cell.
  std::shared_ptr<bool> AmountBoxToken() const { return amountBoxToken_; }

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseMove(int, int, int) override {}

  std::uint8_t Phase = 0;
  bool BettingOpen = false;
  bool Locked = false;
  bool BetMode = false;
  int Chip = 1;
  std::int32_t Countdown = 0;
  std::uint32_t CountdownStep = 0;
  std::uint32_t Jackpot = 0;
  std::uint32_t TotalStake = 0;
  std::int32_t NetBalance = 0;
  std::array<std::uint16_t, kCells + 1> Stake{};  // by cell id 1..24
  std::vector<TBettingChip> Chips;
  std::array<std::uint8_t, 3> Dice{6, 6, 6};
  std::array<std::uint8_t, 3> WinningCells{};
  std::uint8_t Layout = 0;
  std::uint8_t CupState = 0;
  std::int32_t CupX = 312, CupY = 260;
  std::uint8_t CupSpeed = 20;
  std::uint8_t CupDirection = 1;
  std::uint8_t CupHalf = 1;
  std::int32_t LiftY = 0;
  std::vector<TKBPlayerdd> Players;
  int Rows = 0;
  int ScrollPos = 0;
  std::uint32_t BlinkClock = 0;
  bool BlinkState = false;
  std::int32_t ClickX = 0, ClickY = 0;
  std::uint32_t PhaseTextAt = 0;
  bool PhaseTextShown = false;
  // The silver last told by the result (the own character's when it exists).
  std::int32_t OwnSilver = 0;

  std::array<Tk_BettingImage*, kCells> Cells{};
  std::array<Tk_BettingImage*, 3> ChipSelectors{};
  Twb_Button* PutMoneyButton = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* LeaveButton = nullptr;
  std::array<Twb_Button*, 4> ScrollButtons{};  // up left, down left, up right, down right
  std::array<Twb_Image*, 2> Thumbs{};

 private:
  void DrawPlayers();
  void DrawNameBox(int x, int y, bool lit, int length);
  void DrawCup();
  void StepCountdown();
  void ShowPhaseText();
  void LightCell(int id, std::size_t slot);
  // Closes the number box when it still answers to one of this table's cells.
  void DropAmountBox();
  Twb_PlainPic background_;
  int draggedThumb_ = -1;
  std::shared_ptr<bool> amountBoxToken_ = std::make_shared<bool>(true);
};

// The open table; null while it is closed.
inline Tk_BettingForm* g_BettingForm = nullptr;
// Frees the table (the game stage ends).
void BettingForm_FreeAll();
// The own map number is a casino scene (its number modulo 100 is 16).
bool Betting_InCasino();

}  // namespace qel
