// Senders of a militia's organisation, members and stores.
#include "net/event_camp_wait.h"
#include "senders_fixture.h"

namespace qel::test {
namespace {

using MilitiaSendersTest = SendersTest;

// The rows show two ways of sending text. Names and codes carry a length byte, so "SC" becomes 2,
// 'S', 'C'; prepared data such as "r", "o" or the title built by the caller is appended as it
// stands. Changing a sender from one form to the other would shift the bytes after it.
TEST_F(MilitiaSendersTest, EveryMessageOfTheTable) {
  // The rules lines are run together without length or separator, giving 'a', 'b', 'c', 'd'. Pages
  // 0 to 2 select sub-commands 13 to 15, and page 3 sends nothing.
  static const std::string kLines[] = {"ab", "cd"};
  // Each 64-bit salary goes out as four bytes, low byte first, so the nine values make 36. The
  // last one has four different bytes to show that order: 4, 3, 2, 1.
  static const std::int64_t kSalaries[9] = {1, 2, 3, 4, 5, 6, 7, 8, 0x01020304};
  // The deposit rows send the row number as decimal text, so 12 becomes '1', '2'. Lend and discard
  // then copy just the first five bytes of the record, while return sends it whole.
  // SendMilitiaFound turns kind 0 into sub-command 4 and kind 1 into 67. SendMilitiaCmd11 ignores
  // its text for kind 1, appends it for kind 2 and is silent for kind 3. Amounts are four bytes
  // wide: 600 is 0x0258 and becomes 0x58, 2, 0, 0.
  const SenderCase table[] = {
      {"found", [](auto& s) { s.SendMilitiaFound(0, "N", "SC"); }, {{11, 4, 1, 'N', 2, 'S', 'C'}}},
      {"rename", [](auto& s) { s.SendMilitiaFound(1, "N", "SC"); }, {{11, 67, 1, 'N', 2, 'S', 'C'}}},
      {"leave", [](auto& s) { s.SendMilitiaLeave(); }, {{11, 5}}},
      {"member title", [](auto& s) { s.SendMemberTitle("T", "M"); }, {{11, 6, 1, 'T', 1, 'M'}}},
      {"militia title as built", [](auto& s) { s.SendMilitiaTitle(std::string("\x01M\x01T", 4)); }, {{11, 6, 1, 'M', 1, 'T'}}},
      {"recruit", [](auto& s) { s.SendMilitiaRecruit(600); }, {{11, 7, 0x58, 2, 0, 0}}},
      {"answer", [](auto& s) { s.SendMilitiaAnswer(9, 2); }, {{11, 8, 9, 0, 0, 0, 2}}},
      {"member query", [](auto& s) { s.SendMilitiaMemberQuery(); }, {{11, 9}}},
      {"info query, page 4", [](auto& s) { s.SendMilitiaInfoQuery(4); }, {{11, 10, 4}}},
      {"camp status", [](auto& s) { s.SendMilitiaCmd11(1, "x"); }, {{11, 11, 1}}},
      {"rank permissions", [](auto& s) { s.SendMilitiaCmd11(2, "\x05\x06"); }, {{11, 11, 2, 5, 6}}},
      {"cmd 11, other kind", [](auto& s) { s.SendMilitiaCmd11(3, ""); }, {}},
      {"offices", [](auto& s) { s.SendOfficeAppointments("o"); }, {{11, 12, 'o'}}},
      {"rules page 0", [](auto& s) { s.SendMilitiaRules(0, kLines); }, {{11, 13, 'a', 'b', 'c', 'd'}}},
      {"rules page 1", [](auto& s) { s.SendMilitiaRules(1, kLines); }, {{11, 14, 'a', 'b', 'c', 'd'}}},
      {"rules page 2", [](auto& s) { s.SendMilitiaRules(2, kLines); }, {{11, 15, 'a', 'b', 'c', 'd'}}},
      {"rules, other page", [](auto& s) { s.SendMilitiaRules(3, kLines); }, {}},
      {"expel", [](auto& s) { s.SendMemberExpel("M"); }, {{11, 16, 1, 'M'}}},
      {"salaries", [](auto& s) { s.SendMilitiaSalaries(kSalaries); },
       {{11, 17, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 4, 3,
         2, 1}}},
      {"ranking", [](auto& s) { s.SendMilitiaRankingQuery(); }, {{11, 18}}},
      {"query 19", [](auto& s) { s.SendMilitiaQuery19(); }, {{11, 19}}},
      {"support withdraw", [](auto& s) { s.SendSupportWithdraw(); }, {{11, 20}}},
      {"query 21", [](auto& s) { s.SendMilitiaQuery21(); }, {{11, 21}}},
      {"query 22", [](auto& s) { s.SendMilitiaQuery22(); }, {{11, 22}}},
      {"heir", [](auto& s) { s.SendHeirChoice("H"); }, {{11, 23, 1, 'H'}}},
      {"query 24", [](auto& s) { s.SendMilitiaQuery24(); }, {{11, 24}}},
      {"secret order", [](auto& s) { s.SendSecretOrder("CODE"); }, {{11, 25, 4, 'C', 'O', 'D', 'E'}}},
      {"confirm 26", [](auto& s) { s.SendMilitiaConfirm26(2); }, {{11, 26, 2}}},
      {"store query", [](auto& s) { s.SendMilitiaStoreQuery(); }, {{11, 27}}},
      {"store put", [](auto& s) { s.SendMilitiaStorePut("r"); }, {{11, 28, 'r'}}},
      {"store take", [](auto& s) { s.SendMilitiaStoreTake("r"); }, {{11, 29, 'r'}}},
      {"material store open", [](auto& s) { s.SendMilitiaMaterialStoreOpen(); }, {{11, 71, 1}}},
      {"material store put", [](auto& s) { s.SendMilitiaMaterialStorePut("r"); }, {{11, 71, 2, 'r'}}},
      {"material store take", [](auto& s) { s.SendMilitiaMaterialStoreTake("r"); }, {{11, 71, 3, 'r'}}},
      {"store transfer 6, empty", [](auto& s) { s.SendMilitiaStoreTransfer(6, ""); }, {{11, 71, 6}}},
      {"store transfer, kind 8", [](auto& s) { s.SendMilitiaStoreTransfer(8, ""); }, {}},
      {"treasury open", [](auto& s) { s.SendMilitiaTreasuryOpen(); }, {{11, 72, 1}}},
      {"treasury put", [](auto& s) { s.SendMilitiaTreasuryPut("r"); }, {{11, 72, 2, 'r'}}},
      {"treasury take", [](auto& s) { s.SendMilitiaTreasuryTake("r"); }, {{11, 72, 3, 'r'}}},
      {"deposit lend, row 12", [](auto& s) { s.SendDeposLend(12, "ABCDEFG"); },
       {{11, 32, '1', '2', 'A', 'B', 'C', 'D', 'E'}}},
      {"deposit return", [](auto& s) { s.SendDeposReturn(3, "ABCDEFG"); },
       {{11, 33, '3', 'A', 'B', 'C', 'D', 'E', 'F', 'G'}}},
      {"deposit discard", [](auto& s) { s.SendDeposDiscard(3, "ABCDEFG"); }, {{11, 34, '3', 'A', 'B', 'C', 'D', 'E'}}},
      {"found request", [](auto& s) { s.SendMilitiaFoundRequest(); }, {{11, 36}}},
      {"query 37", [](auto& s) { s.SendMilitiaQuery37(); }, {{11, 37}}},
      {"query 38", [](auto& s) { s.SendMilitiaQuery38(); }, {{11, 38}}},
      {"query 39", [](auto& s) { s.SendMilitiaQuery39(); }, {{11, 39}}},
      {"treasury money", [](auto& s) { s.SendTreasuryMoney(2, 300); }, {{11, 40, 2, 44, 1, 0, 0}}},
      {"query 41", [](auto& s) { s.SendMilitiaQuery41(); }, {{11, 41}}},
      {"query 74", [](auto& s) { s.SendMilitiaQuery74(); }, {{11, 74}}},
      {"query 75", [](auto& s) { s.SendMilitiaQuery75(); }, {{11, 75}}},
  };
  RunTable(table);
}

// Sending the request has a side effect beyond the message: it sets the global EventCampWait to 1.
TEST_F(MilitiaSendersTest, CampRequestMakesTheEventEngineWait) {
  // Starts from 0 so that the 1 below proves the call set it.
  EventCampWait = 0;
  sender.SendCampRequest(2, 1);
  EXPECT_EQ(One(), Bytes({11, 35, 2, 1}));
  EXPECT_EQ(EventCampWait, 1);
  // Puts the global back to 0 so that later tests do not start in the waiting state.
  EventCampWait = 0;
}

// SendDeposLend copies five bytes of the record, as its table row shows, so the four of "ABCD" are
// too few. It throws instead of sending a shorter message.
TEST_F(MilitiaSendersTest, DepositRowShorterThanARecordIsRefused) {
  EXPECT_THROW(sender.SendDeposLend(1, "ABCD"), RangeError);
  // One() gives an empty string when nothing was sent, so this shows that the row number did not
  // go out alone before the throw.
  EXPECT_EQ(One(), "");
}

}  // namespace
}  // namespace qel::test
