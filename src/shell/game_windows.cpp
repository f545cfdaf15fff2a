/*
 * Answers the window manager's questions and notices with the game's own state: whether a slot may
 * open, what to show on a refusal, and what to reset, close or draw around the windows. The class
 * holds no data; each answer is worked out from the globals at the time of the call, with a null
 * check first because those objects may not exist. One shared instance serves all callers.
 */
#include "shell/game_windows.h"

#include <algorithm>
#include <iterator>

#include "gamebase/game_sets.h"
#include "maps/big_map.h"
#include "trade/lucky_bar.h"
#include "panels/command_button.h"
#include "panels/main_ctrl_handle.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "ui/prompt_line.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

class Tcs_GameWindows final : public Twb_GameWindows {
 public:
  // The checks run from strongest to weakest. Without a character every slot is open; a dead one
  // gets only the fixed list, so slot 12 opens and slot 7 is refused before the lucky bar is
  // looked at. Whatever no check settles is left to the table.
  SlotVerdict SlotRule(int slot) override {
    if (!g_Role) return SlotVerdict::kOpen;
    if (g_Role->State == Tcs_Role::kStateDead) {
      static constexpr int kAllowed[] = {12, 13, 14, 15, 16, 17, 19, 23, 34};
      return std::find(std::begin(kAllowed), std::end(kAllowed), slot) != std::end(kAllowed) ? SlotVerdict::kOpen
                                                                                           : SlotVerdict::kRefuse;
    }
    if (slot == 7 && g_LuckyBar2 && g_LuckyBar2->Visible) {
      // [玄陵大福神]中不能開啟
      PromptLine_Show("[\xA5\xC8\xB3\xAE\xA4j\xBA\xD6\xAF\xAB]\xA4\xA4\xA4\xA3\xAF\xE0\xB6}\xB1\xD2", 0);
      return SlotVerdict::kRefuse;
    }
    return SlotVerdict::kAskTable;
  }

  void WindowRefused() override {
    if (g_GameSets) g_GameSets->PlaySound("b006");
    if (!g_RunningForm) return;
    // A missing g_ManOwn falls through to the general message, as does an ActivityMode of 0.
    if (g_ManOwn && g_ManOwn->ActivityMode != 0)
      g_RunningForm->ShowMessage("\xAD\xD7\xBDm\xA4\xA4\xB5L\xAAk\xB6}\xB1\xD2\xB5\xF8\xB5\xA1", 0);  // 修練中無法開啟視窗
    else
      g_RunningForm->ShowMessage(
          "\xB5L\xAAk\xB6}\xB1\xD2\xB5\xF8\xB5\xA1  \xBD\xD0\xA5\xFD\xB5\xB2\xA7\xF4\xA8\xE4\xA5L\xB5\xF8\xB5\xA1",
          0);  // 無法開啟視窗  請先結束其他視窗
  }

  void FocusChanges() override {
    if (g_STalkForm2 && (g_STalkForm2->Pressed || g_STalkForm2->Resizing)) {
      g_STalkForm2->HoverCursor = 0;
      g_STalkForm2->Pressed = 0;
      g_STalkForm2->Resizing = 0;
    }
  }

  void EndIconDrag(Twb_GrBasic* icon) override {
    // The cast gives null for an icon of another class, which is then left untouched.
    if (auto* command = dynamic_cast<Tk_CommandButton*>(icon)) command->Dragging = 0;
    if (auto* shortcut = dynamic_cast<Tk_DoShortButton*>(icon)) shortcut->Dragging = 0;
  }

  // True means the big map was showing and has just been hidden; false means nothing changed.
  bool CloseScreenWindow() override {
    if (!g_BigMap || !g_BigMap->Visible) return false;
    g_BigMap->SetVisible(false);
    return true;
  }

  void HudWindowsDrawn() override {
    if (g_MainCtrlHandle) g_MainCtrlHandle->Tick();
  }

  void DrawOverWindows() override {
    if (!g_Role) return;
    g_Role->DrawChopEventPanel();
    g_Role->DrawSurvivalPanel();
    g_Role->DrawSteedContestPanel();
  }

  void OrdinaryWindowsClosed() override {
    if (g_RunningForm && g_RunningForm->QuestionCount() > 0) g_RunningForm->CloseQuestions(2);
  }
};

}  // namespace

Twb_GameWindows& GameWindows_OfGame() {
  // Never freed: the installed answers stay to the program's very end, where the statics of other
  // files that are freed later may still ask them.
  static auto* const game = new Tcs_GameWindows;
  return *game;
}

}  // namespace qel
