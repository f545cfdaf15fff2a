// The updater's downloaded files on arbitrary contents: the server's and the local update lists
// compared into the to-do list and its lines taken apart as the install step does, the names of
// the lists and of a bundle's directory resolved under the program folder, the bundle directory
// reader, and the gzip decompressor with a small output bound. Damaged input may be refused;
// nothing may crash, hang, read out of bounds, or resolve a name outside the program folder.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "fuzz_install.h"
#include "platform/install_files.h"
#include "platform/paths.h"
#include "updater/install.h"
#include "updater/update_lists.h"

namespace {

using namespace qel;
using namespace qel::patchwell;

// A resolved name must lie below the program folder and climb nowhere.
void CheckName(std::string_view name) {
  const auto real = Install_ResolvePath(name);
  if (!real) return;
  const std::string& root = Path_ProgramFolder();
  if (real->compare(0, root.size(), root) != 0 || real->size() <= root.size()) __builtin_trap();
  if (real->find("/../") != std::string::npos || real->find("/./") != std::string::npos) __builtin_trap();
}

// Takes a to-do line apart as the install step does; the names it would resolve go to names.
void TakeApart(std::string_view line, std::vector<std::string>& names) {
  try {
    int first = 1;
    if (Update_Field(1, line) == "U") {
      Update_StrToInt(Update_Field(2, line));
      first = 3;
    }
    names.push_back(Update_Field(first + 1, line));
    names.push_back(Update_Field(first + 2, line));
    Update_StrToInt(Update_Field(first + 4, line));
  } catch (const std::exception&) {
  }
}

// The distinct texts of a list, in sorted order.
template <typename Text>
std::vector<std::string_view> Distinct(const std::vector<Text>& texts) {
  std::vector<std::string_view> out(texts.begin(), texts.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The program folder holds the input as pack.gz and nothing else while names are resolved: it is
  // written first (which also makes the private folder the program folder before the first name is
  // resolved) and the unpacked file is removed at the end, so the resolver meets the same folder
  // whatever inputs ran before.
  fuzz::WriteInstallFile("pack.gz", data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The server's list, then after the first NUL the local list.
  const std::size_t cut = std::min(text.find('\0'), text.size());
  const std::vector<std::string> server = Update_SplitLines(text.substr(0, cut));
  std::vector<std::string> local = Update_SplitLines(cut < text.size() ? text.substr(cut + 1) : std::string_view());
  std::vector<std::string> todo, names;
  Update_BuildList(server, local, todo, names);
  if (todo.size() != names.size() || todo.size() + 1 > server.size() + (server.empty() ? 1 : 0)) __builtin_trap();
  Update_JoinLines(local);

  // Lists repeat lines and names (mutations copy them), so each distinct line is taken apart and
  // each distinct name resolved once: both are pure functions of their text while the folder stays
  // as it is (nothing changes in it before the gzip step below), so a repeat ran the same path
  // again, and repeats were three quarters of the resolver's calls.
  std::vector<std::string> checkNames;
  for (const std::string_view line : Distinct(todo)) TakeApart(line, checkNames);
  try {
    const std::int64_t fileSize = size >= 8 ? static_cast<std::int64_t>(size) + data[0] * 4096 - 65536 : 0;
    for (const TBundleMember& m : Bundle_ReadDirectory(std::span(data, size), fileSize).members) {
      if (m.start < 0 || m.end < m.start || m.end > fileSize) __builtin_trap();
      checkNames.push_back(m.name);
    }
  } catch (const std::exception&) {
  }
  for (const std::string_view name : Distinct(checkNames)) CheckName(name);

  GetSettings().updaterMaxUnpackedBytes = 1 << 20;
  const std::string unpacked = Path_ProgramFolder() + "unpacked.bin";
  Gzip_DecompressFile(Path_ProgramFolder() + "pack.gz", unpacked);
  std::error_code ignored;
  std::filesystem::remove(unpacked, ignored);
  return 0;
}
