/*
 * Computes the memory size from the system's page count and page size on each call, unless an
 * override is set.
 */
#include "platform/memory_info.h"

#include <unistd.h>

namespace qel {

namespace {
std::optional<std::uint64_t> g_memoryOverride;
}

std::uint64_t Platform_InstalledMemory() {
  if (g_memoryOverride) return *g_memoryOverride;
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 on failure, which the casts below would make huge.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::optional<std::uint64_t> Platform_SetInstalledMemoryOverride(std::optional<std::uint64_t> bytes) {
  auto previous = g_memoryOverride;
  g_memoryOverride = bytes;
  return previous;
}

}  // namespace qel
