#pragma once
// What tells one state of a file from another, for caches of what was decoded from it: a file
// put in place by a rename is another inode, one written in place has other modification and
// change times (the change time cannot be set back), one grown or cut another size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace qel {

struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = -1;        // -1: the file could not be looked at
  std::int64_t ModifiedNs = 0;  // nanoseconds since 1970
  std::int64_t ChangedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity in a file's status.
FileIdentity FileIdentity_Of(const struct ::stat& status);
// The identity of the file at a path of this system; a blank identity when it has no status.
FileIdentity FileIdentity_OfPath(const std::string& path);

// File times advance in ticks (milliseconds on most file systems, two seconds on the coarsest), so a
// write within the tick of an identity taken can leave the identity as it was. An identity whose
// modification time lies more than kFileSettledSeconds back changes with any later write: only such
// an identity may vouch for what was read from the file (or the folder) since.
inline constexpr std::int64_t kFileSettledSeconds = 2;
bool FileIdentity_Settled(const FileIdentity& identity);

struct DirFileIdentity {
  std::string Name;
  FileIdentity Identity;
  bool operator==(const DirFileIdentity&) const = default;
};

// The files Dir_List gives for a folder and a pattern, in its order, each with its identity (one
// stat per file).
std::vector<DirFileIdentity> Dir_ListIdentities(std::string_view gameFolder, std::string_view pattern = "*");

}  // namespace qel
