#pragma once
// The emotion panel: a scrolling grid of 46 emote buttons, one of the side panels (window slot 17).
// Clicking an emote (or running its command code 0..199) arms the cursor; the next click on a
// character, NPC, follower or war steed, or on open ground, sends the emote to the players around.
// An emote dragged onto a shortcut button, or dropped back on itself, goes on the first shortcut
// bar. It takes the wheel while the wheel point lies inside it.
#include <array>
#include <string>

#include "panels/side_panel_form.h"

namespace qel {

class TB_Button;
class Twb_Button;
class Twb_ScrollButton;

class Tk_AffectForm : public Tk_SidePanelForm {
 public:
  static constexpr int kEmotes = 46;
  static constexpr int kRows = 10;
  static constexpr int kVisibleRows = 5;

  Tk_AffectForm();

  // Arms an emote: the next click sends it; the side panels close.
  virtual void BeginEmote(int emote);
  // The target step of an armed emote: the object clicked (null for open ground).
  virtual void SendEmote(TObject* target);
  // Rows 1..10; 0 and higher rows are ignored.
  void SetTopRow(int row);
  void ScrollDown();
  void ScrollUp();
  void PlaceThumb();
  void OnThumbMoved();
  void OnEmoteDrop(TB_Button* button, TObject* target);
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // The code of an emote button in creation order (0..45), and its button.
  static int EmoteCodeAt(int creationIndex);
  TB_Button* EmoteButton(int creationIndex) const;

  int TopRow = 1;
  // The armed emote, -1 when none.
  int EmoteCode = -1;
  std::array<TB_Button*, kEmotes> EmoteButtons{};
  Twb_ScrollButton* Thumb = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
};

inline Tk_AffectForm* g_AffectForm = nullptr;

}  // namespace qel
