#pragma once
// The data-file checksum report sent before every login: six checksums of data files that the
// server compares with its own.
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

// Checksum of a data file by the per-byte rule of a mode (0, 1 or 2). A missing or unreadable
// file counts as empty (checksum 0), so the report can always be built and the server decides.
std::uint32_t DataFile_Checksum(std::string_view gamePath, int mode);

// The 24-byte report: six u32 little-endian checksums of the report's files in order.
std::string BuildDataChecksumReport(int mode);

}  // namespace qel
