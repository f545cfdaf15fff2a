#include "shell/cursor_shapes.h"

#include <string>

#include "events/event_manager.h"
#include "panels/stalk_form2.h"
#include "render/map_view.h"
#include "shell/scene_ctrl.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "war/war_city_objects.h"
#include "war/war_ctrl.h"
#include "war/war_role.h"
#include "war/war_unit.h"
#include "world/gate_way_manager.h"
#include "world/man_manager.h"
#include "world/now_box.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/work_obj.h"

namespace qel {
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
  return g_EventManager->InRegion(subKind, g_Role->MapNo, g_MenuHandler->MouseX + view.x, g_MenuHandler->MouseY + view.y);
}

class Tcs_CursorShapes final : public Twb_CursorShapes {
 public:
  void PickShape(Twb_Cursor& cursor, TObject* underMouse) override {
    const int shape = cursor.Shape;
    if (shape == 12 || shape == 40) {
      if (MouseInRegion(16)) {
        if (shape == 40) cursor.SetShape(12);
        return;
      }
      if (shape == 12) cursor.SetShape(40);
    } else if (shape == 18 || shape == 41) {
      if (MouseInRegion(15)) {
        if (shape == 41) cursor.SetShape(18);
        return;
      }
      if (shape == 18) cursor.SetShape(41);
    } else if (shape == 35) {
      if (MouseInRegion(18)) return;
      cursor.SetShape(50);
    }
    if (auto* site = dynamic_cast<Tcs_WorkObj*>(underMouse)) {
      if (int valid = ValidOverSite(site->Kind, cursor.Shape)) cursor.SetShape(valid);
    } else if (int invalid = InvalidOf(cursor.Shape)) {
      cursor.SetShape(invalid);
    }
  }

  void ShapeOverDefault(Twb_Cursor& cursor, TObject* underMouse) override {
    auto* site = dynamic_cast<Tcs_WorkObj*>(underMouse);
    if (!site) return;
    if (cursor.Shape == 0 && ((site->Kind >= 31 && site->Kind <= 34) || (site->Kind >= 60 && site->Kind <= 63)))
      cursor.SetShape(25);
    if (g_Role && g_Role->MapNo % 100 == 70 && cursor.Shape == 0 && site->Kind >= 35 && site->Kind <= 39)
      cursor.SetShape(25);
  }

  void MapShape(Twb_Cursor& cursor, TObject* p) override {
    const int shape = cursor.Shape;
    if (auto* gateways = dynamic_cast<Tcs_GateWayManager*>(p)) {
      // A way out under the mouse: its destination's name is shown beside this shape. The gateway
      // manager keeps no floor-menu list to count: the destination under the mouse (not 0) is what
      // stands for a floor menu there.
      if (gateways->HoverMap != 0) cursor.SetShape(17);
    } else if (dynamic_cast<Tcs_Npc*>(p)) {
      if (shape != 2 && shape != 99) cursor.SetShape(25);
    } else if (auto* site = dynamic_cast<Tcs_WorkObj*>(p)) {
      if ((site->Kind >= 6 && site->Kind <= 15) || site->Kind == 99) cursor.SetShape(23);
      else if (site->Kind == 254) cursor.SetShape(17);
    } else if (dynamic_cast<TB_NowBox*>(p)) {
      if (shape == 0) cursor.SetShape(25);
    } else if (auto* unit = dynamic_cast<Tcs_WarUnit*>(p)) {
      const int command = g_WarRole ? g_WarRole->GetCommand() : 0;
      if ((command == 1 || command == 2) && War_KindCamp(unit->KindByte) != War_KindCamp(g_WarRole->Kind))
        cursor.SetShape(58);
    } else if (dynamic_cast<Tcs_CityObj*>(p)) {
      const int command = g_WarRole ? g_WarRole->GetCommand() : 0;
      // The attackers aim at any structure; the defenders' shape shows over the structures' own
      // cells of the mouse's map point.
      if ((command == 1 || command == 2) && War_KindCamp(g_WarRole->Kind) == 1) cursor.SetShape(58);
      if ((command == 1 || command == 2) && War_KindCamp(g_WarRole->Kind) == 2 && g_MenuHandler) {
        std::int32_t vx = 0, vy = 0;
        War_ViewOrigin(vx, vy);
        if (Tcs_CityObjManager::IsStructureCell(vx + g_MenuHandler->MouseX, vy + g_MenuHandler->MouseY))
          cursor.SetShape(55);
      }
    } else if (p == nullptr) {
      if (CurrentSceneType() == Tcs_SceneCtrl::kSceneWar) {
        // The commander's shape wins, shape 0 included.
        if (g_WarRole) cursor.SetShape(g_WarRole->GetCommandCursor());
      } else if (!(shape == 0 || shape == 2 || shape == 4 || shape == 36 || shape == 37 || shape == 38 ||
                   shape == 99) &&
                 CurrentSceneType() != Tcs_SceneCtrl::kSceneMiniGame) {
        cursor.SetShape(0);
      }
    }
  }

  void Celebrate(int effect, bool last) override {
    if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->StartEffect(effect, 10, 0);
    if (!last) return;
    // 新年新希望，祝福大家新年快樂！
    const std::string text = "\xB7s\xA6~\xB7s\xA7\xC6\xB1\xE6\xA1" "A\xAF\xAC\xBA\xD6\xA4j\xAE" "a\xB7s\xA6~\xA7\xD6\xBC\xD6\xA1I";
    if (g_STalkForm2) g_STalkForm2->AddNoticeLine(8, text, false);
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 10000, false);
  }
};

}  // namespace

Twb_CursorShapes& CursorShapes_OfGame() {
  // Never freed: the installed answers stay to the program's very end, where the statics of other
  // files that are freed later may still ask them.
  static auto* const game = new Tcs_CursorShapes;
  return *game;
}

}  // namespace qel
