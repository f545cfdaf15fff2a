/*
 * Runs the strip of five buttons at the bottom of the screen, which switches between the windows
 * sharing the chat area, and draws the day and weather line. A button press arrives in ButtonClick
 * by its tag; opening one window there hides its rivals, and pressing the button of an open one
 * other than the chat goes back to the chat. Update follows the scene type to show or hide the
 * buttons and prepares the hint that DrawHint later paints. A right press on either end moves the
 * strip and the chat bar to opposite sides.
 */
#include "panels/btns_form.h"

#include <string>

#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "maps/big_map.h"
#include "panels/command_button.h"
#include "panels/main_ctrl_handle.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/npc_message_form.h"
#include "panels/short_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "render/render_hooks.h"
#include "trade/letter_form.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/role.h"
#include "world/staff_numbers.h"

namespace qel {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 27;
constexpr int kEdge = 10;
// The map on which the panel's buttons do nothing.
constexpr int kQuietMap = 4711;
// The scene type of the war maps, which hides the buttons.
constexpr int kWarScene = 10;

// Window slots of the chat window, the mailbox, the rumour log and the contact window.
constexpr int kChatSlot = 14;
constexpr int kMailSlot = 12;
constexpr int kRumourSlot = 13;
constexpr int kContactSlot = 15;

constexpr const char* kFirstDayLine =
    "\xBEl 29 \xA4\xD1|\xA4\xE9|\xA1@\xB4\xB8|\xAA" "F\xABn|\xB1j\xAD\xB7";  // 餘 29 天|日|　晴|東南|強風
constexpr const char* kAtLeft = "\xBE" "a\xA5\xAA";   // 靠左
constexpr const char* kAtRight = "\xBE" "a\xA5k";     // 靠右

constexpr const char* kButtonPics[TSe_BtnsForm::kButtons] = {"BtnChat", "BtnCheckMail", "BtnRelation", "BtnRumor",
                                                             "BtnStockForm"};

bool OwnIsStaff() { return g_Role && IsStaffId(g_Role->CharNo); }

bool BtnsShown(const Twb_GrBasic* w) { return w && w->Visible; }

// Giving a window the focus is the normal way to show it; setting it visible directly is the
// fallback when there is no window manager.
void ShowWindow(Twb_GrBasic* w) {
  if (!w) return;
  if (g_MenuHandler) g_MenuHandler->SetFocus(w, true);
  else w->SetVisible(true);
}

void HideWindow(Twb_GrBasic* w) {
  if (w) w->SetVisible(false);
}

Twb_GrBasic* Mailbox() { return g_LetterForm; }

// Hides a window of the chat area and brings the chat window forward.
void BackToChat(Twb_GrBasic* window) {
  HideWindow(window);
  ShowWindow(g_STalkForm2);
}

}  // namespace

TSe_BtnsForm::TSe_BtnsForm() {
  Width = kWidth;
  Height = kHeight;
  Left = 0;
  Top = 600 - kHeight;
  for (int i = 0; i < kButtons; ++i) {
    auto* b = new Tk_TabButton(this);
    // The buttons span x 10 to 230 of the 240 pixels, which leaves both 10-pixel ends free for the
    // hints and the right press that moves the strip.
    b->SetBounds(10 + 44 * i, 3, 44, 20);
    // The tag is 1008 plus the index, so the order of kButtonPics has to match the cases in
    // ButtonClick.
    b->Tag = kFirstTag + i;
    b->TextColor = Ensign_PaletteColor(49);
    b->ShowHint = true;
    b->OnPress = [this](int tag) { ButtonClick(tag); };
    Buttons[static_cast<std::size_t>(i)] = b;
  }
  // Must follow the loop, since it uses every entry of Buttons without a null test.
  ReloadPictures();
  ShowHint = true;
  DayLine = kFirstDayLine;
}

void TSe_BtnsForm::ReloadPictures() {
  const std::string suffix = Ui_SkinSuffix();
  windowPic_ = Ui_FindPicId("shortCutsFrame" + suffix);
  for (int i = 0; i < kButtons; ++i)
    Buttons[static_cast<std::size_t>(i)]->SetPictureId(Ui_FindPicId(kButtonPics[i] + suffix));
}

void TSe_BtnsForm::ButtonClick(int tag) {
  // This also stops calls that don't come from the buttons themselves.
  if (g_Role && g_Role->MapNo == kQuietMap) return;
  // Staff may keep the mailbox open beside other windows, so several of the hides below are
  // skipped for them.
  const bool staff = OwnIsStaff();
  switch (tag) {
    case kFirstTag: {
      if (!Ui_CanOpenWindow(kChatSlot)) return;
      // An open chat window is folded or unfolded and never hidden by its own button.
      if (BtnsShown(g_STalkForm2)) {
        g_STalkForm2->ToggleCollapsed();
        return;
      }
      if (g_STalkForm2) {
        // The saved position is put back before the window is shown, so it doesn't appear in the
        // old place first.
        Hud_RestorePosition(*g_STalkForm2, HudSets::kChatX, HudSets::kChatY);
        ShowWindow(g_STalkForm2);
      }
      if (!staff) HideWindow(Mailbox());
      HideWindow(g_MyListCtnForm2);
      HideWindow(g_NpcMessageForm);
      return;
    }
    case kFirstTag + 1:
      // Tested before the permission to open, so an open mailbox can be put away even where
      // opening one is refused. The next two cases keep the same order.
      if (BtnsShown(Mailbox())) return BackToChat(Mailbox());
      if (!Ui_CanOpenWindow(kMailSlot)) return;
      ShowWindow(Mailbox());
      if (!staff) HideWindow(g_STalkForm2);
      HideWindow(g_MyListCtnForm2);
      HideWindow(g_NpcMessageForm);
      return;
    case kFirstTag + 2:
      if (BtnsShown(g_MyListCtnForm2)) return BackToChat(g_MyListCtnForm2);
      if (!Ui_CanOpenWindow(kContactSlot)) return;
      // Asks for the friends' states on each opening, before the list is shown.
      if (g_MyListCtnForm2) g_MyListCtnForm2->QueryFriendStates();
      ShowWindow(g_MyListCtnForm2);
      // Unlike the mail and rumour cases, this one hides the chat for staff too.
      HideWindow(g_STalkForm2);
      if (!staff) HideWindow(Mailbox());
      HideWindow(g_NpcMessageForm);
      return;
    case kFirstTag + 3:
      if (BtnsShown(g_NpcMessageForm)) return BackToChat(g_NpcMessageForm);
      if (!Ui_CanOpenWindow(kRumourSlot)) return;
      ShowWindow(g_NpcMessageForm);
      if (!staff) {
        HideWindow(Mailbox());
        HideWindow(g_STalkForm2);
      }
      HideWindow(g_MyListCtnForm2);
      return;
    case kFirstTag + 4:
      if (g_ShortForm) g_ShortForm->RunCommand(219);
      return;
    default:
      return;
  }
}

void TSe_BtnsForm::ShowButtons(bool show) {
  for (Tk_TabButton* b : Buttons) b->SetVisible(show);
}

// Builds one line whose columns end in "|". Day 12 with 0, 1, 2 and 3 gives 第 12 天|日|晴天|清風 西北|.
// The range tests guard the table lookups, and weather counts from 1 while the other values count
// from 0.
void TSe_BtnsForm::SetDayWeatherText(int day, int dayOrNight, int weather, int windStrength, int windDirection) {
  static constexpr const char* kDayNight[] = {"\xA4\xE9|", "\xA9]|"};  // 日| 夜|
  static constexpr const char* kWeather[] = {
      "\xB4\xB8\xA4\xD1|",  // 晴天|
      "\xA6h\xB6\xB3|",     // 多雲|
      "\xA4p\xAB" "B|",     // 小雨|
      "\xA4j\xAB" "B|",     // 大雨|
  };
  static constexpr const char* kWind[] = {
      "\xB5L\xAD\xB7 ",  // 無風
      "\xB7L\xAD\xB7 ",  // 微風
      "\xB2M\xAD\xB7 ",  // 清風
      "\xA4j\xAD\xB7 ",  // 大風
      "\xB1j\xAD\xB7 ",  // 強風
  };
  static constexpr const char* kDirection[] = {
      "\xABn  |",         // 南
      "\xA6\xE8\xABn|",   // 西南
      "\xA6\xE8  |",      // 西
      "\xA6\xE8\xA5_|",   // 西北
      "\xA5_  |",         // 北
      "\xAA" "F\xA5_|",   // 東北
      "\xAA" "F  |",      // 東
      "\xAA" "F\xABn|",   // 東南
  };
  std::string line = "\xB2\xC4 " + std::to_string(day) + " \xA4\xD1|";  // 第 .. 天|
  if (dayOrNight == 0 || dayOrNight == 1) line += kDayNight[dayOrNight];
  if (weather >= 1 && weather <= 4) line += kWeather[weather - 1];
  if (windStrength >= 0 && windStrength <= 4) line += kWind[windStrength];
  // Without wind the direction is ignored, and blanks fill its column.
  if (windStrength == 0) line += "    |";
  else if (windDirection >= 0 && windDirection <= 7) line += kDirection[windDirection];
  DayLine = line;
}

void TSe_BtnsForm::Draw() {
  Ui_DrawPic(windowPic_, Left, Top, true, 31);
  Ui_TextArgs a;
  a.x = Left + 13;
  a.y = Top + 6;
  a.keyed = true;
  a.lineStep = 18;
  a.maxWidth = Width - 18;
  a.textColor = Ensign_PaletteColor(49);
  a.style = 2;
  Ui_TextOut(0, a, DayLine);
}

void TSe_BtnsForm::Update(Twb_MenuHandler& handler) {
  const int scene = Render_Scene().SceneType();
  if (scene == 5 || !Visible || (g_BigMap && g_BigMap->Visible)) return;
  // LastSceneType starts at -1, so the first pass sets the buttons. Later passes touch them only
  // when the scene type changes, which leaves a ShowButtons call from elsewhere in force until
  // then.
  if (scene != LastSceneType) {
    LastSceneType = scene;
    ShowButtons(scene != kWarScene);
  }
  Draw();
  const bool inside = handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top &&
                      handler.MouseY < Top + Height;
  if (inside) handler.UnderMouse = this;
  // Cleared on every pass that gets this far, so the hint goes away once the mouse leaves the
  // ends.
  Hint.clear();
  if (inside && handler.MouseX < Left + kEdge) {
    Hint = kAtLeft;
    HintAtRight = false;
  } else if (inside && handler.MouseX >= Left + Width - kEdge) {
    Hint = kAtRight;
    HintAtRight = true;
  }
  UpdateChildren(handler);
}

void TSe_BtnsForm::DrawHint() {
  if (Hint.empty()) return;
  Ui_DrawHintFrame(HintAtRight ? Left + Width : Left, Top - 10, Hint, HintOuterColor, HintInnerColor, TextColor);
}

// Both ends are measured before anything moves. With the strip at 0, a right press at x 235 puts
// it at 560 and the chat bar at 0; a press at x 565 then brings the strip back to 0 and the bar to
// 240.
void TSe_BtnsForm::DoRightButtonDown(int, int x, int) {
  const int left = Left, right = Left + Width;
  if (x >= left && x < left + kEdge) {
    Left = 0;
    if (g_TalkBar) g_TalkBar->Left = kWidth;
  } else if (x >= right - kEdge && x < right) {
    Left = 800 - kWidth;
    if (g_TalkBar) g_TalkBar->Left = 0;
  }
}

}  // namespace qel
