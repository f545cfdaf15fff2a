#pragma once
// The war-steed panel: page 1 status, page 2 common skills, page 3 commands and battle skills,
// page 4 saddlebag, page 5 saddlebag transfer; the attribute window (page 1's second window) and the
// skill-learning window (page 2's). Pages 1 to 4 share one position on the screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "panels/item_image.h"
#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;
class Twb_FixedLabel;
class Twb_Image;
class Twb_ScrollButton;
class Ti_AnimButton;
class Ti_StaticText;
class Tk_WugonLabel2;

// The 32 x 32 item slot of the saddlebag pages.
class Tmo_SRImage : public Tk_ItemImage {
 public:
  explicit Tmo_SRImage(Twb_GrBasic* parent);
  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  // Stores the content; a stacking item shows its amount (item bytes 1 and 2) as the caption.
  void SetContent(bool selected, std::uint16_t itemCode, std::uint8_t itemByte1, std::uint8_t itemByte2,
                  std::uint8_t itemByte3, std::uint16_t amount, std::uint16_t subNumber, std::uint16_t spare);
  void Clear();
  void SetSelected(bool flag) { selected = flag ? 1 : 0; }

  std::uint8_t selected = 0;
  std::uint16_t itemCode = 0;
  std::uint16_t amount = 0;
  std::uint16_t subNumber = 0;
  std::uint16_t itemByte3 = 0;
  std::uint16_t spare = 0;
  std::int32_t tag = 0;
  std::int32_t iconCode = 0;  // 0 nothing, -1 the forbidden slot, otherwise the item icon
  int selectPic = -1;
  std::function<void(int tag)> OnLeftDown;
  std::function<void(int tag)> OnRightDown;
};

// The experience thresholds of the steed's levels: entry L is where level L begins (L = 1..100).
std::uint32_t SRLevelExperience(int level);
// The status page's experience hint: "Error", the top-level text or the percentage to the next level.
std::string SRStatus_ExperienceHint(int level, std::uint64_t experience);
// The speed the status page shows for a steed.
int SRStatus_ShownSpeed(int level, int moveMode, int agilityBonus);
// The cost text of raising and the refund text of lowering a base value.
std::string SRAttribute_CostText(int base);
std::string SRAttribute_RefundText(int base);
int SRAttribute_Refund(int base);

// A picture name of the steed pages, with "_GB" on a simplified-Chinese system.
std::string SRPicName(const std::string& name);

// Shows page 1..5 of the panel (page 1 closes the others).
void SRPages_Open(int page);

// A page of the steed panel (1..5): the services its pages share.
class Tmo_SRPageForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 306, kHeight = 388;
  explicit Tmo_SRPageForm(int page);
  // Reads the record anew before the page is shown.
  virtual void Refresh() {}
  // Hides the page and its window.
  virtual void Close();
  // Pages 1 to 4 stand at one shared position, which a drag moves.
  void FollowSharedPosition(Twb_MenuHandler& handler);
  // The frame of a pictured page: the shared position, the drawing, the page under the mouse on
  // an opaque pixel of its background, then the controls.
  void UpdatePictured(Twb_MenuHandler& handler, int backPic);
  // The pictured pages' row of tabs 1..4 (this page's tab selected) and their close button.
  void AddTabRow(std::function<void(int tag)> click);
  void AddCloseButton();
  // A number in white small text centred on x at y of the page.
  void DrawCentredNumber(int value, int x, int y) const;
  int PageNo = 0;
};

// Page 1: portrait, name plate, kind badges, the attribute chart, six values with hints, renaming.
class Tmo_SRMainForm01 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm01();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void TabClick(int tag);
  void AttributeClick();
  void Close() override;
  void NameClick();
  // The rename box's OK with its typed text.
  void RenameConfirmed();
  void DrawAttributeChart() const;
  void ShowAttributeHint(int i) const;

  Tk_MobileForm* SecondPage = nullptr;  // the attribute window
  Tk_MobileForm* ThirdPage = nullptr;   // the skill-learning window
  Ti_StaticText* NameLabel = nullptr;
  std::array<Ti_StaticText*, 4> HintAreas{};
  Twb_Button* AttributeButton = nullptr;
  Twb_Button* CloseButton = nullptr;

 private:
  int backPic_ = -1, crossPic_ = -1, platePic_ = -1;
};

// Page 2: the learned common skills as icons (a click uses one, a drag puts it on a shortcut bar)
// and the eight block buttons that open the learning window.
class Tmo_SRMainForm02 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm02();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void Refresh() override;
  void Close() override;
  void TabClick(int tag);
  void GroupClick(int i);
  // Uses common skill n (1..32) with its checks and messages.
  virtual void UseSkill(int n);
  void RunSteedSkill(int n) { UseSkill(n); }
  // The learned skills as the icons show them (at most fifteen).
  std::vector<int> Icons;
  std::array<Ti_AnimButton*, 15> IconButtons{};
  std::array<Tk_WugonLabel2*, 8> BlockButtons{};

 private:
  int backPic_ = -1;
};

// Page 3: the steed's commands and learned battle skills as buttons (a click runs one, a drag puts
// it on a shortcut bar) and the three learning buttons of the battle skills.
class Tmo_SRMainForm03 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm03();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void Refresh() override;
  void Close() override;
  void OnTabClick(int tag);
  void OnLearnButton(int i);
  // Button 14 no longer offers the player-fight function.
  void HidePkButton();
  // Runs command n: battle skills 1..60, 101 walk, 102 run, 103 attack, 104 assist, 105 recall,
  // 106 follow distance, 107 the player-fight function.
  virtual void RunCommand(int n);
  void RunSteedCommand(int n) { RunCommand(n); }
  void ResetCommand();
  // The page's command buttons 1..15 (0 empty).
  std::vector<int> Commands;
  std::array<Ti_AnimButton*, 15> CommandButtons{};
  std::array<Tk_WugonLabel2*, 3> LearnButtons{};

 private:
  void SetButton(int k, int command);
  int backPic_ = -1;
};

// Page 4: the saddlebag's ten slots with its weight, and the way to the transfer page.
class Tmo_SRMainForm04 : public Tmo_SRPageForm {
 public:
  Tmo_SRMainForm04();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void Refresh() override;
  // Shows the saddlebag as the server last sent it.
  void SetContents();
  void OnTabClick(int tag);
  void OnManageClick();

  std::uint16_t bagWeight = 0, bagWeightMax = 0;
  std::array<Tmo_SRImage*, 10> Slots{};
  Twb_Button* ManageButton = nullptr;

 private:
  int backPic_ = -1, labelPic_ = -1;
};

// Page 5: the bag (thirty icons, scrolled by rows of five) beside the saddlebag's ten slots; items
// are chosen on either side and moved with the button of the direction.
class Tmo_SRMainForm05 : public Tmo_SRPageForm {
 public:
  static constexpr int kBagSlots = 100, kShown = 30, kLastRow = 13;
  static constexpr int kPageWidth = 560;
  Tmo_SRMainForm05();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int, int, int) override {}
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;
  // Shows both sides again as they are now.
  void Refresh() override;
  void Close() override;
  // Clears the selections and lists the bag from the top.
  void Open();
  // Selects or unselects a bag position (0-based) with its whole count, or a saddlebag slot.
  void ToggleBagItem(int position);
  void ToggleSlot(int slot);
  // Sends the request of the direction (1 take out, 2 put in) with the checks of weight and room.
  void Transfer(int direction);
  // The bag positions the page lists, from the first shown row on.
  std::vector<int> ShownPositions() const;
  // The icons: a left click selects, a right click asks for the amount of a stack.
  void OnBagItemClick(int icon);
  void OnBagItemAmount(int icon);
  void OnSlotClick(int slot);
  void OnSlotAmount(int slot);
  // The typed amount for the icon last right-clicked on either side.
  void AmountEntered(const std::string& typed);
  void Scroll(int direction);
  void OnBackClick();
  // The icons show the bag rows from TopRow and the saddlebag.
  void FillIcons();

  std::array<std::uint8_t, kBagSlots> Selected{};
  std::array<std::uint16_t, kBagSlots> Chosen{};
  std::array<std::uint8_t, 10> SlotSelected{};
  std::array<std::uint16_t, 10> SlotAmount{};
  int TopRow = 0;
  std::array<Tmo_SRImage*, kShown> BagIcons{};
  std::array<Tmo_SRImage*, 10> SlotIcons{};
  Twb_ScrollButton* Thumb = nullptr;
  static constexpr int kTrackTop = 138, kTrackBottom = 320;

 private:
  int backPic_ = -1;
  void AskAmount(int icon, bool slot, int most);
  bool PromptInFront();
  int amountIcon_ = -1;      // the icon whose amount is asked
  bool amountForSlot_ = false;
};

// The attribute window (refund false) and the attribute-reset window (refund true).
class Tmo_SRMainForm01_1 : public Tk_MobileForm {
 public:
  static constexpr int kSize = 212;
  explicit Tmo_SRMainForm01_1(bool refund = false);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int, int, int) override {}
  // Raises attribute i (1..4) with a point.
  void PlusClick(int i);
  virtual void Close();
  bool Refund = false;
  std::array<Ti_AnimButton*, 4> Buttons{};

 private:
  int backPic_ = -1;
};

class Tmo_SRMainForm01_1_del : public Tmo_SRMainForm01_1 {
 public:
  Tmo_SRMainForm01_1_del() : Tmo_SRMainForm01_1(true) {}
  // Asks to lower attribute i (1..4) for its refund.
  void ResetClick(int i);
  void Close() override;
};

// The pending attribute reset: set from the reset item's use until the prompt is answered.
inline std::uint8_t SRResetOpen = 0;
inline std::uint8_t SRResetAttribute = 0;
// The reset item's use: opens the reset window (made on first use).
void SRReset_Open();
// Frees the reset window (the game stage ends).
void SRReset_Free();
// The game-wide closing of the war-steed menus: while a steed restore is busy, hides the reset
// window and the shared prompt when it asks the restore question (mode 25), then clears the flag.
void Ui_CloseMountMenus();
// The reset window; null until the reset item was first used.
inline Tmo_SRMainForm01_1_del* g_SRResetForm = nullptr;

// The skill learning window: tab 1 a block of common skills, tab 2 a group of battle skills.
class Tmo_SRMainForm02_1 : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 212, kHeight = 284;
  Tmo_SRMainForm02_1();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int, int, int) override {}
  void Fill(int tab, int group);
  void LearnClick(int n);
  void Close();
  // The skill number of row i (0..3); 0 for none.
  int RowSkill(int i) const;

  std::uint8_t tab = 1, group = 0, kind = 0;
  std::array<Ti_AnimButton*, 4> LearnButtons{};
  std::array<Twb_Image*, 4> SkillPictures{};
  std::array<Twb_FixedLabel*, 4> Descriptions{};

 private:
  int backPic_ = -1;
};
// Fills the learning window for a tab and group and shows it.
void SRLearning_Open(int tab, int group);
// The block of common skills that block button g (1..8) opens; 0 for another g.
int SRLearning_BlockOfButton(int g);
// The battle-skill slots of learning group 1..3 for a kind (empty for others).
const std::vector<int>& SRLearning_GroupSlots(int kind, int group);

// The war-steed skill and command pages of the game stage; null while they do not exist.
inline Tmo_SRMainForm02* g_SRMainForm02 = nullptr;
inline Tmo_SRMainForm03* g_SRMainForm03 = nullptr;
// The steed panel of the game stage; null while it does not exist.
inline Tmo_SRMainForm01* g_SRMainForm01 = nullptr;

}  // namespace qel
