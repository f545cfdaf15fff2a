#pragma once
// The repair counter's order form. The player lays one worn weapon or piece of armour and its
// repair materials in it. At the counter (mode 1) the server quotes the fee when the piece is
// laid down, the materials must be exactly what the piece needs, and the piece comes back mended
// at once. As an order (mode 0) the player offers a fee and the lowest craft level a repairer
// must have, and hands piece and materials over to the service; a repairer mends it later and
// the piece is delivered to the bank or the post station.
#include <array>
#include <cstdint>
#include <string>

#include "gameui/item_image.h"
#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;
class Twb_Editor;
struct TBagSlotRec;

// The equipment socket and the material sockets: the bag window routes drops by these classes.
class JW_equipmentImage : public TItemImage {
 public:
  using TItemImage::TItemImage;
};
class JW_materialImage : public TItemImage {
 public:
  using TItemImage::TItemImage;
};

// One piece laid in the form.
struct TRepairFormItem {
  std::uint16_t BagPosition = 0;  // 1-based
  std::uint16_t ItemId = 0;       // 0 = empty
  std::uint8_t Byte2 = 0;         // durability, or the high byte of a quantity
  std::uint8_t Byte3 = 0;         // maximum durability, or the low byte of a quantity
  std::uint8_t Byte4 = 0;         // the flag byte
  std::int32_t Quantity = 0;
  std::uint8_t QuantitySource = 0;  // 1 a single piece, 2 typed by the player, 0 none
};

class JW_AutForm : public Tk_MobileForm {
 public:
  static constexpr int kMaterials = 4;

  JW_AutForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void Open(int mode);
  void PutEquipment(int view);
  void PutMaterial(int view);
  void QuantityAnswer(bool ok, int value);
  void Confirm();
  // Gives the bag view back, hides the bag window and the form and empties the fee.
  void Close();
  // The form's close button: closes, and the service the NPC opened is over.
  void CloseButton();
  void ShowFee(std::int64_t fee);
  // Takes a piece handed to the service out of the bag: the first slot of the id, or with
  // `allBytes` the first whose three bytes match too.
  void TakeHandedItem(std::uint16_t itemId, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, bool allBytes);
  // The laid piece, found by its old bytes, takes the mended record.
  void ApplyRepair(std::uint16_t itemId, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4);
  bool HasAllMaterials() const;
  // The order as it goes out: the piece, in mode 0 the fee and level limit, the materials.
  std::string OrderPayload(std::uint32_t fee, std::uint8_t levelLimit) const;

  std::uint8_t Mode = 0;
  std::int32_t MoneyShown = 0;
  std::int32_t Fee = 0;
  TRepairFormItem Equipment;
  std::array<TRepairFormItem, kMaterials> Materials{};
  std::uint8_t MaterialCount = 0;
  std::uint8_t PendingView = 0;
  std::string RequirementsText;
  Twb_Editor* FeeEditor = nullptr;
  Twb_Editor* LevelEditor = nullptr;
  JW_equipmentImage* EquipmentPicture = nullptr;
  std::array<JW_materialImage*, kMaterials> MaterialPictures{};

 private:
  void ClearEquipment();
  void DropLastMaterial();
  // Whether the equipment asks for exactly this quantity of the material, and no other entry
  // holds the same id and quantity.
  bool MatchesRequirement(std::size_t entry, std::uint16_t itemId, std::int32_t quantity) const;
  void ShowPieces();
  void Text(int x, int y, const std::string& text, std::uint16_t colour, int width, int style) const;

  Twb_Button* closeButton_ = nullptr;
  Twb_Button* okButton_ = nullptr;
  int backPic_ = -1, editorPic_ = -1, levelPic_ = -1, simplifiedPic_ = -1;
};

// Made when the game stage begins; null outside it.
inline JW_AutForm* g_RepairAutForm = nullptr;

// The 11-byte cells of the repair materials a piece needs: each name padded with spaces, the
// quantity in the last one or two bytes.
std::string RepairOrder_RequirementsText(const TBagSlotRec& slot);

void RepairOrderForm_Create();
void RepairOrderForm_Free();

}  // namespace qel
