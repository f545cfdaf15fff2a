#pragma once
// A panel's tab button: a press hands its tag to the owner; its hint is the panel hint of family
// 10 for the tag's last three digits (tags of 1000 and more). Tabs 1004 to 1006 (sort and delete)
// are neither drawn nor hit while the own character is below level 5.
#include <functional>

#include "ui/button.h"

namespace qel {

class Tk_TabButton : public Twb_Button {
 public:
  Tk_TabButton(Twb_GrBasic* parent, int tag);
  void Update(Twb_MenuHandler& handler) override;
  // Whether the tab takes part in drawing and hits now.
  bool Shown() const;

  std::function<void(int tag)> OnTagClick;
};

}  // namespace qel
