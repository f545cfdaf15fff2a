#include "items/contribute_form.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

#include "gamebase/obj_data.h"
#include "gamebase/text_rules.h"
#include "gamebase/text_tables.h"
#include "gamebase/work_materials.h"
#include "gameui/item_image.h"
#include "items/craft_forms.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/role.h"

namespace qel {

namespace contribute_text {
inline constexpr const char* kStoreFull = "\xB8\xEA\xB7\xBD\xAE\x77\xA6\xB9\xC3\xFE\xAA\xAB\xB8\xEA\xA4\x77\xBA\xA1";  // 資源庫此類物資已滿
inline constexpr const char* kRepeatHint = "\xAD\xAB\xC2\xD0\xB8\xEA\xB7\xBD";  // 重覆資源
inline constexpr const char* kBelow100 = "\xC2\xE0\xB4\xAB\xC1\x60\xB6\x71\xBB\xDD\xA4\x6A\xA9\xF3\xB5\xA5\xA9\xF3\x31\x30\x30";  // 轉換總量需大於等於100
inline constexpr const char* kNotHere = "\xA7\x41\xA4\xA3\xAF\xE0\xA6\x62\xB3\x6F\xF9\xD8\xA8\xCF\xA5\xCE\xB3\x6F\xAD\xD3\xAB\xFC\xA5\x4F";  // 你不能在這裏使用這個指令
inline constexpr const char* kOverStack = "\xA9\xD2\xAE\xBD\xC3\xD8\xAA\xAB\xB8\xEA\xB6\x57\xB9\x4C\xB0\xEF\xC5\x7C\xA4\x57\xAD\xAD";  // 所捐贈物資超過堆疊上限
inline constexpr const char* kAskDonate = "\xBD\xD0\xBF\xE9\xA4\x4A\xAE\xBD\xC3\xD8";  // 請輸入捐贈
inline constexpr const char* kAskBack = "\xBD\xD0\xBF\xE9\xA4\x4A\xA6\xAC\xA6\x5E";  // 請輸入收回
inline constexpr const char* kQuantityOf = "\xAA\xBA\xBC\xC6\xB6\x71";  // 的數量
inline constexpr const char* kDonateTitle = "\xA1\x6D\xAE\xBD\xC3\xD8\xA1\x6E";  // 《捐贈》
inline constexpr const char* kBackTitle = "\xA1\x6D\xA6\xAC\xA6\x5E\xA1\x6E";  // 《收回》
inline constexpr const char* kWholeNumber = "\xBD\xD0\xBF\xE9\xA4\x4A\xBE\xE3\xBC\xC6";  // 請輸入整數
inline constexpr const char* kDonateTooMany = "\xAE\xBD\xC3\xD8\xBC\xC6\xB6\x71\xBB\xDD\xA4\x70\xA9\xF3\xB5\xA5\xA9\xF3\xAA\xB1\xAE\x61\xA8\xAD\xA4\x57\xA9\xD2\xBE\xD6\xA6\xB3";  // 捐贈數量需小於等於玩家身上所擁有
inline constexpr const char* kBackTooMany = "\xA6\xAC\xA6\x5E\xBC\xC6\xB6\x71\xBB\xDD\xA4\x70\xA9\xF3\xB5\xA5\xA9\xF3\xAE\xBD\xC3\xD8\xBC\xC6\xB6\x71";  // 收回數量需小於等於捐贈數量
inline constexpr const char* kNotLast = "\xB3\xCC\xAB\xE1\xA4\x40\xA6\xB8\xA6\xA8\xA5\x5C\xAE\xBD\xC4\x6D\xA4\xA3\xAC\x4F\xA6\xB9\xB6\xB5\xA5\xD8";  // 最後一次成功捐獻不是此項目
inline constexpr const char* kLacking = "\xB8\xEA\xB7\xBD\xA4\xA3\xA8\xAC";  // 資源不足
inline constexpr const char* kRightHint = "\xAB\xF6\xB7\xC6\xB9\xAB\xA5\x6B\xC1\xE4\xA5\x69\xB1\x4E\xB8\xD3\xAA\xAB\xB8\xEA\xA5\xFE\xB3\xA1\xAE\xBD\xA5\x58\xA9\xCE\xA6\xAC\xA6\x5E";  // 按滑鼠右鍵可將該物資全部捐出或收回
inline constexpr const char* kHelpFoodCity = "\xC2\xB3\xAD\xB9\xA1\x47\xAB\xB0\xC2\xB3\xAD\xB9\xA1\x41\xA4\xBA\xAC\x46\xA4\x75\xA7\x40\xA1\x65\xB7\xD3\xC5\x55\xAC\xB9\xAF\x62\xA1\x66\xBB\xDD\xA8\x44\xA1\x43";  // 糧食：城糧食，內政工作〔照顧牲畜〕需求。
inline constexpr const char* kHelpFoodCamp = "\xC2\xB3\xAF\xB0\xA1\x47\xAE\xBD\xC4\x6D\xAB\xE1\xA4\xA3\xA5\x69\xBB\xE2\xA5\x58\xA1\x41\xA5\x69\xBB\x73\xA6\xA8\xAD\x78\xC2\xB3\xA1\x43";  // 糧秣：捐獻後不可領出，可製成軍糧。
inline constexpr const char* kHelpOreCity = "\xC4\x71\xA5\xDB\xA1\x47\xAB\xB0\xC4\x71\xA5\xDB\xA1\x41\xA4\xBA\xAC\x46\xA4\x75\xA7\x40\xA1\x65\xBC\x57\xB1\x6A\xA8\xBE\xBF\x6D\xA1\x66\xA4\xCE\xA1\x65\xA7\xDE\xB3\x4E\xB6\x7D\xB5\x6F\xA1\x66\xBB\xDD\xA8\x44\xA1\x43";  // 礦石：城礦石，內政工作〔增強防禦〕及〔技術開發〕需求。
inline constexpr const char* kHelpOreCamp = "\xC4\x71\xA5\xDB\xA1\x47\xAE\xBD\xC4\x6D\xAB\xE1\xA4\xA3\xA5\x69\xBB\xE2\xA5\x58\xA1\x41\xB4\xA3\xA8\xD1\xC0\xE7\xA6\x61\xAB\xD8\xB3\x5D\xA4\xCE\xBB\x73\xA7\x40\xA6\x55\xBA\xD8\xAD\x78\xB3\xC6\xAA\xBA\xA7\xF7\xAE\xC6\xA1\x43";  // 礦石：捐獻後不可領出，提供營地建設及製作各種軍備的材料。
inline constexpr const char* kHelpWoodCity = "\xA4\xEC\xA7\xF7\xA1\x47\xAB\xB0\xA4\xEC\xA7\xF7\xA1\x41\xA4\xBA\xAC\x46\xA4\x75\xA7\x40\xA1\x65\xBE\xC1\xAF\xEE\xBA\xD8\xA6\x61\xA1\x66\xA4\xCE\xA1\x65\xB1\xB4\xAF\xC1\xC4\x71\xB2\xA3\xA1\x66\xBB\xDD\xA8\x44\xA1\x43";  // 木材：城木材，內政工作〔墾荒種地〕及〔探索礦產〕需求。
inline constexpr const char* kHelpWoodCamp = "\xA4\xEC\xA7\xF7\xA1\x47\xAE\xBD\xC4\x6D\xAB\xE1\xA4\xA3\xA5\x69\xBB\xE2\xA5\x58\xA1\x41\xB4\xA3\xA8\xD1\xC0\xE7\xA6\x61\xAB\xD8\xB3\x5D\xA4\xCE\xBB\x73\xA7\x40\xA6\x55\xBA\xD8\xAD\x78\xB3\xC6\xAA\xBA\xA7\xF7\xAE\xC6\xA1\x43";  // 木材：捐獻後不可領出，提供營地建設及製作各種軍備的材料。
inline constexpr const char* kHelpHerbCity = "\xC3\xC4\xA7\xF7\xA1\x47\xAB\xB0\xC3\xC4\xA7\xF7\xA1\x41\xA4\xBA\xAC\x46\xA4\x75\xA7\x40\xA1\x65\xB0\xD3\xB7\x7E\xB6\x7D\xB5\x6F\xA1\x66\xBB\xDD\xA8\x44\xA1\x43";  // 藥材：城藥材，內政工作〔商業開發〕需求。
inline constexpr const char* kHelpHerbCamp = "\xC3\xC4\xA7\xF7\xA1\x47\xAE\xBD\xC4\x6D\xAB\xE1\xA4\xA3\xA5\x69\xBB\xE2\xA5\x58\xA1\x41\xA5\x69\xBB\x73\xA6\xA8\xC3\xC4\xAB\x7E\xA1\x43";  // 藥材：捐獻後不可領出，可製成藥品。
}  // namespace contribute_text

namespace contribute_ui {
namespace {

namespace cx = contribute_text;


constexpr int kThumbTop = 62, kThumbRange = 135;
constexpr std::int32_t kNeededWorth = 100;
constexpr std::size_t kMostRows = 255;

void ContributeSay(const std::string& text) { PromptLine_Show(text, 0); }
bool CampScene(int sub) { return (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69); }

std::unique_ptr<Tk_MobileForm>& RetiredContribute() {
  static std::unique_ptr<Tk_MobileForm> w;
  return w;
}
std::unique_ptr<Tk_MobileForm>& RetiredQuestion() {
  static std::unique_ptr<Tk_MobileForm> w;
  return w;
}
bool BagHoldsAnything() {
  return g_Role && std::any_of(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& s) { return s.Count > 0; });
}

}  // namespace
}  // namespace contribute_ui
using namespace contribute_ui;

TB_ContributeForm::TRepeatRecord TB_ContributeForm::LastDonation{};

TB_ContributeForm::TB_ContributeForm(int storeKind) : StoreKind(storeKind) {
  SetBorder(0);
  SetWidth(445);
  SetHeight(270);
  Left = 120;
  Top = 100;
  backPic_ = Ui_FindPicId("formNPCTrade");
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  Camp = CampScene(sub);
  EntriesPerList = Camp ? 11 : 10;
  auto button = [this](const char* pic, int x, int y, int w, int h, Twb_Notify click) {
    return Craft_Button(this, pic, x, y, w, h, std::move(click));
  };
  button("btn_yes2", 100, 228, 56, 30, [this] { Donate(); });
  button("btn_no2", 288, 228, 56, 30, [] { TB_ContributeForm::Close(); });
  button("cb54", 398, 50, 12, 12, [this] { ScrollUp(); });
  button("cb44", 398, 210, 12, 12, [this] { ScrollDown(); });
  button("caption", 405, 12, 16, 16, [this] { Help(); });
  Twb_Button* repeat = button("btn_U", 370, 228, 20, 20, [this] { Repeat(); });
  repeat->SetHint(cx::kRepeatHint);
  repeat->SetShowHint(true);
  for (int k = 0; k < 2 * kRowsShown; ++k) {
    auto* cell = new TItemImage(this);
    cell->SetBounds(k < kRowsShown ? 38 : 232, 50 + 34 * (k % kRowsShown), 32, 32);
    cell->OnLeftDown = [this, k](int) { AskQuantity(k); };
    cell->OnRightDown = [this, k](int) { MoveAll(k); };
    cells_[static_cast<std::size_t>(k)] = cell;
    // The row's text beside the cell opens the same dialog: a pictureless area hit over its
    // whole rectangle.
    Twb_Button* text = Craft_Button(this, "", k < kRowsShown ? 70 : 264, 50 + 34 * (k % kRowsShown),
                                    k < kRowsShown ? 135 : 136, 34, [this, k] { AskQuantity(k); });
    text->SetPictureId(-1);
    text->PixelHitTest = 0;
  }
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(399, kThumbTop, 9, 10);
  Thumb->PicId = Ui_FindPicId("312ball01");
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbTop + kThumbRange);
  Thumb->OnMove = [this] { ThumbMoved(); };
  BuildRows();
  SetVisible(false);
}

std::uint16_t TB_ContributeForm::ItemOf(const TRow& row) const {
  const int a = EntriesPerList;
  const int list = StoreKind == 1 ? row.Code / a : StoreKind + 1;
  const int entry = StoreKind == 1 ? row.Code % a : row.Code;
  if (list < 0 || list > 5 || entry < 0 || entry > 10) return 0;
  return WorkMaterials[static_cast<std::size_t>(list)][static_cast<std::size_t>(entry)].code;
}

std::string TB_ContributeForm::NameOf(const TRow& row) const {
  const int a = EntriesPerList;
  return std::string(StoreKind == 1 ? GatherMaterial_Name(row.Code / a, row.Code % a)
                                    : GatherMaterial_Name(StoreKind + 1, row.Code));
}

int TB_ContributeForm::WorthOf(const TRow& row) const {
  const int a = EntriesPerList;
  const int list = StoreKind == 1 ? row.Code / a : StoreKind + 1;
  const int entry = StoreKind == 1 ? row.Code % a : row.Code;
  if (list < 0 || list > 5 || entry < 0 || entry > 10) return 0;
  return WorkMaterials[static_cast<std::size_t>(list)][static_cast<std::size_t>(entry)].donationValue;
}

void TB_ContributeForm::BuildRows() {
  Rows.clear();
  if (!g_Role) return;
  const int a = EntriesPerList;
  const auto add = [this](int code, std::int32_t count) {
    if (Rows.size() >= kMostRows) return;
    const auto q = static_cast<std::uint16_t>(std::min<std::int32_t>(count, 65535));
    Rows.push_back({static_cast<std::uint8_t>(code), q, q, 0});
  };
  // In a militia camp what the militia's store cannot take is not offered.
  const auto full = [this](std::uint16_t itemId) {
    return Camp && g_ContributeHooks.militiaCanStore && !g_ContributeHooks.militiaCanStore(StoreKind, itemId);
  };
  for (int e = 0; e < a; ++e) {
    const auto entry = static_cast<std::size_t>(e);
    for (const TBagSlotRec& s : g_Role->Bag) {
      if (s.ItemId == 0) continue;
      if (StoreKind == 1) {
        if (s.Count <= 0 || full(s.ItemId)) continue;
        for (int list = 0; list < 3; ++list) {
          if (s.ItemId != WorkMaterials[static_cast<std::size_t>(list)][entry].code) continue;
          add(list * a + e, s.Count);
          break;
        }
        continue;
      }
      if (s.ItemId != WorkMaterials[static_cast<std::size_t>(StoreKind + 1)][entry].code || full(s.ItemId)) continue;
      if (s.Count <= 0) break;  // an emptied slot ends the walk for this material
      add(e, s.Count);
    }
  }
}

void TB_ContributeForm::Open(int storeKind) {
  if (!g_Role || storeKind < 1 || storeKind > 4) return;
  const int city = g_Role->MapNo / 100;
  if (city < 1 || city > 44) return;
  Close();
  g_ContributeForm = new TB_ContributeForm(storeKind);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_ContributeForm);
    g_MenuHandler->ShowForm(g_ContributeForm, true);
  } else {
    g_ContributeForm->SetVisible(true);
  }
  g_ContributeForm->ShowPosition(1);
  if (g_ContributeForm->Rows.empty() && g_ContributeForm->Camp) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(cx::kStoreFull, 0, true);
    Close();
  }
}

void TB_ContributeForm::Close() {
  Tk_MobileForm* w = g_ContributeForm;
  g_ContributeForm = nullptr;
  if (!w) return;
  w->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(w);
  // Freed by the next close: the window may be inside its own button's click now.
  RetiredContribute().reset(w);
}

void TB_ContributeForm::PlaceThumb() {
  const int rows = static_cast<int>(Rows.size());
  if (rows <= 1) return;
  Thumb->Top = std::clamp(kThumbTop + (Position - 1) * kThumbRange / (rows - 1), kThumbTop, kThumbTop + kThumbRange);
}

void TB_ContributeForm::ThumbMoved() {
  const int rows = static_cast<int>(Rows.size());
  if (rows <= 1) return;
  const int p = (rows - 1) * (Thumb->Top - kThumbTop) / kThumbRange + 1;
  if (p != Position) {
    Position = p;
    ShowPosition(p);
  }
}

void TB_ContributeForm::ShowPosition(int position) {
  const int rows = static_cast<int>(Rows.size());
  Position = std::clamp(position, 1, std::max(rows, 1));
  if (!Thumb->Dragging) PlaceThumb();
  for (int k = 0; k < 2 * kRowsShown; ++k) {
    const int index = Position - 1 + k % kRowsShown;
    TItemImage* cell = cells_[static_cast<std::size_t>(k)];
    if (index >= rows) {
      cell->SetItem(0, 0, 0, 0, 0, false);
      continue;
    }
    cell->SetItem(ItemOf(Rows[static_cast<std::size_t>(index)]), 0, 0, 0, 0, true);  // the icon alone: no count
  }
}

std::int32_t TB_ContributeForm::Total() const {
  std::int64_t total = 0;
  for (const TRow& r : Rows) total += static_cast<std::int64_t>(WorthOf(r)) * r.Donate;
  return static_cast<std::int32_t>(total);
}

void TB_ContributeForm::MoveAll(int cell) {
  const int index = Position - 1 + cell % kRowsShown;
  if (cell < 0 || cell >= 2 * kRowsShown || index >= static_cast<int>(Rows.size())) return;
  TRow& r = Rows[static_cast<std::size_t>(index)];
  if (cell < kRowsShown && r.Available != 0) {
    r.Donate = static_cast<std::uint16_t>(r.Donate + r.Available);
    r.Available = 0;
  } else if (cell >= kRowsShown && r.Donate != 0) {
    r.Available = static_cast<std::uint16_t>(r.Available + r.Donate);
    r.Donate = 0;
  }
  TotalText = std::to_string(Total()) + "/100";
}

void TB_ContributeForm::AskQuantity(int cell) {
  const int index = Position - 1 + cell % kRowsShown;
  if (index >= static_cast<int>(Rows.size()) || !BagHoldsAnything()) return;
  const std::string name = NameOf(Rows[static_cast<std::size_t>(index)]);
  const bool donate = cell < kRowsShown;
  ContributeQuestion_Close();
  const std::string caption = std::string(donate ? cx::kAskDonate : cx::kAskBack) + name + cx::kQuantityOf;
  if (donate) g_ContributeQuestion = new TB_ContributeInputForm(index, caption);
  else g_ContributeQuestion = new TB_ContributeGetBackForm(index, caption);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_ContributeQuestion);
    g_MenuHandler->ShowForm(g_ContributeQuestion, true);
    g_MenuHandler->SetFocus(g_ContributeQuestion->Field, false);
  } else {
    g_ContributeQuestion->SetVisible(true);
  }
}

TB_ContributeQuantityForm::TB_ContributeQuantityForm(bool donate, int row, const std::string& caption)
    : Donating(donate), Row(row), Caption(caption) {
  SetBorder(0);
  SetWidth(220);
  SetHeight(190);
  Left = 250;
  Top = 100;
  backPic_ = Ui_FindPicId("SmallForm2");
  Field = new Twb_Editor(this);
  Field->SetBounds(70, 90, 102, 22);
  Field->CaretPicId = Ui_FindPicId("cb3");
  Field->PicId = Ui_FindPicId("Editorh");
  Field->TextColor = 0xFFFF;
  Field->SetInputKind(1);
  Field->OnEnter = [this] { Confirm(); };
  Craft_Button(this, "btn_Yes1", 50, 140, 38, 22, [this] { Confirm(); });
  Craft_Button(this, "btn_No1", 130, 140, 38, 22, [] { ContributeQuestion_Close(); });
  SetVisible(false);
}

void TB_ContributeQuantityForm::Confirm() {
  const std::string typed = Field->GetText();
  const bool digits = Str_IsDigits(typed);
  if (!digits) return ContributeSay(cx::kWholeNumber);
  if (g_ContributeForm) g_ContributeForm->MoveTyped(Row, Donating, typed);
}

void TB_ContributeQuantityForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Craft_Text(Left, Top, 75, 25, Donating ? cx::kDonateTitle : cx::kBackTitle, 0x0841, 0, 0);
  Craft_Text(Left, Top, 15, 50, Caption, 0x0841, 160, 0);
}

void TB_ContributeQuantityForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  Draw();
  if (Craft_MouseOver(*this, handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void ContributeQuestion_Close() {
  Tk_MobileForm* w = g_ContributeQuestion;
  g_ContributeQuestion = nullptr;
  if (!w) return;
  w->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(w);
  RetiredQuestion().reset(w);
}

void TB_ContributeForm::MoveTyped(int index, bool donate, const std::string& typed) {
  if (index < 0 || index >= static_cast<int>(Rows.size())) return;
  const bool digits = Str_IsDigits(typed);
  if (!digits) return ContributeSay(cx::kWholeNumber);
  // Leading zeros add nothing: "000100" moves 100. Past five digits the value is above 65,535.
  const std::string_view value = std::string_view(typed).substr(std::min(typed.find_first_not_of('0'), typed.size()));
  if (value.size() > 5) return;
  int v = 0;
  std::from_chars(value.data(), value.data() + value.size(), v);
  if (v > 65535) return;
  TRow& r = Rows[static_cast<std::size_t>(index)];
  const auto amount = static_cast<std::uint16_t>(v);
  if (donate) {
    if (amount > r.Available) return ContributeSay(cx::kDonateTooMany);
    r.Available = static_cast<std::uint16_t>(r.Available - amount);
    r.Donate = static_cast<std::uint16_t>(r.Donate + amount);
  } else {
    if (amount > r.Donate) return ContributeSay(cx::kBackTooMany);
    r.Donate = static_cast<std::uint16_t>(r.Donate - amount);
    r.Available = static_cast<std::uint16_t>(r.Available + amount);
  }
  TotalText = std::to_string(Total()) + "/100";
  ContributeQuestion_Close();  // answered
}

void TB_ContributeForm::Donate() {
  if (Total() < kNeededWorth) {
    ContributeSay(cx::kBelow100);
    return Close();
  }
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  if (!Camp && sub != 1) {
    ContributeSay(cx::kNotHere);
    return Close();
  }
  std::vector<TMaterialAmount> amounts;
  for (const TRow& r : Rows) amounts.push_back({ItemOf(r), r.Donate});
  // The camp's food and herb stores take no more than their room (food counts ten a point).
  const int donationKind = StoreKind + 1;
  if (Camp && g_ContributeHooks.militiaRoom && (StoreKind == 1 || StoreKind == 4)) {
    const std::int64_t need = StoreKind == 1 ? 10LL * Total() : Total();
    if (g_ContributeHooks.militiaRoom(StoreKind) < need) return ContributeSay(cx::kOverStack);
  }
  if (g_MsgSender) g_MsgSender->SendContribution(donationKind, Camp ? 2 : 1, amounts, static_cast<int>(amounts.size()));
  LastDonation = {};
  LastDonation.Kind = donationKind;
  for (std::size_t i = 0; i < Rows.size() && i < LastDonation.Entries.size(); ++i)
    LastDonation.Entries[i] = {ItemOf(Rows[i]), Rows[i].Donate};
  if (g_ContributeHooks.markResourcesRefresh) g_ContributeHooks.markResourcesRefresh();
  Close();
  if (g_MsgSender)
    for (int page : {5, 2, 3, 4}) g_MsgSender->SendPropertyQuery(page, 0);
}

void TB_ContributeForm::Repeat() {
  if (LastDonation.Kind != StoreKind + 1) return ContributeSay(cx::kNotLast);
  // Rows past the record's eleventh entry take no part in the repeat.
  const std::size_t n = std::min(Rows.size(), LastDonation.Entries.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto [id, quantity] = LastDonation.Entries[i];
    if (id != 0 && (ItemOf(Rows[i]) != id || Rows[i].Carried < quantity)) return ContributeSay(cx::kLacking);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto [id, quantity] = LastDonation.Entries[i];
    Rows[i].Donate = quantity;
    if (id != 0 && ItemOf(Rows[i]) == id) Rows[i].Available = static_cast<std::uint16_t>(Rows[i].Carried - quantity);
  }
  ShowPosition(Position);
  TotalText = std::to_string(Total()) + "/100";
}

void TB_ContributeForm::Help() {
  static constexpr const char* kCity[] = {cx::kHelpFoodCity, cx::kHelpOreCity, cx::kHelpWoodCity, cx::kHelpHerbCity};
  static constexpr const char* kCamp[] = {cx::kHelpFoodCamp, cx::kHelpOreCamp, cx::kHelpWoodCamp, cx::kHelpHerbCamp};
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  const auto kind = static_cast<std::size_t>(std::clamp(StoreKind, 1, 4) - 1);
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(sub == 1 ? kCity[kind] : kCamp[kind]) + "\r" + cx::kRightHint, 0, true);
}

void TB_ContributeForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  const auto text = [this](int x, int y, const std::string& s) {
    Ui_TextArgs a;
    a.x = Left + x;
    a.y = Top + y;
    a.keyed = true;
    a.textColor = 0xFFE0;
    Ui_TextOut(0, a, s);
  };
  text(61, 21, TotalText);
  if (g_Role) text(350, 21, std::to_string(g_Role->Load) + "/" + std::to_string(g_Role->MaxLoad));
  for (int k = 0; k < kRowsShown; ++k) {
    const int index = Position - 1 + k;
    if (index >= static_cast<int>(Rows.size())) break;
    const TRow& r = Rows[static_cast<std::size_t>(index)];
    const std::string name = NameOf(r);
    text(85, 53 + 35 * k, name);
    text(275, 53 + 35 * k, name + " x " + std::to_string(WorthOf(r)));
    text(170, 68 + 34 * k, std::to_string(r.Available));
    text(365, 68 + 34 * k, std::to_string(r.Donate));
  }
}

void TB_ContributeForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  Draw();
  if (Craft_MouseOver(*this, handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Contribute_OpenForKind(int storeKind) {
  if (g_ContributeHooks.mayDonate && !g_ContributeHooks.mayDonate(storeKind)) return;
  TB_ContributeForm::Open(storeKind);
}

void Contribute_FreeWindows() {
  ContributeQuestion_Close();
  RetiredQuestion().reset();
  TB_ContributeForm::Close();
  RetiredContribute().reset();
}

}  // namespace qel
