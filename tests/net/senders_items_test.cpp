// Senders of item use, equipment and crafting.
#include "events/fusion_charm_flags.h"
#include "gamebase/item_rules.h"
#include "senders_fixture.h"
#include "world/bag_slot.h"
#include "world/sender_rules.h"

namespace qel::test {
namespace {

using ItemSendersTest = SendersTest;

// The item record goes out as the five bytes of QEL_ITEM_BYTES. What follows it in SendItemAction
// depends on the action: 1 adds 9 and check value 3, 2 adds the 4 after that, 3 uses check value
// 4, 5 sends just the 4, 6 and 21 just the 9, and 10 sends both without a check value. An argument
// missing from a row's list is one the sender drops for that action.
TEST_F(ItemSendersTest, EveryMessageOfTheTable) {
  // Zeros inside the list are kept as 0, 0, so the five slots fill ten bytes and each material
  // holds its position.
  static const std::uint16_t kMaterials[5] = {0x0101, 0, 0x0303, 0, 5};
  // SendItemUseOn wants the length to equal the text's: 3 or 0 beside "ab" sends nothing, while 0
  // beside an empty text sends no length byte at all. SendItemChoice picks the sub-command from
  // the item number and adds 1 to the choice within one byte, so 1 goes out as 2 and 255 wraps to
  // 0; item 56412 has no sub-command and stays silent. SendRefineCmd writes its number for kind 1,
  // its text for kind 3 and neither for kind 5.
  const SenderCase table[] = {
      {"use", [](auto& s) { s.SendItemAction(1, 9, 4, kItem); }, {{19, 1, QEL_ITEM_BYTES, 9, Chk(3)}}},
      {"wear", [](auto& s) { s.SendItemAction(2, 9, 4, kItem); }, {{19, 2, QEL_ITEM_BYTES, 9, Chk(3), 4}}},
      {"drop", [](auto& s) { s.SendItemAction(3, 9, 4, kItem); }, {{19, 3, QEL_ITEM_BYTES, 9, Chk(4)}}},
      {"take off", [](auto& s) { s.SendItemAction(5, 9, 4, kItem); }, {{19, 5, QEL_ITEM_BYTES, 4}}},
      {"delete", [](auto& s) { s.SendItemAction(6, 9, 4, kItem); }, {{19, 6, QEL_ITEM_BYTES, 9}}},
      {"use on the world map", [](auto& s) { s.SendItemAction(10, 9, 4, kItem); }, {{19, 10, QEL_ITEM_BYTES, 9, 4}}},
      {"shortcut use 21", [](auto& s) { s.SendItemAction(21, 9, 4, kItem); }, {{19, 21, QEL_ITEM_BYTES, 9}}},
      {"use on, no text", [](auto& s) { s.SendItemUseOn(9, kItem, 2, 7, "", 0); }, {{19, 9, QEL_ITEM_BYTES, 2, 7, 0, 0, 0}}},
      {"use on, text", [](auto& s) { s.SendItemUseOn(9, kItem, 2, 7, "ab", 2); },
       {{19, 9, QEL_ITEM_BYTES, 2, 7, 0, 0, 0, 2, 'a', 'b'}}},
      {"use on, length beside the text differs", [](auto& s) { s.SendItemUseOn(9, kItem, 2, 7, "ab", 3); }, {}},
      {"use on, length 0 beside a text", [](auto& s) { s.SendItemUseOn(9, kItem, 2, 7, "ab", 0); }, {}},
      {"with money", [](auto& s) { s.SendItemWithMoney(kItem, 3, 1, 2); },
       {{19, 30, QEL_ITEM_BYTES, 3, 1, 0, 0, 0, 2, 0, 0, 0}}},
      {"travel", [](auto& s) { s.SendItemTravel(11, kItem, 2, 1201); }, {{19, 11, QEL_ITEM_BYTES, 2, 0xB1, 4}}},
      {"friend", [](auto& s) { s.SendSummonItem(kItem, 3, "N"); }, {{19, 17, 1, QEL_ITEM_BYTES, 3, 1, 'N'}}},
      {"summon answer", [](auto& s) { s.SendSummonAnswer(17, 1); }, {{19, 17, 2, 1}}},
      {"spouse summon answer", [](auto& s) { s.SendSummonAnswer(29, 2); }, {{19, 29, 1, 2}}},
      {"summon answer, other kind", [](auto& s) { s.SendSummonAnswer(18, 2); }, {}},
      {"use 23", [](auto& s) { s.SendItemUse23(kItem, 3); }, {{19, 23, 1, QEL_ITEM_BYTES, 3}}},
      {"general news page", [](auto& s) { s.SendGeneralNews(2, 4); }, {{19, 23, 2, 4}}},
      {"general news 3", [](auto& s) { s.SendGeneralNews(3, 4); }, {{19, 23, 3}}},
      {"general news, other kind", [](auto& s) { s.SendGeneralNews(4, 4); }, {}},
      {"item point", [](auto& s) { s.SendItemPoint(1, 0x0203); }, {{19, 27, 2, 1, 0, 3, 2}}},
      {"item attack", [](auto& s) { s.SendItemAttack(kItem, 3, 9); }, {{19, 27, 1, QEL_ITEM_BYTES, 3, 9, 0, 0, 0}}},
      {"item attack, target 0", [](auto& s) { s.SendItemAttack(kItem, 3, 0); }, {}},
      {"face-off", [](auto& s) { s.SendFaceoffItem(kItem, 3, 1, 2); }, {{19, 24, QEL_ITEM_BYTES, 3, 1, 0, 0, 0, 2, 0, 0, 0}}},
      {"bag refresh", [](auto& s) { s.SendItemListQuery(7); }, {{19, 7}}},
      {"jump", [](auto& s) { s.SendJumpToSavePoint(2, kItem, 3, 4); }, {{19, 28, 2, QEL_ITEM_BYTES, 3, 4}}},
      {"run animal", [](auto& s) { s.SendRunAnimal(kItem, 3, 7); }, {{19, 31, QEL_ITEM_BYTES, 3, 7}}},
      {"run animal, two digits", [](auto& s) { s.SendRunAnimal2(kItem, 47); }, {{19, 31, QEL_ITEM_BYTES, 47, 5, 17}}},
      {"run animal, kind and colour", [](auto& s) { s.SendRunAnimalPick(kItem, 3, 4, 12); }, {{19, 31, QEL_ITEM_BYTES, 3, 4, 12}}},
      {"coupon", [](auto& s) { s.SendCouponExchange(3); }, {{19, 33, 3}}},
      {"item add", [](auto& s) { s.SendItemAdd("b"); }, {{19, 34, 'b'}}},
      {"to brother", [](auto& s) { s.SendItemToBrother(kItem, 3, "B"); }, {{19, 35, QEL_ITEM_BYTES, 3, 1, 'B'}}},
      {"gem change", [](auto& s) { s.SendGemChange("g"); }, {{19, 36, 'g'}}},
      {"gem change 2", [](auto& s) { s.SendGemChange2("g"); }, {{19, 36, 'g'}}},
      {"choice 56603 is sub 48", [](auto& s) { s.SendItemChoice(56603, 1); }, {{19, 48, 2}}},
      {"choice 65294", [](auto& s) { s.SendItemChoice(65294, 255); }, {{19, 51, 0}}},
      {"choice 56410", [](auto& s) { s.SendItemChoice(56410, 0); }, {{19, 37, 1}}},
      {"choice 57019", [](auto& s) { s.SendItemChoice(57019, 0); }, {{19, 55, 1}}},
      {"choice of an item without one", [](auto& s) { s.SendItemChoice(56412, 0); }, {}},
      {"use 47", [](auto& s) { s.SendItemUse47(kItem, 3); }, {{19, 47, QEL_ITEM_BYTES, 3}}},
      {"use 49", [](auto& s) { s.SendItemUse49(kItem, 3); }, {{19, 49, QEL_ITEM_BYTES, 3}}},
      {"use 71", [](auto& s) { s.SendItemUse71(kItem, 3); }, {{19, 71, QEL_ITEM_BYTES, 3}}},
      {"random pick", [](auto& s) { s.SendRandomItemPick(2, 0x0102); }, {{19, 72, 2, 2, 1}}},
      {"equip", [](auto& s) { s.SendEquip(1, 0x0102, 7, 3); }, {{35, 1, 2, 1, 7, 3}}},
      {"take off equipment", [](auto& s) { s.SendEquip(2, 0x0102, 7, 3); }, {{35, 2, 2, 1, 3}}},
      {"equip, other sub", [](auto& s) { s.SendEquip(3, 0x0102, 7, 3); }, {}},
      {"synthesize", [](auto& s) { s.SendSynthesize(3, 2, kMaterials); }, {{8, 16, 3, 2, 1, 1, 0, 0, 3, 3, 0, 0, 5, 0}}},
      {"refine ask", [](auto& s) { s.SendRefineCmd(1, 9, "x"); }, {{28, 13, 1, 9, 0, 0, 0}}},
      {"refine data", [](auto& s) { s.SendRefineCmd(3, 9, "xy"); }, {{28, 13, 3, 'x', 'y'}}},
      {"refine end", [](auto& s) { s.SendRefineCmd(5, 9, "xy"); }, {{28, 13, 5}}},
      {"refine, other kind", [](auto& s) { s.SendRefineCmd(6, 9, "xy"); }, {}},
      {"gem count, entry 131", [](auto& s) { s.SendGemCount(131, 1, 2, true, true); }, {}},
  };
  RunTable(table);
}

TEST_F(ItemSendersTest, UsingAGiftPackIsNoted) {
  // The counter is a global, so the test compares against its starting value and puts that back at
  // the end.
  const std::int32_t before = GiftPackPending;
  // Action 1 with item 51520 is the one call of the three that raises the counter.
  sender.SendItemAction(1, 1, 1, TItemRec5{51520, 0, 1, 0});
  sender.SendItemAction(2, 1, 1, TItemRec5{51520, 0, 1, 0});  // wearing is no use
  sender.SendItemAction(1, 1, 1, TItemRec5{51527, 0, 1, 0});  // not a gift pack
  EXPECT_EQ(GiftPackPending, before + 1);
  // Counting does not replace sending: each of the three calls still puts its message on the link.
  EXPECT_EQ(link.Take().size(), 3u);
  // Still reached when a check above fails, since EXPECT does not leave the test.
  GiftPackPending = before;
}

TEST_F(ItemSendersTest, PickUpMarksTheBagChanged) {
  // Cleared first, so that the 1 seen later can only come from the pick-up.
  BagChanged = false;
  sender::PickUpItem(sender, kItem, 0x0102, 3);
  // The two numbers after the item take two bytes each: 0x0102 becomes 2, 1 and 3 becomes 3, 0.
  EXPECT_EQ(One(), Bytes({19, 4, QEL_ITEM_BYTES, 2, 1, 3, 0}));
  EXPECT_EQ(BagChanged, 1);
  // The flag is global and would otherwise stay set for later tests.
  BagChanged = false;
}

// Feeds the results of UseProtection and UseBoost into the message and checks its last two bytes.
// Clearing just the first flag turns protection off, clearing just the last turns boost off, and
// clearing the middle two turns both off.
TEST_F(ItemSendersTest, GemCountSendsACharmOnlyWhenOfferedAndAccepted) {
  struct Case {
    TFusionCharmFlags flags;
    int protection, boost;
  };
  // Naming Case on the first element fixes the list's type, so the others can be plain braces.
  for (const Case& c : {Case{{1, 1, 1, 1}, 1, 1}, {{1, 0, 0, 1}, 0, 0}, {{0, 1, 1, 1}, 0, 1}, {{1, 1, 1, 0}, 1, 0}}) {
    // Entry 130 sends, unlike 131 in the table above. The three numbers become 130, 0, then 2, 1,
    // then 5, 0, and each bool follows as a byte of 0 or 1.
    sender.SendGemCount(130, 0x0102, 5, c.flags.UseProtection(), c.flags.UseBoost());
    EXPECT_EQ(One(), Bytes({25, 6, 130, 0, 2, 1, 5, 0, c.protection, c.boost}));
  }
}

}  // namespace
}  // namespace qel::test
