#include "platform/agreement_window.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/display.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/termination.h"
#include "platform/text_codec.h"

namespace qel {

namespace {

// The descriptor the dialog reads the text from (its --filename names it).
constexpr int kTextFd = 3;
// The view's font: 20 pixels high.
constexpr const char* kFont = "--font=Sans 20px";

std::optional<std::vector<std::string>>& DialogOverride() {
  static std::optional<std::vector<std::string>> programs;
  return programs;
}

std::string g_failure;

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

struct ScreenSize {
  int w = 1024;
  int h = 768;
};

// The usable area of the first screen; nullopt when SDL cannot reach the desktop's display (the
// dialog could not either). SDL takes its offscreen driver when no display opens: that is none.
std::optional<ScreenSize> UsableScreen() {
  const auto desktop = [] {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    return name == "x11" || name == "wayland";
  };
  if (!Display_InitVideoSubsystem(desktop)) return std::nullopt;
  ScreenSize size;
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0) size = ScreenSize{r.w, r.h};
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return size;
}

// The text in an anonymous file, read from its start; -1 when it cannot be made.
int TextFile(const std::string& text) {
  const int fd = memfd_create("agreement", MFD_CLOEXEC);
  if (fd < 0) return -1;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(n);
  }
  if (lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool SaysNoDisplay(std::string said) {
  std::transform(said.begin(), said.end(), said.begin(), [](unsigned char c) { return std::tolower(c); });
  return said.find("open display") != std::string::npos;
}

enum class DialogEnd { kAccept, kDecline, kFailed, kNoDisplay };

// Runs one dialog program until it ends. Its own button ends it with status 0 (accept) or 1
// (decline, or the window closed); anything else, or a status 1 that says the display could not be
// opened, is a failure. The dialog goes with the program when the program ends first.
DialogEnd RunDialog(const std::string& path, const std::vector<std::string>& args, int textFd) {
  const ProgramArguments argv(path, args);
  int errPipe[2];
  if (pipe2(errPipe, O_CLOEXEC) != 0) return DialogEnd::kFailed;
  const pid_t parent = getpid();
  // Signals wait while the copy is made: a termination signal to the program's group in that moment
  // would otherwise reach the copy under the program's own handler, be taken as noted, and leave
  // the dialog running. The copy takes the default handling back before it sees them.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  const pid_t pid = fork();
  if (pid < 0) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(errPipe[0]);
    close(errPipe[1]);
    return DialogEnd::kFailed;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    Termination_DefaultsInCopy();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (getppid() != parent) _exit(127);
    const int nul = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nul >= 0) {
      dup2(nul, STDIN_FILENO);
      dup2(nul, STDOUT_FILENO);
    }
    dup2(errPipe[1], STDERR_FILENO);
    if (textFd == kTextFd) {
      fcntl(kTextFd, F_SETFD, 0);
    } else if (dup2(textFd, kTextFd) < 0) {
      _exit(127);
    }
    execv(path.c_str(), argv.Argv());
    _exit(127);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  close(errPipe[1]);
  std::string said;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(errPipe[0], buf, sizeof buf);
    if (n > 0) {
      if (said.size() < 16384) said.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(errPipe[0]);
  int status = 0;
  pid_t ended = -1;
  do {
    ended = waitpid(pid, &status, 0);
  } while (ended < 0 && errno == EINTR);
  if (ended != pid || !WIFEXITED(status)) return DialogEnd::kFailed;
  if (WEXITSTATUS(status) == 0) return DialogEnd::kAccept;
  if (WEXITSTATUS(status) == 1 && !SaysNoDisplay(said)) return DialogEnd::kDecline;
  return DialogEnd::kFailed;
}

// The desktop's dialog; kFailed when none could show the text, kNoDisplay when the display named
// cannot be opened at all.
DialogEnd ShowDesktopDialog(const std::vector<std::string>& programs, bool probeScreen, const std::string& caption,
                            const std::string& text, const std::string& accept, const std::string& decline) {
  ScreenSize screen;
  if (probeScreen) {
    const auto usable = UsableScreen();
    if (!usable) return DialogEnd::kNoDisplay;
    screen = *usable;
  }
  for (const std::string& name : programs) {
    const std::string path = Process_FindProgram(name);
    if (path.empty()) continue;
    const int fd = TextFile(text);
    if (fd < 0) return DialogEnd::kFailed;
    const std::vector<std::string> args = {"--text-info",
                                           "--title=" + caption,
                                           "--filename=/dev/fd/" + std::to_string(kTextFd),
                                           "--ok-label=" + accept,
                                           "--cancel-label=" + decline,
                                           "--width=" + std::to_string(screen.w),
                                           "--height=" + std::to_string(screen.h),
                                           kFont};
    const DialogEnd end = RunDialog(path, args, fd);
    close(fd);
    if (end != DialogEnd::kFailed) return end;
  }
  return DialogEnd::kFailed;
}

}  // namespace

AgreementWindowKind AgreementWindow_Choose(const AgreementSetting& setting) {
  const bool realDriver = setting.videoDriver != "dummy" && setting.videoDriver != "offscreen";
  return setting.displayNamed && realDriver && !setting.messageBoxSink && setting.dialogFound
             ? AgreementWindowKind::kDesktopDialog
             : AgreementWindowKind::kQuestionBox;
}

AgreementAnswer AgreementWindow_Show(std::string_view caption, const std::vector<std::string>& lines,
                                     std::string_view acceptCaption, std::string_view declineCaption) {
  g_failure.clear();
  const bool builtIn = !DialogOverride().has_value();
  const std::vector<std::string> programs = builtIn ? std::vector<std::string>{"zenity"} : *DialogOverride();
  bool desktop = !programs.empty();
  if (builtIn) {
    AgreementSetting setting;
    setting.displayNamed = EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    setting.videoDriver = driver ? driver : "";
    setting.messageBoxSink = MessageBox_SinkInstalled();
    setting.dialogFound = !Process_FindProgram("zenity").empty();
    desktop = AgreementWindow_Choose(setting) == AgreementWindowKind::kDesktopDialog;
  }
  if (desktop) {
    std::string text;
    for (const std::string& line : lines) {
      text += SystemTextToUtf8(line);
      text += '\n';
    }
    switch (ShowDesktopDialog(programs, builtIn, SystemTextToUtf8(caption), text, SystemTextToUtf8(acceptCaption),
                              SystemTextToUtf8(declineCaption))) {
      case DialogEnd::kAccept:
        return AgreementAnswer::kAccept;
      case DialogEnd::kDecline:
        return AgreementAnswer::kDecline;
      case DialogEnd::kFailed:
        // Ended by the program's own termination (the signal reached the dialog too): nothing is
        // shown in its place.
        if (Termination_Requested()) return AgreementAnswer::kDecline;
        break;
      case DialogEnd::kNoDisplay: {
        // The question box could not be shown there either (SDL's own last resort would start
        // zenity and read its failure as a box closed without an answer).
        const char* name = EnvSet("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
        g_failure = std::string("the display ") + (name ? name : "") + " cannot be opened";
        return AgreementAnswer::kDecline;
      }
    }
  }
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  const bool accepted = MessageBox_Choose(text, caption, acceptCaption, declineCaption);
  if (!accepted) g_failure = MessageBox_Failure();
  return accepted ? AgreementAnswer::kAccept : AgreementAnswer::kDecline;
}

std::string AgreementWindow_Failure() { return g_failure; }

void AgreementWindow_SetPrograms(std::vector<std::string> programs) { DialogOverride() = std::move(programs); }

void AgreementWindow_RestorePrograms() { DialogOverride().reset(); }

}  // namespace qel
