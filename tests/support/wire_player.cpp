/*
 * Runs a game link step by step for a test. The constructor sets up the login and starts
 * connecting; each Tick then empties the receive queue into answer and messages before it pumps
 * the link and sends. Nothing moves between ticks, so a test must keep calling Tick or Poll before
 * it looks with Take.
 */
#include "support/wire_player.h"

#include <algorithm>

#include "common/byte_io.h"
#include "common/settings.h"

namespace qel::test {

WirePlayer::WirePlayer(const std::string& address, std::uint16_t port, std::uint32_t account) {
  // Set before Connect, so the login is in place whenever the connection comes up. It captures
  // this, so the player must stay at its address.
  link.SetOnConnect([this, account] {
    ByteWriter login;
    login.U8(1);
    login.U32(account);
    // Length of the text appended next; the two must change together.
    login.U8(6);
    login.Append("secret");
    login.U16(GetSettings().linkStartKey);
    link.SendMsg(login.TakeString());
  });
  link.Connect(address, port);
}

void WirePlayer::Tick() {
  std::int32_t code;
  std::string payload;
  while (link.RecvQueue().Pop(code, payload)) {
    // Only the first non-empty code 1 message becomes the answer; later ones are kept in messages.
    // The unsigned cast gives 0 to 255, so -1 still means no answer yet.
    if (code == 1 && !payload.empty() && answer < 0) answer = static_cast<std::uint8_t>(payload[0]);
    else messages.emplace_back(code, payload);
  }
  link.Pump();
  link.SendPending();
}

void WirePlayer::Poll() {
  link.PollSocket();
  Tick();
}

void WirePlayer::Send(int category, int sub, const std::string& bytes) {
  link.SendMsg(std::string{static_cast<char>(category), static_cast<char>(sub)} + bytes);
}

std::vector<std::string> WirePlayer::Take(std::int32_t code, int sub) {
  std::vector<std::string> out;
  // Messages that do not match stay for a later Take. For code 11 and sub-code 3, the payload
  // bytes 3, 'a', 'b' come out as "ab".
  std::erase_if(messages, [&](const auto& m) {
    if (m.first != code || m.second.empty() || static_cast<std::uint8_t>(m.second[0]) != sub) return false;
    out.push_back(m.second.substr(1));
    return true;
  });
  return out;
}

}  // namespace qel::test
