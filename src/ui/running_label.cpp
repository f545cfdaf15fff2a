/*
 * Moves a text through a window of bytes. Restart fills the window with spaces, and each Draw that
 * finds the interval over has Feed append the next piece and drop two bytes from the front.
 * windowStarts_ must stay parallel to WindowText, because ShownText relies on its flags to tell a
 * lead byte from a trail byte.
 */
#include "ui/running_label.h"

#include <algorithm>

#include "common/game_clock.h"

namespace qel {

TRunning_label::TRunning_label(Twb_GrBasic* parent) : Twb_Label(parent) {}

void TRunning_label::Restart(const std::string& source) {
  SourceText = source;
  Position = 1;
  WindowText.assign(30, ' ');
  windowStarts_.assign(30, true);
  Blink = 0;
  StepStamp = GameClock::Now();
}

std::vector<bool> TRunning_label::SourceStarts() const {
  std::vector<bool> starts(SourceText.size(), false);
  // A byte of 0x80 or above takes the next one with it, so a trail byte below 0x80 is not flagged
  // as a character of its own.
  for (std::size_t p = 0; p < SourceText.size(); p += static_cast<std::uint8_t>(SourceText[p]) >= 0x80 ? 2 : 1)
    starts[p] = true;
  return starts;
}

void TRunning_label::Feed(const std::string& piece, const std::vector<bool>& starts) {
  WindowText += piece;
  windowStarts_.insert(windowStarts_.end(), starts.begin(), starts.end());
  const std::size_t drop = std::min<std::size_t>(2, WindowText.size());
  WindowText.erase(0, drop);
  windowStarts_.erase(windowStarts_.begin(), windowStarts_.begin() + static_cast<std::ptrdiff_t>(drop));
  Position += 2;
  StepStamp = GameClock::Now();
}

void TRunning_label::Draw() {
  if (windowStarts_.size() != WindowText.size()) {
    // The owner replaced the window text: take its characters as they walk.
    windowStarts_.assign(WindowText.size(), false);
    for (std::size_t p = 0; p < WindowText.size(); p += static_cast<std::uint8_t>(WindowText[p]) >= 0x80 ? 2 : 1)
      windowStarts_[p] = true;
  }
  if (GameClock::Since(StepStamp) >= StepInterval) {
    const int length = static_cast<int>(SourceText.size());
    if (length >= Position) {
      const std::size_t from = static_cast<std::size_t>(Position - 1);
      const std::size_t n = std::min<std::size_t>(2, SourceText.size() - from);
      const std::vector<bool> all = SourceStarts();
      Feed(SourceText.substr(from, n), std::vector<bool>(all.begin() + static_cast<std::ptrdiff_t>(from),
                                                         all.begin() + static_cast<std::ptrdiff_t>(from + n)));
      // Position counts from 1. A six-byte source is fed from 1, 3 and 5; the last step leaves 7,
      // and the loop starts again at 1.
      if (Mode == 0 && Position >= length) Position = 1;
    } else if (Mode == 1) {
      // Spaces push the text on to the left edge: a 10-byte source takes 5 steps, then 10 steps of
      // spaces, 30 bytes in all, before Blink is set.
      if (Position < static_cast<int>(WindowText.size())) {
        Feed("  ", {true, true});
      } else if (!Blink) {
        Blink = 1;
        StepStamp = GameClock::Now();
      }
    }
  }
  Twb_Label::SetCaption(ShownText());
  Twb_Label::Draw();
}

std::string TRunning_label::ShownText() const {
  // Blanks go into a copy; WindowText keeps the half character, whose trail byte may arrive with
  // the next step.
  std::string shown = WindowText;
  const std::size_t n = shown.size();
  for (std::size_t i = 0; i < n; ++i) {
    const bool start = i < windowStarts_.size() && windowStarts_[i];
    const bool lead = start && static_cast<std::uint8_t>(shown[i]) >= 0x80;
    if (lead) {
      // A lead byte whose trail byte is not next to it in the window.
      const bool paired = i + 1 < n && !(i + 1 < windowStarts_.size() && windowStarts_[i + 1]);
      if (!paired) shown[i] = ' ';
      else ++i;
    } else if (!start) {
      shown[i] = ' ';  // a trail byte whose lead byte has left the window
    }
  }
  return shown;
}

}  // namespace qel
