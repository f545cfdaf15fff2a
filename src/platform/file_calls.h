#pragma once
// The system calls through which the platform writes, syncs, renames and links files. Tests
// replace them to make a disk slow, full or failing, or a file system without hard links.
#include <sys/types.h>

#include <cstddef>

namespace qel {

struct FileCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*link)(const char* existing, const char* name);
};

// The system's own calls.
const FileCalls& FileCalls_System();
// The calls in use: the system's unless replaced.
const FileCalls& FileCalls_Current();
// Replaces the calls in use (nullptr restores the system's); returns the previous replacement.
// The table must outlive its use; it is read on any thread that writes files.
const FileCalls* FileCalls_SetOverride(const FileCalls* calls);

}  // namespace qel
