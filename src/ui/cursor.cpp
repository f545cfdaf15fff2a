#include "ui/cursor.h"

#include <cstdio>

#include "render/map_view.h"
#include "common/game_clock.h"
#include "events/event_manager.h"
#include "panels/stalk_form2.h"
#include "render/map_view.h"
#include "shell/scene_ctrl.h"
#include "ui/gr_basic.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "war/war_role.h"
#include "war/war_unit.h"
#include "world/man_manager.h"
#include "world/fresh_manager.h"
#include "world/gate_way_manager.h"
#include "world/now_box.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/work_obj.h"

namespace qel {

Twb_Cursor* g_Cursor = nullptr;

namespace {

// Pick shapes: valid member and invalid member of each pair.
struct PickPair {
  int valid;
  int invalid;
};
constexpr PickPair kPairs[] = {{6, 51},  {8, 53},  {9, 42},  {10, 48}, {11, 43}, {13, 47}, {14, 39},
                               {16, 45}, {19, 49}, {26, 44}, {27, 46}, {35, 50}, {12, 40}, {18, 41}};

// The valid shape a work site of a kind makes of an invalid pick shape; 0 when none.
int ValidOverSite(int kind, int shape) {
  auto is = [&](int valid) { for (const PickPair& p : kPairs) if (p.valid == valid) return p.invalid == shape; return false; };
  int valid = 0;
  if ((kind >= 7 && kind <= 8) || (kind >= 10 && kind <= 15)) valid = 6;
  else if (kind == 9) valid = 8;
  else if (kind == 3) valid = 9;
  else if (kind == 34) valid = 10;
  else if (kind == 5) valid = 11;
  else if (kind == 1 || kind == 6) valid = 14;
  else if (kind == 31) valid = 16;
  else if (kind == 33) valid = 19;
  else if (kind == 4) valid = 26;
  else if (kind >= 21 && kind <= 27) valid = 35;
  else if (kind == 32) return is(27) ? 27 : (is(13) ? 13 : 0);
  return valid && is(valid) ? valid : 0;
}

// The invalid member for a valid pick shape (12 and 18 excepted); 0 when none.
int InvalidOf(int shape) {
  if (shape == 12 || shape == 18) return 0;
  for (const PickPair& p : kPairs)
    if (p.valid == shape) return p.invalid;
  return 0;
}

bool MouseInRegion(int subKind) {
  if (!g_EventManager || !g_Role || !g_MenuHandler) return false;
  const MapViewPoint view = MapView_Origin();
  const int vx = view.x, vy = view.y;
  return g_EventManager->InRegion(subKind, g_Role->MapNo, g_MenuHandler->MouseX + vx, g_MenuHandler->MouseY + vy);
}


}  // namespace

std::string Twb_Cursor::FileName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d.ani", (n == 63 || n == 64) ? "cursor\\cursor" : "cursor\\cur", n);
  return name;
}

Twb_Cursor::Twb_Cursor() {
  for (int n = 1; n <= 65; ++n) table_.Load(n, FileName(n));
  for (int n : {96, 99, 97}) table_.Load(n, FileName(n));
  Shape = 0;
  Show(DefaultCursor);
}

void Twb_Cursor::Show(int n) { table_.Show(n); }

void Twb_Cursor::SetShape(int n) {
  if (n == Shape) return;
  Shape = n;
  Show(n == 0 ? DefaultCursor : n);
}

void Twb_Cursor::BeginTargeting(std::function<void(TObject*)> action) {
  PickArmed = true;
  PickAction = std::move(action);
}

void Twb_Cursor::FinishTarget(TObject* argument) {
  if (PickAction) PickAction(argument);
  int next = 0;
  if (Shape == 2 || Shape == 22 || Shape == 99) next = Shape;
  else if (Shape == 97) next = 99;
  SetShape(next);
}

void Twb_Cursor::StartCelebration(int count, int effect) {
  CelebrationCount = count;
  CelebrationEffect = effect;
}

void Twb_Cursor::UpdateShape() {
  table_.Animate(GameClock::Source().Milliseconds());
  TObject* p = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
  auto* site = dynamic_cast<Tcs_WorkObj*>(p);

  if (PickArmed) {
    if (Shape == 12 || Shape == 40) {
      if (MouseInRegion(16)) {
        if (Shape == 40) SetShape(12);
        return;
      }
      if (Shape == 12) SetShape(40);
    } else if (Shape == 18 || Shape == 41) {
      if (MouseInRegion(15)) {
        if (Shape == 41) SetShape(18);
        return;
      }
      if (Shape == 18) SetShape(41);
    } else if (Shape == 35) {
      if (MouseInRegion(18)) return;
      SetShape(50);
    }
    if (site) {
      if (int valid = ValidOverSite(site->Kind, Shape)) SetShape(valid);
    } else if (int invalid = InvalidOf(Shape)) {
      SetShape(invalid);
    }
    return;
  }

  if (Shape == 0 && site && ((site->Kind >= 31 && site->Kind <= 34) || (site->Kind >= 60 && site->Kind <= 63)))
    SetShape(25);
  if (g_Role && g_Role->MapNo % 100 == 70 && Shape == 0 && site && site->Kind >= 35 && site->Kind <= 39)
    SetShape(25);
  if (Shape == 22) return;

  if (auto* control = dynamic_cast<Twb_GrBasic*>(p)) {
    int wanted = control->GetTag();
    if (!(Shape == wanted || Shape == 2 || Shape == 99 || Shape == 54 || Shape == 57 || Shape == 58 || Shape == 60))
      SetShape(wanted);
  } else if (auto* gateways = dynamic_cast<Tcs_GateWayManager*>(p)) {
    // A way out under the mouse: its destination's name is shown beside this shape.
    if (gateways->HoverMap != 0) SetShape(17);
  } else if (dynamic_cast<Tcs_Npc*>(p)) {
    if (Shape != 2 && Shape != 99) SetShape(25);
  } else if (site) {
    if ((site->Kind >= 6 && site->Kind <= 15) || site->Kind == 99) SetShape(23);
    else if (site->Kind == 254) SetShape(17);
  } else if (dynamic_cast<TB_NowBox*>(p)) {
    if (Shape == 0) SetShape(25);
  } else if (auto* unit = dynamic_cast<Tcs_WarUnit*>(p)) {
    if (g_WarRole && g_WarRole->Active && (g_WarRole->CommandState == 1 || g_WarRole->CommandState == 2) &&
        unit->Faction != g_WarRole->Faction)
      SetShape(58);
  } else if (dynamic_cast<Tcs_CityObj*>(p)) {
    if (g_WarRole && g_WarRole->Active && (g_WarRole->CommandState == 1 || g_WarRole->CommandState == 2)) {
      const MapViewPoint view = MapView_Origin();
      const int vx = view.x, vy = view.y;
      if (g_WarRole->Faction == 1)
        SetShape(58);
      else if (g_MenuHandler && g_WarRole->CityObjAt(g_MenuHandler->MouseX + vx, g_MenuHandler->MouseY + vy))
        SetShape(55);
    }
  } else if (p == nullptr) {
    if (CurrentSceneType() == Tcs_SceneCtrl::kSceneWar) {
      if (g_WarRole) SetShape(g_WarRole->CursorShape);
    } else if (!(Shape == 0 || Shape == 2 || Shape == 4 || Shape == 36 || Shape == 37 || Shape == 38 ||
                 Shape == 99) &&
               CurrentSceneType() != Tcs_SceneCtrl::kSceneMiniGame) {
      SetShape(0);
    }
  }
  CelebrationStep();
}

void Twb_Cursor::CelebrationStep() {
  if (CelebrationCount <= 0) return;
  std::uint32_t now = GameClock::Source().Milliseconds();
  if (now - CelebrationTick <= 2000) return;
  --CelebrationCount;
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->StartEffect(CelebrationEffect, 10, 0);
  CelebrationTick = now;
  if (CelebrationCount == 0) {
    // 新年新希望，祝福大家新年快樂！
    const std::string text = "\xB7s\xA6~\xB7s\xA7\xC6\xB1\xE6\xA1" "A\xAF\xAC\xBA\xD6\xA4j\xAE" "a\xB7s\xA6~\xA7\xD6\xBC\xD6\xA1I";
    if (g_STalkForm2) g_STalkForm2->AddNoticeLine(8, text, false);
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 10000, false);
  }
}

}  // namespace qel
