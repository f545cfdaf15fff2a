/*
 * Serves several option pages from one window, with Mode deciding which boxes are built, how
 * clicks combine and what OK stores. Options_OpenSetShowForm turns a command into a mode, and the
 * constructor fills the page from the settings. BoxClick gathers a choice in Selection and
 * SkillChoice for OkClick to write, while ExtraClick applies the name page's switches at once.
 * Modes 216 and 219 are two faces of the same window: ShowPage relabels the same eleven boxes in
 * place. Closing goes through Free, after which the window must not be used.
 */
#include "options/set_show_form.h"

#include <memory>
#include <string>

#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "panels/short_cut_form.h"
#include "panels/skin_reload.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/ground_item.h"
#include "world/guide_marks.h"
#include "world/role.h"

namespace qel {
namespace {

// Both names are offsets into the settings. OkClick writes its boxes from this offset and then has
// the display switches sent, so the two must start at the same byte.
static_assert(Tk_SetShowForm::kMutualOptions == Tcs_GameSets::kDisplaySwitches,
              "the mutual options are the first display switches the server hears of");

// The pages' options and the headings of the first four are the shared option tables; the colour
// of each title choice is the window's own.
constexpr std::array<std::uint16_t, 7> kNameColours = {0x07FF, 0xDBE4, 0x07E0, 0xFFFF,
                                                       0xF81F, 0xF980, 0xFFFF};
// 變色
constexpr const char* kColourTitle = "\xC5\xDC\xA6\xE2";
// 效能: the attack number displays
constexpr const char* kNumbersTitle = "\xAE\xC4\xAF\xE0";
// The name page's switches: 不雅文字, 玩家訊息, 取消警告, 方向提示, 貫穿攻擊, 第二快捷, 十大排行
struct TExtraBox {
  const char* caption;
  int x, y, width;
  std::uint16_t colour;
};
// The index is also the tag ExtraClick switches on and the position in the constructor's
// extraState, so a reordering has to be made in all three places.
const std::array<TExtraBox, 7> kExtras = {{
    {"\xA4\xA3\xB6\xAE\xA4\xE5\xA6r", 18, 130, 100, 0xA800},
    {"\xAA\xB1\xAE"
     "a\xB0T\xAE\xA7",
     118, 130, 200, 0x001F},
    {"\xA8\xFA\xAE\xF8\xC4\xB5\xA7i", 118, 111, 200, 0x001F},
    {"\xA4\xE8\xA6V\xB4\xA3\xA5\xDC", 118, 92, 200, 0x001F},
    {"\xB3"
     "e\xAC\xEF\xA7\xF0\xC0\xBB",
     18, 111, 200, 0x001F},
    {"\xB2\xC4\xA4G\xA7\xD6\xB1\xB6", 18, 149, 100, 0x001F},
    {"\xA4Q\xA4j\xB1\xC6\xA6\xE6", 118, 149, 100, 0x001F},
}};
// 使用貫穿功能時，將無法攻擊玩家(大範圍絕招例外)
constexpr const char* kPierceNotice =
    "\xA8\xCF\xA5\xCE\xB3"
    "e\xAC\xEF\xA5\x5C\xAF\xE0\xAE\xC9\xA1"
    "A\xB1N\xB5L\xAAk\xA7\xF0\xC0\xBB\xAA\xB1\xAE"
    "a(\xA4j\xBD"
    "d\xB3\xF2\xB5\xB4\xA9\xDB\xA8\xD2\xA5~)";

// Without settings, reads give 0 and writes do nothing, so the window can still be built and
// clicked.
std::uint8_t SetsByte(SetsPos offset) {
  return g_GameSets ? g_GameSets->Byte(offset) : 0;
}
void SetSetsByte(SetsPos offset, std::uint8_t v) {
  if (g_GameSets) g_GameSets->SetByte(offset, v);
}

// The shared headings are not in mode order: 217 takes entry 2 and 218 takes entry 1. Mode 219 has
// the heading of 216, so the caption set once in the constructor stays right when the page
// changes.
std::string TitleOf(int mode) {
  switch (mode) {
    case 213:
      return std::string(OptionHeadings[0]);
    case 216:
    case 219:
      return std::string(OptionHeadings[3]);
    case 217:
      return std::string(OptionHeadings[2]);
    case 218:
      return std::string(OptionHeadings[1]);
    case 221:
      return kColourTitle;
    case 222:
      return kNumbersTitle;
    default:
      return "";
  }
}

OwnedForm_Retiring<Tk_SetShowForm>& SetShowHolder() {
  return OwnedForm_Holder<Tk_SetShowForm>();
}

}  // namespace

// Commands 228 and 232 open modes with other numbers, 221 and 222. No command gives 219, which is
// entered from page 216 by BoxClick; 0 means the command is not for this window.
int Tk_SetShowForm::ModeOfCommand(int command) {
  switch (command) {
    case 213:
    case 216:
    case 217:
    case 218:
      return command;
    case 228:
      return 221;
    case 232:
      return 222;
    default:
      return 0;
  }
}

// 216 and 219 need the same count because they share their boxes. The eleven boxes of 219
// correspond to the stored values 11 to 21.
int Tk_SetShowForm::BoxCountOfMode(int mode) {
  switch (mode) {
    case 213:
    case 221:
      return 6;
    case 216:
    case 219:
      return 11;
    case 217:
    case 218:
    case 222:
      return 5;
    default:
      return 0;
  }
}

// Index 0 is the lowest bit: a value of 5 is 4 + 1, so indexes 0 and 2 are set. Indexes outside
// the five boxes of the range pages give false.
bool Tk_SetShowForm::HasBit(int index, std::uint8_t value) {
  return index >= 0 && index <= 4 && (value & (1u << index)) != 0;
}

Tk_SetShowForm::Tk_SetShowForm(int mode, int boxCount) {
  SetWindowSlot(10);
  SetBorder(0);
  Left = 0;
  Top = 205;
  SetWidth(220);
  SetHeight(195);
  PicId = Ui_FindPicId("smallform2");
  Mode = static_cast<std::uint8_t>(mode);
  BoxCount = static_cast<std::uint8_t>(boxCount);
  SetCaption(TitleOf(mode));
  for (int i = 0; i < BoxCount; ++i) {
    auto* box = new Ti_Checkbox(this);
    // Tags count from 1 here, which leaves Selection 0 free for "nothing picked". The extra
    // switches further down count from 0.
    box->SetTag(i + 1);
    box->OnClick = [this](int tag) { BoxClick(tag); };
    const auto at = static_cast<std::size_t>(i);
    std::uint16_t colour = 0x001F;
    switch (mode) {
      case 213:
        // Two columns filled row by row: i = 3 lands at x = 118, y = 63.
        box->SetBounds(18 + 100 * (i % 2), 35 + 28 * (i / 2), 100, 16);
        if (at < OptionMutualNames.size()) box->SetCaption(std::string(OptionMutualNames[at]));
        box->SetChecked(SetsByte(kMutualOptions + at) != 0);
        break;
      // Eleven boxes are made although there are fewer titles, because page 219 needs them. The
      // surplus ones get blank captions, and Update hides them from index 7 on.
      case 216:
        box->SetBounds(18 + 100 * (i % 2), 32 + 19 * (i / 2), 100, 16);
        box->SetCaption(at < OptionTitleNames.size() ? std::string(OptionTitleNames[at]) : std::string());
        if (at < kNameColours.size()) colour = kNameColours[at];
        // This setting counts from 1, so a stored 3 checks index 2. Selection is not set here,
        // unlike in modes 221 and 222.
        box->SetChecked(SetsByte(kNameDisplay) == i + 1);
        break;
      case 217:
      case 218:
        box->SetBounds(18, 35 + 23 * i, 120, 16);
        if (at < OptionAttackNames.size())
          box->SetCaption(std::string(mode == 217 ? OptionAttackNames[at] : OptionAssistNames[at]));
        box->SetChecked(HasBit(i, SetsByte(mode == 217 ? kAttackRange : kAssistRange)));
        break;
      case 221:
        box->SetBounds(35 + 100 * (i % 2), 55 + 28 * (i / 2), 100, 16);
        if (at < OptionColourNames.size()) box->SetCaption(std::string(OptionColourNames[at]));
        // This setting counts from 0 and Selection from 1: a stored 2 checks index 2 and sets
        // Selection to 3, and OkClick takes the 1 off again. A stored value beyond the boxes
        // checks none.
        if (SetsByte(kColourScheme) == i) {
          box->SetChecked(true);
          Selection = static_cast<std::uint8_t>(i + 1);
        }
        break;
      case 222:
        box->SetBounds(15, 40 + 20 * i, 250, 16);
        if (at < OptionNumberNames.size()) box->SetCaption(std::string(OptionNumberNames[at]));
        if (SetsByte(kAttackNumbers) == i) {
          box->SetChecked(true);
          Selection = static_cast<std::uint8_t>(i + 1);
        }
        break;
      default:
        break;
    }
    box->Label->SetTextColor(colour);
    Boxes.push_back(box);
  }
  const bool namePage = mode == 216;
  if (namePage) {
    // Values from 11 up are picks from page 219, which belongs to the second title, so that title
    // is shown as checked.
    if (SetsByte(kNameDisplay) >= 11 && Boxes.size() > 1) Boxes[1]->SetChecked(true);
    // Entry 3 is reversed because its setting records that the hints are off: a stored 0 shows a
    // checked box. Where an object such as g_Role is null, its switch starts unchecked.
    const bool extraState[7] = {
        SetsByte(kRudeWordFilter) != 0,
        SetsByte(kPlayerMessages) != 0,
        g_Role && g_Role->CancelWarnings != 0,
        SetsByte(kDirectionHintsOff) == 0,
        g_GroundItemManager && g_GroundItemManager->PierceAttack != 0,
        SetsByte(kShortcut2Shown) != 0,
        g_Role && g_Role->TopTenShown != 0,
    };
    for (int tag = 0; tag < 7; ++tag) {
      const TExtraBox& e = kExtras[static_cast<std::size_t>(tag)];
      auto* box = new Ti_Checkbox(this);
      box->SetBounds(e.x, e.y, e.width, 15);
      box->SetCaption(e.caption);
      box->Label->SetTextColor(e.colour);
      box->SetChecked(extraState[tag]);
      box->SetTag(tag);
      box->OnClick = [this](int clicked) { ExtraClick(clicked); };
      Extra[static_cast<std::size_t>(tag)] = box;
    }
  }
  const int buttonY = namePage ? 185 : 150;
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(58, buttonY, 38, 22);
  OkButton->PicId = Ui_FindPicId("Btn_yes1");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(124, buttonY, 38, 22);
  CancelButton->PicId = Ui_FindPicId("Btn_no1");
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tk_SetShowForm::~Tk_SetShowForm() {
  // The comparison keeps the end of an old window from clearing a pointer that already names its
  // successor.
  if (g_SetShowForm == this) g_SetShowForm = nullptr;
}

// Callers set Mode themselves; this only refits the controls, and pages other than 216 and 219 are
// left alone. As the boxes are reused, captions, colours, checks and visibility all have to be set
// again on a change.
void Tk_SetShowForm::ShowPage(int page) {
  if (page == 216) {
    // Only tags 0 to 3 are switched here; Update shows or hides tags 4 to 6 according to Mode.
    for (int tag = 0; tag < 4; ++tag)
      if (Extra[static_cast<std::size_t>(tag)]) Extra[static_cast<std::size_t>(tag)]->SetVisible(true);
    OkButton->SetVisible(true);
    CancelButton->SetVisible(true);
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
      Ti_Checkbox& box = *Boxes[i];
      box.SetChecked(false);
      if (i < OptionTitleNames.size()) {
        box.SetCaption(std::string(OptionTitleNames[i]));
        // kNameColours is read within the bound of OptionTitleNames, so a title added there needs
        // a colour too.
        box.Label->SetTextColor(kNameColours[i]);
      } else {
        box.SetVisible(false);
      }
    }
    // Page 219 is entered only through the second title, so that is the one to check on the way
    // back.
    if (Boxes.size() > 1) Boxes[1]->SetChecked(true);
    return;
  }
  if (page != 219) return;
  for (int tag = 0; tag < 4; ++tag)
    if (Extra[static_cast<std::size_t>(tag)]) Extra[static_cast<std::size_t>(tag)]->SetVisible(false);
  // Page 219 needs no OK: clicking a box makes the pick and returns, and Cancel returns as well.
  OkButton->SetVisible(false);
  CancelButton->SetVisible(true);
  const int choice = SetsByte(kNameDisplay);
  bool checked = false;
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    Ti_Checkbox& box = *Boxes[i];
    box.SetCaption(i < JobNames.size() ? std::string(JobNames[i]) : std::string());
    box.Label->SetTextColor(0x0015);
    box.SetVisible(true);
    // A stored 14 checks index 3, since 3 + 11 = 14, but only while nothing has been picked in
    // this window.
    const bool on = choice > 10 && choice == static_cast<int>(i) + 11 && SkillChoice == 0;
    box.SetChecked(on);
    checked = checked || on;
  }
  // A pick made in this window replaces the stored one: SkillChoice 4 checks index 3.
  if (SkillChoice != 0 && !checked && SkillChoice <= Boxes.size()) Boxes[SkillChoice - 1u]->SetChecked(true);
}

void Tk_SetShowForm::BoxClick(int tag) {
  if (tag < 1 || tag > static_cast<int>(Boxes.size())) return;
  // Gives radio-button behaviour: the box at index ends up checked even if the click had just
  // cleared it, and the others are cleared.
  const auto only = [this](int index) {
    for (std::size_t i = 0; i < Boxes.size(); ++i) Boxes[i]->SetChecked(static_cast<int>(i) == index);
  };
  switch (Mode) {
    case 216:
      only(tag - 1);
      Selection = static_cast<std::uint8_t>(tag);
      // Selection stays 2 during the visit to page 219, which later tells OkClick to take
      // SkillChoice into account.
      if (tag == 2) {
        Mode = 219;
        ShowPage(219);
      }
      break;
    case 219:
      Mode = 216;
      SkillChoice = static_cast<std::uint8_t>(tag);
      ShowPage(216);
      break;
    case 217:
    case 218:
      // The mask is rebuilt from the boxes on each click. The first three combine as 1, 2 and 4,
      // while the fourth (8) and fifth (16) stand alone. First and third checked give 1 + 4 = 5;
      // clearing the last of the three falls back to the fifth box and 16.
      Selection = 0;
      if (tag <= 3 && Boxes.size() >= 5) {
        Boxes[3]->SetChecked(false);
        Boxes[4]->SetChecked(false);
        for (int i = 0; i < 3; ++i)
          if (Boxes[static_cast<std::size_t>(i)]->IsChecked())
            Selection = static_cast<std::uint8_t>(Selection + (1 << i));
        if (Selection == 0) {
          Boxes[4]->SetChecked(true);
          Selection = 16;
        }
      } else if (tag == 4) {
        only(3);
        Selection = 8;
      } else if (tag == 5) {
        only(4);
        Selection = 16;
      }
      break;
    case 221:
    case 222:
      only(tag - 1);
      Selection = static_cast<std::uint8_t>(tag);
      break;
    default:
      break;
  }
}

// Each switch takes effect on the click, so CancelClick does not undo it. Tags 0, 1, 3 and 5 write
// the settings; 2, 4 and 6 set a field of a live object, if there is one.
void Tk_SetShowForm::ExtraClick(int tag) {
  if (tag < 0 || tag > 6 || !Extra[static_cast<std::size_t>(tag)]) return;
  const bool s = Extra[static_cast<std::size_t>(tag)]->IsChecked();
  const std::uint8_t v = s ? 1 : 0;
  switch (tag) {
    case 0:
      SetSetsByte(kRudeWordFilter, v);
      break;
    case 1:
      SetSetsByte(kPlayerMessages, v);
      break;
    case 2:
      if (g_Role) g_Role->CancelWarnings = v;
      break;
    case 3:
      // The setting means "off" and the global means "on", so they get opposite values: a checked
      // box writes 0 here and 1 to g_DirectionHintsOn.
      SetSetsByte(kDirectionHintsOff, s ? 0 : 1);
      g_DirectionHintsOn = v;
      break;
    case 4:
      if (g_GroundItemManager) g_GroundItemManager->PierceAttack = v;
      if (s && g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kPierceNotice, 0, true);
      break;
    case 5:
      SetSetsByte(kShortcut2Shown, v);
      if (s) {
        // 280 does not fit in a byte, so it is split with the low byte first: 24, then 1, as 256 +
        // 24 = 280. Switching the bar on resets its position each time.
        SetSetsByte(kShortcut2Left, 280 & 0xFF);
        SetSetsByte(kShortcut2Left + 1, 280 >> 8);
        SetSetsByte(kShortcut2Top, 1);
        SetSetsByte(kShortcut2Top + 1, 0);
      }
      if (g_ShortCutFormok) {
        if (s)
          g_ShortCutFormok->RestoreLayout();
        else
          g_ShortCutFormok->SetVisible(false);
      }
      break;
    case 6:
      if (g_Role) g_Role->TopTenShown = v;
      // The message carries the reverse of the box: 0 when checked, 1 when cleared.
      if (g_MsgSender) g_MsgSender->SendOptionSwitch34(1, s ? 0 : 1);
      break;
    default:
      break;
  }
}

void Tk_SetShowForm::OkClick() {
  switch (Mode) {
    case 213: {
      // Counts the unchanged boxes. Six means nothing differs and no message is sent; one changed
      // box gives five and sends it.
      int same = 0;
      for (std::size_t i = 0; i < Boxes.size() && i < 6; ++i) {
        const bool on = Boxes[i]->IsChecked();
        // The comparison has to precede the write on the next line, or each box would match its
        // own new value.
        if (on == (SetsByte(kMutualOptions + i) != 0)) ++same;
        SetSetsByte(kMutualOptions + i, on ? 1 : 0);
      }
      if (same < 6 && g_MsgSender) g_MsgSender->SendSystemCmd(7);  // the ten display switches
      break;
    }
    case 216: {
      if (Selection == 0) break;
      const int choice = SetsByte(kNameDisplay);
      if (Selection != 2) {
        // Picking the title already stored neither writes nor sends anything.
        if (Selection == choice) break;
        SetSetsByte(kNameDisplay, Selection);
        if (g_MsgSender) g_MsgSender->SendSystemCmd(5, Selection);
        break;
      }
      SetSetsByte(kNameDisplay, 2);
      // Picks 1 to 11 are stored as 11 to 21, so SkillChoice 3 becomes 13. Without a pick v is 10,
      // outside the range, and the plain 2 written above stands and is sent.
      const int v = SkillChoice + 10;
      if (v >= 11 && v <= 21) {
        if (g_MsgSender) g_MsgSender->SendSystemCmd(5, v);
        SetSetsByte(kNameDisplay, static_cast<std::uint8_t>(v));
      } else if (g_MsgSender) {
        g_MsgSender->SendSystemCmd(5, 2);
      }
      break;
    }
    case 217:
      if (Selection != 0) SetSetsByte(kAttackRange, Selection);
      break;
    case 218:
      if (Selection != 0) SetSetsByte(kAssistRange, Selection);
      break;
    case 221:
      // Nothing checked (a stored scheme outside the table) applies nothing.
      if (Selection == 0) break;
      SetSetsByte(kColourScheme, static_cast<std::uint8_t>(Selection - 1));
      // Set before Panels_ReloadSkin so that the new scheme is already in place when the panels
      // reload.
      Ui_SkinChoice = Selection - 1;
      Panels_ReloadSkin();
      break;
    case 222:
      if (Selection != 0) SetSetsByte(kAttackNumbers, static_cast<std::uint8_t>(Selection - 1));
      break;
    default:
      break;
  }
  // Reached from a button owned by this window, so it stays the last statement: no member may be
  // used afterwards.
  Free();
}

void Tk_SetShowForm::CancelClick() {
  // On page 219 Cancel steps back to the titles without closing. SkillChoice 5 leaves 15 in the
  // setting, no pick leaves 2.
  if (Mode == 219) {
    Mode = 216;
    SetSetsByte(kNameDisplay, static_cast<std::uint8_t>(SkillChoice != 0 ? SkillChoice + 10 : 2));
    ShowPage(216);
    return;
  }
  Free();
}

void Tk_SetShowForm::Free() {
  OwnedForm_Close(SetShowHolder(), this, g_SetShowForm);
}

void Tk_SetShowForm::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  // The name page is longer than the picture, so rows 120 to 189 are painted again from 150 down,
  // which carries the background to 219 behind the lower buttons.
  if (Mode == 216) Ui_DrawPicRect(PicId, Left, Top + 150, Twb_Rect{0, 120, 219, 189}, true, 31);
  Ui_TextArgs a;
  // Centres the caption at 8 pixels per byte: 4 bytes in a width of 220 start at (220 - 32) / 2 =
  // 94.
  a.x = Left + (Width - 8 * static_cast<int>(Caption.size())) / 2;
  a.y = Top + 11;
  a.keyed = true;
  a.lineStep = 16;
  a.textColor = 0x0841;
  Ui_TextOut(0, a, Caption);
}

void Tk_SetShowForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Mode == 216) {
    // The constructor leaves the surplus boxes visible, so they are hidden here before the base
    // class updates the children.
    for (std::size_t i = 7; i < Boxes.size(); ++i) Boxes[i]->SetVisible(false);
    for (std::size_t tag = 4; tag < 7; ++tag)
      if (Extra[tag] && !Extra[tag]->Visible) Extra[tag]->SetVisible(true);
  } else if (Mode == 219) {
    for (std::size_t tag = 4; tag < 7; ++tag)
      if (Extra[tag] && Extra[tag]->Visible) Extra[tag]->SetVisible(false);
  }
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

void Options_OpenSetShowForm(int command) {
  const int mode = Tk_SetShowForm::ModeOfCommand(command);
  // An unknown command returns before the open window is touched.
  if (mode == 0) return;
  if (g_SetShowForm) {
    // The window's mode is matched against the command itself: the colour and speed commands open
    // modes 221 and 222, which no command names, so a second press of them opens the window anew.
    const int oldMode = g_SetShowForm->Mode;
    g_SetShowForm->CancelClick();
    // Repeating the command of an open page only closes it, while another command closes it and
    // goes on to open its own. On page 219 CancelClick merely steps back, so the window still
    // exists and the press ends there.
    if (g_SetShowForm || oldMode == command) return;
  }
  Tk_SetShowForm& window = SetShowHolder().Adopt(
      std::make_unique<Tk_SetShowForm>(mode, Tk_SetShowForm::BoxCountOfMode(mode)), g_SetShowForm);
  if (g_MenuHandler) g_MenuHandler->SetFocus(&window, true);
  if (!window.Visible) window.SetVisible(true);
}

void SetShow_Free() {
  SetShowHolder().Free(g_SetShowForm);
}

}  // namespace qel
