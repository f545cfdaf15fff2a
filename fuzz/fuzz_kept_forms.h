#pragma once
// Game-stage windows kept for the run (the side panels: skills, system, emotions) (FormLender, ui/owned_form.h): every input's game stage takes
// the run's own window where it would make one and lets go of it at its end. Before each lending
// the window is put back to its made state from a twin made beside it and never shown: every
// control's values, the twin's control for control. A window whose controls no longer match the
// twin's (one was added or removed, or a control of a kind the put-back does not know) is made
// afresh instead. What a control does when clicked (its callbacks) is set when it is made and is
// not put back: the twin's own would act on the twin.
#include <memory>
#include <typeinfo>

#include "gamebase/game_sets.h"
#include "panels/affect_form.h"
#include "panels/command_button.h"
#include "panels/magic_form2.h"
#include "panels/system_form2.h"
#include "ui/b_button.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/owned_form.h"
#include "ui/scroll_button.h"

namespace qel::fuzz {

// The values of one control as the made one's (not its place among windows or its callbacks).
inline void PutBackControlValues(Twb_GrBasic& w, const Twb_GrBasic& m) {
  w.PicId = m.PicId, w.TextKeyed = m.TextKeyed, w.Border = m.Border, w.WindowSlot = m.WindowSlot;
  w.Value = m.Value, w.Left = m.Left, w.Top = m.Top, w.Width = m.Width, w.Height = m.Height;
  w.BackColor = m.BackColor, w.TextColor = m.TextColor, w.Enabled = m.Enabled;
  w.ShowHint = m.ShowHint, w.Visible = m.Visible, w.Focused = m.Focused, w.Tag = m.Tag;
  std::copy(std::begin(m.Reserved), std::end(m.Reserved), std::begin(w.Reserved));
  w.Hint = m.Hint, w.Caption = m.Caption, w.CaptionX = m.CaptionX, w.CaptionY = m.CaptionY;
  w.PromptColor = m.PromptColor;
}

inline void PutBackButtonValues(Twb_Button& w, const Twb_Button& m) {
  w.SizeClass = m.SizeClass, w.PressStamp = m.PressStamp, w.State = m.State, w.PixelHitTest = m.PixelHitTest;
  w.ClickSoundOn = m.ClickSoundOn, w.ClickSound = m.ClickSound, w.CharWidth = m.CharWidth;
  w.LineHeight = m.LineHeight, w.HitKey = m.HitKey;
}

// A control of the kinds the kept windows hold, put back with its own values; false for another
// kind (the window is then made afresh).
inline bool PutBackControlOfKnownKind(Twb_GrBasic& w, const Twb_GrBasic& m) {
  const std::type_info& kind = typeid(w);
  if (kind == typeid(TB_Button)) {
    auto& b = static_cast<TB_Button&>(w);
    const auto& made = static_cast<const TB_Button&>(m);
    PutBackButtonValues(b, made);
    b.SavedX = made.SavedX, b.SavedY = made.SavedY, b.GrabX = made.GrabX, b.GrabY = made.GrabY;
    b.RightDrag = made.RightDrag, b.Dragging = made.Dragging, b.Draggable = made.Draggable, b.DropMode = made.DropMode;
    return true;
  }
  if (kind == typeid(Tk_CommandButton)) {
    auto& b = static_cast<Tk_CommandButton&>(w);
    const auto& made = static_cast<const Tk_CommandButton&>(m);
    PutBackButtonValues(b, made);
    b.Dragging = made.Dragging, b.Column = made.Column, b.Row = made.Row, b.PressedFrames = made.PressedFrames;
    return true;
  }
  if (kind == typeid(Tk_WugonLabel2)) {
    auto& b = static_cast<Tk_WugonLabel2&>(w);
    const auto& made = static_cast<const Tk_WugonLabel2&>(m);
    PutBackButtonValues(b, made);
    b.Selected = made.Selected, b.PressArgument = made.PressArgument;
    return true;
  }
  if (kind == typeid(Twb_Button) || kind == typeid(Twb_DoCloseButton)) {
    PutBackButtonValues(static_cast<Twb_Button&>(w), static_cast<const Twb_Button&>(m));
    return true;
  }
  if (kind == typeid(Twb_Image)) {
    auto& i = static_cast<Twb_Image&>(w);
    const auto& made = static_cast<const Twb_Image&>(m);
    i.CharWidth = made.CharWidth, i.LineHeight = made.LineHeight, i.SizeClass = made.SizeClass;
    i.Blank = made.Blank, i.Draggable = made.Draggable, i.Dragging = made.Dragging;
    return true;
  }
  if (kind == typeid(Twb_ScrollButton)) {
    auto& s = static_cast<Twb_ScrollButton&>(w);
    const auto& made = static_cast<const Twb_ScrollButton&>(m);
    s.MinPos = made.MinPos, s.MaxPos = made.MaxPos, s.GrabOffset = made.GrabOffset;
    s.Dragging = made.Dragging, s.Orientation = made.Orientation;
    return true;
  }
  return false;
}

// Every control of the window's tree (not the window itself) as its twin's; false when the trees
// differ in shape or hold a control of an unknown kind.
inline bool PutBackControls(Twb_GrBasic& w, const Twb_GrBasic& m) {
  if (w.Children.Count() != m.Children.Count() || w.ChildCount != m.ChildCount) return false;
  for (int i = 0; i < w.Children.Count(); ++i) {
    Twb_GrBasic* child = w.Children.Get(i);
    const Twb_GrBasic* made = m.Children.Get(i);
    if (!child || !made || child->Parent != &w || typeid(*child) != typeid(*made)) return false;
    if (!PutBackControlOfKnownKind(*child, *made)) return false;
    PutBackControlValues(*child, *made);
    if (!PutBackControls(*child, *made)) return false;
  }
  return true;
}

// A side panel's values (skills, system, emotion): its controls, the mobile window's values, and its
// place, the side panels' place in the settings, read where the panel is made.
inline bool PutBackSidePanel(Tk_SidePanelForm& w, const Tk_SidePanelForm& m) {
  if (!PutBackControls(w, m)) return false;
  PutBackControlValues(w, m);
  w.TitleHeight = m.TitleHeight, w.GrabX = m.GrabX, w.GrabY = m.GrabY, w.Dragging = m.Dragging;
  if (g_GameSets) {
    w.Left = g_GameSets->Int32(Tcs_GameSets::kSidePanelX);
    w.Top = g_GameSets->Int32(Tcs_GameSets::kSidePanelY);
  }
  return true;
}

// The emotion panel: also the row shown and the armed emote. (The skills and system panels keep
// their page in their Value.)
inline bool PutBackAffectForm(Tk_AffectForm& w, const Tk_AffectForm& m) {
  if (!PutBackSidePanel(w, m)) return false;
  w.TopRow = m.TopRow, w.EmoteCode = m.EmoteCode;
  return true;
}
inline bool PutBackSkillsPanel(Tk_magicForm2& w, const Tk_magicForm2& m) { return PutBackSidePanel(w, m); }
inline bool PutBackSystemPanel(Tk_SystemForm2& w, const Tk_SystemForm2& m) { return PutBackSidePanel(w, m); }

// One kept window of type T and its twin, both made at the first lending (where the game stage
// makes its own, so with the stage's picture tables), lent by FormLender<T>.
template <typename T, bool (*PutBack)(T&, const T&)>
class KeptForm {
 public:
  KeptForm() {
    self_ = this;
    FormLender<T>::lend = &Lend;
  }
  ~KeptForm() {
    if (self_ == this) self_ = nullptr;
    if (FormLender<T>::lend == &Lend) FormLender<T>::lend = nullptr;
    if (FormLender<T>::lent == kept_.get()) FormLender<T>::lent = nullptr;
  }
  KeptForm(const KeptForm&) = delete;
  KeptForm& operator=(const KeptForm&) = delete;
  // How often the window was made afresh since the first lending.
  int Remade = 0;

 private:
  static T* Lend() {
    KeptForm* k = self_;
    if (!k) return nullptr;
    if (!k->made_) {
      k->made_ = std::make_unique<T>();
      k->kept_ = std::make_unique<T>();
    } else if (!PutBack(*k->kept_, *k->made_)) {
      k->kept_ = std::make_unique<T>();
      ++k->Remade;
    }
    return k->kept_.get();
  }
  static inline KeptForm* self_ = nullptr;
  std::unique_ptr<T> made_;
  std::unique_ptr<T> kept_;
};

// The game-stage windows the run keeps.
struct KeptForms {
  KeptForm<Tk_AffectForm, &PutBackAffectForm> emotions;
  KeptForm<Tk_magicForm2, &PutBackSkillsPanel> skills;
  KeptForm<Tk_SystemForm2, &PutBackSystemPanel> system;
};

}  // namespace qel::fuzz
