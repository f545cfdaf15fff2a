#pragma once
// The automatic supply: items of the bag used by themselves when the hit, magic or stamina points
// fall to the threshold the player chose for a slot. Fifteen slots live in the per-character
// settings: slots 1-3 watch the hit points, 4-6 the magic points, 7-9 the stamina points, each with
// its threshold; slots 10-15 hold the supply items of the timed effects. While the window is shown,
// item icons show the live counts and durabilities of the bag.
#include "gamebase/settings_layout.h"
#include <array>
#include <cstddef>
#include <cstdint>

#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/mobile_form.h"

namespace qel {

class TItemImage;
class Ti_Checkbox;
class Ti_ComboBox;
class Ti_Memo;
class Twb_Button;

// The automatic supply's 40 bytes of the settings block.
struct AutoSupplySettings {
  static constexpr SetsPos kOffset = SetsLayout::kAutoSupply;  // switched on (1) or off
  static constexpr SetsPos kThresholds = kOffset + 1;           // slot n (1..9) at + n - 1
  static constexpr SetsPos kItemIds = kOffset + 10;             // slot n (1..15) at + 2 (n - 1)
  static constexpr std::size_t kSize = 40;
  static constexpr int kSlots = 15;

  static bool SwitchedOn();
  // 1..8 stand for 10 % to 80 %; 0 (never chosen) acts as half. Slot outside 1..9: 0.
  static std::uint8_t Threshold(int slot);
  // 0 for an empty slot or a slot outside 1..15.
  static std::uint16_t ItemId(int slot);
  static void SetByte(SetsPos offset, std::uint8_t v);
};

// The settings' 40 bytes as the window edits them and as last saved; both live for the whole run.
inline std::array<std::uint8_t, AutoSupplySettings::kSize> AutoSupplyWorking{};
inline std::array<std::uint8_t, AutoSupplySettings::kSize> AutoSupplySaved{};

class RAV_AutoItemForm : public Tk_MobileForm {
 public:
  RAV_AutoItemForm();

  // ---- The window (auto_item_window.cpp) ----
  // Shows and focuses the window, loading the settings first when it was hidden.
  void Open();
  // The settings into both copies, the pictures, the switch and the threshold boxes.
  void Load();
  // A bag item (view index) dragged onto slot picture n (1..15).
  void DropItem(int n, int view);
  void ClearSlot(int n);
  void Save();
  void Restore();
  void OnSwitch();
  // Threshold box n (1..9) chose its entry.
  void OnThreshold(int n);
  // Whether an item may lie in a slot: slots 1..9 medicine and food, 10..15 the supply items.
  static bool Accepts(int slot, std::uint16_t itemId);
  void Draw() override;

  // The own character's gauge k (1 hit, 2 magic, 3 stamina points) stands at current of maximum:
  // uses the item of the first of the gauge's three slots that is carried and due, at most once in
  // 500 ms per gauge. Gauge 1 answers whether one of its slots holds a carried item, used now or
  // not; gauges 2 and 3 answer false.
  bool TryAutoUse(std::int32_t current, std::int32_t maximum, int gauge);
  // A timed effect of kind 5..23 has ended (or the character came back to life): uses the first
  // supply item of slots 10..15 that the bag holds for it, at most once in 500 ms; a supply held
  // back by that guard is tried again every frame until it goes through.
  void SupplyEffect(int kind);
  void RenewEffect(int kind) { SupplyEffect(kind); }
  // Every frame, shown or not: the held-back supply.
  void Update(Twb_MenuHandler& handler) override;

  // Game-clock stamps of the last use of gauges 1..3 and of the effect supply (index 0).
  std::array<std::uint32_t, 4> Stamps{};
  // Slot pictures 1..15 (index 0 unused), threshold boxes 1..9, the switch and the buttons.
  std::array<TItemImage*, 16> Slots{};
  std::array<Ti_ComboBox*, 10> Thresholds{};
  Ti_Checkbox* Switch = nullptr;
  Twb_Button* SaveButton = nullptr;
  Twb_Button* RestoreButton = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_Button* HelpButton = nullptr;
  std::int32_t BackPic = -1, TitlePic = -1, FramePic = -1;
  std::array<std::int32_t, 10> GaugePics{};
};

// The help window of the automatic supply: the text of "dat\AutoItemHelp.dat" in the install
// folder, one line a line with each ">>" a line break, in a read-only text box.
class AutoItemInfor : public Twb_Form {
 public:
  AutoItemInfor();
  // Closes any help window, then makes, registers and shows a new one.
  static void Open();
  // Hides the help window and takes it out of the window manager. It is freed by the next close or
  // by FreeWindows: the close may come from its own close button's click.
  static void Close();
  // Closes the help window and frees every closed one (the game stage's end).
  static void FreeWindows();
  void ScrollUp();
  void ScrollDown();
  // The help text's lines as shown (empty without the file).
  static std::vector<std::string> HelpLines();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  Ti_Memo* Text = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  Twb_Button* CloseButton = nullptr;
  std::int32_t BackPic = -1, TitlePic = -1;
};
inline AutoItemInfor* g_AutoItemInfor = nullptr;

// Set while an effect supply waits for its 500 ms guard.
inline bool AutoSupplyRetry = false;

// The automatic item use window of the game stage; nullptr outside it.
inline RAV_AutoItemForm* g_AutoItemForm = nullptr;

}  // namespace qel
