#pragma once
// The post station: in send mode (1) bag items are queued in a 30-slot grid, paid per entry, and
// sent to a player named in the receiver chooser; in collect mode (2) the goods waiting for the
// character are shown six rows at a time and dragged into the bag, then collected with OK. Both
// modes move the items in the bag at once; the server's answers put the bag in line with what
// really happened.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/item_rec5.h"
#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Twb_FixedLabel;
class Twb_Image;
class Twb_ScrollButton;
class TStorageSlot;

class Ti_ExpressForm : public Tk_MobileForm {
 public:
  static constexpr int kSlots = 30;
  static constexpr int kVisibleRows = 6;
  static constexpr int kEntryMost = 1500;
  static constexpr int kBaseFee = 100;
  static constexpr int kWindowSlot = 201;
  static constexpr int kThumbTop = 180, kThumbBottom = 330;

  Ti_ExpressForm();

  void SetMode(int mode);
  void AddFromBag(int viewIndex);
  void SlotDropped(Twb_Image* slot, TObject* target);
  void ConfirmQuantity();
  void CancelQuantity();
  void OkClicked();
  void SendToReceiver();
  void CloseClicked();
  // The send list goes back into the bag and is emptied.
  void AddPendingItems();
  // The goods waiting here (complete records only); the bag window is shown.
  void LoadDeliveries(std::string_view records);
  void DeliveryDone(std::string_view records);
  void CollectDone(std::string_view records);
  void ScrollList(int way);
  // The thumb was dragged (more than six deliveries): the top row follows its place.
  void ThumbMoved();
  void SortDeliveries();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // The post fee per entry: the city's post tax + 100.
  static std::int32_t EntryFee();

  int Mode = 1;
  std::vector<TItemRec5> SendList;
  std::vector<TItemRec5> PickedList;
  std::vector<TItemRec5> Deliveries;
  int TopRow = 0;
  std::int32_t Fee = kBaseFee;
  std::string Receiver;
  int Selected = 0;
  int PendingAction = 0;
  int PendingPosition = 0;
  std::array<TStorageSlot*, kSlots> Slots{};
  Twb_FixedLabel* Value1 = nullptr;
  Twb_FixedLabel* Value2 = nullptr;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* UpArrow = nullptr;
  Ti_AnimButton* DownArrow = nullptr;
  Ti_AnimButton* SortButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  template <typename>
  friend struct FormPutBack;
  void RefreshGrid();
  void AddToSendList(int position, int quantity);
  void JoinPicked(const TItemRec5& record, int quantity);
  void TakeIntoBag(std::vector<TItemRec5>& list, int index, int quantity);
  int SlotIndexOf(const Twb_Image* image) const;
  int ListIndexOfSlot(int slot) const { return Mode == 2 ? TopRow * 5 + slot : slot; }
  int backPic_ = -1, headerPic_ = -1, simplifiedHeaderPic_ = -1, trackPic_ = -1;
  bool shown_ = false;
};

// The post station of the game stage; null outside it.
inline Ti_ExpressForm* g_ExpressForm = nullptr;

}  // namespace qel
