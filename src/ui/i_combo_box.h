#pragma once
// The third family's drop-down box: a one-line editor with a drop button, a list of up to five
// visible rows below it and, when there are more items than rows, up and down buttons and a
// draggable thumb. The editor and the buttons have no parent: they sit at screen positions that
// the box keeps in step with its own, and the box draws them and owns them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/scroll_button.h"

namespace qel {

class Ti_ComboEditor : public Twb_Editor {
 public:
  using Twb_Editor::Twb_Editor;
  // The editor's own key handling, then OnKey.
  void DoKeyDown(std::uint16_t& key, int shift) override;
  std::function<void(std::uint16_t key)> OnKey;
};

class Ti_ComboBox : public Twb_GrBasic {
 public:
  explicit Ti_ComboBox(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoMouseMove(int shift, int x, int y) override;

  // The height is not used: the edit line is 22 high and the list grows below it.
  void SetBounds(int x, int y, int width, int height);
  void SetItemsArray(const std::vector<std::string>& texts);
  void SetItemsFromList(const std::vector<std::string>& texts) { SetItemsArray(texts); }
  // Position 0 appends; 1..count inserts before that item; a larger position adds nothing.
  void AddItem(const std::string& text, int position);
  void SetItemCount(int n);
  // Shows item n (cut to the item count) and reports the selection.
  void SelectItem(int n);
  void SetText(const std::string& text) { Editor->SetText(text); }
  std::string GetText() const;
  void SetDropped(bool dropped);
  bool Dropped() const { return DropButton->Lit != 0; }
  void SetOnEnter(Twb_Notify handler) { Editor->OnEnter = std::move(handler); }
  void ScrollBy(int tag);
  void ThumbMoved();
  void KeyPressed(std::uint16_t key);

  std::unique_ptr<Ti_AnimButton> DropButton;
  std::unique_ptr<Ti_AnimButton> UpButton;
  std::unique_ptr<Ti_AnimButton> DownButton;
  std::unique_ptr<Twb_ScrollButton> Thumb;
  int TopIndex = 0;
  int Selected = 0;   // 1-based
  int ItemCount = 1;
  int VisibleRows = 5;
  int Hovered = 0;    // 1-based
  bool NeedsScroll = false;
  Twb_Notify OnChange;
  std::function<void(int tag)> OnSelect;
  std::vector<std::string> Items;
  std::unique_ptr<Ti_ComboEditor> Editor;

 private:
  // Item n (1-based) as the editor shows it; empty for an item that does not exist.
  std::string ShownItem(int n) const;
  void ShowSelection(int n);
  void DrawRowBackground(int x, int y, int w) const;
  void DrawRowText(int x, int y, int item, bool highlighted) const;
  int trackStart_ = 0;
  int trackEnd_ = 0;
};

}  // namespace qel
