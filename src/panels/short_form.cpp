/*
 * Carries out a command given as a number, whether it comes from a shortcut button or another
 * panel. RunCommand sorts the code by range and calls the panel in charge, sends a message, or
 * passes the code to one of the Run methods for system, synthesis, special action and panel
 * commands. The handlers that depend on the character take a fresh snapshot of it through Own, so
 * their tests work on one consistent set of values. A refused command shows a short notice or a
 * prompt line, or simply returns. Side panels are opened and closed through shared helpers that
 * keep only one of them on the screen.
 */
#include "panels/short_form.h"

#include <string>

#include "charset/cv_code.h"
#include "common/settings.h"
#include "events/recruit_info.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/game_sets.h"
#include "gamebase/shell_globals.h"
#include "gamebase/text_tables.h"
#include "gameui/select_queue_form.h"
#include "items/rnd_get_item_form.h"
#include "items/select_skill_form.h"
#include "trade/lucky_bar.h"
#include "nation/coach_form.h"
#include "nation/country_form.h"
#include "nation/prop_page.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "options/cell_phone_message_form.h"
#include "options/gm_list_form.h"
#include "options/notepad_main_form.h"
#include "options/set_show_form.h"
#include "options/sound_ctrl_form.h"
#include "panels/affect_form.h"
#include "panels/command_names.h"
#include "panels/item_form2.h"
#include "panels/main_ctrl_handle.h"
#include "panels/magic_form2.h"
#include "panels/stalk_form2.h"
#include "panels/system_form2.h"
#include "panels/talk_bar.h"
#include "render/role.h"
#include "pets/sr_commands.h"
#include "pets/sr_main_forms.h"
#include "platform/process.h"
#include "shell/login_road.h"
#include "shell/main_form.h"
#include "shell/map_ctrl.h"
#include "shell/shop_access.h"
#include "shell/stage_ctrl.h"
#include "trade/letterykind_form.h"
#include "trade/sheet_form.h"
#include "ui/ensign_palette.h"
#include "ui/hint_clamp.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/staff_numbers.h"

namespace qel {
namespace {

constexpr const char* kNoPassword = "\xA6" "b\xA4\xD1\xA8" "c\xB5L\xAAk\xA7\xF3\xA7\xEF\xB1K\xBDX";  // 在天牢無法更改密碼
constexpr const char* kNoPrize = "\xA6" "b\xA4\xD1\xA8" "c\xB5L\xAAk\xB4\xAB\xBC\xFA";  // 在天牢無法換獎
// 您現在的狀態若離開遊戲,將會被系統鎖定在線上"一分鐘",請確定是否離開?
constexpr const char* kQuitHeld =
    "\xB1z\xB2{\xA6" "b\xAA\xBA\xAA\xAC\xBA" "A\xADY\xC2\xF7\xB6}\xB9" "C\xC0\xB8,\xB1N\xB7|\xB3Q\xA8t\xB2\xCE\xC2\xEA"
    "\xA9w\xA6" "b\xBDu\xA4W\"\xA4@\xA4\xC0\xC4\xC1\",\xBD\xD0\xBDT\xA9w\xACO\xA7_\xC2\xF7\xB6}?";
constexpr const char* kNoRename = "\xA6\xB9\xA8\xE8\xB5L\xAAk\xC5\xDC\xA7\xF3\xC5\xE3\xA5\xDC";  // 此刻無法變更顯示
constexpr const char* kAskNickname = "\xBF\xE9\xA4J\xB7s\xA5~\xB8\xB9";  // 輸入新外號
constexpr const char* kWalkCentred = "\xB3]\xA9w\xA6\xE6\xA8\xAB\xBC\xD2\xA6\xA1\xAC\xB0\xB8m\xA4\xA4!";  // 設定行走模式為置中!
constexpr const char* kWalkFree = "\xB3]\xA9w\xA6\xE6\xA8\xAB\xBC\xD2\xA6\xA1\xAC\xB0\xA5i\xB2\xBE\xB0\xCA!";  // 設定行走模式為可移動!
constexpr const char* kUnlock = "\xB5\xF8\xB5\xA1\xC2\xEA\xA9w\xA8\xFA\xAE\xF8";  // 視窗鎖定取消
constexpr const char* kLock = "\xC2\xEA\xA9w\xB5\xF8\xB5\xA1";  // 鎖定視窗
// [無法變更!!]--您目前開啟2組以上之遊戲角色,若切換模式將造成畫面衝突..
constexpr const char* kTwoClients =
    "[\xB5L\xAAk\xC5\xDC\xA7\xF3!!]--\xB1z\xA5\xD8\xAB" "e\xB6}\xB1\xD2" "2\xB2\xD5\xA5H\xA4W\xA4\xA7\xB9" "C\xC0\xB8"
    "\xA8\xA4\xA6\xE2,\xADY\xA4\xC1\xB4\xAB\xBC\xD2\xA6\xA1\xB1N\xB3y\xA6\xA8\xB5" "e\xAD\xB1\xBD\xC4\xAC\xF0..";
// [全螢幕模式設定成功]此設定將於下次進入遊戲後啟動
constexpr const char* kFullScreenSet =
    "[\xA5\xFE\xBF\xC3\xB9\xF5\xBC\xD2\xA6\xA1\xB3]\xA9w\xA6\xA8\xA5\\]\xA6\xB9\xB3]\xA9w\xB1N\xA9\xF3\xA4U\xA6\xB8"
    "\xB6i\xA4J\xB9" "C\xC0\xB8\xAB\xE1\xB1\xD2\xB0\xCA";
// [視窗模式設定成功]此設定將於下次進入遊戲後啟動
constexpr const char* kWindowSet =
    "[\xB5\xF8\xB5\xA1\xBC\xD2\xA6\xA1\xB3]\xA9w\xA6\xA8\xA5\\]\xA6\xB9\xB3]\xA9w\xB1N\xA9\xF3\xA4U\xA6\xB8\xB6i"
    "\xA4J\xB9" "C\xC0\xB8\xAB\xE1\xB1\xD2\xB0\xCA";
// 在視窗模式下才能連結官方網頁
constexpr const char* kWebWindowOnly =
    "\xA6" "b\xB5\xF8\xB5\xA1\xBC\xD2\xA6\xA1\xA4U\xA4~\xAF\xE0\xB3s\xB5\xB2\xA9x\xA4\xE8\xBA\xF4\xAD\xB6";
// 2007年2月13日以後開放店舖買賣，若不能進入店舖，請試著重新再登入
constexpr const char* kShopNotOpen =
    "2007\xA6~2\xA4\xEB" "13\xA4\xE9\xA5H\xAB\xE1\xB6}\xA9\xF1\xA9\xB1\xE7" "E\xB6R\xBD\xE6\xA1" "A\xADY\xA4\xA3\xAF\xE0"
    "\xB6i\xA4J\xA9\xB1\xE7" "E\xA1" "A\xBD\xD0\xB8\xD5\xB5\xDB\xAD\xAB\xB7s\xA6" "A\xB5n\xA4J";
constexpr const char* kShopAssist = "<\xA8\xF3\xA7U\xBDm\xA5\\>\xAA\xAC\xBA" "A\xA4U\xB5L\xAAk\xB6}\xB1\xD2\xA9\xB1\xE7" "E";  // <協助練功>狀態下無法開啟店舖
constexpr const char* kShopCamp = "\xA6" "b\xC0\xE7\xA6" "a\xB5L\xAAk\xB6}\xB1\xD2\xA9\xB1\xE7" "E";  // 在營地無法開啟店舖
constexpr const char* kShopSlots = "\xA9\xD4\xC5Q\xA4\xA4\xA4\xA3\xAF\xE0\xB6}\xB1\xD2";  // 拉霸中不能開啟
constexpr const char* kCannotAct = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 目前狀態無法使用
constexpr const char* kNoAttackRiding = "\xC3M\xAD\xBC\xAE\xC9\xA4\xA3\xA5i\xA7\xF0\xC0\xBB";  // 騎乘時不可攻擊
constexpr const char* kNoSp = "\xB1z\xAA\xBA\xC5\xE9\xA4O(SP)\xA4\xA3\xA8\xAC";  // 您的體力(SP)不足
constexpr const char* kBagSlots = "\xA9\xD4\xC5Q\xA4\xA4\xA4\xA3\xAF\xE0\xB6}\xB1\xD2\xB8\xCB\xB3\xC6\xC4\xE6";  // 拉霸中不能開啟裝備欄
// [玄陵大福神]中不能開啟裝備欄
constexpr const char* kBagLucky = "[\xA5\xC8\xB3\xAE\xA4j\xBA\xD6\xAF\xAB]\xA4\xA4\xA4\xA3\xAF\xE0\xB6}\xB1\xD2\xB8\xCB\xB3\xC6\xC4\xE6";

// What the commands read of the own character, in one place.
struct OwnView {
  // The defaults describe a missing character: map 0, level 0 and no restriction set. Code that
  // has to tell the two apart must test this flag.
  bool exists = false;
  int map = 0;
  int level = 0;
  int sp = 0;
  int x = 0;
  int y = 0;
  bool dead = false;
  bool staff = false;
  bool disabled = false;  // cursed: the character cannot act
  bool blocked = false;   // an action lock is set
  bool riding = false;    // on the war steed
  bool working = false;
  bool resting = false;
  bool offender = false;
};

OwnView Own() {
  OwnView v;
  const Tcs_Role* role = g_Role;
  if (!role) return v;
  v.exists = true;
  v.map = role->MapNo;
  v.level = role->Level;
  v.sp = role->Sp;
  v.x = role->PosX;
  v.y = role->PosY;
  v.dead = role->State == Tcs_Role::kStateDead;
  v.staff = IsStaffId(role->CharNo);
  v.disabled = role->StatusFlag[1] != 0;
  // Entry 0 is left out; a single nonzero entry from 1 on is enough to block.
  for (std::size_t i = 1; i < role->ActionLock.size(); ++i) v.blocked = v.blocked || role->ActionLock[i] != 0;
  // Other nonzero values of Riding do not count here.
  v.riding = role->Riding == 3;
  v.working = role->WorkState != 0;
  // Resting: the rest state, or the automatic work at its rest (as the synthesis chooser tests it).
  const TJ_AutoWork* autoWork = role->AutoWork.get();
  v.resting = role->WorkMode == 2 || (autoWork && autoWork->Step == TJ_AutoWork::kResting);
  v.offender = role->Offender != 0;
  return v;
}

void Notice(const char* text, int durationMs) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, durationMs, false);
}

bool Shown(const Twb_GrBasic* window) { return window && window->Visible; }

// Null and hidden windows are accepted and left alone, which lets callers close a whole group
// without testing each one.
void Hide(Twb_GrBasic* window) {
  if (!Shown(window)) return;
  if (g_MenuHandler)
    g_MenuHandler->ShowForm(window, false);
  else
    window->SetVisible(false);
}

// Callers use this to open a window as well as to focus it, and do not set its visibility
// themselves.
void FocusShown(Twb_GrBasic* window) {
  if (!window) return;
  if (g_MenuHandler)
    g_MenuHandler->SetFocus(window, true);
  else
    window->SetVisible(true);
}

void ClearFocus() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(nullptr, false);
}

void ClosePersonalPage() {
  if (Ti_PropPage_PersonalOpen()) g_PropPage->ShowPage(false);
}

// The five side panels that share one place on the screen (bag, multi-function, system, emotion,
// skills) in command order 900..904's partners.
Twb_GrBasic* SidePanel(int code) {
  // A panel's pointer may be null, and a code outside 900 to 904 gives null too. Hide accepts
  // that, and RunPanelCommand tests for it.
  switch (code) {
    case 900: return g_magicForm2;
    case 901: return g_AffectForm;
    case 902: return g_SystemForm2;
    case 903: return g_CountryForm;
    case 904: return g_ItemForm2;
    default: return nullptr;
  }
}

template <typename T>
T* MadeAndRegistered(T*& global) {
  // The window is made at the first call and reused later; it is registered with the menu handler
  // only at that first call.
  if (!global) {
    global = new T();
    if (g_MenuHandler) g_MenuHandler->AddForm(global);
  }
  return global;
}

bool Camp(int map) {
  int sub = map % 100;
  // The hundreds must be at most 43 and the last two digits must fall in one of the two ranges:
  // map 1235 is a camp, 1238 and 4435 are not.
  return map / 100 <= 43 && ((sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69));
}

bool NoSynthesisMap(int map) {
  int sub = map % 100;
  // Apart from 4646 only the last two digits count, so 1027 and 3327 are both refused. 31 lies
  // between the two ranges and is allowed.
  return map == 4646 || (sub >= 25 && sub <= 30) || (sub >= 32 && sub <= 37) || sub == 72 || sub == 73;
}

}  // namespace

Tk_ShortForm::Tk_ShortForm() {
  SetWidth(190);
  SetHeight(310);
  RefreshPanelPics();
}

// The ranges do not overlap, so the order matters only for the first two tests. A code that fits
// no range, such as -1, does nothing.
void Tk_ShortForm::RunCommand(int code) {
  // Emotes are handled before the quiet map test and therefore still work on that map.
  if (code >= 0 && code <= 199) {
    if (g_AffectForm) g_AffectForm->BeginEmote(code);
    return;
  }
  OwnView own = Own();
  // On the quiet map only code 219, the full view switch, gets past this line.
  if (own.exists && own.map == kQuietMap && code != 219) return;
  if (code >= 200 && code <= 236) {
    RunSystemCommand(code);
  } else if (code >= 300 && code <= 310) {
    if (g_CountryForm) g_CountryForm->ExecCommand(code - 300);
  } else if (code >= 311 && code <= 319) {
    if (g_CountryForm) g_CountryForm->ExecMilitiaCommand(code - 311);
  } else if (code >= 320 && code <= 322) {
    if (g_CountryForm) g_CountryForm->ExecCommand(code - 309);
  } else if (code == 340) {
    if (g_SRMainForm03) g_SRMainForm03->RunSteedCommand(60);
  } else if (code == 371 || code == 372) {
    if (g_SRMainForm02) g_SRMainForm02->RunSteedSkill(code - 340);
  } else if (code >= 601 && code <= 690) {
    // Being unable to act is tested before riding, so a character to which both apply gets the
    // first notice.
    if (own.disabled || own.blocked) {
      Notice(kCannotAct, 1000);
    } else if (own.riding) {
      Notice(kNoAttackRiding, 5000);
    } else if (g_Role) {
      g_Role->UseAttackSkill(code);
    }
  } else if (code >= 691 && code <= 699) {
    if (g_Role) g_Role->UseLevelSkill(code);
  } else if (code >= 981 && code <= 989) {
    if (g_Role) g_Role->UseRideSkill(code);
  } else if (code == 701 || (code >= 971 && code <= 977)) {
    RunJobCommand(code);
  } else if (code == 781 || code == 782) {
    RunSynthesis(code);
  } else if (code >= 791 && code <= 799) {
    RunSpecialAction(code);
  } else if (code >= 801 && code <= 830) {
    if (g_SRMainForm02) g_SRMainForm02->RunSteedSkill(code % 100);
  } else if (code >= 831 && code <= 837) {
    // 831 to 837 become 101 to 107, clear of the numbers 1 to 60 that the other steed commands
    // use.
    if (g_SRMainForm03) g_SRMainForm03->RunSteedCommand(code % 10 + 100);
  } else if (code >= 841 && code <= 899) {
    if (g_SRMainForm03) g_SRMainForm03->RunSteedCommand(code % 100 - 40);
  } else if (code >= 900 && code <= 905) {
    RunPanelCommand(code);
  } else if (code >= 951 && code <= 956) {
    // The action numbers do not follow the code order: 951 sends 3, 953 sends 1 and 956 sends 6.
    // The range test above keeps the index within the table.
    static constexpr int kOwnActions[] = {3, 4, 1, 5, 2, 6};
    if (g_ManOwn && g_ManOwn->ActivityMode != 0) return;
    if (g_MsgSender) g_MsgSender->SendOwnAction(kOwnActions[code - 951], 1);
  } else if (code >= 30501 && code <= 30696) {
    if (own.disabled || own.blocked) {
      Notice(kCannotAct, 1000);
    } else if (g_Role) {
      g_Role->StartSpell(static_cast<std::uint16_t>(code));
    }
  }
}

void Tk_ShortForm::RunSystemCommand(int code) {
  OwnView own = Own();
  Tcs_GameSets* sets = g_GameSets;
  switch (code) {
    case 200:
      if (!g_CellPhoneMessageForm) {
        // OpenNew has to fill the global, because the next line uses it without a test. Once the
        // window exists, the command only switches it between shown and hidden.
        TB_CellPhoneMessageForm::OpenNew();
        g_CellPhoneMessageForm->SetVisible(true);
      } else {
        g_CellPhoneMessageForm->SetVisible(!g_CellPhoneMessageForm->Visible);
      }
      break;
    case 204:
    case 207:
      // Both codes act as a switch: a visible sound window is closed, otherwise a new one is
      // opened.
      if (Shown(g_SoundCtrlForm)) {
        g_SoundCtrlForm->Close();
      } else {
        TB_SoundCtrlForm::OpenNew();
      }
      break;
    case 205:
      // The prison refusal comes with the opening.
      LoginRoad_OpenChangePassword(own.map);
      break;
    case 208:
      if (g_MsgSender) g_MsgSender->SendSystemCmd(6, 0);
      break;
    case 209:
      TB_GMListForm::Open();
      break;
    case 210:
      if (Ui_CanOpenWindow(32) && g_RecruitInfo) g_RecruitInfo->OpenAt(1, 0);
      break;
    case 211: {
      Tcs_StageCtrl* stage = g_StageCtrl;
      if (!stage) break;
      // An offender gets a question with its own warning text. Without the question form the
      // normal quit question is used instead.
      if (own.offender && g_OKCancelForm) {
        g_OKCancelForm->Ask(0, kQuitHeld, [](bool yes, int) {
          // The answer comes later, when the stage may already be gone, so the global is read
          // again instead of keeping the pointer from above.
          if (!yes || !g_StageCtrl) return;
          // Both flags are set before Quit is called, so they already mark a quit by the user
          // without a reconnect while it runs.
          g_StageCtrl->ReconnectRequested = false;
          g_StageCtrl->UserQuit = true;
          g_StageCtrl->Quit();
        });
      } else {
        stage->AskQuit();
      }
      break;
    }
    case 212:
      if (own.map == kPrisonMap) {
        PromptLine_Show(kNoPrize);
      } else {
        Tk_Letterykindform::OpenNew();
      }
      break;
    case 213:
    case 216:
    case 217:
    case 218:
    case 228:
    // These codes share one options window; the code is passed on so that the window can tell them
    // apart.
    case 232:
      OpenOptions(code);
      break;
    case 214:
      // Applies to maps 4500 to 4599.
      if (own.map / 100 == 45) {
        PromptLine_Show(kNoRename);
        break;
      }
      Hide(g_SystemForm2);
      if (g_TextInputForm && g_TextInputForm->Field) {
        Twb_TextInputForm* input = g_TextInputForm;
        input->AskText(kAskNickname, [input](bool ok, const std::string& text) {
          // The length limit of 16 set below is meant for this one question, so it is put back to
          // 0 whether the player confirms or cancels.
          if (input->Field) input->Field->SetMaxLength(0);
          if (ok && g_MsgSender) g_MsgSender->SendSystemCmd(1, 0, text);
        });
        input->Field->SetMaxLength(16);
      }
      break;
    case 215:
      Hide(g_SystemForm2);
      LoginRoad_OpenDeleteRole();
      break;
    case 219: {
      if (!sets) break;
      std::uint8_t old = sets->Byte(Tcs_GameSets::kFullView);
      // Characters above level 4, staff and anyone on the quiet map may switch both ways. Others
      // can only leave full view: at level 4 a set flag is cleared, but an unset one stays unset.
      if (own.level > 4 || own.staff || own.map == kQuietMap) {
        sets->SetByte(Tcs_GameSets::kFullView, old ? 0 : 1);
        // The map view takes the height of the new mode from the value before the switch.
        if (g_MapCtrl) g_MapCtrl->SetPanelMode(old != 0);
        // Back from full view: panels never placed take their default places, the chat its size.
        if (old) {
          GameSets_DefaultPanelPositions(0);
          if (g_STalkForm2) g_STalkForm2->SetSizeMode(1);
        }
      } else if (old) {
        sets->SetByte(Tcs_GameSets::kFullView, 0);
      }
      break;
    }
    case 220:
      FocusShown(g_NotepadMainForm);
      break;
    case 221:
      if (!sets) break;
      // Every value other than 1 counts as centred, so the command then switches to 1.
      if (sets->Byte(Tcs_GameSets::kWalkMode) == 1) {
        sets->SetByte(Tcs_GameSets::kWalkMode, 0);
        Notice(kWalkCentred, 2000);
      } else {
        sets->SetByte(Tcs_GameSets::kWalkMode, 1);
        Notice(kWalkFree, 2000);
      }
      break;
    case 222: {
      if (!sets) break;
      bool wasLocked = sets->Byte(Tcs_GameSets::kWindowLock) == 1;
      // The lock is kept twice: the byte belongs to the saved settings, while the field is what
      // the second shortcut bar tests before a drag. Both must change together.
      sets->SetByte(Tcs_GameSets::kWindowLock, wasLocked ? 0 : 1);
      sets->WindowLock = wasLocked ? 0 : 1;
      PromptLine_Show(wasLocked ? kUnlock : kLock);
      break;
    }
    case 223:
    case 225:
      if (g_MsgSender) g_MsgSender->SendAssistantCmd1();
      break;
    case 224:
      if (g_MsgSender) g_MsgSender->SendShortcutCmd3();
      break;
    case 226:
      if (g_MsgSender) g_MsgSender->SendSystemCmd(6, 1);
      break;
    case 227:
      if (g_TalkBar) g_TalkBar->NextChannel();
      break;
    case 229:
      // Another running client is found by its process name (the desktop gives no list of other
      // programs' windows by title).
      if (Process_CountByName("corvane") > 1) {
        Notice(kTwoClients, 0);
      } else {
        // Only the stored choice changes here; as the notice tells the player, the mode takes
        // effect at the next start of the game.
        Shell().FullScreenChoice = !Shell().FullScreenChoice;
        Notice(Shell().FullScreenChoice ? kFullScreenSet : kWindowSet, 0);
      }
      break;
    case 230:
      if (g_SheetForm) {
        // Mode and reply flag are set before the sheet is shown, so that it opens as a new letter
        // and not in the state of its last use.
        g_SheetForm->SetMode(4);
        g_SheetForm->ReplyFlag = false;  // a new letter answers none
        g_SheetForm->ShowSheet();
      }
      break;
    case 231:
      // The official page opens only in window mode; in full screen the player gets a notice
      // instead.
      if (g_MainForm && g_MainForm->FullScreen) {
        Notice(kWebWindowOnly, 0);
      } else {
        Process_OpenUrl(Locale_IsSimplifiedChinese() ? GetSettings().officialPageSimplified
                                                     : GetSettings().officialPage);
      }
      break;
    case 233:
      if (!own.dead && g_CoachForm) g_CoachForm->ShowTriggerNpcs();
      break;
    case 234:
      OpenShop();
      break;
    case 235:
      Hide(g_SystemForm2);
      break;
    case 236:
      Process_OpenUrl(GetSettings().webGamePage);
      break;
    default:
      break;
  }
}

void Tk_ShortForm::OpenOptions(int code) {
  Hide(g_SystemForm2);
  Options_OpenSetShowForm(code);
}

// The tests run from the account down to the present situation, and the first one that fails shows
// its message and ends the command.
void Tk_ShortForm::OpenShop() {
  OwnView own = Own();
  if (!ShopOpenForAccount) {
    Notice(kShopNotOpen, 0);
    return;
  }
  if (AssistedPracticeOn) {
    PromptLine_Show(kShopAssist);
    return;
  }
  if (Camp(own.map)) {
    PromptLine_Show(kShopCamp);
    return;
  }
  // A value of -1 leads to a query for the prize points. It goes out before the slot machine test,
  // so it is sent even when that test then refuses the shop, and the answer is not waited for.
  if (PrizePoints == -1 && g_MsgSender) g_MsgSender->SendPrizeSystemQuery();
  if (Shown(g_LuckyBar)) {
    PromptLine_Show(kShopSlots);
    return;
  }
  // The character stops where it stands before the shop opens.
  if (own.x > 0 && own.y > 0) {
    // A step to the character's own position is sent, then the walking target is dropped and the
    // figure is placed on that spot, keeping its direction. Without clearing the target the
    // character would still have somewhere to go.
    if (g_MsgSender) g_MsgSender->SendWalkStep(own.x, own.y, true);
    if (g_Role) g_Role->ClearTarget();
    if (g_OwnMover) g_OwnMover->SetPos({own.x, own.y}, g_OwnMover->Direction, 0);
  }
  PwdFeature_Open(2);
}

// Each reason has its own text in SynthesisRefusals: 0 for the map, 1 for working, 2 for resting.
// Only the first that applies is shown.
void Tk_ShortForm::RunSynthesis(int code) {
  OwnView own = Own();
  if (NoSynthesisMap(own.map)) {
    PromptLine_Show(SynthesisRefusals[0]);
  } else if (own.working) {
    PromptLine_Show(SynthesisRefusals[1]);
  } else if (own.resting) {
    PromptLine_Show(SynthesisRefusals[2]);
  } else {
    Tmo_SelectSkillForm* chooser = MadeAndRegistered(g_SelectSkillForm);
    // One chooser window serves both commands, so the mode is set at every opening: 781 gives 1
    // and 782 gives 2. It comes before UpdateChoices so that the list is built for the new mode.
    chooser->SetMode(code == 781 ? 1 : 2);
    chooser->UpdateChoices();
    FocusShown(chooser);
  }
}

void Tk_ShortForm::RunSpecialAction(int code) {
  OwnView own = Own();
  if (own.disabled) {
    Notice(kCannotAct, 1000);
    return;
  }
  // Indexed by code - 791, so the method relies on RunCommand passing only 791 to 799. 791 needs
  // 60 and 793 needs 30, while 797 to 799 need nothing.
  static constexpr int kStamina[] = {60, 45, 30, 30, 45, 60, 0, 0, 0};
  // With 44 left, 795 is refused because it needs 45, while 793 still goes through. The amount is
  // only tested here, not taken off. A missing character has 0 and fails for 791 to 796.
  if (own.sp < kStamina[code - 791]) {
    PromptLine_Show(kNoSp);
    return;
  }
  // The last digit is the action number, so 791 sends 1 and 799 sends 9.
  if (g_MsgSender) g_MsgSender->SendSpecialAction(code % 10);
}

void Tk_ShortForm::RunPanelCommand(int code) {
  OwnView own = Own();
  if (code == 905) {
    // With the personal page open only the focus is dropped and the side panels are left alone;
    // otherwise they are hidden to make room. The ring button is pressed in both cases, provided
    // the window may open.
    if (Ti_PropPage_PersonalOpen()) {
      ClearFocus();
    } else {
      for (int other = 900; other <= 904; ++other) Hide(SidePanel(other));
    }
    if (Ui_CanOpenWindow(23) && g_SelectQueueForm)
      g_SelectQueueForm->PressRingButton(Ti_SelectQueueForm::kFirstTag + 5);
    return;
  }
  // Staff characters get neither of these two panels, and no message about it.
  if ((code == 900 || code == 903) && own.staff) return;
  // The bag stays shut while one of the two lucky bars is showing. This comes before the
  // visibility test below, so the command does not close an open bag then either.
  if (code == 904) {
    if (Shown(g_LuckyBar)) {
      PromptLine_Show(kBagSlots);
      return;
    }
    if (Shown(g_LuckyBar2)) {
      PromptLine_Show(kBagLucky);
      return;
    }
  }
  Twb_GrBasic* panel = SidePanel(code);
  if (!panel) return;
  // The same command closes a panel that is already open.
  if (panel->Visible) {
    Hide(panel);
    ClearFocus();
  } else if (code != 904 || !Shown(g_rnd_get_itemForm)) {
    // The panels share one place, so the others are hidden before this one is shown.
    for (int other = 900; other <= 904; ++other)
      if (other != code) Hide(SidePanel(other));
    FocusShown(panel);
    if (code == 901 && g_AffectForm) {
      // The emotion list starts again from its first row at each opening, and the scroll thumb is
      // placed only after the row is known.
      g_AffectForm->SetTopRow(1);
      g_AffectForm->PlaceThumb();
    }
    ClosePersonalPage();
  }
  // Runs after opening and closing alike, so a selection in the bag does not carry over from one
  // opening to the next.
  if (code == 904 && g_ItemForm2) g_ItemForm2->ClearSelection();
}

void Tk_ShortForm::DrawShortcutHint(int code, int x, int y) const {
  // The steed's codes show their costs from the steed's skill levels instead of a name.
  std::string text = SRCommand_HintText(code);
  if (text.empty()) text = Command_Name(code);
  // Counts 8 pixels for each byte. A Chinese character takes two bytes in Big5 and so gets 16
  // pixels: a name of four characters is 64 wide.
  int w = static_cast<int>(text.size()) * 8;
  int left = x;
  int top = y + 5;
  // Moves left and top so that the hint fits on the screen; both boxes and the text are placed
  // from the corrected values, so this has to come first.
  Hint_ClampToScreen(left, top, w, 16);
  // The outer box reaches 2 pixels further than the inner one on every side, and what remains
  // visible of it forms the frame.
  Ui_FillRect(Twb_Rect{left - 3, top - 3, left + w + 3, top + 18}, Ensign_PaletteColor(15));
  Ui_FillRect(Twb_Rect{left - 1, top - 1, left + w + 1, top + 16}, Ensign_PaletteColor(38));
  Ui_TextArgs a;
  a.x = left;
  a.y = top;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = w;
  a.textColor = Ensign_PaletteColor(49);
  a.style = 2;
  Ui_TextOut(0, a, text);
}

}  // namespace qel
