#pragma once
// The porter's work settings window and the work log window. The settings window holds the
// choices the automatic work cycle reads at once (rest in the hut, store or sell the materials,
// buy and sell tools, renew the porter, and per material row which materials go to the bank); its
// confirm button saves them in the per-character settings. The automatic-reconnection box arms
// reconnection through the reconnect password window and is never saved. The log window shows the
// cycle's costs and gains and shows itself on every new line.
#include "gamebase/settings_layout.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;
class Ti_Memo;

class TJ_SetWorkForm : public Tk_MobileForm {
 public:
  static constexpr SetsPos kSettingsOffset = SetsLayout::kWorkSettings;  // 67 bytes of the settings block
  static constexpr std::size_t kSettingsBytes = SetsLayout::kWorkSettings.Length();
  enum Byte : std::size_t {
    kSettingsValid = 0,
    kRestAtHut = 1,
    kStoreMaterials = 2,
    kBuyTools = 3,
    kSellTools = 4,
    kAutoRenew = 5,
    kSelectedKind = 6,
    kMaterialFlags = 7,  // 6 rows x 10 materials: 0 store, 1 sell
  };

  TJ_SetWorkForm();
  ~TJ_SetWorkForm() override;

  void LoadSettings();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  // A press at a point relative to the window.
  void Click(int x, int y);
  // Saves the 67 bytes, hides, says "設定完成".
  void Confirm();
  void ReconnectAnswer(bool yes);

  std::uint8_t Option(Byte which) const { return Settings[which]; }
  // Material m (1..10) of row r (1..6): 0 store, 1 sell; 1 outside the table.
  std::uint8_t MaterialFlag(int row, int material) const;
  void SetMaterialFlag(int row, int material, std::uint8_t v);

  std::array<std::uint8_t, kSettingsBytes> Settings{};
  Twb_Button* ConfirmButton = nullptr;

 private:
  int checkPic_ = -1;
};

class TJ_InfoListForm : public Tk_MobileForm {
 public:
  TJ_InfoListForm();
  ~TJ_InfoListForm() override;

  // Makes the log window (replacing an earlier one) and registers it.
  static void CreateGlobal();
  void AddLine(const std::string& text);
  // Empties the log and hides.
  void CloseClick();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  Ti_Memo* Memo = nullptr;
  Twb_Button* CloseButton = nullptr;
};

inline TJ_SetWorkForm* g_SetWorkForm = nullptr;
inline TJ_InfoListForm* g_InfoListForm = nullptr;

// The settings window is made hidden with the game stage's windows and freed at its end.
void SetWork_CreateForm();
void SetWork_FreeForm();
// The log window goes with the work cycle that made it.
void InfoList_Free();

}  // namespace qel
