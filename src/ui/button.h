#pragma once
// The picture button (one frame per state side by side: normal, pressed) and the close button
// that hides its window once its pressed frame has shown.
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"
#include "ui/ui_draw.h"

namespace qel {

class Twb_Button : public Twb_GrBasic {
 public:
  explicit Twb_Button(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override { Fire(OnLeftUp); }
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override {}

  void SetTop(int v);
  void SetLeft(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void SetBounds(int x, int y, int width, int height);
  void SetCaption(const std::string& text);
  void SetClickSound(const std::string& name);
  void PlayClickSound() const;
  void CenterCaption();

  std::uint8_t SizeClass = 0;
  std::uint32_t PressStamp = 0;
  int State = 0;  // 0 normal, 1 pressed; also the picture frame
  Twb_Notify OnClick;
  Twb_Notify OnRightDown;
  Twb_Notify OnLeftUp;
  std::uint8_t PixelHitTest = 1;
  std::uint8_t ClickSoundOn = 1;
  std::string ClickSound = "b003";
  int CharWidth = 8;
  int LineHeight = 15;
  std::uint16_t HitKey = 31;

 protected:
  // Step 1 of the drawing: the pressed state ends 300 ms after the press; true when it just ended.
  bool EndPressedFrame();
  void DrawFrame() const;
  // The caption at its offset in a size class and style, keyed on the back colour.
  void DrawCaption(int sizeClass, int style) const;
};

class Twb_DoCloseButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
};

// A picture button that acts when the left button is released over it: the press only shows the
// pressed frame and plays the click sound, and a release away from the button does nothing.
class Twb_ReleaseButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  void DoLeftButtonUp(int shift, int x, int y) override;
  Twb_Notify OnRelease;
};

// The one-line hint box of buttons and click labels: W x 19 around (x + 15, y - 8) of the control,
// in banner palette colours 7 (frame), 32 (fill) and 49 (text).
void Ui_DrawControlHint(const Twb_GrBasic& control);

// A shown, enabled picture button (or a button class derived from it) on its owner.
template <class Button = Twb_Button>
Button* Ui_NewPicButton(Twb_GrBasic* owner, int x, int y, int w, int h, const std::string& picture) {
  auto* b = new Button(owner);
  b->SetBounds(x, y, w, h);
  b->SetPictureId(Ui_FindPicId(picture));
  b->SetVisible(true);
  b->SetEnabled(true);
  return b;
}

}  // namespace qel
