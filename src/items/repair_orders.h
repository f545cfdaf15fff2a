#pragma once
// The repairer's window: the orders players left with the repair service, four to a page, up to
// 32. A repairer with the craft level, the stamina and (with the attached materials) enough of
// every required material repairs an order with its row's button. The list comes as code 21
// sub-code 8 and only in the repair scenes.
#include <array>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"
#include "world/bag_slot.h"

namespace qel {

class TItemImage;
class Twb_Button;
class Twb_ScrollButton;

struct TRepairOrderItem {
  std::uint16_t ItemId = 0;  // 0 = empty
  std::uint8_t Hi = 0, Lo = 0, Flags = 0;
  std::int32_t Quantity = 0;
};

struct TRepairOrder {
  std::string Owner;
  TRepairOrderItem Equipment;  // id 0 = an empty order
  std::uint8_t Class = 0;
  std::array<TItemRequirement, 3> Requirements{};  // the third level is the repair level
  std::array<TRepairOrderItem, 4> Materials{};
  std::string MaterialsText;
  std::int32_t Fee = 0;
  std::string LevelText;
  std::string CraftLabel;
  std::uint8_t LevelLimit = 0;  // 0 = none
};

// The stamina a repair takes: a fifth of the missing durability, rounded to the nearest.
int Repair_StaminaNeeded(int durability, int maxDurability);
// The repair scenes: sub-scenes 11, 33..37 and 65..69.
bool Repair_IsRepairScene(int mapNumber);

class JW_MainForm : public Tk_MobileForm {
 public:
  static constexpr int kOrders = 32, kRows = 4, kLastTopPage = 7;
  static constexpr int kThumbTop = 38, kThumbTravel = 331;

  JW_MainForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Order n (1..32); a number outside is a RangeError.
  TRepairOrder& Order(int n);
  const TRepairOrder& Order(int n) const { return const_cast<JW_MainForm*>(this)->Order(n); }
  void ClearOrders();
  void ListArrived();
  void UpdateRequirements();
  void SelectRow(int row);
  void RepairRow(int row);
  bool HasMaterials(int n) const;
  void PageUp();
  void PageDown();
  // The thumb follows the top page (y 38..369), and the top page a dragged thumb.
  void PlaceThumb();
  void ThumbMoved();
  void ShowSelection();
  void CloseButton();
  bool CanRepair(int n) const { return n >= 1 && n <= kOrders && canRepair_[static_cast<std::size_t>(n)] != 0; }

  int TopPage = 0;
  std::uint8_t Selected = 0;  // 0 = none
  int SelectedPage = 0;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  template <typename>
  friend struct FormPutBack;
  void PlaceRows();

  std::array<TRepairOrder, kOrders> orders_{};
  std::array<std::uint8_t, kOrders + 1> canRepair_{};
  std::array<TItemImage*, kRows> orderPics_{};
  std::array<Twb_Button*, kRows> selectButtons_{};
  std::array<Twb_Button*, kRows> repairButtons_{};
  std::array<TItemImage*, 4> materialPics_{};
  Twb_Button* closeButton_ = nullptr;
  Twb_Button* pageUp_ = nullptr;
  Twb_Button* pageDown_ = nullptr;
  int backPic_ = -1, gridsPic_ = -1, simplifiedPic_ = -1;
};

inline JW_MainForm* g_RepairMainForm = nullptr;

// Code 21 sub-code 8: fills the order table and shows the window; outside the repair scenes the
// list is dropped.
void RepairOrders_ReadList(std::string& payload);
void RepairOrders_Create();
void RepairOrders_Free();

}  // namespace qel
