#include "platform/file_chooser.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/settings.h"
#include "platform/process.h"

extern char** environ;

namespace qel {

namespace {

using ProgramList = std::vector<std::pair<std::string, FileChooserKind>>;

ProgramList BuiltInPrograms() { return {{"zenity", FileChooserKind::kZenity}, {"kdialog", FileChooserKind::kKdialog}}; }

std::optional<ProgramList>& ProgramOverride() {
  static std::optional<ProgramList> programs;
  return programs;
}

std::vector<std::string> Arguments(FileChooserKind kind, const std::string& title, const std::string& folder) {
  const std::string start = folder.empty() ? std::string(".") : folder;
  if (kind == FileChooserKind::kKdialog)
    return {"--title", title, "--getopenfilename", start, "*", "--multiple", "--separate-output"};
  return {"--file-selection", "--multiple", "--separator=\n", "--title=" + title, "--filename=" + start + "/"};
}

}  // namespace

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
  for (const auto& [name, kind] : programs) {
    const std::string path = Process_FindProgram(name);
    if (path.empty()) continue;
    int pipeFds[2];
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
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.Argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
      close(pipeFds[0]);
      continue;
    }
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
  if (!eof_) {
    // The chooser has ended: what is left in the pipe is read now.
    for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) out_.append(buf, static_cast<std::size_t>(n));
  }
  pid_ = -1;
  Finish();
  if (!chosen) {
    paths_.clear();
    return State::kCancelled;
  }
  return paths_.empty() ? State::kCancelled : State::kChosen;
}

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
    if (name.empty() || name[0] == '.') continue;
    struct stat st {};
    if (stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string Path_MusicFolder() {
  std::string folder = GetSettings().musicFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!folder.empty() && folder[0] == '/') return folder;
  const char* home = std::getenv("HOME");
  const std::string base = home && *home ? std::string(home) : std::string(".");
  return folder.empty() ? base : base + "/" + folder;
}

}  // namespace qel
