/*
 * Runs the repair of one worn piece with a box from the bag. RepairBox_Use picks the gem or the
 * equipment window by the box id, and OpenWithBox records the box. PutItem checks a piece and
 * copies it into the single socket, Confirm sends the request once, and RepairBox_Answer reports
 * the result and closes both windows. The windows are owned by BoxForms and reached through two
 * global pointers, which are tested before use because they can be null.
 */
#include "items/repair_forms.h"

#include <memory>

#include "common/byte_io.h"
#include "gamebase/obj_data.h"
#include "gameui/item_image.h"
#include "items/craft_texts.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace ct = craft_texts;

namespace {

constexpr int kGemClassByte = 47;
// Classes 1 to 31 can go into an equipment box; class 0 and those above 31 are refused.
constexpr int kLastRepairClass = 31;
constexpr int kBoxWidth = 440, kBoxHeight = 190;

bool BoxIdIn(std::uint16_t id, std::initializer_list<std::uint16_t> ids) {
  for (std::uint16_t i : ids)
    if (i == id) return true;
  return false;
}
bool AnyBox(std::uint16_t id) { return BoxIdIn(id, {56179, 56180, 56181}); }
bool PlainBox(std::uint16_t id) { return BoxIdIn(id, {56182, 56183, 56408}); }
bool DayLimitedBox(std::uint16_t id) { return BoxIdIn(id, {56184, 56185, 56409}); }

void BoxSay(std::string_view text) { PromptLine_Show(text, 0); }

struct RepairBoxForms {
  std::unique_ptr<Tok_GemchangeForm> gem;
  std::unique_ptr<Tok_Gemchange2Form> equipment;
};
RepairBoxForms& BoxForms() {
  static RepairBoxForms f;
  return f;
}

}  // namespace

bool RepairBox_IsGemBox(std::uint16_t boxId) { return boxId == 56406; }
bool RepairBox_IsEquipmentBox(std::uint16_t boxId) {
  return AnyBox(boxId) || PlainBox(boxId) || DayLimitedBox(boxId);
}

const char* RepairBox_Title(std::uint16_t boxId) {
  if (RepairBox_IsGemBox(boxId)) return ct::kGemBoxTitle;
  if (AnyBox(boxId)) return ct::kBoxAny;
  if (PlainBox(boxId)) return ct::kBoxPlain;
  if (DayLimitedBox(boxId)) return ct::kBoxDayLimited;
  return nullptr;
}

// Hi is the current durability and Lo the maximum. The maximum is tested first, so a gem at 2 of 2
// is told that its maximum is too low, not that it is full. A gem at 2 of 3 passes.
const char* RepairBox_GemRefusal(int cls, const TBagSlotRec& slot) {
  if (cls != kGemClassByte || RepairBox_DayLimited(slot.EquipKind)) return ct::kCannotMend;
  if (slot.Lo < 3) return ct::kMaxAtLeast3;
  if (slot.Hi >= slot.Lo) return ct::kAlreadyFull;
  return nullptr;
}

// The box kind matters only after class and wear have passed. Box 56182 refuses a worn piece of
// equipment kind 15, box 56184 refuses one of kind 3, and box 56179 takes both.
const char* RepairBox_EquipmentRefusal(std::uint16_t boxId, int cls, const TBagSlotRec& slot) {
  if (cls == 0 || cls > kLastRepairClass) return ct::kCannotRepair;
  if (slot.Hi >= slot.Lo) return ct::kAlreadyFull;
  const bool dayLimited = RepairBox_DayLimited(slot.EquipKind);
  if (PlainBox(boxId) && dayLimited) return ct::kNoDayLimited;
  if (DayLimitedBox(boxId) && !dayLimited) return ct::kNoPlain;
  return nullptr;
}

TRepairBoxForm::TRepairBoxForm(bool equipment) : equipment_(equipment) {
  Left = 290;
  Top = 205;
  gridPic_ = Ui_FindPicId("assembleGrid2");
  titlePic_ = Ui_FindPicId("shortCutsFrame");
  // The socket's place is relative to the window and must match the grid that Draw paints at (95,
  // 75).
  PictureA->SetBounds(95, 75, 32, 32);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton->OnClick = [this] { Close(); };
}

// The socket is not emptied here; that is done by Close.
void TRepairBoxForm::OpenWithBox(const TItemRec5& box, int boxBagPosition) {
  Box = box;
  BoxPosition = static_cast<std::uint8_t>(boxBagPosition);
  if (!Visible) SetVisible(true);
  PictureB->SetVisible(false);  // one socket
  if (Visible && g_MenuHandler) g_MenuHandler->SetFocus(this, false);  // shown already
  if (g_ItemForm2 && g_MenuHandler) g_MenuHandler->SetFocus(g_ItemForm2, true);
  if (!Visible) Close();
  // The flag is cleared last: the window watches the bag as soon as it is visible, and a change
  // from before the opening would otherwise close it at once.
  BagChanged = false;
}

// Tag 0 is the one socket. The view index leads to a bag position and that to the slot; an index
// that ends at no item is ignored without a message.
void TRepairBoxForm::PutItem(int tag, int view) {
  if (tag != 0 || !g_ManOwn || !g_Role) return;
  const TBagViewEntry* entry = g_ManOwn->ViewEntry(view);
  const TBagSlotRec* slot = entry && entry->ItemId != 0 ? g_Role->BagSlot(entry->Position) : nullptr;
  if (!slot || slot->ItemId == 0) return;
  const int cls = ObjData_GetClass(slot->ItemId);
  if (const char* refusal = equipment_ ? RepairBox_EquipmentRefusal(Box.ItemId, cls, *slot)
                                       : RepairBox_GemRefusal(cls, *slot))
    return BoxSay(refusal);
  // A placed piece is not replaced. The refusal comes before this test, so an unsuitable second
  // piece still gets its message.
  if (Info.A.ItemId != 0) return;
  Info.A.ItemId = slot->ItemId;
  Info.A.Durability = slot->Hi;
  Info.A.MaxDurability = slot->Lo;
  Info.A.Flags = slot->Flags;
  // The view entry's position is 1-based and BagIndex 0-based: position 5 is stored as 4.
  Info.A.BagIndex = static_cast<std::uint8_t>(entry->Position - 1);
  Info.A.Class = static_cast<std::uint8_t>(cls);
  View = static_cast<std::uint8_t>(view);
  ShowPiece(*PictureA, Info.A, true);
}

// The order of the writes is the layout of the request: 6 bytes for the box with its position,
// then 6 for the piece with its view index. The piece is sent with the values copied by PutItem,
// not read again from the bag.
std::string TRepairBoxForm::Payload() const {
  ByteWriter w;
  w.U16(Box.ItemId);
  w.U8(Box.Hi);
  w.U8(Box.Lo);
  w.U8(Box.Flags);
  w.U8(BoxPosition);
  w.U16(Info.A.ItemId);
  w.U8(Info.A.Durability);
  w.U8(Info.A.MaxDurability);
  w.U8(Info.A.Flags);
  w.U8(View);
  return w.TakeString();
}

void TRepairBoxForm::Confirm() {
  if (Info.A.ItemId == 0) return BoxSay(equipment_ ? ct::kNeedEquipment : ct::kNeedGem);
  // Sent blocks a second request while the first is unanswered; Close clears it. It also switches
  // the background in Draw.
  if (Sent) return;
  Sent = 1;
  if (!g_MsgSender) return;
  if (equipment_) g_MsgSender->SendGemChange2(Payload());
  else g_MsgSender->SendGemChange(Payload());
}

void TRepairBoxForm::Close() {
  // The socket is emptied before the refresh, so the bag view is rebuilt with no piece placed.
  Empty();
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  SetVisible(false);
}

void TRepairBoxForm::Draw() {
  const int half = kBoxWidth / 2;
  // The background picture holds two states side by side, each 220 wide: x 0 to 220 before
  // sending, 220 to 440 after it.
  const int sx = Sent ? half : 0;
  Ui_DrawPicRect(backPic_, Left, Top, Twb_Rect{sx, 0, sx + half, kBoxHeight}, true, 31);
  Ui_DrawPic(framePic_, Left + 90, Top + 70, true, 31);
  Ui_DrawPic(gridPic_, Left + 95, Top + 75, true, 31);
  DrawTexts();
}

void TRepairBoxForm::DrawTexts() {
  Ui_DrawPicRect(titlePic_, Left + 32, Top + 21, Twb_Rect{0, 0, 140, 27}, true, 31);
  Ui_DrawPicRect(titlePic_, Left + 172, Top + 21, Twb_Rect{220, 0, 240, 27}, true, 31);
  // The equipment title depends on the box id, and no title is drawn for an id that is no
  // equipment box.
  const char* title = equipment_ ? (RepairBox_IsEquipmentBox(Box.ItemId) ? RepairBox_Title(Box.ItemId) : nullptr)
                                 : ct::kGemBoxTitle;
  if (title) Text(80, 27, title, 0xFFE0, 200, 0);
}

// True means that the id is a repair box, even if its window does not exist and nothing opened.
bool RepairBox_Use(const TItemRec5& box, int boxBagPosition) {
  if (RepairBox_IsGemBox(box.ItemId)) {
    if (g_GemchangeForm) g_GemchangeForm->OpenWithBox(box, boxBagPosition);
    return true;
  }
  if (!RepairBox_IsEquipmentBox(box.ItemId)) return false;
  if (g_Gemchange2Form) g_Gemchange2Form->OpenWithBox(box, boxBagPosition);
  return true;
}

void RepairBox_Answer(std::string& payload) {
  // The leading word is read only to move past it to the result byte.
  Msg_ReadWord(payload);
  const int result = Msg_ReadByte(payload);
  // Any result other than 1 or 2 is reported as a missing item.
  BoxSay(result == 1 ? ct::kMended : result == 2 ? ct::kMendFailed : ct::kNoSuchItem);
  // This must be read before the windows close, because Close clears Sent.
  const bool gemSent = g_GemchangeForm && g_GemchangeForm->Sent;
  // Every answer closes both windows, a failed repair (2) too: the windows' own rule; a reset that
  // kept them open after a failure is not taken.
  if (g_GemchangeForm) g_GemchangeForm->Close();
  if (g_Gemchange2Form) g_Gemchange2Form->Close();
  // The item list is asked for after every result except 2, the failed repair.
  if (result != 2 && g_MsgSender) g_MsgSender->SendItemListQuery(7);
  if (gemSent) g_GemchangeForm->Sent = 0;
}

// Until this has run both global pointers are null, and RepairBox_Use accepts a box without
// showing a window.
void RepairForms_Create() {
  OwnedForm_CreateManaged(BoxForms().gem, g_GemchangeForm);
  OwnedForm_CreateManaged(BoxForms().equipment, g_Gemchange2Form);
}

void RepairForms_Free() {
  OwnedForm_FreeManaged(BoxForms().gem, g_GemchangeForm);
  OwnedForm_FreeManaged(BoxForms().equipment, g_Gemchange2Form);
}

void RepairForms_CloseVisible() {
  // Hidden windows are skipped, which avoids a needless rebuild of the bag view.
  if (g_GemchangeForm && g_GemchangeForm->Visible) g_GemchangeForm->Close();
  if (g_Gemchange2Form && g_Gemchange2Form->Visible) g_Gemchange2Form->Close();
}

bool RepairForms_AnyOpen() {
  return (g_GemchangeForm && g_GemchangeForm->Visible) || (g_Gemchange2Form && g_Gemchange2Form->Visible);
}

}  // namespace qel
