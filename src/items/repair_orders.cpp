/*
 * Shows a repairer the list of open repair orders page by page and sends the chosen one back as a
 * repair command. RepairOrders_ReadList decodes the server's payload, replaces the stored orders
 * and calls ListArrived, which derives the texts, the can-repair flags and finally the visible
 * rows. Rows are only a window on the list: row and TopPage together give the 1-based order number
 * that selection, drawing and the sent command share. PlaceRows has to follow any change of page,
 * selection or visibility, because pictures and buttons keep what it last gave them.
 */
#include "items/repair_orders.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "gamebase/obj_data.h"
#include "gameui/item_image.h"
#include "items/craft_texts.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace ct = craft_texts;

namespace {

constexpr int kOrderWidth = 464, kOrderHeight = 418;
constexpr int kSmelting = 9, kMining = 6, kRepairSkill = 10, kCarpentry = 8, kWoodcutting = 5;
constexpr int kMaterialX[4] = {228, 262, 296, 330};

int OwnSkill(int k) {
  // Index 0 is refused along with anything past the end. Without a role or with a bad index the
  // skill counts as level 0, so checks against a positive level fail.
  if (!g_Role || k < 1 || k >= static_cast<int>(g_Role->JobSkills.size())) return 0;
  return g_Role->JobSkills[static_cast<std::size_t>(k)].Level;
}

// A 13-character cell: the name from its start, the quantity ending at the eleventh character.
std::string MaterialCell(const std::string& name, int quantity) {
  // The digits overwrite what the name left there. A four-byte name with quantity 12 gives the
  // name, five spaces, "12" and two spaces. Quantities are clamped to 0 to 99 so that they never
  // need more than two places.
  std::string cell(13, ' ');
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), cell.size()), cell.begin());
  const std::string digits = std::to_string(std::clamp(quantity, 0, 99));
  std::copy(digits.begin(), digits.end(), cell.begin() + static_cast<std::ptrdiff_t>(11 - digits.size()));
  return cell;
}

void OrderText(int x, int y, const std::string& text, std::uint16_t colour, int width, int style) {
  // Empty text is skipped here, so Draw can pass labels that were never filled in.
  if (text.empty()) return;
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = width;
  a.textColor = colour;
  a.style = style;
  Ui_TextOut(0, a, text);
}

std::unique_ptr<JW_MainForm>& OwnedOrderForm() {
  static std::unique_ptr<JW_MainForm> f;
  return f;
}

}  // namespace

int Repair_StaminaNeeded(int durability, int maxDurability) {
  const int missing = std::max(0, maxDurability - durability);
  // One point for every five points of lost durability, rounded to the nearest whole using
  // integers only: 12 missing gives 29 / 10 = 2, 13 gives 31 / 10 = 3, and 2 or fewer cost
  // nothing. A durability above the maximum counts as nothing missing.
  return (missing * 2 + 5) / 10;
}

bool Repair_IsRepairScene(int mapNumber) {
  const int sub = MapSubScene(static_cast<TMapNumber>(mapNumber));
  return sub == 11 || (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}

JW_MainForm::JW_MainForm() {
  SetBorder(0);
  SetWidth(kOrderWidth);
  SetHeight(kOrderHeight);
  Left = 165;
  Top = 40;
  WindowSlot = 36;
  backPic_ = Ui_FindPicId("FormRepair");
  gridsPic_ = Ui_FindPicId("4grids");
  if (Locale_IsSimplifiedChinese()) simplifiedPic_ = Ui_FindPicId("precontract02-c");
  auto button = [this](const char* pic, int x, int y, int w, int h, Twb_Notify click) {
    auto* b = new Twb_Button(this);
    b->SetBounds(x, y, w, h);
    b->SetPictureId(Ui_FindPicId(pic));
    b->OnClick = std::move(click);
    return b;
  };
  closeButton_ = button("tsb3", 437, 11, 16, 16, [this] { CloseButton(); });
  pageUp_ = button("cb54", 426, 26, 10, 10, [this] { PageUp(); });
  pageDown_ = button("cb44", 426, 381, 10, 10, [this] { PageDown(); });
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetBounds(427, kThumbTop, 13, 13);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbTop + kThumbTravel);
  // Dragging and releasing share one handler, so the rows already follow while the thumb is
  // moving.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { ThumbMoved(); };
  for (int r = 1; r <= kRows; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    orderPics_[i] = new TItemImage(this);
    // Rows are 92 pixels apart, which puts the pictures at 55, 147 and so on. Draw repeats this
    // formula for its texts, so both must change together.
    orderPics_[i]->SetBounds(36, 92 * r - 37, 32, 32);
    orderPics_[i]->SetTag(r);
    // The row number is captured by value, since the loop variable is gone by the time a button is
    // clicked. The page is added only at the click, which lets the same buttons serve every page.
    selectButtons_[i] = button("btnth01", 186, 92 * r - 66, 37, 28, [this, r] { SelectRow(r); });
    repairButtons_[i] = button("btn_yes2", 367, 92 * r - 65, 56, 28, [this, r] { RepairRow(r); });
  }
  for (std::size_t m = 0; m < materialPics_.size(); ++m) {
    materialPics_[m] = new TItemImage(this);
    materialPics_[m]->SetBounds(kMaterialX[m], 30, 32, 32);
    materialPics_[m]->SetTag(static_cast<int>(m) + 1);
  }
  SetVisible(false);
}

TRepairOrder& JW_MainForm::Order(int n) {
  // Order numbers start at 1. Anything outside the list throws instead of reading beyond the
  // array.
  if (n < 1 || n > kOrders) throw RangeError("repair order " + std::to_string(n));
  return orders_[static_cast<std::size_t>(n - 1)];
}

void JW_MainForm::ClearOrders() {
  orders_.fill(TRepairOrder{});
  // This array is indexed by the order number itself, unlike orders_, which is indexed by number
  // minus one.
  canRepair_.fill(0);
}

void JW_MainForm::ListArrived() {
  for (int n = 1; n <= kOrders; ++n) {
    TRepairOrder& o = Order(n);
    // Orders fill the list from the front without gaps, so the first empty one ends it.
    if (o.Equipment.ItemId == 0) break;
    o.Class = ObjData_GetClass(o.Equipment.ItemId);
    o.MaterialsText.clear();
    // Without a record the materials text stays empty, and Draw then leaves that row's texts out.
    if (!ObjData_Find(o.Equipment.ItemId)) continue;
    std::array<TRepairMaterial, 4> needs{};
    ObjData_GetRepairMaterials(o.Equipment.ItemId, needs);
    for (const TRepairMaterial& m : needs)
      if (m.ItemId != 0) o.MaterialsText += MaterialCell(ObjData_GetName(m.ItemId), m.Quantity);
  }
  // Must come after the loop, because the craft is chosen by the Class set there.
  UpdateRequirements();
  // The new list is shown from the page the repairer was looking at, with nothing selected.
  Selected = 0;
  // PlaceRows shows the repair buttons only while the form is visible, so the form has to be shown
  // first.
  if (!Visible) SetVisible(true);
  PlaceRows();
}

void JW_MainForm::UpdateRequirements() {
  for (int n = 1; n <= kOrders; ++n) {
    TRepairOrder& o = Order(n);
    // Cleared before any test, so an order that is empty or has no record cannot keep a flag from
    // the previous list.
    canRepair_[static_cast<std::size_t>(n)] = 0;
    if (o.Equipment.ItemId == 0) {
      o.LevelText.clear();
      o.CraftLabel.clear();
      continue;
    }
    if (!ObjData_Find(o.Equipment.ItemId)) return;  // the pass stops at an item without a record
    ObjData_GetSkillReqs(o.Equipment.ItemId, o.Requirements);
    const int level = o.Requirements[2].Level;
    bool can = false;
    // The class range selects the craft, and two skills must suffice: the craft at the item's own
    // level and a gathering skill at 50. A class 20 item of level 60 needs kRepairSkill at 60 and
    // kMining at 50. A class outside 1 to 31 matches no craft and stays not repairable.
    if (o.Class >= 1 && o.Class <= 18) {
      o.CraftLabel = ct::kSmithLabel;
      can = OwnSkill(kSmelting) >= level && OwnSkill(kMining) >= 50;
    } else if (o.Class >= 19 && o.Class <= 29) {
      o.CraftLabel = ct::kMendLabel;
      can = OwnSkill(kRepairSkill) >= level && OwnSkill(kMining) >= 50;
    } else if (o.Class >= 30 && o.Class <= 31) {
      o.CraftLabel = ct::kCarpentryLabel;
      can = OwnSkill(kCarpentry) >= level && OwnSkill(kWoodcutting) >= 50;
    }
    canRepair_[static_cast<std::size_t>(n)] = can ? 1 : 0;
    // Pads one-digit levels to two characters so that they line up: 7 becomes " 7".
    o.LevelText = (level < 10 ? " " : "") + std::to_string(level);
  }
}

void JW_MainForm::SelectRow(int row) {
  if (row < 1 || row > kRows) return;
  const int n = row + kRows * TopPage;
  if (Order(n).Equipment.ItemId == 0) return;
  // Clicking the selected order again deselects it. Selected holds the order number, not the row,
  // so it survives turning pages, and SelectedPage records where its materials may be shown.
  if (Selected == n) {
    Selected = 0;
  } else {
    Selected = static_cast<std::uint8_t>(n);
    SelectedPage = TopPage;
  }
  PlaceRows();
}

void JW_MainForm::RepairRow(int row) {
  if (row < 1 || row > kRows || !g_Role) return;
  const int n = row + kRows * TopPage;
  const TRepairOrder& o = Order(n);
  if (o.Equipment.ItemId == 0) return;
  // The cost follows from the durability lost: a piece at 30 of 50 misses 20 and needs 4.
  if (g_Role->Sp < Repair_StaminaNeeded(o.Equipment.Hi, o.Equipment.Lo))
    return PromptLine_Show(ct::kNoStaminaRepair, 0);
  if (!HasMaterials(n)) return PromptLine_Show(ct::kRepairNoMaterials, 0);
  // The order number goes out as a single byte, 1-based as in the list. Nothing changes locally
  // here.
  if (g_MsgSender) g_MsgSender->SendRepairCmd(4, std::string(1, static_cast<char>(n)));
}

bool JW_MainForm::HasMaterials(int n) const {
  const TRepairOrder& o = Order(n);
  if (!g_Role || !ObjData_Find(o.Equipment.ItemId)) return false;
  std::array<TRepairMaterial, 4> needs{};
  ObjData_GetRepairMaterials(o.Equipment.ItemId, needs);
  for (const TRepairMaterial& need : needs) {
    // The needs are read up to the first empty entry.
    if (need.ItemId == 0) break;
    const int own = g_Role->CountItem(need.ItemId);
    if (own >= need.Quantity) continue;
    const auto attached = std::find_if(o.Materials.begin(), o.Materials.end(),
                                       [&](const TRepairOrderItem& m) { return m.ItemId == need.ItemId; });
    // The repairer's own stock and the material attached to the order are added up. With a need of
    // 5, owning 2 and 3 attached is enough, 2 and 2 is not. Only the first attached entry of that
    // id counts.
    if (attached == o.Materials.end() || own + attached->Quantity < need.Quantity) return false;
  }
  return true;
}

void JW_MainForm::PageUp() {
  if (TopPage >= 1) --TopPage;
  PlaceThumb();
  PlaceRows();
}

void JW_MainForm::PageDown() {
  if (TopPage < kLastTopPage) ++TopPage;
  PlaceThumb();
  PlaceRows();
}

// Multiplies before dividing, since TopPage / kLastTopPage in whole numbers would be 0 on each
// page but the last.
void JW_MainForm::PlaceThumb() { Thumb->Top = kThumbTop + kThumbTravel * TopPage / kLastTopPage; }

void JW_MainForm::ThumbMoved() {
  // The reverse of PlaceThumb, rounded down and clamped to the existing pages. The thumb is not
  // snapped to the page's exact place, so it stays under the mouse during a drag.
  TopPage = std::clamp(kLastTopPage * (Thumb->Top - kThumbTop) / kThumbTravel, 0, kLastTopPage);
  PlaceRows();
}

void JW_MainForm::ShowSelection() {
  // The materials belong to one order, so they are hidden on other pages without losing the
  // selection.
  const bool shown = Selected != 0 && SelectedPage == TopPage;
  for (TItemImage* p : materialPics_) p->SetVisible(shown && Visible);
}

// The rows of the top page: order pictures, repair buttons by the can-repair flags, and the
// selected order's materials at its row.
void JW_MainForm::PlaceRows() {
  for (int r = 1; r <= kRows; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    const int n = r + kRows * TopPage;
    const TRepairOrder& o = Order(n);
    orderPics_[i]->SetItem(o.Equipment.ItemId, o.Equipment.Hi, o.Equipment.Lo, o.Equipment.Flags, 1, true);
    orderPics_[i]->Caption = o.MaterialsText;
    // CanRepair reflects skills only; stamina and materials are checked when the button is
    // pressed.
    repairButtons_[i]->SetVisible(Visible && CanRepair(n));
  }
  ShowSelection();
  if (Selected == 0 || SelectedPage != TopPage) return;
  const int row = Selected - kRows * TopPage;
  const TRepairOrder& o = Order(Selected);
  for (std::size_t m = 0; m < materialPics_.size(); ++m) {
    // One set of material pictures serves all rows and is moved to the selected one, with Top at
    // 30 for row 1 and 122 for row 2. Draw puts the grid behind them 3 pixels further up and left.
    materialPics_[m]->Top = 92 * (row - 1) + 30;
    const TRepairOrderItem& item = o.Materials[m];
    materialPics_[m]->SetItem(item.ItemId, item.Hi, item.Lo, item.Flags, static_cast<std::uint32_t>(item.Quantity), true);
  }
}

void JW_MainForm::CloseButton() {
  // Tells the server first with an empty command 2, then hides the form. The stored orders stay
  // until the next list replaces them.
  if (g_MsgSender) g_MsgSender->SendRepairCmd(2, {});
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  SetVisible(false);
}

void JW_MainForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (simplifiedPic_ != -1)
    for (int r = 1; r <= kRows; ++r) Ui_DrawPic(simplifiedPic_, Left + 196, Top + 92 * r - 2, true, 31);
  for (int r = 1; r <= kRows; ++r) {
    const TRepairOrder& o = Order(r + kRows * TopPage);
    if (o.Equipment.ItemId == 0 || o.MaterialsText.empty()) continue;
    const int x = Left + 36, y = Top + 92 * r - 37;
    OrderText(x + 162, y + 13, o.Owner, 0xFFFF, 136, 0);
    OrderText(x + 42, y - 15, o.MaterialsText, 0xFFFF, 104, 0);
    OrderText(x + 234, y + 38, std::to_string(o.Fee), 0xFFFF, 104, 0);
    OrderText(x + 307, y + 38, o.CraftLabel, 2113, 104, 0);
    OrderText(x + 337, y + 38, o.LevelText, 2113, 104, 0);
    // A limit of 0 means none was set, so neither label nor number is drawn.
    if (o.LevelLimit != 0) {
      OrderText(x + 307, y + 18, ct::kLimitLabel, 2113, 104, 0);
      OrderText(x + 338, y + 18, std::to_string(o.LevelLimit), 2113, 104, 0);
    }
  }
  if (Selected != 0 && SelectedPage == TopPage)
    Ui_DrawPic(gridsPic_, Left + 225, Top + 92 * (Selected - kRows * TopPage - 1) + 27, true, 31);
}

void JW_MainForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  Left = std::clamp(Left, 22 - Width, 1195 - Width);
  // With a height of 418 Top can only run from 0 to 72, while Left may go negative until 22 pixels
  // remain.
  Top = std::clamp(Top, 0, 490 - Height);
  Draw();
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

void RepairOrders_ReadList(std::string& payload) {
  // A list that arrives outside a repair scene, or before role and form exist, is dropped unread.
  if (!g_Role || !g_RepairMainForm || !Repair_IsRepairScene(g_Role->MapNo)) return;
  JW_MainForm& form = *g_RepairMainForm;
  // Decided: a 33rd order or a fifth material is a range error that ends the message's handling
  // rather than being passed over. The list is read aside and taken only whole, so the repairer
  // sees no change: a closed window stays closed, an open one keeps the list it showed.
  std::array<TRepairOrder, JW_MainForm::kOrders> read{};
  // The reads consume the payload, so the loop ends when it is used up. An empty payload is a
  // valid list of no orders: it clears the old ones and still opens the window.
  for (int n = 1; !payload.empty(); ++n) {
    if (n > JW_MainForm::kOrders) throw RangeError("repair order " + std::to_string(n));
    TRepairOrder& o = read[static_cast<std::size_t>(n - 1)];
    o.Owner = Msg_ReadStr(payload, 1);
    o.Equipment.ItemId = Msg_ReadWord(payload);
    o.Equipment.Hi = Msg_ReadByte(payload);
    o.Equipment.Lo = Msg_ReadByte(payload);
    o.Equipment.Flags = Msg_ReadByte(payload);
    o.Fee = Msg_ReadLong(payload);
    o.LevelLimit = Msg_ReadByte(payload);
    const int count = Msg_ReadByte(payload);
    for (int m = 0; m < count; ++m) {
      if (m >= static_cast<int>(o.Materials.size())) throw RangeError("repair material " + std::to_string(m + 1));
      TRepairOrderItem item;
      item.ItemId = Msg_ReadWord(payload);
      const std::uint8_t hi = Msg_ReadByte(payload), lo = Msg_ReadByte(payload), flags = Msg_ReadByte(payload);
      // The same three bytes mean different things by stack mode. In mode 1 they are the state of
      // a single piece; otherwise the first two form a quantity, high byte first, so 1 and 44 give
      // 300, and the third is not kept.
      if (ObjData_GetStackMode(item.ItemId) == 1) {
        item.Hi = hi, item.Lo = lo, item.Flags = flags, item.Quantity = 1;
      } else {
        item.Quantity = hi << 8 | lo;
      }
      o.Materials[static_cast<std::size_t>(m)] = item;
    }
  }
  // Reached only after the whole payload was decoded without an error. ListArrived has to come
  // last, since it derives its texts and flags from the orders copied in here.
  form.ClearOrders();
  for (int n = 1; n <= JW_MainForm::kOrders; ++n) form.Order(n) = read[static_cast<std::size_t>(n - 1)];
  form.ListArrived();
}

void RepairOrders_Create() { OwnedForm_CreateManaged(OwnedOrderForm(), g_RepairMainForm); }

void RepairOrders_Free() { OwnedForm_FreeManaged(OwnedOrderForm(), g_RepairMainForm); }

}  // namespace qel
