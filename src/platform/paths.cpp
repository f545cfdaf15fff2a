#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/big5_text.h"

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

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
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

// The entry of dir whose name equals name without regard to case (the first in name order).
std::optional<std::string> FindNoCase(const std::string& dir, std::string_view name) {
  std::optional<std::string> best;
  ForEachName(dir, [&](std::string_view entry) {
    if (EqualNoCase(entry, name) && (!best || entry < *best)) best = std::string(entry);
  });
  return best;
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

bool MakeFolders(const std::string& path) {
  for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos) {
    std::string part = path.substr(0, pos);
    if (!IsDirectory(part) && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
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
  bool missing = false;
  for (std::string_view part : Path_Parts(gamePath)) {
    if (part.empty() || part == ".") continue;
    if (result.back() != '/') result += '/';
    std::string candidate = result + std::string(part);
    if (!missing && part != ".." && !Exists(candidate)) {
      if (auto onDisk = FindNoCase(result, part)) {
        result += *onDisk;
        continue;
      }
      missing = true;
    }
    result = candidate;
  }
  found = !missing;
  return result;
}

}  // namespace

std::string Path_Resolve(std::string_view gamePath) {
  bool found = false;
  return Resolve(gamePath, found);
}

bool File_Exists(std::string_view gamePath) {
  bool found = false;
  std::string path = Resolve(gamePath, found);
  struct stat st;
  return found && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<Bytes> File_Read(std::string_view gamePath) {
  std::ifstream in(Path_Resolve(gamePath), std::ios::binary);
  if (!in) return std::nullopt;
  // Read in blocks to the end, the size at opening giving the first block (the file may change
  // while it is read).
  std::filebuf& file = *in.rdbuf();
  const std::streamoff size = file.pubseekoff(0, std::ios::end, std::ios::in);
  file.pubseekoff(0, std::ios::beg, std::ios::in);
  Bytes data(size > 0 ? static_cast<std::size_t>(size) + 1 : 4096);
  std::size_t got = 0;
  for (;;) {
    const std::streamsize n =
        file.sgetn(reinterpret_cast<char*>(data.data() + got), static_cast<std::streamsize>(data.size() - got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (got == data.size()) data.resize(data.size() * 2);
  }
  data.resize(got);
  return data;
}

std::optional<std::string> File_ReadText(std::string_view gamePath) {
  auto data = File_Read(gamePath);
  if (!data) return std::nullopt;
  return std::string(data->begin(), data->end());
}

bool File_WriteAtomic(std::string_view gamePath, std::string_view data) {
  ++g_fileChanges;
  std::string path = Path_Resolve(gamePath);
  if (!MakeFolders(path)) return false;
  std::string temp = path + ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool Dir_Exists(std::string_view gamePath) { return IsDirectory(Path_Resolve(gamePath)); }

bool File_Delete(std::string_view gamePath) {
  ++g_fileChanges;
  return ::unlink(Path_Resolve(gamePath).c_str()) == 0;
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
  // Name order of the original file system: letters compared without case.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); }) ||
           (EqualNoCase(a, b) && a < b);
  });
  return names;
}

}  // namespace qel
