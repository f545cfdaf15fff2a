/*
 * Shows the emote buttons in a five-column grid, scrolls them and sends the chosen emote. A button
 * keeps its creation index for good; scrolling only changes its height and visibility, in the
 * order of kDisplayGroups. Arrows, wheel and thumb all end in SetTopRow, and the first two then
 * place the thumb to match. A click stores the code in EmoteCode and arms the cursor, whose
 * callback later brings the target to SendEmote.
 */
#include "panels/affect_form.h"

#include <cmath>
#include <string>
#include <string_view>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "pets/special_ride.h"
#include "ui/b_button.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/image.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/sender_rules.h"
#include "world/suite.h"

namespace qel {
namespace {

struct EmoteEntry {
  int code;
  std::string_view name;
  std::string_view word;
};

EmoteEntry EmoteAt(int creationIndex) {
  // The buttons are made group by group in the order of the emote groups.
  int first = 0;
  for (const TEmoteGroup& g : EmoteGroups) {
    const int count = static_cast<int>(g.labels.size());
    // first is the creation index at which this group begins. If the first group has 8 emotes,
    // index 10 is entry 2 of the second group and gets that group's firstCode plus 2.
    if (creationIndex >= first && creationIndex < first + count) {
      const auto k = static_cast<std::size_t>(creationIndex - first);
      return {g.firstCode + creationIndex - first, g.labels[k], g.pictures[k]};
    }
    first += count;
  }
  // The constructor asks for indexes 0 to 45, so the groups must hold at least 46 emotes together
  // or the panel cannot be built.
  throw RangeError("emote button " + std::to_string(creationIndex));
}

constexpr const char* kWordMark = "\xA1G/";  // ：/
constexpr int kEmoteCursor = 3;
// The thumb's top runs from 55 to 55 + 137 = 192.
constexpr int kThumbTop = 55;
constexpr int kThumbTravel = 137;

// The creation indexes of the groups in display order: expressions, actions, sounds, mutual, more.
constexpr std::pair<int, int> kDisplayGroups[] = {{0, 8}, {23, 30}, {19, 23}, {8, 19}, {30, 46}};

// Rounds half to even, as the panel's thumb arithmetic does.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

std::string PictureName(int code, int creationIndex) {
  if (creationIndex >= 0 && static_cast<std::size_t>(creationIndex) < EmoteButtonPictures.size())
    return std::string(EmoteButtonPictures[static_cast<std::size_t>(creationIndex)]);
  // Beyond the picture table the name is made from the code, padded to three digits: code 7 gives
  // ksbtn007.
  std::string digits = std::to_string(code);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return "ksbtn" + digits;
}

int FindPicture(int code, int creationIndex) {
  const std::string name = PictureName(code, creationIndex);
  // Only the first 30 creation indexes look for a simplified Chinese picture, marked by a leading
  // c. When there is none, the common picture is used.
  if (creationIndex < 30 && Locale_IsSimplifiedChinese()) {
    const int id = Ui_FindPicId("c" + name);
    if (id != -1) return id;
  }
  return Ui_FindPicId(name);
}

}  // namespace

Tk_AffectForm::Tk_AffectForm() : Tk_SidePanelForm(280, 363, 17, "multiFunc1Form") {
  Tag = 1;
  CloseButton->SetBounds(212, 25, 16, 16);
  auto* title = new Twb_Image(this);
  if (Locale_GetKind() == 3) title->SetBounds(60, 4, 120, 25);
  else title->SetBounds(80, 4, 85, 25);
  title->SetPictureId(Ui_FindPicId("TagEmotion"));
  for (int i = 0; i < kEmotes; ++i) {
    const EmoteEntry e = EmoteAt(i);
    auto* b = new TB_Button(this);
    // The column is fixed here by the creation index, and SetTopRow later sets only the height.
    // The ranges in kDisplayGroups must therefore give each displayed row five different
    // remainders by 5: the fourth row holds 19, 20, 21, 22 and 8, which fall in columns 4, 0, 1, 2
    // and 3. Reordering the groups can put two buttons on one spot.
    b->SetBounds(36 * (i % 5) + 25, 46, 32, 32);
    b->Value = e.code;
    b->Enabled = true;
    b->Draggable = 1;
    b->RightDrag = 1;
    b->DropMode = 1;
    b->ShowHint = true;
    b->SetHint(std::string(e.name) + kWordMark + std::string(e.word));
    b->SetPictureId(FindPicture(e.code, i));
    b->OnLeftDown = [this](int code) { BeginEmote(code); };
    b->OnDrop = [this](TB_Button* button, TObject* target) { OnEmoteDrop(button, target); };
    EmoteButtons[static_cast<std::size_t>(i)] = b;
  }
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(204, kThumbTop, 13, 22);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbTop + kThumbTravel);
  Thumb->SetPictureId(Ui_FindPicId("scrollBtn"));
  Thumb->OnMove = [this] { OnThumbMoved(); };
  UpButton = new Twb_Button(this);
  UpButton->SetBounds(205, 43, 13, 13);
  UpButton->SetPictureId(Ui_FindPicId("BtnArrowUp"));
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Twb_Button(this);
  DownButton->SetBounds(205, 213, 13, 13);
  DownButton->SetPictureId(Ui_FindPicId("BtnArrowDn"));
  DownButton->OnClick = [this] { ScrollDown(); };
  TopRow = 0;
  SetTopRow(1);
  PlaceThumb();
}

int Tk_AffectForm::EmoteCodeAt(int creationIndex) {
  // The range is tested first because EmoteAt throws for an index it cannot find.
  return creationIndex >= 0 && creationIndex < kEmotes ? EmoteAt(creationIndex).code : -1;
}

TB_Button* Tk_AffectForm::EmoteButton(int creationIndex) const {
  return creationIndex >= 0 && creationIndex < kEmotes ? EmoteButtons[static_cast<std::size_t>(creationIndex)] : nullptr;
}

void Tk_AffectForm::SetTopRow(int row) {
  // This guard lets the arrows and the wheel simply ask for one row more or less: at either end
  // nothing changes.
  if (row < 1 || row > kRows) return;
  TopRow = row;
  // k counts buttons in display order from 1. Row 3 starts at button 11 and shows 11 to 35; row 10
  // starts at 46 and shows only the last one.
  const int first = 5 * (row - 1) + 1;
  int k = 0, shown = 0;
  for (const auto& [from, to] : kDisplayGroups) {
    for (int i = from; i < to; ++i) {
      ++k;
      TB_Button* b = EmoteButtons[static_cast<std::size_t>(i)];
      if (k < first || k > first + 24) {
        b->SetVisible(false);
        continue;
      }
      // Rows are counted from the first visible button, so the top row always lies at 46.
      b->SetTop(36 * (shown / 5) + 46);
      b->SetVisible(true);
      ++shown;
    }
  }
}

void Tk_AffectForm::ScrollDown() {
  SetTopRow(TopRow + 1);
  PlaceThumb();
}

void Tk_AffectForm::ScrollUp() {
  SetTopRow(TopRow - 1);
  PlaceThumb();
}

// Placed directly: the thumb's own move would read the row back through OnThumbMoved.
void Tk_AffectForm::PlaceThumb() { Thumb->Top = kThumbTop + RoundEven((TopRow - 1) * kThumbTravel / 10.0); }

void Tk_AffectForm::OnThumbMoved() {
  const int row = RoundEven(10.0 * (Thumb->Top - kThumbTop) / kThumbTravel);
  // A drag reports many moves within one row; the grid is laid out again only when the row
  // changes. A thumb at 124 gives 10 * 69 / 137 = 5.04, so row 5.
  if (row != TopRow) SetTopRow(row);
}

void Tk_AffectForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  ScrollDown();
  // Set even when the list is already at its end, so the wheel counts as used.
  handled = true;
}

void Tk_AffectForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  ScrollUp();
  handled = true;
}

void Tk_AffectForm::BeginEmote(int emote) {
  // Kept in the form because the cursor's callback is given only the target.
  EmoteCode = emote;
  if (g_Cursor) {
    g_Cursor->SetShape(kEmoteCursor);
    // The callback looks the panel up through the global pointer instead of capturing this, so a
    // click that comes after the pointer has been cleared does nothing.
    g_Cursor->BeginTargeting([](TObject* target) {
      if (g_AffectForm) g_AffectForm->SendEmote(target);
    });
  }
  HudPanels_Switch(9);
}

void Tk_AffectForm::SendEmote(TObject* target) {
  // Restored before the checks below, so a refused emote also leaves the normal cursor.
  if (g_Cursor) g_Cursor->SetShape(0);
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // An emote still playing on the own figure holds the next one back for six times its length.
  if (own && own->EmotionOn == 1 && GameClock::Now() - own->EmotionStart < 6u * own->EmotionFrameMs) return;
  // Kind 1 with number 0 is what remains for open ground, or for an object of none of the classes
  // tested below.
  int kind = 1;
  std::int64_t number = 0;
  if (const auto* man = dynamic_cast<const Tcs_Man*>(target)) {
    number = man->CharId;
  } else if (dynamic_cast<const Tcs_Role*>(target)) {
    number = g_Role ? g_Role->CharNo : 0;
  } else if (const auto* npc = dynamic_cast<const Tcs_Npc*>(target)) {
    kind = 2;
    number = npc->Key;
  } else if (const auto* follower = dynamic_cast<const Tcs_Suite*>(target)) {
    kind = 3;
    number = follower->Code;
  } else if (const auto* steed = dynamic_cast<const Tmo_SpecialRide*>(target)) {
    kind = 4;
    // A steed without an owner is sent as number 0.
    number = steed->Owner ? steed->Owner->CharId : 0;
  }
  // Drops an unarmed emote (-1), codes above 255 and negative target numbers before anything is
  // sent.
  if (EmoteCode < 0 || EmoteCode >= 256 || number < 0) return;
  if (g_MsgSender) g_MsgSender->SendEmote(EmoteCode, kind, number, sender::NearbyMen());
}

// A drop arms nothing: the button's Value, its emote code, goes straight to the drop handling of
// the side panels.
void Tk_AffectForm::OnEmoteDrop(TB_Button* button, TObject* target) {
  if (button) SidePanel_DropCommand(button->Value, button, target, true);
}

}  // namespace qel
