#pragma once
// Placing a one-line hint box on the 800 x 600 screen.
namespace qel {

// x := x - w / 2, kept within [left, right - w]; y := y - h / 2, kept within [0, 600 - h].
inline void Hint_ClampBetween(int& x, int& y, int w, int h, int left, int right) {
  x -= w / 2;
  if (x < left) x = left;
  else if (x > right - w) x = right - w;
  y -= h / 2;
  if (y < 0) y = 0;
  else if (y > 600 - h) y = 600 - h;
}

// Across within [10, 790 - w]: the usual hints.
inline void Hint_ClampToScreen(int& x, int& y, int w, int h) { Hint_ClampBetween(x, y, w, h, 10, 790); }

// Across within [32, 768 - w]: the effect state panels' hints.
inline void Hint_ClampToScreenWide(int& x, int& y, int w, int h) { Hint_ClampBetween(x, y, w, h, 32, 768); }

}  // namespace qel
