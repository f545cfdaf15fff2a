/*
 * Plays the wedding hall's side of the chat word, the hall query and the invitation sheet, and
 * builds the pictures and the card item these need. Receive sorts a message by its leading bytes,
 * then by its chat text, and lays each answer in outbox_ for the caller to take; an invitation
 * from the sheet goes on to Invitation, which addresses it to its receivers. The pictures and item
 * records come from free functions that share no state with the class.
 */
#include "support/practice_wedding.h"

#include "common/byte_io.h"
#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"
#include "support/shell_writers.h"

namespace qel::test {
namespace {

constexpr std::int32_t kMarriageCode = 76;
constexpr std::uint8_t kInvitationCategory = 74;
// The booking window asks the hall for its sessions (21/2); the answer is 23/3.
constexpr std::uint8_t kHallCategory = 21, kHallQuery = 2;
constexpr std::int32_t kHallAnswerCode = 23;
constexpr char kWeddingWord[] = "/wedding";
constexpr char kWeddingBooker[] = "\xAA\xFC\xBA\xD6";  // 阿福
constexpr char kWeddingInvitation[] =
    "\xB8\xDB\xBC\xB0\xC1\xDC\xBD\xD0\xA6U\xA6\xEC\xBF\xCB\xAA" "B\xA6n\xA4\xCD\xA5\xFA\xC1{\xA7\xDA\xAA\xBA\xB1" "B\xC2\xA7\xA1"
    "A\xA4\xA3\xA8\xA3\xA4\xA3\xB4\xB2\xA1I";  // 誠摯邀請各位親朋好友光臨我的婚禮，不見不散！

// The length goes ahead in one byte, so a text must stay within 255 bytes; 阿福 in Big5 goes out as
// 4 and its four bytes.
void WeddingName(ByteWriter& b, const std::string& name) {
  b.U8(static_cast<std::uint8_t>(name.size()));
  for (char c : name) b.U8(static_cast<std::uint8_t>(c));
}

constexpr std::uint32_t kWeddingKey = 0x0000F8;  // colour 31: sees through
constexpr std::uint32_t kWeddingPaper = 0xF0D8DC, kWeddingInk = 0xA02848;

// The invitation sheet, lettered in the characters of its system (the simplified-Chinese one's "s"
// form in its own).
Bytes WeddingSheet(bool simplified) {
  // Held in a named local so that it lasts until the last label is drawn.
  const SimplifiedLettering lettering(simplified);
  DemoCanvas c(236, 298, kWeddingPaper);
  c.Frame(0, 0, 236, 298, kWeddingInk);
  c.Frame(3, 3, 233, 295, kWeddingInk);
  c.Label(Utf8ToBig5("喜帖"), 118, 24, 1, kWeddingInk);
  c.Label(Utf8ToBig5("收件人"), 48, 64, 1, kWeddingInk);
  c.Fill(74, 54, 222, 74, 0x301820);  // the receiver field
  c.Frame(28, 124, 206, 212, kWeddingInk);
  return c.Pic565();
}

// The hall's booking window: its title and the session grid (a date column, then seven periods a
// row, six rows), whose texts the window writes itself; the grid matches TWeddingHallForm's.
Bytes WeddingHallBack() {
  // Seven cells of 54 from 82 end at 460, 12 short of the right edge, just as the date column
  // starts at 12; six rows of 24 from 62 end at 206.
  constexpr int width = 472, height = 272, left = 82, top = 62, cellW = 54, cellH = 24;
  DemoCanvas c(width, height, kWeddingPaper);
  c.Frame(0, 0, width, height, kWeddingInk);
  c.Frame(3, 3, width - 3, height - 3, kWeddingInk);
  c.Label(Utf8ToBig5("婚禮預約"), width / 2, 22, 1, kWeddingInk);
  // Eight lines close seven columns; they begin 20 above the grid to take in the heading row.
  for (int k = 0; k <= 7; ++k) c.Fill(left + k * cellW, top - 20, left + k * cellW + 1, top + 6 * cellH, kWeddingInk);
  c.Fill(12, top - 20, left + 7 * cellW, top - 19, kWeddingInk);
  for (int r = 0; r <= 6; ++r) c.Fill(12, top + r * cellH, left + 7 * cellW, top + r * cellH + 1, kWeddingInk);
  return c.Pic565();
}

Bytes WeddingButton(const char* label, std::uint32_t face) {
  DemoCanvas c(38, 22, kWeddingKey);
  c.Fill(0, 0, 38, 22, face);
  c.Frame(0, 0, 38, 22, kWeddingInk);
  c.Label(label, 19, 11, 1, 0xFFFFFF);
  return c.Pic565();
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> PracticeWedding_InstallFiles() {
  MrgWriter w;
  w.Add("marry03", WeddingSheet(false));
  w.Add("marry03s", WeddingSheet(true));
  w.Add("marryhall", WeddingHallBack());
  w.Add("829-btnYES01", WeddingButton("YES", 0x3C7040));
  w.Add("829-btnNO01", WeddingButton("NO", 0x8C2828));
  return {{"pic/wedding01.mrg", w.SortByName().Build()}};
}

std::vector<ObjDataSpec> PracticeWedding_ItemSpecs() {
  ObjDataSpec s;
  s.id = practice_wedding::kInvitationCard;
  s.name = "\xB3\xDF\xA9\xAB";  // 喜帖
  s.stackMode = 2;
  s.unitWeight = 1;
  return {s};
}

std::string PracticeWedding::Booker() { return kWeddingBooker; }

// No count is sent: after the sub-code 3, each session is its entry, a 1 and a name led by its
// length. The three here make 1 + 3 * 7 = 22 bytes.
std::string PracticeWedding::HallList() {
  ByteWriter list;
  list.U8(3);
  // By the numbering kept with the table, entry 11 is day (11 - 1) / 7 = 1, tomorrow, and period
  // 10 % 7 + 1 = 4.
  for (const HallSession& s : kHallSessions) {
    list.U8(s.entry), list.U8(1);
    WeddingName(list, s.couple);
  }
  return list.TakeString();
}

std::string PracticeWedding::Receive(int client, const std::string& message, const std::string& senderName,
                                     const std::function<int(std::uint32_t)>& clientOf) {
  // The size test comes first so that the three bytes exist, and the casts keep a char's sign out
  // of the comparison. Invitation gets what follows them.
  if (message.size() >= 3 && static_cast<std::uint8_t>(message[0]) == kInvitationCategory &&
      static_cast<std::uint8_t>(message[1]) == 2 && static_cast<std::uint8_t>(message[2]) == 2)
    return Invitation(client, message.substr(3), senderName, clientOf);
  if (message.size() >= 2 && static_cast<std::uint8_t>(message[0]) == kHallCategory &&
      static_cast<std::uint8_t>(message[1]) == kHallQuery) {
    outbox_.emplace_back(client, WorldMessage{kHallAnswerCode, HallList()});
    return "the wedding hall's sessions sent";
  }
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
  // Here the 1 after the sub-code is the kind that opens the sheet, unlike the 2 above, which
  // shows an invitation.
  ByteWriter allowed;
  allowed.U8(2), allowed.U8(1), allowed.U8(1);
  outbox_.emplace_back(client, WorldMessage{kMarriageCode, allowed.TakeString()});
  outbox_.emplace_back(client, World_ItemGained(practice_wedding::kInvitationCard, practice_wedding::kCardsGiven));
  return "the wedding hall's notice and an invitation sent; the invitation sheet opened";
}

std::string PracticeWedding::Invitation(int client, const std::string& payload, const std::string& senderName,
                                        const std::function<int(std::uint32_t)>& clientOf) {
  (void)client;
  if (payload.empty()) return "an empty invitation ignored";
  // The payload is a length, the text, a receiver count and four bytes a receiver. The first check
  // covers the count's byte, the second the numbers: a text of 5 and 2 receivers need 2 + 5 + 8 =
  // 15 bytes. Bytes beyond that are ignored.
  const std::size_t length = static_cast<std::uint8_t>(payload[0]);
  if (payload.size() < 2 + length) return "a cut invitation ignored";
  const std::string text = payload.substr(1, length);
  const std::size_t count = static_cast<std::uint8_t>(payload[1 + length]);
  if (payload.size() < 2 + length + 4 * count) return "a cut invitation ignored";
  int delivered = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 2 + length + 4 * i;
    std::uint32_t number = 0;
    for (int b = 0; b < 4; ++b) number |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(payload[at + b])) << (8 * b);
    // Without a clientOf, or for a number no client plays, the receiver is passed over and left
    // out of the delivered count. A number listed twice is served twice.
    const int to = clientOf ? clientOf(number) : -1;
    if (to < 0) continue;
    ByteWriter invitation;
    invitation.U8(2), invitation.U8(2);
    WeddingName(invitation, senderName);
    WeddingName(invitation, text);
    outbox_.emplace_back(to, WorldMessage{kMarriageCode, invitation.TakeString()});
    ++delivered;
  }
  return "an invitation of " + std::to_string(length) + " bytes delivered to " + std::to_string(delivered) + " of " +
         std::to_string(count) + " receivers";
}

}  // namespace qel::test
