/*
 * Answers two chat words and the sending of a love letter, queueing replies in outbox_ until
 * TakeOutbox takes them. A message is tried as chat first; only one that does not read as chat is
 * examined as an item use. The board goes out as three messages of code 61, told apart by their
 * first byte, each built in its own ByteWriter. The board's figures are constants, so nothing is
 * kept between calls but the outbox.
 */
#include "support/practice_campaign.h"

#include <string_view>

#include "common/byte_io.h"
#include "support/practice_items.h"
#include "support/shell_writers.h"

namespace qel::test {
namespace {

constexpr const char* kLoveLetterName = "\xB1\xA1\xAE\xD1";  // 情書
// The campaign board's four pairs: first fallen, first missing, court champion, rebel champion.
constexpr std::pair<const char*, std::uint16_t> kCampaignPairs[] = {
    {"\xAC\xF5\xC3\xC4\xA4\x59", 12},           // 紅藥丸
    {"\xA5\xA2\xC2\xDC\xAA\xCC", 20},           // 失蹤者
    {"\xA6\xCA\xA8\x42\xAC\xEF\xB7\xA8", 340},  // 百步穿楊
    {"\xB6\xC0\xA4\x79\xBE\x6C\xC4\xD2", 310},  // 黃巾餘黨
};
constexpr std::uint16_t kCampaignRewards[][2] = {{practice_item::kPotion, 3}, {practice_item::kMana, 2}};

WorldMessage CampaignMessage(std::int32_t code, ByteWriter& body) { return {code, body.TakeString()}; }

// The length goes out as one byte, so the text must not exceed 255 bytes. A letter's text keeps to
// that because its own length was read from a single byte.
void CampaignText8(ByteWriter& out, std::string_view text) {
  out.U8(static_cast<std::uint8_t>(text.size()));
  out.Append(text);
}

}  // namespace

std::vector<ObjDataSpec> PracticeCampaign_ItemSpecs() {
  ObjDataSpec s;
  s.id = practice_campaign::kLoveLetter;
  s.name = kLoveLetterName;
  s.valueA = 9;
  s.stackMode = 2;
  s.useKind = 9;
  s.unitWeight = 1;
  return {s};
}

std::string PracticeCampaign::Receive(int client, std::uint32_t number, const std::string& message) {
  if (const auto chat = World_ReadChat(message)) {
    if (chat->text == kLettersWord) {
      outbox_.emplace_back(client, World_ItemGained(practice_campaign::kLoveLetter, 3));
      return "love letters given";
    }
    if (chat->text != kCampaignWord) return {};
    ByteWriter values;
    values.U8(1);
    values.U32(1200);  // the court coalition
    values.U32(900);   // the rebels
    values.U16(35);    // the own merit
    outbox_.emplace_back(client, CampaignMessage(61, values));
    ByteWriter scores;
    scores.U8(3);
    for (const auto& [name, value] : kCampaignPairs) {
      CampaignText8(scores, name);
      scores.U16(value);
    }
    outbox_.emplace_back(client, CampaignMessage(61, scores));
    ByteWriter rewards;
    rewards.U8(4);
    for (const auto& [id, count] : kCampaignRewards) {
      rewards.U16(id);
      rewards.U16(count);
    }
    outbox_.emplace_back(client, CampaignMessage(61, rewards));
    return "the campaign board shown";
  }
  // 19/9 for a love letter: the item, its bag position, the target and the letter's text.
  if (message.size() < 13 || static_cast<std::uint8_t>(message[0]) != 19 || message[1] != 9) return {};
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(message[at]); };
  // Low byte first: FA D2 gives 0xD2FA = 54010, the love letter.
  const auto id = static_cast<std::uint16_t>(byte(2) | byte(3) << 8);
  if (id != practice_campaign::kLoveLetter) return {};
  // The top byte is widened to 32 unsigned bits before its shift; as a plain int, a value of 0x80
  // or more would not fit after moving up 24 bits.
  const std::uint32_t target = byte(8) | byte(9) << 8 | byte(10) << 16 | std::uint32_t{byte(11)} << 24;
  const std::size_t length = byte(12);
  // Without this check substr would quietly return a shorter text. A length byte of 5 needs 13 + 5
  // = 18 bytes in all.
  if (message.size() < 13 + length) return "love letter without its text";
  const std::string text = message.substr(13, length);
  ByteWriter line;
  line.U8(13);
  line.U32(number);
  line.U32(target);
  line.U16(id);
  CampaignText8(line, text);
  outbox_.emplace_back(client, CampaignMessage(20, line));
  outbox_.emplace_back(client, World_ItemTaken(id, 1));
  return "love letter sent to character " + std::to_string(target);
}

}  // namespace qel::test
