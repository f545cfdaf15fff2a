#pragma once
// The pet and war-steed trades: the owner of a pony or a war steed sells it to another player, who
// pays with up to eight bag entries and money. The buyer builds the offer; the seller sees the
// animal's record and the offer as it grows; both confirm and the server carries the exchange out.
// A handler lives for one trade only: it is made by the trade command or by the first message of a
// trade while no window of that trade exists, and frees itself, with its window, when the trade
// ends or is refused.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameui/item_image.h"
#include "net/trade_offer_item.h"
#include "pets/pet_data.h"
#include "pets/sr_data.h"
#include "ui/mobile_form.h"
#include "world/bag_slot.h"

namespace qel {

class Ti_Memo;
class Twb_Button;
class Twb_FixedLabel;
class TSe_ScrollButton;

// The buyer's icons (bag items are dropped on them) and the seller's view of them.
class TPetTradeImageA : public TItemImage {
 public:
  using TItemImage::TItemImage;
};
class TPetTradeImageB : public TItemImage {
 public:
  using TItemImage::TItemImage;
};
class TPetTradeImageASR : public TPetTradeImageA {
 public:
  using TPetTradeImageA::TPetTradeImageA;
};
class TPetTradeImageBSR : public TPetTradeImageB {
 public:
  using TPetTradeImageB::TPetTradeImageB;
};

class TPetTradeHandle;

// The trade window: the animal's figure, name and values, the seller above and the buyer under
// the offer's eight icons, money and weight, confirm and cancel.
class TPetTradeForm : public Tk_MobileForm {
 public:
  static constexpr int kLinesShown = 8;
  static constexpr int kThumbLow = 62;

  TPetTradeForm(TPetTradeHandle& handle, bool buyer);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // The record lines with the scroll range.
  void SetLines(const std::vector<std::string>& lines);
  void ScrollLines(int step);
  void ShowIcon(int i, std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, std::uint32_t count);

  TPetTradeHandle& Handle;
  std::array<TItemImage*, 8> Icons{};
  Twb_Button* CancelButton = nullptr;
  Twb_Button* ConfirmButton = nullptr;
  Twb_Button* MoneyButton = nullptr;
  Ti_Memo* RecordList = nullptr;
  TSe_ScrollButton* Thumb = nullptr;
  Twb_Button* UpArrow = nullptr;
  Twb_Button* DownArrow = nullptr;
  Twb_FixedLabel* AnimalName = nullptr;
  Twb_FixedLabel* SellerName = nullptr;
  Twb_FixedLabel* BuyerName = nullptr;
  Twb_FixedLabel* OfferMoney = nullptr;
  Twb_FixedLabel* WeightLeft = nullptr;
  Twb_FixedLabel* OfferWeight = nullptr;
  std::uint8_t ExtraLayer = 0;
  std::int32_t FigureCode = 0;
  std::vector<std::string> Lines;
  int FirstLine = 0;

 protected:
  virtual void DrawFigure();

 private:
  void FollowRecordList();
  void PlaceThumb();
  void ThumbMoved();
  int backPic_ = -1, patch2_ = -1, patch1_ = -1;
};

class TPetTradeFormSR : public TPetTradeForm {
 public:
  using TPetTradeForm::TPetTradeForm;

 protected:
  void DrawFigure() override;
};

class TPetTradeHandle {
 public:
  static constexpr int kEntries = 8;
  static constexpr int kMaxPut = 500;
  static constexpr std::int64_t kMaxMoneyEntry = 20000000;
  static constexpr int kQuestionSlot = 3;
  static constexpr int kWindowSlot = 3;
  static constexpr int kBagCommand = 904;

  virtual ~TPetTradeHandle();

  virtual bool IsSteed() const { return false; }

  // The trade command: the target cursor chooses the buyer.
  void BeginPick();
  void PickPartner(TObject* target);
  // A given player asked directly (the war steed's trade from a player's menu).
  void InviteDirect(std::uint32_t player);
  // A seller's invitation (message sub-code 2).
  void Invited(std::uint32_t seller);
  void AnswerInvite(bool accepted, std::int32_t seller);
  void RefuseInvite();
  // The opening (message sub-code 3): role 1 buys, 2 sells; the record follows in the payload.
  void Opened(int role, std::uint32_t partner, std::uint16_t weight, std::uint8_t slots, std::string& payload);
  void OpenTrade(int mode);
  void ShowRecord();
  // A bag item (0-based bag index) put into the buyer's offer.
  void PutItem(int bagIndex);
  void ConfirmQuantity(int value);
  void AskMoney();
  void ConfirmMoney(std::int64_t value);
  void PartnerPutPiece(int entry, std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4);
  void PartnerPutStack(int entry, std::uint16_t id, std::uint16_t count);
  void ShowTotals();
  void SendConfirm();
  void SendCancel();
  // A man left the scene (gameLeft false) or the game; when he is the partner of an open trade
  // window the trade is broken off and the handler freed (true).
  bool PartnerLeft(std::uint32_t number, bool gameLeft);
  // The result (message sub-code 6), the rest of the payload after the result byte.
  void Finished(int result, std::string& payload);
  // Rebuilds the bag view and frees the handler: the caller must not touch it afterwards.
  void EndTrade();
  // A numbered text on the prompt line (text follows for 5, 6 and 11).
  void ShowPrompt(int n, const std::string& text = {});

  std::uint8_t TradeMode = 0;  // 0 buyer, 1 seller
  bool Trading = false;
  std::uint32_t BuyerNumber = 0;
  std::string BuyerName;
  std::vector<TBagSlotRec> BagCopy;
  std::int32_t MoneyLeft = 0;
  std::uint16_t OfferWeight = 0;
  std::uint32_t SellerNumber = 0;
  TPetData Pet;
  std::string SellerName;
  std::int32_t WeightLimit = 0;
  std::uint32_t WeightAtOpen = 0;
  std::int32_t SlotsLeft = 0;
  std::uint32_t SlotsAtOpen = 0;
  std::array<TTradeOfferItem, kEntries> Offer{};
  std::int32_t OfferMoney = 0;
  bool ItemsClosed = false;
  bool MoneyExhausted = false;
  std::uint32_t PendingEntry = 0;
  std::int32_t PendingBagIndex = 0;
  std::uint16_t PendingCount = 0;
  // An invitation's question waits on the prompt line.
  bool QuestionPending = false;

  TPetTradeForm* Window() const { return window_.get(); }

 protected:
  // The animal's record read off the wire.
  virtual void ReadRecord(std::string& payload);
  // The record's lines, the animal's name and the figure to draw.
  virtual std::vector<std::string> RecordLines(std::string& name, std::int32_t& figure) const;
  virtual void SendCmd(int kind, std::int64_t player) const;
  virtual void SendOffer() const;
  virtual std::unique_ptr<TPetTradeForm> MakeWindow(bool buyer);
  // The result's animal for the buyer: the text after "bought".
  virtual std::string BoughtAnimal(std::string& payload);

 private:
  void AskQuantity();
  void ClearPending();
  std::unique_ptr<TPetTradeForm> window_;
};

class TPetTradeHandleSR : public TPetTradeHandle {
 public:
  bool IsSteed() const override { return true; }

  Tmo_SRData Steed;

 protected:
  void ReadRecord(std::string& payload) override;
  std::vector<std::string> RecordLines(std::string& name, std::int32_t& figure) const override;
  void SendCmd(int kind, std::int64_t player) const override;
  void SendOffer() const override;
  std::unique_ptr<TPetTradeForm> MakeWindow(bool buyer) override;
  std::string BoughtAnimal(std::string& payload) override;
};

// The current handlers; null between trades.
inline TPetTradeHandle* g_PetTradeHandle = nullptr;
inline TPetTradeHandleSR* g_PetTradeHandleSR = nullptr;

// The current handler of a kind, made when there is none.
TPetTradeHandle& PetTrade_Begin(bool steed);
// The handler for an arriving message: a fresh one unless the trade's window exists or an
// invitation's question waits.
TPetTradeHandle& PetTrade_ForMessage(bool steed);
// Frees the handler of a kind and its window.
void PetTrade_Free(bool steed);
// The trade commands, after their own checks; false when refused with a text.
bool PetTrade_Command(bool steed);
// A man left the scene or the game: the trades with him as their partner end.
void PetTrade_PartnerLeft(std::uint32_t number, bool gameLeft);

}  // namespace qel
