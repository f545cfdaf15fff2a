/*
 * Runs a shell game from Draw, which both advances the state and paints it. Start picks the
 * silver's plate, the bowls lift and settle, and 2.5 seconds later ShuffleStep begins to move the
 * plates. Once the moves are done a click only records a slot; Draw then lifts the bowls, shows
 * the verdict and, five seconds on, writes the result and ends the game. Plates keep their numbers
 * throughout while SlotPlate tells which plate stands in which slot, so the choice is checked
 * through AnswerSlot.
 */
#include "minigames/penetrate.h"

#include <cmath>
#include <cstdlib>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "media/chinese.h"

namespace qel {

namespace {

constexpr const char* kPlateHelp =
    "\xB3\x7A\xB5\xF8\r \xA4\x40\xA1\x42\xC2\x49\xBF\xEF\xBB\xA1\xA9\xFA\xA4\xE5\xA6\x72\xB1\xDE\xAD\xB1\xA1\x41\xB9\x43\xC0\xB8\xA7\x59\xB6\x7D\xA9\x6C\xB6\x69\xA6\xE6\xA1\x49\r \xA4\x47\xA1\x42\xB1\xDE\xAD\xB1\xA4\xA4\xAA\xBA\xA4\x54\xAD\xD3\xBD\x4C\xA4\x6C\xA4\x57\xA1\x41\xA8\xE4\xA4\xA4\xA4\x40\xAD\xD3\xB7\x7C\xA9\xF1\xB8\x6D\xBB\xC8\xA4\x6C\xA1\x49\r \xA4\x54\xA1\x42\xB9\x43\xC0\xB8\xA5\xBF\xA6\xA1\xB6\x7D\xA9\x6C\xAB\xE1\xA1\x41\xB1\xDE\xAD\xB1\xA4\xA4\xAA\xBA\xA4\x54\xAD\xD3\xBD\x4C\xA4\x6C\xB1\x4E\xB7\x7C\xB3\x51\xB8\x4A\xA9\xD2\xC2\xD0\xBB\x5C\xA1\x41\xA8\xC3\xB6\x7D\xA9\x6C\xB2\xBE\xB0\xCA\xA1\x49\r \xA5\x7C\xA1\x42\xBD\x4C\xA4\x6C\xB0\xB1\xA4\xEE\xB2\xBE\xB0\xCA\xA4\xA7\xA1\x41\xC2\x49\xBF\xEF\xA7\x41\xBB\x7B\xAC\xB0\xBB\xC8\xA4\x6C\xA6\x73\xA6\x62\xAA\xBA\xBD\x4C\xA4\x6C\xA1\x41\xA8\xC3\xB6\x7D\xB8\x4A\xA1\x49\r \xA4\xAD\xA1\x42\xBF\xEF\xA4\xA4\xA4\x46\xBB\xC8\xA4\x6C\xA9\xD2\xA6\x62\xAA\xBA\xBD\x4C\xA4\x6C\xA1\x41\xA7\x59\xA6\xA8\xA5\x5C\xB9\x4C\xC3\xF6\xA1\x41\xA8\x53\xBF\xEF\xA4\xA4\xAB\x4B\xA5\xA2\xB1\xD1\xA1\x49";
constexpr const char* kPlateChoose = "\xBD\xD0\xBF\xEF\xBE\xDC:";
constexpr const char* kPlateRight = "\xAE\xA5\xB3\xDF\xB1\x7A\xB5\xAA\xB9\xEF\xA4\x46";
constexpr const char* kPlateWrong = "\xAF\xBB\xA9\xEA\xBA\x70\xA7\x41\xB2\x71\xBF\xF9\xA4\x46\xAD\xF2^^";
constexpr const char* kPlateLeave = "\xC2\xF7\xB6\x7D\xB9\x43\xC0\xB8";
constexpr int kPlateHelpMs = 10000;
constexpr int kPlateRowY = 280, kPlateBowlTop = 160;

void PlateSay(const char* text, int x, int y) {
  if (Twb_Chinese* chinese = Chinese(); chinese && WorkPic) chinese->TextOutLargeToPic(x, y, 0, 0xF800, 0, 300, 18, text, *WorkPic, true);
}

// Adds a colour to every second pixel of a rectangle, in a checker whose phase follows the
// position, each channel saturating; black pixels stay.
void AddColorChecker(Twb_PlainPic& pic, std::uint16_t colour, const TRect& rect) {
  const TRect r = Rect_Intersect(rect, Rect(0, 0, pic.Width(), pic.Height()));
  for (int y = r.Top; y < r.Bottom; ++y) {
    std::uint16_t* row = pic.Row(y);
    // Starts at the first x where x + y is even: with Left 75, row 280 starts at 76 and row 281 at
    // 75.
    for (int x = r.Left + ((r.Left + y) & 1); x < r.Right; x += 2) {
      const std::uint16_t p = row[x];
      if (p == 0) continue;
      const int red = std::min((p >> 11) + (colour >> 11), 31), green = std::min(((p >> 5) & 63) + ((colour >> 5) & 63), 63),
                blue = std::min((p & 31) + (colour & 31), 31);
      row[x] = static_cast<std::uint16_t>(red << 11 | green << 5 | blue);
    }
  }
}

}  // namespace

// In each row, d moves the plate in slot j by d / 5 slots, and a negative s takes it above the row
// instead of below. {10, -5, -5} sends slot 0 to 2, 1 to 0 and 2 to 1. The targets must form a
// permutation, or a plate would be lost. The row order matters too, because ShuffleStep picks from
// a window of rows.
const std::array<Tk_penetrate::TMoveRow, Tk_penetrate::kRows> Tk_penetrate::kMoves{{
    {{10, 0, -10}, {1, 0, -1}},  {{10, 0, -10}, {-1, 0, 1}}, {{5, -5, 0}, {1, -1, 0}},   {{5, -5, 0}, {-1, 1, 0}},
    {{10, -5, -5}, {1, -1, -1}}, {{5, 5, -10}, {1, 1, -1}},  {{10, -5, -5}, {-1, 1, 1}}, {{5, 5, -10}, {-1, -1, 1}},
    {{10, 0, -10}, {-1, 0, 1}},  {{5, -5, 0}, {1, -1, 0}},   {{5, -5, 0}, {-1, 1, 0}},   {{0, 5, -5}, {0, -1, 1}},
    {{0, 5, -5}, {0, 1, -1}},    {{10, 0, -10}, {1, 0, -1}}, {{10, -5, -5}, {1, -1, -1}}, {{5, 5, -10}, {1, 1, -1}},
    {{10, -5, -5}, {-1, 1, 1}},  {{5, 5, -10}, {-1, -1, 1}}, {{0, 5, -5}, {0, -1, 1}},   {{0, 5, -5}, {0, 1, -1}},
    {{10, 0, -10}, {1, 0, -1}},  {{10, 0, -10}, {-1, 0, 1}},
}};

Tk_penetrate::Tk_penetrate() {
  SmallGame_LoadBackground(Background, "seeThroughBG");
  Plate = std::make_unique<TB_Man>("plate", 0, 0);
  PlateAndMoney = std::make_unique<TB_Man>("PlateAndMoney", 0, 0);
  PlateAndBowl = std::make_unique<TB_Man>("plateAndBowl", 0, 0);
  Bowl = std::make_unique<TB_Man>("bowl", 0, 0);
  for (int k = 0; k < 3; ++k) SlotRect[static_cast<std::size_t>(k)] = Rect(75 + 250 * k, 280, 223 + 250 * k, 364);
  SmallGame_Notice(kPlateHelp, kPlateHelpMs, true, [this, serial = Serial] {
    if (g_SmallGameCtrl && g_SmallGameCtrl->IsLive(this, serial)) Start();
  });
}

void Tk_penetrate::Close() { SmallGame_NoticeDone(); }

void Tk_penetrate::Start() {
  if (Phase != 0 || Shuffling) return;
  SilverPlate = static_cast<std::uint8_t>(GameRandom::Below(99) % 3);
  Phase = 1;
  BowlMotion = 1;
}

// The stamps are 64 bits wide so that -1 can mean not running. Callers test for that first, since
// -1 narrowed to 32 bits would pass for a clock value.
std::uint32_t Tk_penetrate::Since(std::int64_t stamp) const {
  return GameClock::Since(static_cast<std::uint32_t>(stamp));
}

int Tk_penetrate::AnswerSlot() const {
  for (int k = 0; k < 3; ++k)
    if (SlotPlate[static_cast<std::size_t>(k)] == SilverPlate) return k;
  return -1;
}

void Tk_penetrate::DoLeftButtonDown(int, int x, int y) {
  // Phase is 0 while a choice is open. Draw sets it to 2 on a choice or a timeout, which shuts out
  // later clicks.
  if (!AllMovesDone() || PhaseTime < 0 || Since(PhaseTime) >= 10000 || Phase != 0 || Chosen != 255) return;
  for (std::uint8_t k = 0; k < 3; ++k)
    if (SlotRect[k].Contains(x, y)) {
      Chosen = k;
      return;
    }
}

void Tk_penetrate::ShuffleStep() {
  if (NeedMove) {
    const int k = AnswerSlot();
    // The window is 18 rows long and starts at row 0, 2 or 4 for silver in slot 0, 1 or 2, so the
    // index ends at 21 at most. In each window 16 of the 18 rows move the silver's plate;
    // reordering kMoves would change that.
    MoveIndex = static_cast<std::uint8_t>(GameRandom::Below(180) % 18 + 2 * (k < 0 ? 0 : k));
    NeedMove = 0;
  }
  const TMoveRow& row = kMoves[MoveIndex % kRows];
  int arrived = 0;
  for (std::size_t j = 0; j < 3; ++j) {
    const std::size_t n = SlotPlate[j] % 3;
    const int d = row.d[j], s = row.s[j];
    const int c = std::abs(d) > 5 ? 250 : 125;
    const int home = 75 + 250 * static_cast<int>(j), target = home + (d / 5) * 250;
    if (d == 0) {
      ++arrived;
      continue;
    }
    // A frame's step is |d| plus Speed. At Speed 20 a two-slot plate needs 17 frames for 500
    // pixels and a one-slot plate 10 for 250. The early plate is pushed past its target and
    // clamped again each frame, so it still counts as arrived when the slowest gets there.
    PlateX[n] += d;
    int centre = 0;
    if (d > 0) {
      PlateX[n] += Speed;
      if (PlateX[n] >= target) PlateX[n] = target, ++arrived;
      centre = home + c;
    } else {
      PlateX[n] -= Speed;
      if (PlateX[n] <= target) PlateX[n] = target, ++arrived;
      centre = home - c;
    }
    // Half an ellipse, c wide to each side and 80 high: at the target dx is c in size and y is
    // back at 280, while halfway dx is 0 and y is 200 or 360.
    const double dx = PlateX[n] - centre;
    const double inside = std::max(0.0, (1.0 - dx * dx / (static_cast<double>(c) * c)) * 80.0 * 80.0);
    const int t = static_cast<int>(std::sqrt(inside));
    PlateY[n] = s >= 0 ? kPlateRowY + t : kPlateRowY - t;
  }
  if (arrived == 3) {
    // Built in a copy, because writing into SlotPlate directly would overwrite plates still to be
    // read.
    std::array<std::uint8_t, 3> next{};
    for (std::size_t j = 0; j < 3; ++j) next[static_cast<std::size_t>(static_cast<int>(j) + row.d[j] / 5)] = SlotPlate[j];
    SlotPlate = next;
    NeedMove = 1;
    ++MovesDone;
    // The first move runs at Speed 0. The last range is used only by games of more than 30 moves.
    if (MovesDone < 10) Speed = static_cast<std::uint8_t>(5 + GameRandom::Below(30));
    else if (MovesDone < 20) Speed = static_cast<std::uint8_t>(15 + GameRandom::Below(40));
    else if (MovesDone < 30) Speed = static_cast<std::uint8_t>(35 + GameRandom::Below(25));
    else if (MovesDone < 40) Speed = static_cast<std::uint8_t>(30 + GameRandom::Below(35));
  }
  if (AllMovesDone()) {
    Shuffling = 0;
    PhaseTime = GameClock::Now();
  }
}

void Tk_penetrate::DrawAt(const TB_Man& pic, int x, int y) const {
  if (WorkPic && pic.Pixels()) WorkPic->DrawPic(x, y, true, pic);
}

void Tk_penetrate::Draw() {
  // 1. The waits.
  if (PhaseTime >= 0) {
    // PhaseTime serves two waits, told apart by MovesDone: one before the shuffle and one for the
    // choice. A timeout leaves Chosen at 255, which equals no slot and so counts as wrong.
    if (MovesDone == 0 && Since(PhaseTime) >= 2500) {
      Shuffling = 1;
      PhaseTime = -1;
    } else if (AllMovesDone() && Since(PhaseTime) >= 10000 && Phase == 0) {
      Phase = 2;
      PhaseTime = -1;
      BowlMotion = 1;
    }
  }
  // 2. The shuffle.
  if (Shuffling) ShuffleStep();
  if (!WorkPic || !WorkPic->Pixels()) return;
  // 3. The background; 4. the chosen slot.
  if (Background.Pixels()) WorkPic->DrawPic(0, 0, false, Background);
  if (AllMovesDone() && Chosen != 255) {
    AddColorChecker(*WorkPic, 31, SlotRect[Chosen % 3]);
    Phase = 2;
    BowlMotion = 1;
  }
  // 5. The plates and bowls.
  for (std::size_t n = 0; n < 3; ++n) {
    if (Phase == 0) {
      DrawAt(*PlateAndBowl, PlateX[n], PlateY[n]);
      continue;
    }
    DrawAt(n == SilverPlate ? *PlateAndMoney : *Plate, PlateX[n], PlateY[n] + 10);
    if (BowlMotion == 1) {
      // At the top, Phase 1 sends the bowls down again, while Phase 2 leaves them up to show the
      // answer.
      if (BowlY[n] > kPlateBowlTop) BowlY[n] -= 5;
      else BowlY[n] = kPlateBowlTop, BowlMotion = Phase == 1 ? 2 : 1;
    } else if (BowlMotion == 2 && Phase == 1) {
      if (BowlY[n] < kPlateRowY) {
        BowlY[n] += 5;
      } else {
        BowlY[n] = kPlateRowY;
        BowlMotion = 0;
        // The first bowl found at rest ends the showing for all three; later plates in this same
        // loop are already drawn covered.
        Phase = 0;
        PhaseTime = GameClock::Now();
      }
    }
    DrawAt(*Bowl, PlateX[n] + 22, BowlY[n]);
  }
  // 6. The countdown; 7. the answer.
  if (AllMovesDone() && PhaseTime >= 0 && Since(PhaseTime) < 10000 && Chosen == 255) {
    // Shows 10 during the first second, 9 during the second, and 1 during the last.
    if (Since(PhaseTime) >= static_cast<std::uint32_t>(11 - Countdown) * 1000u && Countdown > 0) --Countdown;
    PlateSay((std::string(kPlateChoose) + std::to_string(Countdown)).c_str(), 340, 400);
  } else if (AllMovesDone() && Phase == 2 && (PhaseTime < 0 || Chosen != 255)) {
    PlateSay(AnswerSlot() == Chosen ? kPlateRight : kPlateWrong, 340, 400);
    if (ResultTime < 0) ResultTime = GameClock::Now();
  }
  // 8. The end.
  if (ResultTime >= 0) {
    if (Since(ResultTime) >= 2500) PlateSay(kPlateLeave, 340, 430);
    if (Since(ResultTime) >= 5000 && g_SmallGameCtrl) {
      // Result must be set before EndGame, which reads it to resume the event and retires this
      // game.
      g_SmallGameCtrl->Result = AnswerSlot() == Chosen ? 1 : 2;
      g_SmallGameCtrl->EndGame();
      return;
    }
  }
}

}  // namespace qel
