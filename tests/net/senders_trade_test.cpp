// Senders of player trade, the auction, pets and horses, and the pet and war-steed trades.
#include <array>

#include "senders_fixture.h"

namespace qel::test {
namespace {

using TradeSendersTest = SendersTest;

// Trade commands are renumbered on the way out: kinds 0 to 4 become sub-commands 8, 9, 5, 6 and 7,
// and only the first two, accept and decline, carry the partner's number. The pet and steed trades
// send their kind unchanged. Their kind 3 has no row with a message, because that sub-command
// belongs to the offers tested below.
TEST_F(TradeSendersTest, EveryMessageOfTheTable) {
  // 255 is the largest value a pet point can have as a single byte; the horse points below are two
  // bytes each.
  static const std::int64_t kPoints[5] = {1, 2, 3, 4, 255};
  static const std::int64_t kHorse[5] = {1, 2, 3, 4, 0x0102};
  // 0x101 does not fit in one byte, so the first byte of breed command 19 must come out as 1.
  static const std::int64_t kBreed[5] = {0x101, 2, 3, 4, 5};
  // A stack fills the same five bytes as a single item, but its count is sent high byte first,
  // unlike the other numbers: 3000 is 0x0BB8, sent as 184, 11, and 300 is 1 * 256 + 44, sent as 1,
  // 44, followed by a 0. Money stays low byte first: 20000000 is 0x01312D00, sent as 0, 0x2D,
  // 0x31, 1.
  const SenderCase table[] = {
      {"trade request", [](auto& s) { s.SendTradeRequest(9); }, {{9, 1, 9, 0, 0, 0}}},
      {"trade item", [](auto& s) { s.SendTradeItem(kItem); }, {{9, 2, QEL_ITEM_BYTES}}},
      {"trade stack of 300", [](auto& s) { s.SendTradeStack(3000, 300); }, {{9, 2, 184, 11, 1, 44, 0}}},
      {"trade money", [](auto& s) { s.SendTradeMoney(20000000); }, {{9, 4, 0, 0x2D, 0x31, 1}}},
      {"trade accept", [](auto& s) { s.SendTradeCmd(0, 9); }, {{9, 8, 9, 0, 0, 0}}},
      {"trade decline", [](auto& s) { s.SendTradeCmd(1, 9); }, {{9, 9, 9, 0, 0, 0}}},
      {"trade lock", [](auto& s) { s.SendTradeCmd(2, 9); }, {{9, 5}}},
      {"trade cancel", [](auto& s) { s.SendTradeCmd(3, 9); }, {{9, 6}}},
      {"trade confirm", [](auto& s) { s.SendTradeCmd(4, 9); }, {{9, 7}}},
      {"trade, other kind", [](auto& s) { s.SendTradeCmd(5, 9); }, {}},
      {"auction enter", [](auto& s) { s.SendAuctionChannel(0); }, {{10, 1}}},
      {"auction leave", [](auto& s) { s.SendAuctionChannel(1); }, {{10, 4}}},
      {"auction item", [](auto& s) { s.SendAuctionItem(4, kItem, 500); }, {{10, 2, 4, QEL_ITEM_BYTES, 0xF4, 1, 0, 0}}},
      {"auction stack", [](auto& s) { s.SendAuctionStack(4, 3000, 300, 1); }, {{10, 2, 4, 184, 11, 1, 44, 0, 1, 0, 0, 0}}},
      {"auction bid", [](auto& s) { s.SendAuctionPrice(2, 600, 0x0102); }, {{10, 3, 2, 0x58, 2, 0, 0, 2, 1}}},
      {"pet stable list", [](auto& s) { s.SendPetCmd(1); }, {{33, 1}}},
      {"pet action 5", [](auto& s) { s.SendPetCmd(5); }, {{33, 5, Chk(5)}}},
      {"pet action 10", [](auto& s) { s.SendPetCmd(10); }, {{33, 10, Chk(5)}}},
      {"pet abandon", [](auto& s) { s.SendPetCmd(9); }, {{33, 9}}},
      {"pet, other sub", [](auto& s) { s.SendPetCmd(2); }, {}},
      {"pet take out", [](auto& s) { s.SendPetTakeOut(0x0102); }, {{33, 2, 2, 1}}},
      {"pet rename", [](auto& s) { s.SendPetRename("P"); }, {{33, 3, 1, 'P'}}},
      {"pet deposit", [](auto& s) { s.SendPetDeposit(2, 5); }, {{33, 11, 2, 5, 0, Chk(5)}}},
      {"pet points", [](auto& s) { s.SendPetPoints(kPoints); }, {{33, 15, 1, 2, 3, 4, 255}}},
      {"horse points", [](auto& s) { s.SendHorsePoints(kHorse); }, {{33, 21, 1, 0, 2, 0, 3, 0, 4, 0, 2, 1}}},
      {"horse breed 19 carries the low bytes", [](auto& s) { s.SendHorseBreed(19, kBreed); }, {{33, 19, 1, 2, 3, 4, 5}}},
      {"horse breed 17", [](auto& s) { s.SendHorseBreed(17, kBreed); }, {{33, 17}}},
      {"horse breed, other sub", [](auto& s) { s.SendHorseBreed(21, kBreed); }, {}},
      {"pet trade ask", [](auto& s) { s.SendPetTradeCmd(1, 9); }, {{27, 1, 9, 0, 0, 0}}},
      {"pet trade confirm", [](auto& s) { s.SendPetTradeCmd(4, 9); }, {{27, 4}}},
      {"pet trade decline", [](auto& s) { s.SendPetTradeCmd(6, 9); }, {{27, 6, 9, 0, 0, 0}}},
      {"pet trade, kind 3", [](auto& s) { s.SendPetTradeCmd(3, 9); }, {}},
      {"steed trade accept", [](auto& s) { s.SendWarMountTradeCmd(2, 9); }, {{73, 8, 2, 9, 0, 0, 0}}},
      {"steed trade confirm", [](auto& s) { s.SendWarMountTradeCmd(5, 9); }, {{73, 8, 5}}},
      {"steed trade, kind 7", [](auto& s) { s.SendWarMountTradeCmd(7, 9); }, {}},
  };
  RunTable(table);
}

// Both offers send a four-byte value and then the entries up to the first one that is neither
// single nor stack. The steed trade puts a count before the entries and the pet trade does not, so
// an empty pet offer ends right after the value.
TEST_F(TradeSendersTest, OfferWalkStopsAtTheFirstEntryThatIsNoItemOrStack) {
  std::array<TTradeOfferItem, 8> offer{};
  sender.SendPetTradeOffer(0, offer);
  EXPECT_EQ(One(), Bytes({27, 3, 0, 0, 0, 0}));

  // The three nines belong to a single item and must not show up in a stack's record.
  offer[0] = {3000, 300, TTradeOfferItem::kStack, {9, 9, 9}};
  sender.SendPetTradeOffer(5, offer);
  EXPECT_EQ(One(), Bytes({27, 3, 5, 0, 0, 0, 184, 11, 1, 44, 0}));

  // For a single item it is the other way round: the 99 is ignored and 4, 5, 6 are sent.
  offer[1] = {0x0102, 99, TTradeOfferItem::kSingle, {4, 5, 6}};
  offer[2] = {0x0304, 1, TTradeOfferItem::kStack, {}};
  offer[3] = {0x0505, 1, 3, {}};  // ends the list
  // A valid entry behind the stop must stay unsent, so the count below is 3, not 4.
  offer[4] = {0x0606, 1, TTradeOfferItem::kSingle, {}};
  sender.SendSteedTradeOffer(0x01020304, offer);
  EXPECT_EQ(One(), Bytes({73, 8, 3, 4, 3, 2, 1, 3, 184, 11, 1, 44, 0, 2, 1, 4, 5, 6, 4, 3, 0, 1, 0}));

  // All eight entries filled.
  offer.fill({7, 1, TTradeOfferItem::kSingle, {1, 2, 3}});
  // With no empty entry to end the walk, it has to stop at the end of the array: 3 + 4 + 1 + 8 * 5
  // = 48 bytes.
  sender.SendSteedTradeOffer(0, offer);
  EXPECT_EQ(One().size(), 3u + 4 + 1 + 8 * 5);
}

// One call for each guarded sender, with arguments that normally send exactly one message, so the
// number of messages equals the number of calls. Even cancelling a trade is refused to staff.
TEST_F(TradeSendersTest, StaffRuleStopsTradeAuctionPetAndSteedRequests) {
  static const std::int64_t kBreed[5] = {};
  const std::function<void(Tcs_MsgSender&)> staffed[] = {
      [](auto& s) { s.SendTradeRequest(9); },          [](auto& s) { s.SendTradeCmd(3, 9); },
      [](auto& s) { s.SendAuctionChannel(0); },        [](auto& s) { s.SendAuctionItem(1, kItem, 1); },
      [](auto& s) { s.SendAuctionStack(1, 1, 1, 1); }, [](auto& s) { s.SendAuctionPrice(1, 1, 1); },
      [](auto& s) { s.SendPetCmd(1); },                [](auto& s) { s.SendHorseBreed(17, kBreed); },
      [](auto& s) { s.SendPetTradeCmd(4, 9); },        [](auto& s) { s.SendWarMountTradeCmd(4, 9); },
  };
  // The numbers lie on both sides of each limit: 81 and 500 are refused, 80 and 501 are not.
  for (auto [number, sent] : {std::pair{80, true}, {81, false}, {500, false}, {501, true}}) {
    SCOPED_TRACE(number);
    role.CharNo = number;
    for (const auto& send : staffed) send(sender);
    // Taking the messages also empties the link, so the next number starts from nothing.
    EXPECT_EQ(link.Take().size(), sent ? std::size(staffed) : 0u);
  }
  // Without the own character no number is known, and nothing is refused.
  ScopedGlobal<Tcs_Role> noRole{g_Role, nullptr};
  // The role above still has number 501, which may send anyway; what this adds is that the rule
  // copes with a null g_Role.
  sender.SendTradeRequest(9);
  EXPECT_EQ(link.Take().size(), 1u);
}

}  // namespace
}  // namespace qel::test
