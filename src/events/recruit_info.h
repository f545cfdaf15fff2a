#pragma once
// The guide book.
#include "ui/form.h"

namespace qel {

class TJ_RecruitInfo : public Twb_Form {
 public:
  // Shows the book at a chapter 1..6 and a topic and makes it visible.
  virtual void ShowChapter(int chapter, int topic) {
    Chapter = chapter;
    Topic = topic;
    SetVisible(true);
  }
  int Chapter = 1;
  int Topic = 0;
};

// Null while the book does not exist.
inline TJ_RecruitInfo* g_RecruitInfo = nullptr;

}  // namespace qel
