#include "platform/install_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "platform/file_calls.h"
#include "platform/paths.h"

namespace qel {

namespace {

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string RealPathOf(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

std::optional<std::string> Install_ResolvePath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  // A name ending in a separator names a folder. The resolver's own rule decides what separates:
  // a '\\' that ends a Big5 character belongs to the name.
  if (Path_Parts(name).back().empty()) return std::nullopt;
  const std::string real = Path_Resolve(name);
  const std::string& root = Path_ProgramFolder();
  if (real.size() <= root.size() || real.compare(0, root.size(), root) != 0) return std::nullopt;
  // Check the path that will be written, part by part as the system walks it (in the resolved
  // path only '/' separates): no part steps out, none is a link, every one but the last is a
  // folder and the last is none.
  std::vector<std::string_view> parts;
  for (std::size_t pos = root.size(); pos <= real.size();) {
    const std::size_t end = std::min(real.find('/', pos), real.size());
    parts.push_back(std::string_view(real).substr(pos, end - pos));
    pos = end + 1;
  }
  for (std::string_view part : parts)
    if (part.empty() || part == "." || part == "..") return std::nullopt;
  std::string walk = root;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    walk.append(parts[k]);
    struct stat st {};
    if (lstat(walk.c_str(), &st) != 0) break;  // the rest is new
    if (S_ISLNK(st.st_mode)) return std::nullopt;
    if ((k + 1 == parts.size()) == S_ISDIR(st.st_mode)) return std::nullopt;
    walk += '/';
  }
  return real;
}

bool Install_IsOwnProgram(const std::string& realPath) {
  const std::string& root = Path_ProgramFolder();
  if (realPath.compare(0, root.size(), root) == 0 && LowerAscii(realPath.substr(root.size())) == "patchwell")
    return true;
  const std::string self = RealPathOf("/proc/self/exe");
  const std::string target = RealPathOf(realPath);
  return !self.empty() && !target.empty() && self == target;
}

InstallTargetKind Install_TargetKind(const std::string& realPath) {
  if (Install_IsOwnProgram(realPath)) return InstallTargetKind::Refused;
  const std::string& root = Path_ProgramFolder();
  if (realPath.compare(0, root.size(), root) != 0) return InstallTargetKind::File;
  const std::string name = LowerAscii(realPath.substr(root.size()));
  if (name == "update.exe" || name == kUpdaterLockName) return InstallTargetKind::Refused;
  for (const char* program : {"setmode.exe", "corvane", "gatehall"}) {
    if (name != program) continue;
    struct stat st {};
    const bool installed = lstat(realPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    return installed ? InstallTargetKind::Program : InstallTargetKind::Refused;
  }
  return InstallTargetKind::File;
}

std::vector<std::string> Install_MakeFolders(const std::string& realPath) {
  std::vector<std::string> made;
  const auto slash = realPath.rfind('/');
  if (slash == std::string::npos || slash == 0) return made;
  const std::string folder = realPath.substr(0, slash);
  for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    std::string part = folder.substr(0, pos);
    if (mkdir(part.c_str(), 0755) == 0) made.push_back(std::move(part));
  }
  return made;
}

InstallFolders::~InstallFolders() {
  // Each target's folders in turn, the last target's first: a folder that stays (not empty) keeps
  // the ones above it, but not another target's.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) Dir_RemoveMade(*it);
}

void InstallFolders::MakeFor(const std::string& realPath) {
  std::vector<std::string> made = Install_MakeFolders(realPath);
  if (!made.empty()) made_.push_back(std::move(made));
}

std::int64_t Install_FileSize(const std::string& realPath) {
  struct stat st {};
  if (stat(realPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

namespace {

constexpr std::string_view kTempMark = ".part-";
constexpr std::size_t kTempLetters = 6;

bool IsTempName(std::string_view name) {
  if (name.size() <= kTempMark.size() + kTempLetters) return false;
  const std::string_view tail = name.substr(name.size() - kTempLetters);
  if (name.substr(name.size() - kTempLetters - kTempMark.size(), kTempMark.size()) != kTempMark) return false;
  return std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

namespace {

// The leftovers in one folder of the targets whose names (letters lowered) are given: the folder
// is listed once, however many targets it holds.
void CollectLeftovers(const std::filesystem::path& folder, const std::unordered_set<std::string>& names,
                      std::vector<std::string>& found) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().native();
    if (!IsTempName(entry)) continue;
    const std::string_view base = std::string_view(entry).substr(0, entry.size() - kTempMark.size() - kTempLetters);
    if (base.empty() || names.count(LowerAscii(base)) == 0) continue;
    std::error_code statError;
    if (it->is_symlink(statError) || !it->is_regular_file(statError)) continue;
    found.push_back(it->path().native());
  }
}

}  // namespace

std::vector<std::string> Install_LeftoversOf(const std::string& targetRealPath) {
  std::vector<std::string> found;
  const std::filesystem::path target(targetRealPath);
  const std::string name = LowerAscii(target.filename().native());
  if (!name.empty()) CollectLeftovers(target.parent_path(), {name}, found);
  return found;
}

int Install_RemoveLeftovers(const std::vector<std::string>& targetRealPaths) {
  // The targets by folder, so that a list of many files in one folder lists that folder once.
  std::map<std::string, std::unordered_set<std::string>> byFolder;
  for (const std::string& target : targetRealPaths) {
    const std::filesystem::path path(target);
    const std::string name = LowerAscii(path.filename().native());
    if (!name.empty()) byFolder[path.parent_path().native()].insert(name);
  }
  std::vector<std::string> found;
  for (const auto& [folder, names] : byFolder) CollectLeftovers(folder, names, found);
  int removed = 0;
  for (const std::string& leftover : found)
    if (unlink(leftover.c_str()) == 0) ++removed;
  return removed;
}

InstallTempFile::InstallTempFile(const std::string& targetRealPath) : target_(targetRealPath) {
  std::string pattern = targetRealPath + std::string(kTempMark) + std::string(kTempLetters, 'X');
  fd_ = mkstemp(pattern.data());
  if (fd_ >= 0) {
    temp_ = pattern;
    fchmod(fd_, 0644);
  }
}

InstallTempFile::~InstallTempFile() {
  Undo();
  Discard();
}

void InstallTempFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

bool InstallTempFile::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || failed_) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = FileCalls_Current().write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  written_ += static_cast<std::int64_t>(bytes.size());
  return true;
}

void InstallTempFile::MakeExecutable() {
  if (fd_ >= 0) fchmod(fd_, 0755);
}

bool InstallTempFile::Close() {
  if (fd_ < 0) return false;
  if (!failed_ && FileCalls_Current().fsync(fd_) != 0) failed_ = true;
  if (close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

bool InstallTempFile::Commit() {
  if (fd_ >= 0) Close();
  if (temp_.empty() || failed_ || FileCalls_Current().rename(temp_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  temp_.clear();
  return true;
}

namespace {

// Keeps the file at path under a fresh temporary name beside it (a name the leftover sweep knows):
// a second link, or, on a file system without hard links (FAT volumes, some network shares), the
// file itself moved there, so that path is free until the new file comes (moved then true). The
// name, or empty when the file could not be kept.
std::string KeepAside(const std::string& path, bool& moved) {
  moved = false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = path + std::string(kTempMark) + std::string(kTempLetters, 'X');
    const int fd = mkstemp(name.data());
    if (fd < 0) return {};
    close(fd);
    unlink(name.c_str());
    if (FileCalls_Current().link(path.c_str(), name.c_str()) == 0) return name;
    if (errno == EEXIST) continue;
    if (FileCalls_Current().rename(path.c_str(), name.c_str()) != 0) return {};
    moved = true;
    return name;
  }
  return {};
}

}  // namespace

bool InstallTempFile::CommitKeepingOld() {
  if (fd_ >= 0) Close();
  if (undoable_ || temp_.empty() || failed_) {
    Discard();
    return false;
  }
  struct stat st {};
  std::string kept;
  bool moved = false;
  if (lstat(target_.c_str(), &st) == 0) {
    kept = KeepAside(target_, moved);
    if (kept.empty()) {
      Discard();
      return false;
    }
  }
  if (FileCalls_Current().rename(temp_.c_str(), target_.c_str()) != 0) {
    // A file moved aside goes back to its name; a second link goes.
    if (moved) FileCalls_Current().rename(kept.c_str(), target_.c_str());
    else if (!kept.empty()) unlink(kept.c_str());
    Discard();
    return false;
  }
  temp_.clear();
  kept_ = std::move(kept);
  undoable_ = true;
  return true;
}

bool InstallTempFile::Undo() {
  if (!undoable_) return true;
  undoable_ = false;
  const bool back =
      kept_.empty() ? unlink(target_.c_str()) == 0 : FileCalls_Current().rename(kept_.c_str(), target_.c_str()) == 0;
  // The old file that could not be put back is of no further use: the new one stands whole at its
  // name, and the bundle, not recorded as installed, is applied again by the next run.
  if (!back && !kept_.empty()) unlink(kept_.c_str());
  kept_.clear();
  return back;
}

void InstallTempFile::Release() {
  if (undoable_ && !kept_.empty()) unlink(kept_.c_str());
  undoable_ = false;
  kept_.clear();
}

}  // namespace qel
