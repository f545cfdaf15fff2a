#pragma once
// The world map's sub-dialogs: the point menu (new mark, leave the map), the mark menu (edit,
// delete) and the mark editor. Each lives in its global while open and is drawn over the world
// map; Close takes it off the window manager (a dialog closed from its own click is freed later).
#include <array>
#include <string>

#include "ui/b_form.h"

namespace qel {

class Ti_Memo;
class TB_Animation;

template <class T>
class TB_BigMapDialog : public TB_Form {
 public:
  static T*& Global() {
    static T* instance = nullptr;
    return instance;
  }
  ~TB_BigMapDialog() override {
    if (Global() == this) Global() = nullptr;
  }
  static void Close();
};

// Frees the dialogs closed from their own clicks.
void TB_BigMapDialogs_FreeRetired();
// Registers a dialog with the window manager, over the world map, and shows it.
void TB_BigMapDialogs_Show(TB_Form* dialog);
void TB_BigMapDialogs_Retire(TB_Form* dialog);

template <class T>
void TB_BigMapDialog<T>::Close() {
  T* open = Global();
  if (!open) return;
  Global() = nullptr;
  TB_BigMapDialogs_Retire(open);
}

// A menu of two rows at the mouse.
class TB_MapMenu : public TB_Form {
 public:
  TB_MapMenu(int mouseX, int mouseY, std::array<std::string, 2> rows, std::array<Twb_Rect, 2> rects);
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  virtual void Choose(int row) = 0;
  std::array<std::string, 2> Rows;
  std::array<Twb_Rect, 2> RowRects;
  int HoverRow = 255;
};

class TB_MapFunctionForm : public TB_MapMenu {
 public:
  TB_MapFunctionForm(int mouseX, int mouseY);
  static void Open(int mouseX, int mouseY);
  static void Close();
  static TB_MapFunctionForm*& Global();
  void Choose(int row) override;
};

class TB_EditMarkForm : public TB_MapMenu {
 public:
  TB_EditMarkForm(int mouseX, int mouseY);
  static void Open(int mouseX, int mouseY);
  static void Close();
  static TB_EditMarkForm*& Global();
  void Choose(int row) override;
};

// The mark editor: the icon (six choices) and the note of a new mark (index -1) or of mark n.
class TB_EditMapForm : public TB_BigMapDialog<TB_EditMapForm> {
 public:
  TB_EditMapForm();
  static void Open(int n);
  void PickIcon(int k);
  void OkClick();
  int MarkIndex = -1;
  int ClickedX = 0, ClickedY = 0;
  int Icon = 1;
  Ti_Memo* Note = nullptr;
  std::array<TB_Animation*, 7> Icons{};
};

}  // namespace qel
