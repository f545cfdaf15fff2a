#pragma once
// The advanced crafting window: cooking, alchemy and carpentry products are made from gathered
// materials by recipe. Every craftable product is a record of the item table that names its job,
// the skill level it needs and its four materials; the window lists those the own skill allows,
// counts the materials in the bag (or the militia's material store), and runs one request per
// product to the server, paced by the skill and paid in stamina, with a working tool in the bag.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamebase/settings_layout.h"
#include "net/item_rec5.h"
#include "ui/mobile_form.h"

namespace qel {

class TItemImage;
class Twb_Button;

// Where crafting counts its materials: store kind 1 the bag, 2 the militia's material store, 4
// the material store for synthesis. The militia storage window owns the store; until it exists
// this record holds what the crafting windows read of it.
struct TMaterialStoreView {
  std::uint8_t StoreKind = 1;
  std::uint8_t Mode = 0;  // 1 deposit, 2 withdraw
  struct TRecord {
    std::uint16_t ItemId = 0;
    std::uint16_t Quantity = 0;
  };
  std::vector<TRecord> Records;
  int Capacity = 0;     // records
  int StackLimit = 0;   // pieces of one item
  const TRecord* Find(std::uint16_t itemId) const;
  // The stored quantity of a stackable item; 0 when none is stored or the item does not stack.
  int StoredCount(std::uint16_t itemId) const;
  void TakeOne(std::uint16_t itemId);
};
inline TMaterialStoreView g_MaterialStore;

struct TItemMaterial {
  std::uint16_t ItemId = 0;  // 0 = an empty line
  std::string Name;
  std::int16_t Needed = 0;
  std::uint16_t Held = 0;
};

struct TItemData {
  std::uint16_t ToolId = 0;
  std::uint16_t ProductId = 0;  // 0 = no recipe chosen
  std::uint8_t RequiredLevel = 0;
  std::string ProductName;
  std::int32_t HeldMeasure = 0;
  std::int32_t Total = 0;
  std::int32_t Remaining = 0;
  std::int32_t Maximum = 0;
  std::array<TItemMaterial, 4> Materials{};
};

// A job's remembered choice: the last product, the quantity mode (1 one, 2 the maximum, 3 typed)
// and the typed quantity (1..1000).
struct THighJobSetting {
  std::uint16_t LastProduct = 0;
  std::int32_t Mode = 1;
  std::int32_t Quantity = 1;
};

// Sets the own work kind and opens the window with the first working tool of the kind (7
// cooking, 11 alchemy) in the bag; "身上沒有工具" without one. False when nothing opened.
bool HighLvJob_OpenWithTool(int workKind);
// Sets the own work kind; for carpentry (10) finds a working carpentry tool and makes it the
// current tool slot.
bool HighLvJob_FindCarpentryTool(int workKind);
// The pause between two step requests and the stamina of one product for d = own skill level
// less the recipe's level.
int HighLvJob_StepInterval(int d);
int HighLvJob_StaminaCost(int d);
// How many products the held materials allow (carpentry also stops at 60 with the held measure);
// lines that ask for no piece do not bound the count, and a recipe none of whose lines asks for a
// piece allows none.
int HighLvJob_CountMaximum(const std::array<TItemMaterial, 4>& lines, bool carpentry, int heldMeasure);

class TJ_HighLvJobFrom : public Tk_MobileForm {
 public:
  static constexpr int kJobs = 5;
  static constexpr SetsPos kSettingsOffset = SetsLayout::kCraftingRecords;  // job j's record at + 10 (j - 1)
  static constexpr std::uint32_t kAnswerWait = 30000;

  TJ_HighLvJobFrom();
  ~TJ_HighLvJobFrom() override;
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonUp(int shift, int x, int y) override;

  void Open();
  // Recipe n (1-based) of the list.
  void SelectRecipe(int n);
  void CountMaterials();
  static std::uint8_t MeasureHeld(std::uint16_t productId);
  // The quantity option i + 1 (1 one, 2 the maximum, 3 a typed number).
  void ChooseQuantityMode(int mode);
  void Start();
  void Stop();
  // The server made one product: the next request may go.
  void StepAnswered() { Ready = true; }
  // One frame of a run.
  void RunStep();
  bool JobAllowed(int job) const;

  int Job = 1;
  int SkillNumber = 4;
  TItemData Data;
  struct TRecipe {
    int RecordIndex = 0;
    std::uint16_t ProductId = 0;
  };
  std::vector<TRecipe> Recipes;
  std::array<THighJobSetting, kJobs + 1> Settings{};  // 1..5
  bool Running = false, Ready = false, MaterialsSuffice = false;
  int IntervalMs = 0;
  std::uint32_t LastStepAt = 0, StartedAt = 0, ElapsedMs = 0;
  std::array<TItemImage*, 5> Pictures{};  // the product, then the four materials
  std::vector<TItemImage*> RecipeIcons;

 private:
  void BuildRecipes();
  void Restore();
  void TakeRecipe(std::uint16_t productId);
  void SaveSetting() const;
  int OwnSkill(int job) const;
  int ToolSlot() const;
  void Text(int x, int y, const std::string& text, int paletteColour) const;

  Twb_Button* okButton_ = nullptr;
  Twb_Button* cancelButton_ = nullptr;
  int backPic_ = -1, frame1Pic_ = -1, frame2Pic_ = -1, labelPic_ = -1, panelPic_ = -1, checkPic_ = -1;
};

// Made when the game stage begins; null outside it.
inline TJ_HighLvJobFrom* g_HighLvJobForm = nullptr;
void HighLvJob_Create();
void HighLvJob_Free();

}  // namespace qel
