/*
 * Runs the server choice window: up to eight groups of servers, each with its own scroll position,
 * and one selection shared by all of them. The constructor reads the server list, sizes the
 * per-group tables from it, builds the buttons, then restores the last choice and copies the
 * server states. Drawing and clicking both work from TopRow, ShownName and NameRect, so a click
 * hits the name that is painted. TopRow is the scroll state; the thumb is placed from it, except
 * during a drag, when it is computed from the thumb. OK ends the status connection and saves the
 * choice.
 */
#include "shell/server_list_form.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "common/checked.h"
#include "platform/paths.h"
#include "shell/game_manager.h"
#include "shell/login_dialogs.h"
#include "shell/login_form.h"
#include "shell/login_texts.h"
#include "shell/stage_ctrl.h"
#include "ui/add_button.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_button.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

constexpr std::uint16_t kHoverColour = 0xF800;
constexpr std::uint16_t kChosenColour = 0x001F;
constexpr std::uint16_t kNameColour = 0x0841;

// Ignores case for ASCII letters, so "Abc" equals "aBC". The cheap length test comes first and
// spares the two converted copies.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Big5_UpperAscii(a) == Big5_UpperAscii(b);
}

}  // namespace

Tcs_ServerListForm::Tcs_ServerListForm() {
  simplified_ = Locale_IsSimplifiedChinese();
  Enabled = true;
  Left = 0;
  Top = 0;
  SetWidth(800);
  SetHeight(600);
  BackgroundPic = Ui_FindPicId("ServerF");
  if (simplified_) {
    PatchPics = {Ui_FindPicId("SERVER_Patch3"), Ui_FindPicId("SERVER_Patch1"), Ui_FindPicId("SERVER_Patch2")};
  }
  // The list must be read before the loop below: ServerCount and the length of each States list
  // come from it, and the drawing indexes States by server row.
  LoadServerIni();
  for (int g = 1; g <= kGroups; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    ServerCount[gi] = Servers.Count(g);
    States[gi].assign(static_cast<std::size_t>(ServerCount[gi]), kNoState);
  }

  OkButton = new Twb_DoCloseButton(this);
  OkButton->SetBounds(306, 552, 38, 22);
  OkButton->PicId = Ui_FindPicId(simplified_ ? "Btn_Yes4s" : "Btn_Yes4");
  OkButton->OnClick = [this] { OKClick(); };
  ExitButton = new Twb_DoCloseButton(this);
  ExitButton->SetBounds(456, 552, 38, 22);
  ExitButton->PicId = Ui_FindPicId(simplified_ ? "btn_exit1s" : "Btn_Exit1");
  ExitButton->OnClick = [this] { ExitClick(); };

  const int upPic = Ui_FindPicId("cb54"), downPic = Ui_FindPicId("cb44"), thumbPic = Ui_FindPicId("312ball01");
  for (int g = 1; g <= kGroups; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    const int dx = GroupDx(g), dy = GroupDy(g);
    const bool scrolls = GroupScrolls(g);
    auto* up = new Tcs_AddButton(this);
    up->SetBounds(207 + dx, 109 + dy, 10, 10);
    up->PicId = upPic;
    up->KeyColor = 31;
    up->Value = g;
    up->OnClick = [this](int group) { ScrollUp(group); };
    up->SetEnabled(scrolls);
    UpButtons[gi] = up;
    auto* down = new Tcs_AddButton(this);
    down->SetBounds(207 + dx, 288 + dy, 10, 10);
    down->PicId = downPic;
    down->KeyColor = 31;
    down->Value = g;
    down->OnClick = [this](int group) { ScrollDown(group); };
    down->SetEnabled(scrolls);
    DownButtons[gi] = down;
    auto* thumb = new Twb_ScrollButton(this);
    thumb->Orientation = 1;
    thumb->SetBounds(208 + dx, TrackStart(g), 9, 9);
    thumb->PicId = thumbPic;
    thumb->SetMinPos(TrackStart(g));
    // A group that does not scroll gets equal ends, so its span is 0 and ThumbMoved returns before
    // dividing by it.
    thumb->SetMaxPos(scrolls ? TrackStart(g) + kTrackLength : TrackStart(g));
    thumb->SetEnabled(scrolls);
    thumb->OnMove = [this, g] { ThumbMoved(g); };
    // While dragged, the thumb may stand between two row positions; on release it is put at the
    // exact place of the top row.
    thumb->OnRelease = [this, g] { PlaceThumb(g); };
    Thumbs[gi] = thumb;
  }
  // Comes after the button loop because it ends in PlaceThumb, which needs the group's thumb with
  // its end positions set, and after ServerCount is filled.
  LoadLastChoice();
  // Indexed by server state: 1 to 3 have pictures, and the -1 only fills entry 0, which the
  // drawing does not use.
  LampPics = {-1, Ui_FindPicId("chnl116"), Ui_FindPicId("b_smallball03"), Ui_FindPicId("chnl106")};
  if (g_JCommute) {
    // Entries are numbered from 1, the copy from 0. The window works from this copy, so the lamps
    // stay as they are once the status client is gone.
    for (int i = 1; i <= Twb_JCommute::kEntryCount; ++i) WarnCopy[static_cast<std::size_t>(i - 1)] = g_JCommute->Entry(i);
    HaveWarnCopy = true;
    TakeServerStates();
  }
}

Tcs_ServerListForm::~Tcs_ServerListForm() {
  // Clears the global only if it still points here, so destroying this window cannot unregister
  // another one that has taken its place.
  if (g_ServerListForm == this) g_ServerListForm = nullptr;
}

void Tcs_ServerListForm::LoadServerIni() {
  // Without the file the window shows no servers; OK then asks for a choice that cannot be made,
  // and the exit button leaves.
  const auto text = File_ReadText("server.ini");
  Servers = text ? ServerIni_Parse(*text, simplified_) : TServerGroups{};
}

// The group is restored even when the address is no longer in the list; the row then stays as it
// was. The address is searched for rather than a row number, so the choice survives a reordering
// within its group.
void Tcs_ServerListForm::LoadLastChoice() {
  const auto text = File_ReadText("dat\\server.dat");
  if (!text) return;
  const auto choice = ServerDat_Parse(*text);
  if (!choice) return;
  SelectedGroup = choice->group;
  const auto gi = static_cast<std::size_t>(choice->group);
  const auto& addresses = Servers.Addresses[gi];
  const auto it = std::find_if(addresses.begin(), addresses.end(),
                               [&](const std::string& a) { return EqualsNoCase(a, choice->address); });
  if (it == addresses.end()) return;
  const int k = static_cast<int>(it - addresses.begin());
  const int count = ServerCount[gi];
  SelectedRow = k;
  // Picks a top row that shows the chosen server without leaving blank lines at the end. If 12
  // rows were visible out of 30, row 5 would give top 0, row 15 top 15, and row 25 top 18, the
  // last full page.
  if (k < kVisibleRows) {
    TopRow[gi] = 0;
  } else if (k > count - kVisibleRows) {
    TopRow[gi] = count - kVisibleRows;
  } else {
    TopRow[gi] = k;
  }
  PlaceThumb(choice->group);
}

void Tcs_ServerListForm::SaveLastChoice() const {
  File_WriteAtomic("dat\\server.dat", ServerDat_Format(SelectedGroup, GetChosenAddress()));
}

// Matches the copied entries to servers by address, with case counting, and takes the first match.
// A server without an entry keeps the state it had. An empty first name means there is nothing to
// take, and the states are left alone.
void Tcs_ServerListForm::TakeServerStates() {
  if (WarnCopy[0].name.empty()) return;
  for (int g = 1; g <= kGroups; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    for (int k = 0; k < ServerCount[gi]; ++k) {
      const auto& address = Servers.Addresses[gi][static_cast<std::size_t>(k)];
      for (const auto& entry : WarnCopy) {
        if (entry.name == address) {
          States[gi][static_cast<std::size_t>(k)] = entry.state;
          break;
        }
      }
    }
  }
}

// Gives "" when the group or the row is out of range, as when no server has been chosen, so
// callers need no check before indexing.
std::string Tcs_ServerListForm::GetChosenAddress() const {
  if (SelectedGroup < 1 || SelectedGroup > kGroups) return {};
  const auto& addresses = Servers.Addresses[static_cast<std::size_t>(SelectedGroup)];
  if (SelectedRow < 0 || static_cast<std::size_t>(SelectedRow) >= addresses.size()) return {};
  return addresses[static_cast<std::size_t>(SelectedRow)];
}

void Tcs_ServerListForm::ScrollUp(int group) {
  // The wheel handlers call this directly, without going through the button, so the button's
  // enabled state is tested here too.
  if (group < 1 || group > kGroups || !UpButtons[static_cast<std::size_t>(group)]->Enabled) return;
  auto& top = TopRow[static_cast<std::size_t>(group)];
  top = std::max(0, top - 1);
  PlaceThumb(group);
}

void Tcs_ServerListForm::ScrollDown(int group) {
  if (group < 1 || group > kGroups || !DownButtons[static_cast<std::size_t>(group)]->Enabled) return;
  const auto gi = static_cast<std::size_t>(group);
  // Stops at the last full page. With fewer servers than visible rows the limit would be negative,
  // so this relies on the enabled test above to keep such groups out.
  TopRow[gi] = std::min(TopRow[gi] + 1, ServerCount[gi] - kVisibleRows);
  PlaceThumb(group);
}

void Tcs_ServerListForm::PlaceThumb(int group) {
  const auto gi = static_cast<std::size_t>(checked_index(group, kGroups + 1));
  Twb_ScrollButton* thumb = Thumbs[gi];
  if (!thumb) return;
  const int count = ServerCount[gi];
  if (count <= kVisibleRows) {
    thumb->Top = TrackStart(group);
    return;
  }
  // Multiplies before dividing, since the integer quotient alone would lose the fraction. With 5
  // hidden rows and a span of 100, top row 2 puts the thumb 40 below the track start.
  thumb->Top = TrackStart(group) + TopRow[gi] * (thumb->MaxPos - thumb->MinPos) / (count - kVisibleRows);
}

// The inverse of PlaceThumb, rounding down: with 5 hidden rows and a span of 100, a thumb 50 below
// the start gives 50 * 5 / 100 = 2. The thumb itself is not moved here, so it keeps following the
// mouse.
void Tcs_ServerListForm::ThumbMoved(int group) {
  const auto gi = static_cast<std::size_t>(checked_index(group, kGroups + 1));
  Twb_ScrollButton* thumb = Thumbs[gi];
  const int span = thumb->MaxPos - thumb->MinPos;
  if (span <= 0) return;
  TopRow[gi] = (thumb->Top - TrackStart(group)) * (ServerCount[gi] - kVisibleRows) / span;
}

std::string Tcs_ServerListForm::ShownName(int group, int k) const {
  // Cut whole characters only: a two-byte character never loses its second byte.
  return Big5_Cut(Servers.Names[static_cast<std::size_t>(group)][static_cast<std::size_t>(k)], kNameBytes);
}

// The line counts from the top visible row, not from the start of the list. The width follows the
// byte count, so a two-byte character takes two widths; pass the length of the cut name, not the
// full one.
Twb_Rect Tcs_ServerListForm::NameRect(int group, int line, int bytes) {
  const int x = 93 + GroupDx(group), y = 111 + GroupDy(group) + kRowHeight * line;
  return {x, y, x + kByteWidth * bytes, y + kRowHeight};
}

void Tcs_ServerListForm::Draw() {
  Ui_DrawPic(BackgroundPic, 0, 0, false, 0);
  if (simplified_) {
    Ui_DrawPic(PatchPics[0], 323, 21, false, 0);
    Ui_DrawPic(PatchPics[1], 287, 79, false, 0);
    Ui_DrawPic(PatchPics[2], 287, 316, false, 0);
  }
  const int mouseX = g_MenuHandler ? g_MenuHandler->MouseX : -1;
  const int mouseY = g_MenuHandler ? g_MenuHandler->MouseY : -1;
  bool anyRow = false;
  for (int g = 1; g <= kGroups; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    for (int k = TopRow[gi]; k < ServerCount[gi] && k < TopRow[gi] + kVisibleRows; ++k) {
      const int line = k - TopRow[gi];
      const int state = States[gi][static_cast<std::size_t>(k)];
      const int lampX = 77 + GroupDx(g), lampY = 113 + GroupDy(g) + kRowHeight * line;
      if (state >= 1 && state <= 3) {
        // The lamp picture holds two 12-pixel frames side by side: the left one is lit, the right
        // one dark.
        Ui_DrawPicRect(LampPics[static_cast<std::size_t>(state)], lampX, lampY, {0, 0, 12, 12}, true, 31);
      } else {
        // No state, or a state without a lamp of its own: the dark frame.
        Ui_DrawPicRect(LampPics[1], lampX, lampY, {12, 0, 24, 12}, true, 31);
      }
      anyRow = true;
      const std::string name = ShownName(g, k);
      const Twb_Rect rect = NameRect(g, line, static_cast<int>(name.size()));
      std::uint16_t colour = kNameColour;
      // The mouse colour is tested first and so wins over the chosen colour when the pointer is on
      // the selected server.
      if (rect.Contains(mouseX, mouseY)) {
        colour = kHoverColour;
      } else if (g == SelectedGroup && k == SelectedRow) {
        colour = kChosenColour;
      }
      Ui_TextArgs args;
      args.x = rect.left;
      args.y = rect.top;
      args.keyed = true;
      args.maxWidth = 800;
      args.textColor = colour;
      Ui_TextOut(0, args, name);
    }
  }
  // The legend explains the lamps, so it is left out when no server row was drawn.
  if (anyRow) {
    Ui_DrawPicRect(LampPics[1], 75, 550, {0, 0, 12, 12}, true, 31);
    Ui_TextArgs args;
    args.x = 90;
    args.y = 548;
    args.keyed = true;
    args.maxWidth = 800;
    args.textColor = kHoverColour;
    Ui_TextOut(0, args, std::string(login_text::kLegend));
  }
}

void Tcs_ServerListForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The window paints its full background, so this must come before the base step, or it would
  // cover what that step draws.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

// Walks the same visible rows as Draw. A click beside the names leaves the selection unchanged,
// and nothing is saved until OK.
void Tcs_ServerListForm::DoLeftButtonDown(int shift, int x, int y) {
  for (int g = 1; g <= kGroups; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    for (int k = TopRow[gi]; k < ServerCount[gi] && k < TopRow[gi] + kVisibleRows; ++k) {
      const Twb_Rect rect = NameRect(g, k - TopRow[gi], static_cast<int>(ShownName(g, k).size()));
      if (!rect.Contains(x, y)) continue;
      SelectedRow = k;
      SelectedGroup = g;
      // The fifth server of the first group also brings up a notice; it is tied to the position in
      // the file, so reordering group 1 moves it to another server.
      if (g == 1 && k == 4) Login_ShowMessage(login_text::kServerClearNotice);
      return;
    }
  }
}

void Tcs_ServerListForm::DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) {
  for (int g = 1; g <= kGroups; ++g) {
    // Reaches from the lamps at 77 past the scroll buttons, which end at 217, so the wheel works
    // over the whole group and not just over the names.
    const Twb_Rect area{77 + GroupDx(g), 111 + GroupDy(g), 224 + GroupDx(g), 303 + GroupDy(g)};
    if (area.Contains(mouse.x, mouse.y)) ScrollDown(g);
  }
}

void Tcs_ServerListForm::DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) {
  for (int g = 1; g <= kGroups; ++g) {
    const Twb_Rect area{77 + GroupDx(g), 111 + GroupDy(g), 224 + GroupDx(g), 303 + GroupDy(g)};
    if (area.Contains(mouse.x, mouse.y)) ScrollUp(g);
  }
}

void Tcs_ServerListForm::OKClick() {
  if (SelectedRow == -1) {
    // Without a chosen row the window is queued to show again and nothing else is done: the status
    // client stays and no choice is saved.
    if (g_MenuHandler) g_MenuHandler->QueueShow(this);
    Login_ShowMessage(login_text::kChooseServer);
    return;
  }
  // The status client's connection ends here.
  if (g_GameManager) g_GameManager->FreeStatusClient();
  // Cleared along with the client, because the constructor takes a set pointer as leave to read
  // its entries.
  g_JCommute = nullptr;
  if (g_LoginForm) g_LoginForm->FocusAccount();
  SaveLastChoice();
}

void Tcs_ServerListForm::ExitClick() {
  if (g_StageCtrl) g_StageCtrl->Quit();
}

}  // namespace qel
