// The bank's item storage, the collection cabinet and the post station: items leave the bag when
// they are put into a window and come back when it is closed or the server refuses; the bank
// charges a fee per grid slot, the post a fee per entry; the answers (codes 16, 17, 78) confirm
// or undo what the windows did; the cabinet's password does not outlive its requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/byte_io.h"
#include "common/errors.h"
#include "gameui/bank_item_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/bag_fixture.h"
#include "platform/locale.h"
#include "trade/bank_forms.h"
#include "trade/bank_main_form.h"
#include "trade/bank_texts.h"
#include "trade/shop_texts.h"
#include "trade/storage_texts.h"
#include "trade/trade_forms.h"
#include "trade/transfer_texts.h"
#include "ui/combo_form.h"
#include "ui/scroll_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

constexpr std::uint16_t kPotion = 501;  // stacks by count
constexpr std::uint16_t kSword = 502;   // a single piece with its bytes
constexpr std::uint16_t kSeal = 503;    // equipment kind 17: not for the bank
constexpr std::uint16_t kOre = 504;     // stacks, weighs 10

std::string Records(std::initializer_list<TItemRec5> list) {
  std::string out;
  for (const TItemRec5& r : list) out += r.Wire();
  return out;
}

std::string Answer(std::initializer_list<int> head, const std::string& tail = {}) {
  std::string out;
  for (int b : head) out += static_cast<char>(b);
  return out + tail;
}

// The notice box, keeping the last text.
struct NoticeBox : TShortMsgForm {
  void ShowMessage(const std::string& text, int, bool) override { Text = text; }
  std::string Text;
};

std::string Long(std::int32_t v) {
  ByteWriter w;
  w.I32(v);
  return w.TakeString();
}

struct StorageTest : ::testing::Test {
  StorageTest() {
    world.items.Add(kPotion).stackMode = 2;
    world.items.Add(kSword);
    world.items.Add(kSeal).equipmentKind = 17;
    ObjDataRecord& ore = world.items.Add(kOre);
    ore.stackMode = 2;
    ore.unitWeight = 10;
    for (ObjDataRecord& r : ObjData_Table().records) r.name = "It" + std::to_string(r.id);
    world.Fill({{kPotion, 0, 0, 1200, 0, 2}, {kSword, 40, 50, 1, 0, 1}, {kSeal, 1, 1, 1, 0, 1, 17},
                {kPotion, 0, 0, 700, 0, 2}});
    world.role.Money = 100;
    for (Twb_Form* f : std::initializer_list<Twb_Form*>{&bank, &cabinet, &post, &counter}) world.ui.handler.AddForm(f);
    world.link.Take();
  }
  void Receive(int code, const std::string& payload) { ctrl.Dispatch(code, payload); }
  // The view index of the first bag entry of an item.
  int View(std::uint16_t id) const {
    for (int i = 0; i < world.own.ViewCount(); ++i)
      if (world.own.InventoryList[static_cast<std::size_t>(i)].ItemId == id) return i;
    return -1;
  }
  std::int32_t Pieces(std::uint16_t id) const {
    std::int32_t n = 0;
    for (const TBagSlotRec& s : world.role.Bag)
      if (s.ItemId == id) n += s.Count;
    return n;
  }
  // Types the quantity into the open prompt and presses OK.
  void Type(const std::string& text) {
    world.modal.SetInputText(text);
    world.modal.OkButton->OnPress(0);
    world.modal.SetVisible(false);
  }
  std::string Sent() {
    const std::vector<std::string> sent = world.link.Take();
    return sent.empty() ? std::string() : sent.back();
  }

  test::BagWorld world;
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxGuard{g_MessageForm, &box};
  NoticeBox notice;
  test::ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  Ti_ComboForm picker;
  test::ScopedGlobal<Ti_ComboForm> pickerGuard{g_ComboForm, &picker};
  Ti_BankForm bank;
  test::ScopedGlobal<Ti_BankForm> bankGuard{g_BankForm, &bank};
  ok_BankFormbak cabinet;
  test::ScopedGlobal<ok_BankFormbak> cabinetGuard{g_okBankFormbak, &cabinet};
  test::ScopedGlobal<Tok_BankFormbak> passwordGuard{g_ok_BankFormbak, &cabinet.PasswordKeeper};
  Ti_ExpressForm post;
  test::ScopedGlobal<Ti_ExpressForm> postGuard{g_ExpressForm, &post};
  Ti_BankMainForm counter;
  test::ScopedGlobal<Ti_BankMainForm> counterGuard{g_BankMainForm, &counter};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(StorageTest, BankChargesAFeePerSlotAndTakesItemsFromTheBag) {
  TaxValues[4] = 50;  // a fee of 60 a slot
  counter.ButtonClick(3);
  EXPECT_EQ(BagListPending, 1);
  EXPECT_EQ(Sent(), TNetMessage(19, 7).Bytes());  // a fresh bag list
  EXPECT_EQ(bank.Greeting->Caption, std::string(storage_text::kBankGreetingHead) + "60" + storage_text::kBankGreetingTail);

  struct Step {
    std::uint16_t id;
    const char* typed;  // the quantity prompt, "" when none opens
    std::int32_t feeTotal;
    std::int32_t potionsInBag;
    std::string refusal;
  };
  const Step steps[] = {
      {kPotion, "1000", 60, 900, ""},                          // the first slot's fee
      {kSword, "", 60, 900, bank_text::kNoMoney},               // 100 - 60 < 60
      {kPotion, "", 60, 900, bank_text::kNoMoney},              // more of the first stack, the same check
  };
  for (const Step& s : steps) {
    world.prompt.Lines.clear();
    bank.AddFromBag(View(s.id));
    if (*s.typed) Type(s.typed);
    EXPECT_EQ(bank.FeeTotal, s.feeTotal) << s.id;
    EXPECT_EQ(Pieces(kPotion), s.potionsInBag) << s.id;
    EXPECT_EQ(world.LastPrompt(), s.refusal) << s.id;
  }
  EXPECT_EQ(bank.Slots[0]->Count, 1000);

  // A kind the bank does not keep.
  world.role.Money = 1000;
  bank.AddFromBag(View(kSeal));
  EXPECT_EQ(box.Caption, storage_text::kNoBankKind);
  EXPECT_EQ(Pieces(kSeal), 1);

  // A single piece moves at once, without a prompt, into a slot of its own.
  bank.AddFromBag(View(kSword));
  EXPECT_EQ(Pieces(kSword), 0);
  EXPECT_EQ(bank.FeeTotal, 120);
  EXPECT_EQ(bank.Slots[1]->ItemId, kSword);

  // Dragged back to a bag picture: the only piece of its slot returns with its bytes, and its fee.
  bank.SlotDropped(bank.Slots[1], &world.bag);  // not a bag picture: nothing
  EXPECT_EQ(Pieces(kSword), 0);
  Tk_ItemImage bagPicture;
  bank.SlotDropped(bank.Slots[1], &bagPicture);
  EXPECT_EQ(Pieces(kSword), 1);
  EXPECT_EQ(bank.FeeTotal, 60);
  EXPECT_EQ(world.role.Bag[static_cast<std::size_t>(world.own.InventoryList[static_cast<std::size_t>(View(kSword))].Position - 1)].Hi, 40);

  // OK sends every slot's record; the answer confirms it and takes the money.
  bank.OkClicked();
  EXPECT_EQ(Sent(), TNetMessage(15, 4).Raw(Records({{kPotion, 0x03, 0xE8, 0}})).Bytes());
  Receive(16, Answer({3}, Long(940) + Records({{kPotion, 0x03, 0xE8, 0}})));
  EXPECT_EQ(world.role.Money, 940);
  EXPECT_EQ(bank.Slots[0]->ItemId, 0);
  EXPECT_EQ(world.LastPrompt(), std::string(bank_text::kDeposited) + "It501");

  // Hiding the window drops the fee total.
  bank.SetVisible(false);
  bank.Update(world.ui.handler);
  EXPECT_EQ(bank.FeeTotal, 0);
  TaxValues.fill(0);
}

TEST_F(StorageTest, BankRefusalsReturnTheGridAndTakeAnswersShrinkTheList) {
  world.role.Money = 1000;
  counter.ButtonClick(3);
  BagListPending = 0;
  bank.AddFromBag(View(kPotion));
  Type("200");
  EXPECT_EQ(Pieces(kPotion), 1700);
  Receive(16, Answer({5}));
  EXPECT_EQ(world.LastPrompt(), storage_text::kBankFull);
  EXPECT_EQ(Pieces(kPotion), 1900);
  EXPECT_EQ(bank.Slots[0]->ItemId, 0);

  // Each house's want of money returns its own window's goods: the post's refusal leaves the
  // bank's grid, the bank's leaves the post's queue.
  bank.AddFromBag(View(kPotion));
  Type("200");
  post.SetMode(1);
  post.AddFromBag(View(kSword));
  ASSERT_EQ(post.SendList.size(), 1u);
  Receive(17, Answer({9}));
  EXPECT_EQ(world.LastPrompt(), bank_text::kNoMoney);
  EXPECT_TRUE(post.SendList.empty());
  EXPECT_EQ(bank.Slots[0]->ItemId, kPotion);
  post.AddFromBag(View(kSword));
  Receive(16, Answer({1}));
  EXPECT_EQ(bank.Slots[0]->ItemId, 0);
  EXPECT_EQ(post.SendList.size(), 1u);
  post.CloseClicked();
  EXPECT_EQ(Pieces(kPotion), 1900);

  // Take mode: the list from the counter's "DItem", four flag bytes skipped.
  counter.ButtonClick(4);
  EXPECT_EQ(Sent(), TNetMessage(15, 7).Check(2).Bytes());
  Receive(16, Answer({16}, std::string(4, '\x01') + Records({{kOre, 0, 50, 0}, {kSword, 9, 9, 3}, {kPotion, 1, 0, 0}}) + "xy"));
  ASSERT_EQ(bank.Mode, 2);
  EXPECT_EQ(bank.RecordCount(), 3);
  EXPECT_EQ(bank.ContentRecord(0).ItemId, kOre);  // highest id first

  // The ore weighs 10 a piece: 50 on hand and 30 load left offers 3; more is refused.
  world.role.Load = 970;
  bank.ClickTakeRow(0);
  EXPECT_EQ(world.modal.Mode, 5);
  bank.ClickTakeRow(1);  // busy while the prompt is up
  Type("3");
  EXPECT_EQ(Sent(), TNetMessage(15, 5).Raw(Records({{kOre, 0, 3, 0}})).Bytes());
  Receive(16, Answer({4}, Records({{kOre, 0, 3, 0}})));
  EXPECT_EQ(Pieces(kOre), 3);
  EXPECT_EQ(bank.ContentRecord(0).Count(), 47);  // the remainder keeps its place
  EXPECT_FALSE(bank.Busy);

  // No load left for even one: "負重不足", and the list stays ready for another row.
  world.role.Load = 995;
  bank.ClickTakeRow(0);
  EXPECT_EQ(world.LastPrompt(), storage_text::kNoLoad);
  EXPECT_FALSE(bank.Busy);
  // A single piece is taken without a prompt; the answer removes exactly that record.
  bank.ClickTakeRow(1);
  EXPECT_EQ(Sent(), TNetMessage(15, 5).Raw(Records({{kSword, 9, 9, 3}})).Bytes());
  Receive(16, Answer({4}, Records({{kSword, 9, 9, 3}})));
  EXPECT_EQ(bank.RecordCount(), 2);
  EXPECT_THROW(Receive(16, Answer({4}, "ab")), ReadError);
}

// OK hides the window 300 ms after the press; answers on a slow link come after that. The grid
// keeps what it sent until they arrive: a store clears its slot (the items left the bag when they
// were put into the grid), a refusal returns the grid to the bag; either way the next visit's grid
// is empty and its close returns nothing.
TEST_F(StorageTest, AnswersAfterOkHidTheWindowSettleTheSentGrid) {
  world.role.Money = 1000;
  const auto bagList = [&](std::initializer_list<TItemRec5> items) { Receive(20, Answer({9}, Records(items))); };
  const auto press = [&](const Twb_GrBasic& button) {
    const Twb_Point p = button.ScreenPos();
    world.ui.ClickAt(p.x + button.Width / 2, p.y + button.Height / 2);
    for (int i = 0; i < 30 && bank.Visible; ++i) {
      world.ui.Tick();
      world.ui.Frame();
    }
    world.ui.Frame();  // the hidden window's own step
  };
  const auto gridEmpty = [&] {
    return std::all_of(bank.Slots.begin(), bank.Slots.end(), [](const TStorageSlot* s) { return s->ItemId == 0; });
  };
  const std::string potions1600 = Records({{kPotion, 0x06, 0x40, 0}});

  counter.ButtonClick(3);
  bagList({{kPotion, 0x07, 0x6C, 0}, {kSword, 40, 50, 0}});
  ASSERT_EQ(BagListPending, 0);
  bank.AddFromBag(View(kPotion));
  Type("300");
  bank.AddFromBag(View(kSword));
  world.link.Take();
  press(*bank.OkButton);
  EXPECT_EQ(Sent(), TNetMessage(15, 4).Raw(Records({{kPotion, 0x01, 0x2C, 0}, {kSword, 40, 50, 0}})).Bytes());
  ASSERT_FALSE(bank.Visible);
  ASSERT_EQ(bank.Mode, 0);
  Receive(16, Answer({3}, Long(990) + Records({{kPotion, 0x01, 0x2C, 0}})));
  Receive(16, Answer({3}, Long(980) + Records({{kSword, 40, 50, 0}})));
  EXPECT_EQ(world.role.Money, 980);
  EXPECT_EQ(world.LastPrompt(), std::string(bank_text::kDeposited) + "It502");
  EXPECT_EQ(Pieces(kPotion), 1600);
  EXPECT_EQ(Pieces(kSword), 0);
  EXPECT_TRUE(gridEmpty());
  EXPECT_FALSE(bank.DepositSent);

  counter.ButtonClick(3);
  Receive(20, Answer({9}, potions1600));
  EXPECT_TRUE(gridEmpty());
  press(*bank.CloseButton);
  EXPECT_EQ(Pieces(kPotion), 1600);
  EXPECT_EQ(Pieces(kSword), 0);

  // Refused after the hide: the grid goes back into the bag.
  counter.ButtonClick(3);
  Receive(20, Answer({9}, potions1600));
  bank.AddFromBag(View(kPotion));
  Type("100");
  EXPECT_EQ(Pieces(kPotion), 1500);
  press(*bank.OkButton);
  ASSERT_EQ(bank.Mode, 0);
  Receive(16, Answer({5}));
  EXPECT_EQ(world.LastPrompt(), storage_text::kBankFull);
  EXPECT_EQ(Pieces(kPotion), 1600);
  EXPECT_TRUE(gridEmpty());
  counter.ButtonClick(3);
  Receive(20, Answer({9}, potions1600));
  EXPECT_TRUE(gridEmpty());
  press(*bank.CloseButton);
  EXPECT_EQ(Pieces(kPotion), 1600);
}

TEST_F(StorageTest, WindowsWaitForTheBagListAndTheBagTakesNothingMeanwhile) {
  world.role.Money = 1000;
  counter.ButtonClick(3);
  ASSERT_TRUE(bank.Visible);
  world.ui.handler.MouseX = bank.Left + 60;
  world.ui.handler.MouseY = bank.Top + 170;
  world.ui.handler.UnderMouse = nullptr;
  bank.Update(world.ui.handler);
  EXPECT_EQ(world.ui.handler.UnderMouse, nullptr);  // neither drawn nor hit
  // The full bag list clears the flag; the grid shows and is hit.
  ByteWriter whole;
  whole.U8(9);
  whole.U16(kPotion);
  whole.U8(0);
  whole.U8(5);
  whole.U8(0);
  Receive(20, whole.TakeString());
  EXPECT_EQ(BagListPending, 0);
  bank.Update(world.ui.handler);
  EXPECT_NE(world.ui.handler.UnderMouse, nullptr);
  EXPECT_TRUE(bank.Slots[0]->Visible);
}

TEST_F(StorageTest, CabinetPasswordGoesWithItsRequestsAndIsNotKept) {
  world.role.Money = 1000;
  // The prompt kept the password and asked to open the cabinet for storing.
  cabinet.PasswordKeeper.SetPassword("ab12cd34");
  world.role.CabinetState = 2;
  Receive(78, Answer({3, 1, 0, 0}));
  EXPECT_EQ(BagListPending, 1);
  EXPECT_EQ(cabinet.Mode, 1);
  EXPECT_TRUE(cabinet.Visible);
  BagListPending = 0;
  cabinet.AddFromBag(View(kSword));
  cabinet.AddFromBag(View(kSeal));  // kind 17 suits the cabinet
  EXPECT_EQ(Pieces(kSeal), 0);
  world.link.Take();
  cabinet.OkClicked();
  EXPECT_NE(Sent().find(Answer({4, 8}, "AB12CD34") + Answer({2}) + Records({{kSword, 40, 50, 0}, {kSeal, 1, 1, 0}})),
            std::string::npos);
  EXPECT_EQ(cabinet.Password(), "");  // wiped once the deposit went out
  // A refusal with the window still in deposit mode returns the grid to the bag.
  Receive(78, Answer({4, 2, 2}));
  EXPECT_EQ(notice.Text, storage_text::kItemsFull);
  EXPECT_EQ(Pieces(kSeal), 1);
  EXPECT_EQ(Pieces(kSword), 1);

  // Opening for taking: the content (2 bytes skipped), takes carry the password until the window
  // closes.
  cabinet.PasswordKeeper.SetPassword("zz99zz99");
  world.role.CabinetState = 1;
  Receive(78, Answer({3, 1, 7, 7}, Records({{kSword, 5, 6, 7}})));
  ASSERT_EQ(cabinet.Mode, 2);
  cabinet.ClickTakeRow(0);
  EXPECT_NE(Sent().find(Answer({5, 8}, "ZZ99ZZ99") + Answer({1}) + Records({{kSword, 5, 6, 7}})), std::string::npos);
  Receive(78, Answer({5, 1}, Records({{kSword, 5, 6, 7}})));
  EXPECT_EQ(Pieces(kSword), 2);
  EXPECT_EQ(cabinet.RecordCount(), 0);
  EXPECT_FALSE(cabinet.Busy);
  EXPECT_EQ(cabinet.Password(), "zz99zz99");
  cabinet.SetVisible(false);
  cabinet.Update(world.ui.handler);
  EXPECT_EQ(cabinet.Password(), "");

  // An open refused wipes what was typed for it; with no pending open nothing is shown.
  cabinet.PasswordKeeper.SetPassword("11111111");
  notice.Text.clear();
  world.role.CabinetState = 0;
  Receive(78, Answer({3, 2}));
  EXPECT_EQ(cabinet.Password(), "");
  EXPECT_EQ(notice.Text, "");
  world.role.CabinetState = 1;
  Receive(78, Answer({3, 1, 0, 0}));
  EXPECT_EQ(notice.Text, storage_text::kNothingStored);
  EXPECT_THROW(Receive(78, Answer({3, 1, 0})), ReadError);
  Receive(78, Answer({1, 3}));
  EXPECT_EQ(notice.Text, std::string(storage_text::kApplyCabinet) + storage_text::kApplySoldOut);
  // An open, a store or a take refused for a wrong password says so.
  for (const std::string& refusal : {Answer({3, 3}), Answer({4, 2, 1}), Answer({5, 2, 1})}) {
    notice.Text.clear();
    Receive(78, refusal);
    EXPECT_EQ(notice.Text, storage_text::kWrongPassword);
  }
}

TEST_F(StorageTest, PostQueuesPaidEntriesAndTheAnswersSettleTheBag) {
  world.role.Money = 10000;
  world.role.MapNo = 115;
  counter.Open(2);
  counter.PostButtonClick(3);
  ASSERT_TRUE(post.Visible);
  EXPECT_EQ(BagListPending, 2);
  EXPECT_EQ(post.Fee, 100);
  BagListPending = 0;

  // 1,200 and then 600 more of one stack make one entry of 1,500.
  post.AddFromBag(View(kPotion));
  Type("1200");
  post.AddFromBag(View(kPotion));
  Type("600");
  ASSERT_EQ(post.SendList.size(), 1u);
  EXPECT_EQ(post.SendList[0].Count(), 1500);
  EXPECT_EQ(Pieces(kPotion), 400);
  post.AddFromBag(View(kSeal));
  post.AddFromBag(View(kSword));
  EXPECT_EQ(post.SendList.size(), 3u);

  // Money for the next entry: with a fee of 150 and 400 carried the third entry is refused.
  post.CloseClicked();
  EXPECT_TRUE(post.SendList.empty());
  EXPECT_EQ(Pieces(kPotion), 1900);
  EXPECT_EQ(Pieces(kSword), 1);
  world.role.Money = 400;
  post.Fee = 150;
  TaxValues[5] = 50;
  post.AddFromBag(View(kSword));
  post.AddFromBag(View(kSeal));
  world.prompt.Lines.clear();
  post.AddFromBag(View(kPotion));
  EXPECT_EQ(world.LastPrompt(), bank_text::kNoMoney);
  EXPECT_EQ(post.SendList.size(), 2u);
  TaxValues.fill(0);

  // Sending: the receiver is asked, the list goes out, a refusal brings it all back.
  post.OkClicked();
  ASSERT_TRUE(picker.Visible);
  picker.ComboBox->SetText("ann");
  picker.OkButton->OnPress(0);
  EXPECT_EQ(Sent(), TNetMessage(16, 1).Str8("ann").Raw(Records({{kSword, 40, 50, 0}, {kSeal, 1, 1, 0}})).Bytes());
  EXPECT_FALSE(post.Visible);
  Receive(17, Answer({4}));
  EXPECT_EQ(world.LastPrompt(), storage_text::kNoReceiver);
  EXPECT_EQ(Pieces(kSword), 1);
  EXPECT_EQ(Pieces(kSeal), 1);
  EXPECT_TRUE(post.SendList.empty());

  // Delivered: the queued items come back and the delivered records leave the bag for good.
  post.AddFromBag(View(kSword));
  Receive(17, Answer({2}, Long(250) + Records({{kSword, 40, 50, 0}})));
  EXPECT_EQ(world.role.Money, 250);
  EXPECT_EQ(Pieces(kSword), 0);
  EXPECT_EQ(box.Caption, std::string(storage_text::kDeliveredTo) + "ann");
  EXPECT_THROW(Receive(17, Answer({2, 1})), ReadError);
}

TEST_F(StorageTest, ItemsOpenTheCounterAwayFromTheClerk) {
  Receive(20, Answer({21}));
  EXPECT_TRUE(counter.Visible);
  EXPECT_TRUE(counter.Away);
  EXPECT_EQ(counter.Mode, 1);
  counter.Update(world.ui.handler);
  EXPECT_FALSE(counter.Buttons[4]->Visible);  // no cabinet away from the clerk
  counter.SetVisible(false);
  Receive(20, Answer({23, 2}));
  EXPECT_FALSE(counter.Visible);
  Receive(20, Answer({23, 1}));
  EXPECT_TRUE(counter.Visible);
  EXPECT_EQ(counter.Mode, 2);
  EXPECT_TRUE(counter.Anywhere);  // the post buttons work on any map
}

TEST_F(StorageTest, PostCollectsDeliveriesPagedSixRowsAtATime) {
  world.role.MapNo = 4601;
  counter.Open(2);
  world.link.Take();
  counter.PostButtonClick(4);
  EXPECT_EQ(world.link.Take().front(), TNetMessage(16, 2).Bytes());
  std::string list;
  for (int i = 0; i < 8; ++i) list += TItemRec5{static_cast<std::uint16_t>(i == 0 ? kOre : kSword), 1, 2, 0}.Wire();
  Receive(17, Answer({6}, list + "abc"));
  ASSERT_TRUE(post.Visible);
  EXPECT_EQ(post.Deliveries.size(), 8u);
  for (int way : {2, 2, 2}) post.ScrollList(way);
  EXPECT_EQ(post.TopRow, 2);
  for (int way : {1, 1, 1}) post.ScrollList(way);
  EXPECT_EQ(post.TopRow, 0);

  // Dragging the ore into the bag asks how many; the sword comes at once.
  Tk_ItemImage bagPicture;
  post.Update(world.ui.handler);
  post.SlotDropped(post.Slots[0], &bagPicture);
  Type("100");  // 258 waiting, load for 100
  EXPECT_EQ(Pieces(kOre), 100);
  ASSERT_EQ(post.Deliveries.size(), 8u);
  EXPECT_EQ(post.Deliveries[0].Count(), 158);
  post.SlotDropped(post.Slots[1], &bagPicture);
  EXPECT_EQ(Pieces(kSword), 2);
  EXPECT_EQ(post.PickedList.size(), 2u);
  post.OkClicked();
  EXPECT_FALSE(post.Visible);
  const std::string picked = Records({{kOre, 0, 100, 0}, {kSword, 1, 2, 0}});
  EXPECT_EQ(Sent(), TNetMessage(16, 3).Raw(picked).Bytes());
  Receive(17, Answer({8}, picked));
  EXPECT_EQ(world.LastPrompt(), storage_text::kCollected);
  EXPECT_EQ(Pieces(kOre), 100);
  EXPECT_EQ(Pieces(kSword), 2);
  EXPECT_TRUE(post.PickedList.empty());

  Receive(17, Answer({7}));
  EXPECT_EQ(world.LastPrompt(), storage_text::kNoDeliveries);
  EXPECT_TRUE(post.Deliveries.empty());
}

TEST_F(StorageTest, TakeListAndDeliveriesFollowTheirThumbs) {
  // The bank's take list: 45 records, 20 rows a page; the thumb runs on y 65..356.
  counter.ButtonClick(4);
  std::string stored;
  for (int i = 0; i < 45; ++i) stored += TItemRec5{kPotion, 0, static_cast<std::uint8_t>(i + 1), 0}.Wire();
  Receive(16, Answer({16}, std::string(4, '\x01') + stored));
  ASSERT_EQ(bank.Mode, 2);
  EXPECT_TRUE(bank.Thumb->Visible);
  bank.ScrollList(2);
  EXPECT_EQ(bank.TopRow, 20);
  EXPECT_EQ(bank.Thumb->Top, 65 + 291 * 20 / 25);
  bank.Thumb->MoveTo(356);
  EXPECT_EQ(bank.TopRow, 25);
  bank.Thumb->MoveTo(140);
  EXPECT_EQ(bank.TopRow, 25 * 75 / 291);
  bank.SetVisible(false);
  bank.Update(world.ui.handler);
  EXPECT_EQ(bank.Thumb->Top, TStorageGridForm::kThumbTop);

  // The post's deliveries: 8 records, 6 rows; the thumb runs on y 180..330.
  world.role.MapNo = 4601;
  counter.Open(2);
  counter.PostButtonClick(4);
  std::string waiting;
  for (int i = 0; i < 8; ++i) waiting += TItemRec5{kSword, 1, 2, 0}.Wire();
  Receive(17, Answer({6}, waiting));
  post.Update(world.ui.handler);
  EXPECT_TRUE(post.Thumb->Visible);
  post.Thumb->MoveTo(330);
  EXPECT_EQ(post.TopRow, 2);
  post.ScrollList(1);
  EXPECT_EQ(post.TopRow, 1);
  EXPECT_EQ(post.Thumb->Top, 180 + 150 / 2);
}

TEST_F(StorageTest, WornAndLapsingItemsShowTheirDurabilityOrDaysForACount) {
  world.items.Add(505).equipmentKind = 15;  // lapses after its days
  EXPECT_EQ(Storage_DurabilityText({kSword, 9, 120, 3}), "  9/120");
  EXPECT_EQ(Storage_DurabilityText({505, 7, 0, 0}), std::string(transfer_text::kLimited) + "  7" + transfer_text::kDays);
  EXPECT_EQ(Storage_DurabilityText({kPotion, 0, 9, 0}), "");  // a stack shows its count
}

TEST_F(StorageTest, PaidEntryAsksForTheServiceOnlyWhenTheMoneyCoversTheFee) {
  struct Case {
    std::string payload;
    std::int32_t money;
    std::string prompt;
    std::string sent;
  };
  const Case cases[] = {
      {Answer({1}), 100, shop_text::kNoMoney, ""},
      {Answer({2}), 100, transfer_text::kAreaFull, ""},
      {Answer({3, 1}, Long(100)), 100, "", TNetMessage(43, 1).Bytes()},
      {Answer({3, 3}, Long(20)), 100, "", TNetMessage(43, 3).Bytes()},
      {Answer({3, 3}, Long(101)), 100, shop_text::kNoMoney, ""},  // whatever the kind
      {Answer({3, 2}, Long(-1)), 100, shop_text::kNoMoney, ""},   // a fee beyond 2^31 is not negative
      {Answer({3, 4}, Long(1)), 100, "", ""},
      {Answer({3, 2}, Long(1)), 100, "", ""},  // the fixed event is not loaded
  };
  for (const Case& c : cases) {
    world.prompt.Lines.clear();
    world.role.Money = c.money;
    Receive(48, c.payload);
    EXPECT_EQ(world.LastPrompt(), c.prompt) << testing::PrintToString(c.payload);
    EXPECT_EQ(Sent(), c.sent) << testing::PrintToString(c.payload);
  }
}

// A host that runs one game stage after another may lend the stage its cabinet: the password the
// modal prompt takes then goes to the lent cabinet, and the stage's end lets go of it (not freed)
// and leaves the prompt no keeper to write to.
ok_BankFormbak* g_HostCabinet = nullptr;

TEST(CabinetLendingTest, TheLentCabinetTakesThePasswordAndIsLetGoAtTheStageEnd) {
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerGuard{g_MenuHandler, &handler};
  ok_BankFormbak kept;
  g_HostCabinet = &kept;
  FormLender<ok_BankFormbak>::lend = [] { return g_HostCabinet; };
  for (int stage = 0; stage < 2; ++stage) {
    Trade_Create(TradeWindow::Cabinet);
    EXPECT_EQ(g_okBankFormbak, &kept);
    EXPECT_EQ(g_ok_BankFormbak, &kept.PasswordKeeper);
    Trade_FreeGameStageForms();
    EXPECT_EQ(g_okBankFormbak, nullptr);
    EXPECT_EQ(g_ok_BankFormbak, nullptr);
    EXPECT_EQ(FormLender<ok_BankFormbak>::lent, nullptr);
  }
  FormLender<ok_BankFormbak>::lend = nullptr;
  // Without a lender the stage makes its own, and its keeper goes with it.
  Trade_Create(TradeWindow::Cabinet);
  ASSERT_NE(g_okBankFormbak, nullptr);
  EXPECT_NE(g_okBankFormbak, &kept);
  EXPECT_EQ(g_ok_BankFormbak, &g_okBankFormbak->PasswordKeeper);
  Trade_FreeGameStageForms();
  EXPECT_EQ(g_ok_BankFormbak, nullptr);
}

// The taking page: on a simplified-Chinese system the bank letters it with its own picture over
// the background; leaving a row puts the stored-item pop-up away.
TEST_F(StorageTest, TheTakingPageLettersItsHeadingAndLeavingARowPutsThePopUpAway) {
  world.ui.UsePictures({{"G_Bk3", 2, 2, std::vector<std::uint16_t>(4, 0x1234)}});
  Locale_Override(SystemLocale{4, 2});
  Ti_BankForm simplified;
  Locale_Override(std::nullopt);
  simplified.SetMode(2);
  simplified.Draw();
  EXPECT_EQ(world.ui.Pixel(simplified.Left + 32, simplified.Top + 28), 0x1234);
  simplified.SetMode(1);
  Ui_FillRect({0, 0, 800, 600}, 0);
  simplified.Draw();
  EXPECT_NE(world.ui.Pixel(simplified.Left + 32, simplified.Top + 28), 0x1234);

  Ti_BankItemForm popup;
  test::ScopedGlobal<Ti_BankItemForm> popupGuard{g_BankItemForm, &popup};
  world.ui.handler.AddForm(&popup);
  Receive(16, Answer({16, 0, 0, 0, 0}, Records({TItemRec5{kSword, 40, 50, 0}})));
  ASSERT_EQ(bank.Mode, 2);
  bank.RowLabels[0]->OnHover(0);
  ASSERT_TRUE(popup.Visible);
  bank.RowLabels[0]->DoMouseLeave();
  world.ui.Tick();
  EXPECT_FALSE(popup.Visible);
  world.ui.handler.RemoveForm(&popup);
}

}  // namespace
}  // namespace qel
