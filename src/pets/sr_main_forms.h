#pragma once
// The war-steed panels as the command codes reach them: the steed's skill page runs skills 1..32
// and its command page runs commands 1..107, each with its own checks and messages.
#include "ui/mobile_form.h"

namespace qel {

class Tmo_SRMainForm02 : public Tk_MobileForm {
 public:
  virtual void RunSteedSkill(int n) {}
};

class Tmo_SRMainForm03 : public Tk_MobileForm {
 public:
  virtual void RunSteedCommand(int n) {}
};

// The war-steed skill and command pages of the game stage; null while they do not exist.
inline Tmo_SRMainForm02* g_SRMainForm02 = nullptr;
inline Tmo_SRMainForm03* g_SRMainForm03 = nullptr;

}  // namespace qel
