#pragma once
// The third family's two-frame picture button. A mode chooses its behaviour: 0 check indicator
// (the frame follows the lit flag), 1 push button, 2 close button (hides its window once the
// pressed frame has shown), 5 hover button (lit while the mouse is over it). Every left press
// reports the click tag; a right-button drag reports the control it is dropped on.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/button.h"

namespace qel {

class Ti_AnimButton : public Twb_DoCloseButton {
 public:
  // Windows create it as a plain button and then set the picture, mode, events and tag.
  using Twb_DoCloseButton::Twb_DoCloseButton;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoMouseEnter() override;
  void DoMouseLeave() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;

  Ti_AnimButton* SetMode(int mode) {
    Mode = mode;
    return this;
  }

  std::function<void(int tag)> OnPress;
  int Mode = 0;
  Twb_Notify OnDragStart;
  std::function<void(Ti_AnimButton* button, TObject* target)> OnDrop;
  std::function<void(int tag)> OnHover;
  std::uint8_t Dragging = 0;
  std::uint32_t ReenableStamp = 0;
  std::uint8_t Draggable = 0;
  int ClickTag = 0;
  std::uint8_t Lit = 0;

 private:
  void DrawFrameAt(int x, int y, std::uint16_t key) const;
};

// The hint box of the animated button and the static text: a (8n + 4) x 19 box placed on the
// anchor by Hint_ClampToScreen, framed in banner palette colours 15 and 38.
void Ui_DrawHintPanel(int anchorX, int anchorY, const std::string& text, std::uint16_t textColor);

}  // namespace qel
