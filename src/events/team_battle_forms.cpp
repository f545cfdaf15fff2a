/*
 * Runs two windows: a scrolling list of text lines and a small scoreboard with two hover panels.
 * Each window lives in a static slot and is reached through a global pointer, and opening, closing
 * and freeing pass both so that they change together. The list collects lines from payloads, and
 * FirstLine picks the ones on show; the thumb's position and FirstLine are each worked out from
 * the other, depending on which one the user moved. The scoreboard is filled by SetData and
 * painted anew in each Update, which then adds the panel for the half under the mouse.
 */
#include "events/team_battle_forms.h"

#include <algorithm>

#include "events/team_battle_texts.h"
#include "net/msg_fields.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"

namespace qel {
namespace tb = team_battle_text;
namespace {

constexpr int kRosterLineStep = 17;
constexpr int kPanelRowStep = 16;

// The slot is built on the first call, so it does not depend on the start-up order of other
// globals.
OwnedForm_Retiring<Tk_brigagegamer>& TeamRosterSlot() {
  static OwnedForm_Retiring<Tk_brigagegamer> slot;
  return slot;
}
OwnedForm_Retiring<Tk_brigaedsinForm>& TeamBoardSlot() {
  static OwnedForm_Retiring<Tk_brigaedsinForm> slot;
  return slot;
}

void TeamBattleText(int x, int y, int width, std::uint16_t colour, const std::string& text) {
  Ui_TextArgs args;
  args.x = x;
  args.y = y;
  // Back colour 0 leaves the picture under the words showing.
  args.keyed = true;
  args.maxWidth = width;
  args.textColor = colour;
  args.backColor = 0;
  Ui_TextOut(0, args, text);
}

// A name filled with spaces to 16 bytes (a longer one as it is).
std::string TeamBattleFilled(const std::string& name) {
  // Bytes are counted, not characters: "abc" gets 13 spaces, and a name of eight two-byte
  // characters gets none. The column after the name therefore lines up for names of up to 16
  // bytes.
  return name.size() >= 16 ? name : name + std::string(16 - name.size(), ' ');
}

}  // namespace

void TeamBattle_FreeWindows() {
  TeamRosterSlot().Free(g_brigagegamer);
  TeamBoardSlot().Free(g_brigaedsinForm);
}

// ---- The list of teams ----

Tk_brigagegamer::Tk_brigagegamer() {
  SetBorder(0);
  Left = 320;
  Top = 120;
  SetWidth(220);
  SetHeight(300);
  backPic_ = Ui_FindPicId("gmForm");
  railPic_ = Ui_FindPicId("scrollrail");
  // The places below are worked out from Width and Height, so both sizes must be set before the
  // buttons are made.
  CloseButton = Ui_NewPicButton(this, Width - 26, 10, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  UpButton = Ui_NewPicButton(this, Width - 23, 26, 13, 13, "btnarrowup");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = Ui_NewPicButton(this, Width - 23, Height - 30, 13, 13, "btnarrowdn");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(Width - 23, kThumbTop, 13, 22);
  Thumb->SetPictureId(Ui_FindPicId("scrollbtn"));
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  // Dragging turns the thumb's place into a line. With 33 lines, 20 are out of view and the travel
  // is 209 pixels; a thumb at 143 gives 20 * 104 / 209 = 9. The division rounds down, so the last
  // page comes only at the very bottom. A list that fits keeps its FirstLine.
  Thumb->OnMove = [this] {
    const int count = static_cast<int>(Lines.size());
    if (count > kVisibleLines) FirstLine = (count - kVisibleLines) * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop);
  };
  // After a free drag the thumb snaps to the exact place of the line it chose; in the example
  // above it goes from 143 to 133.
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Thumb->SetVisible(true);
  Thumb->SetEnabled(true);
}

// Lines are added behind those already there, so several payloads build up one list. The view is
// copied to a string because Msg_ReadStr takes what it reads off the front, and the loop ends when
// nothing is left.
Tk_brigagegamer& Tk_brigagegamer::AddLines(std::string_view payload) {
  Tk_brigagegamer& roster = OwnedForm_OpenFocused(TeamRosterSlot(), g_brigagegamer);
  std::string rest(payload);
  while (!rest.empty()) roster.Lines.push_back(Msg_ReadStr(rest, 1));
  return roster;
}

void Tk_brigagegamer::Close() { OwnedForm_Close(TeamRosterSlot(), this, g_brigagegamer); }

// The reverse of the sum in OnMove, needed whenever FirstLine changes by other means. The test for
// more than 13 lines also keeps the divisor above zero; a list that fits has its thumb at the top.
void Tk_brigagegamer::PlaceThumb() {
  const int count = static_cast<int>(Lines.size());
  Thumb->Top = count > kVisibleLines ? kThumbTop + (kThumbBottom - kThumbTop) * FirstLine / (count - kVisibleLines) : kThumbTop;
}

void Tk_brigagegamer::ScrollUp() {
  if (FirstLine > 0) --FirstLine;
  PlaceThumb();
}

void Tk_brigagegamer::ScrollDown() {
  if (FirstLine < static_cast<int>(Lines.size()) - kVisibleLines) ++FirstLine;
  PlaceThumb();
}

void Tk_brigagegamer::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPic(railPic_, Left + Width - 23, Top + kThumbTop, true, 31);
  // The end is exclusive and cut to the list's length, so a short list leaves the lower rows blank
  // instead of reading past Lines.
  const int last = std::min(static_cast<int>(Lines.size()), FirstLine + kVisibleLines);
  for (int i = FirstLine; i < last; ++i)
    TeamBattleText(Left + 30, Top + kThumbTop + kRosterLineStep * (i - FirstLine), 160, 31, Lines[static_cast<std::size_t>(i)]);
  TeamBattleText(Left + 15, Top + 15, 180, 0x0841, tb::kRosterCaption);
}

void Tk_brigagegamer::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  // Set before the children are updated, so that a button under the mouse can still replace the
  // form here.
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- The scoreboard ----

Tk_brigaedsinForm::Tk_brigaedsinForm() {
  SetBorder(0);
  Left = 238;
  Top = 0;
  SetWidth(149);
  SetHeight(96);
  pic1_ = Ui_FindPicId("gameplay1");
  pic2_ = Ui_FindPicId("gameplay2");
  pic4_ = Ui_FindPicId("gameplay4");
  panelPic_ = Ui_FindPicId("shortmsgform");
  edgeH_ = Ui_FindPicId("edge_h_500_4");
  edgeV_ = Ui_FindPicId("edge_v_4_500");
}

Tk_brigaedsinForm& Tk_brigaedsinForm::Open() { return OwnedForm_OpenFocused(TeamBoardSlot(), g_brigaedsinForm); }

void Tk_brigaedsinForm::Close() { OwnedForm_Close(TeamBoardSlot(), this, g_brigaedsinForm); }

// The reads consume the caller's string, so their order is the layout of the message and must not
// change. All six members and all six enemies are read each time, replacing the former values. The
// two counters are not part of this payload.
void Tk_brigaedsinForm::SetData(std::string& payload) {
  OwnScore = Msg_ReadLong(payload);
  KillScore = Msg_ReadLong(payload);
  for (Member& m : Members) {
    m.Name = Msg_ReadStr(payload, 1);
    m.Score = Msg_ReadLong(payload);
  }
  for (Enemy& e : Enemies) {
    e.Name = Msg_ReadStr(payload, 1);
    e.State = Msg_ReadByte(payload);
  }
}

// Gives seven rows: the heading and then all six entries, even those with an empty name. Any panel
// number other than 1 gives the enemies.
std::vector<std::string> Tk_brigaedsinForm::PanelRows(int panel) const {
  std::vector<std::string> rows;
  if (panel == 1) {
    rows.push_back(tb::kMembersHeading);
    for (const Member& m : Members) rows.push_back(TeamBattleFilled(m.Name) + "  " + std::to_string(m.Score));
  } else {
    rows.push_back(tb::kEnemiesHeading);
    // Each State but 1 reads as fled, including the default 0 of an entry not yet filled.
    for (const Enemy& e : Enemies) rows.push_back(TeamBattleFilled(e.Name) + "  " + (e.State == 1 ? tb::kKilled : tb::kFled));
  }
  return rows;
}

void Tk_brigaedsinForm::DrawPanel(int panel) {
  // The enemies' panel hangs 40 pixels lower than the members'.
  const int d = panel == 1 ? 0 : 40;
  Ui_DrawPicRect(panelPic_, Left + 100, Top + d, Twb_Rect{0, 0, 230, 130}, false, 0);
  // The frame is 4 pixels thick inside the 230 by 130 panel: the bottom edge starts at 130 - 4 =
  // 126, the right one at 100 + 230 - 4 = 326, and the sides are 130 - 8 = 122 high so that they
  // fit between the other two.
  Ui_DrawPicRect(edgeH_, Left + 100, Top + d, Twb_Rect{0, 0, 230, 4}, false, 0);
  Ui_DrawPicRect(edgeH_, Left + 100, Top + d + 126, Twb_Rect{0, 0, 230, 4}, false, 0);
  Ui_DrawPicRect(edgeV_, Left + 100, Top + d + 4, Twb_Rect{0, 0, 4, 122}, false, 0);
  Ui_DrawPicRect(edgeV_, Left + 326, Top + d + 4, Twb_Rect{0, 0, 4, 122}, false, 0);
  const std::vector<std::string> rows = PanelRows(panel);
  // Seven rows of 16 pixels from offset 10 end at 122, just above the lower edge at 126. An eighth
  // row would run over the frame.
  for (std::size_t i = 0; i < rows.size(); ++i)
    TeamBattleText(Left + 110, Top + d + 10 + kPanelRowStep * static_cast<int>(i), 260,
                   i == 0 ? 0xFFFF : panel == 1 ? 0xFFE0 : 0xFD55, rows[i]);
}

void Tk_brigaedsinForm::Draw() {
  Ui_DrawPic(pic1_, Left, Top, true, 31);
  Ui_DrawPic(pic2_, Left, Top + 48, true, 31);
  Ui_DrawPic(pic4_, Left + 38, Top + 5, true, 31);
  Ui_DrawPic(pic4_, Left + 38, Top + 53, true, 31);
  const std::string upper = std::to_string(UpperCounter), lower = std::to_string(LowerCounter);
  // Moving left 4 pixels a digit keeps the number centred on Left + 19 when digits are 8 wide: "7"
  // starts at Left + 15, "125" at Left + 7.
  TeamBattleText(Left + 19 - 4 * static_cast<int>(upper.size()), Top + 10, 40, 31, upper);
  TeamBattleText(Left + 19 - 4 * static_cast<int>(lower.size()), Top + 58, 40, 0xF800, lower);
  TeamBattleText(Left + 48, Top + 10, 120, 31, tb::kOwnScore + std::to_string(OwnScore));
  TeamBattleText(Left + 48, Top + 58, 120, 0xF800, tb::kKillScore + std::to_string(KillScore));
}

void Tk_brigaedsinForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  const bool inside = MouseInside(handler);
  // The board is 96 high, so 48 splits it into its two halves. The panel is drawn after the board
  // because it overlaps the board's right part.
  if (inside) DrawPanel(handler.MouseY - Top < 48 ? 1 : 2);
  if (inside) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

}  // namespace qel
