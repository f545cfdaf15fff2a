/*
 * Lets the player lay one piece and up to four materials from the bag into a form, then sends them
 * as one packed repair command. Bag view indices arrive at PutEquipment and PutMaterial, which
 * check the bag slot, copy its bytes into Equipment or Materials, reserve the amount and redraw
 * through ShowPieces. Stacked materials take a detour through a number prompt whose answer returns
 * to QuantityAnswer. Confirm validates level and fee before OrderPayload packs everything. Mode
 * steers all of this, so Open has to run before pieces are laid, and the laid bytes must stay
 * unchanged until ApplyRepair looks the piece up by them.
 */
#include "items/repair_order_form.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "charset/cv_code.h"
#include "common/byte_io.h"
#include "events/event_manager.h"
#include "gamebase/city_taxes.h"
#include "gamebase/obj_data.h"
#include "gamebase/pack.h"
#include "items/craft_forms.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "trade/bank_forms.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace repair_order_text {
inline constexpr const char* kLevelNote = "\xAD\xD7\xB2\x7A\xB5\xA5\xAF\xC5\xAD\xAD\xA8\xEE\x22\x30\x22\x20\xAC\xB0\xB5\x4C\xAD\xAD\xA8\xEE";  // 修理等級限制"0" 為無限制
inline constexpr const char* kKeepSpace = "\xA6\x70\xAA\x47\xA8\xCF\xA5\xCE\xAD\xD7\xB2\x7A\xA5\x5C\xAF\xE0\xA1\x41\xBD\xD0\xAA\xC5\xA5\x58\xBF\xFA\xB2\xF8\xA9\xCE\xC5\xE6\xAF\xB8\xAA\xC5\xB6\xA1\xA1\x41\xA5\x69\xB7\xED\xB0\x65\xAD\xD7\xAB\xE1\xA6\x73\xA9\xF1\xAA\xC5\xB6\xA1\xA1\x41\xA5\x48\xA7\x4B\xAA\xAB\xAB\x7E\xBF\xF2\xA5\xA2";  // 如果使用修理功能，請空出錢莊或驛站空間，可當送修後存放空間，以免物品遺失
inline constexpr const char* kNotAccepted = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xB1\xB5\xA8\xFC\xAD\xD7\xB2\x7A";  // 此物品不接受修理
inline constexpr const char* kNotEquipment = "\xAB\x44\xAA\x5A\xBE\xB9\xA9\xCE\xA8\xBE\xA8\xE3\xB5\x4C\xAA\x6B\xAD\xD7\xB2\x7A";  // 非武器或防具無法修理
inline constexpr const char* kBeyondRepair = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\x77\xB8\x67\xB5\x4C\xAA\x6B\xAD\xD7\xB2\x7A";  // 此物品已經無法修理
inline constexpr const char* kDestroyed = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\x77\xA7\xB9\xA5\xFE\xB7\xB4\xC3\x61";  // 此物品已完全毀壞
inline constexpr const char* kNoNeed = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xBB\xDD\xAD\xD7\xB2\x7A";  // 此物品不需修理
inline constexpr const char* kNotStake = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xA5\x69\xA4\x55\xAA\x60";  // 此物品不可下注
// The text stops after the lower bound of a range. The callers append the stack's quantity and a
// closing bracket, so a stack of 20 ends in "(1-20)".
inline constexpr const char* kAskQuantity = "\x20\x20\x20\x20\x20\xA1\x6D\xBD\xD0\xBF\xE9\xA4\x4A\xBC\xC6\xB6\x71\xA1\x6E\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\xBD\x64\xB3\xF2\x28\x31\x2D";  //      《請輸入數量》            範圍(1-
inline constexpr const char* kMaxLevel = "\xB3\xCC\xB0\xAA\xBB\xDD\xA8\x44\x31\x30\x30\xAF\xC5";  // 最高需求100級
inline constexpr const char* kLevelAtLeast = "\xB5\xA5\xAF\xC5\xB3\xCC\xA7\x43\xBB\xDD\xAD\x6E";  // 等級最低需要
inline constexpr const char* kLevelUnit = "\xAF\xC5";  // 級
inline constexpr const char* kInputError = "\xBF\xE9\xA4\x4A\xBF\xF9\xBB\x7E";  // 輸入錯誤
inline constexpr const char* kNoMoney = "\xAA\xF7\xC3\x42\xA4\xA3\xA8\xAC";  // 金額不足
inline constexpr const char* kMissingMaterials = "\xAD\xD7\xB2\x7A\xA7\xF7\xAE\xC6\xA4\xA3\xA8\xAC";  // 修理材料不足
}  // namespace repair_order_text

namespace repair_order_ui {
namespace {

namespace rt = repair_order_text;

constexpr int kFormWidth = 464, kRepairOrderFormHeight = 142;
// Money that must remain on top of fee and tax; Confirm subtracts it before comparing.
constexpr int kMoneyMargin = 25;
constexpr std::uint16_t kNotMaterial = 65002;
constexpr int kMaterialClass = 44;
// Width in bytes of one cell in the requirements text, quantity included.
constexpr int kCell = 11;

void AutFormSay(const std::string& text) { PromptLine_Show(text, 0); }
void AutFormNotice(const char* text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

// Three id ranges count as repairable equipment: everything below 25000 and two small blocks above
// it. PutEquipment asks this only after the repair level proved non-zero, so an item with level 0
// gets the "not accepted" message instead, whatever its id.
bool AutFormRepairableId(std::uint16_t id) {
  return (id >= 64101 && id <= 64115) || (id >= 56466 && id <= 56468) || id < 25000;
}
bool AutFormStakeKind(int kind) { return kind == 4 || kind == 5 || kind == 7 || kind == 8 || kind == 10; }

// The level of the piece's third skill requirement: the craft level its repair asks.
int AutFormRepairLevel(std::uint16_t id) {
  // The array starts zeroed, so a requirement that is not filled in reads as level 0, which
  // PutEquipment treats as "cannot be repaired".
  std::array<TItemRequirement, 3> reqs{};
  ObjData_GetSkillReqs(id, reqs);
  return reqs[2].Level;
}

// A whole decimal number (a sign allowed); false for anything else.
bool AutFormReadWhole(const std::string& text, std::int64_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  // Both tests are needed: the error code catches text without digits and values too large for 64
  // bits, while the end pointer catches trailing characters, so "12a" fails although 12 was
  // parsed. A leading minus is accepted, a leading plus is not.
  return ec == std::errc() && p == end;
}

const TBagViewEntry* AutFormViewEntry(int view) { return g_ManOwn ? g_ManOwn->ViewEntry(view) : nullptr; }
// Goes from a view index to the bag record behind it. Null means that there is no such entry, that
// it is empty or that no role exists, so callers need this one test before reading the slot.
const TBagSlotRec* AutFormSlotOfView(int view) {
  const TBagViewEntry* e = AutFormViewEntry(view);
  return e && e->ItemId != 0 && g_Role ? g_Role->BagSlot(e->Position) : nullptr;
}
void AutFormReserve(std::uint16_t bagPosition, int amount) {
  // Positions are 1-based while ReserveQuantity is given a 0-based index, hence the subtraction.
  // Position 0 means no slot and is skipped, as it would otherwise become -1.
  if (g_ManOwn && bagPosition >= 1) g_ManOwn->ReserveQuantity(bagPosition - 1, amount);
}

// Holds the owning pointer, while the rest of the program reaches the form through
// g_RepairAutForm. Both are passed together to the create and free helpers so that they change in
// step.
std::unique_ptr<JW_AutForm>& OwnedRepairAutForm() {
  static std::unique_ptr<JW_AutForm> form;
  return form;
}

}  // namespace
}  // namespace repair_order_ui
using namespace repair_order_ui;

std::string RepairOrder_RequirementsText(const TBagSlotRec& slot) {
  std::string text;
  for (const TRepairMaterial& m : slot.RepairMaterials) {
    if (m.ItemId == 0) continue;
    std::string cell = ObjData_GetName(m.ItemId);
    // Builds one fixed-width cell. A six-byte name with quantity 12 becomes the name, three spaces
    // and "12", eleven bytes in all. A longer name loses whatever lies under the digits and past
    // byte eleven. A quantity outside 0 to 99 is not written, since it could not fit the two
    // places.
    if (cell.size() < kCell) cell.resize(kCell, ' ');
    const std::string digits = std::to_string(m.Quantity);
    if (m.Quantity >= 0 && m.Quantity <= 99) cell.replace(kCell - digits.size(), digits.size(), digits);
    cell.resize(kCell);
    text += cell;
  }
  return text;
}

JW_AutForm::JW_AutForm() {
  SetBorder(0);
  SetWidth(kFormWidth);
  SetHeight(kRepairOrderFormHeight);
  Left = 170;
  Top = 200;
  WindowSlot = 26;
  backPic_ = Ui_FindPicId("FormReservation");
  editorPic_ = Ui_FindPicId("Editorh");
  levelPic_ = Ui_FindPicId("fieldWar1");
  // Stays -1 for other locales, and Draw uses that value to leave the overlay out.
  if (Locale_IsSimplifiedChinese()) simplifiedPic_ = Ui_FindPicId("precontract01-c");
  closeButton_ = new Twb_Button(this);
  closeButton_->SetBounds(437, 11, 16, 16);
  closeButton_->SetPictureId(Ui_FindPicId("tsb3"));
  closeButton_->OnClick = [this] { CloseButton(); };
  okButton_ = new Twb_Button(this);
  okButton_->SetBounds(366, 29, 56, 30);
  okButton_->SetPictureId(Ui_FindPicId("btn_yes2"));
  okButton_->OnClick = [this] { Confirm(); };
  FeeEditor = new Twb_Editor(this);
  FeeEditor->SetBounds(269, 97, 64, 16);
  FeeEditor->PicId = Ui_FindPicId("cb3");
  FeeEditor->CaretPicId = Ui_FindPicId("cb3");
  // Seven characters hold a typed fee to at most 9999999, which fits the 32-bit Fee that Confirm
  // stores.
  FeeEditor->SetMaxLength(7);
  LevelEditor = new Twb_Editor(this);
  LevelEditor->SetBounds(359, 97, 49, 18);
  LevelEditor->PicId = levelPic_;
  LevelEditor->CaretPicId = Ui_FindPicId("cb3");
  LevelEditor->SetMaxLength(3);
  LevelEditor->SetText("0");
  EquipmentPicture = new JW_equipmentImage(this);
  EquipmentPicture->SetBounds(36, 55, 32, 32);
  for (int i = 0; i < kMaterials; ++i) {
    auto* picture = new JW_materialImage(this);
    picture->SetBounds(201 + 34 * i, 31, 32, 32);
    // The tag is the 0-based socket number, the same index as in Materials and MaterialPictures.
    picture->SetTag(i);
    MaterialPictures[static_cast<std::size_t>(i)] = picture;
  }
  SetVisible(false);
}

void JW_AutForm::Open(int mode) {
  Mode = static_cast<std::uint8_t>(mode);
  // The records are emptied before ShowPieces so that the sockets are drawn empty. MoneyShown may
  // keep its old value because Draw prints it only while a piece is laid, and PutEquipment sets it
  // again first. The level box also keeps its last text.
  Fee = 0;
  Equipment = {};
  Materials = {};
  MaterialCount = 0;
  RequirementsText.clear();
  ShowPieces();
  if (!Visible) SetVisible(true);
  if (Visible && g_MenuHandler) g_MenuHandler->SetFocus(this, false);
  LevelEditor->SetVisible(Mode != 1);
  // The bag window takes the focus after this form, because the pieces are picked from there.
  if (g_ItemForm2 && g_MenuHandler) g_MenuHandler->SetFocus(g_ItemForm2, true);
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
  if (Mode == 0) AutFormNotice(rt::kKeepSpace, 0);
}

void JW_AutForm::ClearEquipment() {
  Equipment = {};
  RequirementsText.clear();
  ShowPieces();
}

void JW_AutForm::PutEquipment(int view) {
  // One piece at a time: a second one is ignored rather than swapped in, so the first one's
  // reservation is never orphaned here.
  if (Equipment.ItemId != 0) return;
  const TBagViewEntry* entry = AutFormViewEntry(view);
  const TBagSlotRec* slot = AutFormSlotOfView(view);
  if (!entry || !slot) return;
  Equipment.BagPosition = entry->Position;
  Equipment.ItemId = slot->ItemId;
  MoneyShown = g_Role ? g_Role->Money : 0;
  RequirementsText.clear();
  const std::uint16_t id = slot->ItemId;
  // An item the table does not know is taken off the order, not left half-filled with the bag
  // position and id written above.
  if (ObjData_IndexOf(id) == 0) return ClearEquipment();
  if (AutFormRepairLevel(id) == 0) return ClearEquipment(), AutFormSay(rt::kNotAccepted);
  if (!AutFormRepairableId(id)) return ClearEquipment(), AutFormSay(rt::kNotEquipment);
  Equipment.Byte2 = slot->Hi;
  Equipment.Byte3 = slot->Lo;
  Equipment.Byte4 = slot->Flags;
  // Byte order is durability, then maximum, and the tests run from worst to mildest. A piece at 0
  // of 5 is "beyond repair" because the maximum is tested first, 0 of 50 is "destroyed", 50 of 50
  // "needs no repair", and 30 of 50 passes.
  const char* refusal = slot->Lo <= 9 ? rt::kBeyondRepair : slot->Hi == 0 ? rt::kDestroyed
                                                        : slot->Hi >= slot->Lo ? rt::kNoNeed : nullptr;
  if (refusal) return ClearEquipment(), AutFormSay(refusal);
  RequirementsText = RepairOrder_RequirementsText(*slot);
  Equipment.Quantity = 1;
  Equipment.QuantitySource = 1;
  // Reserved only after the last refusal, so the ClearEquipment calls above have no reservation to
  // give back.
  AutFormReserve(Equipment.BagPosition, 1);
  ShowPieces();
  // Only mode 1 tells the server about the piece at this point, with its id and three state bytes.
  // In mode 0 nothing is sent until Confirm.
  if (Mode == 1 && g_MsgSender) {
    ByteWriter w;
    w.U16(Equipment.ItemId);
    w.U8(Equipment.Byte2);
    w.U8(Equipment.Byte3);
    w.U8(Equipment.Byte4);
    g_MsgSender->SendRepairCmd(6, w.TakeString());
  }
}

bool JW_AutForm::MatchesRequirement(std::size_t entry, std::uint16_t itemId, std::int32_t quantity) const {
  const TBagSlotRec* equipment = g_Role ? g_Role->BagSlot(Equipment.BagPosition) : nullptr;
  if (!equipment) return false;
  // Id and quantity must both match one requirement, so a larger stack amount does not qualify. If
  // the piece needs 5 of an item, an entry of 6 is refused, and a second entry of 5 is refused by
  // the loop below. The entry being tested is skipped there, since it may already hold the same
  // values.
  const bool required = std::any_of(equipment->RepairMaterials.begin(), equipment->RepairMaterials.end(),
                                    [&](const TRepairMaterial& m) { return m.ItemId == itemId && m.Quantity == quantity; });
  if (!required) return false;
  for (std::size_t i = 0; i < Materials.size(); ++i)
    if (i != entry && Materials[i].ItemId == itemId && Materials[i].Quantity == quantity) return false;
  return true;
}

// Undoes the newest entry only and leaves reservations alone. It must therefore be called before
// AutFormReserve has run for that entry, as both callers do.
void JW_AutForm::DropLastMaterial() {
  if (MaterialCount == 0) return;
  Materials[--MaterialCount] = {};
  ShowPieces();
}

void JW_AutForm::PutMaterial(int view) {
  if (Equipment.ItemId == 0) return;
  const TBagViewEntry* entry = AutFormViewEntry(view);
  const TBagSlotRec* slot = AutFormSlotOfView(view);
  if (!entry || !slot) return;
  if (ObjData_GetClass(slot->ItemId) == kMaterialClass || slot->ItemId == kNotMaterial) return;
  if (AutFormStakeKind(slot->EquipKind)) return AutFormNotice(rt::kNotStake, 3000);
  if (MaterialCount >= kMaterials) return;
  // The entry is counted before it is complete, which makes it the last one. Every later refusal
  // can then remove it with DropLastMaterial, and QuantityAnswer finds it again without being told
  // the index.
  const std::size_t n = MaterialCount++;
  TRepairFormItem& m = Materials[n];
  m = {};
  m.BagPosition = entry->Position;
  m.ItemId = slot->ItemId;
  // Anything but stack mode 2 goes in as a single piece with its own state bytes and is finished
  // here. A stack has no quantity yet, so its entry waits with quantity 0 until the prompt is
  // answered.
  if (slot->StackMode != 2) {
    m.Quantity = 1;
    m.QuantitySource = 1;
    m.Byte2 = slot->Hi;
    m.Byte3 = slot->Lo;
    m.Byte4 = slot->Flags;
    if (Mode == 1 && !MatchesRequirement(n, m.ItemId, 1)) return DropLastMaterial();
    AutFormReserve(m.BagPosition, 1);
    return ShowPieces();
  }
  // Remembers which view entry the question is about, clamped to fit the one-byte field. The
  // answer uses it to read the stack's quantity afresh.
  PendingView = static_cast<std::uint8_t>(std::clamp(view, 0, 255));
  if (g_TextInputForm)
    g_TextInputForm->AskNumber(std::string(rt::kAskQuantity) + std::to_string(entry->Quantity) + ")",
                               [this](bool ok, int value) { QuantityAnswer(ok, value); });
}

void JW_AutForm::QuantityAnswer(bool ok, int value) {
  // Open may have emptied the form while the prompt was still up; the late answer then has no
  // entry to fill.
  if (MaterialCount == 0) return;
  const std::size_t n = MaterialCount - 1u;
  TRepairFormItem& m = Materials[n];
  m.QuantitySource = 2;
  if (!ok) return DropLastMaterial();
  // In mode 1 a quantity the piece does not ask for removes the entry at once. It is tested before
  // the stack size, so only a matching quantity that exceeds the stack leads to the question being
  // asked again.
  if (Mode == 1 && !MatchesRequirement(n, m.ItemId, value)) return DropLastMaterial();
  const TBagViewEntry* entry = AutFormViewEntry(PendingView);
  // The view entry must still point to the bag position noted when the material was laid. If not,
  // nothing counts as available, and the entry is dropped below instead of taking from another
  // slot.
  const int free = entry && entry->Position == m.BagPosition ? entry->Quantity : 0;
  if (value >= 1 && value <= free) {
    m.Quantity = value;
    // The quantity travels in the two bytes that hold durability for single pieces: 300 gives 1 in
    // Byte2 and 44 in Byte3. OrderPayload can then pack both kinds of entry alike.
    Pack_SplitWord(static_cast<std::uint16_t>(value), m.Byte2, m.Byte3);
    AutFormReserve(m.BagPosition, value);
    return ShowPieces();
  }
  if (!entry || entry->Position != m.BagPosition) return DropLastMaterial();  // the bag moved under the question
  if (g_TextInputForm)
    g_TextInputForm->AskNumber(std::string(rt::kAskQuantity) + std::to_string(entry->Quantity) + ")",
                               [this](bool yes, int v) { QuantityAnswer(yes, v); });
}

std::string JW_AutForm::OrderPayload(std::uint32_t fee, std::uint8_t levelLimit) const {
  ByteWriter w;
  // Each piece takes six bytes: two for the id, three state bytes and the low byte of the bag
  // position. With two materials the order is 23 bytes in mode 0, where fee and level limit add
  // five, and 18 in mode 1. No material count is written, so the length alone tells how many
  // follow.
  const auto piece = [&w](const TRepairFormItem& p) {
    w.U16(p.ItemId);
    w.U8(p.Byte2);
    w.U8(p.Byte3);
    w.U8(p.Byte4);
    w.U8(static_cast<std::uint8_t>(p.BagPosition & 0xFF));
  };
  piece(Equipment);
  if (Mode == 0) {
    w.U32(fee);
    w.U8(levelLimit);
  }
  for (std::size_t i = 0; i < MaterialCount && i < Materials.size(); ++i) piece(Materials[i]);
  return w.TakeString();
}

void JW_AutForm::Confirm() {
  std::int64_t level = 0;
  // Unreadable text is reset to "0" and the press ends there; the player has to confirm again, now
  // with no level limit.
  if (!AutFormReadWhole(LevelEditor->GetText(), level)) return LevelEditor->SetText("0");
  if (level > 100) return AutFormSay(rt::kMaxLevel);
  const int repairLevel = Equipment.ItemId != 0 ? AutFormRepairLevel(Equipment.ItemId) : 0;
  // Zero means no limit and skips this test. Otherwise the limit may not be lower than the level
  // the piece itself asks: for a level 40 piece 39 is refused, while 0 and 40 to 100 pass.
  if (level >= 1 && level < repairLevel)
    return AutFormSay(std::string(rt::kLevelAtLeast) + std::to_string(repairLevel) + rt::kLevelUnit);
  if (FeeEditor->GetText().empty()) FeeEditor->SetText("0");
  std::int64_t typed = 0;
  if (!AutFormReadWhole(FeeEditor->GetText(), typed)) return AutFormSay(rt::kInputError);
  Fee = static_cast<std::int32_t>(static_cast<std::uint32_t>(typed));
  const std::int64_t money = g_Role ? g_Role->Money : 0;
  // Tax and margin come off first. With 1000 money and a tax of 100, 875 is left, so a fee of 875
  // passes and 876 is refused.
  if (money - TaxValues[tax_number::kRepair] - kMoneyMargin < Fee) return AutFormSay(rt::kNoMoney);
  if (Equipment.ItemId == 0) return;
  const std::string payload =
      OrderPayload(static_cast<std::uint32_t>(Fee), static_cast<std::uint8_t>(std::max<std::int64_t>(level, 0)));
  // Mode 0 sends the order without comparing the materials to the piece's needs. Mode 1 goes on to
  // HasAllMaterials, which reports missing ones itself.
  if (Mode == 0) {
    if (g_MsgSender) g_MsgSender->SendRepairCmd(3, payload);
    return;
  }
  if (money < Fee) return AutFormSay(rt::kNoMoney);
  if (HasAllMaterials() && g_MsgSender) g_MsgSender->SendRepairCmd(5, payload);
}

bool JW_AutForm::HasAllMaterials() const {
  const TBagSlotRec* equipment = g_Role ? g_Role->BagSlot(Equipment.BagPosition) : nullptr;
  if (!equipment) return false;
  // Walks the needs recorded in the bag slot, not the laid entries, so each non-empty need must
  // find an entry with the same id and exact quantity. A piece without any needs passes.
  for (const TRepairMaterial& need : equipment->RepairMaterials) {
    if (need.ItemId == 0) continue;
    const bool matched = std::any_of(Materials.begin(), Materials.begin() + MaterialCount, [&](const TRepairFormItem& m) {
      return m.ItemId == need.ItemId && m.Quantity == need.Quantity;
    });
    if (!matched) {
      AutFormSay(rt::kMissingMaterials);
      return false;
    }
  }
  return true;
}

void JW_AutForm::Close() {
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
  if (g_ItemForm2) {
    if (g_MenuHandler) g_MenuHandler->ShowForm(g_ItemForm2, false);
    g_ItemForm2->SetVisible(false);
  }
  if (g_MenuHandler) g_MenuHandler->FocusedControl = nullptr;
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  SetVisible(false);
  // Only the fee is emptied; the level limit stays as typed for the next opening.
  FeeEditor->Clear();
}

void JW_AutForm::CloseButton() {
  Close();
  // Close alone leaves this mark standing, so code that merely wants the form hidden should call
  // Close and not this method.
  if (g_EventManager) g_EventManager->ClearServiceWindowMark();
}

void JW_AutForm::ShowFee(std::int64_t fee) { FeeEditor->SetText(std::to_string(fee)); }

void JW_AutForm::TakeHandedItem(std::uint16_t itemId, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, bool allBytes) {
  if (!g_Role) return;
  for (std::size_t i = 0; i < g_Role->Bag.size(); ++i) {
    const TBagSlotRec& s = g_Role->Bag[i];
    if (s.ItemId != itemId || s.Count <= 0) continue;
    if (allBytes && (s.Hi != b2 || s.Lo != b3 || s.Flags != b4)) continue;
    // The loop index is 0-based, while TakeItem gets the 1-based position. The return after it
    // keeps a second identical piece in the bag.
    g_Role->TakeItem(itemId, b2, b3, b4, static_cast<int>(i) + 1);
    return;
  }
}

void JW_AutForm::ApplyRepair(std::uint16_t itemId, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
  if (!g_Role || Equipment.ItemId == 0) return;
  int slot = -1;
  // The search uses the id and durability bytes noted when the piece was laid, so Equipment must
  // not be cleared or updated before the result arrives. A result other than 0 or an index outside
  // the bag leaves everything unchanged.
  if (g_Role->FindItem(Equipment.ItemId, slot, 2, Equipment.Byte2, Equipment.Byte3) != 0 || slot < 0 ||
      slot >= static_cast<int>(g_Role->Bag.size()))
    return;
  TBagSlotRec& s = g_Role->Bag[static_cast<std::size_t>(slot)];
  s.ItemId = itemId;
  s.Hi = b2;
  s.Lo = b3;
  s.Flags = b4;
  BagChanged = true;
}

void JW_AutForm::ShowPieces() {
  const auto show = [](TItemImage* p, const TRepairFormItem& item) {
    // The last argument is true only for an occupied record, so emptied sockets are refreshed as
    // well as filled ones.
    p->SetItem(item.ItemId, item.Byte2, item.Byte3, item.Byte4, 0, item.ItemId != 0);
  };
  show(EquipmentPicture, Equipment);
  for (std::size_t i = 0; i < Materials.size(); ++i) show(MaterialPictures[i], Materials[i]);
}

void JW_AutForm::Text(int x, int y, const std::string& text, std::uint16_t colour, int width, int style) const {
  Craft_Text(Left, Top, x, y, text, colour, width, style);
}

void JW_AutForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (simplifiedPic_ != -1) Ui_DrawPic(simplifiedPic_, Left + 198, Top + 66, true, 31);
  Ui_DrawPicRect(editorPic_, Left + 271, Top + 65, Twb_Rect{0, 0, 67, 22}, true, 31);
  Ui_DrawPicRect(editorPic_, Left + 271, Top + 92, Twb_Rect{0, 0, 67, 22}, true, 31);
  if (Mode == 0) {
    Ui_DrawPic(levelPic_, Left + 362, Top + 96, true, 31);
    Text(340, 63, rt::kLevelNote, 0xF800, 96, 0);
  }
  if (Equipment.ItemId != 0) {
    Text(78, 32, RequirementsText, 0xFFFF, 104, 1);
    Text(272, 70, std::to_string(MoneyShown), 0xFFFF, 104, 0);
  }
  for (std::size_t i = 0; i < Materials.size(); ++i) {
    if (Materials[i].ItemId == 0) continue;
    const std::string digits = std::to_string(Materials[i].Quantity);
    const TItemImage* p = MaterialPictures[i];
    // Right-aligns the digits to the 32-pixel picture at 9 pixels each: "25" starts 14 pixels from
    // its left edge, "5" starts at 23.
    Text(p->Left + 32 - 9 * static_cast<int>(digits.size()), p->Top + 18, digits, 0xFFFF, 104, 1);
  }
}

void JW_AutForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  // Keeps a strip within reach after dragging. With a width of 464 Left runs from -442 to 731, so
  // at least 22 pixels stay visible on the left, and Top runs from 0 to 348. Clamping precedes
  // Draw and the mouse test so that both use the final position.
  Left = std::clamp(Left, 22 - Width, 1195 - Width);
  Top = std::clamp(Top, 0, 490 - Height);
  Draw();
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

void RepairOrderForm_Create() { OwnedForm_CreateManaged(OwnedRepairAutForm(), g_RepairAutForm); }
void RepairOrderForm_Free() { OwnedForm_FreeManaged(OwnedRepairAutForm(), g_RepairAutForm); }

}  // namespace qel
