/*
 * Turns two chat commands into gift offers and hands out the rows a player picks. Offer is the one
 * table behind both directions: the offer message lists its item ids and the answer's row numbers
 * index the same list, so reordering it changes what a row gives. Messages gather in outbox_ until
 * the caller takes them with TakeOutbox.
 */
#include "support/practice_gifts.h"

#include "common/byte_io.h"
#include "support/practice_items.h"

namespace qel::test {
namespace {

constexpr std::int32_t kGiftsTitlesCode = 40;
constexpr std::uint8_t kSingleOffer = 21, kCountedOffer = 24;
constexpr std::uint8_t kSystemCategory = 37, kChoice = 22, kChoices = 25;

WorldMessage OfferMessage(std::uint8_t sub, std::uint8_t giftSet, int count) {
  ByteWriter w;
  w.U8(sub), w.U8(giftSet);
  // The count byte goes out only for a counted offer: "/gift" sends 21, 7 and three ids, "/gifts"
  // sends 24, 8, 2 and five ids.
  if (count > 0) w.U8(static_cast<std::uint8_t>(count));
  for (std::uint16_t id : PracticeGifts::Offer(giftSet)) w.U16(id);
  return {kGiftsTitlesCode, w.TakeString()};
}

}  // namespace

std::vector<std::uint16_t> PracticeGifts::Offer(std::uint8_t giftSet) {
  using namespace practice_item;
  if (giftSet == kSingleSet) return {kPotion, kMana, kFood};
  if (giftSet == kCountedSet) return {kPotion, kMana, kFood, kHoe, kFlower};
  return {};
}

std::string PracticeGifts::Receive(int client, const std::string& message) {
  if (const auto chat = World_ReadChat(message)) {
    if (chat->text == "/gift") {
      outbox_.emplace_back(client, OfferMessage(kSingleOffer, kSingleSet, 0));
      return "a gift offered (one of three)";
    }
    if (chat->text == "/gifts") {
      outbox_.emplace_back(client, OfferMessage(kCountedOffer, kCountedSet, kCountToPick));
      return "gifts offered (two of five)";
    }
    return {};
  }
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != kSystemCategory) return {};
  const auto sub = static_cast<std::uint8_t>(message[1]);
  if (sub != kChoice && sub != kChoices) return {};
  const std::vector<std::uint16_t> offer = Offer(static_cast<std::uint8_t>(message[2]));
  std::string line = "gift set " + std::to_string(static_cast<std::uint8_t>(message[2])) + ": rows";
  for (std::size_t i = 3; i < message.size(); ++i) {
    const std::size_t row = static_cast<std::uint8_t>(message[i]);
    line += " " + std::to_string(row);
    // Rows count from 1, so the bytes 37, 22, 7, 2 give offer[1], which is kMana. An unknown gift
    // set has an empty offer, so no row passes the bound.
    if (row >= 1 && row <= offer.size()) outbox_.emplace_back(client, World_ItemGained(offer[row - 1], 1));
  }
  return line + " taken";
}

}  // namespace qel::test
