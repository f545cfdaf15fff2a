#pragma once
// The chat channel settings window (a show box and a talk box and a colour sample per channel)
// and its colour chooser of 441 colour pairs. Both are made at game entry and stay hidden until
// the chat window's channel button or Alt+T shows them.
#include <array>
#include <cstdint>

#include "ui/b_form.h"

namespace qel {

class TB_Label;
class Twb_Button;
class Twb_DoCloseButton;

class TB_ChanelsForm : public TB_Form {
 public:
  TB_ChanelsForm();
  // Creates the window's place in the window manager (registered, hidden).
  void Open();
  void ToggleShow(int channel);
  void ToggleTalk(int channel);
  // A press at a screen point: the first channel box hit toggles its flag or opens the colours.
  void Click(int x, int y);

  void Update(Twb_MenuHandler& handler) override;

  std::array<TB_Label*, 8> ShowBoxes{};
  std::array<TB_Label*, 8> TalkBoxes{};
  Twb_DoCloseButton* CloseButton = nullptr;
  int SeenMouseX = 0;
  int SeenMouseY = 0;

 private:
  void SyncBoxes();
};

class TB_ChanelColorSetForm : public TB_Form {
 public:
  static constexpr int kThumbTop = 35;
  static constexpr int kThumbStep = 3;

  TB_ChanelColorSetForm();
  void Open();
  // Row 1..21 (wrapping) becomes the first shown row.
  void SetRow(int row);
  void Click(int x, int y);
  // The table entry of the sample at a screen point; -1 for none.
  int EntryAt(int x, int y) const;

  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // The channel being edited (shared with the settings window).
  std::uint8_t Channel = 0;
  int Row = 1;
  Twb_Button* RowUp = nullptr;
  Twb_Button* RowDown = nullptr;
  Twb_DoCloseButton* CloseButton = nullptr;
  TB_Label* Thumb = nullptr;
  bool Outside = true;
  bool ThumbHeld = false;
};

// Null outside the game stage.
inline TB_ChanelsForm* g_ChanelsForm = nullptr;
inline TB_ChanelColorSetForm* g_ChanelColorSetForm = nullptr;

}  // namespace qel
