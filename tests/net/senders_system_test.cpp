// Senders of system requests, slot machines and prizes, shops, assistants, contacts, inn and
// team actions, letters, dice games, events, banners, battles, spectators and the cabinet.
#include <array>

#include "gamebase/game_sets.h"
#include "panels/running_form.h"
#include "senders_fixture.h"
#include "shell/luck_bar_password.h"
#include "trade/prize_table.h"
#include "world/sender_rules.h"

namespace qel::test {
namespace {

// Adds two things that the requests here depend on beyond the sender, role and link: a form that
// collects the lines shown to the player, and the slot-machine password, which is global state.
// Tests set the password's state, call a sender and then read either the link for bytes or the
// form for a refusal. A fresh fixture object is built for every test, so the form starts without
// lines, but the password outlives the object and has to be cleared.
class SystemSendersTest : public SendersTest {
 protected:
  // Runs after a failed assertion too, so a state or password set by one test does not decide what
  // the next one sends.
  ~SystemSendersTest() override { LuckBarPassword.Clear(); }
  Tk_RunningForm prompt;
  // Must stay below prompt: members are built in order and destroyed in reverse, so the global is
  // pointed at a finished form and this scope goes before the form does.
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
};

// Covers the senders whose result follows from their arguments alone. Those that also depend on
// settings, the password state, the prize table or the player's work have tests of their own
// below.
TEST_F(SystemSendersTest, EveryMessageOfTheTable) {
  // These arrays are static so that the lambdas, which capture nothing, can name them.
  static const TItemRec5 kTwo[] = {kItem, {0x0102, 1, 2, 3}};
  static const std::int64_t kStakes[] = {1, 2, 3};
  static const std::uint16_t kFactions[] = {0x0102, 3};
  // Passwords are put in capitals and must have eight characters to be set; seven send nothing. A
  // change sends the new one with its length and the old one without. In a dice bet, kinds 3 and 0
  // go out as 5 and 2, two higher, and kind 0 takes only the first of the three stakes. A schedule
  // number gives its last digit as the last byte and splits the rest at 200: 2057 is 205 and 7,
  // sent as 1, 5, 7, and 356 is 35 and 6, sent as 0, 35, 6. Cabinet kinds 4 and 5 put a length
  // before the password, kinds 1 and 3 do not.
  const SenderCase table[] = {
      {"nickname", [](auto& s) { s.SendSystemCmd(1, 0, "N"); }, {{37, 1, 1, 'N'}}},
      {"system 2", [](auto& s) { s.SendSystemCmd(2, 9, "x"); }, {{37, 2}}},
      {"display mode", [](auto& s) { s.SendSystemCmd(5, 13); }, {{37, 5, 13}}},
      {"system 6", [](auto& s) { s.SendSystemCmd(6, 1); }, {{37, 6, 1}}},
      {"next title", [](auto& s) { s.SendSystemCmd(8); }, {{37, 8}}},
      {"give up proficiency", [](auto& s) { s.SendSystemCmd(9, 0x0102); }, {{37, 9, 2, 1}}},
      {"system 18", [](auto& s) { s.SendSystemCmd(18); }, {{37, 18}}},
      {"system 24", [](auto& s) { s.SendSystemCmd(24, 0, "ab"); }, {{37, 24, 'a', 'b'}}},
      {"system, other type", [](auto& s) { s.SendSystemCmd(10, 1); }, {}},
      {"settle", [](auto& s) { s.SendSettleHome(); }, {{37, 3}}},
      {"query 16", [](auto& s) { s.SendSystemQuery16(); }, {{37, 16}}},
      {"donation", [](auto& s) { s.SendDonation(300); }, {{37, 17, 44, 1, 0, 0}}},
      {"virtual item 1", [](auto& s) { s.SendVirtualItemBuy(1); }, {{37, 28, 0x79, 0xFE}}},
      {"virtual item 8", [](auto& s) { s.SendVirtualItemBuy(8); }, {{37, 28, 0, 254}}},
      {"virtual item 9", [](auto& s) { s.SendVirtualItemBuy(9); }, {}},
      {"password set", [](auto& s) { s.SendLuckPassword(2, "abcd1234", "", 3); },
       {{37, 32, 2, 8, 'A', 'B', 'C', 'D', '1', '2', '3', '4', 3}}},
      {"password change", [](auto& s) { s.SendLuckPassword(3, "abcdefgh", "ZZZZ0000", 0); },
       {{37, 32, 3, 8, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'Z', 'Z', 'Z', 'Z', '0', '0', '0', '0'}}},
      {"password block", [](auto& s) { s.SendLuckPassword(1, "blk", "", 0); }, {{37, 32, 1, 'b', 'l', 'k'}}},
      {"password of seven", [](auto& s) { s.SendLuckPassword(2, "abcd123", "", 3); }, {}},
      {"password, kind 4", [](auto& s) { s.SendLuckPassword(4, "abcd1234", "", 3); }, {}},
      {"query 33", [](auto& s) { s.SendSystemQuery33(); }, {{37, 33}}},
      {"option switch", [](auto& s) { s.SendOptionSwitch34(1, 0); }, {{37, 34, 1, 0}}},
      {"rename", [](auto& s) { s.SendRenameRole("New"); }, {{37, 35, 'N', 'e', 'w'}}},
      {"coin shop query", [](auto& s) { s.SendCoinShopQuery(); }, {{37, 36, 1}}},
      {"coin shop buy", [](auto& s) { s.SendCoinShopBuy(std::string("\x02\x01\x00", 3)); }, {{37, 36, 2, 2, 1, 0}}},
      {"coin quiz", [](auto& s) { s.SendCoinQuizDone(); }, {{37, 36, 3}}},
      {"assistant 1", [](auto& s) { s.SendAssistantCmd1(); }, {{40, 1}}},
      {"assistant 2", [](auto& s) { s.SendAssistantCmd2(); }, {{40, 2}}},
      {"shortcut 3", [](auto& s) { s.SendShortcutCmd3(); }, {{40, 3}}},
      {"vote", [](auto& s) { s.SendShortcutName("V"); }, {{40, 4, 1, 'V'}}},
      {"contact add", [](auto& s) { s.SendContactListCmd(1, 9, ""); }, {{13, 1, 9, 0, 0, 0}}},
      {"contact by name", [](auto& s) { s.SendContactListCmd(2, 9, "C"); }, {{13, 2, 1, 'C'}}},
      {"contact 4", [](auto& s) { s.SendContactListCmd(4, 9, ""); }, {{13, 4, 9, 0, 0, 0}}},
      {"contact, sub 5", [](auto& s) { s.SendContactListCmd(5, 9, ""); }, {}},
      {"sworn brother, 16 bytes", [](auto& s) { s.SendSwornBrotherCmd(1, "0123456789abcdef"); },
       {{22, 2, 16, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'}}},
      {"sworn brother, 17 bytes", [](auto& s) { s.SendSwornBrotherCmd(0, "0123456789abcdefg"); }, {}},
      {"inn seat", [](auto& s) { s.SendOwnAction(1, 2); }, {{29, 1, 2}}},
      {"own action 4", [](auto& s) { s.SendOwnAction(4, 2); }, {{29, 4, Chk(10)}}},
      {"own action 5", [](auto& s) { s.SendOwnAction(5, 2); }, {{29, 5}}},
      {"own action 6", [](auto& s) { s.SendOwnAction(6, 2); }, {{29, 6, Chk(5)}}},
      {"own action 7", [](auto& s) { s.SendOwnAction(7, 2); }, {{29, 7, Chk(1)}}},
      {"own action 8", [](auto& s) { s.SendOwnAction(8, 2); }, {{29, 8}}},
      {"own action 9", [](auto& s) { s.SendOwnAction(9, 2); }, {}},
      {"chat 16", [](auto& s) { s.SendChatChannel16("c"); }, {{2, 16, 1, 'c'}}},
      {"letter", [](auto& s) { s.SendLetter("R", "txt"); }, {{18, 2, 1, 'R', 3, 't', 'x', 't'}}},
      {"duel invite", [](auto& s) { s.SendBet2P(1, 9); }, {{44, 1, 1, 9, 0, 0, 0}}},
      {"duel step", [](auto& s) { s.SendBet2P(7, 9); }, {{44, 1, 7}}},
      {"duel, kind 4", [](auto& s) { s.SendBet2P(4, 9); }, {}},
      {"duel item", [](auto& s) { s.SendBet2PItem(kItem, 3); }, {{44, 1, 4, QEL_ITEM_BYTES, 3}}},
      {"dice table open", [](auto& s) { s.SendBetTable(1, 0, 0, {}); }, {{44, 2, 1}}},
      {"dice bet, three stakes", [](auto& s) { s.SendBetTable(2, 3, 1, kStakes); },
       {{44, 2, 2, 5, 1, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}},
      {"dice bet, one stake", [](auto& s) { s.SendBetTable(2, 0, 2, kStakes); }, {{44, 2, 2, 2, 2, 1, 0, 0, 0}}},
      {"event 71", [](auto& s) { s.SendEventCmd71(4); }, {{71, 4}}},
      {"banner query", [](auto& s) { s.SendBannerQuery(kFactions); }, {{39, 2, 2, 1, 3, 0}}},
      {"event query 2", [](auto& s) { s.SendEventQuery2(1, 2); }, {{103, 2, 1, 2}}},
      {"event query 8", [](auto& s) { s.SendEventQuery8(2, 1); }, {{103, 8, 2, 1}}},
      {"event query 5", [](auto& s) { s.SendEventQuery5(3, 0); }, {{103, 5, 3, 0}}},
      {"battle history", [](auto& s) { s.SendFunctionRequest(); }, {{103, 4, 1}}},
      {"battle 61", [](auto& s) { s.SendBattleQuery61(); }, {{103, 6, 1}}},
      {"battle invite", [](auto& s) { s.SendBattleInvite(9); }, {{103, 7, 1, 9, 0, 0, 0}}},
      {"battle answer", [](auto& s) { s.SendBattleInviteAnswer(2); }, {{103, 7, 2, 2}}},
      {"battle entry", [](auto& s) { s.SendBattleEntry(4); }, {{103, 7, 4}}},
      {"work object 9, kind 2", [](auto& s) { s.SendWorkObjCmd9(2, 5); }, {{103, 9, 2}}},
      {"work object 9, kind 3", [](auto& s) { s.SendWorkObjCmd9(3, 5); }, {{103, 9, 3, 5}}},
      {"work object 9, kind 1", [](auto& s) { s.SendWorkObjCmd9(1, 5); }, {}},
      {"gm answer", [](auto& s) { s.SendGmAnswer("ok"); }, {{105, 2, 1, 'o', 'k'}}},
      {"alliance war open sends two", [](auto& s) { s.SendAllianceWarOpen(); }, {{106, 1, 1}, {106, 1, 2}}},
      {"alliance war 3", [](auto& s) { s.SendAllianceWarCmd3(); }, {{106, 1, 3}}},
      {"schedule 2057", [](auto& s) { s.SendAllianceWarSchedule(2057); }, {{106, 1, 4, 1, 5, 7}}},
      {"schedule 356", [](auto& s) { s.SendAllianceWarSchedule(356); }, {{106, 1, 4, 0, 35, 6}}},
      {"alliance war 5", [](auto& s) { s.SendAllianceWarCmd5(); }, {{106, 1, 5}}},
      {"alliance war 31", [](auto& s) { s.SendAllianceWarCmd31(); }, {{106, 3, 1}}},
      {"raw", [](auto& s) { s.SendRaw("\x6a\x03\x03"); }, {{106, 3, 3}}},
      {"cabinet open", [](auto& s) { s.SendCabinetCmd(1, "pw1", {}); }, {{76, 1, 'P', 'W', '1'}}},
      {"cabinet check", [](auto& s) { s.SendCabinetCmd(3, "pw", {}); }, {{76, 3, 'P', 'W'}}},
      {"cabinet store", [](auto& s) { s.SendCabinetCmd(4, "abcdef", kTwo); },
       {{76, 4, 6, 'A', 'B', 'C', 'D', 'E', 'F', 2, QEL_ITEM_BYTES, 2, 1, 1, 2, 3}}},
      {"cabinet take", [](auto& s) { s.SendCabinetCmd(5, "a", {}); }, {{76, 5, 1, 'A', 0}}},
      {"cabinet, kind 2", [](auto& s) { s.SendCabinetCmd(2, "a", {}); }, {}},
  };
  RunTable(table);
}

// Command 7 takes its ten bytes from the game settings, not from the caller. A setting of 0 is
// sent as 2 and a set one as 1, so no byte in the list is ever 0.
TEST_F(SystemSendersTest, DisplaySwitchesAreTheSettingsBytesSentAsOneOrTwo) {
  // Ten ones would turn every switch on if the sender used them; the expected row of twos proves
  // that it does not.
  const std::array<std::int64_t, 10> ignored{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  sender.SendSystemCmd(7, 0, {}, ignored);  // no settings: every switch is off
  EXPECT_EQ(One(), Bytes({37, 7, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  // The bytes on both sides of the switches are set too, so a block read one place too early or
  // too late would give a different row.
  sets.SetByte(Tcs_GameSets::kAssistRange, 1);  // the byte before is no display switch
  sets.SetByte(Tcs_GameSets::kDisplaySwitches, 1);
  // A value other than 0 or 1 must still be sent as plain 1. This is the sixth switch, so it
  // appears as the sixth byte after 37, 7.
  sets.SetByte(Tcs_GameSets::kDisplaySwitches + 5, 7);
  sets.SetByte(Tcs_GameSets::kDisplaySwitches + 9, 1);
  sets.SetByte(Tcs_GameSets::kSkillStripShown, 1);  // nor the one after
  sender.SendSystemCmd(7);
  EXPECT_EQ(One(), Bytes({37, 7, 1, 2, 2, 2, 2, 1, 2, 2, 2, 1}));
}

// Command 19 sends its value as two bytes and then 23 counts of two bytes each, with no row count
// in front. The length is therefore fixed, and a shorter list is refused instead of being padded.
TEST_F(SystemSendersTest, PrizeExchangeCarriesTheTwentyThreeRows) {
  std::array<std::int64_t, 23> counts{};
  // The first row and the last two are filled and the rest stay 0, which pins both ends of the
  // list.
  counts[0] = 1;
  counts[21] = 0x0102;
  counts[22] = 3;  // the emperor card's row
  sender.SendSystemCmd(19, 23, "", counts);
  const std::string msg = One();
  // Two bytes of command, two of value and 23 * 2 = 46 of counts make 50. The test stops here on a
  // wrong size, because the substr calls below need those bytes to exist.
  ASSERT_EQ(msg.size(), 2u + 2 + 46);
  EXPECT_EQ(msg.substr(0, 6), Bytes({37, 19, 23, 0, 1, 0}));
  // Row 21 starts at 4 + 21 * 2 = 46, so these four bytes are rows 21 and 22.
  EXPECT_EQ(msg.substr(46), Bytes({2, 1, 3, 0}));
  // Both one and two missing rows must throw, so a list without the emperor card's row does not
  // pass either. The error has to come before anything is sent.
  for (std::size_t n : {std::size_t{21}, std::size_t{22}}) {
    EXPECT_THROW(sender.SendSystemCmd(19, 13, "", std::span(counts).first(n)), RangeError) << n;
    EXPECT_EQ(One(), "");
  }
}

// The same two calls are repeated under different password states. The state decides whether they
// are refused with a line to the player, sent bare, or sent with the password at the end; the
// stored password alone changes nothing.
TEST_F(SystemSendersTest, SlotMachinePasswordStateDecidesThePrizeMessages) {
  const char* const kNotSet = "\xa5\xbc\xb3\x5d\xa9\x77\xa9\xd4\xc5\x51\xb1\xd2\xb0\xca\xb1\x4b\xbd\x58";
  LuckBarPassword.State = 0;
  sender.SendLuckyBarPrize();
  sender.SendPrizeExchange("\x01\x02\x03\x04");
  // Takes everything on the link at once, since two senders have run and neither may have sent.
  EXPECT_TRUE(link.Take().empty());
  ASSERT_EQ(prompt.Lines.size(), 1u);  // the repeat of the same line is dropped
  EXPECT_EQ(prompt.Lines[0].Text, kNotSet);

  // A password is stored on purpose although the state says it is not used: it must not appear in
  // either message.
  LuckBarPassword.State = TLuckBarPassword::kNotUsed;
  LuckBarPassword.Password = "SECRET12";
  sender.SendLuckyBarPrize();
  EXPECT_EQ(One(), Bytes({37, 30}));
  sender.SendPrizeExchange("\x01\x02\x03\x04");
  EXPECT_EQ(One(), Bytes({37, 31, 1, 2, 3, 4}));

  // Now the same stored password follows the message, after the block for an exchange, and has no
  // length byte in front.
  LuckBarPassword.State = TLuckBarPassword::kInUse;
  sender.SendLuckyBarPrize();
  EXPECT_EQ(One(), Bytes({37, 30, 'S', 'E', 'C', 'R', 'E', 'T', '1', '2'}));
  sender.SendPrizeExchange("\x01\x02\x03\x04");
  EXPECT_EQ(One(), Bytes({37, 31, 1, 2, 3, 4, 'S', 'E', 'C', 'R', 'E', 'T', '1', '2'}));

  // A state outside the ones above also holds the prize request back, even though a password is
  // still stored.
  LuckBarPassword.State = 3;
  sender.SendLuckyBarPrize();
  EXPECT_EQ(One(), "");
}

// Entries are numbered from 1 and hold five values, of which the first two are sent as two-byte
// numbers under the same 37, 31 as an exchange.
TEST_F(SystemSendersTest, PrizeChoiceSendsTheFirstTwoValuesOfItsEntry) {
  // Looks the entry up and sends in one step, so the throws below may come from the lookup or from
  // the sender.
  auto choose = [this](int entry) {
    const TPrizeEntry& e = PrizeTable.Entry(entry);
    sender.SendPrizeChoice(e[0], e[1]);
  };
  PrizeTable.Entries = {{1, 2, 3, 4, 5}, {0x0102, 0x0304, 9, 9, 9}};
  // Entry 2 is the second row: 0x0102 and 0x0304 go out as 2, 1 and 4, 3, and the three nines are
  // left out.
  choose(2);
  EXPECT_EQ(One(), Bytes({37, 31, 2, 1, 4, 3}));
  // With two rows, 3 is just past the end and 0 lies before the first.
  EXPECT_THROW(choose(3), RangeError);
  EXPECT_THROW(choose(0), RangeError);
  // 70000 is above 65535 and does not fit in two bytes; it must raise an error, not be cut down to
  // a wrong number.
  PrizeTable.Entries = {{70000, 1, 0, 0, 0}};
  EXPECT_THROW(choose(1), RangeError);
  EXPECT_EQ(One(), "");
  // The table is global and this fixture's destructor clears only the password. The checks above
  // are EXPECT, which carry on after a failure, so this line is still reached.
  PrizeTable.Entries.clear();
}

// The work rule is asked before the sender, as a separate step. The same purchase goes out in the
// table test, so the silence here comes from the rule, which also tells the player why.
TEST_F(SystemSendersTest, VirtualTreasureWaitsForOtherWorkToStop) {
  role.WorkState = 2;
  if (!sender::RefusesWhileWorking()) sender.SendVirtualItemBuy(1);
  EXPECT_EQ(One(), "");
  // Stops the test when there is no line, because the next check reads Lines[0].
  ASSERT_EQ(prompt.Lines.size(), 1u);
  EXPECT_EQ(prompt.Lines[0].Text,
            "\xb0\xb1\xa4\xee\xa8\xe4\xa5\xa6\xa4\x75\xa7\x40\xaa\xac\xba\x41\xa4\x7e\xaf\xe0\xa8\xcf\xa5\xce");
}

// An upload must be exactly 432 bytes and is sent without a length. A wrong size throws, while a
// staff number is refused silently.
TEST_F(SystemSendersTest, BannersAreWholeAndNotFromStaff) {
  const std::string picture(432, '\x05');
  sender.SendBannerUpload(picture);
  EXPECT_EQ(One(), Bytes({39, 1}) + picture);
  // One byte short is already an error.
  EXPECT_THROW(sender.SendBannerUpload(picture.substr(1)), RangeError);
  // 500 is the last number of the staff range. It stays set for the query below, which is sent all
  // the same.
  role.CharNo = 500;
  sender.SendBannerUpload(picture);
  EXPECT_EQ(One(), "");

  // One faction more than a query carries. The surplus is dropped without an error, leaving 2 + 30
  // * 2 = 62 bytes.
  std::array<std::uint16_t, 31> factions{};
  factions.fill(1);
  sender.SendBannerQuery(factions);
  EXPECT_EQ(One().size(), 2u + 30 * 2);
}

}  // namespace
}  // namespace qel::test
