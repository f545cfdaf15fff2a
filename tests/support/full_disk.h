#pragma once
// A folder whose disk can be filled, for tests of writes that meet a full disk. Where the test may
// mount (it runs as root), a small file system of its own is mounted over the folder while the
// object lives, and Fill takes all of its room but what is left; elsewhere Fill limits the size of
// every file the process writes from then on (the file size limit, its signal ignored), so that a
// write past the room fails as it does on a full disk. Files made after Fill must stay within the
// room in either case.
#include <cstddef>
#include <string>

namespace qel::test {

class FullDisk {
 public:
  // folder must exist; what it holds is hidden while a file system is mounted over it.
  explicit FullDisk(std::string folder);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Leaves room for about that many bytes more (whole pages on a mounted file system).
  void Fill(std::size_t room);
  // Gives the room taken by Fill back.
  void Free();
  bool Mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
  bool limited_ = false;
  unsigned long long previousLimit_ = 0;
  void (*previousSignal_)(int) = nullptr;
};

}  // namespace qel::test
