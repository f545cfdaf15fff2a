#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/text_codec.h"

namespace qel {

namespace {

class SdlMessageBoxSink : public MessageBoxSink {
 public:
  void Show(std::string_view titleBig5, std::string_view textBig5) override {
    std::string title = Big5ToUtf8(titleBig5), text = Big5ToUtf8(textBig5);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0)
      std::fprintf(stderr, "%s%s%s\n", title.c_str(), title.empty() ? "" : ": ", text.c_str());
  }

  bool Confirm(std::string_view titleBig5, std::string_view textBig5) override {
    return Ask(titleBig5, textBig5, "OK", "Cancel");
  }

  bool Choose(std::string_view titleBig5, std::string_view textBig5, std::string_view yesBig5,
              std::string_view noBig5) override {
    return Ask(titleBig5, textBig5, Big5ToUtf8(yesBig5), Big5ToUtf8(noBig5));
  }

 private:
  static bool Ask(std::string_view titleBig5, std::string_view textBig5, const std::string& yes,
                  const std::string& no) {
    std::string title = Big5ToUtf8(titleBig5), text = Big5ToUtf8(textBig5);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
    };
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), text.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
      std::fprintf(stderr, "%s%s%s (answered Cancel: no display)\n", title.c_str(), title.empty() ? "" : ": ",
                   text.c_str());
      return false;
    }
    return pressed == 1;
  }
};

SdlMessageBoxSink g_platformSink;
MessageBoxSink* g_sink = nullptr;

MessageBoxSink& Sink() { return g_sink ? *g_sink : g_platformSink; }

}  // namespace

void MessageBox_Show(std::string_view textBig5, std::string_view titleBig5) { Sink().Show(titleBig5, textBig5); }

bool MessageBox_Confirm(std::string_view textBig5, std::string_view titleBig5) {
  return Sink().Confirm(titleBig5, textBig5);
}

bool MessageBox_Choose(std::string_view textBig5, std::string_view titleBig5, std::string_view yesBig5,
                       std::string_view noBig5) {
  return Sink().Choose(titleBig5, textBig5, yesBig5, noBig5);
}

MessageBoxSink* MessageBox_SetSink(MessageBoxSink* sink) {
  MessageBoxSink* previous = g_sink;
  g_sink = sink;
  return previous;
}

}  // namespace qel
