#pragma once
// The timed notice box: a framed box in the upper middle of the screen that grows open line by
// line, shows up to a few lines of yellow text, optionally counts down the seconds until it
// closes by itself, and closes on a click. Its timing reads the system tick count (the clock
// source), not the game clock stored for the tick.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

// The number of bytes of the text that make a line of at most n bytes without splitting a
// two-byte character (a byte of 0x80 or more starts one); 0 for n <= 0.
int ShortMsg_LineLength(const std::string& text, int n);

class TShortMsgForm : public Tk_MobileForm {
 public:
  TShortMsgForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;

  // Shows a notice for a duration in milliseconds (0 or less: until clicked or closed); with
  // indent, lines cut at the width go on after four spaces. While the own character is dead only
  // notices of exactly 300000 ms are shown.
  virtual void ShowMessage(const std::string& text, int durationMs, bool indent);
  // As ShowMessage; the handler becomes OnClose once the notice is shown.
  void ShowMessageEx(const std::string& text, int durationMs, bool indent, Twb_Notify onClose);
  // Pinned: the box moves to (x, y) and stays there for the following notices; not pinned: back
  // to the default position.
  void SetPosition(int x, int y, bool pinned);
  // Replaces the lines and recomputes the size (and, unless pinned, the position); an empty text
  // changes nothing.
  void SetText(const std::string& text, bool indent);
  // Hides the box at once, restores the default position, the click-closes flag and the unpinned
  // state, and runs OnClose once.
  void Close();
  // Moves an unpinned box off the other notice box while that one is shown over the same place.
  void StandClearOfOtherNotice();

  // --- fields, in declaration order ---
  int DefaultX = 400;
  int DefaultY = 250;
  std::int32_t OpenStamp = 0;
  std::vector<std::string> Lines;
  int Duration = 0;
  int EdgeHPic = -1;
  int EdgeVPic = -1;
  std::array<int, 4> CornerPics{-1, -1, -1, -1};
  std::array<int, 4> CornerDecoPics{-1, -1, -1, -1};
  int RemainingSeconds = 0;
  std::function<void(int shift, int x)> OnMouseUp;
  std::function<void(int shift, int x)> OnClick;
  Twb_Notify OnClose;
  std::uint8_t GrowthStep = 0;
  std::uint8_t Timed = 0;
  std::uint8_t Pinned = 0;
  int LineWidthLimit = 40;
  int LineHeight = 20;
  std::uint8_t ClickCloses = 1;
};

// The notice box of the game stage and the second one for notices that must not replace the
// first; nullptr outside the game stage.
inline TShortMsgForm* g_ShortMsgForm = nullptr;
inline TShortMsgForm* g_ShortMsgForm2 = nullptr;

}  // namespace qel
