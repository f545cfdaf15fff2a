// The player trade from the server's bytes (code 10) and the own side's requests (category 9):
// invitations, the opening, eight-entry offers with the weights and room left on both sides, lock
// and confirm, the bag view's reservations given back when the trade ends, and the partner who
// leaves the map.
#include <gtest/gtest.h>

#include "common/byte_io.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/further_work.h"
#include "options/auto_work.h"
#include "panels/bag_fixture.h"
#include "trade/player_trade.h"
#include "trade/trade_texts.h"
#include "ui/info_and_input_form.h"

namespace qel {
namespace {

constexpr std::uint32_t kPartner = 4321;
constexpr std::uint16_t kPiece = 301, kStack = 302;

std::string Trade(int sub, std::uint32_t value) {
  ByteWriter w;
  w.U8(static_cast<std::uint8_t>(sub));
  w.U32(value);
  return w.TakeString();
}

std::string Opening(std::uint32_t partner, std::uint16_t weight, std::uint8_t slots, std::uint32_t minutes) {
  ByteWriter w;
  w.U8(2);
  w.U32(partner);
  w.U16(weight);
  w.U8(slots);
  w.U32(minutes);
  return w.TakeString();
}

struct TradeTest : ::testing::Test {
  TradeTest() {
    world.role.Money = 1000;
    world.role.Load = 100;
    world.role.MaxLoad = 400;
    world.men.AddMan(kPartner);
    world.men.ManById(kPartner)->Name = "Bo";
    world.men.ManById(world.role.CharNo)->Name = "Me";
    ObjDataRecord& piece = world.items.Add(kPiece);
    piece.stackMode = 1;
    piece.unitWeight = 4;
    ObjDataRecord& stack = world.items.Add(kStack);
    stack.stackMode = 2;
    stack.unitWeight = 1;
    world.Fill({{.id = kPiece, .hi = 9, .lo = 12}, {.id = kStack, .hi = 0, .lo = 0, .count = 50, .stackMode = 2}});
    world.Fill({{.id = kPiece, .hi = 8, .lo = 12}});
    for (TBagSlotRec& slot : world.role.Bag) slot.UnitWeight = ObjData_GetWeight(slot.ItemId);
    world.bag.SetVisible(true);
    world.ui.handler.AddForm(&window);
  }
  void Receive(const std::string& payload) { ctrl.Dispatch(10, payload); }
  void Open(std::uint16_t weight = 50, std::uint8_t slots = 2) {
    Receive(Opening(kPartner, weight, slots, 150));
    ASSERT_TRUE(handle.Trading);
    world.link.Take();
  }
  std::string Item(std::uint16_t id, int b2, int b3, int b4) {
    return TNetMessage(9, 2).Word(id).Byte(b2).Byte(b3).Byte(b4).Bytes();
  }

  test::BagWorld world;
  TPlayerTradeHandle handle;
  test::ScopedGlobal<TPlayerTradeHandle> handleGuard{g_PlayerTradeHandle, &handle};
  TPlayerTradeItemForm window;
  test::ScopedGlobal<TPlayerTradeItemForm> windowGuard{g_PlayerTradeItemForm, &window};
  TInfoAndInputForm box;
  test::ScopedGlobal<TInfoAndInputForm> boxGuard{g_InfoAndInputForm, &box};
  Tcs_MsgRcvCtrl ctrl;

  // Types into the input window and presses its OK.
  void Answer(const std::string& typed) {
    box.InputField->SetText(typed);
    box.BtnOkClick();
    world.ui.Tick();
  }
  bool Refused() const {
    for (const TPromptLine& line : world.prompt.Lines)
      if (line.Text.find("\xBD\xD0\xA5\xFD\xB5\xB2\xA7\xF4") != std::string::npos) return true;  // 請先結束
    return false;
  }
};

TEST_F(TradeTest, EachOpeningShowsTheWindowOnceWithTheLockStep) {
  world.ui.handler.AddForm(&box);
  Open();
  EXPECT_TRUE(window.Visible);
  EXPECT_FALSE(Refused());
  // Locked, cancelled, and then the partner's late lock turns the closed window's button.
  window.LockButtonClick();
  window.CancelButtonClick();
  world.ui.Tick();
  Receive(std::string("\x05", 1));
  world.link.Take();
  Open();
  EXPECT_FALSE(Refused());
  EXPECT_EQ(window.ConfirmStep, 0);
  EXPECT_TRUE(window.BtnInputMoney->Visible);
  window.LockButtonClick();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 5).Bytes());
}

TEST_F(TradeTest, TheQuantityAndMoneyPromptsStayOpenAfterARefusal) {
  world.ui.handler.AddForm(&box);
  Open(50, 1);
  handle.PutItem(1);
  ASSERT_TRUE(box.Visible);
  EXPECT_EQ(box.TitleLabel->Caption, trade_text::kQuantityTitle);
  EXPECT_EQ(box.MessageLabel_A->Caption, "\xA1m 1~50 \xA1n");
  EXPECT_EQ(box.MessageLabel_B->Caption, std::string(trade_text::kUnitWeight) + "1");
  EXPECT_TRUE(box.MessageLabel_B->Visible);
  EXPECT_EQ(box.Left, window.Left + 76);
  for (const char* typed : {"x1", "0", "51", "3001"}) {
    Answer(typed);
    EXPECT_TRUE(box.Visible) << typed;
    EXPECT_EQ(box.InputField->Text, "") << typed;
  }
  EXPECT_TRUE(world.link.Take().empty());
  Answer("20");
  EXPECT_FALSE(box.Visible);
  world.link.Take();
  // No bag slot left on the other side: the put is undone and the prompt stays.
  handle.ItemsClosed = false;
  handle.PutItem(1);
  Answer("5");
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(world.LastPrompt(), trade_text::kPartnerSlotsFull);
  EXPECT_EQ(handle.BagCopy[1].Count, 30);
  EXPECT_TRUE(world.link.Take().empty());
  box.BtnCancelClick();
  world.ui.Tick();

  handle.AskMoney();
  EXPECT_EQ(box.TitleLabel->Caption, trade_text::kMoneyTitle);
  EXPECT_EQ(box.MessageLabel_A->Caption, "\xA1m 1~1000 \xA1n");
  EXPECT_FALSE(box.MessageLabel_B->Visible);
  Answer("1001");
  EXPECT_TRUE(box.Visible);
  Answer("4294967396");  // the low 32 bits: 100
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 4).Long(100).Bytes());
  EXPECT_FALSE(box.Visible);
  window.CancelButtonClick();
  world.ui.Tick();
  world.link.Take();

  // Without money the prompt only says so.
  world.role.Money = 0;
  Open();
  handle.AskMoney();
  EXPECT_EQ(box.MessageLabel_A->Caption, trade_text::kPenniless);
  EXPECT_FALSE(box.InputField->Visible);
  EXPECT_FALSE(box.BtnOk->Visible);
}

TEST_F(TradeTest, InvitationsAreAskedOnceAndAnsweredByTheQuestion) {
  world.men.AddMan(300);
  world.men.AddMan(501);
  Receive(Trade(15, 300));  // staff numbers are never asked
  EXPECT_EQ(world.prompt.QuestionCount(), 0);
  Receive(Trade(15, 501));
  ASSERT_EQ(world.prompt.QuestionCount(), 1);
  EXPECT_EQ(handle.PartnerNumber, 501);
  Receive(Trade(15, kPartner));  // a second request while one waits: no answer at all
  EXPECT_EQ(world.prompt.QuestionCount(), 1);
  EXPECT_TRUE(world.link.Take().empty());
  world.prompt.Questions.front().OnValue(true, 501);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 8).Long(501).Bytes());
  EXPECT_EQ(handle.PartnerNumber, 0);
  handle.AnswerInvite(false, 501);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 9).Long(501).Bytes());

  // Sub-code 17 resets even for a character who is not on the map; 1 never does.
  handle.PartnerNumber = 77;
  Receive(Trade(1, 77));
  EXPECT_EQ(handle.PartnerNumber, 77);
  Receive(Trade(17, 77));
  EXPECT_EQ(handle.PartnerNumber, 0);
  // A field cut short ends the message.
  EXPECT_THROW(Receive(std::string("\x0F\x01\x02", 3)), ReadError);
}

// A refusal of the own request: while the porter's automatic work runs (whatever its step: at the
// shop, the bank or resting) or in a working state, it is answered by a refusal in silence;
// otherwise it is told and the request forgotten.
TEST_F(TradeTest, ARefusalDuringTheAutomaticWorkIsAnsweredInSilence) {
  world.role.AutoWork = std::make_unique<TJ_AutoWork>();
  TJ_AutoWork& work = *world.role.AutoWork;
  const struct {
    int running, step, state;
    bool silent;
  } cases[] = {
      {1, 4, 0, true},    // the porter sells at the shop
      {1, 5, 0, true},    // at the bank
      {1, 6, 0, true},    // resting in the hut
      {0, 0, 3, true},    // working by hand
      {0, 0, 0, false},
  };
  for (const auto& c : cases) {
    work.Running = static_cast<std::uint8_t>(c.running);
    work.Step = static_cast<std::uint8_t>(c.step);
    world.role.State = static_cast<std::uint8_t>(c.state);
    handle.PartnerNumber = kPartner;
    world.prompt.Lines.clear();
    Receive(Trade(16, kPartner));
    if (c.silent) {
      EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 9).Long(kPartner).Bytes()) << c.step << c.state;
      EXPECT_TRUE(world.prompt.Lines.empty()) << c.step << c.state;
      EXPECT_EQ(handle.PartnerNumber, kPartner) << c.step << c.state;
    } else {
      EXPECT_TRUE(world.link.Take().empty());
      ASSERT_EQ(world.prompt.Lines.size(), 1u);
      EXPECT_NE(world.prompt.Lines[0].Text.find("Bo"), std::string::npos);
      EXPECT_EQ(handle.PartnerNumber, 0);
    }
  }
  work.Running = 0;
  world.role.AutoWork.reset();
}

TEST_F(TradeTest, AnUnansweredRequestLapsesWithTheOwnUpdate) {
  GameClock::Set(1000);
  handle.PickPartner(world.men.ManById(kPartner));
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 1).Long(kPartner).Bytes());
  ASSERT_TRUE(handle.RequestPending);
  world.men.AddMan(501);
  GameClock::Set(31000);
  world.role.Update();
  EXPECT_TRUE(handle.RequestPending);  // 30 s exactly: still waiting
  Receive(Trade(15, 501));
  EXPECT_EQ(world.prompt.QuestionCount(), 0);
  GameClock::Set(31001);
  world.role.Update();
  EXPECT_FALSE(handle.RequestPending);
  EXPECT_EQ(handle.PartnerNumber, 0);
  // The next invitation is asked.
  Receive(Trade(15, 501));
  EXPECT_EQ(world.prompt.QuestionCount(), 1);
}

TEST_F(TradeTest, OffersKeepEightEntriesAndTheWeightsOfBothSides) {
  Open();
  EXPECT_TRUE(window.Visible);
  EXPECT_EQ(handle.OwnWeightLeft, 300);
  EXPECT_EQ(handle.OnlineMinutes, 150);
  EXPECT_EQ(handle.PartnerName, "Bo");

  // A single piece goes at once, reserved in the bag view.
  handle.PutItem(0);
  EXPECT_EQ(world.link.TakeOne(), Item(kPiece, 9, 12, 0));
  EXPECT_EQ(window.OwnIcons[0]->ItemId, kPiece);
  EXPECT_EQ(handle.PartnerWeightLeft, 46);
  EXPECT_EQ(handle.OwnWeightLeft, 304);
  EXPECT_EQ(handle.PartnerSlotsLeft, 1);
  EXPECT_EQ(world.own.InventoryList[0].ItemId, 0);  // the whole piece is reserved
  // A stack asks for its quantity; too much for the partner's load is asked again.
  handle.PutItem(1);
  handle.ConfirmQuantity(47);
  EXPECT_TRUE(world.link.Take().empty());
  handle.ConfirmQuantity(30);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 2).Word(kStack).Byte(0).Byte(30).Byte(0).Bytes());
  EXPECT_EQ(handle.PartnerSlotsLeft, 0);
  EXPECT_TRUE(handle.ItemsClosed);
  EXPECT_EQ(world.LastPrompt(), trade_text::kPartnerSlotsFull);
  EXPECT_EQ(handle.OwnOffer[1].Count, 30);

  // The partner's side: a stack sent high byte first, a piece, the money.
  Receive(std::string("\x03\x2E\x01\x01\x2C", 5));
  EXPECT_EQ(handle.PartnerOffer[0].Count, 300);
  EXPECT_EQ(handle.PartnerOfferWeight, 300);
  Receive(std::string("\x03\x2D\x01\x05\x06\x07", 6));
  EXPECT_EQ(handle.PartnerOffer[1].ItemBytes[0], 5);
  EXPECT_EQ(handle.PartnerOfferWeight, 304);
  EXPECT_EQ(handle.OwnWeightLeft, 304 + 30 - 304);
  Receive(Trade(10, 77));
  EXPECT_EQ(handle.PartnerMoney, 77u);
  // The stack grows in its entry; more than the 16-bit weights hold stops the update there.
  Receive(std::string("\x03\x2E\x01\xFF\xFF", 5));
  EXPECT_EQ(handle.PartnerOffer[0].Count, 0xFFFF);
  EXPECT_EQ(handle.PartnerOfferWeight, 304);

  // Money: at most what is left, and the total goes out.
  handle.ConfirmMoney(1001);
  EXPECT_TRUE(world.link.Take().empty());
  handle.ConfirmMoney(600);
  handle.ConfirmMoney(400);
  EXPECT_EQ(world.link.Take(), (std::vector<std::string>{TNetMessage(9, 4).Long(600).Bytes(), TNetMessage(9, 4).Long(1000).Bytes()}));
  EXPECT_TRUE(handle.MoneyExhausted);
}

TEST_F(TradeTest, LockConfirmAndTheEndGiveTheBagViewBack) {
  Open(500, 10);
  handle.PutItem(0);
  handle.PutItem(1);
  handle.ConfirmQuantity(5);
  world.link.Take();
  ASSERT_EQ(world.own.InventoryList[0].ItemId, 0);
  ASSERT_EQ(world.own.InventoryList[1].Quantity, 45);
  // The partner locks first: the own buttons stay.
  Receive(std::string("\x05", 1));
  EXPECT_TRUE(window.BtnOk->Visible);
  EXPECT_EQ(window.ConfirmStep, 0);
  window.LockButtonClick();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 5).Bytes());
  EXPECT_EQ(window.ConfirmStep, 1);
  EXPECT_FALSE(window.BtnInputMoney->Visible);
  window.LockButtonClick();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 7).Bytes());
  EXPECT_FALSE(window.BtnOk->Visible);
  EXPECT_TRUE(window.infoRunningLable->Visible);
  EXPECT_EQ(window.infoRunningLable->SourceText, trade_text::kWaiting);
  window.infoRunningLable->Draw();  // the waiting notice keeps its 200 x 20 box and blinks red
  EXPECT_EQ(window.infoRunningLable->Width, 200);
  EXPECT_EQ(window.infoRunningLable->CaptionY, 2);
  EXPECT_EQ(window.infoRunningLable->BlinkColor, 0xF800);
  Receive(std::string("\x06", 1));
  EXPECT_EQ(world.LastPrompt(), trade_text::kDone);
  EXPECT_FALSE(window.Visible);
  EXPECT_FALSE(handle.Trading);
  EXPECT_TRUE(window.BtnOk->Visible);
  EXPECT_FALSE(window.infoRunningLable->Visible);
  EXPECT_EQ(window.ConfirmStep, 0);
  EXPECT_EQ(world.own.InventoryList[0].ItemId, kPiece);  // reservations dropped with the rebuilt view
  EXPECT_EQ(world.own.InventoryList[1].Quantity, 50);

  // Cancelled from the window: category 9 sub-code 6 and the view rebuilt.
  Open();
  handle.PutItem(0);
  world.link.Take();
  window.CancelButtonClick();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 6).Bytes());
  EXPECT_EQ(world.own.InventoryList[0].ItemId, kPiece);
  EXPECT_FALSE(handle.Trading);
}

TEST_F(TradeTest, APartnerWhoLeavesEndsTheTrade) {
  const auto leave = [&](int sub) { ctrl.Dispatch(6, Trade(sub, kPartner)); };
  Open();
  leave(5);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(9, 9).Long(kPartner).Bytes());
  EXPECT_FALSE(handle.Trading);
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(world.LastPrompt(), trade_text::kLeftScene);
  // An invitation still waiting: reset, and the other text.
  world.men.AddMan(kPartner);
  Receive(Trade(15, kPartner));
  leave(6);
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_EQ(handle.PartnerNumber, 0);
  EXPECT_EQ(world.LastPrompt(), trade_text::kLeftGame);
}

TEST_F(TradeTest, BagItemsReachTheOfferByTheBagWindowsRouting) {
  Open();
  world.bag.OnBagItemDropped(world.bag.GridPicture(0, 0), window.OwnIcons[3]);
  EXPECT_EQ(world.link.TakeOne(), Item(kPiece, 9, 12, 0));
  // A right click without moving places it in the open trade too.
  world.bag.OnBagItemDropped(world.bag.GridPicture(0, 2), world.bag.GridPicture(0, 2));
  EXPECT_EQ(world.link.TakeOne(), Item(kPiece, 8, 12, 0));
  // Once the offer is closed the bag keeps its items.
  handle.ItemsClosed = true;
  world.bag.OnBagItemDropped(world.bag.GridPicture(0, 1), window.OwnIcons[3]);
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_EQ(handle.OwnOffer[2].ItemId, 0);
  // An offer picture is an item picture: with the supply window present it takes the item and
  // the trade is not offered it.
  handle.ItemsClosed = false;
  g_SupplyForm = new TJ_SupplyForm();
  world.bag.OnBagItemDropped(world.bag.GridPicture(0, 1), window.OwnIcons[3]);
  delete g_SupplyForm;
  g_SupplyForm = nullptr;
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_EQ(handle.OwnOffer[2].ItemId, 0);
}

}  // namespace
}  // namespace qel
