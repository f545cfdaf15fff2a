#include "support/practice_wedding.h"

#include "common/byte_io.h"

namespace qel::test {
namespace {

constexpr std::int32_t kMarriageCode = 76;
constexpr char kWeddingWord[] = "/wedding";
constexpr char kWeddingBooker[] = "\xAA\xFC\xBA\xD6";  // 阿福
constexpr char kWeddingInvitation[] =
    "\xB8\xDB\xBC\xB0\xC1\xDC\xBD\xD0\xA6U\xA6\xEC\xBF\xCB\xAA" "B\xA6n\xA4\xCD\xA5\xFA\xC1{\xA7\xDA\xAA\xBA\xB1" "B\xC2\xA7\xA1"
    "A\xA4\xA3\xA8\xA3\xA4\xA3\xB4\xB2\xA1I";  // 誠摯邀請各位親朋好友光臨我的婚禮，不見不散！

void WeddingName(ByteWriter& b, const std::string& name) {
  b.U8(static_cast<std::uint8_t>(name.size()));
  for (char c : name) b.U8(static_cast<std::uint8_t>(c));
}

}  // namespace

std::string PracticeWedding::Booker() { return kWeddingBooker; }

std::string PracticeWedding::Receive(int client, const std::string& message) {
  const auto chat = World_ReadChat(message);
  if (!chat || chat->text != kWeddingWord) return {};
  ByteWriter notice;
  notice.U8(1), notice.U8(1), notice.U8(2);
  WeddingName(notice, kWeddingBooker);
  notice.U16(kOfficiant);
  notice.U8(kFeastMinutes);
  outbox_.emplace_back(client, WorldMessage{kMarriageCode, notice.TakeString()});
  ByteWriter invitation;
  invitation.U8(2), invitation.U8(2);
  WeddingName(invitation, kWeddingBooker);
  WeddingName(invitation, kWeddingInvitation);
  outbox_.emplace_back(client, WorldMessage{kMarriageCode, invitation.TakeString()});
  return "the wedding hall's notice and an invitation sent";
}

}  // namespace qel::test
