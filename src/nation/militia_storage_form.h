#pragma once
// The militia's three shared stores in one window: the item store (kind 1), the material store
// (kind 2) and the treasury (kind 3), each in deposit mode (1, items dropped from the bag) or
// withdraw mode (2, items dragged out of a slot onto the bag). Kind 4 shows the material store
// beside the militia synthesis window, whose materials are dragged from it. The window keeps a
// copy of the store the server sent: a deposit takes the item out of the bag and into the copy at
// once and is put back when the server refuses; a withdrawal lowers the copy and leaves the bag
// alone until the server's answer brings the item. One deposit or withdrawal is in flight at a
// time. The material store's content is also the source the crafting windows count from.
#include <array>
#include <cstdint>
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
class TObject;
class TStorageSlot;

// One record of the material store as the crafting windows read it.
struct TMilitiaMaterial {
  std::uint16_t ItemId = 0;
  std::uint16_t Quantity = 0;
  std::uint8_t Attribute = 0;
};
// Rebuilt from every content answer of the material store that holds records.
inline std::vector<TMilitiaMaterial> MilitiaMaterialList;
// 1 while a content answer of the material store is awaited to start advanced crafting from it.
inline std::uint8_t OpenCraftOnStoreLoad = 0;

// The drop-target kind the window's slots carry for the bag window.
inline constexpr int kSlotKindMilitiaStore = 10;

class Ti_MilitiaStorageForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 248, kHeight = 436;
  static constexpr int kSlots = 30;
  static constexpr int kRowsPerPage = 6;
  static constexpr int kTrackTop = 180, kTrackBottom = 330;
  static constexpr int kFirstCapacity = 115;
  static constexpr int kMostTyped = 1000;

  Ti_MilitiaStorageForm();

  void SetStoreKind(int kind);
  void SetMode(int mode);
  void SetBusy(bool busy) { Busy = busy; }
  // A content answer: u16 stored count, u16 capacity, the records.
  void LoadContent(std::string_view payload);
  // The first record of an item: its quantity (0 for an item that does not stack) and index;
  // without a record the quantity is 0 and the index the number of records.
  struct TStored {
    std::uint16_t Quantity = 0;
    std::uint16_t Index = 0;
  };
  TStored GetStoredCount(std::uint16_t itemId) const;
  // An item of the bag view dropped on the window or one of its slots.
  void DepositFromBag(int view);
  // One piece of a material used by a synthesis.
  void ConsumeMaterial(std::uint16_t itemId);
  // The server refused the last request.
  void RollBackRequest();
  bool IsFullFor(std::uint16_t itemId) const;

  // The server's answers to a deposit and to a withdrawal (the record taken out, into the bag).
  void DepositAnswered();
  void WithdrawAnswered(const TItemRec5& record);

  void ScrollBy(int step);
  void ThumbMoved();
  void CloseClick();
  void SlotDropped(Twb_Image* image, TObject* target);
  void QuantityConfirm();
  void QuantityCancel();
  void SortByCategory(int button);
  void SortForSynthesis(int synthesisKind);
  void RefreshSlots();
  void ClearContent();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  int RecordCount() const { return static_cast<int>(Content.size() / 5); }
  TItemRec5 Record(int index) const;

  std::uint8_t StoreKind = 0;
  int Mode = 0;
  Ti_AnimButton* CloseButton = nullptr;
  std::array<Ti_AnimButton*, 8> SortButtons{};
  Ti_AnimButton* UpArrow = nullptr;
  Ti_AnimButton* DownArrow = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  std::array<TStorageSlot*, kSlots> Slots{};
  Twb_FixedLabel* Caption = nullptr;
  int StoredCount = 0;
  int RowsPerPage = kRowsPerPage;
  int Capacity = kFirstCapacity;
  int TopRow = 0;
  int ShownCount = 0;
  std::string Content;
  std::string LastRequest;
  bool Busy = false;
  int StackCap = 0;
  std::uint8_t CraftJob = 0;

 private:
  template <typename>
  friend struct FormPutBack;
  void SendDeposit(const TItemRec5& record);
  void SendWithdraw(const TItemRec5& record);
  void SendQuery();
  void AskQuantity(int most, int callerValue, bool deposit);
  bool Accepts(std::uint16_t itemId) const;
  void SetRecord(int index, const TItemRec5& record);
  void RemoveRecord(int index);
  int FindRecord(const TItemRec5& record) const;
  void PlaceThumb();
  void SyncMaterialView();
  void ArrangeSortButtons();
  int trackPic_ = -1, countPic_ = -1, backPic_ = -1;
  int callerValue_ = 0;
  bool lastWasDeposit_ = true;
};

// Null outside the game stage.
inline Ti_MilitiaStorageForm* g_MilitiaStorageForm = nullptr;

// Made with the game stage's windows, hidden until a content answer shows it; freed with it.
void MilitiaStorage_Create();
void MilitiaStorage_Free();
// The function menu's opening of a store (kind 1..3) in a mode (1 deposit, 2 withdraw): the bag
// refreshed, the store's content asked for (a property page in an allied barracks), the bag shown.
void MilitiaStorage_Open(int kind, int mode);
// The material store asked for to craft (job 7 cooking, 11 alchemy) from it once it arrives.
void MilitiaStorage_OpenForCraft(int job);
// True when the bag's drop on this target goes to the store window.
bool MilitiaStorage_IsDropTarget(const TObject* target);

}  // namespace qel
