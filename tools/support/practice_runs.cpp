#include "support/practice_runs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace qel::test {

namespace {

// The start time of a process (clock ticks after boot), empty when it does not exist.
std::string StartTime(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return {};
  // The command name stands in parentheses and may hold spaces; the fields follow the last ")".
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int n = 3; n <= 22 && fields >> field; ++n)
    if (n == 22) return field;
  return {};
}

bool AllDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool PracticeRuns::AnyAlive() const {
  std::error_code error;
  bool alive = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "runs", error)) {
    const std::string pid = entry.path().filename().string();
    if (!AllDigits(pid)) continue;
    std::ifstream in(entry.path());
    std::string started;
    in >> started;
    if (!started.empty() && started == StartTime(pid)) {
      alive = true;
    } else {
      std::filesystem::remove(entry.path(), error);
    }
  }
  return alive;
}

bool PracticeRuns::StopWhenNoneLeft(const std::filesystem::path& portFile) const {
  if (AnyAlive()) return false;
  const int lock = ::open((folder_ / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  const bool stop = !AnyAlive();
  std::error_code error;
  if (stop) std::filesystem::remove(portFile, error);
  // Closing lets the next run in; this process is about to end and no longer answers.
  if (lock >= 0) ::close(lock);
  return stop;
}

}  // namespace qel::test
