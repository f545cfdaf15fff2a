// The automatic supply's window: its fifteen slot pictures, nine threshold boxes, the switch, the
// save, restore, close and help buttons; and the help window.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gameui/item_image.h"
#include "items/auto_item_form.h"
#include "platform/paths.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/ensign_palette.h"
#include "ui/i_combo_box.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"

namespace qel {
namespace auto_supply_window {

constexpr const char* kTitle = "\xA6\xDB\xB0\xCA\xB8\xC9\xB5\xB9";  // 自動補給
constexpr const char* kSwitch = "\xB1\xD2\xB0\xCA";  // 啟動
constexpr const char* kSwitchGb = "\xBF" "E\xAC\xA1";  // 激活
constexpr const char* kSaveHint = "\xC0x\xA6s\xB3]\xA9w";  // 儲存設定
constexpr const char* kRestoreHint = "\xAB\xEC\xB4_\xA4W\xA6\xB8\xB3]\xA9w";  // 恢復上次設定
constexpr const char* kCloseHint = "\xC2\xF7\xB6}\xB3]\xA9w\xA4\xB6\xAD\xB1";  // 離開設定介面
constexpr const char* kHelpHint = "\xA6p\xA6\xF3\xA8\xCF\xA5\xCE";  // 如何使用
constexpr const char* kNoRepeat = "\xA4\xA3\xA5i\xAD\xAB\xBD\xC6\xA9\xF1\xB8m";  // 不可重複放置
constexpr const char* kCannotPlace = "\xA6\xB9\xAA\xAB\xAB~\xA4\xA3\xAF\xE0\xA9\xF1\xB8m";  // 此物品不能放置
constexpr const char* kSaved = "\xB1z\xA4w\xB3]\xA9w\xA6n\xA6\xDB\xB0\xCA\xB8\xC9\xA6\xE5\xA5\\\xAF\xE0";  // 您已設定好自動補血功能
// 您已經取消本次設定恢復上次設定值
constexpr const char* kRestored = "\xB1z\xA4w\xB8g\xA8\xFA\xAE\xF8\xA5\xBB\xA6\xB8\xB3]\xA9w\xAB\xEC\xB4_\xA4W\xA6\xB8\xB3]\xA9w\xAD\xC8";
constexpr const char* kHelpTitle = "\xA8\xCF\xA5\xCE\xBB\xA1\xA9\xFA";  // 使用說明
constexpr const char* kHelpCloseHint = "\xC2\xF7\xB6}\xBB\xA1\xA9\xFA\xA4\xB6\xAD\xB1";  // 離開說明介面
// The help file, below the install folder.
constexpr const char* kHelpFile = "dat\\AutoItemHelp.dat";

struct TPoint {
  int x, y;
};
constexpr TPoint kSlotFrames[16] = {{0, 0},     {130, 70},  {227, 70},  {324, 70},  {130, 140}, {227, 140},
                                    {324, 140}, {130, 210}, {227, 210}, {324, 210}, {80, 260},  {130, 260},
                                    {180, 260}, {230, 260}, {280, 260}, {330, 260}};
constexpr TPoint kBoxes[10] = {{0, 0},     {80, 83},   {177, 83},  {274, 83}, {80, 153},
                               {177, 153}, {274, 153}, {80, 223},  {177, 223}, {274, 223}};
constexpr const char* kGaugePictures[10] = {"", "okcr_1", "okcr_2", "okcr_3", "okcb_1",
                                            "okcb_2", "okcb_3", "okcg_1", "okcg_2", "okcg_3"};

// The working copy's item id of a slot, and its setter.
std::uint16_t WorkingId(int slot) {
  const std::size_t at = 10 + 2 * static_cast<std::size_t>(slot - 1);
  return static_cast<std::uint16_t>(AutoSupplyWorking[at] | AutoSupplyWorking[at + 1] << 8);
}

void SetWorkingId(int slot, std::uint16_t id) {
  const std::size_t at = 10 + 2 * static_cast<std::size_t>(slot - 1);
  AutoSupplyWorking[at] = static_cast<std::uint8_t>(id & 0xFF);
  AutoSupplyWorking[at + 1] = static_cast<std::uint8_t>(id >> 8);
}

void CopyToSettings(const std::array<std::uint8_t, AutoSupplySettings::kSize>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) AutoSupplySettings::SetByte(AutoSupplySettings::kOffset + i, bytes[i]);
}

Twb_Button* Button(Twb_GrBasic* parent, int x, int y, int w, int h, const std::string& picture, const char* hint) {
  auto* b = new Twb_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPictureId(Ui_FindPicId(picture));
  b->SetHint(hint);
  return b;
}

// Keyed: the labels lie on the window's picture, without a box of their own.
void Text(int x, int y, const std::string& text, std::uint16_t colour) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

// Both windows lie 400 x 368 at (180, 96) on the same background and title strip.
void PlaceAndLoadFrame(Twb_GrBasic& w, std::int32_t& back, std::int32_t& title) {
  w.Left = 180;
  w.Top = 96;
  w.SetWidth(400);
  w.SetHeight(368);
  back = Ui_FindPicId("domesticAffairsForm");
  title = Ui_FindPicId("shortCutsFrame__2");
}

void DrawFrame(const Twb_GrBasic& w, std::int32_t back, std::int32_t title, const char* caption) {
  Ui_DrawPic(back, w.Left, w.Top, true, 31);
  Ui_DrawPicRect(title, w.Left + 120, w.Top + 30, Twb_Rect{0, 0, 140, 27}, true, 31);
  Ui_DrawPicRect(title, w.Left + 260, w.Top + 30, Twb_Rect{220, 0, 240, 27}, true, 31);
  Text(w.Left + 168, w.Top + 36, caption, 0xFFE0);
}

}  // namespace auto_supply_window

RAV_AutoItemForm::RAV_AutoItemForm() {
  namespace aw = auto_supply_window;
  aw::PlaceAndLoadFrame(*this, BackPic, TitlePic);
  FramePic = Ui_FindPicId("frame3");
  GaugePics.fill(-1);
  for (int n = 1; n <= AutoSupplySettings::kSlots; ++n) {
    auto* picture = new TItemImage(this);
    picture->SetBounds(aw::kSlotFrames[n].x + 5, aw::kSlotFrames[n].y + 5, 32, 32);
    picture->SetTag(n);
    picture->OnRightDown = [this, n](int) { ClearSlot(n); };
    Slots[static_cast<std::size_t>(n)] = picture;
  }
  // The boxes offer 10% .. 80%: a threshold is a selection 1..8.
  static const std::vector<std::string> kPercents(AutoSupplyPercentages.begin(),
                                                  AutoSupplyPercentages.begin() + 8);
  for (int n = 1; n <= 9; ++n) {
    GaugePics[static_cast<std::size_t>(n)] = Ui_FindPicId(aw::kGaugePictures[n]);
    auto* box = new Ti_ComboBox(this);
    box->SetBounds(aw::kBoxes[n].x, aw::kBoxes[n].y, 50, 22);
    box->SetItemsArray(kPercents);
    if (box->Editor) box->Editor->Enabled = false;
    box->OnChange = [this, n] { OnThreshold(n); };
    Thresholds[static_cast<std::size_t>(n)] = box;
  }
  Switch = new Ti_Checkbox(this);
  Switch->SetBounds(40, 315, 120, 16);
  Switch->SetCaption(Locale_IsSimplifiedChinese() ? aw::kSwitchGb : aw::kSwitch);
  Switch->Label->SetTextColor(31);  // blue, like the supply labels above it
  Switch->OnClick = [this](int) { OnSwitch(); };
  SaveButton = aw::Button(this, 217, 315, 56, 30, Locale_IsSimplifiedChinese() ? "BtnSave_GB" : "BtnSave", aw::kSaveHint);
  SaveButton->OnClick = [this] { Save(); };
  RestoreButton = aw::Button(this, 314, 315, 56, 30, "btnCancel", aw::kRestoreHint);
  RestoreButton->OnClick = [this] { Restore(); };
  CloseButton = aw::Button(this, 375, 20, 16, 16, "tsb3", aw::kCloseHint);
  CloseButton->OnClick = [this] {
    if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  };
  HelpButton = aw::Button(this, 305, 36, 16, 16, "cwd007", aw::kHelpHint);
  HelpButton->OnClick = [] { AutoItemInfor::Open(); };
  SetVisible(false);
}

bool RAV_AutoItemForm::Accepts(int slot, std::uint16_t id) {
  if (slot >= 1 && slot <= 9) {
    const std::uint8_t cls = ObjData_GetClass(id);
    return cls == 42 || cls == 43;
  }
  if (slot < 10 || slot > AutoSupplySettings::kSlots) return false;
  return id == 65083 || id == 65084 || (id >= 65189 && id <= 65209) || (id >= 65222 && id <= 65224) ||
         (id >= 65262 && id <= 65292) || (id >= 65296 && id <= 65311);
}

void RAV_AutoItemForm::Open() {
  if (!Visible) Load();
  if (g_MenuHandler)
    g_MenuHandler->SetFocus(this, true);
  else
    SetVisible(true);
}

void RAV_AutoItemForm::Load() {
  for (std::size_t i = 0; i < AutoSupplyWorking.size(); ++i)
    AutoSupplyWorking[i] = g_GameSets ? g_GameSets->Byte(AutoSupplySettings::kOffset + i) : 0;
  AutoSupplySaved = AutoSupplyWorking;
  for (int n = 1; n <= AutoSupplySettings::kSlots; ++n) {
    const std::uint16_t id = auto_supply_window::WorkingId(n);
    Slots[static_cast<std::size_t>(n)]->SetItem(id, 0, 0, 0, 0, true);
  }
  Switch->SetChecked(AutoSupplyWorking[0] == 1);
  for (int n = 1; n <= 9; ++n) {
    const std::uint8_t t = AutoSupplyWorking[static_cast<std::size_t>(n)];
    Thresholds[static_cast<std::size_t>(n)]->SelectItem(t >= 1 && t <= 8 ? t : 5);
    OnThreshold(n);
  }
}

void RAV_AutoItemForm::DropItem(int n, int view) {
  namespace aw = auto_supply_window;
  if (n < 1 || n > AutoSupplySettings::kSlots || !g_ManOwn) return;
  const TBagViewEntry* entry = g_ManOwn->ViewEntry(view);
  if (!entry || entry->ItemId == 0) return;
  const std::uint16_t id = entry->ItemId;
  const int first = n <= 9 ? (n - 1) / 3 * 3 + 1 : 10;
  const int last = n <= 9 ? first + 2 : AutoSupplySettings::kSlots;
  for (int k = first; k <= last; ++k)
    if (Slots[static_cast<std::size_t>(k)]->ItemId == id) return PromptLine_Show(aw::kNoRepeat);
  if (!Accepts(n, id)) return PromptLine_Show(aw::kCannotPlace);
  Slots[static_cast<std::size_t>(n)]->SetItem(id, 0, 0, 0, entry->Quantity, true);
  aw::SetWorkingId(n, id);
}

void RAV_AutoItemForm::ClearSlot(int n) {
  if (n < 1 || n > AutoSupplySettings::kSlots) return;
  Slots[static_cast<std::size_t>(n)]->SetItem(0, 0, 0, 0, 0, false);
  auto_supply_window::SetWorkingId(n, 0);
}

void RAV_AutoItemForm::Save() {
  auto_supply_window::CopyToSettings(AutoSupplyWorking);
  AutoSupplySaved = AutoSupplyWorking;
  if (AutoSupplySettings::SwitchedOn())
    for (int kind = 5; kind <= 23; ++kind) SupplyEffect(kind);
  PromptLine_Show(auto_supply_window::kSaved);
}

void RAV_AutoItemForm::Restore() {
  auto_supply_window::CopyToSettings(AutoSupplySaved);
  AutoSupplyWorking = AutoSupplySaved;
  Load();
  PromptLine_Show(auto_supply_window::kRestored);
}

void RAV_AutoItemForm::OnSwitch() { AutoSupplyWorking[0] = Switch->IsChecked() ? 1 : 0; }

void RAV_AutoItemForm::OnThreshold(int n) {
  if (n < 1 || n > 9) return;
  const int selected = Thresholds[static_cast<std::size_t>(n)]->Selected;
  if (selected >= 1 && selected <= 8) AutoSupplyWorking[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(selected);
}

void RAV_AutoItemForm::Draw() {
  namespace aw = auto_supply_window;
  aw::DrawFrame(*this, BackPic, TitlePic, aw::kTitle);
  for (int g = 0; g < 3; ++g)
    aw::Text(Left + 30, Top + 83 + 70 * g, std::string(AutoSupplyKinds[static_cast<std::size_t>(g)]), 21);
  aw::Text(Left + 30, Top + 265, std::string(AutoSupplyKinds[3]), 31);
  aw::Text(Left + 30, Top + 281, std::string(AutoSupplyKinds[4]), 31);
  for (int n = 1; n <= AutoSupplySettings::kSlots; ++n) {
    const auto& f = aw::kSlotFrames[n];
    Ui_DrawPic(FramePic, Left + f.x, Top + f.y, true, 31);
    if (n <= 9) Ui_DrawPic(GaugePics[static_cast<std::size_t>(n)], Left + f.x + 21, Top + f.y + 21, true, 31);
  }
}

// ---- The help window ----

AutoItemInfor::AutoItemInfor() {
  namespace aw = auto_supply_window;
  aw::PlaceAndLoadFrame(*this, BackPic, TitlePic);
  Text = new Ti_Memo(this);
  Text->SetBounds(25, 60, 350, 300);
  Text->ReadOnly = 1;
  Text->TextColor = Ensign_PaletteColor(45);
  for (const std::string& line : HelpLines()) Text->AddLine(line);
  Text->FirstLine = 0;
  UpButton = aw::Button(this, 372, 63, 21, 25, "btnDecoUp__1", "");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = aw::Button(this, 372, 288, 21, 25, "btnDecoDn__1", "");
  DownButton->OnClick = [this] { ScrollDown(); };
  CloseButton = aw::Button(this, 375, 20, 16, 16, "tsb3", aw::kHelpCloseHint);
  CloseButton->OnClick = [] { AutoItemInfor::Close(); };
  Text->OnScrollUp = [this] { ScrollUp(); };
  Text->OnScrollDown = [this] { ScrollDown(); };
}

std::vector<std::string> AutoItemInfor::HelpLines() {
  std::vector<std::string> lines;
  const std::optional<std::string> text = File_ReadText(auto_supply_window::kHelpFile);
  if (!text) return lines;
  std::size_t at = 0;
  while (at <= text->size()) {
    std::size_t end = text->find('\n', at);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (std::size_t p = line.find(">>"); p != std::string::npos; p = line.find(">>", p + 1)) line.replace(p, 2, "\n");
    std::size_t from = 0;
    for (std::size_t nl = line.find('\n'); ; nl = line.find('\n', from)) {
      lines.push_back(line.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
      if (nl == std::string::npos) break;
      from = nl + 1;
    }
    if (end == text->size()) break;
    at = end + 1;
  }
  return lines;
}

void AutoItemInfor::Open() {
  Close();
  g_AutoItemInfor = new AutoItemInfor();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_AutoItemInfor);
    g_MenuHandler->ShowForm(g_AutoItemInfor, true);
  } else {
    g_AutoItemInfor->SetVisible(true);
  }
}

namespace {
std::unique_ptr<AutoItemInfor>& RetiredAutoItemInfor() {
  static std::unique_ptr<AutoItemInfor> w;
  return w;
}
}  // namespace

void AutoItemInfor::Close() {
  AutoItemInfor* old = g_AutoItemInfor;
  if (!old) return;
  g_AutoItemInfor = nullptr;
  old->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(old);
  RetiredAutoItemInfor().reset(old);
}

void AutoItemInfor::FreeWindows() {
  Close();
  RetiredAutoItemInfor().reset();
}

void AutoItemInfor::ScrollUp() {
  if (Text->FirstLine > 0) --Text->FirstLine;
}

void AutoItemInfor::ScrollDown() {
  const int visible = Text->Height / std::max(1, Text->LineStep);
  const int spare = static_cast<int>(Text->Lines.size()) - visible;
  if (spare == 1) return;
  if (Text->FirstLine < spare - 1) ++Text->FirstLine;
}

void AutoItemInfor::Draw() {
  namespace aw = auto_supply_window;
  aw::DrawFrame(*this, BackPic, TitlePic, aw::kHelpTitle);
}

void AutoItemInfor::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
