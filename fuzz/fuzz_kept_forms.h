#pragma once
// Game-stage windows kept for the run (FormLender, ui/owned_form.h), and the put-back of the
// controls they hold; this file keeps the side panels (skills, system, emotions), and
// fuzz_kept_panels.h, fuzz_kept_trade.h and fuzz_kept_nation.h the others. Every input's game
// stage takes the run's own window where it would make one and lets go of it at its end. Before each lending the window
// is put back to its made state from a twin made beside it and never shown: every control's
// values, the twin's control for control. A window whose controls no longer match the twin's (one
// was added or removed, or a control of a kind the put-back does not know) is made afresh instead.
// What a control does when clicked (its callbacks) is set when it is made and is not copied, as
// the twin's own would act on the twin; one the twin lacks is dropped (PutBackCallback).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "events/npc_talk_form.h"
#include "events/recruit_info.h"
#include "gamebase/game_sets.h"
#include "gameui/i_image.h"
#include "gameui/item_image.h"
#include "items/prize_tile.h"
#include "items/repair_order_form.h"
#include "nation/general_book_form.h"
#include "panels/affect_form.h"
#include "panels/command_button.h"
#include "panels/item_image.h"
#include "panels/magic_form2.h"
#include "panels/my_status_form.h"
#include "panels/short_cut_form.h"
#include "panels/system_form2.h"
#include "trade/npc_shop_form.h"
#include "trade/player_trade.h"
#include "trade/point_shop_form.h"
#include "trade/storage_grid_form.h"
#include "ui/add_button.h"
#include "ui/anim_button.h"
#include "ui/b_button.h"
#include "ui/b_label.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combo_box2.h"
#include "ui/editor.h"
#include "ui/ex_button.h"
#include "ui/form.h"
#include "ui/i_combo_box.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/mobile_form.h"
#include "ui/modal_button.h"
#include "ui/owned_form.h"
#include "ui/running_label.h"
#include "ui/scroll_button.h"
#include "ui/se_scroll_button.h"
#include "ui/static_text.h"
#include "world/team.h"

// The walk over the controls below (down to PutBackMobileBase) carries no coverage counters and
// traces no compares: it runs the same way for every input, and its counters would only be
// cleared again, its compares (kinds, sizes, callbacks) only fill libFuzzer's tables. Nor does it
// check the dynamic type of each cast: every cast follows a compare of the control's exact type
// record. The address sanitizer still watches every read and write.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("coverage", "vptr"))), apply_to = function)
#endif

namespace qel {

// What a marquee label adds to a label, as the made one's: its text window and where each character
// starts in it.
template <>
struct FormPutBack<TRunning_label> {
  static void Run(TRunning_label& l, const TRunning_label& m) {
    l.StepStamp = m.StepStamp, l.StepInterval = m.StepInterval, l.Position = m.Position;
    l.WindowText = m.WindowText, l.SourceText = m.SourceText, l.Mode = m.Mode, l.windowStarts_ = m.windowStarts_;
  }
};

// A card slot of the album of generals: the card it shows and whether its hint is up.
template <>
struct FormPutBack<Ok_Image> {
  static void Run(Ok_Image& i, const Ok_Image& m) {
    i.CardId = m.CardId, i.CardByte1 = m.CardByte1, i.CardByte2 = m.CardByte2, i.CardKind = m.CardKind;
    i.SlotNo = m.SlotNo, i.ShownItem = m.ShownItem, i.DragMode = m.DragMode, i.hintShown_ = m.hintShown_;
  }
};

}  // namespace qel

namespace qel::fuzz {

// A text as the made one's: one of the same length is copied in place (most texts of a window
// are as made), without the string's own assignment and its compares, which are traced to the
// fuzzer for every control of every kept window.
inline void PutBackText(std::string& text, const std::string& made) {
  if (text.size() == made.size()) {
    std::copy(made.begin(), made.end(), text.begin());
    return;
  }
  text = made;
}

// The values of one control as the made one's (not its place among windows or its callbacks).
inline void PutBackControlValues(Twb_GrBasic& w, const Twb_GrBasic& m) {
  w.PicId = m.PicId, w.TextKeyed = m.TextKeyed, w.Border = m.Border, w.WindowSlot = m.WindowSlot;
  w.Value = m.Value, w.Left = m.Left, w.Top = m.Top, w.Width = m.Width, w.Height = m.Height;
  w.BackColor = m.BackColor, w.TextColor = m.TextColor, w.Enabled = m.Enabled;
  w.ShowHint = m.ShowHint, w.Visible = m.Visible, w.Focused = m.Focused, w.Tag = m.Tag;
  std::copy(std::begin(m.Reserved), std::end(m.Reserved), std::begin(w.Reserved));
  PutBackText(w.Hint, m.Hint), PutBackText(w.Caption, m.Caption), w.CaptionX = m.CaptionX, w.CaptionY = m.CaptionY;
  w.PromptColor = m.PromptColor, w.HoverCursor = m.HoverCursor;
}

inline void PutBackButtonValues(Twb_Button& w, const Twb_Button& m) {
  w.SizeClass = m.SizeClass, w.PressStamp = m.PressStamp, w.State = m.State, w.PixelHitTest = m.PixelHitTest;
  w.ClickSoundOn = m.ClickSoundOn, w.ClickSound = m.ClickSound, w.CharWidth = m.CharWidth;
  w.LineHeight = m.LineHeight, w.HitKey = m.HitKey;
}

// A callback of a control or window as the made one's: one the made window lacks is dropped (the
// window set it on the way, for a row it filled); one it has stays as the window set it when made.
template <typename F>
void PutBackCallback(F& f, const F& made) {
  if (!made) f = nullptr;
}

inline void PutBackImageValues(Twb_Image& i, const Twb_Image& m) {
  i.CharWidth = m.CharWidth, i.LineHeight = m.LineHeight, i.SizeClass = m.SizeClass;
  i.Blank = m.Blank, i.Draggable = m.Draggable, i.Dragging = m.Dragging;
  PutBackCallback(i.OnRightDown, m.OnRightDown);
  PutBackCallback(i.OnDrop, m.OnDrop);
}

// An item picture of the trade and shop windows (its owner, row and side are fixed when made).
inline void PutBackItemImageValues(TItemImage& i, const TItemImage& m) {
  PutBackImageValues(i, m);
  i.ItemId = m.ItemId, i.Hover = m.Hover, i.HoverStamp = m.HoverStamp, i.StackMode = m.StackMode;
  i.ShowDescription = m.ShowDescription, i.Durability = m.Durability, i.MaxDurability = m.MaxDurability;
  i.AttributeIndex = m.AttributeIndex, i.Count = m.Count;
  PutBackCallback(i.OnHoverStart, m.OnHoverStart);
  PutBackCallback(i.OnHoverEnd, m.OnHoverEnd);
  PutBackCallback(i.OnLeftDown, m.OnLeftDown);
  PutBackCallback(i.OnRightDown, m.OnRightDown);
}

// An item cell of the bag's kind, and those made of it: a storage or post slot, a prize tile.
inline void PutBackItemCellValues(Tk_ItemImage& i, const Tk_ItemImage& m) {
  PutBackImageValues(i, m);
  i.Hover = m.Hover, i.HoverStamp = m.HoverStamp, i.State1 = m.State1, i.State2 = m.State2;
  i.Row = m.Row, i.Column = m.Column, i.Item = m.Item, i.Quantity = m.Quantity, i.BagPosition = m.BagPosition;
}
inline void PutBackSlotImageValues(Ti_Image& i, const Ti_Image& m) {
  PutBackItemCellValues(i, m);
  i.ItemId = m.ItemId, i.Count = m.Count, i.Attribute = m.Attribute, i.IconCode = m.IconCode;
}
inline void PutBackPrizeTileValues(Ok_Imagekkp& i, const Ok_Imagekkp& m) {
  PutBackItemCellValues(i, m);
  i.ItemCode = m.ItemCode, i.ItemId = m.ItemId, i.First = m.First, i.Second = m.Second;
  i.Attribute = m.Attribute, i.HintShown = m.HintShown;
}

inline void PutBackFixedLabelValues(Twb_FixedLabel& l, const Twb_FixedLabel& m) {
  l.Realign = m.Realign, l.BlinkPhase = m.BlinkPhase, l.BlinkStamp = m.BlinkStamp, l.Alignment = m.Alignment;
  l.SizeClass = m.SizeClass, l.CharWidth = m.CharWidth, l.LineHeight = m.LineHeight, l.Blink = m.Blink;
  l.BlinkColor = m.BlinkColor, l.TextStyle = m.TextStyle;
}

inline void PutBackLabelValues(Twb_Label& l, const Twb_Label& m) {
  l.AutoSize = m.AutoSize, l.BlinkPhase = m.BlinkPhase, l.BlinkStamp = m.BlinkStamp;
  l.TextStyle = m.TextStyle, l.Alignment = m.Alignment, l.SizeClass = m.SizeClass;
  l.TextWidth = m.TextWidth, l.TextHeight = m.TextHeight, l.Blink = m.Blink, l.BlinkColor = m.BlinkColor;
}

inline void PutBackAnimButtonValues(Ti_AnimButton& b, const Ti_AnimButton& m) {
  PutBackButtonValues(b, m);
  b.Mode = m.Mode, b.Dragging = m.Dragging, b.ReenableStamp = m.ReenableStamp, b.Draggable = m.Draggable;
  b.ClickTag = m.ClickTag, b.Lit = m.Lit;
  PutBackCallback(b.OnPress, m.OnPress);
  PutBackCallback(b.OnDragStart, m.OnDragStart);
  PutBackCallback(b.OnDrop, m.OnDrop);
  PutBackCallback(b.OnHover, m.OnHover);
}

inline void PutBackStaticTextValues(Ti_StaticText& t, const Ti_StaticText& m) {
  PutBackFixedLabelValues(t, m);
  t.ClickTag = m.ClickTag, t.HighlightStamp = m.HighlightStamp, t.HoverBackColor = m.HoverBackColor;
  PutBackText(t.HintText, m.HintText), t.HoverStamp = m.HoverStamp, t.Hovering = m.Hovering, t.PictureX = m.PictureX;
  t.PictureY = m.PictureY, t.Highlight = m.Highlight, t.NormalBackColor = m.NormalBackColor;
  t.ShadowStyle = m.ShadowStyle;
  PutBackCallback(t.OnClick, m.OnClick);
  PutBackCallback(t.OnRightDown, m.OnRightDown);
  PutBackCallback(t.OnDblClick, m.OnDblClick);
  PutBackCallback(t.OnHover, m.OnHover);
}

inline void PutBackEditorValues(Twb_Editor& e, const Twb_Editor& m) {
  e.BlinkStamp = m.BlinkStamp, e.CaretPhase = m.CaretPhase, e.SizeClass = m.SizeClass;
  PutBackText(e.Text, m.Text);
  e.VisibleText = m.VisibleText, e.TextLength = m.TextLength, e.CaretIndex = m.CaretIndex;
  e.CaretColumn = m.CaretColumn, e.TextX = m.TextX, e.TextY = m.TextY, e.MaxLength = m.MaxLength;
  e.LimitOn = m.LimitOn, e.BackgroundOffset = m.BackgroundOffset, e.VisibleCells = m.VisibleCells;
  e.PendingLead = m.PendingLead, e.PendingChar = m.PendingChar, e.InputKind = m.InputKind;
  e.SelStart = m.SelStart, e.SelEnd = m.SelEnd, e.CaretPicId = m.CaretPicId, e.CharWidth = m.CharWidth;
  e.LineHeight = m.LineHeight, e.ClipboardOn = m.ClipboardOn, e.InsertOn = m.InsertOn;
  PutBackCallback(e.OnEnter, m.OnEnter);
  PutBackCallback(e.OnTab, m.OnTab);
  PutBackCallback(e.OnPageUp, m.OnPageUp);
  PutBackCallback(e.OnPageDown, m.OnPageDown);
}

inline void PutBackMemoValues(Ti_Memo& e, const Ti_Memo& m) {
  e.BlinkStamp = m.BlinkStamp, e.CaretPhase = m.CaretPhase, e.SizeClass = m.SizeClass, e.EditLine = m.EditLine;
  e.EditLineLength = m.EditLineLength, e.MaxLength = m.MaxLength, e.LineCount = m.LineCount;
  e.CaretColumn = m.CaretColumn, e.CaretRow = m.CaretRow, e.VisibleRows = m.VisibleRows, e.TextLeft = m.TextLeft;
  e.TextTop = m.TextTop, e.LineWidth = m.LineWidth, e.WrapOn = m.WrapOn, e.PendingLead = m.PendingLead;
  e.PendingChar = m.PendingChar, e.DigitsOnly = m.DigitsOnly, e.CharWidth = m.CharWidth, e.LineStep = m.LineStep;
  e.WholeText = m.WholeText, e.ClipboardOn = m.ClipboardOn, e.Lines = m.Lines, e.ReadOnly = m.ReadOnly;
  e.EnterRefused = m.EnterRefused, e.FirstLine = m.FirstLine;
  PutBackCallback(e.OnKey, m.OnKey);
  PutBackCallback(e.OnScrollDown, m.OnScrollDown);
  PutBackCallback(e.OnScrollUp, m.OnScrollUp);
}

inline void PutBackScrollButtonValues(Twb_ScrollButton& s, const Twb_ScrollButton& m) {
  s.MinPos = m.MinPos, s.MaxPos = m.MaxPos, s.GrabOffset = m.GrabOffset;
  s.Dragging = m.Dragging, s.Orientation = m.Orientation;
}

// The proportional thumb of lists: its range, the rows it stands for and the wheel's callbacks.
inline void PutBackSeScrollButton(TSe_ScrollButton& s, const TSe_ScrollButton& m) {
  PutBackScrollButtonValues(s, m);
  s.BaseWidth = m.BaseWidth, s.BaseHeight = m.BaseHeight, s.TotalRows = m.TotalRows, s.PageRows = m.PageRows;
  s.FirstRow = m.FirstRow, s.TrackLength = m.TrackLength, s.Hover = m.Hover, s.BarHPic = m.BarHPic;
  s.BarVPic = m.BarVPic, s.RectHPic = m.RectHPic, s.RectVPic = m.RectVPic;
  PutBackCallback(s.OnMove, m.OnMove);
  PutBackCallback(s.OnRelease, m.OnRelease);
  PutBackCallback(s.OnWheelDown, m.OnWheelDown);
  PutBackCallback(s.OnWheelUp, m.OnWheelUp);
}

// A drop-down box whose buttons and thumb are children of its window (put back with them); its
// edit field, held outside, as the made one's. False when one box has the field and the other not.
inline bool PutBackComboBox2(Tk_ComboBox2& c, const Tk_ComboBox2& m) {
  if (!c.EditField() != !m.EditField()) return false;
  c.SizeClass = m.SizeClass, c.CharWidth = m.CharWidth, c.LineHeight = m.LineHeight, c.Open = m.Open;
  c.Cells = m.Cells, c.RailPicId = m.RailPicId, c.ItemCount = m.ItemCount, c.FirstItem = m.FirstItem;
  c.VisibleRows = m.VisibleRows, c.BoxPicWidth = m.BoxPicWidth, c.BoxPicHeight = m.BoxPicHeight;
  c.EditFieldOn = m.EditFieldOn, c.ScrollOn = m.ScrollOn, c.Items = m.Items, c.Hints = m.Hints;
  c.HoveredRow = m.HoveredRow;
  PutBackCallback(c.OnSelect, m.OnSelect);
  if (Twb_Editor* field = c.EditField()) {
    PutBackControlValues(*field, *m.EditField());
    PutBackEditorValues(*field, *m.EditField());
  }
  return true;
}

// A combo box and the parts it holds outside its children (its buttons, thumb and editor).
inline void PutBackComboBox(Ti_ComboBox& c, const Ti_ComboBox& m) {
  c.TopIndex = m.TopIndex, c.Selected = m.Selected, c.ItemCount = m.ItemCount;
  c.VisibleRows = m.VisibleRows, c.Hovered = m.Hovered, c.NeedsScroll = m.NeedsScroll, c.Items = m.Items;
  for (auto [part, made] : {std::pair{c.DropButton.get(), m.DropButton.get()}, std::pair{c.UpButton.get(), m.UpButton.get()},
                            std::pair{c.DownButton.get(), m.DownButton.get()}}) {
    PutBackControlValues(*part, *made);
    PutBackAnimButtonValues(*part, *made);
  }
  PutBackControlValues(*c.Thumb, *m.Thumb);
  PutBackScrollButtonValues(*c.Thumb, *m.Thumb);
  PutBackControlValues(*c.Editor, *m.Editor);
  PutBackEditorValues(*c.Editor, *m.Editor);
}

// A check box and its box and label (held outside its children).
inline void PutBackCheckbox(Ti_Checkbox& c, const Ti_Checkbox& m) {
  c.ReadOnly = m.ReadOnly;
  PutBackControlValues(*c.Box, *m.Box);
  PutBackAnimButtonValues(*c.Box, *m.Box);
  PutBackControlValues(*c.Label, *m.Label);
  PutBackStaticTextValues(*c.Label, *m.Label);
}

// A control's kind, compared by the identity of its type record: in the one binary of a target
// each kind has one record, and comparing the names (what type_info's == does, a string compare
// under the sanitizers) cost more than the put-back itself. Kinds whose records differ are told
// apart safely: the window is made afresh.
struct ControlKind {
  const std::type_info* type;
  bool operator==(const std::type_info& other) const { return type == &other; }
  bool operator==(const ControlKind& other) const { return type == other.type; }
};
inline ControlKind KindOf(const Twb_GrBasic& w) { return {&typeid(w)}; }

// True when the control is of one of the kinds.
template <typename... Kinds>
bool IsOneKindOf(ControlKind kind) {
  return ((kind == typeid(Kinds)) || ...);
}

// A control of the kinds the kept windows hold, put back with its own values; false for another
// kind (the window is then made afresh).
inline bool PutBackControlOfKnownKind(Twb_GrBasic& w, const Twb_GrBasic& m) {
  const ControlKind kind = KindOf(w);
  // The item pictures and badges of the trade and shop windows: what they add to their base kind
  // (owner, row, side) is fixed when they are made.
  if (IsOneKindOf<TItemImage, TObjForTradeImageA, TObjForTradeImageB, JB_PItemImage, JB_NItemImage, JokB_PItemImage,
                  JokB_NItemImage, JokB_PItemImage1, JokB_NItemImage1, JW_equipmentImage, JW_materialImage>(kind)) {
    PutBackItemImageValues(static_cast<TItemImage&>(w), static_cast<const TItemImage&>(m));
    return true;
  }
  if (IsOneKindOf<JB_PImage, JB_NImage, JokB_PImage, JokB_NImage, JokB_PImage1, JokB_NImage1>(kind)) {
    PutBackImageValues(static_cast<Twb_Image&>(w), static_cast<const Twb_Image&>(m));
    return true;
  }
  if (kind == typeid(Ti_Image) || kind == typeid(TStorageSlot)) {
    PutBackSlotImageValues(static_cast<Ti_Image&>(w), static_cast<const Ti_Image&>(m));
    if (kind == typeid(TStorageSlot))
      static_cast<TStorageSlot&>(w).WindowKind = static_cast<const TStorageSlot&>(m).WindowKind;
    return true;
  }
  if (kind == typeid(Ok_Imagekkp)) {
    PutBackPrizeTileValues(static_cast<Ok_Imagekkp&>(w), static_cast<const Ok_Imagekkp&>(m));
    return true;
  }
  if (kind == typeid(TPageImage)) {
    PutBackItemImageValues(static_cast<TItemImage&>(w), static_cast<const TItemImage&>(m));
    static_cast<TPageImage&>(w).Shown = static_cast<const TPageImage&>(m).Shown;
    return true;
  }
  if (kind == typeid(Ok_Image)) {
    PutBackItemCellValues(static_cast<Tk_ItemImage&>(w), static_cast<const Tk_ItemImage&>(m));
    FormPutBack<Ok_Image>::Run(static_cast<Ok_Image&>(w), static_cast<const Ok_Image&>(m));
    return true;
  }
  if (kind == typeid(Tk_ItemImage)) {
    PutBackItemCellValues(static_cast<Tk_ItemImage&>(w), static_cast<const Tk_ItemImage&>(m));
    return true;
  }
  if (kind == typeid(Tk_ClobberImage)) {
    auto& i = static_cast<Tk_ClobberImage&>(w);
    const auto& made = static_cast<const Tk_ClobberImage&>(m);
    PutBackImageValues(i, made);
    i.SlotCode = made.SlotCode, i.Hover = made.Hover, i.HoverStamp = made.HoverStamp;
    return true;
  }
  if (kind == typeid(Tk_WeaponImage)) {
    auto& i = static_cast<Tk_WeaponImage&>(w);
    const auto& made = static_cast<const Tk_WeaponImage&>(m);
    PutBackImageValues(i, made);
    i.Set = made.Set, i.Hover = made.Hover, i.HoverStamp = made.HoverStamp;
    return true;
  }
  if (kind == typeid(Tk_MagicShortButton)) {
    auto& i = static_cast<Tk_MagicShortButton&>(w);
    const auto& made = static_cast<const Tk_MagicShortButton&>(m);
    PutBackImageValues(i, made);
    i.Flash = made.Flash, i.FlashStart = made.FlashStart, i.Locked = made.Locked, i.ItemId = made.ItemId;
    i.FramePicture = made.FramePicture;
    return true;
  }
  if (kind == typeid(Tse_TeamMember)) {
    auto& i = static_cast<Tse_TeamMember&>(w);
    const auto& made = static_cast<const Tse_TeamMember&>(m);
    PutBackImageValues(i, made);
    i.FrameColour = made.FrameColour, i.BoxColour = made.BoxColour, i.States = made.States, i.Number = made.Number;
    i.Name = made.Name, i.Look = made.Look, i.Hp = made.Hp, i.MaxHp = made.MaxHp, i.Level = made.Level;
    return true;
  }
  if (kind == typeid(Tk_TabButton)) {
    PutBackButtonValues(static_cast<Twb_Button&>(w), static_cast<const Twb_Button&>(m));
    return true;
  }
  if (kind == typeid(TSe_ShortCutBtn)) {
    auto& b = static_cast<TSe_ShortCutBtn&>(w);
    const auto& made = static_cast<const TSe_ShortCutBtn&>(m);
    PutBackButtonValues(b, made);
    b.Locked = made.Locked, b.Dragging = made.Dragging, b.Code = made.Code;
    b.Slot = made.Slot, b.Bar = made.Bar, b.LastItemUse = made.LastItemUse;
    return true;
  }
  if (kind == typeid(TSe_Label)) {
    auto& l = static_cast<TSe_Label&>(w);
    const auto& made = static_cast<const TSe_Label&>(m);
    PutBackFixedLabelValues(l, made);
    l.HintOuter = made.HintOuter, l.HintInner = made.HintInner;
    return true;
  }
  if (kind == typeid(Tse_MagicIcon)) {
    auto& i = static_cast<Tse_MagicIcon&>(w);
    const auto& made = static_cast<const Tse_MagicIcon&>(m);
    i.BlinkCounter = made.BlinkCounter, i.GaugePic = made.GaugePic, i.Code = made.Code;
    i.HintOuter = made.HintOuter, i.HintInner = made.HintInner;
    return true;
  }
  if (kind == typeid(TB_Label)) {
    auto& l = static_cast<TB_Label&>(w);
    const auto& made = static_cast<const TB_Label&>(m);
    PutBackLabelValues(l, made);
    l.Hover = made.Hover, l.HoverStamp = made.HoverStamp, l.Hidden = made.Hidden, l.ItemFlag = made.ItemFlag;
    l.SecondFrame = made.SecondFrame;
    return true;
  }
  if (kind == typeid(Ti_ComboBox)) {
    PutBackComboBox(static_cast<Ti_ComboBox&>(w), static_cast<const Ti_ComboBox&>(m));
    return true;
  }
  if (kind == typeid(Tk_ComboBox2))
    return PutBackComboBox2(static_cast<Tk_ComboBox2&>(w), static_cast<const Tk_ComboBox2&>(m));
  if (kind == typeid(TSe_ScrollButton)) {
    PutBackSeScrollButton(static_cast<TSe_ScrollButton&>(w), static_cast<const TSe_ScrollButton&>(m));
    return true;
  }
  if (kind == typeid(Ti_Checkbox)) {
    PutBackCheckbox(static_cast<Ti_Checkbox&>(w), static_cast<const Ti_Checkbox&>(m));
    return true;
  }
  if (kind == typeid(Ti_ExButton)) {
    auto& b = static_cast<Ti_ExButton&>(w);
    const auto& made = static_cast<const Ti_ExButton&>(m);
    PutBackAnimButtonValues(b, made);
    b.Active = made.Active, b.Expanded = made.Expanded, b.HoveredPage = made.HoveredPage;
    b.ShowActionPoints = made.ShowActionPoints, b.IconPicture = made.IconPicture, b.IconName = made.IconName;
    b.PageCount = made.PageCount, b.TextCount = made.TextCount, b.PageTexts = made.PageTexts, b.HomeX = made.HomeX;
    b.LastFoldTime = made.LastFoldTime, b.ShownPages = made.ShownPages, b.ActionPoints = made.ActionPoints;
    b.EnabledPages = made.EnabledPages;
    PutBackCallback(b.OnPageClick, made.OnPageClick);
    PutBackCallback(b.OnPageRightClick, made.OnPageRightClick);
    return true;
  }
  if (kind == typeid(Ti_AnimButton)) {
    PutBackAnimButtonValues(static_cast<Ti_AnimButton&>(w), static_cast<const Ti_AnimButton&>(m));
    return true;
  }
  if (kind == typeid(Ti_StaticText)) {
    PutBackStaticTextValues(static_cast<Ti_StaticText&>(w), static_cast<const Ti_StaticText&>(m));
    return true;
  }
  if (kind == typeid(Twb_FixedLabel)) {
    PutBackFixedLabelValues(static_cast<Twb_FixedLabel&>(w), static_cast<const Twb_FixedLabel&>(m));
    return true;
  }
  if (kind == typeid(TRunning_label)) {
    PutBackLabelValues(static_cast<Twb_Label&>(w), static_cast<const Twb_Label&>(m));
    FormPutBack<TRunning_label>::Run(static_cast<TRunning_label&>(w), static_cast<const TRunning_label&>(m));
    return true;
  }
  if (kind == typeid(Tcsk_askLabel)) {
    auto& l = static_cast<Tcsk_askLabel&>(w);
    const auto& made = static_cast<const Tcsk_askLabel&>(m);
    PutBackLabelValues(l, made);
    l.Selected = made.Selected, l.Hovered = made.Hovered, l.Style = made.Style, l.GuideMark = made.GuideMark;
    l.Number = made.Number, l.HoverCursor = made.HoverCursor;
    return true;
  }
  if (IsOneKindOf<Twb_Label, Tk_ClickLabel, TB_WordLabel>(kind)) {
    PutBackLabelValues(static_cast<Twb_Label&>(w), static_cast<const Twb_Label&>(m));
    return true;
  }
  if (kind == typeid(Twb_Editor)) {
    PutBackEditorValues(static_cast<Twb_Editor&>(w), static_cast<const Twb_Editor&>(m));
    return true;
  }
  if (kind == typeid(Twb_PasswdEditor)) {
    PutBackEditorValues(static_cast<Twb_Editor&>(w), static_cast<const Twb_Editor&>(m));
    PutBackText(static_cast<Twb_PasswdEditor&>(w).StarText, static_cast<const Twb_PasswdEditor&>(m).StarText);
    return true;
  }
  if (kind == typeid(Ti_Memo)) {
    PutBackMemoValues(static_cast<Ti_Memo&>(w), static_cast<const Ti_Memo&>(m));
    return true;
  }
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
  if (IsOneKindOf<Twb_Button, Twb_DoCloseButton, Twb_ModalButton>(kind)) {
    PutBackButtonValues(static_cast<Twb_Button&>(w), static_cast<const Twb_Button&>(m));
    return true;
  }
  if (kind == typeid(Tcs_AddButton)) {
    auto& b = static_cast<Tcs_AddButton&>(w);
    const auto& made = static_cast<const Tcs_AddButton&>(m);
    PutBackButtonValues(b, made);
    b.KeyColor = made.KeyColor, b.PressedPeriod = made.PressedPeriod;
    return true;
  }
  if (kind == typeid(Twb_Image)) {
    PutBackImageValues(static_cast<Twb_Image&>(w), static_cast<const Twb_Image&>(m));
    return true;
  }
  if (kind == typeid(Twb_ScrollButton)) {
    PutBackScrollButtonValues(static_cast<Twb_ScrollButton&>(w), static_cast<const Twb_ScrollButton&>(m));
    return true;
  }
  return false;
}

// Asks for the memory of a control a few controls before the put-back reaches it. The kept windows
// and their twins are read once an input, after the input's own work has pushed them out of the
// caches, so the walk would otherwise wait for each control in turn; asked for ahead, they arrive
// side by side. A prefetch never faults, whatever the address.
inline void PrefetchControl(const Twb_GrBasic* control) {
  // The first lines hold what the walk reads of every kind (its base values); the largest kinds
  // are a little over this.
  constexpr std::size_t kBytes = 512;
  const char* at = reinterpret_cast<const char*>(control);
  for (std::size_t line = 0; line < kBytes; line += 64) __builtin_prefetch(at + line);
#if defined(__x86_64__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
  // And the address sanitizer's shadow of those bytes (address / 8 + 0x7fff8000 on x86-64 Linux),
  // which it reads before every access.
  const auto shadow = [](const char* p) {
    return reinterpret_cast<const char*>((reinterpret_cast<std::uintptr_t>(p) >> 3) + 0x7fff8000);
  };
  __builtin_prefetch(shadow(at));
  __builtin_prefetch(shadow(at + kBytes - 1));
#endif
#endif
}

// Every control of the window's tree (not the window itself) as its twin's; false when the trees
// differ in shape or hold a control of an unknown kind.
inline bool PutBackControls(Twb_GrBasic& w, const Twb_GrBasic& m) {
  const std::vector<Twb_GrBasic*>& children = w.Children.Items();
  const std::vector<Twb_GrBasic*>& madeChildren = m.Children.Items();
  if (children.size() != madeChildren.size() || w.ChildCount != m.ChildCount) return false;
  // How many controls ahead of the put-back their memory is asked for (eight took a sixth off the
  // put-back's time, two almost nothing).
  constexpr std::size_t kAhead = 8;
  const std::size_t count = children.size();
  for (std::size_t i = 0; i < count && i < kAhead; ++i) PrefetchControl(children[i]), PrefetchControl(madeChildren[i]);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) PrefetchControl(children[i + kAhead]), PrefetchControl(madeChildren[i + kAhead]);
    Twb_GrBasic* child = children[i];
    const Twb_GrBasic* made = madeChildren[i];
    if (!child || !made || child->Parent != &w || !(KindOf(*child) == KindOf(*made))) return false;
    if (!PutBackControlOfKnownKind(*child, *made)) return false;
    PutBackControlValues(*child, *made);
    if (!PutBackControls(*child, *made)) return false;
  }
  return true;
}

// A window's controls and its own values as a form's.
inline bool PutBackFormBase(Twb_Form& w, const Twb_Form& m) {
  if (!PutBackControls(w, m)) return false;
  PutBackControlValues(w, m);
  w.TitleHeight = m.TitleHeight;
  PutBackCallback(w.OnMouseEnter, m.OnMouseEnter);
  PutBackCallback(w.OnMouseLeave, m.OnMouseLeave);
  return true;
}

// As PutBackFormBase, and the values of a window the player drags.
inline bool PutBackMobileBase(Tk_MobileForm& w, const Tk_MobileForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.GrabX = m.GrabX, w.GrabY = m.GrabY, w.Dragging = m.Dragging;
  PutBackCallback(w.OnMouseDown, m.OnMouseDown);
  PutBackCallback(w.OnDrop, m.OnDrop);
  return true;
}

}  // namespace qel::fuzz

#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace qel::fuzz {

// The side panels' place in the settings, where a side panel or the bag reads it when made.
inline void PutBackSidePanelPlace(Twb_GrBasic& w) {
  if (!g_GameSets) return;
  w.Left = g_GameSets->Int32(Tcs_GameSets::kSidePanelX);
  w.Top = g_GameSets->Int32(Tcs_GameSets::kSidePanelY);
}

// A side panel's values (skills, system, emotion): a mobile window's, at the side panels' place.
inline bool PutBackSidePanel(Tk_SidePanelForm& w, const Tk_SidePanelForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  PutBackSidePanelPlace(w);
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
// differs from the twin's, both are made again. `Lent`, when given, is called with the window at
// every lending, for what its making sets outside the window (which the twin's making took).
// `Slot` is the lending slot (FormLender) of a window a stage holds beside another of its type.
template <typename T, bool (*PutBack)(T&, const T&), std::string (*MadeUnder)() = nullptr,
          void (*Lent)(T&) = nullptr, typename Slot = void>
class KeptForm {
  using Lender = FormLender<T, Slot>;

 public:
  KeptForm() {
    self_ = this;
    Lender::lend = &Lend;
  }
  ~KeptForm() {
    if (self_ == this) self_ = nullptr;
    if (Lender::lend == &Lend) Lender::lend = nullptr;
    if (Lender::lent == kept_.get()) Lender::lent = nullptr;
  }
  KeptForm(const KeptForm&) = delete;
  KeptForm& operator=(const KeptForm&) = delete;
  // How often the window was made afresh since the first lending (with QEL_FUZZ_REMADE set in the
  // environment, each one is also named on standard error).
  int Remade = 0;

 private:
  static T* Lend() {
    KeptForm* k = self_;
    if (!k) return nullptr;
    std::string under;
    if constexpr (MadeUnder != nullptr) under = MadeUnder();
    if (!k->made_ || under != k->under_) {
      if (k->made_) ++k->Remade;
      k->under_ = std::move(under);
      k->made_ = std::make_unique<T>();
      k->kept_ = std::make_unique<T>();
    } else if (!PutBack(*k->kept_, *k->made_)) {
      k->kept_ = std::make_unique<T>();
      ++k->Remade;
      if (std::getenv("QEL_FUZZ_REMADE")) std::fprintf(stderr, "remade %s\n", typeid(T).name());
    }
    if constexpr (Lent != nullptr) Lent(*k->kept_);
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
