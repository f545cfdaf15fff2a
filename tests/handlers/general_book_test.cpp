// The album of generals: its data file read with every size checked, the cards put in and taken
// out through the item answers (code 20, sub-codes 17 to 19), and the biography pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/settings.h"
#include "handlers/item_use_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/general_book_form.h"
#include "panels/item_image.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/practice_album.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "support/temp_install.h"
#include "ui/message_form.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

// The texts are Big5 bytes with every byte escaped. A \x escape takes in all hex digits that
// follow it, so a plain letter such as b right after one would change the byte.
constexpr const char* kNotACard = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xAF\xE0\xA9\xF1\xA4\x4A\xAA\x5A\xB1\x4E\xA6\xAC\xB6\xB0\xA5\x55";  // 此物品不能放入武將收集冊
constexpr const char* kSameCard = "\xA4\x77\xA6\xB3\xAC\xDB\xA6\x50\xAA\xAB\xAB\x7E\xA4\x46";  // 已有相同物品了
constexpr const char* kBagFull = "\xA8\xAD\xA4\x57\xAA\xAB\xAB\x7E\xA4\xD3\xA6\x68\xA1\x41\xB5\x4C\xAA\x6B\xBB\xE2\xA8\xFA";  // 身上物品太多，無法領取

// In messages an id travels low byte first, so kCard40 goes out as 0x28, 0xF3. kStranger gets an
// item entry but no record in the album file.
constexpr std::uint16_t kCard1 = 0xF301, kCard2 = 0xF302, kCard40 = 0xF328, kStranger = 0x7B0C;

test::GeneralBookEntry FixtureGeneral(int general, std::uint16_t card, const char* name, const std::string& biography) {
  test::GeneralBookEntry e;
  e.general = general;
  e.cardId = card;
  e.name = name;
  e.biography = biography;
  return e;
}

// Generals 3 to 39 are left out on purpose: the gaps give the tests records without a card. The
// 161-byte biography is long enough to need a second text page.
std::vector<test::GeneralBookEntry> FixtureGenerals() {
  test::GeneralBookEntry first = FixtureGeneral(1, kCard1, "Guan", std::string(161, 'b'));
  first.courtesy = "Yun";
  first.birthYear = 160;
  first.sprite = 3;
  first.portrait = 9;
  first.text = "first";
  return {first, FixtureGeneral(2, kCard2, "Zhang", "0"), FixtureGeneral(40, kCard40, "Dian", "short")};
}

TEST(GeneralBookFile, ReadsRecordsAndRefusesDamagedFiles) {
  // Record n - 1 holds general n, so three generals spread over 40 records leave the others with
  // card id 0.
  const Bytes good = test::GeneralBookFileBytes(FixtureGenerals(), 40);
  const std::vector<TGeneralBookRecord> records = GeneralBook_ParseRecords(good);
  ASSERT_EQ(records.size(), 40u);
  EXPECT_EQ(records[0].CardId, kCard1);
  EXPECT_EQ(records[0].Name, "Guan");
  EXPECT_EQ(records[0].Courtesy, "Yun");
  EXPECT_EQ(records[0].Text, "first");
  EXPECT_EQ(records[0].BirthYear, 160);
  EXPECT_EQ(records[0].Sprite, 3);
  EXPECT_EQ(records[0].Portrait, 9);
  EXPECT_EQ(records[0].FullBiography(), std::string(161, 'b'));
  EXPECT_EQ(records[1].FullBiography(), "");  // "0" is no biography
  EXPECT_EQ(records[39].CardId, kCard40);
  EXPECT_EQ(records[5].CardId, 0);

  EXPECT_EQ(GeneralBook_ParseRecords(test::GeneralBookFileBytes({}, 120)).size(), 108u);  // the rest is not read
  EXPECT_TRUE(GeneralBook_ParseRecords({}).empty());

  struct Damage {
    const char* what;
    std::size_t size;        // the file cut to this size (0 = kept)
    std::size_t offset = 0;  // a length byte set past its field (0 = none)
    std::uint8_t length = 0;
  };
  // A record takes 1050 bytes. The biography part whose length byte lies at offset 849 has the 200
  // bytes from 850 to 1049, so a length of 201 runs one byte past the record.
  const Damage cases[] = {
      {"half a record", 1050 + 525},
      {"one byte short", 2 * 1050 - 1},
      {"a name longer than its field", 0, test::GeneralBookOffset(2, 19), 9},
      {"a last biography part past the record", 0, test::GeneralBookOffset(40, 849), 201},
      {"a courtesy name of 255 bytes", 0, test::GeneralBookOffset(1, 36), 255},
  };
  for (const Damage& d : cases) {
    // Each case damages a fresh copy, so a throw can only come from that case's own damage.
    Bytes file = good;
    if (d.size) file.resize(d.size);
    // Length bytes are stored XORed with the text key. Written plainly, the value would decode to
    // some other length and the case would not test what it names.
    if (d.offset) file[d.offset] = static_cast<std::uint8_t>(d.length ^ GetSettings().generalBookTextKey);
    EXPECT_THROW(GeneralBook_ParseRecords(file), ReadError) << d.what;
  }
}

// The members are built before the constructor's body and destroyed after the destructor's, so the
// album form is created and freed while the install, the world and the message box still stand.
class GeneralBookTest : public ::testing::Test {
 protected:
  GeneralBookTest() {
    // The collected list is a global that outlives the form, so it is cleared both before and
    // after a test.
    CollectedGenerals.fill(0);
    // The data file has to be in place before GeneralBook_Create, which reads it.
    install.Write("dat/evtg.dat", test::GeneralBookFileBytes(FixtureGenerals(), 40));
    for (std::uint16_t id : {kCard1, kCard2, kCard40, kStranger}) items.Add(id);
    w.role.BagCapacity = 10;
    GeneralBook_Create();
    book = g_general_book_Form;
  }
  ~GeneralBookTest() override {
    // Also runs after a test that has already freed the form itself, so GeneralBook_Free has to
    // accept a second call.
    GeneralBook_Free();
    CollectedGenerals.fill(0);
  }

  // A piece in the bag; its 1-based position.
  int GivePiece(std::uint16_t id, std::uint8_t hi = 7, std::uint8_t lo = 8) {
    TBagSlotRec slot;
    slot.ItemId = id;
    slot.Hi = hi;
    slot.Lo = lo;
    slot.Count = 1;
    slot.StackMode = 1;
    w.role.Bag.push_back(slot);
    // BagCount is kept equal to the vector's size; as the piece was just appended, that count is
    // also its 1-based position.
    w.role.BagCount = static_cast<std::uint16_t>(w.role.Bag.size());
    return w.role.BagCount;
  }
  void Answer(const std::string& payload) { rcv.Dispatch(20, payload); }
  // The sub-code, the id low byte first, then two zero bytes: Card(17, kCard40) gives 17, 0x28,
  // 0xF3, 0, 0.
  static std::string Card(int sub, std::uint16_t id) { return Msg({sub, id & 0xFF, id >> 8, 0, 0}); }

  test::HeadlessUi ui;
  test::TempInstall install;
  test::WorldScope w;
  test::ItemTable items;
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  Tcs_MsgRcvCtrl rcv;
  // Points at the form that g_general_book_Form named when it was read. A test that frees and
  // creates the album again must fetch it anew before using it.
  Tok_general_book_Form* book = nullptr;
};

TEST_F(GeneralBookTest, AMissingFileIsMadeEmptyAndTakesNoCard) {
  GeneralBook_Free();
  // The newer install takes the place of the fixture's, so GeneralBook_Create finds no data file
  // and writes one here.
  test::TempInstall empty;
  GeneralBook_Create();
  book = g_general_book_Form;
  EXPECT_EQ(book->RecordCount, 0);
  EXPECT_TRUE(empty.Exists("dat/evtg.dat"));
  // With no records even a card of the fixture matches nothing, so it is refused on this side and
  // no request goes out.
  book->PutCard(GivePiece(kCard1));
  EXPECT_EQ(box.Caption, kNotACard);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(GeneralBookTest, ACardGoesInThroughTheServersAnswer) {
  ASSERT_EQ(book->RecordCount, 40);
  const int at = GivePiece(kCard40, 7, 8);
  book->PutCard(at);
  // PutCard only sends a request, with the card's id and its bag position; the collection is
  // filled by the answer dispatched below.
  EXPECT_EQ(w.link.TakeOne(), Msg({19, 13, 0x28, 0xF3, at}));
  EXPECT_EQ(book->Page, 3);  // general 40: page 3, the fourth slot of the left page

  Answer(Card(17, kCard40));
  EXPECT_EQ(CollectedGenerals[0], kCard40);
  // Slots count from 0, with 18 generals to a page: (40 - 1) / 18 is 2 remainder 3, hence the
  // third page and slot 3.
  EXPECT_EQ(book->Slot(3)->CardId, kCard40);
  EXPECT_EQ(book->Slot(3)->ShownItem, kCard40);
  // The 7 is the bag piece's Hi. It cannot come from the answer, whose last two bytes are 0.
  EXPECT_EQ(book->Slot(3)->CardByte1, 7);
  EXPECT_EQ(w.role.Bag[0].Count, 0);  // the card left the bag

  struct Refusal {
    std::uint16_t id;
    const char* text;
  };
  // The first card is refused because it is already collected, the second because no record names
  // it, although the item table knows it.
  for (const Refusal& r : {Refusal{kCard40, kSameCard}, Refusal{kStranger, kNotACard}}) {
    // Cleared so that the notice of the round before cannot satisfy this one.
    box.Caption.clear();
    book->PutCard(GivePiece(r.id));
    EXPECT_EQ(box.Caption, r.text) << r.id;
    EXPECT_TRUE(w.link.Take().empty()) << r.id;
  }
  book->PutCard(0);  // no such bag slot
  book->PutCard(99);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(GeneralBookTest, TheListFillsThePageAndACardComesOut) {
  Answer(Msg({18, 0, 0, 0x01, 0xF3, 0x02, 0xF3, 0x28, 0xF3, 0x07}));  // a last odd byte is no id
  EXPECT_EQ(CollectedGenerals[2], kCard40);
  EXPECT_EQ(CollectedGenerals[3], 0);
  // The list keeps the order of arrival, but a slot belongs to a general's number: card 40 is
  // third in the list and still does not show in slot 2 or 3 of this page.
  EXPECT_EQ(book->Slot(0)->ShownItem, kCard1);
  EXPECT_EQ(book->Slot(1)->ShownItem, kCard2);
  EXPECT_EQ(book->Slot(3)->ShownItem, 0);  // general 4 has no card

  Tk_ItemImage bagCell;
  book->OnCardDropped(book->Slot(2), &bagCell);  // an empty slot
  book->OnCardDropped(book->Slot(1), nullptr);   // not over an item picture
  EXPECT_TRUE(w.link.Take().empty());

  // A full bag is noticed before anything is sent, so the card stays in the album.
  w.role.BagCapacity = 0;
  book->OnCardDropped(book->Slot(1), &bagCell);
  EXPECT_EQ(box.Caption, kBagFull);
  EXPECT_TRUE(w.link.Take().empty());

  w.role.BagCapacity = 10;
  book->OnCardDropped(book->Slot(1), &bagCell);
  EXPECT_EQ(w.link.TakeOne(), Msg({19, 14, 0x02, 0xF3, 43}));
  Answer(Card(19, kCard2));
  // Taking out the middle card closes the gap: card 1, card 2, card 40 becomes card 1, card 40, 0.
  EXPECT_EQ(CollectedGenerals[0], kCard1);
  EXPECT_EQ(CollectedGenerals[1], kCard40);
  EXPECT_EQ(CollectedGenerals[2], 0);
  EXPECT_EQ(book->Slot(1)->ShownItem, 0);
  ASSERT_EQ(w.role.Bag.size(), 1u);
  EXPECT_EQ(w.role.Bag[0].ItemId, kCard2);
  // The answer carries zeros after the id, so both values of 250 are set on this side when the
  // piece is put in the bag.
  EXPECT_EQ(w.role.Bag[0].Hi, 250);
  EXPECT_EQ(w.role.Bag[0].Lo, 250);
}

TEST_F(GeneralBookTest, TheListKeepsAtMost108AndLivesWithoutTheAlbum) {
  // From here on there is no form; the answers must still keep the global list right.
  GeneralBook_Free();
  std::string list = Msg({18, 0, 0});
  // The ids run from 0x1001 to 0x106E. The 108th is 0x106C, as 108 is 0x6C, and the last two find
  // no place.
  for (int i = 1; i <= 110; ++i) list += Msg({i, 0x10});
  Answer(list);
  EXPECT_EQ(CollectedGenerals[107], 0x106C);
  Answer(Card(17, kCard1));  // full: placed nowhere
  EXPECT_FALSE(GeneralBook_IsCollected(kCard1));
  // Removing the first id moves the other 107 down by one, which frees the last place for the card
  // that was turned away before.
  Answer(Card(19, 0x1001));
  EXPECT_EQ(CollectedGenerals[0], 0x1002);
  EXPECT_EQ(CollectedGenerals[107], 0);
  Answer(Card(17, kCard1));
  EXPECT_EQ(CollectedGenerals[107], kCard1);
}

TEST_F(GeneralBookTest, BiographyPagesRunThroughTheCollectedGenerals) {
  // General 40 is listed ahead of general 1, so the page turns below show that the order is by
  // general number, not by list position.
  Answer(Msg({18, 0, 0, 0x28, 0xF3, 0x01, 0xF3}));
  book->OpenFromItem();
  ASSERT_TRUE(book->Visible);
  book->Slot(0)->DoDblClick();
  EXPECT_EQ(book->View, 2);
  EXPECT_EQ(book->General, 1);
  EXPECT_EQ(book->Owned, 1);
  EXPECT_EQ(book->TextPages, 2);  // 161 bytes
  EXPECT_FALSE(book->Slot(0)->Visible);

  book->NextPage();
  EXPECT_EQ(book->TextPage, 2);
  book->NextPage();  // past the last page: the next collected general
  EXPECT_EQ(book->General, 40);
  EXPECT_EQ(book->TextPage, 1);
  EXPECT_EQ(book->TextPages, 1);
  book->NextPage();  // round the book
  EXPECT_EQ(book->General, 1);
  book->PrevPage();  // back below general 1: from 108 down
  EXPECT_EQ(book->General, 40);

  book->OnCollectionTab();
  EXPECT_EQ(book->View, 1);
  EXPECT_TRUE(book->Slot(0)->Visible);
  // The general shown before this was 40, so the 1 checked next is set by the click itself.
  // SlotNumber counts from 1, hence 6 for slot 5.
  book->Slot(5)->DoDblClick();  // an empty slot: general 1, not owned
  EXPECT_EQ(book->General, 1);
  EXPECT_EQ(book->Owned, 0);
  EXPECT_EQ(book->SlotNumber, 6);
  EXPECT_EQ(book->TextPages, 1);
  book->OnBiographyTab();  // the card double-clicked last
  EXPECT_EQ(book->General, 1);
  EXPECT_EQ(book->Owned, 1);
  ui.Frame();  // both views draw without the pictures
  book->OnCollectionTab();
  ui.Frame();
}

TEST_F(GeneralBookTest, TheAlbumItemOpensTheCollection) {
  w.role.Hp = 100;
  w.role.Sp = 100;
  w.role.Level = 100;
  w.role.MapNo = 101;
  w.role.Kind = 11;
  w.role.MaxLoad = 1000;
  w.men.AddMan(w.role.CharNo);
  const int at = GivePiece(kGeneralBookItem);
  ObjDataRecord& album = items.Add(kGeneralBookItem);
  album.useKind = 9;
  album.classPermissions = {0xFF, 0xFF, 0xFF};
  // GivePiece leaves the use kind unset, so the bag piece is given the same kind as the item's
  // table entry.
  w.role.Bag[0].UseKind = 9;
  // Set to the biography view first, so that the check for view 1 proves that using the item
  // switches back to the collection.
  book->View = 2;
  Tk_ItemImage::UseItem(kGeneralBookItem, at);
  EXPECT_TRUE(book->Visible);
  EXPECT_EQ(book->View, 1);
  EXPECT_TRUE(w.link.Take().empty());
}

// The demo install's album against the practice world: the chat word hands out the album and the
// cards, and a card goes in and comes out again through the world's answers.
TEST_F(GeneralBookTest, ThePracticeWorldAnswersTheAlbum) {
  namespace pa = test::practice_album;
  // The form is freed before the files change and created afterwards, so that it reads the
  // practice album instead of the fixture's.
  GeneralBook_Free();
  for (const auto& [path, data] : test::PracticeAlbum_InstallFiles()) install.Write(path, data);
  for (int i = 0; i < pa::kCards; ++i) items.Add(static_cast<std::uint16_t>(pa::kFirstCard + i));
  items.Add(pa::kAlbum);
  GeneralBook_Create();
  book = g_general_book_Form;
  ASSERT_EQ(book->RecordCount, pa::kRecords);
  w.role.BagCapacity = 20;

  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, Msg({7, 4}), 1000);
  // What joining produced is thrown away, so that the later counts cover only the answers to the
  // test's own messages.
  world.TakeOutbox();
  // Empties the world's outbox, dispatches what is addressed to player 1 as the client would
  // receive it, and returns how many messages that was.
  const auto deliver = [&] {
    int delivered = 0;
    for (auto& [to, m] : world.TakeOutbox())
      if (to == 1) rcv.Dispatch(m.code, m.payload), ++delivered;
    return delivered;
  };
  ASSERT_FALSE(world.Receive(1, std::string("\x02\x07") + pa::kWord, 2000).empty());
  EXPECT_EQ(deliver(), 1 + pa::kCards + 1);
  const std::uint16_t card = pa::kFirstCard + 4;  // general 19: page 2, first slot
  int at = 0;
  // The bag is searched because the world chose the position. A used-up slot can keep its id with
  // a count of 0, hence the count check; at stays 0 if nothing is found, as positions start at 1.
  for (int p = 1; p <= w.role.BagCount; ++p)
    if (const TBagSlotRec* s = w.role.BagSlot(p); s && s->ItemId == card && s->Count > 0) at = p;
  ASSERT_GT(at, 0);

  book->PutCard(at);
  EXPECT_EQ(book->Page, 2);
  // The request the form really sent goes into the world, and deliver brings the answer back, so
  // both sides have to agree on the message layout.
  world.Receive(1, w.link.TakeOne(), 3000);
  EXPECT_EQ(deliver(), 1);
  EXPECT_EQ(CollectedGenerals[0], card);
  EXPECT_EQ(book->Slot(0)->ShownItem, card);
  EXPECT_EQ(w.role.CountItem(card), 0);

  Tk_ItemImage bagCell;
  book->OnCardDropped(book->Slot(0), &bagCell);
  world.Receive(1, w.link.TakeOne(), 4000);
  EXPECT_EQ(deliver(), 1);
  EXPECT_FALSE(GeneralBook_IsCollected(card));
  EXPECT_EQ(book->Slot(0)->ShownItem, 0);
  EXPECT_GT(w.role.CountItem(card), 0);
}

}  // namespace
}  // namespace qel
