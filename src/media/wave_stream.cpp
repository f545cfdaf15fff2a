/*
 * Finds the format and sample data inside a WAV entry and serves them in two ways. Wave_Rebuild
 * makes a plain WAV in memory from an entry that is already loaded, while Twb_WaveStream reads the
 * samples piece by piece from the archive. Both rely on the same chunk walk, which gets its bytes
 * through a callback. A stream must be opened before Read, and can be opened only once.
 */
#include "media/wave_stream.h"

#include <algorithm>
#include <cstring>

#include "media/mrg_file.h"

namespace qel {

namespace {

[[noreturn]] void Invalid() { throw ReadError("Wave is invalid"); }

std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The largest "fmt " chunk kept; the fields used sit in its first 16 bytes.
constexpr std::uint32_t kMaxFormatBytes = 1024;

}  // namespace

// Walks the chunks after the 12-byte header and keeps the first format chunk and the first data
// chunk, in either order. A missing format is an error, but a missing data chunk is not.
WaveLayout Wave_ParseLayout(std::int32_t entrySize, const WaveReadAt& readAt) {
  if (entrySize < 12) Invalid();
  std::uint8_t head[12];
  readAt(0, head);
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) Invalid();
  WaveLayout layout;
  bool haveFormat = false, haveData = false;
  // Kept in 64 bits because a chunk size can be close to 4 GiB, and adding it to a 32-bit position
  // could overflow.
  std::int64_t pos = 12;
  while (pos + 8 <= entrySize) {
    std::uint8_t chunk[8];
    readAt(static_cast<std::int32_t>(pos), chunk);
    pos += 8;
    std::uint32_t id = Le32(chunk), size = Le32(chunk + 4);
    if (id == 0) break;
    std::int64_t left = entrySize - pos;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
      // A format chunk that is cut short is refused, unlike sample data, which is shortened to
      // fit.
      if (size < 16 || size > left) Invalid();
      layout.formatBytes.resize(std::min(size, kMaxFormatBytes));
      readAt(static_cast<std::int32_t>(pos), layout.formatBytes);
      ByteReader r(layout.formatBytes);
      layout.format.formatTag = r.U16();
      layout.format.channels = r.U16();
      layout.format.samplesPerSec = r.U32();
      layout.format.avgBytesPerSec = r.U32();
      layout.format.blockAlign = r.U16();
      layout.format.bitsPerSample = r.U16();
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
      layout.dataOffset = static_cast<std::int32_t>(pos);
      // A data chunk that claims 5,000 bytes with 3,000 left in the entry counts as 3,000.
      layout.dataSize = static_cast<std::int32_t>(std::min<std::int64_t>(size, left));
      haveData = true;
    }
    pos += size;
  }
  if (!haveFormat) Invalid();
  return layout;
}

WaveLayout Wave_ParseLayout(std::span<const std::uint8_t> entry) {
  if (entry.size() > static_cast<std::size_t>(INT32_MAX)) Invalid();
  return Wave_ParseLayout(static_cast<std::int32_t>(entry.size()), [&](std::int32_t offset, std::span<std::uint8_t> out) {
    ByteReader r(entry);
    r.Seek(static_cast<std::size_t>(offset));
    r.Read(out.data(), out.size());
  });
}

// Writes only the format and the samples, so other chunks of the entry are dropped. The layout
// must come from the same entry, as its offsets are used directly.
Bytes Wave_Rebuild(const WaveLayout& layout, std::span<const std::uint8_t> entry) {
  auto samples = entry.subspan(static_cast<std::size_t>(layout.dataOffset), static_cast<std::size_t>(layout.dataSize));
  ByteWriter w;
  w.Append("RIFF");
  // The RIFF size leaves out its own 8-byte header. A 16-byte format and 1,000 sample bytes give 4
  // + 8 + 16 + 8 + 1,000 = 1,036.
  w.U32(static_cast<std::uint32_t>(4 + 8 + layout.formatBytes.size() + 8 + samples.size()));
  w.Append("WAVE");
  w.Append("fmt ");
  w.U32(static_cast<std::uint32_t>(layout.formatBytes.size()));
  w.Append(layout.formatBytes);
  w.Append("data");
  w.U32(static_cast<std::uint32_t>(samples.size()));
  w.Append(samples);
  return w.Take();
}

Twb_WaveStream::Twb_WaveStream(Twb_MrgFile& archive, int entry)
    : archive_(archive), entry_(entry), entrySize_(std::max(0, archive.GetEntrySize(entry))) {}

void Twb_WaveStream::Open() {
  if (open_) throw ReadError("Stream has already been opened");
  // The entry's bytes must all lie inside the archive file; reads then never fail later.
  if (archive_.BytesAvailable(entry_) < entrySize_) Invalid();
  layout_ = Wave_ParseLayout(entrySize_, [this](std::int32_t offset, std::span<std::uint8_t> out) {
    if (archive_.ReadAt(entry_, out, offset) != static_cast<std::int32_t>(out.size())) Invalid();
  });
  position_ = 0;
  open_ = true;
}

void Twb_WaveStream::SetPosition(std::int32_t position) {
  // Positions count from the first sample byte, not from the start of the entry, and out-of-range
  // values are moved to the nearest end.
  position_ = std::clamp(position, 0, Size());
}

// Answers the number of bytes read, which is less than asked near the end of the samples and 0
// once they are used up.
std::int32_t Twb_WaveStream::Read(std::span<std::uint8_t> buffer) {
  if (!open_) throw ReadError("Stream not opend");
  std::int32_t n = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()), layout_.dataSize - position_));
  if (n <= 0) return 0;
  // Seeks before every read because the archive is shared: an effect may be loaded from it between
  // two music refills. The stream's place is kept in position_ alone.
  archive_.SeekEntry(entry_, layout_.dataOffset + position_);
  std::int32_t got = archive_.ReadNext(entry_, buffer.first(static_cast<std::size_t>(n)));
  // Advances by what was really read, so a short read continues at the right byte next time.
  position_ += got;
  return got;
}

}  // namespace qel
