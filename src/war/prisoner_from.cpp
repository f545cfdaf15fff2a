/*
 * Shows captured enemy generals and sends the player's decision about them. War_PrisonerAnswer
 * makes the window at the first message and hands each payload to Fill, which replaces the
 * records, sets Mode and shows the window. Shown picks the record that the drawing uses, while a
 * press turns a record and an option into a short byte string for the war controller. In list mode
 * the combo box and Prisoners must keep the same order, because the box's selection, counted from
 * 1, is the index into the records.
 */
#include "war/prisoner_from.h"

#include <exception>

#include "net/msg_fields.h"
#include "ui/ensign_palette.h"
#include "ui/i_combo_box.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "war/war_ctrl.h"
#include "war/war_guard.h"
#include "world/npc_readers.h"

namespace qel {

namespace {

namespace prisoner_words {
constexpr char kCaught[] = "\xB6" "e\xAE\xB7\xA8\xEC\xBC\xC4\xAAZ\xB1N";                  // 逮捕到敵武將
constexpr char kAfterBattle[] = "\xBC\xC4\xAAZ\xB1N\xBE\xD4\xAB\xE1\xB3" "B\xB2z";          // 敵武將戰後處理
constexpr char kLevel[] = "\xB5\xA5\xAF\xC5: ";                                             // 等級:
constexpr char kPost[] = "\xA8\xAD\xA5\xF7: ";                                              // 身份:
constexpr char kOptions[] = "\xB3" "B\xB2z\xA4\xE8\xA6\xA1: ";                              // 處理方式:
constexpr char kDecideLater[] = "1.\xBE\xD4\xAB\xE1\xB3" "B\xB8m";                          // 1.戰後處置
constexpr char kReleaseNow[] = "2.\xA5\xDF\xA8\xE8\xC4\xC0\xA9\xF1";                        // 2.立刻釋放
constexpr char kRelease[] = "1.\xC4\xC0\xA9\xF1";                                           // 1.釋放
constexpr char kImprison[] = "2.\xA6\xAC\xBA\xCA";                                          // 2.收監
}  // namespace prisoner_words

// Indexed by post number minus 1; War_PostName does the range check, so read the table through it.
constexpr std::array<const char*, 7> kWarPostNames = {
    "\xA7g\xA5" "D",        // 君主
    "\xA4j\xB1N",           // 大將
    "\xADx\xAEv",           // 軍師
    "\xB3\xA1\xB1N",        // 部將
    "\xB8\xC9\xB5\xB9",     // 補給
    "\xC0\xE7\xA6" "a",     // 營地
    "\xA4\xD3\xA6u",        // 太守
};

// The hovered option's outline: 2 pixels wide in the blue-violet of the design's pen.
constexpr std::uint16_t kPrisonerOutline = 0x413D;

void PrisonerText(int x, int y, std::uint16_t colour, std::uint16_t back, int style, int width, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = width;
  a.textColor = colour;
  a.backColor = back;
  a.style = style;
  Ui_TextOut(0, a, text);
}

// The four bars lie inside the rectangle, so the outline does not spill onto the neighbouring
// option.
void PrisonerOutline(const Twb_Rect& r) {
  Ui_FillRect(Twb_Rect{r.left, r.top, r.right, r.top + 2}, kPrisonerOutline);
  Ui_FillRect(Twb_Rect{r.left, r.bottom - 2, r.right, r.bottom}, kPrisonerOutline);
  Ui_FillRect(Twb_Rect{r.left, r.top, r.left + 2, r.bottom}, kPrisonerOutline);
  Ui_FillRect(Twb_Rect{r.right - 2, r.top, r.right, r.bottom}, kPrisonerOutline);
}

}  // namespace

std::string_view War_PostName(int post) {
  return post >= 1 && post <= 7 ? kWarPostNames[static_cast<std::size_t>(post - 1)] : std::string_view();
}

TJ_PrisonerFrom::TJ_PrisonerFrom() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  // Half the window's size taken from the middle of an 800 by 600 screen, which puts it at 160,
  // 211.
  Left = 400 - 240;
  Top = 300 - 89;
  windowPic_ = Ui_FindPicId("onetkf");
  framePic_ = Ui_FindPicId("babo04");
  SetVisible(false);
  Reset();
}

TJ_PrisonerFrom::~TJ_PrisonerFrom() = default;

void TJ_PrisonerFrom::ComputeOptions() {
  // The words of the single capture are longer, so its rows are 84 pixels wide instead of 52. The
  // rectangles are relative to the window and depend on Mode: call this again after each change of
  // Mode.
  const int right = Mode == 0 ? 306 : 274;
  Options[0] = Twb_Rect{222, 113, right, 133};
  Options[1] = Twb_Rect{222, 133, right, 153};
}

void TJ_PrisonerFrom::Reset() {
  Mode = 0;
  Prisoners.clear();
  ComputeOptions();
  if (List) {
    Ti_ComboBox* list = List;
    // The member is emptied before the notice and the delete, so code that runs during either
    // finds no list here instead of one that is going away.
    List = nullptr;
    OwnedForm_TellGone(*list);
    delete list;
  }
}

void TJ_PrisonerFrom::Fill(std::string p) {
  // Away from the war map the window is an ordinary one.
  if (!(g_WarCtrl && g_WarCtrl->OnWarMap()) && g_MenuHandler) {
    g_MenuHandler->RemoveOverlayForm(this);
    g_MenuHandler->ShowForm(this, true);
  }
  SetVisible(false);
  // Drops the records and the list of the message before, so that nothing of it mixes with the new
  // one. It also sets Mode to 0, so Mode has to be read after it.
  Reset();
  // Only 1 means the single capture; any other value opens the list.
  Mode = Msg_ReadByte(p) == 1 ? 0 : 1;
  // One record per general while bytes are left; a record cut short reads 0 and empty. The
  // records past the count's byte are not taken.
  while (!p.empty() && Prisoners.size() < kMaxPrisoners) {
    TPrisonerInfo& r = Prisoners.emplace_back();
    r.Kind = Msg_ReadByte(p);
    r.Id = static_cast<std::uint32_t>(Msg_ReadLong(p));
    r.Name = Msg_ReadStr(p, 1);
    for (std::uint8_t& b : r.Look) b = Msg_ReadByte(p);
    r.Post = Msg_ReadByte(p);
    r.Level = Msg_ReadByte(p);
    r.Spare = Msg_ReadByte(p);
  }
  // A message without records gets one blank record, so the window still opens with something to
  // show.
  if (Prisoners.empty()) Prisoners.emplace_back();
  // Needed a second time: Reset measured the options for Mode 0, and the message may have switched
  // to the list.
  ComputeOptions();
  if (Mode == 1) {
    List = new Ti_ComboBox(this);
    List->SetBounds(144, 50, 160, 22);
    std::vector<std::string> names;
    names.reserve(Prisoners.size());
    for (const TPrisonerInfo& r : Prisoners) names.push_back(r.Name);
    List->SetItemsArray(names);
    List->SelectItem(1);
  }
  SetVisible(true);
}

const TPrisonerInfo* TJ_PrisonerFrom::Shown() const {
  if (Prisoners.empty()) return nullptr;
  // The single capture shows the first record, however many the message brought.
  if (Mode == 0) return &Prisoners.front();
  const int selected = List ? List->Selected : 1;
  // The selection counts from 1, so 0 means none; the upper bound guards the time when the box and
  // the records differ in length.
  if (selected < 1 || static_cast<std::size_t>(selected) > Prisoners.size()) return nullptr;
  return &Prisoners[static_cast<std::size_t>(selected - 1)];
}

int TJ_PrisonerFrom::OptionAt(int x, int y) const {
  for (int i = 0; i < 2; ++i) {
    const Twb_Rect& r = Options[static_cast<std::size_t>(i)];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i + 1;
  }
  return 0;
}

// The bytes are Mode + 1, the kind, the id with its lowest byte first, and the option. In list
// mode, kind 2, id 0x01020304 and option 1 give 02 02 04 03 02 01 01.
std::string TJ_PrisonerFrom::Choice(const TPrisonerInfo& prisoner, int option) const {
  std::string out;
  out += static_cast<char>(Mode + 1);
  out += static_cast<char>(prisoner.Kind);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((prisoner.Id >> shift) & 0xFF);
  out += static_cast<char>(option);
  return out;
}

void TJ_PrisonerFrom::Draw() {
  Ui_DrawPic(windowPic_, Left, Top, true, 31);
  Ui_DrawPic(framePic_, Left + 24, Top + 39, true, 31);
  if (const TPrisonerInfo* shown = Shown()) War_Guarded([&] { DrawCharacterLayers(Left + 31, Top + 47, shown->Look, 1); });
  DrawTexts();
}

void TJ_PrisonerFrom::DrawTexts() {
  using namespace prisoner_words;
  const std::string heading = Mode == 0 ? kCaught : kAfterBattle;
  PrisonerText(Left + 144, Top + 30, 0x0841, 0, 0, 120, heading);
  PrisonerText(Left + 145, Top + 29, 0xFFE0, 0, 0, 120, heading);
  const std::uint16_t value = Ensign_PaletteColor(15), label = Ensign_PaletteColor(49);
  // The cast is there because the correction below is stored in the record itself. Post is not
  // part of the choice, so the answer sent does not change.
  TPrisonerInfo* shown = const_cast<TPrisonerInfo*>(Shown());
  if (Mode == 0 && shown) {
    // A single capture shows an unknown post as an officer.
    if (shown->Post < 1 || shown->Post > 5) shown->Post = 4;
    PrisonerText(Left + 144, Top + 50, value, 0, 2, 160, shown->Name);
  }
  PrisonerText(Left + 144, Top + 75, label, 0, 2, 160, kLevel);
  PrisonerText(Left + 144, Top + 95, label, 0, 2, 160, kPost);
  PrisonerText(Left + 144, Top + 115, label, 0, 2, 160, kOptions);
  PrisonerText(Left + 224, Top + 115, label, 0, 2, 160, Mode == 0 ? kDecideLater : kRelease);
  PrisonerText(Left + 224, Top + 135, label, 0, 2, 160, Mode == 0 ? kReleaseNow : kImprison);
  // Labels and options are drawn even when no record is selected; only the values need one.
  if (!shown) return;
  PrisonerText(Left + 192, Top + 75, value, 0, 2, 160, std::to_string(shown->Level));
  // Posts 6 and 7 have names but are left blank here, like any other number outside 1 to 5.
  if (shown->Post >= 1 && shown->Post <= 5) PrisonerText(Left + 192, Top + 95, value, 0, 2, 160, std::string(War_PostName(shown->Post)));
}

void TJ_PrisonerFrom::DrawHover(int mouseX, int mouseY) {
  ComputeOptions();
  // The mouse comes in screen coordinates and the options are relative to the window, hence the
  // subtraction; the outline adds Left and Top back.
  const int option = OptionAt(mouseX - Left, mouseY - Top);
  if (option == 0) return;
  const Twb_Rect& r = Options[static_cast<std::size_t>(option - 1)];
  PrisonerOutline(Twb_Rect{Left + r.left, Top + r.top, Left + r.right, Top + r.bottom});
}

void TJ_PrisonerFrom::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  DrawHover(handler.MouseX, handler.MouseY);
  Tk_MobileForm::Update(handler);
}

void TJ_PrisonerFrom::DoLeftButtonDown(int, int x, int y) {
  // The window is not dragged: a press only chooses an option.
  const int option = OptionAt(x - Left, y - Top);
  if (option == 0 || !g_WarCtrl) return;
  if (Mode == 0) {
    if (Prisoners.empty()) return;
    // The option goes out for the first record, and the window hides at once without waiting for a
    // reply.
    g_WarCtrl->SendPrisonerChoice(Choice(Prisoners.front(), option));
    SetVisible(false);
    return;
  }
  if (!List || List->Items.empty() || Prisoners.empty()) return;
  const int selected = List->Selected;
  // A selection that names no listed general sends nothing and changes nothing.
  if (selected < 1 || static_cast<std::size_t>(selected) > Prisoners.size()) return;
  // Built before the erase, which destroys the record it is made from. With three generals and the
  // second selected, index 1 is erased, the box is refilled with the two left, and the first of
  // them becomes the selection.
  const std::string choice = Choice(Prisoners[static_cast<std::size_t>(selected - 1)], option);
  Prisoners.erase(Prisoners.begin() + (selected - 1));
  std::vector<std::string> names;
  names.reserve(Prisoners.size());
  for (const TPrisonerInfo& r : Prisoners) names.push_back(r.Name);
  List->SetItemsArray(names);
  List->TopIndex = 0;
  List->SelectItem(1);
  g_WarCtrl->SendPrisonerChoice(choice);
  if (Prisoners.empty()) SetVisible(false);
}

void War_PrisonerAnswer(std::string payload) {
  // The controller owns the window, so without one there is nowhere to keep it and the message is
  // dropped.
  if (!g_WarCtrl) return;
  if (!g_PrisonerFrom) {
    // The controller keeps the window for the rest of the stage.
    g_WarCtrl->PrisonerForm = std::make_unique<TJ_PrisonerFrom>();
    // A borrowed pointer: the unique_ptr in the controller does the freeing.
    g_PrisonerFrom = g_WarCtrl->PrisonerForm.get();
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(g_PrisonerFrom);
      // Registered as an overlay as well; Fill takes it out of the overlays again when the war map
      // is not shown.
      g_MenuHandler->AddOverlayForm(g_PrisonerFrom);
    }
  }
  g_PrisonerFrom->Fill(std::move(payload));
}

}  // namespace qel
