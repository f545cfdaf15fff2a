#pragma once
// The list box of the second widget family: text items in 16-pixel rows with up and down buttons,
// a track and a draggable thumb; single selection, Ctrl-toggle and Shift-range selection (the
// mode follows the keys while the list holds the focus); click, double-click and right-click
// events. The parts are children of the window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/b_label.h"
#include "ui/button.h"
#include "ui/gr_basic.h"

namespace qel {

struct TB_ListItem {
  std::string Text;
  std::uint8_t Selected = 0;
};

class TB_ListBox : public Twb_GrBasic {
 public:
  explicit TB_ListBox(Twb_GrBasic* window);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoDblClick() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoKeyDown(std::uint16_t& key, int shift) override;
  void DoKeyUp(std::uint16_t& key, int shift) override;

  void SetFrame(const std::string& picture, int x, int y, int width, int height);
  void SetUpButton(const std::string& picture, int x, int y, int width, int height);
  void SetDownButton(const std::string& picture, int x, int y, int width, int height);
  void SetThumb(const std::string& picture, int x, int y, int width, int height);
  void SetTrack(const std::string& picture, int x, int y, int width, int height);
  // Moves the list box and its four parts by (x, y).
  void SetPosition(int x, int y);
  void LayoutRows();
  void DrawRows();

  void AddItem(const std::string& text);
  // No items; the top index and the range anchor keep their values.
  void Clear();
  bool IsSelected(int index) const;
  void SetTop(int n);
  void PlaceThumb();
  void TopFromThumb();
  void ScrollUp();
  void ScrollDown();
  // A press on the track pages towards the press.
  void Page();

  // The text a row shows: cut before the first character that does not start below byte n.
  static std::string RowText(const std::string& text, int n);

  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  TB_Label* Track = nullptr;
  TB_Label* Thumb = nullptr;
  std::uint8_t SelectionMode = 0;  // 0 single, 1 toggle, 2 range
  std::uint8_t Margin = 2;
  std::vector<Twb_Rect> Rows;
  int ItemCount = 0;
  std::uint8_t Dragging = 0;
  int TopIndex = 0;
  int Grab = 0;
  std::uint8_t ItemHit = 0;
  std::vector<TB_ListItem> Items;
  int Anchor = -1;
  Twb_Notify OnClick;
  std::function<void(int shift, int x)> OnRightDown;
  Twb_Notify OnDblClick;

 private:
  Twb_Point WindowPos() const { return Parent ? Twb_Point{Parent->Left, Parent->Top} : Twb_Point{}; }
  // U and S of the thumb: the top of its travel and its length.
  int TravelTop() const { return UpButton->Top + UpButton->Height; }
  int Travel() const { return DownButton->Top - TravelTop() - Thumb->Height; }
};

}  // namespace qel
