#include "ui/gr_basic.h"

#include <stdexcept>

#include "ui/form.h"
#include "ui/game_windows.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Twb_GrBasic::Twb_GrBasic(Twb_GrBasic* parent) {
  if (parent) parent->AddChild(this);
}

Twb_GrBasic::~Twb_GrBasic() {
  // The last child first, each taken out of the list before it is freed (so it does not look
  // itself up in the list), so the indices below stay valid.
  for (int i = Children.Count() - 1; i >= 0; --i) {
    Twb_GrBasic* child = Children.Get(i);
    Children.Delete(i);
    ChildCount = Children.Count();
    if (!child) continue;
    if (child->Parent == this) child->Parent = nullptr;
    delete child;
  }
  if (Parent) Parent->RemoveChild(this);
}

void Twb_GrBasic::AddChild(Twb_GrBasic* control) {
  if (!control) return;
  Children.Add(control);
  ChildCount = Children.Count();
  control->Parent = this;
}

void Twb_GrBasic::RemoveChild(Twb_GrBasic* control) {
  int before = Children.Count();
  Children.Remove(control);
  if (Children.Count() != before && control) control->Parent = nullptr;
  ChildCount = Children.Count();
}

void Twb_GrBasic::Draw() { throw std::logic_error("abstract call: Twb_GrBasic::Draw"); }

void Twb_GrBasic::Update(Twb_MenuHandler&) { throw std::logic_error("abstract call: Twb_GrBasic::Update"); }

void Twb_GrBasic::DoMouseEnter() { Fire(OnMouseEnter); }

void Twb_GrBasic::DoMouseLeave() { Fire(OnMouseLeave); }

bool Twb_GrBasic::Contains(const TObject* object) const {
  if (object == nullptr || object == this) return true;
  // A control joins its parent's children when it is made and leaves them only when one of the
  // two is freed, and its Parent names that parent all along: the chain of containers from the
  // object says what a walk of this control's whole tree would, at the cost of the object's depth.
  // An object that is no control has no container and lies in no window.
  for (const TObject* p = object->Container(); p != nullptr; p = p->Container())
    if (p == this) return true;
  return false;
}

bool Twb_GrBasic::ContainsControl(const Twb_GrBasic* control) const {
  if (control == nullptr || control == this) return true;
  for (const Twb_GrBasic* p = control->Parent; p != nullptr; p = p->Parent)
    if (p == this) return true;
  return false;
}

Twb_GrBasic* Twb_GrBasic::FindFocused() {
  if (Focused) return this;
  for (Twb_GrBasic* child : Children.Items()) {
    if (!child) continue;
    if (Twb_GrBasic* f = child->FindFocused()) return f;
  }
  return nullptr;
}

void Twb_GrBasic::SetVisible(bool show) {
  if (WindowSlot >= 1 && WindowSlot <= kWindowSlots && dynamic_cast<Twb_Form*>(this)) {
    if (show) {
      if (!Ui_CanOpenWindow(WindowSlot)) {
        g_GameWindows.Get().WindowRefused();
        return;
      }
      Ui_OpenSlots[static_cast<std::size_t>(WindowSlot - 1)] = 1;
    } else {
      Ui_OpenSlots[static_cast<std::size_t>(WindowSlot - 1)] = 0;
    }
  }
  Visible = show;
  if (!show) Focused = false;
  // A child may be freed or added by its own SetVisible; walk by index with a fresh bound.
  for (int i = 0; i < Children.Count(); ++i)
    if (Twb_GrBasic* child = Children.Get(i)) child->SetVisible(show);
}

void Twb_GrBasic::SetFocused(bool focused) {
  Focused = focused;
  if (!focused)
    for (Twb_GrBasic* child : Children.Items())
      if (child) child->Focused = false;
}

bool Twb_GrBasic::MouseInside(const Twb_MenuHandler& handler) const {
  Twb_Point p = ScreenPos();
  return Twb_Rect{p.x, p.y, p.x + Width, p.y + Height}.Contains(handler.MouseX, handler.MouseY);
}

void Twb_GrBasic::LoadFromStream(ByteReader& stream) {
  Value = stream.I32();
  Left = stream.I32();
  Top = stream.I32();
  Width = stream.I32();
  Height = stream.I32();
  CaptionX = stream.I32();
  CaptionY = stream.I32();
  Tag = stream.I32();
  stream.Read(Reserved, sizeof Reserved);
  BackColor = stream.U16();
  TextColor = stream.U16();
  PromptColor = stream.U16();
  std::int32_t n = stream.I32();
  if (n < 0) throw ReadError("negative caption length");
  Caption = stream.Str(static_cast<std::size_t>(n));
  ShowHint = stream.U8() != 0;
  if (ShowHint) {
    std::int32_t m = stream.I32();
    if (m < 0) throw ReadError("negative hint length");
    Hint = stream.Str(static_cast<std::size_t>(m));
  }
}

void Twb_GrBasic::SaveToStream(ByteWriter& stream) const {
  stream.I32(Value);
  stream.I32(Left);
  stream.I32(Top);
  stream.I32(Width);
  stream.I32(Height);
  stream.I32(CaptionX);
  stream.I32(CaptionY);
  stream.I32(Tag);
  stream.Append(std::span<const std::uint8_t>(Reserved, sizeof Reserved));
  stream.U16(BackColor);
  stream.U16(TextColor);
  stream.U16(PromptColor);
  stream.I32(static_cast<std::int32_t>(Caption.size()));
  stream.Append(Caption);
  stream.U8(ShowHint ? 1 : 0);
  if (ShowHint) {
    stream.I32(static_cast<std::int32_t>(Hint.size()));
    stream.Append(Hint);
  }
}

void Twb_Form::Update(Twb_MenuHandler& handler) { UpdateChildren(handler); }

void Twb_Form::UpdateChildren(Twb_MenuHandler& handler) {
  for (int i = Children.Count() - 1; i >= 0; --i)
    if (Twb_GrBasic* child = Children.Get(i)) {
      Ui_DrawingScope drawing(child);
      child->Update(handler);
    }
}

}  // namespace qel
