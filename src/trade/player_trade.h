#pragma once
// The player trade: two players on one map offer at most eight bag items and some money each,
// see the other's offer as it grows with the weight and bag room left on both sides, lock, then
// confirm; the server carries the exchange out. The client never moves items itself: it keeps a
// copy of the bag for the trade, reserves what is offered in the bag view and waits for the
// server's item messages. The handle lives for the game stage, and so does its window, which each
// trade reuses.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "gameui/item_image.h"
#include "net/trade_offer_item.h"
#include "ui/mobile_form.h"
#include "ui/running_label.h"
#include "world/bag_slot.h"

namespace qel {

class Twb_Button;
class Twb_FixedLabel;

// The own offer's pictures (bag items are dropped on them) and the partner's.
class TObjForTradeImageA : public TItemImage {
 public:
  using TItemImage::TItemImage;
};
class TObjForTradeImageB : public TItemImage {
 public:
  using TItemImage::TItemImage;
};

// Shared by the player trade and the pet and war-steed trades, for a bag slot put into an offer:
// false (with the notice) for an item of a refused equipment kind, or for the bound token while the
// bag still needs it.
bool TradeOffer_Admits(const TBagSlotRec& slot, std::span<const std::uint8_t> refusedKinds,
                       std::span<const TTradeOfferItem> offer);
// The entry the slot's item goes into: the first empty one, or one holding the same stack below the
// limit; -1 when none.
int TradeOffer_FindEntry(std::span<const TTradeOfferItem> offer, const TBagSlotRec& slot, int limit);
// The entry takes the slot's item and its bytes.
void TradeOffer_Fill(TTradeOfferItem& e, const TBagSlotRec& slot);

class TInfoAndInputForm;
// The trades' quantity and money prompt: the shared input window, modal at (76, 47) inside the
// trade's window, with its title, first line and OK action; null without an input window.
TInfoAndInputForm* TradePrompt_Open(const Twb_GrBasic& tradeWindow, const char* title, const std::string& line,
                                    std::function<void()> ok);
// The number typed into the prompt; false when the field holds none.
bool TradePrompt_Number(std::int64_t& value);
// A refused value: the field is emptied and the prompt stays.
void TradePrompt_ClearField();
// The field emptied and the prompt closed.
void TradePrompt_Close();

class TPlayerTradeHandle {
 public:
  static constexpr int kEntries = 8;
  static constexpr int kMaxPut = 3000;
  static constexpr std::uint32_t kMaxMoneyEntry = 20000000;
  static constexpr std::uint32_t kRequestLife = 30000;

  // The trade window's slot.
  static constexpr int kWindowSlot = 24;

  // The trade command: the target cursor chooses the partner; the next click runs PickPartner.
  void BeginPick();
  // The clicked object: a trade request goes to the player clicked.
  void PickPartner(TObject* target);
  // Code 10 sub-code 15: a player asks to trade.
  void Invited(std::uint32_t inviter);
  // The answer of the question on the prompt line.
  void AnswerInvite(bool accepted, std::int32_t inviter);
  void RefuseInvite();
  // Code 10 sub-code 2: the trade opens.
  void Opened(std::uint32_t partner, std::uint16_t weightLeft, std::uint8_t slotsLeft, std::int32_t minutes);
  void OpenTrade();
  // A bag item (0-based bag index) put into the own offer.
  void PutItem(int bagIndex);
  void ConfirmQuantity(int value);
  void AskMoney();
  void ConfirmMoney(std::int64_t value);
  void PartnerPutPiece(std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4);
  void PartnerPutStack(std::uint16_t id, std::uint16_t count);
  // A man left the scene (gameLeft false) or the game: the trade with him ends.
  void PartnerLeft(std::uint32_t number, bool gameLeft);
  // The own character's per-tick step: a request chosen with the target cursor lapses.
  void ExpireRequest();
  void Reset();

  bool Trading = false;
  bool RequestPending = false;
  std::uint32_t RequestStamp = 0;
  std::int32_t OwnNumber = 0;
  std::int32_t PartnerNumber = 0;
  std::string OwnName, PartnerName;
  std::vector<TBagSlotRec> BagCopy;
  std::uint32_t MoneyLeft = 0;
  std::array<TTradeOfferItem, kEntries> OwnOffer{};
  std::uint32_t OwnMoney = 0;
  std::uint16_t OwnWeightLeft = 0;
  std::uint16_t OwnOfferWeight = 0;
  std::array<TTradeOfferItem, kEntries> PartnerOffer{};
  std::uint32_t PartnerMoney = 0;
  std::uint16_t PartnerWeightLeft = 0;
  std::uint16_t PartnerSlotsLeft = 0;
  std::uint16_t PartnerOfferWeight = 0;
  bool ItemsClosed = false;
  bool MoneyExhausted = false;
  bool OwnLocked = false, PartnerLocked = false;
  bool OwnConfirmed = false;
  bool Completed = false;
  std::uint32_t PendingEntry = 0;
  std::int32_t PendingBagIndex = 0;
  std::uint16_t PendingCount = 0;
  std::int32_t OnlineMinutes = 0;

 private:
  void AskQuantity();
};

class TPlayerTradeItemForm : public Tk_MobileForm {
 public:
  TPlayerTradeItemForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void MoneyButtonClick();
  void LockButtonClick();
  void CancelButtonClick();
  void CloseTrade();
  // Every button back in its first state, the lock button locking.
  void ResetButtons();
  void RefreshButtons();
  void ShowNames(const std::string& own, const std::string& partner);
  // Own icon i shows an item; partner icon i likewise.
  void ShowOwn(int i, std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, std::uint32_t count);
  void ShowPartner(int i, std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, std::uint32_t count);
  // Blanks every icon.
  void ClearIcons();

  Twb_Button* BtnCancel = nullptr;
  Twb_Button* BtnOk = nullptr;
  Twb_Button* BtnInputMoney = nullptr;
  Twb_FixedLabel* NameLabelA = nullptr;
  Twb_FixedLabel* NameLabelB = nullptr;
  Twb_FixedLabel* CashLabelA = nullptr;
  Twb_FixedLabel* CashLabelB = nullptr;
  Twb_FixedLabel* Weight_Left_LabelA = nullptr;
  Twb_FixedLabel* Weight_Items_LabelA = nullptr;
  Twb_FixedLabel* Weight_Left_LabelB = nullptr;
  Twb_FixedLabel* Weight_Items_LabelB = nullptr;
  std::array<TObjForTradeImageA*, TPlayerTradeHandle::kEntries> OwnIcons{};
  std::array<TObjForTradeImageB*, TPlayerTradeHandle::kEntries> PartnerIcons{};
  // "Waiting for the other side", running once across the foot once the own side confirmed.
  TRunning_label* infoRunningLable = nullptr;
  int ConfirmStep = 0;
  bool Waiting = false;  // the own side confirmed: the running line shows

 private:
  void ShowWaiting(bool on);
  int backPic_ = -1, lockPic_ = -1, lockPicId_ = -1, yesPicId_ = -1;
  int patch1Pic_ = -1, patch2Pic_ = -1;  // the simplified-Chinese caption patches
};

// The handle of the game stage and the window of the trades; null outside the game stage (the
// window until the first trade opens).
inline TPlayerTradeHandle* g_PlayerTradeHandle = nullptr;
inline TPlayerTradeItemForm* g_PlayerTradeItemForm = nullptr;

}  // namespace qel
