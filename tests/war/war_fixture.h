#pragma once
// A commander on a war map for the war tests: the own character, the war controller, the commander
// with one own unit, the window manager and the talk balloons, installed as the globals.
#include <memory>
#include <string>

#include "events/show_war_talk.h"
#include "support/headless.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/menu_handler.h"
#include "war/war_ctrl.h"
#include "war/war_role.h"
#include "world/role.h"

namespace qel {

using test::ScopedGlobal;

struct Commander {
  test::Headless h;
  test::LinkCapture link;
  Tcs_Role role;
  std::unique_ptr<Tcs_WarCtrl> ctrl = std::make_unique<Tcs_WarCtrl>();
  Tcs_WarRole commander;
  Twb_MenuHandler handler;
  Tk_ShowWarTalk talk;
  ScopedGlobal<Tcs_Role> g1{g_Role, &role};
  ScopedGlobal<Tcs_WarCtrl> g2{g_WarCtrl, ctrl.get()};
  ScopedGlobal<Tcs_WarRole> g3{g_WarRole, &commander};
  ScopedGlobal<Twb_MenuHandler> g4{g_MenuHandler, &handler};
  ScopedGlobal<Tk_ShowWarTalk> g5{g_ShowWarTalk, &talk};

  // One own unit of troop kind 2 at (400, 400), the lead unit and selected.
  Commander() {
    role.CharNo = 5;
    commander.Kind = 11;
    commander.Id = 5;
    commander.AddUnit(11, 5, 1);
    Tcs_SelfWarUnit& u = *commander.Unit(1);
    u.TroopKind = 2;
    u.TroopCount = 3000;
    u.X = u.Y = 400;
    commander.LeadUnit = commander.SelectedUnit = 1;
  }
  ~Commander() { commander.FreeAllUnits(); }
  // The last talk line, without the army prefix.
  std::string Line() const {
    if (talk.Balloons.empty()) return {};
    const std::string& t = talk.Balloons.back().Text;
    const std::size_t close = t.find('>');
    return t.rfind('<', 0) == 0 && close != std::string::npos ? t.substr(close + 1) : t;
  }
  void Click(int x, int y) {
    handler.MouseX = x;
    handler.MouseY = y;
  }
};

}  // namespace qel
