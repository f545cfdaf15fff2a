/*
 * Makes gzip data with zlib and bundle files whose directory comes last. The directory layout
 * takes its sizes from the constants in updater/install.h, so it follows them if they change.
 */
#include "support/update_writers.h"

#include <zlib.h>

#include <stdexcept>

#include "common/byte_io.h"
#include "updater/install.h"

namespace qel::test {

using patchwell::kBundleDirBytes;
using patchwell::kBundleNameMax;
using patchwell::kBundleSlotBytes;

std::string GzipBytes(const std::string& data) {
  // Window bits of 31 are 15 for the largest window plus 16, which asks zlib for a gzip wrapper
  // instead of its own.
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // One deflate call must finish the whole stream, so the buffer is sized for the worst case and
  // cut to total_out afterwards.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string BundleBytes(const std::vector<BundleMemberSpec>& members, std::int32_t storedCount) {
  std::string data;
  ByteWriter dir;
  dir.I32(storedCount >= 0 ? storedCount : static_cast<std::int32_t>(members.size()));
  // The count fills four bytes of the first slot and zeros fill the rest, so member entries begin
  // at the second slot.
  dir.Append(std::string(kBundleSlotBytes - 4, '\0'));
  for (const auto& m : members) {
    // Start and end are offsets into the joined data, the end being exclusive: members of 3 and 5
    // bytes get 0 to 3 and 3 to 8.
    const auto start = static_cast<std::int32_t>(data.size());
    data += m.data;
    dir.I32(start);
    dir.I32(static_cast<std::int32_t>(data.size()));
    dir.U8(static_cast<std::uint8_t>(m.name.size()));
    std::string name = m.name;
    name.resize(kBundleNameMax, '\0');
    dir.Append(name);
  }
  std::string dirBytes(reinterpret_cast<const char*>(dir.Data().data()), dir.Data().size());
  dirBytes.resize(kBundleDirBytes, '\0');
  return data + dirBytes;
}

}  // namespace qel::test
