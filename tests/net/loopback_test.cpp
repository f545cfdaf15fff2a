// The game link and the status client against the loopback servers of tests/support, over real
// sockets: connect, log in, switch keys, reseed, keep-alives, chopped and joined frames, close.
#include <gtest/gtest.h>

#include <functional>

#include "common/game_clock.h"
#include "common/settings.h"
#include "net/commute.h"
#include "net/j_commute.h"
#include "net/msg_fields.h"
#include "net/net_message.h"
#include "support/fake_clock.h"
#include "support/fake_game_server.h"
#include "support/poll_until.h"
#include "support/temp_install.h"

namespace qel {
namespace {

using test::FakeGameServer;
using test::FakeStatusServer;
using test::ServerStep;

// Polls everything until done() holds; false after a few seconds without it.

// The client side of the exchange as the shell and the dispatcher would play it.
struct Client {
  // Installs its own link as g_Commute, because TNetMessage::Send names no link. Two Clients alive
  // at once would therefore fight over the global. The connect handler queues the checksum report
  // before the login, and the tests rely on that order.
  Client() {
    g_Commute = &link;
    link.SetOnConnect([this] {
      link.Connected = true;
      // The checksum report leaves at once, the login with the next pump.
      TNetMessage(3, 5).Byte(1).Raw("report").Send();
      TNetMessage(1).Long(4711).Str8("secret").Word(GetSettings().linkStartKey).Send();
    });
    link.SetOnDisconnect([this] {
      link.Connected = false;
      ++disconnects;
    });
  }
  // The link is a member and dies with the Client, so the global must not keep pointing at it.
  ~Client() { g_Commute = nullptr; }

  // One client tick: socket events first, then the received messages, then the outgoing side.
  // Answers built while the queue is drained are thus already waiting when Pump and SendPending
  // run.
  void Tick() {
    ClientSocket::PollAll();
    std::int32_t code;
    std::string payload;
    while (link.RecvQueue().Pop(code, payload)) {
      // Recorded before it is examined, because Msg_ReadByte below takes its byte out of payload.
      received.emplace_back(code, payload);
      // The first payload byte is the login result and the key block follows it. The empty check
      // matters because substr(1) on an empty view throws.
      if (code == 1 && !payload.empty()) {
        // The login answer: take the key block and enter the map.
        link.ApplyKeyBlock(std::string_view(payload).substr(1));
        TNetMessage(7, 4).Send();
      }
      if (code == 46 && Msg_ReadByte(payload) == 1) TNetMessage(42, 1).Long(GameClock::Now()).Send();
    }
    link.Pump();
    link.SendPending();
  }

  Twb_Commute link;
  std::vector<std::pair<std::int32_t, std::string>> received;
  int disconnects = 0;
};

// Key byte 4 is 9, so it names key byte 9 as the next receive key. Frames after the switch are
// therefore scrambled with 7 instead of the start key.
const std::array<std::uint8_t, 10> kBlock{17, 2, 250, 9, 33, 4, 5, 6, 7, 0xC1};  // key byte 9 = 7

class LoopbackLogin : public ::testing::TestWithParam<std::vector<std::size_t>> {};

// Runs the same login script once for each chunk list, so the result must not depend on where the
// byte stream is cut.
TEST_P(LoopbackLogin, LogsInSwitchesKeysAndAnswersKeepAlives) {
  test::FakeClock clock(777000);
  FakeGameServer server;
  server.SetChunks(GetParam());
  // The order is the point of the script. The first keep-alive request comes after the key switch,
  // so answering it proves the new key and the mapped codes. The walk message and the second
  // request come after the reseed, so they prove that both sides rebuilt the same code table.
  server.Play({ServerStep::Await(3, 5), ServerStep::Await(1), ServerStep::LoginAnswer(2, kBlock),
               ServerStep::Await(7, 4), ServerStep::SwitchKeys(), ServerStep::AskKeepAlive(), ServerStep::Await(42, 1),
               ServerStep::Reseed(0x12345678), ServerStep::Send(7, "walk"), ServerStep::AskKeepAlive(),
               ServerStep::Await(42, 1)});
  Client client;
  client.link.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(test::PollUntil([&] { return server.ScriptDone(); },
                       [&] {
                         // The fake clock moves before the client's tick, so a keep-alive stamp is
                         // above the starting 777000.
                         clock.Advance(20);
                         client.Tick();
                         server.Poll();
                       }));
  EXPECT_FALSE(server.BrokenInput());
  const auto& got = server.Received();
  // One message for each of the script's five Await steps: report, login, map entry and two
  // keep-alive answers.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], std::string("\x03\x05\x01report"));
  // The length 14 is given because the text holds zero bytes and would otherwise end at the first
  // one. Account 4711 is 0x1267, sent as 67 12 00 00; then come the length 6, the password and the
  // word 0x93.
  EXPECT_EQ(got[1], std::string("\x01\x67\x12\x00\x00\x06secret\x93\x00", 14));
  EXPECT_EQ(got[2], "\x07\x04");
  // The keep-alive answer carries the game clock of its tick.
  std::string reply = got[3];
  EXPECT_EQ(Msg_ReadByte(reply), 42);
  EXPECT_EQ(Msg_ReadByte(reply), 1);
  // Msg_ReadLong gives a signed value, while the clock is compared as an unsigned 32-bit number.
  const auto stamp = static_cast<std::uint32_t>(Msg_ReadLong(reply));
  EXPECT_GT(stamp, 777000u);
  EXPECT_LE(stamp, GameClock::Now());
  EXPECT_TRUE(reply.empty());

  // The client saw the login answer, the local switch notice, and the walk message.
  ASSERT_GE(client.received.size(), 3u);
  EXPECT_EQ(client.received[0].first, 1);
  EXPECT_EQ(client.received[1], (std::pair<std::int32_t, std::string>{42, "\x04"}));
  // Searched for instead of indexed, as keep-alive requests stand in the same list.
  EXPECT_NE(std::find(client.received.begin(), client.received.end(), std::pair<std::int32_t, std::string>{7, "walk"}),
            client.received.end());
  EXPECT_EQ(client.link.Frames().keys.receiveKey, server.Wire().SendKey());
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(client.link.CheckValue(n), server.Wire().CheckValue(n));

  // The server closes: the disconnect event reaches the shell's handler.
  server.Do(ServerStep::Close());
  ASSERT_TRUE(test::PollUntil([&] { return client.disconnects == 1; }, [&] { client.Tick(); }));
  EXPECT_FALSE(client.link.Connected);
}

// The sizes place the cuts differently: 1 splits inside headers and fields, 3, 7 and 2 shift the
// cuts unevenly, and 5000 is longer than the login answer or the walk message.
INSTANTIATE_TEST_SUITE_P(Chunks, LoopbackLogin,
                         ::testing::Values(std::vector<std::size_t>{}, std::vector<std::size_t>{1},
                                           std::vector<std::size_t>{3, 7, 2}, std::vector<std::size_t>{5000}));

TEST(Loopback, SilentServerAndClientDisconnect) {
  FakeGameServer server;  // accepts and says nothing
  Client client;
  client.link.Connect("127.0.0.1", server.Port());
  // The report and the login need no answer from the server, so exactly these two arrive.
  ASSERT_TRUE(test::PollUntil([&] { return server.Received().size() == 2; },
                       [&] {
                         client.Tick();
                         server.Poll();
                       }));
  EXPECT_TRUE(client.received.empty());
  // Sent straight before the disconnect, with no tick between. The last check shows that the bytes
  // still reach the server.
  TNetMessage(4, 1).Byte(5).Send();
  client.link.Disconnect();
  // The handler has run by the time Disconnect returns; no poll is needed.
  EXPECT_EQ(client.disconnects, 1);
  ASSERT_TRUE(test::PollUntil([&] { return server.ClientGone(); }, [&] { server.Poll(); }));
  EXPECT_EQ(server.Received().back(), std::string("\x04\x01\x05"));
}

TEST(Loopback, BrokenFrameFromTheServerClosesTheLink) {
  FakeGameServer server;
  // No key switch has happened, so the raw bytes are unscrambled with 0x93 and become 0, 0, 0: the
  // long-frame mark with length 0, which is below its own header. The good message before it must
  // still be delivered.
  server.Play({ServerStep::Await(1), ServerStep::Send(7, "ok"), ServerStep::SendRaw(std::string("\x93\x93\x93", 3))});
  Client client;
  client.link.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(test::PollUntil([&] { return client.disconnects == 1; },
                       [&] {
                         client.Tick();
                         server.Poll();
                       }));
  ASSERT_EQ(client.received.size(), 1u);
  EXPECT_EQ(client.received[0].second, "ok");
}

TEST(TcpSocket, ErrorsArriveAsEventsAndCloseFiresDisconnect) {
  // A port nobody listens on: found by opening and closing a listener.
  std::uint16_t deadPort = 0;
  { deadPort = FakeStatusServer().Port(); }
  TcpSocket s;
  std::vector<SocketErrorKind> errors;
  int disconnects = 0, connects = 0;
  s.OnError = [&](SocketErrorKind kind, int& code) { errors.push_back(kind); };
  s.OnDisconnect = [&] { ++disconnects; };
  s.OnConnect = [&] { ++connects; };

  const std::uint8_t byte = 1;
  EXPECT_EQ(s.Send({&byte, 1}), 0);  // not connected: takes nothing
  s.Open("127.0.0.1", deadPort);
  // Still connecting, so Send again returns 0; -1 is the answer of a connected socket that is
  // full.
  EXPECT_EQ(s.Send({&byte, 1}), 0);
  ASSERT_TRUE(test::PollUntil([&] { return !errors.empty(); }, [&] { s.Poll(); }));
  EXPECT_EQ(errors[0], SocketErrorKind::Connect);
  EXPECT_EQ(connects, 0);

  errors.clear();
  s.Open("not.an.address", 1);
  s.Poll();
  // Comparing the whole list also shows that a failed lookup does not add a connect error.
  EXPECT_EQ(errors, std::vector<SocketErrorKind>{SocketErrorKind::Lookup});

  FakeStatusServer live;
  s.Open("127.0.0.1", live.Port());
  EXPECT_TRUE(s.Active());
  s.Close();  // while connecting: the event fires at once
  // A count of 1 also shows that the two failed opens above fired no disconnect event.
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(s.Active());
  s.Close();  // already closed: nothing
  EXPECT_EQ(disconnects, 1);
}

TEST(TcpSocket, EndlessStreamIsReadInBoundedSteps) {
  FakeStatusServer server;
  TcpSocket s;
  std::size_t most = 0, total = 0;
  s.OnRead = [&] {
    const std::string got = s.Receive();
    // The largest single Receive is kept, to be held against the per-poll limit once the whole 1
    // MiB has arrived.
    most = std::max(most, got.size());
    total += got.size();
  };
  s.Open("127.0.0.1", server.Port());
  server.Send(std::string(1 << 20, 'z'));
  ASSERT_TRUE(test::PollUntil([&] { return total == (1u << 20); },
                       [&] {
                         s.Poll();
                         server.Poll();
                       }));
  EXPECT_LE(most, TcpSocket::kReadPerPoll);
}

TEST(TcpSocket, WouldBlockReportsMinusOneThenTheWriteEventFires) {
  test::LoopbackListener server;
  TcpSocket s;
  int writable = 0;
  bool connected = false;
  s.OnConnect = [&] { connected = true; };
  s.OnWrite = [&] { ++writable; };
  s.Open("127.0.0.1", server.Port());
  ASSERT_TRUE(test::PollUntil([&] { return connected && server.HasClient(); },
                       [&] {
                         s.Poll();
                         server.Poll();
                       }));
  // The server reads nothing: the socket fills up and then takes nothing.
  const std::string block(1 << 16, 'w');
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
  std::size_t sent = 0;
  int result = 0;
  // Partial sends count with what they took. The loop ends at the first -1, or after 10000 blocks
  // of 64 KiB if the socket never fills.
  for (int i = 0; i < 10000 && (result = s.Send({bytes, block.size()})) >= 0; ++i) sent += static_cast<std::size_t>(result);
  ASSERT_EQ(result, -1);
  EXPECT_GT(sent, 0u);
  s.Poll();
  // Polling a full socket fires no write event, and neither did connecting.
  EXPECT_EQ(writable, 0);
  // Once the server reads, the socket reports that it can take bytes again.
  ASSERT_TRUE(test::PollUntil([&] { return writable == 1; },
                       [&] {
                         server.Poll();
                         // The received bytes are dropped, as the test needs the server to drain
                         // the socket and not to keep the data.
                         server.in.clear();
                         s.Poll();
                       }));
}

TEST(TcpSocket, DataBeforeAPeerCloseIsReadFirst) {
  test::LoopbackListener server;
  TcpSocket s;
  std::string got;
  std::vector<std::string> events;
  s.OnRead = [&] {
    got += s.Receive();
    events.push_back("read");
  };
  s.OnDisconnect = [&] { events.push_back("disconnect"); };
  s.Open("127.0.0.1", server.Port());
  ASSERT_TRUE(test::PollUntil([&] { return server.HasClient(); },
                       [&] {
                         s.Poll();
                         server.Poll();
                       }));
  // The poll hands the bytes to the socket before the server closes it. The client is not polled
  // in between, so it can find the data and the close together.
  server.out = "bye";
  server.Poll();
  server.CloseClient();
  ASSERT_TRUE(test::PollUntil([&] { return !s.Active(); }, [&] { s.Poll(); }));
  EXPECT_EQ(got, "bye");
  // The first and last events are checked, not the whole list, because the three bytes may come in
  // more than one read.
  EXPECT_EQ(events.back(), "disconnect");
  EXPECT_EQ(events.front(), "read");
}

TEST(StatusClient, ReadsPacketsFromTheServiceNamedInMsgsvrIni) {
  test::TempInstall install;
  FakeStatusServer server;
  const std::uint16_t oldPort = GetSettings().statusServerPort;
  // The file names just the host, so the port comes from the settings. It must be replaced before
  // ConnectFromFile, and the old value is put back afterwards because the settings are shared with
  // other tests.
  GetSettings().statusServerPort = server.Port();
  install.Write("msgsvr.ini", "127.0.0.1\r\nignored\r\n");
  Twb_JCommute status;
  EXPECT_TRUE(status.ConnectFromFile());
  GetSettings().statusServerPort = oldPort;

  server.SetChunks({4});  // the packet arrives in pieces
  server.Send(FakeStatusServer::Packet({{"\xA5\xC1\xBB\xEE", 2}, {"beta", -3}}));
  // Waits for the second entry, the last in the packet, so the first is complete by then.
  ASSERT_TRUE(test::PollUntil([&] { return status.Entry(2).name == "beta"; },
                       [&] {
                         status.PollSocket();
                         server.Poll();
                       }));
  EXPECT_EQ(status.Entry(1).name, "\xA5\xC1\xBB\xEE");
  EXPECT_EQ(status.Entry(1).state, 2);
  // The packet carried -3 for this entry, which is stored as state 1.
  EXPECT_EQ(status.Entry(2).state, 1);
}

// The temporary install gets no msgsvr.ini, so ConnectFromFile returns false and leaves the socket
// unopened.
TEST(StatusClient, WithoutMsgsvrIniNothingStarts) {
  test::TempInstall install;
  Twb_JCommute status;
  EXPECT_FALSE(status.ConnectFromFile());
  EXPECT_FALSE(status.Socket().Active());
}

}  // namespace
}  // namespace qel
