#pragma once
// The store transfer windows: a militia member moves items between one of his own stores and the
// militia's material store in one window of two lists. The left list is the source and the right
// one the destination; direction 1 moves from the store to the material store, direction 2 back.
// Each move goes out at once and both lists are brought up to date while the answer is awaited;
// a refusal from the server reloads both. okTi_BankForm pairs the bank with the material store,
// okTi_BankForm2 the militia's item store.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/item_rec5.h"
#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_StaticText;
class Twb_ScrollButton;

class TStoreTransferForm : public Tk_MobileForm {
 public:
  static constexpr int kRows = 20;
  static constexpr int kSortKeys = 8;
  static constexpr int kWindowSlot = 45;
  static constexpr int kFormWidth = 568, kFormHeight = 460;
  static constexpr int kThumbTop = 98, kThumbBottom = 389;

  // One of the two lists with its controls.
  struct TList {
    std::string Content;
    int Entries = 0;
    int TopRow = 0;
    int SortKey = 1;
    bool Busy = false;
    int Moving = 0;  // the record index being moved
    std::array<Ti_StaticText*, kRows> Rows{};
    std::vector<std::string> Counts;  // the count of each filled row
    Ti_AnimButton* Up = nullptr;
    Ti_AnimButton* Down = nullptr;
    Twb_ScrollButton* Thumb = nullptr;
    std::array<Ti_AnimButton*, kSortKeys> SortButtons{};
    int CountX = 0;
    int TitleX = 0;
  };

  TStoreTransferForm();

  // The function menu's opening: shown (or refused while other windows block it), laid out for
  // the direction, both contents asked for. False when the window stays hidden.
  bool Open(int direction);
  void SetShowMode(int mode);
  void SetDirection(int direction);
  // Both contents asked for again (the store's and the material store's).
  void RequestContents();

  // The store's content answer (the bytes after the sub-code).
  virtual void LoadStoreContent(std::string_view payload) = 0;
  // The material store's answer: u16 entries, u16 capacity in entries, the records.
  void LoadMaterialContent(std::string_view payload);

  void SortStore(int key);
  void SortMaterial(int key);
  void SetStoreBusy(bool busy) { Store.Busy = busy; }
  void SetMaterialBusy(bool busy) { Material.Busy = busy; }
  void ClickStoreRow(int row);
  void ClickMaterialRow(int row);
  void ConfirmToMaterial();
  void ConfirmToStore();
  void CancelQuantity();
  void MoveToMaterial(int index, int quantity);
  void MoveToStore(int index, int quantity);
  void ScrollStoreList(int way) { ScrollList(Store, way); }
  void ScrollMaterialList(int way) { ScrollList(Material, way); }
  // A row left by the mouse queues the stored-item pop-up for hiding.
  void HideRowInfo();
  void CloseClicked();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // The record sent for a row of a list: a stack with the quantity, a piece with its own bytes.
  static TItemRec5 MoveRecord(const TItemRec5& stored, int quantity);

  TList Store, Material;
  int ShowMode = 0;
  int Direction = 1;
  int MaterialLimit = 0;
  int MaterialCapacity = 0;
  Ti_AnimButton* CloseButton = nullptr;

 protected:
  virtual const char* StoreTitle() const = 0;
  virtual int KindToMaterial() const = 0;
  virtual int KindToStore() const = 0;
  virtual void QueryStore() = 0;
  // The per-item limit of the store for moves into it, worked out at each material-row click.
  virtual int StoreLimit() = 0;
  // A check of the material row's item before a move into the store; false refuses.
  virtual bool StoreAdmits(std::uint16_t /*id*/) { return true; }
  // Takes the store's records after their header: busy mark, sort, shown, refilled, focused.
  void TakeStoreRecords(std::string_view records);

 private:
  template <typename>
  friend struct FormPutBack;
  void BuildList(TList& list);
  void PlaceList(TList& list, int side);
  void FillList(TList& list);
  void DrawCounts(const TList& list);
  void ScrollList(TList& list, int way);
  void PlaceThumb(TList& list);
  void ThumbMoved(TList& list);
  void ShowRowInfo(const TList& list, int row);
  void AskQuantity(int most, int promptMode, bool toMaterial);
  // Takes the moved quantity off the source list.
  static void TakeFromSource(TList& source, int index, int quantity);
  // Adds it to the destination, a stack merged up to the bound.
  static void AddToDestination(TList& destination, const TItemRec5& record, int quantity, int bound);
  bool MaterialRefuses(const TItemRec5& record) const;
  TList& SourceList() { return Direction == 1 ? Store : Material; }

  int backPic_ = -1, overlayPic2_ = -1, overlayPic3_ = -1, arrowPic_ = -1;
  int storeTarget_ = 0;  // the limit of the move into the store under way
};

class okTi_BankForm : public TStoreTransferForm {
 public:
  // The bank's per-item limit for its four capacity flags: 2,000 and the flags' bonuses.
  static int BankLimit(const std::array<std::uint8_t, 4>& flags);

  void LoadStoreContent(std::string_view payload) override;

  std::array<std::uint8_t, 4> CapacityFlags{};
  int BankItemLimit = 2000;

 protected:
  const char* StoreTitle() const override;
  int KindToMaterial() const override { return 4; }
  int KindToStore() const override { return 5; }
  void QueryStore() override;
  int StoreLimit() override;
};

class okTi_BankForm2 : public TStoreTransferForm {
 public:
  void LoadStoreContent(std::string_view payload) override;

  int ItemStoreLimit = 0;

 protected:
  const char* StoreTitle() const override;
  int KindToMaterial() const override { return 6; }
  int KindToStore() const override { return 7; }
  void QueryStore() override;
  int StoreLimit() override { return ItemStoreLimit; }
  bool StoreAdmits(std::uint16_t id) override;
};

// The store transfer windows of the game stage; null outside it.
inline okTi_BankForm* g_okBankForm = nullptr;
inline okTi_BankForm2* g_okBankForm2 = nullptr;

// The visible transfer window, the bank's first; null when neither is shown.
inline TStoreTransferForm* StoreTransfer_Visible() {
  if (g_okBankForm && g_okBankForm->Visible) return g_okBankForm;
  if (g_okBankForm2 && g_okBankForm2->Visible) return g_okBankForm2;
  return nullptr;
}

}  // namespace qel
