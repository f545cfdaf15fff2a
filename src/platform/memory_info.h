#pragma once
// The machine's installed physical memory, read from the system. Tests replace the answer.
#include <cstdint>
#include <optional>

namespace qel {

// Installed physical memory in bytes (0 when the system does not tell).
std::uint64_t Platform_InstalledMemory();
// Replaces the answer of Platform_InstalledMemory (nullopt restores the system's); returns the
// previous override.
std::optional<std::uint64_t> Platform_SetInstalledMemoryOverride(std::optional<std::uint64_t> bytes);

}  // namespace qel
