// The work sites of the map reach the interior manager, the notice board, the festival spot
// display and the militia's camp.
#include "nation/bulletin_form.h"
#include "nation/country_form.h"
#include "nation/interior_manager.h"
#include "minigames/work_obj_sts_form.h"
#include "shell/engine_hooks.h"
#include "ui/menu_handler.h"
#include "world/work_obj.h"

namespace qel {

void EngineHooks_InstallWorkSites() {
  g_WorkSiteHooks.InteriorSite = [](int position, int slot) {
    if (g_InteriorManager && position >= 1 && position < static_cast<int>(g_InteriorManager->SiteObjects.size()))
      g_InteriorManager->SiteObjects[static_cast<std::size_t>(position)] = slot;
  };
  g_WorkSiteHooks.InteriorClicked = [](int kind) {
    if (g_InteriorManager) g_InteriorManager->SiteClicked(kind);
  };
  g_WorkSiteHooks.InteriorRefresh = [] {
    if (g_InteriorManager) g_InteriorManager->RefreshSites();
  };
  g_WorkSiteHooks.InteriorStep = [] {
    if (g_InteriorManager) g_InteriorManager->Tick();
  };
  g_WorkSiteHooks.InteriorDraw = [] {
    if (g_InteriorManager) g_InteriorManager->Draw();
  };
  g_WorkSiteHooks.NoticeBoard = [](int slot, int interiorCount, bool rankBoard) {
    if (!g_BulletinForm) return;
    g_BulletinForm->BoardSlot = slot;
    g_BulletinForm->BoardInteriorCount = interiorCount;
    g_BulletinForm->IsRankBoard = rankBoard ? 1 : 0;
  };
  g_WorkSiteHooks.ShowSpotState = [] {
    if (g_WorkObjStsForm) g_WorkObjStsForm->ClickWorkObj();
  };
  g_WorkSiteHooks.HoverSpot = [](int kind) {
    if (g_WorkObjStsForm) g_WorkObjStsForm->HoverWorkObj(kind);
  };
  g_WorkSiteHooks.CampCity = [] { return g_CountryForm ? static_cast<int>(g_CountryForm->CampCity) : 0; };
}

}  // namespace qel
