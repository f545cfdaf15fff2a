// The work sites of the map reach the interior manager, the notice board, the festival spot
// display and the militia's camp.
#include "nation/bulletin_form.h"
#include "nation/country_form.h"
#include "common/checked.h"
#include "nation/function_form.h"
#include "nation/interior_manager.h"
#include "nation/militia_commands.h"
#include "nation/militia_rights.h"
#include "nation/nation_tables.h"
#include "minigames/work_obj_sts_form.h"
#include "shell/engine_hooks.h"
#include "shell/granary_stock.h"
#include "ui/menu_handler.h"
#include "warprep/war_materiel.h"
#include "world/role.h"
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
  // Rations (62) stop at the granary's rations capacity for its level times 10,000, medicine (63)
  // at the resource store's medicine capacity for its level (the facility capacities' rows
  // "增加軍糧存放上限" and "增加藥品存放上限"); the made totals are those the last making reported.
  // A facility whose level is not known yet sets no cap.
  g_WorkSiteHooks.ProductionFull = [](int kind) {
    if ((kind != 62 && kind != 63) || !g_FunctionForm) return false;
    constexpr std::size_t kRationsRow = 2, kMedicineRow = 7;
    const int level = FacilityTable_Level(kind == 62 ? kFacilityGranary : kFacilityResourceStore);
    if (level <= 0) return false;
    const auto& row = FacilityCapacities[kind == 62 ? kRationsRow : kMedicineRow];
    const std::int64_t cap =
        static_cast<std::int64_t>(row[checked_index(level + 1, row.size())]) * (kind == 62 ? 10000 : 1);
    return (kind == 62 ? g_FunctionForm->Rations : g_FunctionForm->Medicine) >= cap;
  };
  // War supplies follow the materiel work permission of the stock window (an office, the job 20
  // or the row of that making); rations go to the job 21 and medicine to 22, and each also to a
  // grade the militia's permission row of that making opens.
  g_WorkSiteHooks.ProductionGranted = [](int kind) {
    if (!g_Role || kind < 60 || kind > 63) return false;
    if (kind <= 61) return Materiel_MayWork(*g_Role);
    if (g_Role->AssignedWork == (kind == 62 ? 21 : 22)) return true;
    return Militia_GradeReaches(kind == 62 ? kMilitiaRightRations : kMilitiaRightMedicine, g_Role->OfficeRank);
  };
  // The page-3 answer that follows tells the grain (or herbs) in stock.
  g_WorkSiteHooks.FieldMark = [](int kind) { StockQuery_Arm(kind == 62 ? StockQueryGrain : StockQueryHerbs); };
}

}  // namespace qel
