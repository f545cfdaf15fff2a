#pragma once
// The month (1..12) and day (1..30) pickers of character creation: pop-up windows that show their
// numbers over a background picture, light the one under the mouse and keep the picked number in
// Value (1 when created; it survives closing and reopening).
#include "ui/pop_form.h"

namespace qel {

class Twb_MonthPop : public Twb_PopForm {
 public:
  Twb_MonthPop();
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  static constexpr int kEntries = 12;
  // Entry i (1-based): where its number is drawn, and its hover or click rectangle (screen).
  Twb_Rect EntryRect(int i, bool click) const;
};

class Twb_DatePop : public Twb_PopForm {
 public:
  Twb_DatePop();
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  static constexpr int kEntries = 30;
  Twb_Rect EntryRect(int i, bool click) const;
};

}  // namespace qel
