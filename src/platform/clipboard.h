#pragma once
// The text clipboard. Game text is Big5 (GB2312 on a simplified-Chinese system); the system
// clipboard holds UTF-8, so texts are converted on the way in and out. Tests install a sink.
#include <string>
#include <string_view>

namespace qel {

class ClipboardSink {
 public:
  virtual ~ClipboardSink() = default;
  virtual std::string GetText() = 0;
  virtual void SetText(std::string_view text) = 0;
};

// The clipboard's text in the game's code page; empty when it holds no text.
std::string Clipboard_GetText();
// Puts a game text on the clipboard.
void Clipboard_SetText(std::string_view text);
// Replaces the system clipboard (nullptr restores it) and returns the previous sink.
ClipboardSink* Clipboard_SetSink(ClipboardSink* sink);

}  // namespace qel
