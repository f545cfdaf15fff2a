#pragma once
// The item panel: an item's 100 x 100 picture, its name, a second line and a description cut
// into lines at CR. One global instance lives in the game stage.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

namespace qel {

class TB_ItemHintForm : public Twb_Form {
 public:
  TB_ItemHintForm();

  void Draw() override;
  // Draws when visible; the panel has no children and is never under the mouse.
  void Update(Twb_MenuHandler& handler) override;

  // Replaces an existing global panel with a new one, registered and hidden.
  static void CreateGlobal();
  // Takes the global panel out of the window manager and frees it.
  static void FreeGlobal();

  void SetItem(std::int16_t itemId, const std::string& description, const std::string& secondText);

  std::int16_t ItemId = 0;
  std::string ItemName;
  std::string SecondText;
  int IconOffsetX = 14;
  int IconOffsetY = 13;
  int TextOffsetX = 120;
  int TextOffsetY = 13;
  int TextWrapWidth = 150;
  int LineStep = 20;
  std::vector<std::string> Lines;
};

// The item panel of the game stage; nullptr outside it.
inline TB_ItemHintForm* g_ItemHintForm = nullptr;

}  // namespace qel
