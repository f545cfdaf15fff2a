#pragma once
// The multi-line text box of logs, letters, notices and rule texts: the whole text (lines ended by
// CR) is wrapped into display lines at the line width every frame; it can be typed into with a
// byte limit, scrolled with the wheel and the arrow keys, and made read-only. Keys reach it
// through the hot-key pass, typed characters through KeyPress.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gr_basic.h"

namespace qel {

class Ti_Memo : public Twb_GrBasic {
 public:
  explicit Ti_Memo(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int, int, int) override {}
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;
  void DoKeyDown(std::uint16_t& key, int shift) override;

  // Stores the bounds, empties the memo and derives the line width and the visible rows.
  void SetBounds(int x, int y, int width, int height);
  // Text position from the bounds; one empty display line; the whole text emptied.
  void Reset();
  // Empties the memo; unless keepPosition, the view and the caret go back to the start.
  void Clear(bool keepPosition);
  // Appends a line to the whole text (and as a display line).
  void AddLine(const std::string& text);
  // Mode 0 replaces the text; mode 1 replaces it quoting every line with '>' and shows its end;
  // mode 2 re-wraps (the memo's own whole text, every frame).
  void SetText(const std::string& text, int mode);
  // Bytes per display line; 0 turns wrapping off (lines then break only at CR).
  void SetLineWidth(int n);
  void SetDigitsOnly(bool on) { DigitsOnly = on ? 1 : 0; }
  void SetFontSize(int sizeClass);
  // False when the byte limit is 1 (no limit); else true when the display lines hold at least
  // the limit's bytes together.
  bool IsFull() const;
  // One typed character byte (two successive calls for a two-byte character).
  virtual void KeyPress(std::uint8_t b);

  // The caret's byte offset in the whole text.
  int CaretOffset() const;

  // --- fields, in declaration order ---
  std::uint32_t BlinkStamp = 0;
  std::uint8_t CaretPhase = 0;
  std::uint8_t SizeClass = 0;
  std::string EditLine;
  int EditLineLength = 0;
  int MaxLength = 1;  // 1 = no limit
  int LineCount = 1;
  int CaretColumn = 0;
  int CaretRow = 0;
  int VisibleRows = 0;  // the last visible row index
  int TextLeft = 0;
  int TextTop = 0;
  int LineWidth = 0;
  std::uint8_t WrapOn = 0;
  std::uint8_t PendingLead = 0;
  std::string PendingChar;
  std::uint8_t DigitsOnly = 0;
  std::function<void(std::uint16_t key)> OnKey;
  Twb_Notify OnScrollDown;
  Twb_Notify OnScrollUp;
  int CharWidth = 8;
  int LineStep = 18;
  std::string WholeText;
  std::uint8_t ClipboardOn = 0;
  std::vector<std::string> Lines;
  std::uint8_t ReadOnly = 0;
  std::uint8_t EnterRefused = 0;
  int FirstLine = 0;

 private:
  void SetEditLine(std::string line);
  // The display line at first visible line + caret row, or empty.
  std::string CaretLine() const;
  void RowDown();
  void FitColumn();
  void Paste();
};

}  // namespace qel
