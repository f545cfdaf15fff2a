#pragma once
// Message boxes. Texts are the system's: Big5, or GB2312 on a simplified-Chinese system (callers
// convert their Big5 texts with Big5_ForSystem); they are shown in UTF-8 through SDL. Without a display a message is written to stderr and
// a question is answered with its second button without a word: the caller learns why from
// MessageBox_Failure and ends as its own rules say. Tests install a sink that records what would
// have been shown.
#include <string>
#include <string_view>

namespace qel {

class MessageBoxSink {
 public:
  virtual ~MessageBoxSink() = default;
  virtual void Show(std::string_view titleBig5, std::string_view textBig5) = 0;
  // OK / Cancel question; true for OK.
  virtual bool Confirm(std::string_view titleBig5, std::string_view textBig5) = 0;
  // A question with two buttons of the caller's captions; true for the first. Sinks that do not
  // tell the captions apart answer as Confirm does.
  virtual bool Choose(std::string_view titleBig5, std::string_view textBig5, std::string_view yesBig5,
                      std::string_view noBig5) {
    return Confirm(titleBig5, textBig5);
  }
  // Why the last box could not be shown (no display); empty when it was.
  virtual std::string Failure() const { return {}; }
};

// Shows a message and waits until it is closed.
void MessageBox_Show(std::string_view textBig5, std::string_view titleBig5 = "");
// Asks OK or Cancel; without a display the answer is Cancel.
bool MessageBox_Confirm(std::string_view textBig5, std::string_view titleBig5 = "");

// Asks with two buttons of the given captions (the first is the Enter default, the second the
// Escape one); true for the first. Without a display the answer is the second.
bool MessageBox_Choose(std::string_view textBig5, std::string_view titleBig5, std::string_view yesBig5,
                       std::string_view noBig5);

// Why the last message box or question could not be shown (the platform's reason: no display);
// empty when it was shown and answered.
std::string MessageBox_Failure();

// Installs a sink (null restores the platform's) and returns the previous one.
MessageBoxSink* MessageBox_SetSink(MessageBoxSink* sink);
// True while a sink replaces the platform's boxes.
bool MessageBox_SinkInstalled();

}  // namespace qel
