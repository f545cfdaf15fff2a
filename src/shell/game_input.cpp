// The game's turn in the window manager's input routing: what the stage, the scene, the game
// windows that take input without focus and the map objects under the mouse do with it.
#include "shell/game_input.h"

#include <algorithm>

#include "events/event_manager.h"
#include "gameui/game_hot_keys.h"
#include "items/workshop.h"
#include "maps/big_map.h"
#include "maps/q_map.h"
#include "minigames/work_obj_sts_form.h"
#include "nation/bulletin_form.h"
#include "nation/interior_manager.h"
#include "nation/tree_view_form.h"
#include "options/auto_work.h"
#include "options/cell_phone_message_form.h"
#include "options/notepad_main_form.h"
#include "panels/affect_form.h"
#include "panels/bar_chanels_form.h"
#include "pets/horse_form.h"
#include "pets/special_ride.h"
#include "shell/scene_ctrl.h"
#include "shell/stage_ctrl.h"
#include "ui/combo_box.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "war/war_city_objects.h"
#include "war/war_role.h"
#include "war/war_unit.h"
#include "warprep/material_select_form.h"
#include "world/festival_maps.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/now_box.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/suite.h"
#include "world/work_obj.h"

namespace qel {
namespace {

// Bits of the shift argument, tested with &, so a value of 3 means both are held.
constexpr int kShiftKey = 1;
constexpr int kAltKey = 2;

// 休息中，無法停止工作狀態
const char* const kRestingNotice =
    "\xA5\xF0\xAE\xA7\xA4\xA4\xA1" "A\xB5L\xAAk\xB0\xB1\xA4\xEE\xA4u\xA7@\xAA\xAC\xBA" "A";

bool InStage(std::uint8_t stage) { return g_StageCtrl && g_StageCtrl->CurrentStage == stage; }
bool InGame() { return InStage(Tcs_StageCtrl::kGame); }
// Without an automatic-work object the answer is false, so callers need no null test of their own.
bool AutoWorkResting() {
  const TJ_AutoWork* work = Role_AutoWork();
  return work && work->Step == TJ_AutoWork::kResting;
}
// The own rest state 2: the automatic-work state that the workshop's rest answers set and clear.
bool Practising() { return g_Role && g_Role->WorkMode == 2; }

void ShowRestingNotice() {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kRestingNotice, 5000, true);
}

bool RectContains(const Twb_GrBasic& w, int x, int y) {
  return Twb_Rect{w.Left, w.Top, w.Left + w.Width, w.Top + w.Height}.Contains(x, y);
}

// Holds no state: each answer is worked out from the game's globals at the moment of the call.
// Those globals can be null, so they are tested before use, and a missing window or manager just
// drops out of the routing.
class Tcs_GameInput final : public Twb_GameInput {
 public:
  bool StageRunning() const override { return g_StageCtrl != nullptr; }

  // Advances the stage only while the splash is current, so a further call after the stage has
  // moved on returns false and skips nothing else.
  bool EndSplash() override {
    if (!g_StageCtrl || g_StageCtrl->CurrentStage != Tcs_StageCtrl::kSplash) return false;
    g_StageCtrl->NextStage();
    return true;
  }

  // The world map's one waiting mark is both its busy mark and its key lock: the two would be
  // raised by a travel request and lowered by the map entry that answers it (or the wait's limit).
  bool KeysLocked() const override { return g_BigMap && g_BigMap->Waiting; }

  // Only a TB_NowBox ends the hover here with true. A work site or a Tcs_Man gets its OnHover too,
  // but the result stays false, as it does for null, on which every cast fails.
  bool HoverMapObject(TObject* underMouse, int shift, int x, int y) override {
    if (!InGame()) return false;
    if (auto* box = dynamic_cast<TB_NowBox*>(underMouse)) {
      box->OnHover(shift, x, y);
      return true;
    }
    if (auto* site = dynamic_cast<Tcs_WorkObj*>(underMouse)) site->OnHover(shift, x, y);
    if (auto* man = dynamic_cast<Tcs_Man*>(underMouse)) man->OnHover();
    return false;
  }

  bool MovesGoToWindows() const override { return CurrentSceneType() == Tcs_SceneCtrl::kSceneWindowMoves; }

  // Nobody consumes a move: the scene, the notepad and each visible window below receive the same
  // one. The notepad form is called without a Visible test here, unlike the other three windows.
  void MouseMove(int shift, int x, int y) override {
    if (g_SceneCtrl) g_SceneCtrl->MouseMove(shift, x, y);
    if (g_NotepadMainForm) g_NotepadMainForm->MouseMove(x, y);
    if (g_QMap && g_QMap->Visible) g_QMap->DoMouseMove(shift, x, y);
    if (g_BigMap && g_BigMap->Visible) g_BigMap->OnMouseMove(shift, x, y);
    if (g_HorseForm && g_HorseForm->Visible) g_HorseForm->OnMouseMove(shift, x, y);
  }

  bool RefuseMapPress() override {
    if (!InGame() || !AutoWorkResting()) return false;
    ShowRestingNotice();
    return true;
  }

  // Answers only when the map itself is the object under the mouse. The waiting mark is tested
  // before the button, so while it is up any button counts as taken; otherwise only buttons 0 and
  // 1 are, and others return false.
  bool PressOnMapWindow(TObject* underMouse, int button, int shift, int x, int y) override {
    if (!g_BigMap || !g_BigMap->Visible || underMouse != g_BigMap) return false;
    // While a travel answer is awaited the map takes no press (its close button neither); the
    // same mark locks the keys.
    if (g_BigMap->Waiting) return true;
    if (button == 0) {
      g_BigMap->DoLeftButtonDown(shift, x, y);
      return true;
    }
    if (button == 1) {
      g_BigMap->DoRightButtonDown(shift, x, y);
      return true;
    }
    return false;
  }

  // Both pending targets are dropped whatever was pressed, so an aim set by an earlier press does
  // not outlast this one.
  void PressBegins(TObject* underMouse) override {
    if (!g_Role) return;
    g_Role->PendingAttack.Target = nullptr;
    g_Role->PendingTarget.Target = nullptr;
    // A press on no map object while the own character rides its steed ends the steed's command,
    // when it has one: a press with no command under way leaves the rider's walk alone.
    if (g_Role->Riding == 3 && g_Role->HasWarSteed() && underMouse == nullptr && g_Role->SteedCommandActive())
      g_Role->StopSteedCommand();
  }

  void CloseWindowsAwayFrom(const Twb_MenuHandler& handler) override {
    if (!InGame()) return;
    TObject* underMouse = handler.UnderMouse;
    // Nothing under the mouse also counts as outside the bar and closes it.
    if (g_BarChanelsForm && !(underMouse && g_BarChanelsForm->Contains(underMouse))) g_BarChanelsForm->Close();
    // Any combo box under the mouse keeps the list open, not just the one belonging to this form.
    if (g_CellPhoneMessageForm && g_CellPhoneMessageForm->DropDownOpen() && !dynamic_cast<Tk_ComboBox*>(underMouse))
      g_CellPhoneMessageForm->CloseDropDown();
    // These pickers go by mouse position instead of the object under the mouse, so pointing at a
    // control inside their rectangle does not close them. Entries may be null, hence the test in
    // the loop.
    Twb_GrBasic* pickers[] = {g_MaterialSelectForm, g_MakeFormNumSelect, g_MakeFormMoneySelect};
    for (Twb_GrBasic* p : pickers)
      if (p && p->Visible && !RectContains(*p, handler.MouseX, handler.MouseY)) p->SetVisible(false);
  }

  // Modes 1 to 3 are the same range that RightPressBegins ends through StopActivity.
  TObject* PickTargetOnCancel() override {
    if (g_ManOwn && g_ManOwn->ActivityMode >= 1 && g_ManOwn->ActivityMode <= 3) return g_ManOwn;
    return nullptr;
  }

  // Tries the object's type branch by branch. Most branches return, which keeps the press from the
  // scene; an empty spot, an unlisted type and an ordinary work site fall through to the scene's
  // own press at the end.
  void LeftPressOnMap(Twb_MenuHandler& handler, int shift, int x, int y) override {
    TObject* p = handler.UnderMouse;
    if (auto* npc = dynamic_cast<Tcs_Npc*>(p)) {
      // Either condition drops the press altogether: the NPC does not answer and the scene does
      // not see it.
      if (g_Role && g_Role->MoverAction == 2) return;
      if (g_EventManager && g_EventManager->IsBusy()) return;
      if (TJ_AutoWork* work = Role_AutoWork()) work->StopIfWorking();
      // Only the last two digits of the map number count: 170 and 1270 send the request, 1271 does
      // not. It goes out before the NPC handles the press.
      if (g_Role && !Practising() && g_Role->MapNo % 100 == 70) Workshop_Request(5, 0);
      if (!Practising()) npc->OnLeftPress();
      return;
    }
    if (auto* man = dynamic_cast<Tcs_Man*>(p)) return man->OnClick(shift, x, y);
    if (dynamic_cast<Tcs_Role*>(p)) return;  // the own character answers the click, not the press
    if (auto* item = dynamic_cast<Tcs_GroundItem*>(p)) return item->OnLeftPress(shift, x, y);
    // Tested ahead of Tcs_WarUnit: an own unit that is also one would otherwise be caught by the
    // general branch and ClickHandled would stay unset.
    if (auto* own = dynamic_cast<Tcs_SelfWarUnit*>(p)) {
      own->ClickLeft();
      handler.ClickHandled = true;
      return;
    }
    if (auto* unit = dynamic_cast<Tcs_WarUnit*>(p)) return unit->ClickLeft();
    if (auto* site = dynamic_cast<Tcs_WorkObj*>(p)) {
      // Outside the practising state these kinds start practice and skip the site's ordinary
      // press. While practising, the same sites take the ordinary path below.
      if (!Practising() && site->Kind >= 35 && site->Kind <= 39) {
        Workshop_PractiseAtObject(site->Kind);
        return;
      }
      site->DoLeftButtonDown();
      // Kind 99 ends here even when there is no bulletin form. Other kinds continue to the scene,
      // so one press reaches both the site and the scene.
      if (site->Kind == 99) {
        if (g_BulletinForm) g_BulletinForm->Open();
        return;
      }
    } else if (auto* suite = dynamic_cast<Tcs_Suite*>(p)) {
      return suite->OnLeftPress();
    } else if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(p)) {
      return steed->OnLeftPress(shift, x, y);
    } else if (auto* box = dynamic_cast<TB_NowBox*>(p)) {
      return box->OnLeftPress(shift, x, y);
    } else if (auto* city = dynamic_cast<Tcs_CityObj*>(p)) {
      return city->OnLeftPress(shift, x, y);
    }
    if (!g_SceneCtrl) return;
    if (InGame()) {
      // Resting automatic work or a job under way keeps the press from the scene. Otherwise
      // running automatic work is stopped first, before the scene acts on the press.
      if (AutoWorkResting() || (g_Role && g_Role->JobWork)) return;
      if (TJ_AutoWork* work = Role_AutoWork()) work->StopIfWorking();
    }
    g_SceneCtrl->LeftButtonDown(shift, x, y);
    // On a festival map a press away from any work site clears the selected spot; a press on a
    // site leaves the selection alone.
    if (g_Role && World_IsFestivalMap(g_Role->MapNo) && !dynamic_cast<Tcs_WorkObj*>(handler.UnderMouse) &&
        g_WorkObjStsForm)
      g_WorkObjStsForm->SelectWorkObj(nullptr);
  }

  // In the interior scene every right press is taken, even with no manager to receive it. In the
  // game this only ends what the own character is doing and returns false.
  bool RightPressBegins(TObject* underMouse, int shift, int x, int y) override {
    if (CurrentSceneType() == Tcs_SceneCtrl::kSceneInterior) {
      if (g_InteriorManager) g_InteriorManager->OnRightPress(shift, x, y);
      return true;
    }
    if (!InGame()) return false;
    // The own figure is looked up by character number and may be null, in which case the work
    // below is left as it is.
    Tcs_Man* own = (g_ManManager && g_Role) ? g_ManManager->GetMan(g_ManManager->FindManById(g_Role->CharNo)) : nullptr;
    if (own) {
      // Outside the rest the state holds the automatic work's own steps, which a press leaves alone.
      if (Practising()) ShowRestingNotice();
      // Only a press on empty ground stops the work; a right press on an object leaves it running.
      // The work kind is passed on before the working flag is cleared.
      if (own->IsWorking && underMouse == nullptr) {
        Work_Stop(own->WorkKind);
        own->SetWorking(false);
        if (TJ_AutoWork* work = Role_AutoWork()) work->StopIfWorking();
      }
    }
    if (g_ManOwn) {
      // Mode 12 is simply reset to 0, mode 2 goes through StopActivity, and modes 4 to 10 are left
      // untouched.
      if (g_ManOwn->ActivityMode > 10)
        g_ManOwn->ActivityMode = 0;
      else if (g_ManOwn->ActivityMode >= 1 && g_ManOwn->ActivityMode <= 3)
        g_ManOwn->StopActivity(0);
    }
    return false;
  }

  // Objects without a branch here, such as NPCs and ground items, leave the right press to the
  // scene, as does an empty spot.
  void RightPressOnMap(Twb_MenuHandler& handler, int shift, int x, int y) override {
    TObject* p = handler.UnderMouse;
    if (auto* unit = dynamic_cast<Tcs_WarUnit*>(p)) return unit->ClickRight();
    if (auto* city = dynamic_cast<Tcs_CityObj*>(p)) return city->OnRightPress(shift, x, y);
    if (auto* suite = dynamic_cast<Tcs_Suite*>(p)) {
      if (g_Role && g_Role->MoverAction == 2) return;
      suite->OnRightPress(shift, x, y);
      handler.ClickHandled = true;
      // The state is read after the suite has handled the press. In any state but 1 the scene gets
      // the press as well, although ClickHandled is already set.
      if (suite->State == 1) return;
    } else if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(p)) {
      steed->OnRightPress(shift, x, y);
      handler.ClickHandled = true;
      return;
    } else if (auto* man = dynamic_cast<Tcs_Man*>(p)) {
      return man->OnRightPress(shift, x, y);
    } else if (auto* role = dynamic_cast<Tcs_Role*>(p)) {
      return role->Dismount();
    } else if (dynamic_cast<Tcs_WorkObj*>(p)) {
      return;  // a right click on a work site does nothing
    }
    if (g_SceneCtrl) g_SceneCtrl->RightButtonDown(shift, x, y);
  }

  // Gives no result, so the map's share of a release does not stop any later handling by the
  // caller.
  void ReleaseBegins(TObject* underMouse, int button, int shift, int x, int y) override {
    if (InGame() && button == 0 && g_BigMap && underMouse == g_BigMap) g_BigMap->DoLeftButtonUp(shift, x, y);
  }

  void SceneRelease(int button, int shift, int x, int y) override {
    if (!g_SceneCtrl) return;
    if (button == 0) g_SceneCtrl->LeftButtonUp(shift, x, y);
    else if (button == 1) g_SceneCtrl->RightButtonUp(shift, x, y);
  }

  // A click on an NPC is swallowed because the NPC is served by the press in LeftPressOnMap.
  // Anything but a man or the own character goes to the scene.
  void ClickOnMap(TObject* underMouse) override {
    if (dynamic_cast<Tcs_Npc*>(underMouse)) return;
    if (auto* man = dynamic_cast<Tcs_Man*>(underMouse)) return man->OnRideShareClick();
    if (auto* role = dynamic_cast<Tcs_Role*>(underMouse)) return role->OnSteedCursorClick();
    if (g_SceneCtrl) g_SceneCtrl->Click();
  }

  void DblClickOnMap(TObject* p) override {
    if (auto* role = dynamic_cast<Tcs_Role*>(p)) return role->OnDoubleClick();
    // This branch does not return, so the scene receives the double click too, whereas the other
    // types listed here keep it to themselves.
    if (auto* man = dynamic_cast<Tcs_Man*>(p)) man->OnDoubleClick();
    else if (dynamic_cast<Tcs_Npc*>(p)) return;
    else if (auto* suite = dynamic_cast<Tcs_Suite*>(p)) return suite->OnDblClick();
    else if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(p)) return steed->OnDblClick();
    else if (auto* item = dynamic_cast<Tcs_GroundItem*>(p)) return item->OnDblClick();
    if (g_SceneCtrl) g_SceneCtrl->DoubleClick();
  }

  // In the create and game stages the result is true even if no window received the wheel. The big
  // map needs only to be visible, the affect form also needs the mouse inside it, and both share
  // the same handled flag.
  bool WheelToGame(bool down, int shift, Twb_Point mouse, bool& handled) override {
    if (!InStage(Tcs_StageCtrl::kCreate) && !InGame()) return false;
    auto deliver = [&](Twb_GrBasic* w) {
      if (down) w->DoMouseWheelDown(shift, mouse, handled);
      else w->DoMouseWheelUp(shift, mouse, handled);
    };
    if (g_BigMap && g_BigMap->Visible) deliver(g_BigMap);
    if (g_AffectForm && g_AffectForm->Visible && RectContains(*g_AffectForm, mouse.x, mouse.y)) deliver(g_AffectForm);
    return true;
  }

  // Climbs from the control through its parents and scrolls the first tree it meets, then stops. A
  // null control or one outside any tree does nothing.
  void WheelOverControl(Twb_GrBasic* control, bool down) override {
    // The schedule tree scrolls whether the wheel turns over its frame or over one of its lines.
    for (Twb_GrBasic* c = control; c; c = c->Parent)
      if (auto* tree = dynamic_cast<Ti_TreeViewForm*>(c)) return tree->ScrollBy(down ? 2 : 1);
  }

  bool StepsThroughStack(const TObject* p) const override {
    return dynamic_cast<const Tcs_Npc*>(p) || dynamic_cast<const Tcs_Man*>(p) || dynamic_cast<const Tcs_Role*>(p);
  }

  bool KeyDown(Twb_MenuHandler& handler, std::uint16_t& key, int shift) override {
    // Runs first and takes the key by reference, so the shortcuts below test whatever value it
    // leaves. They also work outside the game stage, and only they make the result true.
    if (InGame()) GameKeyDown(handler, key, shift);
    if (key == 'P' && (shift & kAltKey)) {
      if (g_SceneCtrl) g_SceneCtrl->SaveScreenshot();
      return true;
    }
    if (key == 'Q' && (shift & kAltKey)) {
      if (g_StageCtrl) g_StageCtrl->AskQuit();
      return true;
    }
    // Alt is tested before Shift, so with both held (shift 3) only this query is sent.
    if (key == 123 && (shift & kAltKey)) {
      if (g_WarCtrl) g_WarCtrl->SendHotKeyQuery();
      return true;
    }
    if (key == 123 && (shift & kShiftKey)) {
      if (g_WarCtrl) g_WarCtrl->SendWorkObjectQuery();
      return true;
    }
    return false;
  }

  void KeyUp(Twb_MenuHandler& handler, std::uint16_t& key, int shift) override {
    if (InGame()) GameKeyUp(handler, key, shift);
  }
};

}  // namespace

Twb_GameInput& GameInput_OfGame() {
  // Never freed: the installed answers stay to the program's very end, where the statics of other
  // files that are freed later may still ask them.
  static auto* const game = new Tcs_GameInput;
  // Each call returns the same object, so a pointer taken from it for installing stays valid.
  return *game;
}

}  // namespace qel
