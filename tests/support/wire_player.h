#pragma once
// A player of the practice world without a client: a game link that logs in as soon as it is
// connected, keeps the login answer's byte and every message after it, and sends what a test
// scripts. A second player beside the headless client, or several in the server's own tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/commute.h"

namespace qel::test {

struct WirePlayer {
  WirePlayer(const std::string& address, std::uint16_t port, std::uint32_t account);
  // Takes what arrived and sends what waits; the link's socket is polled by the caller
  // (ClientSocket::PollAll) or by Poll.
  void Tick();
  // The link's socket, then Tick.
  void Poll();
  // Sends a message: category, sub-code, then the bytes.
  void Send(int category, int sub, const std::string& bytes = {});
  // The messages of a code and sub-code received so far (payload after the sub-code), taken out.
  std::vector<std::string> Take(std::int32_t code, int sub);

  Twb_Commute link;
  int answer = -1;
  std::vector<std::pair<std::int32_t, std::string>> messages;
};

}  // namespace qel::test
