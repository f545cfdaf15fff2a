/*
 * Turns outgoing messages into frames and cuts the received byte stream back into messages for the
 * queue. A key block fills the key bytes and the code table and sets a pending key, but incoming
 * frames keep the old key and plain codes until the server's switch request arrives. The parser
 * handles that request and the reseed request itself, as they change how the following frames are
 * read. Scrambling of outgoing frames is a separate step after building them.
 */
#include "net/net_frame.h"

#include "common/checked.h"
#include "common/errors.h"
#include "common/game_random.h"
#include "common/settings.h"
#include "net/msg_fields.h"

namespace qel {

namespace {

constexpr std::int32_t kConnectionRequest = 46;
constexpr std::uint8_t kSwitchKeys = 4;
constexpr std::uint8_t kReseed = 5;
// The local message queued in place of the key switch: the banner cache's version check.
constexpr std::int32_t kSwitchNotice = 42;

}  // namespace

// Random draws can repeat, so the scan must run upwards: if entries 7 and 20 are both 300, the
// result is 7. A value without an entry gives -1, and ParseFrames queues the message under that
// code.
std::int32_t TCodeTable::MapCode(std::int32_t value) const {
  for (int i = 1; i <= 255; ++i)
    if (entries_[static_cast<std::size_t>(i)] == value) return i;
  return -1;
}

void TCodeTable::Refill(std::uint32_t seed) {
  // This reseeds the client's generator, not a private one, so its later draws change too. The
  // entries depend on drawing in index order.
  GameRandom::Seed(seed);
  const std::uint32_t bound = GetSettings().linkCodeBound;
  for (std::size_t i = 1; i <= 255; ++i)
    entries_[i] = static_cast<std::int32_t>(GameRandom::Below(bound)) + 1;
}

void TCheckTable::Build() {
  const Settings& s = GetSettings();
  std::uint32_t v = s.linkCheckStart;
  entries_[0] = 0;
  for (std::size_t length = 1; length <= 255; ++length) {
    // The remainder plus 1 lies in 1 to 255. It must never be 0, because a first byte of 0 marks a
    // long frame.
    v = (v * s.linkCheckMultiplier + s.linkCheckIncrement) % 255 + 1;
    entries_[length] = static_cast<std::uint8_t>(v);
  }
}

std::int64_t Link_CheckFormula(int n, const std::array<std::uint8_t, 11>& keyBytes) {
  if (n < 1 || n > 10) return 0;
  const LinkCheckFormula& f = GetSettings().linkCheckFormulas[static_cast<std::size_t>(n - 1)];
  auto k = [&](std::uint8_t i) -> std::int64_t { return keyBytes[checked_index(i, keyBytes.size())]; };
  // Computed in 64 bits throughout. With key bytes 2, 3 and 4, product 5, factor 6 and offset 7
  // the result is 2*3*5 + 4*6 + 7 = 61.
  return k(f.a) * k(f.b) * f.product + k(f.c) * f.factor + f.offset;
}

TFrameCodec::TFrameCodec() {
  const std::uint8_t start = GetSettings().linkStartKey;
  keys.receiveKey = start;
  keys.sendKey = start;
  checks.Build();
}

std::string TFrameCodec::MakeFrame(std::uint8_t category, std::string_view body) const {
  std::string frame;
  const std::size_t n = body.size();
  // The length counts header and category too. A body of 252 bytes gives 255, the most one byte
  // holds; 253 bytes give a long frame of 257, starting 0, 1, 1.
  if (n <= 252) {
    const std::size_t length = n + 3;
    frame.reserve(length);
    frame.push_back(static_cast<char>(checks[length]));
    frame.push_back(static_cast<char>(length));
  } else {
    if (n > 65535 - 4) throw RangeError("message too long for a frame");
    const std::size_t length = n + 4;
    frame.reserve(length);
    frame.push_back('\0');
    frame.push_back(static_cast<char>(length & 0xFF));
    frame.push_back(static_cast<char>(length >> 8));
  }
  frame.push_back(static_cast<char>(category));
  frame.append(body);
  return frame;
}

void TFrameCodec::Scramble(std::string& bytes, std::uint8_t key) {
  for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key);
}

TFrameCodec::ParseResult TFrameCodec::ParseFrames(std::string& buffer, TRecvQueue& queue) {
  std::size_t pos = 0;
  ParseResult result = ParseResult::Ok;
  auto at = [&](std::size_t i, std::uint8_t key) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(buffer[pos + i]) ^ key);
  };
  // Three bytes are the longest header, so both forms can be read without a further check.
  while (buffer.size() - pos > 2) {
    // The key is taken again for every frame: a key switch acts from the next frame on.
    const std::uint8_t key = keys.receiveKey;
    const std::size_t available = buffer.size() - pos;
    std::size_t length = 0, header = 0;
    if (at(0, key) != 0) {
      length = at(1, key);
      header = 2;
    } else {
      length = at(1, key) | static_cast<std::size_t>(at(2, key)) << 8;
      header = 3;
    }
    // A frame needs its header and at least two content bytes for its code.
    if (length < header + 2) {
      result = ParseResult::Broken;
      break;
    }
    // An unfinished frame stays in the buffer still scrambled and is read again when more bytes
    // have come.
    if (length > available) break;
    std::string content = buffer.substr(pos + header, length - header);
    pos += length;
    Scramble(content, key);

    std::int32_t code = Msg_ReadLong(content);
    if (code < 0) {
      result = ParseResult::Broken;
      break;
    }
    if (codes.mapping) code = codes.MapCode(code);
    if (code == kConnectionRequest) {
      if (content.empty()) {
        result = ParseResult::Broken;
        break;
      }
      const auto sub = static_cast<std::uint8_t>(content[0]);
      if (sub == kReseed) {
        ReseedCodeTable(std::string_view(content).substr(1));
        continue;
      }
      if (sub == kSwitchKeys) {
        // Key and mapping change together; the rest of this buffer is already read with both.
        keys.receiveKey = keys.pendingReceiveKey;
        codes.mapping = true;
        queue.Push(kSwitchNotice, std::string(1, static_cast<char>(kSwitchKeys)));
        continue;
      }
    }
    queue.Push(code, std::move(content));
    if (queue.Count() > kMaxQueuedMessages || queue.Bytes() > kMaxQueuedBytes) {
      result = ParseResult::Broken;
      break;
    }
  }
  buffer.erase(0, pos);
  return result;
}

void TFrameCodec::ApplyKeyBlock(std::string_view block) {
  if (block.empty()) return;
  std::uint16_t seed = 0;
  for (std::size_t i = 1; i <= 10; ++i) {
    keys.keyBytes[i] = i <= block.size() ? static_cast<std::uint8_t>(block[i - 1]) : 0;
    // Ten bytes add up to at most 2550, so the sum cannot overflow. Bytes missing from a short
    // block count as 0.
    seed = static_cast<std::uint16_t>(seed + keys.keyBytes[i]);
  }
  codes.Refill(seed);
  const std::uint8_t which = keys.keyBytes[4];
  if (which < 1 || which > 10) throw RangeError("key block names key byte " + std::to_string(which));
  // The fourth byte picks the key by position: if it is 7, the seventh byte becomes the pending
  // key.
  keys.pendingReceiveKey = keys.keyBytes[which];
}

void TFrameCodec::ReseedCodeTable(std::string_view payload) {
  std::string seedBytes(payload.substr(0, 4));
  codes.Refill(static_cast<std::uint32_t>(Msg_ReadLong(seedBytes)));
}

}  // namespace qel
