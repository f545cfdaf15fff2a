#pragma once
// The third family's check box: an animated button in mode 0 (the tick) and a static text, both
// without parent and placed in screen positions when the check box is placed; the check box draws
// them itself and frees them with itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/anim_button.h"
#include "ui/static_text.h"

namespace qel {

class Ti_Checkbox : public Twb_GrBasic {
 public:
  explicit Ti_Checkbox(Twb_GrBasic* parent = nullptr);

  void Draw() override {}
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Stores the rectangle and places box and label on the screen; a later move of the window does
  // not move them.
  void SetBounds(int x, int y, int width, int height);
  void SetCaption(const std::string& text) { Label->SetCaption(text); }
  std::string GetCaption() const { return Label->Caption; }
  bool IsChecked() const { return Box->Lit != 0; }
  void SetChecked(bool on) { Box->Lit = on ? 1 : 0; }
  void SetTag(int value) override { Box->ClickTag = value; }

  // The box and the label are owned here: they have no parent that would free them.
  std::unique_ptr<Ti_AnimButton> Box;
  std::function<void(int tag)> OnClick;
  std::unique_ptr<Ti_StaticText> Label;
  std::uint8_t ReadOnly = 0;
};

}  // namespace qel
