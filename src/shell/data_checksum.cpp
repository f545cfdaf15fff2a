#include "shell/data_checksum.h"

#include "common/byte_io.h"
#include "common/checked.h"
#include "common/settings.h"
#include "platform/paths.h"

namespace qel {

namespace {

constexpr std::string_view kReportFiles[] = {
    "Dat\\Evt1.Mrg",         "Dat\\Evt2.Mrg",       "Dat\\ObjectData.obj",
    "Dat\\Npc_Client.Dat",   "upobj\\grdUpObj0.Col", "dat\\RndNpc_Client.dat",
};

constexpr std::size_t kBlockSize = 8000;

}  // namespace

std::uint32_t DataFile_Checksum(std::string_view gamePath, int mode) {
  auto data = File_Read(gamePath);
  if (!data) return 0;
  // Each byte is weighed by its position in its 8,000-byte block; the sum wraps as a signed
  // 32-bit number and its absolute value is the checksum.
  const std::uint32_t step = checked_at(GetSettings().dataChecksumSteps, mode);
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < data->size(); ++i) {
    std::uint32_t weight = static_cast<std::uint32_t>(i % kBlockSize) * step + 1;
    sum += (*data)[i] * weight;
  }
  std::int32_t value = static_cast<std::int32_t>(sum);
  return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
}

std::string BuildDataChecksumReport(int mode) {
  ByteWriter w;
  for (std::string_view file : kReportFiles) w.U32(DataFile_Checksum(file, mode));
  return w.TakeString();
}

}  // namespace qel
