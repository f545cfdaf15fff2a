#pragma once
// The drop-down box that opens downward into 16-pixel rows, with a drop button at its right, a
// scroll thumb with arrow buttons once there are more items than rows, an optional one-line edit
// field that receives the picked text, and per-item hints. The drop button, the thumb and the
// arrows are children of the same window; the edit field has no parent and is owned here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/editor.h"
#include "ui/gr_basic.h"
#include "ui/scroll_button.h"

namespace qel {

class Tk_ComboBox2 : public Twb_GrBasic {
 public:
  explicit Tk_ComboBox2(Twb_GrBasic* parentWindow);
  ~Tk_ComboBox2() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  void SetFontSize(int sizeClass);
  void SetButtonSize(int width, int height);
  void SetBoxSize(int width, int height);
  // Call after the edit-field flag has been chosen: places the parts; without the flag the edit
  // field is freed for good.
  void SetBounds(int x, int y, int width, int height);
  void AddItem(const std::string& text);
  void AddHint(const std::string& text) { Hints.push_back(text); }

  void ThumbMoved();
  void SyncThumb();
  void ScrollUp();
  void ScrollDown();
  void Toggle() { Open ^= 1; }

  // Row i (0-based) of the open list on the screen.
  Twb_Rect RowRect(int i) const;

  std::uint8_t SizeClass = 0;
  int CharWidth = 8;
  int LineHeight = 15;
  std::uint8_t Open = 0;
  std::uint8_t Cells = 0;
  int RailPicId = -1;
  int ItemCount = 0;
  int FirstItem = 0;
  std::uint8_t VisibleRows = 0;
  int BoxPicWidth = 0;
  int BoxPicHeight = 0;
  std::function<void(int index)> OnSelect;
  std::uint8_t EditFieldOn = 0;
  std::uint8_t ScrollOn = 0;
  std::vector<std::string> Items;
  std::vector<std::string> Hints;
  Twb_Button* DropButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  int HoveredRow = 0;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  // nullptr once SetBounds ran without the edit-field flag.
  Twb_Editor* EditField() const { return editField_.get(); }

 private:
  std::unique_ptr<Twb_Editor> editField_;
  // Without a parent window the parts belong to the box.
  bool ownsParts_ = false;
};

}  // namespace qel
