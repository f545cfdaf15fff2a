#pragma once
// RIFF WAVE entries of the sound archives: the header walk that finds the format and the samples,
// and the music's wave stream over one archive entry.
//
// An entry is "RIFF", a 32-bit size, "WAVE", then chunks of a 4-byte id and a 32-bit
// little-endian size: "fmt " holds the format, "data" the samples, other chunks are skipped. The
// walk stops at a chunk id of 0 or at the end of the entry.
#include <cstdint>
#include <functional>
#include <span>

#include "common/byte_io.h"
#include "platform/audio.h"

namespace qel {

class Twb_MrgFile;

struct WaveLayout {
  AudioWaveFormat format;
  Bytes formatBytes;            // the "fmt " chunk as stored
  std::int32_t dataOffset = 0;  // from the entry's start
  std::int32_t dataSize = 0;    // cut to the bytes the entry holds
};

// Reads count bytes at an offset of the entry into the buffer.
using WaveReadAt = std::function<void(std::int32_t offset, std::span<std::uint8_t> buffer)>;

// Walks the chunks of an entry of entrySize bytes. Throws ReadError("Wave is invalid") when the
// entry does not start with RIFF .. WAVE or has no usable "fmt " chunk; a "data" chunk that
// claims more than the entry holds is cut to what is there; without one the data size is 0.
WaveLayout Wave_ParseLayout(std::int32_t entrySize, const WaveReadAt& readAt);
WaveLayout Wave_ParseLayout(std::span<const std::uint8_t> entry);
// A plain RIFF WAVE file holding only the format and the samples of a parsed entry.
Bytes Wave_Rebuild(const WaveLayout& layout, std::span<const std::uint8_t> entry);

class Twb_WaveStream {
 public:
  // Notes the entry's size; the archive must outlive the stream.
  Twb_WaveStream(Twb_MrgFile& archive, int entry);

  // Parses the header. Throws "Stream has already been opened" when open, "Wave is invalid" for
  // an entry that is no RIFF WAVE file.
  void Open();
  bool IsOpen() const { return open_; }
  // The data size while open, else 0.
  std::int32_t Size() const { return open_ ? layout_.dataSize : 0; }
  std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position);
  // Reads up to buffer.size() bytes of samples at the position and advances it; answers the
  // count (0 at the end). Throws "Stream not opend" when not open.
  std::int32_t Read(std::span<std::uint8_t> buffer);
  const AudioWaveFormat& Format() const { return layout_.format; }
  int Entry() const { return entry_; }

 private:
  Twb_MrgFile& archive_;
  int entry_;
  std::int32_t entrySize_;
  bool open_ = false;
  WaveLayout layout_;
  std::int32_t position_ = 0;
};

}  // namespace qel
