/*
 * Carries the login between programs as a fixed 64-byte record in a named shared-memory block. A
 * channel first opens or creates its block, then copies whole records in and out, so callers work
 * on their own copy and must write it back for a change to be seen. The channel's destructor
 * unlinks a block it created unless KeepBlock was called, and RemoveStaleBlocks clears up those
 * whose maker ended without doing so.
 */
#include "shell/handoff.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>

#include "platform/process.h"

namespace qel {

// The length byte comes from shared memory and is capped before use: with max 16, a stored 200
// reads 16 characters and stays inside the field.
std::string THandoffRecord::Text(std::size_t at, std::size_t max) const {
  const std::size_t len = std::min<std::size_t>(bytes_[at], max);
  return std::string(reinterpret_cast<const char*>(bytes_.data() + at + 1), len);
}

void THandoffRecord::SetText(std::size_t at, std::size_t max, std::string_view text) {
  const std::size_t len = std::min(text.size(), max);
  // The field is cleared over its length byte and all its characters, so a shorter text leaves no
  // tail of a longer one behind.
  std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at), max + 1, 0);
  bytes_[at] = static_cast<std::uint8_t>(len);
  std::memcpy(bytes_.data() + at + 1, text.data(), len);
}

std::int32_t THandoffRecord::I32(std::size_t at) const {
  // Built byte by byte, lowest first, because the fields sit at unaligned offsets such as 33; the
  // layout is thus the same on any machine.
  return static_cast<std::int32_t>(std::uint32_t(bytes_[at]) | std::uint32_t(bytes_[at + 1]) << 8 |
                                   std::uint32_t(bytes_[at + 2]) << 16 | std::uint32_t(bytes_[at + 3]) << 24);
}

void THandoffRecord::SetI32(std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void THandoffRecord::ClearWork() {
  std::fill(bytes_.begin() + 37, bytes_.begin() + 62, 0);
  bytes_[62] = 0;
  bytes_[63] = 0;
}

void THandoffRecord::WipePassword() { OPENSSL_cleanse(bytes_.data(), kPasswordMax + 1); }

std::string HandoffChannel::ChannelName(std::string_view channelId) {
  return std::string(kNamePrefix) + std::string(channelId);
}

HandoffChannel::HandoffChannel(std::string& channelId) {
  if (!channelId.empty()) {
    memory_ = std::make_unique<TSharedMemory>(ChannelName(channelId), THandoffRecord::kSize,
                                              TSharedMemory::Mode::OpenOrCreate);
    return;
  }
  // A fresh identifier from the tick count and this process, so two clients started in the same
  // millisecond never meet; a name that exists already is never reused.
  std::uint32_t tick = Process_SystemTickCount();
  const std::string process = "." + std::to_string(Process_Id() % 100000);
  for (int attempt = 0;; ++attempt, ++tick) {
    std::string id = std::to_string(tick) + process;
    try {
      memory_ = std::make_unique<TSharedMemory>(ChannelName(id), THandoffRecord::kSize, TSharedMemory::Mode::CreateFresh);
      // Stored only once the block exists, so a failed construction leaves the caller's identifier
      // empty.
      channelId = id;
      return;
    } catch (const ESharedMemoryError&) {
      // A taken name moves on to the next tick; the failure after 1000 retries goes to the caller,
      // which also ends the loop when the error has another cause.
      if (attempt >= 1000) throw;
    }
  }
}

namespace {

// The process number a fresh identifier ("<tick>.<process % 100000>") carries, or -1 for an
// identifier of another form.
long FreshIdentifierProcess(std::string_view id) {
  const std::size_t dot = id.find('.');
  // "5123.789" gives 789, while "5123.", ".789" and a part of more than five digits give -1. The
  // loop below also turns down a second dot.
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == id.size() || id.size() - dot - 1 > 5) return -1;
  for (std::size_t i = 0; i < id.size(); ++i)
    if (i != dot && (id[i] < '0' || id[i] > '9')) return -1;
  return std::stol(std::string(id.substr(dot + 1)));
}

}  // namespace

int HandoffChannel::RemoveStaleBlocks() {
  int removed = 0;
  for (const std::string& name : TSharedMemory::NamesStartingWith(kNamePrefix)) {
    const long process = FreshIdentifierProcess(std::string_view(name).substr(kNamePrefix.size()));
    // The identifier holds only a remainder (process 1234567 leaves 34567), so the divisor goes
    // along with it. Names of another form are skipped, as their maker can't be told.
    if (process < 0 || Process_AnyRunningWithId(static_cast<std::uint32_t>(process), 100000)) continue;
    try {
      TSharedMemory block(name, THandoffRecord::kSize, TSharedMemory::Mode::OpenOrCreate);
      if (block.Bytes()[62] != 0) continue;  // handed off: the outside program still comes for it
      block.Unlink();
      ++removed;
    } catch (const ESharedMemoryError&) {
      // someone else's block, or one that went away meanwhile
    }
  }
  return removed;
}

HandoffChannel::~HandoffChannel() {
  // A block this client made for itself goes with it, unless the login was handed over through it.
  if (memory_ && memory_->Created() && !keep_) memory_->Unlink();
}

THandoffRecord HandoffChannel::Read() const {
  const auto bytes = memory_->Bytes();
  std::array<std::uint8_t, THandoffRecord::kSize> copy{};
  std::copy_n(bytes.begin(), copy.size(), copy.begin());
  THandoffRecord record(copy);
  // The plain array doesn't clear itself as THandoffRecord does in its destructor, so the password
  // is wiped from it here.
  OPENSSL_cleanse(copy.data(), copy.size());
  return record;
}

THandoffRecord HandoffChannel::ReadAndTakePassword() {
  // The copy must come before the wipe; the returned record still holds the password.
  THandoffRecord record = Read();
  OPENSSL_cleanse(memory_->Bytes().data(), THandoffRecord::kPasswordMax + 1);
  return record;
}

void HandoffChannel::Write(const THandoffRecord& record, bool withPassword) {
  auto bytes = memory_->Bytes();
  std::copy(record.Bytes().begin(), record.Bytes().end(), bytes.begin());
  if (!withPassword) OPENSSL_cleanse(bytes.data(), THandoffRecord::kPasswordMax + 1);
}

}  // namespace qel
