#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/paths.h"

extern char** environ;

namespace qel {

namespace {

// Children still running that a watcher waits for.
std::atomic<int> g_watchedChildren{0};
// The missing browser is said once a run.
std::atomic<bool> g_noBrowserSaid{false};
// Set by the signal of a later start that asks this program to come to the front.
std::atomic<bool> g_frontRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnFrontRequest(int) { g_frontRequested.store(true); }

void SayNoBrowser(const std::string& why) {
  if (g_noBrowserSaid.exchange(true)) return;
  std::fprintf(stderr, "%s: no web browser could be opened (%s)\n", program_invocation_short_name, why.c_str());
}

// Waits for a started child in the background so that none stays behind defunct; a browser opener
// that fails says so (once). Without a thread the child is left to the system.
void WatchChild(pid_t pid, bool browserOpener) {
  ++g_watchedChildren;
  try {
    std::thread([pid, browserOpener] {
      int status = 0;
      pid_t ended = -1;
      do {
        ended = waitpid(pid, &status, 0);
      } while (ended < 0 && errno == EINTR);
      if (browserOpener && ended == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        SayNoBrowser(WIFEXITED(status) ? "xdg-open ended with status " + std::to_string(WEXITSTATUS(status))
                                       : std::string("xdg-open was stopped"));
      --g_watchedChildren;
    }).detach();
  } catch (const std::system_error&) {
    --g_watchedChildren;
  }
}

// Starts a program (searched on PATH when asked) and watches it. A browser opener's own output
// goes nowhere: what it tried on the way is no concern of the player's terminal.
bool Spawn(const std::string& path, const std::vector<std::string>& args, bool search, bool browserOpener = false) {
  const ProgramArguments argv(path, args);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (browserOpener) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  const int rc = search ? posix_spawnp(&pid, path.c_str(), &actions, nullptr, argv.Argv(), environ)
                        : posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.Argv(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (browserOpener) SayNoBrowser(path + ": " + std::strerror(rc));
    return false;
  }
  WatchChild(pid, browserOpener);
  return true;
}

// Opens a file or an address with the desktop's opener, without waiting for it.
bool OpenInBrowser(const std::string& target) { return Spawn("xdg-open", {target}, true, true); }

std::string NormalName(std::string_view name) {
  std::string out;
  for (char c : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (out.size() > 4 && out.compare(out.size() - 4, 4, ".exe") == 0) out.resize(out.size() - 4);
  return out;
}

std::optional<std::vector<std::string>> g_runningOverride;

// The path with every link followed; empty when it does not resolve.
std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

}  // namespace

bool Process_Start(const std::string& path, const std::vector<std::string>& args) {
  struct stat st {};
  if (path.empty() || path[0] != '/' || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return Spawn(path, args, false);
}

bool Process_LockSingleInstance(const std::string& lockPath) {
  // The request signal is taken before the identifier is written: a later start that finds it
  // never meets the signal's default action, which would end this process.
  static std::once_flag frontRequests;
  std::call_once(frontRequests, [] {
    struct sigaction action {};
    action.sa_handler = OnFrontRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
  });
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return true;  // a folder that cannot hold the lock does not keep the program from running
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  const std::string id = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) != 0 || pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size())) {
    // Without the identifier a later start cannot ask for the window; the lock holds all the same.
  }
  return true;  // the descriptor stays open: the lock lasts as long as the process
}

bool Process_AskInstanceToFront(const std::string& lockPath) {
  std::ifstream file(lockPath);
  long id = 0;
  if (!(file >> id) || id <= 0 || id > INT_MAX) return false;
  // Only a process of the same program is asked: the file names a process, and a stale or planted
  // number must not signal anything else.
  const std::string self = RealPath("/proc/self/exe");
  if (self.empty() || RealPath("/proc/" + std::to_string(id) + "/exe") != self) return false;
  return kill(static_cast<pid_t>(id), SIGUSR1) == 0;
}

bool Process_TakeFrontRequest() { return g_frontRequested.exchange(false); }

int Process_CountByName(std::string_view name) {
  const std::string wanted = NormalName(name);
  if (g_runningOverride) {
    int count = 0;
    for (const std::string& running : *g_runningOverride) count += NormalName(running) == wanted ? 1 : 0;
    return count;
  }
  DIR* dir = opendir("/proc");
  if (!dir) return 0;
  int count = 0;
  const uid_t me = geteuid();
  while (dirent* e = readdir(dir)) {
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    const std::string base = std::string("/proc/") + e->d_name;
    struct stat st {};
    if (stat(base.c_str(), &st) != 0 || st.st_uid != me) continue;
    // A process that has ended but was not waited for yet (a zombie) runs nothing and is not counted.
    std::ifstream stat(base + "/stat");
    std::string statLine;
    if (!std::getline(stat, statLine)) continue;
    const auto close = statLine.rfind(')');
    if (close == std::string::npos || close + 2 >= statLine.size() || statLine[close + 2] == 'Z') continue;
    std::ifstream comm(base + "/comm");
    std::string line;
    if (std::getline(comm, line) && NormalName(line) == wanted) ++count;
  }
  closedir(dir);
  return count;
}

std::optional<std::vector<std::string>> Process_SetRunningOverride(std::optional<std::vector<std::string>> names) {
  auto previous = std::move(g_runningOverride);
  g_runningOverride = std::move(names);
  return previous;
}

std::uint32_t Process_SystemTickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u);
}

std::uint32_t Process_Id() { return static_cast<std::uint32_t>(getpid()); }

bool Process_AnyRunningWithId(std::uint32_t id, std::uint32_t modulus) {
  DIR* dir = opendir("/proc");
  if (!dir) return true;  // without a process table nobody can be said to have ended
  bool found = false;
  while (dirent* e = readdir(dir)) {
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    const unsigned long pid = std::strtoul(e->d_name, nullptr, 10);
    if ((modulus == 0 ? pid : pid % modulus) == id) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

bool Process_OpenUrl(const std::string& url) { return OpenInBrowser(url); }

int Process_WatchedChildren() { return g_watchedChildren.load(); }

bool Process_OpenInstallFile(std::string_view gamePath) {
  const std::string folder = RealPath(Path_ProgramFolder());
  const std::string file = RealPath(Path_Resolve(gamePath));
  if (folder.empty() || file.empty()) return false;
  const std::string prefix = folder.back() == '/' ? folder : folder + "/";
  if (file.compare(0, prefix.size(), prefix) != 0) return false;
  struct stat st {};
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return OpenInBrowser(file);
}

static bool IsExecutable(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string Process_FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return IsExecutable(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  if (!path) return {};
  const std::string all = path;
  std::size_t start = 0;
  while (start <= all.size()) {
    const std::size_t end = std::min(all.find(':', start), all.size());
    const std::string folder = all.substr(start, end - start);
    if (!folder.empty() && IsExecutable(folder + "/" + name)) return folder + "/" + name;
    start = end + 1;
  }
  return {};
}

ProgramArguments::ProgramArguments(const std::string& path, const std::vector<std::string>& args) {
  store_.reserve(args.size() + 1);
  store_.push_back(path);
  store_.insert(store_.end(), args.begin(), args.end());
  for (std::string& a : store_) argv_.push_back(a.data());
  argv_.push_back(nullptr);
}

}  // namespace qel
