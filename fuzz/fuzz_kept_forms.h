#pragma once
// Game-stage windows kept for the run (the side panels: skills, system, emotions) (FormLender, ui/owned_form.h): every input's game stage takes
// the run's own window where it would make one and lets go of it at its end. Before each lending
// the window is put back to its made state from a twin made beside it and never shown: every
// control's values, the twin's control for control. A window whose controls no longer match the
// twin's (one was added or removed, or a control of a kind the put-back does not know) is made
// afresh instead. What a control does when clicked (its callbacks) is set when it is made and is
// not put back: the twin's own would act on the twin.
#include <memory>
#include <string>
#include <typeinfo>

#include "events/recruit_info.h"
#include "gamebase/game_sets.h"
#include "gameui/item_image.h"
#include "panels/affect_form.h"
#include "panels/command_button.h"
#include "panels/item_image.h"
#include "panels/magic_form2.h"
#include "panels/my_status_form.h"
#include "panels/short_cut_form.h"
#include "panels/system_form2.h"
#include "ui/anim_button.h"
#include "ui/b_button.h"
#include "ui/b_label.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/editor.h"
#include "ui/i_combo_box.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/owned_form.h"
#include "ui/scroll_button.h"
#include "ui/static_text.h"
#include "world/team.h"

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

inline void PutBackImageValues(Twb_Image& i, const Twb_Image& made) {
  i.CharWidth = made.CharWidth, i.LineHeight = made.LineHeight, i.SizeClass = made.SizeClass;
  i.Blank = made.Blank, i.Draggable = made.Draggable, i.Dragging = made.Dragging;
}

inline void PutBackLabelValues(Twb_Label& l, const Twb_Label& made) {
  l.AutoSize = made.AutoSize, l.BlinkPhase = made.BlinkPhase, l.BlinkStamp = made.BlinkStamp;
  l.TextStyle = made.TextStyle, l.Alignment = made.Alignment, l.SizeClass = made.SizeClass;
  l.TextWidth = made.TextWidth, l.TextHeight = made.TextHeight, l.Blink = made.Blink, l.BlinkColor = made.BlinkColor;
}

inline void PutBackEditorValues(Twb_Editor& e, const Twb_Editor& made) {
  e.BlinkStamp = made.BlinkStamp, e.CaretPhase = made.CaretPhase, e.SizeClass = made.SizeClass;
  e.Text = made.Text, e.VisibleText = made.VisibleText, e.TextLength = made.TextLength;
  e.CaretIndex = made.CaretIndex, e.CaretColumn = made.CaretColumn, e.TextX = made.TextX, e.TextY = made.TextY;
  e.MaxLength = made.MaxLength, e.LimitOn = made.LimitOn, e.BackgroundOffset = made.BackgroundOffset;
  e.VisibleCells = made.VisibleCells, e.PendingLead = made.PendingLead, e.PendingChar = made.PendingChar;
  e.InputKind = made.InputKind, e.SelStart = made.SelStart, e.SelEnd = made.SelEnd, e.CaretPicId = made.CaretPicId;
  e.CharWidth = made.CharWidth, e.LineHeight = made.LineHeight, e.ClipboardOn = made.ClipboardOn;
  e.InsertOn = made.InsertOn;
}

inline void PutBackAnimButtonValues(Ti_AnimButton& b, const Ti_AnimButton& made) {
  PutBackControlValues(b, made);
  PutBackButtonValues(b, made);
  b.Mode = made.Mode, b.Dragging = made.Dragging, b.ReenableStamp = made.ReenableStamp;
  b.Draggable = made.Draggable, b.ClickTag = made.ClickTag, b.Lit = made.Lit;
}

inline void PutBackScrollButtonValues(Twb_ScrollButton& s, const Twb_ScrollButton& made) {
  s.MinPos = made.MinPos, s.MaxPos = made.MaxPos, s.GrabOffset = made.GrabOffset;
  s.Dragging = made.Dragging, s.Orientation = made.Orientation;
}

// A combo box and the parts it holds outside its children (its buttons, thumb and editor).
inline void PutBackComboBox(Ti_ComboBox& c, const Ti_ComboBox& made) {
  c.TopIndex = made.TopIndex, c.Selected = made.Selected, c.ItemCount = made.ItemCount;
  c.VisibleRows = made.VisibleRows, c.Hovered = made.Hovered, c.NeedsScroll = made.NeedsScroll, c.Items = made.Items;
  PutBackAnimButtonValues(*c.DropButton, *made.DropButton);
  PutBackAnimButtonValues(*c.UpButton, *made.UpButton);
  PutBackAnimButtonValues(*c.DownButton, *made.DownButton);
  PutBackControlValues(*c.Thumb, *made.Thumb);
  PutBackScrollButtonValues(*c.Thumb, *made.Thumb);
  PutBackControlValues(*c.Editor, *made.Editor);
  PutBackEditorValues(*c.Editor, *made.Editor);
}

inline void PutBackFixedLabelValues(Twb_FixedLabel& l, const Twb_FixedLabel& made) {
  l.Realign = made.Realign, l.BlinkPhase = made.BlinkPhase, l.BlinkStamp = made.BlinkStamp;
  l.Alignment = made.Alignment, l.SizeClass = made.SizeClass, l.CharWidth = made.CharWidth;
  l.LineHeight = made.LineHeight, l.Blink = made.Blink, l.BlinkColor = made.BlinkColor, l.TextStyle = made.TextStyle;
}

inline void PutBackStaticTextValues(Ti_StaticText& l, const Ti_StaticText& ml) {
  PutBackFixedLabelValues(l, ml);
  l.ClickTag = ml.ClickTag, l.HighlightStamp = ml.HighlightStamp, l.HoverBackColor = ml.HoverBackColor;
  l.HintText = ml.HintText, l.HoverStamp = ml.HoverStamp, l.Hovering = ml.Hovering, l.PictureX = ml.PictureX;
  l.PictureY = ml.PictureY, l.Highlight = ml.Highlight, l.NormalBackColor = ml.NormalBackColor;
  l.ShadowStyle = ml.ShadowStyle;
}

// A check box and its box and label (held outside its children).
inline void PutBackCheckbox(Ti_Checkbox& c, const Ti_Checkbox& made) {
  c.ReadOnly = made.ReadOnly;
  PutBackAnimButtonValues(*c.Box, *made.Box);
  PutBackControlValues(*c.Label, *made.Label);
  PutBackStaticTextValues(*c.Label, *made.Label);
}

inline void PutBackItemImageValues(TItemImage& i, const TItemImage& made) {
  PutBackImageValues(i, made);
  i.ItemId = made.ItemId, i.Hover = made.Hover, i.HoverStamp = made.HoverStamp, i.StackMode = made.StackMode;
  i.ShowDescription = made.ShowDescription, i.Durability = made.Durability, i.MaxDurability = made.MaxDurability;
  i.AttributeIndex = made.AttributeIndex, i.Count = made.Count;
}

inline void PutBackMemoValues(Ti_Memo& t, const Ti_Memo& made) {
  t.BlinkStamp = made.BlinkStamp, t.CaretPhase = made.CaretPhase, t.SizeClass = made.SizeClass;
  t.EditLine = made.EditLine, t.EditLineLength = made.EditLineLength, t.MaxLength = made.MaxLength;
  t.LineCount = made.LineCount, t.CaretColumn = made.CaretColumn, t.CaretRow = made.CaretRow;
  t.VisibleRows = made.VisibleRows, t.TextLeft = made.TextLeft, t.TextTop = made.TextTop, t.LineWidth = made.LineWidth;
  t.WrapOn = made.WrapOn, t.PendingLead = made.PendingLead, t.PendingChar = made.PendingChar;
  t.DigitsOnly = made.DigitsOnly, t.CharWidth = made.CharWidth, t.LineStep = made.LineStep;
  t.WholeText = made.WholeText, t.ClipboardOn = made.ClipboardOn, t.Lines = made.Lines, t.ReadOnly = made.ReadOnly;
  t.EnterRefused = made.EnterRefused, t.FirstLine = made.FirstLine;
}

// A control of the kinds the kept windows hold, put back with its own values; false for another
// kind (the window is then made afresh).
inline bool PutBackControlOfKnownKind(Twb_GrBasic& w, const Twb_GrBasic& m) {
  // Kinds are told apart by the address of their type record (one per program): comparing type
  // records compares their names, which costs more than the put-back itself.
  const std::type_info* kind = &typeid(w);
  if (kind == &typeid(Tk_TabButton)) {
    PutBackButtonValues(static_cast<Twb_Button&>(w), static_cast<const Twb_Button&>(m));
    return true;
  }
  if (kind == &typeid(TItemImage)) {
    PutBackItemImageValues(static_cast<TItemImage&>(w), static_cast<const TItemImage&>(m));
    return true;
  }
  if (kind == &typeid(TPageImage)) {
    PutBackItemImageValues(static_cast<TItemImage&>(w), static_cast<const TItemImage&>(m));
    static_cast<TPageImage&>(w).Shown = static_cast<const TPageImage&>(m).Shown;
    return true;
  }
  if (kind == &typeid(Ti_Memo)) {
    PutBackMemoValues(static_cast<Ti_Memo&>(w), static_cast<const Ti_Memo&>(m));
    return true;
  }
  if (kind == &typeid(Ti_StaticText)) {
    PutBackStaticTextValues(static_cast<Ti_StaticText&>(w), static_cast<const Ti_StaticText&>(m));
    return true;
  }
  if (kind == &typeid(Twb_FixedLabel)) {
    PutBackFixedLabelValues(static_cast<Twb_FixedLabel&>(w), static_cast<const Twb_FixedLabel&>(m));
    return true;
  }
  if (kind == &typeid(Tk_ItemImage)) {
    auto& i = static_cast<Tk_ItemImage&>(w);
    const auto& made = static_cast<const Tk_ItemImage&>(m);
    PutBackImageValues(i, made);
    i.Hover = made.Hover, i.HoverStamp = made.HoverStamp, i.State1 = made.State1, i.State2 = made.State2;
    i.Row = made.Row, i.Column = made.Column, i.Item = made.Item, i.Quantity = made.Quantity;
    i.BagPosition = made.BagPosition;
    return true;
  }
  if (kind == &typeid(Tk_ClobberImage)) {
    auto& i = static_cast<Tk_ClobberImage&>(w);
    const auto& made = static_cast<const Tk_ClobberImage&>(m);
    PutBackImageValues(i, made);
    i.SlotCode = made.SlotCode, i.Hover = made.Hover, i.HoverStamp = made.HoverStamp;
    return true;
  }
  if (kind == &typeid(Tk_WeaponImage)) {
    auto& i = static_cast<Tk_WeaponImage&>(w);
    const auto& made = static_cast<const Tk_WeaponImage&>(m);
    PutBackImageValues(i, made);
    i.Set = made.Set, i.Hover = made.Hover, i.HoverStamp = made.HoverStamp;
    return true;
  }
  if (kind == &typeid(Tk_MagicShortButton)) {
    auto& i = static_cast<Tk_MagicShortButton&>(w);
    const auto& made = static_cast<const Tk_MagicShortButton&>(m);
    PutBackImageValues(i, made);
    i.Flash = made.Flash, i.FlashStart = made.FlashStart, i.Locked = made.Locked, i.ItemId = made.ItemId;
    i.FramePicture = made.FramePicture;
    return true;
  }
  if (kind == &typeid(TB_Label)) {
    auto& l = static_cast<TB_Label&>(w);
    const auto& made = static_cast<const TB_Label&>(m);
    PutBackLabelValues(l, made);
    l.Hover = made.Hover, l.HoverStamp = made.HoverStamp, l.Hidden = made.Hidden, l.ItemFlag = made.ItemFlag;
    l.SecondFrame = made.SecondFrame;
    return true;
  }
  if (kind == &typeid(Ti_AnimButton)) {
    PutBackAnimButtonValues(static_cast<Ti_AnimButton&>(w), static_cast<const Ti_AnimButton&>(m));
    return true;
  }
  if (kind == &typeid(TSe_ShortCutBtn)) {
    auto& b = static_cast<TSe_ShortCutBtn&>(w);
    const auto& made = static_cast<const TSe_ShortCutBtn&>(m);
    PutBackButtonValues(b, made);
    b.Locked = made.Locked, b.Dragging = made.Dragging, b.Code = made.Code;
    b.Slot = made.Slot, b.Bar = made.Bar, b.LastItemUse = made.LastItemUse;
    return true;
  }
  if (kind == &typeid(TSe_Label)) {
    auto& l = static_cast<TSe_Label&>(w);
    const auto& made = static_cast<const TSe_Label&>(m);
    PutBackFixedLabelValues(l, made);
    l.HintOuter = made.HintOuter, l.HintInner = made.HintInner;
    return true;
  }
  if (kind == &typeid(Tse_MagicIcon)) {
    auto& i = static_cast<Tse_MagicIcon&>(w);
    const auto& made = static_cast<const Tse_MagicIcon&>(m);
    i.BlinkCounter = made.BlinkCounter, i.GaugePic = made.GaugePic, i.Code = made.Code;
    i.HintOuter = made.HintOuter, i.HintInner = made.HintInner;
    return true;
  }
  if (kind == &typeid(Tse_TeamMember)) {
    auto& i = static_cast<Tse_TeamMember&>(w);
    const auto& made = static_cast<const Tse_TeamMember&>(m);
    PutBackImageValues(i, made);
    i.FrameColour = made.FrameColour, i.BoxColour = made.BoxColour, i.States = made.States, i.Number = made.Number;
    i.Name = made.Name, i.Look = made.Look, i.Hp = made.Hp, i.MaxHp = made.MaxHp, i.Level = made.Level;
    return true;
  }
  if (kind == &typeid(Twb_Editor)) {
    PutBackEditorValues(static_cast<Twb_Editor&>(w), static_cast<const Twb_Editor&>(m));
    return true;
  }
  if (kind == &typeid(Ti_ComboBox)) {
    PutBackComboBox(static_cast<Ti_ComboBox&>(w), static_cast<const Ti_ComboBox&>(m));
    return true;
  }
  if (kind == &typeid(Ti_Checkbox)) {
    PutBackCheckbox(static_cast<Ti_Checkbox&>(w), static_cast<const Ti_Checkbox&>(m));
    return true;
  }
  if (kind == &typeid(TB_Button)) {
    auto& b = static_cast<TB_Button&>(w);
    const auto& made = static_cast<const TB_Button&>(m);
    PutBackButtonValues(b, made);
    b.SavedX = made.SavedX, b.SavedY = made.SavedY, b.GrabX = made.GrabX, b.GrabY = made.GrabY;
    b.RightDrag = made.RightDrag, b.Dragging = made.Dragging, b.Draggable = made.Draggable, b.DropMode = made.DropMode;
    return true;
  }
  if (kind == &typeid(Tk_CommandButton)) {
    auto& b = static_cast<Tk_CommandButton&>(w);
    const auto& made = static_cast<const Tk_CommandButton&>(m);
    PutBackButtonValues(b, made);
    b.Dragging = made.Dragging, b.Column = made.Column, b.Row = made.Row, b.PressedFrames = made.PressedFrames;
    return true;
  }
  if (kind == &typeid(Tk_WugonLabel2)) {
    auto& b = static_cast<Tk_WugonLabel2&>(w);
    const auto& made = static_cast<const Tk_WugonLabel2&>(m);
    PutBackButtonValues(b, made);
    b.Selected = made.Selected, b.PressArgument = made.PressArgument;
    return true;
  }
  if (kind == &typeid(Twb_Button) || kind == &typeid(Twb_DoCloseButton)) {
    PutBackButtonValues(static_cast<Twb_Button&>(w), static_cast<const Twb_Button&>(m));
    return true;
  }
  if (kind == &typeid(Twb_Image)) {
    PutBackImageValues(static_cast<Twb_Image&>(w), static_cast<const Twb_Image&>(m));
    return true;
  }
  if (kind == &typeid(Twb_ScrollButton)) {
    PutBackScrollButtonValues(static_cast<Twb_ScrollButton&>(w), static_cast<const Twb_ScrollButton&>(m));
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
// makes its own, so with the stage's picture tables), lent by FormLender<T>. `MadeUnder` names
// what the window's making reads that a put-back does not (the skin, a layout setting): when it
// differs from the twin's, both are made again.
template <typename T, bool (*PutBack)(T&, const T&), std::string (*MadeUnder)() = nullptr>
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
    std::string under = MadeUnder ? MadeUnder() : std::string();
    if (!k->made_ || under != k->under_) {
      if (k->made_) ++k->Remade;
      k->under_ = std::move(under);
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
  std::string under_;
};

// The game-stage windows the run keeps.
struct KeptForms {
  KeptForm<Tk_AffectForm, &PutBackAffectForm> emotions;
  KeptForm<Tk_magicForm2, &PutBackSkillsPanel> skills;
  KeptForm<Tk_SystemForm2, &PutBackSystemPanel> system;
};

}  // namespace qel::fuzz
