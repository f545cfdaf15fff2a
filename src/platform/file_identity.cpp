/*
 * Condenses a file's stat result into a value that can be compared later, and checks its
 * modification time against the clock.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/paths.h"

namespace qel {

namespace {

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

}  // namespace

FileIdentity FileIdentity_Of(const struct ::stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::int64_t>(status.st_size), Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

FileIdentity FileIdentity_OfPath(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? FileIdentity_Of(st) : FileIdentity{};
}

bool FileIdentity_Settled(const FileIdentity& identity) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The current second is taken without its fraction, which can only delay the answer: at 100.9 s
  // the limit is 98 s, so a file modified at 98.0 s is not settled yet.
  return identity.ModifiedNs < (std::int64_t{now.tv_sec} - kFileSettledSeconds) * 1'000'000'000;
}

std::vector<DirFileIdentity> Dir_ListIdentities(std::string_view gameFolder, std::string_view pattern) {
  std::vector<DirFileIdentity> files;
  const std::string dir = Path_Resolve(gameFolder);
  // An empty folder gets no slash, since "/" + name would point at the root.
  const std::string prefix = dir.empty() ? std::string() : dir + "/";
  for (std::string& name : Dir_List(gameFolder, pattern)) {
    FileIdentity identity = FileIdentity_OfPath(prefix + name);
    files.push_back({std::move(name), identity});
  }
  return files;
}

}  // namespace qel
