#pragma once
// The base of every in-game window and control: parent, ordered children, rectangle, colours,
// flags, tag, caption, hint, window slot and the virtual operations through which the window
// manager draws, hit-tests and feeds input.
#include <cstdint>
#include <functional>
#include <string>

#include "common/byte_io.h"
#include "common/object.h"
#include "ui/zorder_list.h"

namespace qel {

class Twb_MenuHandler;

struct Twb_Point {
  int x = 0;
  int y = 0;
  bool operator==(const Twb_Point&) const = default;
};

struct Twb_Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Twb_Rect&) const = default;
  // Left and top inclusive, right and bottom exclusive.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

using Twb_Notify = std::function<void()>;

class Twb_GrBasic : public TObject {
 public:
  // Creates the control; with a parent, the parent's AddChild takes it. Children must be made
  // with new: the parent frees them with itself.
  explicit Twb_GrBasic(Twb_GrBasic* parent = nullptr);
  // Frees every child (last first), then leaves the parent.
  ~Twb_GrBasic() override;

  // --- virtual operations, in slot order ---
  virtual int GetTag() const { return Tag; }                  // 0
  virtual void SetTag(int tag) { Tag = tag; }                 // 1
  virtual void AddChild(Twb_GrBasic* control);                // 2
  virtual void Draw();                                        // 3 (abstract)
  virtual void Update(Twb_MenuHandler& handler);              // 4 (abstract)
  virtual void DrawHint() {}                                  // 5
  virtual void DoMouseEnter();                                // 6
  virtual void DoMouseLeave();                                // 7
  virtual void DoDblClick() {}                                // 8
  virtual void DoLeftButtonDown(int shift, int x, int y) {}   // 9
  virtual void DoLeftButtonUp(int shift, int x, int y) {}     // 10
  virtual void DoRightButtonDown(int shift, int x, int y) {}  // 11
  virtual void DoRightButtonUp(int shift, int x, int y) {}    // 12
  virtual void DoMouseMove(int shift, int x, int y) {}        // 13
  virtual void DoMouseWheel(int shift, int delta, Twb_Point mouse) {}           // 14
  virtual void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) {}   // 15
  virtual void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) {}     // 16
  virtual void Reserved17() {}                                // 17
  virtual void DoKeyDown(std::uint16_t& key, int shift) {}    // 18
  virtual void DoKeyUp(std::uint16_t& key, int shift) {}      // 19
  virtual void LoadFromStream(ByteReader& stream);            // 20
  virtual void SaveToStream(ByteWriter& stream) const;        // 21
  virtual void Reserved22() {}                                // 22
  // True when the object is this control, nullptr, or held by a descendant.
  virtual bool Contains(const TObject* object) const;         // 23
  // The same for an object known to be a control (nullptr included), without a virtual call.
  bool ContainsControl(const Twb_GrBasic* control) const;
  const TObject* Container() const override { return Parent; }
  // The origin of the client area children are placed in (windows add their border and title).
  virtual Twb_Point GetClientOrigin() const { return {Left, Top}; }

  // --- non-virtual operations ---
  void RemoveChild(Twb_GrBasic* control);
  Twb_GrBasic* FindFocused();
  void SetWindowSlot(int slot) { WindowSlot = slot; }
  Twb_GrBasic* SetLeft(int v) { Left = v; return this; }
  Twb_GrBasic* SetTop(int v) { Top = v; return this; }
  void SetWidth(int v) { Width = v < 0 ? 0 : v; }
  Twb_GrBasic* SetHeight(int v) { Height = v < 0 ? 0 : v; return this; }
  Twb_GrBasic* SetBackColor(std::uint16_t c) { BackColor = c; return this; }
  void SetTextColor(std::uint16_t c) { TextColor = c; }
  Twb_GrBasic* SetEnabled(bool v) { Enabled = v; return this; }
  Twb_GrBasic* SetShowHint(bool v) { ShowHint = v; return this; }
  void SetHint(const std::string& text) { Hint = text; }
  void SetCaption(const std::string& text) { Caption = text; }
  void SetPictureId(int id) { PicId = id; }
  // Shows or hides this control and every descendant; a numbered window is subject to the
  // window-slot rule.
  void SetVisible(bool show);
  void SetFocused(bool focused);

  // Where the parent places its children: the parent's client origin, (0, 0) without parent.
  Twb_Point Origin() const { return Parent ? Parent->GetClientOrigin() : Twb_Point{}; }
  // The control's top-left corner on the screen.
  Twb_Point ScreenPos() const {
    Twb_Point o = Origin();
    return {o.x + Left, o.y + Top};
  }
  // True when the window manager's mouse point lies in the control's screen rectangle.
  bool MouseInside(const Twb_MenuHandler& handler) const;

  // --- fields, in declaration order ---
  Twb_GrBasic* Parent = nullptr;
  Twb_ZOrderList Children;
  int ChildCount = 0;
  int PicId = 0;
  std::uint8_t TextKeyed = 0;
  int Border = 0;
  int WindowSlot = 0;
  int Value = 0;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::uint16_t BackColor = 0;
  std::uint16_t TextColor = 0;
  bool Enabled = false;
  bool ShowHint = false;
  bool Visible = false;
  bool Focused = false;
  int Tag = 0;
  std::uint8_t Reserved[4] = {0, 0, 0, 0};
  std::string Hint;
  std::string Caption;
  int CaptionX = 0;
  int CaptionY = 0;
  std::uint16_t PromptColor = 0;
  Twb_Notify OnMouseEnter;
  Twb_Notify OnMouseLeave;
  // The cursor shape shown while the mouse rests on the control (0: the default shape). It is kept
  // apart from Tag, which owners use as an index or code: read as a cursor shape, such a tag turns
  // the busy cursor (1, every press refused) or a shifted click point (3, 36..38) on over ordinary
  // buttons and cells.
  int HoverCursor = 0;
};

// Runs fn; when fn is empty nothing happens.
inline void Fire(const Twb_Notify& fn) {
  if (fn) fn();
}

}  // namespace qel
