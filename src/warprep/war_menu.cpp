/*
 * Turns the war entries of the city menu into requests to the war controller, and sends nothing
 * while there is none.
 */
#include "warprep/war_menu.h"

#include "war/war_ctrl.h"

namespace qel {

void WarMenu_Declare() {
  if (g_WarCtrl) g_WarCtrl->RequestDeclareList();
}

void WarMenu_Schedule() {
  if (g_WarCtrl) g_WarCtrl->RequestWarSchedule();
}

void WarMenu_Dispatch(int kind) {
  Tcs_WarCtrl* war = g_WarCtrl;
  if (war) war->RequestWarOpening();
  switch (kind) {
    case 0:
      if (war) war->RequestLineup();
      // Set even without a controller, as in the other two cases; an unknown kind leaves the
      // earlier mode standing.
      DispatchAmy_Mode = 1;
      return;
    case 1:
      if (war) war->RequestSupportLineup();
      DispatchAmy_Mode = 2;
      return;
    case 2:
      if (war) {
        war->RequestSupportLineup();
        war->RequestArmyList();
      }
      DispatchAmy_Mode = 3;
      return;
    default:
      return;
  }
}

}  // namespace qel
