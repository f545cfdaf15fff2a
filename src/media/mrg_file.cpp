#include "media/mrg_file.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "common/errors.h"
#include "common/trace.h"
#include "media/damaged_files.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace qel {

namespace {

std::string FileNameUpper(std::string_view path) {
  const auto cut = path.find_last_of("\\/");
  return Big5_UpperAscii(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::int32_t LittleI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                   std::uint32_t(p[3]) << 24);
}

// Calls line(position, length) for each line of a name block (see Mrg_SplitNames).
template <typename Line>
void ForEachNameLine(std::string_view block, Line&& line) {
  std::size_t pos = 0;
  while (pos < block.size()) {
    std::size_t end = pos;
    while (end < block.size() && block[end] != '\r' && block[end] != '\n') ++end;
    line(pos, end - pos);
    pos = end;
    if (pos < block.size() && block[pos] == '\r') ++pos;
    if (pos < block.size() && block[pos] == '\n') ++pos;
  }
}

}  // namespace

std::vector<std::string_view> Mrg_SplitNames(std::string_view block) {
  std::vector<std::string_view> lines;
  ForEachNameLine(block,
                  [&](std::size_t pos, std::size_t length) { lines.push_back(block.substr(pos, length)); });
  return lines;
}

Twb_MrgFile::Twb_MrgFile(std::string_view path, Missing missing) : path_(path) {
  const std::optional<std::string> real = File_ResolveExisting(path);
  if (!real) {
    if (missing == Missing::kShow) MessageBox_Show(path_ + "not exists!!!");
    return;
  }
  file_ = std::fopen(real->c_str(), "rb");
  if (file_ == nullptr) {
    Trace_Log("archive cannot be opened: " + path_);
    return;
  }
  // The reads keep their own block of the file (ReadFileAt): no second buffer in the stream.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  if (std::fseek(file_, 0, SEEK_END) == 0) fileSize_ = std::max<long>(0, std::ftell(file_));
  try {
    ReadIndex();
  } catch (const ReadError&) {
    // The file changed or cannot be read as it claims: no entries.
    Trace_Log("archive unreadable: " + path_);
    DamagedFile_Report(path_);
    entryCount_ = nameLength_ = 0;
    dataStart_ = 0;
    dir_.clear();
    ResetNames(0);
    generated_ = false;
  }
}

void Twb_MrgFile::ReadIndex() {
  if (fileSize_ < 8) {
    Trace_Log("archive too short: " + path_);
    DamagedFile_Report(path_);
    return;
  }
  std::uint8_t head[8];
  ReadFileAt(0, head, 8);
  const std::int32_t n = LittleI32(head), l = LittleI32(head + 4);
  // The directory and the name block must lie inside the file.
  const std::int64_t start = 8 + std::int64_t{kMrgDirEntrySize} * n + l;
  if (n < 0 || l < 0 || start > fileSize_) {
    Trace_Log("archive header broken: " + path_);
    DamagedFile_Report(path_);
    return;
  }
  entryCount_ = n;
  nameLength_ = l;
  dataStart_ = start;
  if (n == 0) return;

  // The directory and the name block, read together.
  const std::size_t dirBytes = static_cast<std::size_t>(n) * kMrgDirEntrySize;
  std::vector<std::uint8_t> raw(dirBytes + static_cast<std::size_t>(l));
  ReadFileAt(8, raw.data(), raw.size());
  if (TakeKeptIndex(raw)) return;
  dir_.resize(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < dir_.size(); ++i) {
    const std::uint8_t* p = raw.data() + i * kMrgDirEntrySize;
    dir_[i].size = LittleI32(p);
    dir_[i].offset = LittleI32(p + 4);
    dir_[i].cursor = dataStart_ + dir_[i].offset;
    dir_[i].kind = p[12];
  }
  Index(std::string_view(reinterpret_cast<const char*>(raw.data()) + dirBytes, static_cast<std::size_t>(l)));
  KeepIndex(std::move(raw));
}

// An archive is often opened again and again (a loader opens it for each table or block it
// reads): the index built from the same directory and names under the same path and locale is
// taken as it was, so only the bytes are read again, never an older file's index.
struct Twb_MrgFile::KeptIndex {
  std::string path;
  int locale = 0;
  std::int32_t entryCount = 0, nameLength = 0;
  std::vector<std::uint8_t> raw;  // the directory and the name block
  std::vector<MrgDirEntry> dir;   // cursors at the entries' starts
  std::string nameStore;
  std::vector<NameSlot> nameSlots;
  bool generated = false;
  bool countDiffers = false;
};

namespace {
constexpr std::size_t kKeptIndexes = 8;
std::mutex g_keptIndexLock;
}  // namespace

std::vector<Twb_MrgFile::KeptIndex>& Twb_MrgFile::KeptIndexes() {
  // Never freed: an archive opened while the program ends still finds the list.
  static auto* const kept = new std::vector<KeptIndex>;
  return *kept;
}

bool Twb_MrgFile::TakeKeptIndex(std::span<const std::uint8_t> raw) {
  const std::lock_guard<std::mutex> lock(g_keptIndexLock);
  const int locale = Locale_GetKind();
  for (const KeptIndex& k : KeptIndexes()) {
    if (k.path != path_ || k.locale != locale || k.entryCount != entryCount_ || k.nameLength != nameLength_ ||
        !std::ranges::equal(k.raw, raw))
      continue;
    dir_ = k.dir;
    nameStore_ = k.nameStore;
    nameSlots_ = k.nameSlots;
    generated_ = k.generated;
    countDiffers_ = k.countDiffers;
    if (countDiffers_) Trace_Log("archive name count differs: " + path_);
    return true;
  }
  return false;
}

void Twb_MrgFile::KeepIndex(std::vector<std::uint8_t> raw) const {
  const std::lock_guard<std::mutex> lock(g_keptIndexLock);
  std::vector<KeptIndex>& kept = KeptIndexes();
  // One index per path; the one kept longest goes first when the list is full.
  std::erase_if(kept, [this](const KeptIndex& k) { return k.path == path_; });
  if (kept.size() >= kKeptIndexes) kept.erase(kept.begin());
  kept.push_back(KeptIndex{path_, Locale_GetKind(), entryCount_, nameLength_, std::move(raw), dir_, nameStore_,
                            nameSlots_, generated_, countDiffers_});
}

Twb_MrgFile::~Twb_MrgFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void Twb_MrgFile::Index(std::string_view nameBlock) {
  const std::string fileName = FileNameUpper(path_);
  if (Locale_GetKind() != 3) {
    if (fileName == "MENU01.MRG" && entryCount_ == 434) {
      return BuildSpecialList(nameBlock, {{0, 17}, {69, 70}, {420, 433}}, "mnu1");
    }
    if (fileName == "MENU01.MRG" && entryCount_ == 422) {
      return BuildSpecialList(nameBlock, {{0, 17}, {68, 69}, {408, 421}}, "mnu1");
    }
    if (fileName == "MENUNATION.MRG" && entryCount_ == 227) {
      return BuildSpecialList(nameBlock, {{62, 71}, {163, 178}, {181, 185}}, "mnat");
    }
  }
  if (fileName == "CHANELS.MRG") return BuildSpecialList(nameBlock, {{1, 1}, {43, 265}}, "chnl");

  // Ordinary archive: names are unique and stored in name order, so the n-th line names entry n.
  // A repeated name keeps its first entry; lines beyond the entry count name nothing.
  // The names stay where they are in the upper-case block.
  nameStore_ = Big5_UpperAscii(nameBlock);
  std::size_t lines = 0;
  ForEachNameLine(nameStore_, [&lines](std::size_t, std::size_t) { ++lines; });
  countDiffers_ = static_cast<std::int64_t>(lines) != entryCount_;
  if (countDiffers_) Trace_Log("archive name count differs: " + path_);
  const std::size_t count = std::min(lines, static_cast<std::size_t>(entryCount_));
  ResetNames(count);
  std::size_t i = 0;
  ForEachNameLine(nameStore_, [this, &i, count](std::size_t pos, std::size_t length) {
    if (i < count)
      AddSlot(
          NameSlot{static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(length), static_cast<int>(i)});
    ++i;
  });
}

void Twb_MrgFile::BuildSpecialList(std::string_view nameBlock, const std::vector<std::pair<int, int>>& ranges,
                                   std::string_view prefix) {
  generated_ = true;
  const auto lines = Mrg_SplitNames(nameBlock);
  nameStore_.clear();
  ResetNames(std::min(lines.size(), static_cast<std::size_t>(entryCount_)));
  for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(entryCount_); ++i) {
    const int line = static_cast<int>(i);
    bool isGenerated = false;
    for (const auto& [first, last] : ranges) isGenerated = isGenerated || (line >= first && line <= last);
    std::string name;
    if (isGenerated) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%03d", line);
      name = Big5_UpperAscii(std::string(prefix) + digits);
    } else {
      name = Big5_UpperAscii(lines[i]);
    }
    AddName(name, line);  // the first position with a name wins
  }
}

void Twb_MrgFile::ResetNames(std::size_t count) {
  std::size_t slots = 1;
  while (slots < 2 * count) slots *= 2;
  nameSlots_.assign(count == 0 ? 0 : slots, NameSlot{});
}

std::size_t Twb_MrgFile::SlotFor(std::string_view upper) const {
  const std::size_t mask = nameSlots_.size() - 1;
  const std::size_t hash = std::hash<std::string_view>{}(upper);
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    const NameSlot& slot = nameSlots_[s];
    if (slot.index < 0 || SlotName(slot) == upper) return s;
  }
}

void Twb_MrgFile::AddSlot(const NameSlot& name) {
  NameSlot& slot = nameSlots_[SlotFor(SlotName(name))];
  if (slot.index < 0) slot = name;
}

void Twb_MrgFile::AddName(std::string_view upper, int index) {
  if (nameStore_.size() + upper.size() > std::numeric_limits<std::uint32_t>::max())
    throw ReadError("archive names too long: " + path_);
  const auto at = static_cast<std::uint32_t>(nameStore_.size());
  nameStore_.append(upper);
  AddSlot(NameSlot{at, static_cast<std::uint32_t>(upper.size()), index});
}

int Twb_MrgFile::FindEntry(std::string_view name) const {
  return nameSlots_.empty() ? -1 : nameSlots_[SlotFor(Big5_UpperAscii(name))].index;
}

std::int32_t Twb_MrgFile::GetEntrySize(int index) const { return IsValidIndex(index) ? dir_[index].size : -1; }

std::int32_t Twb_MrgFile::GetEntryPos(int index) const {
  if (!IsValidIndex(index)) return -1;
  const std::int64_t pos = dir_[index].cursor - (dir_[index].offset + dataStart_);
  return pos < std::numeric_limits<std::int32_t>::min() || pos > std::numeric_limits<std::int32_t>::max()
             ? -1
             : static_cast<std::int32_t>(pos);
}

std::uint8_t Twb_MrgFile::GetEntryKind(int index) const { return IsValidIndex(index) ? dir_[index].kind : 0; }

std::int64_t Twb_MrgFile::BytesAvailable(int index, std::int64_t offset) const {
  if (!IsValidIndex(index)) return 0;
  const std::int64_t pos = dataStart_ + dir_[index].offset + offset;
  return pos < 0 || pos > fileSize_ ? 0 : fileSize_ - pos;
}

void Twb_MrgFile::ReadFileAt(std::int64_t pos, std::uint8_t* out, std::size_t n) {
  if (file_ == nullptr) throw ReadError("archive not open: " + path_);
  if (pos < 0 || pos > fileSize_ || static_cast<std::uint64_t>(fileSize_ - pos) < n) {
    throw ReadError("read past the end of the archive: " + path_);
  }
  if (n == 0) return;
  // Small reads come from a block of the file kept from the last read that missed it: the loaders
  // read an entry's head, records and data in small steps, each a system call of its own otherwise.
  if (n >= kReadBlock) {
    ReadFileDirect(pos, out, n);
    return;
  }
  if (pos < blockPos_ || pos + static_cast<std::int64_t>(n) > blockPos_ + static_cast<std::int64_t>(blockSize_)) {
    if (!block_) block_ = std::make_unique_for_overwrite<std::uint8_t[]>(kReadBlock);
    // At least n bytes: the check above keeps n within the file.
    const auto size = static_cast<std::size_t>(std::min<std::int64_t>(kReadBlock, fileSize_ - pos));
    blockSize_ = 0;
    ReadFileDirect(pos, block_.get(), size);
    blockPos_ = pos;
    blockSize_ = size;
  }
  std::memcpy(out, block_.get() + (pos - blockPos_), n);
}

void Twb_MrgFile::ReadFileDirect(std::int64_t pos, std::uint8_t* out, std::size_t n) {
  if (std::fseek(file_, static_cast<long>(pos), SEEK_SET) != 0 || std::fread(out, 1, n, file_) != n) {
    throw ReadError("read past the end of the archive: " + path_);
  }
}

std::int32_t Twb_MrgFile::ReadAt(int index, std::span<std::uint8_t> buffer, std::int32_t offset) {
  if (!IsValidIndex(index)) return 0;
  MrgDirEntry& e = dir_[index];
  const std::int64_t pos = dataStart_ + e.offset + offset;
  ReadFileAt(pos, buffer.data(), buffer.size());
  e.cursor = pos + static_cast<std::int64_t>(buffer.size());
  return static_cast<std::int32_t>(buffer.size());
}

std::int32_t Twb_MrgFile::ReadNext(int index, std::span<std::uint8_t> buffer) {
  if (!IsValidIndex(index)) return 0;
  MrgDirEntry& e = dir_[index];
  ReadFileAt(e.cursor, buffer.data(), buffer.size());
  e.cursor += static_cast<std::int64_t>(buffer.size());
  return static_cast<std::int32_t>(buffer.size());
}

std::int32_t Twb_MrgFile::ReadEntry(int index, std::span<std::uint8_t> buffer) {
  if (!IsValidIndex(index)) return 0;
  const std::int32_t size = dir_[index].size;
  if (size < 0) throw ReadError("negative entry size in " + path_);
  if (buffer.size() < static_cast<std::size_t>(size)) throw RangeError("entry larger than its buffer");
  return ReadAt(index, buffer.first(static_cast<std::size_t>(size)), 0);
}

Bytes Twb_MrgFile::ReadEntry(int index) {
  if (!IsValidIndex(index)) return {};
  const std::int32_t size = dir_[index].size;
  if (size < 0 || size > BytesAvailable(index)) throw ReadError("entry runs past the end of " + path_);
  Bytes out(static_cast<std::size_t>(size));
  ReadAt(index, out, 0);
  return out;
}

void Twb_MrgFile::SeekEntry(int index, std::int32_t offset) {
  if (!IsValidIndex(index)) return;
  dir_[index].cursor = dataStart_ + dir_[index].offset + offset;
}

std::int32_t Twb_MrgFile::ReadI32At(int index, std::int32_t offset) {
  std::uint8_t b[4] = {};
  ReadAt(index, b, offset);
  return LittleI32(b);
}

std::int32_t Twb_MrgFile::ReadI32Next(int index) {
  std::uint8_t b[4] = {};
  ReadNext(index, b);
  return LittleI32(b);
}

}  // namespace qel
