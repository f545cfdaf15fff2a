/*
 * Packs numbers into message bytes and supplies the current second, from the system clock or an
 * installed source.
 */
#include "net/msg_sender.h"

#include <chrono>

namespace qel {

Tcs_MsgSender* g_MsgSender = nullptr;

namespace sender {

namespace {

constinit SecondSource g_secondSource = nullptr;

}  // namespace

int CurrentSecond() {
  // The remainder allows a source that counts past a minute: 125 gives 5.
  if (g_secondSource) return g_secondSource() % 60;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count() % 60);
}

SecondSource SetSecondSource(SecondSource source) {
  const SecondSource previous = g_secondSource;
  g_secondSource = source;
  return previous;
}

}  // namespace sender

std::string Tcs_MsgSender::WordToStr(std::uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Tcs_MsgSender::LongToStr(std::uint32_t value) {
  // Low word first, so 0x01020304 becomes 04 03 02 01; zero bytes are kept.
  return WordToStr(static_cast<std::uint16_t>(value & 0xFFFF)) + WordToStr(static_cast<std::uint16_t>(value >> 16));
}

}  // namespace qel
