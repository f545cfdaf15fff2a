// The game link's incoming frame parser, the key block, the field readers on every payload it
// yields, and the status packet parser, fed with arbitrary bytes in arbitrary pieces.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "net/j_commute.h"
#include "net/msg_fields.h"
#include "net/net_frame.h"
#include "platform/tcp_socket.h"

namespace {

// A socket that never connects: the target only feeds bytes.
class NoSocket : public qel::ClientSocket {
 public:
  void Open(const std::string&, std::uint16_t) override {}
  void Close() override {}
  bool Active() const override { return false; }
  bool IsConnected() const override { return false; }
  int Send(std::span<const std::uint8_t>) override { return 0; }
  std::string Receive() override { return {}; }
  void Poll() override {}
};

void ReadFields(std::string payload, std::uint8_t plan) {
  try {
    for (int i = 0; i < 16 && !payload.empty(); ++i) {
      switch ((plan >> (i % 4 * 2)) & 3) {
        case 0: qel::Msg_ReadByte(payload); break;
        case 1: qel::Msg_ReadWord(payload); break;
        case 2: qel::Msg_ReadLong(payload); break;
        default: qel::Msg_ReadStr(payload, i % 5); break;  // widths 0..4, the odd ones read nothing
      }
    }
  } catch (const std::exception&) {
    // A text length above 255 ends the message's handling, as the dispatcher's guard does.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t chunk = static_cast<std::size_t>(data[0]) + 1;
  const std::uint8_t plan = data[1];
  const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

  qel::TFrameCodec codec;
  qel::TRecvQueue queue;
  std::string buffer;
  bool broken = false;
  for (std::size_t at = 0; at < input.size() && !broken; at += chunk) {
    buffer.append(input.substr(at, chunk));
    broken = codec.ParseFrames(buffer, queue) == qel::TFrameCodec::ParseResult::Broken;
    std::int32_t code;
    std::string payload;
    while (queue.Pop(code, payload)) {
      if (code == 1 && !payload.empty()) {
        try {
          codec.ApplyKeyBlock(std::string_view(payload).substr(1));
        } catch (const std::exception&) {
        }
      }
      ReadFields(payload, plan);
    }
  }

  qel::Twb_JCommute status(std::make_unique<NoSocket>());
  for (std::size_t at = 0; at < input.size(); at += chunk) status.Feed(input.substr(at, chunk));
  return 0;
}
