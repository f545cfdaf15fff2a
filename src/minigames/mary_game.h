#pragma once
// The lottery wheel: a prize game paid with the stored-value points. The server picks the prize
// and its cell; the window lays the other 23 prizes round the ring, lets the player pick the
// direction of the light (or ask once for another draw) within ten seconds, runs the light two full
// turns plus the distance onto the prize cell and tells the result. Opened only at the server's word.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

namespace qel {

class Ok_Imagekk;
class Ti_Memo;
class Twb_Button;
class Twb_DoTagButton;

class TMaryForm : public Twb_Form {
 public:
  static constexpr int kCells = 24;
  static constexpr int kWidth = 764, kHeight = 559;
  static constexpr std::int32_t kStake = 19;
  static constexpr std::uint32_t kChoiceMs = 10000;

  TMaryForm();

  // Whether at least `interval` ms passed since `stamp` (the stamp then moves to now).
  static bool TimerDue(std::uint32_t& stamp, std::uint32_t interval);
  // The window position of a cell 1..24.
  static std::array<int, 2> CellPos(int cell);
  // The light steps for a run from `lightCell` (0 before the first run) onto `prizeCell`.
  static int StepsRight(int lightCell, int prizeCell) { return 72 - lightCell + prizeCell; }
  static int StepsLeft(int lightCell, int prizeCell) { return lightCell + 72 - prizeCell; }
  // The step interval in ms with `stepsLeft` steps still to go.
  static std::uint32_t StepInterval(int stepsLeft);
  // The prize's name with its count, centred in 15 bytes.
  static std::string PrizeLabel(std::uint16_t key);
  // The countdown's picture names for `elapsed` ms of the choice.
  static std::string CountdownDigits(std::uint32_t elapsed);

  void CloseClick();
  void StartClick();
  void ChangeClick();
  void SpinRight();
  void SpinLeft();
  void ScrollHelpUp();
  void ScrollHelpDown();
  void BeginChoice();
  void FinishSpin();
  void ResetTiles();
  void LoadHelp();
  // A fresh layout from the server (bytes 2 and 3): the wheel, the tiles and the double sign.
  void TakeDraw();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::uint8_t Blink = 0;
  std::uint8_t Spinning = 0;
  std::uint8_t Revealed = 0;
  std::uint8_t Clockwise = 0;
  std::uint8_t CounterClockwise = 0;
  std::uint8_t Revealing = 0;
  std::uint8_t Double = 0;
  std::array<std::string, 5> HelpLines;
  Ti_Memo* HelpBox = nullptr;
  Twb_Button* ScrollUp = nullptr;
  Twb_Button* ScrollDown = nullptr;
  std::uint8_t RightLampsDown = 1, RightLampsUp = 0, LeftLampsDown = 0, LeftLampsUp = 1;
  std::uint8_t Choosing = 0;
  int StepsLeftToGo = 0;
  int LightCell = 0;
  int SpeedIndex = 0;
  std::uint32_t CountdownStamp = 0;
  int GlowFrame = 1;
  std::array<int, 5> RightLamps{-1, -2, -3, -4, -5};
  std::array<int, 3> LeftLamps{-1, -2, -3};
  Twb_Button* CloseButton = nullptr;
  Twb_DoTagButton* StartButton = nullptr;
  Twb_DoTagButton* ChangeButton = nullptr;
  Twb_DoTagButton* RightButton = nullptr;
  Twb_DoTagButton* LeftButton = nullptr;
  std::uint32_t StepStamp = 0, GlowStamp = 0, RevealStamp = 0;
  std::array<Ok_Imagekk*, kCells> Tiles{};
  int RevealPos = 0;
  // A run's end is told to the server once: set when the light starts, cleared when it is told.
  bool FinishOwed = false;

 private:
  void DrawLamps();
  void DrawCountdown();
  void DrawWheel();
  void StepLight();
  void ShowResultNotice();
  void Latch(Twb_DoTagButton* b, bool latched);
  void StartSpin(bool right);
  struct Pics {
    int background = -1, lamps = -1, prizeFrame = -1, overlay = -1, stopped = -1, blink = -1;
    std::array<int, 3> glow{-1, -1, -1};
    int moving = -1, doubleSign = -1;
  } pics_;
};

// The open wheel; null while it is closed.
inline TMaryForm* g_MaryForm = nullptr;

// Replaces an open wheel window with a new one, shown.
void Mary_Open();
void Mary_Close();
// Frees the wheel (the game stage ends).
void Mary_FreeAll();

// Requests of the wheel (category 37, sub-code 37).
void Mary_RequestOpen();
void Mary_RequestStart();
void Mary_RequestChange();
void Mary_RequestFinish();
void Mary_RequestExchange(std::uint8_t option);

// The wheel message of the server (code 40, sub-code 36), after its sub-code.
void Mary_Receive(std::string payload);

// Every ">>" becomes one carriage return.
std::string Help_ExpandLineBreaks(std::string text);

}  // namespace qel
