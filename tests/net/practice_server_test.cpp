// The demo's practice server with several clients at once: two game links on two of the demo
// list's addresses log in side by side, and every status client gets the lamps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/byte_io.h"
#include "common/settings.h"
#include "net/commute.h"
#include "platform/tcp_socket.h"
#include "support/fake_clock.h"
#include "support/fake_game_server.h"
#include "support/login_demo.h"
#include "support/poll_until.h"
#include "support/practice_server.h"

namespace qel {
namespace {

// Polls everything until done() holds; false after a few seconds without it.

// A game link that logs in as soon as it is connected and keeps the first answer's byte.
struct LoginClient {
  LoginClient(const std::string& address, std::uint16_t port, std::uint32_t account) {
    link.SetOnConnect([this, account] {
      ByteWriter login;
      login.U8(1);
      login.U32(account);
      login.U8(6);
      login.Append("secret");
      login.U16(GetSettings().linkStartKey);
      link.SendMsg(login.TakeString());
    });
    link.Connect(address, port);
  }
  void Tick() {
    std::int32_t code;
    std::string payload;
    while (link.RecvQueue().Pop(code, payload))
      if (code == 1 && !payload.empty() && answer < 0) answer = static_cast<std::uint8_t>(payload[0]);
    link.Pump();
    link.SendPending();
  }
  Twb_Commute link;
  int answer = -1;
};

TEST(PracticeServer, TwoClientsLogInAtOnceAndEveryStatusClientGetsTheLamps) {
  test::FakeClock clock(1000);
  std::vector<std::string> log;
  test::PracticeServer server([&](const std::string& line) { log.push_back(line); });
  const auto addresses = server.Addresses();
  ASSERT_EQ(addresses, test::DemoServerAddresses());  // every loopback address can be had on Linux

  // Both connect before either logs in; the answers follow each one's own account.
  LoginClient first(addresses[0], server.GamePort(), 12);
  LoginClient second(addresses[1], server.GamePort(), 21);
  const auto pass = [&] {
    clock.Advance(20);
    ClientSocket::PollAll();
    first.Tick();
    second.Tick();
    server.Poll();
  };
  ASSERT_TRUE(test::PollUntil([&] { return first.answer >= 0 && second.answer >= 0; }, pass));
  EXPECT_EQ(first.answer, 2);   // the character exists
  EXPECT_EQ(second.answer, 1);  // no character yet
  EXPECT_EQ(server.ClientCount(), 2);
  for (const auto& line : log) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;

  // One client leaves; the other stays served.
  first.link.Disconnect();
  ASSERT_TRUE(test::PollUntil([&] { return server.ClientCount() == 1; }, pass));

  std::string statusA, statusB;
  TcpSocket a, b;
  a.OnRead = [&] { statusA += a.Receive(); };
  b.OnRead = [&] { statusB += b.Receive(); };
  a.Open("127.0.0.1", server.StatusPort());
  b.Open("127.0.0.1", server.StatusPort());
  const std::string lamps = test::FakeStatusServer::Packet({{"127.0.0.1", 1}, {"127.0.0.2", 2}, {"127.0.0.3", 3}});
  ASSERT_TRUE(test::PollUntil([&] { return statusA.size() >= lamps.size() && statusB.size() >= lamps.size(); }, pass));
  EXPECT_EQ(statusA, lamps);
  EXPECT_EQ(statusB, lamps);
}

// A server of the list that cannot be had (here no loopback address) is reported down, so its lamp
// stays dark instead of promising an answer.
TEST(PracticeServer, AServerThatCannotBeHadIsReportedDown) {
  test::PracticeServer server([](const std::string&) {}, {"127.0.0.1", "192.0.2.7", "127.0.0.3"});
  EXPECT_EQ(server.Addresses(), (std::vector<std::string>{"127.0.0.1", "127.0.0.3"}));
  std::string status;
  TcpSocket s;
  s.OnRead = [&] { status += s.Receive(); };
  s.Open("127.0.0.1", server.StatusPort());
  const std::string lamps = test::FakeStatusServer::Packet({{"127.0.0.1", 1}, {"192.0.2.7", 0}, {"127.0.0.3", 3}});
  ASSERT_TRUE(test::PollUntil([&] { return status.size() >= lamps.size(); }, [&] {
    ClientSocket::PollAll();
    server.Poll();
  }));
  EXPECT_EQ(status, lamps);
}

}  // namespace
}  // namespace qel
