#pragma once
// The marquee label: a source text fed into a 30-byte window two bytes a step, in a loop (mode 0)
// or once (mode 1), after which the label blinks. The window may hold half of a two-byte
// character at its ends; the caption shows a space there instead.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/label.h"

namespace qel {

class TRunning_label : public Twb_Label {
 public:
  explicit TRunning_label(Twb_GrBasic* parent = nullptr);

  // The marquee step (when the step interval has passed), then the label's own drawing of the
  // window text.
  void Draw() override;

  // Starts the marquee again with a new source text.
  void Restart(const std::string& source);
  // The window text as the caption shows it: no character cut in half at either end.
  std::string ShownText() const;

  std::uint32_t StepStamp = 0;
  std::uint32_t StepInterval = 0;
  int Position = 1;
  std::string WindowText = std::string(30, ' ');
  std::string SourceText;
  std::uint8_t Mode = 0;

 private:
  template <typename>
  friend struct FormPutBack;
  // Moves the window on by a piece: bytes of the source from `from` (flagged by whether each
  // starts a character) or spaces.
  void Feed(const std::string& piece, const std::vector<bool>& starts);
  std::vector<bool> SourceStarts() const;
  // One flag per byte of the window text: true where a character starts.
  std::vector<bool> windowStarts_ = std::vector<bool>(30, true);
};

}  // namespace qel
