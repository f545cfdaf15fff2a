/*
 * Builds scrambled server frames and cuts client frames back into messages. Encode maps the code
 * when mapping is on, EncodeRaw puts it before the payload, and Frame adds the header and
 * scrambles everything. LoginAnswer must precede SwitchKeys, because it prepares the table and
 * pending key that the switch brings into use. The client direction keeps to the start key
 * throughout.
 */
#include "support/link_wire.h"

#include <stdexcept>

#include "common/settings.h"

namespace qel::test {

namespace {

void PutU32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string Frame(std::string content, const std::array<std::uint8_t, 256>& checkBytes, std::uint8_t key) {
  std::string frame;
  // The length counts its own header: 253 content bytes make a short frame of 255, while 254 make
  // a long one of 257, so 256 never occurs.
  if (content.size() + 2 <= 255) {
    const std::size_t total = content.size() + 2;
    frame.push_back(static_cast<char>(checkBytes[total]));
    frame.push_back(static_cast<char>(total));
  } else {
    const std::size_t total = content.size() + 3;
    if (total > 0xFFFF) throw std::length_error("frame too long");
    frame.push_back(0);
    frame.push_back(static_cast<char>(total & 0xFF));
    frame.push_back(static_cast<char>(total >> 8));
  }
  frame += content;
  // The header is scrambled too, so the long frame's zero marker travels as the key itself.
  for (char& c : frame) c = static_cast<char>(c ^ static_cast<char>(key));
  return frame;
}

}  // namespace

ServerWire::ServerWire() {
  const Settings& s = GetSettings();
  startKey_ = s.linkStartKey;
  sendKey_ = startKey_;
  // The check byte of length L: step from the start position, one step per length.
  std::uint32_t position = s.linkCheckStart;
  for (std::size_t length = 1; length < checkBytes_.size(); ++length) {
    // The result stays in 1..255, so a check byte can't be mistaken for the zero that marks a long
    // frame.
    position = (position * s.linkCheckMultiplier + s.linkCheckIncrement) % 255 + 1;
    checkBytes_[length] = static_cast<std::uint8_t>(position);
  }
}

void ServerWire::FillTable(std::uint32_t seed) {
  const Settings& s = GetSettings();
  std::uint32_t state = seed;
  for (std::size_t i = 1; i < table_.size(); ++i) {
    state = state * s.randomMultiplier + s.randomIncrement;
    // The product's high half scales the state to below the bound: state 0x80000000 with bound 100
    // gives 50, stored as 51.
    const auto below = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * s.linkCodeBound) >> 32);
    table_[i] = static_cast<std::int32_t>(below + 1);
  }
}

std::string ServerWire::EncodeRaw(std::uint32_t wireCode, std::string_view payload) const {
  std::string content;
  PutU32(content, wireCode);
  content += payload;
  return Frame(std::move(content), checkBytes_, sendKey_);
}

std::string ServerWire::Encode(std::int32_t code, std::string_view payload) const {
  std::uint32_t wire = static_cast<std::uint32_t>(code);
  if (mapping_) {
    if (code < 1 || code > 255) throw std::out_of_range("no table entry for the code");
    wire = static_cast<std::uint32_t>(table_[static_cast<std::size_t>(code)]);
  }
  return EncodeRaw(wire, payload);
}

std::string ServerWire::LoginAnswer(std::uint8_t answer, const std::array<std::uint8_t, 10>& keyBlock) {
  std::string payload(1, static_cast<char>(answer));
  for (std::uint8_t b : keyBlock) payload.push_back(static_cast<char>(b));
  // Encoded before the state changes, so the client can read it with what it already has.
  std::string frame = Encode(1, payload);
  keyBytes_ = keyBlock;
  std::uint32_t sum = 0;
  for (std::uint8_t b : keyBlock) sum += b;
  FillTable(sum & 0xFFFF);
  const std::uint8_t which = keyBlock[3];
  // The fourth key byte picks the pending key, counting from 1: 7 takes keyBlock[6]. Outside 1..10
  // the earlier pending key stays.
  if (which >= 1 && which <= 10) pendingKey_ = keyBlock[which - 1u];
  return frame;
}

std::string ServerWire::SwitchKeys() {
  std::string frame = Encode(46, std::string(1, '\x04'));
  sendKey_ = pendingKey_;
  mapping_ = true;
  return frame;
}

std::string ServerWire::Reseed(std::uint32_t seed) {
  std::string payload(1, '\x05');
  PutU32(payload, seed);
  // The announcing frame still uses the old table; refilling first would map its code by entries
  // the client lacks.
  std::string frame = Encode(46, payload);
  FillTable(seed);
  return frame;
}

// On false the buffer is left uncut, though messages from earlier good frames have already been
// appended.
bool ServerWire::CutClientFrames(std::string& buffer, std::vector<std::string>& messages) const {
  std::size_t at = 0;
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(buffer[at + i] ^ static_cast<char>(startKey_)); };
  while (buffer.size() - at >= 3) {
    std::size_t total = 0, head = 0;
    if (byte(0) == 0) {
      total = byte(1) | static_cast<std::size_t>(byte(2)) << 8;
      head = 3;
      if (total < 257) return false;  // a long frame is only used above 255 bytes
    } else {
      total = byte(1);
      head = 2;
      if (total < 3 || byte(0) != checkBytes_[total]) return false;
    }
    // An incomplete frame stays in the buffer until a later call finds the rest.
    if (buffer.size() - at < total) break;
    std::string message = buffer.substr(at + head, total - head);
    for (char& c : message) c = static_cast<char>(c ^ static_cast<char>(startKey_));
    messages.push_back(std::move(message));
    at += total;
  }
  buffer.erase(0, at);
  return true;
}

// Formula indexes count from 1. Key bytes 3, 4 and 5 with product 2, factor 10 and offset 1 give
// 24 + 50 + 1 = 75.
std::int64_t ServerWire::CheckValue(int n) const {
  if (n < 1 || n > 10) return 0;
  const auto& f = GetSettings().linkCheckFormulas[static_cast<std::size_t>(n - 1)];
  auto k = [&](int i) -> std::int64_t { return keyBytes_[static_cast<std::size_t>(i - 1)]; };
  return k(f.a) * k(f.b) * f.product + k(f.c) * f.factor + f.offset;
}

}  // namespace qel::test
