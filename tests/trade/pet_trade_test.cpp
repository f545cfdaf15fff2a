// The pet and war-steed trades from their messages (codes 28 and 75 group 8): invitations and
// their answers, the opening of either side with the animal's record, the buyer's offer limited by
// the seller's room, the seller's view of each offer, the results and the handler's end.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/bag_fixture.h"
#include "pets/pet_data.h"
#include "support/practice_steeds.h"
#include "trade/pet_trade.h"
#include "trade/pet_trade_texts.h"
#include "trade/trade_texts.h"
#include "ui/editor.h"
#include "ui/info_and_input_form.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/se_scroll_button.h"

namespace qel {
namespace pet_trade_test {

constexpr std::uint32_t kSeller = 4321;
constexpr std::uint16_t kPiece = 401, kStack = 402;
constexpr std::uint16_t kPonyKey = 7;

std::string Bytes(std::initializer_list<std::uint32_t> fields, std::initializer_list<int> widths) {
  ByteWriter w;
  auto width = widths.begin();
  for (std::uint32_t f : fields) {
    const int n = *width++;
    if (n == 1) w.U8(static_cast<std::uint8_t>(f));
    if (n == 2) w.U16(static_cast<std::uint16_t>(f));
    if (n == 4) w.U32(f);
  }
  return w.TakeString();
}

TPetData Pony() {
  TPetData p;
  p.key = kPonyKey;
  p.age = 3;
  p.stageSex = 101;
  p.satiety = 40;
  p.mood = 12;
  return p;
}

struct PetTradeTest : ::testing::Test {
  PetTradeTest() {
    world.role.Money = 1000;
    world.role.Load = 100;
    world.role.MaxLoad = 400;
    world.role.Level = 30;
    world.men.AddMan(kSeller);
    world.men.ManById(kSeller)->Name = "Bo";
    world.men.ManById(world.role.CharNo)->Name = "Me";
    world.role.Name = "Me";
    ObjDataRecord& piece = world.items.Add(kPiece);
    piece.stackMode = 1;
    piece.unitWeight = 4;
    ObjDataRecord& stack = world.items.Add(kStack);
    stack.stackMode = 2;
    stack.unitWeight = 1;
    world.Fill({{.id = kPiece, .hi = 9, .lo = 12}, {.id = kStack, .hi = 0, .lo = 0, .count = 50, .stackMode = 2}});
    for (TBagSlotRec& slot : world.role.Bag) slot.UnitWeight = ObjData_GetWeight(slot.ItemId);
    world.bag.SetVisible(true);
    PetInfoTable[0].key = kPonyKey;
    PetInfoTable[0].name = "Pony";
  }
  ~PetTradeTest() override {
    PetTrade_Free(false);
    PetTrade_Free(true);
    PetInfoTable[0] = {};
    OwnPet = {};
  }
  void Pet(const std::string& payload) { ctrl.Dispatch(28, payload); }
  void Steed(const std::string& payload) { ctrl.Dispatch(75, std::string("\x08", 1) + payload); }
  // The buyer's opening: the seller has room for some weight and slots.
  void OpenAsBuyer(std::uint16_t weight, std::uint8_t slots) {
    Pet(Bytes({3, 1, kSeller, weight, slots}, {1, 1, 4, 2, 1}) + Pet_WireBytes(Pony()));
    ASSERT_NE(g_PetTradeHandle, nullptr);
    ASSERT_TRUE(g_PetTradeHandle->Trading);
    world.link.Take();
  }

  test::BagWorld world;
  TInfoAndInputForm box;
  test::ScopedGlobal<TInfoAndInputForm> boxGuard{g_InfoAndInputForm, &box};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(PetTradeTest, InvitationsAreAskedAndAnswered) {
  world.men.AddMan(300);
  Pet(Bytes({2, 300}, {1, 4}));  // staff numbers are never asked
  EXPECT_EQ(world.prompt.QuestionCount(), 0);
  Pet(Bytes({2, kSeller}, {1, 4}));
  ASSERT_EQ(world.prompt.QuestionCount(), 1);
  EXPECT_EQ(world.prompt.Questions.front().Question, std::string("Bo") + pet_trade_text::kWantsToSellPet);
  world.men.AddMan(777);
  Pet(Bytes({2, 777}, {1, 4}));  // another seller while the question waits: ignored
  EXPECT_EQ(world.prompt.QuestionCount(), 1);
  world.prompt.Questions.front().OnValue(true, static_cast<std::int32_t>(kSeller));
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(27, 2).Long(kSeller).Bytes());
  // A yes after the trade opened is refused with a word and nothing is sent.
  OpenAsBuyer(50, 2);
  g_PetTradeHandle->AnswerInvite(true, static_cast<std::int32_t>(kSeller));
  EXPECT_EQ(world.LastPrompt(), pet_trade_text::kBusyPet);
  EXPECT_TRUE(world.link.Take().empty());
  // While the trade window is up another invitation is refused at once.
  Steed(Bytes({2, kSeller}, {1, 4}));
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(73, 8, 6).Long(kSeller).Bytes());
  EXPECT_EQ(world.LastPrompt(), trade_text::kBusyWindows);
  // Once it has ended the steed trade's question is asked; its refusal goes out as 73/8/6.
  Pet(Bytes({5, 1}, {1, 1}));
  EXPECT_EQ(g_PetTradeHandle, nullptr);
  Steed(Bytes({2, kSeller}, {1, 4}));
  world.prompt.Questions.back().OnValue(false, static_cast<std::int32_t>(kSeller));
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(73, 8, 6).Long(kSeller).Bytes());
}

// An offer whose question the prompt line's full queue refused leaves nothing waiting: the next
// offer, from another seller, is asked.
TEST_F(PetTradeTest, AnOfferTheQueueRefusedLeavesNoQuestionWaiting) {
  while (world.prompt.AskWithValue("q" + std::to_string(world.prompt.QuestionCount()), 0, nullptr, 0)) {
  }
  const int full = world.prompt.QuestionCount();
  Pet(Bytes({2, kSeller}, {1, 4}));
  EXPECT_EQ(world.prompt.QuestionCount(), full);
  world.prompt.CloseQuestions(2);
  world.men.AddMan(777);
  Pet(Bytes({2, 777}, {1, 4}));
  ASSERT_EQ(world.prompt.QuestionCount(), 1);
  world.prompt.Questions.front().OnValue(true, 777);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(27, 2).Long(777).Bytes());
}

// The wheel over the record or over its bar moves the first shown line, and the thumb follows it.
TEST_F(PetTradeTest, TheWheelOverTheRecordOrItsBarScrollsBoth) {
  OpenAsBuyer(100, 4);
  TPetTradeForm* f = g_PetTradeHandle->Window();
  ASSERT_NE(f, nullptr);
  ASSERT_GE(f->Lines.size(), static_cast<std::size_t>(TPetTradeForm::kLinesShown + 2));
  const int low = f->Thumb->Top;
  bool handled = false;
  f->RecordList->DoMouseWheelDown(0, {}, handled);
  EXPECT_EQ(f->FirstLine, 1);
  EXPECT_GT(f->Thumb->Top, low);
  f->Thumb->DoMouseWheelDown(0, {}, handled);
  EXPECT_EQ(f->FirstLine, 2);
  EXPECT_EQ(f->RecordList->FirstLine, 2);
  f->Thumb->DoMouseWheelUp(0, {}, handled);
  f->RecordList->DoMouseWheelUp(0, {}, handled);
  EXPECT_EQ(f->FirstLine, 0);
  EXPECT_EQ(f->Thumb->Top, low);
}

TEST_F(PetTradeTest, RefusalsNameTheirKind) {
  struct Case {
    bool steed;
    int reason;
    const char* text;
  };
  for (const Case& c : {Case{false, 1, pet_trade_text::kHasPet}, Case{false, 3, pet_trade_text::kPetsFull},
                        Case{false, 5, ""}, Case{true, 1, pet_trade_text::kHasSteed},
                        Case{true, 5, pet_trade_text::kSteedCarries}, Case{true, 8, pet_trade_text::kPartnerMoneyRoom}}) {
    world.prompt.Lines.clear();
    const std::string m = Bytes({1, static_cast<std::uint32_t>(c.reason)}, {1, 1});
    c.steed ? Steed(m) : Pet(m);
    EXPECT_EQ(world.LastPrompt(), c.text) << c.steed << " " << c.reason;
  }
}

TEST_F(PetTradeTest, BuyerOffersWithinTheSellersRoomAndBuysThePony) {
  OpenAsBuyer(10, 1);
  TPetTradeHandle& h = *g_PetTradeHandle;
  ASSERT_NE(h.Window(), nullptr);
  EXPECT_TRUE(h.Window()->Visible);
  // The trade holds the trade windows' slot: no bank counter (4), no bag drop or item use (38).
  EXPECT_EQ(Ui_OpenSlots[2], 1);
  EXPECT_FALSE(Ui_CanOpenWindow(4));
  EXPECT_FALSE(Ui_CanOpenWindow(38));
  EXPECT_EQ(h.Window()->AnimalName->Caption, "Pony");  // no nickname: the breed's name
  EXPECT_EQ(h.Window()->SellerName->Caption, "Bo");
  EXPECT_EQ(h.Window()->Lines[1], std::string(pet_trade_text::kAge) + "3");
  EXPECT_EQ(h.Window()->Lines[2], std::string(pet_trade_text::kState) + pet_trade_text::kMature);
  // The record list keeps the record through its frames.
  h.Window()->RecordList->Update(world.ui.handler);
  ASSERT_EQ(h.Window()->RecordList->Lines.size(), h.Window()->Lines.size());
  EXPECT_EQ(h.Window()->RecordList->Lines[1], std::string(pet_trade_text::kAge) + "3");
  // Too heavy for the seller: the pending entry is cleared.
  h.PutItem(1);
  h.ConfirmQuantity(11);
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_EQ(h.Offer[0].ItemId, 0);
  // Within reach: the whole offer goes out; the seller's only slot is used.
  h.PutItem(1);
  h.ConfirmQuantity(6);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(27, 3).Long(0).Word(kStack).Byte(0).Byte(6).Byte(0).Bytes());
  EXPECT_TRUE(h.ItemsClosed);
  EXPECT_EQ(world.LastPrompt(), pet_trade_text::kSlotsFullNoMore);
  EXPECT_EQ(h.Window()->WeightLeft->Caption, "4");
  h.ConfirmMoney(2000);  // more than carried: nothing
  h.ConfirmMoney(300);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(27, 3).Long(300).Word(kStack).Byte(0).Byte(6).Byte(0).Bytes());
  EXPECT_EQ(h.MoneyLeft, 700);
  h.SendConfirm();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(27, 4).Bytes());
  EXPECT_FALSE(h.Window()->ConfirmButton->Visible);
  // The result gives the buyer the traded pony and ends the trade.
  Pet(Bytes({6, 1, kPonyKey}, {1, 1, 2}));
  EXPECT_EQ(g_PetTradeHandle, nullptr);
  EXPECT_EQ(OwnPet.key, kPonyKey);
  EXPECT_EQ(world.role.CurrentPet, kPonyKey);
  EXPECT_EQ(world.LastPrompt(), std::string(pet_trade_text::kBought) + "Pony");
}

TEST_F(PetTradeTest, TheBuyersPromptsAreTheTradesInputWindowBesideTheTradeWindow) {
  world.ui.handler.AddForm(&box);
  OpenAsBuyer(100, 3);
  TPetTradeHandle& h = *g_PetTradeHandle;
  const TPetTradeForm& window = *h.Window();
  // A stack asks its quantity with the unit weight; a refused number keeps the prompt open.
  h.PutItem(1);
  ASSERT_TRUE(box.Visible);
  EXPECT_EQ(box.Left, window.Left + 76);
  EXPECT_EQ(box.Top, window.Top + 47);
  EXPECT_EQ(box.TitleLabel->Caption, trade_text::kQuantityTitle);
  EXPECT_EQ(box.MessageLabel_A->Caption, "< 1~50 >");
  EXPECT_EQ(box.MessageLabel_B->Caption, std::string(trade_text::kUnitWeight) + "1");
  for (const char* typed : {"x", "0", "501"}) {
    box.InputField->SetText(typed);
    box.BtnOkClick();
    EXPECT_TRUE(box.Visible) << typed;
    EXPECT_EQ(box.InputField->Text, "") << typed;
  }
  box.InputField->SetText("5");
  box.BtnOkClick();
  world.ui.Tick();
  EXPECT_FALSE(box.Visible);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(27, 3).Long(0).Word(kStack).Byte(0).Byte(5).Byte(0).Bytes());
  // The money prompt: above the money carried is refused in place, a fitting sum goes out.
  h.AskMoney();
  EXPECT_EQ(box.TitleLabel->Caption, trade_text::kMoneyTitle);
  EXPECT_TRUE(box.InputField->Visible);
  box.InputField->SetText("5000");
  box.BtnOkClick();
  EXPECT_TRUE(box.Visible);
  box.InputField->SetText("250");
  box.BtnOkClick();
  world.ui.Tick();
  EXPECT_FALSE(box.Visible);
  EXPECT_EQ(h.OfferMoney, 250);
  // The trade's end closes a prompt left open.
  h.AskMoney();
  ASSERT_TRUE(box.Visible);
  Pet(Bytes({5, 1}, {1, 1}));
  world.ui.Tick();
  EXPECT_FALSE(box.Visible);
  world.ui.handler.RemoveForm(&box);
}

TEST_F(PetTradeTest, NoRoomAtTheOpeningRefusesEveryPut) {
  OpenAsBuyer(0, 3);
  g_PetTradeHandle->PutItem(0);
  EXPECT_EQ(world.LastPrompt(), pet_trade_text::kLoadFullNoPut);
  EXPECT_TRUE(world.link.Take().empty());
  // A cancel from the server ends it.
  Pet(Bytes({5, 2}, {1, 1}));
  EXPECT_EQ(world.LastPrompt(), pet_trade_text::kServerCancel);
  EXPECT_EQ(g_PetTradeHandle, nullptr);
}

TEST_F(PetTradeTest, SellerSeesEachOfferSummedAfresh) {
  test::SteedRecordSpec spec;
  spec.name = "";
  spec.kind = 4;
  spec.level = 90;
  spec.loyalty = 12;
  Steed(Bytes({3, 2, kSeller}, {1, 1, 4}) + test::SteedRecordBytes(spec));
  TPetTradeHandleSR* h = g_PetTradeHandleSR;
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->TradeMode, 1);
  EXPECT_EQ(h->Window()->AnimalName->Caption, pet_trade_text::kNoName);
  EXPECT_EQ(h->Window()->FigureCode, 4000 + 4);  // levels 85 to 94 stand as 100: stage 4
  EXPECT_EQ(h->Window()->Lines[1], std::string(pet_trade_text::kLoyaltyAfter) + "7");
  // The steed offer carries a count byte; each offer is summed from nothing.
  const std::string offer = Bytes({4, 500, 2, kStack, 0, 20, 0, kPiece, 1, 2, 3}, {1, 4, 1, 2, 1, 1, 1, 2, 1, 1, 1});
  Steed(offer);
  Steed(offer);
  EXPECT_EQ(h->Window()->WeightLeft->Caption, std::to_string(300 - 24));
  EXPECT_EQ(h->Window()->OfferMoney->Caption, "500");
  EXPECT_EQ(h->Window()->Icons[1]->ItemId, kPiece);
  // An offer of more entries than the table holds is refused.
  std::string nine = Bytes({4, 0, 9}, {1, 4, 1});
  for (int i = 0; i < 9; ++i) nine += Bytes({kPiece, 1, 1, 1}, {2, 1, 1, 1});
  EXPECT_THROW(Steed(nine), RangeError);
  EXPECT_THROW(Steed(Bytes({4, 0xFFFFFFFFu, 0}, {1, 4, 1})), RangeError);  // money below zero
  // The buyer leaving the scene ends the trade with a break-off.
  world.link.Take();
  ctrl.Dispatch(6, Bytes({5, kSeller}, {1, 4}));
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(73, 8, 6).Long(kSeller).Bytes());
  EXPECT_EQ(g_PetTradeHandleSR, nullptr);
  EXPECT_EQ(world.LastPrompt(), trade_text::kLeftScene);
}

// A partner leaving the scene or the game breaks an open trade off on either side: the buyer's
// partner is the seller, the seller's the buyer. Another man leaving changes nothing.
TEST_F(PetTradeTest, ThePartnerLeavingEndsTheTradeOnEitherSide) {
  constexpr std::uint32_t kBystander = 6000;
  struct Case {
    const char* what;
    int role;  // 1 the own character buys, 2 it sells
    int sub;   // 5 the scene left, 6 the game
    const char* text;
  };
  const Case cases[] = {
      {"buying, the seller leaves the scene", 1, 5, trade_text::kLeftScene},
      {"buying, the seller leaves the game", 1, 6, trade_text::kLeftGame},
      {"selling, the buyer leaves the game", 2, 6, trade_text::kLeftGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!world.men.ManById(kSeller)) world.men.AddMan(kSeller);
    world.men.AddMan(kBystander);
    if (c.role == 1) OpenAsBuyer(100, 4);
    else Pet(Bytes({3, 2, kSeller}, {1, 1, 4}) + Pet_WireBytes(Pony()));
    ASSERT_NE(g_PetTradeHandle, nullptr);
    ASSERT_NE(g_PetTradeHandle->Window(), nullptr);
    EXPECT_EQ(g_PetTradeHandle->TradeMode, c.role - 1);
    world.link.Take();
    ctrl.Dispatch(6, Bytes({static_cast<std::uint32_t>(c.sub), kBystander}, {1, 4}));
    EXPECT_NE(g_PetTradeHandle, nullptr);
    EXPECT_TRUE(world.link.Take().empty());
    ctrl.Dispatch(6, Bytes({static_cast<std::uint32_t>(c.sub), kSeller}, {1, 4}));
    EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(27, 6).Long(kSeller).Bytes()});
    EXPECT_EQ(g_PetTradeHandle, nullptr);  // freed with its window
    EXPECT_EQ(world.LastPrompt(), c.text);
  }
}

// Trade messages cut short act on what is left: a money value of two bytes reads as 16 bits, an
// offered piece cut short keeps its id with zero item bytes, a missing partner number is no one.
TEST_F(PetTradeTest, ShortMessagesActOnWhatIsLeft) {
  Steed(Bytes({3, 2, kSeller}, {1, 1, 4}) + test::SteedRecordBytes({}));
  TPetTradeHandleSR* h = g_PetTradeHandleSR;
  ASSERT_NE(h, nullptr);
  Steed(Bytes({4, 300}, {1, 2}));
  EXPECT_EQ(h->Window()->OfferMoney->Caption, "300");
  Steed(Bytes({4, 500, 1, kPiece, 9}, {1, 4, 1, 2, 1}));
  EXPECT_EQ(h->Window()->OfferMoney->Caption, "500");
  EXPECT_EQ(h->Window()->Icons[0]->ItemId, kPiece);
  Steed(Bytes({7}, {1}));
  EXPECT_EQ(world.LastPrompt(), pet_trade_text::kUnset);
  EXPECT_EQ(g_PetTradeHandleSR, nullptr);
}

TEST_F(PetTradeTest, SellingChangesTheMoneyAndOnlyThePetTradeTheOwnPet) {
  struct Case {
    bool steed;
    std::uint32_t newMoney;
    bool petKept;
  };
  for (const Case& c : {Case{false, 1500, false}, Case{true, 1000, true}}) {
    OwnPet = Pony();
    world.role.Money = 1000;
    world.role.CurrentPet = kPonyKey;
    const std::string opening = Bytes({3, 2, kSeller}, {1, 1, 4}) + Pet_WireBytes(Pony());
    const std::string result = Bytes({6, 2, c.newMoney}, {1, 1, 4});
    if (c.steed) {
      Steed(Bytes({3, 2, kSeller}, {1, 1, 4}) + test::SteedRecordBytes({}));
      Steed(result);
    } else {
      Pet(opening);
      Pet(result);
    }
    EXPECT_EQ(world.role.Money, static_cast<std::int32_t>(c.newMoney));
    EXPECT_EQ(world.LastPrompt(), std::string(c.steed ? pet_trade_text::kSoldSteed : pet_trade_text::kSoldPet) +
                                      std::to_string(c.newMoney - 1000));
    EXPECT_EQ(OwnPet.key, c.petKept ? kPonyKey : 0);
    EXPECT_EQ(world.role.CurrentPet, c.petKept ? kPonyKey : 0);
  }
}

}  // namespace pet_trade_test
}  // namespace qel
