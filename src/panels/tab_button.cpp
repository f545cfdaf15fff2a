/*
 * Passes a press on with the button's tag, and decides anew at each update whether the tab is
 * present.
 */
#include "panels/tab_button.h"

#include "panels/short_form.h"
#include "world/role.h"

namespace qel {

Tk_TabButton::Tk_TabButton(Twb_GrBasic* parent, int tag) : Twb_Button(parent) {
  Tag = tag;
  ShowHint = true;
  OnClick = [this] {
    if (OnTagClick) OnTagClick(Tag);
  };
}

bool Tk_TabButton::Shown() const {
  const bool levelBound = Tag >= 1004 && Tag <= 1006;
  return !levelBound || (g_Role && g_Role->Level >= 5);
}

void Tk_TabButton::Update(Twb_MenuHandler& handler) {
  if (!Shown()) return;
  // Tag 1004 asks for hint 4. Without g_ShortForm the earlier hint stays.
  if (ShowHint && Tag >= 1000 && g_ShortForm) Hint = g_ShortForm->GetPanelHint(10, 1, Tag % 1000);
  Twb_Button::Update(handler);
}

}  // namespace qel
