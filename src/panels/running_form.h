#pragma once
// The prompt line: the strip at the foot of the screen that runs short messages in from the right
// like a ticker, and asks short yes/no questions one at a time with a yes and a no button. Every
// window and handler sends its short reports and refusals here.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"

namespace qel {

class Twb_Button;

// One waiting message line. Text is the message as kept (at most kMessageBytes bytes); on screen
// it is padded with blanks to kPaddedBytes.
struct TPromptLine {
  std::string Text;
  std::uint16_t Length = 0;  // bytes before the padding
  std::uint32_t Stamp = 0;   // game clock when queued (read only for the last line)
  std::uint16_t Kind = 0;    // 0 ordinary, 1 slow, others never dropped as repeats
};

using TK_TextAnswer = std::function<void(bool yes, const std::string& payload)>;
using TK_ValueAnswer = std::function<void(bool yes, std::int32_t payload)>;

// One waiting question: its text and payload, the callback of the payload's kind and its stamp.
struct TK_AMessage {
  std::string Question;
  std::uint8_t PayloadKind = 0;  // 0 text, 1 integer
  std::int32_t Value = 0;
  std::string Text;
  TK_TextAnswer OnText;
  TK_ValueAnswer OnValue;
  std::uint32_t Stamp = 0;
};

class Tk_RunningForm : public Twb_Form {
 public:
  static constexpr int kMaxItems = 30;
  static constexpr std::size_t kMessageBytes = 36;
  static constexpr int kPaddedBytes = 38;
  // Where the lines end, from the window's x (a full line in the outlined font, 9 pixels a byte,
  // begins a little left of the window).
  static constexpr int kTextEnd = 303;
  static constexpr std::uint32_t kStepMs = 50;
  static constexpr std::uint32_t kBlinkMs = 500;
  static constexpr std::uint32_t kLineMs = 5000;
  static constexpr std::uint32_t kQuestionMs = 30000;

  // The window at (470, 448), 360 x 32, with its hidden yes and no buttons.
  Tk_RunningForm();

  // Queues a message line; empty texts, repeats of the last ordinary line and lines beyond the
  // queue limit are dropped.
  void ShowMessage(std::string_view text, int kind);
  // Queue a yes/no question; the callback is called exactly once with the answer and the payload
  // (a question that nobody answers is answered no after 30 seconds). Style 0 small buttons,
  // 1 wide ones. AskWithValue answers whether the question was queued (a full queue, or the same
  // question just before it, refuses it and its callback is never called).
  void AskWithText(std::string_view question, std::string_view payload, TK_TextAnswer answer, int style);
  bool AskWithValue(std::string_view question, std::int32_t payload, TK_ValueAnswer answer, int style);
  // Mode 1 drops the first question; mode 2 answers every waiting question no and empties the queue.
  void CloseQuestions(int mode);
  int QuestionCount() const { return static_cast<int>(Questions.size()); }

  // The bytes to keep when cutting a text to at most n bytes without splitting a two-byte
  // character; 0 when no cut is needed (n not below the length) or n <= 0.
  static int Big5FitLength(std::string_view text, int n);
  // Cuts a text into lines of at most n bytes (n at least 2) without splitting a two-byte
  // character; every line after the first starts with four blanks.
  static std::vector<std::string> Big5IndentedLines(std::string text, int n);
  void SetFontSize(int size);

  void Draw() override;
  // Draws when visible; the buttons take part only while a question waits.
  void Update(Twb_MenuHandler& handler) override;

  void YesClick();
  void NoClick();

  // The first waiting line padded to its shown width.
  static std::string Padded(const TPromptLine& line);
  // The text shown by the last frame (lines) and the shown part of the first question.
  const std::string& ShownText() const { return shown_; }
  const std::string& ShownQuestion() const { return shownQuestion_; }
  bool Blinking() const { return blink_; }

  std::deque<TPromptLine> Lines;
  std::deque<TK_AMessage> Questions;
  std::uint8_t ButtonStyle = 0;
  Twb_Button* YesButton = nullptr;
  Twb_Button* NoButton = nullptr;
  int CharWidth = 8;
  int LineHeight = 15;

 private:
  template <typename>
  friend struct FormPutBack;
  void Answer(bool yes);
  bool CanQueueQuestion(std::string_view question);
  void PlaceSmallButtons(int yesX, int noX);
  void DrawLines(std::uint32_t now);
  void DrawQuestions(std::uint32_t now);

  int reveal_ = 0;
  int reveal2_ = 0;
  std::uint32_t stepStamp_ = 0;
  bool blink_ = false;
  std::uint32_t blinkStamp_ = 0;
  std::string shown_;
  int questionReveal_ = 0;
  bool questionBlink_ = false;
  std::uint32_t questionBlinkStamp_ = 0;
  std::string shownQuestion_;
  int boxPic_ = -1;
  int runManPic_ = -1;
};

// The prompt line of the game stage; null outside it.
extern Tk_RunningForm* g_RunningForm;

}  // namespace qel
