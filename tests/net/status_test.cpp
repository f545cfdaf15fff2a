// The status packets: whole, split, and the bad ones that must not block the ones after them.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "net/j_commute.h"
#include "support/fake_game_server.h"
#include "support/fake_socket.h"

namespace qel {
namespace {

using Packet = test::FakeStatusServer;

struct Status {
  Twb_JCommute client{std::make_unique<test::FakeSocket>()};
};

TEST(StatusPackets, StatesAreMappedAndLaterPacketsOverwriteOnlyTheirEntries) {
  Status s;
  s.client.Feed(Packet::Packet({{"a", -4}, {"b", -3}, {"c", -2}, {"d", -1}, {"e", 0}, {"f", 7}}));
  const std::vector<std::int8_t> expected = {1, 1, 1, -1, 0, 7};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.client.Entry(i).state, expected[static_cast<std::size_t>(i - 1)]) << i;
  s.client.Feed(Packet::Packet({{"x", 3}}));
  EXPECT_EQ(s.client.Entry(1).name, "x");
  EXPECT_EQ(s.client.Entry(2).name, "b");
  s.client.Feed(Packet::Packet({}));  // header only: nothing changes
  EXPECT_EQ(s.client.Entry(1).name, "x");
  EXPECT_TRUE(s.client.StatusBuffer().empty());
  EXPECT_THROW(s.client.Entry(0), RangeError);
  EXPECT_THROW(s.client.Entry(81), RangeError);
}

TEST(StatusPackets, SplitPacketIsTakenWhenItsLastByteArrives) {
  Status s;
  const std::string p = Packet::Packet({{"one", 1}, {"two", 2}});
  s.client.Feed(p.substr(0, 7));
  EXPECT_EQ(s.client.Entry(1).name, "");
  s.client.Feed(p.substr(7));
  EXPECT_EQ(s.client.Entry(2).name, "two");
}

TEST(StatusPackets, EightyEntriesAtMost) {
  Status s;
  std::vector<Packet::Entry> many;
  for (int i = 1; i <= 82; ++i) many.push_back({std::to_string(i), 0});
  s.client.Feed(Packet::Packet(many));
  EXPECT_EQ(s.client.Entry(80).name, "80");
  // The packet is used up; the next one is read.
  s.client.Feed(Packet::Packet({{"next", 5}}));
  EXPECT_EQ(s.client.Entry(1).name, "next");
}

// Each bad packet stores what came before its fault and does not block the next packet.
TEST(StatusPackets, BadPacketsDoNotBlockLaterOnes) {
  const std::string good = Packet::Packet({{"good", 4}});
  std::string longName = Packet::Packet({{"kept", 1}});
  longName += std::string(1, 16) + std::string(16, 'n') + "\x01";
  longName[3] = static_cast<char>(longName.size());  // fix the length
  std::string cutShort = Packet::Packet({{"abc", 1}});
  cutShort.pop_back();  // the state byte is missing
  cutShort[3] = static_cast<char>(cutShort.size());
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"garbage before the head", std::string("xyz\0\0", 5)},
      {"length below the header", std::string("@%#\x02\x00", 5)},
      {"name longer than 15", longName},
      {"last entry cut short", cutShort},
      {"two packets in one read", Packet::Packet({{"first", 2}})},
  };
  for (const auto& [what, bad] : cases) {
    Status s;
    s.client.Feed(bad + good);
    EXPECT_EQ(s.client.Entry(1).name, "good") << what;
    EXPECT_EQ(s.client.Entry(1).state, 4) << what;
    EXPECT_TRUE(s.client.StatusBuffer().empty()) << what;
  }
}

TEST(StatusPackets, EndlessGarbageIsNotKept) {
  Status s;
  for (int i = 0; i < 100; ++i) s.client.Feed(std::string(10000, 'g'));
  EXPECT_LE(s.client.StatusBuffer().size(), 2u);
}

}  // namespace
}  // namespace qel
