#pragma once
// The world map's sub-dialogs: the mark editor, the mark dialog and the map-function dialog. Each
// lives in its global while open; Close removes it from the window manager and frees it.
#include "ui/form.h"

namespace qel {

template <class T>
class TB_BigMapDialog : public Twb_Form {
 public:
  static T*& Global() {
    static T* instance = nullptr;
    return instance;
  }
  ~TB_BigMapDialog() override {
    if (Global() == this) Global() = nullptr;
  }
  static void Close() { delete Global(); }
};

class TB_EditMapForm : public TB_BigMapDialog<TB_EditMapForm> {};
class TB_EditMarkForm : public TB_BigMapDialog<TB_EditMarkForm> {};
class TB_MapFunctionForm : public TB_BigMapDialog<TB_MapFunctionForm> {};

}  // namespace qel
