#pragma once
// The chat bar: the one-line chat editor and the history of sent lines.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/editor.h"
#include "ui/form.h"

namespace qel {

class TTalkBar : public Twb_Form {
 public:
  TTalkBar() : Editor(new Twb_Editor(this)) {}

  // Keeps a sent line for recall (at most kHistorySize lines, the oldest dropped first) and
  // leaves the recall position after the newest line.
  void AddHistory(const std::string& line);
  // Puts the previous (older) line into the editor; nothing before the oldest.
  void HistoryBack();
  // Puts the next (newer) line into the editor; after the newest the editor is emptied.
  void HistoryForward();
  // Plays "b003", focuses the chat input and moves to the next chat channel that is switched on.
  void NextChannel();

  static constexpr std::size_t kHistorySize = 20;
  Twb_Editor* Editor;  // child control, freed with the bar
  std::vector<std::string> History;
  std::size_t HistoryPos = 0;  // History.size() = after the newest line
  // The chat channel (0 public .. 8 staff; 3 private) and the whisper target (a character
  // number, 0 or less none); filled in by the chat bar's own work.
  std::uint8_t Channel = 0;
  std::int32_t WhisperTarget = 0;
};

// Null outside the game stage.
inline TTalkBar* g_TalkBar = nullptr;

}  // namespace qel
