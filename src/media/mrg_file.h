#pragma once
// The resource archive reader. An archive holds a directory of 13-byte records, a block of entry
// names (one line per entry) and the entries' bytes; entries are found by name without regard to
// case and read whole, from an offset, or piece by piece through the entry's own read cursor.
//
// Reads are not limited to their entry: a read that runs past the entry's end goes on into the
// bytes behind it; only the end of the file stops it, with a ReadError.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_io.h"

namespace qel {

// The kind byte of an archive entry, as the picture readers use it.
enum MrgEntryKind : std::uint8_t {
  kMrgJpeg = 1,
  kMrgRaw = 2,
  kMrgFourRect = 3,
  kMrgAnimation = 4,
  kMrgPalettized = 5,
  kMrgRunLength = 6,
};

struct MrgDirEntry {
  std::int32_t size = 0;
  std::int32_t offset = 0;  // from the data start
  std::int64_t cursor = 0;  // absolute file position of the next sequential read
  std::uint8_t kind = 0;
};

inline constexpr int kMrgDirEntrySize = 13;

class Twb_MrgFile {
 public:
  // How a missing file is told: in a message box, or not at all (for a look-up that only asks
  // whether an archive that may be absent holds an entry).
  enum class Missing { kShow, kQuiet };
  // Opens and indexes the archive at a game path. A missing file shows the path followed by
  // "not exists!!!" in a message box (unless kQuiet) and leaves an archive with no entries; so
  // does a header that cannot be an archive (negative counts, a directory or name block past the
  // end of the file).
  explicit Twb_MrgFile(std::string_view path, Missing missing = Missing::kShow);
  ~Twb_MrgFile();
  Twb_MrgFile(const Twb_MrgFile&) = delete;
  Twb_MrgFile& operator=(const Twb_MrgFile&) = delete;

  // Entry index of a name (any case), or -1.
  int FindEntry(std::string_view name) const;
  // -1 for a bad index.
  std::int32_t GetEntrySize(int index) const;
  // The cursor's position inside the entry; -1 for a bad index.
  std::int32_t GetEntryPos(int index) const;
  // The kind byte; 0 for a bad index.
  std::uint8_t GetEntryKind(int index) const;

  // Reads buffer.size() bytes from the given offset inside the entry; the cursor then points
  // behind them. Returns the count, or 0 (nothing read, buffer unchanged) for a bad index.
  std::int32_t ReadAt(int index, std::span<std::uint8_t> buffer, std::int32_t offset);
  // Reads buffer.size() bytes at the entry's cursor and advances it; 0 for a bad index.
  std::int32_t ReadNext(int index, std::span<std::uint8_t> buffer);
  // Reads the whole entry from its start into the buffer, which must hold GetEntrySize bytes;
  // returns the size, 0 for a bad index.
  std::int32_t ReadEntry(int index, std::span<std::uint8_t> buffer);
  // The whole entry as bytes; empty for a bad index.
  Bytes ReadEntry(int index);
  // Moves the cursor to an offset inside the entry; nothing for a bad index.
  void SeekEntry(int index, std::int32_t offset);

  // Little-endian 32-bit fields through ReadAt / ReadNext (the index must be valid).
  std::int32_t ReadI32At(int index, std::int32_t offset);
  std::int32_t ReadI32Next(int index);

  bool IsValidIndex(int index) const { return index >= 0 && index < entryCount_; }
  std::int32_t EntryCount() const { return entryCount_; }
  std::int32_t NameBlockLength() const { return nameLength_; }
  std::int64_t DataStart() const { return dataStart_; }
  const std::string& Path() const { return path_; }
  bool IsOpen() const { return file_ != nullptr; }
  // Bytes of the file from the entry's start (plus an offset) to the end of the file; 0 when
  // that point lies outside the file. Loaders check sizes against it before allocating.
  std::int64_t BytesAvailable(int index, std::int64_t offset = 0) const;
  // True when the names were generated for this archive (the special menu and channel lists).
  bool HasGeneratedNames() const { return generated_; }

 private:
  // Reads the header, the directory and the names; throws ReadError when the file cannot be read.
  void ReadIndex();
  void Index(std::string_view nameBlock);
  void BuildSpecialList(std::string_view nameBlock, const std::vector<std::pair<int, int>>& lines,
                        std::string_view prefix);
  // Reads n bytes at an absolute position into out; throws ReadError past the end of the file.
  void ReadFileAt(std::int64_t pos, std::uint8_t* out, std::size_t n);
  void ReadFileDirect(std::int64_t pos, std::uint8_t* out, std::size_t n);
  static constexpr std::size_t kReadBlock = 16384;

  std::string path_;
  std::FILE* file_ = nullptr;
  std::int64_t fileSize_ = 0;
  std::int32_t entryCount_ = 0;
  std::int32_t nameLength_ = 0;
  std::int64_t dataStart_ = 0;
  std::vector<MrgDirEntry> dir_;
  // The entry names in upper case (the name block, or the names one after the other), and an
  // open-addressing table over them (a power of two of slots, at least twice the names): one block
  // each, however many entries.
  struct NameSlot {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::int32_t index = -1;  // -1: empty slot
  };
  void ResetNames(std::size_t count);
  // The slot holding an upper-case name, or the empty slot where it would go.
  std::size_t SlotFor(std::string_view upper) const;
  // Adds a name of the store unless it is there already (the first entry with a name wins).
  void AddSlot(const NameSlot& name);
  // Appends an upper-case name to the store, then AddSlot.
  void AddName(std::string_view upper, int index);
  std::string_view SlotName(const NameSlot& slot) const {
    return std::string_view(nameStore_).substr(slot.offset, slot.length);
  }
  std::string nameStore_;
  std::vector<NameSlot> nameSlots_;
  bool generated_ = false;
  bool countDiffers_ = false;  // the name block has more or fewer lines than entries
  // The indexes of the archives opened last (see ReadIndex).
  struct KeptIndex;
  static std::vector<KeptIndex>& KeptIndexes();
  bool TakeKeptIndex(std::span<const std::uint8_t> raw);
  void KeepIndex(std::vector<std::uint8_t> raw) const;
  // The bytes of the file at blockPos_ .. blockPos_ + blockSize_ (block_ is made at the first read).
  std::unique_ptr<std::uint8_t[]> block_;
  std::int64_t blockPos_ = 0;
  std::size_t blockSize_ = 0;
};

// Splits a name block into lines: a line ends at CR, LF or the end of the block; after a line one
// CR and then one LF are skipped; a separator after the last line adds no line.
std::vector<std::string_view> Mrg_SplitNames(std::string_view block);

}  // namespace qel
