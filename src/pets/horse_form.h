#pragma once
// The horse ranch window: a mare's fetal energy grows through a betting game played on a 16-cell
// board. The player stakes power on five kinds of cells; the server decides two results; a red
// runner circles clockwise to a cell of the first result's kind, a yellow one runs back to a cell
// of the second's, and the window shows the points won. When the foal is born its attribute points
// are shared out in the attribute-point form in foal mode.
#include <array>
#include <cstdint>
#include <string>

#include "ui/button.h"
#include "ui/form.h"

namespace qel {

// The board's 16 cells clockwise from the top-left corner: position and kind.
struct THorseCell {
  int x, y, kind;
};
extern const std::array<THorseCell, 16> HorseBoard;

class Tok_horse_Form : public Twb_Form {
 public:
  static constexpr std::int32_t kNoResult = -9999;
  static constexpr int kLeft = 210, kTop = 65, kWidth = 380, kHeight = 350;
  Tok_horse_Form();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  virtual void OnMouseMove(int shift, int x, int y);

  // The run of the red runner toward a cell of result1's kind.
  void StartRun();
  void OkClick();
  void ClearClick();
  void RepeatBets();
  void CloseClick();
  void Close();
  void BetEntered(bool ok, int value);
  // The run's end: the gain, the new values, no result pending.
  void FinishRun();
  // One frame of the run (Update's step 5), on the game clock.
  void StepRun(std::uint32_t now);
  bool ResultPending() const { return newPoints != kNoResult; }
  // The newborn foal's points, shared out in the attribute form in foal mode.
  static void OpenFoalPoints(std::int32_t points, std::int32_t foalKind);
  // A cell (0-based) of a result's kind counted from 1, chosen at random; 0 for no such result.
  static int CellOfResult(int result);

  std::int32_t power = 0, newPower = 0;
  std::int32_t fetal = 0, newFetal = 0;
  std::int32_t points = 0, newPoints = kNoResult;
  std::array<std::int32_t, 5> bets{};
  std::array<std::int32_t, 5> lastBets{};
  std::uint8_t waiting = 0;
  std::uint8_t result1 = 0, result2 = 0;
  std::int32_t runState = 0;
  std::int32_t redStep = 0, redTarget = 0;
  std::int32_t yellowStep = 0, yellowTarget = 0;
  std::int32_t interval = 0;
  std::uint32_t lastStep = 0;
  std::int32_t hovered = -1;
  std::uint8_t variantFlag = 0;
  int selected = -1;

 private:
  int SumBets() const;
  void DrawTexts() const;
  int backPic_ = 0, redPic_ = 0, yellowPic_ = 0, labelPic_ = 0;
  std::array<int, 5> kindPics_{};
  std::array<int, 10> digitPics_{};
};

inline Tok_horse_Form* g_HorseForm = nullptr;
// Makes the ranch window, registered and hidden (the game stage begins); frees it and the foal's
// attribute form (the game stage ends).
void HorseForm_Create();
void HorseForm_Free();
void HorseForm_FreeFoalForm();

}  // namespace qel
