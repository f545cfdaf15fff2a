// The game's answers to the map engine (render/render_hooks.h): the own character, the scene and the
// player's settings, the game's parts of the map pass (the map control's view copy, the weather's
// shake, the effects, the figure drawer) and what the game does as the map set is made and a map
// loads.
#include <memory>
#include <random>

#include "events/event_rows.h"
#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "maps/ensign_handle.h"
#include "maps/map_levels.h"
#include "maps/maze_client.h"
#include "maps/maze_generator.h"
#include "maps/small_map.h"
#include "maps/q_map.h"
#include "maps/zoom_map.h"
#include "minigames/work_obj_sts_form.h"
#include "panels/command_button.h"
#include "panels/main_ctrl_handle.h"
#include "render/map_size.h"
#include "render/up_obj.h"
#include "render/walk_grid.h"
#include "render/render_hooks.h"
#include "shell/battle_file.h"
#include "shell/engine_hooks.h"
#include "shell/map_ctrl.h"
#include "shell/porter_supply.h"
#include "shell/scene_ctrl.h"
#include "shell/weather_ctrl.h"
#include "ui/menu_handler.h"
#include "war/combat_cmd_form.h"
#include "war/war_city_objects.h"
#include "war/war_ctrl.h"
#include "war/war_fires.h"
#include "war/war_tactic_blocks.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "world/corpse.h"
#include "world/fresh_manager.h"
#include "world/gate_way_manager.h"
#include "world/ground_item.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/role_bmp.h"
#include "world/work_obj.h"

namespace qel {

namespace {

constexpr std::uint8_t kAllianceObserver = 3;

class GameOwnCharacter final : public TOwnCharacterQuery {
 public:
  std::uint16_t MapNo(std::uint16_t none) const override { return g_Role ? g_Role->MapNo : none; }
  bool IsOwnKey(std::int32_t key) const override {
    return g_Role && static_cast<std::uint32_t>(key) == g_Role->CharNo;
  }
  bool CanCrossWater() const override { return g_Role && g_Role->CanCrossWater(); }
  bool SightCrossesWater() const override { return g_Role && g_Role->PassageState[2] == 1; }
  bool IsObserver() const override { return g_Role && g_Role->AllianceMode == kAllianceObserver; }
  bool BusyWithActivity() const override { return g_ManOwn && g_ManOwn->ActivityMode != 0; }
  std::uint8_t SteedGait() const override { return g_Role ? g_Role->Steed.moveMode : 0; }
  std::int32_t TransformationCode() const override { return g_Role ? g_Role->BlessingCode : 0; }
};

class GameScene final : public TMapSceneQuery {
 public:
  std::uint8_t SceneType() const override { return CurrentSceneType(); }
  bool CanAttackNpcs() const override { return g_SceneCtrl && g_SceneCtrl->CanAttackNpcs(); }
  bool DrawsGroundLayer() const override { return !g_SceneCtrl || g_SceneCtrl->DrawsGroundLayer; }
  bool FreeCamera() const override { return g_GameSets && g_GameSets->FreeView() != 0; }
  bool LargePanel() const override { return g_GameSets && g_GameSets->Byte(Tcs_GameSets::kFullView) != 0; }
  bool OutsideInnerArea(std::int32_t x, std::int32_t y) const override {
    return g_GateWayManager && g_GateWayManager->IsOutsideInner(x, y);
  }
};

class GamePassParts final : public TMapPassParts {
 public:
  MapViewPoint ViewOriginCopy() const override {
    if (!g_MapCtrl) return {};
    return {g_MapCtrl->ViewX, g_MapCtrl->ViewY};
  }
  void ShakeOrigin(int& x, int& y) override {
    if (g_WeatherCtrl) g_WeatherCtrl->ShakePoint(x, y);
  }
  bool ViewHeld() const override { return MazePending != 0; }
  void QueueEffects() override {
    if (g_FreshManager) g_FreshManager->QueueDraw();
  }
  void DrawEffect(int slot, std::int32_t viewX, std::int32_t viewY) override {
    if (g_FreshManager) g_FreshManager->DrawSorted(viewX, viewY, g_FreshManager->At(slot));
  }
  // Corpses first: an item that lies on a corpse is drawn over it.
  void QueueGroundThings() override {
    if (g_CorpseManager) g_CorpseManager->QueueDraw();
    if (g_GroundItemManager) g_GroundItemManager->QueueDraw();
  }
  void DrawGroundThing(TObject* thing, std::int32_t viewX, std::int32_t viewY) override {
    if (auto* item = dynamic_cast<Tcs_GroundItem*>(thing)) item->DrawIcon(viewX, viewY);
    else if (auto* corpse = dynamic_cast<Tcs_Corpse*>(thing)) corpse->Draw(viewX, viewY);
  }
  TFigureDrawer* FigureDrawer() const override { return g_RoleBmp; }
  TMapWorkSite* WorkSite(std::int32_t link) override {
    return g_WorkObjManager ? g_WorkObjManager->GetWorkObj(link) : nullptr;
  }
  // In this order, which holds between equal sort lines: the tactic blocks lie under the units
  // standing on them, and the fires burn over both.
  void QueueWarObjects(const TRect& view) override {
    if (g_WarCtrl && g_WarCtrl->Blocks) g_WarCtrl->Blocks->AddToDrawList(view);
    if (g_WarRole) g_WarRole->UpdateUnits(view);
    if (g_WarManManager) g_WarManManager->AddToDrawList(view);
    if (g_GroundItemManager) g_GroundItemManager->QueueDraw();
    if (g_WarCtrl && g_WarCtrl->Fires) g_WarCtrl->Fires->AddToDrawList(view);
  }
  void DrawWarObject(TObject* object, std::int32_t viewX, std::int32_t viewY) override {
    if (auto* unit = dynamic_cast<Tcs_WarUnit*>(object)) unit->ActAndDraw(viewX, viewY);
    else if (auto* fire = dynamic_cast<Tcs_Fire*>(object)) fire->DrawFire(viewX, viewY);
    else if (auto* block = dynamic_cast<Tcs_TacticBlock*>(object)) block->DrawBlock(viewX, viewY);
  }
  void UpdateWarObjects() override {
    if (g_WarRole) g_WarRole->TickUnits();
    if (g_WarManManager) g_WarManManager->UpdateUnits();
    if (g_WarCtrl && g_WarCtrl->Fires) g_WarCtrl->Fires->Animate();
    if (g_WarCtrl && g_WarCtrl->Blocks) g_WarCtrl->Blocks->Animate();
  }
  bool WarFocusBox(TRect& box) const override {
    if (!g_WarRole || !g_WarRole->FollowCamera) return false;
    box = g_WarRole->GetSelectedUnitBox();
    return !box.IsEmpty();
  }
  void WarEdgeScrolled() override {
    if (g_WarRole) g_WarRole->FollowCamera = false;
  }
  bool WarFocusPoint(std::int32_t& x, std::int32_t& y) const override {
    if (!g_WarRole) return false;
    g_WarRole->GetFocusPoint(x, y);
    return true;
  }
  bool IsOwnSideWarUnit(TObject* object) const override {
    const auto* unit = dynamic_cast<const Tcs_SelfWarUnit*>(object);
    return unit && g_WarRole && War_KindCamp(unit->KindByte) == War_KindCamp(g_WarRole->Kind);
  }
  bool OverWarCommandWindow() const override {
    if (!g_MenuHandler) return false;
    for (const Twb_GrBasic* c = g_MenuHandler->UnderMouseControl(); c; c = c->Parent)
      if (dynamic_cast<const TSe_CombatCmdForm*>(c) || dynamic_cast<const Tk_WugonLabel2*>(c) ||
          dynamic_cast<const TSe_BattleCommand*>(c))
        return true;
    return false;
  }
  TObject* WarStructure(std::int32_t link, std::int32_t& picture) override {
    picture = -1;
    Tcs_CityObj* structure = g_WarCtrl && g_WarCtrl->CityObjs ? g_WarCtrl->CityObjs->GetObject(link) : nullptr;
    if (structure && structure->IsShown()) picture = structure->StatePicture();
    return structure;
  }
};

// The map picture index of a structure's state picture (-1 when the map pictures lack it).
std::int32_t MapPictureIndex(const std::string& name) {
  if (!g_UpObj) return -1;
  const std::uint16_t index = g_UpObj->File().FindPicIndex(name);
  return index == CUpObjFile::kNoPicture ? -1 : index;
}

// The figure drawer, the maze client and the maze generator live as long as the map set.
class GameMapLoadSteps final : public TMapLoadSteps {
 public:
  void MapSetMade() override {
    roleBmp_ = std::make_unique<CRoleBmp>();
    maze_ = std::make_unique<TZo_MazeClient>();
    g_RoleBmp = roleBmp_.get();
    g_MazeClient = maze_.get();
    // No map is loaded yet: not a maze, and no maze's rooms awaited.
    g_MazeMap = false;
    MazePending = 0;
    // The maze generator of ten floors of 8 x 8 rooms for the current server, laid out once.
    // Nothing of the game reads the maze it keeps; it draws from a generator of its own seeded by
    // the server, so the game's shared sequence (which the link keeps in step with the server) is
    // not moved.
    const std::uint8_t server = g_EnsignHandle ? g_EnsignHandle->ServerNumber : 0;
    std::mt19937 random(server);
    generator_ = std::make_unique<TZo_MazeGenerator>([random](std::uint32_t n) mutable {
      return n == 0 ? 0u : static_cast<std::uint32_t>(random() % n);
    });
    if (generator_->Setup(4900, server, 0, 10, 8, 8)) generator_->Generate();
  }
  void MapSetFreed() override {
    if (g_SmallMap == smallMap_.get()) g_SmallMap = nullptr;
    smallMap_.reset();
    if (g_RoleBmp == roleBmp_.get()) g_RoleBmp = nullptr;
    if (g_MazeClient == maze_.get()) g_MazeClient = nullptr;
    generator_.reset();
    maze_.reset();
    roleBmp_.reset();
  }
  std::uint8_t SeasonMonth() const override { return g_GameCalendar.Month; }
  void ClearWorkSites() override {
    if (g_WorkObjManager) g_WorkObjManager->Clear();
  }
  std::int32_t AddWorkSite(std::int32_t index, const std::string& name) override {
    return g_WorkObjManager ? g_WorkObjManager->AddWorkObj(index, name) : -1;
  }
  void WorkSitesRead() override {
    if (g_WorkObjManager) g_WorkObjManager->DrawInterior();
  }
  std::int32_t AddWarStructure(std::int32_t index, const std::string& name, std::int32_t x,
                               std::int32_t y) override {
    if (!g_WarCtrl || !g_WarCtrl->CityObjs) return -1;
    // The city object is added with x before y, the order of the map instance's own fields; the
    // other order would stand every building at its mirrored place.
    return g_WarCtrl->CityObjs->AddOrUpdate(index, name, x, y, &MapPictureIndex);
  }
  void MapLoaded(std::uint16_t previousMap, std::uint16_t ownMap) override {
    // The festival maps: the reduced head-up display and the contest's status windows while the
    // own character is on one.
    Hud_MapChanged(previousMap, ownMap);
    FoodEvent_MapChanged(previousMap, ownMap);
    if (g_WeatherCtrl) g_WeatherCtrl->MapLoaded(previousMap, ownMap);
    // The quick map shows on the war maps and takes their terrain; the overview map every other.
    const bool war = Map_IsWarMap(ownMap);
    // On a war map (cities 48 and 54) the quick map shows only when the own character's
    // reconnaissance allows it: the quick map's own rule decides, not a plain "shown on every map
    // of those cities" of the map load.
    if (g_QMap) g_QMap->SetVisible(war && (OwnFlagBlockEntry(60) != 0 || OwnFlagBlockEntry(61) != 0));
    if (g_WalkGrid) {
      const std::span<const std::uint8_t> grid(g_WalkGrid->Data(), WalkGrid::kCellCount);
      const TMapSize& size = Map_Size();
      if (war && g_QMap) {
        g_QMap->BuildFromGrid(static_cast<std::uint32_t>(size.Width), static_cast<std::uint32_t>(size.HeaderHeight), grid);
        g_QMap->SetShowUnits(OwnFlagBlockEntry(62) != 0 || OwnFlagBlockEntry(63) != 0);
      } else if (!war && g_ZoomMap) {
        g_ZoomMap->MapLoaded(ownMap, size.Width, size.HeaderHeight, grid);
      }
    }
    // The small map, made by the first load, follows every map.
    if (!smallMap_) {
      smallMap_ = std::make_unique<TB_SmallMap>();
      g_SmallMap = smallMap_.get();
    }
    const TMapSize& size = Map_Size();
    smallMap_->SetMap(ownMap, size.Width, size.ScrollHeight);
    smallMap_->ResetForMap();
    // The map's work-supply entry for the porter's selling, storing and buying.
    MapSupplyEntry = Evt_NpcOfEvent(static_cast<std::int32_t>(ownMap) * 10 + 700009);
  }

 private:
  std::unique_ptr<CRoleBmp> roleBmp_;
  std::unique_ptr<TZo_MazeClient> maze_;
  std::unique_ptr<TZo_MazeGenerator> generator_;
  std::unique_ptr<TB_SmallMap> smallMap_;
};

// Never freed: the installed answers stay to the program's very end, where the statics of other
// files that are freed later may still ask them.
GameOwnCharacter& g_GameOwnCharacter = *new GameOwnCharacter;
GameScene& g_GameScene = *new GameScene;
GamePassParts& g_GamePassParts = *new GamePassParts;
GameMapLoadSteps& g_GameMapLoadSteps = *new GameMapLoadSteps;

}  // namespace

void EngineHooks_InstallRender() {
  RenderHooks_Install({&g_GameOwnCharacter, &g_GameScene, &g_GamePassParts, &g_GameMapLoadSteps});
  // The war map's calls to the stage: the map control, the scene's darkness, the weather.
  TWarStageHooks war;
  war.EnterMap = [](std::int32_t map) {
    if (g_MapCtrl) g_MapCtrl->EnterMap(map);
  };
  war.SetWarLight = [](std::uint8_t level) {
    if (g_SceneCtrl) g_SceneCtrl->WarLight = level;
  };
  // The war map speaks its own weather codes (1 clear, 3 light rain, 4 heavy rain, 5 snow), which
  // the weather control's war entry reads; its map weather entry reads other codes.
  war.SetWeather = [](std::uint8_t weather) {
    if (g_WeatherCtrl) g_WeatherCtrl->SetWarWeather(weather);
  };
  war.ViewOrigin = [](std::int32_t& x, std::int32_t& y) {
    if (!g_MapCtrl) return;
    x = g_MapCtrl->ViewX;
    y = g_MapCtrl->ViewY;
  };
  war.BattleName = [](std::uint16_t number) {
    return g_BattleFile ? g_BattleFile->BattleName(number) : std::string();
  };
  war.BattleStageTitle = [](std::uint16_t number, std::uint16_t key) {
    if (!g_BattleFile) return std::string();
    const std::string name = g_BattleFile->BattleName(number);
    std::string title;
    for (const TWarBattlePartRec& part : g_BattleFile->Parts())
      if (static_cast<std::uint16_t>(part.key) == key) title = name + "-" + part.name;
    return title;
  };
  g_WarStageHooks = war;
}

}  // namespace qel
