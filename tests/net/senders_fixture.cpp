/*
 * Prepares the own character and a keyed link, then turns expected lists into bytes and compares
 * them with what the link captured. RunTable empties the link, calls the sender of one case and
 * passes each expected list through Expand. Expand reads the key block now applied to link, so
 * check values follow that connection.
 */
#include "senders_fixture.h"

#include <string>

#include "net/net_frame.h"
#include "world/sender_rules.h"

namespace qel::test {

namespace {

// Gives decimal values, each followed by a comma, to match the tables. The unsigned char keeps
// byte 200 from printing as -56.
std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) out += std::to_string(c) + ",";
  return out;
}

}  // namespace

SendersTest::SendersTest() {
  // A key block whose fourth byte names key byte 3.
  link.commute().ApplyKeyBlock(std::string("\x05\x09\x0b\x03\x11\x07\x02\x0d\x13\x17", 10));
  // SendFacilityCmd is silent for some character numbers, 81 and 500 among them; 1000 lets the
  // table rows send.
  role.CharNo = 1000;
  role.MapNo = 1201;
}

std::string SendersTest::Expand(const Expected& expected, int second) {
  std::string out;
  for (int v : expected) {
    // Tested before the negative branch because kSecond is -100 and would otherwise be taken for
    // formula 100.
    if (v == kSecond) {
      out += static_cast<char>(second);
    } else if (v < 0) {
      out += Tcs_MsgSender::WordToStr(
          static_cast<std::uint16_t>(Link_CheckFormula(-v, link.commute().Frames().keys.keyBytes)));
    } else {
      out += static_cast<char>(v);
    }
  }
  return out;
}

void SendersTest::RunTable(std::span<const SenderCase> table) {
  for (const SenderCase& c : table) {
    SCOPED_TRACE(c.name);
    // Drops messages left by an earlier case.
    link.Take();
    std::vector<std::string> got;
    int second = 0;
    // The current second may tick over during the call; try again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
      second = sender::CurrentSecond();
      c.send(sender);
      got = link.Take();
      // An equal second before and after means the call ran within it. On a retry got is
      // overwritten, so just the last attempt is compared.
      if (second == sender::CurrentSecond()) break;
    }
    // A wrong number of messages ends the whole table here, which also keeps the indexing below in
    // range.
    ASSERT_EQ(got.size(), c.messages.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const std::string want = Expand(c.messages[i], second);
      EXPECT_EQ(got[i], want) << "got " << Hex(got[i]) << " want " << Hex(want);
    }
  }
}

std::string SendersTest::One() {
  auto all = link.Take();
  EXPECT_LE(all.size(), 1u);
  return all.empty() ? std::string() : all.front();
}

}  // namespace qel::test
