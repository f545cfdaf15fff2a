// The login road's file parsers on arbitrary contents: "server.ini", "dat\server.dat", the
// scrambled agreement text and the banned-word list with the chat filter and the text rules.
// Damaged input may be refused; nothing may crash, hang or read out of bounds.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_install.h"
#include "gamebase/text_rules.h"
#include "media/scrambled_text.h"
#include "shell/server_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TServerGroups groups = ServerIni_Parse(text, size % 2 == 1);
  for (int g = 1; g <= TServerGroups::kGroups; ++g)
    if (groups.Names[static_cast<std::size_t>(g)].size() != static_cast<std::size_t>(groups.Count(g))) __builtin_trap();
  if (const auto choice = ServerDat_Parse(text); choice && (choice->group < 1 || choice->group > 8)) __builtin_trap();
  TScrambledText::Parse(Bytes(data, data + size), TScrambledText::AgreementRule());

  fuzz::WriteInstallFile("database.dat", data, size);
  std::filesystem::create_directories(Path_ProgramFolder() + "dat");
  std::filesystem::rename(Path_ProgramFolder() + "database.dat", Path_ProgramFolder() + "dat/database.dat");
  BadWords_Load();
  const std::string filtered = Chat_FilterWords(std::string(text.substr(0, 200)));
  if (filtered.size() != std::min<std::size_t>(size, 200)) __builtin_trap();
  std::string wrapped(text.substr(0, 300));
  Big5_WrapText(wrapped, static_cast<int>(size % 40) + 1);
  Name_HasIllegalChars(text);
  Name_IsAcceptable(text);
  return 0;
}
