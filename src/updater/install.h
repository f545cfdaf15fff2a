#pragma once
// Installing downloaded files: whole gzip files decompressed with an output bound, and bundles of
// files unpacked into the updater's folder. Every file is written through a temporary file and
// renamed into place; member names are checked so that nothing lands outside the folder.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qel {
class InstallTempFile;
}

namespace qel::patchwell {

// Bundle directory: the last 8,989 bytes of a bundle, 101 slots of 89 bytes. Slot 0 holds the
// member count (0..100); slot k (1..100) member k's start, end (first byte after it), name
// length (0..80) and name bytes.
inline constexpr int kBundleSlots = 101;
inline constexpr int kBundleSlotBytes = 89;
inline constexpr int kBundleDirBytes = kBundleSlots * kBundleSlotBytes;
inline constexpr int kBundleMaxMembers = 100;
inline constexpr int kBundleNameMax = 80;

struct TBundleMember {
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::string name;
};

struct TBundleDirectory {
  std::int32_t count = 0;              // as stored
  std::vector<TBundleMember> members;  // the first min(count, 100)
  bool TooMany() const { return count > kBundleMaxMembers; }
};

// Reads and checks the directory of a bundle of fileSize bytes (the directory bytes are its last
// kBundleDirBytes). A negative count, a name length above 80, a member outside the file
// (start < 0, end < start, end > fileSize) throws RangeError, and so do members that together
// would write more than one update may; short directory bytes ReadError. Members may share bytes.
TBundleDirectory Bundle_ReadDirectory(std::span<const std::uint8_t> directory, std::int64_t fileSize);

// Writes every member of the bundle at the real path into the program folder, all or none: a
// bundle that cannot be read, a damaged directory, a member name that would leave the folder or
// replace the updater, and a member that cannot be written whole (a full disk) throw with every
// file as it was; a count above 100 throws after the first 100 members are written. Names that
// differ only in letter case are one file, written with the last such member's bytes.
void Bundle_Unpack(const std::string& bundleRealPath);

// Removes the temporary files that an updater killed while it downloaded, decompressed or
// unpacked left beside the files it writes (Install_RemoveLeftovers): those of update3.dat, of
// the server and local names of update3.dat's lines and the local names of update2.dat, and of
// the members of a bundle left decompressed beside its local name. Files of like names elsewhere
// are the player's and stay. Call it while holding the updater's lock. The number removed.
int Update_RemoveLeftovers();

// Decompresses a whole gzip file (RFC 1952, members one after the other) into an open temporary
// file. False when the source is no complete gzip file, the output would pass
// Settings::updaterMaxUnpackedBytes, or a write fails.
bool Gzip_Decompress(const std::string& sourceRealPath, InstallTempFile& out);
// The same into the target through a temporary file (a program with the run bit); false with the
// target unchanged.
bool Gzip_DecompressFile(const std::string& sourceRealPath, const std::string& targetRealPath, bool executable = false);

}  // namespace qel::patchwell
