// The send queues and their pacing, on a fake clock and a fake socket.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "net/commute.h"
#include "support/fake_clock.h"
#include "support/link_capture.h"

namespace qel {
namespace {

using test::DecodeClientStream;
using test::FakeClock;
using test::LinkCapture;

std::string Msg(int category, int sub, int tag = 0) {
  return {static_cast<char>(category), static_cast<char>(sub), static_cast<char>(tag)};
}

// One tick: the pump, then the write of what is left; returns the messages that reached the wire.
std::vector<std::string> Tick(LinkCapture& link, FakeClock& clock, std::uint32_t ms = 20) {
  clock.Advance(ms);
  link.commute().Pump();
  link.commute().SendPending();
  auto out = DecodeClientStream(link.socket().written);
  link.socket().written.clear();
  return out;
}

TEST(SendQueues, BurstOfSixThenWaitForThePause) {
  FakeClock clock(50000);
  LinkCapture link;
  for (int i = 0; i < 7; ++i) link.commute().SendMsg(Msg(9, 1, i));
  EXPECT_TRUE(link.socket().written.empty());  // category 9 waits for the pump
  std::uint32_t sixthSend = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Tick(link, clock), std::vector<std::string>{Msg(9, 1, i)}) << i;
    sixthSend = GameClock::Now();
  }
  // The seventh waits until the clock is more than 1,000 ms past the sixth send.
  int waited = 0;
  while (true) {
    auto out = Tick(link, clock);
    if (!out.empty()) {
      EXPECT_EQ(out, std::vector<std::string>{Msg(9, 1, 6)});
      break;
    }
    ++waited;
    ASSERT_LT(waited, 100);
  }
  EXPECT_GT(GameClock::Now() - sixthSend, 1000u);
  EXPECT_LE(GameClock::Now() - sixthSend, 1020u);
}

TEST(SendQueues, PauseBetweenSendsStartsANewBurst) {
  FakeClock clock(50000);
  LinkCapture link;
  for (int i = 0; i < 5; ++i) link.commute().SendMsg(Msg(9, 1, i));
  for (int i = 0; i < 5; ++i) Tick(link, clock);
  EXPECT_EQ(link.commute().BurstCount(), 5);
  clock.Advance(1001);
  for (int i = 0; i < 6; ++i) link.commute().SendMsg(Msg(9, 1, i));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Tick(link, clock).size(), 1u) << i;
  EXPECT_EQ(link.commute().BurstCount(), 6);
}

TEST(SendQueues, ChatAndMainLeaveOnTheSameTick) {
  FakeClock clock(50000);
  LinkCapture link;
  link.commute().SendMsg(Msg(9, 1));
  link.commute().SendMsg(Msg(2, 99));  // category 2 goes to chat whatever its sub-code
  EXPECT_EQ(link.commute().ChatQueue().size(), 1u);
  EXPECT_EQ(Tick(link, clock), (std::vector<std::string>{Msg(2, 99), Msg(9, 1)}));
}

TEST(SendQueues, ChatLeavesOnePerTickWithoutLimit) {
  FakeClock clock(50000);
  LinkCapture link;
  for (int i = 0; i < 10; ++i) link.commute().SendMsg(Msg(2, 1, i));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Tick(link, clock, 1), std::vector<std::string>{Msg(2, 1, i)});
}

TEST(SendQueues, ImmediateCategoryFlushesTheMainQueueInOrder) {
  FakeClock clock(50000);
  LinkCapture link;
  link.commute().SendMsg(Msg(9, 1, 1));
  link.commute().SendMsg(Msg(2, 1));
  link.commute().SendMsg(Msg(9, 1, 2));
  link.commute().SendMsg(Msg(9, 1, 3));
  link.commute().SendMsg(Msg(4, 1));
  EXPECT_EQ(DecodeClientStream(link.socket().written),
            (std::vector<std::string>{Msg(9, 1, 1), Msg(9, 1, 2), Msg(9, 1, 3), Msg(4, 1)}));
  EXPECT_EQ(link.commute().ChatQueue().size(), 1u);  // chat is not flushed
  EXPECT_TRUE(link.commute().MainQueue().empty());
}

TEST(SendQueues, ImmediateAndExemptCategories) {
  for (int c = 0; c < 256; ++c) {
    const bool immediate = c == 3 || c == 4 || c == 6 || c == 7 || c == 12 || c == 19 || c == 23 || c == 35 ||
                           c == 41 || c == 42 || c == 50 || c == 52 || c == 53 || c == 54;
    EXPECT_EQ(Twb_Commute::IsImmediate(static_cast<std::uint8_t>(c)), immediate) << c;
    EXPECT_EQ(Twb_Commute::IsExempt(static_cast<std::uint8_t>(c)), immediate && c != 4) << c;
  }
}

// Messages left in the main queue by flushes that stopped on oversized frames: movement gets a
// burst of 20, exempt categories no limit.
void LeaveBehind(LinkCapture& link, int category, int count) {
  const std::string oversized = std::string(1, '\x09') + std::string(65532, 'x');
  for (int i = 0; i < count; ++i) link.commute().SendMsg(oversized);
  // Each immediate message's flush loses one oversized message and stops there.
  for (int i = 0; i < count; ++i) EXPECT_THROW(link.commute().SendMsg(Msg(category, 1, i)), RangeError);
  ASSERT_EQ(link.commute().MainQueue().size(), static_cast<std::size_t>(count));
}

TEST(SendQueues, LeftBehindMovementHasABurstOfTwenty) {
  FakeClock clock(50000);
  LinkCapture link;
  LeaveBehind(link, 4, 22);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Tick(link, clock), std::vector<std::string>{Msg(4, 1, i)}) << i;
  EXPECT_TRUE(Tick(link, clock).empty());
  clock.Advance(1000);
  EXPECT_EQ(Tick(link, clock).size(), 1u);
}

TEST(SendQueues, LeftBehindExemptCategoriesHaveNoLimit) {
  FakeClock clock(50000);
  LinkCapture link;
  LeaveBehind(link, 6, 25);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(Tick(link, clock), std::vector<std::string>{Msg(6, 1, i)}) << i;
}

TEST(SendQueues, WritesWaitWhileTheLinkIsDownOrRefusing) {
  FakeClock clock(50000);
  LinkCapture link(/*connected=*/false);
  link.commute().SendMsg(Msg(9, 1));
  link.commute().SendMsg(Msg(4, 1));  // immediate: framed into the output buffer, not written
  EXPECT_FALSE(link.commute().OutputBuffer().empty());
  EXPECT_EQ(link.socket().sendCalls, 0);
  Tick(link, clock);
  EXPECT_TRUE(link.socket().written.empty());

  link.socket().MakeConnected();
  link.socket().refuse = true;  // would block
  link.commute().SendPending();
  EXPECT_FALSE(link.commute().OutputBuffer().empty());
  link.socket().refuse = false;
  link.socket().takeLimit = 5;  // a partial write keeps the rest for the next one
  link.commute().SendPending();
  EXPECT_EQ(link.socket().written.size(), 5u);
  link.socket().takeLimit = -1;
  link.commute().SendPending();
  EXPECT_EQ(DecodeClientStream(link.socket().written), (std::vector<std::string>{Msg(9, 1), Msg(4, 1)}));
}

TEST(SendQueues, LoginLeavesOneTickAfterTheChecksumReport) {
  FakeClock clock(50000);
  LinkCapture link;
  link.commute().SendMsg(Msg(3, 5, 1));            // checksum report: immediate
  link.commute().SendMsg(std::string("\x01\x07\x00\x00\x00\x00", 6));  // login: category 1, paced
  EXPECT_EQ(DecodeClientStream(link.socket().written), std::vector<std::string>{Msg(3, 5, 1)});
  link.socket().written.clear();
  EXPECT_EQ(Tick(link, clock).size(), 1u);
}

TEST(SendQueues, TooShortOrTooLongMessages) {
  LinkCapture link;
  EXPECT_THROW(link.commute().SendMsg(std::string(1, '\x04')), RangeError);
  EXPECT_TRUE(link.commute().MainQueue().empty());
  // An oversized message is lost at framing and stops the flush; the one behind it waits.
  link.commute().SendMsg(std::string(1, '\x09') + std::string(70000, 'x'));
  link.commute().SendMsg(Msg(9, 1));
  EXPECT_THROW(link.commute().SendMsg(Msg(4, 1)), RangeError);
  EXPECT_EQ(link.commute().MainQueue().size(), 2u);
}

TEST(SendQueues, DisconnectFlushesFirst) {
  LinkCapture link;
  int disconnects = 0;
  link.commute().SetOnDisconnect([&] { ++disconnects; });
  link.socket().refuse = true;
  link.commute().SendMsg(Msg(4, 1));
  link.socket().refuse = false;
  link.commute().Connected = true;
  link.commute().Disconnect();
  EXPECT_EQ(DecodeClientStream(link.socket().written), std::vector<std::string>{Msg(4, 1)});
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(link.socket().Active());
}

TEST(SendQueues, ServerThatNeverReadsCannotGrowTheOutputWithoutEnd) {
  test::LinkCapture link;
  int disconnects = 0;
  link.commute().SetOnDisconnect([&] { ++disconnects; });
  link.socket().refuse = true;  // every write would block
  const std::string big = std::string("\x04\x01", 2) + std::string(60000, 'm');
  for (int i = 0; i < 200; ++i) link.commute().SendMsg(big);
  EXPECT_LE(link.commute().OutputBuffer().size(), Twb_Commute::kMaxOutputBuffer);
  EXPECT_EQ(disconnects, 1);
}

TEST(SendQueues, FlushStopsWhenTheSocketTakesNothing) {
  test::LinkCapture link;
  link.socket().refuse = true;
  link.commute().SendMsg(std::string("\x04\x01", 2));
  link.socket().refuse = false;
  link.socket().takeLimit = 0;
  link.commute().Flush();  // must return
  EXPECT_TRUE(link.commute().OutputBuffer().empty());
}

}  // namespace
}  // namespace qel
