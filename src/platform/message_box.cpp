#include "platform/message_box.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/termination.h"
#include "platform/text_codec.h"

namespace qel {

namespace {

bool DisplayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Why a box could not be shown: no desktop to show it on, or SDL's words.
std::string FailureReason() {
  if (!DisplayNamed()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  const char* error = SDL_GetError();
  return error && *error ? error : "the message box could not be shown";
}

// On an X desktop the window layer shows a box from a forked copy of the program while the program
// waits for it. The copy inherits the program's termination handler, which only notes the signal
// for a main loop the copy does not have: a termination signal to the program's process group would
// end the program and leave the copy, and its box, on screen. A copy made while a box is being shown
// takes the default handling back, so the signal ends it too, and is ended by the system when the
// program ends first (whichever way it ends).
std::atomic<pid_t> g_boxProgram{0};  // the process showing a box; 0 when none is shown

void MessageBox_OnForkedCopy() {
  const pid_t program = g_boxProgram.load();
  if (program == 0) return;
  g_boxProgram = 0;
  Termination_DefaultsInCopy();
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The program ended between the fork and the line above: nobody is left to answer.
  if (getppid() != program) _exit(1);
}

// Marks the time a box is shown.
class ShowingBox {
 public:
  ShowingBox() {
    static const bool watching = pthread_atfork(nullptr, nullptr, &MessageBox_OnForkedCopy) == 0;
    if (watching) g_boxProgram = getpid();
  }
  ~ShowingBox() { g_boxProgram = 0; }
  ShowingBox(const ShowingBox&) = delete;
  ShowingBox& operator=(const ShowingBox&) = delete;
};

class SdlMessageBoxSink : public MessageBoxSink {
 public:
  void Show(std::string_view titleBig5, std::string_view textBig5) override {
    std::string title = SystemTextToUtf8(titleBig5), text = SystemTextToUtf8(textBig5);
    failure_.clear();
    ShowingBox showing;
    // Without a display named SDL is not asked: its last resort starts zenity, whose failure to
    // open a display it takes for a box closed without an answer.
    if (!DisplayNamed() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0) {
      failure_ = FailureReason();
      std::fprintf(stderr, "%s%s%s\n", title.c_str(), title.empty() ? "" : ": ", text.c_str());
    }
  }

  bool Confirm(std::string_view titleBig5, std::string_view textBig5) override {
    return Ask(titleBig5, textBig5, "OK", "Cancel");
  }

  bool Choose(std::string_view titleBig5, std::string_view textBig5, std::string_view yesBig5,
              std::string_view noBig5) override {
    return Ask(titleBig5, textBig5, SystemTextToUtf8(yesBig5), SystemTextToUtf8(noBig5));
  }

  std::string Failure() const override { return failure_; }

 private:
  bool Ask(std::string_view titleBig5, std::string_view textBig5, const std::string& yes, const std::string& no) {
    std::string title = SystemTextToUtf8(titleBig5), text = SystemTextToUtf8(textBig5);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
    };
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), text.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    failure_.clear();
    ShowingBox showing;
    if (!DisplayNamed() || SDL_ShowMessageBox(&data, &pressed) != 0) {
      failure_ = FailureReason();
      return false;
    }
    return pressed == 1;
  }

  std::string failure_;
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

std::string MessageBox_Failure() { return Sink().Failure(); }

MessageBoxSink* MessageBox_SetSink(MessageBoxSink* sink) {
  MessageBoxSink* previous = g_sink;
  g_sink = sink;
  return previous;
}

bool MessageBox_SinkInstalled() { return g_sink != nullptr; }

}  // namespace qel
