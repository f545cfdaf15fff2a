// Input routing of the window manager: mouse, wheel, keys and characters.
#include <algorithm>

#include "events/event_manager.h"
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
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/game_windows.h"
#include "ui/image.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "war/war_role.h"
#include "war/war_unit.h"
#include "warprep/material_select_form.h"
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

constexpr int kShiftKey = 1;
constexpr int kAltKey = 2;

// 休息中，無法停止工作狀態
const char* const kRestingNotice =
    "\xA5\xF0\xAE\xA7\xA4\xA4\xA1" "A\xB5L\xAAk\xB0\xB1\xA4\xEE\xA4u\xA7@\xAA\xAC\xBA" "A";

bool InStage(std::uint8_t stage) { return g_StageCtrl && g_StageCtrl->CurrentStage == stage; }
bool InGame() { return InStage(Tcs_StageCtrl::kGame); }
int CursorShape() { return g_Cursor ? g_Cursor->Shape : 0; }
bool AutoWorkResting() { return g_AutoWork && g_AutoWork->State == TJ_AutoWork::kResting; }
bool Practising() { return g_Role && g_Role->Workshop[0] == 2; }

void ShowRestingNotice() {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kRestingNotice, 5000, true);
}

bool RectContains(const Twb_GrBasic& w, int x, int y) {
  return Twb_Rect{w.Left, w.Top, w.Left + w.Width, w.Top + w.Height}.Contains(x, y);
}

}  // namespace

void Twb_MenuHandler::EndIconDrag(Twb_GrBasic* icon) {
  if (auto* image = dynamic_cast<Twb_Image*>(icon)) image->Dragging = 0;
  GameWindows().EndIconDrag(icon);
}

void Twb_MenuHandler::ApplyCursorOffset(int& x, int& y, bool isMove) const {
  int shape = CursorShape();
  if (shape == 36 || shape == 37 || shape == 38) y += 32;
  if (isMove && shape == 3) x += 10;
}

bool Twb_MenuHandler::ModalBlocksUnderMouse() const {
  return Modal && ModalWindow && UnderMouseControl() && !ModalWindow->Contains(UnderMouse);
}

// --- hover ---

void Twb_MenuHandler::HoverStep() {
  try {
    if (UnderMouse != PrevUnderMouse && !(Buttons & kLeftCapture)) {
      if (auto* prev = dynamic_cast<Twb_GrBasic*>(PrevUnderMouse)) prev->DoMouseLeave();
      if (Twb_GrBasic* now = UnderMouseControl()) now->DoMouseEnter();
    }
    ClearHits();
    PrevUnderMouse = UnderMouse;
    UnderMouse = nullptr;
    PrevUpObjUnderMouse = UpObjUnderMouse;
    UpObjUnderMouse = nullptr;
  } catch (const std::exception&) {
    PrevUnderMouse = UnderMouse = nullptr;
    PrevUpObjUnderMouse = UpObjUnderMouse = nullptr;
  }
}

// --- mouse ---

void Twb_MenuHandler::MouseMove(int shift, int x, int y) {
  ApplyCursorOffset(x, y, true);
  SetMousePos(x, y);
  if (!g_StageCtrl) return;
  if (InGame()) {
    if (auto* box = dynamic_cast<TB_NowBox*>(UnderMouse)) {
      box->OnHover(shift, x, y);
      return;
    }
    if (auto* site = dynamic_cast<Tcs_WorkObj*>(UnderMouse)) site->OnHover(shift, x, y);
  }
  if (Buttons & kLeftCapture) {
    if (FocusedControl) FocusedControl->DoMouseMove(shift, x, y);
    return;
  }
  if (CurrentSceneType() == Tcs_SceneCtrl::kSceneWindowMoves) {
    if (Twb_GrBasic* c = UnderMouseControl()) c->DoMouseMove(shift, x, y);
    return;
  }
  if (g_SceneCtrl) g_SceneCtrl->MouseMove(shift, x, y);
  if (g_NotepadMainForm) g_NotepadMainForm->OnMouseMove(shift, x, y);
  if (g_QMap && g_QMap->Visible) g_QMap->DoMouseMove(shift, x, y);
  if (g_BigMap && g_BigMap->Visible) g_BigMap->OnMouseMove(shift, x, y);
  if (g_HorseForm && g_HorseForm->Visible) g_HorseForm->OnMouseMove(shift, x, y);
}

void Twb_MenuHandler::MouseDown(int button, int shift, int x, int y) {
  ApplyCursorOffset(x, y, false);
  if (InGame() && !UnderMouseControl() && AutoWorkResting()) {
    ShowRestingNotice();
    return;
  }
  if (g_BigMap && g_BigMap->Visible && UnderMouse == g_BigMap) {
    if (g_BigMap->Busy || g_BigMap->KeyLock) return;
    if (button == 0) {
      g_BigMap->DoLeftButtonDown(shift, x, y);
      return;
    }
    if (button == 1) {
      g_BigMap->DoRightButtonDown(shift, x, y);
      return;
    }
  }
  ClickHandled = false;
  if (auto* image = dynamic_cast<Twb_Image*>(DraggedIcon)) {
    // The drag is over: the image no longer follows the mouse, and the releases that follow go
    // where they would without a drag.
    image->Dragging = 0;
    DraggedIcon = nullptr;
  }
  if (!g_StageCtrl) {
    ClickHandled = true;
    return;
  }
  if (g_StageCtrl->CurrentStage == Tcs_StageCtrl::kSplash) {
    g_StageCtrl->NextStage();
    ClickHandled = true;
    return;
  }
  if (CursorShape() == 1) return;

  PendingContact = nullptr;
  if (g_Role) {
    g_Role->PendingAttack.Target = nullptr;
    g_Role->PendingTarget.Target = nullptr;
    if (g_Role->SteedCommand.CommandKind == 3 && g_Role->WarSteedFlag && UnderMouse == nullptr) g_Role->StopSteedCommand();
  }

  if (Twb_GrBasic* popup = Popup) {
    popup->SetVisible(false);
    UnqueueShow(popup);
    if (UnderMouse == popup) {
      if (button == 0) popup->DoLeftButtonDown(shift, x, y);
      if (Popup == popup) Popup = nullptr;
      ClickHandled = true;
      return;
    }
    Popup = nullptr;
  }

  if (ModalBlocksUnderMouse()) {
    ClickHandled = true;
    return;
  }
  if (InGame()) CloseStagePickers();

  if (g_Cursor && g_Cursor->PickArmed) {
    if (button == 0) return;
    if (button == 1) {
      if (g_ManOwn && g_ManOwn->ActivityMode >= 1 && g_ManOwn->ActivityMode <= 3) g_Cursor->FinishTarget(g_ManOwn);
      g_Cursor->PickArmed = false;
      g_Cursor->RestoreDefault();
      ClickHandled = true;
      return;
    }
  }
  if (button == 0) PressLeft(shift, x, y);
  else if (button == 1) PressRight(shift, x, y);
}

void Twb_MenuHandler::CloseStagePickers() {
  if (g_BarChanelsForm && !(UnderMouse && g_BarChanelsForm->Contains(UnderMouse))) g_BarChanelsForm->Close();
  if (g_CellPhoneMessageForm && g_CellPhoneMessageForm->DropDownOpen && !dynamic_cast<Tk_ComboBox*>(UnderMouse))
    g_CellPhoneMessageForm->CloseDropDown();
  Twb_GrBasic* pickers[] = {g_MaterialSelectForm, g_MakeFormNumSelect, g_MakeFormMoneySelect};
  for (Twb_GrBasic* p : pickers)
    if (p && p->Visible && !RectContains(*p, MouseX, MouseY)) p->SetVisible(false);
}

void Twb_MenuHandler::PressLeft(int shift, int x, int y) {
  if (Buttons & kRightDown) {
    ClickHandled = true;
    return;
  }
  FocusUnderMouse();
  Buttons |= kLeftCapture | kLeftDown;
  if (FocusedControl) {
    FocusedControl->DoLeftButtonDown(shift, x, y);
    ClickHandled = true;
    return;
  }
  TObject* p = UnderMouse;
  if (auto* npc = dynamic_cast<Tcs_Npc*>(p)) {
    if (g_Role && g_Role->MoverAction == 2) return;
    if (g_EventManager && g_EventManager->IsBusy()) return;
    if (g_AutoWork) g_AutoWork->StopIfWorking();
    if (g_Role && !Practising() && g_Role->MapNo % 100 == 70) Workshop_Request(5, 0);
    if (!Practising()) npc->OnLeftPress();
    return;
  }
  if (auto* man = dynamic_cast<Tcs_Man*>(p)) return man->OnLeftPress(shift, x, y);
  if (auto* role = dynamic_cast<Tcs_Role*>(p)) return role->MouseDown(shift, x, y);
  if (auto* item = dynamic_cast<Tcs_GroundItem*>(p)) return item->OnLeftPress(shift, x, y);
  if (auto* own = dynamic_cast<Tcs_SelfWarUnit*>(p)) {
    own->OnLeftPress(shift, x, y);
    ClickHandled = true;
    return;
  }
  if (auto* unit = dynamic_cast<Tcs_WarUnit*>(p)) return unit->OnLeftPress(shift, x, y);
  if (auto* site = dynamic_cast<Tcs_WorkObj*>(p)) {
    if (!Practising() && site->Kind >= 35 && site->Kind <= 39) {
      Workshop_OpenSite(site->Kind);
      return;
    }
    site->OnLeftPress(shift, x, y);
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
    if (AutoWorkResting() || (g_Role && g_Role->JobWork)) return;
    if (g_AutoWork) g_AutoWork->StopIfWorking();
  }
  g_SceneCtrl->LeftButtonDown(shift, x, y);
  if (g_Role && (g_Role->MapNo == 4711 || g_Role->MapNo == 4712) && !dynamic_cast<Tcs_WorkObj*>(UnderMouse) &&
      g_WorkObjStsForm)
    g_WorkObjStsForm->SelectWorkObj(nullptr);
}

void Twb_MenuHandler::PressRight(int shift, int x, int y) {
  if (CurrentSceneType() == Tcs_SceneCtrl::kSceneInterior) {
    if (g_InteriorManager) g_InteriorManager->OnRightPress(shift, x, y);
    return;
  }
  if (InGame()) {
    Tcs_Man* own = (g_ManManager && g_Role) ? g_ManManager->GetMan(g_ManManager->FindManById(g_Role->CharNo)) : nullptr;
    if (own) {
      if (Practising())
        ShowRestingNotice();
      else
        g_Role->Workshop[0] = 0;
      if (own->IsWorking && UnderMouse == nullptr) {
        Work_Stop(own->WorkKind);
        own->SetWorking(false);
        if (g_AutoWork) g_AutoWork->StopIfWorking();
      }
    }
    if (g_ManOwn) {
      if (g_ManOwn->ActivityMode > 10)
        g_ManOwn->ActivityMode = 0;
      else if (g_ManOwn->ActivityMode >= 1 && g_ManOwn->ActivityMode <= 3)
        g_ManOwn->StopActivity(0);
    }
  }
  if (Buttons & kLeftDown) {
    ClickHandled = true;
    return;
  }
  FocusUnderMouse();
  Buttons |= kRightDown;
  if (Twb_GrBasic* c = UnderMouseControl()) {
    c->DoRightButtonDown(shift, x, y);
    ClickHandled = true;
    return;
  }
  TObject* p = UnderMouse;
  if (auto* own = dynamic_cast<Tcs_SelfWarUnit*>(p)) return own->OnRightPress(shift, x, y);
  if (auto* unit = dynamic_cast<Tcs_WarUnit*>(p)) return unit->OnRightPress(shift, x, y);
  if (auto* city = dynamic_cast<Tcs_CityObj*>(p)) return city->OnRightPress(shift, x, y);
  if (auto* suite = dynamic_cast<Tcs_Suite*>(p)) {
    if (g_Role && g_Role->MoverAction == 2) return;
    suite->OnRightPress(shift, x, y);
    ClickHandled = true;
    if (suite->State == 1) return;
  } else if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(p)) {
    steed->OnRightPress(shift, x, y);
    ClickHandled = true;
    return;
  } else if (auto* man = dynamic_cast<Tcs_Man*>(p)) {
    return man->OnRightPress(shift, x, y);
  } else if (auto* role = dynamic_cast<Tcs_Role*>(p)) {
    return role->Dismount();
  } else if (auto* site = dynamic_cast<Tcs_WorkObj*>(p)) {
    return site->OnRightPress(shift, x, y);
  }
  if (g_SceneCtrl) g_SceneCtrl->RightButtonDown(shift, x, y);
}

void Twb_MenuHandler::MouseUp(int button, int shift, int x, int y) {
  ApplyCursorOffset(x, y, false);
  if (!g_StageCtrl) return;
  if (InGame() && button == 0 && g_BigMap && UnderMouse == g_BigMap) g_BigMap->DoLeftButtonUp(shift, x, y);
  if (button == 0) {
    Buttons &= static_cast<std::uint8_t>(~(kLeftCapture | kLeftDown));
    if (Buttons & kRightDown) return;
    if (DraggedIcon) {
      DraggedIcon->DoLeftButtonUp(shift, x, y);
      return;
    }
    if (FocusedControl) FocusedControl->DoLeftButtonUp(shift, x, y);
    if (g_SceneCtrl) g_SceneCtrl->LeftButtonUp(shift, x, y);
  } else if (button == 1) {
    Buttons &= static_cast<std::uint8_t>(~kRightDown);
    if (Buttons & kLeftDown) return;
    if (DraggedIcon) {
      DraggedIcon->DoRightButtonUp(shift, x, y);
      return;
    }
    if (FocusedControl) FocusedControl->DoRightButtonUp(shift, x, y);
    if (g_SceneCtrl) g_SceneCtrl->RightButtonUp(shift, x, y);
  }
}

void Twb_MenuHandler::Click(TObject* sender) {
  if (!g_StageCtrl) return;
  if (g_StageCtrl->CurrentStage == Tcs_StageCtrl::kSplash) {
    g_StageCtrl->NextStage();
    return;
  }
  if (ClickHandled) return;
  if (g_Cursor && g_Cursor->PickArmed) {
    g_Cursor->PickArmed = false;
    g_Cursor->FinishTarget(sender);
    return;
  }
  if (dynamic_cast<Tcs_Npc*>(UnderMouse)) return;
  if (auto* man = dynamic_cast<Tcs_Man*>(UnderMouse)) return man->OnClick();
  if (dynamic_cast<Tcs_Role*>(UnderMouse)) return;
  if (g_SceneCtrl) g_SceneCtrl->Click();
}

void Twb_MenuHandler::DblClick(TObject*) {
  if (!g_StageCtrl) return;
  if (Modal && ModalWindow && UnderMouseControl() && ModalWindow->Contains(UnderMouse)) {
    UnderMouseControl()->DoDblClick();
    return;
  }
  if (FocusedControl) FocusedControl->DoDblClick();
  TObject* p = UnderMouse;
  if (auto* role = dynamic_cast<Tcs_Role*>(p)) return role->OnDoubleClick();
  if (auto* man = dynamic_cast<Tcs_Man*>(p)) man->OnDblClick();
  else if (dynamic_cast<Tcs_Npc*>(p)) return;
  else if (auto* suite = dynamic_cast<Tcs_Suite*>(p)) return suite->OnDblClick();
  else if (auto* steed = dynamic_cast<Tmo_SpecialRide*>(p)) return steed->OnDblClick();
  else if (auto* item = dynamic_cast<Tcs_GroundItem*>(p)) return item->OnDblClick();
  if (g_SceneCtrl) g_SceneCtrl->DoubleClick();
}

// --- wheel ---

void Twb_MenuHandler::Wheel(bool down, int shift, Twb_Point mouse, bool& handled) {
  if (!g_StageCtrl) return;
  if (down && CursorShape() == 1) return;
  if (ModalBlocksUnderMouse()) return;
  FocusUnderMouse();
  if (FocusedControl) {
    if (down) FocusedControl->DoMouseWheelDown(shift, mouse, handled);
    else FocusedControl->DoMouseWheelUp(shift, mouse, handled);
  }
  if (!InStage(Tcs_StageCtrl::kCreate) && !InGame()) return;
  auto deliver = [&](Twb_GrBasic* w) {
    if (down) w->DoMouseWheelDown(shift, mouse, handled);
    else w->DoMouseWheelUp(shift, mouse, handled);
  };
  if (g_BigMap && g_BigMap->Visible) deliver(g_BigMap);
  if (g_AffectForm && g_AffectForm->Visible && RectContains(*g_AffectForm, mouse.x, mouse.y)) deliver(g_AffectForm);
  // A control under the mouse is no map object: one type test tells which of the two tests below
  // can hold (every failed test walks the control's whole class chain, once per wheel notch).
  TObject* p = UnderMouse;
  if (auto* control = dynamic_cast<Twb_GrBasic*>(p)) {
    if (auto* tree = dynamic_cast<Ti_TreeViewForm*>(control)) tree->ScrollBy(down ? 2 : 1);
  } else if (dynamic_cast<Tcs_Npc*>(p) || dynamic_cast<Tcs_Man*>(p) || dynamic_cast<Tcs_Role*>(p)) {
    if (down) WheelDepth = static_cast<std::uint8_t>(std::min(10, WheelDepth + 1));
    else WheelDepth = static_cast<std::uint8_t>(std::max(0, WheelDepth - 1));
  }
}

void Twb_MenuHandler::MouseWheelDown(int shift, Twb_Point mouse, bool& handled) { Wheel(true, shift, mouse, handled); }

void Twb_MenuHandler::MouseWheelUp(int shift, Twb_Point mouse, bool& handled) { Wheel(false, shift, mouse, handled); }

void Twb_MenuHandler::MouseWheel(int shift, int delta, Twb_Point mouse, bool&) {
  if (!g_StageCtrl) return;
  if (ModalBlocksUnderMouse()) return;
  FocusUnderMouse();
  if (FocusedControl) FocusedControl->DoMouseWheel(shift, delta, mouse);
}

// --- keys ---

void Twb_MenuHandler::KeyDown(std::uint16_t& key, int shift) {
  if (g_BigMap && g_BigMap->KeyLock) return;
  if (!g_StageCtrl) return;
  if (g_StageCtrl->CurrentStage == Tcs_StageCtrl::kSplash) {
    g_StageCtrl->NextStage();
    return;
  }
  if (CursorShape() == 1) return;
  if (InGame()) GameKeyDown(key, shift);
  if (key == 'P' && (shift & kAltKey)) {
    if (g_SceneCtrl) g_SceneCtrl->SaveScreenshot();
    return;
  }
  if (key == 'Q' && (shift & kAltKey)) {
    g_StageCtrl->AskQuit();
    return;
  }
  if (key == 123 && (shift & kAltKey)) {
    if (g_WarCtrl) g_WarCtrl->SendHotkeyWarRequest();
    return;
  }
  if (key == 123 && (shift & kShiftKey)) {
    if (g_WarCtrl) g_WarCtrl->SendHotkeyBattleRequest();
    return;
  }
  if (Modal && ModalWindow && FocusedControl && ModalWindow->Contains(FocusedControl)) {
    if (!dynamic_cast<Ti_Memo*>(FocusedControl)) FocusedControl->DoKeyDown(key, shift);
    return;
  }
  if (auto* editor = dynamic_cast<Twb_Editor*>(FocusedControl)) editor->DoKeyDown(key, shift);
}

void Twb_MenuHandler::KeyUp(std::uint16_t& key, int shift) {
  if (InGame()) GameKeyUp(key, shift);
}

void Twb_MenuHandler::KeyChar(std::uint8_t ch) {
  if (!g_StageCtrl) return;
  if (auto* editor = dynamic_cast<Twb_Editor*>(FocusedControl)) editor->KeyPress(ch);
  else if (auto* memo = dynamic_cast<Ti_Memo*>(FocusedControl)) memo->KeyPress(ch);
}

}  // namespace qel
