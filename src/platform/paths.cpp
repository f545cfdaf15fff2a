#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "common/big5_text.h"
#include "platform/file_calls.h"
#include "platform/file_identity.h"
#include "platform/termination.h"

namespace qel {

namespace {

std::string g_folderOverride;
std::uint64_t g_fileChanges = 0;

std::string ReadProgramFolder() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// ASCII letters folded to lower case by a table, with no branch per letter: a listing's index
// folds every byte of the names it hashes and compares.
constexpr std::array<unsigned char, 256> kFolded = [] {
  std::array<unsigned char, 256> folded{};
  for (std::size_t c = 0; c < folded.size(); ++c)
    folded[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return folded;
}();

unsigned char Folded(char c) { return kFolded[static_cast<unsigned char>(c)]; }

char Lower(char c) { return static_cast<char>(Folded(c)); }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Calls visit with the name of every entry of dir ("." and ".." included); false when the folder
// cannot be read. The names come in blocks into a buffer on the stack: a look-up in a folder costs
// its system calls and no allocation.
template <typename Visit>
bool ForEachName(const std::string& dir, Visit&& visit) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  alignas(dirent64) char block[8192];
  for (;;) {
    const ssize_t n = ::getdents64(fd, block, sizeof block);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const dirent64*>(block + at);
      visit(std::string_view(e->d_name));
      at += e->d_reclen;
    }
  }
  ::close(fd);
  return true;
}

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// FNV-1a of the name folded to lower case.
std::uint32_t FoldedHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ Folded(c)) * 16777619u;
  return h;
}

// Whether name folded to lower case is lower (a name already folded).
bool FoldsTo(std::string_view name, std::string_view lower) {
  if (name.size() != lower.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (Folded(name[i]) != static_cast<unsigned char>(lower[i])) return false;
  return true;
}

// The names of a folder, read when a look-up there did not find a name as given, kept to answer
// the next look-ups of names there (found or not) from the folder's status alone. A listing is
// used again only while the folder's identity (device, inode, size, modification and change
// times) is what it was just before it was read (adding, removing or renaming an entry changes
// the times, whichever process does it), and while this process has written or deleted nothing
// since (File_ChangeCount). A listing is kept only when that identity is settled
// (FileIdentity_Settled), so that every later change must give the folder another time.
class FolderListing {
 public:
  FolderListing(const FileIdentity& identity, std::vector<std::pair<std::string, std::string>> names)
      : identity_(identity), names_(std::move(names)) {
    std::sort(names_.begin(), names_.end());
    // One slot for each run of names equal without regard to case, in a table at most half full.
    std::size_t size = 8;
    while (size < 2 * names_.size()) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (i > 0 && names_[i].first == names_[i - 1].first) continue;
      std::size_t at = FoldedHash(names_[i].first) & (size - 1);
      while (slots_[at] != 0) at = (at + 1) & (size - 1);
      slots_[at] = static_cast<std::uint32_t>(i + 1);
    }
  }

  bool Matches(const struct stat& st) const { return identity_ == FileIdentity_Of(st); }
  bool Settled() const { return FileIdentity_Settled(identity_); }
  // The entry of that exact name if there is one, else the first in name order of the names equal
  // to it without regard to case; null when there is none.
  const std::string* Find(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = FoldedHash(name) & mask; slots_[at] != 0; at = (at + 1) & mask) {
      std::size_t i = slots_[at] - 1;
      const std::string& lower = names_[i].first;
      if (!FoldsTo(name, lower)) continue;
      const std::string* first = &names_[i].second;
      for (; i < names_.size() && names_[i].first == lower; ++i)
        if (names_[i].second == name) return &names_[i].second;
      return first;
    }
    return nullptr;
  }

 private:
  FileIdentity identity_;
  // (lower-case name, name) sorted: the first entry of a lower-case name is the first in name order.
  std::vector<std::pair<std::string, std::string>> names_;
  // The index of the names: for each lower-case name the position of its first entry plus one,
  // at its hash or in the next free slot after it (0: free).
  std::vector<std::uint32_t> slots_;
};

constexpr std::size_t kMaxListings = 64;
std::unordered_map<std::string, FolderListing> g_listings;
std::uint64_t g_listingsChanges = 0;

void DropListingsAfterWrites() {
  if (g_listingsChanges == g_fileChanges) return;
  g_listings.clear();
  g_listingsChanges = g_fileChanges;
}

// The kept listing of dir while it is still true of the folder; known is the folder's status when
// the caller has just taken it. When it takes the status here, it leaves it in taken and points
// known at it, for the caller's next look at the folder.
const FolderListing* KeptListing(const std::string& dir, const struct stat*& known, struct stat& taken) {
  DropListingsAfterWrites();
  auto kept = g_listings.find(dir);
  if (kept == g_listings.end()) return nullptr;
  if (!known) {
    if (::stat(dir.c_str(), &taken) != 0) return nullptr;
    known = &taken;
  }
  return kept->second.Matches(*known) ? &kept->second : nullptr;
}

// True when dir has a kept listing that holds name under its own letters (as listed, whether or not
// the folder changed since): a hint, taken without a system call, that the name is there as given.
bool ListedAsGiven(const std::string& dir, std::string_view name) {
  DropListingsAfterWrites();
  auto kept = g_listings.find(dir);
  if (kept == g_listings.end()) return false;
  const std::string* entry = kept->second.Find(name);
  return entry && *entry == name;
}

// The entry of dir whose name equals name without regard to case (the first in name order), from a
// listing read now; the listing is kept when the folder is old enough. known is the folder's
// status when the caller has just taken it.
std::optional<std::string> FindNoCase(const std::string& dir, std::string_view name, const struct stat* known) {
  DropListingsAfterWrites();
  struct stat st;
  if (!known) {
    if (::stat(dir.empty() ? "." : dir.c_str(), &st) != 0) return std::nullopt;
    known = &st;
  }
  if (!S_ISDIR(known->st_mode)) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> names;
  if (!ForEachName(dir, [&](std::string_view entry) { names.emplace_back(LowerCopy(entry), entry); }))
    return std::nullopt;
  FolderListing listing(FileIdentity_Of(*known), std::move(names));
  std::optional<std::string> found;
  if (const std::string* entry = listing.Find(name)) found = *entry;
  auto kept = g_listings.find(dir);
  if (listing.Settled()) {
    if (kept == g_listings.end() && g_listings.size() >= kMaxListings) g_listings.clear();
    g_listings.insert_or_assign(dir, std::move(listing));
  } else if (kept != g_listings.end()) {
    g_listings.erase(kept);
  }
  return found;
}

// The next '\\' or '/' at or after pos that separates folders (the size when none). The second
// byte of a Big5 character may be 0x5C, the backslash, which then does not separate; '/' is never
// a second byte, so it always separates (also after the UTF-8 names of the folders above).
size_t NextSeparator(std::string_view path, size_t pos) {
  while (pos < path.size()) {
    const auto b = static_cast<unsigned char>(path[pos]);
    if (b == '\\' || b == '/') return pos;
    const bool pair = Big5_IsLeadByte(b) && pos + 1 < path.size() && path[pos + 1] != '/';
    pos += pair ? 2 : 1;
  }
  return path.size();
}

// Makes the folders above path; those it made are appended to made (outermost first). On failure
// they are removed again.
bool MakeFolders(const std::string& path, std::vector<std::string>& made) {
  for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos) {
    std::string part = path.substr(0, pos);
    if (IsDirectory(part)) continue;
    if (::mkdir(part.c_str(), 0755) == 0) {
      made.push_back(std::move(part));
      continue;
    }
    // Made meanwhile by another is fine; a file where the folder goes is not.
    if (!IsDirectory(part)) {
      const int why = errno;
      Dir_RemoveMade(made);
      errno = why;
      made.clear();
      return false;
    }
  }
  return true;
}

// The file that a write of path changes: path itself, or where its chain of symbolic links ends
// (a relative link counts from its own folder). Nothing for a chain that does not end.
std::optional<std::string> WriteTarget(std::string path) {
  for (int links = 0; links < 40; ++links) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[4096];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return std::nullopt;
    const std::string_view to(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    path = to.front() == '/' || slash == std::string::npos ? std::string(to) : path.substr(0, slash + 1).append(to);
  }
  return std::nullopt;
}

constexpr std::string_view kWriteTempMark = ".tmp";

// The process number of a temporary file name of file ("<file>.tmp<pid>.<tid>"), or 0.
pid_t TempFileOwner(std::string_view name, std::string_view file) {
  if (name.size() <= file.size() + kWriteTempMark.size() || name.substr(0, file.size()) != file ||
      name.substr(file.size(), kWriteTempMark.size()) != kWriteTempMark)
    return 0;
  const std::string_view rest = name.substr(file.size() + kWriteTempMark.size());
  const size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size() || dot > 9) return 0;
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(rest.substr(0, dot)) || !digits(rest.substr(dot + 1))) return 0;
  return static_cast<pid_t>(std::strtol(std::string(rest.substr(0, dot)).c_str(), nullptr, 10));
}

// Removes the temporary files of target left by writers that no longer run: regular files beside
// it of its own temporary pattern whose process is gone. A running process's file stays.
void RemoveDeadWritersFiles(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string_view file = std::string_view(target).substr(dir.size());
  std::vector<std::string> dead;
  ForEachName(dir, [&](std::string_view name) {
    const pid_t owner = TempFileOwner(name, file);
    if (owner <= 0 || owner == ::getpid()) return;
    if (::kill(owner, 0) == 0 || errno != ESRCH) return;
    dead.emplace_back(dir + std::string(name));
  });
  for (const std::string& path : dead) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
}

// The temporary files of the writes under way, for a process that ends in their middle. A file
// is made and named here under the lock; once the lock is kept for the end, none is made any more.
std::timed_mutex g_underWayLock;
std::vector<std::string> g_underWay;

// A write under way, told to the termination watchdog, with its temporary file once made.
class WriteUnderWay {
 public:
  WriteUnderWay() { Termination_WriteBegins(); }
  ~WriteUnderWay() {
    if (!temp_.empty()) {
      std::lock_guard lock(g_underWayLock);
      const auto it = std::find(g_underWay.begin(), g_underWay.end(), temp_);
      if (it != g_underWay.end()) g_underWay.erase(it);
    }
    Termination_WriteEnds();
  }
  WriteUnderWay(const WriteUnderWay&) = delete;
  WriteUnderWay& operator=(const WriteUnderWay&) = delete;

  // Creates the temporary file (a descriptor, or -1 with errno).
  int Open(const std::string& temp) {
    std::lock_guard lock(g_underWayLock);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) {
      temp_ = temp;
      g_underWay.push_back(temp);
    }
    Termination_WriteProgresses();
    return fd;
  }

 private:
  std::string temp_;
};

// Writes data into target through a temporary file beside it, keeping the permission bits of a
// target that exists; false with target as it was.
bool WriteThroughTemp(const std::string& target, std::string_view data) {
  WriteUnderWay underWay;
  const FileCalls& calls = FileCalls_Current();
  RemoveDeadWritersFiles(target);
  // The temporary name tells the writing thread too: two threads never share one.
  const std::string temp = target + std::string(kWriteTempMark) + std::to_string(::getpid()) + "." + std::to_string(::gettid());
  const int fd = underWay.Open(temp);
  if (fd < 0) return false;
  bool ok = true;
  struct stat old;
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 0777) == 0;
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = calls.write(fd, data.data() + done, data.size() - done);
    Termination_WriteProgresses();
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && calls.fsync(fd) == 0;
  Termination_WriteProgresses();
  ok = ::close(fd) == 0 && ok;
  if (ok && calls.rename(temp.c_str(), target.c_str()) == 0) return true;
  const int why = errno;
  ::unlink(temp.c_str());
  errno = why;
  return false;
}

}  // namespace

const std::string& Path_ProgramFolder() {
  static const std::string real = ReadProgramFolder();
  return g_folderOverride.empty() ? real : g_folderOverride;
}

void Path_SetProgramFolder(const std::string& folder) {
  g_folderOverride = folder;
  if (!g_folderOverride.empty() && g_folderOverride.back() != '/') g_folderOverride += '/';
}

namespace {
std::string g_userDataOverride;
}  // namespace

std::string Path_UserDataFolder() {
  std::string folder = g_userDataOverride;
  if (folder.empty()) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && data[0] == '/') folder = std::string(data) + "/corvane";
    else if (home && home[0] == '/') folder = std::string(home) + "/.local/share/corvane";
    else folder = Path_ProgramFolder() + "Save";
  }
  if (folder.back() != '/') folder += '/';
  return folder;
}

void Path_SetUserDataFolder(const std::string& folder) { g_userDataOverride = folder; }

bool Path_EnterProgramFolder() { return ::chdir(Path_ProgramFolder().c_str()) == 0; }

std::vector<std::string_view> Path_Parts(std::string_view gamePath) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i <= gamePath.size()) {
    const size_t end = NextSeparator(gamePath, i);
    parts.push_back(gamePath.substr(i, end - i));
    i = end + 1;
  }
  return parts;
}

namespace {

// Path_Resolve; found tells whether every part was found on disk (false once one was missing, so
// the path names nothing that exists).
std::string Resolve(std::string_view gamePath, bool& found) {
  std::string result;
  if (!gamePath.empty() && gamePath.front() == '/') {
    result = "/";
  } else {
    result = Path_ProgramFolder();
  }
  result.reserve(result.size() + gamePath.size() + 1);
  bool missing = false;
  // The status of the folder result names, when the last part was found by its status.
  struct stat folder;
  bool haveFolder = false;
  // The part as given, when a file or folder of that name is there: its status is kept for the next
  // part's look-up.
  const auto takeAsGiven = [&](std::string_view part) {
    const size_t base = result.size();
    result += part;
    struct stat st;
    if (::stat(result.c_str(), &st) == 0) {
      folder = st;
      haveFolder = true;
      return true;
    }
    result.resize(base);
    return false;
  };
  for (size_t i = 0; i <= gamePath.size();) {
    const size_t end = NextSeparator(gamePath, i);
    const std::string_view part = gamePath.substr(i, end - i);
    i = end + 1;
    if (part.empty() || part == ".") continue;
    if (result.back() != '/') result += '/';
    const struct stat* known = haveFolder ? &folder : nullptr;
    haveFolder = false;
    if (missing || part == "..") {
      result += part;
      continue;
    }
    // A folder on the way that its parent's kept listing holds as given is looked at directly: its
    // own status (which the look-up in it needs) answers for it, where trusting the listing would
    // first take the parent's status. When it is not there as given, the listing is asked.
    if (!known && end < gamePath.size() && ListedAsGiven(result, part) && takeAsGiven(part)) continue;
    // A kept listing of the folder answers without asking for the name.
    struct stat taken;
    if (const FolderListing* kept = KeptListing(result, known, taken)) {
      if (const std::string* onDisk = kept->Find(part)) {
        result += *onDisk;
      } else {
        missing = true;
        result += part;
      }
      continue;
    }
    if (takeAsGiven(part)) continue;
    if (auto onDisk = FindNoCase(result, part, known)) {
      result += *onDisk;
    } else {
      missing = true;
      result += part;
    }
  }
  found = !missing;
  return result;
}

}  // namespace

std::string Path_Resolve(std::string_view gamePath) {
  bool found = false;
  return Resolve(gamePath, found);
}

std::optional<std::string> File_ResolveExisting(std::string_view gamePath) {
  bool found = false;
  std::string path = Resolve(gamePath, found);
  struct stat st;
  if (!found || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return path;
}

bool File_Exists(std::string_view gamePath) { return File_ResolveExisting(gamePath).has_value(); }

namespace {

// The whole file into a byte container (Bytes or std::string), or nothing when it cannot be read.
template <typename Buffer>
std::optional<Buffer> ReadWhole(std::string_view gamePath) {
  bool found = false;
  const std::string path = Resolve(gamePath, found);
  if (!found) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Read in blocks to the end, the size at opening giving the first block (the file may change
  // while it is read). A regular file that gives less than was asked for has ended.
  struct stat st;
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
  Buffer data(sized ? static_cast<std::size_t>(st.st_size) + 1 : 4096, 0);
  std::size_t got = 0;
  for (;;) {
    const std::size_t asked = data.size() - got;
    const ssize_t n = ::read(fd, data.data() + got, asked);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (sized && static_cast<std::size_t>(n) < asked) break;
    if (got == data.size()) data.resize(data.size() * 2);
  }
  ::close(fd);
  data.resize(got);
  return data;
}

}  // namespace

std::optional<Bytes> File_Read(std::string_view gamePath) { return ReadWhole<Bytes>(gamePath); }

std::optional<std::string> File_ReadText(std::string_view gamePath) { return ReadWhole<std::string>(gamePath); }

std::optional<PreparedWrite> File_PrepareWrite(std::string_view gamePath) {
  ++g_fileChanges;
  PreparedWrite write{Path_Resolve(gamePath), {}};
  if (!MakeFolders(write.path, write.madeFolders)) return std::nullopt;
  return write;
}

bool File_WriteAtomicAt(const PreparedWrite& write, std::string_view data) {
  const std::optional<std::string> target = WriteTarget(write.path);
  if (!target) errno = ELOOP;
  if (target && WriteThroughTemp(*target, data)) return true;
  const int why = errno;
  Dir_RemoveMade(write.madeFolders);
  errno = why;
  return false;
}

void File_RemoveWritesUnderWay() {
  // A thread stuck in creating its file holds the lock: its file is left to the next write's sweep.
  if (!g_underWayLock.try_lock_for(std::chrono::milliseconds(200))) return;
  for (const std::string& temp : g_underWay) ::unlink(temp.c_str());
  g_underWay.clear();
  // The lock stays taken: the process is ending, and no write makes another temporary file.
}

bool File_WriteAtomic(std::string_view gamePath, std::string_view data) {
  const std::optional<PreparedWrite> write = File_PrepareWrite(gamePath);
  return write && File_WriteAtomicAt(*write, data);
}

bool Dir_Exists(std::string_view gamePath) { return IsDirectory(Path_Resolve(gamePath)); }

void Dir_RemoveMade(const std::vector<std::string>& made) {
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    if (::rmdir(it->c_str()) != 0) return;
}

bool File_Delete(std::string_view gamePath) {
  ++g_fileChanges;
  return ::unlink(Path_Resolve(gamePath).c_str()) == 0;
}

std::optional<std::string> File_MoveAside(std::string_view gamePath, std::string_view mark) {
  ++g_fileChanges;
  const std::string path = Path_Resolve(gamePath);
  for (int n = 1; n <= 99; ++n) {
    const std::string aside = path + std::string(mark) + (n > 1 ? std::to_string(n) : std::string());
    struct stat st;
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (FileCalls_Current().rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    return aside;
  }
  errno = EEXIST;
  return std::nullopt;
}

std::uint64_t File_ChangeCount() { return g_fileChanges; }

bool Path_MatchPattern(std::string_view name, std::string_view pattern) {
  // Iterative glob with one backtrack point for the last '*'.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> Dir_List(std::string_view gameFolder, std::string_view pattern) {
  std::string dir = Path_Resolve(gameFolder);
  std::vector<std::string> names;
  ForEachName(dir, [&](std::string_view name) {
    if (name == "." || name == ".." || !Path_MatchPattern(name, pattern)) return;
    std::string kept(name);
    if (IsDirectory(dir + "/" + kept)) return;
    names.push_back(std::move(kept));
  });
  // Names in letter order without regard to case; names that differ only in case keep a fixed order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); }) ||
           (EqualNoCase(a, b) && a < b);
  });
  return names;
}

}  // namespace qel
