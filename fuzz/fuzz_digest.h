#pragma once
// The determinism check's digest: with QEL_FUZZ_DIGEST set in the environment, a target prints for
// every input a digest of what the input left (the bytes sent, the world, the pictures drawn).
// Running a corpus as a list of files in one order and then in another must print the same digest
// for each file (scripts/fuzz_determinism does that).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qel::fuzz {

// A 64-bit FNV-1a hash of the bytes added.
struct Digest {
  static bool On() {
    static const bool on = std::getenv("QEL_FUZZ_DIGEST") != nullptr;
    return on;
  }
  void Add(const void* data, std::size_t size) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  // The line scripts/fuzz_determinism reads.
  void Print() const { std::fprintf(stderr, "digest %016llx\n", static_cast<unsigned long long>(value)); }
  std::uint64_t value = 14695981039346656037ull;
};

}  // namespace qel::fuzz
