// Frames, scrambling and the key sequence of the game link, against hand-made bytes and against
// the server-side framing of tests/support.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/game_random.h"
#include "common/settings.h"
#include "net/commute.h"
#include "support/fake_socket.h"
#include "support/fixture_values.h"
#include "support/link_capture.h"
#include "support/link_wire.h"

namespace qel {
namespace {

using test::B;
using test::FakeSocket;
using test::ServerWire;

std::string Xor(std::string s, std::uint8_t key) {
  TFrameCodec::Scramble(s, key);
  return s;
}

struct Link {
  Link() {
    auto s = std::make_unique<FakeSocket>();
    socket = s.get();
    commute = std::make_unique<Twb_Commute>(std::move(s));
    socket->MakeConnected();
  }
  std::vector<std::pair<std::int32_t, std::string>> Drain() {
    std::vector<std::pair<std::int32_t, std::string>> out;
    std::int32_t code;
    std::string payload;
    while (commute->RecvQueue().Pop(code, payload)) out.emplace_back(code, payload);
    return out;
  }
  FakeSocket* socket;
  std::unique_ptr<Twb_Commute> commute;
};

using Msgs = std::vector<std::pair<std::int32_t, std::string>>;

TEST(LinkFrames, FixedValuesAreThoseOfTheVectors) {
  // The hand-made vectors below were worked out with these values.
  EXPECT_EQ(GetSettings().linkStartKey, 0x93);
  EXPECT_EQ(GetSettings().linkCheckStart, 0x2F);
}

TEST(LinkFrames, OutgoingShortAndLongFrames) {
  TFrameCodec codec;
  // check(6) by the stepping rule: 47 -> 160 -> 122 -> 40 -> 212 -> 100 -> 167.
  EXPECT_EQ(codec.MakeFrame(4, B({1, 0x10, 0})), B({0xA7, 6, 4, 1, 0x10, 0}));

  const std::string body252(252, 'x');
  const std::string shortFrame = codec.MakeFrame(9, body252);
  ASSERT_EQ(shortFrame.size(), 255u);
  EXPECT_EQ(static_cast<std::uint8_t>(shortFrame[1]), 255);
  EXPECT_NE(shortFrame[0], 0);

  const std::string longFrame = codec.MakeFrame(9, std::string(253, 'x'));
  ASSERT_EQ(longFrame.size(), 257u);
  EXPECT_EQ(longFrame.substr(0, 4), B({0, 1, 1, 9}));  // mark, L = 257 little-endian, category

  EXPECT_NO_THROW(codec.MakeFrame(9, std::string(65531, 'x')));
  EXPECT_THROW(codec.MakeFrame(9, std::string(65532, 'x')), RangeError);
}

TEST(LinkFrames, WireBytesAreScrambledWithTheStartKey) {
  test::LinkCapture link;
  link.commute().SendMsg(B({4, 1, 0x10, 0}));  // movement leaves at once
  EXPECT_EQ(link.socket().written, B({0xA7 ^ 0x93, 6 ^ 0x93, 4 ^ 0x93, 1 ^ 0x93, 0x10 ^ 0x93, 0x93}));

  link.socket().written.clear();
  link.commute().SendMsg(std::string(1, '\x03') + std::string(260, 'y'));
  ASSERT_FALSE(link.socket().written.empty());
  EXPECT_EQ(static_cast<std::uint8_t>(link.socket().written[0]), 0x93);  // long mark 0 XOR key
}

TEST(LinkFrames, CheckTableNeverZero) {
  TCheckTable t;
  t.Build();
  for (std::size_t length = 1; length <= 255; ++length) EXPECT_NE(t[length], 0) << length;
}

TEST(LinkFrames, IncomingShortAndLongFramesByHand) {
  Link link;
  // Short: check byte 1 (not verified), L = 8, code 7, payload "AB".
  // Long: mark 0, L = 9, code 0x0102, payload "Z".
  const std::string wire = Xor(B({1, 8, 7, 0, 0, 0, 'A', 'B'}), 0x93) +
                           Xor(B({0, 9, 0, 2, 1, 0, 0, 'Z', }), 0x93) + Xor(B({'!'}), 0x93);
  // The long frame above has L = 9: header 3, code 4 bytes, payload "Z!".
  link.socket->Deliver(wire);
  EXPECT_EQ(link.Drain(), (Msgs{{7, "AB"}, {0x0102, "Z!"}}));
  EXPECT_TRUE(link.socket->IsConnected());
}

TEST(LinkFrames, FrameSplitAtEveryByteWaitsForItsLastByte) {
  ServerWire server;
  const std::string wire = server.Encode(12, "hello") + server.Encode(13, std::string(300, 'q')) +
                           server.Encode(14, "");
  for (std::size_t chunk : {1u, 2u, 3u, 7u, 64u}) {
    Link link;
    Msgs got;
    for (std::size_t at = 0; at < wire.size(); at += chunk) {
      link.socket->Deliver(wire.substr(at, chunk));
      for (auto& m : link.Drain()) got.push_back(m);
    }
    EXPECT_EQ(got, (Msgs{{12, "hello"}, {13, std::string(300, 'q')}, {14, ""}})) << "chunk " << chunk;
  }
}

TEST(LinkFrames, ShortCodesReadAsShorterNumbers) {
  Link link;
  // L = 4: two content bytes, the code as u16; L = 5: code u16 and one payload byte.
  link.socket->Deliver(Xor(B({1, 4, 0x34, 0x12}), 0x93) + Xor(B({1, 5, 9, 0, 'p'}), 0x93));
  EXPECT_EQ(link.Drain(), (Msgs{{0x1234, ""}, {9, "p"}}));
}

TEST(LinkFrames, KeyBlockSwitchAndMappedCodes) {
  GameRandom::Seed(1);
  Link link;
  ServerWire server;
  // Key byte 4 = 7 names key byte 7 (0x5C) as the next receive key.
  const std::array<std::uint8_t, 10> block{3, 1, 4, 7, 5, 9, 0x5C, 6, 5, 3};
  link.socket->Deliver(server.LoginAnswer(2, block));
  Msgs answer = link.Drain();
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].first, 1);
  link.commute->ApplyKeyBlock(std::string_view(answer[0].second).substr(1));
  EXPECT_EQ(link.commute->Frames().keys.pendingReceiveKey, 0x5C);
  EXPECT_EQ(link.commute->Frames().keys.receiveKey, 0x93);
  for (int i = 1; i <= 255; ++i) ASSERT_EQ(link.commute->Frames().codes.Entry(i), server.TableEntry(i)) << i;
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(link.commute->CheckValue(n), server.CheckValue(n)) << n;

  // The switch and a message behind it in the same read: the second frame already uses the new
  // key and its code is mapped.
  std::string wire = server.SwitchKeys();
  wire += server.Encode(20, "after");
  link.socket->Deliver(wire);
  EXPECT_EQ(link.Drain(), (Msgs{{42, "\x04"}, {20, "after"}}));
  EXPECT_EQ(link.commute->Frames().keys.receiveKey, 0x5C);

  // A code that is no table entry arrives as -1.
  link.socket->Deliver(server.EncodeRaw(0x7FFF0000u, "x"));
  EXPECT_EQ(link.Drain(), (Msgs{{-1, "x"}}));

  // Reseeding: nothing is queued, later codes follow the new table; the generator was reseeded.
  wire = server.Reseed(0xDEADBEEF);
  wire += server.Encode(46, "\x01");
  link.socket->Deliver(wire);
  EXPECT_EQ(link.Drain(), (Msgs{{46, "\x01"}}));
  GameRandom::Seed(0xDEADBEEF);
  for (int i = 0; i < 255; ++i) GameRandom::Below(GetSettings().linkCodeBound);
  const std::uint32_t expectedState = GameRandom::State();
  link.socket->Deliver(server.Reseed(0xDEADBEEF));
  EXPECT_EQ(GameRandom::State(), expectedState);
}

TEST(LinkFrames, SwitchBeforeAnyKeyBlockLeavesFramesUnscrambled) {
  Link link;
  link.socket->Deliver(Xor(B({1, 7, 46, 0, 0, 0, 4}), 0x93) + B({1, 7, 5, 0, 0, 0, 'u'}));
  EXPECT_EQ(link.Drain(), (Msgs{{42, "\x04"}, {-1, "u"}}));  // mapped through an empty table
  EXPECT_EQ(link.commute->Frames().keys.receiveKey, 0);
}

TEST(LinkFrames, ShortKeyBlocksAndBadKeyIndexes) {
  Twb_Commute c(std::make_unique<FakeSocket>());
  c.ApplyKeyBlock("");  // nothing changes
  EXPECT_EQ(c.Frames().codes.Entry(1), 0);

  // Four bytes: key byte 4 = 2 names key byte 2; the missing ones are 0.
  c.ApplyKeyBlock(B({9, 0x66, 0, 2}));
  EXPECT_EQ(c.Frames().keys.pendingReceiveKey, 0x66);
  EXPECT_EQ(c.Frames().keys.keyBytes[5], 0);
  EXPECT_NE(c.Frames().codes.Entry(1), 0);

  // Key byte 4 outside 1..10: the key bytes and table are set, the pending key stays.
  for (int bad : {0, 11, 255}) {
    EXPECT_THROW(c.ApplyKeyBlock(B({1, 1, 1, bad, 1})), RangeError) << bad;
    EXPECT_EQ(c.Frames().keys.keyBytes[4], bad);
    EXPECT_EQ(c.Frames().keys.pendingReceiveKey, 0x66);
  }
}

TEST(LinkFrames, CheckValuesBeforeAnyKeyBlockAndOutsideTheFormulas) {
  Twb_Commute c(std::make_unique<FakeSocket>());
  ServerWire server;  // no key block either
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(c.CheckValue(n), server.CheckValue(n));
  EXPECT_EQ(c.CheckValue(0), 0);
  EXPECT_EQ(c.CheckValue(11), 0);
}

// A server can send anything: each of these breaks the link as a disconnect, and what came
// before it is kept.
TEST(LinkFrames, BrokenFramesCloseTheLink) {
  const std::string good = Xor(B({1, 6, 3, 0, 0, 0}), 0x93);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"short frame below its header", Xor(B({1, 1, 0, 0}), 0x93)},
      {"short frame with one content byte", Xor(B({1, 3, 9}), 0x93)},
      {"long frame with L 0", Xor(B({0, 0, 0}), 0x93)},
      {"long frame with one content byte", Xor(B({0, 4, 0, 9}), 0x93)},
      {"code with its top bit set", Xor(B({1, 7, 1, 0, 0, 0x80, 1}), 0x93)},
      {"connection request without a sub-code", Xor(B({1, 6, 46, 0, 0, 0}), 0x93)},
  };
  for (const auto& [what, bad] : cases) {
    Link link;
    int disconnects = 0;
    link.commute->SetOnDisconnect([&] { ++disconnects; });
    link.socket->Deliver(good + bad + good);
    EXPECT_EQ(link.Drain(), (Msgs{{3, ""}})) << what;
    EXPECT_EQ(disconnects, 1) << what;
    EXPECT_FALSE(link.socket->Active()) << what;
  }
}

TEST(LinkFrames, EndlessStreamIsBounded) {
  Link link;
  // Thousands of tiny frames between two ticks: the queue stops at its limit and the link closes.
  const std::string tiny = Xor(B({1, 6, 3, 0, 0, 0}), 0x93);
  std::string chunk;
  for (int i = 0; i < 10000; ++i) chunk += tiny;
  for (int i = 0; i < 20 && link.socket->Active(); ++i) link.socket->Deliver(chunk);
  EXPECT_FALSE(link.socket->Active());
  EXPECT_LE(link.commute->RecvQueue().Count(), TFrameCodec::kMaxQueuedMessages + 1);

  // A frame announced longer than it ever gets waits, but holds no more than one frame's bytes.
  Link waiting;
  waiting.socket->Deliver(Xor(B({0, 0xFF, 0xFF}), 0x93));
  waiting.socket->Deliver(std::string(60000, 'a'));
  EXPECT_TRUE(waiting.socket->Active());
  EXPECT_TRUE(waiting.commute->RecvQueue().Empty());
}

}  // namespace
}  // namespace qel
