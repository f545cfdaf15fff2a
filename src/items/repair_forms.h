#pragma once
// The repair boxes: using a box opens a window with one socket; the player drops a worn piece
// from the bag into it and confirms, and the server mends the piece with the box. The gem box
// (Tok_GemchangeForm) mends gems, the equipment boxes (Tok_Gemchange2Form) weapons and armour.
// Both share the smithy's frame and close when the bag changes under them.
#include <cstdint>
#include <string>

#include "items/craft_forms.h"
#include "net/item_rec5.h"

namespace qel {

// Whether an item id is a repair box, and which title its window shows (nullptr for none).
bool RepairBox_IsGemBox(std::uint16_t boxId);
bool RepairBox_IsEquipmentBox(std::uint16_t boxId);
const char* RepairBox_Title(std::uint16_t boxId);
// Day-limited equipment: equipment kinds 15 and 16.
inline bool RepairBox_DayLimited(std::uint8_t equipKind) { return equipKind == 15 || equipKind == 16; }
// Why a bag piece may not go into the box, or nullptr when it may.
// The class is the item table's class byte of the piece.
const char* RepairBox_GemRefusal(int cls, const TBagSlotRec& slot);
const char* RepairBox_EquipmentRefusal(std::uint16_t boxId, int cls, const TBagSlotRec& slot);

class TRepairBoxForm : public TCraftItemForm {
 public:
  // Remembers the box and its 1-based bag position, shows the window and the bag.
  void OpenWithBox(const TItemRec5& box, int boxBagPosition);
  void PutItem(int tag, int view);
  void Confirm();
  // Empties the socket, clears the sent flag, rebuilds the bag view and hides the window.
  void Close();
  // The 12-byte request: box, its bag position, the piece and its view index.
  std::string Payload() const;

  TItemRec5 Box;
  std::uint8_t BoxPosition = 0;
  std::uint8_t View = 0;  // the placed piece's index in the bag view

 protected:
  explicit TRepairBoxForm(bool equipment);
  void Draw() override;
  void DrawTexts() override;
  void CloseForBagChange() override { Close(); }
  // The window watches the bag from its opening on.
  bool HoldsPieces() const override { return Visible; }

 private:
  bool equipment_;
  int titlePic_ = -1;
};

// The gem repair box window.
class Tok_GemchangeForm : public TRepairBoxForm {
 public:
  Tok_GemchangeForm() : TRepairBoxForm(false) {}
};
// The equipment repair box window.
class Tok_Gemchange2Form : public TRepairBoxForm {
 public:
  Tok_Gemchange2Form() : TRepairBoxForm(true) {}
};
inline Tok_GemchangeForm* g_GemchangeForm = nullptr;
inline Tok_Gemchange2Form* g_Gemchange2Form = nullptr;

// Item use of a repair box: opens the window for its kind. False when the id is no repair box.
bool RepairBox_Use(const TItemRec5& box, int boxBagPosition);
// The server's answer to a box repair (code 20 sub-code 46): the result texts, both windows close.
void RepairBox_Answer(std::string& payload);

void RepairForms_Create();
void RepairForms_Free();
// Closes (rebuilds and hides) either window that is visible.
void RepairForms_CloseVisible();
// Whether either window is open (the bag window's routing).
bool RepairForms_AnyOpen();

}  // namespace qel
