#pragma once
// Placing a one-line hint box on the 800 x 600 screen.
namespace qel {

// x := x - w / 2, kept within [10, 790 - w]; y := y - h / 2, kept within [0, 600 - h].
inline void Hint_ClampToScreen(int& x, int& y, int w, int h) {
  x -= w / 2;
  if (x < 10) x = 10;
  else if (x > 790 - w) x = 790 - w;
  y -= h / 2;
  if (y < 0) y = 0;
  else if (y > 600 - h) y = 600 - h;
}

// The same within [32, 768 - w] across: the effect state panels' hints.
inline void Hint_ClampToScreenWide(int& x, int& y, int w, int h) {
  x -= w / 2;
  if (x < 32) x = 32;
  else if (x > 768 - w) x = 768 - w;
  y -= h / 2;
  if (y < 0) y = 0;
  else if (y > 600 - h) y = 600 - h;
}

}  // namespace qel
