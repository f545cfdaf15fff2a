#pragma once
// The benchmarks' main: Google Benchmark's own, with the processor's features and the pixel
// routines' forms in use printed in the run's context, so that figures from different machines
// can be read side by side.
#include <benchmark/benchmark.h>

#include <string>

#include "media/mmx.h"

namespace qel::bench {

inline std::string CpuFeatures() {
  std::string out;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();
  const auto add = [&out](bool has, const char* name) {
    if (!has) return;
    if (!out.empty()) out += ' ';
    out += name;
  };
  add(__builtin_cpu_supports("sse2"), "sse2");
  add(__builtin_cpu_supports("sse4.2"), "sse4.2");
  add(__builtin_cpu_supports("avx"), "avx");
  add(__builtin_cpu_supports("avx2"), "avx2");
  add(__builtin_cpu_supports("avx512f"), "avx512f");
  add(__builtin_cpu_supports("avx512bw"), "avx512bw");
  add(__builtin_cpu_supports("avx512vl"), "avx512vl");
  // Fast string copies (what memcpy uses for large blocks) are not in the compiler's list: read
  // them from the processor's feature leaf 7 (ebx bit 9 "erms", edx bit 4 "fsrm").
  unsigned a = 7, b = 0, c = 0, d = 0;
  __asm__ volatile("cpuid" : "+a"(a), "=b"(b), "+c"(c), "=d"(d));
  add((b >> 9) & 1u, "erms");
  add((d >> 4) & 1u, "fsrm");
#endif
  return out.empty() ? "unknown" : out;
}

inline const char* LevelName(MmxLevel level) { return Mmx_LevelName(level); }

// Selects the pixel routines' forms of the level the benchmark's argument names, and puts the
// forms chosen at start back after it.
struct LevelScope {
  explicit LevelScope(benchmark::State& state) {
    const auto level = Mmx_SetLevel(static_cast<MmxLevel>(state.range(0)));
    if (static_cast<int>(level) != state.range(0)) state.SkipWithError("the processor lacks this instruction set");
    state.SetLabel(LevelName(level));
  }
  ~LevelScope() { Mmx_UseChosen(); }
};

inline int Main(int argc, char** argv) {
  benchmark::AddCustomContext("cpu_features", CpuFeatures());
  Mmx_ChooseFastest();
  benchmark::AddCustomContext("pixel_forms", Mmx_FormsInUse());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace qel::bench

#define QEL_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return qel::bench::Main(argc, argv); }
