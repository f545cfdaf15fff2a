#pragma once
// The storage grid window shared by the money house's item storage and the collection cabinet:
// in deposit mode (1) a 30-slot grid filled from the bag, sent in one message by OK; in take mode
// (2) the list of the stored items, 20 rows at a time, where a click on a row asks for a quantity
// and sends a take request. The items put into the grid leave the bag at once; the server's
// answers confirm them or the grid goes back into the bag.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gameui/i_image.h"
#include "net/item_rec5.h"
#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_StaticText;
class Twb_ScrollButton;
struct TBagSlotRec;

// While not 0 the storage, post and cabinet windows are neither drawn nor hit: a fresh bag list is
// on its way (1 from the bank storage or the cabinet, 2 from the post station). The full bag list
// and the windows' constructors clear it.
inline std::uint8_t BagListPending = 0;

// A grid slot of a storage or post window; the bag window's drop routing reads the kind to find the
// window an item dropped on it goes to.
class TStorageSlot : public Ti_Image {
 public:
  using Ti_Image::Ti_Image;
  int WindowKind = 0;
};

// The window kinds the grid slots carry.
inline constexpr int kSlotKindPostSend = 1;
inline constexpr int kSlotKindBank = 2;
inline constexpr int kSlotKindPostCollect = 3;
inline constexpr int kSlotKindCabinet = 9;

class TStorageGridForm : public Tk_MobileForm {
 public:
  static constexpr int kSlots = 30;
  static constexpr int kRows = 20;
  static constexpr int kSlotMost = 2000;
  static constexpr int kBagMost = 3000;
  static constexpr int kTypedMost = 3000;
  static constexpr int kThumbTop = 65, kThumbBottom = 356;

  TStorageGridForm(int windowSlot, int slotKind);

  void SetMode(int mode);
  // The controls of the mode shown and the others hidden (showing the window, also by focusing it
  // with the show flag, shows all of them: an opener calls it again once the window is shown).
  void ShowModeControls();
  // The stored records (5 bytes each; a cut record at the end is left out): sort key 1, take mode,
  // the window focused.
  void LoadContent(std::string_view records);
  void AddFromBag(int viewIndex);
  void SlotDropped(Twb_Image* slot, TObject* target);
  void ConfirmQuantity();
  void CancelQuantity();
  void ClickTakeRow(int row);
  void OkClicked();
  void CloseClicked();
  // A stored record confirmed; null: the open answer for storing (an unsent grid is dropped).
  void StoreConfirmed(const TItemRec5* record);
  // True while a deposit sent by OK waits for its answers: the grid keeps its items until they
  // arrive, also once OK has hidden the window.
  bool AwaitsStoreAnswers() const;
  void TakeConfirmed(const TItemRec5& record);
  void Refill();
  void SetBusy(bool busy) { Busy = busy; }
  void Sort(int key);
  void ScrollList(int way);
  // The thumb was dragged: the take list shows the rows at its place.
  void ThumbMoved();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // The record of a grid slot as it is sent.
  static TItemRec5 SlotRecord(const Ti_Image& slot);
  int RecordCount() const { return static_cast<int>(Content.size() / 5); }
  TItemRec5 ContentRecord(int index) const;

  int Mode = 0;
  std::string Content;
  int EntryCount = 0;
  int TopRow = 0;
  int SortKey = 1;
  bool Busy = false;
  int PendingAction = 0;
  int Selected = 0;
  int LargestQuantity = 0;
  bool DepositSent = false;
  bool GridUsed = false;
  std::array<TStorageSlot*, kSlots> Slots{};
  std::array<Ti_StaticText*, kRows> RowLabels{};
  std::vector<std::string> RowCounts;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* UpArrow = nullptr;
  Ti_AnimButton* DownArrow = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  Ti_AnimButton* KindSort = nullptr;
  Ti_AnimButton* CountSort = nullptr;
  class Twb_FixedLabel* Greeting = nullptr;

 protected:
  // What the two windows do apart.
  virtual bool RefusesKind(int equipKind) const = 0;
  virtual std::string RefusalText() const = 0;
  // A check before an item is taken from the bag (the bank's money for its fee); false refuses.
  virtual bool AdmitsItem() { return true; }
  virtual void SlotTaken() {}
  virtual void SlotFreed() {}
  virtual void SendDeposit(std::span<const TItemRec5> records) = 0;
  virtual void SendTake(const TItemRec5& record) = 0;
  virtual std::string DepositGreeting() const = 0;
  // The window was hidden (or its deposit sent): what it keeps for the visit is dropped.
  virtual void VisitEnded() {}
  // Drawn over the background, under the list (a window's own lettering).
  virtual void DrawOverBackground() {}

  void HiddenStep();

 private:
  template <typename>
  friend struct FormPutBack;
  Ti_Image* FindSlot(std::uint16_t id, bool stacks);
  void ReturnToBag(int slotIndex, int quantity);
  void SendTakeRow(int index, int quantity);
  void FillRows();
  void AskQuantity(int most, bool withInput);
  int SlotIndexOf(const Twb_Image* image) const;
  void ClearSlot(int index);
  void PlaceThumb();
  int backPic_ = -1;
  int pendingPosition_ = 0;  // the bag position an added quantity is taken from
  bool shown_ = false;
};

// Shared by the storage and post windows: the bag slot a bag view entry names, or null.
TBagSlotRec* Storage_ViewSlot(int viewIndex, int& position);
// True when the bag can take one more slot.
bool Storage_BagHasRoom();
// True when some bag slot of the item would exceed 3,000 with the quantity added.
bool Storage_BagSlotOverflows(std::uint16_t id, int quantity);
// The typed quantity, -1 when the input is not a number.
int Storage_TypedNumber();
// Puts the modal prompt's own OK and cancel actions back.
void Storage_RestorePrompt();
// Takes a record out of the bag: a stack its count from the slot holding the item, a piece the
// slot matching its bytes.
void Storage_TakeMatching(const TItemRec5& record);
// The count column's text for a single item that wears out or lapses: its durability (byte 2 "/"
// byte 3) or its remaining days ("限" byte 2 "天"); empty for any other item, which shows its count.
std::string Storage_DurabilityText(const TItemRec5& record);
// Adds an item (a record as sent) back into the bag.
void Storage_ReturnRecord(const TItemRec5& record, bool stacks, int count);

}  // namespace qel
