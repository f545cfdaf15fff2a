#pragma once
// A game link for sender tests: a Twb_Commute over a FakeSocket, connected, installed as g_Commute
// while it lives, recording every message handed to SendMsg in order.
#include <memory>
#include <string>
#include <vector>

#include "net/commute.h"
#include "support/fake_socket.h"

namespace qel::test {

class LinkCapture {
 public:
  explicit LinkCapture(bool connected = true);
  ~LinkCapture();
  LinkCapture(const LinkCapture&) = delete;
  LinkCapture& operator=(const LinkCapture&) = delete;

  // The messages handed over since the last Take, oldest first.
  std::vector<std::string> Take();
  // The only message handed over since the last Take; fails the test when there is not exactly one.
  std::string TakeOne();

  Twb_Commute& commute() { return *commute_; }
  FakeSocket& socket() { return *socket_; }
  std::vector<std::string> sent;

 private:
  FakeSocket* socket_ = nullptr;
  std::unique_ptr<Twb_Commute> commute_;
  Twb_Commute* previous_ = nullptr;
};

// The messages a stream of outgoing bytes carries (category byte first): the stream is
// unscrambled with the link's start key and cut into frames by the rules the game server uses.
// Checks each short frame's check byte; a stream that does not cut cleanly fails the test.
std::vector<std::string> DecodeClientStream(const std::string& wire);

}  // namespace qel::test
