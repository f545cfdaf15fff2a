/*
 * Draws six growth steps each of a ring and a cross on a key-coloured canvas and adds them to the
 * caller's archive as 5-6-5 pictures.
 */
#include "support/demo_quiz_pictures.h"

#include <cmath>
#include <string>

#include "support/demo_canvas.h"

namespace qel::test {

namespace {

constexpr std::uint32_t kQuizKey = 0x0000FF;  // 31 in 5-6-5: sees through
constexpr int kQuizSize = 48;

// Frame `step` (0..5) of a mark: a ring (right) or a cross (wrong) that grows to the frame's size.
Bytes QuizMark(bool right, int step) {
  DemoCanvas c(kQuizSize, kQuizSize, kQuizKey);
  // Reach runs from 8 at step 0 to 23 at step 5, just inside the 23.5 between the centre and the
  // frame's outermost pixels.
  const double reach = 8.0 + 3.0 * step, centre = (kQuizSize - 1) / 2.0;
  const std::uint32_t colour = right ? 0x30D050 : 0xE03030, edge = right ? 0x106020 : 0x601010;
  for (int y = 0; y < kQuizSize; ++y)
    for (int x = 0; x < kQuizSize; ++x) {
      const double dx = x - centre, dy = y - centre;
      bool on = false, rim = false;
      if (right) {
        const double d = std::sqrt(dx * dx + dy * dy);
        on = d <= reach && d >= reach - 6;
        rim = on && (d > reach - 1 || d < reach - 5);
      } else {
        // Distances to the two diagonals: each stroke is 3 either side of its diagonal, and the
        // rim needs both above 2, so no dark edge cuts through the crossing.
        const double a = std::abs(dx - dy) / std::sqrt(2.0), b = std::abs(dx + dy) / std::sqrt(2.0);
        const bool inside = std::abs(dx) <= reach * 0.75 && std::abs(dy) <= reach * 0.75;
        on = inside && (a <= 3 || b <= 3);
        rim = on && a > 2 && b > 2;
      }
      if (on) c.Set(x, y, rim ? edge : colour);
    }
  return c.Pic565();
}

}  // namespace

void DemoQuizPictures_Add(MrgWriter& archive) {
  for (int step = 0; step < 6; ++step) {
    archive.Add("chnl" + std::to_string(143 + step), QuizMark(true, step));
    archive.Add("chnl" + std::to_string(198 + step), QuizMark(false, step));
  }
}

}  // namespace qel::test
