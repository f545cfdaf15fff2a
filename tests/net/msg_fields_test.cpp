// The field readers on whole and short payloads, and the integer encoders.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "support/fixture_values.h"
#include "support/link_capture.h"

namespace qel {
namespace {

using test::B;

// A payload too short for the field is read as the next smaller width that fits, and an empty one
// gives 0. Three bytes read as a long thus give a word and leave one byte. The last row is
// 0x80000001, which is negative as a signed long.
TEST(MsgFields, ReadersOnShortPayloads) {
  struct Case {
    std::string payload;
    std::int64_t byteV, wordV, longV;
    std::size_t leftAfterLong;
  };
  const std::vector<Case> cases = {
      {"", 0, 0, 0, 0},
      {B({0xFE}), 0xFE, 0xFE, 0xFE, 0},
      {B({2, 1}), 2, 0x0102, 0x0102, 0},
      {B({2, 1, 9}), 2, 0x0102, 0x0102, 1},  // the third byte stays
      {B({1, 0, 0, 0x80, 7}), 1, 1, INT32_MIN + 1, 1},
  };
  for (const auto& c : cases) {
    // Each reader gets a fresh copy, because reading removes bytes from the string.
    std::string p = c.payload;
    EXPECT_EQ(Msg_ReadByte(p), c.byteV);
    p = c.payload;
    EXPECT_EQ(Msg_ReadWord(p), c.wordV);
    p = c.payload;
    EXPECT_EQ(Msg_ReadLong(p), c.longV);
    EXPECT_EQ(p.size(), c.leftAfterLong);
  }
}

// The second argument is the width of the length prefix in bytes. A length beyond the payload is
// cut to what is there, while one outside 0 to 255 throws. With the unsupported width 3 the result
// is empty and the payload stays untouched.
TEST(MsgFields, TextsOfEveryWidth) {
  std::string p = B({10, 'a', 'b', 'c', 'd'});
  EXPECT_EQ(Msg_ReadStr(p, 1), "abcd");  // says 10, holds 4
  EXPECT_TRUE(p.empty());

  p = B({3, 0, 'x', 'y', 'z', 'w'});
  EXPECT_EQ(Msg_ReadStr(p, 2), "xyz");
  EXPECT_EQ(p, "w");

  p = B({2, 0, 0, 0, 'h', 'i'});
  EXPECT_EQ(Msg_ReadStr(p, 4), "hi");

  p = B({0, 1, 'x'});
  EXPECT_THROW(Msg_ReadStr(p, 2), RangeError);  // 256
  p = B({0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_THROW(Msg_ReadStr(p, 4), RangeError);  // -1
  p = B({0xFF, 'x'});
  EXPECT_EQ(Msg_ReadStr(p, 1), "x");  // 255 is allowed
  p = B({1, 'x'});
  EXPECT_EQ(Msg_ReadStr(p, 3), "");
  EXPECT_EQ(p.size(), 2u);
}

TEST(MsgFields, IntegerEncoders) {
  EXPECT_EQ(Tcs_MsgSender::WordToStr(258), B({2, 1}));
  EXPECT_EQ(Tcs_MsgSender::LongToStr(0x01020304), B({4, 3, 2, 1}));
}

// A purchase carrying the slot machines' password leaves no copy of it in the message it sent.
TEST(NetMessage, SecretMessagesAreWipedOnceSent) {
  TNetMessage m(37, 31);
  m.Word(1).Word(2).Raw("SECRET12");
  const std::string& bytes = m.Bytes();
  const std::size_t sent = bytes.size();
  // The address is taken after the last append, since growing the string could move its storage.
  const char* buffer = bytes.data();
  ASSERT_LE(sent, bytes.capacity());
  m.SendSecret();
  EXPECT_TRUE(m.Bytes().empty());
  EXPECT_EQ(m.Bytes().data(), buffer);  // the same storage, now overwritten
  EXPECT_EQ(std::string_view(buffer, sent).find("SECRET12"), std::string_view::npos);
}

TEST(NetMessage, FieldsAndRangeChecks) {
  TNetMessage m(37, 16, 1);
  // Byte keeps the low eight bits, so 0x1FF becomes 0xFF, whereas Word and Long throw outside
  // their range. SignedLong writes -2 as FE FF FF FF.
  m.Byte(0x1FF).Word(65535).Long(4294967295LL).SignedLong(-2).Str8("ab").Raw("zz");
  EXPECT_EQ(m.Bytes(), B({37, 16, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 2, 'a', 'b',
                          'z', 'z'}));
  EXPECT_THROW(TNetMessage(1, 1).Word(65536), RangeError);
  EXPECT_THROW(TNetMessage(1, 1).Word(-1), RangeError);
  EXPECT_THROW(TNetMessage(1, 1).Long(-1), RangeError);
  EXPECT_THROW(TNetMessage(1, 1).Long(4294967296LL), RangeError);
  EXPECT_NO_THROW(TNetMessage(1, 1).Str8(std::string(255, 'x')));
  EXPECT_THROW(TNetMessage(1, 1).Str8(std::string(256, 'x')), RangeError);
}

TEST(NetMessage, SendAndCheckValuesGoThroughTheInstalledLink) {
  test::LinkCapture link;
  // Key byte 4 must lie in 1 to 10 or ApplyKeyBlock throws, hence the 1 among the large values.
  link.commute().ApplyKeyBlock(B({255, 255, 255, 1, 0, 0, 0, 0, 0, 0}));
  TNetMessage(7, 3).Byte(2).Check(6).Send();
  const std::int64_t expected = link.commute().CheckValue(6);
  ASSERT_LE(expected, 65535);
  EXPECT_EQ(link.TakeOne(), B({7, 3, 2}) + Tcs_MsgSender::WordToStr(static_cast<std::uint16_t>(expected)));

  // Formula 1 = k1 * k2 + k3 * 3 + 7 overflows a u16 with these bytes: nothing is sent.
  ASSERT_GT(link.commute().CheckValue(1), 65535);
  // With k1, k2 and k3 at 255 the value is 65025 + 765 + 7 = 65797. Check throws before Send is
  // reached, so the link stays empty.
  EXPECT_THROW(TNetMessage(7, 3).Check(1).Send(), RangeError);
  EXPECT_TRUE(link.Take().empty());
}

TEST(NetMessage, LoginMessageWithAnEmptyPassword) {
  // Category 1 has no sub-code: account, len8 password, the login constant.
  TNetMessage m(1);
  // 1234567 is 0x12D687, sent low byte first. The empty password still takes its length byte 0, so
  // the message is 1 + 4 + 1 + 2 = 8 bytes.
  m.Long(1234567).Str8("").Word(0x93);
  EXPECT_EQ(m.Bytes(), B({1, 0x87, 0xD6, 0x12, 0, 0, 0x93, 0}));
}

}  // namespace
}  // namespace qel
