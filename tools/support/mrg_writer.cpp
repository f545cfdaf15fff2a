#include "support/mrg_writer.h"

#include <algorithm>
#include <cstring>

#include "common/big5_text.h"

namespace qel::test {

MrgWriter& MrgWriter::Add(std::string name, Bytes data, std::uint8_t kind) {
  entries_.push_back({std::move(name), std::move(data), kind});
  return *this;
}

MrgWriter& MrgWriter::Add(std::string name, std::string_view data, std::uint8_t kind) {
  return Add(std::move(name), Bytes(data.begin(), data.end()), kind);
}

MrgWriter& MrgWriter::SortByName() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const MrgEntrySpec& a, const MrgEntrySpec& b) {
    return Big5_UpperAscii(a.name) < Big5_UpperAscii(b.name);
  });
  return *this;
}

Bytes MrgWriter::Build() const {
  const char* sep = separator_ == Separator::CrLf ? "\r\n" : separator_ == Separator::Lf ? "\n" : "\r";
  std::string names;
  for (size_t i = 0; i < entries_.size(); ++i) {
    names += entries_[i].name;
    if (i + 1 < entries_.size() || trailing_) names += sep;
  }
  ByteWriter w;
  w.I32(static_cast<std::int32_t>(entries_.size()));
  w.I32(static_cast<std::int32_t>(names.size()));
  std::int32_t offset = 0;
  for (const auto& e : entries_) {
    w.I32(static_cast<std::int32_t>(e.data.size()));
    w.I32(offset);
    w.I32(0);
    w.U8(e.kind);
    offset += static_cast<std::int32_t>(e.data.size());
  }
  // The names and the entries' bytes follow the table, copied with memcpy into a buffer of the
  // whole size: some archives of the demo install are over ten megabytes, and an insert under the
  // address sanitizer moves them a byte at a time.
  std::size_t size = w.Size() + names.size();
  for (const auto& e : entries_) size += e.data.size();
  Bytes out = w.Take();
  std::size_t at = out.size();
  out.resize(size);
  std::memcpy(out.data() + at, names.data(), names.size());
  at += names.size();
  for (const auto& e : entries_) {
    if (!e.data.empty()) std::memcpy(out.data() + at, e.data.data(), e.data.size());
    at += e.data.size();
  }
  return out;
}

}  // namespace qel::test
