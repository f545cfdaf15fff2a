/*
 * Runs the window for the three advanced crafts, from the tool in the bag to a series of craft
 * requests. HighLvJob_OpenWithTool stores the work kind and tool slot that Open reads to pick the
 * job, list its recipes and restore the last choice. Selecting a recipe fills Data and counts the
 * materials in the bag or the store, as g_MaterialStore.StoreKind says. Start fixes the number of
 * runs and makes the window modal; from then on Draw calls RunStep each frame, which sends one
 * request at a time and waits for Ready before the next. Stop ends the run, saves the choice and
 * hides the window.
 */
#include "items/high_level_job.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "common/game_clock.h"
#include "common/settings.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gameui/item_image.h"
#include "items/craft_forms.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace high_job_text {
inline constexpr const char* kNoTool = "\xA8\xAD\xA4\x57\xA8\x53\xA6\xB3\xA4\x75\xA8\xE3";  // 身上沒有工具
inline constexpr const char* kCookLow = "\xBC\x70\xC3\xC0\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC";  // 廚藝等級不足
inline constexpr const char* kAlchemyLow = "\xB7\xD2\xA4\xA6\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC";  // 煉丹等級不足
inline constexpr const char* kCarpentryLow = "\xA4\xEC\xA6\x4B\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC";  // 木匠等級不足
inline constexpr const char* kStoreStackFull = "\xA4\x77\xB9\x46\xA7\xF7\xAE\xC6\xAE\x77\xB0\xEF\xC5\x7C\xA4\x57\xAD\xAD";  // 已達材料庫堆疊上限
inline constexpr const char* kBagStackFull = "\xA4\x77\xB9\x46\xA8\xAD\xA4\x57\xB0\xEF\xC5\x7C\xA4\x57\xAD\xAD";  // 已達身上堆疊上限
inline constexpr const char* kNoStamina = "\xC5\xE9\xA4\x4F\xA4\xA3\xA8\xAC\x2C\xB5\x4C\xAA\x6B\xA6\x58\xA6\xA8";  // 體力不足,無法合成
inline constexpr const char* kStoreFull = "\xA7\xF7\xAE\xC6\xAE\x77\xAA\xC5\xB6\xA1\xA4\x77\xBA\xA1\xA1\x41\xB5\x4C\xAA\x6B\xA6\x58\xA6\xA8";  // 材料庫空間已滿，無法合成
inline constexpr const char* kMaxLabel = "\xB3\xCC\xA4\x6A\xA6\x58\xA6\xA8\xBC\xC6\xB6\x71\x3A\x20\x20\x20\x20\xAD\xD3";  // 最大合成數量:    個
inline constexpr const char* kDoneLabel = "\xA4\x77\xA7\xB9\xA6\xA8";  // 已完成
inline constexpr const char* kTimeLabel = "\xB1\x7A\xA9\xD2\xAA\xE1\xB6\x4F\xAA\xBA\xAE\xC9\xB6\xA1\x3A\x20\x20\x20\x20\x20\x20\x20\x20\xAC\xED";  // 您所花費的時間:        秒
inline constexpr const char* kAskQuantity = "\x20\x20\x20\x20\x20\xA1\x6D\xBD\xD0\xBF\xE9\xA4\x4A\xBC\xC6\xB6\x71\xA1\x6E\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\xBD\x64\xB3\xF2\x20\x28\x31\x2D\x31\x30\x30\x30\x29";  //      《請輸入數量》            範圍 (1-1000)
}  // namespace high_job_text

namespace high_job_ui {
namespace {

namespace hj = high_job_text;

constexpr int kHighJobWidth = 248, kHighJobHeight = 436;
constexpr int kHighJobRed = 13, kHighJobYellow = 16, kHighJobWhite = 49;
// Counted in the units of MeasureHeld, not in pieces: one unit is up to 50 pieces of the product.
constexpr int kHighJobStackLimit = 60;
// The same upper bound is written out in the text of kAskQuantity, so the two must change
// together.
constexpr int kHighJobMostTyped = 1000;

// itemClass and requirementKind pick the job's products from the item table, lifeSkill indexes the
// role's JobSkills, skillNumber goes into the craft request, and lowText is shown when JobAllowed
// refuses.
struct TJobRow {
  int workKind, itemClass, requirementKind, lifeSkill, skillNumber;
  const char* lowText;
};
// Jobs 1 cooking, 2 alchemy, 3 carpentry (row 0 unused).
constexpr std::array<TJobRow, 4> kHighJobRows = {{{0, 0, 0, 0, 0, ""},
                                               {7, 43, 11, 4, 4, hj::kCookLow},
                                               {11, 42, 12, 11, 11, hj::kAlchemyLow},
                                               {10, 49, 13, 8, 8, hj::kCarpentryLow}}};

void HighJobSay(const std::string& text) { PromptLine_Show(text, 0); }
void HighJobSound() {
  if (g_GameSets) g_GameSets->PlaySoundEx("b003", false);
}

Tcs_Man* OwnFigure() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }
// A missing role or an index outside 1..11 reads as level 0, so the rules below see such a skill
// as not learned.
int LifeSkill(int k) { return g_Role && k >= 1 && k <= 11 ? g_Role->JobSkills[static_cast<std::size_t>(k)].Level : 0; }

// The first used bag slot (0-based) holding one of the tools with durability left, -1 when none.
int FirstWorkingTool(std::initializer_list<std::uint16_t> tools) {
  if (!g_Role) return -1;
  for (std::size_t i = 0; i < g_Role->Bag.size(); ++i) {
    const TBagSlotRec& s = g_Role->Bag[i];
    if (s.Count > 0 && s.Hi != 0 && std::find(tools.begin(), tools.end(), s.ItemId) != tools.end())
      return static_cast<int>(i);
  }
  return -1;
}

// Characters listed in the settings craft without the step interval; RunStep still waits for Ready
// between their requests.
bool QuickCharacter() {
  if (!g_Role) return false;
  const auto& quick = GetSettings().craftQuickCharacters;
  return std::find(quick.begin(), quick.end(), static_cast<std::int32_t>(g_Role->CharNo)) != quick.end();
}

std::unique_ptr<TJ_HighLvJobFrom>& OwnedHighJobForm() {
  static std::unique_ptr<TJ_HighLvJobFrom> form;
  return form;
}

}  // namespace
}  // namespace high_job_ui
using namespace high_job_ui;

// ---- The material store view ----

const TMaterialStoreView::TRecord* TMaterialStoreView::Find(std::uint16_t itemId) const {
  // The result points into Records, so it must not be kept across a change of the list.
  for (const TRecord& r : Records)
    if (r.ItemId == itemId) return &r;
  return nullptr;
}

// Items whose stack mode is not 2 count as 0 here even when a record exists, whereas Find returns
// that record.
int TMaterialStoreView::StoredCount(std::uint16_t itemId) const {
  const TRecord* r = Find(itemId);
  return r && ObjData_GetStackMode(itemId) == 2 ? r->Quantity : 0;
}

// Takes from the first matching record that still has pieces, so a quantity cannot fall below 0. A
// record that reaches 0 stays in the list and still takes up a place when Start compares the list
// with Capacity.
void TMaterialStoreView::TakeOne(std::uint16_t itemId) {
  for (TRecord& r : Records)
    if (r.ItemId == itemId && r.Quantity > 0) return void(--r.Quantity);
}

// ---- Rules ----

bool HighLvJob_OpenWithTool(int workKind) {
  // The work kind is set before the tool search and stays set even when no tool is found. Open
  // reads it to choose the job.
  if (Tcs_Man* own = OwnFigure()) own->WorkKind = static_cast<std::uint8_t>(workKind);
  int slot = -1;
  if (workKind == 7) slot = FirstWorkingTool({26005, 26060, 26065, 26070});
  else if (workKind == 11) slot = FirstWorkingTool({26012, 26063, 26068, 26073});
  // Only kinds 7 and 11 search for a tool here, so another kind also ends with this message.
  // Carpentry has its own function below.
  if (slot < 0 || !g_Role) {
    HighJobSay(hj::kNoTool);
    return false;
  }
  g_Role->WorkToolSlot = slot;
  if (g_HighLvJobForm) g_HighLvJobForm->Open();
  return true;
}

// Stores the carpentry tool for a later Open, but neither opens the window nor shows a message;
// the caller learns the outcome from the result.
bool HighLvJob_FindCarpentryTool(int workKind) {
  if (Tcs_Man* own = OwnFigure()) own->WorkKind = static_cast<std::uint8_t>(workKind);
  if (workKind != 10 || !g_Role) return false;
  const int slot = FirstWorkingTool({26007, 26061, 26066, 26071});
  if (slot < 0) return false;
  g_Role->WorkToolSlot = slot;
  return true;
}

// Milliseconds between requests, where d is the skill level minus the required level. At d 0 a
// step takes 2200, at d 5 it takes 1200, and from d 10 on it stays at 200.
int HighLvJob_StepInterval(int d) { return 2200 - 200 * std::min(d, 10); }
int HighLvJob_StaminaCost(int d) { return d > 8 ? 1 : 8 - d; }

// The scarcest material decides: 30 held of 10 needed and 8 held of 4 needed allow 3 and 2 runs,
// so the result is 2. The first line must be held at all, or the result is 0. For carpentry, a
// held measure of 58 leaves room for 2 runs under the limit of 60.
int HighLvJob_CountMaximum(const std::array<TItemMaterial, 4>& lines, bool carpentry, int heldMeasure) {
  if (lines[0].Held == 0) return 0;
  int runs = -1;  // no line bounds the count yet
  for (const TItemMaterial& m : lines) {
    // A line that needs nothing sets no bound, and skipping it also avoids a division by zero.
    if (m.Needed <= 0) continue;
    const int n = m.Held / m.Needed;
    runs = runs < 0 ? n : std::min(runs, n);
  }
  if (runs < 0) return 0;
  if (carpentry) runs = std::min(runs, std::max(0, kHighJobStackLimit - heldMeasure));
  return runs;
}

// ---- The window ----

TJ_HighLvJobFrom::TJ_HighLvJobFrom() {
  SetBorder(0);
  SetWidth(kHighJobWidth);
  SetHeight(kHighJobHeight);
  Left = 400 - kHighJobWidth / 2;
  Top = 32;
  WindowSlot = 27;
  backPic_ = Ui_FindPicId("FormAssemble");
  frame1Pic_ = Ui_FindPicId("frame1");
  frame2Pic_ = Ui_FindPicId("frame2");
  labelPic_ = Ui_FindPicId("NB_184x22label");
  panelPic_ = Ui_FindPicId("Bk1");
  checkPic_ = Ui_FindPicId("Check1");
  for (std::size_t i = 0; i < Pictures.size(); ++i) {
    auto* p = new TItemImage(this);
    // Picture 0 is the product. Pictures 1 to 4 are the materials, at heights 120, 155, 190 and
    // 225, level with the frames Draw paints.
    if (i == 0) p->SetBounds(109, 48, 32, 32);
    else p->SetBounds(15, 85 + 35 * static_cast<int>(i), 32, 32);
    Pictures[i] = p;
  }
  okButton_ = Craft_Button(this, "btn_yes2", 60, 380, 56, 30, [this] { Start(); });
  cancelButton_ = Craft_Button(this, "btn_no2", 130, 380, 56, 30, [this] { Stop(); });
  // The jobs' remembered choices, a mode or quantity out of range read as 1.
  for (int j = 1; j <= kJobs && g_GameSets; ++j) {
    // Each job takes 10 bytes: the product as a word, then mode and quantity as 32-bit numbers at
    // offsets 2 and 6. Job 2 therefore starts 10 bytes after job 1. SaveSetting writes the same
    // layout.
    const SetsPos at = kSettingsOffset + 10 * (j - 1);
    THighJobSetting& s = Settings[static_cast<std::size_t>(j)];
    s.LastProduct = g_GameSets->Word(at);
    s.Mode = g_GameSets->Int32(at + 2);
    s.Quantity = g_GameSets->Int32(at + 6);
    if (s.Mode < 1 || s.Mode > 3) s.Mode = 1;
    if (s.Quantity < 1 || s.Quantity > kHighJobMostTyped) s.Quantity = 1;
  }
  SetVisible(false);
}

TJ_HighLvJobFrom::~TJ_HighLvJobFrom() {
  // Start made the menu handler modal for this window, so a window destroyed in the middle of a
  // run has to end that state first.
  if (Running && g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
}

int TJ_HighLvJobFrom::OwnSkill(int job) const {
  return job >= 1 && job <= 3 ? LifeSkill(kHighJobRows[static_cast<std::size_t>(job)].lifeSkill) : 0;
}

// Each job needs a base skill of at least 50 and its own skill learned. For cooking, any one of
// the skills 1 to 3 will do as the base. Job 0 is refused.
bool TJ_HighLvJobFrom::JobAllowed(int job) const {
  switch (job) {
    case 1: return (LifeSkill(1) >= 50 || LifeSkill(2) >= 50 || LifeSkill(3) >= 50) && LifeSkill(4) != 0;
    case 2: return LifeSkill(7) >= 50 && LifeSkill(11) != 0;
    case 3: return LifeSkill(5) >= 50 && LifeSkill(8) != 0;
    default: return false;
  }
}

// Searches by item id on every call instead of trusting the slot found at opening. When one tool
// wears out, another with the same id takes over, but a different kind of tool does not.
int TJ_HighLvJobFrom::ToolSlot() const {
  if (!g_Role || Data.ToolId == 0) return -1;
  for (std::size_t i = 0; i < g_Role->Bag.size(); ++i) {
    const TBagSlotRec& s = g_Role->Bag[i];
    if (s.Count > 0 && s.ItemId == Data.ToolId && s.Hi != 0) return static_cast<int>(i);
  }
  return -1;
}

void TJ_HighLvJobFrom::Open() {
  const Tcs_Man* own = OwnFigure();
  const int kind = own ? own->WorkKind : 0;
  if (kind == 7) Job = 1;
  else if (kind == 11) Job = 2;
  else if (kind == 10) Job = 3;
  SkillNumber = kHighJobRows[static_cast<std::size_t>(Job)].skillNumber;
  // On refusal the window stays as it was, since the recipes are not rebuilt and nothing is shown.
  if (!JobAllowed(Job)) return HighJobSay(kHighJobRows[static_cast<std::size_t>(Job)].lowText);
  BuildRecipes();
  Restore();
  Running = false;
  // WorkToolSlot counts from 0 and BagSlot from 1. ToolSlot later looks for the id stored here.
  const TBagSlotRec* tool = g_Role ? g_Role->BagSlot(g_Role->WorkToolSlot + 1) : nullptr;
  Data.ToolId = tool ? tool->ItemId : 0;
  if (!Visible) SetVisible(true);
  if (Visible && g_MenuHandler) g_MenuHandler->SetFocus(this, false);
}

// Recipes and RecipeIcons are rebuilt together and stay parallel: entry n - 1 of both belongs to
// recipe n. This must not be called from an icon's click handler, because it deletes the icons.
void TJ_HighLvJobFrom::BuildRecipes() {
  for (TItemImage* icon : RecipeIcons) delete icon;
  RecipeIcons.clear();
  Recipes.clear();
  Data.Maximum = 0;
  const TJobRow& row = kHighJobRows[static_cast<std::size_t>(Job)];
  const auto& records = ObjData_Table().records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ObjDataRecord& r = records[i];
    // The third requirement of an item carries the craft skill; level 0 there means the item is
    // not a product of these jobs.
    const int level = r.requirementLevels[2];
    if (level == 0 || r.classByte != row.itemClass || r.requirementKinds[2] != row.requirementKind) continue;
    if (OwnSkill(Job) < level) continue;
    int ids = 0;
    for (std::uint16_t id : r.repairIds) ids += id;
    // An item that names no materials cannot be crafted, so it is left out.
    if (ids == 0) continue;
    Recipes.push_back({static_cast<int>(i), r.id});
    const int n = static_cast<int>(Recipes.size());
    auto* icon = new TItemImage(this);
    // Icons stand to the right of the window, five to a row and 34 pixels apart. The seventh gets
    // column 1 and row 1, which is 40 pixels right of the window edge and 40 down.
    icon->SetBounds(Width + 6 + 34 * ((n - 1) % 5), 6 + 34 * ((n - 1) / 5), 32, 32);
    icon->SetTag(n - 1);
    icon->SetItem(r.id, 0, 0, 0, 1, true);
    icon->OnLeftDown = [this, n](int) { SelectRecipe(n); };
    RecipeIcons.push_back(icon);
  }
}

void TJ_HighLvJobFrom::TakeRecipe(std::uint16_t productId) {
  // Index 0 stands for an unknown item. Data and the pictures then keep the previous recipe.
  const ObjDataRecord* r = ObjData_IndexOf(productId) != 0 ? ObjData_Find(productId) : nullptr;
  if (!r) return;
  Data.ProductId = productId;
  Data.RequiredLevel = r->requirementLevels[2];
  Data.ProductName = r->name;
  for (std::size_t i = 0; i < Data.Materials.size(); ++i) {
    TItemMaterial& m = Data.Materials[i];
    m.ItemId = r->repairIds[i];
    m.Needed = r->repairQuantities[i];
    // The held amounts start at 0 here; CountMaterials has to follow to fill them and the maximum.
    m.Held = 0;
    m.Name = m.ItemId != 0 ? ObjData_GetName(m.ItemId) : std::string();
  }
  Pictures[0]->SetItem(productId, 0, 0, 0, 1, true);
  for (std::size_t i = 0; i < Data.Materials.size(); ++i) {
    const TItemMaterial& m = Data.Materials[i];
    Pictures[i + 1]->SetItem(m.ItemId, 0, 0, 0, 1, m.ItemId != 0);
  }
}

void TJ_HighLvJobFrom::Restore() {
  const std::uint16_t saved = Settings[static_cast<std::size_t>(Job)].LastProduct;
  const bool listed = std::any_of(Recipes.begin(), Recipes.end(), [saved](const TRecipe& r) { return r.ProductId == saved; });
  // The tool id is carried over the reset, because ToolSlot depends on it while the rest of Data
  // belongs to the old product.
  const std::uint16_t tool = Data.ToolId;
  Data = {};
  Data.ToolId = tool;
  for (TItemImage* p : Pictures) p->SetItem(0, 0, 0, 0, 0, false);
  // A remembered product the skill no longer lists is not offered.
  if (saved == 0 || !listed) return;
  TakeRecipe(saved);
  CountMaterials();
}

// The carpentry stack measure: the pieces of the last bag slot holding the product, in fifties
// rounded up.
std::uint8_t TJ_HighLvJobFrom::MeasureHeld(std::uint16_t productId) {
  std::int32_t q = 0;
  if (g_Role)
    for (const TBagSlotRec& s : g_Role->Bag)
      if (s.Count > 0 && s.ItemId == productId) q = s.Count;
  // Adding 49 before dividing rounds up: 50 pieces give 1, 51 give 2 and 120 give 3, while none
  // gives 0.
  return static_cast<std::uint8_t>((q + 49) / 50);
}

void TJ_HighLvJobFrom::SelectRecipe(int n) {
  Data.Maximum = 0;
  if (Running || n < 1 || n > static_cast<int>(Recipes.size())) return;
  const std::uint16_t productId = Recipes[static_cast<std::size_t>(n - 1)].ProductId;
  // Measured before the materials are counted, so that a recipe without materials in the bag does
  // not keep the last product's measure for the stack-limit notice.
  if (Job == 3) Data.HeldMeasure = MeasureHeld(productId);
  TakeRecipe(productId);
  // Kept in memory only at this point; Stop writes it to the settings.
  Settings[static_cast<std::size_t>(Job)].LastProduct = Data.ProductId;
  CountMaterials();
  HighJobSound();
}

// Fills Held, MaterialsSuffice and the maximum from the bag (kind 1) or the material store (kind
// 2). The early returns leave Data.Maximum untouched, so both SelectRecipe and Restore clear it
// beforehand. A needed material that is found nowhere does not clear MaterialsSuffice, but its
// held count of 0 brings the maximum to 0, and Start stops on that.
void TJ_HighLvJobFrom::CountMaterials() {
  MaterialsSuffice = true;
  for (TItemMaterial& m : Data.Materials) m.Held = 0;
  const int kind = g_MaterialStore.StoreKind;
  if (kind != 1 && kind != 2) return;
  if (kind == 2 && g_MaterialStore.Records.empty()) return;
  for (TItemMaterial& m : Data.Materials) {
    if (m.ItemId == 0) continue;
    if (kind == 1 && g_Role) {
      for (const TBagSlotRec& s : g_Role->Bag) {
        if (s.Count <= 0 || s.ItemId != m.ItemId) continue;
        // Held has 16 bits, so a larger bag count is cut to 65535 instead of wrapping to a small
        // number.
        m.Held = static_cast<std::uint16_t>(std::min<std::int32_t>(s.Count, 65535));
        if (m.Held < m.Needed) MaterialsSuffice = false;
      }
    } else {
      for (const TMaterialStoreView::TRecord& r : g_MaterialStore.Records) {
        if (r.ItemId != m.ItemId) continue;
        m.Held = r.Quantity;
        if (m.Held < m.Needed) MaterialsSuffice = false;
      }
    }
  }
  if (std::all_of(Data.Materials.begin(), Data.Materials.end(), [](const TItemMaterial& m) { return m.Held == 0; })) {
    MaterialsSuffice = false;
    return;
  }
  Data.HeldMeasure = MeasureHeld(Data.ProductId);
  Data.Maximum = HighLvJob_CountMaximum(Data.Materials, Job == 3, Data.HeldMeasure);
  if (kind == 2)
    if (const TMaterialStoreView::TRecord* stored = g_MaterialStore.Find(Data.ProductId)) {
      // The product must also fit on its stored stack. With a stack limit of 1000 and 997 stored,
      // a maximum of 8 drops to 3. A product not yet stored has no such bound here; Start checks
      // for a free record instead.
      const int room = std::max(0, g_MaterialStore.StackLimit - stored->Quantity);
      if (room < Data.Maximum) Data.Maximum = room;
    }
}

void TJ_HighLvJobFrom::ChooseQuantityMode(int mode) {
  if (Running || mode < 1 || mode > 3) return;
  HighJobSound();
  THighJobSetting& s = Settings[static_cast<std::size_t>(Job)];
  s.Mode = mode;
  if (mode != 3 || !g_TextInputForm) return;
  // The answer may come after Job has changed, so the typed quantity goes to the job it was asked
  // for.
  const int job = Job;
  g_TextInputForm->AskNumberPreset(s.Quantity, hj::kAskQuantity, [this, job](bool ok, int value) {
    // Cancelling keeps mode 3 with the previous quantity. A number outside 1..1000 asks again.
    if (!ok) return;
    if (value >= 1 && value <= kHighJobMostTyped) {
      Settings[static_cast<std::size_t>(job)].Quantity = value;
      return;
    }
    ChooseQuantityMode(3);
  });
}

void TJ_HighLvJobFrom::Start() {
  const int storeKind = g_MaterialStore.StoreKind;
  // With nothing to make, the only messages are for a full stack: the store's for kind 2, the
  // bag's for kind 1. Other causes end silently.
  if (Data.Maximum == 0) {
    const TMaterialStoreView::TRecord* stored = g_MaterialStore.Find(Data.ProductId);
    if (storeKind == 2 && stored && stored->Quantity == g_MaterialStore.StackLimit)
      HighJobSay(Data.ProductName + hj::kStoreStackFull);
    if (storeKind == 1 && Data.HeldMeasure == kHighJobStackLimit) HighJobSay(Data.ProductName + hj::kBagStackFull);
    return;
  }
  if (Running || Data.ProductId == 0 || !JobAllowed(Job) || !MaterialsSuffice) return;
  // The margin over the required level sets the stamina cost: skill 12 for a level 10 recipe gives
  // 2 and costs 6.
  const int d = OwnSkill(Job) - Data.RequiredLevel;
  if (!g_Role || g_Role->Sp < HighLvJob_StaminaCost(d)) return HighJobSay(hj::kNoStamina);
  const THighJobSetting& s = Settings[static_cast<std::size_t>(Job)];
  // Mode 1 makes one, mode 2 the maximum, and mode 3 the typed quantity cut to the maximum, so 50
  // typed with a maximum of 12 makes 12.
  Data.Total = s.Mode == 1 ? 1 : s.Mode == 2 ? Data.Maximum : std::min(s.Quantity, Data.Maximum);
  // A product the store does not hold yet needs a record of its own, so a full list ends the
  // attempt and closes the window.
  if (storeKind == 2 && !g_MaterialStore.Find(Data.ProductId) &&
      static_cast<int>(g_MaterialStore.Records.size()) >= g_MaterialStore.Capacity) {
    HighJobSay(hj::kStoreFull);
    return Stop();
  }
  Running = Ready = true;
  // LastStepAt starts at the present time, so the first request also waits one step interval.
  StartedAt = LastStepAt = GameClock::Now();
  ElapsedMs = 0;
  Data.Remaining = Data.Total;
  if (g_MenuHandler) g_MenuHandler->SetModal(true, this);
}

void TJ_HighLvJobFrom::SaveSetting() const {
  if (!g_GameSets) return;
  if (Job < 1 || Job > kJobs) return;
  const SetsPos at = kSettingsOffset + 10 * (Job - 1);
  const THighJobSetting& s = Settings[static_cast<std::size_t>(Job)];
  g_GameSets->SetWord(at, s.LastProduct);
  g_GameSets->SetInt32(at + 2, s.Mode);
  g_GameSets->SetInt32(at + 6, s.Quantity);
}

void TJ_HighLvJobFrom::Stop() {
  // Read before Running is cleared, so that the modal state is released only if a run had set it.
  const bool wasModal = Running;
  Running = false;
  SaveSetting();
  Data.Total = 0;
  if (g_MenuHandler && wasModal) g_MenuHandler->SetModal(false, nullptr);
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  SetVisible(false);
  // Back to the bag as the source, so a store choice does not carry over to the next opening.
  g_MaterialStore.StoreKind = 1;
}

// One frame of a run, called from Draw while Running is set. The tool and the answer timeout are
// checked before Ready, so a run that waits for an answer can still end.
void TJ_HighLvJobFrom::RunStep() {
  const std::uint32_t now = GameClock::Now();
  // The clock stops with the last request, so the time shown no longer grows during the closing
  // delay.
  if (Data.Remaining > 0) ElapsedMs = now - StartedAt;
  const int d = OwnSkill(Job) - Data.RequiredLevel;
  IntervalMs = QuickCharacter() ? 0 : HighLvJob_StepInterval(d);
  if (ToolSlot() < 0) {
    HighJobSay(std::string(WorkMessages[work_text::kToolBroken]));
    return Stop();
  }
  // Measured from the last request. Without this limit, a request that is never answered would
  // leave the window modal for good.
  if (now - LastStepAt >= kAnswerWait) return Stop();
  if (!Ready) return;
  if (now - LastStepAt <= static_cast<std::uint32_t>(std::max(IntervalMs, 0))) return;
  // After the last run is answered, the window stays a little over 1.1 seconds so the final count
  // can be read.
  if (Data.Remaining == 0) {
    if (now - LastStepAt > 1100) Stop();
    return;
  }
  if (!g_Role || g_Role->Sp < HighLvJob_StaminaCost(d)) {
    HighJobSay(hj::kNoStamina);
    return Stop();
  }
  if (Data.Remaining < 1) return;
  const int slot = ToolSlot();
  if (slot < 0) return Stop();
  if (g_MsgSender)
    g_MsgSender->SendAdvancedCraft(g_MaterialStore.StoreKind == 1, SkillNumber,
                                   g_Role->Bag[static_cast<std::size_t>(slot)].Item(), slot, Data.ProductId);
  // Blocks further requests until Ready is set again. Remaining falls on sending, not on the
  // answer, so the finished count in Draw already includes the request under way.
  Ready = false;
  LastStepAt = now;
  --Data.Remaining;
}

void TJ_HighLvJobFrom::Text(int x, int y, const std::string& text, int paletteColour) const {
  Craft_PaletteText(Left, Top, x, y, text, paletteColour);
}

void TJ_HighLvJobFrom::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  const THighJobSetting& s = Settings[static_cast<std::size_t>(Job)];
  for (int i = 0; i < 3; ++i) {
    const bool chosen = s.Mode == i + 1;
    // The check picture holds two 16-pixel halves: the left one empty, the right one for the
    // chosen option.
    Ui_DrawPicRect(checkPic_, Left + 13 + 75 * i, Top + 350, Twb_Rect{chosen ? 16 : 0, 0, chosen ? 32 : 16, 16}, true, 31);
    Text(30 + 75 * i, 351, std::string(QuantityWords[static_cast<std::size_t>(i)]),
         chosen ? kHighJobRed : kHighJobWhite);
  }
  if (!Recipes.empty()) {
    // Index of the last icon row, not the number of rows: 7 recipes give 1, and the loop then
    // paints rows 0 and 1 between the top and bottom edges.
    const int rows = (static_cast<int>(Recipes.size()) - 1) / 5;
    Ui_DrawPicRect(panelPic_, Left + Width, Top, Twb_Rect{34, 153, 214, 159}, true, 31);
    for (int r = 0; r <= rows; ++r)
      Ui_DrawPicRect(panelPic_, Left + Width, Top + 6 + 34 * r, Twb_Rect{34, 193, 214, 227}, true, 31);
    Ui_DrawPicRect(panelPic_, Left + Width, Top + 38 + 34 * rows, Twb_Rect{34, 361, 214, 367}, true, 31);
  }
  Ui_DrawPic(frame1Pic_, Left + 100, Top + 40, true, 31);
  for (int i = 0; i < 4; ++i) {
    Ui_DrawPic(frame2Pic_, Left + 13, Top + 120 + 35 * i, true, 31);
    Ui_DrawPic(labelPic_, Left + 50, Top + 120 + 35 * i, true, 31);
  }
  const int nameLength = static_cast<int>(Data.ProductName.size());
  // Centres the name at 8 pixels per byte: a name of 6 bytes starts 24 pixels left of the middle.
  Text(Width / 2 - 8 * (nameLength / 2), 95, Data.ProductName, kHighJobRed);
  for (std::size_t i = 0; i < Data.Materials.size(); ++i) {
    const TItemMaterial& m = Data.Materials[i];
    if (m.ItemId == 0) continue;
    const int y = 124 + 35 * static_cast<int>(i);
    Text(55, y, m.Name, kHighJobWhite);
    Text(172, y, std::to_string(m.Held), m.Held < m.Needed ? kHighJobRed : kHighJobYellow);
    Text(206, y, "/" + std::to_string(m.Needed), kHighJobWhite);
  }
  const std::string typed = std::to_string(s.Quantity);
  Text(194 - 4 * static_cast<int>(typed.size()), 351, typed, kHighJobYellow);
  Text(15, 280, hj::kMaxLabel, kHighJobWhite);
  Text(121, 280, std::to_string(Data.Maximum), Data.Maximum == 0 ? kHighJobRed : kHighJobYellow);
  if (Running) {
    const std::string head = std::string(hj::kDoneLabel) + Data.ProductName + ":";
    Text(15, 300, head + std::string(QuantityWords[2]), kHighJobWhite);
    const int made = Data.Total - Data.Remaining;
    Text(15 + 8 * static_cast<int>(head.size()) + 2, 300, std::to_string(made), made == 0 ? kHighJobRed : kHighJobYellow);
    Text(15, 320, hj::kTimeLabel, kHighJobWhite);
    char seconds[32];
    // Prints seconds without trailing zeros: 1500 ms becomes 1.5 and 2000 ms becomes 2.
    std::snprintf(seconds, sizeof seconds, "%.15g", ElapsedMs / 1000.0);
    Text(137, 320, seconds, kHighJobYellow);
    // Comes last because it may call Stop, which clears Data.Total and hides the window; Update
    // tests Visible again after Draw for this reason.
    RunStep();
  }
}

// The quantity boxes are drawn by the window, not children: a left release inside box i chooses
// quantity option i + 1, then the release ends a drag as on any window.
void TJ_HighLvJobFrom::DoLeftButtonUp(int shift, int x, int y) {
  const int box = Craft_OptionBoxAt(*this, 13, 350, x, y);
  if (box >= 0 && !Running) ChooseQuantityMode(box + 1);
  Tk_MobileForm::DoLeftButtonUp(shift, x, y);
}

void TJ_HighLvJobFrom::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  // Keeps at least 20 pixels of the window's width within reach at the left edge, so that it can
  // be dragged back.
  Left = std::clamp(Left, 20 - Width, 780);
  Top = std::clamp(Top, 0, 580);
  Draw();
  if (!Visible) return;  // the run ended this frame
  if (Craft_MouseOver(*this, handler)) handler.UnderMouse = this;
  // The children are updated after Draw so that pictures and buttons land on top of the
  // background.
  UpdateChildren(handler);
}

void HighLvJob_Create() { OwnedForm_CreateManaged(OwnedHighJobForm(), g_HighLvJobForm); }
void HighLvJob_Free() { OwnedForm_FreeManaged(OwnedHighJobForm(), g_HighLvJobForm); }

}  // namespace qel
