// The game's hot keys: every key press of the game stage passes them before the key routing
// offers it to the focused control.
#include "gameui/game_hot_keys.h"

#include <algorithm>
#include <exception>

#include "charset/cv_code.h"
#include "common/settings.h"
#include "events/event_manager.h"
#include "events/npc_talk_form.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/game_sets.h"
#include "gameui/select_queue_form.h"
#include "items/auto_item_form.h"
#include "maps/big_map.h"
#include "maps/big_map_dialogs.h"
#include "maps/map_levels.h"
#include "maps/zoom_map.h"
#include "trade/lucky_bar.h"
#include "minigames/small_game_ctrl.h"
#include "nation/general_form.h"
#include "net/msg_sender.h"
#include "options/gm_form.h"
#include "options/mp3_form.h"
#include "panels/chanels_form.h"
#include "panels/chat_settings.h"
#include "panels/item_form2.h"
#include "panels/command_button.h"
#include "panels/magic_cut_form.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "platform/message_box.h"
#include "render/area_light.h"
#include "render/map_view.h"
#include "shell/scene_ctrl.h"
#include "shell/stage_ctrl.h"
#include "ui/b_list_box.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "war/war_role.h"
#include "warprep/leave_ob.h"
#include "world/ground_item.h"
#include "world/keyboard_walk.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {


// The one staff rule, which the map views read too.
bool HotKey_IsStaff() { return OwnIsStaff(); }

bool HotKey_IsGm() {
  if (!g_Role) return false;
  const auto& gms = GetSettings().gmCharacterNumbers;
  return std::find(gms.begin(), gms.end(), g_Role->CharNo) != gms.end();
}

void Ui_FreeHotKeyWindows() {
  delete g_Mp3Form;
  g_Mp3Form = nullptr;
  Gm_FreeWindows();
  TZo_ZoomMap::Free();
  AllianceWarForms_Free();
  TB_BigMap::FreeOpened();
}

namespace {

constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

enum : std::uint16_t {
  kTab = 9,
  kEnter = 13,
  kEsc = 27,
  kSpace = 32,
  kPageUp = 33,
  kPageDown = 34,
  kEnd = 35,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
  kDelete = 46,
  kNumPlus = 107,
  kF1 = 112,
  kF2 = 113,
  kF4 = 115,
  kF5 = 116,
  kF6 = 117,
  kF8 = 119,
  kF9 = 120,
  kF11 = 122,
  kEquals = 187,
};

constexpr std::uint16_t kSurvivalMap = 5155;
constexpr std::uint16_t kNoShortcutMap = 4711;

// [玄陵大福神]中不能開啟
constexpr const char* kLuckyBarRefusal =
    "[\xA5\xC8\xB3\xAE\xA4j\xBA\xD6\xAF\xAB]\xA4\xA4\xA4\xA3\xAF\xE0\xB6}\xB1\xD2";
// 大地圖未建立
constexpr const char* kNoWorldMap = "\xA4j\xA6" "a\xB9\xCF\xA5\xBC\xAB\xD8\xA5\xDF";
// 小地圖未建立
constexpr const char* kNoZoomMap = "\xA4p\xA6" "a\xB9\xCF\xA5\xBC\xAB\xD8\xA5\xDF";
// 程式發生錯誤
constexpr const char* kProgramError = "\xB5{\xA6\xA1\xB5o\xA5\xCD\xBF\xF9\xBB~";
// 確定要離開生存遊戲?
constexpr const char* kLeaveSurvival = "\xBDT\xA9w\xADn\xC2\xF7\xB6}\xA5\xCD\xA6s\xB9" "C\xC0\xB8?";
// 輸入對話模式
constexpr const char* kChatInputMode = "\xBF\xE9\xA4J\xB9\xEF\xB8\xDC\xBC\xD2\xA6\xA1";

bool Is(int shift, int only) { return shift == only; }
bool IsArrow(std::uint16_t key) { return key >= kLeft && key <= kDown; }
bool Visible(const Twb_GrBasic* w) { return w && w->Visible; }
int Level() { return g_Role ? g_Role->Level : 0; }

void ShowBox(const char* text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
  else MessageBox_Show(Big5_ForSystem(text));
}

bool LuckyBarRefuses() {
  if (!Visible(g_LuckyBar2)) return false;
  PromptLine_Show(kLuckyBarRefusal);
  return true;
}

Twb_Editor* ChatEditor() { return g_TalkBar ? g_TalkBar->Editor : nullptr; }

// False when the slot machine refused the switch (the hot keys stop there).
bool SwitchAssistedPractice() {
  if (AssistedPracticeOn) {
    AssistedPractice_Set(false);
    return true;
  }
  if (LuckyBarRefuses()) return false;
  AssistedPractice_Set(true);
  AutoHealing_Run();
  AutoSupply_UsePotion(0);
  return true;
}

void CloseWorldMap(Twb_MenuHandler& h) {
  g_BigMap->PickMode = TB_BigMap::kPickTravel;
  g_BigMap->Hide();
  h.OrdinaryWindows = true;
}

void ToggleWorldMap(Twb_MenuHandler& h) {
  if (g_EventManager && g_EventManager->IsBusy()) return;
  try {
    if (!g_BigMap) {
      PromptLine_Show(kNoWorldMap);
      TB_BigMap::Recreate();
    } else if (g_BigMap->Visible) {
      g_BigMap->SetVisible(false);
      h.OrdinaryWindows = true;
    } else {
      g_BigMap->SetVisible(true);
      g_BigMap->ResetView();
      h.OrdinaryWindows = false;
    }
  } catch (const std::exception&) {
    ShowBox(kProgramError);
  }
}

void ToggleZoomMap() {
  if (!g_ZoomMap) {
    if (HotKey_IsStaff()) ShowBox(kNoZoomMap);
    TZo_ZoomMap::Create();
  }
  if (!g_ZoomMap) return;
  if (g_ZoomMap->CanShow()) {
    g_ZoomMap->Shown = !g_ZoomMap->Shown;
    g_ZoomMap->SetVisible(g_ZoomMap->Shown);
  } else {
    g_ZoomMap->SetVisible(false);
  }
}

// F1..F5: the shown row's button; a command code below 1000 is run, any other button double
// clicked.
void ActivateShortcut(int n) {
  if (!g_ShortCutForm) return;
  TSe_ShortCutBtn* button = g_ShortCutForm->Button(g_ShortCutForm->ShownRow * 5 + n);
  if (!button) return;
  if (button->Code < 1000) {
    if (g_ShortForm) g_ShortForm->RunCommand(button->Code);
  } else {
    button->DoDblClick();
  }
}

}  // namespace

void GameKeyDown(Twb_MenuHandler& handler, std::uint16_t& key, int shift) {
  // 1. The world map's key lock: its waiting mark, which also stops presses on the map.
  if (g_BigMap && g_BigMap->Waiting) return;
  // 2. Assisted practice.
  if ((key == kNumPlus || key == kEquals) && Is(shift, kCtrl) && !SwitchAssistedPractice()) return;
  // 3. The recruited general's window.
  if (key == kF8 && g_ManManager) {
    Tcs_Man* own = g_ManManager->GetOwnMan();
    if (own && own->General && g_GeneralForm) {
      // Shown, the window takes the key itself: the own general's view closes, another general's
      // information view turns into the own general's.
      if (g_GeneralForm->Visible) g_GeneralForm->Toggle();
      else g_GeneralForm->Open();
    }
  }
  // 4. A running mini-game or the war map.
  if (CurrentSceneType() == Tcs_SceneCtrl::kSceneMiniGame) {
    if (g_SmallGameCtrl) g_SmallGameCtrl->DoKeyDown(key, shift);
    return;
  }
  if (CurrentSceneType() == Tcs_SceneCtrl::kSceneWar && g_WarCtrl && g_WarCtrl->KeyDown(key, shift)) return;
  // 5. The visible world map.
  if (Visible(g_BigMap)) {
    if (key == kEsc) {
      if (!g_BigMap->Waiting) CloseWorldMap(handler);
    } else if (IsArrow(key)) {
      g_BigMap->DoKeyDown(key, shift);
    }
  }
  // 6. Space moves the NPC talk on.
  if (key == kSpace && Visible(g_NpcTalkForm)) {
    g_NpcTalkForm->DoLeftButtonDown(shift, 0, 0);
    return;
  }
  // 7, 8. Staff and GM keys.
  if (key == 'S' && Is(shift, kCtrl) && HotKey_IsStaff()) TB_Mp3Form::Toggle();
  if (Is(shift, kAlt) && HotKey_IsGm()) {
    if (key == 'G') TB_GMForm::Open();
    else if (key == 'J') Gm_JumpToLastPlayer();
  }
  // 9. Chat history while the chat editor has the focus flag.
  if (Twb_Editor* chat = ChatEditor(); chat && chat->Focused && Is(shift, kShift)) {
    if (key == kPageUp || key == kUp) {
      g_TalkBar->HistoryPrev();
      return;
    }
    if (key == kPageDown || key == kDown) {
      g_TalkBar->HistoryNext();
      return;
    }
  }
  // 10. The arrow keys walk one step under the keyboard-walk setting and in alliance-war mode 3,
  // and move the view 30 pixels under the free camera and for that same observer.
  if (IsArrow(key)) {
    const bool observer = g_Role && g_Role->AllianceMode == 3;
    if (observer || (g_GameSets && g_GameSets->KeyboardWalk() != 0)) Keyboard_Walk(key);
    if (observer || (g_GameSets && g_GameSets->FreeView() != 0)) View_ScrollByArrowKey(key);
  }
  // 11. Up and Down reach the visible world map a second time.
  if ((key == kUp || key == kDown) && Visible(g_BigMap)) g_BigMap->DoKeyDown(key, shift);
  // 12. F11: the world map for staff.
  if (key == kF11 && HotKey_IsStaff()) ToggleWorldMap(handler);
  // 13, 14. Esc leaves the alliance-war ground or the survival game.
  if (key == kEsc && g_Role && g_Role->AllianceMode != 0 && !g_LeaveOb) AllianceWar_AskLeave();
  if (key == kEsc && g_Role && g_Role->MapNo == kSurvivalMap && g_OKCancelForm) {
    g_OKCancelForm->Ask(0, kLeaveSurvival, [](bool yes, int) {
      if (yes && g_MsgSender) g_MsgSender->SendEventQuery5(3, 0);
    });
  }
  // 15. The overview map.
  if ((key == 'M' || key == 'N') && Is(shift, kAlt)) {
    ToggleZoomMap();
    return;
  }
  // 16. Alt+F4: the stage controller quits on its next tick.
  if (key == kF4 && Is(shift, kAlt) && g_StageCtrl) {
    g_StageCtrl->AltF4Quit = true;
    g_StageCtrl->QuitRequest = true;
  }
  // 17. Alt+T: the chat-channel window.
  if (key == 'T' && Is(shift, kAlt)) {
    if (Visible(g_ChanelsForm)) {
      g_ChanelsForm->SetVisible(false);
      if (g_ChanelColorSetForm) g_ChanelColorSetForm->SetVisible(false);
    } else if (g_ChanelsForm) {
      g_ChanelsForm->SetVisible(true);
    }
    return;
  }
  // 18. A focused list box takes every later key.
  if (auto* list = dynamic_cast<TB_ListBox*>(handler.FocusedControl)) {
    list->DoKeyDown(key, shift);
    return;
  }
  // 19. F6 steps the area light (and turns the shortcut row below).
  if (key == kF6 && g_AreaLightHandle) g_AreaLightHandle->NextKind();
  // 20. F9 holds map-object hovering off; Tab folds or unfolds the panel ring.
  if (key == kF9) {
    if (g_GroundItemManager) g_GroundItemManager->ShowCaptions = 1;
    return;
  }
  if (key == kTab) {
    if (g_SelectQueueForm) {
      if (g_SelectQueueForm->Visible) g_SelectQueueForm->CloseRing();
      else g_SelectQueueForm->OpenRing();
    }
    return;
  }
  // 21. A focused multi-line text box.
  if (auto* memo = dynamic_cast<Ti_Memo*>(handler.FocusedControl)) {
    memo->DoKeyDown(key, shift);
    return;
  }
  const bool editorFocused = dynamic_cast<Twb_Editor*>(handler.FocusedControl) != nullptr;
  // 22, 23. The chat window.
  if (g_STalkForm2) {
    if (key == kEnd && Is(shift, kCtrl)) {
      g_STalkForm2->ScrollToEnd();
      return;
    }
    if (key == kPageUp) g_STalkForm2->PageUp();
    else if (key == kPageDown) g_STalkForm2->PageDown();
    if (key == kDelete && !editorFocused && g_STalkForm2->Visible) {
      g_STalkForm2->ClearLog();
      return;
    }
  }
  // 24. The shortcut bar.
  if (g_Role && g_Role->MapNo != kNoShortcutMap) {
    if (key == kF1 && Is(shift, kCtrl)) {
      if (g_ShortCutForm) g_ShortCutForm->PreviousPage();
      return;
    }
    if (key == kF2 && Is(shift, kCtrl)) {
      if (g_ShortCutForm) g_ShortCutForm->NextPage();
      return;
    }
    if (key >= kF1 && key <= kF5) {
      ActivateShortcut(key - kF1);
      return;
    }
    if (key == kF6 && g_ShortCutForm) g_ShortCutForm->ShownRow = g_ShortCutForm->ShownRow ? 0 : 1;
  }
  // 25. The magic strip and command 222.
  if (key == 'F' && Is(shift, kAlt) && Level() > 4) {
    if (g_MagicCutForm) {
      g_MagicCutForm->SetVisible(!g_MagicCutForm->Visible);
      if (g_GameSets) g_GameSets->SetByte(Tcs_GameSets::kSkillStripShown, g_MagicCutForm->Visible ? 1 : 0);
    }
    return;
  }
  if (key == 'L' && Is(shift, kAlt)) {
    if (g_ShortForm) g_ShortForm->RunCommand(222);
    return;
  }
  // 26. Weapon sets, with Alt: a plain A, S or D is no hot key.
  if (g_ItemForm2 && Is(shift, kAlt)) {
    const int set = key == 'A' ? 1 : key == 'S' ? 2 : key == 'D' ? 3 : 0;
    if (set) {
      g_ItemForm2->SwitchWeaponSet(set);
      return;
    }
  }
  // 27. The quick-item strip's six items.
  if (g_MagicCutForm && Level() > 4 && Is(shift, kAlt) && key >= '1' && key <= '6') {
    const std::size_t n = static_cast<std::size_t>(key - '1');
    if (Tk_MagicShortButton* button = g_MagicCutForm->Buttons[n]) button->DoLeftButtonDown(shift, 0, 0);
    return;
  }
  // 28. Ctrl picks up the nearby items once per hold.
  if (Is(shift, kCtrl)) {
    if (LuckyBarRefuses()) return;
    if (!CtrlHeld) {
      CtrlHeld = true;
      if (g_Role) g_Role->PickUpNearbyItems(1);
    }
  }
  // 29. Alt+Z: chat-input mode.
  if (key == 'Z' && Is(shift, kAlt)) {
    if (g_GameSets) g_GameSets->SetByte(chat_sets::kInputMode, 1);
    PromptLine_Show(kChatInputMode);
  }
  // 30. Enter and the chat bar.
  Twb_Editor* chat = ChatEditor();
  if (!chat) return;
  if (!ChatSettings_TalkMode()) {
    if (key != kEnter) return;
    if (handler.FocusedControl == chat) {
      chat->DoKeyDown(key, shift);
      handler.SetFocus(nullptr, false);
    } else if (!editorFocused) {
      handler.SetFocus(chat, true);
    }
  } else if (!editorFocused) {
    handler.SetFocus(chat, true);
  }
}

void GameKeyUp(Twb_MenuHandler& handler, std::uint16_t& key, int shift) {
  CtrlHeld = false;
  if (auto* list = dynamic_cast<TB_ListBox*>(handler.FocusedControl)) {
    list->DoKeyUp(key, shift);
    return;
  }
  if (CurrentSceneType() == Tcs_SceneCtrl::kSceneMiniGame) {
    if (g_SmallGameCtrl) g_SmallGameCtrl->DoKeyUp(key, shift);
    return;
  }
  if (CurrentSceneType() == Tcs_SceneCtrl::kSceneWar && g_WarCtrl && g_WarCtrl->KeyUp(key, shift)) return;
  if (g_GroundItemManager) g_GroundItemManager->ShowCaptions = 0;
  if (key == kSpace && g_Cursor) {
    if (g_Cursor->PickArmed) g_Cursor->CancelTargeting();
    g_Cursor->SetShape(0);
  }
}

}  // namespace qel
