#pragma once
// The labels of the second widget family. TB_Label can show a picture, the second frame of a
// picture, or an item icon (PicId then holds the item id) with the item description pop-up, and
// hands its Value and the mouse x to its events; TB_WordLabel has one click event.
#include <cstdint>
#include <functional>

#include "ui/label.h"

namespace qel {

using Ui_ValueEvent = std::function<void(int value, int x)>;

class TB_Label : public Twb_Label {
 public:
  explicit TB_Label(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoMouseEnter() override;
  void DoMouseLeave() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoMouseMove(int shift, int x, int y) override;

  std::uint8_t Hover = 0;
  std::uint32_t HoverStamp = 0;
  Ui_ValueEvent OnLeftDown;
  Ui_ValueEvent OnLeftUp;
  Ui_ValueEvent OnRightDown;
  Ui_ValueEvent OnMouseMove;
  std::uint8_t Hidden = 0;
  std::uint8_t ItemFlag = 0;
  std::uint8_t SecondFrame = 0;
};

class TB_WordLabel : public Twb_Label {
 public:
  using Twb_Label::Twb_Label;
  // Fires OnClick (Value, mouse x), enabled or not.
  void DoLeftButtonDown(int shift, int x, int y) override;

  Ui_ValueEvent OnClick;
};

}  // namespace qel
