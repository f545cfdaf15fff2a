// Senders of the generals' book, shops, repairs, gem fusion, the bank, deliveries, letters, event
// answers, prizes and gifts, game-master commands and the forming of a militia.
#include "senders_fixture.h"

namespace qel::test {
namespace {

using ShopSendersTest = SendersTest;

// Each row pairs one sender call with the complete messages it must put out, written byte by byte,
// so a changed width, order or constant shows up as a mismatch. The first byte is the message
// number and the next is mostly a sub-command. Numbers wider than a byte go out low byte first:
// book place 0x0102 becomes 2, 1. Rows with empty outer braces expect silence, as when the book is
// given sub 15 instead of 13 or 14.
TEST_F(ShopSendersTest, EveryMessageOfTheTable) {
  // Sheet, order and item blocks are appended as they stand, while names and game-master texts get
  // a length byte in front, so an empty game-master text still sends a 0. In the delivery "ann"
  // becomes 3, 'a', 'n', 'n' and its list follows without a length; a list of 4 bytes stops the
  // whole message. The place added to command 4 is a two-byte map and two four-byte coordinates:
  // 1201 is 0x04B1, sent as 0xB1, 4, and 10000 is 0x2710, sent as 0x10, 0x27, 0, 0.
  const SenderCase table[] = {
      {"book put", [](auto& s) { s.SendGeneralBookItem(13, 0x0102, 3); }, {{19, 13, 2, 1, 3}}},
      {"book take", [](auto& s) { s.SendGeneralBookItem(14, 1, 4); }, {{19, 14, 1, 0, 4}}},
      {"book, other sub", [](auto& s) { s.SendGeneralBookItem(15, 1, 4); }, {}},
      {"shop open carries check 1", [](auto& s) { s.SendShopCmd(1, "\x07\x01\x02\x03"); }, {{14, 1, 7, 1, 2, 3, Chk(1)}}},
      {"shop order has no check", [](auto& s) { s.SendShopCmd(2, "ab"); }, {{14, 2, 'a', 'b'}}},
      {"shop reset", [](auto& s) { s.SendShopCmd(4, ""); }, {{14, 4}}},
      {"repair one item", [](auto& s) { s.SendRepairCmd(4, "\x03"); }, {{20, 4, 3}}},
      {"gem fusion", [](auto& s) { s.SendGemFusion(2, "\x01\x02\x03\x04"); }, {{25, 2, 1, 2, 3, 4}}},
      {"bank money in", [](auto& s) { s.SendBankMoneyIn(0x01020304); }, {{15, 1, 4, 3, 2, 1}}},
      {"bank query", [](auto& s) { s.SendBankQuery(); }, {{15, 2, Chk(2)}}},
      {"bank money out", [](auto& s) { s.SendBankMoneyOut(5); }, {{15, 3, 5, 0, 0, 0}}},
      {"bank deposit", [](auto& s) { s.SendBankDeposit("r"); }, {{15, 4, 'r'}}},
      {"bank take", [](auto& s) { s.SendBankTake("r"); }, {{15, 5, 'r'}}},
      {"bank open", [](auto& s) { s.SendBankOpen(); }, {{15, 7, Chk(2)}}},
      {"delivery send", [](auto& s) { s.SendDeliverySend("ann", "12345"); }, {{16, 1, 3, 'a', 'n', 'n', '1', '2', '3', '4', '5'}}},
      {"delivery send, list of 4 bytes", [](auto& s) { s.SendDeliverySend("ann", "1234"); }, {}},
      {"delivery query", [](auto& s) { s.SendDeliveryQuery(); }, {{16, 2}}},
      {"delivery take", [](auto& s) { s.SendDeliveryTake("12345"); }, {{16, 3, '1', '2', '3', '4', '5'}}},
      {"delivery take, list of 4 bytes", [](auto& s) { s.SendDeliveryTake("1234"); }, {}},
      {"sheet letter", [](auto& s) { s.SendSheetLetter("L"); }, {{18, 1, 'L'}}},
      {"official npc", [](auto& s) { s.SendOfficialNpc(); }, {{21, 2}}},
      {"event answer", [](auto& s) { s.SendEventAnswer(0x0102, 3, 21); }, {{26, 1, 2, 1, 3, 21, Chk(4)}}},
      {"prize system query", [](auto& s) { s.SendPrizeSystemQuery(); }, {{37, 14}}},
      {"gift choice", [](auto& s) { s.SendGiftChoice(2, 3); }, {{37, 22, 2, 3}}},
      {"gift list", [](auto& s) { s.SendGiftList(2, "ab"); }, {{37, 25, 2, 'a', 'b'}}},
      {"lottery choice", [](auto& s) { s.SendLotteryChoice(4); }, {{37, 26, 4}}},
      {"gm query", [](auto& s) { s.SendGmQuery(15); }, {{41, 15}}},
      {"gm command", [](auto& s) { s.SendGmCommand(5, 7, std::nullopt); }, {{41, 5, 7, 0, 0, 0}}},
      {"gm command 4 adds the own place", [](auto& s) { s.SendGmCommand(4, 7, TMapPlace{1201, 10000, 20000}); },
       {{41, 4, 7, 0, 0, 0, 0xB1, 4, 0x10, 0x27, 0, 0, 0x20, 0x4E, 0, 0}}},
      {"gm pair", [](auto& s) { s.SendGmCommandPair(6, 1, 2); }, {{41, 6, 1, 0, 0, 0, 2, 0, 0, 0}}},
      {"gm text, empty", [](auto& s) { s.SendGmText(17, ""); }, {{41, 17, 0}}},
      {"gm number and text", [](auto& s) { s.SendGmNumberText(8, 1, "t"); }, {{41, 8, 1, 0, 0, 0, 1, 't'}}},
      {"gm 16", [](auto& s) { s.SendGmCommand16(2, 9); }, {{41, 16, 2, 9, 0, 0, 0}}},
      {"gm number", [](auto& s) { s.SendGmNumber(19, 9); }, {{41, 19, 9, 0, 0, 0}}},
      {"gm 22", [](auto& s) { s.SendGmCommand22(9); }, {{41, 22, 1, 9, 0, 0, 0}}},
      {"gm 23", [](auto& s) { s.SendGmCommand23(9); }, {{41, 23, 1, 9, 0, 0, 0}}},
      {"gm log", [](auto& s) { s.SendGmLogCmd(3); }, {{41, 21, 3}}},
      {"militia form start", [](auto& s) { s.SendMilitiaFormStart(); }, {{11, 1}}},
      {"support hero", [](auto& s) { s.SendSupportHero("AB"); }, {{11, 2, 2, 'A', 'B'}}},
      {"militia form cancel", [](auto& s) { s.SendMilitiaFormCancel(); }, {{11, 3}}},
  };
  // The lambdas capture nothing, so a row depends on its own arguments and the sender handed to
  // it; a new sender needs only a new row.
  RunTable(table);
}

}  // namespace
}  // namespace qel::test
