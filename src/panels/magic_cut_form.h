#pragma once
// The quick-item strip: six item buttons for the items the own character has put in its six
// quick slots. A click uses the item as a command; dragging one off the strip onto the bag (or
// nowhere) takes it out of its slot. The strip lies horizontal or vertical (a right press turns
// it while the windows are movable) and keeps its place in the settings.
#include <array>
#include <cstdint>

#include "ui/mobile_form.h"

namespace qel {

class Tk_MagicShortButton;
class Twb_Image;

class Tk_MagicCutForm : public Tk_MobileForm {
 public:
  static constexpr int kButtons = 6;
  static constexpr int kWindowSlot = 31;
  // Made at game entry: placed from the settings, the first shortcut bar's page back to 1, six
  // empty buttons.
  Tk_MagicCutForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoRightButtonDown(int shift, int x, int y) override;

  // The buttons' handlers: a click runs the item as a command; a drop takes it off its slot.
  void RunItem(std::uint16_t itemId);
  void DropItem(Twb_Image* button, TObject* target);
  // Shows an item on button 1..6 (0: the button is emptied); the bag's refresh binds the quick
  // slots' items this way, and an emptied slot clears its button. Other buttons are ignored.
  void SetButtonItem(int button, std::uint16_t itemId);
  bool Horizontal() const;

  std::array<Tk_MagicShortButton*, kButtons> Buttons{};
  std::int32_t Picture = -1;
  std::uint8_t Force = 0;

 private:
  void LoadPicture();
};

// Null outside the game stage.
inline Tk_MagicCutForm* g_MagicCutForm = nullptr;

}  // namespace qel
