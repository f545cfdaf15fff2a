#pragma once
// The one-line text field of every in-game window, and the password field that shows one '*'
// per stored byte. Text is Big5 bytes: a byte of 0x80 or above starts a two-byte character, and
// no edit ever leaves half of one.
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

namespace qel {

class Twb_Editor : public Twb_GrBasic {
 public:
  explicit Twb_Editor(Twb_GrBasic* parent = nullptr);
  ~Twb_Editor() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoKeyDown(std::uint16_t& key, int shift) override;

  void SetFontSize(int sizeClass);
  // Replaces the text and moves the caret to its end.
  void SetText(const std::string& text);
  // Empties the text and lays the field out again.
  void Clear();
  void SetMaxLength(int n);
  void SetInputKind(int kind) { InputKind = static_cast<std::uint8_t>(kind); }
  void SetBounds(int x, int y, int width, int height);
  // One typed character byte.
  void KeyPress(std::uint8_t b);

  const std::string& GetText() const { return Text; }

  // --- fields, in declaration order ---
  std::uint32_t BlinkStamp = 0;
  std::uint8_t CaretPhase = 0;
  std::uint8_t SizeClass = 0;
  std::string Text;
  std::string VisibleText;
  int TextLength = 0;   // L
  int CaretIndex = 0;   // C: bytes before the caret
  int CaretColumn = 0;  // K: bytes between the first visible byte and the caret
  int TextX = 0;
  int TextY = 0;
  int MaxLength = 0;
  std::uint8_t LimitOn = 0;
  std::uint16_t BackgroundOffset = 10;
  int VisibleCells = 0;  // V
  std::uint8_t PendingLead = 0;
  std::string PendingChar;
  std::uint8_t InputKind = 0;
  int SelStart = 0;
  int SelEnd = 0;
  int CaretPicId = -1;  // "cb3" unless the window sets another
  Twb_Notify OnEnter;
  Twb_Notify OnTab;
  Twb_Notify OnPageUp;
  Twb_Notify OnPageDown;
  int CharWidth = 8;
  int LineHeight = 15;
  std::uint8_t ClipboardOn = 0;
  std::uint8_t InsertOn = 0;

 protected:
  // Set by fields whose text is a secret: every discarded text is wiped.
  bool secret_ = false;
  // The caret column picture at the text position (step 5 of the drawing).
  void DrawCaret(Twb_Point origin) const;
  void KeepCaretInText();

 private:
  void Layout();
  std::uint8_t ByteAt(int k) const { return static_cast<std::uint8_t>(Text[static_cast<std::size_t>(k - 1)]); }
  bool IsCharStartAt(int k) const;
  bool NotLeadAt(int k) const;
  int StepBack() const;
  int StepForward() const;
  int LeftScrollColumn() const;
  int RightScrollColumn() const;
  int EndColumn() const;
  int CellAt(int mouseX) const;
  void Paste();
  void Copy() const;
  void Discard(std::string& s) const;
};

class Twb_PasswdEditor : public Twb_Editor {
 public:
  explicit Twb_PasswdEditor(Twb_GrBasic* parent = nullptr);
  void Draw() override;

  std::string StarText;
};

}  // namespace qel
