/*
 * Runs a folder out of room with a filler file on a tmpfs if the constructor could mount one,
 * otherwise through the process's RLIMIT_FSIZE. Free undoes whichever was used, and the destructor
 * calls it before detaching the mount.
 */
#include "support/full_disk.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace qel::test {

namespace {
// Large enough for the fixtures a test writes before it fills the disk.
constexpr const char* kMountOptions = "size=4m,mode=0755";
}  // namespace

FullDisk::FullDisk(std::string folder) : folder_(std::move(folder)) {
  // A root process whose mount is refused also falls back to the file size limit.
  mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kMountOptions) == 0;
}

FullDisk::~FullDisk() {
  Free();
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void FullDisk::Free() {
  if (mounted_) ::unlink((folder_ + "/.filler").c_str());
  if (!limited_) return;
  // Read afresh so that the hard limit is written back unchanged.
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = previousLimit_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  ::signal(SIGXFSZ, previousSignal_);
  limited_ = false;
}

void FullDisk::Fill(std::size_t room) {
  if (mounted_) {
    struct statvfs st {};
    if (::statvfs(folder_.c_str(), &st) != 0) throw std::runtime_error("cannot read the test disk's room");
    const std::size_t free = static_cast<std::size_t>(st.f_bavail) * st.f_frsize;
    if (free <= room) return;
    const int fd = ::open((folder_ + "/.filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot fill the test disk");
    std::vector<char> block(free - room, 'f');
    const ssize_t n = ::write(fd, block.data(), block.size());
    ::close(fd);
    // A short write counts as failure, since more room than asked for would be left.
    if (n < 0 || static_cast<std::size_t>(n) != block.size()) throw std::runtime_error("cannot fill the test disk");
    return;
  }
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot read the file size limit");
  // Saved the first time only; a second Fill would otherwise keep its own limit and SIG_IGN as the
  // values to restore.
  if (!limited_) {
    previousLimit_ = limit.rlim_cur;
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    limited_ = true;
  }
  limit.rlim_cur = room;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot limit the file size");
}

}  // namespace qel::test
