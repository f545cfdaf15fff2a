/*
 * Maps a named POSIX shared memory block into this process for as long as the object lives. The
 * constructor opens an existing block after checking its owner and mode, or creates one
 * exclusively, then brings it to size and maps it. Destroying the object unmaps the memory but
 * leaves the name, so the block stays available until Unlink is called.
 */
#include "platform/shared_memory.h"

#include <fcntl.h>
#include <dirent.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qel {

std::string SharedMemory::ObjectName(std::string_view name) {
  std::string out = "/";
  // A zero byte would end the name early at c_str(). Distinct names can meet here: "a/b" and "a_b"
  // both become "/a_b".
  for (char c : name) out += (c == '/' || c == '\0') ? '_' : c;
  return out;
}

bool SharedMemory::Exists(std::string_view name) {
  const int fd = shm_open(ObjectName(name).c_str(), O_RDONLY, 0);
  if (fd < 0) return false;
  close(fd);
  return true;
}

std::vector<std::string> SharedMemory::NamesStartingWith(std::string_view prefix) {
  // Directory entries carry no leading slash, so it is dropped after the same replacement: "a/b"
  // looks for "a_b".
  const std::string wanted = ObjectName(prefix).substr(1);
  std::vector<std::string> names;
  DIR* dir = opendir("/dev/shm");
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    const std::string_view name(e->d_name);
    if (name.size() >= wanted.size() && name.substr(0, wanted.size()) == wanted) names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

SharedMemory::SharedMemory(std::string_view name, std::size_t size, Mode mode) : objectName_(ObjectName(name)), size_(size) {
  if (size == 0) throw SharedMemoryError("TSharedmemory createfilemapping error");
  int fd = -1;
  if (mode == Mode::OpenOrCreate) fd = shm_open(objectName_.c_str(), O_RDWR | O_NOFOLLOW, 0);
  if (fd >= 0) {
    struct stat st {};
    // Someone else's block, or one that others may read or write, is not used.
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
      close(fd);
      throw SharedMemoryError("TSharedmemory createfilemapping error");
    }
    // A block is grown but not shrunk; a larger one keeps its size and is mapped for its first
    // size bytes.
    if (static_cast<std::size_t>(st.st_size) < size && ftruncate(fd, static_cast<off_t>(size)) != 0) {
      close(fd);
      throw SharedMemoryError("TSharedmemory createfilemapping error");
    }
  } else {
    // CreateFresh skips this test. For OpenOrCreate, an error other than a missing name ends here
    // instead of leading to creation.
    if (mode == Mode::OpenOrCreate && errno != ENOENT) throw SharedMemoryError("TSharedmemory createfilemapping error");
    // O_EXCL makes this fail if another process created the name since the open above.
    fd = shm_open(objectName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) throw SharedMemoryError("TSharedmemory createfilemapping error");
    created_ = true;
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
      close(fd);
      shm_unlink(objectName_.c_str());
      throw SharedMemoryError("TSharedmemory createfilemapping error");
    }
  }
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  // The mapping keeps the block alive without the descriptor.
  close(fd);
  if (p == MAP_FAILED) {
    if (created_) shm_unlink(objectName_.c_str());
    throw SharedMemoryError("Tfilemapping map view error");
  }
  data_ = static_cast<std::uint8_t*>(p);
}

SharedMemory::~SharedMemory() {
  if (data_) munmap(data_, size_);
}

void SharedMemory::Unlink() { shm_unlink(objectName_.c_str()); }

}  // namespace qel
