#pragma once
// The small controls the panels are built from: the two-state picture label, the tab button, the
// command button of the skill and system panels, the base of the shortcut-bar button, the
// quick-item button of the item strip and the system button of the first shortcut bar. The
// windows that create them set their pictures, places, tags and callbacks; a callback that is not
// set is not called. Commands, items and system buttons are dragged with the right button onto
// the shortcut bars: while dragging the control is the window manager's dragged icon and draws its
// picture at the mouse, 18 pixels up and left; the right release drops it on the control under the
// mouse.
#include <cstdint>
#include <functional>

#include "ui/button.h"
#include "ui/image.h"

namespace qel {

class Tk_WugonLabel2 : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  // Sets the selected flag; returns the label for chained set-up.
  Tk_WugonLabel2* SetSelected(bool selected);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  // The press and release handlers with the tag and the press argument; no sound, no pressed frame.
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;

  std::uint8_t Selected = 0;
  int PressArgument = 0;
  std::function<void(int tag, int argument)> OnPress;
  std::function<void(int tag, int argument)> OnRelease;
};

class Tk_TabButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  // Tabs 1004..1006 are neither drawn nor hit while the own character is below level 5.
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  // The press (release) handler with the tag, the sound "b003" first when the window is shown;
  // then the button's own press (release).
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  // Whether the button may be seen and pressed now.
  bool Available() const;

  std::function<void(int tag)> OnPress;
  std::function<void(int tag)> OnRelease;
};

class Tk_CommandButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  // The panel's kind (its tag) and page (the panel keeps its current page in its Value): kinds 2
  // and 4 have pages, others -1.
  int PanelKind() const;
  int PanelPage() const;
  // The command's index in the panel's grid: row x 5 + column.
  int CommandIndex() const { return Row * 5 + Column; }
  // The picture of the command, looked up every frame (-1: nothing is drawn).
  int CommandPicture() const;

  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  // A drag starts only when enabled and at level 5 or more.
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;

  std::uint8_t Dragging = 0;
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  // Frames shown since the press; the pressed frame shows for three frames.
  int PressedFrames = 0;
  std::function<void(int column, int row)> OnCommand;
  Twb_Notify OnRightPress;
  std::function<void(Tk_CommandButton* button, TObject* target)> OnDrop;
};

class Tk_DoShortButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  void Draw() override;
  void DrawHint() override;
  // Nothing when locked or without a picture; else the button's press and the click handler.
  void DoLeftButtonDown(int shift, int x, int y) override;
  // A drag starts when enabled, not locked, and at level 5 or more or for codes of 1000 and above.
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;
  // The bounds of the button with a tag in its bar's layout.
  void PlaceByTag();

  std::uint8_t Locked = 0;
  std::uint8_t Dragging = 0;
  // The command code; -1 for none; item ids (1000 and above) are always draggable.
  std::int32_t Code = -1;
  std::function<void(std::int32_t code)> OnCommand;
  Twb_Notify OnRightPress;
  std::function<void(Tk_DoShortButton* button, TObject* target)> OnDrop;
};

class Tk_MagicShortButton : public Twb_Image {
 public:
  using Twb_Image::Twb_Image;
  // Puts an item on the button (0 empties it): the flash and the lock end, the hint shows.
  void SetItem(std::uint16_t itemId);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  // Nothing when locked or empty; on a war steed the notice "騎乘時不可攻擊"; else the flash starts
  // and the click handler gets the item.
  void DoLeftButtonDown(int shift, int x, int y) override;
  // The right-button drag, the right-press handler and the drop handler are the image's own.

  std::uint8_t Flash = 0;
  std::uint32_t FlashStart = 0;
  std::uint8_t Locked = 0;
  std::uint16_t ItemId = 0;
  // The frame drawn around the button while it flashes.
  int FramePicture = -1;
  std::function<void(std::uint16_t itemId)> OnUse;
};

class Tk_systemButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoMouseEnter() override;
  void DoMouseLeave() override;
  // Hides the panel ring and runs the tag as a command.
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  // The button is disabled until 500 ms after the drop.
  void DoRightButtonUp(int shift, int x, int y) override;
  // The button of the parent's current page (tag = parent tag + 900).
  bool IsOwnPageButton() const { return Parent && Tag == Parent->Tag + 900; }

  std::uint32_t DropTime = 0;
  std::uint8_t Dragging = 0;
  Twb_Notify OnRightPress;
  std::function<void(Tk_systemButton* button, TObject* target)> OnDrop;
};

}  // namespace qel
