/*
 * Passes clipboard text to an installed sink or to SDL. Only the SDL path converts, so a sink sees
 * text in the game's code page. Without SDL video, reads give an empty string and writes do
 * nothing.
 */
#include "platform/clipboard.h"

#include <SDL.h>

#include "charset/cv_code.h"
#include "platform/text_codec.h"

namespace qel {
namespace {

ClipboardSink* g_clipboardSink = nullptr;

}  // namespace

std::string Clipboard_GetText() {
  if (g_clipboardSink) return g_clipboardSink->GetText();
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return {};
  std::string text = Locale_IsSimplifiedChinese() ? Utf8ToGb(utf8) : Utf8ToBig5(utf8);
  // SDL allocated this string, so SDL must free it, after the conversion has read it.
  SDL_free(utf8);
  return text;
}

void Clipboard_SetText(std::string_view text) {
  if (g_clipboardSink) {
    g_clipboardSink->SetText(text);
    return;
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  std::string utf8 = Locale_IsSimplifiedChinese() ? GbToUtf8(text) : Big5ToUtf8(text);
  SDL_SetClipboardText(utf8.c_str());
}

ClipboardSink* Clipboard_SetSink(ClipboardSink* sink) {
  ClipboardSink* old = g_clipboardSink;
  g_clipboardSink = sink;
  return old;
}

}  // namespace qel
