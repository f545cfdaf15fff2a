#pragma once
// What a client target's input is credited with: the code its own messages or events run, not the
// making and ending of the client world around them. libFuzzer reads the coverage counters the
// compiler puts in every instrumented function (one byte per edge, in the section `__sancov_cntrs`
// of the program and of each library) after the input returns; it clears them itself before the next.
// Making a game stage touches most of the client, the same for every input, and libFuzzer's
// per-feature bookkeeping (the entropic scheduler's frequencies) costs by the number of counters an
// input touched, so the world's making took most of each input's time without telling the fuzzer
// anything. The target therefore clears the counters once its world is made (whatever an input's
// messages run afterwards counts again, the world's own code included) and keeps the counters of
// the input aside while the world is ended, putting them back after.
//
// Only counting changes: the sanitizers watch the making and ending as before, and a fault there
// is reported on the input that caused it.
// The sections are found once, from the section headers of every loaded object's file.
#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qel::fuzz {

class InputCoverage {
 public:
  // Made with the run's world, before the first input: the room for the counters set aside is taken
  // here, so that no input keeps a block it did not free (libFuzzer's leak check would run it again).
  InputCoverage() {
    std::size_t total = 0;
    for (std::span<std::uint8_t> counters : Sections()) total += counters.size();
    kept_.reserve(total);
  }
  // Forgets what has run so far in this input (the world's making).
  static void Forget() {
    for (std::span<std::uint8_t> counters : Sections()) std::memset(counters.data(), 0, counters.size());
  }
  // Sets the input's counters aside (before the world is ended) ...
  void Keep() {
    kept_.clear();
    for (std::span<std::uint8_t> counters : Sections()) kept_.insert(kept_.end(), counters.begin(), counters.end());
    keeping_ = true;
  }
  // ... and puts them back in place of what ran since (after it is ended).
  void PutBack() {
    if (!keeping_) return;
    std::size_t at = 0;
    for (std::span<std::uint8_t> counters : Sections()) {
      std::memcpy(counters.data(), kept_.data() + at, counters.size());
      at += counters.size();
    }
    keeping_ = false;
  }

 private:
  static const std::vector<std::span<std::uint8_t>>& Sections() {
    static const std::vector<std::span<std::uint8_t>> sections = [] {
      std::vector<std::span<std::uint8_t>> found;
      dl_iterate_phdr(
          [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string file = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
            if (const auto section = CountersOf(file))
              static_cast<std::vector<std::span<std::uint8_t>>*>(out)->emplace_back(
                  reinterpret_cast<std::uint8_t*>(info->dlpi_addr + section->first), section->second);
            return 0;
          },
          &found);
      return found;
    }();
    return sections;
  }
  // The address (relative to the object's load address) and size of an ELF file's counters' section.
  static std::optional<std::pair<std::uintptr_t, std::size_t>> CountersOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr head{};
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head) || std::memcmp(head.e_ident, ELFMAG, SELFMAG) != 0 ||
        head.e_ident[EI_CLASS] != ELFCLASS64 || head.e_shentsize != sizeof(Elf64_Shdr) || head.e_shstrndx >= head.e_shnum)
      return std::nullopt;
    std::vector<Elf64_Shdr> sections(head.e_shnum);
    in.seekg(static_cast<std::streamoff>(head.e_shoff));
    if (!in.read(reinterpret_cast<char*>(sections.data()), static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr))))
      return std::nullopt;
    const Elf64_Shdr& names = sections[head.e_shstrndx];
    std::string table(names.sh_size, '\0');
    in.seekg(static_cast<std::streamoff>(names.sh_offset));
    if (!in.read(table.data(), static_cast<std::streamsize>(table.size()))) return std::nullopt;
    for (const Elf64_Shdr& s : sections)
      if (s.sh_name < table.size() && std::strcmp(table.c_str() + s.sh_name, "__sancov_cntrs") == 0 && s.sh_size != 0)
        return std::pair{static_cast<std::uintptr_t>(s.sh_addr), static_cast<std::size_t>(s.sh_size)};
    return std::nullopt;
  }
  std::vector<std::uint8_t> kept_;
  bool keeping_ = false;
};

}  // namespace qel::fuzz
