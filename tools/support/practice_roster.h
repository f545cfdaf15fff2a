#pragma once
// The characters of the practice world's accounts, kept in a file between the server's lives: a run
// of the practice server that ends (the last client quit) and a later one that starts know the same
// characters, with their numbers, names, creation choices, levels and experience. One line per
// account, numbers in decimal and texts (Big5 names) in hexadecimal:
//
//   ACCOUNT NUMBER LEVEL EXPERIENCE NAME [CLASS MONTH DAY LOOKS SECOND PERSONALITY START_MAP]
//
// the bracketed part only for a character made in the creation window. A line that does not read
// is left out; the file is small and written whole (beside, then renamed) after every change.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "support/practice_world.h"

namespace qel::test {

using PracticeRoster = std::map<std::uint32_t, PracticeWorld::Character>;

std::string PracticeRoster_Write(const PracticeRoster& roster);
PracticeRoster PracticeRoster_Read(std::string_view text);

// The file's contents (empty when it is missing or unreadable), and the file written whole; false
// when it could not be written.
PracticeRoster PracticeRoster_Load(const std::string& path);
bool PracticeRoster_Save(const std::string& path, const PracticeRoster& roster);

}  // namespace qel::test
