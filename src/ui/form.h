#pragma once
// The top-level window: a control without parent with a border and a title height.
#include "ui/gr_basic.h"

namespace qel {

class Twb_Form : public Twb_GrBasic {
 public:
  Twb_Form() : Twb_GrBasic(nullptr) {}

  void Draw() override {}
  // Runs Update of each child from the last index down to 0; draws nothing itself.
  void Update(Twb_MenuHandler& handler) override;
  Twb_Point GetClientOrigin() const override { return {Left + Border, Top + Border + TitleHeight}; }
  virtual Twb_Rect GetClientRect() const {
    return {Left + Border, Top + Border + TitleHeight, Left + Width - Border, Top + Height - Border};
  }
  virtual void Reserved26() {}

  void SetBorder(int v) { Border = v < 0 ? 0 : v; }
  // Runs the children's Update, last index first (the inherited window step).
  void UpdateChildren(Twb_MenuHandler& handler);

  int TitleHeight = 0;
};

}  // namespace qel
