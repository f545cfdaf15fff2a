#pragma once
// The updater's list files (isp0.dat, isp1.dat, update2.dat, update3.dat): plain text, one record
// a line, fields separated by spaces. The field parser, the version order and the comparison that
// turns the server's list and the local list into the to-do list of a run.
#include <string>
#include <string_view>
#include <vector>

namespace qel::patchwell {

// The k-th (1-based) run of characters other than the space; "" when the line has fewer runs.
// Only the space separates: a tab belongs to its field.
std::string Update_Field(int k, std::string_view line);

// Byte-wise order of two versions on unsigned byte values; a prefix is smaller. <0, 0, >0.
int Update_CompareVersions(std::string_view a, std::string_view b);

// Equal without regard to the case of ASCII letters.
bool Update_SameName(std::string_view a, std::string_view b);

// Lines of a text: a line ends at CR LF, LF or CR; a break at the end adds no empty line.
std::vector<std::string> Update_SplitLines(std::string_view text);
// Every line followed by CR LF.
std::string Update_JoinLines(const std::vector<std::string>& lines);

// Reads a list file of the program folder (no lines when it is missing). A file longer than
// Settings::updaterMaxListBytes or of more lines than Settings::updaterMaxListLines throws
// RangeError naming it, so that no list takes more than a few times its bytes in memory.
std::vector<std::string> Update_LoadLines(std::string_view name);
// Writes it anew; false on failure.
bool Update_SaveLines(std::string_view name, const std::vector<std::string>& lines);

// The header of an update2.dat that the updater creates.
inline constexpr std::string_view kLocalListHeader = "AVWSEN";

// Compares the server's lines (update3.dat, first line a header) with the local lines
// (update2.dat, first line a header; a list of only its header gets an empty second line, an empty
// list gets the header too). Appends to the to-do list, in server order, each server line whose
// local name is unknown (unchanged) or whose version is greater than the local one
// ("U " + local line number + " " + the server line), and its local name to the names.
void Update_BuildList(const std::vector<std::string>& serverLines, std::vector<std::string>& localLines,
                      std::vector<std::string>& todo, std::vector<std::string>& names);

// A decimal integer as the list files write it (optional sign, digits, nothing else); throws
// std::invalid_argument with the text "'<text>' is not a valid integer value" otherwise.
long long Update_StrToInt(std::string_view text);

}  // namespace qel::patchwell
