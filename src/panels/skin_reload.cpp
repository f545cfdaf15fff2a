/*
 * Passes a skin change on to the panels that exist at that moment, each of which looks up its own
 * pictures again.
 */
#include "panels/skin_reload.h"

#include "gameui/select_queue_form.h"
#include "panels/btns_form.h"
#include "panels/hpmpsp_strip.h"
#include "panels/main_ctrl_handle.h"
#include "panels/my_status_form.h"
#include "panels/short_cut_form.h"
#include "panels/short_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "world/team.h"

namespace qel {

// Call it after the skin has been switched: the chat window reads the current suffix while
// reloading, so an earlier call would bring back the old pictures.
void Panels_ReloadSkin() {
  if (g_TalkBar) g_TalkBar->ReloadPictures();
  if (g_STalkForm2) g_STalkForm2->ReloadPictures();
  if (g_MainCtrlHandle) g_MainCtrlHandle->ReloadPictures();
  if (g_HPMPSP_Strip) g_HPMPSP_Strip->ReloadPictures();
  if (g_MyStatusForm) g_MyStatusForm->ReloadPictures();
  if (g_BtnsForm) g_BtnsForm->ReloadPictures();
  if (g_ShortForm) g_ShortForm->RefreshPanelPics();
  if (g_ShortCutForm) g_ShortCutForm->ReloadPictures();
  if (g_ShortCutFormok) g_ShortCutFormok->ReloadPictures();
  if (g_SelectQueueForm) g_SelectQueueForm->LoadRingPictures();
  if (g_Team) g_Team->RefreshPictures();
}

}  // namespace qel
