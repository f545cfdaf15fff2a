/*
 * Runs an external chooser program as a child process and turns its standard output into a list of
 * paths. Start tries the programs in order until one can be spawned and keeps its pid and the read
 * end of a pipe. Poll, called again and again, drains that pipe without blocking, and once the
 * child has been reaped Finish splits the text into paths for TakePaths. The rest lists a folder's
 * files and works out the music folder, for a caller that shows its own list.
 */
#include "platform/file_chooser.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "common/settings.h"
#include "platform/process.h"

extern char** environ;

namespace qel {

namespace {

using ProgramList = std::vector<std::pair<std::string, FileChooserKind>>;

ProgramList BuiltInPrograms() { return {{"zenity", FileChooserKind::kZenity}, {"kdialog", FileChooserKind::kKdialog}}; }

// Empty means the built-in list is in use; a list that is set but has no entries is still an
// override, so Start then finds nothing to run.
std::optional<ProgramList>& ProgramOverride() {
  static std::optional<ProgramList> programs;
  return programs;
}

std::vector<std::string> Arguments(FileChooserKind kind, const std::string& title, const std::string& folder) {
  const std::string start = folder.empty() ? std::string(".") : folder;
  if (kind == FileChooserKind::kKdialog)
    return {"--title", title, "--getopenfilename", start, "*", "--multiple", "--separate-output"};
  // A newline as separator makes zenity print one path per line, as kdialog does with
  // --separate-output, which is the form Finish splits. The slash after the folder makes the
  // chooser open inside it instead of selecting it in its parent.
  return {"--file-selection", "--multiple", "--separator=\n", "--title=" + title, "--filename=" + start + "/"};
}

// GTK sizes its file chooser by its text (forty characters wide, thirty lines high, with the
// places beside them) and keeps no smaller size asked of it: at the usual font it opens about
// 1100 x 830 pixels. This much room it is given, with a margin.
constexpr int kChooserRoomWidth = 1150;
constexpr int kChooserRoomHeight = 870;

// The usable area of the first screen while the game's display is open; nullopt otherwise.
std::optional<std::pair<int, int>> UsableScreenSize() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return std::nullopt;
  return std::pair{r.w, r.h};
}

// The program's environment, with GTK's text scale set so that the chooser fits the screen.
class ChooserEnvironment {
 public:
  explicit ChooserEnvironment(double scale) {
    for (char** e = environ; e && *e; ++e) {
      if (scale < 1 && std::strncmp(*e, "GDK_DPI_SCALE=", 14) == 0) {
        // The player's own scale is kept, made smaller by as much.
        const double own = std::atof(*e + 14);
        // With a scale of 0.8 and the player's own 2, the result is 1.6.
        if (own > 0) scale *= own;
        continue;
      }
      store_.emplace_back(*e);
    }
    // The second test catches an entry dropped above whose product came out at 1 or more, such as
    // that 1.6; without it the player's setting would be lost.
    if (scale < 1 || store_.size() != Count(environ)) {
      char text[48];
      std::snprintf(text, sizeof text, "GDK_DPI_SCALE=%.2f", scale);
      store_.emplace_back(text);
    }
    // Pointers are taken only once store_ is complete: a later emplace_back could move the strings
    // and leave them dangling. They point into this object, so it must outlive the spawn call.
    for (std::string& s : store_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
  }
  char* const* Envp() const { return pointers_.data(); }

 private:
  static std::size_t Count(char** e) {
    std::size_t n = 0;
    while (e && e[n]) ++n;
    return n;
  }
  std::vector<std::string> store_;
  std::vector<char*> pointers_;
};

}  // namespace

double FileChooser_TextScale(int width, int height) {
  if (width <= 0 || height <= 0) return 1;
  // The tighter side decides and the chooser is never enlarged: 800 x 600 gives 0.695 and 0.689,
  // so 0.68 is returned.
  const double scale = std::min({1.0, static_cast<double>(width) / kChooserRoomWidth,
                                 static_cast<double>(height) / kChooserRoomHeight});
  // Two places, rounded down: the scale handed on is the one measured.
  return std::max(0.5, std::floor(scale * 100) / 100);
}

// Waits until the child has really ended, so that no zombie stays behind; a wait broken by a
// signal is taken up again.
DesktopFileChooser::~DesktopFileChooser() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (fd_ >= 0) close(fd_);
}

bool DesktopFileChooser::Start(const std::string& title, const std::string& folder) {
  if (pid_ > 0) return false;
  const bool builtIn = !ProgramOverride().has_value();
  if (builtIn && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  const ProgramList programs = builtIn ? BuiltInPrograms() : *ProgramOverride();
  // Without a window manager a chooser larger than the screen leaves its buttons off it.
  const auto screen = UsableScreenSize();
  const double scale = screen ? FileChooser_TextScale(screen->first, screen->second) : 1.0;
  for (const auto& [name, kind] : programs) {
    const std::string path = Process_FindProgram(name);
    if (path.empty()) continue;
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child, and out of other programs started
    // meanwhile; the copy made by dup2 as standard output stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const ProgramArguments argv(path, Arguments(kind, title, folder));
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
      close(pipeFds[0]);
      close(pipeFds[1]);
      return false;
    }
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Only zenity is scaled; at 1.0 the environment is passed on unchanged.
    const ChooserEnvironment environment(kind == FileChooserKind::kZenity ? scale : 1.0);
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.Argv(), environment.Envp());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go, or the pipe would never report its end after the chooser has
    // exited.
    close(pipeFds[1]);
    if (rc != 0) {
      close(pipeFds[0]);
      continue;
    }
    // Only the read end is made non-blocking, so Poll returns at once while the chooser's own
    // writes behave as usual.
    fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    fd_ = pipeFds[0];
    eof_ = false;
    out_.clear();
    paths_.clear();
    return true;
  }
  return false;
}

// Takes what the pipe holds before asking whether the child has ended, so a long answer cannot
// fill the pipe and block the chooser. An exit status other than 0, an end by a signal or a failed
// wait counts as cancelled, and so does success without a path.
DesktopFileChooser::State DesktopFileChooser::Poll() {
  if (pid_ <= 0) return State::kIdle;
  char buf[4096];
  while (!eof_) {
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      out_.append(buf, static_cast<std::size_t>(n));
      if (out_.size() > (1u << 20)) eof_ = true;  // no list of chosen files is that long
    } else if (n == 0) {
      eof_ = true;
    } else if (errno == EINTR) {
      continue;
    } else {
      if (errno != EAGAIN && errno != EWOULDBLOCK) eof_ = true;
      break;
    }
  }
  int status = 0;
  const pid_t ended = waitpid(pid_, &status, WNOHANG);
  if (ended == 0) return State::kRunning;
  const bool chosen = ended == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Text may have arrived between the last read above and the exit; without this second pass the
  // tail of the list would be missing.
  if (!eof_) {
    // The chooser has ended: what is left in the pipe is read now.
    for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) out_.append(buf, static_cast<std::size_t>(n));
  }
  // The pid has been reaped and the system may give it to another process, so the destructor must
  // not signal it any more.
  pid_ = -1;
  Finish();
  if (!chosen) {
    paths_.clear();
    return State::kCancelled;
  }
  return paths_.empty() ? State::kCancelled : State::kChosen;
}

// Closes the pipe and splits the collected text into lines. Empty lines are dropped, a carriage
// return at a line's end is removed, and a last line without a newline still counts: "/a\r\n\n/b"
// gives "/a" and "/b".
void DesktopFileChooser::Finish() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  paths_.clear();
  std::size_t start = 0;
  while (start < out_.size()) {
    std::size_t end = out_.find('\n', start);
    if (end == std::string::npos) end = out_.size();
    std::string line = out_.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths_.push_back(std::move(line));
    start = end + 1;
  }
  out_.clear();
}

std::vector<std::string> DesktopFileChooser::TakePaths() { return std::exchange(paths_, {}); }

void FileChooser_SetPrograms(std::vector<std::pair<std::string, FileChooserKind>> programs) {
  ProgramOverride() = std::move(programs);
}

void FileChooser_RestorePrograms() { ProgramOverride().reset(); }

std::vector<std::string> Folder_ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    // Hidden files are left out, and with them the entries "." and "..".
    if (name.empty() || name[0] == '.') continue;
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is listed too.
    if (stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// With HOME at /home/p, "Music/" becomes /home/p/Music and an empty setting gives /home/p itself.
// A lone "/" is kept, and an unset or empty HOME is replaced by the current folder.
std::string Path_MusicFolder() {
  std::string folder = GetSettings().musicFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!folder.empty() && folder[0] == '/') return folder;
  const char* home = std::getenv("HOME");
  const std::string base = home && *home ? std::string(home) : std::string(".");
  return folder.empty() ? base : base + "/" + folder;
}

}  // namespace qel
